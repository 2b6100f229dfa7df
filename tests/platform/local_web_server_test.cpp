// The local web server that lets the desktop's browser read the pages the
// program writes: it answers GET and HEAD of the files inside its folders,
// with their types, behind its token, and nothing else.
#include "platform/LocalWebServer.h"
#include "support/HttpFetch.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class LocalWebServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString() + "/served";
        outside = dir.path().toStdString() + "/outside";
        fs::create_directories(root + "/sub");
        fs::create_directories(outside);
        WriteFile(root + "/page.html", "<html>page</html>");
        WriteFile(root + "/sub/player.js", "var x;");
        WriteFile(root + "/sub/code.wasm", std::string("\0asm\1\0\0\0", 8));
        WriteFile(root + "/movie.swf", "FWS");
        WriteFile(root + "/pic.png", "png");
        WriteFile(root + "/sound.mp3", "mp3");
        WriteFile(root + "/style.css", "p{}");
        WriteFile(outside + "/secret.txt", "secret");
        fs::create_symlink(outside + "/secret.txt", root + "/link.txt");
        fs::create_directory_symlink(outside, root + "/linkdir");
        ASSERT_TRUE(server.AddFolder(root.c_str()));
        ASSERT_TRUE(server.Start());
        port = static_cast<quint16>(server.GetPort());
        ASSERT_NE(0, port);
    }

    // The request line's target for a path of the file system.
    std::string Target(const std::string& path) const
    {
        return "/" + std::string(server.GetToken().GetString()) + path;
    }
    qxtest::HttpAnswer Request(const std::string& method, const std::string& target)
    {
        return qxtest::SendRequest(port, QByteArray::fromStdString(method + " " + target +
                                                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }

    QTemporaryDir dir;
    std::string root, outside;
    CLocalWebServer server;
    quint16 port = 0;
};

TEST_F(LocalWebServerTest, ServesTheFilesOfItsFoldersWithTheirTypes)
{
    const struct
    {
        const char* file;
        const char* type;
        std::string body;
    } cases[] = {
        {"/page.html", "text/html", "<html>page</html>"},
        {"/sub/player.js", "text/javascript", "var x;"},
        {"/sub/code.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8)},
        {"/movie.swf", "application/x-shockwave-flash", "FWS"},
        {"/pic.png", "image/png", "png"},
        {"/sound.mp3", "audio/mpeg", "mp3"},
        {"/style.css", "text/css", "p{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const qxtest::HttpAnswer got = Request("GET", Target(root + c.file));
        EXPECT_EQ(200, got.nStatus);
        EXPECT_EQ(c.type, got.contentType);
        EXPECT_EQ(QByteArray::fromStdString(c.body), got.body);
        EXPECT_TRUE(got.bClosed);
    }
    // HEAD: the same head, no body.
    const qxtest::HttpAnswer head = Request("HEAD", Target(root + "/page.html"));
    EXPECT_EQ(200, head.nStatus);
    EXPECT_EQ(17, head.nContentLength);
    EXPECT_TRUE(head.body.isEmpty());
    // The address it gives for a file is one it answers, with a query too.
    const QUrl address(QString::fromUtf8(server.AddressOf((root + "/sub/player.js").c_str()).GetString()));
    EXPECT_EQ("127.0.0.1", address.host().toStdString());
    EXPECT_EQ(200, qxtest::Get(address).nStatus);
    EXPECT_EQ(200, Request("GET", Target(root + "/movie.swf") + "?t=1").nStatus);
    EXPECT_TRUE(server.AddressOf((outside + "/secret.txt").c_str()).IsEmpty()) << "outside its folders";
}

TEST_F(LocalWebServerTest, RefusesWhatLiesOutsideItsFoldersAndBadRequests)
{
    const std::string token = server.GetToken().GetString();
    std::string wrongToken = token;
    wrongToken[0] = wrongToken[0] == 'a' ? 'b' : 'a';
    const struct
    {
        const char* what;
        std::string method, target;
        int nStatus;
    } cases[] = {
        {"wrong token", "GET", "/" + wrongToken + root + "/page.html", 404},
        {"no token", "GET", root + "/page.html", 404},
        {"token alone", "GET", "/" + token, 404},
        {"outside the folders", "GET", Target(outside + "/secret.txt"), 404},
        {"up and out", "GET", Target(root + "/../outside/secret.txt"), 400},
        {"up and out, encoded", "GET", Target(root + "/%2e%2e/outside/secret.txt"), 400},
        {"a link out of the folder", "GET", Target(root + "/link.txt"), 404},
        {"a folder linked from outside", "GET", Target(root + "/linkdir/secret.txt"), 404},
        {"the folder itself: no listing", "GET", Target(root), 404},
        {"a folder inside: no listing", "GET", Target(root + "/sub/"), 404},
        {"a missing file", "GET", Target(root + "/none.html"), 404},
        {"a NUL byte", "GET", Target(root + "/page.html%00.png"), 400},
        {"another method", "POST", Target(root + "/page.html"), 405},
        {"a target that is no path", "GET", "page.html", 400},
        {"the site's icon: none, and no failure", "GET", "/favicon.ico", 204},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qxtest::HttpAnswer got = Request(c.method, c.target);
        EXPECT_EQ(c.nStatus, got.nStatus);
        EXPECT_EQ(std::string::npos, got.body.toStdString().find("secret"));
        EXPECT_EQ(std::string::npos, got.body.toStdString().find("page"));
        EXPECT_TRUE(got.bClosed);
    }
    // Malformed and overlong heads: 400, and the connection is closed.
    const QByteArray bad[] = {
        "GARBAGE\r\n\r\n",
        "GET /x\r\n\r\n",
        "GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n",
        "GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'b'),
    };
    for (const QByteArray& request : bad) {
        SCOPED_TRACE(request.left(20).toStdString());
        const qxtest::HttpAnswer got = qxtest::SendRequest(port, request);
        EXPECT_EQ(400, got.nStatus);
        EXPECT_TRUE(got.bClosed);
    }
    // It still serves after all that.
    EXPECT_EQ(200, Request("GET", Target(root + "/page.html")).nStatus);
}

// It listens on the loopback interface alone, and stops when told.
TEST_F(LocalWebServerTest, ListensOnTheLoopbackAloneUntilStopped)
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        SCOPED_TRACE(address.toString().toStdString());
        QTcpSocket socket;
        socket.connectToHost(address, port);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000 && socket.state() != QAbstractSocket::UnconnectedState &&
               socket.state() != QAbstractSocket::ConnectedState)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_NE(QAbstractSocket::ConnectedState, socket.state());
    }
    server.Stop();
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(0, qxtest::SendRequest(port, "GET / HTTP/1.1\r\n\r\n", 2000).nStatus);
}

} // namespace
