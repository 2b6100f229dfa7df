/*
 * Runs the modal clip-art and button galleries, and holds a few helpers that the movie, palette
 * and folder-listing code can share. QxRunLibraryGallery opens a gallery; choosing a category
 * folder loads its items into the current movie's alternate key frames, which the grid paints as
 * thumbnails and OnAdd copies from. Because those key frames belong to the document's movie and
 * not to the dialog, the document must outlive the gallery, whose destructor deletes them. The
 * dialog ends with a scope code as its result, and 0 means that no scope was chosen and nothing
 * was inserted.
 */
#include "app/LibraryGalleries.h"

#include "actions/dialogs/ButtonEventsDlg.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "common/ContextHelpDlg.h"
#include "common/InfoAskAgain.h"
#include "common/TextFile.h"
#include "common/WebBrowserDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "import/swf/InputScript.h"
#include "model/MovieTree.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/RunAsker.h"
#include "platform/FileFind.h"
#include "platform/StringTable.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"
#include "tools/AddToMovieDlg.h"
#include "view/ZivView.h"
#include "view/paint/GalleryPaint.h"

#include <iterator>

namespace {

constexpr UINT kClipArtHelp = 4561;   // "Context Help\clipart.htm"
constexpr UINT kButtonsHelp = 4562;   // "Context Help\buttons.htm"
constexpr UINT kGallerySelectTool = 32882;

// The scope codes of the "Add to" dialog's choices, in its order.
constexpr int kScopeCodes[] = {588, 589, 1299, 882, 1826};

} // namespace

namespace {

// The library button of the tool palettes and the pictures of the commands
// it can repeat, in the palettes' image strips.
constexpr UINT kLibraryButton = 1486;
struct LibraryCommandCell
{
    UINT nCommand;
    int nCell;
};
// Each row pairs a command with its cell in the image strip: 33085, which runs the button gallery,
// shows cell 36, and 33066, the clip-art gallery, shows cell 34.
constexpr LibraryCommandCell kLibraryCells[] = {
    {32951, 33}, {33066, 34}, {33110, 35}, {33085, 36}, {33117, 37},
};

} // namespace

// Changes one palette at most per call. With 33085, the advanced palette's button takes cell 36;
// if it shows 33085 already, the classic palette's takes it, and if both do, nothing changes. A
// command that is not in kLibraryCells leaves the palettes as they are.
void CMainFrame::ShowLibraryCommandOnPalettes(UINT nID)
{
    const LibraryCommandCell* pCell = nullptr;
    for (const LibraryCommandCell& c : kLibraryCells)
        if (c.nCommand == nID)
            pCell = &c;
    if (!pCell)
        return;
    // The advanced palette's button, unless it shows the command already;
    // then the classic palette's.
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsC}) {
        // A palette that is not created, or has no library button, is passed over, so the next one
        // can still take the picture.
        if (!pPalette || !pPalette->GetSafeHwnd() || !pPalette->GetButton(kLibraryButton))
            continue;
        if (pPalette->GetButtonCommand(kLibraryButton) != nID) {
            pPalette->SetButtonImage(kLibraryButton, pCell->nCell, nID);
            return;
        }
    }
}

// Turns the index of a choice into its scope code: 0 gives 588 and 4 gives 1826, while -1 or 5
// gives 0, which OnAdd takes as "insert nothing". The order of kScopeCodes must therefore follow
// the order of the choices in the dialog.
int QxScopeCodeOfChoice(int choice)
{
    return choice >= 0 && choice < static_cast<int>(std::size(kScopeCodes)) ? kScopeCodes[choice] : 0;
}

// ---------------------------------------------------------------------------
// The base

CGalleryDialog::CGalleryDialog(UINT nTemplate, CZivDoc* pDoc, CWnd* pParent) : CDialog(nTemplate, pParent), m_pDoc(pDoc)
{
    // Four columns by three rows show at most 12 items. Items are numbered along the rows, so
    // index 0 is the top left cell.
    m_nColumns = 4;
    m_nRows = 3;
    m_nSelected = 0;
    m_pGalleryDoc = pDoc;
}

int CGalleryDialog::DrawItems(CPreviewMovieBtn* /*pGrid*/)
{
    return 1;
}

void CGalleryDialog::DrawSelection(CPreviewMovieBtn* /*pGrid*/) {}

// Painting goes through DrawItems alone; the library gallery's version draws the selection itself,
// after the thumbnails.
void CGalleryDialog::PaintPreview(CPreviewMovieBtn* pButton)
{
    if (pButton)
        DrawItems(pButton);
}

// ---------------------------------------------------------------------------
// The clip-art and button galleries

