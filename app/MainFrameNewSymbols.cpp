// New and converted clips and buttons. Add Movie Clip and Add Button make
// an empty symbol in the current timeline, place one instance of it and
// open the symbol's own timeline at once (as entering a timeline does: the
// view kept, the undo history dropped, the clipboard carried through the
// temporary project file, the bars swapped). Convert to Movie Clip and
// Convert to Button move the selected objects, with their key frames, into
// a new symbol's timeline through the temporary project file and put one
// instance of the symbol in their place in every key frame that held them.
//
// The palette button shared by each pair of commands shows the member used
// last and sends its command. The "Button" command, which the properties
// panel's "Is a button" row and the Simple Task Assistant's "Convert to
// button" send, hands over to Convert to Button.
#include "app/MainFrame.h"
#include "common/RunReport.h"

#include "app/BarsSwitching.h"

#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/RunAsker.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr UINT kAddClip = 33082, kConvertToClip = 33081, kAddButton = 33221, kConvertToButton = 33222;
constexpr UINT kButtonToggle = 32946;
constexpr UINT kButtonStatesHint = 6134, kNewClipHint = 6135;
constexpr int kTintClip = 1, kTintButton = 4;

void DiscardUndo(CZivMovie* pMovie)
{
    for (int i = 0; pMovie && i < pMovie->GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(i))
            pFrame->DiscardOtherMods();
}

// A new clip or button of the current movie: the next depth, its own
// timeline under the current holder, the next free instance name.
CShapeSprite* CreateSymbol(CZivDoc* pDoc, BOOL bButton)
{
    CShapeSprite* pSymbol = bButton ? new CShapeButton : new CShapeSprite;
    pSymbol->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddShapeParent(pSymbol);
    pSymbol->InitMovie(pDoc);
    CString name;
    if (bButton)
        pDoc->GetNewButtonInstanceName(name);
    else
        pDoc->GetNewMovieClipInstanceName(name);
    pSymbol->SetName(name);
    if (bButton) {
        pSymbol->GetClipHolder()->SetIsButton(1);
        pSymbol->GetClipMovie()->m_bButtonMovie = 1;
    }
    return pSymbol;
}

CSpriteByFrame* CreateInstance(CShapeSprite* pSymbol, BOOL bButton)
{
    return bButton ? new CButtonByFrame(pSymbol) : new CSpriteByFrame(pSymbol);
}

// The Up state's two followers, each made by the key frame before it.
void AppendOverAndDown(CZivMovie* pMovie)
{
    for (int i = 0; i < 2; ++i) {
        CKeyFrame* pLast = pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1);
        CKeyFrame* pNext = pLast ? pLast->NewEmptyFrame() : nullptr;
        if (!pNext)
            return;
        pMovie->AddKeyFrame(pNext);
        pNext->SetTweenCount(0);
    }
}

// The palette button shared by a pair of commands takes the picture and
// the command of the member used: on the first palette (Advanced,
// Cartooning, Html5) whose button does not send that command yet.
void ShowOnPaletteButton(CMainFrame& f, UINT nButton, int nCell, UINT nID)
{
    for (CToolsDlgBase* pPalette : {f.m_pToolsA, f.m_pToolsC, f.m_pToolsM})
        if (pPalette && pPalette->GetButton(nButton) && pPalette->GetButtonCommand(nButton) != nID) {
            pPalette->SetButtonImage(nButton, nCell, nID);
            return;
        }
}

constexpr UINT kClipPairButton = 1487, kButtonPairButton = 1912;

} // namespace

// ---------------------------------------------------------------------------
// Add Movie Clip and Add Button

