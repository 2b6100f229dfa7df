// The timelines of clips and buttons. A movie clip and a button each own a
// timeline (a movie in a holder; a button's holds its states as key frames
// 0 Up, 1 Over, 2 Down, 3 Hit), edited in the same canvas as the main movie.
// Entering one makes its holder the document's current one and leaving goes
// back to the holder's parent. Each switch keeps the canvas view of the
// timeline left in that timeline's holder (a button's states also in
// m_ButtonViewState) and shows the entered one at zoom 1 with its origin in
// the middle of the canvas; swaps the bars that name the timeline; carries
// the object clipboard across through "~tempbuf.ziv" in the private
// temporary folder, moved between stage and clip coordinates; drops the
// undo history of the timeline left; remembers each timeline's current key
// frame; and writes the audit trail.
//
// Commands: 703 (the clip bar's way back), 704 (open the selected clip),
// 959 (the button bar's way back), 960 (Edit Button States...), 33192
// (Frames > Edit Movie Clip Frames, which posts 704).
#include "app/MainFrame.h"

#include "app/BarsSwitching.h"

#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/TextFile.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kExitClip = 703, kEnterSelectedClip = 704, kExitButton = 959, kEditButtonStates = 960,
               kEditClipFrames = 33192, kButtonStatesHint = 6134, kNewClipHint = 6135;
constexpr UINT kStateUp = 504;
constexpr int kTintMainMovie = 0, kTintClip = 1, kTintButton = 4;

// Proves, before anything changes, that the temporary files of the switch
// can be written (a full disk or a folder that cannot be written fails
// here); the probe goes again once the switch is done.
class WriteProbe
{
public:
    WriteProbe() : m_path(CZivDoc::GetTempFileFolder() + "/~tempbuf.txt")
    {
        SafeFile::CAtomicFile file;
        if (file.Open(m_path)) {
            file.Stream() << "dummy\n";
            m_bWritten = file.Commit();
        }
    }
    ~WriteProbe()
    {
        if (m_bWritten)
            SafeFile::Remove(m_path);
    }
    WriteProbe(const WriteProbe&) = delete;
    WriteProbe& operator=(const WriteProbe&) = delete;

    // Reports the failure as the system gives it; FALSE then.
    BOOL Check() const
    {
        if (m_bWritten)
            return TRUE;
        ReportLastError(m_path);
        AfxMessageBox(AfxLoadStringOr(2007, "Could not create the file"));
        return FALSE;
    }

private:
    CString m_path;
    BOOL m_bWritten = FALSE;
};

void AddAudit(CZivDoc* pDoc, LPCTSTR text)
{
    if (pDoc)
        pDoc->GetAuditTrail().AddUserAction(text);
}

// Every key frame of the movie forgets its undo history.
void DiscardUndo(CZivMovie* pMovie)
{
    for (int i = 0; pMovie && i < pMovie->GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(i))
            pFrame->DiscardOtherMods();
}

BOOL IsMainHolder(const CZivDoc* pDoc, const CZivMovieHolder* pHolder)
{
    return pHolder && pDoc && pHolder == pDoc->GetMainMovieHolder();
}

CString SymbolName(const CShapeParent* pSymbol)
{
    CString name;
    if (pSymbol)
        pSymbol->GetName(name);
    return name;
}

const char* StateName(int state)
{
    static const char* const kNames[] = {"Up State", "Over State", "Down State"};
    return state >= 1 && state <= 2 ? kNames[state] : kNames[0];
}

// The state command of the button bar for a state.
UINT StateCommand(int state)
{
    return kStateUp + static_cast<UINT>(state >= 1 && state <= 2 ? state : 0);
}

// The clip the current key frame holds as its one selected clip, or none.
CShapeParent* SelectedClip(const CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame) : nullptr;
    ShapeByFrame* pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
    CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || !pParent->GetClipHolder() || !pParent->GetClipMovie())
        return nullptr;
    return pParent;
}

} // namespace

// ---------------------------------------------------------------------------
// The canvas view state

