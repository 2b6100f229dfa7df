/*
 * Creates, resets and tears down the open project, and passes most model calls on to the movie
 * being edited. The first OnNewDocument builds the main movie and its holder once; later calls
 * keep those two objects, empty them through DeleteContents and fill in a fresh scene, key frame
 * and default settings. InitDocument then brings the main window in line with the project, whether
 * new or just opened. The m_bFirstDocument flag separates the start-up run from later ones, so the
 * point where it is cleared matters. What the window, the list windows and the clipboards hold of
 * the old project has to be let go or saved before its content is deleted.
 */
#include "app/ZivDoc.h"

#include "app/ListWindowsSuspension.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "common/RunReport.h"
#include "common/Globals.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "effects/EasingEquations.h"
#include "swf/ExportSwf.h"
#include "platform/RunAsker.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "view/ZivView.h"

#include <algorithm>
#include <optional>

IMPLEMENT_DYNCREATE(CZivDoc, CDocument)

namespace {

// The first scene of a new document: "Page1" in a jQuery Mobile page set,
// else the scene word followed by " 1".
CString FirstSceneName()
{
    // The level is tested on every call, ahead of the cached name below, so a change of level
    // between two new documents still gives the right name.
    if (QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY)
        return "Page1";
    // The string table is built into the program: the name is made once.
    static const CString kName = [] {
        CString name;
        AfxLoadString(3187, name);
        return name + " 1";
    }();
    return kName;
}

// At the Wizards level a project opened or started goes on as the Banner
// wizard's result, the chooser showing that wizard: the step strip starts
// afresh and the editing step follows, which hands over the palette and
// asks, once, whether the author wants help. An opened project posts the
// step, so that it runs once the open has ended; a new one runs it at once.
void GoOnAsBannerWizardResult(CMainFrame& frame, BOOL bOpened)
{
    constexpr UINT kCmdWizardStep2 = 786;
    constexpr int kWizardBanner = 1; // the wizard of the movie's settings
    frame.ResetWizardStep();
    frame.m_nWizardKind = kWizardBanner;
    // Selecting an entry from code sends no selection-change notice, so the wizard kind is set by
    // hand above and the chooser merely follows it. The bar may be absent or its combo box not yet
    // created, and both are checked before the box is touched.
    if (frame.m_pListsBarW && frame.m_pListsBarW->GetWizardCombo().GetSafeHwnd())
        frame.m_pListsBarW->GetWizardCombo().SetCurSel(kWizardBanner);
    // A posted command waits in the message queue until the running handler has returned, while
    // the direct call finishes before this function does.
    if (bOpened)
        frame.PostMessage(WM_COMMAND, kCmdWizardStep2);
    else
        frame.RunWizardStep2();
}

CString TempBufferPath()
{
    return CZivDoc::GetTempBufferPath();
}

} // namespace

// Sets defaults and the command map but makes no movie; the main movie is made by the first
// OnNewDocument. Until a movie is set, the forwarders further down give their fallback answers.
CZivDoc::CZivDoc()
{
    m_FileVersion = kZivFileVersion;
    // Exported images are written at JPEG quality 90 unless the project says otherwise.
    m_JpegQuality = 90;
    // One table of the document's commands for every document.
    static const CCmdMapOf<CZivDoc> kCommands = [] {
        CCmdMapOf<CZivDoc> map;
        MapDocumentCommands(map);
        MapBackgroundCommands(map);
        MapPlayCommands(map);
        MapPublishCommands(map);
        MapHtml5Commands(map);
        MapClassCommands(map);
        MapLibraryInsertCommands(map);
        return map;
    }();
    UseCommandMap(kCommands);
}

// Tears down in dependency order: the window's undo steps, then the copied scenes with their key
// frames, then the project itself, and last the parameter lists. Turning the order round would
// leave key frames pointing at deleted definitions.
CZivDoc::~CZivDoc()
{
    // The window's undo steps may hold key frames, whose objects refer to
    // this project's definitions: they go first.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->ForgetDefinitionEdits(this);
    ClearCopiedScenes();
    ReleaseProjectContents();
    // The document's own lists of the page scripts' parameters.
    DeleteParameterLists();
    // The global pointer is cleared if it still names this document; one that has been set to
    // another document in the meantime is left alone.
    if (QxGetDocument() == this)
        QxSetDocument(nullptr);
}

