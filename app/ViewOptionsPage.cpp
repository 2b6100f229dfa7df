/*
 * Edits view settings that exist twice: in the page's members, which the data exchange uses, and
 * in the working copy held by the Preferences dialog. LoadFromWorkingCopy fills the members,
 * OnInitDialog brings the controls into line with them, and later changes go to both copies
 * through Store. The two colours take another way: a modal picker hands its result straight to the
 * dialog. Box, up-down control and slider show one transparency, and m_bUpdatingTrans marks the
 * text changes that the code makes itself, so that they are not handled as typing.
 */
#include "app/ViewOptionsPage.h"

#include "app/MainFrame.h"
#include "common/Globals.h"
#include "app/PreferencesDlg.h"
#include "platform/IdleUpdate.h"
#include "platform/View.h"

#include <algorithm>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CPreferenceColorDlg, COptionsColorDlg)
IMPLEMENT_DYNAMIC(COffstageColorDlg, CPreferenceColorDlg)
IMPLEMENT_DYNAMIC(CGridColorDlg, CPreferenceColorDlg)
IMPLEMENT_DYNAMIC(CViewOptionsPage, CPreferencePage)

namespace {

// The style radios in the order of the style index.
constexpr UINT kStyleRadios[] = {CViewOptionsPage::IDC_WIZARDS, CViewOptionsPage::IDC_BASIC,
                                 CViewOptionsPage::IDC_ADVANCED, CViewOptionsPage::IDC_CARTOONING,
                                 CViewOptionsPage::IDC_HTML5, CViewOptionsPage::IDC_JQUERY};
constexpr int kMinRange = 100, kMaxRange = 10000;

// The number at the start of a box's text, read from its first 9
// characters (what follows the digits is ignored; an empty box reads 0).
int LeadingNumber(const CString& text)
{
    // Nine characters hold at most 999999999, which fits an int, so atoi cannot overflow. "25%"
    // reads as 25.
    const std::string head = static_cast<const char*>(text.Left(9));
    return std::atoi(head.c_str());
}

} // namespace

// ---------------------------------------------------------------------------
// Colour pickers

CPreferenceColorDlg::CPreferenceColorDlg(CPreferencesDlg* pPrefs, COLORREF crColor, CWnd* pParent,
                                         LPCTSTR lpszCaption)
    : COptionsColorDlg(CBasicColorNoTransDlg::kTemplate, crColor, pParent), m_pPrefs(pPrefs),
      m_strCaption(lpszCaption), m_nRed(GetRValue(crColor)), m_nGreen(GetGValue(crColor)),
      m_nBlue(GetBValue(crColor))
{
}

void CPreferenceColorDlg::BuildControls()
{
    BuildRgbForm(m_strCaption, false);
}

void CPreferenceColorDlg::DoDataExchange(CDataExchange* pDX)
{
    COptionsColorDlg::DoDataExchange(pDX);
    ExchangeRgb(pDX, m_nRed, m_nGreen, m_nBlue);
}

void CPreferenceColorDlg::OnOK()
{
    // The picker takes its colour first; then the dialog gets it.
    if (!UpdateData(TRUE))
        return;
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    // HandOver is the one step in which the derived pickers differ. Without a Preferences dialog
    // the picker just closes.
    if (m_pPrefs)
        HandOver(m_pPrefs, m_crColor);
    EndDialog(IDOK);
}

COffstageColorDlg::COffstageColorDlg(CPreferencesDlg* pPrefs, COLORREF crColor, CWnd* pParent)
    : CPreferenceColorDlg(pPrefs, crColor, pParent, "Canvas Color")
{
}

void COffstageColorDlg::HandOver(CPreferencesDlg* pPrefs, COLORREF cr)
{
    pPrefs->SetCanvasColor(cr);
}

CGridColorDlg::CGridColorDlg(CPreferencesDlg* pPrefs, COLORREF crColor, CWnd* pParent)
    : CPreferenceColorDlg(pPrefs, crColor, pParent, "Grid Color")
{
}

