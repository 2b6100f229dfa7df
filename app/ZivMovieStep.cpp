// Single stepping on the canvas: the tween shapes of one key frame are built
// from it and the key frame after it, and the canvas shows them one step at
// a time (step 0 is the key frame itself, 1..T its in-between frames). The
// key frame stepped and the step are kept by the project; frame numbers
// here count the key frames shown, frame groups skipped.
#include "model/ZivMovie.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "view/paint/Effect3dPaint.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShape.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/ZivView.h"

#include <algorithm>
#include <iterator>

namespace {

// Definitions that exist only for HTML pages are not drawn on the canvas.
BOOL TakesPartInTweens(const ShapeByFrame* pShape)
{
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    return pParent && !pParent->IsJQueryKind();
}

CMainFrame* FrameOf(const CZivDoc* pDoc)
{
    if (pDoc && pDoc->m_pMainFrame)
        return pDoc->m_pMainFrame;
    return QxGetMainFrame();
}

// The masks of the key frame's shapes, a group's members' among them, may
// be counted and built again.
void ClearMaskTweenMarks(ShapeByFrame* pShape)
{
    if (!pShape)
        return;
    if (ShapeByFrame* pMask = pShape->GetLinkedShape())
        pMask->m_bTweenDone = 0;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        ClearMaskTweenMarks(pShape->GetMember(i));
}

void ClearMaskTweenMarks(CKeyFrame* pKey)
{
    for (int i = 0; i < pKey->GetShapeCount(); ++i)
        ClearMaskTweenMarks(pKey->GetShape(i));
}

CString Decimal(int n)
{
    CString text;
    text.Format("%d", n);
    return text;
}

} // namespace
int CZivMovie::PrepareKeyFrameTweens(int n, CMainFrame* pFrame, BOOL bShowLabel, int option)
{
    DeleteTweenShapes();
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    const int shown = GetVisibleFrameCount();
    CKeyFrame* pKey = (n >= 0 && n < shown) ? GetKeyFrame(FindNthKeyFrameIndex(n)) : nullptr;
    m_nPreparedKeyFrame = pKey ? n : -1;
    if (!pKey)
        return 0;

    // The masks link the shapes they cover, so that a mask tweens with them.
    pKey->AssignMaskLinks(this, 0, FALSE);
    // Every shape finds its partner in the key frame that follows; the masks
    // lose the marks of an earlier count so that each is counted once.
    ClearMaskTweenMarks(pKey);
    pKey->PrepareTweenLinks(pDoc, 1, 0);
    int needed = 0;
    for (int i = 0; i < pKey->GetShapeCount(); ++i) {
        if (TakesPartInTweens(pKey->GetShape(i)))
            pKey->GetShape(i)->CountTweenShapes(&needed, 0);
    }
    SetTweenShapeCount(needed);
    ClearMaskTweenMarks(pKey);
    pKey->PrepareTweenLinks(pDoc, 1, 0);

    if (bShowLabel) {
        if (pFrame) {
            CString name;
            pKey->GetDisplayName(name, n + 1, 1, 0);
            pFrame->ShowPlayText(name);
            pFrame->SetPlayProgress(n + 1);
        }
    }

    // The neighbours shown before and after, with their tween counts.
    CKeyFrame* pNear[7] = {};
    int nearTweens[7] = {};
    for (int d = -3; d <= 3; ++d) {
        const int m = n + d;
        if (d == 0 || m < 0 || m >= shown)
            continue;
        pNear[d + 3] = GetKeyFrame(FindNthKeyFrameIndex(m));
        if (pNear[d + 3] && d != 3)
            nearTweens[d + 3] = pNear[d + 3]->GetTweenCount(pDoc);
    }

    const int tweens = GetPlayedTweenCount(n);
    // The main window's setting goes to the tweens as their anti-aliasing.
    const int setting = pFrame ? pFrame->m_bAntialiased : QxCanvasPaint().bAntiAlias;
    const float floats[6] = {kTweenUnsetFloat, kTweenUnsetFloat, kTweenUnsetFloat,
                             kTweenUnsetFloat, kTweenUnsetFloat, kTweenUnsetFloat};
    int ints[12];
    std::fill(std::begin(ints), std::end(ints), kTweenUnsetInt);
    for (int i = 0; i < pKey->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKey->GetShape(i);
        if (!TakesPartInTweens(pShape))
            continue;
        const int rectA[4] = {0, 0, 0, 0};
        const int rectB[4] = {0, 0, 0, 0};
        pShape->BuildTweenShapes(pDoc, tweens, pNear[4], nearTweens[4], pNear[5], nearTweens[5], pNear[6], pNear[2],
                                 nearTweens[2], pNear[1], nearTweens[1], pNear[0], nearTweens[0], rectA, rectB, 0,
                                 setting, option, floats, ints);
    }
    return tweens;
}

