// NSidedByFrame: the per-frame state of a drawn outline. To the shape with
// vertices it adds the matrix that places the definition's bitmap fill in
// this key frame, an owned gradient fill, the operations that keep the fills
// in place while the shape is stretched, rotated or moved, and the closed
// outline built around an open line of varying width.
#pragma once

#include "model/ShapeWVByFrame.h"

class NSidedByFrame : public ShapeWVByFrame
{
    DECLARE_DYNAMIC(NSidedByFrame)
public:
    NSidedByFrame();
    // The constructor of the drawing tools and importers: attached to the
    // definition (counted) with the given colours, thickness and fill.
    NSidedByFrame(CShapeParent* pParent, COLORREF body, int borderThickness, COLORREF border, BOOL bFill);
    ~NSidedByFrame() override;

    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    float GetBitmapScaleX() const override { return m_fBitmapScaleX; }
    float GetBitmapScaleY() const override { return m_fBitmapScaleY; }
    float GetBitmapSkew0() const override { return m_fBitmapSkew0; }
    float GetBitmapSkew1() const override { return m_fBitmapSkew1; }
    float GetBitmapTx() const override { return m_fBitmapTx; }
    float GetBitmapTy() const override { return m_fBitmapTy; }
    void SetBitmapScaleX(float v) override { m_fBitmapScaleX = v; }
    void SetBitmapScaleY(float v) override { m_fBitmapScaleY = v; }
    void SetBitmapSkew0(float v) override { m_fBitmapSkew0 = v; }
    void SetBitmapSkew1(float v) override { m_fBitmapSkew1 = v; }
    void SetBitmapTx(float v) override { m_fBitmapTx = v; }
    void SetBitmapTy(float v) override { m_fBitmapTy = v; }
    // The matrix remembered by the fill dialog's preview, in field order.
    float GetSavedBitmapValue(int i) const { return m_SavedBitmapMatrix[i]; }
    void SetSavedBitmapValue(int i, float v) { m_SavedBitmapMatrix[i] = v; }

    // Fill transforms after a change of the geometry; before is the shape as
    // it was.
    void ScaleGradientWithShape(ShapeByFrame* pBefore, float left, float right, float top, float bottom, float e,
                                float f, float u, float v) override;
    void ScaleBitmapFillWithShape(ShapeByFrame* pBefore, float left, float right, float top, float bottom,
                                  float e, float f, float u, float v) override;
    void RotateGradientWithShape(ShapeByFrame* pBefore, float s, float c, float x, float y) override;
    void RotateBitmapFillWithShape(ShapeByFrame* pBefore, float left, float right, float top, float bottom,
                                   float s, float c, float fx, float fy) override;
    void MoveBitmapFillWithShape(ShapeByFrame* pBefore, float dx, float dy) override;

    // The n-sided accessors.
    BOOL IsNSided() const override { return 1; }
    BOOL CanHaveBones() const override { return 1; }
    // The length of the third vertex list (the stroke outline).
    int GetOutlineCount() const override { return m_StrokeOutline.GetSize(); }
    // The second parameter set, not written.
    float GetSecondParameter(int index) const override
    { return index >= 0 && index < 6 ? m_SavedBitmapMatrix[index] : ShapeByFrame::GetSecondParameter(index); }
    void SetSecondParameter(int index, float value) override
    {
        if (index >= 0 && index < 6)
            m_SavedBitmapMatrix[index] = value;
    }

    CGradient* GetGradient() const override { return m_pShapeGradient; }
    // Deletes the old gradient and takes the given one.
    void SetGradient(CGradient* pGradient) override;
    // Sets the definition's hint when the shape is editable and selected.
    void SetMorphHintNu(int hint);

    // The closed outline around an open line of varying border width.
    void BuildStrokeOutline();
    void FreeStrokeOutline();
    int GetStrokeOutlineCount() const { return m_StrokeOutline.GetSize(); }
    CVertexByFrame* GetStrokeOutlineVertex(int index) const;

    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;
    // A copy with copies of the fills and of the skeleton, re-pointed to the
    // copy's vertices.
    ShapeByFrame* CloneFrame() override;
    // The filled outline, flattened at zoom 1 around the shape's position,
    // when the definition is visible.
    void DrawFootprint(CShapeFootPrint* pFootPrint, CPoint origin) override;
    void CopyTo(ShapeByFrame* pTarget) override;
    // The same copy without the skeleton.
    ShapeByFrame* CloneWithoutBones() override;

    // The drawing moves into a new non-text symbol (model/NonTextSymbol.cpp).
    ShapeByFrame* ConvertToSymbol(BOOL* pAsk, int* pAnswer) override;

    // The skeleton (owned): setting deletes the one held before.
    CSkeleton* GetSkeleton() const override { return m_pSkeleton; }
    BOOL HasSkeleton() const override { return m_pSkeleton != nullptr; }
    void SetSkeleton(CSkeleton* pSkeleton) override;
    // Replaces any skeleton with a new empty one; 1.
    BOOL AddSkeleton() override;
    // Deletes any skeleton; 1.
    BOOL RemoveSkeleton() override;
    // The look-ups of the shape itself, then of every bone of its skeleton.
    void LookUpInMovie(CZivMovie* pMovie) override;
    void LookUpVertexParents(CZivMovie* pMovie) override;
    // Clears the joint marks of the skeleton's bones and, with the flag,
    // marks the joints that the shape's selected vertices follow.
    void SetSkeletonMarks(BOOL bMark) override;
    // An editable holder: the joint handles of its bones, and the marks of
    // the joints that its selected vertices follow.
    void PaintSkeletonHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll, COLORREF crHandle,
                              COLORREF crMarker, CPoint origin, float zoom) override;
    void PaintSkeletonMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom) override;
    // The selection marks: a square at every point of a selected outline
    // and a cut-corner frame at its control points; outside a selection the
    // points picked in point editing, and in point editing the small
    // markers of every other point (the marker colour).
    void DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                  COLORREF crUnselected, CPoint origin, float zoom) override;
    // The shape, then every bone of its skeleton with the same surface, mask,
    // origin, zoom and effect values.
    void Paint(ShapePaintArgs& args) override;

    float m_fBitmapScaleX;         // "$bsx$"
    float m_fBitmapScaleY;         // "$bsy$"
    float m_fBitmapSkew0;          // "$bco$"
    float m_fBitmapSkew1;          // "$bsi$"
    float m_fBitmapTx;             // "$btx$"
    float m_fBitmapTy;             // "$bty$"
    float m_SavedBitmapMatrix[6];
    CGradient* m_pShapeGradient;   // owned
    CSkeleton* m_pSkeleton;        // owned
    CTypedPtrArray<CObArray, CVertexByFrame*> m_StrokeOutline;

private:
    // The half-width at position x along the line of t + 1 vertices.
    float HalfWidth(double x, int t) const;
    // Fills the outline around an open, unfilled line of a variable-width
    // style in the border colour.
    void PaintVariableBorder(const ShapePaintArgs& a);
    void CopyFillsTo(NSidedByFrame* pTarget) const;
    // Gives the target, whose vertices are already copies of this shape's,
    // a copy of the skeleton.
    void CopySkeletonTo(NSidedByFrame* pTarget);
    // Axis factors of a stretch of before's bounds; false when a side is 0.
    static bool StretchFactors(ShapeByFrame* pBefore, float e, float f, float u, float v, float& kx, float& ky);
};