void CGridColorDlg::HandOver(CPreferencesDlg* pPrefs, COLORREF cr)
{
    pPrefs->SetGridColor(cr);
}

// ---------------------------------------------------------------------------
// CViewOptionsPage

CViewOptionsPage::CViewOptionsPage() : CPreferencePage(IDD, "View")
{
    MapCommand(IDC_GRID_ON_TOP, &CViewOptionsPage::OnGridOnTop);
    // One handler serves the six radios and tells them apart by the id it is given.
    for (UINT nID : kStyleRadios)
        AddCommandEntry(CN_COMMAND, nID, nID, [this](UINT n) { OnStyle(n); });
    // SetDlgItemText raises EN_UPDATE just as typing does, so the handler also runs for text set
    // by code unless m_bUpdatingTrans is set.
    MapNotify(EN_UPDATE, IDC_TRANSPARENCY, &CViewOptionsPage::OnTransparencyUpdate);
    AddCommandEntry(UDN_DELTAPOS, IDC_TRANS_SPIN, IDC_TRANS_SPIN, [this](UINT n) { OnTransparencySpin(n); });
    MapCommand(IDC_CANVAS_COLOR, &CViewOptionsPage::OnCanvasColor);
    MapCommand(IDC_GRID_COLOR, &CViewOptionsPage::OnGridColor);
    MapNotify(CBN_SELCHANGE, IDC_FONT_SIZE, &CViewOptionsPage::OnFontSize);
    MapCommand(IDC_VERTICAL, &CViewOptionsPage::OnVertical);
    MapCommand(IDC_HORIZONTAL, &CViewOptionsPage::OnHorizontal);
    for (UINT nID : {IDC_MAX_V, IDC_MAX_H})
        AddCommandEntry(EN_UPDATE, nID, nID, [this](UINT n) { OnMaxRange(n); });
    MapNotify(CBN_SELCHANGE, IDC_MOUSE_WHEEL, &CViewOptionsPage::OnMouseWheel);
}

void CViewOptionsPage::LoadFromWorkingCopy()
{
    // Without a dialog the members keep the values they have.
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    if (!pDlg)
        return;
    m_nSkillStyle = pDlg->nSkillStyle;
    m_bGridOnTop = pDlg->bGridOnTop;
    m_nGridTrans = pDlg->nGridTrans;
    m_nFontSize = pDlg->nFontSize;
    // The size is held as a number for the working copy and as text for the combo box exchange.
    m_strFontSize = std::to_string(pDlg->nFontSize).c_str();
    m_bVerticalScroll = pDlg->bVerticalScroll;
    m_bHorizontalScroll = pDlg->bHorizontalScroll;
    m_nMaxVScroll = pDlg->nMaxVScroll;
    m_nMaxHScroll = pDlg->nMaxHScroll;
    m_nMouseWheel = pDlg->nMouseWheel;
}

void CViewOptionsPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 212, WS_CHILD);

    AddButton("User Interface Style", IDC_STATIC, 7, 5, 276, 44, BS_GROUPBOX);
    // WS_GROUP here opens the radio group and WS_GROUP on the "Grid" box ends it, so DDX_Radio
    // counts the six radios between them as 0 to 5. Their order of creation must stay that of
    // kStyleRadios, or the exchange and OnStyle would give different indices for one radio.
    AddButton("Wizards", IDC_WIZARDS, 16, 18, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Basic", IDC_BASIC, 84, 18, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("Advanced", IDC_ADVANCED, 152, 18, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("Cartooning", IDC_CARTOONING, 216, 18, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("Mobile/Html5", IDC_HTML5, 16, 32, 64, 10, BS_AUTORADIOBUTTON);
    AddButton("Html5 with jQuery Mobile Widgets", IDC_JQUERY, 84, 32, 150, 10,
              BS_AUTORADIOBUTTON | WS_DISABLED)->ShowWindow(SW_HIDE);

    AddButton("Grid", IDC_STATIC, 7, 54, 276, 50, BS_GROUPBOX | WS_GROUP);
    AddStatic("Color", IDC_STATIC, 16, 69, 26, 8);
    AddButton("", IDC_GRID_COLOR, 44, 66, 30, 14, BS_OWNERDRAW);
    AddStatic("Transparency", IDC_STATIC, 84, 69, 46, 8);
    AddEdit(IDC_TRANSPARENCY, 132, 66, 32, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("%", IDC_STATIC, 167, 69, 8, 8);
    // The slider and the up-down control are created directly, so their rectangles are converted
    // from dialog units to pixels here.
    CRect rc(178, 66, 178 + 98, 66 + 14);
    MapDialogRect(&rc);
    m_sliderTrans.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_TRANS_SLIDER);
    // The up-down control covers the last 10 units of the transparency box, which runs from 132 to
    // 164.
    rc = CRect(164 - 10, 66, 164, 66 + 14);
    MapDialogRect(&rc);
    m_spinTrans.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_TRANS_SPIN);
    AddButton("Draw grid on top", IDC_GRID_ON_TOP, 16, 87, 120, 10, BS_AUTOCHECKBOX);

    AddButton("Layout", IDC_STATIC, 7, 109, 276, 44, BS_GROUPBOX);
    AddStatic("Canvas", IDC_STATIC, 16, 124, 26, 8);
    AddButton("", IDC_CANVAS_COLOR, 44, 121, 30, 14, BS_OWNERDRAW);
    AddStatic("Font size", IDC_STATIC, 84, 124, 46, 8);
    CComboBox* pFonts = AddComboBox(IDC_FONT_SIZE, 132, 121, 32, 80);
    for (const char* size : {"7", "8", "9", "10"})
        pFonts->AddString(size);
    AddStatic("( requires restart of program to fully take effect)", IDC_STATIC, 84, 139, 194, 8);

    AddButton("Scrollbars", IDC_STATIC, 7, 158, 276, 48, BS_GROUPBOX);
    AddButton("Vertical", IDC_VERTICAL, 16, 172, 60, 10, BS_AUTOCHECKBOX);
    AddStatic("Max range", IDC_STATIC, 84, 172, 46, 8);
    AddEdit(IDC_MAX_V, 132, 169, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddButton("Horizontal", IDC_HORIZONTAL, 16, 189, 60, 10, BS_AUTOCHECKBOX);
    AddStatic("Max range", IDC_STATIC, 84, 189, 46, 8);
    AddEdit(IDC_MAX_H, 132, 186, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Mouse wheel", IDC_STATIC, 180, 172, 48, 8);
    CComboBox* pWheel = AddComboBox(IDC_MOUSE_WHEEL, 232, 169, 46, 60);
    // The item's index is the stored value, 0 to scroll and 1 to zoom, so the order of these two
    // strings matters.
    pWheel->AddString("scrolls");
    pWheel->AddString("zooms");
}

void CViewOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CPreferencePage::DoDataExchange(pDX);
    // The first exchange attaches the two colour buttons to their members, which is why
    // OnInitDialog sets their colours only after the base class has run.
    DDX_Control(pDX, IDC_CANVAS_COLOR, m_btnCanvasColor);
    DDX_Control(pDX, IDC_GRID_COLOR, m_btnGridColor);
    DDX_Check(pDX, IDC_GRID_ON_TOP, m_bGridOnTop);
    DDX_Text(pDX, IDC_TRANSPARENCY, m_nGridTrans);
    // Each DDV check follows the DDX call of its own control, because a failed check returns the
    // focus to the control exchanged last.
    DDV_MinMaxInt(pDX, m_nGridTrans, 0, 100);
    DDX_CBString(pDX, IDC_FONT_SIZE, m_strFontSize);
    // Two characters are enough for "10", the longest item in the list.
    DDV_MaxChars(pDX, m_strFontSize, 2);
    DDX_Radio(pDX, IDC_WIZARDS, m_nSkillStyle);
    DDX_Check(pDX, IDC_VERTICAL, m_bVerticalScroll);
    DDX_Check(pDX, IDC_HORIZONTAL, m_bHorizontalScroll);
    DDX_Text(pDX, IDC_MAX_H, m_nMaxHScroll);
    DDV_MinMaxInt(pDX, m_nMaxHScroll, kMinRange, kMaxRange);
    DDX_Text(pDX, IDC_MAX_V, m_nMaxVScroll);
    DDV_MinMaxInt(pDX, m_nMaxVScroll, kMinRange, kMaxRange);
    DDX_CBIndex(pDX, IDC_MOUSE_WHEEL, m_nMouseWheel);
}