int CZivMovie::PrepareSteppedKeyFrame(int n, CMainFrame* pFrame, int option)
{
    // Each build numbers the instances it meets, in the order of play.
    RunPlayPasses();
    for (int m = 0; m < n; ++m)
        PrepareKeyFrameTweens(m, pFrame, 0, option);
    return PrepareKeyFrameTweens(n, pFrame, 0, option);
}

void CZivMovie::PaintTweenStep(CDibSurface* pSurface, CMask* pMask, const RECT& rcClient, CMainFrame* pFrame,
                               int step)
{
    if (!pSurface || !pFrame)
        return;
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    const CRect rc(rcClient);
    pSurface->EnsureSize(rc.Width(), rc.Height());
    if (pMask && (pMask->GetWidth() != rc.Width() || pMask->GetHeight() != rc.Height()))
        pMask->Create(rc.Width(), rc.Height());
    if (!pSurface->GetBits())
        return;
    const COLORREF crStage = pDoc ? pDoc->m_crBackground : RGB(255, 255, 255);
    const COLORREF crOffStage = pDoc ? pDoc->m_crCanvas : RGB(120, 120, 120);
    pFrame->DrawClippedToMovieFrame(rc, pSurface, pDoc, crStage, crOffStage);
    for (int i = 0; i < m_TweenShapes.GetSize(); ++i) {
        CTweenShape* pTween = m_TweenShapes[i];
        if (!pTween)
            continue;
        // An object with a 3D effect plays its clip, frame by frame.
        ShapeByFrame* pStart = pTween->GetStartShape();
        CShapeParent* pParent = pStart ? pStart->GetParentShape() : nullptr;
        if (pParent && pParent->Get3dEffectCount() > 0 && !QxCanvasPaint().bOutlineOnly) {
            ShapePaintArgs a;
            a.pDoc = pDoc;
            a.pSurface = pSurface;
            a.pMask = pMask;
            a.origin = pFrame->m_ptMovieOrigin;
            a.zoom = pFrame->m_fZoom;
            if (QxPaint3dEffect(a, pStart, Get3dClipFrame(pParent, step)))
                continue;
        }
        // A mask's in-between writes the mask for the shapes it covers.
        pTween->Paint(pDoc, pSurface, pMask, 0, pTween->IsMask(), pFrame->m_ptMovieOrigin, pFrame->m_fZoom, step);
    }
    pFrame->ShowPlayTweenText(Decimal(step));
    pFrame->DrawMovieFrameBorder(rc, pSurface, 0);
}

void CZivMovie::ShowStepInSingleStepBar(CKeyFrame* pFrame)
{
    const CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    CMainFrame* pMainFrame = FrameOf(pDoc);
    if (!pMainFrame || !pDoc)
        return;
    if (pFrame) {
        CString name;
        pFrame->GetDisplayName(name, pDoc->m_nStepKeyFrame + 1, 1, 0);
        pMainFrame->ShowPlayText(name);
    }
    pMainFrame->ShowPlayTweenText(Decimal(pDoc->m_nStepFrame));
}

