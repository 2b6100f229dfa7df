// The drawn shape kept once and placed any number of times.
//
// CShapeNonText is the symbol definition: it holds (and counts) a glyph
// holder whose current shape is the master drawing, a CNonTextGlyph under
// its CNonTextGlyphParent. Copies of the definition share the holder.
// CNonTextByFrame is an instance in a key frame: it places the master with
// its matrix and translation, its own body colour and body transparency and
// the definition's drop shadow. It has no vertices of its own: every vertex
// query and edit goes to the master, view points first brought into the
// master's own space, so an edit through one instance changes them all.
#pragma once

#include "model/NSidedByFrame.h"
#include "model/ShapeSymbol.h"

#include <cstddef>

class CGlyphHolder;
class CKeyFrame;

class CShapeNonText : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeNonText)
public:
    CShapeNonText() = default;
    // Named, holding (and counting) the holder.
    CShapeNonText(LPCTSTR name, CGlyphHolder* pHolder);
    // Gives back the use of the holder; the movie's list keeps it.
    ~CShapeNonText() override;

    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsNonTextDefinition() const override { return 1; }
    // "$ntp$", the symbol record, "$gh$" and the holder's position, then
    // the actions, effects and motion path.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    BOOL HasShapeBitmap() const override { return GetShapeBitmap() != nullptr; }
    // Copies share the holder.
    CShapeParent* Clone() const override;
    void CopyTo(CShapeParent* pTarget) const override;
    // Counts the new holder, gives back the old one's use.
    void SetGlyphHolder(CGlyphHolder* pHolder) override;
    CGlyphHolder* GetGlyphHolder() const override { return m_pGlyphHolder; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;
    // The bitmap fill of the master's definition, or none.
    CShapeBitmap* GetShapeBitmap() const override;

    // The master drawing, or none without a holder or a current shape.
    ShapeByFrame* GetMaster() const;

    CGlyphHolder* m_pGlyphHolder = nullptr;   // counted ("$gh$")
};

class CNonTextByFrame : public CSymbolByFrame
{
    DECLARE_DYNCREATE(CNonTextByFrame)
public:
    CNonTextByFrame() = default;
    // On the symbol (counted) with the body colour, border colour and fill
    // flag; the border thickness is not kept.
    CNonTextByFrame(CShapeParent* pParent, COLORREF body, int borderThickness, COLORREF border, BOOL bFill)
        : CSymbolByFrame(pParent, body, borderThickness, border, bFill) {}
    ~CNonTextByFrame() override = default;
    // Cut from the open instance slabs when a scope is open (an import's
    // copies in every key frame), else on its own (model/InstanceSlabs.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    BOOL IsNonText() const override { return 1; }
    // Filled: inside the master's filled area; unfilled: near its outline.
    BOOL ContainsPoint(CPoint point, CPoint origin, float zoom) override;
    BOOL IsClosed() const override;
    // "$nts$" and the symbol instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The symbol's drawing as an SVG path at the instance's translation
    // (the matrix is not applied); only a selected, editable instance
    // unless bAllObjects.
    BOOL WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy) override;
    int GetBorderThickness() const override;
    int GetBorderStyle() const override;
    int GetVertexCount() const override;
    // The master's values; 0 without a master.
    int GetBorderTransparency() const override;
    COLORREF GetBorderColor() const override;
    int HitVertex(CPoint point, CPoint origin, float zoom) override;
    int HitControlPoint(CPoint point, CPoint origin, float zoom) override;
    int HitSegment(CPoint point, CPoint origin, float zoom) override;
    // The master's bounds through the instance's matrix and translation;
    // nothing (the rectangle unchanged) when the master has no vertices.
    void GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom, float scale,
                    float c, float d, float e, float f, float g, float h, BOOL bFlag) override;
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // The extent of the master's vertices placed through the instance.
    void GetXExtent(float& least, float& greatest) override;
    void GetYExtent(float& least, float& greatest) override;
    // Paints the master with this instance's matrix, translation, colour and
    // transparency (first its shadow when the symbol has one); the master
    // is put back before the call returns.
    void Paint(ShapePaintArgs& args) override;
    // The master's vertex handles, placed through the instance.
    void PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll, COLORREF crHandle,
                            COLORREF crMarker, CPoint origin, float zoom) override;
    void AddVertex(CVertexByFrame* pVertex) override;
    void AddCurveVertex(float x, float y, float cx, float cy, BOOL bRestart) override;
    void AddLineVertex(float x, float y, BOOL bRestart) override;
    void AddCurveVertexAtCoords(float x, float y, float cx, float cy, CPoint origin, float zoom,
                                BOOL bRestart) override;
    void AddLineVertexAtCoords(float x, float y, CPoint origin, float zoom, BOOL bRestart) override;
    void AddCurveVertexAtPointAndCoords(CPoint point, float cx, float cy, CPoint origin, float zoom,
                                        BOOL bRestart) override;
    void AddCurveVertexAtPoints(CPoint point, CPoint control, CPoint origin, float zoom, BOOL bRestart) override;
    void AddLineVertexAtPoint(CPoint point, CPoint origin, float zoom, BOOL bRestart) override;
    void InsertVertexForParent(CVertexParent* pVertexParent) override;
    void InsertVertexAt(int index, CPoint point, CPoint origin, float zoom, float offsetX, float offsetY) override;
    void AppendCurvePoint(BOOL bAtEnd, CPoint point, CPoint origin, float zoom) override;
    void RemoveVertex(int index) override;
    void RemoveLastVertex() override;
    // A point of the instance's content space: the inverse of the matrix in
    // fixed point with 9 fraction bits; unchanged for the identity or a
    // matrix without an inverse.
    void InverseTransformPoint(CPoint& point) const override;
    ShapeByFrame* CloneFrame() override;
    CGradient* GetGradient() const override;
    CVertexByFrame* GetVertex(int index) const override;
    // A plain drawn shape with a definition of its own in the instance's
    // place: the master's outline through the matrix, the symbol's mask
    // settings, shadow and effects.
    ShapeByFrame* ConvertToShape() override;
    // The master's border width at its scale.
    virtual float GetDrawingScaledBorderWidth() const;
    // The slant of the box as this instance shows it: the drawing's points
    // go through the instance's placement (translation and matrix), are
    // slanted there and come back through its inverse, so a turned or
    // scaled instance slants in its own place like a plain shape.
    void SkewDrawingFrom(ShapeByFrame* pDrawing, ShapeByFrame* pSnapshot, float a, float b, float c, float d,
                         float e, float f, float g, float h) override;
    // The perspective of the box as this instance shows it, in the same
    // way: each drawing point goes through the instance's placement, takes
    // the perspective there and comes back through its inverse.
    void TaperDrawingFrom(ShapeByFrame* pDrawing, ShapeByFrame* pSnapshot, float a, float b, float c, float d,
                          float e, float f, float g, float h, float l, float m) override;
    // Before a drag that changes the symbol's drawing through this instance:
    // the question whether every instance changes, once per command.
    // Answers whether the drawing may change.
    BOOL AskBeforeDrawingChange();

    ShapeByFrame* GetMaster() const;

