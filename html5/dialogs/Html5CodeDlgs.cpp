#include "html5/dialogs/Html5CodeDlgs.h"

#include "common/ContextHelpDlg.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5PageWriter.h"
#include "html5/export/Html5Preview.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/dialogs/Html5SettingsDlgs.h"
#include "html5/export/Html5Tree.h"
#include "html5/export/Html5Upload.h"
#include "model/ZivProject.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

IMPLEMENT_DYNAMIC(CAddHtml5Code, CFillOnceDialog)
IMPLEMENT_DYNAMIC(CRequiredFilesDlg, CDialog)

namespace
{
constexpr UINT kHelpTopic = 6198; // "Context Help\addhtml5codetopage.htm"
constexpr UINT kHelpTip = 2793;   // "Help"

void ShowHelpTip(CDialog& dialog, UINT nID)
{
    if (auto* pHelp = dynamic_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(nID))))
        pHelp->SetTip(AfxLoadStringOr(kHelpTip, "Help"));
}

void ShowHelp(CWnd* pParent)
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, pParent);
    help.DoModal();
}

void CopyBox(CDialog& dialog, UINT nID)
{
    CString text;
    dialog.GetDlgItemText(static_cast<int>(nID), text);
    CopyTextToClipboard(dialog.GetSafeHwnd(), text);
}
}

// ---------------------------------------------------------------------------
// CAddHtml5Code

CAddHtml5Code::CAddHtml5Code(CZivProject& project, const CString& folder, CWnd* pParent, const CString& name)
    : CFillOnceDialog(IDD, pParent, kFillDelay), m_project(project), m_strFolder(folder), m_strName(name)
{
    while (m_strFolder.GetLength() > 1 && m_strFolder.Right(1) == "/")
        m_strFolder = m_strFolder.Left(m_strFolder.GetLength() - 1);
    MapCommand(IDC_COPY_CODE, &CAddHtml5Code::OnCopyCode);
    MapCommand(IDC_COPY_FILES, &CAddHtml5Code::OnCopyFiles);
    MapCommand(IDC_OPTIONS, &CAddHtml5Code::OnOptions);
    MapCommand(IDC_HELP_BUTTON, &CAddHtml5Code::OnHelp);
}

void CAddHtml5Code::BuildControls()
{
    SetTemplate("Copy/Paste Html5 Code", 420, 300);
    AddButton("1. Add to Web Page", IDC_STATIC, 7, 7, 406, 168, BS_GROUPBOX);
    AddEdit(IDC_CODE, 14, 20, 392, 130,
            ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER);
    AddButton("Copy to Clipboard", IDC_COPY_CODE, 14, 155, 80, 14);
    AddButton("Options...", IDC_OPTIONS, 100, 155, 60, 14);
    AddButton("2. Files that need to be uploaded to server by ftp", IDC_STATIC, 7, 180, 406, 92, BS_GROUPBOX);
    AddEdit(IDC_FILES, 14, 193, 392, 56, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("Copy to Clipboard", IDC_COPY_FILES, 14, 253, 80, 14);
    AddStatic("Base folder", IDC_STATIC, 30, 281, 40, 8);
    AddEdit(IDC_BASE_FOLDER, 72, 279, 280, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("help", IDC_HELP_BUTTON, 7, 279, 18, 14);
}

BOOL CAddHtml5Code::OnInitDialog()
{
    CFillOnceDialog::OnInitDialog();
    ShowHelpTip(*this, IDC_HELP_BUTTON);
    if (auto* pCode = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(IDC_CODE))))
        pCode->LimitText(kTypingLimit);
    return TRUE;
}

void CAddHtml5Code::Fill()
{
    FillPageCode();
    FillUploadList();
}

