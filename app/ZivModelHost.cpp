/*
 * Links the model to the window: a request coming in through the host is passed to a document, the
 * main window or the application object, and gets a neutral answer where the target is absent.
 * Requests that name a project go through QxDocumentOf to that project's document, while the
 * others use the document or main window current at the time of the call. The host declares no
 * fields, so what its setters change lives in the frame or the application. Namespace-scope
 * constants install the host and the dialog editors during static initialisation, and
 * QxSetDocument later keeps document, project and host in step.
 */
#include "app/ZivModelHost.h"

#include "actions/dialogs/ActionEditDialogs.h"
#include "components/dialogs/ComponentEditDialogs.h"
#include "app/MainFrame.h"
#include "app/ImportClipScripts.h"
#include "app/PreviewSound.h"
#include "app/RemovedCodeDlg.h"
#include "app/TopToolBar.h"
#include "app/ZivEffectHost.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/dialogs/MissingFileDlg.h"
#include "import/dialogs/ImportErrorsDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivProject.h"
#include "model/dialogs/NumberFramesDlg.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "panels/FillDlg.h"
#include "tools/AddToMovieDlg.h"
#include "tools/FontLibraryText.h"
#include "tools/TextTool.h"
#include "view/ZivView.h"
#include "text/fonts/GlyphHolder.h"
#include "tools/GlobalSelect.h"

namespace {
// A borrowed pointer: nothing here deletes the document, so QxSetDocument must be given another
// one, or null, before the document goes away.
CZivDoc* g_pDocument = nullptr;

// The window's host answers the model's questions wherever the window's code
// is part of the program, with or without a document: what the model asks
// of a document it names (its modified flag, its audit trail) reaches that
// document, and what it asks of the window of the moment does nothing while
// there is none.
CZivModelHost g_Host;
// The comma expression makes the call for its effect and then gives the constant its value, so
// installing happens while namespace objects are initialised. Initialisers in one source file run
// from top to bottom, which is why the object must stay declared above the line that hands out its
// address. The editors below follow the same pattern.
const bool g_bHostInstalled = (QxSetModelHost(&g_Host), true);
// The actions are edited in the window's dialogs.
CDialogActionEditor g_ActionEditor;
const bool g_bActionEditorInstalled = (QxSetActionEditor(&g_ActionEditor), true);
// The effects are edited in the window's dialogs and read its lists.
const bool g_bEffectHostInstalled = (QxSetEffectHost(&QxZivEffectHost()), true);
// The components are edited, and their missing files looked for, in the
// window's dialogs.
CDialogComponentEditor g_ComponentEditor;
const bool g_bComponentEditorInstalled = (QxSetComponentEditor(&g_ComponentEditor), true);
} // namespace

CZivDoc* QxGetDocument() { return g_pDocument; }

// The document becomes the project the model works on.
void QxSetDocument(CZivDoc* pDoc)
{
    g_pDocument = pDoc;
    QxSetProject(pDoc);
    // Setting the host again with the document replaces any other host that was put in place since
    // start-up.
    QxSetModelHost(&g_Host);
}

// The cast gives null both for a null project and for a project that is not a CZivDoc, so callers
// test the result before using it.
CZivDoc* QxDocumentOf(CZivProject* pProject) { return dynamic_cast<CZivDoc*>(pProject); }

// --- waiting events and progress

int CZivModelHost::PumpMessages(BOOL bIdle)
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc ? pDoc->PumpMessages(bIdle) : 0;
}

void CZivModelHost::WriteBugReport(CZivProject* pProject, const CString& text)
{
    if (CZivDoc* pDoc = QxDocumentOf(pProject))
        pDoc->WriteBugReport(text);
}

// --- panels and lists

void CZivModelHost::AfterKeyFramesChanged(int first, int count)
{
    if (CMainFrame* pMainFrame = QxGetMainFrame())
        pMainFrame->AfterKeyFramesChanged(first, count);
}

void CZivModelHost::InsertKeyFrames(int first, int count)
{
    if (CMainFrame* pMainFrame = QxGetMainFrame())
        pMainFrame->InsertKeyFrames(first, count);
}

