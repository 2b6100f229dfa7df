#include "platform/Dialog.h"
#include "platform/UnbuiltModalAnswer.h"

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/ModalGate.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/WndQt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSizeGrip>

#include <map>
#include <vector>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

CDialog::ModalDriver& Driver()
{
    static CDialog::ModalDriver driver;
    return driver;
}

int g_nUnbuiltAnswer = 0;

// The widget whose WM_PAINT is being handled, where QxDrawSizeGrip may paint.
QWidget* g_pPaintingDialog = nullptr;

std::map<UINT, CDialogTemplate>& Templates()
{
    static std::map<UINT, CDialogTemplate> templates;
    return templates;
}

LPARAM ScreenPointParam(const QPoint& point)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<short>(point.x())),
                                        static_cast<WORD>(static_cast<short>(point.y()))));
}

// The dialog widget: Escape and Enter become the dialog's Cancel and default
// commands, as on the platform. Size changes, painting and presses on the
// dialog's own surface reach the dialog as WM_SIZE, WM_PAINT and
// WM_NCHITTEST; a press that hits the bottom-right sizing corner drags the
// window's size.
class QxDialog : public QDialog
{
public:
    explicit QxDialog(QWidget* pParent) : QDialog(pParent) { setMouseTracking(true); }

    void reject() override { SendCommand(IDCANCEL); }
    void accept() override { SendCommand(IDOK); }

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        QDialog::resizeEvent(pEvent);
        if (auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromWidget(this)); pDialog && !isMinimized())
            pDialog->SendSizeIfChanged();
    }

    void changeEvent(QEvent* pEvent) override
    {
        QDialog::changeEvent(pEvent);
        if (pEvent->type() != QEvent::WindowStateChange)
            return;
        if (auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromWidget(this)))
            pDialog->SendSizeIfChanged(isMinimized());
    }

    void paintEvent(QPaintEvent* pEvent) override
    {
        QDialog::paintEvent(pEvent);
        if (CWnd* pWnd = CWnd::FromWidget(this)) {
            QWidget* pOuter = std::exchange(g_pPaintingDialog, this);
            pWnd->SendMessage(WM_PAINT);
            g_pPaintingDialog = pOuter;
        }
    }

    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() == Qt::LeftButton && HitTest(pEvent->globalPosition().toPoint()) == HTBOTTOMRIGHT) {
            m_bSizing = true;
            m_ptPressed = pEvent->globalPosition().toPoint();
            m_sizePressed = size();
            pEvent->accept();
            return;
        }
        QDialog::mousePressEvent(pEvent);
    }

    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        const QPoint point = pEvent->globalPosition().toPoint();
        if (m_bSizing) {
            const QPoint delta = point - m_ptPressed;
            resize(std::max(m_sizePressed.width() + delta.x(), minimumWidth()),
                   std::max(m_sizePressed.height() + delta.y(), minimumHeight()));
            pEvent->accept();
            return;
        }
        // The sizing cursor over the grip; a cursor of the program's stays.
        const bool bOverGrip = HitTest(point) == HTBOTTOMRIGHT;
        if (bOverGrip && !m_bSizingCursor)
            setCursor(Qt::SizeFDiagCursor);
        else if (!bOverGrip && m_bSizingCursor)
            unsetCursor();
        m_bSizingCursor = bOverGrip;
        QDialog::mouseMoveEvent(pEvent);
    }

    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        if (m_bSizing && pEvent->button() == Qt::LeftButton) {
            m_bSizing = false;
            pEvent->accept();
            return;
        }
        QDialog::mouseReleaseEvent(pEvent);
    }

