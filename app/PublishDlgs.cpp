/*
 * Runs four modal dialogs for web page settings, export paths, SWF size statistics and onion
 * skinning, with free helpers for skill levels, export names and upload lists. The dialogs map
 * their commands in the constructor, lay out their controls in BuildControls and keep the edited
 * values in members. The export dialog leaves its own choices in members for the caller, while its
 * Options button and the Change button of the statistics write to the document at once. Values
 * that the controls are to show must be in the members before the base OnInitDialog runs.
 */
#include "app/PublishDlgs.h"

#include "app/DocMovieCommands.h"
#include "app/FlashVersionDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/ContextHelpDlg.h"
#include "common/TextFile.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// The position of the last folder separator of a path chosen here, or -1.
int LastSeparator(const CString& path)
{
    // The -1 for a bare name is useful to callers: Mid(result + 1) then starts at 0 and yields the
    // whole name.
    return path.ReverseFind('/');
}

} // namespace

// Not the opposite of QxIsBasicSkill: a level outside the four named in the two functions answers
// false to both.
bool QxIsAdvancedSkill()
{
    const int level = QxApp().nSkillLevel;
    return level == QX_SKILL_ADVANCED || level == QX_SKILL_BONES;
}

// The wizards level counts as basic, so CHtmlSettingsDlg::OnHelp shows both levels the same
// simpler help page.
bool QxIsBasicSkill()
{
    const int level = QxApp().nSkillLevel;
    return level == QX_SKILL_BASIC || level == QX_SKILL_WIZARDS;
}

// Appends to lines without emptying it, so a caller that rebuilds a list clears it first, as
// RefreshUploadList does. The order is the reading order: what goes beside the page comes first,
// then the subfolder heading, then what belongs under that heading.
void QxRequiredSwfFiles(CZivDoc& doc, const CString& htmlName, const CString& swfName, const CString& subfolder,
                        BOOL bMedia, BOOL bScriptAndPage, CStringArray& lines)
{
    if (bScriptAndPage) {
        // Only embed method 1 uses the first script; every other value is listed with
        // swfobject.js.
        lines.Add(CString(doc.m_nEmbedMethod == 1 ? "AC_RunActiveContent.js " : "swfobject.js ") +
                  AfxLoadStringOr(3894, "[for explanation, see Context Help -- upper, right icon ]"));
        lines.Add(htmlName.IsEmpty() ? CString("html/htm file") : htmlName);
    }
    if (!subfolder.IsEmpty())
        lines.Add("-- " + AfxLoadStringOr(3896, "ftp following files into") + " " + subfolder + " " +
                  AfxLoadStringOr(3897, "folder") + " --");
    // The suffix belongs to the named file alone, because + binds tighter than ?:. The name
    // "intro.swf" gives "intro.swf [ftp as binary]", while the generic text comes with a note of
    // its own.
    lines.Add(swfName.IsEmpty() ? AfxLoadStringOr(3895, "swf file [ftp as binary]") : swfName + " [ftp as binary]");
    // This branch returns early, so the generic media line is last and the closing blank line is
    // not added.
    if (!bMedia) {
        lines.Add(AfxLoadStringOr(3898, "any media files not embedded in the swf"));
        return;
    }
    // A document without a main movie adds no media lines but still gets the closing blank line.
    if (CZivMovie* pMain = doc.GetMainMovie()) {
        CStringArray files;
        // The clips' movies hold files of their own (videos, addresses).
        WalkMovieTree(pMain, [&](CZivMovie& movie) { movie.CollectUploadFiles(files); });
        for (int i = 0; i < files.GetSize(); ++i)
            lines.Add(files[i]);
    }
    lines.Add("  ");
}

// The separator goes before each line except the first, so "a" and "b" give "a\r\nb" with no line
// break at the end, and an empty array gives an empty text.
CString QxJoinLines(const CStringArray& lines)
{
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

// A dialog without a button of this ID is left alone: dynamic_cast turns both a null pointer and a
// control of another class into null.
void QxSetHelpTip(CWnd& dialog, UINT nID)
{
    if (auto* pHelp = dynamic_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(nID))))
        pHelp->SetTip(AfxLoadStringOr(2793, "Help"));
}

// ---------------------------------------------------------------------------
// CHtmlSettingsDlg

