/*
 * Produces HTML that embeds a SWF and lets the user copy it, try it in a browser and see which
 * files to upload. Three modal dialogs do this: one for iframe code around a URL, one for embed
 * code around a local SWF, and one that just lists the files to host. They share the helpers at
 * the top for choosing or exporting the SWF, filling the upload list and showing a trial page. In
 * the two code dialogs the chosen kind (0, 1 or 2) drives everything: a change of kind or input
 * runs CodeOfKind again and replaces the code box. QxMapWebPageCommands ties the dialogs to the
 * document's commands.
 */
#include "app/WebPageCodeDlgs.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/PublishDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/InfoAskAgain.h"
#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "common/TextFile.h"
#include "model/dialogs/SwfAddressDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "publish/SwfEmbedCode.h"

#include <algorithm>

namespace {

constexpr UINT kCodeHelp = 4494;   // "Context Help\\addcodetopage.htm"

void SetText(CWnd& dialog, UINT nID, const CString& text)
{
    // A control that does not exist is skipped silently, so callers need no check of their own.
    if (CWnd* pControl = dialog.GetDlgItem(static_cast<int>(nID)))
        pControl->SetWindowText(text);
}

// Reads the box as it stands, including what the user has typed since the last data exchange. A
// missing control gives an empty string.
CString ControlText(CWnd& dialog, UINT nID)
{
    CString text;
    if (CWnd* pControl = dialog.GetDlgItem(static_cast<int>(nID)))
        pControl->GetWindowText(text);
    return text;
}

// Checks the radio of the group and unchecks the others.
void CheckRadio(CWnd& dialog, std::initializer_list<UINT> group, UINT nChecked)
{
    for (UINT nID : group)
        if (auto* pButton = dynamic_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(nID))))
            pButton->SetCheck(nID == nChecked ? BST_CHECKED : BST_UNCHECKED);
}

// The trial page of a window that works on no page of the author's: in the
// play folder, or in the temporary folder while there is none.
CString TrialPageBesidePlayer(const CZivDoc& doc)
{
    CString folder = doc.m_strWorkFolder;
    if (folder.IsEmpty())
        if (const CZivApp* pApp = QxGetZivApp())
            folder = pApp->m_strTempFolder;
    if (folder.IsEmpty())
        folder = CZivProject::GetTempFileFolder();
    // The slash is added only to a folder that is not empty; with no folder at all the result is
    // the relative name "~test.html" and not a path at the root.
    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    return folder + "~test.html";
}

// The trial of iframe code: a browser plays no SWF that an iframe opens by
// its address, so each iframe of the page with an address gets a document
// of its own in srcdoc (which a browser shows in its place, the address
// staying as written): the previews' player, loaded as on the trial page
// in the page's folder (srcdoc resolves against the page's address), and
// the movie at that address, filling the iframe.
CString WithFramedMoviesPlayed(const CString& page, const CString& pageFolder)
{
    // The search runs on a lower-case copy so that tags match in either case. Its positions are
    // used on the original page, from which the text is taken, so an address keeps its capitals.
    CString lower = page;
    lower.MakeLower();
    CString out;
    int at = 0;
    for (int tag = lower.Find("<iframe ", at); tag >= 0; tag = lower.Find("<iframe ", at)) {
        const int end = lower.Find('>', tag);
        // The 6 added to src is the length of the searched text, its leading space included. In
        // <iframe src="a.swf"> src is 7 and srcEnd 18, so the address starts at 13 and is 18 - 7 -
        // 6 = 5 characters long. A closing quote beyond the tag's end means that the src found is
        // not this tag's.
        const int src = lower.Find(" src=\"", tag);
        const int srcEnd = src >= 0 ? lower.Find('"', src + 6) : -1;
        if (end < 0 || src < 0 || srcEnd < 0 || srcEnd > end)
            break;
        const CString frame = "<!DOCTYPE html>\r\n<html style=\"height:100%\"><head>\r\n" +
                              QxPreviewPlayerScriptFor(pageFolder) +
                              "\r\n</head><body style=\"margin:0;height:100%;overflow:hidden\">\r\n<embed src=\"" +
                              page.Mid(src + 6, srcEnd - src - 6) +
                              "\" type=\"application/x-shockwave-flash\" width=\"100%\" height=\"100%\">\r\n"
                              "</body></html>";
        // This is the position just past "<iframe", 7 characters. The new attribute goes in there,
        // ahead of those already written, and the next search starts there, so it cannot find the
        // same tag twice. The inner document is escaped because its own quotes would otherwise end
        // the srcdoc attribute.
        const int name = tag + 7;
        out += page.Mid(at, name - at) + " srcdoc=\"" + QxEscapeHtml(frame) + "\"";
        at = name;
    }
    return out + page.Mid(at);
}

} // namespace