// Turns the corner of the drag bounds from window coordinates into stage coordinates by taking off
// the origin and dividing by the zoom. With a left bound of 250, an origin of 50 and a zoom of 2,
// left becomes (250 - 50) / 2 = 100.
BOOL CZivModelHost::GetSelectionStagePosition(double& left, double& top)
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    // The zoom is tested here because it is the divisor below. On this early return left and top
    // keep the caller's values.
    if (!pMainFrame || pMainFrame->IsDragBoundsEmpty() || pMainFrame->GetZoom() == 0.0f)
        return FALSE;
    CZivDoc* pDoc = pMainFrame->GetDocument();
    // The main movie is measured from the corner of its frame rectangle, any other movie from the
    // movie origin. A window without a document is treated as showing the main movie.
    const bool bMainMovie = !pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
    const double ox = bMainMovie ? pMainFrame->m_rcMovieFrame.left : pMainFrame->m_ptMovieOrigin.x;
    const double oy = bMainMovie ? pMainFrame->m_rcMovieFrame.top : pMainFrame->m_ptMovieOrigin.y;
    const double zoom = pMainFrame->GetZoom();
    // The bounds array is read at 0 for left and at 2 for top, which is not the left, top, right,
    // bottom order of a RECT.
    left = (pMainFrame->m_rcDragBounds[0] - ox) / zoom;
    top = (pMainFrame->m_rcDragBounds[2] - oy) / zoom;
    return TRUE;
}

// --- canvas, overlays and play

namespace {

// The main window of a document: its own, else the one of the moment.
CMainFrame* MainWindowOf(const CZivDoc* pDoc)
{
    if (pDoc && pDoc->m_pMainFrame)
        return pDoc->m_pMainFrame;
    return QxGetMainFrame();
}

CZivView* CanvasOf(CMainFrame* pFrame) { return pFrame ? pFrame->GetView() : nullptr; }

// The navigation bar's arrows for position p of a range that ends at max.
void ShowFramePosition(CTopToolBar* pBar, int p, int max)
{
    if (!pBar)
        return;
    pBar->SetFramePos(p, TRUE);
    // ESB_ENABLE_BOTH is zero, so the disabling bits can be added to it one by one. Position 5 of
    // 5 disables only the right arrow, position 1 of 5 only the left one, and position 1 of 1
    // both.
    UINT arrows = ESB_ENABLE_BOTH;
    if (p >= max)
        arrows |= ESB_DISABLE_RTDN;
    if (p <= 1)
        arrows |= ESB_DISABLE_LTUP;
    pBar->EnableFrameArrows(arrows);
}

} // namespace

BOOL CZivModelHost::HasMainWindow() { return QxGetMainFrame() != nullptr; }

CMainFrame* CZivModelHost::MainWindow() { return QxGetMainFrame(); }

void CZivModelHost::DrawBackgroundImage(CDibSurface* pSurface, POINT origin, float zoom)
{
    if (CZivDoc* pDoc = QxGetDocument())
        pDoc->DrawBackgroundImage(pSurface, origin, zoom);
}

void CZivModelHost::DrawTraceImage(CDibSurface* pSurface, POINT origin, float zoom)
{
    if (CZivDoc* pDoc = QxGetDocument())
        pDoc->DrawTraceImage(pSurface, origin, zoom);
}

void CZivModelHost::DrawCurrentOverlay(CDibSurface* pSurface)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->DrawCurrentOverlay(pSurface);
}

void CZivModelHost::DrawToolTransient(CDibSurface* pSurface)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->DrawToolTransient(pSurface);
}

void CZivModelHost::UpdateCanvasFootprints(CKeyFrame* pFrame)
{
    CZivView* pView = CanvasOf(QxGetMainFrame());
    // Both are needed: the view supplies the footprint and the client size, and the key frame does
    // the updating.
    if (pView == nullptr || pFrame == nullptr)
        return;
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    // The origin comes from the shared main window state, not from the frame's own members as in
    // GetSelectionStagePosition.
    const QxMainWindowState& window = QxMainWindow();
    pFrame->UpdateFootprints(pView->GetFootPrint(), rcClient.Width(), rcClient.Height(),
                             CPoint(window.nOriginX, window.nOriginY));
}