namespace {

constexpr UINT kHtmlSettingsHelp = 4491;       // "Context Help\htmlsettings.htm"
constexpr UINT kHtmlSettingsBasicHelp = 4492;  // "Context Help\htmlsettingsbasic.htm"
constexpr UINT kExportSwfHtmlHelp = 4493;      // "Context Help\exportswfhtml.htm"

} // namespace

CHtmlSettingsDlg::CHtmlSettingsDlg(int bLoop, int bTransparent, int bAllowFullScreen, int bViewport,
                                   const CString& flashVars, const CString& subfolder, int nEmbedMethod,
                                   CWnd* pParent)
    : CHtmlSettingsForm(IDD, pParent)
{
    // The flags are reduced to 0 or 1 here, and EditDocumentSettings later compares them in this
    // form with the document's values.
    m_bLoop = bLoop ? 1 : 0;
    m_bTransparent = bTransparent ? 1 : 0;
    m_bAllowFullScreen = bAllowFullScreen ? 1 : 0;
    m_bViewport = bViewport ? 1 : 0;
    m_strFlashVars = flashVars;
    m_strSubfolder = subfolder;
    // The mode is not passed in but follows from the subfolder: an empty name means beside the
    // page, any other name means in the subfolder.
    m_nSubfolderMode = subfolder.IsEmpty() ? 0 : 1;
    m_nEmbedMethod = nEmbedMethod;
    MapCommand(IDC_HELP, [this] { OnHelp(); });
}

BOOL CHtmlSettingsDlg::OnInitDialog()
{
    CHtmlSettingsForm::OnInitDialog();
    QxSetHelpTip(*this, IDC_HELP);
    return TRUE;
}

void CHtmlSettingsDlg::BuildControls()
{
    SetTemplate("Export Options -- HTML Settings", 384, 236);
    BuildSettingsControls();
    AddButton("?", IDC_HELP, 6, 216, 16, 14);
    AddButton("OK", IDOK, 268, 216, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 328, 216, 50, 14);
}

