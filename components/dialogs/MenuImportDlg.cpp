#include "components/dialogs/MenuImportDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "common/Globals.h"
#include "common/ContextHelpDlg.h"

#include <iterator>

namespace {

constexpr const char* kKindTexts[] = {
    "Image (.bmp, .gif, .jpg, .png, .tif, .pcx)",
    "Animated gif (.gif) *",
    "Flash Movie (.swf) *",
    "Video (.flv, .mp4, .m4v, .mov, .3gp)",
    "2D vector graphic (.svg, .dxf, .wmf, .eps, .emf)",
    "3D model (.3ds, .ase, .md2, .obj) *",
};
constexpr UINT kHelpPage = 916;   // "Context Help\importformats.htm"

const QxListButton kHelpButton[] = {{CMenuImportDlg::IDC_HELP, QxListButtonCells::kHelp, "help", "Help"}};

} // namespace

CMenuImportDlg::CMenuImportDlg(BOOL bButtonTimeline, CCmdTarget* pCommands)
    : CDialog(IDD, nullptr), m_bButtonTimeline(bButtonTimeline), m_pCommands(pCommands)
{
    MapCommand(IDC_HELP, &CMenuImportDlg::OnHelp);
    // OK waits for a kind: until one is chosen there is nothing to import.
    for (UINT nID : kKindIds)
        AddCommandEntry(CN_COMMAND, nID, nID, [this](UINT) { QxEnableDlgItem(this, IDOK, TRUE); });
}

void CMenuImportDlg::BuildControls()
{
    SetTemplate("Import", 236, 160);
    AddButton("help", IDC_HELP, 214, 6, 16, 14);
    AddButton("File type", IDC_STATIC, 6, 4, 204, 86, BS_GROUPBOX);
    for (size_t i = 0; i < std::size(kKindIds); ++i)
        AddButton(kKindTexts[i], kKindIds[i], 14, 16 + static_cast<int>(i) * 12, 190, 10,
                  i == 0 ? (BS_AUTORADIOBUTTON | WS_GROUP) : BS_AUTORADIOBUTTON);
    AddStatic("Press Help button above for details on other formats.", IDC_STATIC, 6, 94, 224, 8);
    AddStatic("* The imported file is not embedded in the swf so ftp the file to the server (the exception is "
              "importing a swf as an editable movie).",
              IDC_STATIC, 6, 106, 224, 26);
    AddButton("OK", IDOK, 124, 140, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 180, 140, 50, 14);
}

BOOL CMenuImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxDecorateListButtons(this, QxGetMainFrame(), kHelpButton, 1);
    if (m_bButtonTimeline)
        for (size_t i = 1; i < std::size(kKindIds); ++i)
            QxEnableDlgItem(this, kKindIds[i], FALSE);
    // A kind whose import the main window cannot carry out yet is offered
    // greyed, with a tip saying so.
    if (m_pCommands)
        for (size_t i = 0; i < std::size(kKindIds); ++i) {
            AFX_CMDHANDLERINFO info;
            if (m_pCommands->OnCmdMsg(kKindCommands[i], CN_COMMAND, nullptr, &info))
                continue;
            QxEnableDlgItem(this, kKindIds[i], FALSE);
            if (auto* pKind = dynamic_cast<CButton*>(GetDlgItem(kKindIds[i])))
                pKind->SetTip("This kind of file cannot be imported yet.");
        }
    QxEnableDlgItem(this, IDOK, m_nChoice >= 0);
    return TRUE;
}

void CMenuImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, static_cast<int>(kKindIds[0]), m_nChoice);
}

void CMenuImportDlg::OnHelp()
{
    CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void QxRunFileImportCommand(CMainFrame& frame)
{
    if (frame.m_bPlaying)
        return;
    CMenuImportDlg dlg(frame.IsEditingButtonMovie(), &frame);
    if (dlg.DoModal() != IDOK || dlg.m_nChoice < 0 || dlg.m_nChoice >= static_cast<int>(std::size(dlg.kKindCommands)))
        return;
    frame.PostMessage(WM_COMMAND, CMenuImportDlg::kKindCommands[dlg.m_nChoice], 0);
}
