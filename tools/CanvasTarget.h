// CCanvasTarget: what the canvas view hands the mouse and the keyboard to (a
// tool or a transform overlay), bound to the command id of the menu entry or
// palette button that chooses it. Points are in the view's client coordinates
// and may be changed by the target (snapping). Every operation does nothing
// here; each kind does what it needs.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class CMainFrame;

class CCanvasTarget : public CObject
{
public:
    CCanvasTarget(UINT nID, CMainFrame* pMainFrame) : m_nID(nID), m_pMainFrame(pMainFrame) {}
    ~CCanvasTarget() override = default;

    UINT GetID() const { return m_nID; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnLButtonDown(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnLButtonDblClk(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnLButtonUp(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnMouseMove(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }

protected:
    UINT m_nID;
    CMainFrame* m_pMainFrame;
};
