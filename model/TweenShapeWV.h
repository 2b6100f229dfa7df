// The tweens of shapes with vertices (drawn outlines, glyph outlines, shapes
// with holes, bones shapes). CTweenShapeWV holds one tween vertex per vertex
// parent of the definition, matched from the start and end shapes' vertices
// (filling in vertices that a key frame lacks), one blended gradient per
// tween frame when both ends have gradients, and decides whether the shape
// turns about the definition's rotation centre (polar motion) or its bitmap
// fill turns. CTweenShapeWVTL tweens the two-sided outline of a stroke of
// varying width, CTweenMaskWV is the mask kind, CTweenShapeWVCubic moves the
// vertices on cubics through four consecutive key frames.
//
// The painting of these kinds is kept apart from their geometry: it reads
// the tween vertices, the per-frame values and the queries below.
#pragma once

#include "model/TweenShape.h"
#include "platform/Collections.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class CGradient;
class CShapeParent;
class CTweenVertex;
class CVertexByFrame;
struct PolygonPoint;

// The transform of one in-between frame, starting at the identity: the
// overall scale, the matrix, the offset and the position.
struct TweenFrameTransform
{
    float s = 1.0f, m11 = 1.0f, m22 = 1.0f, m21 = 0.0f, m12 = 0.0f;
    float ox = 0.0f, oy = 0.0f;
    float px = 0.0f, py = 0.0f;
};

class CTweenShapeWV : public CTweenShape
{
    DECLARE_DYNAMIC(CTweenShapeWV)
public:
    CTweenShapeWV(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                  ShapeByFrame* pEnd, int paintOffsetX);
    // Deletes the tween vertices and the per-frame gradients.
    ~CTweenShapeWV() override;

    BOOL GetWinding() const override { return m_bWinding; }
    BOOL IsRotating() const override { return m_bRotating; }
    BOOL HasChanges() const override;
    BOOL IsVertexRestart(int index) const override;
    BOOL IsVertexSpline(int index) const override;
    int GetPointCount() const override;
    int GetGradientCount() const override { return m_Gradients.GetSize(); }
    int GetVertexCount() const override { return m_nVertexCount; }
    float GetFillScaleX(int i, BOOL b1616 = 0) const override;
    float GetFillScaleY(int i, BOOL b1616 = 0) const override;
    float GetFillRotateSkew0(int i, BOOL b1616 = 0) const override;
    float GetFillRotateSkew1(int i, BOOL b1616 = 0) const override;
    float GetFillTranslateX(int i, BOOL b1616 = 0) const override;
    float GetFillTranslateY(int i, BOOL b1616 = 0) const override;
    float GetPointX(int j, int i) const override;
    float GetPointY(int j, int i) const override;
    float GetAbsolutePointX(int j, int i) const override { return GetPointX(j, i) + m_fStartX; }
    float GetAbsolutePointY(int j, int i) const override { return GetPointY(j, i) + m_fStartY; }
    // The frame's fraction taken once for both coordinates.
    void GetAbsolutePoint(int j, int i, float& x, float& y) const override;
    float GetMappedPointX(int j, int i, float o, float m) const override { return o + m * GetPointX(j, i); }
    float GetMappedPointY(int j, int i, float o, float m) const override { return o + m * GetPointY(j, i); }
    float GetControlX(int j, int i) const override;
    float GetControlY(int j, int i) const override;
    float GetAbsoluteControlX(int j, int i) const override { return GetControlX(j, i) + m_fStartX; }
    float GetAbsoluteControlY(int j, int i) const override { return GetControlY(j, i) + m_fStartY; }
    float GetMappedControlX(int j, int i, float o, float m) const override { return o + m * GetControlX(j, i); }
    float GetMappedControlY(int j, int i, float o, float m) const override { return o + m * GetControlY(j, i); }
    float GetStartPointX(int j) const override;
    float GetStartPointY(int j) const override;
    float GetAbsoluteStartPointX(int j) const override { return GetStartPointX(j) + m_fStartX; }
    float GetAbsoluteStartPointY(int j) const override { return GetStartPointY(j) + m_fStartY; }
    float GetMappedStartPointX(int j, float o, float m) const override { return o + m * GetStartPointX(j); }
    float GetMappedStartPointY(int j, float o, float m) const override { return o + m * GetStartPointY(j); }
    float GetEndPointX(int j) const override;
    float GetEndPointY(int j) const override;
    float GetAbsoluteEndPointX(int j) const override { return GetEndPointX(j) + m_fEndX; }
    float GetAbsoluteEndPointY(int j) const override { return GetEndPointY(j) + m_fEndY; }
    float GetMappedEndPointX(int j, float o, float m) const override { return o + m * GetEndPointX(j); }
    float GetMappedEndPointY(int j, float o, float m) const override { return o + m * GetEndPointY(j); }
    float GetStartControlX(int j) const override;
    float GetStartControlY(int j) const override;
    float GetAbsoluteStartControlX(int j) const override { return GetStartControlX(j) + m_fStartX; }
    float GetAbsoluteStartControlY(int j) const override { return GetStartControlY(j) + m_fStartY; }
    float GetMappedStartControlX(int j, float o, float m) const override { return o + m * GetStartControlX(j); }
    float GetMappedStartControlY(int j, float o, float m) const override { return o + m * GetStartControlY(j); }
    float GetEndControlX(int j) const override;
    float GetEndControlY(int j) const override;
    float GetAbsoluteEndControlX(int j) const override { return GetEndControlX(j) + m_fEndX; }
    float GetAbsoluteEndControlY(int j) const override { return GetEndControlY(j) + m_fEndY; }
    float GetMappedEndControlX(int j, float o, float m) const override { return o + m * GetEndControlX(j); }
    float GetMappedEndControlY(int j, float o, float m) const override { return o + m * GetEndControlY(j); }
    // Appends a per-frame gradient; the tween owns it.
    void AddGradient(CGradient* pGradient) override;
    void Compute() override;
    ShapeByFrame* MakeShapeByFrame(int i) override;
    // The per-frame gradient of frame i; none without gradients or beyond
    // the list.
    CGradient* GetGradient(int i) const override;