CLibraryGalleryDlg::CLibraryGalleryDlg(UINT nTemplate, BOOL bButtons, CMainFrame* pMainFrame, CZivApp* pApp,
                                       CZivDoc* pDoc, CWnd* pParent)
    : CGalleryDialog(nTemplate, pDoc, pParent), m_bButtons(bButtons), m_pMainFrame(pMainFrame), m_pApp(pApp)
{
    if (m_pApp)
        m_strFolder = bButtons ? m_pApp->m_strButtonsFolder : m_pApp->m_strClipArtFolder;
    m_strNotice = AfxLoadStringOr(QX_IDS_LIBRARY_NOTICE, "");
    CZivApp::ReplaceProductName(m_strNotice);
    // IDOK goes to OnAdd, so the dialog closes with a scope code and not with IDOK.
    MapCommand(IDOK, &CLibraryGalleryDlg::OnAdd);
    MapCommand(IDC_PLAY, &CLibraryGalleryDlg::OnPlay);
    MapCommand(IDC_HELP, &CLibraryGalleryDlg::OnHelp);
    MapNotify(LBN_SELCHANGE, IDC_CATEGORIES, &CLibraryGalleryDlg::OnCategoryChosen);
}

CLibraryGalleryDlg::~CLibraryGalleryDlg()
{
    // The preview items never outlive the gallery, whichever way it ended.
    if (CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr)
        pMovie->DeleteAltKeyFrames();
}

void CLibraryGalleryDlg::BuildControls()
{
    SetTemplate(m_bButtons ? "Button Gallery" : "Clipart Gallery", 420, 280);
    AddButton("Add", IDOK, 306, 4, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 362, 4, 50, 14);
    if (m_bButtons)
        AddButton("Play", IDC_PLAY, 250, 4, 50, 14);
    AddButton("help", IDC_HELP, 4, 4, 20, 14);
    AddListBox(IDC_CATEGORIES, 4, 22, 126, 224, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT);
    // The grid takes the mouse itself: it is made as its own kind of button.
    CRect rcGrid(136, 22, 136 + 276, 22 + 224);
    // Create needs pixels, so the rectangle is converted from dialog units first; AddTemplateItem
    // below is given the same place in dialog units.
    MapDialogRect(&rcGrid);
    if (m_Grid.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcGrid, this, IDC_GRID))
        AddTemplateItem(IDC_GRID, 136, 22, 276, 224);
    AddEdit(IDC_NOTICE, 4, 250, 408, 26, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER);
    // The folder field and its browse button are hidden and disabled but still created, because
    // DoDataExchange exchanges IDC_FOLDER and OnInitDialog looks up IDC_BROWSE.
    for (UINT nID : {IDC_FOLDER, IDC_BROWSE}) {
        CWnd* pWnd = nID == IDC_FOLDER ? static_cast<CWnd*>(AddEdit(nID, 30, 4, 16, 14, ES_READONLY | WS_BORDER))
                                       : static_cast<CWnd*>(AddButton("...", nID, 48, 4, 16, 14));
        if (pWnd) {
            pWnd->ShowWindow(SW_HIDE);
            pWnd->EnableWindow(FALSE);
        }
    }
}

void CLibraryGalleryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CATEGORIES, m_List);
    DDX_Text(pDX, IDC_FOLDER, m_strFolder);
    DDX_Text(pDX, IDC_NOTICE, m_strNotice);
}

BOOL CLibraryGalleryDlg::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_List to the list box, which
    // FillCategoryList needs.
    CDialog::OnInitDialog();
    m_Grid.SetOwner(this);
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        static_cast<CButton*>(pHelp)->SetTip("Help");
    if (CWnd* pBrowse = GetDlgItem(IDC_BROWSE))
        static_cast<CButton*>(pBrowse)->SetTip("Select Path");
    m_Grid.Invalidate();
    FillCategoryList();
    // Set last: until then OnCategoryChosen returns before it loads a folder, so a selection
    // notice sent during set-up loads nothing.
    m_bShown = TRUE;
    return TRUE;
}

void QxRebuildInsertedTextGlyphs(CZivMovie& movie)
{
    WalkMovieTree(&movie, [](CZivMovie& m) { m.RebuildTextGlyphs(); });
}

// Replaces the list's content with the folders or the files that match the pattern: a folder "a.b"
// is listed as "a.b", a file "star.swf" as "star". bFolders is compared directly with IsDirectory,
// so pass exactly TRUE or FALSE.
void QxListFolderTitles(CListBox& list, const CString& folder, const char* pszPattern, BOOL bFolders)
{
    list.ResetContent();
    const bool bSeparator = !folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\");
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + (bSeparator ? "" : "/") + pszPattern);
    while (bMore) {
        // FindNextFile must run before the entry's properties are read. It returns FALSE on the
        // last entry, which is still valid, so the result ends the loop only after that entry is
        // handled.
        bMore = finder.FindNextFile();
        // A folder is listed by its whole name (a dot in it is part of the
        // name); a file loses its extension.
        if (!finder.IsDots() && finder.IsDirectory() == bFolders)
            list.AddString(bFolders ? finder.GetFileName() : finder.GetFileTitle());
    }
    // No category starts selected, so nothing is loaded until the user picks one.
    list.SetCurSel(-1);
    list.Invalidate();
}