// Adds the preview player to the text, writes the page to path and opens it, through the served
// variant when bServed is set. FALSE means that the page could not be written, and then no browser
// is opened.
BOOL QxShowTrialPage(const CString& path, const CString& text, CWnd* pOwner, BOOL bServed)
{
    // Without a slash ReverseFind gives -1; the max turns that into 0 and so into an empty folder
    // name.
    const CString folder = path.Left(std::max(0, path.ReverseFind('/')));
    if (!QxWritePreviewPage(path, QxWithPreviewPlayer(text, folder) + "\r\n"))
        return FALSE;
    if (bServed)
        QxShowServedTestPage(path, pOwner);
    else
        QxShowTestPage(path, pOwner);
    return TRUE;
}

// Lets the user pick an existing SWF and puts its path in the box. On Cancel the box and both
// output strings keep their values, so an earlier choice stays in force.
BOOL QxChooseSwfFile(CWnd& dialog, UINT nPathBox, CString& path, CString& fileName)
{
    CFileDialog chooser(TRUE, "swf", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                        AfxLoadStringOr(2722, "Flash Movie (*.swf)|*.swf||"), &dialog);
    if (chooser.DoModal() != IDOK)
        return FALSE;
    path = chooser.GetPathName();
    // For "/site/intro.swf" the last slash is at 5, so the name is "intro.swf". With no slash, -1
    // + 1 = 0 takes the whole path.
    fileName = path.Mid(path.ReverseFind('/') + 1);
    // The chooser's filter does not stop a user from typing another name, so the extension is
    // checked here, with case ignored: "A.SWF" passes.
    if (path.Right(4).CompareNoCase(".swf") != 0) {
        path.Empty();
        SetText(dialog, nPathBox, "");
        AfxMessageBox("Not a swf file.", MB_OK);
        return FALSE;
    }
    SetText(dialog, nPathBox, path);
    return TRUE;
}

// Asks for a file name, exports the current movie there and then shows the path. If the user
// cancels or the export fails, the box and both output strings stay as they were.
BOOL QxCreateSwfFile(CZivDoc& doc, CWnd& dialog, UINT nPathBox, CString& path, CString& fileName)
{
    CFileDialog chooser(FALSE, "swf", QxExportName(doc.GetPathName()), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        AfxLoadStringOr(2722, "Flash Movie (*.swf)|*.swf||"), &dialog);
    if (chooser.DoModal() != IDOK)
        return FALSE;
    const CString chosen = chooser.GetPathName();
    // The box names the SWF only once the movie is in it.
    CRunReport report;
    // The report has to be in force during ExportSwf, so the scope is opened before the call and
    // lasts until the function returns.
    const CRunScope reportScope(report);
    if (!doc.ExportSwf(chosen, 1, 1, 0))
        return FALSE;
    path = chosen;
    fileName = path.Mid(path.ReverseFind('/') + 1);
    SetText(dialog, nPathBox, path);
    return TRUE;
}

// Replaces the contents of the box with the current list. Nothing is remembered between calls, so
// callers have to call again whenever a name, the subfolder or a flag changes.
void QxShowUploadList(CWnd& dialog, UINT nBox, CZivDoc& doc, const CString& htmlName, const CString& swfName,
                      const CString& subfolder, BOOL bMedia, BOOL bScriptAndPage)
{
    CStringArray lines;
    QxRequiredSwfFiles(doc, htmlName, swfName, subfolder, bMedia, bScriptAndPage, lines);
    SetText(dialog, nBox, QxJoinLines(lines));
}

CString QxReadResponsiveTemplate(const char* name)
{
    const CZivApp* pApp = QxGetZivApp();
    // The application's own setting comes first; the system's program folder serves when there is
    // no application object or its setting is empty.
    const CString programFolder =
        pApp && !pApp->m_strProgramFolder.IsEmpty() ? pApp->m_strProgramFolder : SystemPath::ProgramFolder();
    CString text;
    // An unreadable template gives an empty string and no message; text is emptied in case the
    // read left something in it.
    if (!ReadTextFile(programFolder + "/Bin/responsive/" + name, text))
        text.Empty();
    return text;
}