BOOL CViewOptionsPage::OnInitDialog()
{
    m_bUpdatingTrans = 1; // the exchange fills the box: nothing to store yet
    CPreferencePage::OnInitDialog();
    m_bUpdatingTrans = 0;
    m_sliderTrans.Init(this, 0, 100, m_nGridTrans);
    m_spinTrans.SetRange(0, 100);
    // The up-down control is created without UDS_SETBUDDYINT, so it does not write into the box by
    // itself; OnTransparencySpin does that.
    m_spinTrans.SetBuddy(GetDlgItem(IDC_TRANSPARENCY));
    m_spinTrans.SetPos(m_nGridTrans);

    if (const CPreferencesDlg* pDlg = GetPreferencesDlg()) {
        m_btnCanvasColor.SetColor(pDlg->cCanvasColor);
        m_btnGridColor.SetColor(pDlg->cGridColor);
        m_nSkillStyle = pDlg->nSkillStyle;
    }

    // The font size: the item with exactly its text, else none.
    if (auto* pFonts = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FONT_SIZE)))
        pFonts->SetCurSel(pFonts->FindStringExact(-1, CString(std::to_string(m_nFontSize).c_str())));

    // Only "Wizards" and "Basic" are offered; the current style stays
    // checked even when its radio is hidden.
    for (UINT nID : {IDC_ADVANCED, IDC_CARTOONING, IDC_HTML5, IDC_JQUERY}) {
        if (CWnd* pRadio = GetDlgItem(static_cast<int>(nID))) {
            pRadio->ShowWindow(SW_HIDE);
            pRadio->EnableWindow(FALSE);
        }
    }
    // A style of -1, the member's default, or one beyond the table skips this call, so the table
    // is never read out of bounds.
    if (m_nSkillStyle >= 0 && m_nSkillStyle < static_cast<int>(std::size(kStyleRadios)))
        CheckRadioButton(IDC_WIZARDS, IDC_JQUERY, static_cast<int>(kStyleRadios[m_nSkillStyle]));

    // Without the vertical scroll bar the wheel zooms.
    if (!m_bVerticalScroll)
        Store(&CViewOptionsPage::m_nMouseWheel, &QxPreferenceValues::nMouseWheel, 1);
    // The exchange has already selected the old wheel entry, so the list must be set again after
    // the value may have changed.
    ShowMouseWheel();
    return TRUE;
}

// The two member pointers name the same setting in two different classes, which lets one function
// serve the page's int settings. The page's member is written even when there is no dialog. No
// range is checked here; that is left to the callers and the exchange.
void CViewOptionsPage::Store(int CViewOptionsPage::*pPageValue, int QxPreferenceValues::*pValue, int nValue)
{
    this->*pPageValue = nValue;
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        static_cast<QxPreferenceValues&>(*pDlg).*pValue = nValue;
}

void CViewOptionsPage::SetGridTransparency(int nPercent)
{
    // The flag keeps the new text from running OnTransparencyUpdate, which would set the slider as
    // well. The slider is not moved here, and nPercent is not clamped, so a caller must pass 0 to
    // 100.
    m_bUpdatingTrans = 1;
    SetDlgItemText(IDC_TRANSPARENCY, CString(std::to_string(nPercent).c_str()));
    m_bUpdatingTrans = 0;
    m_spinTrans.SetPos(nPercent);
    Store(&CViewOptionsPage::m_nGridTrans, &QxPreferenceValues::nGridTrans, nPercent);
}

