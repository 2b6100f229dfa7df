/*
 * Maps a handle-and-message style window class onto Qt widgets, so a window object and its widget
 * can be looked up from each other. AttachWidget enters the pair in a table and hangs a link
 * object on the widget. DetachWidget, or the link's destruction along with the widget, takes the
 * pair apart again. Control ids and styles sit in a second table keyed by widget, and the
 * dialog-item calls search that by id. Messages, timer ticks and control notifications meet in
 * WindowProc, which tries the registered handlers before the virtual methods. Methods called on an
 * object without a widget do nothing or return an empty result.
 */
#include "platform/Wnd.h"

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "platform/WndQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// Holds a label's text as the program set it. The label itself shows a changed form, with marks
// removed and line ends shortened, so reading the text back has to come from here.
const char* const kRawTextProperty = "qxRawText";

// A widget's control id and style. Dialog-item lookups read them for every
// child they pass, so they live in a table keyed by widget: a named property
// would first be searched among every property the widget's classes declare.
struct WidgetTags
{
    // 0 doubles as "no id": QxWidgetId returns it for a widget without an entry too, and
    // GetDlgItem never matches it.
    UINT nID = 0;
    DWORD dwStyle = 0;
};

std::unordered_map<const QObject*, WidgetTags>& TagMap()
{
    // Widgets may outlive the program's statics at exit, and still erase their entry.
    static auto* map = new std::unordered_map<const QObject*, WidgetTags>;
    return *map;
}

// Looks up without inserting, so asking about an untagged widget does not grow the table. The
// result is null for such a widget.
const WidgetTags* FindTags(const QWidget* pWidget)
{
    auto& map = TagMap();
    auto it = map.find(pWidget);
    return it == map.end() ? nullptr : &it->second;
}

// Makes the entry on first use. The clean-up is connected only then, so a widget gets one
// connection however often its tags are set. Without it, a later widget allocated at the same
// address would inherit the old id and style. The reference holds until the entry is erased, as
// the map does not move its elements when it grows.
WidgetTags& TagsOf(QWidget* pWidget)
{
    auto [it, inserted] = TagMap().try_emplace(pWidget);
    if (inserted)
        QObject::connect(pWidget, &QObject::destroyed, [](QObject* pObject) { TagMap().erase(pObject); });
    return it->second;
}

// Widget to window, for the widgets that have a window object.
std::unordered_map<const QWidget*, CWnd*>& WndMap()
{
    static std::unordered_map<const QWidget*, CWnd*> map;
    return map;
}

// The command update that only asks whether a command is enabled.
class QxTestCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        // Takes the handler's answer into this object alone; no menu item or button is changed by
        // the question.
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    // TRUE from the start, so a command whose update handler is absent or never calls Enable
    // counts as enabled.
    BOOL m_bEnabled = TRUE;
};

// A static text shows "&x" as an underlined x and "&&" as "&"; a label
// without a buddy would show the marks, so they are taken out.
QString WithoutMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and copies whatever follows it, so "&File" gives "File" and "A && B"
        // gives "A & B". A lone "&" at the very end has nothing after it and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

} // namespace

// Ties a widget to its window: watches the widget's close requests and tells
// the window when Qt deletes the widget (the link is the widget's child).
class QxWndLink : public QObject
{
public:
    QxWndLink(QWidget* pWidget, CWnd* pWnd) : QObject(pWidget), m_pWnd(pWnd)
    {
        pWidget->installEventFilter(this);
    }
    // Runs while Qt deletes the widget's children. After Release the pointer is null and nothing
    // is reported, which is how a detached window avoids hearing about a widget it no longer has.
    // The exchange clears the pointer before the call, so it cannot be used a second time.
    ~QxWndLink() override
    {
        if (CWnd* pWnd = std::exchange(m_pWnd, nullptr))
            pWnd->OnWidgetGone();
    }
    void Release() { m_pWnd = nullptr; }

    // Returning true keeps the close event from the widget, so Qt does not hide it by itself. No
    // member is read after OnClose, since that call may have detached the window and scheduled
    // this link for deletion.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Close && m_pWnd && pWatched == parent()) {
            // Closing is the window's decision: OnClose destroys it or not.
            pEvent->ignore();
            m_pWnd->OnClose();
            return true;
        }
        return false;
    }

private:
    CWnd* m_pWnd;
};

// ---------------------------------------------------------------------------
// Widget helpers shared by the layer's window classes