namespace {

void AddNewSymbol(CMainFrame& f, BOOL bButton)
{
    CZivDoc* pDoc = f.GetDocument();
    if (!pDoc || f.m_bPlaying)
        return;
    CZivMovie* pLeft = pDoc->GetCurrentMovie();
    CZivMovieHolder* pLeftHolder = pDoc->GetCurrentMovieHolder();
    const BOOL bLeftMain = pLeft == pDoc->GetMainMovie();
    const BOOL bLeftButton = pDoc->IsButtonMovie();
    f.MarkTimelineFramesDirty();
    f.MarkTimelineRowsDirty();
    // A button's states take the windows they cannot show as entering them
    // does; a clip's timeline has them back at once.
    CMainFrame::StateWindowsOpen stateWindows;
    if (bButton)
        stateWindows = f.CloseStateWindows();
    f.CloseListWindows();
    if (!bButton) {
        f.CloseStateWindows();
        f.CloseMovieOverview();
        f.CloseObjectsList();
    }
    if (CZivView* pView = f.GetView())
        pView->ScrollToPosition(0, 0);
    if (bButton)
        f.KeepViewForButtonStates(pLeftHolder);
    DiscardUndo(pLeft);
    if (bButton && f.m_nFrameUndoKind != 0)
        pDoc->ClearCopyBuffers();
    const int nCopied = f.CarryClipboardOut(pLeft);

    CShapeSprite* pSymbol = CreateSymbol(pDoc, bButton);
    CZivMovie* pMovie = pSymbol->GetClipMovie();
    CZivMovieHolder* pHolder = pSymbol->GetClipHolder();
    CSpriteByFrame* pInstance = CreateInstance(pSymbol, bButton);
    pMovie->AppendNewKeyFrame();
    if (bButton) {
        if (CKeyFrame* pUp = pMovie->GetKeyFrame(0))
            pUp->SetTweenCount(0);
        AppendOverAndDown(pMovie);
    }
    if (!bButton && pHolder->GetParentHolder())
        CMainFrame::StoreViewState(pHolder->GetParentHolder(), f.SaveViewState());
    if (bLeftButton)
        pDoc->GetAuditTrail().AddUserAction("Adding new sprite inside button state");
    else if (bLeftMain)
        pDoc->GetAuditTrail().AddUserAction(bButton ? "Adding new button inside main movie"
                                                    : "Adding new sprite inside main movie");
    else
        pDoc->GetAuditTrail().AddUserAction(bButton ? "Adding new button inside sprite"
                                                    : "Adding new sprite inside sprite");
    // On the stage the instance stands at the reference centre; in a clip
    // or a button state at the origin.
    pInstance->SetXTranslate(bLeftMain ? 304.5f : 0.0f);
    pInstance->SetYTranslate(bLeftMain ? 203.0f : 0.0f);
    if (CKeyFrame* pFrame = pDoc->GetKeyFrame(f.m_nCurrentKeyFrame)) {
        pFrame->AddShape(pInstance);
    } else {
        delete pInstance;
        pInstance = nullptr;
    }
    f.RefreshListWindows(1);
    if (f.m_bObjectsSelected) {
        pDoc->ResetFrames();
    } else if (f.m_bPointsSelected) {
        pDoc->RefreshFrames();
        f.m_bPointsSelected = 0;
    }
    if (pInstance)
        pInstance->Select();
    if (!bButton)
        f.OfferToSymbolLibrary(pMovie);

    CString name;
    pSymbol->GetName(name);
    {
        QxBarsSwitching switching;
        f.SetFrameTint(bButton ? kTintButton : kTintClip);
        if (bButton) {
            f.ShowPlayBar("Up State");
            f.m_nButtonStateMode = 4;
            if (bLeftMain)
                f.HideListsBar();
            else
                f.ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
            f.ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
            if (f.m_pSymbolBar) {
                f.m_pSymbolBar->SetEditedSymbolName(name);
                f.m_pSymbolBar->SetParentName(bLeftMain ? AfxLoadStringOr(2557, "Main movie")
                                                        : f.HolderDisplayName(pLeftHolder));
                f.m_pSymbolBar->PressState(504);
            }
        } else {
            if (bLeftButton) {
                f.m_nButtonStateMode = 0;
                if (pLeft)
                    pLeft->SetRememberedFrame(f.m_nCurrentKeyFrame);
                f.ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
                f.ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
                f.ShowNavigationBars();
            } else if (bLeftMain) {
                f.HideListsBar();
                f.ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
            }
            if (f.m_pSpriteBar) {
                f.m_pSpriteBar->SetEditedSymbolName(name);
                f.m_pSpriteBar->SetParentName(bLeftButton ? CString("Button state")
                                              : bLeftMain ? AfxLoadStringOr(2557, "Main movie")
                                                          : f.HolderDisplayName(pLeftHolder));
                f.m_pSpriteBar->SetButtonCheck(703, FALSE);
            }
        }
        f.m_fZoom = 1.0f;
        if (CTopToolBar* pBar = bButton ? static_cast<CTopToolBar*>(f.m_pSymbolBar)
                                        : static_cast<CTopToolBar*>(f.m_pSpriteBar))
            pBar->SelectZoom(1.0f);
    }
    if (pLeft)
        pLeft->SetRememberedFrame(f.m_nCurrentKeyFrame);
    CCurrentMovieSaver(pDoc).SetMovie(pHolder);
    f.ShowNavSceneButtons();

    pDoc->ClearCopyBuffers();
    if (nCopied != 0) {
        int dx = 0, dy = 0;
        f.GetClipboardShift(pLeft, pMovie, dx, dy);
        pMovie->PasteFromTempBuffer(CZivDoc::GetTempBufferPath(), nCopied, dx, dy);
    }
    f.SetNavScrollRange(1, f.NavFrameCount(), FALSE);
    f.ReopenListWindows();
    if (bButton)
        f.ReopenStateWindowsLater(stateWindows);
    f.CenterTimelineOrigin();
    f.SetCurrentKeyFrame(0, 0, 0, 0, 1, 1, 0);
    f.RefreshKeyFrameViews(1);
    if (CMainFrame::OffersHints())
        f.PostMessage(WM_COMMAND, bButton ? kButtonStatesHint : kNewClipHint, 0);
    f.PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    pDoc->GetAuditTrail().AddUserAction(bButton ? "New Button" : "New Sprite");
    pDoc->SetModifiedFlag();
    if (CZivView* pView = f.GetView())
        pView->Invalidate(TRUE);
}

} // namespace

