// The object and frame clipboards of the movie being edited: Edit > Cut,
// Copy and Paste of objects (with Paste Objects Complete Copy, Paste
// Objects to End and to Beginning), Copy, Cut and Paste Frames, and the
// Delete key's command. The clipboards are two lists the movie keeps
// (the copied objects and the copied key frames), not the system
// clipboard. A paste decides per object whether the copy shares the
// copied object's definition, gets a definition of its own or, for a
// movie clip, a complete copy of the clip's own frames.
//
// A paste makes every copy first and only then records the undo step and
// puts the copies into the frames: a copy that cannot be made ends the
// paste with a message and leaves every frame as it was.
#include "app/FrameUndoKinds.h"
#include "app/MainFrame.h"
#include "app/MovieClipCopyDlg.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UINT kCopyObjects = 57634, kCutObjects = 57635, kPasteObjects = 57637, kPasteComplete = 33241,
               kPasteToEnd = 288, kPasteToBeginning = 32891, kCutFrames = 32936, kCopyFrames = 32937,
               kPasteFrames = 32938, kDeleteKey = 32993, kDeleteObjects = 32796, kDeletePoints = 32786;
// What the object clipboard last saw, and the frame-level edit Undo can take back.
constexpr int kClipCut = 1, kClipCopied = 2, kClipPasted = 3;
using namespace FrameUndoKinds;

CString SelectShapeText() { return AfxLoadStringOr(2070, "First select a shape."); }
CString GroupItemText() { return AfxLoadStringOr(2072, "Not yet working for group items."); }

// Copies made for a paste that has not been applied yet; whatever is left
// in it when it goes is deleted.
struct PendingCopies
{
    std::vector<ShapeByFrame*> shapes;
    PendingCopies() = default;
    PendingCopies(const PendingCopies&) = delete;
    PendingCopies& operator=(const PendingCopies&) = delete;
    ~PendingCopies() { Discard(); }
    void Discard()
    {
        for (ShapeByFrame* pShape : shapes)
            delete pShape;
        shapes.clear();
    }
    // Hands the copies over to their frames.
    std::vector<ShapeByFrame*> Release() { return std::exchange(shapes, {}); }
};

BOOL HasSelectedGroupItem(const CKeyFrame* pFrame)
{
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelectedGroupItem())
            return TRUE;
    return FALSE;
}

BOOL IsExportedSymbol(const CShapeParent* pParent)
{
    const CZivMovie* pMovie = pParent ? pParent->GetClipMovie() : nullptr;
    return pMovie && pMovie->IsExported();
}

// A definition copied into a button's states keeps no effect of its own.
void StripEffects(CShapeParent* pParent)
{
    if (CZivMovie* pMovie = pParent->GetClipMovie())
        pMovie->m_LinkageName.Empty();
    pParent->DeleteMotionScripts();
    pParent->DeleteTransitions();
    pParent->DeleteSpinRotateEffects();
    pParent->DeleteFilterEffects();
    pParent->DeleteFilterEffectsV10();
}

void ReportFailedPaste()
{
    AfxMessageBox("The objects could not be pasted. Nothing was changed.", MB_OK);
}

// The objects of a frame, each group's members counted too.
int CountObjectsDeep(const ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    int count = 1;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        count += CountObjectsDeep(pShape->GetMember(i));
    return count;
}

int CountObjectsDeep(const CKeyFrame* pFrame)
{
    int count = 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        count += CountObjectsDeep(pFrame->GetShape(i));
    return count;
}

// A duplicate of the key frame that holds a copy of every one of its
// objects; null (nothing made) when some object cannot be copied.
CKeyFrame* DuplicateWhole(const CKeyFrame* pFrame, BOOL bWithActions)
{
    CKeyFrame* pCopy = pFrame->Duplicate(bWithActions);
    if (pCopy && CountObjectsDeep(pCopy) != CountObjectsDeep(pFrame)) {
        delete pCopy;
        pCopy = nullptr;
    }
    return pCopy;
}

// Whole duplicates of the frames, in order, or none at all: when one cannot
// be made, the ones made are deleted, the failure is reported and the
// answer is empty.
std::vector<CKeyFrame*> DuplicateAll(const std::vector<CKeyFrame*>& frames, BOOL bWithActions, const char* failure)
{
    std::vector<CKeyFrame*> copies;
    for (const CKeyFrame* pFrame : frames) {
        CKeyFrame* pCopy = DuplicateWhole(pFrame, bWithActions);
        if (!pCopy) {
            for (CKeyFrame* pMade : copies)
                delete pMade;
            AfxMessageBox(failure, MB_OK);
            return {};
        }
        copies.push_back(pCopy);
    }
    return copies;
}

} // namespace