private:
    LRESULT HitTest(const QPoint& screenPoint)
    {
        CWnd* pWnd = CWnd::FromWidget(this);
        return pWnd ? pWnd->SendMessage(WM_NCHITTEST, 0, ScreenPointParam(screenPoint)) : HTNOWHERE;
    }

    bool m_bSizing = false;
    bool m_bSizingCursor = false;
    QPoint m_ptPressed;
    QSize m_sizePressed;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
        bool bPlain = !pEvent->modifiers() || (pEvent->modifiers() == Qt::KeypadModifier && pEvent->key() == Qt::Key_Enter);
        // A dialog inside another without a default button of its own (a
        // page) leaves Enter and Escape to the dialog around it, whose
        // buttons they press.
        if (!isWindow() && (bEnter || (pEvent->key() == Qt::Key_Escape && !pEvent->modifiers()))
            && !DefaultButton()) {
            pEvent->ignore();
            return;
        }
        if (!bEnter || !bPlain) {
            QDialog::keyPressEvent(pEvent);
            return;
        }
        // Enter presses the default button, hidden or not; without one it means OK.
        if (QPushButton* pButton = DefaultButton()) {
            if (pButton->isVisible() && pButton->isEnabled())
                pButton->click();
            else if (!pButton->isVisible())
                SendCommand(QxWidgetId(pButton));
            return;
        }
        SendCommand(IDOK);
    }

    QPushButton* DefaultButton() const
    {
        for (QPushButton* pButton : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (pButton->isDefault())
                return pButton;
        return nullptr;
    }

private:
    void SendCommand(UINT nID)
    {
        if (CWnd* pWnd = CWnd::FromWidget(this))
            pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED), 0);
    }
};

// The modal dialogs running, the one in front last.
std::vector<QPointer<QWidget>>& RunningModals()
{
    static std::vector<QPointer<QWidget>> dialogs;
    return dialogs;
}

// The modal dialog running in front, or null.
QWidget* FrontModal()
{
    for (auto it = RunningModals().rbegin(); it != RunningModals().rend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return nullptr;
}

void ShowExchangeMessage(const CString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// "%1" and "%2" of a framework message replaced by the two values.
CString FillMarkers(LPCTSTR lpszFormat, const CString& first, const CString& second)
{
    CString text(lpszFormat);
    text.Replace("%1", first);
    text.Replace("%2", second);
    return text;
}

CString IntText(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

// Shortest general form with the given significant digits, independent of
// the locale.
CString RealText(double value, int nDigits)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, nDigits);
    return CString(buffer, static_cast<int>(result.ptr - buffer));
}

bool ParseReal(const CString& text, double& value)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    if (first < last && *first == '+')
        ++first;
    if (first == last)
        return false;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

} // namespace

// ---------------------------------------------------------------------------
// Templates, fonts, children

HINSTANCE AfxGetResourceHandle()
{
    // The program is one module; its handle only has to be recognisable.
    static char module;
    return &module;
}

const CDialogTemplate* QxFindDialogTemplate(HINSTANCE hInstance, UINT nID)
{
    if (hInstance && hInstance != AfxGetResourceHandle())
        return nullptr;
    auto it = Templates().find(nID);
    return it == Templates().end() ? nullptr : &it->second;
}

BOOL QxDrawSizeGrip(CWnd* pWnd, const CRect& rect)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget || pWidget != g_pPaintingDialog || rect.IsRectEmpty())
        return FALSE;
    QPainter painter(pWidget);
    QStyleOptionSizeGrip option;
    option.initFrom(pWidget);
    option.rect = QxToQRect(rect);
    option.corner = Qt::BottomRightCorner;
    pWidget->style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, pWidget);
    return TRUE;
}

CSavedFont::CSavedFont() = default;
CSavedFont::~CSavedFont() = default;
CSavedFont::CSavedFont(const CSavedFont&) = default;
CSavedFont& CSavedFont::operator=(const CSavedFont&) = default;

void CSavedFont::Save(const CWnd* pWnd)
{
    if (QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr)
        m_pFont = std::make_shared<const QFont>(pWidget->font());
    else
        m_pFont.reset();
}

void CSavedFont::Restore(CWnd* pWnd, BOOL bRedraw) const
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget || !m_pFont)
        return;
    pWidget->setFont(*m_pFont);
    if (bRedraw)
        pWidget->update();
}