// ---------------------------------------------------------------------------
// Life

void CZivDoc::SetModifiedFlag(BOOL bModified)
{
    // While m_bNoModifiedFlag is set, marking the document as modified is ignored. Clearing the
    // mark still goes through, so a save or a reset can make the document unmodified at any time.
    if (bModified && m_bNoModifiedFlag)
        return;
    CDocument::SetModifiedFlag(bModified);
}

// Brings the application, the window and the scene list in line with the project now in memory. It
// runs once per project, so the steps that fill something first check whether it is already there.
// A missing window or movie is allowed: the steps that need one are skipped.
void CZivDoc::InitDocument()
{
    if (!m_pApp)
        m_pApp = QxGetZivApp();
    if (!m_pMainFrame)
        m_pMainFrame = QxGetMainFrame();
    CMainFrame* pFrame = m_pMainFrame;
    m_bScriptConstantPools = TRUE;
    // The equations belong to the document and outlive a single project; without this test each
    // new project would append the standard set again.
    if (m_EasingEquations.empty())
        AddStandardEasingEquations(m_EasingEquations);
    // Each export run's writer takes the program folder from the project.
    m_strExportProgramFolder = m_pApp ? m_pApp->m_strProgramFolder : CString();
    // The fonts of the movie keep only their current state.
    if (GetCurrentMovie())
        GetCurrentMovie()->DiscardGlyphHolderHistory();
    if (pFrame)
        pFrame->EndCurrentMode(TRUE, TRUE);
    m_MainWindowStates[0] = 0;
    m_MainWindowStates[1] = 0;
    if (GetCurrentMovie()) {
        GetCurrentMovie()->SetChangedFlagA(1);
        GetCurrentMovie()->SetChangedFlagB(1);
    }
    // A project that uses scenes must have at least one. When none exists, a single scene is made
    // to cover the whole timeline: with 12 key frames and no scene, the new scene gets a frame
    // count of 12. Without a movie the count is 0.
    if (UsesScenes() && GetSceneCount() == 0) {
        auto* pScene = new CScene(FirstSceneName());
        pScene->SetFrameCount(GetCurrentMovie() ? GetCurrentMovie()->GetKeyFrameCount() : 0);
        AddScene(pScene);
    }
    if (pFrame) {
        // A jQuery Mobile page set shows its pages (the scenes) as tabs, the
        // first one selected.
        if (QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY && pFrame->m_pPagesBar) {
            CTabCtrl& tabs = pFrame->m_pPagesBar->GetTabCtrl();
            // The tabs of the former project are removed first, otherwise the new pages would be
            // added behind them.
            tabs.DeleteAllItems();
            for (int i = 0; i < GetSceneCount(); ++i)
                if (CScene* pScene = GetScene(i))
                    pFrame->m_pPagesBar->AppendTab(pScene->m_strName);
            pFrame->m_pPagesBar->RecalcTabs();
            // Empty scene entries get no tab, so the tab count can be below the scene count, even
            // 0; the selection is therefore made by the number of tabs.
            if (tabs.GetItemCount() > 0)
                tabs.SetCurSel(0);
        }
        pFrame->Invalidate(FALSE);
        if (m_bProjectJustOpened && QxApp().nSkillLevel == QX_SKILL_WIZARDS)
            GoOnAsBannerWizardResult(*pFrame, TRUE);
    }
    // The flag is used up here, after the wizard test above has read it. Left set, it would make
    // the next InitDocument treat a new project as an opened one.
    m_bProjectJustOpened = 0;
    if (pFrame)
        pFrame->m_bTransformStarted = 0;
    m_PlayTimerCallback.SetApp(m_pApp);
    if (CZivView* pView = pFrame ? pFrame->GetView() : nullptr)
        pView->SetFocus();
}

