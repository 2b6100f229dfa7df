/*
 * Runs a modal dialog that edits a movie's size and background colour. The size passed in decides
 * whether it opens on the standard list or on the typed size. In both modes the result is read
 * from the width and height boxes, so choosing a preset writes its numbers there. m_bUserDefined
 * follows the radio clicks and decides which controls are enabled, while m_nMode only carries the
 * radio state through data exchange.
 */
#include "app/WizardDlgs.h"

#include "panels/FillDlg.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"

IMPLEMENT_DYNAMIC(CMovieSettingsWizardDlg, CDialog)

namespace {

// Inside the dialog's methods the name PresetSize means the static method, which hides this type.
struct PresetSize
{
    int cx, cy;
};
// The position in this table is also the position in the combo box, so the list must be filled in
// this order and stay unsorted.
constexpr PresetSize kPresets[CMovieSettingsWizardDlg::kPresetCount] = {
    {88, 31}, {120, 30}, {120, 600}, {230, 33}, {234, 60}, {468, 60}, {600, 400}};

} // namespace

CMovieSettingsWizardDlg::CMovieSettingsWizardDlg(int nWidth, int nHeight, COLORREF crBackground, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_nWidth(nWidth), m_nHeight(nHeight), m_crBackground(crBackground)
{
    MapNotify(CBN_SELCHANGE, IDC_PRESETS, &CMovieSettingsWizardDlg::OnPresetChange);
    MapCommand(IDC_STANDARD, &CMovieSettingsWizardDlg::OnStandard);
    MapCommand(IDC_USER_DEFINED, &CMovieSettingsWizardDlg::OnUserDefined);
    MapCommand(IDC_COLOR, &CMovieSettingsWizardDlg::OnColor);
}

// Leaves both outputs untouched when the index is out of range, as with the -1 of a list without a
// selection.
BOOL CMovieSettingsWizardDlg::PresetSize(int nPreset, int& nWidth, int& nHeight)
{
    if (nPreset < 0 || nPreset >= kPresetCount)
        return FALSE;
    nWidth = kPresets[nPreset].cx;
    nHeight = kPresets[nPreset].cy;
    return TRUE;
}

void CMovieSettingsWizardDlg::BuildControls()
{
    SetTemplate("Movie Settings", 220, 110);
    AddButton("Movie Size in Pixels", IDC_STATIC, 5, 4, 210, 64, BS_GROUPBOX);
    // WS_GROUP starts the radio group and "User defined" continues it, which lets DDX_Radio number
    // them 0 and 1.
    AddButton("Standard", IDC_STANDARD, 12, 20, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddComboBox(IDC_PRESETS, 80, 19, 80, 100);
    AddButton("User defined", IDC_USER_DEFINED, 12, 36, 60, 10, BS_AUTORADIOBUTTON);
    AddStatic("Width", IDC_STATIC, 80, 37, 24, 8);
    AddEdit(IDC_WIDTH, 106, 35, 36, 12);
    AddStatic("Height", IDC_STATIC, 80, 53, 24, 8);
    AddEdit(IDC_HEIGHT, 106, 51, 36, 12);
    AddStatic("Background", IDC_STATIC, 12, 75, 44, 8);
    AddButton("canvas", IDC_COLOR, 58, 72, 30, 14, BS_OWNERDRAW);
    AddButton("OK", IDOK, 108, 90, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 163, 90, 50, 14);
}

BOOL CMovieSettingsWizardDlg::OnInitDialog()
{
    auto* pPresets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESETS));
    int nSelect = -1;
    for (int i = 0; i < kPresetCount; ++i) {
        CString text;
        text.Format("%d x %d", kPresets[i].cx, kPresets[i].cy);
        if (pPresets)
            pPresets->AddString(text);
        // Both sides must match: 468 x 60 selects entry 5, while 468 x 61 finds none and opens as
        // user defined.
        if (kPresets[i].cx == m_nWidth && kPresets[i].cy == m_nHeight)
            nSelect = i;
    }
    m_bUserDefined = nSelect < 0 ? 1 : 0;
    // The mode must be set before the base call below, which moves the members into the controls.
    m_nMode = m_bUserDefined;
    if (pPresets)
        pPresets->SetCurSel(nSelect < 0 ? 0 : nSelect);
    CDialog::OnInitDialog();
    // The swatch is attached to its button by DDX_Control during the base call, so it takes its
    // colour only afterwards.
    m_btnColor.SetColor(m_crBackground);
    UpdateControls();
    return TRUE;
}

void CMovieSettingsWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR, m_btnColor);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    // Each range check directly follows the exchange of its own box, so that a failure returns the
    // focus to that box.
    DDV_MinMaxInt(pDX, m_nHeight, 2, 2880);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 2, 2880);
    DDX_Radio(pDX, IDC_STANDARD, m_nMode);
    // Only when reading back: on the way in, m_bUserDefined is the source of m_nMode.
    if (pDX->m_bSaveAndValidate)
        m_bUserDefined = m_nMode == 1 ? 1 : 0;
}

void CMovieSettingsWizardDlg::UpdateControls()
{
    if (CWnd* pWidth = GetDlgItem(IDC_WIDTH))
        pWidth->EnableWindow(m_bUserDefined);
    if (CWnd* pHeight = GetDlgItem(IDC_HEIGHT))
        pHeight->EnableWindow(m_bUserDefined);
    if (CWnd* pPresets = GetDlgItem(IDC_PRESETS))
        pPresets->EnableWindow(!m_bUserDefined);
}

LRESULT CMovieSettingsWizardDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sent while the dialog's message loop is idle; refreshing here keeps the enabled states in
    // step with the mode. Returning 0 asks for no further idle work.
    if (message == WM_KICKIDLE) {
        UpdateControls();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CMovieSettingsWizardDlg::OnPresetChange()
{
    const auto* pPresets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESETS));
    int cx = 0, cy = 0;
    if (!pPresets || !PresetSize(pPresets->GetCurSel(), cx, cy))
        return;
    // Writes to the boxes only; m_nWidth and m_nHeight change at the next data exchange.
    CString text;
    text.Format("%d", cx);
    SetDlgItemText(IDC_WIDTH, text);
    text.Format("%d", cy);
    SetDlgItemText(IDC_HEIGHT, text);
}

void CMovieSettingsWizardDlg::OnStandard()
{
    // Set by hand because m_nMode still holds the old choice until the controls are read back.
    m_bUserDefined = 0;
    UpdateControls();
}

void CMovieSettingsWizardDlg::OnUserDefined()
{
    m_bUserDefined = 1;
    UpdateControls();
}

void CMovieSettingsWizardDlg::OnColor()
{
    CBasicColorNoTransDlg dlg(m_crBackground, this);
    if (dlg.DoModal() == IDOK) {
        // The member changes as soon as the colour dialog is accepted, even if this dialog is
        // cancelled later, so callers should use it only after OK.
        m_crBackground = dlg.GetColor();
        m_btnColor.SetColor(m_crBackground);
    }
}