private:
    // A copy for another key frame (CloneFrame).
    CNonTextByFrame(const CNonTextByFrame& source, FrameCopyTag tag) : CSymbolByFrame(source, tag) {}
    // A view point in the master's space: relative to the instance's
    // translation, through the inverse matrix.
    CPoint ToMaster(CPoint point, CPoint origin, float zoom) const;
    // Runs a bounds operation of the master with the instance's placement.
    template <typename Fn>
    bool MasterBounds(float zoom, float c, float d, float e, float f, float g, float h, BOOL bFlag, Fn fn);
};

// The drawn master of a non-text symbol; held by a glyph holder, not by a
// key frame.
// Asks, before a transform drag starts, whether the drawing of a symbol
// that a selected object of the key frame shows (a group's member included)
// may change for every instance, once per command, so that the question
// never comes in the middle of the drag.
void QxAskBeforeSymbolTransform(CKeyFrame* pFrame);

class CNonTextGlyph : public NSidedByFrame
{
    DECLARE_DYNCREATE(CNonTextGlyph)
public:
    CNonTextGlyph() = default;
    CNonTextGlyph(CShapeParent* pParent, COLORREF body, int borderThickness, COLORREF border, BOOL bFill)
        : NSidedByFrame(pParent, body, borderThickness, border, bFill) {}
    ~CNonTextGlyph() override = default;

    BOOL IsNonTextGlyph() const override { return 1; }
    // The instance being painted tells whether it lies under a mask.
    BOOL HasMask() const override { return m_bGlyphFlag; }
    void SetMasked(BOOL bMasked) override { m_bGlyphFlag = bMasked; }
    // "$ntg$": a record of its own, its definition by position among the
    // movie's symbol glyph definitions; no skeleton.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Moves the outline so that its top left corner is at the glyph's
    // origin and hands that offset to the instance's translation.
    void MoveOutlineToOrigin(ShapeByFrame* pInstance) override;
    // Line to curve and back for the drawing's one vertex list: the holders
    // first forget their older states, which still name the old identity.
    void ToggleVertexKind(CVertexParent* pVertexParent) override;
    ShapeByFrame* CloneFrame() override;
    ShapeByFrame* CloneWithoutBones() override { return CloneFrame(); }

    int m_bGlyphFlag = 0;   // neither saved nor copied
};