bool QxParseInteger(const CString& text, bool bSigned, long long& value)
{
    // Accepts blanks, an optional sign when bSigned, at least one digit, then blanks up to the
    // end. Anything else fails and leaves value as it was: "12a", "- 5", an empty text, or "-5"
    // when bSigned is false.
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (bSigned && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9')
        return false;
    long long v = 0;
    // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" is refused
    // as signed. Testing after each digit also keeps v from overflowing: it is at most 4294967295
    // before the next multiplication by ten, which fits easily in 64 bits.
    const long long limit = bSigned ? (negative ? 2147483648LL : 2147483647LL) : 4294967295LL;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > limit)
            return false;
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return false;
    value = negative ? -v : v;
    return true;
}

QString QxFromCrLf(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString QxToCrLf(const QString& text)
{
    // Shortens existing pairs first; otherwise the "\n" inside a "\r\n" would be expanded again to
    // "\r\r\n". Mixed input such as "a\r\nb\nc" comes out as "a\r\nb\r\nc".
    QString out = QxFromCrLf(text);
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

UINT QxWidgetId(const QWidget* pWidget)
{
    const WidgetTags* pTags = pWidget ? FindTags(pWidget) : nullptr;
    return pTags ? pTags->nID : 0;
}

void QxSetWidgetId(QWidget* pWidget, UINT nID)
{
    if (pWidget)
        TagsOf(pWidget).nID = nID;
}

DWORD QxWidgetStyle(const QWidget* pWidget)
{
    const WidgetTags* pTags = pWidget ? FindTags(pWidget) : nullptr;
    return pTags ? pTags->dwStyle : 0;
}

void QxSetWidgetStyle(QWidget* pWidget, DWORD dwStyle)
{
    if (pWidget)
        TagsOf(pWidget).dwStyle = dwStyle;
}

// Counterpart of QxSetWidgetText: the cast that succeeds decides where the text lives, and a
// widget of no listed class answers with its window title. Multi-line text is returned with "\r\n"
// line ends, whereas Qt keeps "\n".
CString QxWidgetText(const QWidget* pWidget)
{
    if (!pWidget)
        return CString();
    if (auto* edit = qobject_cast<const QLineEdit*>(pWidget))
        return QxFromQString(edit->text());
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(pWidget))
        return QxFromQString(QxToCrLf(edit->toPlainText()));
    // A combo box that cannot be edited and has no selection gives an empty string.
    if (auto* combo = qobject_cast<const QComboBox*>(pWidget))
        return QxFromQString(combo->isEditable() ? combo->currentText()
                                                 : (combo->currentIndex() >= 0 ? combo->currentText() : QString()));
    if (auto* button = qobject_cast<const QAbstractButton*>(pWidget)) {
        // When this property is set on a button it stands in for the caption in both directions,
        // so the button's own text stays untouched.
        const QVariant pictureText = button->property(kQxPictureTextProperty);
        return QxFromQString(pictureText.isValid() ? pictureText.toString() : button->text());
    }
    if (auto* label = qobject_cast<const QLabel*>(pWidget)) {
        QVariant raw = label->property(kRawTextProperty);
        return raw.isValid() ? QxFromQString(raw.toString()) : QxFromQString(label->text());
    }
    if (auto* group = qobject_cast<const QGroupBox*>(pWidget))
        return QxFromQString(group->title());
    return QxFromQString(pWidget->windowTitle());
}

void QxSetWidgetText(QWidget* pWidget, const CString& text)
{
    if (!pWidget)
        return;
    QString qtext = QxToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(pWidget)) {
        // True only while setText runs. Qt emits the change signals inside that call, so a slot
        // reached from it can read the property and tell the program's text from the user's
        // typing.
        edit->setProperty(kQxProgramTextProperty, true);
        edit->setText(qtext);
        edit->setProperty(kQxProgramTextProperty, false);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(pWidget)) {
        edit->setProperty(kQxProgramTextProperty, true);
        edit->setPlainText(QxFromCrLf(qtext));
        edit->setProperty(kQxProgramTextProperty, false);
    } else if (auto* combo = qobject_cast<QComboBox*>(pWidget)) {
        // A combo box that cannot be edited ignores the text; its selection is not changed to
        // match.
        if (combo->isEditable())
            combo->setEditText(qtext);
    } else if (auto* button = qobject_cast<QAbstractButton*>(pWidget)) {
        if (button->property(kQxPictureTextProperty).isValid())
            button->setProperty(kQxPictureTextProperty, qtext);
        else
            button->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(pWidget)) {
        // The untouched text is stored before the shown form is worked out. "&Name:" appears as
        // "Name:" but QxWidgetText still returns "&Name:". With SS_NOPREFIX in the style the marks
        // are shown as they are, so the style has to be set before the text for it to count.
        label->setProperty(kRawTextProperty, qtext);
        QString shown = QxFromCrLf(qtext);
        label->setText((QxWidgetStyle(label) & SS_NOPREFIX) ? shown : WithoutMnemonics(shown));
    } else if (auto* group = qobject_cast<QGroupBox*>(pWidget)) {
        group->setTitle(qtext);
    } else {
        pWidget->setWindowTitle(qtext);
    }
}