void CZivModelHost::ShowSelectedObject(BOOL bSelected)
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    if (!pMainFrame)
        return;
    pMainFrame->m_bObjectsSelected = bSelected;
    pMainFrame->PublishCanvasState();
    // FALSE leaves the background unerased, and the painting itself waits for the next paint
    // message. A frame without a view still has its lists refreshed below.
    if (CZivView* pView = pMainFrame->GetView())
        pView->Invalidate(FALSE);
    pMainFrame->RefreshListSelections(1);
}

int CZivModelHost::MainWindowKeyFrame()
{
    const CMainFrame* pFrame = QxGetMainFrame();
    // Without a main window the index comes from the shared window state, so the model still gets
    // an answer.
    return pFrame ? pFrame->m_nCurrentKeyFrame : QxMainWindow().nCurrentKeyFrame;
}

void CZivModelHost::SetMainWindowKeyFrame(int index)
{
    // Only stores the index: nothing is repainted, refreshed or published here. Without a main
    // window the value is dropped, and MainWindowKeyFrame goes on answering from the shared state.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->m_nCurrentKeyFrame = index;
}

BOOL CZivModelHost::IsBonesFrameFilled()
{
    const CMainFrame* pFrame = QxGetMainFrame();
    return pFrame && pFrame->m_bBonesFrameFilled;
}

ShapeByFrame* CZivModelHost::BonesShape()
{
    const CMainFrame* pFrame = QxGetMainFrame();
    return pFrame ? pFrame->m_pBonesShape : nullptr;
}

void CZivModelHost::EndBonesShape()
{
    // The flag, the shape and its origin are cleared together, so that IsBonesFrameFilled cannot
    // answer yes while BonesShape answers null. The shape itself is only let go of, not deleted.
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        pFrame->m_bBonesFrameFilled = 0;
        pFrame->m_pBonesShape = nullptr;
        pFrame->m_ptBonesShapeOrigin = CPoint(0, 0);
    }
}

int CZivModelHost::ButtonStateMode()
{
    const CMainFrame* pFrame = QxGetMainFrame();
    return pFrame ? pFrame->m_nButtonStateMode : 0;
}

// --- editing state

void CZivModelHost::AddUserAction(CZivProject* pProject, const CString& text)
{
    CZivDoc* pDoc = QxDocumentOf(pProject);
    if (pDoc)
        pDoc->m_AuditTrail.AddUserAction(text);
}

void CZivModelHost::FreeCopiedKeyFrames()
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->FreeCopiedKeyFrames();
}

void CZivModelHost::EndPointEditing()
{
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        pFrame->m_bPointMode = 0;
        pFrame->ResetObjectScope();
    }
}

void CZivModelHost::RefreshObjectList(BOOL bAlsoTimeline)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->RefreshObjectList(bAlsoTimeline);
}

void CZivModelHost::RefreshMovieOverview(BOOL bUnused)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->RefreshMovieOverview(bUnused);
}

void CZivModelHost::RefreshListWindows(BOOL bUnused)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->RefreshListWindows(bUnused);
}

void CZivModelHost::MarkTimelineDirty()
{
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        pFrame->MarkTimelineFramesDirty();
        pFrame->MarkTimelineRowsDirty();
    }
}

void CZivModelHost::PostCommand(UINT nId)
{
    // The command is posted, so this returns before it is carried out and the calling code
    // finishes first.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->PostMessage(WM_COMMAND, nId);
}

void CZivModelHost::RefreshAfterHistoryJump(CZivProject* pProject)
{
    CZivDoc* pDoc = QxDocumentOf(pProject);
    // A project that is not a document still gets a window here, the main window of the moment.
    CMainFrame* pFrame = MainWindowOf(pDoc);
    if (!pFrame)
        return;
    if (CZivView* pView = pFrame->GetView())
        pView->Invalidate(TRUE);
    pFrame->RefreshObjectList(1);
    pFrame->RefreshMovieOverview(1);
}