void CHtmlSettingsDlg::OnHelp()
{
    CContextHelpDlg help(QxIsBasicSkill() ? kHtmlSettingsBasicHelp : kHtmlSettingsHelp, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// TRUE means that OK was pressed, not that something changed. Cancel returns before the document
// is touched.
BOOL CHtmlSettingsDlg::EditDocumentSettings(CZivDoc& doc, CWnd* pParent)
{
    CHtmlSettingsDlg dialog(doc.m_bLoop, doc.m_bWindowModeTransparent, doc.m_bAllowFullScreen, doc.m_bMobileViewport,
                            doc.m_strFlashVars, doc.m_strSwfSubfolder, doc.m_nEmbedMethod, pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The comparison has to come before the assignments below; after them both sides would be
    // equal and the document would never be marked as modified. A setting added to this dialog
    // needs a line in the constructor call, in this comparison and in the assignments.
    const bool bChanged = doc.m_bLoop != dialog.m_bLoop || doc.m_bWindowModeTransparent != dialog.m_bTransparent ||
                          doc.m_bAllowFullScreen != dialog.m_bAllowFullScreen ||
                          doc.m_bMobileViewport != dialog.m_bViewport || doc.m_strFlashVars != dialog.m_strFlashVars ||
                          doc.m_strSwfSubfolder != dialog.m_strSubfolder ||
                          doc.m_nEmbedMethod != dialog.m_nEmbedMethod;
    doc.m_bLoop = dialog.m_bLoop;
    doc.m_bWindowModeTransparent = dialog.m_bTransparent;
    doc.m_bAllowFullScreen = dialog.m_bAllowFullScreen;
    doc.m_bMobileViewport = dialog.m_bViewport;
    doc.m_strFlashVars = dialog.m_strFlashVars;
    doc.m_strSwfSubfolder = dialog.m_strSubfolder;
    doc.m_nEmbedMethod = dialog.m_nEmbedMethod;
    if (bChanged)
        doc.SetModifiedFlag(TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CExportSwfHtmlDlg

CString QxExportName(const CString& project)
{
    if (project.IsEmpty())
        return CString();
    // Without a '/' ReverseFind gives -1, so Mid(0) keeps the whole text.
    const CString name = project.Mid(project.ReverseFind('/') + 1);
    // Four characters are a dot and a three-letter extension: "/work/intro.abc" becomes
    // "intro.abc" and then "intro". The max keeps the length from going negative, so a name of
    // four characters or fewer gives an empty result.
    return name.Left(std::max(0, name.GetLength() - 4));
}

// pDoc may be null: the upload list then stays empty, Options does nothing and the file choosers
// are not pointed at a project folder.
CExportSwfHtmlDlg::CExportSwfHtmlDlg(const CString& initialName, CZivDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_strInitialName(initialName), m_pDoc(pDoc)
{
    MapCommand(IDC_SWF_BROWSE, &CExportSwfHtmlDlg::OnBrowseSwf);
    MapCommand(IDC_HTML_BROWSE, &CExportSwfHtmlDlg::OnBrowseHtml);
    MapCommand(IDC_SAME_FOLDER, &CExportSwfHtmlDlg::OnSameFolder);
    MapCommand(IDC_IN_SUBFOLDER, &CExportSwfHtmlDlg::OnInSubfolder);
    MapCommand(IDC_COPY_LIST, &CExportSwfHtmlDlg::OnCopyList);
    MapCommand(IDC_OPTIONS, &CExportSwfHtmlDlg::OnOptions);
    MapCommand(IDC_HELP, &CExportSwfHtmlDlg::OnHelp);
}

void CExportSwfHtmlDlg::BuildControls()
{
    SetTemplate("Export as SWF and HTML", 330, 236);
    AddButton("1. Files", IDC_STATIC, 7, 4, 316, 52, BS_GROUPBOX);
    AddStatic("Swf file:", IDC_STATIC, 14, 18, 44, 8);
    AddEdit(IDC_SWF_PATH, 60, 16, 232, 13, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("...", IDC_SWF_BROWSE, 296, 16, 20, 13);
    AddStatic("Web page:", IDC_STATIC, 14, 36, 44, 8);
    AddEdit(IDC_HTML_PATH, 60, 34, 232, 13, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("...", IDC_HTML_BROWSE, 296, 34, 20, 13);

    AddButton("2. Where the swf file goes", IDC_STATIC, 7, 60, 316, 46, BS_GROUPBOX);
    AddButton("Swf file and web page in same directory", IDC_SAME_FOLDER, 14, 72, 200, 10,
              BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Swf in subdirectory", IDC_IN_SUBFOLDER, 14, 88, 90, 10, BS_AUTORADIOBUTTON);
    AddEdit(IDC_SUBFOLDER, 108, 86, 120, 13, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP);

    AddButton("3. Files that need to be uploaded to server by ftp", IDC_STATIC, 7, 110, 316, 98, BS_GROUPBOX);
    AddEdit(IDC_UPLOAD_LIST, 14, 122, 302, 62, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL);
    AddButton("Copy to Clipboard", IDC_COPY_LIST, 14, 189, 80, 14);

    AddButton("?", IDC_HELP, 7, 215, 16, 14);
    AddButton("Options...", IDC_OPTIONS, 30, 215, 60, 14);
    AddButton("OK", IDOK, 213, 215, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 273, 215, 50, 14);
}

// The two radio buttons share one index: 0 is IDC_SAME_FOLDER, which opens the group with
// WS_GROUP, and 1 is IDC_IN_SUBFOLDER. Their order in BuildControls therefore fixes the meaning of
// m_nSubfolderMode.
void CExportSwfHtmlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SWF_PATH, m_strSwfPath);
    DDX_Text(pDX, IDC_HTML_PATH, m_strHtmlPath);
    DDX_Radio(pDX, IDC_SAME_FOLDER, m_nSubfolderMode);
    DDX_Text(pDX, IDC_SUBFOLDER, m_strSubfolder);
}

BOOL CExportSwfHtmlDlg::OnInitDialog()
{
    QxSetHelpTip(*this, IDC_HELP);
    // The document's subfolder replaces whatever the caller put into the member before opening the
    // dialog. The two paths differ: they are proposed only when both are empty.
    m_strSubfolder = m_pDoc ? m_pDoc->m_strSwfSubfolder : CString();
    m_nSubfolderMode = m_strSubfolder.IsEmpty() ? 0 : 1;
    // Both files are named from the start, beside each other where the
    // project is (else where the author last chose a file, else among his
    // documents), after the project; the author may type others or choose
    // them with "...".
    if (m_strSwfPath.IsEmpty() && m_strHtmlPath.IsEmpty()) {
        CString folder = m_pDoc ? CFileDialog::FolderOf(m_pDoc->GetPathName()) : CString();
        if (folder.IsEmpty())
            folder = CFileDialog::GetLastFolder();
        // The remembered folder may have been removed since, so it is checked on disk before it is
        // used.
        if (folder.IsEmpty() || !SystemPath::IsDirectory(folder))
            folder = UserFolders::DocumentsFolder();
        CString name = m_strInitialName;
        if (name.IsEmpty() && m_pDoc)
            name = m_pDoc->GetTitle();
        if (name.IsEmpty())
            name = "movie";
        // With folder "/work" and name "intro" the proposals are "/work/intro.swf" and
        // "/work/intro.html". The subfolder is not worked into the SWF path, even when the
        // document has one.
        m_strSwfPath = folder + "/" + name + ".swf";
        m_strHtmlPath = folder + "/" + name + ".html";
    }
    // The base class passes the members to the controls, so the paths, the mode and the subfolder
    // must be final by now.
    CDialog::OnInitDialog();
    // The data exchange sets the text of the box but not whether it is enabled, which has to
    // follow the mode separately.
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER))
        pEdit->EnableWindow(m_nSubfolderMode == 1);
    RefreshUploadList();
    return TRUE;
}

void CExportSwfHtmlDlg::StartBesideProject(CFileDialog& dialog) const
{
    if (m_pDoc)
        dialog.SetInitialFolder(CFileDialog::FolderOf(m_pDoc->GetPathName()));
}

void CExportSwfHtmlDlg::OnBrowseSwf()
{
    // Takes over what was typed in the other boxes first, because RefreshUploadList works from the
    // path members.
    UpdateData(TRUE);
    CFileDialog dialog(FALSE, "swf", m_strInitialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Flash Movie (*.swf)|*.swf||", this);
    StartBesideProject(dialog);
    // Cancelling the chooser empties the path and its box; OnOK then refuses to close until a path
    // is given again.
    m_strSwfPath = dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
    if (CWnd* pEdit = GetDlgItem(IDC_SWF_PATH))
        pEdit->SetWindowText(m_strSwfPath);
    RefreshUploadList();
}

void CExportSwfHtmlDlg::OnBrowseHtml()
{
    UpdateData(TRUE);
    // The page goes in the SWF's folder, or in the folder above it when the
    // SWF sits in a subfolder of the page's.
    const int cut = LastSeparator(m_strSwfPath);
    // For "/site/flash/a.swf" the cut is at 11 and the folder is "/site/flash". With the page
    // beside the SWF the chooser is given "/site/flash/".
    const CString swfFolder = cut >= 0 ? m_strSwfPath.Left(cut) : CString();
    m_strInitialName = cut >= 0 ? swfFolder + "/" : CString();
    // With the subfolder "flash" the same path is split once more at 5: the chooser is given
    // "/site/", and the last folder "flash" agrees with the subfolder. The comparison ignores
    // case, and a mismatch only warns; the chooser opens all the same. An empty SWF path has no
    // last folder and so also warns.
    if (m_nSubfolderMode == 1 && !m_strSubfolder.IsEmpty()) {
        const int up = LastSeparator(swfFolder);
        m_strInitialName = up >= 0 ? swfFolder.Left(up + 1) : CString();
        const CString lastFolder = up >= 0 ? swfFolder.Mid(up + 1) : swfFolder;
        if (lastFolder.CompareNoCase(m_strSubfolder) != 0)
            AfxMessageBox("There is an inconsistency which should be corrected. You indicated that the swf file is "
                          "contained in a subdirectory, yet that folder is not present in the path you selected "
                          "for the swf file.",
                          MB_OK);
    }
    CFileDialog dialog(FALSE, "html", m_strInitialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "*.html, *.htm|*.html;*.htm||", this);
    StartBesideProject(dialog);
    m_strHtmlPath = dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
    if (CWnd* pEdit = GetDlgItem(IDC_HTML_PATH))
        pEdit->SetWindowText(m_strHtmlPath);
    RefreshUploadList();
}

void CExportSwfHtmlDlg::OnSameFolder()
{
    // The document takes the choice only after OK.
    m_nSubfolderMode = 0;
    // Member and box are emptied together, so a return to the subfolder choice starts with an
    // empty name.
    m_strSubfolder.Empty();
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER)) {
        pEdit->SetWindowText("");
        pEdit->EnableWindow(FALSE);
    }
    RefreshUploadList();
}

void CExportSwfHtmlDlg::OnInSubfolder()
{
    // The name itself is not read here: RefreshUploadList takes it from the box for the list, and
    // OnOK takes it into the member.
    m_nSubfolderMode = 1;
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER))
        pEdit->EnableWindow(TRUE);
    RefreshUploadList();
}

void CExportSwfHtmlDlg::OnCopyList()
{
    CString text;
    if (CWnd* pList = GetDlgItem(IDC_UPLOAD_LIST))
        pList->GetWindowText(text);
    CopyTextToClipboard(nullptr, text);
}

// The settings are stored in the document as soon as the inner dialog closes with OK, so
// cancelling this dialog afterwards does not take them back.
void CExportSwfHtmlDlg::OnOptions()
{
    if (!m_pDoc || !CHtmlSettingsDlg::EditDocumentSettings(*m_pDoc, this))
        return;
    // The subfolder chosen there is this dialog's too: OK stores this one's.
    m_strSubfolder = m_pDoc->m_strSwfSubfolder;
    m_nSubfolderMode = m_strSubfolder.IsEmpty() ? 0 : 1;
    // Each button is checked when "is the subfolder button" and "mode is 1" agree: in mode 0 that
    // is IDC_SAME_FOLDER, in mode 1 IDC_IN_SUBFOLDER. The controls are set one by one because
    // UpdateData(FALSE) would also write the stored paths over paths typed since.
    for (UINT nID : {IDC_SAME_FOLDER, IDC_IN_SUBFOLDER})
        if (auto* pRadio = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(nID))))
            pRadio->SetCheck((nID == IDC_IN_SUBFOLDER) == (m_nSubfolderMode == 1) ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER)) {
        pEdit->SetWindowText(m_strSubfolder);
        pEdit->EnableWindow(m_nSubfolderMode == 1);
    }
    RefreshUploadList();
}

