/*
 * Wraps a QTextBrowser that Create makes and whose link clicks it handles, while the other methods
 * reach it through BrowserOf, which gives null before Create so that they do nothing or answer
 * FALSE or empty.
 */
#include "platform/BrowserCtrl.h"

#include "platform/WndQt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

IMPLEMENT_DYNAMIC(CBrowserCtrl, CWnd)

namespace {

QTextBrowser* BrowserOf(const CWnd* pWnd)
{
    return qobject_cast<QTextBrowser*>(pWnd->GetWidget());
}

} // namespace

BOOL CBrowserCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    // A second Create on the same object is refused, as is a parent without a widget.
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pBrowser = new QTextBrowser(pParent);
    pBrowser->setGeometry(QxToQRect(rect));
    // Stops the widget from following links itself, so the handler below alone decides where a
    // click leads.
    pBrowser->setOpenLinks(false);
    // Local pages open here; everything else in the desktop's own programs.
    QObject::connect(pBrowser, &QTextBrowser::anchorClicked, pBrowser, [pBrowser](const QUrl& url) {
        // Relative links count from the page shown. A missing local file or a scheme not listed
        // below is ignored.
        const QUrl target = pBrowser->source().resolved(url);
        if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
            pBrowser->setSource(target);
        else if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https") ||
                 target.scheme() == QLatin1String("mailto"))
            QDesktopServices::openUrl(target);
    });
    AttachWidget(pBrowser, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

BOOL CBrowserCtrl::Navigate(LPCTSTR lpszPath)
{
    QTextBrowser* pBrowser = BrowserOf(this);
    if (!pBrowser)
        return FALSE;
    m_strPath = lpszPath;
    const QString path = QxToQString(lpszPath);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        pBrowser->clear();
        return FALSE;
    }
    pBrowser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return TRUE;
}

void CBrowserCtrl::Refresh()
{
    // Before the first page is loaded there is no source to reload.
    if (QTextBrowser* pBrowser = BrowserOf(this))
        if (!pBrowser->source().isEmpty())
            pBrowser->reload();
}

CString CBrowserCtrl::GetPlainText() const
{
    QTextBrowser* pBrowser = BrowserOf(this);
    return pBrowser ? QxFromQString(pBrowser->toPlainText()) : CString();
}
