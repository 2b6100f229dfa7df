#include "app/AddMovieToPage.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/PublishDlgs.h"
#include "app/WebPageCodeDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/TextFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kInsertHelp = 4477;     // "Context Help\\addswftopage.htm"
constexpr UINT kMethodsHelp = 4495;    // "Context Help\\addwebpa.htm"
constexpr UINT kCmdAddToPageMethods = 33149;
constexpr UINT kCmdPasteToHtml = 33148;
constexpr UINT kCmdInsertIntoPage = 32990;

CString FolderOf(const CString& path)
{
    const int cut = path.ReverseFind('/');
    return cut >= 0 ? path.Left(cut + 1) : CString();
}

CString NameOf(const CString& path)
{
    return path.Mid(path.ReverseFind('/') + 1);
}

void SetCheck(CWnd& dialog, UINT nID, BOOL bOn)
{
    if (auto* pButton = dynamic_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(nID))))
        pButton->SetCheck(bOn ? BST_CHECKED : BST_UNCHECKED);
}

BOOL IsChecked(CWnd& dialog, UINT nID)
{
    auto* pButton = dynamic_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(nID)));
    return pButton && pButton->GetCheck() == BST_CHECKED;
}

void Enable(CWnd& dialog, UINT nID, BOOL bOn)
{
    if (CWnd* pControl = dialog.GetDlgItem(static_cast<int>(nID)))
        pControl->EnableWindow(bOn);
}

void SetText(CWnd& dialog, UINT nID, const CString& text)
{
    if (CWnd* pControl = dialog.GetDlgItem(static_cast<int>(nID)))
        pControl->SetWindowText(text);
}

} // namespace

// ---------------------------------------------------------------------------
// CAddToPageMethods

CAddToPageMethods::CAddToPageMethods(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_HELP, [this] {
        CContextHelpDlg help(kMethodsHelp, CContextHelpDlg::IDD, this);
        help.DoModal();
    });
}

void CAddToPageMethods::BuildControls()
{
    SetTemplate("Add to Existing Web Page", 250, 86);
    AddButton("Select Method for Adding to Web Page", IDC_STATIC, 7, 4, 236, 48, BS_GROUPBOX);
    AddButton("Replace an image with the animation or add to top", IDC_INSERT, 14, 18, 220, 10,
              BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Copy/paste code to existing web page", IDC_PASTE, 14, 34, 220, 10, BS_AUTORADIOBUTTON);
    AddButton("?", IDC_HELP, 7, 64, 16, 14);
    AddButton("Next ...", IDOK, 133, 64, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 193, 64, 50, 14);
}

void CAddToPageMethods::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, static_cast<int>(IDC_INSERT), m_nMethod);
}

BOOL CAddToPageMethods::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxSetHelpTip(*this, IDC_HELP);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CAddMovieToHTML

CAddMovieToHTML::CAddMovieToHTML(CZivDoc& doc, CWnd* pParent)
    : CDialog(IDD, pParent), m_bLoop(doc.m_bLoop ? 1 : 0), m_bTransparent(doc.m_bWindowModeTransparent ? 1 : 0),
      m_bAllowFullScreen(doc.m_bAllowFullScreen ? 1 : 0), m_Doc(doc)
{
    MapCommand(IDC_PAGE_BROWSE, &CAddMovieToHTML::OnBrowsePage);
    MapCommand(IDC_SWF_BROWSE, &CAddMovieToHTML::OnBrowseSwf);
    MapCommand(IDC_CREATE_SWF, &CAddMovieToHTML::OnCreateSwfCheck);
    MapCommand(IDC_AT_TOP, [this] { OnLayout(0); });
    MapCommand(IDC_REPLACE, [this] { OnLayout(1); });
    AddCommandEntry(CBN_SELCHANGE, IDC_IMAGES, IDC_IMAGES, [this](UINT) { OnSelectImage(); });
    for (UINT nID : {IDC_LOOP, IDC_TRANSPARENT, IDC_FULL_SCREEN})
        MapCommand(nID, [this, nID] { OnOption(nID); });
    MapCommand(IDC_SAME_FOLDER, &CAddMovieToHTML::OnSameFolder);
    MapCommand(IDC_IN_SUBFOLDER, &CAddMovieToHTML::OnInSubfolder);
    AddCommandEntry(EN_CHANGE, IDC_SUBFOLDER, IDC_SUBFOLDER, [this](UINT) { OnSubfolderChange(); });
    MapCommand(IDC_ADVANCED, &CAddMovieToHTML::OnAdvanced);
    MapCommand(IDC_COPY_LIST, &CAddMovieToHTML::OnCopyList);
    MapCommand(IDC_HELP, &CAddMovieToHTML::OnHelp);
    MapCommand(IDC_TEST, &CAddMovieToHTML::OnTest);
    MapCommand(IDC_ENTER, [] {});
}