UINT QxButtonCheck(const QWidget* pWidget)
{
    // Check boxes are tested before general buttons because they are buttons as well, and
    // isChecked alone could not report the third state.
    if (auto* check = qobject_cast<const QCheckBox*>(pWidget)) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(pWidget))
        return button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void QxSetButtonCheck(QWidget* pWidget, UINT nCheck)
{
    if (auto* check = qobject_cast<QCheckBox*>(pWidget)) {
        if (nCheck == BST_INDETERMINATE) {
            // The third state needs tristate mode, and nothing here switches it off again when a
            // plain checked or unchecked state is set later.
            check->setTristate(true);
            check->setCheckState(Qt::PartiallyChecked);
        } else {
            check->setCheckState(nCheck ? Qt::Checked : Qt::Unchecked);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(pWidget)) {
        if (button->isCheckable())
            button->setChecked(nCheck != BST_UNCHECKED);
    }
}

// Sends WM_COMMAND to the window object of the control's direct parent widget. If that widget has
// no window object, the notification is dropped; no further ancestor is tried.
void QxNotifyParent(QWidget* pControl, int nCode)
{
    if (!pControl)
        return;
    CWnd* pParent = CWnd::FromWidget(pControl->parentWidget());
    if (!pParent)
        return;
    CWnd* pControlWnd = CWnd::FromWidget(pControl);
    // lParam must not be 0 here, because OnCommand takes 0 to mean a menu or accelerator command
    // and would replace the notification code. A control without a window object therefore passes
    // its widget pointer, so a receiver cannot assume that lParam is a CWnd.
    LPARAM lParam = pControlWnd ? reinterpret_cast<LPARAM>(pControlWnd) : reinterpret_cast<LPARAM>(pControl);
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(QxWidgetId(pControl)), static_cast<WORD>(nCode)),
                         lParam);
}

// ---------------------------------------------------------------------------
// CWnd

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_pWidget) {
        // Destroy what is left of the window; virtual calls now reach this
        // class only, as the derived parts are gone.
        CWnd::DestroyWindow();
    }
}

// Finds the window object of exactly this widget and returns null if it has none. Callers that
// want the nearest window climb the parents themselves, as GetFocus and GetParent do.
CWnd* CWnd::FromWidget(const QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    auto it = WndMap().find(pWidget);
    return it == WndMap().end() ? nullptr : it->second;
}

bool CWnd::IsTopLevel(const QWidget* pWidget)
{
    return pWidget && pWidget->isWindow();
}