void CMainFrame::AddNewClip()
{
    AddNewSymbol(*this, FALSE);
}

void CMainFrame::AddNewButton()
{
    AddNewSymbol(*this, TRUE);
}

// ---------------------------------------------------------------------------
// Convert to Movie Clip and Convert to Button

namespace {

// The top-level selected objects of a key frame.
std::vector<ShapeByFrame*> SelectedObjects(CKeyFrame* pFrame)
{
    std::vector<ShapeByFrame*> shapes;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelected())
            shapes.push_back(pShape);
    return shapes;
}

int CountObjects(CZivMovie* pMovie)
{
    int n = 0;
    for (int f = 0; pMovie && f < pMovie->GetKeyFrameCount(); ++f)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(f))
            n += pFrame->GetShapeCount();
    return n;
}

// The selection of the current movie, with its key frames, into a new
// symbol centred on (cx, cy), whose instance takes its place in every key
// frame that held some of it. The originals go only once the symbol holds
// as many objects as were selected; otherwise the symbol goes, the
// selection stays as it was and the author is told. With pWriteOnly, only
// that key frame's selection goes into the symbol (a button's Up state);
// the instance still replaces the selection in every key frame. The
// conversion is one step of Edit > Undo in the key frames it changes.
BOOL ConvertSelection(CMainFrame& f, BOOL bButton, int cx, int cy, CKeyFrame* pWriteOnly = nullptr)
{
    CZivDoc* pDoc = f.GetDocument();
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    std::vector<CKeyFrame*> frames;
    int nSelected = 0;
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        const size_t n = SelectedObjects(pFrame).size();
        if (n) {
            frames.push_back(pFrame);
            nSelected += static_cast<int>(n);
        }
    }
    if (pWriteOnly)
        nSelected = static_cast<int>(SelectedObjects(pWriteOnly).size());
    const auto refuse = [] {
        AfxMessageBox("The selected objects could not be copied into the new symbol, so the conversion is aborted.");
        return FALSE;
    };
    const int nWritten = pWriteOnly ? pMovie->WriteFrameSelectionToTempBuffer(pWriteOnly, 1, 1)
                                    : pMovie->WriteSelectionToTempBuffer(1, 1);
    if (frames.empty() || nSelected == 0 || !nWritten)
        return refuse();

    CShapeSprite* pSymbol = CreateSymbol(pDoc, bButton);
    CZivMovie* pSymbolMovie = pSymbol->GetClipMovie();
    if (!bButton && pSymbol->GetClipHolder()->GetParentHolder())
        CMainFrame::StoreViewState(pSymbol->GetClipHolder()->GetParentHolder(), f.SaveViewState());
    BOOL bRead = FALSE;
    {
        CCurrentMovieSaver saver(pDoc);
        saver.SetMovie(pSymbol->GetClipHolder());
        {
            // The read tells what it has to in the window's message boxes.
            CRunReport report(&QxMessageBoxAsker());
            CRunScope scope(report);
            bRead = pSymbolMovie->ClearForInsert(CZivDoc::GetTempBufferPath(), 1, 0, 0, 1, 0);
        }
        if (bRead)
            pSymbolMovie->PlaceConvertedFrames(static_cast<float>(cx), static_cast<float>(cy));
        pSymbolMovie->DeleteAltKeyFrames();
        bRead = bRead && CountObjects(pSymbolMovie) == nSelected;
        if (bRead && pSymbolMovie->GetKeyFrameCount() == 0)
            pSymbolMovie->AppendNewKeyFrame();
        if (bRead && bButton) {
            if (CKeyFrame* pUp = pSymbolMovie->GetKeyFrame(0))
                pUp->SetTweenCount(0);
            AppendOverAndDown(pSymbolMovie);
        }
        saver.Restore();
    }
    if (!bRead) {
        pMovie->RemoveShapeParent(pSymbol);
        delete pSymbol;
        return refuse();
    }
    // One undo step over the key frames that change: each keeps the version
    // that holds the objects, and the new one gets the instance instead.
    const int nChange = pDoc->NewObjectNumber();
    const CString label = bButton ? "Convert to Button" : "Convert to Movie Clip";
    for (CKeyFrame* pFrame : frames)
        pFrame->NewModFrame(1, label, nChange);
    for (CKeyFrame* pFrame : frames) {
        CSpriteByFrame* pInstance = CreateInstance(pSymbol, bButton);
        pInstance->SetXTranslate(static_cast<float>(cx));
        pInstance->SetYTranslate(static_cast<float>(cy));
        // With the scope All Frames the symbol is selected as a whole.
        if (f.m_nSelectionScope == 1)
            pInstance->SelectInAllFrames();
        else
            pInstance->Select();
        pFrame->AddShape(pInstance);
    }
    pDoc->SetModifiedFlag();
    for (CKeyFrame* pFrame : frames) {
        for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && pShape->IsSelected() && pShape->GetParentShape() != pSymbol) {
                pFrame->RemoveShape(pShape);
                delete pShape;
            }
        }
    }
    return TRUE;
}