CAddMovieToHTML::~CAddMovieToHTML()
{
    DeletePreview();
}

void CAddMovieToHTML::BuildControls()
{
    // Inside the wizard's page the controls fill the page, which moves on.
    SetTemplate("Add Flash Movie to Existing Web Page", 346, 286,
                m_bEmbedded ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_CAPTION | WS_SYSMENU);
    AddButton("1. Select existing web page", IDC_STATIC, 7, 4, 332, 62, BS_GROUPBOX);
    AddStatic("Web page", IDC_STATIC, 14, 18, 40, 8);
    AddEdit(IDC_PAGE_PATH, 60, 16, 248, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_PAGE_BROWSE, 312, 16, 20, 13);
    AddButton("Swf file and web page in same directory", IDC_SAME_FOLDER, 14, 34, 200, 10,
              BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Swf in subdirectory", IDC_IN_SUBFOLDER, 14, 49, 90, 10, BS_AUTORADIOBUTTON);
    AddEdit(IDC_SUBFOLDER, 108, 47, 100, 13, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP);
    AddStatic("Example: graphics", IDC_STATIC, 214, 49, 100, 8);

    AddButton("2. Select Flash movie", IDC_STATIC, 7, 70, 332, 46, BS_GROUPBOX);
    AddButton("Create Flash movie (.swf file) from current animation", IDC_CREATE_SWF, 14, 82, 240, 10,
              BS_AUTOCHECKBOX);
    AddStatic("Flash movie", IDC_STATIC, 14, 99, 44, 8);
    AddEdit(IDC_SWF_PATH, 60, 97, 248, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_SWF_BROWSE, 312, 97, 20, 13);

    AddButton("3. Select layout", IDC_STATIC, 7, 120, 332, 46, BS_GROUPBOX);
    AddButton("Animation inserts at top of web page", IDC_AT_TOP, 14, 132, 200, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Animation replaces web page image ", IDC_REPLACE, 14, 148, 136, 10, BS_AUTORADIOBUTTON);
    AddComboBox(IDC_IMAGES, 152, 146, 180, 80);

    AddButton("4. Select options", IDC_STATIC, 7, 170, 332, 28, BS_GROUPBOX);
    AddButton("Movie loops", IDC_LOOP, 14, 182, 60, 10, BS_AUTOCHECKBOX | WS_GROUP);
    AddButton("Transparent background", IDC_TRANSPARENT, 80, 182, 100, 10, BS_AUTOCHECKBOX);
    AddButton("Allow full screen", IDC_FULL_SCREEN, 184, 182, 80, 10, BS_AUTOCHECKBOX);
    AddButton("Advanced...", IDC_ADVANCED, 276, 180, 56, 14);

    AddButton("5. Files that need to be uploaded to server by ftp", IDC_STATIC, 7, 202, 332, 58, BS_GROUPBOX);
    AddEdit(IDC_UPLOAD_LIST, 14, 214, 240, 40, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL);
    AddButton("Copy to Clipboard", IDC_COPY_LIST, 260, 214, 72, 14);

    AddButton("?", IDC_HELP, 7, 266, 16, 14);
    AddButton("Test", IDC_TEST, 176, 266, 50, 14);
    AddButton("Save As...", IDC_SAVE_AS, 232, 266, 50, 14);
    if (!m_bEmbedded)
        AddButton("Cancel", IDCANCEL, 289, 266, 50, 14);
    CButton* pEnter = AddButton("", IDC_ENTER, 330, 2, 8, 8, BS_DEFPUSHBUTTON);
    pEnter->ShowWindow(SW_HIDE);
}

BOOL CAddMovieToHTML::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxSetHelpTip(*this, IDC_HELP);
    SetCheck(*this, IDC_AT_TOP, TRUE);
    SetCheck(*this, IDC_LOOP, m_bLoop);
    SetCheck(*this, IDC_TRANSPARENT, m_bTransparent);
    SetCheck(*this, IDC_FULL_SCREEN, m_bAllowFullScreen);
    m_strSubfolder = m_Doc.m_strSwfSubfolder;
    m_nSubfolderMode = m_strSubfolder.IsEmpty() ? 0 : 1;
    SetCheck(*this, IDC_SAME_FOLDER, m_nSubfolderMode == 0);
    SetCheck(*this, IDC_IN_SUBFOLDER, m_nSubfolderMode == 1);
    SetText(*this, IDC_SUBFOLDER, m_strSubfolder);
    Enable(*this, IDC_SUBFOLDER, m_nSubfolderMode == 1);
    UpdateControls();
    return TRUE;
}

void CAddMovieToHTML::UpdateControls()
{
    const BOOL bBoth = !m_strPagePath.IsEmpty() && !m_strSwfPath.IsEmpty();
    Enable(*this, IDC_TEST, bBoth);
    Enable(*this, IDC_SAVE_AS, bBoth);
    Enable(*this, IDC_IMAGES, m_nLayout == 1);
}

void CAddMovieToHTML::DeletePreview()
{
    if (m_strPreviewPath.IsEmpty())
        return;
    SafeFile::Remove(m_strPreviewPath);
    m_strPreviewPath.Empty();
}

void CAddMovieToHTML::OnBrowsePage()
{
    DeletePreview();
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxLoadStringOr(2728, "*.html, *.htm|*.html;*.htm||"), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strPagePath = dialog.GetPathName();
    m_strHtmlFileName = NameOf(m_strPagePath);
    SetText(*this, IDC_PAGE_PATH, m_strPagePath);
    // A page that cannot be used leaves nothing to write into: the page of
    // an earlier choice is never written under this one's name.
    m_bPageLoaded = 0;
    BOOL bRead = FALSE, bBody = FALSE;
    CAuthorPage page;
    if (!page.Read(m_strPagePath, &bRead, &bBody)) {
        if (!bRead)
            QxReportCouldNotOpen(m_strPagePath);
        else if (!bBody)
            AfxMessageBox(AfxLoadStringOr(2473, "Can't find BODY tag."), MB_OK);
        UpdateControls();
        return;
    }
    m_Page = std::move(page);
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_IMAGES))) {
        pList->ResetContent();
        for (const PageImage& image : m_Page.Images())
            pList->AddString(image.name);
        if (!m_Page.Images().empty())
            pList->SetCurSel(0);
    }
    m_nImage = m_Page.Images().empty() ? -1 : 0;
    if (m_Page.Images().empty() && m_nLayout == 1)
        OnLayout(0);
    m_bPageLoaded = 1;
    CreateSwf();
    UpdateControls();
}