// ---------------------------------------------------------------------------
// CIframeCode

CIframeCode::CIframeCode(CZivDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_Doc(doc)
{
    // The kinds are 0 for the tag alone, 1 for a full page and 2 for the responsive example. The
    // order of kRadios in OnKind and the tests in CodeOfKind depend on these numbers.
    MapCommand(IDC_IFRAME_ONLY, [this] { OnKind(0); });
    MapCommand(IDC_FULL_HTML, [this] { OnKind(1); });
    MapCommand(IDC_RESPONSIVE, [this] { OnKind(2); });
    MapCommand(IDC_EDIT, &CIframeCode::OnEdit);
    MapCommand(IDC_COPY, &CIframeCode::OnCopy);
    MapCommand(IDC_TEST, &CIframeCode::OnTest);
    MapCommand(IDC_HELP, &CIframeCode::OnHelp);
}

void CIframeCode::BuildControls()
{
    SetTemplate("Create Iframe Tag for Web Page", 340, 252);
    AddButton("1. Http url for swf file", IDC_STATIC, 7, 4, 326, 34, BS_GROUPBOX);
    AddStatic("Swf file", IDC_STATIC, 14, 19, 30, 8);
    // The address box is read-only: the address changes through the Edit button, which asks for
    // the size along with it.
    AddEdit(IDC_URL, 46, 17, 226, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Edit", IDC_EDIT, 278, 16, 48, 14);
    AddButton("2. Copy and paste code below to your web page", IDC_STATIC, 7, 42, 326, 182, BS_GROUPBOX);
    // WS_GROUP opens the radio group here, and the same style on the code box below closes it. The
    // automatic radio buttons uncheck one another within those bounds.
    AddButton("Iframe only", IDC_IFRAME_ONLY, 14, 55, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Full HTML example", IDC_FULL_HTML, 90, 55, 90, 10, BS_AUTORADIOBUTTON);
    AddButton("Responsive design example", IDC_RESPONSIVE, 186, 55, 120, 10, BS_AUTORADIOBUTTON);
    AddEdit(IDC_CODE, 14, 70, 312, 130, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_GROUP);
    AddButton("Copy to Clipboard", IDC_COPY, 14, 205, 80, 14);
    AddButton("Test", IDC_TEST, 100, 205, 50, 14);
    AddButton("?", IDC_HELP, 7, 231, 16, 14);
    AddButton("Close", IDCANCEL, 283, 231, 50, 14);
}

void CIframeCode::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_URL), m_strSwfUrl);
    DDX_Text(pDX, static_cast<int>(IDC_CODE), m_strCode);
    DDV_MaxChars(pDX, m_strCode, kCodeLimit);
}

BOOL CIframeCode::OnInitDialog()
{
    // The size starts as the movie's and may be replaced in OnEdit; the document's own size is not
    // touched by that. No code is produced here: the box is filled when a kind is picked or an
    // address entered.
    m_nWidth = m_Doc.m_nMovieWidth;
    m_nHeight = m_Doc.m_nMovieHeight;
    CDialog::OnInitDialog();
    QxSetHelpTip(*this, IDC_HELP);
    CheckRadio(*this, {IDC_IFRAME_ONLY, IDC_FULL_HTML, IDC_RESPONSIVE}, IDC_IFRAME_ONLY);
    if (auto* pCode = dynamic_cast<CEdit*>(GetDlgItem(IDC_CODE)))
        pCode->LimitText(kCodeLimit);
    return TRUE;
}

CString CIframeCode::CodeOfKind(int nKind) const
{
    // Kinds 0 and 1 come from the same writer and differ only in its last argument; kind 2 fills a
    // template file instead.
    if (nKind != 2)
        return WriteIframeCode(m_Doc, m_strSwfUrl, m_nWidth, m_nHeight,
                               nKind == 0 ? IframeCodeKind::TagOnly : IframeCodeKind::FullPage);
    // A width of 599 is refused and 600 is accepted. The width tested is the one entered for the
    // iframe, which may differ from the movie's.
    if (m_nWidth < 600) {
        AfxMessageBox("The responsive iframe example was designed for movies greater than 600 pixels wide. Sorry.",
                      MB_OK);
        return CString();
    }
    return FillIframeTemplate(QxReadResponsiveTemplate("iframe_responsive.html"), m_strSwfUrl, m_nWidth, m_nHeight);
}