namespace {

// The frame the window manager put around the last decorated window seen.
QMargins& KnownFrame()
{
    static QMargins frame;
    return frame;
}

// The frame around a top-level window: the one it has, or, before the
// window manager has framed it, the frame a decorated window gets, so that
// an outer size set before the window shows is the outer size it shows with
// (and the size read back is the size set).
QMargins FrameOf(const QWidget* pWidget)
{
    const QRect outer = pWidget->frameGeometry(), inner = pWidget->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // A real frame is remembered for windows that have none yet. Until some window has been
    // framed, KnownFrame is all zeros and outer and inner sizes are taken as equal.
    if (!frame.isNull()) {
        KnownFrame() = frame;
        return frame;
    }
    const Qt::WindowFlags flags = pWidget->windowFlags();
    const Qt::WindowType type = pWidget->windowType();
    // These windows get no frame, or are already visible without one, so the zero margins are the
    // true answer and not a gap to fill from memory.
    if (pWidget->isVisible() || (flags & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip ||
        type == Qt::SplashScreen)
        return frame;
    return KnownFrame();
}

} // namespace

// Expects a widget and an object that has none yet. An nID of 0 leaves the widget's stored id
// alone, which GetDlgItem and SubclassDlgItem rely on when they attach to a control that already
// has its id.
void CWnd::AttachWidget(QWidget* pWidget, UINT nID)
{
    ASSERT(pWidget && !m_pWidget);
    m_pWidget = pWidget;
    m_hWnd = this;
    WndMap()[pWidget] = this;
    m_pLink = new QxWndLink(pWidget, this);
    if (nID)
        QxSetWidgetId(pWidget, nID);
}

// Separates the two without destroying the widget, which the caller then has to delete or attach
// elsewhere. Its id and style stay in the tag table. Returns null if nothing was attached.
QWidget* CWnd::DetachWidget()
{
    QWidget* pWidget = m_pWidget;
    if (!pWidget)
        return nullptr;
    KillAllTimers();
    WndMap().erase(pWidget);
    if (m_pLink) {
        // Must come before the link is deleted, whether by deleteLater or along with the widget;
        // otherwise its destructor would call OnWidgetGone on a window that has let go, or on one
        // that no longer exists.
        m_pLink->Release();
        pWidget->removeEventFilter(m_pLink);
        m_pLink->deleteLater();
        m_pLink = nullptr;
    }
    m_pWidget = nullptr;
    m_hWnd = nullptr;
    return pWidget;
}

// Reached from the link's destructor when Qt deletes the widget without DestroyWindow, for example
// along with its parent. The pointer serves only as a map key here, as the widget is already being
// torn down. OnDestroy is not called on this path, but PostNcDestroy is.
void CWnd::OnWidgetGone()
{
    // The widget's children (the timers among them) go with it.
    WndMap().erase(m_pWidget);
    m_timers.clear();
    m_pLink = nullptr;
    m_pWidget = nullptr;
    m_hWnd = nullptr;
    PostNcDestroy();
}

void CWnd::ApplyCreateStyle(DWORD dwStyle)
{
    if (!m_pWidget)
        return;
    // Visibility and the disabled state are left out of the stored style because they change
    // during the window's life. GetStyle works them out from the widget each time, so a stored
    // copy would go stale.
    QxSetWidgetStyle(m_pWidget, dwStyle & ~(WS_VISIBLE | WS_DISABLED));
    if (dwStyle & WS_DISABLED)
        m_pWidget->setEnabled(false);
    m_pWidget->setVisible((dwStyle & WS_VISIBLE) != 0);
}

DWORD CWnd::GetStyle() const
{
    if (!m_pWidget)
        return 0;
    DWORD dwStyle = QxWidgetStyle(m_pWidget);
    // isHidden tells whether this widget itself is hidden. A shown child of a parent not yet shown
    // therefore has WS_VISIBLE, although IsWindowVisible returns FALSE for it.
    if (!m_pWidget->isHidden())
        dwStyle |= WS_VISIBLE;
    // This attribute marks a widget that was disabled itself, not one that is grey only because
    // its parent is disabled.
    if (m_pWidget->testAttribute(Qt::WA_ForceDisabled))
        dwStyle |= WS_DISABLED;
    return dwStyle;
}

BOOL CWnd::Create(LPCTSTR /*lpszClassName*/, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    if (m_pWidget)
        return FALSE;
    QWidget* pParent = pParentWnd ? pParentWnd->m_pWidget : nullptr;
    QWidget* pWidget = nullptr;
    if (dwStyle & WS_CHILD) {
        // A child window needs a parent that has a widget; without one, creation fails before
        // anything is allocated.
        if (!pParent)
            return FALSE;
        pWidget = new QWidget(pParent);
        pWidget->setGeometry(QxToQRect(rect));
    } else {
        pWidget = new QWidget(pParent, Qt::Window);
        pWidget->move(rect.left, rect.top);
        pWidget->resize(std::max<int>(0, rect.right - rect.left), std::max<int>(0, rect.bottom - rect.top));
    }
    // Attached first because ApplyCreateStyle works through m_pWidget. The style comes last
    // because it may show the window, which by then has its place and text.
    AttachWidget(pWidget, nID);
    QxSetWidgetText(pWidget, lpszWindowName);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_pWidget)
        return FALSE;
    // Called while the widget and the children are still in place, so an override can still read
    // its controls.
    OnDestroy();
    if (!m_pWidget)
        return TRUE; // OnDestroy destroyed it already
    // Child and owned windows go first, as on the platform.
    const QList<QWidget*> children = m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* pChild : children) {
        if (CWnd* pChildWnd = FromWidget(pChild))
            pChildWnd->DestroyWindow();
    }
    // The wrappers made by GetDlgItem are freed only now, after the loop has detached them from
    // their widgets.
    m_ownedChildren.clear();

    CWinApp* pApp = AfxGetApp();
    // Worked out before the window is taken apart. Destroying the main window also ends the
    // program's message loop.
    bool bMainWindow = pApp && pApp->m_pMainWnd == this;
    QWidget* pWidget = DetachWidget();
    if (pWidget) {
        pWidget->hide();
        // Later, not now: the widget may be inside one of its own event
        // handlers (a close request, a button click).
        pWidget->deleteLater();
    }
    if (bMainWindow) {
        pApp->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // Stays the last step: no member is touched afterwards, so an override may delete the object
    // here.
    PostNcDestroy();
    return TRUE;
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {}

void CWnd::OnInitMenuPopup(CMenu* /*pPopupMenu*/, UINT /*nIndex*/, BOOL /*bSysMenu*/) {}

// --- visibility, enabling, text -------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return FALSE;
    // The return value tells whether the window was shown before the call, not whether the call
    // succeeded.
    BOOL bWasVisible = !m_pWidget->isHidden();
    if (nCmdShow == SW_HIDE) {
        m_pWidget->hide();
        return bWasVisible;
    }
    // Maximized, minimized and restored states apply to top-level windows; a child is just shown
    // for every command other than SW_HIDE.
    if (!IsTopLevel(m_pWidget)) {
        m_pWidget->show();
        return bWasVisible;
    }
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
        m_pWidget->showMaximized();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        m_pWidget->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        m_pWidget->showNormal();
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        // Set only around show, so a later ordinary show activates the window again.
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_pWidget->show();
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        m_pWidget->show();
        break;
    }
    return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_pWidget && m_pWidget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pWidget)
        return FALSE;
    // Returns TRUE if the window was disabled before the call, so a caller can restore the earlier
    // state.
    BOOL bWasDisabled = !IsWindowEnabled();
    m_pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pWidget && !m_pWidget->testAttribute(Qt::WA_ForceDisabled);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    QxSetWidgetText(m_pWidget, lpszString);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = QxWidgetText(m_pWidget);
}

