/*
 * Turns HTTP requests from a local browser into file contents, using Qt's TCP classes and a
 * hand-written responder. Start opens the listener; Accept takes the new connections, gathers each
 * request's head and hands it to Respond, which checks the request line, the token and the path in
 * that order and returns the finished answer as bytes. The token and the folder list live in Impl
 * and outlast Stop, while a port lasts only as long as its listener.
 */
#include "platform/LocalWebServer.h"

#include "platform/WndQt.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A request's head (its line and header fields) longer than this is refused.
constexpr qsizetype kMaxHead = 8192;
// A connection that has not sent its whole head by then is dropped.
constexpr int kRequestTimeoutMs = 15000;
// Connections served at once; more are closed as they come.
constexpr int kMaxConnections = 64;

// Picks the type by the part after the last dot, in lower case, so "A.HTML" gives text/html.
// Answer sends "nosniff", which keeps browsers from guessing: a script whose suffix has no row
// here goes out as application/octet-stream and is not run.
const char* ContentTypeOf(const QString& path)
{
    static const struct
    {
        const char* suffix;
        const char* type;
    } types[] = {
        {"html", "text/html"},       {"htm", "text/html"},
        {"js", "text/javascript"},   {"mjs", "text/javascript"},
        {"wasm", "application/wasm"}, {"swf", "application/x-shockwave-flash"},
        {"png", "image/png"},         {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},       {"gif", "image/gif"},
        {"svg", "image/svg+xml"},     {"css", "text/css"},
        {"mp3", "audio/mpeg"},        {"json", "application/json"},
        {"xml", "text/xml"},          {"txt", "text/plain"},
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& t : types)
        if (suffix == QLatin1String(t.suffix))
            return t.type;
    return "application/octet-stream";
}

// Content-Length counts the body even when bWithBody is false, so a HEAD request gets the same
// header fields as the GET it stands for.
QByteArray Answer(int nStatus, const char* reason, const QByteArray& contentType, const QByteArray& body,
                  bool bWithBody)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(nStatus) + " " + reason + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Every preview writes its page anew: the browser keeps no copy.
    head += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    // HTTP requires a 405 answer to list the methods that are allowed.
    if (nStatus == 405)
        head += "Allow: GET, HEAD\r\n";
    head += "\r\n";
    return bWithBody ? head + body : head;
}

QByteArray ErrorAnswer(int nStatus, const char* reason, bool bWithBody = true)
{
    return Answer(nStatus, reason, "text/plain", QByteArray(reason) + "\n", bWithBody);
}

