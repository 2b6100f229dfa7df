// A small HTTP client for the tests of the program's local web server, which
// answers on this thread's event loop: the request goes out and the events
// run until the server closes the connection.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QUrl>

#include <string>

namespace qxtest {

struct HttpAnswer
{
    int nStatus = 0; // 0: no answer
    std::string contentType;
    long long nContentLength = -1;
    QByteArray body;
    bool bClosed = false; // the server closed the connection
};

// Sends the raw request to 127.0.0.1:port and reads the answer to its end.
inline HttpAnswer SendRequest(quint16 port, const QByteArray& request, int nTimeoutMs = 20000)
{
    HttpAnswer answer;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    bool bSent = false;
    while (clock.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!bSent && socket.state() == QAbstractSocket::ConnectedState) {
            socket.write(request);
            bSent = true;
        }
        received += socket.readAll();
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            answer.bClosed = bSent; // else refused
            break;
        }
    }
    received += socket.readAll();
    const qsizetype nEnd = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.1 ") || nEnd < 0)
        return answer;
    answer.nStatus = received.mid(9, 3).toInt();
    for (const QByteArray& line : received.left(nEnd).split('\n')) {
        const QByteArray field = line.trimmed();
        const qsizetype nColon = field.indexOf(':');
        const QByteArray name = field.left(nColon).toLower(), value = field.mid(nColon + 1).trimmed();
        if (name == "content-type")
            answer.contentType = value.toStdString();
        else if (name == "content-length")
            answer.nContentLength = value.toLongLong();
    }
    answer.body = received.mid(nEnd + 4);
    return answer;
}

// GET of an address of the server ("http://127.0.0.1:port/...").
inline HttpAnswer Get(const QUrl& url)
{
    const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    return SendRequest(static_cast<quint16>(url.port()),
                       "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

} // namespace qxtest