void CIframeCode::ShowCode(const CString& code)
{
    // The member and the box are set together, so a later data exchange in either direction finds
    // them equal.
    m_strCode = code;
    SetText(*this, IDC_CODE, code);
}

void CIframeCode::OnKind(int nKind)
{
    // nKind is an index into this table, so it has to be 0, 1 or 2.
    static constexpr UINT kRadios[] = {IDC_IFRAME_ONLY, IDC_FULL_HTML, IDC_RESPONSIVE};
    CheckRadio(*this, {IDC_IFRAME_ONLY, IDC_FULL_HTML, IDC_RESPONSIVE}, kRadios[nKind]);
    // Remembered so that OnEdit can produce the same kind again and OnTest can tell which page to
    // try.
    m_nCodeKind = nKind;
    ShowCode(CodeOfKind(nKind));
}

void CIframeCode::OnEdit()
{
    CSwfUrl address(m_strSwfUrl, m_nWidth, m_nHeight, this);
    // Cancel leaves the address, the size and the code as they were.
    if (address.DoModal() != IDOK)
        return;
    m_strSwfUrl = address.m_strUrl;
    m_nWidth = address.m_nWidth;
    m_nHeight = address.m_nHeight;
    SetText(*this, IDC_URL, m_strSwfUrl);
    // Without an address the code would point nowhere, so the box is cleared. The size just
    // entered is kept for the next time.
    if (m_strSwfUrl.IsEmpty()) {
        AfxMessageBox("Url for swf is blank.", MB_OK);
        ShowCode(CString());
        return;
    }
    ShowCode(CodeOfKind(m_nCodeKind));
}

void CIframeCode::OnCopy()
{
    // The text comes from the box and not from m_strCode, so changes typed by hand are copied too.
    CopyTextToClipboard(nullptr, ControlText(*this, IDC_CODE));
}

void CIframeCode::OnTest()
{
    // The tag alone is tried in the small page around it.
    CString page;
    if (m_nCodeKind == 2) {
        CZivApp* pApp = QxGetZivApp();
        // The notice appears before each responsive test until the user ticks its box; the answer
        // is kept in the application object and so outlives this dialog.
        if (pApp && !pApp->bDontResponsiveAgain) {
            CInfoAskAgain notice("Responsive IFrame",
                                 "The following is one possible way to implement a responsive iframe. When the web "
                                 "browser appears, resize the browser window horizontally to see the iframe width "
                                 "change and then be replaced by non-Flash content.",
                                 this);
            notice.DoModal();
            pApp->bDontResponsiveAgain = notice.m_bDontShowAgain;
        }
        page = CodeOfKind(2);
    } else {
        // The page is produced anew from the address and size, so changes typed into the code box
        // are not part of the test.
        page = CodeOfKind(1);
    }
    // The frames' movies come from the author's host.
    const CString path = TrialPageBesidePlayer(m_Doc);
    // The folder passed on has to be the one the page is written to, because the player script
    // inside each srcdoc is found relative to the page.
    QxShowTrialPage(path, WithFramedMoviesPlayed(page, path.Left(std::max(0, path.ReverseFind('/')))),
                    m_Doc.CommandFrame(), TRUE);
}