void CSavedFont::Clear()
{
    m_pFont.reset();
}

int QxFontHeight(const CFont& font)
{
    return font.GetQFont() ? QFontMetrics(*font.GetQFont()).height() : 0;
}

int QxTextWidth(const CFont& font, LPCTSTR lpszText)
{
    return font.GetQFont() ? QFontMetrics(*font.GetQFont()).horizontalAdvance(QxToQString(lpszText)) : 0;
}

// ---------------------------------------------------------------------------
// CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    m_pLastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_bEditLastControl = FALSE;
    if (!m_pLastControl)
        TRACE("data exchange: the dialog has no control %d\n", nIDC);
    return m_pLastControl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
    CWnd* pControl = PrepareCtrl(nIDC);
    m_bEditLastControl = pControl != nullptr;
    return pControl;
}

void CDataExchange::Rollback()
{
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
        (*it)();
    m_undo.clear();
}

void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    if (!m_pLastControl)
        return;
    if (CDialog* pDialog = DYNAMIC_DOWNCAST(CDialog, m_pDlgWnd))
        pDialog->GotoDlgCtrl(m_pLastControl);
    else
        m_pLastControl->SetFocus();
}

// ---------------------------------------------------------------------------
// Exchanges

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bFailed)
        return;
    CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
    if (!pControl)
        return;
    if (pDX->m_bSaveAndValidate) {
        pDX->Remember(value);
        pControl->GetWindowText(value);
    } else {
        pControl->SetWindowText(value);
    }
}

namespace {

void ExchangeInteger(CDataExchange* pDX, int nIDC, long long& value, bool bSigned)
{
    if (pDX->m_bFailed)
        return;
    CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
    if (!pControl)
        return;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        pControl->GetWindowText(text);
        if (!QxParseInteger(text, bSigned, value)) {
            ShowExchangeMessage(bSigned ? "Enter an integer." : "Enter a positive integer.");
            pDX->Fail();
        }
    } else {
        pControl->SetWindowText(IntText(value));
    }
}

void ExchangeReal(CDataExchange* pDX, int nIDC, double& value, int nDigits, double maxMagnitude)
{
    if (pDX->m_bFailed)
        return;
    CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
    if (!pControl)
        return;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        pControl->GetWindowText(text);
        double parsed = 0;
        if (!ParseReal(text, parsed) || std::fabs(parsed) > maxMagnitude) {
            ShowExchangeMessage("Enter a number.");
            pDX->Fail();
            return;
        }
        value = parsed;
    } else {
        pControl->SetWindowText(RealText(value, nDigits));
    }
}

// Exchanges a member through a wider working value; the member changes (and is remembered for
// rollback) only when the whole exchange succeeded.
template <typename T, typename Wide, typename Exchange>
void ExchangeThrough(CDataExchange* pDX, T& value, Exchange exchange)
{
    if (pDX->m_bFailed)
        return;
    Wide v = value;
    exchange(v);
    if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) {
        pDX->Remember(value);
        value = static_cast<T>(v);
    }
}

// The selection index of a combo or list box.
template <typename TList>
void ExchangeSelIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->m_bFailed)
        return;
    auto* pList = static_cast<TList*>(::AfxDynamicDownCast(TList::GetThisClass(), pDX->PrepareCtrl(nIDC)));
    if (!pList)
        return;
    if (pDX->m_bSaveAndValidate) {
        pDX->Remember(index);
        index = pList->GetCurSel();
    } else {
        pList->SetCurSel(index);
    }
}