CMainFrame::CanvasViewState CMainFrame::SaveViewState() const
{
    CanvasViewState s;
    s.fZoom = m_fZoom;
    s.ptScrollPos = m_ptScrollPos;
    s.ptPanPosition = m_ptPanPosition;
    s.ptFrameOffset = m_ptFrameOffset;
    s.ptViewOffset = m_ptViewOffset;
    s.ptFramePosition = m_ptFramePosition;
    s.ptLastPanPosition = m_ptLastPanPosition;
    s.rcMovieFrame = m_rcMovieFrame;
    s.rcMovieFrameUnzoomed = m_rcMovieFrameUnzoomed;
    s.ptFrameTopLeftTwips = m_ptFrameTopLeftTwips;
    s.ptFrameTopLeft = m_ptFrameTopLeft;
    s.szZoomedMovie = m_szZoomedMovie;
    return s;
}

void CMainFrame::RestoreViewState(const CanvasViewState& s)
{
    m_fZoom = s.fZoom;
    m_ptScrollPos = s.ptScrollPos;
    m_ptPanPosition = s.ptPanPosition;
    m_ptFrameOffset = s.ptFrameOffset;
    m_ptViewOffset = s.ptViewOffset;
    m_ptFramePosition = s.ptFramePosition;
    m_ptLastPanPosition = s.ptLastPanPosition;
    m_rcMovieFrame = s.rcMovieFrame;
    m_rcMovieFrameUnzoomed = s.rcMovieFrameUnzoomed;
    m_ptFrameTopLeftTwips = s.ptFrameTopLeftTwips;
    m_ptFrameTopLeft = s.ptFrameTopLeft;
    m_szZoomedMovie = s.szZoomedMovie;
    UpdateScrollOrigin();
}

// The holder's slots: the zoom in its scale, the points in its eighteen
// numbers, the stage rectangle in its rectangle, the unzoomed one in its
// two points.
void CMainFrame::StoreViewState(CZivMovieHolder* pHolder, const CanvasViewState& s)
{
    if (!pHolder)
        return;
    pHolder->m_fScale = s.fZoom;
    const CPoint points[] = {s.ptScrollPos,     s.ptPanPosition,       s.ptFrameOffset,
                             s.ptViewOffset,    s.ptFramePosition,     s.ptLastPanPosition,
                             s.ptFrameTopLeftTwips, s.ptFrameTopLeft,  CPoint(s.szZoomedMovie.cx, s.szZoomedMovie.cy)};
    for (int i = 0; i < 9; ++i) {
        pHolder->m_ViewSettings[2 * i] = points[i].x;
        pHolder->m_ViewSettings[2 * i + 1] = points[i].y;
    }
    pHolder->m_rcView = s.rcMovieFrame;
    pHolder->m_ptViewA = s.rcMovieFrameUnzoomed.TopLeft();
    pHolder->m_ptViewB = s.rcMovieFrameUnzoomed.BottomRight();
}

CMainFrame::CanvasViewState CMainFrame::LoadViewState(const CZivMovieHolder* pHolder)
{
    CanvasViewState s;
    if (!pHolder)
        return s;
    s.fZoom = pHolder->m_fScale;
    CPoint* points[] = {&s.ptScrollPos,  &s.ptPanPosition,   &s.ptFrameOffset,       &s.ptViewOffset,
                        &s.ptFramePosition, &s.ptLastPanPosition, &s.ptFrameTopLeftTwips, &s.ptFrameTopLeft};
    for (int i = 0; i < 8; ++i)
        *points[i] = CPoint(pHolder->m_ViewSettings[2 * i], pHolder->m_ViewSettings[2 * i + 1]);
    s.szZoomedMovie = CSize(pHolder->m_ViewSettings[16], pHolder->m_ViewSettings[17]);
    s.rcMovieFrame = pHolder->m_rcView;
    s.rcMovieFrameUnzoomed = CRect(pHolder->m_ptViewA, pHolder->m_ptViewB);
    return s;
}