void CIframeCode::OnHelp()
{
    CContextHelpDlg help(kCodeHelp, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// CPasteToHtmlDlg

namespace {

// The position in this table is the kind: the constructor maps button nKind to OnKind(nKind), and
// OnKind looks its button up here.
constexpr UINT kCodeRadios[] = {CPasteToHtmlDlg::IDC_CODE_ONLY, CPasteToHtmlDlg::IDC_FULL_HTML,
                                CPasteToHtmlDlg::IDC_RESPONSIVE};

} // namespace

CPasteToHtmlDlg::CPasteToHtmlDlg(CZivDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_Doc(doc)
{
    MapCommand(IDC_SWF_BROWSE, &CPasteToHtmlDlg::OnBrowseSwf);
    MapCommand(IDC_CREATE_SWF, &CPasteToHtmlDlg::OnCreateSwf);
    // nKind is captured by value, so each handler keeps its own number after the loop has moved
    // on.
    for (int nKind = 0; nKind < 3; ++nKind)
        MapCommand(kCodeRadios[nKind], [this, nKind] { OnKind(nKind); });
    MapCommand(IDC_SAME_FOLDER, &CPasteToHtmlDlg::OnSameFolder);
    MapCommand(IDC_IN_SUBFOLDER, &CPasteToHtmlDlg::OnInSubfolder);
    AddCommandEntry(EN_CHANGE, IDC_SUBFOLDER, IDC_SUBFOLDER, [this](UINT) { OnSubfolderTyped(); });
    MapCommand(IDC_OPTIONS, &CPasteToHtmlDlg::OnOptions);
    MapCommand(IDC_COPY_CODE, [this] { CopyTextToClipboard(nullptr, ControlText(*this, IDC_CODE)); });
    MapCommand(IDC_COPY_LIST, [this] { CopyTextToClipboard(nullptr, ControlText(*this, IDC_UPLOAD_LIST)); });
    MapCommand(IDC_TEST, &CPasteToHtmlDlg::OnTest);
    MapCommand(IDC_HELP, &CPasteToHtmlDlg::OnHelp);
}

void CPasteToHtmlDlg::BuildControls()
{
    // Inside the wizard's page the controls fill the page, which moves on.
    SetTemplate("Copy and Paste to Existing Web Page", 340, m_bEmbedded ? 280 : 300,
                m_bEmbedded ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_CAPTION | WS_SYSMENU);
    AddButton("1. Select Flash movie", IDC_STATIC, 7, 4, 326, 78, BS_GROUPBOX);
    AddButton("Create Flash movie (.swf file) from current animation", IDC_CREATE_SWF, 14, 16, 240, 10,
              BS_AUTOCHECKBOX);
    AddStatic("Swf file", IDC_STATIC, 14, 33, 30, 8);
    AddEdit(IDC_SWF_PATH, 46, 31, 256, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_SWF_BROWSE, 306, 31, 20, 13);
    AddButton("Swf file and web page in same directory", IDC_SAME_FOLDER, 14, 50, 200, 10,
              BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Swf in subdirectory", IDC_IN_SUBFOLDER, 14, 65, 90, 10, BS_AUTORADIOBUTTON);
    AddEdit(IDC_SUBFOLDER, 108, 63, 100, 13, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP);
    AddStatic("Example: graphics", IDC_STATIC, 214, 65, 100, 8);
    AddButton("2. Copy and paste code below to your web page", IDC_STATIC, 7, 86, 326, 132, BS_GROUPBOX);
    AddButton("Movie code only", IDC_CODE_ONLY, 14, 98, 76, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Full HTML example", IDC_FULL_HTML, 94, 98, 84, 10, BS_AUTORADIOBUTTON);
    AddButton("Responsive design example", IDC_RESPONSIVE, 182, 98, 120, 10, BS_AUTORADIOBUTTON);
    AddEdit(IDC_CODE, 14, 112, 312, 82, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_GROUP);
    AddButton("Copy to Clipboard", IDC_COPY_CODE, 14, 198, 80, 14);
    AddButton("Options...", IDC_OPTIONS, 100, 198, 56, 14);
    AddButton("Test", IDC_TEST, 162, 198, 50, 14);
    AddButton("3. Files that need to be uploaded to server by ftp", IDC_STATIC, 7, 222, 326, 54, BS_GROUPBOX);
    AddEdit(IDC_UPLOAD_LIST, 14, 234, 226, 36, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL);
    AddButton("Copy to Clipboard", IDC_COPY_LIST, 246, 234, 80, 14);
    AddButton("?", IDC_HELP, 7, 281, 16, 14);
    // Embedded in the wizard, the page has no Close button of its own.
    if (!m_bEmbedded)
        AddButton("Close", IDCANCEL, 283, 281, 50, 14);
}

void CPasteToHtmlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The SWF path and the upload list are not exchanged. They live in their boxes and are read
    // from there when needed.
    DDX_Text(pDX, static_cast<int>(IDC_CODE), m_strCode);
    DDV_MaxChars(pDX, m_strCode, kCodeLimit);
    DDX_Text(pDX, static_cast<int>(IDC_SUBFOLDER), m_strSubfolder);
}

BOOL CPasteToHtmlDlg::OnInitDialog()
{
    // Has to precede the base call, whose exchange writes m_strSubfolder into the box. The mode
    // follows from it: a stored subfolder selects the second radio button and enables the box.
    m_strSubfolder = m_Doc.m_strSwfSubfolder;
    m_nSubfolderMode = m_strSubfolder.IsEmpty() ? 0 : 1;
    CDialog::OnInitDialog();
    QxSetHelpTip(*this, IDC_HELP);
    CheckRadio(*this, {IDC_SAME_FOLDER, IDC_IN_SUBFOLDER}, m_nSubfolderMode == 1 ? IDC_IN_SUBFOLDER : IDC_SAME_FOLDER);
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER))
        pEdit->EnableWindow(m_nSubfolderMode == 1);
    CheckRadio(*this, {IDC_CODE_ONLY, IDC_FULL_HTML, IDC_RESPONSIVE}, IDC_CODE_ONLY);
    if (auto* pCode = dynamic_cast<CEdit*>(GetDlgItem(IDC_CODE)))
        pCode->LimitText(kCodeLimit);
    return TRUE;
}

CString CPasteToHtmlDlg::SwfPath()
{
    // The box is the one place where the path is kept; QxChooseSwfFile and QxCreateSwfFile write
    // it there.
    return ControlText(*this, IDC_SWF_PATH);
}

CString CPasteToHtmlDlg::CodeOfKind(int nKind)
{
    const CString swf = SwfPath();
    // The width is tested before the path, so the refusal appears even while no SWF is chosen. The
    // movie's width in the document counts here, not that of the selected file.
    if (nKind == 2 && m_Doc.m_nMovieWidth < 600) {
        AfxMessageBox("The responsive example was designed for movies greater than 600 pixels wide. Sorry.", MB_OK);
        return CString();
    }
    // With no SWF chosen the code is empty and nothing is reported, so a kind can be picked before
    // a file.
    if (swf.IsEmpty())
        return CString();
    SwfPageOptions options;
    if (const CZivApp* pApp = QxGetZivApp())
        options.bMarkOfWeb = pApp->bMarkOfWeb;
    // The head of the responsive page comes from a template file, which is read again each time
    // the code is produced.
    if (nKind == 2)
        options.responsiveHead = QxReadResponsiveTemplate("swfobject_responsive.html");
    return WriteSwfPageCode(m_Doc, swf, ReadSwfMovieFacts(swf), nKind != 0, TRUE, nKind == 2, options);
}

// The code box always shows the code of the chosen kind.
void CPasteToHtmlDlg::ProduceCode()
{
    m_strCode = CodeOfKind(m_nCodeKind);
    SetText(*this, IDC_CODE, m_strCode);
}

void CPasteToHtmlDlg::RefreshUploadList()
{
    // The subfolder counts only while its radio button is chosen; otherwise the list is made as if
    // the SWF lay beside the page.
    QxShowUploadList(*this, IDC_UPLOAD_LIST, m_Doc, m_strHtmlFileName, m_strSwfFileName,
                     m_nSubfolderMode == 1 ? m_strSubfolder : CString(), m_bSwfFromAnimation, TRUE);
}

void CPasteToHtmlDlg::OnBrowseSwf()
{
    CString path;
    const BOOL bChosen = QxChooseSwfFile(*this, IDC_SWF_PATH, path, m_strSwfFileName);
    if (!bChosen)
        return;
    // An existing file was picked, so the list must not add the current animation's media files.
    // The flag has to be cleared before RefreshUploadList reads it.
    m_bSwfFromAnimation = 0;
    ProduceCode();
    RefreshUploadList();
}

void CPasteToHtmlDlg::OnCreateSwf()
{
    CString path;
    if (!QxCreateSwfFile(m_Doc, *this, IDC_SWF_PATH, path, m_strSwfFileName))
        return;
    ProduceCode();
    // Set only after a successful export, and before the list is made, since RefreshUploadList
    // passes it on.
    m_bSwfFromAnimation = 1;
    RefreshUploadList();
}

void CPasteToHtmlDlg::OnKind(int nKind)
{
    CheckRadio(*this, {IDC_CODE_ONLY, IDC_FULL_HTML, IDC_RESPONSIVE}, kCodeRadios[nKind]);
    m_nCodeKind = nKind;
    ProduceCode();
}

void CPasteToHtmlDlg::OnSameFolder()
{
    CheckRadio(*this, {IDC_SAME_FOLDER, IDC_IN_SUBFOLDER}, IDC_SAME_FOLDER);
    m_nSubfolderMode = 0;
    m_strSubfolder.Empty();
    // The subfolder is cleared in the document as well, so the next opening of the dialog starts
    // with the same-folder choice.
    m_Doc.m_strSwfSubfolder.Empty();
    // Changing the text raises EN_CHANGE, for which OnSubfolderTyped starts the timer. That is why
    // the timer is stopped after this line and not before it.
    SetText(*this, IDC_SUBFOLDER, "");
    // Emptying the box is no typing to wait for.
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER))
        pEdit->EnableWindow(FALSE);
    ProduceCode();
    RefreshUploadList();
}