    // The in-between outline at frame i: shadow, fill or mask, border.
    void Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin, float zoom,
               int i) override;
    // Bounds of the in-between outline on the surface: plain, under the
    // frame's transform, under the transitions' scale, and coarse under a
    // rotation. The last three answer 1 when the overall scale is not 1.
    void GetBounds(CRect& rect, CPoint origin, float zoom, int i) override;
    int GetTransformedBounds(CRect& rect, CPoint origin, float zoom, int i) override;
    int GetTransitionBounds(CRect& rect, CPoint origin, float zoom, int i) override;
    int GetRotatedBounds(CRect& rect, CPoint origin, float zoom, int i) override;

    // An in-between outline holds up to kOutlinePoints points; a buffer has
    // room past the end for the points of one more segment.
    static constexpr int kOutlinePoints = 4096;
    static constexpr int kOutlineSlack = 1024;
    // The transform of frame i, with the definition's transitions, from the
    // tween's start position.
    TweenFrameTransform FrameTransformAt(int i);
    // Emits the tween vertices of frame i into the buffer at L sub-lines a
    // pixel: the current point starts at the first vertex (the last when
    // bFromLast) mapped, then the vertices in the order given. The places
    // are the tween's own (GetPointX and its kin), so a shape that turns
    // about its rotation centre is painted turned, as it is exported.
    // Returns the count; sets the open count and the restart flag.
    int EmitFrameOutline(PolygonPoint* buffer, int i, const TweenFrameTransform& t, float z, CPoint origin, UINT L,
                         BOOL bCoarse, BOOL bFromLast, int* pOpen, BOOL* pRestart) const;

    // Whether the outlines of one definition in the key frames given were
    // drawn apart and so tween vertex by vertex in their order: no vertex of
    // the definition is held by two of them (each outline was built on its
    // own, so nothing links them), while every one holds as many vertices,
    // two or more, of the same kinds in the same order, and not the
    // definition's own number. Through the definition's vertices each key
    // frame would make up the other's corners from its own, and the
    // in-between outline would collapse. The canvas asks it of a tween's two
    // key frames, the HTML5 page of all the object's key frames.
    static BOOL AreOutlinesDrawnApart(const CShapeParent* pParent, std::span<const ShapeByFrame* const> shapes);

    int GetTweenVertexCount() const { return m_TweenVertices.GetSize(); }
    // The tween vertex, none outside the list. Read from the list's entries
    // in place: it is asked for every vertex of every frame drawn or
    // exported.
    QX_ARRAY_ACCESSOR CTweenVertex* GetTweenVertex(int index) const
    {
        return static_cast<unsigned>(index) < static_cast<unsigned>(m_nTweenEntries) ? m_pTweenEntries[index]
                                                                                      : nullptr;
    }

    int m_bRotating;                 // the vertices turn about the rotation centre
    int m_bFillRotating;             // the bitmap fill turns
    float m_fFillStartAngle;
    float m_fFillEndAngle;
    int m_bWinding;                  // the direction in which the start outline runs
    CTypedPtrArray<CObArray, CTweenVertex*> m_TweenVertices;   // owned
    CTypedPtrArray<CObArray, CGradient*> m_Gradients;          // owned, one per tween frame
    int m_nVertexCount;              // the definition's vertex parents (twice that for a stroke)
    int m_nVertexCount2;
    float m_fCentreX;                // the rotation centre relative to the start position
    float m_fCentreY;