void CAddHtml5Code::FillPageCode()
{
    const CString page = m_strFolder + "/" + kHtml5PreviewPage;
    SetDlgItemText(static_cast<int>(IDC_BASE_FOLDER), m_strFolder);
    // The page's writing tells through its report, shown as message boxes.
    CRunReport report(&QxMessageBoxAsker());
    CRunScope scope(report);
    // Only a plain folder name is used: a typed name never leads out of the
    // preview folder.
    const CString subfolder = QxHtml5EffectiveSubfolder(m_project);
    if (!subfolder.IsEmpty() && !QxMakeHtml5Folder(m_strFolder + "/" + subfolder))
        return;
    QxNumberHtml5AnimationsInTree(m_project);

    CHtml5PageWriter writer(m_project);
    // The movie's pictures, sounds and videos go beside the page, which
    // shows them as the exported page does.
    QxCopyHtml5MediaFiles(m_project, m_strFolder);
    const CString base = m_strName.IsEmpty() ? CString(kHtml5PlaceholderName) : m_strName;
    const CString style = base + ".css";
    CHtml5PageParts parts;
    parts.subfolder = subfolder;
    parts.styleFile = style;
    parts.bCanvasPart = parts.bLinks = TRUE;
    if (m_project.m_bLoadJavascript) {
        const CString scriptName = base + ".js";
        CHtml5PageParts script;
        script.scriptFile = scriptName;
        script.bScriptBody = TRUE;
        writer.WriteHtml5Page(m_strFolder + "/" + (subfolder.IsEmpty() ? CString() : subfolder + "/") + scriptName,
                              script);
        parts.scriptFile = m_strName.IsEmpty() ? scriptName : QxHtml5Url(scriptName);
        parts.bPasteComments = TRUE;
    } else {
        parts.bScriptBody = TRUE;
    }
    writer.WriteHtml5Page(page, parts);
    m_strCode.Empty();
    ReadTextFile(page, m_strCode);
    SetDlgItemText(static_cast<int>(IDC_CODE), m_strCode);
}

void CAddHtml5Code::FillUploadList()
{
    if (m_strName.IsEmpty()) {
        SetDlgItemText(static_cast<int>(IDC_FILES), QxHtml5UploadList(m_project));
        return;
    }
    QxForceJQueryMobileRuntime(m_project);
    SetDlgItemText(static_cast<int>(IDC_FILES),
                   QxHtml5UploadList(m_project, QxHtml5EffectiveSubfolder(m_project),
                                     m_project.m_bLoadJavascript ? m_strName + ".js" : CString(), m_strName + ".css"));
}

void CAddHtml5Code::OnCopyCode()
{
    CopyBox(*this, IDC_CODE);
}

void CAddHtml5Code::OnCopyFiles()
{
    CopyBox(*this, IDC_FILES);
}

// The HTML5 export settings; after OK the code and the files follow them.
void CAddHtml5Code::OnOptions()
{
    CHtml5ExportSettingsDlg settings(m_project, QxAtJQueryMobileLevel(), this);
    if (settings.DoModal() != IDOK)
        return;
    settings.Apply(m_project);
    Fill();
}

void CAddHtml5Code::OnHelp()
{
    ShowHelp(this);
}

// ---------------------------------------------------------------------------
// CRequiredFilesDlg

CRequiredFilesDlg::CRequiredFilesDlg(CZivProject& project, CWnd* pParent) : CDialog(IDD, pParent), m_project(project)
{
    MapCommand(IDC_COPY, &CRequiredFilesDlg::OnCopy);
    MapCommand(IDC_HELP_BUTTON, &CRequiredFilesDlg::OnHelp);
}

void CRequiredFilesDlg::BuildControls()
{
    SetTemplate("Required Files for Server", 322, 140);
    AddEdit(IDC_FILES, 7, 7, 308, 106, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("Copy to Clipboard", IDC_COPY, 121, 119, 80, 14);
    AddButton("help", IDC_HELP_BUTTON, 7, 119, 18, 14);
}

BOOL CRequiredFilesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowHelpTip(*this, IDC_HELP_BUTTON);
    SetDlgItemText(static_cast<int>(IDC_FILES), QxHtml5UploadList(m_project));
    return TRUE;
}

void CRequiredFilesDlg::OnCopy()
{
    CopyBox(*this, IDC_FILES);
}

void CRequiredFilesDlg::OnHelp()
{
    ShowHelp(this);
}