// Makes a fresh project and answers FALSE when the movie is playing or the base class refuses. The
// start-up run builds the main movie and skips the clipboard, canvas and window steps; later runs
// save the clipboard, clear the old project, set the defaults, paste the clipboard back and then
// show the result.
BOOL CZivDoc::OnNewDocument()
{
    // No new project replaces the one that plays (as no open does).
    const CMainFrame* pPlayer = CommandFrame();
    // Without a main window to ask, the playing state comes from the shared window state instead.
    if (pPlayer ? pPlayer->m_bPlaying : QxMainWindow().bPlaying)
        return FALSE;
    m_strAS3DocClassDefault = "doc_ziv";
    m_strAS3DocClass.Empty();
    m_strVersionReason.Empty();
    ResetCachedFrames();
    m_MovieHolders.RemoveAll();
    // This branch runs while m_bFirstDocument is still set. Later projects reuse the same main
    // movie and holder, whose content is emptied in ResetDocumentContents, so pointers to these
    // two objects stay valid from one project to the next.
    if (m_bFirstDocument) {
        m_pMainMovie = new CZivMovie;
        m_pMainMovie->m_bMainMovie = 1;
        m_pMainMovie->SetDocument(this);
        m_pMainMovie->m_nMovieNumber = ++m_nNextMovieId;
        m_pMainMovieHolder = new CZivMovieHolder(m_pMainMovie);
        m_pMainMovieHolder->m_bRoot = 1;
        m_pMainMovieHolder->AddRef();
        CCurrentMovieSaver(this).SetMovie(m_pMainMovieHolder);
    }
    m_nCaptureState = 0;
    m_nCurrentScene = 0;
    // What the author copied survives the new document: the object clipboard
    // (or the copied frames) of the movie being edited goes through the
    // temporary project file and comes back after the new document is made.
    int nCopiedKind = 0;
    // The list windows let go of the objects of the project that goes, and
    // show the new one (or, when the new document fails, what is left).
    std::optional<QxListWindowsSuspension> listWindows;
    // The suspension is held in an optional because the start-up run needs none. It is lifted
    // explicitly once the new project shows; on the early return below, the optional's destructor
    // lifts it.
    if (!m_bFirstDocument) {
        listWindows.emplace(CommandFrame());
        m_AuditTrail.AddUserAction("New Document");
        CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
        if (pFrame)
            pFrame->EndCurrentMode(TRUE, TRUE);
        {
            // What the clipboard's writing has to tell shows in the window's boxes.
            CRunReport report(&QxMessageBoxAsker());
            CRunScope scope(report);
            // This must come before the edited movie is switched to the main one and before the
            // old content goes, because it writes what the timeline being edited has copied. A
            // result of 0 means there is nothing to paste later.
            nCopiedKind = KeepCopiedForNextProject();
        }
        ResetCanvasForNewProject();
        // A new document starts on the main timeline.
        CCurrentMovieSaver(this).SetMovie(m_pMainMovieHolder);
    }
    // In MFC the base class calls DeleteContents from here, which is where the old project is
    // emptied. The settings below are therefore assigned afterwards, or the reset could undo them.
    if (!CDocument::OnNewDocument())
        return FALSE;
    // A new document goes on without the component clips when they cannot
    // be read; the next project opened tries again and says so.
    if (!m_bComponentsLoaded) {
        // The components project's read tells what it has to in the
        // window's message boxes.
        CRunReport report(&QxMessageBoxAsker());
        CRunScope scope(report);
        if (OpenComponentsProject())
            m_bComponentsLoaded = 1;
    }
    // With this scene in place, InitDocument finds the scene list filled and does not add a first
    // scene of its own.
    AddScene(new CScene(FirstSceneName()));
    AppendNewKeyFrame();
    m_nMovieWidth = QxApp().nMovieWidth;
    m_nMovieHeight = QxApp().nMovieHeight;
    m_nFrameRate = QxApp().nFrameRate;
    m_nDefaultTweens = QxApp().nDefaultTweens;
    m_crBackground = RGB(255, 255, 255);
    m_nFileVersionRead = m_nProjectFileVersion;
    m_strBackgroundImageFile.Empty();
    m_strProjectFolder.Empty();
    m_bIncludeVersion6Components = 0;
    m_bIncludeVersion8Components = 0;
    // The later assignment wins: with both the version 9 and the version 10 preference on, the
    // movie gets 10; with neither, the value set here stays.
    m_nSwfVersion = -2;
    if (QxApp().bVersion9Movies)
        m_nSwfVersion = 9;
    if (QxApp().bVersion10Movies)
        m_nSwfVersion = 10;
    m_strWorkFolder = QxApp().strWorkFolder;
    // Remembered now because m_bFirstDocument is cleared further down, while the wizard step at
    // the end still has to know which kind of run this is.
    const BOOL bStarted = !m_bFirstDocument;
    if (bStarted) {
        // Runs after the SWF version has been chosen above, since the catalogue is matched to that
        // version.
        UpdateAS3CatalogueForVersion();
        InitDocument();
        // The paste follows InitDocument, so it goes into a project that already has its scene and
        // key frame, and it comes before ShowNewProject so that the window shows the pasted
        // content too.
        if (nCopiedKind != 0 && GetCurrentMovie())
            GetCurrentMovie()->PasteFromTempBuffer(TempBufferPath(), nCopiedKind, 0, 0);
        ShowNewProject();
        listWindows.reset();
        CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
        if (pFrame && pFrame->m_pNavBar)
            pFrame->m_pNavBar->ShowSceneName(this);
    }
    // A clipboard carried into the project pastes without asking for
    // complete copies of its clips.
    if (CMainFrame* pCarrier = CommandFrame())
        pCarrier->m_bSkipCompleteCopyQuestion = 1;
    m_bFirstDocument = 0;
    m_bInitialising = 0;
    m_bHasPreloader = m_pPreloader ? 1 : 0;
    // The wizard step runs last because RunWizardStep2 is called at once here, and by now the
    // first-document and initialising flags are cleared. The start-up run passes a null frame and
    // so skips it.
    if (CMainFrame* pFrame = bStarted ? CommandFrame() : nullptr; pFrame && QxApp().nSkillLevel == QX_SKILL_WIZARDS)
        GoOnAsBannerWizardResult(*pFrame, FALSE);
    return TRUE;
}

