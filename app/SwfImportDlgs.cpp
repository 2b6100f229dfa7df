/*
 * Lets the user pick between two ways of importing a SWF and set the options of each. The first
 * dialog keeps the values as members; a nested options dialog gets copies of them and hands its
 * own back only after OK. Odd input is settled in the constructors: a mode other than 1 counts as
 * 0, and a frame mapping outside 0 to 2 counts as 2. The data exchange then moves the values
 * between members and controls.
 */
#include "app/SwfImportDlgs.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/SwfOptionDlgs.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "platform/Controls.h"

// ---------------------------------------------------------------------------
// CImportSwfWarningsDlg

CImportSwfWarningsDlg::CImportSwfWarningsDlg(int mode, BOOL bUseSwfSize, BOOL bKeyFramePerLabel,
                                             BOOL bOverrideLabels, int frameMapping, CWnd* pParent)
    : CDialog(IDD, pParent), m_nMode(mode == 1 ? 1 : 0), m_bUseSwfSize(bUseSwfSize),
      m_bKeyFramePerLabel(bKeyFramePerLabel), m_bOverrideLabels(bOverrideLabels), m_nFrameMapping(frameMapping)
{
}

void CImportSwfWarningsDlg::BuildControls()
{
    // The choices are wide enough for their whole captions.
    SetTemplate("Import SWF Flash Movie", 240, 88);
    AddButton("?", IDC_HELP_BUTTON, 2, 1, 16, 14);
    AddButton("OK", IDOK, 185, 23, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 185, 40, 50, 14);
    AddButton("Import Mode", IDC_STATIC, 5, 19, 174, 47, BS_GROUPBOX);
    // WS_GROUP starts the radio group that DDX_Radio walks through; the second radio button has no
    // such flag and so belongs to the same group.
    AddButton("Import as an object", IDC_AS_OBJECT, 10, 31, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    // The caption ends at 10 + 122 = 132, two units before the button at 134.
    AddButton("Import as an editable movie *", IDC_AS_EDITABLE, 10, 48, 122, 10, BS_AUTORADIOBUTTON);
    AddButton("Options...", IDC_OBJECT_OPTIONS, 134, 28, 39, 14);
    AddButton("Options...", IDC_EDITABLE_OPTIONS, 134, 45, 39, 14);
    AddStatic("* Read context help above for limitations", IDC_STATIC, 5, 76, 200, 8);
}

BOOL CImportSwfWarningsDlg::OnInitDialog()
{
    // The base call fills the controls from the members, so it comes before the buttons are
    // adjusted.
    CDialog::OnInitDialog();
    static const QxListButton kHelpButton[] = {
        {IDC_HELP_BUTTON, QxListButtonCells::kHelp, "?", "Help"},
    };
    QxDecorateListButtons(this, QxGetMainFrame(), kHelpButton, 1);
    UpdateOptionButtons();
    return TRUE;
}

void CImportSwfWarningsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_AS_OBJECT, m_nMode);
}

void CImportSwfWarningsDlg::UpdateOptionButtons()
{
    // The enabled state follows m_nMode, not the radio buttons, so the member has to be set before
    // this is called.
    if (CWnd* p = GetDlgItem(IDC_OBJECT_OPTIONS))
        p->EnableWindow(m_nMode == 0);
    if (CWnd* p = GetDlgItem(IDC_EDITABLE_OPTIONS))
        p->EnableWindow(m_nMode == 1);
}

BOOL CImportSwfWarningsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control id. The notification code in the high word is not looked at.
    switch (LOWORD(wParam)) {
    case IDC_AS_OBJECT:
        // The member is set at once, without waiting for the data exchange at OK, because
        // UpdateOptionButtons reads it. Cancel does not set it back, so a caller has to check the
        // result of DoModal first.
        m_nMode = 0;
        UpdateOptionButtons();
        return TRUE;
    case IDC_AS_EDITABLE:
        m_nMode = 1;
        UpdateOptionButtons();
        return TRUE;
    case IDC_OBJECT_OPTIONS: {
        CSwfObjectOptions options(m_bKeyFramePerLabel, m_bOverrideLabels, m_nFrameMapping, this);
        if (options.DoModal() == IDOK) {
            m_bKeyFramePerLabel = options.m_bKeyFramePerLabel;
            m_bOverrideLabels = options.m_bOverrideLabels;
            m_nFrameMapping = options.m_nFrameMapping;
        }
        return TRUE;
    }
    case IDC_HELP_BUTTON: {
        CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
        help.DoModal();
        return TRUE;
    }
    case IDC_EDITABLE_OPTIONS: {
        CEditableSwfOptionsDlg options(m_bUseSwfSize, this);
        if (options.DoModal() == IDOK)
            m_bUseSwfSize = options.m_bUseSwfSize;
        return TRUE;
    }
    default:
        // OK and Cancel come through here; the base class's OK handling runs DoDataExchange before
        // the dialog closes.
        return CDialog::OnCommand(wParam, lParam);
    }
}

// ---------------------------------------------------------------------------
// CSwfObjectOptions

CSwfObjectOptions::CSwfObjectOptions(BOOL bKeyFramePerLabel, BOOL bOverrideLabels, int frameMapping, CWnd* pParent)
    : CDialog(IDD, pParent), m_bKeyFramePerLabel(bKeyFramePerLabel ? 1 : 0), m_bOverrideLabels(bOverrideLabels ? 1 : 0),
      m_nFrameMapping(frameMapping >= 0 && frameMapping <= 2 ? frameMapping : 2)
{
}

void CSwfObjectOptions::BuildControls()
{
    SetTemplate("SWF Object Options", 262, 96);
    AddButton("Key Frames", IDC_STATIC, 5, 5, 196, 84, BS_GROUPBOX);
    AddButton("Create a key frame for each labelled frame in the SWF", IDC_KEY_FRAME_PER_LABEL, 12, 18, 184, 10,
              BS_AUTOCHECKBOX);
    AddButton("Override current frame labels with SWF's frame labels", IDC_OVERRIDE_LABELS, 12, 33, 184, 10,
              BS_AUTOCHECKBOX);
    AddStatic("Frame mapping", IDC_STATIC, 12, 50, 120, 8);
    // The height of a combo box includes its dropped-down list, so 61 + 60 = 121 may exceed the
    // dialog's height of 96.
    AddComboBox(IDC_FRAME_MAPPING, 12, 61, 184, 60);
    AddButton("OK", IDOK, 206, 9, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 206, 26, 50, 14);
}

BOOL CSwfObjectOptions::OnInitDialog()
{
    // The strings must be in the list before the base call, whose data exchange selects the entry
    // m_nFrameMapping. Their order gives the index its meaning, so a new choice in the middle
    // would change the sense of the values callers hold.
    if (auto* pMapping = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FRAME_MAPPING))) {
        pMapping->AddString("One Quillaxon key frame for each swf frame");
        pMapping->AddString("One Quillaxon key frame for each labelled swf frame");
        pMapping->AddString("Multiple Quillaxon key frames for each labelled swf frame");
    }
    return CDialog::OnInitDialog();
}

void CSwfObjectOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_KEY_FRAME_PER_LABEL, m_bKeyFramePerLabel);
    DDX_Check(pDX, IDC_OVERRIDE_LABELS, m_bOverrideLabels);
    // The constructor has limited the index to 0 to 2, so it matches one of the three strings.
    DDX_CBIndex(pDX, IDC_FRAME_MAPPING, m_nFrameMapping);
}
