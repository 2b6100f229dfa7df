/*
 * Paints a scaled preview of one object. DrawItem composes it on an off-screen surface, asks
 * Placement where the object goes, and copies the finished picture to the button in one step.
 */
#include "tools/Thumbnail.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeByFrame.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CThumbnail, CButton)

float CThumbnail::Placement(const CRect& rcBounds, int nWidth, int nHeight, CPoint& offset)
{
    // The floor of 5 keeps an empty box from dividing by zero and a tiny object from being blown
    // up without limit.
    const int w = std::max(5, static_cast<int>(rcBounds.Width()));
    const int h = std::max(5, static_cast<int>(rcBounds.Height()));
    const float W = static_cast<float>(nWidth), H = static_cast<float>(nHeight);
    const float scale = 0.7f * std::min(W / static_cast<float>(w), H / static_cast<float>(h));
    // The scaled left edge is taken off because the object need not start at 0. Bounds of 100 x 50
    // at (0, 0) in a 200 x 200 button give scale 1.4 and offset (30 + 15, 30 + 32) = (45, 62).
    offset.x = static_cast<int>(W * 0.15f + 0.5f) + static_cast<int>((W - static_cast<float>(w) * scale) / 4) -
               static_cast<int>(static_cast<float>(rcBounds.left) * scale + 0.5f);
    offset.y = static_cast<int>(H * 0.15f + 0.5f) + static_cast<int>((H - static_cast<float>(h) * scale) / 4) -
               static_cast<int>(static_cast<float>(rcBounds.top) * scale + 0.5f);
    return scale;
}

void CThumbnail::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const int W = rcItem.Width(), H = rcItem.Height();
    CDibSurface surface;
    CMask mask;
    if (W <= 0 || H <= 0 || !surface.Create(W, H) || !mask.Create(W, H))
        return;
    surface.FillColor(m_crBackground);
    if (m_pShape) {
        CRect rcBounds;
        // Measured at scale 1 and offset 0, as Placement expects.
        m_pShape->GetBounds(rcBounds, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        CPoint offset;
        const float scale = Placement(rcBounds, W, H, offset);
        CRectFloat dirty;
        ShapePaintArgs args;
        args.pDoc = QxGetDocument();
        args.pSurface = &surface;
        args.pMask = &mask;
        args.bNoMarks = 0;
        args.bEdge = 1;
        args.crBones = QxGetZivApp() ? QxGetZivApp()->cBonesColor : RGB(159, 0, 48);
        args.origin = offset;
        args.zoom = scale;
        args.pDirty = &dirty;
        args.nFade = 0;
        m_pShape->Paint(args);
    }
    surface.BlitTo(lpDrawItemStruct->hDC, 0, 0);
}