// Copies at most nMaxCount - 1 bytes plus a terminator and returns the bytes copied without it. A
// bad buffer or size gives 0 and writes nothing.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    CString text = QxWidgetText(m_pWidget);
    int n = std::min(text.GetLength(), nMaxCount - 1);
    // Never cut a character in two.
    while (n > 0 && n < text.GetLength() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(lpszStringBuf, text.GetString(), static_cast<size_t>(n));
    lpszStringBuf[n] = '\0';
    return n;
}

int CWnd::GetWindowTextLength() const
{
    return QxWidgetText(m_pWidget).GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (!m_pWidget)
        return;
    if (pFont && pFont->GetQFont())
        m_pWidget->setFont(*pFont->GetQFont());
    else
        m_pWidget->setFont(QFont());
    if (bRedraw)
        m_pWidget->update();
}

// --- position and size ----------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL /*bRepaint*/)
{
    if (!m_pWidget)
        return;
    nWidth = std::max(0, nWidth);
    nHeight = std::max(0, nHeight);
    if (IsTopLevel(m_pWidget)) {
        // The rectangle is the outer one, frame included.
        const QMargins frame = FrameOf(m_pWidget);
        // Qt's resize takes the inner size. With a frame of 1 left, 1 right, 30 top and 1 bottom,
        // an outer size of 400 x 300 becomes an inner one of 398 x 269, and GetWindowRect adds the
        // same margins back.
        const int dw = frame.left() + frame.right();
        const int dh = frame.top() + frame.bottom();
        m_pWidget->move(x, y);
        m_pWidget->resize(std::max(0, nWidth - dw), std::max(0, nHeight - dh));
    } else {
        m_pWidget->setGeometry(x, y, nWidth, nHeight);
    }
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_pWidget)
        return FALSE;
    if (!(nFlags & SWP_NOMOVE) || !(nFlags & SWP_NOSIZE)) {
        // The current rectangle fills in whatever the flags leave unchanged. It has to be in the
        // terms MoveWindow expects: outer and in screen coordinates for a top-level window,
        // relative to the parent for a child.
        QRect current = m_pWidget->geometry();
        if (IsTopLevel(m_pWidget)) {
            CRect rc;
            GetWindowRect(&rc);
            current = QxToQRect(rc);
        }
        if (nFlags & SWP_NOMOVE) {
            x = current.x();
            y = current.y();
        }
        if (nFlags & SWP_NOSIZE) {
            cx = current.width();
            cy = current.height();
        }
        if ((nFlags & SWP_NOMOVE) && IsTopLevel(m_pWidget)) {
            // Only the size: a window not yet shown keeps the place the
            // system would give it (centred on its owner).
            const QMargins frame = FrameOf(m_pWidget);
            m_pWidget->resize(std::max(0, cx - frame.left() - frame.right()),
                              std::max(0, cy - frame.top() - frame.bottom()));
        } else {
            MoveWindow(x, y, cx, cy, !(nFlags & SWP_NOREDRAW));
        }
    }
    if (!(nFlags & SWP_NOZORDER)) {
        if (pWndInsertAfter == HWND_TOP) {
            m_pWidget->raise();
        } else if (pWndInsertAfter == HWND_BOTTOM) {
            m_pWidget->lower();
        } else if (pWndInsertAfter == HWND_TOPMOST || pWndInsertAfter == HWND_NOTOPMOST) {
            if (IsTopLevel(m_pWidget)) {
                // Qt hides a window when its flags change, so one that was visible has to be shown
                // again.
                bool bVisible = m_pWidget->isVisible();
                m_pWidget->setWindowFlag(Qt::WindowStaysOnTopHint, pWndInsertAfter == HWND_TOPMOST);
                if (bVisible)
                    m_pWidget->show();
            }
        } else if (pWndInsertAfter->m_pWidget) {
            m_pWidget->stackUnder(pWndInsertAfter->m_pWidget);
        }
    }
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOWNA);
    else if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = m_pWidget ? CRect(0, 0, m_pWidget->width(), m_pWidget->height()) : CRect();
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    if (!m_pWidget) {
        *lpRect = CRect();
    } else if (IsTopLevel(m_pWidget)) {
        // The frame's corner is the window's place; the size is the inner
        // one with the frame around it.
        const QMargins frame = FrameOf(m_pWidget);
        const QRect outer(m_pWidget->frameGeometry().topLeft(),
                          m_pWidget->size().grownBy(QMargins(0, 0, frame.left() + frame.right(),
                                                             frame.top() + frame.bottom())));
        *lpRect = QxFromQRect(outer);
    } else {
        // For a child the result is in screen coordinates, unlike geometry, which is relative to
        // the parent.
        QPoint origin = m_pWidget->mapToGlobal(QPoint(0, 0));
        *lpRect = CRect(origin.x(), origin.y(), origin.x() + m_pWidget->width(), origin.y() + m_pWidget->height());
    }
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (!lpPoint || !m_pWidget)
        return;
    QPoint p = m_pWidget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    // Treats left, top and right, bottom as two points, which needs each pair to lie together in
    // RECT in the layout of POINT.
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (!lpPoint || !m_pWidget)
        return;
    QPoint p = m_pWidget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_pWidget)
        return;
    CRect area;
    // The window is centred on the given owner or else its parent if it is top-level, within its
    // parent widget if it is a child, and otherwise on the usable area of the screen.
    CWnd* pOwner = pAlternateOwner ? pAlternateOwner : GetParent();
    if (pOwner && pOwner->m_pWidget && IsTopLevel(m_pWidget)) {
        pOwner->GetWindowRect(area);
    } else if (!IsTopLevel(m_pWidget) && m_pWidget->parentWidget()) {
        area = CRect(0, 0, m_pWidget->parentWidget()->width(), m_pWidget->parentWidget()->height());
    } else if (QScreen* screen = m_pWidget->screen() ? m_pWidget->screen() : QGuiApplication::primaryScreen()) {
        area = QxFromQRect(screen->availableGeometry());
    } else {
        return;
    }
    CRect rc;
    if (IsTopLevel(m_pWidget))
        GetWindowRect(rc);
    else
        rc = QxFromQRect(m_pWidget->geometry());
    // An area starting at 100 and 800 wide with a window 300 wide gives 100 + 250 = 350. A window
    // wider than the area gets a negative offset and sticks out on both sides.
    int x = area.left + (area.Width() - rc.Width()) / 2;
    int y = area.top + (area.Height() - rc.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- painting -------------------------------------------------------------

void CWnd::Invalidate(BOOL /*bErase*/)
{
    if (m_pWidget)
        m_pWidget->update();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL /*bErase*/)
{
    if (!m_pWidget)
        return;
    if (lpRect)
        m_pWidget->update(QxToQRect(*lpRect));
    else
        m_pWidget->update();
}

void CWnd::UpdateWindow()
{
    // Paints at once, while the update calls above only queue a repaint for the event loop. A
    // window that is not visible is left alone.
    if (m_pWidget && m_pWidget->isVisible())
        m_pWidget->repaint();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* /*prgnUpdate*/, UINT flags)
{
    if (!m_pWidget)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate);
    if ((flags & RDW_UPDATENOW) && m_pWidget->isVisible()) {
        if (lpRectUpdate)
            m_pWidget->repaint(QxToQRect(*lpRectUpdate));
        else
            m_pWidget->repaint();
    }
    return TRUE;
}