// ---------------------------------------------------------------------------
// Enabling

BOOL CMainFrame::CanCopyObjects() const { return m_bObjectsSelected && !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanCutObjects() const { return m_bObjectsSelected && !m_bPlaying; }
BOOL CMainFrame::CanDeleteObjects() const { return m_bObjectsSelected && !m_bPlaying; }

BOOL CMainFrame::CanPasteObjects() const
{
    const CZivDoc* pDoc = GetDocument();
    return pDoc && pDoc->GetCopiedShapeCount() > 0 && !m_bPlaying && !m_bBonesMode;
}

BOOL CMainFrame::CanPasteObjectsToEnd() const { return CanPasteObjects() && !IsEditingButtonMovie(); }

BOOL CMainFrame::CanCopyFrames() const
{
    const CZivDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->GetKeyFrameCount() == 0 || m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
        return FALSE;
    // A key frame inside a frame group goes only with its group.
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i)
        if (const CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
            pFrame && pFrame->IsSelected() && !pFrame->IsMarked() && pFrame->GetGroup())
            return FALSE;
    return TRUE;
}

BOOL CMainFrame::CanCutFrames() const
{
    const CZivDoc* pDoc = GetDocument();
    return pDoc && pDoc->GetKeyFrameCount() >= 2 && CanCopyFrames();
}

BOOL CMainFrame::CanPasteFrames() const
{
    const CZivDoc* pDoc = GetDocument();
    return pDoc && pDoc->GetCopiedKeyFrameCount() > 0 && !m_bPlaying && !m_bBonesMode && !IsEditingButtonMovie();
}

void CMainFrame::MapClipboardCommands()
{
    const auto rule = [this](BOOL (CMainFrame::*can)() const) {
        return [this, can](CCmdUI* pCmdUI) { pCmdUI->Enable((this->*can)()); };
    };
    MapCommand(kCopyObjects, &CMainFrame::OnCopyObjects);
    MapUpdate(kCopyObjects, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });
    MapCommand(kCutObjects, &CMainFrame::OnCutObjects);
    MapUpdate(kCutObjects, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });
    MapCommand(kPasteObjects, [this] { OnPasteObjects(0); });
    MapUpdate(kPasteObjects, rule(&CMainFrame::CanPasteObjects));
    MapCommand(kPasteComplete, [this] { OnPasteObjects(1); });
    MapUpdate(kPasteComplete, rule(&CMainFrame::CanPasteObjects));
    MapCommand(kPasteToEnd, [this] { OnPasteObjectsToEnds(1); });
    MapUpdate(kPasteToEnd, rule(&CMainFrame::CanPasteObjectsToEnd));
    MapCommand(kPasteToBeginning, [this] { OnPasteObjectsToEnds(0); });
    MapUpdate(kPasteToBeginning, rule(&CMainFrame::CanPasteObjectsToEnd));
    MapCommand(kCopyFrames, &CMainFrame::OnCopyFrames);
    MapUpdate(kCopyFrames, rule(&CMainFrame::CanCopyFrames));
    MapCommand(kCutFrames, &CMainFrame::OnCutFrames);
    MapUpdate(kCutFrames, rule(&CMainFrame::CanCutFrames));
    MapCommand(kPasteFrames, &CMainFrame::OnPasteFrames);
    MapUpdate(kPasteFrames, rule(&CMainFrame::CanPasteFrames));
    MapCommand(kDeleteKey, [this] {
        if (m_bPlaying)
            return;
        if (m_bObjectsSelected)
            PostMessage(WM_COMMAND, kDeleteObjects, 0);
        else if (m_bPointsSelected)
            PostMessage(WM_COMMAND, kDeletePoints, 0);
    });
    MapUpdate(kDeleteKey,
              [this](CCmdUI* pCmdUI) { pCmdUI->Enable((m_bObjectsSelected || m_bPointsSelected) && !m_bPlaying); });
    MapAddToGroupCommands();
}

// ---------------------------------------------------------------------------
// Objects