// Called before the old content is deleted: the window's undo steps and current key frame refer to
// that content and must not outlive it. Without a window there is nothing to reset, and a window
// without a view still has its scopes and edits cleared.
void CZivDoc::ResetCanvasForNewProject()
{
    CMainFrame* pFrame = CommandFrame();
    if (!pFrame)
        return;
    if (CZivView* pView = pFrame->GetView()) {
        pView->ScrollToPosition(0, 0);
        pView->ForgetPaintMessages();
    }
    pFrame->ResetPointScope();
    pFrame->ResetObjectScope();
    pFrame->ForgetProjectEdits();
}

void CZivDoc::ShowNewProject()
{
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->ShowProjectFromFirstKeyFrame();
}

// During the start-up run the main movie has just been built and there is no former project to
// empty, so the call does nothing. ResetDocumentContents does the same work without this test.
void CZivDoc::DeleteContents()
{
    if (m_bFirstDocument)
        return;
    ResetDocumentContents();
}

// Empties the project but keeps the document, the main movie object and its holder for the next
// one. Application-wide preferences and the parameter lists are not touched.
void CZivDoc::ResetDocumentContents()
{
    // As in the destructor: the window's undo steps go before the content.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->ForgetDefinitionEdits(this);
    SetPreloader(nullptr);
    SetJQueryScript(nullptr);
    ClearCopiedScenes();
    DeleteAllScenes();
    if (m_pMainMovie)
        m_pMainMovie->DeleteContents();
    // The trace image belongs to the project it was loaded for.
    if (m_pTraceImage)
        ClearTraceImage();
    DeleteBackgroundBitmap();
    m_NumberedMovies.clear();
    // The value -1 stands for no interval chosen; a range kept from the old project could point
    // past the end of the new timeline.
    m_nPlayIntervalStart = m_nPlayIntervalEnd = m_nPlayFramesBefore = m_nPlayFramesAfter = -1;
    DeleteLibraries();
    // This index is shared with the window and counts into the key frames just deleted, so it goes
    // back to the first one.
    QxMainWindow().nCurrentKeyFrame = 0;
}

// ---------------------------------------------------------------------------
// Forwarders to the movie being edited. Without a movie (before the first
// new document) they answer none, -1 or 0 and change nothing.