// Fails the exchange with the message when a saved value lies outside [minVal, maxVal].
template <typename T, typename Format>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, LPCTSTR lpszMessage, Format format)
{
    if (!pDX->m_bSaveAndValidate || pDX->m_bFailed)
        return;
    if (value < minVal || value > maxVal) {
        ShowExchangeMessage(FillMarkers(lpszMessage, format(minVal), format(maxVal)));
        pDX->Fail();
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeThrough<int, long long>(pDX, value, [&](long long& v) { ExchangeInteger(pDX, nIDC, v, true); });
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeThrough<UINT, long long>(pDX, value, [&](long long& v) { ExchangeInteger(pDX, nIDC, v, false); });
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeThrough<float, double>(pDX, value, [&](double& v) { ExchangeReal(pDX, nIDC, v, FLT_DIG, FLT_MAX); });
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeThrough<double, double>(pDX, value, [&](double& v) { ExchangeReal(pDX, nIDC, v, DBL_DIG, DBL_MAX); });
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed)
        return;
    CWnd* pControl = pDX->PrepareCtrl(nIDC);
    if (!pControl)
        return;
    if (pDX->m_bSaveAndValidate) {
        pDX->Remember(value);
        value = static_cast<int>(QxButtonCheck(pControl->GetWidget()));
    } else
        QxSetButtonCheck(pControl->GetWidget(), static_cast<UINT>(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed)
        return;
    CWnd* pControl = pDX->PrepareCtrl(nIDC);
    if (!pControl)
        return;
    std::vector<QWidget*> group = QxControlGroup(pControl->GetWidget());
    // The group runs from nIDC on.
    auto first = std::find(group.begin(), group.end(), pControl->GetWidget());
    int nIndex = 0;
    if (pDX->m_bSaveAndValidate) {
        pDX->Remember(value);
        value = -1;
    }
    for (auto it = first; it != group.end(); ++it) {
        auto* pRadio = qobject_cast<QRadioButton*>(*it);
        if (!pRadio)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (pRadio->isChecked() && value == -1)
                value = nIndex;
        } else {
            pRadio->setChecked(nIndex == value);
        }
        ++nIndex;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelIndex<CComboBox>(pDX, nIDC, index);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelIndex<CListBox>(pDX, nIDC, index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bFailed)
        return;
    auto* pCombo = DYNAMIC_DOWNCAST(CComboBox, pDX->PrepareEditCtrl(nIDC));
    if (!pCombo)
        return;
    if (pDX->m_bSaveAndValidate) {
        pDX->Remember(value);
        pCombo->GetWindowText(value);
        return;
    }
    bool bEditable = (pCombo->GetStyle() & 0x3) != CBS_DROPDOWNLIST;
    // An entry equal to the value is preferred to one that only starts with it.
    int nIndex = pCombo->FindStringExact(-1, value);
    if (nIndex == CB_ERR && !bEditable)
        nIndex = pCombo->FindString(-1, value);
    if (nIndex != CB_ERR)
        pCombo->SetCurSel(nIndex);
    if (bEditable)
        pCombo->SetWindowText(value);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bFailed)
        return;
    auto* pList = DYNAMIC_DOWNCAST(CListBox, pDX->PrepareCtrl(nIDC));
    if (!pList)
        return;
    if (pDX->m_bSaveAndValidate) {
        pDX->Remember(value);
        int nIndex = pList->GetCurSel();
        if (nIndex == LB_ERR)
            value.Empty();
        else
            pList->GetText(nIndex, value);
        return;
    }
    int nIndex = pList->FindStringExact(-1, value);
    if (nIndex == LB_ERR)
        nIndex = pList->FindString(-1, value);
    if (nIndex != LB_ERR)
        pList->SetCurSel(nIndex);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (pDX->m_bFailed || rControl.GetSafeHwnd())
        return;
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
        TRACE("data exchange: control %d cannot be bound\n", nIDC);
}

// ---------------------------------------------------------------------------
// Checks

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "Enter an integer between %1 and %2.",
               [](long long v) { return IntText(v); });
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "Enter an integer between %1 and %2.",
               [](long long v) { return IntText(v); });
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "Enter a number between %1 and %2.",
               [](double v) { return RealText(v, FLT_DIG); });
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "Enter a number between %1 and %2.",
               [](double v) { return RealText(v, DBL_DIG); });
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bFailed)
        return;
    if (!pDX->m_bSaveAndValidate) {
        if (auto* pEdit = DYNAMIC_DOWNCAST(CEdit, pDX->m_pLastControl))
            pEdit->LimitText(nChars);
        else if (auto* pCombo = DYNAMIC_DOWNCAST(CComboBox, pDX->m_pLastControl))
            pCombo->LimitText(nChars);
        return;
    }
    if (value.GetLength() > nChars) {
        ShowExchangeMessage(FillMarkers("Enter no more than %1 characters.", IntText(nChars), CString()));
        pDX->Fail();
    }
}