// The clipboards are emptied and say what comes into them next.
static void StartClipboard(CMainFrame* pFrame, int nClipKind, int nFrameUndoKind)
{
    if (CZivDoc* pDoc = pFrame->GetDocument())
        pDoc->ClearCopyBuffers();
    pFrame->m_nObjectClipKind = nClipKind;
    pFrame->m_nFrameUndoKind = nFrameUndoKind;
}

// The select tool of the edit mode comes back with the arrow.
static void BackToSelectTool(CMainFrame* pFrame)
{
    pFrame->m_nCurrentTool = 0;
    pFrame->SelectDefaultTool();
    pFrame->m_nCurrentOverlay = 0;
    pFrame->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    pFrame->m_bPointMode = 0;
}

// The start of Copy and Cut: FALSE while playing or, after saying so, when
// nothing is selected; else the current mode ends.
static BOOL StartTakingSelection(CMainFrame* pFrame)
{
    if (pFrame->m_bPlaying)
        return FALSE;
    if (!pFrame->m_bObjectsSelected) {
        AfxMessageBox(SelectShapeText(), MB_OK);
        return FALSE;
    }
    pFrame->EndCurrentMode(1, 1);
    return TRUE;
}

// The current key frame when its selection can go to the clipboard whole;
// null without it, or after saying that group members cannot be taken alone.
static CKeyFrame* FrameToTakeFrom(CMainFrame* pFrame, CZivDoc* pDoc)
{
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pKeyFrame)
        return nullptr;
    if (HasSelectedGroupItem(pKeyFrame)) {
        AfxMessageBox(GroupItemText(), MB_OK);
        return nullptr;
    }
    return pKeyFrame;
}

void CMainFrame::OnCopyObjects()
{
    if (!StartTakingSelection(this))
        return;
    CopySelectedObjects();
    m_bSkipCompleteCopyQuestion = 0;
}

void CMainFrame::CopySelectedObjects()
{
    m_nPasteCount = 1;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = FrameToTakeFrom(this, pDoc);
    if (!pFrame)
        return;
    StartClipboard(this, kClipCopied, 0);
    // The masks of the copied shapes go with them.
    const CMasksWithSelection masks(pFrame, pDoc->GetCurrentMovie());
    m_nCurrentTool = 0;
    SelectDefaultTool();
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !pShape->IsSelected())
            continue;
        ShapeByFrame* pCopy = pShape->CloneFrame();
        if (!pCopy) {
            // Half a selection is not what the author copied.
            pDoc->ClearCopyBuffers();
            m_nObjectClipKind = 0;
            AfxMessageBox("The selected objects could not be copied.", MB_OK);
            return;
        }
        pDoc->AddCopiedShape(pCopy);
    }
}

void CMainFrame::OnCutObjects()
{
    if (!StartTakingSelection(this))
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = FrameToTakeFrom(this, pDoc);
    if (!pFrame)
        return;
    m_nPasteCount = 0;
    StartClipboard(this, kClipCut, 0);
    if (pFrame->GetShapeCount() == 0)
        return;
    // The undo step keeps the frame as it was; the objects of the new
    // version go to the clipboard as they are.
    pFrame->NewModFrame(0, AfxLoadStringOr(2443, "Cut objects"), 0);
    const CMasksWithSelection masks(pFrame, pDoc->GetCurrentMovie());
    std::vector<ShapeByFrame*> cut;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelected())
            cut.push_back(pShape);
    for (ShapeByFrame* pShape : cut)
        pDoc->AddCopiedShape(pShape);
    for (auto it = cut.rbegin(); it != cut.rend(); ++it)
        pFrame->RemoveShape(*it);
    BackToSelectTool(this);
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    pDoc->DeleteUnreferencedObjects();
    pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::OnPasteObjects(BOOL bCompleteCopy)
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pFrame || pDoc->GetCopiedShapeCount() == 0)
        return;
    const BOOL bPasted = PasteObjects(pFrame, 1, bCompleteCopy);
    m_bSkipCompleteCopyQuestion = 0;
    BackToSelectTool(this);
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    if (bPasted)
        pDoc->SetModifiedFlag(TRUE);
}