void CViewOptionsPage::ShowCanvasColor(COLORREF cr)
{
    m_btnCanvasColor.SetColor(cr);
}

void CViewOptionsPage::ShowGridColor(COLORREF cr)
{
    m_btnGridColor.SetColor(cr);
}

void CViewOptionsPage::OnGridOnTop()
{
    // The check box toggles itself, and the handler flips the member instead of reading the box.
    // The two agree as long as they agreed when the page opened.
    Store(&CViewOptionsPage::m_bGridOnTop, &QxPreferenceValues::bGridOnTop, m_bGridOnTop ? 0 : 1);
}

void CViewOptionsPage::OnStyle(UINT nID)
{
    const auto* pEnd = std::end(kStyleRadios);
    const auto* pFound = std::find(std::begin(kStyleRadios), pEnd, nID);
    if (pFound == pEnd)
        return;
    // The position in the table is the style index: IDC_ADVANCED stands third and is stored as 2.
    Store(&CViewOptionsPage::m_nSkillStyle, &QxPreferenceValues::nSkillStyle,
          static_cast<int>(pFound - std::begin(kStyleRadios)));
    // Controls of other pages that depend on the style follow.
    if (CPropertySheet* pSheet = GetSheet(); pSheet && pSheet->GetSafeHwnd())
        pSheet->SendMessage(WM_KICKIDLE);
}

void CViewOptionsPage::OnTransparencyUpdate()
{
    if (m_bUpdatingTrans)
        return;
    CString text;
    GetDlgItemText(IDC_TRANSPARENCY, text);
    const int nNumber = LeadingNumber(text);
    // Typing 250 puts 100 in the box and stores 100. A number within the range is not written
    // back, so the caret stays where the user is typing, and an emptied box stays empty while 0 is
    // stored.
    if (nNumber > 100 || nNumber < 0) {
        m_bUpdatingTrans = 1;
        SetDlgItemText(IDC_TRANSPARENCY, nNumber > 100 ? "100" : "0");
        m_bUpdatingTrans = 0;
    }
    const int nPercent = std::clamp(nNumber, 0, 100);
    m_spinTrans.SetPos(nPercent);
    m_sliderTrans.SetPos(nPercent);
    Store(&CViewOptionsPage::m_nGridTrans, &QxPreferenceValues::nGridTrans, nPercent);
}

void CViewOptionsPage::OnTransparencySpin(UINT /*nID*/)
{
    CString text;
    GetDlgItemText(IDC_TRANSPARENCY, text);
    // The flag is left clear, so the new text runs OnTransparencyUpdate, which moves the slider
    // too. One step up from 100 writes 101; that handler puts 100 back, and the clamp below stores
    // 100 as well.
    const int nNumber = LeadingNumber(text) + m_spinTrans.GetLastDelta();
    // The box's own handler keeps what lands there within 0 to 100.
    SetDlgItemText(IDC_TRANSPARENCY, CString(std::to_string(nNumber).c_str()));
    Store(&CViewOptionsPage::m_nGridTrans, &QxPreferenceValues::nGridTrans, std::clamp(nNumber, 0, 100));
}

namespace {

// Closes the main window's fill and effect dialogs, then runs the picker
// of one colour of the working copy; the picker stores it on OK.
template <class Picker>
void PickPreferenceColor(CPreferencesDlg* pDlg, COLORREF QxPreferenceValues::*pColor)
{
    CMainFrame* pFrame = QxGetMainFrame();
    // The main window's dialogs are closed even when there is no Preferences dialog and no picker
    // follows.
    if (pFrame)
        pFrame->CloseFillAndEffectDialogs();
    if (!pDlg)
        return;
    // The picker starts from the colour in the working copy, not from the one in force in the
    // program. DoModal returns only when the picker has closed, so a local object is enough.
    Picker picker(pDlg, pDlg->*pColor, pFrame);
    picker.DoModal();
}

} // namespace