void CLibraryGalleryDlg::FillCategoryList()
{
    QxListFolderTitles(m_List, m_strFolder, "*.*", TRUE);
}

void CLibraryGalleryDlg::OnCategoryChosen()
{
    const int sel = m_List.GetCurSel();
    if (sel < 0 || sel >= m_List.GetCount())
        return;
    CString name;
    m_List.GetText(sel, name);
    // Kept as a member because ButtonMoviePath later builds the path of the played file from it.
    m_strCategoryPath = m_strFolder + "/" + name;
    UpdateData(FALSE);
    if (!m_bShown || m_strCategoryPath.IsEmpty())
        return;
    // The recycle folder at the root of drive C is not loaded. A lower-case copy is compared, so
    // the path keeps its own case: folder "C:" and name "Recycled" give "C:/Recycled", which
    // matches the second form.
    CString lower = m_strCategoryPath;
    lower.MakeLower();
    if (lower == "c:\\recycled" || lower == "c:/recycled")
        return;
    if (CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr) {
        CWaitCursor wait;
        pMovie->LoadLibraryFolder(m_strCategoryPath, m_bButtons ? 0 : 1);
    }
    // The old index may lie beyond the items of the new folder, so the selection returns to the
    // first.
    m_nSelected = 0;
    m_Grid.Invalidate();
}

// Paints the items row by row and returns 1 whether or not anything was drawn. With four columns,
// item 5 falls in row 1, column 1 (counted from 0), and item 12 would be in row 3, which ends the
// loop. The check on m_nColumns keeps the division from failing on zero.
int CLibraryGalleryDlg::DrawItems(CPreviewMovieBtn* pGrid)
{
    const CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || !pGrid || m_nColumns <= 0)
        return 1;
    int drawn = 0;
    for (int i = 0; i < pMovie->GetAltKeyFrameCount(); ++i) {
        const int row = i / m_nColumns, column = i % m_nColumns;
        if (row >= m_nRows)
            break;
        if (CKeyFrame* pItem = pMovie->GetAltKeyFrame(i)) {
            pItem->PaintGridCell(&pGrid->GetSurface(), nullptr, m_nColumns, column, row);
            // The thumbnail leaves no selection behind in the item.
            pItem->UnselectShapes(0);
        }
        // A null item leaves its cell empty but still counts, so later items keep the cell that
        // matches their index.
        ++drawn;
    }
    // A folder without items gets no selection mark.
    if (drawn > 0)
        DrawSelection(pGrid);
    return 1;
}

void CLibraryGalleryDlg::DrawSelection(CPreviewMovieBtn* pGrid)
{
    if (pGrid)
        QxPaintGallerySelection(pGrid->GetSurface(), m_nColumns, m_nRows, m_nSelected);
}

// Gives the SWF file behind a gallery item, named after the item's key frame: an item "Round" in a
// category path ending in "/Glass" gives ".../Glass/Round.swf". An index out of range or a null
// item gives an empty string, on which OnPlay does nothing.
CString CLibraryGalleryDlg::ButtonMoviePath(int i) const
{
    const CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    CKeyFrame* pItem = pMovie && i >= 0 && i < pMovie->GetAltKeyFrameCount() ? pMovie->GetAltKeyFrame(i) : nullptr;
    if (!pItem)
        return CString();
    CString name;
    pItem->GetName(name);
    return m_strCategoryPath + "/" + name + ".swf";
}

// Asks where the item should go only when there is something to choose. With fewer than two key
// frames, the question turned off in the application's settings, or a button movie, it returns
// 588, the first code, without asking. Cancelling the question returns 0.
int CLibraryGalleryDlg::ChooseScope()
{
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || pMovie->GetKeyFrameCount() < 2 || (m_pApp && !m_pApp->bAddToMovieMsg) || m_pDoc->IsButtonMovie())
        return 588;
    // The template with scenes is used only if the document uses scenes and has more than one.
    const UINT nTemplate = m_pDoc->UsesScenes() && m_pDoc->GetSceneCount() > 1 ? CAddClipartOptionsDlg::IDD_SCENES
                                                                                : CAddClipartOptionsDlg::IDD;
    CAddClipartOptionsDlg options(nTemplate, m_bButtons ? "Add Button" : "Add Clip Art", this);
    options.m_nChoice = CAddClipartOptionsDlg::kCurrentToLast;
    if (options.DoModal() != IDOK)
        return 0;
    return QxScopeCodeOfChoice(options.m_nChoice);
}