void CZivMovie::PaintSingleStep(CZivView* pView, CDC* pDC)
{
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    if (!pView || !pDoc)
        return;
    CDibSurface* pSurface = pView->GetSurface();
    CRect rc;
    pView->GetClientRect(rc);
    PaintTweenStep(pSurface, pView->GetMask(), rc, FrameOf(pDoc), pDoc->m_nStepFrame);
    if (pDC && pSurface && pSurface->GetBits())
        pSurface->BlitTo(pDC, 0, 0);
}

void CZivMovie::StartSingleStep()
{
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    CMainFrame* pFrame = FrameOf(pDoc);
    if (!pDoc || !pFrame)
        return;
    PurgeUnusedVertexParents();
    const int shown = GetVisibleFrameCount();
    // The main window counts every entry of the timeline, frame groups
    // included; stepping counts the key frames shown before it.
    int n = 0;
    for (int i = 0; i < std::min(pFrame->m_nCurrentKeyFrame, GetKeyFrameCount()); ++i) {
        const CKeyFrame* pKey = GetKeyFrame(i);
        if (pKey && !pKey->IsMarked())
            ++n;
    }
    n = std::clamp(n, 0, std::max(shown - 1, 0));
    pDoc->m_nStepKeyFrame = n;
    pDoc->m_nStepFrame = 0;
    if (pFrame)
        pFrame->SetPlayProgressRange(shown);
    PrepareSteppedKeyFrame(n, pFrame, pDoc->m_nPlayOffsetX);
    ShowStepInSingleStepBar(GetKeyFrame(FindNthKeyFrameIndex(n)));
    if (pFrame)
        pFrame->SetPlayProgress(n);
}

void CZivMovie::StepForward()
{
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    CMainFrame* pFrame = FrameOf(pDoc);
    if (!pDoc)
        return;
    const int shown = GetVisibleFrameCount();
    const int n = pDoc->m_nStepKeyFrame;
    CKeyFrame* pKey = GetKeyFrame(FindNthKeyFrameIndex(n));
    if (!pKey)
        return;
    // The count the tweens were built with: the last of several key frames
    // has none, so the step never runs past the shapes prepared.
    const int tweens = GetPlayedTweenCount(n);
    if (pDoc->m_nStepFrame < tweens) {
        ++pDoc->m_nStepFrame;
        ShowStepInSingleStepBar(pKey);
    } else if (n + 1 < shown) {
        pDoc->m_nStepKeyFrame = n + 1;
        PrepareKeyFrameTweens(n + 1, pFrame, 0, pDoc->m_nPlayOffsetX);
        pDoc->m_nStepFrame = 0;
        ShowStepInSingleStepBar(GetKeyFrame(FindNthKeyFrameIndex(n + 1)));
    }
    if (pFrame) {
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(FALSE);
        pFrame->SetPlayProgress(pDoc->m_nStepKeyFrame);
    }
}

void CZivMovie::StepBackward()
{
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    CMainFrame* pFrame = FrameOf(pDoc);
    if (!pDoc)
        return;
    const int n = pDoc->m_nStepKeyFrame;
    if (pDoc->m_nStepFrame > 0) {
        --pDoc->m_nStepFrame;
        ShowStepInSingleStepBar(GetKeyFrame(FindNthKeyFrameIndex(n)));
    } else if (n > 0) {
        pDoc->m_nStepKeyFrame = n - 1;
        // Its last in-between frame.
        pDoc->m_nStepFrame = PrepareSteppedKeyFrame(n - 1, pFrame, pDoc->m_nPlayOffsetX);
        ShowStepInSingleStepBar(GetKeyFrame(FindNthKeyFrameIndex(n - 1)));
    }
    if (pFrame) {
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(FALSE);
        pFrame->SetPlayProgress(pDoc->m_nStepKeyFrame);
    }
}