void CAddMovieToHTML::OnBrowseSwf()
{
    CFileDialog dialog(TRUE, "swf", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       AfxLoadStringOr(2722, "Flash Movie (*.swf)|*.swf||"), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strSwfPath = dialog.GetPathName();
    m_strSwfFileName = NameOf(m_strSwfPath);
    m_bSwfFromAnimation = 0;
    SetText(*this, IDC_SWF_PATH, m_strSwfPath);
    RefreshUploadList();
    UpdateControls();
}

void CAddMovieToHTML::OnCreateSwfCheck()
{
    m_bCreateSwf = IsChecked(*this, IDC_CREATE_SWF) ? 1 : 0;
    CreateSwf();
}

void CAddMovieToHTML::CreateSwf()
{
    if (!m_bCreateSwf || !m_bPageLoaded)
        return;
    if (!QxCreateSwfFile(m_Doc, *this, IDC_SWF_PATH, m_strSwfPath, m_strSwfFileName))
        return;
    m_bSwfFromAnimation = 1;
    RefreshUploadList();
    UpdateControls();
}

void CAddMovieToHTML::OnLayout(int nLayout)
{
    // Without images the movie can only go at the top.
    if (nLayout == 1 && m_Page.Images().empty())
        nLayout = 0;
    m_nLayout = nLayout;
    SetCheck(*this, IDC_AT_TOP, nLayout == 0);
    SetCheck(*this, IDC_REPLACE, nLayout == 1);
    UpdateControls();
}

void CAddMovieToHTML::OnSelectImage()
{
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_IMAGES)))
        m_nImage = pList->GetCurSel();
}