void CPasteToHtmlDlg::OnInSubfolder()
{
    // This opens the box for typing and no more. Code and list stay as they are until a subfolder
    // is typed and the timer runs out.
    CheckRadio(*this, {IDC_SAME_FOLDER, IDC_IN_SUBFOLDER}, IDC_IN_SUBFOLDER);
    m_nSubfolderMode = 1;
    if (CWnd* pEdit = GetDlgItem(IDC_SUBFOLDER))
        pEdit->EnableWindow(TRUE);
}

// The code follows a typed subfolder a second after the last key.
void CPasteToHtmlDlg::OnSubfolderTyped()
{
    // Each key restarts the wait. With keys at 0, 0.4 and 0.9 seconds the code is produced once,
    // at about 1.9 seconds.
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = SetTimer(kSubfolderTimer, 1000, nullptr);
    if (!m_nTimer)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
}

void CPasteToHtmlDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kSubfolderTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // A timer set with SetTimer keeps firing, so it is stopped on its first tick to give one
    // update per pause in typing.
    KillTimer(nIDEvent);
    m_nTimer = 0;
    // Brings the typed subfolder into m_strSubfolder. The exchange also checks the length of the
    // code box, and when that fails nothing is updated.
    if (!UpdateData(TRUE))
        return;
    // The document is updated first, because both the code and the list are produced from it.
    m_Doc.m_strSwfSubfolder = m_strSubfolder;
    ProduceCode();
    RefreshUploadList();
}