void RefreshAfterConversion(CMainFrame& f)
{
    if (CZivView* pView = f.GetView())
        pView->Invalidate(TRUE);
    f.MarkTimelineFramesDirty();
    f.MarkTimelineRowsDirty();
    f.RefreshPropertiesPanel();
    f.RefreshObjectList(1);
    f.RefreshMovieOverview(1);
    f.UpdateSelectionState();
}

} // namespace

void CMainFrame::OnConvertToMovieClip()
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    pDoc->GetAuditTrail().AddUserAction("Convert to Sprite");
    CRect bounds(INT_MAX, INT_MAX, -INT_MAX, -INT_MAX);
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
        CRect rc;
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (!pFrame || !pFrame->GetSelectionBounds(rc, CPoint(0, 0), 1.0f))
            continue;
        bounds.left = std::min(bounds.left, rc.left);
        bounds.top = std::min(bounds.top, rc.top);
        bounds.right = std::max(bounds.right, rc.right);
        bounds.bottom = std::max(bounds.bottom, rc.bottom);
    }
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top)
        return;
    if (ConvertSelection(*this, FALSE, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2)) {
        RefreshAfterConversion(*this);
        OfferToSymbolLibrary(SelectedClipMovie());
    }
}

void CMainFrame::OnConvertToButton()
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    CKeyFrame* pCurrent = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pMovie || !pCurrent)
        return;
    pDoc->GetAuditTrail().AddUserAction("Convert to Button");
    CRect bounds;
    if (!pCurrent->GetSelectionBounds(bounds, CPoint(0, 0), 1.0f) || bounds.Width() == 0 || bounds.Height() == 0)
        return;
    // What the current key frame has selected and can be picked (neither
    // hidden nor locked) is what is converted, in every key frame.
    BOOL bButtonSelected = FALSE;
    std::vector<CShapeParent*> marked;
    for (ShapeByFrame* pShape : SelectedObjects(pCurrent)) {
        if (!pShape->IsSelectedAndEditable())
            continue;
        if (pShape->IsButton())
            bButtonSelected = TRUE;
        marked.push_back(pShape->GetParentShape());
    }
    pDoc->ResetFrames();
    const auto selectMarked = [&marked](CKeyFrame* pFrame) {
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                if (std::find(marked.begin(), marked.end(), pShape->GetParentShape()) != marked.end())
                    pShape->Select();
    };
    selectMarked(pCurrent);
    if (marked.empty()) {
        UpdateSelectionState();
        return;
    }
    if (bButtonSelected) {
        AfxMessageBox("Can't convert a button into a button so conversion is aborted");
        UpdateSelectionState();
        return;
    }
    int bHadEffects = 0;
    pMovie->StripEffectsOfSelection(bHadEffects);
    if (bHadEffects)
        AfxMessageBox("Effects are being removed because a button state cannot support effects.\r\n\r\n"
                      "If you are using Quillaxon, add a movie clip to the button state and add the object with "
                      "effect to the movie clip.");
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i)
        selectMarked(pMovie->GetKeyFrame(i));
    if (ConvertSelection(*this, TRUE, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, pCurrent)) {
        RefreshAfterConversion(*this);
        m_nPropertiesTimer = StartPropertiesRefreshTimer();
    }
}