void CMainFrame::CenterTimelineOrigin()
{
    CRect rc(0, 0, 0, 0);
    if (CZivView* pView = GetView())
        pView->GetClientRect(&rc);
    int x = 0, y = 0;
    GetDefaultMovieOrigin(x, y);
    m_ptFrameOffset = CPoint(static_cast<int>(rc.Width() * 0.5) - x, static_cast<int>(rc.Height() * 0.5) - y);
    CenterMovieFrame();
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
}

// ---------------------------------------------------------------------------
// Names and shifts

CString CMainFrame::HolderDisplayName(CZivMovieHolder* pHolder) const
{
    if (pHolder && pHolder == m_pLibraryEditHolder && m_pLibraryEditSymbol)
        return SymbolName(m_pLibraryEditSymbol);
    CString name = AfxLoadStringOr(2557, "Main movie");
    if (pHolder)
        pHolder->GetDisplayName(name);
    return name;
}

void CMainFrame::GetClipboardShift(const CZivMovie* pFrom, const CZivMovie* pTo, int& dx, int& dy) const
{
    if (!pFrom || !pTo)
        return;
    // The stage's reference centre is a clip's origin.
    if (pFrom->m_bMainMovie && !pTo->m_bMainMovie) {
        dx = -304;
        dy = -203;
    } else if (!pFrom->m_bMainMovie && pTo->m_bMainMovie) {
        dx = 304;
        dy = 203;
    } else if (!pFrom->m_bMainMovie && !pTo->m_bMainMovie) {
        dx = 0;
        dy = 0;
    }
}

// ---------------------------------------------------------------------------
// The windows a button's states cannot show

CMainFrame::StateWindowsOpen CMainFrame::CloseStateWindows()
{
    StateWindowsOpen open;
    open.bFrames = m_bFramesDlgOpen;
    open.bScore = m_bScoreDlgOpen;
    open.bScenes = m_bScenesDlgOpen;
    open.bPages = m_bPagesDlgOpen;
    CloseFramesList();
    CloseScenesList();
    ClosePagesList();
    CloseTimeline();
    return open;
}

// ReopenListWindows skips them while a button's states show; they open at
// the first reopening outside.
void CMainFrame::ReopenStateWindowsLater(const StateWindowsOpen& open)
{
    m_bFramesDlgPending |= open.bFrames;
    m_bScoreDlgPending |= open.bScore;
    m_bScenesDlgPending |= open.bScenes;
    m_bPagesDlgPending |= open.bPages;
}

// A button's states keep the view of the timeline they are entered from
// in that timeline's holder, as a clip's timeline does, so that a button
// opened further in leaves it alone; m_ButtonViewState holds the view
// kept last.
void CMainFrame::KeepViewForButtonStates(CZivMovieHolder* pEnteredFrom)
{
    m_ButtonViewState = SaveViewState();
    StoreViewState(pEnteredFrom, m_ButtonViewState);
}

// ---------------------------------------------------------------------------
// The clipboard across a switch

int CMainFrame::CarryClipboardOut(CZivMovie* pLeft)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pLeft)
        return 0;
    const BOOL bHeld = pLeft->GetWorkShapeCount() > 0 || pLeft->GetFrameBufferCount() > 0;
    const int nCopied = pLeft->WriteClipboardToFile(CZivDoc::GetTempBufferPath(), 1);
    // The writer has told the user why it failed; what could not be written
    // is not thrown away.
    if (nCopied != 0 || !bHeld)
        pDoc->ClearCopyBuffers();
    return nCopied;
}

// ---------------------------------------------------------------------------
// Entering

