// CDrawTool: a canvas tool, bound to the command id of the menu entry or
// palette button that chooses it. The canvas view hands it the mouse and the
// keyboard while it is the main window's current tool (and no transform
// overlay is current); points are in the view's client coordinates and may
// be changed by the tool (snapping). Every operation does nothing here; each
// tool does what its kind needs.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class CMainFrame;

class CDrawTool : public CObject
{
    DECLARE_DYNAMIC(CDrawTool)
public:
    CDrawTool(UINT nID, CMainFrame* pMainFrame) : m_nID(nID), m_pMainFrame(pMainFrame) {}
    ~CDrawTool() override = default;

    UINT GetID() const { return m_nID; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnLButtonDown(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnLButtonDblClk(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnLButtonUp(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnMouseMove(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    // The point-by-point tools finish the shape being drawn.
    virtual void FinishPoints() {}
    // Whether an outline is being drawn point by point or freehand.
    virtual BOOL HasOutlineInProgress() const { return 0; }

protected:
    UINT m_nID;
    CMainFrame* m_pMainFrame;
};
