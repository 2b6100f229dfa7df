// The morph shapes of an imported SWF: each DefineMorphShape or
// DefineMorphShape2 becomes one n-sided shape of the first path of its start
// edges, whose vertices hold the start position and the end position read
// from the end edges. A placement's ratio leaves the start outline (the
// steps are tween frames of the key frame that placed the morph, while they
// keep the pace of the first; the frame before one that parts from it
// becomes a key frame); a morph
// whose start outline is where a shown morph ends goes on as that object,
// so that a tween of several morphs stays one object.
#pragma once

#include "import/swf/TagObjects.h"

#include <vector>

class NSidedByFrame;

class CNSidedTagObject : public CTagObject
{
public:
    // Takes the shape and its parent (owned until placed).
    CNSidedTagObject(int id, NSidedByFrame* pShape) : CTagObject(id), m_pShape(pShape) {}
    ~CNSidedTagObject() override;

    // The shape itself at its first placement, a copy at later ones, or
    // the object of a shown morph that ends where this one starts.
    ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) override;
    void ReleaseIfUnused() override;
    NSidedByFrame* GetFrameShape() const { return m_pShape; }

    // Keeps the outlines once the edges are read (vertices without an end
    // position end where they start).
    void KeepOutlines();
    // Whether the shape's vertices end on the stage where this morph's
    // start under the placement's matrix (whatever the two matrices).
    BOOL StartsWhereEnds(const ShapeByFrame* pShape, const SwfMatrix& m) const;
    // The shape's vertices at this morph's start outline, with its end
    // positions.
    void SetStartOutline(ShapeByFrame* pShape) const;
    // A later placement's matrix on the shape of this morph: its scale and
    // turn taken into the outline and the bitmap fill, the shape and the
    // fill's origin at its translation.
    void Move(ShapeByFrame* pShape, const SwfMatrix& m) const;
    // The fill's colours at the start and the end, when both are solid.
    void SetFillColours(COLORREF start, int startTransparency, COLORREF end, int endTransparency)
    {
        m_bFillColours = TRUE;
        m_StartColour = start;
        m_EndColour = end;
        m_nStartTransparency = startTransparency;
        m_nEndTransparency = endTransparency;
    }
    // The shape of the placement, at ratio `from` of this morph (0 to
    // 65535), taken to ratio `to`: its outline that far on to its end
    // positions, its fill's colour between the start's and the end's, its
    // bitmap fill's matrix as far between the start's and the end's under
    // the placement's matrix.
    void StepRatio(ShapeByFrame* pShape, const CPlaceObject& placement, int from, int to) const;
    // The bitmap fill's matrices at the start and the end.
    void SetBitmapFillMatrix(const SwfMatrix& start, const SwfMatrix& end)
    {
        m_bBitmapFill = TRUE;
        m_FillMatrix = start;
        m_EndFillMatrix = end;
    }
    // The line's widths at the start and the end as read (twips): a
    // placement's scale widens them.
    void SetLineWidths(int startTwips, int endTwips)
    {
        m_nLineWidth = startTwips;
        m_nEndLineWidth = endTwips;
    }

private:
    struct Point
    {
        bool bCurve;
        float x, y, cx, cy;       // start
        float x2, y2, cx2, cy2;   // end
    };
    // Goes on as the object of the placement's shape: FALSE when none
    // matches; the result is then none.
    BOOL Continue(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args, ShapeByFrame*& pResult);
    // The placement's matrix but for its translation taken into the
    // shape's outline (start and end), line width and bitmap fill: a drawn
    // shape keeps no scale or turn of its own. The outline is the morph's
    // as read; a matrix of scale 1 leaves the shape as it is unless
    // bEvenIdentity (a move from another matrix).
    void TakeMatrix(ShapeByFrame* pShape, const SwfMatrix& placement, BOOL bEvenIdentity = FALSE) const;
    // The line's width at ratio r (0 to 1) between the start's and the
    // end's as read, under the placement's scale.
    void WidenLine(ShapeByFrame* pShape, const SwfMatrix& placement, double r = 0.0) const;
    // The fill's matrix f (as read) under the placement's matrix: the
    // bitmap's scale and turn terms, its origin measured from the shape's
    // place.
    void FillUnder(ShapeByFrame* pShape, const SwfMatrix& f, const SwfMatrix& placement) const;
    // The bitmap fill's origin moved to the shape's place, once placed.
    void FitFillToPlace(ShapeByFrame* pShape) const;
    // The fill's matrix f (as read) under the placement's matrix on the
    // shape at its place.
    void PlaceFill(ShapeByFrame* pShape, const SwfMatrix& f, const SwfMatrix& m) const;
    // Whether the shape's definition holds the bitmap of this morph's fill.
    BOOL HasBitmapFill(const ShapeByFrame* pShape) const;

    NSidedByFrame* m_pShape;
    BOOL m_bParentTaken = FALSE;   // the movie holds the shape's definition
    std::vector<Point> m_Outline;
    BOOL m_bBitmapFill = FALSE;   // a bitmap fill set the shape's bitmap matrix
    SwfMatrix m_FillMatrix, m_EndFillMatrix;
    int m_nLineWidth = 0;      // twips, 0: none
    int m_nEndLineWidth = 0;   // twips
    BOOL m_bFillColours = FALSE;
    COLORREF m_StartColour = 0, m_EndColour = 0;
    int m_nStartTransparency = 0, m_nEndTransparency = 0;
};
