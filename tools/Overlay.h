// COverlay: an on-canvas transform handle set (scale, rotate, slant...),
// bound to the command id of its menu entry. While it is the main window's
// current overlay the canvas view hands it the mouse and the keyboard, and
// the key frame's paint lets it draw its handles. Every operation does
// nothing here; each overlay does what its kind needs.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class CDibSurface;
class CMainFrame;

class COverlay : public CObject
{
    DECLARE_DYNAMIC(COverlay)
public:
    COverlay(UINT nID, CMainFrame* pMainFrame) : m_nID(nID), m_pMainFrame(pMainFrame) {}
    ~COverlay() override = default;

    UINT GetID() const { return m_nID; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnLButtonDown(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnLButtonDblClk(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnLButtonUp(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    virtual void OnMouseMove(UINT nFlags, CPoint& point) { (void)nFlags; (void)point; }
    // Draws the handles on the drawing surface.
    virtual void Draw(CDibSurface* pSurface) { (void)pSurface; }
    // The frame of the handles, in view pixels; its centre is the pivot.
    virtual void SetBounds(const CRect& rc) { (void)rc; }

protected:
    UINT m_nID;
    CMainFrame* m_pMainFrame;
};
