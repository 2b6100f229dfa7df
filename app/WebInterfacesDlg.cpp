/*
 * Shows a gallery of project files, previews the SWF that lies beside the selected one, and
 * afterwards inserts the chosen project into the open movie. The work is split in two:
 * QxRunWebInterfaces runs the dialog modally and posts a command, and QxInsertWebInterface does
 * the insertion once the dialog is gone. Document fields carry the hand-over: m_strInterfaceFile
 * is set while the user selects, m_nInterfaceResult when the dialog closes. Inside the dialog,
 * OnSelChangeList does the main work, from the list entry to the written preview page.
 */
#include "app/WebInterfacesDlg.h"

#include "app/LibraryGalleries.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "common/ContextHelpDlg.h"
#include "common/MbcsString.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "common/TextFile.h"
#include "import/swf/InputScript.h"
#include "model/ZivMovie.h"
#include "platform/RunAsker.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"
#include "view/ZivView.h"

#include <algorithm>
#include <climits>

namespace {

constexpr UINT kWebInterfacesHelp = 903;   // "Context Help\webinterfaces.htm"
constexpr UINT kInterfaceInsertCommand = 777;

} // namespace

CSize QxFitMovieInBox(int boxW, int boxH, int W, int H)
{
    // A zero width or height would be a divisor below.
    if (W <= 0 || H <= 0)
        return CSize(0, 0);
    const float rw = static_cast<float>(boxW) / static_cast<float>(W);
    const float rh = static_cast<float>(boxH) / static_cast<float>(H);
    // For a 510 x 300 box and a 550 x 400 movie the ratios are about 0.93 and 0.75. The smaller
    // one gives 412 x 300 (412.5 truncated); the larger would make the movie too tall for the box.
    const float scale = rw <= rh ? rw : rh;
    return CSize(static_cast<int>(static_cast<float>(W) * scale), static_cast<int>(static_cast<float>(H) * scale));
}

CWebInterfacesDlg::CWebInterfacesDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, CWnd* pParent)
    : CDialog(IDD, pParent), m_pApp(pApp), m_pDoc(pDoc), m_pMainFrame(pMainFrame)
{
    // m_strSelectedPath is still empty here, so this clears a choice left in the document by an
    // earlier run.
    if (m_pDoc)
        m_pDoc->m_strInterfaceFile = m_strSelectedPath;
    m_strNotice = AfxLoadStringOr(QX_IDS_LIBRARY_NOTICE, "");
    CZivApp::ReplaceProductName(m_strNotice);
    if (m_pApp)
        m_strFolder = m_pApp->m_strWebInterfacesFolder;
    // Both codes end the dialog directly, with no data exchange, and QxInsertWebInterface treats
    // them alike.
    MapCommand(kAdd, [this] { EndDialog(kAdd); });
    MapCommand(kInsert, [this] { EndDialog(kInsert); });
    MapCommand(IDC_REPLAY, &CWebInterfacesDlg::OnReplay);
    MapCommand(IDC_HELP, &CWebInterfacesDlg::OnHelp);
    MapNotify(LBN_SELCHANGE, IDC_LIST, &CWebInterfacesDlg::OnSelChangeList);
}

CWebInterfacesDlg::~CWebInterfacesDlg()
{
    m_Browser.DestroyWindow();
}

void CWebInterfacesDlg::BuildControls()
{
    SetTemplate("Web Interfaces", 405, 216);
    AddButton("Add", kAdd, 296, 3, 50, 14);
    AddButton("Cancel", IDCANCEL, 350, 3, 50, 14);
    // Enter, with no button focused, does nothing.
    if (CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 285, 6, 10, 8, BS_DEFPUSHBUTTON))
        pHidden->ShowWindow(SW_HIDE);
    AddButton("Replay", IDC_REPLAY, 356, 179, 45, 10);
    AddEdit(IDC_NOTICE, 5, 192, 397, 20, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL);
    CRect rc(136, 20, 136 + 265, 20 + 156);
    MapDialogRect(&rc);
    if (m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER))
        AddTemplateItem(IDC_BROWSER, 136, 20, 265, 156);
    // These two stay hidden and disabled, yet the folder box has to exist: DoDataExchange moves
    // m_strFolder through it.
    for (UINT nID : {IDC_FOLDER, IDC_BROWSE}) {
        CWnd* pWnd = nID == IDC_FOLDER ? static_cast<CWnd*>(AddEdit(nID, 259, 0, 16, 14, ES_READONLY | WS_BORDER))
                                       : static_cast<CWnd*>(AddButton("...", nID, 267, 5, 16, 14));
        if (pWnd) {
            pWnd->ShowWindow(SW_HIDE);
            pWnd->EnableWindow(FALSE);
        }
    }
    AddListBox(IDC_LIST, 5, 20, 125, 167, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT);
    AddButton("help", IDC_HELP, 2, 1, 16, 14);
}

void CWebInterfacesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    DDX_Text(pDX, IDC_NOTICE, m_strNotice);
    DDX_Text(pDX, IDC_FOLDER, m_strFolder);
}

BOOL CWebInterfacesDlg::OnInitDialog()
{
    // The base call runs the exchange that attaches m_List to its control, so it has to come
    // before FillInterfaceList.
    CDialog::OnInitDialog();
    CenterWindow();
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        static_cast<CButton*>(pHelp)->SetTip("Help");
    if (CWnd* pBrowse = GetDlgItem(IDC_BROWSE))
        static_cast<CButton*>(pBrowse)->SetTip("Select Path");
    ShowBlankPreview();
    FillInterfaceList();
    return TRUE;
}

void CWebInterfacesDlg::ShowBlankPreview()
{
    QxShowBlankPreview(m_Browser, m_pApp);
}

void CWebInterfacesDlg::FillInterfaceList()
{
    // The entries have to be names without the extension, since OnSelChangeList appends ".ziv" to
    // rebuild the path.
    QxListFolderTitles(m_List, m_strFolder, "*.ziv", FALSE);
}

void CWebInterfacesDlg::OnSelChangeList()
{
    const int sel = m_List.GetCurSel();
    // With nothing selected GetCurSel gives -1, and the document keeps its earlier choice.
    if (sel < 0 || sel >= m_List.GetCount())
        return;
    CString name;
    m_List.GetText(sel, name);
    m_strSelectedPath = m_strFolder + "/" + name + ".ziv";
    if (!m_pDoc || !CZivProject::HasExtension(m_strSelectedPath, "ziv"))
        return;
    // From here on Add inserts this file, whatever becomes of the preview.
    m_pDoc->m_strInterfaceFile = m_strSelectedPath;
    // Split at the last separator, counting characters, so that a
    // double-byte character is never cut.
    const int slash = MbcsReverseFind(m_strSelectedPath, '/');
    // For "C:/Lib/menu.ziv" the slash is at 6: folder becomes "C:/Lib", file "menu.ziv" with 8
    // characters, and base the first 4, "menu". Dropping 4 characters is right because the
    // extension was checked above. INT_MAX / 2 stands for "to the end" and leaves room for adding
    // the start position.
    CString folder, base;
    if (slash >= 0) {
        CString file;
        MbcsMid(m_strSelectedPath, folder, 0, slash);
        MbcsMid(m_strSelectedPath, file, slash + 1, INT_MAX / 2);
        int length = 0;
        MbcsGetLength(file, length);
        MbcsMid(file, base, 0, std::max(0, length - 4));
    }
    const CString swfName = base + ".swf";
    const CString swfPath = folder + "/" + swfName;
    if (!SystemPath::Exists(swfPath)) {
        AfxMessageBox("Expecting to find a swf file in the Web Interfaces folder called " + swfName +
                          "\r\n\r\nThis Web Interfaces screen is designed to only work with files from the Web "
                          "Interfaces folder.",
                      MB_OK);
        return;
    }
    CSwfFileDetails details;
    details.SetQuiet(TRUE);
    {
        // The file's reading tells what it has to in the window's boxes.
        CRunReport report(&QxMessageBoxAsker());
        // The report is in force for the import alone; the block ends it before the copy and page
        // steps.
        const CRunScope reportScope(report);
        details.ImportFile(swfPath);
    }
    CRect rcBrowser;
    m_Browser.GetWindowRect(&rcBrowser);
    // The movie is fitted to 20 pixels less than the browser window each way, which leaves room
    // around it in the page.
    m_shownSize = QxFitMovieInBox(rcBrowser.Width() - 20, rcBrowser.Height() - 20, details.m_nWidth,
                                  details.m_nHeight);
    // The copy has to succeed before the page is written. On failure the browser stays on what it
    // showed, while the document already holds the new choice.
    if (!SafeFile::Copy(swfPath, QxPreviewMoviePath())) {
        ReportLastError("CopyFile");
        AfxMessageBox("Unable to copy web interface swf to temp or player directory", MB_OK);
        return;
    }
    QxTestPage page;
    page.width = m_shownSize.cx;
    page.height = m_shownSize.cy;
    page.color = static_cast<COLORREF>(details.m_crBackground);
    page.version = details.m_nVersion;
    page.fallbackVersion = details.m_nVersion == 5 ? "5,0,0,0" : "4,0,0,0";
    page.body = QxTestPage::kMargins;
    page.markOfWeb = m_pApp ? m_pApp->bMarkOfWeb : TRUE;
    const CString pagePath = QxPreviewFolder() + "/~temp.html";
    if (!QxWriteTestPage(pagePath, page))
        return;
    m_Browser.Navigate(pagePath);
    UpdateData(FALSE);
}