namespace {

enum class EnterKind { Clip, LibraryClip, Button };

void EnterTimeline(CMainFrame& f, CShapeParent* pSymbol, int keyFrame, EnterKind kind)
{
    CZivDoc* pDoc = f.GetDocument();
    CZivMovieHolder* pHolder = pSymbol ? pSymbol->GetClipHolder() : nullptr;
    CZivMovie* pMovie = pSymbol ? pSymbol->GetClipMovie() : nullptr;
    if (!pDoc || !pHolder || !pMovie || f.m_bPlaying)
        return;
    const BOOL bButton = kind == EnterKind::Button;
    const int state = bButton && keyFrame >= 1 && keyFrame <= 2 ? keyFrame : 0;
    WriteProbe probe;
    if (!probe.Check())
        return;
    // The view of the timeline left, for the way back.
    if (kind == EnterKind::Clip && pHolder->GetParentHolder())
        CMainFrame::StoreViewState(pHolder->GetParentHolder(), f.SaveViewState());
    if (kind == EnterKind::LibraryClip && pHolder->GetParentHolder()) {
        f.m_ButtonViewState = f.SaveViewState();
        CMainFrame::StoreViewState(pHolder->GetParentHolder(), f.m_ButtonViewState);
    }
    // The windows a button's states cannot show come back on the way out.
    CMainFrame::StateWindowsOpen stateWindows;
    if (bButton) {
        f.m_nButtonStateMode = CMainFrame::ButtonStateMode(state);
        stateWindows = f.CloseStateWindows();
    }
    f.MarkTimelineFramesDirty();
    f.MarkTimelineRowsDirty();
    f.MarkTimelineEffectsDirty();
    f.CloseListWindows();

    CZivMovie* pLeft = pDoc->GetCurrentMovie();
    CZivMovieHolder* pLeftHolder = pDoc->GetCurrentMovieHolder();
    const BOOL bLeftMain = pLeft == pDoc->GetMainMovie();
    const BOOL bLeftButton = pDoc->IsButtonMovie();
    DiscardUndo(pLeft);
    // A clipboard that holds the symbol itself is not carried into it.
    if (pLeft && pLeft->IsMovieOnClipboard(pMovie))
        pDoc->ClearCopyBuffers();
    if (kind != EnterKind::Clip && pSymbol->IsButton() && f.m_nFrameUndoKind != 0)
        pDoc->ClearCopyBuffers();
    const int nCopied = f.CarryClipboardOut(pLeft);
    if (bButton)
        f.KeepViewForButtonStates(pLeftHolder);

    f.SetFrameTint(bButton ? kTintButton : kTintClip);
    const CString name = SymbolName(pSymbol);
    {
        QxBarsSwitching switching;
        if (!bButton && bLeftButton) {
            AddAudit(pDoc, "Edit sprite frames inside button");
            f.SetFrameTint(kTintClip);
            f.m_nButtonStateMode = 0;
            f.ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
            f.ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
            f.m_fZoom = 1.0f;
            f.ShowNavigationBars();
        } else if (!bButton && bLeftMain) {
            AddAudit(pDoc, "Edit sprite frames");
            f.HideListsBar();
            f.ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
            f.m_fZoom = 1.0f;
        } else if (!bButton) {
            AddAudit(pDoc, "Edit sprite frames - inside movie clip");
            if (!f.m_pSpriteBar)
                f.ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
            if (f.m_pSpriteBar)
                f.m_pSpriteBar->SetButtonCheck(kExitClip, FALSE);
        } else {
            AddAudit(pDoc, bLeftMain ? "Edit button states" : "Edit button states - inside movie clip");
            f.ShowPlayBar(StateName(state));
            if (bLeftMain)
                f.HideListsBar();
            else
                f.ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
            f.ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
            f.m_fZoom = 1.0f;
        }
        if (CTopToolBar* pBar = bButton ? static_cast<CTopToolBar*>(f.m_pSymbolBar)
                                        : static_cast<CTopToolBar*>(f.m_pSpriteBar)) {
            pBar->SetEditedSymbolName(name);
            pBar->SelectZoom(f.m_fZoom);
        }
        if (bButton && f.m_pSymbolBar)
            f.m_pSymbolBar->PressState(StateCommand(state));
    }

    pHolder->LinkChildMovies();
    if (pLeft)
        pLeft->SetRememberedFrame(f.m_nCurrentKeyFrame);
    CCurrentMovieSaver(pDoc).SetMovie(pHolder);

    // The bar's way back names the timeline left.
    f.ShowNavSceneButtons();
    CString caption;
    if (!bButton && pLeftHolder && pLeftHolder->GetIsButton())
        caption = "Button state";
    else
        caption = f.HolderDisplayName(pHolder->GetParentHolder());
    if (CTopToolBar* pBar = bButton ? static_cast<CTopToolBar*>(f.m_pSymbolBar)
                                    : static_cast<CTopToolBar*>(f.m_pSpriteBar))
        pBar->SetParentName(caption);

    f.SetNavScrollRange(1, f.NavFrameCount(), FALSE);
    if (CZivView* pView = f.GetView())
        pView->ScrollToPosition(0, 0);
    f.CenterTimelineOrigin();

    if (nCopied != 0) {
        pDoc->ClearCopyBuffers();
        int dx = 0, dy = 0;
        f.GetClipboardShift(pLeft, pMovie, dx, dy);
        pMovie->PasteFromTempBuffer(CZivDoc::GetTempBufferPath(), nCopied, dx, dy);
    }
    int index = keyFrame == -1 ? pMovie->GetRememberedFrame() : keyFrame;
    if (bButton)
        index = state;
    if (index < 0 || index >= pMovie->GetKeyFrameCount())
        index = 0;
    f.SetCurrentKeyFrame(index, 0, 0, 0, 1, 1, 0);
    if (kind == EnterKind::LibraryClip)
        f.RefreshMovieOverview(1);

    f.ReopenListWindows();
    if (bButton)
        f.ReopenStateWindowsLater(stateWindows);
    f.PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    AddAudit(pDoc, bButton ? "Edit button states" : "Edit sprite frames");
    if (CZivView* pView = f.GetView())
        pView->Invalidate(TRUE);
}

} // namespace

