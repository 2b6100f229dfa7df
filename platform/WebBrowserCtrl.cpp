#include "platform/WebBrowserCtrl.h"

#include "platform/Dib.h"
#include "platform/SystemPath.h"
#include "platform/UrlOpen.h"
#include "platform/WndQt.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

// The engine's own code trips the address checker (its allocations and
// frees are not paired the checker's way, and it keeps memory for the
// process's life), so a checked build shows pages by the link.
#if defined(QX_HAVE_WEBENGINE) && !defined(__SANITIZE_ADDRESS__)
#define QX_WEB_ENGINE 1
#include <QCoreApplication>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

#include <cstdlib>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

IMPLEMENT_DYNAMIC(CWebBrowserCtrl, CWnd)

namespace {

// The address of a path or address the control shows; an empty address for
// anything else. A local file must be readable.
QUrl AddressOf(const CString& text)
{
    const QString address = QxToQString(text).trimmed();
    if (address.isEmpty())
        return QUrl();
    if (address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
        return QUrl(QStringLiteral("about:blank"));
    const int nColon = address.indexOf(QLatin1Char(':'));
    // "C:\..." is a drive path, not a scheme.
    if (nColon > 1) {
        const QUrl url(address, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.isValid() &&
            !url.host().isEmpty())
            return url;
        if (scheme == QLatin1String("file") && url.isLocalFile()) {
            const QFileInfo info(url.toLocalFile());
            return info.isFile() && info.isReadable() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl();
        }
        if (!scheme.isEmpty() && url.isValid())
            return QUrl();
    }
    const QFileInfo info(QxToQString(SystemPath::ToSystem(text.GetString())));
    if (!info.isFile() || !info.isReadable())
        return QUrl();
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

#ifdef QX_WEB_ENGINE

// Pages navigate within the control; a link to the web or a mail address
// goes to the desktop's programs instead.
class QxWebPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked && isMainFrame && !url.isLocalFile() &&
            url.scheme() != QLatin1String("about") && url.scheme() != QLatin1String("data")) {
            QxOpenUrl(QxFromQString(url.toString()));
            return false;
        }
        return true;
    }
};

QWebEngineView* ViewOf(const CWnd* pWnd)
{
    return qobject_cast<QWebEngineView*>(pWnd->GetWidget());
}

// Whether this process may make a user namespace, which the engine's sandbox
// needs when it runs as an ordinary user: tried in a child that ends at once.
bool CanMakeUserNamespace()
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif

// The engine's answer to whether its pages have WebGL: -1 until a page has
// answered, then 1 or 0 for the rest of the run.
int g_nWebGl = -1;

constexpr const char* kPathLabel = "qx_page_path";
constexpr const char* kLinkLabel = "qx_page_link";

} // namespace

CWebBrowserCtrl::CWebBrowserCtrl() = default;

CWebBrowserCtrl::~CWebBrowserCtrl()
{
    DestroyWindow();
}

BOOL CWebBrowserCtrl::HasEngine()
{
#ifdef QX_WEB_ENGINE
    return TRUE;
#else
    return FALSE;
#endif
}

void QxPrepareWebEngine()
{
#ifdef QX_WEB_ENGINE
    // The engine draws through shared contexts, which must be asked for
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The page is put together in software: the previews are small, and a
    // virtual screen, a remote display or a headless run has no graphics
    // processor to use. The SWF player draws filters only through WebGL,
    // which runs on whatever OpenGL the display has, a software one too
    // (the engine's list of drivers it distrusts would leave the player
    // without WebGL there, and the filters out of every preview); where
    // there is none the player draws without filters.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu-compositing --ignore-gpu-blocklist", 0);
    // The engine refuses to start sandboxed as root, and its sandbox needs
    // user namespaces otherwise; without them it would end the program.
    if (!std::getenv("QTWEBENGINE_DISABLE_SANDBOX") && (geteuid() == 0 || !CanMakeUserNamespace()))
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
#endif
}

BOOL CWebBrowserCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
#ifdef QX_WEB_ENGINE
    auto* pView = new QWebEngineView(pParent);
    pView->setPage(new QxWebPage(pView));
    pView->setContextMenuPolicy(Qt::NoContextMenu);
    // A preview page loads the SWF player beside the program and the movie
    // beside the page by their file addresses, and the player reads its
    // code (.wasm) and the movie by fetching them: local pages may read
    // local files. The movie starts, sound and all, without a click.
    QWebEngineSettings* pSettings = pView->settings();
    pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    pSettings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    QObject::connect(pView, &QWebEngineView::loadStarted, pView, [this] { m_bBusy = TRUE; });
    QObject::connect(pView, &QWebEngineView::loadFinished, pView, [this](bool ok) { LoadEnded(ok ? TRUE : FALSE); });
    QObject::connect(pView, &QWebEngineView::renderProcessTerminated, pView,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                         if (status != QWebEnginePage::NormalTerminationStatus)
                             ++m_nCrashes;
                         m_bBusy = FALSE;
                     });
    QWidget* pWidget = pView;
