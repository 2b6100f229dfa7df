/*
 * Runs the wizard page where the author sets a movie's size, background colour and image options.
 * The member values are the working copy: the dialog exchange moves sizes and list choices between
 * them and the controls, while the radio and colour handlers write their members directly. From
 * the sheet's record the page reads just the flag that hides the loading options. LeavePage,
 * shared by Back and Next, writes the record once the exchange has accepted the input.
 */
#include "app/MovieSettingsPage.h"

#include "panels/FillDlg.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CMovieSettingsPage, CPropertyPage)

namespace {

// The texts of the two lists, by string id and as the program ships them.
struct ListText
{
    UINT id;
    const char* text;
};
// An entry's position is the value stored in the record: index 2 here is "crop", the default of
// nCropScale. Reordering a table changes what stored values mean.
constexpr ListText kEmbedLoad[] = {{3630, "embed in swf file"}, {3631, "load externally from same folder as swf"}};
constexpr ListText kCropScale[] = {{3558, "scale to fit"}, {3559, "scale and crop"}, {3560, "crop"}};

template <size_t N>
void FillList(CComboBox* pList, const ListText (&texts)[N], int nSelect)
{
    // The callers pass the result of a dynamic_cast, which is null when the control is missing or
    // is no combo box.
    if (!pList)
        return;
    // The lists are filled at start and again at each activation, so old entries must go first or
    // they would pile up.
    pList->ResetContent();
    for (const ListText& t : texts)
        pList->AddString(AfxLoadStringOr(t.id, t.text));
    pList->SetCurSel(nSelect);
}

} // namespace

CMovieSettingsPage::CMovieSettingsPage() : CPropertyPage(IDD, "Step 4: Movie Settings")
{
    MapCommand(IDC_FIT, &CMovieSettingsPage::OnFit);
    MapCommand(IDC_USER_DEFINED, &CMovieSettingsPage::OnUserDefined);
    MapCommand(IDC_COLOR, &CMovieSettingsPage::OnColor);
}

void CMovieSettingsPage::BuildControls()
{
    SetTemplate("Step 4: Movie Settings", 280, 140, WS_CHILD);
    AddButton("Movie Size in Pixels", IDC_STATIC, 7, 5, 130, 82, BS_GROUPBOX);
    // WS_GROUP starts the radio group at this button. DDX_Radio counts from it, so m_bUserDefined
    // is 0 for "Fit to largest slide" and 1 for "User defined".
    AddButton("Fit to largest slide", IDC_FIT, 14, 18, 110, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("User defined", IDC_USER_DEFINED, 14, 32, 110, 10, BS_AUTORADIOBUTTON);
    AddStatic("Width", IDC_STATIC, 24, 49, 30, 8);
    AddEdit(IDC_WIDTH, 58, 47, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Height", IDC_STATIC, 24, 66, 30, 8);
    AddEdit(IDC_HEIGHT, 58, 64, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Background", IDC_STATIC, 7, 98, 50, 8);
    AddButton("canvas", IDC_COLOR, 60, 95, 40, 14, BS_OWNERDRAW);
    AddButton("Loading and Scaling Options", IDC_LOADING_GROUP, 144, 5, 129, 82, BS_GROUPBOX);
    AddStatic("Embed/load", IDC_EMBED_LABEL, 151, 20, 115, 8);
    AddComboBox(IDC_EMBED_LOAD, 151, 31, 115, 60);
    AddStatic("Crop/scale", IDC_CROP_LABEL, 151, 51, 115, 8);
    AddComboBox(IDC_CROP_SCALE, 151, 62, 115, 60);
}

void CMovieSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR, m_btnColor);
    // The height is exchanged and checked before the width.
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    // The range applies with either radio button chosen: a height of 1 is refused and 2 is
    // accepted, even while the edits are disabled.
    DDV_MinMaxInt(pDX, m_nHeight, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kMinSize, kMaxSize);
    DDX_Radio(pDX, IDC_FIT, m_bUserDefined);
    // Hidden lists are empty: the sheet's choices pass through untouched.
    if (!LoadingOptionsHidden()) {
        DDX_CBIndex(pDX, IDC_EMBED_LOAD, m_nEmbedLoad);
        DDX_CBIndex(pDX, IDC_CROP_SCALE, m_nCropScale);
    }
}

BOOL CMovieSettingsPage::OnInitDialog()
{
    // The lists are filled before the exchange selects their entries.
    ShowLoadingOptions();
    CPropertyPage::OnInitDialog();
    // The colour can be set only now, because the exchange run by the base call attaches
    // m_btnColor to its control.
    m_btnColor.SetColor(m_crBackground);
    OnKickIdle();
    return TRUE;
}

BOOL CMovieSettingsPage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    ShowLoadingOptions();
    return CPropertyPage::OnSetActive();
}

void CMovieSettingsPage::ShowLoadingOptions()
{
    const BOOL bShow = !LoadingOptionsHidden();
    for (UINT nID : {IDC_LOADING_GROUP, IDC_EMBED_LABEL, IDC_CROP_LABEL, IDC_EMBED_LOAD, IDC_CROP_SCALE}) {
        if (CWnd* pWnd = GetDlgItem(nID)) {
            pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
            pWnd->EnableWindow(bShow);
        }
    }
    if (!bShow)
        return;
    FillList(dynamic_cast<CComboBox*>(GetDlgItem(IDC_CROP_SCALE)), kCropScale, m_nCropScale);
    FillList(dynamic_cast<CComboBox*>(GetDlgItem(IDC_EMBED_LOAD)), kEmbedLoad, m_nEmbedLoad);
}

void CMovieSettingsPage::OnKickIdle()
{
    for (UINT nID : {IDC_WIDTH, IDC_HEIGHT})
        if (CWnd* pEdit = GetDlgItem(nID))
            pEdit->EnableWindow(m_bUserDefined == 1);
}

void CMovieSettingsPage::OnFit()
{
    // The member is set by hand because a click runs no exchange, and OnKickIdle decides from the
    // member whether the edits are enabled.
    m_bUserDefined = 0;
    OnKickIdle();
}

void CMovieSettingsPage::OnUserDefined()
{
    m_bUserDefined = 1;
    OnKickIdle();
}

void CMovieSettingsPage::OnColor()
{
    CBasicColorNoTransDlg dlg(m_crBackground, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The colour takes no part in DoDataExchange, so the member and the button are updated
    // together here.
    m_crBackground = dlg.GetColor();
    m_btnColor.SetColor(m_crBackground);
}

LRESULT CMovieSettingsPage::LeavePage()
{
    // The exchange comes before the first write, so refused input leaves the record wholly
    // unchanged.
    if (!UpdateData(TRUE))
        return -1;
    if (m_pSettings) {
        m_pSettings->crBackground = m_crBackground;
        m_pSettings->nHeight = m_nHeight;
        m_pSettings->nWidth = m_nWidth;
        m_pSettings->bUserDefined = m_bUserDefined;
        m_pSettings->nEmbedLoad = m_nEmbedLoad;
        m_pSettings->nCropScale = m_nCropScale;
    }
    return 0;
}

LRESULT CMovieSettingsPage::OnWizardBack()
{
    return LeavePage();
}

LRESULT CMovieSettingsPage::OnWizardNext()
{
    return LeavePage();
}