int CZivDoc::ClearCopyBuffers() { return Movie() ? Movie()->ClearCopyBuffers() : 0; }
// The "copied" forwarders reach two separate stores of the movie: key frames come from its frame
// buffer, while parents, sounds, bitmaps and glyph holders come from its selection lists.
CKeyFrame* CZivDoc::GetCopiedKeyFrame(int i) const { return Movie() ? Movie()->GetFrameBufferFrame(i) : nullptr; }
void CZivDoc::ForgetCopiedShapes() { if (Movie()) Movie()->ForgetWorkShapes(); }
void CZivDoc::ForgetCopiedKeyFrames() { if (Movie()) Movie()->ForgetFrameBuffer(); }
int CZivDoc::GetCopiedKeyFrameCount() const { return Movie() ? Movie()->GetFrameBufferCount() : 0; }
int CZivDoc::GetCopiedSoundIndex(const CSwfSound* p) const { return Movie() ? Movie()->FindSelSoundIndex(p) : -1; }
void CZivDoc::AddCopiedParent(CShapeParent* p) { if (Movie()) Movie()->AddSelParent(p); }
// The forwarders ending in "Parent2" work on the movie's list of bones parents, which is indexed
// and counted apart from the list of the plain "Parent" ones.
void CZivDoc::AddCopiedParent2(CShapeParent* p) { if (Movie()) Movie()->AddSelBonesParent(p); }
CShapeParent* CZivDoc::GetCopiedParent(int i) const { return Movie() ? Movie()->GetSelParent(i) : nullptr; }
CShapeParent* CZivDoc::GetCopiedParent2(int i) const { return Movie() ? Movie()->GetSelBonesParent(i) : nullptr; }
int CZivDoc::GetCopiedParentIndex(const CShapeParent* p) const { return Movie() ? Movie()->FindSelParent(p) : -1; }
int CZivDoc::GetCopiedParent2Index(const CShapeParent* p) const { return Movie() ? Movie()->FindSelBonesParent(p) : -1; }
int CZivDoc::GetCopiedGlyphHolderIndex(const CGlyphHolder* p) const
{
    return Movie() ? Movie()->FindSelGlyphHolderIndex(p) : -1;
}
int CZivDoc::GetCopiedBitmapIndex(const CShapeBitmap* p) const { return Movie() ? Movie()->FindSelBitmapIndex(p) : -1; }
int CZivDoc::GetCopiedParentCount() const { return Movie() ? Movie()->GetSelParentCount() : 0; }
int CZivDoc::GetCopiedParent2Count() const { return Movie() ? Movie()->GetSelBonesParentCount() : 0; }