// ---------------------------------------------------------------------------
// Commands

void CMainFrame::MapNewSymbolCommands()
{
    MapCommand(kAddClip, [this] {
        if (m_bPlaying || m_bBonesMode)
            return;
        EndCurrentMode(0, 0);
        ShowOnPaletteButton(*this, kClipPairButton, 38, kAddClip);
        AddNewClip();
    });
    MapUpdate(kAddClip, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });
    const auto canConvert = [this] { return !m_bPlaying && m_bObjectsSelected && !IsEditingButtonMovie() && !m_bBonesMode; };
    MapCommand(kConvertToClip, [this, canConvert] {
        if (!canConvert())
            return;
        EndCurrentMode(0, 0);
        ShowOnPaletteButton(*this, kClipPairButton, 39, kConvertToClip);
        OnConvertToMovieClip();
    });
    MapUpdate(kConvertToClip, [canConvert](CCmdUI* pCmdUI) { pCmdUI->Enable(canConvert()); });
    MapCommand(kConvertToButton, [this, canConvert] {
        if (!canConvert())
            return;
        EndCurrentMode(0, 0);
        ShowOnPaletteButton(*this, kButtonPairButton, 41, kConvertToButton);
        OnConvertToButton();
    });
    MapUpdate(kConvertToButton, [canConvert](CCmdUI* pCmdUI) { pCmdUI->Enable(canConvert()); });
    // Always offered (no update handler); Convert to Button decides.
    MapCommand(kButtonToggle, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        PostMessage(WM_COMMAND, kConvertToButton, 0);
    });
    MapCommand(kAddButton, [this] {
        if (m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
            return;
        EndCurrentMode(0, 0);
        ShowOnPaletteButton(*this, kButtonPairButton, 40, kAddButton);
        AddNewButton();
    });
    MapUpdate(kAddButton, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
}