// ---------------------------------------------------------------------------
// CDialog

CDialog::CDialog() : CDialog(0, nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
    MapCommand(IDOK, &CDialog::OnOK);
    MapCommand(IDCANCEL, &CDialog::OnCancel);
}

CDialog::~CDialog() = default;

CDialog::ModalDriver CDialog::SetModalDriver(ModalDriver driver)
{
    return std::exchange(Driver(), std::move(driver));
}

int QxSetUnbuiltModalAnswer(int nAnswer)
{
    return std::exchange(g_nUnbuiltAnswer, nAnswer);
}

BOOL CDialog::CreateDialogWindow(QWidget* pModalOwner)
{
    if (GetWidget())
        return FALSE;
    // A modal dialog without a parent opened by another belongs to that
    // one, to which the window system returns when it closes.
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pOwner == this)
        pOwner = nullptr;
    QWidget* pOwnerWidget = pOwner ? pOwner->GetWidget() : nullptr;
    if (!m_pParentWnd && pModalOwner)
        pOwnerWidget = pModalOwner;
    auto* pDialog = new QxDialog(pOwnerWidget);
    AttachWidget(pDialog);

    // Dialog units follow the dialog's font.
    QFontMetrics metrics(pDialog->font());
    int nAlphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nBaseUnitX = std::max(1, (nAlphabet / 26 + 1) / 2);
    m_nBaseUnitY = std::max(1, metrics.height());

    m_bTemplateSize = FALSE;
    m_dwTemplateStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    m_template = CDialogTemplate();
    m_template.nID = m_nIDTemplate;
    BuildControls();
    if (!m_bTemplateSize) {
        // No template size: room for the controls and a margin.
        QRect used = pDialog->childrenRect();
        CRect margin = DialogUnits(0, 0, 7, 7);
        pDialog->resize(used.x() + used.width() + margin.Width(), used.y() + used.height() + margin.Height());
        m_template.cx = static_cast<short>(std::lround(pDialog->width() * 4.0 / m_nBaseUnitX));
        m_template.cy = static_cast<short>(std::lround(pDialog->height() * 8.0 / m_nBaseUnitY));
    }
    QxSetWidgetStyle(pDialog, m_dwTemplateStyle & ~(WS_VISIBLE | WS_DISABLED));
    m_template.dwStyle = m_dwTemplateStyle | (m_template.dwStyle & DS_SETFONT);
    if (m_nIDTemplate)
        Templates()[m_nIDTemplate] = m_template;

    // The window exists: WM_CREATE with its outer size, then its limits and
    // its first client size.
    CREATESTRUCT cs;
    const QRect frame = pDialog->frameGeometry();
    cs.hwndParent = m_pParentWnd;
    cs.cx = frame.width();
    cs.cy = frame.height();
    cs.x = frame.x();
    cs.y = frame.y();
    cs.style = static_cast<LONG>(m_dwTemplateStyle);
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    MINMAXINFO info{};
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (info.ptMinTrackSize.x > 0 || info.ptMinTrackSize.y > 0) {
        const int dw = frame.width() - pDialog->width();
        const int dh = frame.height() - pDialog->height();
        pDialog->setMinimumSize(std::max(0, static_cast<int>(info.ptMinTrackSize.x) - dw),
                                std::max(0, static_cast<int>(info.ptMinTrackSize.y) - dh));
    }
    m_nSentWidth = m_nSentHeight = -1;
    SendSizeIfChanged();
    return TRUE;
}

