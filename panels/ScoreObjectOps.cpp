#include "panels/ScoreObjectOps.h"

#include "app/FrameUndoKinds.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeGroup.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

using namespace FrameUndoKinds;

// The key frames [first, end) the objects move within: the current
// scene's, or the whole movie's when the movie has no more than one scene.
struct Span
{
    int first = 0;
    int end = 0;
};

bool HasSeveralScenes(const CZivDoc* pDoc)
{
    return pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
}

Span CurrentSpan(const CZivDoc* pDoc)
{
    if (!HasSeveralScenes(pDoc))
        return {0, pDoc->GetKeyFrameCount()};
    const int s = pDoc->GetCurrentScene();
    return {std::max(pDoc->GetSceneFirstFrame(s), 0), std::min(pDoc->GetSceneEndFrame(s), pDoc->GetKeyFrameCount())};
}

// Whether the key frame holds an object of the definition, at its top or
// inside a group.
bool Holds(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
        if (ShapeByFrame* pShape = pFrame->GetShape(s); pShape && pShape->FindByParent(pParent))
            return true;
    return false;
}

// The first and last key frames of the span that hold the definition;
// false when none does.
bool FrameRange(const CZivDoc* pDoc, const Span& span, CShapeParent* pParent, int& nFirst, int& nLast)
{
    nFirst = nLast = -1;
    for (int k = span.first; k < span.end; ++k)
        if (Holds(pDoc->GetKeyFrame(k), pParent)) {
            if (nFirst < 0)
                nFirst = k;
            nLast = k;
        }
    return nFirst >= 0;
}

// The index of the frame's own (top-level) object of the definition, or -1.
int TopIndexOf(const CKeyFrame* pFrame, const CShapeParent* pParent)
{
    for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
        if (const ShapeByFrame* pShape = pFrame->GetShape(s); pShape && pShape->GetParentShape() == pParent)
            return s;
    return -1;
}

// The key frame takes the carried object in place of its own object of the
// definition (or at its stacking level when it has none) and hands its own
// back (or none).
ShapeByFrame* Exchange(CKeyFrame* pFrame, CShapeParent* pParent, ShapeByFrame* pCarried)
{
    const int at = TopIndexOf(pFrame, pParent);
    ShapeByFrame* pOwn = at >= 0 ? pFrame->GetShape(at) : nullptr;
    if (pOwn && pCarried)
        pFrame->SetShapeAt(pCarried, at);
    else if (pOwn)
        pFrame->RemoveShape(pOwn);
    else if (pCarried)
        pFrame->InsertShapeByLevel(pCarried);
    return pOwn;
}

// An object inside a group in its first key frame is not shifted; the
// author hears so once per command.
bool IsInsideGroup(const CZivDoc* pDoc, CShapeParent* pParent, int nFirst, bool& bTold)
{
    if (TopIndexOf(pDoc->GetKeyFrame(nFirst), pParent) >= 0)
        return false;
    if (!bTold)
        AfxMessageBox("Not yet working for group items.", MB_OK);
    bTold = true;
    return true;
}

// Removes and deletes the group's members of the definition, at any depth;
// a member group left empty goes too. Answers whether anything went.
bool RemoveMembersOf(CKeyFrame* pFrame, CShapeGroup* pGroup, CShapeParent* pParent)
{
    bool bAny = false;
    for (int i = pGroup->GetMemberCount() - 1; i >= 0; --i) {
        ShapeByFrame* pMember = pGroup->GetMember(i);
        if (!pMember)
            continue;
        bool bGoes = pMember->GetParentShape() == pParent;
        if (auto* pInner = DYNAMIC_DOWNCAST(CShapeGroup, pMember); !bGoes && pInner) {
            if (!RemoveMembersOf(pFrame, pInner, pParent))
                continue;
            bAny = true;
            bGoes = pInner->GetMemberCount() == 0;
        }
        if (!bGoes)
            continue;
        pGroup->RemoveMember(pMember);
        pFrame->ForgetShape(pMember);
        delete pMember;
        bAny = true;
    }
    return bAny;
}

// Removes and deletes the key frame's objects of the definition, at its top
// and inside its groups; a group left empty goes too.
void RemoveObjectsOf(CKeyFrame* pFrame, CShapeParent* pParent)
{
    for (int s = pFrame->GetShapeCount() - 1; s >= 0; --s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        if (!pShape)
            continue;
        bool bGoes = pShape->GetParentShape() == pParent;
        if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pShape); !bGoes && pGroup)
            bGoes = RemoveMembersOf(pFrame, pGroup, pParent) && pGroup->GetMemberCount() == 0;
        if (!bGoes)
            continue;
        pFrame->RemoveShape(pShape);
        delete pShape;
    }
}

// One version in every key frame, all sharing the edit number: the step
// that Undo takes back as one.
int RecordStep(CZivDoc* pDoc, const char* pszLabel)
{
    const int nEdit = pDoc->NewObjectNumber();
    for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(k))
            pFrame->NewModFrame(1, pszLabel, nEdit);
    return nEdit;
}

// What every object command shows once its change is made.
void ShowChange(CMainFrame* f, CZivDoc* pDoc)
{
    // Undo now means this step, not a key frame added before it.
    if (f->m_nFrameUndoKind == kFrameAdded || f->m_nFrameUndoKind == kFrameAddedWithEdit)
        f->m_nFrameUndoKind = 0;
    if (CZivMovie* pMovie = pDoc->GetCurrentMovie())
        pMovie->UpdateActionTargets();
    pDoc->SetModifiedFlag(TRUE);
    f->MarkTimelineFramesDirty();
    f->MarkTimelineRowsDirty();
    f->RefreshObjectList(1);
    f->RefreshKeyFrameViews(0);
    f->RefreshPropertiesPanel();
    f->InvalidateView(TRUE);
}