void CAddMovieToHTML::OnOption(UINT nID)
{
    const int bOn = IsChecked(*this, nID) ? 1 : 0;
    // "Movie loops" is the page's: the project's Loop Movie (Play menu)
    // stays as the author set it.
    if (nID == IDC_LOOP) {
        m_bLoop = bOn;
        return;
    }
    if (nID == IDC_TRANSPARENT)
        m_Doc.m_bWindowModeTransparent = m_bTransparent = bOn;
    else
        m_Doc.m_bAllowFullScreen = m_bAllowFullScreen = bOn;
    m_Doc.SetModifiedFlag(TRUE);
}

void CAddMovieToHTML::OnSameFolder()
{
    m_nSubfolderMode = 0;
    m_strSubfolder.Empty();
    SetText(*this, IDC_SUBFOLDER, "");
    Enable(*this, IDC_SUBFOLDER, FALSE);
    m_Doc.m_strSwfSubfolder.Empty();
    RefreshUploadList();
}

void CAddMovieToHTML::OnInSubfolder()
{
    m_nSubfolderMode = 1;
    Enable(*this, IDC_SUBFOLDER, TRUE);
}

void CAddMovieToHTML::OnSubfolderChange()
{
    CString text;
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER))
        pEdit->GetWindowText(text);
    m_strSubfolder = text;
    m_Doc.m_strSwfSubfolder = text;
    RefreshUploadList();
}

void CAddMovieToHTML::OnAdvanced()
{
    if (!CHtmlSettingsDlg::EditDocumentSettings(m_Doc, this))
        return;
    m_bLoop = m_Doc.m_bLoop ? 1 : 0;
    m_bTransparent = m_Doc.m_bWindowModeTransparent ? 1 : 0;
    m_bAllowFullScreen = m_Doc.m_bAllowFullScreen ? 1 : 0;
    SetCheck(*this, IDC_LOOP, m_bLoop);
    SetCheck(*this, IDC_TRANSPARENT, m_bTransparent);
    SetCheck(*this, IDC_FULL_SCREEN, m_bAllowFullScreen);
    RefreshUploadList();
}

void CAddMovieToHTML::RefreshUploadList()
{
    QxShowUploadList(*this, IDC_UPLOAD_LIST, m_Doc, m_strHtmlFileName, m_strSwfFileName,
                     m_nSubfolderMode == 1 ? m_strSubfolder : CString(), m_bSwfFromAnimation, TRUE);
}

void CAddMovieToHTML::OnCopyList()
{
    CString text;
    if (CWnd* pList = GetDlgItem(IDC_UPLOAD_LIST))
        pList->GetWindowText(text);
    CopyTextToClipboard(nullptr, text);
}

void CAddMovieToHTML::OnHelp()
{
    CContextHelpDlg help(kInsertHelp, CContextHelpDlg::IDD, this);
    help.DoModal();
}

BOOL CAddMovieToHTML::CheckPaths()
{
    if (m_strPagePath.IsEmpty() || !m_bPageLoaded) {
        AfxMessageBox(AfxLoadStringOr(3851, "Web page file is missing."), MB_OK);
        return FALSE;
    }
    if (m_strSwfPath.IsEmpty()) {
        AfxMessageBox(AfxLoadStringOr(3852, "Swf file is missing."), MB_OK);
        return FALSE;
    }
    return TRUE;
}