void CExportSwfHtmlDlg::OnHelp()
{
    CContextHelpDlg help(kExportSwfHtmlHelp, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// The page, the embedding script, the SWF (in its subfolder), and every
// file that the movie's objects load at run time.
void CExportSwfHtmlDlg::RefreshUploadList()
{
    // QxRequiredSwfFiles only appends, so without this each refresh would repeat the earlier
    // lines.
    m_UploadList.RemoveAll();
    CString subfolder;
    // The name comes from the box rather than from m_strSubfolder, which may lag behind the typed
    // text. In mode 0 it stays empty and the list gets no subfolder heading.
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER); pEdit && m_nSubfolderMode == 1)
        pEdit->GetWindowText(subfolder);
    // The list shows bare names; a path without a separator is used whole.
    const CString page = m_strHtmlPath.Mid(LastSeparator(m_strHtmlPath) + 1);
    const CString swf = m_strSwfPath.Mid(LastSeparator(m_strSwfPath) + 1);
    if (m_pDoc)
        QxRequiredSwfFiles(*m_pDoc, page, swf, subfolder, TRUE, TRUE, m_UploadList);
    if (CWnd* pList = GetDlgItem(IDC_UPLOAD_LIST))
        pList->SetWindowText(QxJoinLines(m_UploadList));
}