void CZivDoc::AppendNewKeyFrame() { if (Movie()) Movie()->AppendNewKeyFrame(); }
void CZivDoc::AppendBonesFrame() { if (Movie()) Movie()->AppendBonesFrame(); }
int CZivDoc::GetKeyFrameIndex(const CKeyFrame* p) const { return Movie() ? Movie()->IndexOfKeyFrame(p) : -1; }
int CZivDoc::FindKeyFrame(const CKeyFrame* p) const { return Movie() ? Movie()->FindKeyFrame(p) : -1; }
int CZivDoc::GetKeyFrameOfVisibleFrame(int n) const { return Movie() ? Movie()->FindNthKeyFrameIndex(n) : -1; }
int CZivDoc::GetVisibleFrameNumber(int i) const { return Movie() ? Movie()->GetVisibleFrameNumber(i) : -1; }
void CZivDoc::AddFrameGroup(CKeyFrame* p, int i) { if (Movie()) Movie()->AddFrameGroup(p, i); }
// The arguments change places on the way: the document takes the frame first, the movie takes the
// index first.
void CZivDoc::SetKeyFrameAt(CKeyFrame* p, int i) { if (Movie()) Movie()->SetKeyFrameAt(i, p); }
CKeyFrame* CZivDoc::GetKeyFrame(int i) const { return Movie() ? Movie()->GetKeyFrame(i) : nullptr; }
CKeyFrame* CZivDoc::GetAltKeyFrame(int i) const { return Movie() ? Movie()->GetAltKeyFrame(i) : nullptr; }
// Reads the parked list, where the key frames wait while a bones frame is edited, so the index
// does not refer to the normal timeline.
CKeyFrame* CZivDoc::GetSecondFrameListEntry(int i) const { return Movie() ? Movie()->GetParkedKeyFrame(i) : nullptr; }
void CZivDoc::RemoveKeyFrame(CKeyFrame* p) { if (Movie()) Movie()->RemoveKeyFrame(p); }
CKeyFrame* CZivDoc::GetCurrentKeyFrameItem() const { return Movie() ? Movie()->GetCurrentKeyFrame() : nullptr; }
int CZivDoc::InsertKeyFrameCopy(int i, BOOL b) { return Movie() ? Movie()->InsertKeyFrameCopy(i, b) : -1; }
int CZivDoc::InsertBlankKeyFrame(int i, BOOL b) { return Movie() ? Movie()->InsertBlankKeyFrame(i, b) : -1; }
// Counts the alternate key frames, not the main timeline, so it pairs with GetAltKeyFrame and not
// with GetKeyFrame.
int CZivDoc::GetPlayFrameCount() const { return Movie() ? Movie()->GetAltKeyFrameCount() : 0; }
void CZivDoc::InsertKeyFrame(int i, CKeyFrame* p) { if (Movie()) Movie()->InsertKeyFrameAt(i, p); }
void CZivDoc::AddAltKeyFrame(CKeyFrame* p) { if (Movie()) Movie()->AddAltKeyFrame(p); }
void CZivDoc::CompactKeyFrames() { if (Movie()) Movie()->CompactKeyFrames(); }
void CZivDoc::DeleteAltKeyFrames() { if (Movie()) Movie()->DeleteAltKeyFrames(); }
void CZivDoc::ResetFrame(int i) { if (Movie()) Movie()->ResetFrame(i); }
BOOL CZivDoc::CanUndoKeyFrame(int i) const { return Movie() ? Movie()->CanUndoKeyFrame(i) : 0; }
BOOL CZivDoc::CanRedoKeyFrame(int i) const { return Movie() ? Movie()->CanRedoKeyFrame(i) : 0; }
void CZivDoc::SetCurrentFont(CShapeFont* p) { if (Movie()) Movie()->SetCurrentFont(p); }
CShapeFont* CZivDoc::GetCurrentFont() const { return Movie() ? Movie()->GetCurrentFont() : nullptr; }
BOOL CZivDoc::GetMovieChangedFlag() const { return Movie() ? Movie()->GetChangedFlagA() : 0; }
// Sets the first of the movie's two changed flags; the second, read by GetMovieChangedFlag2, keeps
// its value. InitDocument sets both directly on the movie.
void CZivDoc::SetMovieChangedFlag(BOOL b) { if (Movie()) Movie()->SetChangedFlagA(b); }
BOOL CZivDoc::GetMovieChangedFlag2() const { return Movie() ? Movie()->GetChangedFlagB() : 0; }
void CZivDoc::ClearTemplateSlots() { if (Movie()) Movie()->ClearTemplateSlots(); }
void CZivDoc::AddTweenShape(CTweenShape* p) { if (Movie()) Movie()->AppendTweenShape(p); }

