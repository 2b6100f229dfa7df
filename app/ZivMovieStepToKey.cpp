// Convert to Key: the in-between frame shown while single stepping made a
// key frame.
#include "model/ZivMovie.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/TweenShape.h"
#include "view/ZivView.h"

#include <algorithm>

void CZivMovie::ConvertStepToKeyFrame()
{
    CZivDoc* pDoc = m_pDocument ? QxDocumentOf(m_pDocument) : QxGetDocument();
    CMainFrame* pFrame = pDoc ? pDoc->CommandFrame() : nullptr;
    if (!pDoc || pDoc->m_nStepFrame <= 0)
        return;
    const int n = pDoc->m_nStepKeyFrame;
    const int index = FindNthKeyFrameIndex(n);
    CKeyFrame* pKey = index >= 0 ? GetKeyFrame(index) : nullptr;
    if (!pKey)
        return;
    const int p = pDoc->m_nStepFrame;
    const int tweens = pKey->GetTweenCount(pDoc);
    // The shown key frame keeps the in-between frames before position p;
    // the new one holds the state at p and the frames after it.
    pKey->SetTweenCount(p - 1);
    CKeyFrame* pNew = pKey->Duplicate(FALSE);
    pDoc->SetModifiedFlag(TRUE);
    pNew->SetTweenCount(std::max(0, tweens - p));
    InsertKeyFrameAt(index + 1, pNew);
    for (int k = 0; k < GetTweenShapeCount(); ++k) {
        CTweenShape* pTween = GetTweenShape(k);
        if (!pTween || pTween->IsMask())
            continue;
        ShapeByFrame* pState = pTween->MakeShapeByFrame(p);
        if (!pState)
            continue;
        if (ShapeByFrame* pOld = pNew->ReplaceShapeOfParent(pTween->GetParent(), pState))
            delete pOld;
        else
            delete pState;
    }
    // The new key frame is the one shown, at its start.
    pDoc->m_nStepKeyFrame = n + 1;
    pDoc->m_nStepFrame = 0;
    if (pFrame) {
        pFrame->SetPlayProgressRange(GetVisibleFrameCount());
        pFrame->m_nCurrentKeyFrame = index + 1;
    }
    PrepareSteppedKeyFrame(n + 1, pFrame, pDoc->m_nPlayOffsetX);
    ShowStepInSingleStepBar(pNew);
    if (pFrame) {
        pFrame->SetPlayProgress(n + 1);
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(FALSE);
    }
}