// Brings the window back in line once an undo has left fewer frames: the bar's range first, then
// the current frame, then the bar's position and the lists. It answers 1 when there was a window
// to update and 0 otherwise.
BOOL CZivModelHost::ShowFramesLeftAfterUndo(CZivProject* pProject, int count, int range)
{
    CZivDoc* pDoc = QxDocumentOf(pProject);
    CMainFrame* pFrame = MainWindowOf(pDoc);
    if (!pFrame)
        return 0;
    // The range runs from 1, so an upper end of 0 is raised to 1 to keep it from being upside
    // down.
    if (pFrame->m_pNavBar)
        pFrame->m_pNavBar->SetFrameRange(1, std::max(range, 1), TRUE);
    // An index beyond the frames left falls back to the first frame. With count 3, a current index
    // of 4 becomes 0, while 2 stays 2.
    const int current = pFrame->m_nCurrentKeyFrame < count ? pFrame->m_nCurrentKeyFrame : 0;
    pFrame->SetCurrentKeyFrame(current, 0, 1, 0, 1, 1, 0);
    // The position is asked for after the current frame has been set, so that it can reflect the
    // new frame. Adding 1 moves it onto the bar's scale, which starts at 1.
    if (pDoc)
        ShowFramePosition(pFrame->m_pNavBar, pDoc->GetFrameInScene() + 1, std::max(range, 1));
    pFrame->RefreshListWindows(0);
    pFrame->RefreshMovieOverview(1);
    return 1;
}

void CZivModelHost::ShowFramesAddedAtEnd(CZivProject* pProject, int added)
{
    CZivDoc* pDoc = QxDocumentOf(pProject);
    CMainFrame* pFrame = MainWindowOf(pDoc);
    if (!pFrame)
        return;
    CTopToolBar* pBar = pFrame->m_pNavBar;
    int lo = 1, hi = 1;
    if (pBar) {
        pBar->GetFrameRange(&lo, &hi);
        // The new frames lengthen the range the bar already has: an upper end of 10 with 3 added
        // becomes 13. The lower end is set to 1 whatever it was before.
        pBar->SetFrameRange(1, hi + added, FALSE);
    }
    pFrame->RefreshListWindows(0);
    pFrame->RefreshObjectList(1);
    pFrame->RefreshMovieOverview(1);
    if (pBar && pDoc) {
        // The range is read back, so the arrows are set against the upper end the bar really
        // holds.
        pBar->GetFrameRange(&lo, &hi);
        ShowFramePosition(pBar, pDoc->GetFrameInScene() + 1, hi);
    }
    if (CZivView* pView = pFrame->GetView()) {
        pView->Invalidate(TRUE);
        // The keyboard focus goes to the canvas, which the other frame refreshes here do not do.
        pView->SetFocus();
    }
}

void CZivModelHost::ShowInsertedFrames(int range)
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return;
    // Only the range changes; the bar's position and the current key frame are left as they are.
    if (pFrame->m_pNavBar)
        pFrame->m_pNavBar->SetFrameRange(1, std::max(range, 1), TRUE);
    pFrame->RefreshObjectList(TRUE);
    pFrame->RefreshMovieOverview(0);
    pFrame->RefreshListWindows(0);
    if (CZivView* pView = pFrame->GetView())
        pView->Invalidate(TRUE);
}

BOOL CZivModelHost::AsksAddToMovie()
{
    const CZivApp* pApp = QxGetZivApp();
    // Without the application there is no stored preference, and the answer is that the question
    // is to be asked.
    return pApp ? pApp->bAddToMovieMsg : 1;
}

// Choices pass between model and dialog as plain integers without translation. If one enumeration
// is renumbered alone, the build stops here instead of one choice silently turning into another.
static_assert(int(CModelHost::kCurrentFrame) == int(CAddClipartOptionsDlg::kCurrentFrame)
                  && int(CModelHost::kAllFrames) == int(CAddClipartOptionsDlg::kAllFrames)
                  && int(CModelHost::kCurrentToLast) == int(CAddClipartOptionsDlg::kCurrentToLast)
                  && int(CModelHost::kCurrentToNextLabel) == int(CAddClipartOptionsDlg::kCurrentToNextLabel)
                  && int(CModelHost::kCurrentToSceneEnd) == int(CAddClipartOptionsDlg::kCurrentToSceneEnd),
              "the model's choices are the dialog's");