void CMainFrame::EnterClipTimeline(CShapeParent* pClip, int keyFrame)
{
    EnterTimeline(*this, pClip, keyFrame, EnterKind::Clip);
}

void CMainFrame::EnterButtonTimeline(CShapeParent* pButton, int state)
{
    EnterTimeline(*this, pButton, state, EnterKind::Button);
}

void CMainFrame::EnterLibraryClipTimeline()
{
    EnterTimeline(*this, m_pLibraryEditSymbol, -1, EnterKind::LibraryClip);
}

void CMainFrame::EnterLibraryButtonTimeline()
{
    EnterTimeline(*this, m_pLibraryEditSymbol, 0, EnterKind::Button);
}

// ---------------------------------------------------------------------------
// Leaving

namespace {

// What both ways out do after the branch: the clipboard comes along, the
// windows come back, the library symbol goes once its return movie shows.
void FinishExit(CMainFrame& f, CZivMovie* pLeft, int nCopied, BOOL bButton)
{
    CZivDoc* pDoc = f.GetDocument();
    CZivMovie* pNow = pDoc->GetCurrentMovie();
    // Only what comes along replaces the clipboard here: one kept when it
    // could not be carried in stays.
    if (nCopied != 0 && pNow) {
        pDoc->ClearCopyBuffers();
        int dx = 0, dy = 0;
        f.GetClipboardShift(pLeft, pNow, dx, dy);
        pNow->PasteFromTempBuffer(CZivDoc::GetTempBufferPath(), nCopied, dx, dy);
    }
    f.ShowNavSceneButtons();
    f.ReopenListWindows();
    if (bButton)
        f.m_nButtonStateMode = 0;
    f.PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    AddAudit(pDoc, bButton ? "Out of button states" : "Out of sprite frames");
    if (f.m_pLibraryEditSymbol && pDoc->GetCurrentMovie() == f.m_pLibraryEditReturnMovie) {
        delete f.m_pLibraryEditSymbol;
        f.m_pLibraryEditSymbol = nullptr;
        f.m_pLibraryEditHolder = nullptr;
    }
    if (CZivView* pView = f.GetView())
        pView->Invalidate(TRUE);
}

// The key frame to show on the way out: the one asked for, or the one the
// timeline remembered.
int ExitKeyFrame(const CZivDoc* pDoc, int keyFrame)
{
    const CZivMovie* pMovie = pDoc->GetCurrentMovie();
    int index = keyFrame == -1 && pMovie ? pMovie->GetRememberedFrame() : keyFrame;
    if (!pMovie || index < 0 || index >= pMovie->GetKeyFrameCount())
        index = 0;
    return index;
}

// The first half of both ways out; the count of what the clipboard held.
int BeginExit(CMainFrame& f, BOOL bButton)
{
    CZivDoc* pDoc = f.GetDocument();
    f.CloseFloatingHelp();
    f.MarkTimelineFramesDirty();
    f.MarkTimelineRowsDirty();
    f.MarkTimelineEffectsDirty();
    f.CloseListWindows();
    if (bButton)
        if (CZivView* pView = f.GetView())
            pView->ScrollToPosition(0, 0);
    CZivMovie* pLeft = pDoc->GetCurrentMovie();
    DiscardUndo(pLeft);
    const int nCopied = f.CarryClipboardOut(pLeft);
    pDoc->ResetFrames();
    return nCopied;
}

// The last steps of a way out to a clip or the main movie: the timeline
// left remembers its key frame, the parent becomes current and shows the
// key frame asked for.
void ShowParentTimeline(CMainFrame& f, CZivMovie* pLeft, CZivMovieHolder* pParent, int keyFrame)
{
    CZivDoc* pDoc = f.GetDocument();
    if (pLeft)
        pLeft->SetRememberedFrame(f.m_nCurrentKeyFrame);
    CCurrentMovieSaver(pDoc).SetMovie(pParent);
    f.SetNavScrollRange(1, f.NavFrameCount(), FALSE);
    f.UpdateMovieFrameRect(f.m_ptMovieOrigin, f.m_fZoom);
    f.SetCurrentKeyFrame(ExitKeyFrame(pDoc, keyFrame), 0, 0, 0, 1, 1, 0);
}

} // namespace

