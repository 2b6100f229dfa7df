#include "actions/NavigationEdits.h"

#include "actions/Action.h"
#include "actions/ButtonGetURL.h"
#include "actions/GoToFrame.h"
#include "actions/ButtonMovieControl.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"

namespace {

// Removes, last to first, the actions of the definition that match.
template <typename Match>
void RemoveActions(CShapeParent* pParent, Match match)
{
    for (int a = pParent->GetActionCount() - 1; a >= 0; --a) {
        CAction* pAction = pParent->GetAction(a);
        if (pAction && match(*pAction))
            pParent->RemoveActionAt(a);
    }
}

BOOL SameAddress(const CAction& action, const CString& url, const CString& window)
{
    CString actionUrl, actionWindow;
    action.GetURL(actionUrl);
    action.GetWindow(actionWindow);
    return actionUrl == url && actionWindow == window;
}

} // namespace

CShapeParent* QxLastButtonGoingTo(CZivDoc* pDoc, int nKeyFrame)
{
    CShapeParent* pFound = nullptr;
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        for (int a = 0; pParent && a < pParent->GetActionCount(); ++a) {
            const CAction* pAction = pParent->GetAction(a);
            if (pAction && pAction->IsButtonGoToFrame() && pAction->GetGoToFrame() == nKeyFrame)
                pFound = pParent;
        }
    }
    return pFound;
}

void QxSetGoToFrameButton(int nKeyFrame, CShapeParent* pOld, CShapeParent* pNew)
{
    if (pOld == pNew)
        return;
    if (pOld)
        RemoveActions(pOld, [](const CAction& a) { return a.IsButtonGoToFrame(); });
    if (!pNew)
        return;
    RemoveActions(pNew,
                  [nKeyFrame](const CAction& a) { return a.IsButtonGoToFrame() && a.GetGoToFrame() != nKeyFrame; });
    for (int a = 0; a < pNew->GetActionCount(); ++a) {
        const CAction* pAction = pNew->GetAction(a);
        if (pAction && pAction->IsButtonGoToFrame())
            return;
    }
    pNew->AddAction(new CBtnGoToFrame(0, 1, 0, 0, nKeyFrame));
}

BOOL QxKeyFrameStops(const CKeyFrame* pFrame)
{
    for (int a = 0; pFrame && a < pFrame->GetActionCount(); ++a) {
        const CAction* pAction = pFrame->GetAction(a);
        if (pAction && pAction->IsStopMovie())
            return TRUE;
    }
    return FALSE;
}

void QxSetKeyFrameStop(CKeyFrame* pFrame, BOOL bStop)
{
    if (!pFrame || QxKeyFrameStops(pFrame) == (bStop ? TRUE : FALSE))
        return;
    if (bStop) {
        pFrame->AddAction(new CStopMovie);
        return;
    }
    for (int a = pFrame->GetActionCount() - 1; a >= 0; --a) {
        const CAction* pAction = pFrame->GetAction(a);
        if (pAction && pAction->IsStopMovie())
            pFrame->RemoveActionAt(a);
    }
}

CShapeParent* QxLastButtonWithUrl(CZivDoc* pDoc, const CString& url, const CString& window)
{
    CShapeParent* pFound = nullptr;
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        for (int a = 0; pParent && a < pParent->GetActionCount(); ++a) {
            const CAction* pAction = pParent->GetAction(a);
            if (pAction && pAction->IsButtonGetURL() && SameAddress(*pAction, url, window))
                pFound = pParent;
        }
    }
    return pFound;
}

void QxMoveGetUrlActions(CShapeParent* pOld, CShapeParent* pNew)
{
    if (pOld == pNew)
        return;
    CString url, window;
    CBtnGetURL events;
    events.m_bRelease = 0;
    if (pOld) {
        BOOL bFirst = TRUE;
        for (int a = 0; a < pOld->GetActionCount(); ++a) {
            const CAction* pAction = pOld->GetAction(a);
            if (!pAction || !pAction->IsButtonGetURL() || !bFirst)
                continue;
            bFirst = FALSE;
            pAction->GetURL(url);
            pAction->GetWindow(window);
            pAction->CopyTo(&events);
        }
        RemoveActions(pOld, [](const CAction& a) { return a.IsButtonGetURL(); });
    }
    if (!pNew)
        return;
    RemoveActions(pNew, [&](const CAction& a) { return a.IsButtonGetURL() && !SameAddress(a, url, window); });
    for (int a = 0; a < pNew->GetActionCount(); ++a) {
        const CAction* pAction = pNew->GetAction(a);
        if (pAction && pAction->IsButtonGetURL())
            return;
    }
    auto* pAction = new CBtnGetURL;
    pAction->m_strURL = url;
    pAction->m_strWindow = window;
    events.CopyTo(pAction);
    pNew->AddAction(pAction);
}

BOOL QxHasButtonInUse(CZivDoc* pDoc)
{
    if (!pDoc)
        return FALSE;
    for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(f);
        for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
            if (pParent && pParent->IsButton() && pParent->GetRefCount() > 0)
                return TRUE;
        }
    }
    return FALSE;
}