int CZivModelHost::AskAddToMovieChoice(BOOL bScenes, const CString& caption, int nDefault)
{
    CAddClipartOptionsDlg dlg(bScenes ? CAddClipartOptionsDlg::IDD_SCENES : CAddClipartOptionsDlg::IDD, caption,
                              QxGetMainFrame());
    dlg.m_nChoice = nDefault;
    // Cancelling and a choice outside the dialog's list both give -1, which no valid choice can
    // be. With three choices, 0 to 2 pass and 3 is turned down.
    if (dlg.DoModal() != IDOK || dlg.m_nChoice < 0 || dlg.m_nChoice >= dlg.GetChoiceCount())
        return -1;
    return dlg.m_nChoice;
}

CString CZivModelHost::MakeRelativePath(CZivProjectFile* pDoc, const CString& path)
{
    // Without a project there is nothing to be relative to, so the path comes back unchanged.
    return pDoc ? pDoc->MakeRelativePath(path) : path;
}

int CZivModelHost::SelectionScope()
{
    return QxSelectionScopeOf(QxGetMainFrame());
}

CGlyphHolder* CZivModelHost::CopyStateDrawing(const CGlyphHolder* pHolder)
{
    CZivDoc* pDoc = QxGetDocument();
    if (pDoc == nullptr || pHolder == nullptr)
        return nullptr;
    CGlyphHolder* pCopy = pHolder->DeepCopy(pDoc);
    // The copy is added to the document of the moment before the caller receives it, so the
    // pointer returned is to a holder the document has already been given.
    pDoc->AddGlyphHolder(pCopy);
    return pCopy;
}

// --- text and fonts

CString CZivModelHost::GetUiFontName() const
{
    const CZivApp* pApp = QxGetZivApp();
    // Arial, and character set 0 (ANSI_CHARSET) in the next method, stand in while there is no
    // application object.
    return pApp ? pApp->m_strUiFontName : CString("Arial");
}

int CZivModelHost::GetUiFontCharSet() const
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->m_nFontCharSet : 0;
}

BOOL CZivModelHost::CreateLabelGlyphs(CZivProjectFile* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text)
{
    CZivDoc* pDocument = QxDocumentOf(pDoc);
    // The text tool lives only for this call. A project that is not a document gives it no frame,
    // and the glyphs are still asked for.
    CNameText tool(0, pDocument ? pDocument->CommandFrame() : nullptr);
    return tool.CreateGlyphs(logFont, pFont, text, TRUE);
}

CShapeFont* CZivModelHost::ChooseLibraryFont()
{
    return QxChooseLibraryFont();
}

const CInstalledFonts* CZivModelHost::InstalledFontsOf(CMainFrame* pFrame)
{
    // The main window is itself the font list through its base class, so no object is made: the
    // result lives as long as the window, and a null frame gives null.
    return pFrame;
}

BOOL CZivModelHost::PickTextColor(CMainFrame* pFrame, COLORREF& color)
{
    // The dialog opens on the caller's colour, and that colour is overwritten only after OK.
    CBasicColorNoTransDlg picker(color, pFrame);
    if (picker.DoModal() != IDOK)
        return FALSE;
    color = picker.GetColor();
    return TRUE;
}

// --- scripts and export

void CZivModelHost::ShowRemovedMotionScripts(const CStringArray& lines)
{
    CRemovedMotionScriptDlg removed(lines, nullptr);
    removed.DoModal();
}

void CZivModelHost::RepaintCanvas()
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
}

void CZivModelHost::ReloadStylesForExport(CZivProject& project)
{
    CZivDoc* pDoc = QxDocumentOf(&project);
    // Styles are reloaded only when the project is a document, the running application is a
    // CZivApp and its option is on; otherwise the export goes on with the styles already loaded.
    if (auto* pApp = dynamic_cast<CZivApp*>(AfxGetApp()); pDoc && pApp && pApp->m_bLoadStylesOnExport)
        pDoc->LoadMediaPlayerStyles(pApp);
}

BOOL CZivModelHost::GetExportProgramFolder(CZivProject& project, CString& folder)
{
    CZivDoc* pDoc = QxDocumentOf(&project);
    if (!pDoc || !pDoc->m_pApp)
        return FALSE;
    // The folder is taken from the application the document points to, not from QxGetZivApp.
    folder = pDoc->m_pApp->m_strProgramFolder;
    return TRUE;
}