// --- focus and family -----------------------------------------------------

CWnd* CWnd::SetFocus()
{
    CWnd* pPrevious = GetFocus();
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
    return pPrevious;
}

CWnd* CWnd::GetFocus()
{
    QWidget* pWidget = QApplication::focusWidget();
    // With no focused widget, the one remembered by the active window is used instead.
    if (!pWidget && QApplication::activeWindow())
        pWidget = QApplication::activeWindow()->focusWidget();
    // Inner parts of a control (the edit of a combo box) answer the control.
    while (pWidget && !FromWidget(pWidget))
        pWidget = pWidget->parentWidget();
    return FromWidget(pWidget);
}

CWnd* CWnd::GetParent() const
{
    if (!m_pWidget)
        return nullptr;
    QWidget* pParent = m_pWidget->parentWidget();
    while (pParent && !FromWidget(pParent))
        pParent = pParent->parentWidget();
    return FromWidget(pParent);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (!m_pWidget)
        return nullptr;
    // Looks only at the outermost widget, so the result is null if that one has no window object.
    // A top-level window gets itself.
    return FromWidget(m_pWidget->window());
}

// --- controls by id -------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_pWidget)
        return nullptr;
    // Searches direct children only. Attaching a wrapper inside the loop is possible because the
    // new link becomes a child of the control, not of this widget, so the list being walked does
    // not change.
    for (QObject* pObject : m_pWidget->children()) {
        auto* pChild = qobject_cast<QWidget*>(pObject);
        if (!pChild || QxWidgetId(pChild) != static_cast<UINT>(nID) || nID == 0)
            continue;
        if (CWnd* pWnd = FromWidget(pChild))
            return pWnd;
        // A widget without a window object gets one for as long as this window lives.
        auto pWrapper = std::make_unique<CWnd>();
        pWrapper->AttachWidget(pChild);
        return const_cast<CWnd*>(this)->AdoptChild(std::move(pWrapper));
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return static_cast<int>(QxWidgetId(m_pWidget));
}