protected:
    // For a tween kept once computed (the export's): the vertices that can
    // give an edge of a frame's box. Every vertex moves on a straight line,
    // so a vertex that lies more than a pixel inside another at both ends
    // of the move does so at every frame between them. Worked out on first
    // use; empty when the outline does not move that way (curves, turning
    // vertices, moves along a path of keys).
    const std::vector<int>& BoxVertices();
    int m_nBoxVerticesFound = 0;     // 0 not yet, 1 found, -1 not usable
    std::vector<int> m_BoxVertices;
    // The tween vertices follow the start outline's vertices, one for one
    // (outlines drawn apart), not the definition's.
    BOOL m_bOutlinesApart = 0;
    // m_TweenVertices' entries and their count, as sized last.
    CTweenVertex* const* m_pTweenEntries = nullptr;
    int m_nTweenEntries = 0;
    // Sizes m_TweenVertices to count empty entries, to be set in place.
    void SizeTweenVertices(int count);
    // The tween vertices of the plain tween, made in one block the tween
    // owns; the entries of m_TweenVertices point into it (one made
    // otherwise is deleted on its own).
    std::unique_ptr<std::byte[]> m_pVertexRoom;
    std::size_t m_nVertexRoom = 0;
    // Makes the tween vertex of each entry of m_TweenVertices, sized to
    // count, on the vertex parent given for it, of its kind (a line vertex
    // where it has none or is of no kind), in the tween's block.
    template <class ParentOf>
    void MakeTweenVertices(int count, ParentOf parentOf);
    // The blended gradients of the tween frames, made in one block; the
    // entries of m_Gradients point into it (one added otherwise is deleted
    // on its own).
    std::unique_ptr<CGradient[]> m_pFrameGradients;
    int m_nFrameGradients = 0;

    // The direction of an offset in degrees, 0..360.
    static float Direction(float dx, float dy);
    // Frees the tween vertices and the per-frame gradients.
    void FreeComputed();
    // Gives a shape without a gradient a copy of the other end's gradient in
    // its own body colour and transparency.
    void CompleteGradients(ShapeByFrame* pStart, ShapeByFrame* pEnd);
    // One blended gradient per frame 0..n between the two shapes'
    // gradients; bands blended always or, with bBlendAlways 0, from 3 frames.
    void BlendGradients(CGradient* pStart, CGradient* pEnd, BOOL bBlendAlways);
    // Sets m_bWinding from the outline's vertices.
    void ComputeWinding(const std::vector<CVertexByFrame*>& vertices);
    // Gives the tween vertices their start (or end) positions from a key
    // frame's vertices: by position when the counts match, else by vertex
    // parent, filling in the missing ones. strokeSides > 0 matches the two
    // sides of a stroke outline (strokeSides the number of vertex parents).
    void MatchSide(const std::vector<CVertexByFrame*>& vertices, BOOL bStart, BOOL bCopyFromPrevious,
                   int strokeSides);
    // Interpolates the missing tween vertices of one side and sets the
    // control points next to them.
    void FillMissing(BOOL bStart, BOOL bCopyFromPrevious);
    void ComputeFillRotation(ShapeByFrame* pStart, ShapeByFrame* pEnd);
    void ComputePolar(ShapeByFrame* pStart, ShapeByFrame* pEnd);
    // The fill matrix rule of one entry: which 0 scale x, 1 scale y, 2 skew 0,
    // 3 skew 1, 4 translate x, 5 translate y.
    float FillEntry(int which, int i, BOOL b1616) const;
    // The shape's vertices into list, whose room is kept.
    static void VerticesOf(ShapeByFrame* pShape, std::vector<CVertexByFrame*>& list);
};

class CTweenShapeWVTL : public CTweenShapeWV
{
    DECLARE_DYNAMIC(CTweenShapeWVTL)
public:
    CTweenShapeWVTL(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                    ShapeByFrame* pEnd, int paintOffsetX);

    void Compute() override;
    // The stroke's colour at frame i.
    COLORREF GetBodyColor(int i) const override;
};

class CTweenMaskWV : public CTweenShapeWV
{
    DECLARE_DYNAMIC(CTweenMaskWV)
public:
    CTweenMaskWV(CZivProjectFile* pDoc, int bAntiAlias, ShapeByFrame* pStart, int n, ShapeByFrame* pEnd, int paintOffsetX)
        : CTweenShapeWV(pDoc, bAntiAlias, 0, pStart, n, pEnd, paintOffsetX) {}

    BOOL IsMask() const override { return 1; }
};

class CTweenShapeWVCubic : public CTweenShapeWV
{
    DECLARE_DYNAMIC(CTweenShapeWVCubic)
public:
    // The position code (0, -1, -2, -3) and the window of four shapes with
    // the frame counts between them.
    CTweenShapeWVCubic(CZivProjectFile* pDoc, int segment, int bAntiAlias, COLORREF background, ShapeByFrame* pFirst,
                       int n, ShapeByFrame* pSecond, int frames2, ShapeByFrame* pThird, int frames3,
                       ShapeByFrame* pFourth, int paintOffsetX);

    BOOL IsCubic() const override { return 1; }
    void Compute() override;
    // The shape the segment starts from; none for an unknown code.
    ShapeByFrame* GetSegmentShape() const override;

    int m_nSegment;
    ShapeByFrame* m_pShape2;         // the window's third shape; not owned
    ShapeByFrame* m_pShape3;         // the fourth
    int m_nTweenFrames1;             // frames between the second and third shape
    int m_nTweenFrames2;             // between the third and fourth
    float m_fX2, m_fY2, m_fX3, m_fY3;
};