BOOL CZivModelHost::UpdateExportStageOrigin(POINT& origin)
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return FALSE;
    // The rectangle is brought up to date with the present origin and zoom before the corner is
    // read, so the export does not get a corner from before the update.
    pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
    origin = pFrame->m_ptFrameTopLeftTwips;
    return TRUE;
}

void CZivModelHost::WarnExternalUrlsWithLocalSecurity(CZivProject& project, int version)
{
    if (CZivDoc* pDoc = QxDocumentOf(&project))
        pDoc->WarnExternalUrlsWithLocalSecurity(version);
}

void CZivModelHost::ShowExportReport(const CString& text, const CString& caption)
{
    CRemovedAS1Code dialog(text, nullptr, caption);
    dialog.DoModal();
}

CString CZivModelHost::ImportedClipScript(CZivProject& project, const CShapeParent& object, BOOL bPreview,
                                          BOOL& bNoticeShown)
{
    CZivDoc* pDoc = QxDocumentOf(&project);
    // For a project that is not a document the script is empty and bNoticeShown keeps its value.
    return pDoc ? QxImportedClipScript(*pDoc, object, bPreview, bNoticeShown) : CString();
}

// --- controls, library and media

const CBitmap* CZivModelHost::SharedButtonImages(int n)
{
    const CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return nullptr;
    const CBitmap* const strips[] = {&pFrame->m_bmpShared1, &pFrame->m_bmpShared2, &pFrame->m_bmpShared3,
                                     &pFrame->m_bmpShared4, &pFrame->m_bmpShared5};
    // Strips are numbered from 1, so 1 gives m_bmpShared1 and 5 gives m_bmpShared5, while 0 or 6
    // gives null. The bitmaps are members of the main window and must not be used after it.
    return n >= 1 && n <= 5 ? strips[n - 1] : nullptr;
}

BOOL CZivModelHost::GetStageFrame(CRect& rcStage, CPoint& ptOrigin)
{
    const CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return FALSE;
    rcStage = pFrame->m_rcMovieFrame;
    ptOrigin = pFrame->m_ptMovieOrigin;
    return TRUE;
}

void CZivModelHost::SetCurrentKeyFrame(int nFrame)
{
    // Goes through the window's own change of frame, where SetMainWindowKeyFrame merely stores the
    // index.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->SetCurrentKeyFrame(nFrame, 0, 1, 1, 1, 1, 1);
}

BOOL CZivModelHost::IsInstanceNameFree(const CString& name)
{
    const CZivDoc* pDoc = QxGetDocument();
    // The name is looked up in the main movie even while another movie is being edited. Without a
    // document every name counts as free.
    return !pDoc || pDoc->IsInstanceNameFree(pDoc->GetMainMovie(), name);
}

// The command is sent rather than posted, so it has been handled by the time this returns and the
// import can start.
void CZivModelHost::EndModeForImport()
{
    // Select/Move ends the canvas's mode and leaves no overlay and the
    // arrow; it drops the selection, so it comes before the import.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->SendMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
}

void CZivModelHost::EndVectorImport()
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return;
    // The tool, overlay and cursor are set directly, because running the Select/Move command would
    // drop the selection. The tool number is the same constant as the command's identifier.
    pFrame->m_nCurrentTool = MainFrameIds::kSelectObjects;
    pFrame->m_nCurrentOverlay = 0;
    pFrame->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    pFrame->UpdateSelectionState();
    pFrame->RefreshListSelections(1);
    pFrame->InvalidateView();
    pFrame->PublishCanvasState();
}

void CZivModelHost::ShowAllMasking(CZivMovie& movie)
{
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // Movies are compared by address: the setting changes only if this very movie is the one open
    // in the window.
    if (pDoc && pDoc->GetCurrentMovie() == &movie)
        pFrame->SetShowAllMasking(1);
}

void CZivModelHost::ShowImportMessages(const CStringArray& lines, const CString& caption)
{
    (void)caption; // the list has its own caption, "Import Warnings"
    CImportErrorsDlg::ShowMessages(lines, QxGetMainFrame());
}

// --- SWF import