// Shift Right's room at the end: a key frame after the last of the span, a
// copy of it without selection (a blank follower with several scenes),
// counted in the current scene; the index of the new frame, or -1.
int AddFrameAfter(CMainFrame* f, CZivDoc* pDoc, const Span& span)
{
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    CKeyFrame* pLast = pDoc->GetKeyFrame(span.end - 1);
    if (!pMovie || !pLast)
        return -1;
    const bool bScenes = HasSeveralScenes(pDoc);
    CKeyFrame* pNew = bScenes ? pLast->NewBlankKeyFrame() : pLast->Duplicate(TRUE);
    if (!pNew)
        return -1;
    pNew->UnselectShapes(FALSE);
    const int nNavMax = f->NavFrameCount();
    pDoc->InsertKeyFrame(span.end, pNew);
    pNew->MakeLabel(span.end - span.first + 1);
    pMovie->MarkFramesChanged();
    // The navigation bar, and with it the current scene's frame count.
    f->SetNavScrollRange(1, nNavMax + 1, FALSE);
    f->ForgetFrameRedo();
    f->m_nAddedFrameIndex = span.end;
    f->m_pAddedFrame = pNew;
    return span.end;
}

} // namespace

bool QxShiftObjectsRight(CMainFrame* f, const std::vector<CShapeParent*>& objects)
{
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetCurrentMovie() || objects.empty())
        return false;
    pDoc->GetCurrentMovie()->NumberKeyFrames();
    const Span span = CurrentSpan(pDoc);
    // The objects that can move, and whether one lasts to the span's end.
    bool bTold = false, bRoom = false;
    std::vector<CShapeParent*> moving;
    for (CShapeParent* pParent : objects) {
        int nFirst = 0, nLast = 0;
        if (!pParent || !FrameRange(pDoc, span, pParent, nFirst, nLast) ||
            IsInsideGroup(pDoc, pParent, nFirst, bTold))
            continue;
        moving.push_back(pParent);
        bRoom = bRoom || nLast == span.end - 1;
    }
    if (moving.empty())
        return false;
    const int nAdded = bRoom ? AddFrameAfter(f, pDoc, span) : -1;
    const Span grown{span.first, nAdded >= 0 ? span.end + 1 : span.end};
    RecordStep(pDoc, kShiftRightLabel);
    for (CShapeParent* pParent : moving) {
        int nFirst = 0, nLast = 0;
        if (!FrameRange(pDoc, grown, pParent, nFirst, nLast))
            continue;
        ShapeByFrame* pCarried = nullptr;
        for (int k = nFirst; k < grown.end; ++k)
            pCarried = Exchange(pDoc->GetKeyFrame(k), pParent, pCarried);
        delete pCarried;
    }
    ShowChange(f, pDoc);
    // Undo takes back the added key frame together with the step.
    if (nAdded >= 0)
        f->m_nFrameUndoKind = kFrameAddedWithEdit;
    return true;
}

bool QxShiftObjectsLeft(CMainFrame* f, const std::vector<CShapeParent*>& objects)
{
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetCurrentMovie() || objects.empty())
        return false;
    pDoc->GetCurrentMovie()->NumberKeyFrames();
    const Span span = CurrentSpan(pDoc);
    bool bTold = false;
    std::vector<CShapeParent*> moving;
    for (CShapeParent* pParent : objects) {
        int nFirst = 0, nLast = 0;
        if (pParent && FrameRange(pDoc, span, pParent, nFirst, nLast) &&
            !IsInsideGroup(pDoc, pParent, nFirst, bTold))
            moving.push_back(pParent);
    }
    if (moving.empty())
        return false;
    RecordStep(pDoc, kShiftLeftLabel);
    for (CShapeParent* pParent : moving) {
        int nFirst = 0, nLast = 0;
        if (!FrameRange(pDoc, span, pParent, nFirst, nLast))
            continue;
        ShapeByFrame* pCarried = nullptr;
        for (int k = nLast; k >= span.first; --k)
            pCarried = Exchange(pDoc->GetKeyFrame(k), pParent, pCarried);
        // The state that would move before the span's first key frame.
        delete pCarried;
    }
    ShowChange(f, pDoc);
    return true;
}

bool QxDeleteObjectsInAllFrames(CMainFrame* f, const std::vector<CShapeParent*>& objects)
{
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetCurrentMovie() || objects.empty())
        return false;
    bool bAny = false;
    for (CShapeParent* pParent : objects)
        for (int k = 0; pParent && k < pDoc->GetKeyFrameCount() && !bAny; ++k)
            bAny = Holds(pDoc->GetKeyFrame(k), pParent);
    if (!bAny)
        return false;
    RecordStep(pDoc, kDeleteInAllFramesLabel);
    for (CShapeParent* pParent : objects)
        for (int k = 0; pParent && k < pDoc->GetKeyFrameCount(); ++k)
            if (CKeyFrame* pFrame = pDoc->GetKeyFrame(k))
                RemoveObjectsOf(pFrame, pParent);
    ShowChange(f, pDoc);
    return true;
}