void CViewOptionsPage::OnCanvasColor()
{
    // The picker type and the field must belong together: the field gives the starting colour,
    // while the picker's HandOver decides which colour is changed.
    PickPreferenceColor<COffstageColorDlg>(GetPreferencesDlg(), &QxPreferenceValues::cCanvasColor);
}

void CViewOptionsPage::OnGridColor()
{
    PickPreferenceColor<CGridColorDlg>(GetPreferencesDlg(), &QxPreferenceValues::cGridColor);
}

void CViewOptionsPage::OnFontSize()
{
    auto* pFonts = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FONT_SIZE));
    // Without a list or a selection the handler stops here, before an item's text is asked for
    // with an invalid index.
    const int nItem = pFonts ? pFonts->GetCurSel() : CB_ERR;
    if (nItem == CB_ERR)
        return;
    CString text;
    pFonts->GetLBText(nItem, text);
    // The text is updated along with the number, or the next exchange would work with the old
    // size.
    m_strFontSize = text;
    Store(&CViewOptionsPage::m_nFontSize, &QxPreferenceValues::nFontSize, LeadingNumber(text));
}

void CViewOptionsPage::OnVertical()
{
    // This must come first, because the next Store reads the flipped flag. Turning the bar off
    // makes the flag 0 and the wheel value 1; turning it on makes them 1 and 0, replacing what the
    // user chose in the wheel list.
    Store(&CViewOptionsPage::m_bVerticalScroll, &QxPreferenceValues::bVerticalScroll, m_bVerticalScroll ? 0 : 1);
    // With the scroll bar the wheel scrolls, without it the wheel zooms.
    Store(&CViewOptionsPage::m_nMouseWheel, &QxPreferenceValues::nMouseWheel, m_bVerticalScroll ? 0 : 1);
    ShowMouseWheel();
}

void CViewOptionsPage::OnHorizontal()
{
    // Unlike the vertical bar, this one leaves the wheel setting alone.
    Store(&CViewOptionsPage::m_bHorizontalScroll, &QxPreferenceValues::bHorizontalScroll,
          m_bHorizontalScroll ? 0 : 1);
}

void CViewOptionsPage::OnMaxRange(UINT nID)
{
    CString text;
    GetDlgItemText(static_cast<int>(nID), text);
    // Each edit is stored as it stands: typing 3000 stores 3, 30, 300 and 3000 in turn. The limits
    // of 100 and 10000 are checked in DoDataExchange, since a check at each key would refuse the
    // first digits. Only the two range boxes are mapped to this handler, so the else branch means
    // the horizontal one.
    if (nID == IDC_MAX_V)
        Store(&CViewOptionsPage::m_nMaxVScroll, &QxPreferenceValues::nMaxVScroll, LeadingNumber(text));
    else
        Store(&CViewOptionsPage::m_nMaxHScroll, &QxPreferenceValues::nMaxHScroll, LeadingNumber(text));
}

void CViewOptionsPage::OnMouseWheel()
{
    auto* pWheel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MOUSE_WHEEL));
    // The user may pick either entry whatever the scroll bar's state; the choice holds until
    // OnVertical sets the wheel again, or until the page is opened without a vertical bar.
    if (pWheel)
        Store(&CViewOptionsPage::m_nMouseWheel, &QxPreferenceValues::nMouseWheel, pWheel->GetCurSel());
}

void CViewOptionsPage::ShowMouseWheel()
{
    // Selecting an item from code sends no CBN_SELCHANGE, so OnMouseWheel does not run and the
    // value must be stored before this is called.
    if (auto* pWheel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MOUSE_WHEEL)))
        pWheel->SetCurSel(m_nMouseWheel);
}
