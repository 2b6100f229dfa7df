// CLocalWebServer: a small HTTP server on the loopback interface that lets
// the desktop's browser read pages the program wrote (a page whose script
// fetches its code and files may not do so from a file address).
//
// It listens on 127.0.0.1 alone, on a port the system picks, and answers
// GET and HEAD of the files inside the folders it was told to serve, nothing
// else: no directory listings, no writes. Every address begins with a random
// token ("/<token>/..."), so other users of the machine and pages of other
// sites cannot guess their way in; after it, the address is the file's own
// absolute path ("/<token>/tmp/x/page.html" is the file /tmp/x/page.html),
// so a page's relative links resolve alike from its file address and from
// the server. A path is taken by its canonical form (links followed) and
// refused unless it lies inside a served folder's canonical form. A request
// that is malformed or whose head is too long is answered 400 and closed;
// every answer closes its connection.
//
// The server runs on the application's event loop. QxLocalWebServer is the
// program's one, which starts listening on first use and stops when the
// application ends.
#pragma once

#include "platform/String.h"

#include <memory>

class CLocalWebServer
{
public:
    CLocalWebServer();
    ~CLocalWebServer();
    CLocalWebServer(const CLocalWebServer&) = delete;
    CLocalWebServer& operator=(const CLocalWebServer&) = delete;

    // Serves the files inside the folder (which must exist) from now on.
    BOOL AddFolder(const CString& folder);
    // Starts listening, where it does not yet; FALSE when it cannot.
    BOOL Start();
    // Stops listening and drops every connection.
    void Stop();
    BOOL IsListening() const;
    UINT GetPort() const;
    CString GetToken() const;

    // The address ("http://127.0.0.1:port/token/...") the server answers
    // for the local file, starting the server where it has not started; an
    // empty text when the file lies outside the served folders or the
    // server cannot listen.
    CString AddressOf(const CString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// The program's server.
CLocalWebServer& QxLocalWebServer();
