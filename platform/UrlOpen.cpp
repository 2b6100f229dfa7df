/*
 * Checks an address by its scheme and opens it through the desktop, or through a replacement
 * opener when one is set; the check comes first on both routes.
 */
#include "platform/UrlOpen.h"

#include "platform/WndQt.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

QxUrlOpener& TheOpener()
{
    static QxUrlOpener opener;
    return opener;
}

// The address as a URL; a bare local path becomes a file address.
QUrl UrlOf(const CString& url)
{
    const QString text = QxToQString(url).trimmed();
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    // Strict parsing leaves a malformed address invalid instead of repairing it, so
    // QxIsOpenableUrl refuses it.
    return QUrl(text, QUrl::StrictMode);
}

} // namespace

BOOL QxIsWebAddress(const CString& text)
{
    CString start = text.Left(6);
    start.MakeLower();
    return start.Left(5) == "http:" || start == "https:";
}

BOOL QxIsOpenableUrl(const CString& url)
{
    const QUrl address = UrlOf(url);
    if (!address.isValid() || address.isEmpty())
        return FALSE;
    const QString scheme = address.scheme().toLower();
    if (scheme == "http" || scheme == "https")
        return !address.host().isEmpty();
    if (scheme == "mailto")
        return !address.path().isEmpty();
    if (scheme == "file")
        return address.isLocalFile() && !address.toLocalFile().isEmpty();
    return FALSE;
}

BOOL QxOpenUrl(const CString& url)
{
    if (!QxIsOpenableUrl(url))
        return FALSE;
    // The replacement gets the caller's text untrimmed, not the parsed URL.
    if (TheOpener())
        return TheOpener()(url);
    return QDesktopServices::openUrl(UrlOf(url)) ? TRUE : FALSE;
}

// Passing an empty opener brings back the desktop route.
QxUrlOpener QxSetUrlOpener(QxUrlOpener opener)
{
    QxUrlOpener previous = std::move(TheOpener());
    TheOpener() = std::move(opener);
    return previous;
}