int CWnd::SetDlgCtrlID(int nID)
{
    int nPrevious = GetDlgCtrlID();
    QxSetWidgetId(m_pWidget, static_cast<UINT>(nID));
    return nPrevious;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    // The same bits print differently: 4294967295 gives "-1" when bSigned is set and "4294967295"
    // otherwise.
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

// The result 0 may be a real zero or a failure, and only lpTrans tells them apart. A negative
// number comes back as its unsigned bits, -1 as 4294967295, so a caller asking for signed values
// has to cast to int.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    if (lpTrans)
        *lpTrans = FALSE;
    CWnd* pItem = GetDlgItem(nID);
    if (!pItem)
        return 0;
    CString text;
    pItem->GetWindowText(text);
    long long value = 0;
    if (!QxParseInteger(text, bSigned != FALSE, value))
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    return static_cast<UINT>(value);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* pItem = GetDlgItem(nIDButton))
        QxSetButtonCheck(pItem->m_pWidget, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* pItem = GetDlgItem(nIDButton);
    return pItem ? QxButtonCheck(pItem->m_pWidget) : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        CheckDlgButton(nID, nID == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // Returns the lowest checked id in the range, or 0 if none is checked. Ids without a control
    // read as unchecked.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        if (IsDlgButtonChecked(nID) == BST_CHECKED)
            return nID;
    return 0;
}

// Makes this object the window of an existing control in place of the one it had. It fails if this
// object already has a widget, or if the parent has no control with that id.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (m_pWidget || !pParent)
        return FALSE;
    CWnd* pCurrent = pParent->GetDlgItem(static_cast<int>(nID));
    if (!pCurrent)
        return FALSE;
    if (pCurrent == this)
        return TRUE;
    // Detaching has to come before the old object is erased. Its destructor would otherwise still
    // hold the widget and destroy the control that is being taken over.
    QWidget* pWidget = pCurrent->DetachWidget();
    // The object that stood for the control until now is no longer needed
    // when the parent made it.
    auto& owned = pParent->m_ownedChildren;
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [pCurrent](const std::unique_ptr<CWnd>& p) { return p.get() == pCurrent; }),
                owned.end());
    AttachWidget(pWidget);
    return TRUE;
}