// Whether two texts are equal, in a time that does not tell how much of
// them agrees.
bool SameSecret(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // The loop gathers differing bits over the whole length instead of leaving at the first
    // mismatch. Only the length check returns early, and the token's length is fixed at 32 digits.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Whether the canonical path names something inside one of the canonical
// folders (not a folder itself).
bool IsInside(const QString& canonical, const QStringList& roots)
{
    // The added slash keeps a sibling with the same beginning out: with the root "/tmp/x",
    // "/tmp/x/a.js" matches but "/tmp/xy/a.js" does not. An empty path, which Qt gives for a file
    // that does not exist, matches nothing.
    for (const QString& root : roots)
        if (!canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/')))
            return true;
    return false;
}

} // namespace

struct CLocalWebServer::Impl
{
    // Null while the server is stopped; it owns the accepted sockets.
    std::unique_ptr<QTcpServer> pServer;
    QByteArray token;
    QStringList roots; // canonical

    QByteArray Respond(const QByteArray& head) const;
    void Accept();
};

QByteArray CLocalWebServer::Impl::Respond(const QByteArray& head) const
{
    const qsizetype nLineEnd = head.indexOf('\n');
    QByteArray line = head.left(nLineEnd);
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.") || !parts[1].startsWith('/'))
        return ErrorAnswer(400, "Bad Request");
    const bool bHead = parts[0] == "HEAD";
    if (parts[0] != "GET" && !bHead)
        return ErrorAnswer(405, "Method Not Allowed");
    QByteArray target = parts[1];
    const qsizetype nQuery = target.indexOf('?');
    if (nQuery >= 0)
        target.truncate(nQuery);
    // Decoding comes after the query is cut, so an encoded "%3F" stays part of a file name, and
    // before the checks below, so "%2e%2e" is seen as "..".
    const QByteArray decoded = QByteArray::fromPercentEncoding(target);
    if (decoded.contains('\0') || decoded.contains('\\'))
        return ErrorAnswer(400, "Bad Request", !bHead);
    // Browsers ask every site for its icon; previews have none, and a "no
    // content" answer keeps the page's console free of a failed load.
    if (decoded == "/favicon.ico")
        return Answer(204, "No Content", "image/x-icon", QByteArray(), false);
    // "/<token>/<absolute path of the file>"
    const qsizetype nSlash = decoded.indexOf('/', 1);
    // For "/ab12/tmp/x.html" nSlash is 5: the token compared is the 4 characters from index 1, and
    // the path taken below is "/tmp/x.html", with its leading slash. A wrong token gets the same
    // 404 as a missing file.
    if (nSlash < 0 || !SameSecret(decoded.mid(1, nSlash - 1), token))
        return ErrorAnswer(404, "Not Found", !bHead);
    const QByteArray path = decoded.mid(nSlash);
    for (const QByteArray& segment : path.split('/'))
        if (segment == "." || segment == "..")
            return ErrorAnswer(400, "Bad Request", !bHead);
    const QFileInfo info(QString::fromUtf8(path));
    const QString canonical = info.canonicalFilePath();
    // The canonical path has its links resolved, so a link inside a served folder that leads out
    // of it is refused here. The file is then opened by this same path, not by the one requested.
    if (!IsInside(canonical, roots) || !QFileInfo(canonical).isFile())
        return ErrorAnswer(404, "Not Found", !bHead);
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorAnswer(404, "Not Found", !bHead);
    return Answer(200, "OK", ContentTypeOf(canonical), file.readAll(), !bHead);
}

void CLocalWebServer::Impl::Accept()
{
    while (QTcpSocket* pSocket = pServer->nextPendingConnection()) {
        // The new socket is already a child of the server and counts itself: the 64th connection
        // stays, the 65th is aborted.
        if (pServer->findChildren<QTcpSocket*>().size() > kMaxConnections) {
            pSocket->abort();
            // The handlers that delete a socket are connected further down, so a refused one has
            // to be deleted here.
            pSocket->deleteLater();
            continue;
        }
        auto* pTimer = new QTimer(pSocket);
        pTimer->setSingleShot(true);
        QObject::connect(pTimer, &QTimer::timeout, pSocket, [pSocket] { pSocket->abort(); });
        pTimer->start(kRequestTimeoutMs);
        QObject::connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
        QObject::connect(pSocket, &QAbstractSocket::errorOccurred, pSocket, [pSocket] { pSocket->deleteLater(); });
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(pSocket, &QTcpSocket::readyRead, pSocket, [this, pSocket, pTimer, buffer] {
            // The timer doubles as the "not answered yet" flag: it is stopped just before the
            // answer is written, and bytes that arrive later are ignored.
            if (!pTimer->isActive())
                return; // answered already
            *buffer += pSocket->read(kMaxHead + 1 - buffer->size());
            qsizetype nEnd = buffer->indexOf("\r\n\r\n");
            if (nEnd < 0)
                nEnd = buffer->indexOf("\n\n");
            QByteArray answer;
            if (nEnd >= 0 && nEnd <= kMaxHead)
                answer = Respond(buffer->left(nEnd + 1));
            else if (buffer->size() > kMaxHead)
                answer = ErrorAnswer(400, "Bad Request");
            else
                return; // the head goes on
            pTimer->stop();
            pSocket->write(answer);
            // Qt closes the socket only once the written bytes have gone out, whereas abort would
            // discard them.
            pSocket->disconnectFromHost();
        });
    }
}

CLocalWebServer::CLocalWebServer() : m_pImpl(std::make_unique<Impl>())
{
    // 128 random bits from the system's source.
    quint32 words[4];
    // Each word becomes 8 hex digits, padded with zeros (0x1f gives "0000001f"), so the token is
    // 32 characters long whatever the numbers.
    QRandomGenerator::system()->fillRange(words);
    for (quint32 word : words)
        m_pImpl->token += QByteArray::number(word, 16).rightJustified(8, '0');
}

CLocalWebServer::~CLocalWebServer()
{
    // The server goes first, while the token and the folders its handlers read still exist.
    Stop();
}

BOOL CLocalWebServer::AddFolder(const CString& folder)
{
    const QFileInfo info(QxToQString(folder));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isDir())
        return FALSE;
    // Adding a folder twice, or once more through a link to it, keeps one entry and still answers
    // TRUE.
    if (!m_pImpl->roots.contains(canonical))
        m_pImpl->roots.push_back(canonical);
    return TRUE;
}

BOOL CLocalWebServer::Start()
{
    if (IsListening())
        return TRUE;
    m_pImpl->pServer = std::make_unique<QTcpServer>();
    QTcpServer* pServer = m_pImpl->pServer.get();
    QObject::connect(pServer, &QTcpServer::newConnection, pServer, [this] { m_pImpl->Accept(); });
    // Port 0 lets the system choose, so after Stop and Start the port may differ and addresses
    // handed out earlier may no longer work. On failure the server is dropped, and a later Start
    // tries afresh.
    if (!pServer->listen(QHostAddress::LocalHost, 0)) {
        m_pImpl->pServer.reset();
        return FALSE;
    }
    return TRUE;
}

void CLocalWebServer::Stop()
{
    // The connections are the server's children and go with it.
    m_pImpl->pServer.reset();
}

BOOL CLocalWebServer::IsListening() const
{
    return m_pImpl->pServer && m_pImpl->pServer->isListening() ? TRUE : FALSE;
}

UINT CLocalWebServer::GetPort() const
{
    return IsListening() ? m_pImpl->pServer->serverPort() : 0;
}

CString CLocalWebServer::GetToken() const
{
    return QxFromQString(QString::fromLatin1(m_pImpl->token));
}

CString CLocalWebServer::AddressOf(const CString& path)
{
    // The folder test comes first, so a refused path does not start the server. Start must succeed
    // before GetPort is read below, which is 0 while nothing listens.
    if (!IsInside(QFileInfo(QxToQString(path)).canonicalFilePath(), m_pImpl->roots) || !Start())
        return CString();
    // The path as given, not its canonical form: a page's relative links
    // resolve against the address as against the file's own.
    const QString absolute = QDir::cleanPath(QFileInfo(QxToQString(path)).absoluteFilePath());
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(GetPort()) + "/" + m_pImpl->token +
                               absolute.toUtf8().toPercentEncoding("/");
    return QxFromQString(QString::fromLatin1(address));
}

CLocalWebServer& QxLocalWebServer()
{
    static CLocalWebServer server;
    // The static's initializer runs once, so the routine is registered once. Qt calls it as the
    // application object is destroyed, which is earlier than the destruction of the static server,
    // so the sockets close while Qt is still there.
    static const bool bStopsAtExit = [] {
        qAddPostRoutine([] { QxLocalWebServer().Stop(); });
        return true;
    }();
    (void)bStopsAtExit;
    return server;
}