void CDialog::SendSizeIfChanged(BOOL bMinimized)
{
    QWidget* pWidget = GetWidget();
    if (!pWidget)
        return;
    if (bMinimized) {
        // The restore that follows tells its size again.
        m_nSentWidth = m_nSentHeight = -1;
        SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    if (pWidget->width() == m_nSentWidth && pWidget->height() == m_nSentHeight)
        return;
    m_nSentWidth = pWidget->width();
    m_nSentHeight = pWidget->height();
    SendMessage(WM_SIZE, SIZE_RESTORED,
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(m_nSentWidth), static_cast<WORD>(m_nSentHeight))));
}

BOOL CDialog::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    BOOL bDone = CWnd::SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
    SendSizeIfChanged();
    return bDone;
}

void CDialog::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    CWnd::MoveWindow(x, y, nWidth, nHeight, bRepaint);
    SendSizeIfChanged();
}

void CDialog::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    CWnd::MoveWindow(lpRect, bRepaint);
    SendSizeIfChanged();
}

void CDialog::SetTemplateFont(LPCTSTR lpszFace, int nPointSize, int nWeight, BOOL bItalic)
{
    QWidget* pDialog = GetWidget();
    if (!pDialog)
        return;
    QFont font(QxToQString(lpszFace));
    font.setPointSize(std::max(1, nPointSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(nWeight > 0 ? nWeight : 400, 1, 1000)));
    font.setItalic(bItalic != FALSE);
    pDialog->setFont(font);
    QFontMetrics metrics(font);
    int nAlphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nBaseUnitX = std::max(1, (nAlphabet / 26 + 1) / 2);
    m_nBaseUnitY = std::max(1, metrics.height());
    m_template.dwStyle |= DS_SETFONT;
    m_template.strFaceName = lpszFace;
    m_template.wPointSize = static_cast<WORD>(nPointSize);
    m_template.wWeight = static_cast<WORD>(nWeight);
    m_template.bItalic = bItalic ? 1 : 0;
}

void CDialog::AddTemplateItem(UINT nID, int x, int y, int cx, int cy)
{
    RecordItem(nID, x, y, cx, cy);
}

void CDialog::RecordItem(UINT nID, int x, int y, int cx, int cy)
{
    DLGITEMINFO item;
    item.nID = nID;
    item.x = static_cast<short>(x);
    item.y = static_cast<short>(y);
    item.cx = static_cast<short>(cx);
    item.cy = static_cast<short>(cy);
    m_template.items.push_back(item);
}

void CDialog::SetTemplate(LPCTSTR lpszCaption, int cx, int cy, DWORD dwStyle)
{
    QWidget* pDialog = GetWidget();
    if (!pDialog)
        return;
    m_dwTemplateStyle = dwStyle;
    m_bTemplateSize = TRUE;
    if (dwStyle & WS_CHILD) {
        pDialog->setWindowFlags(Qt::Widget);
    } else if (!(dwStyle & WS_CAPTION)) {
        pDialog->setWindowFlag(Qt::FramelessWindowHint, true);
    } else {
        // The caption holds the boxes the style asks for and no others, so
        // that a narrow window still shows its caption.
        Qt::WindowFlags flags = pDialog->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        flags.setFlag(Qt::WindowSystemMenuHint, (dwStyle & WS_SYSMENU) != 0);
        flags.setFlag(Qt::WindowCloseButtonHint, (dwStyle & WS_SYSMENU) != 0);
        flags.setFlag(Qt::WindowMinimizeButtonHint, (dwStyle & WS_MINIMIZEBOX) != 0);
        flags.setFlag(Qt::WindowMaximizeButtonHint, (dwStyle & WS_MAXIMIZEBOX) != 0);
        flags.setFlag(Qt::WindowContextHelpButtonHint, false);
        pDialog->setWindowFlags(flags);
    }
    SetWindowText(lpszCaption);
    CRect size = DialogUnits(0, 0, cx, cy);
    pDialog->resize(size.Width(), size.Height());
    m_template.cx = static_cast<short>(cx);
    m_template.cy = static_cast<short>(cy);
}