CShapeParent* CZivDoc::GetBonesParent(int i) const { return Movie() ? Movie()->GetBonesParent(i) : nullptr; }
CShapeParent* CZivDoc::GetCharGlyphParent(int i) const { return Movie() ? Movie()->GetCharGlyphParent(i) : nullptr; }
CGlyphHolder* CZivDoc::GetGlyphHolder(int i) const { return Movie() ? Movie()->GetGlyphHolder(i) : nullptr; }
CSwfSound* CZivDoc::GetSound(int i) const { return Movie() ? Movie()->GetSound(i) : nullptr; }
CSwfSound* CZivDoc::FindSoundByName(const CString& n) const { return Movie() ? Movie()->FindSoundByName(n) : nullptr; }
CShapeBitmap* CZivDoc::FindBitmapByName(const CString& n) const
{
    return Movie() ? Movie()->FindBitmapByName(n) : nullptr;
}
// "Saved" here means the movie's ordered parent list. Its indices are not interchangeable with
// those from GetShapeParentIndex, which searches another list.
CShapeParent* CZivDoc::GetSavedParent(int i) const { return Movie() ? Movie()->GetOrderedParent(i) : nullptr; }
void CZivDoc::InsertSavedParent(int i, CShapeParent* p) { if (Movie()) Movie()->InsertOrderedParentAt(i, p); }
void CZivDoc::SetSavedParent(int i, CShapeParent* p) { if (Movie()) Movie()->SetOrderedParentAt(i, p); }
int CZivDoc::GetSavedParentIndex(const CShapeParent* p) const { return Movie() ? Movie()->FindOrderedParent(p) : -1; }
int CZivDoc::GetSavedParentCount() const { return Movie() ? Movie()->GetOrderedParentCount() : 0; }
void CZivDoc::MoveShapeDepth(CShapeParent* a, CShapeParent* b) { if (Movie()) Movie()->MoveShapeDepth(a, b); }
CShapeParent* CZivDoc::GetShapeParentAtDepth(int d) const { return Movie() ? Movie()->GetShapeParentAtDepth(d) : nullptr; }
int CZivDoc::GetShapeParentIndex(const CShapeParent* p) const { return Movie() ? Movie()->FindShapeParent(p) : -1; }
int CZivDoc::GetBonesParentIndex(const CShapeParent* p) const { return Movie() ? Movie()->FindBonesParent(p) : -1; }
int CZivDoc::GetGlyphHolderIndex(const CGlyphHolder* p) const { return Movie() ? Movie()->FindGlyphHolderIndex(p) : -1; }
int CZivDoc::GetSoundIndex(const CSwfSound* p) const { return Movie() ? Movie()->FindSoundIndex(p) : -1; }
int CZivDoc::GetBitmapIndex(const CShapeBitmap* p) const { return Movie() ? Movie()->FindBitmapIndex(p) : -1; }
int CZivDoc::GetCharGlyphParentIndex(const CShapeParent* p) const { return Movie() ? Movie()->FindCharGlyphParent(p) : -1; }
int CZivDoc::GetShapeParentCount() const { return Movie() ? Movie()->GetShapeParentCount() : 0; }
int CZivDoc::GetBonesShapeCount() const { return Movie() ? Movie()->GetBonesParentCount() : 0; }
int CZivDoc::GetCharGlyphParentCount() const { return Movie() ? Movie()->GetCharGlyphParentCount() : 0; }
int CZivDoc::GetSymbolGlyphParentCount() const { return Movie() ? Movie()->GetSymbolGlyphParentCount() : 0; }
int CZivDoc::GetFontCount() const { return Movie() ? Movie()->GetShapeFontCount() : 0; }
int CZivDoc::GetGlyphHolderCount() const { return Movie() ? Movie()->GetGlyphHolderCount() : 0; }
int CZivDoc::GetSoundCount() const { return Movie() ? Movie()->GetSoundCount() : 0; }
int CZivDoc::GetBitmapCount() const { return Movie() ? Movie()->GetShapeBitmapCount() : 0; }

// These calls reserve slots in the movie's lists for a project being read; they are not plain
// resizes to the given count, since the offsets of an insertion are added.
void CZivDoc::SetShapeParentArraySize(int n) { if (Movie()) Movie()->ReserveShapeParentSlots(n); }
void CZivDoc::SetBonesParentArraySize(int n) { if (Movie()) Movie()->ReserveBonesParentSlots(n); }
void CZivDoc::SetFontArraySize(int n) { if (Movie()) Movie()->ReserveFontSlots(n); }
void CZivDoc::SetGlyphHolderArraySize(int n) { if (Movie()) Movie()->ReserveGlyphHolderSlots(n); }
void CZivDoc::SetCharGlyphParentArraySize(int n) { if (Movie()) Movie()->ReserveCharGlyphParentSlots(n); }
void CZivDoc::SetSymbolGlyphParentArraySize(int n) { if (Movie()) Movie()->ReserveSymbolGlyphParentSlots(n); }
void CZivDoc::SetSoundArraySize(int n) { if (Movie()) Movie()->ReserveSoundSlots(n); }
void CZivDoc::SetBitmapArraySize(int n) { if (Movie()) Movie()->ReserveBitmapSlots(n); }

