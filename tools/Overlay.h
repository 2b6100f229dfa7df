// COverlay: an on-canvas transform handle set (scale, rotate, slant...),
// bound to the command id of its menu entry. While it is the main window's
// current overlay the canvas view hands it the mouse and the keyboard, and
// the key frame's paint lets it draw its handles. Every operation does
// nothing here; each overlay does what its kind needs.
#pragma once

#include "tools/CanvasTarget.h"

class CDibSurface;

class COverlay : public CCanvasTarget
{
    DECLARE_DYNAMIC(COverlay)
public:
    using CCanvasTarget::CCanvasTarget;

    // Draws the handles on the drawing surface.
    virtual void Draw(CDibSurface* pSurface) { (void)pSurface; }
    // The frame of the handles, in view pixels; its centre is the pivot.
    virtual void SetBounds(const CRect& rc) { (void)rc; }
};