void CExportSwfHtmlDlg::OnOK()
{
    // A failed exchange keeps the dialog open with nothing decided.
    if (!UpdateData(TRUE))
        return;
    // The caller recognises "beside the page" by the empty name, so text left in the box must not
    // get through.
    if (m_nSubfolderMode != 1)
        m_strSubfolder.Empty();
    if (m_strHtmlPath.IsEmpty()) {
        AfxMessageBox("Html file is blank.", MB_OK);
        return;
    }
    if (m_strSwfPath.IsEmpty()) {
        AfxMessageBox("Swf file is blank.", MB_OK);
        return;
    }
    // Closes directly, as the values were already read above. The document is not changed here;
    // storing the subfolder is left to the caller.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CSwfStatisticsDlg

namespace {

// A KB is 1000 bytes here, rounded to the nearest whole number: 30,000 bytes at ratio 0.4 give 12,
// and 1,400 bytes at ratio 1 give 1. A negative size shows as 0.
int Kilobytes(LONGLONG bytes, double ratio)
{
    return std::max(0, static_cast<int>(std::trunc(static_cast<double>(bytes) * ratio / 1000.0 + 0.5)));
}

} // namespace

CSwfStatisticsDlg::CSwfStatisticsDlg(LONGLONG soundBytes, LONGLONG jpegBytes, LONGLONG scriptBytes,
                                     LONGLONG totalBytes, LONGLONG fileSize, BOOL bPreloader, int version,
                                     CZivDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_nVersion(version), m_pDoc(pDoc)
{
    MapCommand(IDC_VERSION_CHANGE, &CSwfStatisticsDlg::OnChangeVersion);
    // Every kind is shown at its share of the file as written.
    const double ratio = totalBytes > 0 ? static_cast<double>(fileSize) / static_cast<double>(totalBytes) : 1.0;
    // A file of 40,000 bytes from 100,000 counted bytes has the ratio 0.4. When nothing was
    // counted the ratio is 1, which avoids a division by zero.
    m_nSoundKB = Kilobytes(soundBytes, ratio);
    m_nJpegKB = Kilobytes(jpegBytes, ratio);
    m_nScriptsKB = Kilobytes(scriptBytes, ratio);
    // Vectors are not measured but are what remains of the total, so a kind newly split off must
    // also be subtracted here.
    m_nVectorsKB = Kilobytes(totalBytes - soundBytes - jpegBytes - scriptBytes, ratio);
    // Sums the rounded figures so that the rows add up as shown, which can differ from the rounded
    // file size: three kinds of 1,400 bytes show 1 each and a total of 3, though 4,200 bytes round
    // to 4.
    m_nTotalKB = m_nSoundKB + m_nJpegKB + m_nScriptsKB + m_nVectorsKB;
    m_strPreloader = bPreloader ? "Yes" : "No";
}

void CSwfStatisticsDlg::BuildControls()
{
    SetTemplate("SWF File Statistics", 170, 150);
    struct Row { const char* label; UINT id; };
    const Row rows[] = {{"Sound", IDC_SOUND}, {"Jpeg", IDC_JPEG}, {"Scripts", IDC_SCRIPTS},
                        {"Vectors", IDC_VECTORS}, {"Total", IDC_TOTAL}};
    // Rows are 17 units apart: the five sizes start at 9, 26, 43, 60 and 77, the preloader at 94
    // and the version at 111. The OK button stands at a fixed 129, so another row would need it
    // and the dialog height moved.
    int y = 9;
    for (const Row& row : rows) {
        AddStatic(row.label, IDC_STATIC, 10, y + 2, 50, 8);
        AddEdit(row.id, 64, y, 56, 13, ES_READONLY | WS_BORDER);
        AddStatic("KB", IDC_STATIC, 124, y + 2, 20, 8);
        y += 17;
    }
    AddStatic("Preloader", IDC_STATIC, 10, y + 2, 50, 8);
    AddEdit(IDC_PRELOADER, 64, y, 56, 13, ES_READONLY | WS_BORDER);
    y += 17;
    AddStatic("Version", IDC_STATIC, 10, y + 2, 50, 8);
    AddEdit(IDC_VERSION, 64, y, 56, 13, ES_READONLY | WS_BORDER);
    if (m_pDoc)
        AddButton("Change...", IDC_VERSION_CHANGE, 124, y, 40, 13);
    // Carries no default style, which is left to the hidden button below; with it, Enter would
    // close the dialog.
    AddButton("OK", IDOK, 60, 129, 50, 14);
    CButton* pEnter = AddButton("Button1", IDC_ENTER, 146, 2, 21, 8, BS_DEFPUSHBUTTON);
    pEnter->ShowWindow(SW_HIDE);
}

void CSwfStatisticsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SOUND, m_nSoundKB);
    DDX_Text(pDX, IDC_JPEG, m_nJpegKB);
    DDX_Text(pDX, IDC_SCRIPTS, m_nScriptsKB);
    DDX_Text(pDX, IDC_VECTORS, m_nVectorsKB);
    DDX_Text(pDX, IDC_TOTAL, m_nTotalKB);
    DDX_Text(pDX, IDC_PRELOADER, m_strPreloader);
    DDX_Text(pDX, IDC_VERSION, m_nVersion);
}