void CPasteToHtmlDlg::OnOptions()
{
    // The settings are stored in the document, so after OK the list and the code are both made
    // again; otherwise nothing has changed.
    if (!CHtmlSettingsDlg::EditDocumentSettings(m_Doc, this))
        return;
    RefreshUploadList();
    ProduceCode();
}

void CPasteToHtmlDlg::OnTest()
{
    const CString swf = SwfPath();
    // The page goes where the author's page will be: beside the SWF, or in
    // the folder above the SWF's subfolder.
    CString folder = swf.Left(std::max(0, swf.ReverseFind('/')));
    // For "/site/graphics/intro.swf" with subfolder "graphics", folder starts as "/site/graphics".
    // The last slash is at 5, the part after it matches with case ignored, and folder becomes
    // "/site". When the names differ the user is told, and the test still goes on one folder up.
    if (!m_strSubfolder.IsEmpty()) {
        const int up = folder.ReverseFind('/');
        if (folder.Mid(up + 1).CompareNoCase(m_strSubfolder) != 0)
            AfxMessageBox("There is an inconsistency which should be corrected. You indicated that the swf file is "
                          "contained in a sub-folder relative to the html file, yet that folder is not present in "
                          "the path you selected for the swf file.",
                          MB_OK);
        folder = up >= 0 ? folder.Left(up) : CString();
    }
    // An empty folder would put "/~test.html" at the root; "." keeps the page in the current
    // directory.
    if (folder.IsEmpty())
        folder = ".";
    // The script goes into the page's folder before the page is shown, so that it is there when
    // the browser loads the page.
    m_Doc.CopyHtmlEmbedScript(folder);
    if (m_nCodeKind == 2) {
        CZivApp* pApp = QxGetZivApp();
        if (pApp && !pApp->bDontResponsive2Again) {
            CInfoAskAgain notice("Responsive Flash Movie",
                                 "The following is one possible way to implement a responsive Flash movie. When the "
                                 "web browser appears, resize the browser window horizontally to see the Flash movie "
                                 "width change and then be replaced by non-Flash content.",
                                 this);
            notice.DoModal();
            pApp->bDontResponsive2Again = notice.m_bDontShowAgain;
        }
    }
    // The code is produced anew for the chosen kind, so changes typed into the code box are not
    // tried.
    QxShowTrialPage(folder + "/~test.html", CodeOfKind(m_nCodeKind), m_Doc.CommandFrame());
}