BOOL CMainFrame::PasteObjects(CKeyFrame* pFrame, BOOL bAskCompleteCopy, BOOL bCompleteCopy)
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pFrame || !pMovie)
        return FALSE;
    pFrame->UnselectShapes(FALSE);
    const auto offset = static_cast<float>(3 * m_nPasteCount);
    const BOOL bButtonStates = IsEditingButtonMovie();
    if (m_bSkipCompleteCopyQuestion)
        bAskCompleteCopy = 0;

    // Every copy is made before the frame changes.
    PendingCopies pending;
    std::vector<BOOL> uniqueNames;
    for (int i = 0; i < pDoc->GetCopiedShapeCount(); ++i) {
        ShapeByFrame* pSource = pDoc->GetCopiedShape(i);
        CShapeParent* pParent = pSource ? pSource->GetParentShape() : nullptr;
        if (!pParent)
            continue;
        const BOOL bPresent = pFrame->FindShapeByParent(pParent) != nullptr;
        BOOL bComplete = 0;
        BOOL bNewParent = 0;
        if ((bPresent || bCompleteCopy) && QxIsSpriteLike(pSource) && bAskCompleteCopy && !pSource->IsComponent() &&
            !IsExportedSymbol(pParent)) {
            if (bCompleteCopy) {
                bComplete = 1;
            } else if (!pSource->IsButton()) {
                CMovieClipCopyDlg dlg(this);
                if (dlg.DoModal() != IDOK)
                    continue;
                bComplete = dlg.m_nChoice == 1;
            }
        }
        ShapeByFrame* pCopy = nullptr;
        if (bComplete) {
            pCopy = pMovie->CopyWorkShapeThroughTempFile(i);
            if (pCopy) {
                if (CShapeParent* pCopyParent = pCopy->GetParentShape()) {
                    CString name;
                    if (pCopy->IsButton())
                        pDoc->GetNewButtonInstanceName(name);
                    else
                        pDoc->GetNewMovieClipInstanceName(name);
                    pCopyParent->SetName(name);
                    if (CZivMovie* pClip = pCopyParent->GetClipMovie())
                        pClip->m_LinkageName.Empty();
                }
                if (bPresent)
                    pCopy->MoveBy(offset, offset);
            }
        } else if (bPresent || bCompleteCopy || pParent->IsJQueryKind() || bButtonStates) {
            bNewParent = 1;
            pCopy = pSource->PasteIntoMovie(pDoc);
            if (pCopy) {
                if (bPresent)
                    pCopy->MoveBy(offset, offset);
                if (bButtonStates && pCopy->GetParentShape())
                    StripEffects(pCopy->GetParentShape());
            }
        } else {
            pCopy = pSource->CloneFrame();
            if (pCopy)
                pParent->m_pGroupParent = nullptr;
        }
        if (!pCopy) {
            // What was made so far goes with the pending copies; their
            // definitions, used by nothing, go with the clean-up.
            pending.Discard();
            pDoc->DeleteUnreferencedObjects();
            ReportFailedPaste();
            return FALSE;
        }
        // A copied mask that showed its masking shows it again.
        QxShowMaskingAsIn(pSource, pCopy);
        pending.shapes.push_back(pCopy);
        CShapeParent* pNew = pCopy->GetParentShape();
        uniqueNames.push_back(bNewParent && pNew && (pNew->IsGroup() || pNew->IsJQueryContainer()));
    }
    if (pending.shapes.empty())
        return FALSE;

    pFrame->NewModFrame(0, AfxLoadStringOr(2442, "Paste objects"), 0);
    BOOL bMakeNamesUnique = 0;
    const std::vector<ShapeByFrame*> copies = pending.Release();
    for (size_t i = 0; i < copies.size(); ++i) {
        pFrame->InsertShapeByLevel(copies[i]);
        copies[i]->Select();
        bMakeNamesUnique = bMakeNamesUnique || uniqueNames[i];
    }
    m_bObjectsSelected = 1;
    if (bMakeNamesUnique)
        pDoc->MakeInstanceNamesUnique();
    ++m_nPasteCount;
    m_nObjectClipKind = kClipPasted;
    return TRUE;
}

void CMainFrame::OnPasteObjectsToEnds(BOOL bToEnd)
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->GetCopiedShapeCount() == 0 || pDoc->GetKeyFrameCount() == 0)
        return;
    // The navigation bar's frame is the one shown, counted from 1.
    const int pos = std::clamp(m_nCurrentKeyFrame + 1, 1, pDoc->GetKeyFrameCount());
    const BOOL bPasted = bToEnd ? PasteObjectsIntoFrames(pos - 1, pDoc->GetKeyFrameCount() - 1)
                                : PasteObjectsIntoFrames(0, pos - 1);
    BackToSelectTool(this);
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    if (bPasted)
        pDoc->SetModifiedFlag(TRUE);
}

