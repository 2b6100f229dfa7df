#include "effects/dialogs/TransitionEditDlgs.h"

#include "common/NumberBox.h"

#include <cstdlib>

namespace {

// The largest key-frame count the boxes take.
constexpr int kMaxKeyFrames = 999;

CRect Place(const CDialog& dialog, int x, int y, int cx, int cy)
{
    CRect rc(x, y, x + cx, y + cy);
    dialog.MapDialogRect(&rc);
    return rc;
}

// Typing in a number box: with nMax above 0 the number is held within 0 to
// nMax by rewriting the box (the rewrite arrives as a further change); the
// arrows and the member take the number.
void OnNumberTyped(CDialog& dialog, UINT nBox, CSpinButtonCtrl& spin, int nMax, int& value)
{
    const int nTyped = QxBoxNumber(dialog, nBox);
    if (nMax > 0 && nTyped > nMax) {
        QxSetBoxNumber(dialog, nBox, nMax);
        return;
    }
    if (nTyped < 0) {
        QxSetBoxNumber(dialog, nBox, 0);
        return;
    }
    spin.SetPos(nTyped);
    value = nTyped;
}

void ShowAddFrames(CDialog& dialog, UINT nBox, BOOL bShow)
{
    if (CWnd* pBox = dialog.GetDlgItem(static_cast<int>(nBox))) {
        pBox->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        pBox->EnableWindow(bShow);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CFadeInDlg

CFadeInDlg::CFadeInDlg(LPCTSTR lpszTitle, int nFrames, int bAddFrames, int bShowAddFrames, CWnd* pParentWnd)
    : CFadeInDlg(IDD, lpszTitle, nFrames, bAddFrames, bShowAddFrames, pParentWnd)
{
}

CFadeInDlg::CFadeInDlg(UINT nIDTemplate, LPCTSTR lpszTitle, int nFrames, int bAddFrames, int bShowAddFrames,
                       CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_strTitle(lpszTitle), m_nFrames(nFrames), m_bAddFrames(bAddFrames),
      m_bShowAddFrames(bShowAddFrames)
{
    MapFrameHandlers();
}

void CFadeInDlg::MapFrameHandlers()
{
    AddCommandEntry(EN_UPDATE, IDC_FRAMES, IDC_FRAMES,
                    [this](UINT) { OnNumberTyped(*this, IDC_FRAMES, m_FramesSpin, kMaxKeyFrames, m_nFrames); });
    AddCommandEntry(UDN_DELTAPOS, IDC_FRAMES_SPIN, IDC_FRAMES_SPIN,
                    [this](UINT) { QxOnNumberArrow(*this, IDC_FRAMES, m_FramesSpin, m_nFrames); });
}

void CFadeInDlg::BuildControls()
{
    SetTemplate(m_strTitle, 186, 72);
    AddFrameControls(7);
    AddButton("OK", IDOK, 74, 51, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 51, 50, 14);
}

void CFadeInDlg::AddFrameControls(int y)
{
    AddStatic("Over this many key frames", IDC_STATIC, 7, y + 2, 100, 8);
    AddEdit(IDC_FRAMES, 110, y, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    m_FramesSpin.Create(WS_CHILD | WS_VISIBLE, Place(*this, 150, y, 10, 14), this, IDC_FRAMES_SPIN);
    AddTemplateItem(IDC_FRAMES_SPIN, 150, y, 10, 14);
    AddButton("Add frames if needed", IDC_ADD_FRAMES, 7, y + 20, 120, 10, BS_AUTOCHECKBOX);
}

BOOL CFadeInDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    m_FramesSpin.SetRange(1, kMaxKeyFrames);
    m_FramesSpin.SetBuddy(GetDlgItem(IDC_FRAMES));
    m_FramesSpin.SetPos(m_nFrames);
    // Without the choice the box is neither shown nor used.
    ShowAddFrames(*this, IDC_ADD_FRAMES, m_bShowAddFrames);
    return TRUE;
}

void CFadeInDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FRAMES, m_nFrames);
    DDV_MinMaxInt(pDX, m_nFrames, 1, kMaxKeyFrames);
    DDX_Check(pDX, IDC_ADD_FRAMES, m_bAddFrames);
}

// ---------------------------------------------------------------------------
// CZoomEffectDlg

CZoomEffectDlg::CZoomEffectDlg(LPCTSTR lpszTitle, int nFrames, int nZoomPercent, int bAddFrames,
                               int bShowAddFrames, CWnd* pParentWnd)
    : CFadeInDlg(IDD, lpszTitle, nFrames, bAddFrames, bShowAddFrames, pParentWnd), m_nZoomPercent(nZoomPercent)
{
    m_strZoom.Format("%d", nZoomPercent);
    MapNotify(CBN_SELCHANGE, IDC_ZOOM, &CZoomEffectDlg::OnZoomChosen);
}

void CZoomEffectDlg::BuildControls()
{
    SetTemplate(m_strTitle, 186, 90);
    AddStatic("Zoom percentage", IDC_STATIC, 7, 9, 100, 8);
    CComboBox* pZoom = AddComboBox(IDC_ZOOM, 110, 7, 69, 120);
    for (const char* item : {"200", "300", "400", "500", "600", "700", "800", "900", "1000", "1100", "1200",
                             "1300", "1400", "1500", "2000", "3000", "4000", "5000", "6000", "7000", "8000",
                             "9000", "10000", "20000"})
        pZoom->AddString(item);
    AddFrameControls(25);
    AddButton("OK", IDOK, 74, 69, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 69, 50, 14);
}

BOOL CZoomEffectDlg::OnInitDialog()
{
    CFadeInDlg::OnInitDialog();
    // The entry of the percentage, or none when the list lacks it.
    if (auto* pZoom = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZOOM))) {
        int nFound = CB_ERR;
        for (int i = 0; i < pZoom->GetCount() && nFound == CB_ERR; ++i) {
            CString item;
            pZoom->GetLBText(i, item);
            if (std::atoi(item.GetString()) == m_nZoomPercent)
                nFound = i;
        }
        pZoom->SetCurSel(nFound);
    }
    return TRUE;
}