void CPasteToHtmlDlg::OnHelp()
{
    CContextHelpDlg help(kCodeHelp, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// CHostSwfFile

CHostSwfFile::CHostSwfFile(CZivDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_Doc(doc)
{
    // The handlers write their results straight into m_strSwfFileName, from which
    // RefreshUploadList then makes the list.
    MapCommand(IDC_SWF_BROWSE, [this] {
        CString path;
        if (QxChooseSwfFile(*this, IDC_SWF_PATH, path, m_strSwfFileName))
            RefreshUploadList();
    });
    MapCommand(IDC_CREATE_SWF, [this] {
        // Ticked or not, the box offers the export again.
        m_bCreateSwf = m_bCreateSwf ? 0 : 1;
        CString path;
        // Each click runs the export, whichever way the box has just turned. If it is cancelled or
        // fails, the previous file and list stay.
        if (!QxCreateSwfFile(m_Doc, *this, IDC_SWF_PATH, path, m_strSwfFileName))
            return;
        m_bSwfFromAnimation = 1;
        RefreshUploadList();
    });
    MapCommand(IDC_COPY_LIST, [this] { CopyTextToClipboard(nullptr, ControlText(*this, IDC_UPLOAD_LIST)); });
    MapCommand(IDC_HELP, [this] {
        CContextHelpDlg help(kCodeHelp, CContextHelpDlg::IDD, this);
        help.DoModal();
    });
}

void CHostSwfFile::BuildControls()
{
    SetTemplate("Copy SWF File to Internet", 330, 196);
    // The text starts empty and is filled in OnInitDialog, after the control has been created.
    AddStatic("", IDC_INTRO, 7, 6, 290, 42);
    AddButton("1. Select Flash Movie", IDC_STATIC, 7, 52, 316, 46, BS_GROUPBOX);
    AddButton("Create Flash movie (.swf file) from current animation", IDC_CREATE_SWF, 14, 64, 240, 10,
              BS_AUTOCHECKBOX);
    AddStatic("Swf file", IDC_STATIC, 14, 81, 30, 8);
    AddEdit(IDC_SWF_PATH, 46, 79, 246, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_SWF_BROWSE, 296, 79, 20, 13);
    AddButton("2. Files that need to be uploaded to server by ftp", IDC_STATIC, 7, 102, 316, 66, BS_GROUPBOX);
    AddEdit(IDC_UPLOAD_LIST, 14, 114, 216, 48, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL);
    AddButton("Copy to Clipboard", IDC_COPY_LIST, 236, 114, 80, 14);
    AddButton("?", IDC_HELP, 303, 6, 20, 14);
    AddButton("Close", IDCANCEL, 273, 175, 50, 14);
}

BOOL CHostSwfFile::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxSetHelpTip(*this, IDC_HELP);
    SetText(*this, IDC_INTRO,
            "The first step is to create the swf file and copy the swf file and associated files to your internet "
            "server. The iframe tag will point to the http address of this swf file (e.g., "
            "http://www.yourdomain.example/movies/mymovie.swf). In most cases, the domain where the swf file is "
            "hosted will be different than the domain of the web page with the iframe. See Context Help (upper, "
            "right) for more explanation.");
    return TRUE;
}

// The SWF and its media files: the page is not part of it.
void CHostSwfFile::RefreshUploadList()
{
    // The empty page name and subfolder and the final FALSE leave the page and its script out of
    // the list.
    QxShowUploadList(*this, IDC_UPLOAD_LIST, m_Doc, CString(), m_strSwfFileName, CString(), m_bSwfFromAnimation, FALSE);
}

// ---------------------------------------------------------------------------
// The commands

namespace {

constexpr UINT kCmdCreateIframeTag = 33342;
constexpr UINT kCmdPasteToHtml = 33148;
constexpr UINT kCmdCopySwfToInternet = 33345;

} // namespace

// Adds the three commands to the document's map. They follow one pattern: BeginDocumentCommand may
// refuse, and then nothing opens; otherwise a local dialog runs modally, so its reference to the
// document does not outlive the call. One shared update handler decides when the commands are
// available.
void QxMapWebPageCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdCreateIframeTag, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CIframeCode dialog(doc, doc.CommandFrame());
        dialog.DoModal();
    });
    map.MapUpdate(kCmdCreateIframeTag, &CZivDoc::OnUpdateOpenCommand);
    map.MapCommand(kCmdPasteToHtml, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CPasteToHtmlDlg dialog(doc, doc.CommandFrame());
        dialog.DoModal();
    });
    map.MapUpdate(kCmdPasteToHtml, &CZivDoc::OnUpdateOpenCommand);
    map.MapCommand(kCmdCopySwfToInternet, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CHostSwfFile dialog(doc);
        dialog.DoModal();
    });
    map.MapUpdate(kCmdCopySwfToInternet, &CZivDoc::OnUpdateOpenCommand);
}