BOOL CMainFrame::PasteObjectsIntoFrames(int first, int last)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    first = std::max(first, 0);
    last = std::min(last, pDoc->GetKeyFrameCount() - 1);
    if (first > last)
        return FALSE;
    // The copies of every frame of the range are made first: frame f takes
    // copies[f - first].
    const int nFrames = last - first + 1;
    std::vector<PendingCopies> copies(static_cast<size_t>(nFrames));
    auto fail = [&] {
        copies.clear();
        pDoc->DeleteUnreferencedObjects();
        ReportFailedPaste();
        return FALSE;
    };
    for (int i = 0; i < pDoc->GetCopiedShapeCount(); ++i) {
        ShapeByFrame* pSource = pDoc->GetCopiedShape(i);
        CShapeParent* pParent = pSource ? pSource->GetParentShape() : nullptr;
        if (!pParent)
            continue;
        BOOL bPresent = 0;
        for (int f = first; f <= last && !bPresent; ++f)
            if (CKeyFrame* pFrame = pDoc->GetKeyFrame(f))
                bPresent = pFrame->FindShapeByParent(pParent) != nullptr;
        // Where the definition is in the range already, the range gets one
        // new definition moved a little aside; else the clipboard's.
        ShapeByFrame* pModel = pSource;
        if (bPresent) {
            pModel = pSource->PasteIntoMovie(pDoc);
            if (!pModel)
                return fail();
            pModel->MoveBy(3.0f, 3.0f);
            copies[0].shapes.push_back(pModel);
        }
        for (int f = bPresent ? 1 : 0; f < nFrames; ++f) {
            ShapeByFrame* pCopy = pModel->CloneFrame();
            if (!pCopy)
                return fail();
            copies[static_cast<size_t>(f)].shapes.push_back(pCopy);
        }
        if (!bPresent)
            pParent->m_pGroupParent = nullptr;
    }

    // One undo step over every key frame of the movie.
    const int nChange = pDoc->NewObjectNumber();
    const CString label = AfxLoadStringOr(2442, "Paste objects");
    for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f) {
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(f)) {
            pFrame->UnselectShapes(FALSE);
            pFrame->NewModFrame(1, label, nChange);
        }
    }
    for (int f = first; f <= last; ++f) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(f);
        for (ShapeByFrame* pCopy : copies[static_cast<size_t>(f - first)].Release()) {
            pFrame->InsertShapeByLevel(pCopy);
            pCopy->Select();
        }
    }
    m_bObjectsSelected = 1;
    m_nObjectClipKind = kClipPasted;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Frames

void CMainFrame::OnCopyFrames()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    if (pDoc->GetKeyFrameCount() == 0) {
        StartClipboard(this, 0, kFramesCopied);
        return;
    }
    std::vector<CKeyFrame*> selected;
    int nFirst = -1;
    BOOL bHasActions = 0;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (!pFrame || !pFrame->IsSelected())
            continue;
        if (nFirst < 0)
            nFirst = i;
        selected.push_back(pFrame);
        bHasActions = bHasActions || pFrame->GetActionCount() > 0;
    }
    BOOL bWithActions = 0;
    if (bHasActions)
        bWithActions = AfxMessageBox(AfxLoadStringOr(948, "Do you want frame actions also copied?"), MB_YESNO) == IDYES;
    // Every copy is made before the clipboards change: a frame that cannot
    // be copied whole leaves the clipboards, and what Undo does, as they were.
    std::vector<CKeyFrame*> copies =
        DuplicateAll(selected, bWithActions, "The frames could not be copied. Nothing was changed.");
    if (copies.size() != selected.size())
        return;
    StartClipboard(this, 0, kFramesCopied);
    if (nFirst >= 0)
        m_nFrameEditIndex = nFirst;
    for (CKeyFrame* pCopy : copies)
        pDoc->AddCopiedKeyFrame(pCopy);
}

// The nearest key frame at or before the index (kept inside the movie)
// that is not a frame group's entry becomes current.
static void ShowNearestFrame(CMainFrame* pMainFrame, int index)
{
    CZivDoc* pDoc = pMainFrame->GetDocument();
    int i = std::min(index, pDoc->GetKeyFrameCount() - 1);
    while (i > 0 && pDoc->GetKeyFrame(i) && pDoc->GetKeyFrame(i)->IsMarked())
        --i;
    pMainFrame->SetCurrentKeyFrame(std::max(i, 0), 0, 1, 0, 1, 1, 0);
}