void CZoomEffectDlg::OnZoomChosen()
{
    auto* pZoom = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZOOM));
    const int nSel = pZoom ? pZoom->GetCurSel() : CB_ERR;
    if (nSel == CB_ERR)
        return;
    pZoom->GetLBText(nSel, m_strZoom);
    m_nZoomPercent = std::atoi(m_strZoom.GetString());
}

void CZoomEffectDlg::DoDataExchange(CDataExchange* pDX)
{
    CFadeInDlg::DoDataExchange(pDX);
    // The percentage goes with the chosen entry; without one it stays.
    if (pDX->m_bSaveAndValidate)
        OnZoomChosen();
}

// ---------------------------------------------------------------------------
// CRotateEffectDlg

CRotateEffectDlg::CRotateEffectDlg(int nDirection, int nDegrees, int bInitialFrames, int bFinalFrames,
                                   int bAllFrames, int nInitialFrames, int nFinalFrames, int bAddFrames,
                                   int bShowAddFrames, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_nDirection(nDirection), m_nDegrees(nDegrees), m_bAllFrames(bAllFrames),
      m_bInitialFrames(bInitialFrames), m_bFinalFrames(bFinalFrames), m_nInitialFrames(nInitialFrames),
      m_nFinalFrames(nFinalFrames), m_bAddFrames(bAddFrames), m_bShowAddFrames(bShowAddFrames)
{
    MapCommand(IDC_ALL, &CRotateEffectDlg::OnAllFrames);
    MapCommand(IDC_INITIAL, [this] { OnSpanFrames(IDC_INITIAL, m_bInitialFrames); });
    MapCommand(IDC_FINAL, [this] { OnSpanFrames(IDC_FINAL, m_bFinalFrames); });
    // The degrees box takes what is typed; the key-frame boxes are held.
    AddCommandEntry(EN_UPDATE, IDC_DEGREES, IDC_DEGREES,
                    [this](UINT) { OnNumberTyped(*this, IDC_DEGREES, m_DegreesSpin, 0, m_nDegrees); });
    AddCommandEntry(EN_UPDATE, IDC_INITIAL_FRAMES, IDC_INITIAL_FRAMES, [this](UINT) {
        OnNumberTyped(*this, IDC_INITIAL_FRAMES, m_InitialSpin, kMaxKeyFrames, m_nInitialFrames);
    });
    AddCommandEntry(EN_UPDATE, IDC_FINAL_FRAMES, IDC_FINAL_FRAMES, [this](UINT) {
        OnNumberTyped(*this, IDC_FINAL_FRAMES, m_FinalSpin, kMaxKeyFrames, m_nFinalFrames);
    });
    AddCommandEntry(UDN_DELTAPOS, IDC_DEGREES_SPIN, IDC_DEGREES_SPIN,
                    [this](UINT) { QxOnNumberArrow(*this, IDC_DEGREES, m_DegreesSpin, m_nDegrees); });
    AddCommandEntry(UDN_DELTAPOS, IDC_INITIAL_SPIN, IDC_INITIAL_SPIN,
                    [this](UINT) { QxOnNumberArrow(*this, IDC_INITIAL_FRAMES, m_InitialSpin, m_nInitialFrames); });
    AddCommandEntry(UDN_DELTAPOS, IDC_FINAL_SPIN, IDC_FINAL_SPIN,
                    [this](UINT) { QxOnNumberArrow(*this, IDC_FINAL_FRAMES, m_FinalSpin, m_nFinalFrames); });
}

void CRotateEffectDlg::BuildControls()
{
    SetTemplate("Rotation Effect", 220, 150);
    AddStatic("Rotation Direction", IDC_STATIC, 7, 7, 100, 8);
    // The radio group reads 0 for its first button: "To right".
    AddButton("To right", IDC_TO_RIGHT, 14, 19, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("To left", IDC_TO_LEFT, 80, 19, 60, 10, BS_AUTORADIOBUTTON);
    AddStatic("Degrees of rotation per key frame", IDC_STATIC, 7, 37, 130, 8);
    AddEdit(IDC_DEGREES, 140, 35, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_GROUP);
    m_DegreesSpin.Create(WS_CHILD | WS_VISIBLE, Place(*this, 180, 35, 10, 14), this, IDC_DEGREES_SPIN);
    AddTemplateItem(IDC_DEGREES_SPIN, 180, 35, 10, 14);
    AddStatic("Over This Many Frames", IDC_STATIC, 7, 55, 100, 8);
    AddButton("Initial frames", IDC_INITIAL, 14, 69, 70, 10, BS_AUTOCHECKBOX);
    AddStatic("Key frames", IDC_STATIC, 90, 69, 45, 8);
    AddEdit(IDC_INITIAL_FRAMES, 140, 67, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    m_InitialSpin.Create(WS_CHILD | WS_VISIBLE, Place(*this, 180, 67, 10, 14), this, IDC_INITIAL_SPIN);
    AddTemplateItem(IDC_INITIAL_SPIN, 180, 67, 10, 14);
    AddButton("Final frames", IDC_FINAL, 14, 87, 70, 10, BS_AUTOCHECKBOX);
    AddStatic("Key frames", IDC_STATIC, 90, 87, 45, 8);
    AddEdit(IDC_FINAL_FRAMES, 140, 85, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    m_FinalSpin.Create(WS_CHILD | WS_VISIBLE, Place(*this, 180, 85, 10, 14), this, IDC_FINAL_SPIN);
    AddTemplateItem(IDC_FINAL_SPIN, 180, 85, 10, 14);
    AddButton("All frames", IDC_ALL, 14, 105, 70, 10, BS_AUTOCHECKBOX);
    AddButton("Add frames if needed", IDC_ADD_FRAMES, 7, 121, 120, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 108, 132, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 163, 132, 50, 14);
}

BOOL CRotateEffectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_DegreesSpin.SetRange(1, 180);
    m_DegreesSpin.SetBuddy(GetDlgItem(IDC_DEGREES));
    m_DegreesSpin.SetPos(m_nDegrees);
    m_InitialSpin.SetRange(1, kMaxKeyFrames);
    m_InitialSpin.SetBuddy(GetDlgItem(IDC_INITIAL_FRAMES));
    m_InitialSpin.SetPos(m_nInitialFrames);
    m_FinalSpin.SetRange(1, kMaxKeyFrames);
    m_FinalSpin.SetBuddy(GetDlgItem(IDC_FINAL_FRAMES));
    m_FinalSpin.SetPos(m_nFinalFrames);
    ShowAddFrames(*this, IDC_ADD_FRAMES, m_bShowAddFrames);
    EnableCounts();
    return TRUE;
}

void CRotateEffectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_TO_RIGHT, m_nDirection);
    DDX_Text(pDX, IDC_DEGREES, m_nDegrees);
    DDV_MinMaxInt(pDX, m_nDegrees, 1, 180);
    DDX_Check(pDX, IDC_ALL, m_bAllFrames);
    DDX_Check(pDX, IDC_INITIAL, m_bInitialFrames);
    DDX_Check(pDX, IDC_FINAL, m_bFinalFrames);
    DDX_Text(pDX, IDC_INITIAL_FRAMES, m_nInitialFrames);
    DDV_MinMaxInt(pDX, m_nInitialFrames, 1, kMaxKeyFrames);
    DDX_Text(pDX, IDC_FINAL_FRAMES, m_nFinalFrames);
    DDV_MinMaxInt(pDX, m_nFinalFrames, 1, kMaxKeyFrames);
    DDX_Check(pDX, IDC_ADD_FRAMES, m_bAddFrames);
}

// "All frames" and the two spans exclude each other; the spans may go
// together.
void CRotateEffectDlg::OnAllFrames()
{
    m_bAllFrames = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
    if (m_bAllFrames) {
        m_bInitialFrames = m_bFinalFrames = 0;
        CheckDlgButton(IDC_INITIAL, BST_UNCHECKED);
        CheckDlgButton(IDC_FINAL, BST_UNCHECKED);
    }
    EnableCounts();
}

// The initial or the final span ticked unticks "All frames".
void CRotateEffectDlg::OnSpanFrames(UINT nID, int& bSpan)
{
    bSpan = IsDlgButtonChecked(nID) == BST_CHECKED;
    if (bSpan) {
        m_bAllFrames = 0;
        CheckDlgButton(IDC_ALL, BST_UNCHECKED);
    }
    EnableCounts();
}

void CRotateEffectDlg::EnableCounts()
{
    const auto checked = [this](UINT nID) { return IsDlgButtonChecked(nID) == BST_CHECKED; };
    for (UINT nID : {IDC_INITIAL_FRAMES, IDC_INITIAL_SPIN})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(checked(IDC_INITIAL));
    for (UINT nID : {IDC_FINAL_FRAMES, IDC_FINAL_SPIN})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(checked(IDC_FINAL));
}

// ---------------------------------------------------------------------------
// CSpinEffectDlg

CSpinEffectDlg::CSpinEffectDlg(int nDirection, int nDegrees, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_nDirection(nDirection), m_nDegrees(nDegrees)
{
    AddCommandEntry(EN_UPDATE, IDC_DEGREES, IDC_DEGREES,
                    [this](UINT) { OnNumberTyped(*this, IDC_DEGREES, m_DegreesSpin, 0, m_nDegrees); });
    AddCommandEntry(UDN_DELTAPOS, IDC_DEGREES_SPIN, IDC_DEGREES_SPIN,
                    [this](UINT) { QxOnNumberArrow(*this, IDC_DEGREES, m_DegreesSpin, m_nDegrees); });
}

void CSpinEffectDlg::BuildControls()
{
    SetTemplate("Spin", 200, 84);
    AddStatic("Spin Direction", IDC_STATIC, 7, 7, 100, 8);
    AddButton("Left to right", IDC_LEFT_TO_RIGHT, 14, 19, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Top to bottom", IDC_TOP_TO_BOTTOM, 90, 19, 70, 10, BS_AUTORADIOBUTTON);
    AddStatic("Degrees of spin per key frame", IDC_STATIC, 7, 39, 120, 8);
    AddEdit(IDC_DEGREES, 130, 37, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_GROUP);
    m_DegreesSpin.Create(WS_CHILD | WS_VISIBLE, Place(*this, 170, 37, 10, 14), this, IDC_DEGREES_SPIN);
    AddTemplateItem(IDC_DEGREES_SPIN, 170, 37, 10, 14);
    AddButton("OK", IDOK, 88, 63, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 143, 63, 50, 14);
}

BOOL CSpinEffectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_DegreesSpin.SetRange(1, 180);
    m_DegreesSpin.SetBuddy(GetDlgItem(IDC_DEGREES));
    m_DegreesSpin.SetPos(m_nDegrees);
    return TRUE;
}

void CSpinEffectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_LEFT_TO_RIGHT, m_nDirection);
    DDX_Text(pDX, IDC_DEGREES, m_nDegrees);
    DDV_MinMaxInt(pDX, m_nDegrees, 1, 180);
}