// Changes the document at once, whatever closes this dialog later. The sizes shown stay those of
// the file already measured.
void CSwfStatisticsDlg::OnChangeVersion()
{
    if (!m_pDoc)
        return;
    const int proposed = m_pDoc->GetMinimumSwfVersion();
    CFlashVersion chooser(proposed, m_pDoc->m_nSwfVersion, this);
    if (chooser.DoModal() != IDOK)
        return;
    // 0 is the automatic choice, 1 to 6 the versions 5 to 10; a list with
    // nothing chosen keeps the version as it is.
    const int chosen = chooser.m_nSelected;
    if (chosen < 0 || chosen > 6)
        return;
    // Entry 3 gives version 7 and entry 6 gives version 10. Automatic is kept in the document as
    // -1, not as the version it currently leads to.
    const int version = chosen == 0 ? -1 : chosen + 4;
    // Compared before QxChangeSwfVersion is called, while the document still holds its earlier
    // choice.
    if (version != m_pDoc->m_nSwfVersion)
        m_pDoc->SetModifiedFlag(TRUE);
    QxChangeSwfVersion(*m_pDoc, version, proposed);
    // For the automatic choice the box shows the proposed version, since -1 would mean nothing to
    // the reader.
    m_nVersion = chosen == 0 ? proposed : version;
    SetDlgItemInt(IDC_VERSION, m_nVersion);
}