void CMainFrame::OnCutFrames()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    pMovie->NumberKeyFrames();
    StartClipboard(this, 0, kFramesCut);
    if (pDoc->GetKeyFrameCount() == 0)
        return;
    const int sceneFirst = std::max(0, pDoc->GetCurrentSceneFirstFrame());
    const int sceneEnd = std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount());
    BOOL bAllTaken = 1;
    for (int i = sceneFirst; i < sceneEnd && bAllTaken; ++i)
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(i))
            bAllTaken = pFrame->IsSelected() || pFrame->IsMarked();
    if (bAllTaken) {
        AfxMessageBox(AfxLoadStringOr(2526, "Not allowed to cut all the frames."), MB_OK);
        m_nFrameUndoKind = 0;
        return;
    }
    // The selected key frames of the scene go to the clipboard, which
    // owns them from now on; exactly those leave the movie.
    std::vector<int> cut;
    std::vector<CKeyFrame*> cutFrames;
    int nVisible = 0;
    for (int i = sceneFirst; i < sceneEnd; ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (!pFrame || !pFrame->IsSelected())
            continue;
        pFrame->DiscardOtherMods();
        if (!pFrame->IsMarked())
            ++nVisible;
        if (cut.empty())
            m_nFrameEditIndex = i;
        cut.push_back(i);
        cutFrames.push_back(pFrame);
        pDoc->AddCopiedKeyFrame(pFrame);
    }
    if (cut.empty()) {
        m_nFrameUndoKind = 0;
        return;
    }
    // Undo puts each frame back in its own place, gaps and all.
    m_DeletedFrameIndexes = cut;
    for (size_t k = cut.size(); k-- > 0;) {
        pDoc->RemoveKeyFrame(cutFrames[k]);
        // Go-to actions that name later frames follow them.
        pMovie->OnKeyFrameDeleted(cut[k]);
    }
    AddToNavRange(-nVisible);
    ShowNearestFrame(this, m_nCurrentKeyFrame);
    pMovie->MarkFramesChanged();
    pDoc->SetModifiedFlag(TRUE);
    pDoc->DeleteUnreferencedObjects();
    // The key-frame lists show the frames the movie has now.
    RefreshKeyFrameViews(0);
}

void CMainFrame::OnPasteFrames()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || pDoc->GetCopiedKeyFrameCount() == 0)
        return;
    pMovie->NumberKeyFrames();
    // Before the last selected key frame, else where the frames were taken.
    for (int i = pDoc->GetKeyFrameCount() - 1; i >= 0; --i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame && pFrame->IsSelected() && !pFrame->IsMarked()) {
            m_nFrameEditIndex = i;
            break;
        }
    }
    int at = std::clamp(m_nFrameEditIndex, 0, pDoc->GetKeyFrameCount());
    while (at < pDoc->GetKeyFrameCount() && pDoc->GetKeyFrame(at) && pDoc->GetKeyFrame(at)->GetGroup())
        ++at;
    // Every copy is made before the movie changes: a frame that cannot be
    // copied whole pastes nothing.
    std::vector<CKeyFrame*> sources;
    for (int i = 0; i < pDoc->GetCopiedKeyFrameCount(); ++i)
        if (CKeyFrame* pSource = pDoc->GetCopiedKeyFrame(i))
            sources.push_back(pSource);
    const std::vector<CKeyFrame*> copies =
        DuplicateAll(sources, TRUE, "The frames could not be pasted. Nothing was changed.");
    if (copies.size() != sources.size())
        return;
    int nVisible = 0;
    for (size_t i = 0; i < copies.size(); ++i) {
        if (!sources[i]->IsMarked())
            ++nVisible;
        CKeyFrame* pCopy = copies[i];
        pCopy->UnselectShapes(FALSE);
        pCopy->Deselect();
        pDoc->InsertKeyFrame(at++, pCopy);
    }
    AddToNavRange(nVisible);
    ShowNearestFrame(this, m_nCurrentKeyFrame);
    pMovie->UpdateActionTargets();
    pMovie->MarkFramesChanged();
    pDoc->SetModifiedFlag(TRUE);
    // The key-frame lists show the frames the movie has now.
    RefreshKeyFrameViews(0);
}