// --- messages -------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pWidget)
        return 0;
    // A direct call: the handler has finished when this returns, and its result is the return
    // value.
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    QPointer<QWidget> pWidget = m_pWidget;
    if (!pWidget)
        return FALSE;
    // Queued on the widget: dropped when the widget is gone by then.
    return QMetaObject::invokeMethod(
        pWidget.data(),
        [pWidget, message, wParam, lParam] {
            // The window is looked up at delivery, not at posting, so the message goes to
            // whichever object is attached to the widget by then, or nowhere if it was detached.
            // Anything lParam points to has to live until then.
            if (CWnd* pWnd = CWnd::FromWidget(pWidget.data()))
                pWnd->SendMessage(message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Searched from the end, so the entry registered last for a message wins, and a match bypasses
    // the virtual methods below.
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it) {
        if (it->message == message) {
            // Called through a copy, because the handler may change m_messages or destroy this
            // window while it runs.
            std::function<LRESULT(WPARAM, LPARAM)> fn = it->fn;
            return fn(wParam, lParam);
        }
    }
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message == BM_CLICK) {
        if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget))
            button->click();
    }
    return 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    // The cast through short restores negative notification codes: -12 travels as 0xFFF4 in the
    // high word and comes out as -12 again.
    int nCode = static_cast<short>(HIWORD(wParam));
    if (lParam == 0) {
        // A command from a menu, an accelerator or a poster: it runs only
        // while its update handler leaves it enabled.
        QxTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // A disabled command is reported as handled, although its handler did not run.
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// --- timers ---------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // 0 is the failure result, so it cannot serve as a timer id.
    if (!m_pWidget || nIDEvent == 0)
        return 0;
    // The platform's shortest interval.
    nElapse = std::max<UINT>(nElapse, 10);
    QTimer*& pTimer = m_timers[nIDEvent];
    // Setting an id that is already running reuses its timer. The old connection has to go first,
    // or each tick would call both the old and the new receiver.
    if (pTimer) {
        pTimer->disconnect();
    } else {
        pTimer = new QTimer(m_pWidget);
    }
    // The lambda holds a bare this. That works because the timers end with the pairing:
    // DetachWidget kills them, and a deleted widget takes them along as its children.
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [this, nIDEvent, lpfnTimer] {
        if (lpfnTimer) {
            auto now = std::chrono::steady_clock::now().time_since_epoch();
            lpfnTimer(this, WM_TIMER, nIDEvent,
                      static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        } else {
            SendMessage(WM_TIMER, nIDEvent, 0);
        }
    });
    // QTimer takes an int, so longer intervals are cut to the largest int.
    pTimer->start(static_cast<int>(std::min<UINT>(nElapse, std::numeric_limits<int>::max())));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return FALSE;
    it->second->stop();
    it->second->disconnect();
    // Later: the timer may be the one whose tick is running now.
    it->second->deleteLater();
    m_timers.erase(it);
    return TRUE;
}

void CWnd::KillAllTimers()
{
    // KillTimer removes the entry it is given, so the loop takes the first one until none is left
    // instead of walking an iterator that would become invalid.
    while (!m_timers.empty())
        KillTimer(m_timers.begin()->first);
}

// --- message boxes --------------------------------------------------------

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ShowMessageBox(this, lpszText, lpszCaption, nType);
}

// ---------------------------------------------------------------------------

UINT RegisterWindowMessage(LPCTSTR lpString)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, UINT> ids;
    if (!lpString || !*lpString)
        return 0;
    std::lock_guard<std::mutex> lock(mutex);
    // The size is read before the insertion, so the first name gets 0xC000 and the second 0xC001.
    // Asking for the first again finds its entry and returns 0xC000. The lock keeps two threads
    // from giving different names the same number.
    auto [it, inserted] = ids.try_emplace(lpString, static_cast<UINT>(0xC000 + ids.size()));
    return it->second;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

CWnd* QxGetWindow(CWnd* pWnd, UINT nCmd)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget)
        return nullptr;
    // Children in the order they were made (the template's order); a raised
    // window moves to the end. Widgets without a window object are the
    // layer's own and are passed over.
    QObjectList siblings;
    qsizetype nFrom = 0;
    if (nCmd == GW_CHILD) {
        siblings = pWidget->children();
    } else if (nCmd == GW_HWNDNEXT && pWidget->parentWidget() && !pWidget->isWindow()) {
        siblings = pWidget->parentWidget()->children();
        // indexOf gives -1 for a widget that is not in the list, which makes nFrom 0; otherwise
        // the search starts just after the widget itself.
        nFrom = siblings.indexOf(pWidget) + 1;
        if (nFrom == 0)
            return nullptr;
    } else {
        return nullptr;
    }
    for (qsizetype i = nFrom; i < siblings.size(); ++i) {
        auto* pChild = qobject_cast<QWidget*>(siblings[i]);
        // Top-level windows owned by the parent are in the same list of children but do not count
        // as siblings.
        if (!pChild || pChild->isWindow())
            continue;
        if (CWnd* pChildWnd = CWnd::FromWidget(pChild))
            return pChildWnd;
    }
    return nullptr;
}
