// What the fill dialog's preview keeps of the canvas between its steps, so
// that a step paints again only what its changes can reach (CKeyFrame::
// PaintFillPreviewStep). A step changes the fills of the selected objects
// and of the other objects of their definitions; only the pixels those can
// paint change, and only there does the order of the other objects' paints
// matter. Within the area the step paints, the first step sorts the
// frame's objects into three runs:
// - below: the objects that can be painted before every changed object
//   (none painted before them and left out of this run meets them where a
//   changed object paints), with the background and the layers under the
//   objects;
// - above: those that can be painted after every changed object in the
//   same way;
// - between: the changed objects and those that neither run can take.
// Objects whose paints do not meet can be painted in either order with the
// same pixels, so the three runs one after another paint what the frame's
// order paints there. The first step keeps the picture of the run below,
// and the run above painted once over black and once over white: where the
// two agree the run above sets the pixel whatever lies under it (covered
// pixels, laid over from that picture at every step); where no object of
// the run above reaches, the pixel is what lies under it; the rest (the
// edges and see-through parts of the run above) is painted again at each
// step by the objects of the run above that reach it. A step then paints
// the objects between over the kept run below, and the layers over the
// objects as the canvas paint does; the canvas takes the pixels the changed
// objects can paint, and keeps its last paint elsewhere, as it does outside
// the area.
//
// The view keeps one while the fill dialog steps; it is made again when the
// frame, the origin, the zoom, the canvas's size, the frame's objects, what
// a step changes or the area change, and dropped when anything else paints
// the canvas or the dialog closes.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDibSurface;
class CKeyFrame;
class ShapeByFrame;

class CFillPreviewCache
{
public:
    CFillPreviewCache();
    ~CFillPreviewCache();
    CFillPreviewCache(const CFillPreviewCache&) = delete;
    CFillPreviewCache& operator=(const CFillPreviewCache&) = delete;

    // Forgets what was kept and gives back its memory.
    void Drop();
    bool IsBuilt() const { return m_bBuilt; }
    // How many steps painted from what this keeps since it was built (the
    // building step not counted).
    int GetReuseCount() const { return m_nReused; }

    // The run of an object of the frame within the area.
    enum Run : std::uint8_t { kOutside = 0, kBelow = 1, kBetween = 2, kAbove = 3 };
    // What a pixel of the area takes from the run above (while the cache
    // is made).
    enum Cover : std::uint8_t { kUncovered = 0, kCovered = 1, kPartly = 2 };
    // Counts of marked pixels of the area over boxes (KeyFramePaint.cpp).
    class Sums;
    // Pixels x1 .. x2 - 1 of row y.
    struct Span
    {
        int y, x1, x2;
    };

    // What the paint of a step reads and writes (KeyFramePaint.cpp).
    bool m_bBuilt = false;
    int m_nReused = 0;
    const CKeyFrame* m_pFrame = nullptr;
    CPoint m_origin;
    float m_zoom = 0.0f;
    CSize m_size;
    CRect m_rcArea;                          // client pixels
    std::vector<const ShapeByFrame*> m_shapes; // the frame's objects in order
    std::vector<CRect> m_reaches;            // where each can paint
    std::vector<std::uint8_t> m_runs;        // Run of each
    std::vector<std::uint8_t> m_changed;     // 1 for each object a step changes
    std::vector<Span> m_changedSpans;        // the pixels those can paint
    // The area's pixels (its top left at the area's): the run below, and
    // the run above over black.
    std::unique_ptr<CDibSurface> m_pBelow;
    std::unique_ptr<CDibSurface> m_pAbove;
    std::vector<Span> m_covered;             // there, the pixels the run above sets
    std::unique_ptr<Sums> m_pPartly;         // and those it covers in part
};