// ---------------------------------------------------------------------------
// COnionSkinningDlg

COnionSkinningDlg::COnionSkinningDlg(BOOL bOn, int nBefore, int nAfter, CWnd* pParent)
    : CDialog(IDD, pParent), m_bOnionSkinning(bOn ? 1 : 0), m_nFramesBefore(nBefore), m_nFramesAfter(nAfter)
{
    MapCommand(IDC_ONION, &COnionSkinningDlg::OnToggle);
    // Both edits and both arrow pairs share one handler of each kind; the control ID passed along
    // tells which count is meant.
    for (const UINT nEdit : {IDC_BEFORE, IDC_AFTER}) {
        AddCommandEntry(EN_CHANGE, nEdit, nEdit, [this](UINT nID) { OnCountTyped(nID); });
        const UINT nSpin = nEdit == IDC_BEFORE ? IDC_BEFORE_SPIN : IDC_AFTER_SPIN;
        AddCommandEntry(UDN_DELTAPOS, nSpin, nSpin, [this](UINT nID) { OnCountStepped(nID); });
    }
}

void COnionSkinningDlg::BuildControls()
{
    SetTemplate("Onion Skinning Properties", 200, 84);
    AddButton("Onion Skinning", IDC_ONION, 10, 8, 100, 10, BS_AUTOCHECKBOX);
    AddStatic("Number of frames before current frame", IDC_STATIC, 10, 26, 140, 8);
    AddEdit(IDC_BEFORE, 152, 24, 36, 13, ES_NUMBER | WS_BORDER);
    AddStatic("Number of frames after current frame", IDC_STATIC, 10, 44, 140, 8);
    AddEdit(IDC_AFTER, 152, 42, 36, 13, ES_NUMBER | WS_BORDER);
    // The arrows at the right edge of each count.
    for (auto [pSpin, nID, y] : {std::tuple{&m_spinBefore, IDC_BEFORE_SPIN, 24}, {&m_spinAfter, IDC_AFTER_SPIN, 42}}) {
        // The arrows start at 188, where the edits end (152 + 36). They are created directly
        // rather than through an Add function, so their rectangle is converted from dialog units
        // first.
        CRect rc(188, y, 198, y + 13);
        MapDialogRect(&rc);
        pSpin->Create(WS_CHILD | WS_VISIBLE, rc, this, nID);
    }
    AddButton("OK", IDOK, 84, 64, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 140, 64, 50, 14);
}