void CMainFrame::ExitClipTimeline(CZivMovieHolder* pParent, int keyFrame)
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc || !pParent || pDoc->GetCurrentMovieHolder() == pDoc->GetMainMovieHolder())
        return;
    CZivMovie* pLeft = pDoc->GetCurrentMovie();
    const int nCopied = BeginExit(*this, FALSE);
    const BOOL bRestored = !pParent->GetIsButton();
    if (bRestored)
        RestoreViewState(LoadViewState(pParent));
    if (CZivView* pView = GetView())
        pView->ScrollToPosition(m_ptScrollPos.x, m_ptScrollPos.y);

    QxBarsSwitching switching;
    if (pParent->GetIsButton()) {
        AddAudit(pDoc, "Exiting sprite frames to button states");
        SetFrameTint(kTintButton);
        CZivMovie* pButtonMovie = pParent->GetMovie();
        const int m = pButtonMovie ? pButtonMovie->GetRememberedFrame() : 0;
        ShowPlayBar(StateName(0));
        ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
        ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
        if (m >= 0 && m <= 2) {
            m_nButtonStateMode = ButtonStateMode(m);
            if (m_pSymbolBar)
                m_pSymbolBar->PressState(StateCommand(m));
        }
        m_fZoom = 1.0f;
        if (m_pSymbolBar)
            m_pSymbolBar->SelectZoom(m_fZoom);
        CCurrentMovieSaver(pDoc).SetMovie(pParent);
        if (m_pSymbolBar) {
            m_pSymbolBar->SetEditedSymbolName(HolderDisplayName(pParent));
            m_pSymbolBar->SetParentName(HolderDisplayName(pParent->GetParentHolder()));
        }
        m_ptFrameOffset = CPoint(0, 0);
        CenterTimelineOrigin();
        SetCurrentKeyFrame(keyFrame == -1 ? (m >= 0 ? m : 0) : ExitKeyFrame(pDoc, keyFrame), 0, 0, 0, 1, 1, 0);
    } else if (IsMainHolder(pDoc, pParent)) {
        AddAudit(pDoc, "Exiting sprite frames to main movie");
        SetFrameTint(kTintMainMovie);
        ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
        ShowListsBar();
        UpdateZoomCombo(m_fZoom);
        ShowParentTimeline(*this, pLeft, pParent, keyFrame);
    } else {
        AddAudit(pDoc, "Exiting sprite frames to movie clip");
        if (m_pSpriteBar) {
            m_pSpriteBar->SelectZoom(m_fZoom);
            if (pParent->GetParentHolder()) {
                m_pSpriteBar->SetEditedSymbolName(HolderDisplayName(pParent));
                m_pSpriteBar->SetParentName(HolderDisplayName(pParent->GetParentHolder()));
                m_pSpriteBar->SetButtonCheck(kExitClip, FALSE);
            }
        }
        ShowParentTimeline(*this, pLeft, pParent, keyFrame);
    }
    FinishExit(*this, pLeft, nCopied, FALSE);
}