#else
    // The page's path and a link that opens it in the desktop's browser.
    auto* pWidget = new QWidget(pParent);
    pWidget->setAutoFillBackground(true);
    auto* pLayout = new QVBoxLayout(pWidget);
    auto* pPath = new QLabel(pWidget);
    pPath->setObjectName(QLatin1String(kPathLabel));
    pPath->setWordWrap(true);
    pPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* pLink = new QLabel(pWidget);
    pLink->setObjectName(QLatin1String(kLinkLabel));
    pLink->setTextFormat(Qt::RichText);
    QObject::connect(pLink, &QLabel::linkActivated, pLink,
                     [](const QString& link) { QxOpenUrl(QxFromQString(link)); });
    pLayout->addWidget(pPath);
    pLayout->addWidget(pLink);
    pLayout->addStretch(1);
#endif
    pWidget->setGeometry(QxToQRect(rect));
    AttachWidget(pWidget, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CWebBrowserCtrl::OnDestroy()
{
#ifdef QX_WEB_ENGINE
    if (QWebEngineView* pView = ViewOf(this)) {
        QObject::disconnect(pView, nullptr, pView, nullptr);
        pView->stop();
        // The page goes now rather than with the view, whose deletion waits
        // for the event loop: the engine's profile, released when the
        // application ends, must outlive every page. The view is hidden
        // first, as a view that hides without a page makes itself a new one.
        pView->hide();
        delete pView->page();
    }
#endif
    *m_pAlive = false;
    m_WebGlWaiting.clear();
    m_bBusy = FALSE;
    CWnd::OnDestroy();
}

void CWebBrowserCtrl::LoadEnded(BOOL bOk)
{
    m_bBusy = FALSE;
    m_bLastLoadOk = bOk;
    ++m_nLoads;
    if (!m_WebGlWaiting.empty())
        AskWebGl();
}

BOOL CWebBrowserCtrl::WhenWebGlKnown(std::function<void(BOOL)> answer)
{
    if (!answer || !HasEngine() || !GetWidget())
        return FALSE;
    if (g_nWebGl >= 0) {
        answer(g_nWebGl ? TRUE : FALSE);
        return TRUE;
    }
    m_WebGlWaiting.push_back(std::move(answer));
    // A page that has loaded answers now; otherwise the next one does.
    if (m_nLoads > 0 && !m_bBusy)
        AskWebGl();
    return TRUE;
}

void CWebBrowserCtrl::AskWebGl()
{
#ifdef QX_WEB_ENGINE
    QWebEngineView* pView = ViewOf(this);
    if (m_bAskingWebGl || !pView)
        return;
    m_bAskingWebGl = TRUE;
    // The player draws its filters through WebGL 2.
    static const QString script = QStringLiteral(
        "(function(){try{return !!document.createElement('canvas').getContext('webgl2');}catch(e){return false;}})()");
    pView->page()->runJavaScript(script, [this, pAlive = m_pAlive](const QVariant& value) {
        // A page that went before it could answer gives no value; the next
        // page loaded is asked again.
        if (value.isValid() && value.typeId() == QMetaType::Bool && g_nWebGl < 0)
            g_nWebGl = value.toBool() ? 1 : 0;
        if (!*pAlive)
            return;
        m_bAskingWebGl = FALSE;
        if (g_nWebGl < 0)
            return;
        std::vector<std::function<void(BOOL)>> waiting;
        waiting.swap(m_WebGlWaiting);
        for (auto& answer : waiting)
            answer(g_nWebGl ? TRUE : FALSE);
    });
#endif
}

void CWebBrowserCtrl::ShowLink(const CString& url)
{
    QWidget* pWidget = GetWidget();
    if (!pWidget)
        return;
    if (auto* pPath = pWidget->findChild<QLabel*>(QLatin1String(kPathLabel)))
        pPath->setText(QxToQString(m_strLocation));
    if (auto* pLink = pWidget->findChild<QLabel*>(QLatin1String(kLinkLabel))) {
        const QString address = QxToQString(url).toHtmlEscaped();
        pLink->setText(url.IsEmpty() ? QString()
                                     : QStringLiteral("<a href=\"%1\">Open in the web browser</a>").arg(address));
    }
}

BOOL CWebBrowserCtrl::Navigate(LPCTSTR lpszUrlOrPath)
{
    if (!GetWidget())
        return FALSE;
    m_strLocation = lpszUrlOrPath ? lpszUrlOrPath : "";
    const QUrl url = AddressOf(m_strLocation);
#ifdef QX_WEB_ENGINE
    QWebEngineView* pView = ViewOf(this);
    m_bBusy = TRUE;
    pView->setUrl(url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : url);
#else
    ShowLink(QxFromQString(url.toString()));
    LoadEnded(url.isEmpty() ? FALSE : TRUE);
#endif
    return url.isEmpty() ? FALSE : TRUE;
}

void CWebBrowserCtrl::Refresh()
{
    if (!GetWidget() || m_strLocation.IsEmpty())
        return;
#ifdef QX_WEB_ENGINE
    m_bBusy = TRUE;
    ViewOf(this)->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
#else
    // The file may have come or gone since.
    const QUrl url = AddressOf(m_strLocation);
    ShowLink(QxFromQString(url.toString()));
    LoadEnded(url.isEmpty() ? FALSE : TRUE);
#endif
}

CString CWebBrowserCtrl::GetLocationURL() const
{
#ifdef QX_WEB_ENGINE
    if (QWebEngineView* pView = ViewOf(this))
        return QxFromQString(pView->url().toString());
    return CString();
#else
    return QxFromQString(AddressOf(m_strLocation).toString());
#endif
}

CString CWebBrowserCtrl::GetLocationName() const
{
#ifdef QX_WEB_ENGINE
    if (QWebEngineView* pView = ViewOf(this))
        return QxFromQString(pView->title());
#endif
    return CString();
}

namespace {
// Runs the script in the control's page; the answer comes later, on the user
// interface thread, unless the view has gone by then.
BOOL AskPageValue(CWebBrowserCtrl* pCtrl, const CString& script, std::function<void(const QVariant&)> answer)
{
#ifdef QX_WEB_ENGINE
    QWebEngineView* pView = ViewOf(pCtrl);
    if (!pView)
        return FALSE;
    pView->page()->runJavaScript(QxToQString(script), std::move(answer));
    return TRUE;
#else
    static_cast<void>(pCtrl);
    static_cast<void>(script);
    static_cast<void>(answer);
    return FALSE;
#endif
}
} // namespace

BOOL CWebBrowserCtrl::AskPage(const CString& script, std::function<void(BOOL)> answer)
{
    if (!answer)
        return FALSE;
    return AskPageValue(this, script, [answer = std::move(answer)](const QVariant& value) {
        answer(value.toBool() ? TRUE : FALSE);
    });
}

BOOL CWebBrowserCtrl::AskPageNumber(const CString& script, std::function<void(double)> answer)
{
    if (!answer)
        return FALSE;
    return AskPageValue(this, script,
                        [answer = std::move(answer)](const QVariant& value) { answer(value.toDouble()); });
}

CaptureFileResult CWebBrowserCtrl::SaveImageArea(const CString& path, CRect rc) const
{
    QWidget* pWidget = GetWidget();
    const int dot = path.ReverseFind('.');
    if (dot < 0)
        return CaptureFileResult::NotAPictureName;
    const CString ext = path.Mid(dot + 1);
    if (ext != "bmp" && ext != "jpg" && ext != "png")
        return CaptureFileResult::NotAPictureName;
    if (!pWidget)
        return CaptureFileResult::NoPicture;
    rc.left = std::max<LONG>(rc.left, 0);
    rc.top = std::max<LONG>(rc.top, 0);
    rc.right = std::min<LONG>(rc.right, pWidget->width());
    rc.bottom = std::min<LONG>(rc.bottom, pWidget->height());
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return CaptureFileResult::ZeroDimension;
    // The engine's view draws its page into the grab like any child window.
    const QImage image = pWidget->grab(QxToQRect(rc)).toImage().convertToFormat(QImage::Format_RGB32);
    const int w = rc.Width(), h = rc.Height();
    if (image.width() < w || image.height() < h)
        return CaptureFileResult::NoPicture;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* pLine = reinterpret_cast<const DWORD*>(image.constScanLine(y));
        std::copy_n(pLine, w, pixels.data() + static_cast<size_t>(y) * w);
    }
    return WritePixelsAsImageFile(pixels.data(), w, h, path, ext);
}