// Each range check directly follows the exchange of its own count. It also catches typed counts
// above 255, which OnCountTyped lets through.
void COnionSkinningDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ONION, m_bOnionSkinning);
    DDX_Text(pDX, IDC_BEFORE, m_nFramesBefore);
    DDV_MinMaxInt(pDX, m_nFramesBefore, 0, 255);
    DDX_Text(pDX, IDC_AFTER, m_nFramesAfter);
    DDV_MinMaxInt(pDX, m_nFramesAfter, 0, 255);
}

BOOL COnionSkinningDlg::OnInitDialog()
{
    // Values from the caller are brought into range before they are shown, so the dialog never
    // opens with a count that its own check would refuse: 300 becomes 255.
    m_nFramesBefore = std::clamp(m_nFramesBefore, 0, 255);
    m_nFramesAfter = std::clamp(m_nFramesAfter, 0, 255);
    CDialog::OnInitDialog();
    // The range goes first so that a position such as 200 lies within it when set.
    m_spinBefore.SetRange(0, 255);
    m_spinBefore.SetBuddy(GetDlgItem(IDC_BEFORE));
    m_spinBefore.SetPos(m_nFramesBefore);
    m_spinAfter.SetRange(0, 255);
    m_spinAfter.SetBuddy(GetDlgItem(IDC_AFTER));
    m_spinAfter.SetPos(m_nFramesAfter);
    EnableCounts();
    return TRUE;
}

void COnionSkinningDlg::OnCountTyped(UINT nEdit)
{
    // The dialog's own writes to the box must not be handled as typing, or a correction would call
    // this handler again from within itself.
    if (m_bWriting)
        return;
    CString text;
    GetDlgItemText(nEdit, text);
    // An empty box or one without a leading number reads as 0. The text is then left alone, so the
    // author can clear the box and type a new number; only a negative count is rewritten, "-5" as
    // "0".
    int n = std::atoi(text);
    if (n < 0) {
        n = 0;
        m_bWriting = TRUE;
        SetDlgItemText(nEdit, "0");
        m_bWriting = FALSE;
    }
    CountOf(nEdit) = n;
    (nEdit == IDC_BEFORE ? m_spinBefore : m_spinAfter).SetPos(n);
}

void COnionSkinningDlg::OnCountStepped(UINT nSpin)
{
    const UINT nEdit = nSpin == IDC_BEFORE_SPIN ? IDC_BEFORE : IDC_AFTER;
    CSpinButtonCtrl& spin = nSpin == IDC_BEFORE_SPIN ? m_spinBefore : m_spinAfter;
    CString text;
    GetDlgItemText(nEdit, text);
    // Steps from the text in the box, so a count just typed is the starting point. At 255 a step
    // up stays at 255, at 0 a step down stays at 0, and a typed 300 stepped down by 1 becomes 255.
    const int n = std::clamp(std::atoi(text) + spin.GetLastDelta(), 0, 255);
    CString number;
    number.Format("%d", n);
    m_bWriting = TRUE;
    SetDlgItemText(nEdit, number);
    m_bWriting = FALSE;
    // OnCountTyped ignored the write above because of m_bWriting, so the member has to be set
    // here.
    CountOf(nEdit) = n;
}

// Reads the check box alone; a full UpdateData would also run the range checks on a count still
// being typed.
void COnionSkinningDlg::OnToggle()
{
    if (auto* pCheck = dynamic_cast<CButton*>(GetDlgItem(IDC_ONION)))
        m_bOnionSkinning = pCheck->GetCheck() == BST_CHECKED;
    EnableCounts();
}

// Disabling leaves the counts as they are, so switching onion skinning on again brings the same
// numbers back.
void COnionSkinningDlg::EnableCounts()
{
    for (UINT id : {IDC_BEFORE, IDC_AFTER})
        if (CWnd* pEdit = GetDlgItem(id))
            pEdit->EnableWindow(m_bOnionSkinning != 0);
    // The arrows are members of the dialog and exist before their windows do, hence the handle
    // check.
    for (CSpinButtonCtrl* pSpin : {&m_spinBefore, &m_spinAfter})
        if (pSpin->GetSafeHwnd())
            pSpin->EnableWindow(m_bOnionSkinning != 0);
}