CRect CDialog::DialogUnits(int x, int y, int cx, int cy) const
{
    CRect rect(x, y, x + cx, y + cy);
    MapDialogRect(rect);
    return rect;
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    auto mapX = [this](LONG v) { return static_cast<LONG>(std::lround(v * m_nBaseUnitX / 4.0)); };
    auto mapY = [this](LONG v) { return static_cast<LONG>(std::lround(v * m_nBaseUnitY / 8.0)); };
    lpRect->left = mapX(lpRect->left);
    lpRect->right = mapX(lpRect->right);
    lpRect->top = mapY(lpRect->top);
    lpRect->bottom = mapY(lpRect->bottom);
}

CStatic* CDialog::AddStatic(LPCTSTR lpszText, UINT nID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    auto pControl = std::make_unique<CStatic>();
    if (!pControl->Create(lpszText, dwStyle | WS_CHILD | WS_VISIBLE, DialogUnits(x, y, cx, cy), this, nID))
        return nullptr;
    RecordItem(nID, x, y, cx, cy);
    return AdoptChild(std::move(pControl));
}

namespace {

struct HelpPicture
{
    const CBitmap* pStrip = nullptr;
    const CBitmap* pDisabledStrip = nullptr;
    int nCell = 0;
    int nCellWidth = 0;
};

HelpPicture& TheHelpPicture()
{
    static HelpPicture picture;
    return picture;
}

} // namespace

void CDialog::SetHelpPicture(const CBitmap* pStrip, int nCell, int nCellWidth, const CBitmap* pDisabledStrip)
{
    TheHelpPicture() = HelpPicture{pStrip, pDisabledStrip, nCell, nCellWidth};
}

void CDialog::ForgetHelpPicture(const CBitmap* pStrip)
{
    if (TheHelpPicture().pStrip == pStrip)
        TheHelpPicture() = HelpPicture{};
}

CButton* CDialog::AddButton(LPCTSTR lpszText, UINT nID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    auto pControl = std::make_unique<CButton>();
    DWORD dwTabStop = (dwStyle & BS_TYPEMASK) == BS_GROUPBOX ? 0 : WS_TABSTOP;
    if (!pControl->Create(lpszText, dwStyle | WS_CHILD | WS_VISIBLE | dwTabStop, DialogUnits(x, y, cx, cy), this,
                          nID))
        return nullptr;
    const HelpPicture& help = TheHelpPicture();
    const DWORD dwKind = dwStyle & BS_TYPEMASK;
    if (help.pStrip && lpszText && std::strcmp(lpszText, "help") == 0 &&
        (dwKind == BS_PUSHBUTTON || dwKind == BS_DEFPUSHBUTTON) &&
        pControl->SetImage(help.pStrip, help.nCell, help.nCellWidth, help.pDisabledStrip))
        pControl->SetTip("Help");
    RecordItem(nID, x, y, cx, cy);
    return AdoptChild(std::move(pControl));
}

namespace {

// A new visible tab-stop control of the kind in the dialog, or null when it
// cannot be created.
template <typename TControl>
std::unique_ptr<TControl> NewTabStopControl(CWnd* pParent, UINT nID, const CRect& rect, DWORD dwStyle)
{
    auto pControl = std::make_unique<TControl>();
    if (!pControl->Create(dwStyle | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID))
        return nullptr;
    return pControl;
}

} // namespace

CEdit* CDialog::AddEdit(UINT nID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    auto pControl = NewTabStopControl<CEdit>(this, nID, DialogUnits(x, y, cx, cy), dwStyle);
    if (!pControl)
        return nullptr;
    RecordItem(nID, x, y, cx, cy);
    return AdoptChild(std::move(pControl));
}

CListBox* CDialog::AddListBox(UINT nID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    auto pControl = NewTabStopControl<CListBox>(this, nID, DialogUnits(x, y, cx, cy), dwStyle);
    if (!pControl)
        return nullptr;
    RecordItem(nID, x, y, cx, cy);
    return AdoptChild(std::move(pControl));
}