// The name comes back through the reference. Without a movie the string is left as the caller
// passed it, so it should hold a sensible value beforehand.
void CZivDoc::GetNewShapeName(CString& n) const { if (Movie()) Movie()->MakeDefaultShapeName(n); }
void CZivDoc::GetNewBonesName(CString& n) const { if (Movie()) Movie()->MakeDefaultBonesName(n); }
void CZivDoc::GetNewGroupName(CString& n) const { if (Movie()) Movie()->MakeDefaultGroupName(n); }
void CZivDoc::GetNewMovieClipInstanceName(CString& n) const { if (Movie()) Movie()->MakeClipInstanceName(n); }
void CZivDoc::GetNewButtonInstanceName(CString& n) const { if (Movie()) Movie()->MakeButtonInstanceName(n); }
BOOL CZivDoc::IsInstanceNameUsed(const CString& n) const { return Movie() ? Movie()->IsInstanceNameTaken(n) : 0; }
BOOL CZivDoc::HasDuplicateInstanceNames() const { return Movie() ? Movie()->HasDuplicateUniqueNames() : 0; }

void CZivDoc::PurgeUnusedParents() { if (Movie()) Movie()->PurgeUnusedVertexParents(); }
// The fallback without a movie is 1 here, unlike the 0 of the count forwarders.
int CZivDoc::DeleteUnreferencedObjects() { return Movie() ? Movie()->DeleteUnreferencedObjects() : 1; }

// ---------------------------------------------------------------------------
// Scene clipboard

void CZivDoc::ClearCopiedScenes()
{
    m_nCopiedScenePaste = 0;
    for (int i = m_CopiedScenes.GetSize() - 1; i >= 0; --i) {
        CScene* pScene = m_CopiedScenes[i];
        if (!pScene)
            continue;
        for (int k = pScene->m_KeyFrames.GetSize() - 1; k >= 0; --k)
            delete pScene->m_KeyFrames[k];
        // The list is emptied before the scene is deleted, so the scene holds no pointers to
        // deleted key frames while it is destroyed.
        pScene->m_KeyFrames.RemoveAll();
        delete pScene;
    }
    m_CopiedScenes.RemoveAll();
}

// Takes ownership of the scene, which ClearCopiedScenes later deletes with its key frames; it must
// therefore be a copy that no other list owns, and be added once. The first empty slot is used
// before the list grows: adding C to A, null, B gives A, C, B, while adding it to A, B gives A, B,
// C. A null scene is ignored.
void CZivDoc::AddCopiedScene(CScene* pScene)
{
    if (!pScene)
        return;
    for (int i = 0; i < m_CopiedScenes.GetSize(); ++i) {
        if (!m_CopiedScenes[i]) {
            m_CopiedScenes[i] = pScene;
            return;
        }
    }
    m_CopiedScenes.Add(pScene);
}

// Null means either an index out of range or an empty slot, so callers must test the result even
// for an index below GetCopiedSceneCount. The clipboard keeps ownership.
CScene* CZivDoc::GetCopiedScene(int index) const
{
    if (index < 0 || index >= m_CopiedScenes.GetSize())
        return nullptr;
    return m_CopiedScenes[index];
}

// ---------------------------------------------------------------------------
// Preloader, page script and the ActionScript 3 build state

namespace {

// Deletes through the CObject base, whose virtual destructor runs that of the actual entry type.
// Emptying the list afterwards means a second call finds nothing to delete.
void DeleteObjects(CObArray& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        delete list[i];
    list.RemoveAll();
}

} // namespace

// Five lists with different entry types share one clean-up because each is a CObArray that owns
// its entries. A further owned catalogue has to be added to this list to be freed with the
// document.
void CZivDoc::DeleteParameterLists()
{
    for (CObArray* pList : {&m_Html5MotionScripts, &m_Html5TextMotionScripts, &m_Html5ComponentSkins,
                            &m_Html5Transitions, &m_AS3MotionScripts})
        DeleteObjects(*pList);
}

// Looks the image up by its path first, so asking again for a file already loaded gives the
// existing image and not a second copy. The caller does not own the result.
CShapeBitmap* CZivDoc::GetBitmapOfFile(const CString& path)
{
    if (path.IsEmpty())
        return nullptr;
    if (CShapeBitmap* pImage = FindBitmapByName(path))
        return pImage;
    auto pNew = std::make_unique<CDavBitmap>(path);
    // The image is loaded before it is registered: on failure the unique_ptr deletes it and the
    // project never lists an unreadable image. On success release gives up ownership just before
    // AddBitmap takes the image over.
    if (!pNew->LoadImage(this, 1, 1, 1))
        return nullptr;
    CShapeBitmap* pImage = pNew.release();
    AddBitmap(pImage);
    return pImage;
}