void CZivModelHost::ShowImportedStageSize(int width, int height)
{
    // The application takes the size even when there is no main window to show it.
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->nMovieWidth = width;
        pApp->nMovieHeight = height;
    }
    CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return;
    // The zoom is set before centring, and the rectangle is worked out last because it takes the
    // origin as centring left it.
    pFrame->m_fZoom = 1.0f;
    pFrame->CenterMovieFrame();
    pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
    pFrame->UpdateZoomCombo(1.0f);
    pFrame->PublishCanvasState();
    pFrame->InvalidateView(TRUE);
}

// --- sound previews

void CZivModelHost::PlaySoundInTestPage(const CZivProject* pProject, CSwfSound& sound)
{
    // The preview writes with the document's export writer.
    if (CZivDoc* pDoc = pProject ? QxDocumentOf(const_cast<CZivProject*>(pProject)) : nullptr)
        QxPlaySoundInTestPage(*pDoc, sound);
}

// --- outside audio editors of the sound panels

int CZivModelHost::AudioEditorCount()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->GetAudioEditorCount() : 0;
}

void CZivModelHost::ShowAudioEditorMenu(CWnd* pOwner, int x, int y)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->ShowAudioEditorMenu(pOwner, x, y);
}

BOOL CZivModelHost::LaunchAudioEditor(int nIndex, PROCESS_INFORMATION* pInfo, const CSwfSound* pSound)
{
    CZivApp* pApp = QxGetZivApp();
    // Without the application the answer is FALSE, and pInfo is left untouched.
    return pApp && pApp->LaunchAudioEditor(nIndex, pInfo, pSound);
}

BOOL CZivModelHost::IsAudioEditorRunning()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp && pApp->m_bEditorRunning;
}

void CZivModelHost::SetAudioEditorRunning(BOOL bRunning)
{
    if (CZivApp* pApp = QxGetZivApp())
        pApp->m_bEditorRunning = bRunning;
}

// --- outlines drawn as symbols

BOOL CZivModelHost::DrawsOutlinesAsSymbols()
{
    const CZivApp* pApp = QxGetZivApp();
    // The conditional turns whatever nonzero value the flag holds into exactly TRUE.
    return pApp && pApp->m_bDrawSymbolsEffective ? TRUE : FALSE;
}

// --- media/

int CZivModelHost::LocateMissingSoundFile(CZivProjectFile* pDoc, const CString& storedPath, CString& usePath)
{
    // The dialog's integer result is handed on as it is, whereas LocateImageFile reduces its
    // result to TRUE or FALSE.
    return CCantFindFile::LocateFile(pDoc, CCantFindFile::kSoundFile, storedPath, usePath);
}

// --- import

BOOL CZivModelHost::LocateImageFile(CZivProjectFile* pDoc, const CString& storedPath, const CString& absolutePath,
                                    CString& usePath)
{
    return CCantFindFile::LocateFile(pDoc, CCantFindFile::kImageFile, storedPath, absolutePath, usePath) ? TRUE
                                                                                                         : FALSE;
}

// --- model/

int CZivModelHost::AskNumberOfFramesToAdd()
{
    CNumberFramesDlg dlg;
    // Cancelling gives 0, so a caller reads it as no frames to add.
    return dlg.DoModal() == IDOK ? dlg.m_nFrames : 0;
}

BOOL CZivModelHost::HoldsEditsOf(const CZivProject* pProject)
{
    const CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame || !pProject)
        return FALSE;
    // The const is cast away only because QxDocumentOf takes a plain pointer; the project is
    // merely compared below.
    const CZivDoc* pDoc = QxDocumentOf(const_cast<CZivProject*>(pProject));
    for (const auto* pEdits : {&pFrame->m_DefinitionUndos, &pFrame->m_DefinitionRedos}) {
        for (const CMainFrame::QxDefinitionEdit& edit : *pEdits) {
            // An edit without a document counts for whichever project is asked about. An edit of
            // another document is passed over and the search goes on.
            if (!edit.pDoc || edit.pDoc == pDoc)
                return TRUE;
        }
    }
    // These records are not tied to a project, so a pending frame undo, added frame, frame redo or
    // deleted index answers TRUE for any project, even when both lists above held only other
    // documents' edits.
    return pFrame->m_nFrameUndoKind != 0 || pFrame->m_pAddedFrame != nullptr || !pFrame->m_FrameRedo.empty()
           || !pFrame->m_DeletedFrameIndexes.empty();
}