CComboBox* CDialog::AddComboBox(UINT nID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    auto pControl = NewTabStopControl<CComboBox>(this, nID, DialogUnits(x, y, cx, cy), dwStyle);
    if (!pControl)
        return nullptr;
    RecordItem(nID, x, y, cx, cy);
    return AdoptChild(std::move(pControl));
}

void CDialog::BuildControls() {}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

INT_PTR CDialog::DoModal()
{
    if (!QxModalGatePass()) {
        m_nModalResult = IDCANCEL;
        return IDCANCEL;
    }
    if (g_nUnbuiltAnswer != 0) {
        m_nModalResult = g_nUnbuiltAnswer;
        return g_nUnbuiltAnswer;
    }
    // The window behind (the modal dialog that runs this one, or else the
    // active window) gets the keyboard back when the dialog ends, also when
    // the window system would give it to another window.
    QPointer<QWidget> pFrontModal = FrontModal();
    QPointer<QWidget> pBehind = pFrontModal ? pFrontModal.data() : QApplication::activeWindow();
    if (!CreateDialogWindow(pFrontModal))
        return -1;
    m_bModal = TRUE;
    m_bEnded = FALSE;
    m_nModalResult = -1;
    QPointer<QDialog> pDialog = static_cast<QDialog*>(GetWidget());

    OnInitDialog();
    if (!m_bEnded && pDialog && GetWidget()) {
        GrowToShowControls();
        // A modal dialog keeps its keys from its owner's key table, also
        // while a test drives it.
        pDialog->setProperty(kQxModalProperty, true);
        RunningModals().push_back(pDialog.data());
        if (ModalDriver driver = Driver()) {
            pDialog->show();
            driver(*this);
            if (!m_bEnded && GetWidget())
                EndDialog(IDCANCEL);
        } else {
            pDialog->setWindowModality(Qt::ApplicationModal);
            pDialog->exec();
        }
    }
    INT_PTR nResult = m_nModalResult;
    m_bModal = FALSE;
    DestroyWindow();
    std::erase_if(RunningModals(), [](const QPointer<QWidget>& p) { return !p || !p->isVisible(); });
    if (pBehind && pBehind->isVisible())
        pBehind->activateWindow();
    return nResult;
}

void CDialog::GrowToShowControls()
{
    QWidget* pDialog = GetWidget();
    QRect used;
    for (QObject* pObject : pDialog->children())
        if (auto* pChild = qobject_cast<QWidget*>(pObject);
            pChild && !pChild->isWindow() && pChild->isVisibleTo(pDialog))
            used |= pChild->geometry();
    if (used.isEmpty())
        return;
    if (pDialog->rect().contains(used))
        return;
    // Room for what reaches out, with the margin of a dialog's edge.
    const CRect margin = DialogUnits(0, 0, 7, 7);
    const int cx = used.right() >= pDialog->width() ? used.right() + 1 + margin.Width() : pDialog->width();
    const int cy = used.bottom() >= pDialog->height() ? used.bottom() + 1 + margin.Height() : pDialog->height();
    pDialog->resize(cx, cy);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (nIDTemplate)
        m_nIDTemplate = nIDTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!CreateDialogWindow())
        return FALSE;
    m_bModal = FALSE;
    m_bEnded = FALSE;
    OnInitDialog();
    if ((m_dwTemplateStyle & WS_VISIBLE) && GetWidget())
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = TRUE;
    if (auto* pDialog = qobject_cast<QDialog*>(GetWidget())) {
        // Hiding ends a running modal loop, which answers the result.
        pDialog->setResult(nResult);
        pDialog->hide();
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (!GetWidget())
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    if (dx.m_bFailed)
        dx.Rollback();
    return !dx.m_bFailed;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl)
        return;
    pWndCtrl->SetFocus();
    if (auto* pEdit = DYNAMIC_DOWNCAST(CEdit, pWndCtrl))
        pEdit->SetSel(0, -1);
}