void CLibraryGalleryDlg::OnAdd()
{
    const int scope = ChooseScope();
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    const bool bItem = pMovie && m_nSelected >= 0 && m_nSelected < pMovie->GetAltKeyFrameCount();
    // A button gets its events before it is copied into the movie.
    if (m_bButtons && scope != 0 && bItem) {
        CKeyFrame* pItem = pMovie->GetAltKeyFrame(m_nSelected);
        // Only the first shape whose definition is a button has its events edited. The result of
        // that dialog is not looked at, so the insertion goes on even if it was cancelled.
        for (int s = 0; pItem && s < pItem->GetShapeCount(); ++s) {
            CShapeParent* pDef = pItem->GetShape(s) ? pItem->GetShape(s)->GetParentShape() : nullptr;
            if (pDef && pDef->IsButton()) {
                CButtonEvents events(pDef, this);
                events.DoModal();
                break;
            }
        }
    }
    if (scope != 0 && pMovie) {
        CWaitCursor wait;
        if (m_bButtons)
            pMovie->InsertLibraryButton(scope, m_nSelected);
        else
            pMovie->InsertLibraryClipArt(scope, m_nSelected);
    }
    // The gallery closes even when the scope question was cancelled; the 0 then tells
    // QxRunLibraryGallery that there is nothing to refresh.
    EndDialog(scope);
}

// Plays the button's SWF file from disk, not the item loaded in the grid. The order matters: the
// file is read for its size and version, then copied to the preview path, and the page is written
// only once the copy has succeeded.
void CLibraryGalleryDlg::OnPlay()
{
    const CString swf = ButtonMoviePath(m_nSelected);
    if (swf.IsEmpty())
        return;
    if (!SystemPath::Exists(swf)) {
        ReportFileNotFound(swf);
        return;
    }
    // The button plays in the preview page, white around it, at its size.
    CSwfFileDetails details;
    details.SetQuiet(TRUE);
    {
        // The file's reading tells what it has to in the window's boxes.
        CRunReport report(&QxMessageBoxAsker());
        const CRunScope reportScope(report);
        details.ImportFile(swf);
    }
    QxTestPage page;
    page.width = details.m_nWidth;
    page.height = details.m_nHeight;
    page.color = RGB(255, 255, 255);
    page.version = details.m_nVersion;
    page.loop = TRUE;
    page.markOfWeb = m_pApp ? m_pApp->bMarkOfWeb : TRUE;
    if (!SafeFile::Copy(swf, QxPreviewMoviePath())) {
        ReportLastError("CopyFile");
        AfxMessageBox("Unable to copy button swf to temp or player directory");
        return;
    }
    const CString pagePath = QxPreviewPagePath();
    if (!QxWriteTestPage(pagePath, page))
        return;
    // Setting 1 hands the page to QxOpenPreviewPage and returns at once; otherwise it is shown in
    // a modal browser window over the main frame.
    if (m_pApp && m_pApp->nBrowser == 1) {
        QxOpenPreviewPage(pagePath);
        return;
    }
    CWebBrowserDlg play(pagePath, m_pMainFrame);
    play.DoModal();
}

void CLibraryGalleryDlg::OnHelp()
{
    CContextHelpDlg help(m_bButtons ? kButtonsHelp : kClipArtHelp, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// The commands

void QxRunLibraryGallery(CZivDoc& doc, BOOL bButtons)
{
    CMainFrame* pFrame = QxBeginLibraryCommand(doc, TRUE, FALSE, FALSE, bButtons ? 33085u : 33066u);
    CZivApp* pApp = QxGetZivApp();
    if (!pFrame)
        return;
    // The notice belongs to clip art alone and comes before the gallery, until the user ticks not
    // to see it again.
    if (!bButtons && pApp && !pApp->bDontShowClipLibAgain) {
        CInfoAskAgain notice("Other Options for Clipart",
                             "Quillaxon imports SVG (with some limitations). See File > Import. There is a world of "
                             "free SVG clipart on the web.",
                             pFrame);
        notice.DoModal();
        pApp->bDontShowClipLibAgain = notice.m_bDontShowAgain;
    }
    INT_PTR result = 0;
    if (bButtons) {
        // The gallery lives only in this block, so its destructor has deleted the preview items
        // before the view is repainted below.
        CButtonGalleryDlg gallery(pApp, pFrame, &doc);
        result = gallery.DoModal();
    } else {
        CClipartGalleryDlg gallery(pFrame, pApp, &doc);
        result = gallery.DoModal();
    }
    if (result != 0) {
        // Posted, not sent, so the select tool command is handled from the message queue and not
        // inside this call.
        pFrame->PostMessage(WM_COMMAND, kGallerySelectTool, 0);
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate();
    }
}