CString CAddMovieToHTML::ChangedPage()
{
    // The box's subfolder is the one the page uses.
    OnSubfolderChange();
    const SwfEmbedValues values = SwfEmbedValuesFor(m_Doc, m_strSwfPath, ReadSwfMovieFacts(m_strSwfPath));
    // The page's code loops as the window's box says, for this page only.
    const int projectLoop = m_Doc.m_bLoop;
    m_Doc.m_bLoop = m_bLoop;
    const CString page = InsertMovieIntoPage(
        m_Doc, m_Page, m_nLayout == 1 ? MovieLayout::ReplaceImage : MovieLayout::AtTop, m_nImage, values);
    m_Doc.m_bLoop = projectLoop;
    return page;
}

void CAddMovieToHTML::OnTest()
{
    if (!CheckPaths())
        return;
    const CString folder = FolderOf(m_strPagePath);
    m_strPreviewPath = folder + "~test.html";
    m_Doc.CopyHtmlEmbedScript(folder.IsEmpty() ? CString(".") : folder.Left(folder.GetLength() - 1));
    const CString changed = ChangedPage();
    if (changed.IsEmpty()) {
        m_strPreviewPath.Empty();
        return;
    }
    // The trial plays the movie with the player the previews use; the
    // author's page itself gets the embedding alone.
    const CString page = QxWithPreviewPlayer(changed, folder.IsEmpty() ? CString(".") : folder.Left(folder.GetLength() - 1));
    if (!WriteChangedPage(m_strPreviewPath, page, FALSE)) {
        ReportLastError(m_strPreviewPath);
        AfxMessageBox(AfxLoadStringOr(2007, "Could not create the file"), MB_OK);
        m_strPreviewPath.Empty();
        return;
    }
    // The author's choice of browser: the desktop's (through the local
    // server), or the program's own window over the main window.
    QxShowTestPage(m_strPreviewPath, m_Doc.CommandFrame());
}

void CAddMovieToHTML::OnOK()
{
    if (!CheckPaths())
        return;
    DeletePreview();
    CFileDialog dialog(FALSE, "html", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxLoadStringOr(2728, "*.html, *.htm|*.html;*.htm||"), this);
    if (dialog.DoModal() == IDOK) {
        const CString target = dialog.GetPathName();
        m_strHtmlFileName = NameOf(target);
        const CString folder = FolderOf(target);
        m_Doc.CopyHtmlEmbedScript(folder.IsEmpty() ? CString(".") : folder.Left(folder.GetLength() - 1));
        const CString page = ChangedPage();
        if (!page.IsEmpty() && !WriteChangedPage(target, page, target == m_strPagePath)) {
            // The author's page is as it was: nothing claims it was saved.
            ReportLastError(target);
            AfxMessageBox(AfxLoadStringOr(2007, "Could not create the file"), MB_OK);
            return;
        }
    }
    // The wizard's page stays for the next steps.
    if (!m_bEmbedded)
        EndDialog(IDOK);
}

void CAddMovieToHTML::OnCancel()
{
    DeletePreview();
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------
// The commands

void QxMapAddToPageCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdAddToPageMethods, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CAddToPageMethods methods(doc.CommandFrame());
        if (methods.DoModal() != IDOK)
            return;
        if (CMainFrame* pFrame = doc.CommandFrame())
            pFrame->PostMessage(WM_COMMAND, methods.m_nMethod == 1 ? kCmdPasteToHtml : kCmdInsertIntoPage, 0);
    });
    map.MapCommand(kCmdInsertIntoPage, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CAddMovieToHTML dialog(doc);
        dialog.DoModal();
    });
    for (UINT nID : {kCmdAddToPageMethods, kCmdInsertIntoPage})
        map.MapUpdate(nID, &CZivDoc::OnUpdateMovieWideCommand);
}