void CWebInterfacesDlg::OnReplay()
{
    // Reloading the page starts the movie again.
    m_Browser.Refresh();
}

void CWebInterfacesDlg::OnHelp()
{
    CContextHelpDlg help(kWebInterfacesHelp, CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// The command

void QxRunWebInterfaces(CZivDoc& doc)
{
    CMainFrame* pFrame = QxBeginLibraryCommand(doc, TRUE, TRUE, TRUE, 33117);
    CZivApp* pApp = QxGetZivApp();
    if (!pFrame)
        return;
    doc.m_strInterfaceFile.Empty();
    if (doc.IsAS3())
        AfxMessageBox("The export setting is currently set for Flash 9. Most of the Web Interfaces have some action "
                      "scripting which is AS1 based. It may or may not work correctly when the movie is exported as "
                      "Flash 9. \r\nYou can either try to reduce the export to Flash 8 or modify the action "
                      "scripting in the web interface so it is AS3 compatible.");
    {
        // The inner block destroys the dialog, and its browser window with it, before the insert
        // command is posted.
        CWebInterfacesDlg gallery(pApp, &doc, pFrame);
        doc.m_nInterfaceResult = static_cast<int>(gallery.DoModal());
    }
    // Posted rather than called, so the insertion runs from the message loop after this function
    // has returned. It is posted after Cancel too; QxInsertWebInterface tells the cases apart by
    // the stored result.
    pFrame->PostMessage(WM_COMMAND, kInterfaceInsertCommand, 0);
}

void QxInsertWebInterface(CZivDoc& doc)
{
    CMainFrame* pFrame = doc.m_pMainFrame ? doc.m_pMainFrame : QxGetMainFrame();
    CZivMovie* pMovie = doc.GetCurrentMovie();
    if (!pFrame || !pMovie)
        return;
    doc.PumpMessages(TRUE);
    // The result is taken once and reset, so a repeated insert command finds 0 and does not add
    // the file again.
    const int result = doc.m_nInterfaceResult;
    doc.m_nInterfaceResult = 0;
    const BOOL bAdd = result == static_cast<int>(CWebInterfacesDlg::kAdd) ||
                      result == static_cast<int>(CWebInterfacesDlg::kInsert);
    if (bAdd && !doc.m_strInterfaceFile.IsEmpty()) {
        CWaitCursor wait;
        doc.ClearForInsert(doc.m_strInterfaceFile, 1, 0, 0, 0);
    }
    // No alternate key frames means there is nothing to insert or to drop.
    if (pMovie->GetAltKeyFrameCount() == 0) {
        pFrame->ReopenListWindows();
        return;
    }
    if (!bAdd) {
        // The frames go first: objects used by them alone count as unreferenced only afterwards.
        pMovie->DeleteAltKeyFrames();
        pMovie->DeleteUnreferencedObjects();
        pFrame->ReopenListWindows();
        return;
    }
    {
        CWaitCursor wait;
        // The range is inclusive, 0 to count - 1; the check for a count of zero above keeps it
        // from being empty.
        pMovie->InsertMovieFramesAtSelection(0, pMovie->GetAltKeyFrameCount() - 1,
                                             AfxLoadStringOr(QX_IDS_INSERTED_MOVIE, "Inserted Movie"),
                                             !pMovie->m_bMainMovie);
    }
    QxRebuildInsertedTextGlyphs(*pMovie);
    doc.m_bLoop = 0;
    // The inserted file's size and background replace the movie's own. The application's copy of
    // the size is set to match, and the frame rectangle is recomputed only after that.
    doc.m_nMovieWidth = doc.m_FileMovieWidth;
    doc.m_nMovieHeight = doc.m_FileMovieHeight;
    doc.m_crBackground = doc.m_FileBackgroundColor;
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->nMovieWidth = doc.m_nMovieWidth;
        pApp->nMovieHeight = doc.m_nMovieHeight;
    }
    doc.SetModifiedFlag(TRUE);
    pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
    if (CZivView* pView = pFrame->GetView())
        pView->Invalidate();
    // The frames have been inserted by now, so the alternate set is dropped, in the same order as
    // in the branch without Add.
    pMovie->DeleteAltKeyFrames();
    pMovie->DeleteUnreferencedObjects();
    pFrame->ReopenListWindows();
}