void CMainFrame::ExitButtonTimeline(CZivMovieHolder* pParent, int keyFrame)
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc || !pParent || !IsEditingButtonMovie())
        return;
    CZivMovie* pLeft = pDoc->GetCurrentMovie();
    const int nCopied = BeginExit(*this, TRUE);
    // The timeline the states were entered from kept its own view (a button
    // further in keeps its own elsewhere); a jump to another timeline takes
    // the view kept last.
    CZivMovieHolder* pLeftHolder = pDoc->GetCurrentMovieHolder();
    const BOOL bBackToEntry = pLeftHolder && pLeftHolder->GetParentHolder() == pParent;
    RestoreViewState(bBackToEntry ? LoadViewState(pParent) : m_ButtonViewState);
    if (CZivView* pView = GetView())
        pView->ScrollToPosition(m_ptScrollPos.x, m_ptScrollPos.y);

    QxBarsSwitching switching;
    if (IsMainHolder(pDoc, pParent)) {
        AddAudit(pDoc, "Exiting button states to main movie");
        SetFrameTint(kTintMainMovie);
        ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
        ShowListsBar();
        ShowNavigationBars();
        UpdateZoomCombo(m_fZoom);
    } else {
        AddAudit(pDoc, "Exiting button states to movie clip");
        SetFrameTint(kTintClip);
        ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
        ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
        ShowNavigationBars();
        if (m_pSpriteBar) {
            m_pSpriteBar->SelectZoom(m_fZoom);
            m_pSpriteBar->SetEditedSymbolName(HolderDisplayName(pParent));
            m_pSpriteBar->SetParentName(HolderDisplayName(pParent->GetParentHolder()));
        }
    }
    ShowParentTimeline(*this, pLeft, pParent, keyFrame);
    FinishExit(*this, pLeft, nCopied, TRUE);
}

// ---------------------------------------------------------------------------
// Jumps to any timeline

namespace {

// The definition of the parent's movie whose own movie is the target's.
CShapeParent* FindHoldingDefinition(CZivMovieHolder* pTarget)
{
    CZivMovieHolder* pParent = pTarget ? pTarget->GetParentHolder() : nullptr;
    CZivMovie* pParentMovie = pParent ? pParent->GetMovie() : nullptr;
    for (int i = 0; pParentMovie && i < pParentMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pDefinition = pParentMovie->GetShapeParent(i);
        if (pDefinition && pDefinition->GetClipMovie() && pDefinition->GetClipMovie() == pTarget->GetMovie())
            return pDefinition;
    }
    return nullptr;
}

} // namespace

int CMainFrame::ButtonStateMode(int state)
{
    return state == 1 ? 1 : state == 2 ? 2 : 4;
}

CString CMainFrame::ButtonStateLabel(int state)
{
    return StateName(state);
}

void CMainFrame::EditSymbolTimeline(CZivMovieHolder* pTarget, CKeyFrame* pKeyFrame)
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    if (CZivMovie* pCurrent = pDoc->GetCurrentMovie())
        pCurrent->PumpMessages(QxGetZivApp(), TRUE);
    if (!pTarget || !pTarget->IsActive())
        return;
    CZivMovie* pTargetMovie = pTarget->GetMovie();
    int index = pTargetMovie && pKeyFrame ? pTargetMovie->GetKeyFrameIndex(pKeyFrame) : 0;
    if (index < 0)
        index = 0;
    CZivMovieHolder* pCurrentHolder = pDoc->GetCurrentMovieHolder();
    const BOOL bCurrentButton = pCurrentHolder && pCurrentHolder->GetIsButton();
    if (pTarget->GetIsButton() && !bCurrentButton) {
        if (CShapeParent* pDefinition = FindHoldingDefinition(pTarget))
            EnterButtonTimeline(pDefinition, index);
    } else if (!pTarget->GetIsButton() && bCurrentButton) {
        ExitButtonTimeline(pTarget, index);
    } else if (IsMainHolder(pDoc, pTarget) || pTarget->GetIsButton()) {
        if (!IsMainHolder(pDoc, pCurrentHolder) && !bCurrentButton)
            ExitClipTimeline(pTarget, index);
    } else if (CShapeParent* pDefinition = FindHoldingDefinition(pTarget)) {
        EnterClipTimeline(pDefinition, index);
    }
}

// ---------------------------------------------------------------------------
// Commands

void CMainFrame::MapTimelineCommands()
{
    MapCommand(kExitClip, [this] {
        CZivDoc* pDoc = GetDocument();
        CZivMovieHolder* pHolder = pDoc ? pDoc->GetCurrentMovieHolder() : nullptr;
        if (pHolder)
            ExitClipTimeline(pHolder->GetParentHolder(), -1);
    });
    MapUpdate(kExitClip, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(kEnterSelectedClip, [this] {
        if (m_bPlaying || m_bBonesMode || !HasSingleSelectedSprite())
            return;
        if (CShapeParent* pClip = SelectedClip(*this); pClip && !pClip->IsButton())
            EnterClipTimeline(pClip, -1);
    });
    MapUpdate(kEnterSelectedClip, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });
    MapCommand(kExitButton, [this] {
        CZivDoc* pDoc = GetDocument();
        CZivMovieHolder* pHolder = pDoc ? pDoc->GetCurrentMovieHolder() : nullptr;
        if (pHolder)
            ExitButtonTimeline(pHolder->GetParentHolder(), -1);
    });
    MapUpdate(kExitButton, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(kEditButtonStates, [this] {
        if (m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
            return;
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        ShapeByFrame* pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
        CShapeParent* pButton = pShape ? pShape->GetParentShape() : nullptr;
        if (!pButton || !pButton->IsButton())
            return;
        EnterButtonTimeline(pButton, 0);
        if (CMainFrame::OffersHints())
            PostMessage(WM_COMMAND, kButtonStatesHint, 0);
    });
    MapUpdate(kEditButtonStates, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
    // Frames > Edit Movie Clip Frames: the one selected object, a clip, opens;
    // offered only where 704 will open it, so that no hint shows for nothing.
    const auto canEditClipFrames = [this] {
        if (m_bPlaying || m_bBonesMode || !HasSingleSelectedSprite())
            return false;
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        ShapeByFrame* pTop = pFrame && pFrame->HasSingleSelection() ? pFrame->GetTopSelectedShape() : nullptr;
        CShapeParent* pClip = pTop && pTop->IsClipLike() ? SelectedClip(*this) : nullptr;
        return pClip && !pClip->IsButton();
    };
    MapCommand(kEditClipFrames, [this, canEditClipFrames] {
        if (!canEditClipFrames())
            return;
        PostMessage(WM_COMMAND, kEnterSelectedClip, 0);
        if (CMainFrame::OffersHints())
            PostMessage(WM_COMMAND, kNewClipHint, 0);
    });
    MapUpdate(kEditClipFrames, [canEditClipFrames](CCmdUI* pCmdUI) { pCmdUI->Enable(canEditClipFrames()); });
    MapNewSymbolCommands();
}

BOOL CMainFrame::OffersHints()
{
    const CZivApp* pApp = QxGetZivApp();
    return !(pApp && pApp->bDontAskSuggestions);
}
