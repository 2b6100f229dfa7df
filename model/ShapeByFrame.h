// ShapeByFrame: the state of one object in one key frame: where it stands,
// its colours, transparencies, border, ease and selection in that frame.
// What stays the same across frames lives in the object's definition, a
// CShapeParent, to which the per-frame shape holds one counted reference.
//
// Every per-frame kind derives from this class and answers its large set of
// virtual operations; the base gives the neutral answer of each, so that a
// kind overrides only what concerns it.
#pragma once

#include "model/EditStyle.h"
#include "model/RectFloat.h"
#include "model/TreeItem.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CColourPickControl;
class CComponentByFrame;
class CDibSurface;
class CFillPreviewValues;
class CGlyphHolder;
class CModifiedGlyph;
class CShapeFont;
struct QxBorderPreviewValues;
struct QxShadowPreviewValues;
class CExportSwf;
class CExportSwf0;
class CGradient;
class CKeyFrame;
class CMask;
class CShapeBitmap;
class CShapeFootPrint;
class CShapeParent;
class CSkeleton;
class CSwfSound;
class CTreeCtrlEx;
struct ShapePropertyValues;
struct QxPointPick;
struct ScoreEventTable;
class CVertexByFrame;
class CVertexParent;
class CMainFrame;
class CZivDoc;
class CZivProjectFile;
class CZivProject;
class CZivMovie;
class ZivInStream;
class ZivOutStream;

// The main window's selection state that the selection queries of the
// shapes fill: the definition found by a single-selection query (the caller
// clears it before the visit and reads it afterwards) and the collection of
// the selected shapes' definitions.
struct QxSelectionState
{
    CShapeParent* pFoundParent = nullptr;
    std::vector<CShapeParent*> selectedParents;
};
QxSelectionState& QxSelection();

// The arguments and results of GetEffectBoundsTransformed in one record.
struct EffectBoundsRecord
{
    CRect rect;                       // out: the bounds
    CPoint origin;                    // view origin
    float zoom = 1.0f;                // in: zoom; out: the effect scale
    float fScale = -2147483648.0f;    // the effect override values
    float fScaleX = -2147483648.0f;
    float fScaleY = -2147483648.0f;
    float fSkew0 = -2147483648.0f;
    float fSkew1 = -2147483648.0f;
    int n1 = -2147483647;             // not read
    int n2 = -2147483647;             // not read
    int cx = -2147483647;             // centre of scaling, or unset
    int cy = -2147483647;
    float m11 = 1.0f, m22 = 1.0f, m21 = 0.0f, m12 = 0.0f;   // the extra 2x2 matrix
    float scale = 1.0f;
    float tx = 0.0f, ty = 0.0f;       // in/out: translation
    float dx = 0.0f, dy = 0.0f;       // in/out: offset
};

// The arguments of a shape paint in one record, in the order the paint
// reads them. The effect offsets are in/out: a paint that folds the
// translation into them leaves the folded values here.
struct ShapePaintArgs
{
    CZivProjectFile* pDoc = nullptr;          // context, not read by the outline kinds
    CDibSurface* pSurface = nullptr;
    CMask* pMask = nullptr;
    BOOL bNoMarks = 0;                // no effect frames; bitmap origin without glyph offsets
    BOOL bMaskPass = 0;               // write the outline into the mask
    BOOL bEdge = 1;                   // anti-aliased edges
    BOOL bOutlineOnly = 0;            // wireframe drawing
    BOOL bCaller1 = 0;                // passed to the fill pass (onion skin before: green tint)
    BOOL bCaller2 = 0;                // passed to the fill pass (onion skin after: blue tint)
    COLORREF crBones = 0;             // border colour of bones shapes
    CPoint origin;                    // view origin
    float zoom = 1.0f;
    CRectFloat* pDirty = nullptr;     // widened to the drawn area; may be none
    int nFade = 0;                    // 0 .. 255
    float fScale = -2147483648.0f;    // the effect override values
    float fScaleX = -2147483648.0f;
    float fScaleY = -2147483648.0f;
    float fSkew0 = -2147483648.0f;    // the rotate override
    float fSkew1 = -2147483648.0f;
    int n1 = -2147483647;
    int n2 = -2147483647;
    int cx = -2147483647;
    int cy = -2147483647;
    int nBodyTransparency = -2147483647;     // override, or none
    int nBorderTransparency = -2147483647;
    float fScaleFactor = 1.0f;
    float A = 1.0f, B = 1.0f, C = 0.0f, D = 0.0f;   // the argument matrix
    float F = 0.0f, G = 0.0f;                       // glyph offsets
    float fOffsetX = 0.0f, fOffsetY = 0.0f;         // effect offsets, in/out
    BOOL bFoldTranslation = 0;
    // The bitmap fill's origin counts from the shape's own translation: a
    // symbol's drawing, whose picture keeps no place of its own, lent to a
    // tween frame at the symbol's place.
    BOOL bFillAtOwnPlace = 0;
};

// Where a position lands when its caller folds an extra offset into it:
// (x, y) moved by (dx, dy), then carried through the matrix m00, m11, m10,
// m01 (the order of ShapePaintArgs and of the bounds operations).
inline void QxFoldOffset(float m00, float m11, float m10, float m01, float dx, float dy, float& x, float& y)
{
    const float u = x + dx, v = y + dy;
    x = m00 * u + m01 * v;
    y = m10 * u + m11 * v;
}

// The same for a paint that asks for it (bFoldTranslation): the position
// moves by the paint's offset through the paint's matrix. Answers whether
// it did; the offset then belongs to the position and no longer shifts the
// outline.
inline BOOL QxFoldTranslation(const ShapePaintArgs& a, float& x, float& y)
{
    if (!a.bFoldTranslation)
        return 0;
    QxFoldOffset(a.A, a.B, a.C, a.D, a.fOffsetX, a.fOffsetY, x, y);
    return 1;
}

struct PolygonPointF;

// Widens the paint's dirty rectangle to the drawn points (in 1/M pixels) and
// answers whether any of them can fall on the surface; undefined coordinates
// count as outside. The horizontal extent of the points goes to pMinX and
// pMaxX when given.
BOOL QxMarkDrawnArea(const ShapePaintArgs& a, const PolygonPointF* pts, int count, int M, float* pMinX = nullptr,
                     float* pMaxX = nullptr);

// The thickest border a record may give: far beyond any drawn one, and
// small enough for the export's twips.
constexpr int kMaxReadBorderThickness = 100000;

class ShapeByFrame : public CTreeItem
{
    DECLARE_DYNAMIC(ShapeByFrame)
public:
    ShapeByFrame();
    ~ShapeByFrame() override;
    // Copies are made by the kinds (CloneFrame, CopyTo), never through the
    // tree item's copy (see NewShown).
    ShapeByFrame(const ShapeByFrame&) = delete;
    ShapeByFrame& operator=(const ShapeByFrame&) = delete;

    // ------------------------------------------------------------------
    // Non-virtual operations.

    // Attaches the object to a definition (never none), moving the count;
    // a definition with a bitmap fill removes the object's gradient first.
    void SetParent(CShapeParent* pParent);
    // Moves by integer view offsets divided by the zoom.
    void MoveByScaled(int dx, int dy, float zoom);
    // The outermost enclosing group definition reached while each has a
    // rotate effect; none when the immediate group has none.
    CShapeParent* GetRotatingGroupParent() const;
    // Clears the selection of the per-frame groups that enclose this object
    // in the key frame.
    void DeselectEnclosingGroups(CKeyFrame* pFrame);
    // The values the definition's transitions and spin/rotate effects give
    // the object at its frame (see the effect values of a frame).
    void GetEffectValues(float* pScale, float* pScaleX, float* pScaleY, float* pSkew0, float* pSkew1,
                         float* pX, float* pY, float* pDx, float* pDy, CShapeParent* pParent,
                         int nTransitions, int nSpinRotates, float fScale, float fScaleX, float fScaleY,
                         float fSkew0, float fSkew1, int n1, int n2, int cx, int cy);
    // Writes the shape's records into the button definition that the writer
    // is writing: the drop shadow's first (one depth below), then the
    // shape's own, each with the state flags (up 1, over 2, down 4, hit 8).
    virtual void WriteSwfPlacement(CExportSwf0* pWriter, int nStateFlags);
    // Draws the rectangle grown by the margin as four dotted lines in the
    // colour: top left to right, right downwards, bottom right to left, left
    // upwards.
    static void DrawRectOutline(CDibSurface* pSurface, const CRect& rect, int margin, COLORREF color);
    // The main window's selection-handle half size in pixels.
    static int GetHandleHalfSize();
    static void SetHandleHalfSize(int size);

    // Inline accessors.
    CShapeParent* GetParentShape() const { return m_pParent; }
    // The group definition that holds the object; none outside a group.
    CShapeParent* GetGroupParent() const { return Memory() ? Memory()->pGroupParent : nullptr; }
    void SetGroupParent(CShapeParent* pGroup)
    {
        if (pGroup || Memory())
            TakeRareValues().pGroupParent = pGroup;
    }
    BOOL HasGroupParent() const { return GetGroupParent() != nullptr; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    COLORREF GetBodyColor() const { return m_crBody; }
    // The border values are the symbol's drawing's for a symbol instance.
    virtual COLORREF GetBorderColor() const { return m_crBorder; }
    void SetBorderColor(COLORREF color) { m_crBorder = color; }
    int GetBodyTransparency() const { return m_nBodyTransparency; }
    virtual int GetBorderTransparency() const { return m_nBorderTransparency; }
    void SetBorderTransparency(int transparency) { m_nBorderTransparency = transparency; }
    virtual int GetBorderThickness() const { return m_nBorderThickness; }
    void SetBorderThickness(int thickness) { m_nBorderThickness = thickness; }
    // The definition's stacking level; -1 without a definition.
    int GetLevel() const;
    // The partner shape of the in-between frames in the following key frame.
    ShapeByFrame* GetTweenLink() const { return m_pTweenLink; }
    CSwfSound* GetSoundMark() const { return Memory() ? Memory()->pSoundMark : nullptr; }
    int GetEase() const { return m_nEase; }
    int GetOccurrence() const { return m_nOccurrence; }
    void SetOccurrence(int n) { m_nOccurrence = n; }
    // Selected in this frame or, through the definition, in every frame.
    BOOL IsSelected() const;
    // A member selected on its own inside a group: the group answers for it.
    virtual BOOL IsSelectedGroupItem() const { return 0; }
    BOOL HasDropShadow() const;

    // ------------------------------------------------------------------
    // The virtual interface, in slot order.

    void SetName(const CString& name) override;
    void GetName(CString& name) const override;
    void Select() override;
    void Deselect() override;
    // Definition visible, not locked and not showing its masking.
    BOOL IsEditable() const override;

    // True when the view point lies inside the object.
    virtual BOOL ContainsPoint(CPoint point, CPoint origin, float zoom);
    // The per-frame record: 1 on success, 0 on failure.
    virtual int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    virtual int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    virtual BOOL AllowsEditOfSelection();
    // Groups replace a member; the base has none.
    virtual ShapeByFrame* ReplaceMemberOfParent(CShapeParent* pParent, ShapeByFrame* pNew);
    // Raises the running maximum to the definition's level; true when raised.
    virtual BOOL RaiseLevel(int* pMax);
    virtual BOOL IsNotOfParent(CShapeParent* pParent) const;
    virtual BOOL ContainsParent(CShapeParent* pParent) const;
    // Bounds with the frame's effects; true when the effects scale the object.
    virtual BOOL GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                 float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx, int cy);
    virtual BOOL GetEffectBoundsTransformed(EffectBoundsRecord& record);
    virtual BOOL GetEffectControlBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                        float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx,
                                        int cy);
    virtual BOOL IsSelectedAndEditable() const;
    // Index of the vertex, control point or segment under the view point; -1.
    virtual int HitVertex(CPoint point, CPoint origin, float zoom);
    virtual int HitControlPoint(CPoint point, CPoint origin, float zoom);
    virtual int HitSegment(CPoint point, CPoint origin, float zoom);
    virtual void SetXTranslate(float x);
    virtual void SetYTranslate(float y);
    // Moves the object and its bitmap fill.
    virtual void MoveBy(float dx, float dy);
    // Bounds under a transform: view origin, zoom, scale, matrix c, d, e, f,
    // translation g, h; the flag adds the object's translation to (g, h).
    virtual void GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                            float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag);
    virtual CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                             float f, float g, float h, BOOL bFlag);
    virtual CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                    float e, float f, float g, float h, BOOL bFlag);
    virtual void GetXExtent(float& least, float& greatest);
    virtual void GetYExtent(float& least, float& greatest);
    virtual int* GetLevel(int* pLevel) const;
    // A selected shape stores its definition in the collection at position
    // count, adds one and marks the definition; none when not selected.
    virtual int* CollectSelectedParent(int* pCount);
    virtual void LowerToLevelOfMarked(int* pMin);
    virtual void PlaceParentAfter(CZivProjectFile* pDoc, CShapeParent* pOther);
    virtual void PlaceParentAfterImpl(CZivProjectFile* pDoc, CShapeParent* pOther);
    virtual void CountUsesOfParent(CShapeParent* pParent, int* pCount);
    virtual void CountUsesOfVertexParent(CVertexParent* pVertexParent, int* pCount);
    virtual void LookUpInMovie(CZivMovie* pMovie);
    virtual void LookUpVertexParents(CZivMovie* pMovie);
    virtual void LookUpBitmap(CZivMovie* pMovie);
    virtual void LookUpSounds(CZivMovie* pMovie);
    virtual void LookUpFont(CZivMovie* pMovie);
    virtual CVertexByFrame* GetLastVertex();
    virtual void ToggleLock();
    virtual void SetLock(BOOL bLock);
    virtual void MarkParentIfSelected();
    virtual CShapeParent* UpdateGroupDepth();
    virtual void SetEaseIfSelected(int ease);
    virtual void SetEase(int ease);
    virtual ShapeByFrame* CloneUnderParent(CShapeParent* pParent);
    virtual ShapeByFrame* CloneFrame();
    virtual void CopyTo(ShapeByFrame* pTarget);
protected:
    // A new object with the values CopyTo gives a new object from the
    // source, made in one pass (the copies in every key frame an import
    // makes): its label, marker, translation, colours, transparencies,
    // border, fill, ease, layout width, selection and point editing, the
    // definition (counted) and group, a button's remembered position and the
    // occurrence; everything else as a new object has it.
    struct FrameCopyTag
    {
    };
    ShapeByFrame(const ShapeByFrame& source, FrameCopyTag);
public:
    virtual ShapeByFrame* CloneWithoutBones();
    virtual ShapeByFrame* GetIfSelected();
    virtual ShapeByFrame* FindGroupOfParent(CShapeParent* pParent);
    virtual void SelectInAllFrames();
    // Selects the object in this frame, then in every key frame from the
    // first to the current one (or from the current one to the last) the
    // shapes whose definitions the selected shapes of the current frame mark.
    virtual void SelectToFirstFrame();
    virtual void SelectToLastFrame();
    // Adds the definition to the current movie's list of copied definitions
    // (when the movie holds it); the second form only once.
    virtual void AddParentToCopied();
    virtual void AddParentToCopiedOnce();
    // Turns a selected, editable symbol instance into a button or a button
    // back into a plain symbol, by the button flag of its definition
    // (ButtonConversion.cpp). Refused with a message while a button's states
    // are being edited.
    virtual void ToggleButton();
    // Sets the definition's button flag; off clears every button setting of
    // the definition, on clears its mask (and a group's spin/rotate effects
    // and transitions).
    void SetIsButton(int on);

    // Kind queries.
    virtual BOOL IsSymbol() const { return 0; }
    virtual BOOL IsButton() const { return 0; }
    virtual BOOL IsMovieClip() const { return 0; }
    virtual BOOL IsText() const { return 0; }
    virtual BOOL IsTextField() const { return 0; }
    virtual BOOL IsNonText() const { return 0; }
    virtual BOOL IsGlyph() const { return 0; }
    virtual BOOL HasStates() const { return 0; }

    // Painting into the canvas surface; the base draws nothing.
    virtual void Paint(ShapePaintArgs& args) { (void)args; }
    // The shape's two footprint layers, drawn at zoom 1 around the stage
    // origin into the grid with which the tools hit-test; nothing here.
    virtual void DrawFootprint(CShapeFootPrint* pFootPrint, CPoint origin) { (void)pFootPrint; (void)origin; }
    virtual void DrawFootprint2(CShapeFootPrint* pFootPrint, CPoint origin) { (void)pFootPrint; (void)origin; }
    // The editing handles of the vertices and control points.
    virtual void PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                    COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
    {
        (void)pDoc; (void)pSurface; (void)bSkip; (void)bShowAll; (void)crHandle; (void)crMarker; (void)origin;
        (void)zoom;
    }
    // The joint handles of the bones of the shape's skeleton, and the marks
    // of the joints that its selected vertices follow; only skeleton holders
    // draw them.
    virtual void PaintSkeletonHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                      COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
    {
        (void)pDoc; (void)pSurface; (void)bSkip; (void)bShowAll; (void)crHandle; (void)crMarker; (void)origin;
        (void)zoom;
    }
    virtual void PaintSkeletonMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
    {
        (void)pDoc; (void)pSurface; (void)origin; (void)zoom;
    }
    // Refreshes the links of the definition to the document before a paint.
    virtual void AttachToDocument(CZivProjectFile* pDoc) { (void)pDoc; }
    // The marks the canvas draws over the frame: the selection marks, the
    // handles of the joint tools (625-628) and the marks of selected points,
    // in the point colours of the state; kinds without them draw nothing.
    virtual void DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState,
                                          COLORREF crSelected, COLORREF crUnselected, CPoint origin, float zoom)
    {
        (void)pDoc; (void)pSurface; (void)nPointState; (void)crSelected; (void)crUnselected; (void)origin;
        (void)zoom;
    }
    virtual void DrawToolHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                 COLORREF crUnselected, CPoint origin, float zoom)
    {
        (void)pDoc; (void)pSurface; (void)nPointState; (void)crSelected; (void)crUnselected; (void)origin;
        (void)zoom;
    }
    virtual void DrawPointDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                      COLORREF crUnselected, CPoint origin, float zoom)
    {
        (void)pDoc; (void)pSurface; (void)nPointState; (void)crSelected; (void)crUnselected; (void)origin;
        (void)zoom;
    }

    // Fill, outline and border.
    virtual BOOL IsFilled() const { return m_bFill; }
    virtual BOOL IsClosed() const;
    virtual void CloseOutline();
    virtual void OpenOutline();
    virtual int GetBorderStyle() const { return 0; }
    virtual float GetScaledBorderWidth() const { return static_cast<float>(m_nBorderThickness); }
    // The gradient fill (owned), or none.
    virtual CGradient* GetGradient() const { return Memory() ? Memory()->pGradientFill.get() : nullptr; }
    // Deletes the old gradient and takes the given one (or none).
    virtual void SetGradient(CGradient* pGradient);
    virtual CSkeleton* GetSkeleton() const { return nullptr; }
    virtual BOOL HasSkeleton() const { return 0; }
    // The bitmap fill's matrix; the base has none.
    virtual float GetBitmapScaleX() const { return 1.0f; }
    virtual float GetBitmapScaleY() const { return 1.0f; }
    virtual float GetBitmapSkew0() const { return 0.0f; }
    virtual float GetBitmapSkew1() const { return 0.0f; }
    virtual float GetBitmapTx() const { return 0.0f; }
    virtual float GetBitmapTy() const { return 0.0f; }
    virtual void SetBitmapScaleX(float v) { (void)v; }
    virtual void SetBitmapScaleY(float v) { (void)v; }
    virtual void SetBitmapSkew0(float v) { (void)v; }
    virtual void SetBitmapSkew1(float v) { (void)v; }
    virtual void SetBitmapTx(float v) { (void)v; }
    virtual void SetBitmapTy(float v) { (void)v; }

    // Vertices; the base has none.
    virtual int GetVertexCount() const { return 0; }
    virtual CVertexByFrame* GetVertex(int index) const { (void)index; return nullptr; }
    virtual void AddVertex(CVertexByFrame* pVertex) { (void)pVertex; }

    // Vertex editing; shapes with vertices override these.
    virtual void AddCurveVertex(float x, float y, float cx, float cy, BOOL bRestart)
    { (void)x; (void)y; (void)cx; (void)cy; (void)bRestart; }
    virtual void AddLineVertex(float x, float y, BOOL bRestart) { (void)x; (void)y; (void)bRestart; }
    virtual void AddCurveVertexAtCoords(float x, float y, float cx, float cy, CPoint origin, float zoom,
                                        BOOL bRestart)
    { (void)x; (void)y; (void)cx; (void)cy; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddCurveVertexAtPointAndCoords(CPoint point, float cx, float cy, CPoint origin, float zoom,
                                                BOOL bRestart)
    { (void)point; (void)cx; (void)cy; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddCurveVertexAtPoints(CPoint point, CPoint control, CPoint origin, float zoom, BOOL bRestart)
    { (void)point; (void)control; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddLineVertexAtCoords(float x, float y, CPoint origin, float zoom, BOOL bRestart)
    { (void)x; (void)y; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddLineVertexAtPoint(CPoint point, CPoint origin, float zoom, BOOL bRestart)
    { (void)point; (void)origin; (void)zoom; (void)bRestart; }
    virtual void InsertVertexForParent(CVertexParent* pVertexParent) { (void)pVertexParent; }
    virtual void InsertVertexAt(int index, CPoint point, CPoint origin, float zoom, float offsetX, float offsetY)
    { (void)index; (void)point; (void)origin; (void)zoom; (void)offsetX; (void)offsetY; }
    virtual void AppendCurvePoint(BOOL bAtEnd, CPoint point, CPoint origin, float zoom)
    { (void)bAtEnd; (void)point; (void)origin; (void)zoom; }
    virtual void RemoveVertex(int index) { (void)index; }
    virtual void MoveVertexFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom)
    { (void)pSnapshot; (void)index; (void)dx; (void)dy; (void)zoom; }
    virtual void MoveControlPointFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom)
    { (void)pSnapshot; (void)index; (void)dx; (void)dy; (void)zoom; }
    virtual void MirrorX(float x0) { (void)x0; }
    virtual void MirrorY(float y0) { (void)y0; }
    virtual void ScaleAbout(float factor, float cx, float cy) { (void)factor; (void)cx; (void)cy; }
    virtual void StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                             float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }
    virtual void ScaleYAbout(float factor, float y0) { (void)factor; (void)y0; }
    virtual void SkewFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                          float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }
    virtual void RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs,
                            float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)sn; (void)cs; (void)g; (void)h; }
    virtual void StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e,
                                     float f, float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }
    virtual void TaperFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                           float g, float h, float l, float m)
    {
        (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)l;
        (void)m;
    }
    // The slant of pDrawing, a drawing this shape shows in its place, from
    // its snapshot; a shape that shows its drawing as it is slants it as is.
    virtual void SkewDrawingFrom(ShapeByFrame* pDrawing, ShapeByFrame* pSnapshot, float a, float b, float c,
                                 float d, float e, float f, float g, float h)
    { pDrawing->SkewFrom(pSnapshot, a, b, c, d, e, f, g, h); }
    // The perspective of pDrawing in the same way.
    virtual void TaperDrawingFrom(ShapeByFrame* pDrawing, ShapeByFrame* pSnapshot, float a, float b, float c,
                                  float d, float e, float f, float g, float h, float l, float m)
    { pDrawing->TaperFrom(pSnapshot, a, b, c, d, e, f, g, h, l, m); }
    virtual void RemoveLastVertex() {}
    virtual void ToggleVertexKind(CVertexParent* pVertexParent) { (void)pVertexParent; }
    virtual void SimplifyCurve(float tolerance) { (void)tolerance; }
    // Puts a vertex of the other kind on pNew in place of this shape's vertex
    // on pOld, when the shape belongs to the definition.
    virtual void ReplaceVertexOfParent(CShapeParent* pParent, CVertexParent* pOld, CVertexParent* pNew)
    { (void)pParent; (void)pOld; (void)pNew; }
    // Drives of the point tools: insert a vertex on the segment under the
    // click (1 when inserted); insert this frame's vertex for a vertex parent
    // just added in another frame (1 when accepted); add a curve point at the
    // open end nearer the click.
    virtual BOOL InsertVertexAtClick(CPoint point, CPoint origin, float zoom, float offsetX, float offsetY);
    virtual BOOL InsertVertexInOtherFrame(CShapeParent* pParent, CVertexParent* pVertexParent);
    virtual BOOL AddPointAtOpenEnd(CPoint point, CPoint origin, float zoom);
    virtual void RemoveIfEmpty(CKeyFrame* pFrame) { (void)pFrame; }

    // Alignment of a selected, editable object by its bounds; 0 otherwise.
    virtual int CountSelectedEditable(int* pCounter);
    virtual int AlignLeft(float x);
    virtual int AlignRight(float x);
    virtual int AlignTop(float y);
    virtual int AlignBottom(float y);
    virtual int AlignCenterX(float x);
    virtual int AlignCenterY(float y);
    virtual int MoveIfSelected(float dx, float dy);

    // Selection queries: a shape that is not selected and editable answers
    // 1 ("go on") and changes nothing, except where said.
    virtual BOOL ContainsSymbol();
    virtual BOOL HasSelection();
    virtual BOOL ClassifySelectedSymbols(BOOL* pButton, BOOL* pOther);
    virtual BOOL AllSelectedAreButtons();
    virtual BOOL AllSelectedAreMovieClips();
    virtual BOOL AllSelectedAreTexts();
    virtual BOOL AllSelectedAreTextFields();
    virtual BOOL NoSelectedTextField();
    virtual BOOL CountSelectedGradients(int* pCounter);
    virtual BOOL CountSelectedBitmapFills(int* pCounter);
    virtual BOOL FindSingleSelectedSymbol(BOOL* pFound);
    virtual BOOL CountSelectedGroups(BOOL* pFound);
    virtual BOOL FindSingleSelected(BOOL* pFound);
    virtual BOOL FindSingleSelectedMovieClip(BOOL* pFound);
    virtual BOOL FindSingleSelectedNonText(BOOL* pFound);
    virtual BOOL FindSingleSelectedTextWithStates(BOOL* pFound);
    virtual BOOL NoteSelected(BOOL* pSelected);
    virtual BOOL NoteSelectedOrFlagged(BOOL* pSelected, BOOL* pFlagged);
    // A selected button (movie clip): 0 when a definition was found before,
    // else this shape's definition becomes the found one.
    virtual BOOL FindSelectedButton();
    virtual BOOL FindSelectedMovieClip();
    virtual ShapeByFrame* GetIfSelectedWithGradient();
    virtual ShapeByFrame* GetIfSelectedWithBitmapFill();

    // Vertex flags.
    virtual void SelectIfParentMarked();
    virtual void FlagVerticesOfMarkedParents();
    virtual void FlagControlsOfMarkedParents();
    virtual void ClearVertexAndControlFlags();
    virtual void ClearVertexFlagsOfEditedShape();
    virtual void ClearVertexFlags();
    virtual void ClearAllControlFlags();
    // Records the selection of each flagged vertex and control point of an
    // editable shape as a selection edit, so that it reaches the key frames
    // of the selection scope.
    virtual void PushSelectFlaggedVertices();
    // Records the selection of a selected, editable shape as a selection
    // edit of the document's main window.
    virtual void PushSelectEdit(CZivProjectFile* pDoc);

    // Selection upkeep of the key frame's walks.
    // A selected, editable shape carries its selection to the key frames of
    // the selection scope; the second form does it for its flagged points.
    virtual void PropagateSelection();
    virtual void PropagateVertexSelection();
    // A non-text symbol instance deselects the drawing that its symbol
    // shares (respectively clears that drawing's points); others do nothing.
    virtual void UnselectInstance();
    virtual void UnselectInstancePoints();
    // The vertices (control points) whose identity carries the selection in
    // every frame: reset clears that selection; apply makes it this frame's
    // own.
    virtual void ResetFlaggedVertices();
    virtual void ApplyFlaggedVertices();
    void MarkFlaggedVertices(BOOL bSet);
    // Selects the shape when its definition is selected in every frame.
    virtual void SelectIfParentSelected();

    // ------------------------------------------------------------------
    // The rest of the per-frame interface: kind queries, the defaults that
    // carry behaviour, and the per-shape operations of the key frame's walks.
    // A kind overrides what concerns it.

    // Kind queries (0 unless the kind answers otherwise).
    virtual BOOL IsNonTextGlyph() const { return 0; }
    virtual BOOL IsTextGlyph() const { return 0; }
    virtual BOOL IsSpriteGlyph() const { return 0; }
    // A clip-like instance (clips, buttons, imported clips, sprite glyphs).
    virtual BOOL IsClipLike() const { return 0; }
    // A sprite glyph whose definition stands for a button.
    virtual BOOL IsButtonGlyph() const { return 0; }
    // Moves the content that a glyph shows (the first key frame of a sprite
    // glyph's clip); nothing elsewhere.
    virtual void MoveContentBy(float dx, float dy) { (void)dx; (void)dy; }
    // What the sprite glyph's definition keeps for it; none.
    virtual CObject* GetSpriteGlyphSource() const { return nullptr; }
    virtual BOOL IsSwf() const { return 0; }
    virtual BOOL IsFlvSprite() const { return 0; }
    virtual BOOL IsGifSprite() const { return 0; }
    virtual BOOL IsImported3DSprite() const { return 0; }
    // The model settings of an imported 3D clip, as the properties panel
    // edits them through the selected instance; nothing elsewhere.
    virtual void Set3dRx(int value) { (void)value; }
    virtual void Set3dRy(int value) { (void)value; }
    virtual void Set3dCx(int value) { (void)value; }
    virtual void Set3dCy(int value) { (void)value; }
    virtual void Set3dCz(int value) { (void)value; }
    virtual void Set3dLp(int value) { (void)value; }
    virtual void Set3dScale(float scale) { (void)scale; }
    virtual void Set3dSq(LPCTSTR text) { (void)text; }
    virtual BOOL HasMovie() const { return 0; }
    virtual BOOL IsComponent() const { return 0; }
    virtual BOOL IsDiv() const { return 0; }
    virtual BOOL IsScrollBar() const { return 0; }
    virtual BOOL IsPushButton() const { return 0; }
    virtual BOOL IsCheckBox() const { return 0; }
    virtual BOOL IsListBox() const { return 0; }
    virtual BOOL IsComboBox() const { return 0; }
    virtual BOOL IsSlider() const { return 0; }
    virtual BOOL IsScrollPane() const { return 0; }
    virtual BOOL IsSlideShow() const { return 0; }
    virtual BOOL IsMediaPlayer() const { return 0; }
    virtual BOOL IsSpectrumAnalyzer() const { return 0; }
    virtual BOOL IsRichTextEditor() const { return 0; }
    virtual BOOL IsDateChooser() const { return 0; }
    virtual BOOL IsColorPicker() const { return 0; }
    virtual BOOL IsKnob() const { return 0; }
    virtual BOOL IsMenu() const { return 0; }
    virtual BOOL IsTree() const { return 0; }
    virtual BOOL IsWindow() const { return 0; }
    virtual BOOL IsJQuery() const { return 0; }
    virtual BOOL IsJQueryText() const { return 0; }
    virtual BOOL IsJQueryButton() const { return 0; }
    virtual BOOL IsJQueryToolbar() const { return 0; }
    virtual BOOL IsJQueryListView() const { return 0; }
    virtual BOOL IsJQueryNavbar() const { return 0; }
    virtual BOOL IsJQueryTextInput() const { return 0; }
    virtual BOOL IsJQueryCheckBox() const { return 0; }
    virtual BOOL IsJQueryRadioBox() const { return 0; }
    virtual BOOL IsJQueryContainer() const { return 0; }
    // A property of a jQuery Mobile widget changed on the properties panel:
    // a selected, pickable widget passes the name and value to its
    // definition; every other object ignores it.
    virtual void SetJQueryProperty(const CString& name, int value) { (void)name; (void)value; }
    // A group's link object (not owned); none elsewhere.
    virtual CObject* GetGroupLink() const { return nullptr; }
    virtual void SetGroupLink(CObject* pLink) { (void)pLink; }
    virtual BOOL IsVertexShape() const { return 0; }
    virtual BOOL HasVertexList() const { return 0; }
    virtual BOOL CanHaveBones() const { return 0; }
    virtual BOOL IsNSided() const { return 0; }
    virtual BOOL IsCharGlyph() const { return 0; }
    virtual BOOL IsBones() const { return 0; }
    virtual BOOL ContainsMovieClip() const { return 0; }
    virtual BOOL ContainsButton() const { return 0; }
    // An instance of a symbol (clips, buttons, components and the other
    // symbol kinds).
    BOOL IsSymbolInstance() const { return IsSymbol(); }

    // Defaults that carry behaviour.
    BOOL IsVisible() const override;
    virtual void SetVisible(BOOL bVisible);
    virtual BOOL IsLocked() const;
    // The definition's mask-state flag (a mask showing its masking).
    virtual BOOL GetMaskState() const;
    // 1 when the shape lies under a mask (its mask link is set).
    virtual BOOL HasMask() const { return GetLinkedShape() != nullptr; }
    virtual void SetMasked(BOOL bMasked) { (void)bMasked; }
    // The definition's mask flag.
    virtual BOOL IsMask() const;
    virtual void SetFilled() { m_bFill = 1; }
    virtual void SetUnfilled() { m_bFill = 0; }
    virtual int GetEasingId() const { return m_nEase; }
    virtual void SetEasingId(int ease) { m_nEase = ease; }
    // The shape's own rotation centre ("$rx$", "$ry$"), -1 each when unset.
    virtual float GetRotationCentreX() const { return Memory() ? Memory()->fRx : -1.0f; }
    virtual float GetRotationCentreY() const { return Memory() ? Memory()->fRy : -1.0f; }
    void SetRotationCentre(float x, float y)
    {
        if (Memory() || x != -1.0f || y != -1.0f) {
            EditMemory& memory = TakeRareValues();
            memory.fRx = x;
            memory.fRy = y;
        }
    }
    // Groups pass these to their members and keep nothing of their own.
    virtual void SetBodyColor(COLORREF color) { m_crBody = color; }
    virtual void SetBodyTransparency(int transparency) { m_nBodyTransparency = transparency; }
    // The record of a library-font character; nothing to write or read here.
    virtual int WriteLibraryGlyph(ZivOutStream& out, CZivProjectFile* pDoc) { (void)out; (void)pDoc; return 1; }
    virtual int ReadLibraryGlyph(ZivInStream& in, CZivProjectFile* pDoc, char* line)
    { (void)in; (void)pDoc; (void)line; return 1; }

    // Families of neutral defaults.
    // The vertex's position in the outline; -1 when absent.
    virtual int IndexOfVertex(const CVertexByFrame* pVertex) const { (void)pVertex; return -1; }
    CVertexByFrame* FindVertexOfParent(CVertexParent* pVertexParent) const
    { return FindVertexByParent(pVertexParent); }
    // Deletes every vertex of an outline and empties its list.
    virtual void RemoveAllVertices() {}
    virtual int GetSecondVertexCount() const { return 0; }
    virtual int GetOutlineCount() const { return 0; }
    virtual float GetStrokeScale() const { return 1.0f; }
    virtual void SetStrokeScale(float scale) { (void)scale; }
    virtual float GetScaledBorderThickness() const { return 0.0f; }
    virtual int GetBosValue() const { return 0; }
    virtual void SetBosValue(int value) { (void)value; }
    virtual int GetT2Value() const { return 0; }
    virtual void SetT2Value(int value) { (void)value; }
    // The second set of six n-sided parameters (not written).
    virtual float GetSecondParameter(int index) const { return index == 0 || index == 1 ? 1.0f : 0.0f; }
    virtual void SetSecondParameter(int index, float value) { (void)index; (void)value; }
    // Skeleton holding: only groups and n-sided shapes hold one.
    virtual void SetSkeleton(CSkeleton* pSkeleton) { (void)pSkeleton; }
    virtual BOOL AddSkeleton() { return 0; }
    virtual BOOL RemoveSkeleton() { return 0; }
    // Group members.
    virtual int GetMemberCount() const { return 0; }
    virtual ShapeByFrame* GetMember(int index) const { (void)index; return nullptr; }
    // A group takes the member (first empty entry, else appended) and links
    // its definition to the group's; other kinds do nothing.
    virtual void AddGroupMember(ShapeByFrame* pMember) { (void)pMember; }
    // The symbol matrix (x scale, y scale, two rotate-skews) of a symbol
    // instance: (u, v) maps to (a u + d v + x, c u + b v + y).
    virtual float GetMatrixA() const { return 1.0f; }
    virtual float GetMatrixB() const { return 1.0f; }
    virtual float GetMatrixC() const { return 0.0f; }
    virtual float GetMatrixD() const { return 0.0f; }
    // Their setters (scale x, scale y, the two rotate-skews); only the
    // symbol kinds keep a matrix.
    virtual void SetScaleX(float v) { (void)v; }
    virtual void SetScaleY(float v) { (void)v; }
    virtual void SetRotateSkew0(float v) { (void)v; }
    virtual void SetRotateSkew1(float v) { (void)v; }

    // Definition look-ups of the key frame's walks.
    // True when neither the shape nor a member uses the definition.
    virtual BOOL DiffersFromParent(CShapeParent* pParent) const;
    BOOL UsesParentDirectly(CShapeParent* pParent) const { return pParent == m_pParent; }
    // Sets the flag when the shape or a member uses the definition.
    virtual void MarkIfUsesParent(CShapeParent* pParent, BOOL* pFlag);
    // The shape itself when it shows the definition, else the member that
    // does, else none.
    virtual ShapeByFrame* FindByParent(CShapeParent* pParent);
    // The shape's vertex with the given identity, or none.
    virtual CVertexByFrame* FindVertexByParent(CVertexParent* pVertexParent) const;

    // Selection bookkeeping (each acts only when selected and editable).
    // Copies the position into the drag start; true when it did.
    virtual BOOL StoreDragStart();
    // 0 before the first selected shape, 1 after it, 2 once there are more.
    virtual void UpdateSingleSelectionFlag(int* pFlag);
    // Reports the shape's selected point (stage units) into the outputs:
    // a flagged vertex, then its flagged control point. False when a second
    // point turns up (the found flag already set).
    virtual BOOL GetSelectedPoint(BOOL* pFound, float* pX, float* pY);
    // Moves the shape's first selected point (a vertex, or the control point
    // of a vertex met before any flagged vertex) to the stage point; false
    // when the shape has no selected point.
    virtual BOOL SetSelectedPoint(float x, float y);
    // The identity of the shape's single selected vertex; the count grows by
    // the number of selected vertices.
    virtual CVertexParent* GetSingleSelectedVertexParent(int* pCount);
    // Fills x and y when both are -1, else answers whether the shape's
    // transformation centre equals them.
    virtual BOOL CheckCommonCentre(float* pX, float* pY);
    // Sets the shape's and its definition's transformation centre.
    virtual void SetTransformCentre(float x, float y);
    // Deselects the shape and clears its definition's selected mark; with
    // the flag a selected shape also clears its definition's marked state.
    virtual void UnselectWithBones(BOOL bClearDefinition);
    // Selects the point at the stage position; true when there is one.
    virtual BOOL SelectPointAt(float x, float y);
    virtual void SetSoundMark(CSwfSound* pSound)
    {
        if (pSound)
            TakeEditMemory().pSoundMark = pSound;
        else if (EditMemory* pMemory = Memory())
            pMemory->pSoundMark = nullptr;
    }
    virtual void SetSkeletonMarks(BOOL bMark) { (void)bMark; }
    // Clears the point selection of every bone of the shape's skeleton.
    virtual void UnselectBonePoints();

    // In-between partners.
    virtual void ClearTweenLink() { m_pTweenLink = nullptr; }
    // Caches the shape that continues this one in the key frame after the
    // given one of the document's current movie, or none.
    virtual void LinkTween(CZivProjectFile* pDoc, CKeyFrame* pFrame);
    // The tweens of one key frame (model/ShapeByFrameTween.cpp). Adds to the
    // counter the tween shapes BuildTweenShapes makes: one for a mask not
    // counted yet (which it marks), one for the shape.
    void CountTweenShapes(int* pCount, int flag);
    // Builds the shape's tween (and its mask's) into the document's current
    // movie: from this shape to its definition's shape in the next key frame
    // (itself when there is none or the shape holds), cubic through the
    // neighbours for smooth motion. Key frames not given are null; rects,
    // floats and ints are handed to the tween unchanged. Answers 1 when a
    // tween was added.
    int BuildTweenShapes(CZivProjectFile* pDoc, int tweens, CKeyFrame* pNext, int nextTweens, CKeyFrame* pNext2,
                         int next2Tweens, CKeyFrame* pNext3, CKeyFrame* pPrev, int prevTweens, CKeyFrame* pPrev2,
                         int prev2Tweens, CKeyFrame* pPrev3, int prev3Tweens, const int* rectA, const int* rectB,
                         int unused, int tweenSetting, int option, const float* floats6, const int* ints12);

    // Preset effects (model/ShapeByFramePresets.cpp). Each acts on the
    // definition's effect lists when the shape is selected and editable (the
    // IfMarked forms: when the definition is marked); groups pass them to
    // their members. An add does nothing when the definition already has an
    // effect of that kind (an expand also blocks a zoom in, a shrink a zoom
    // out) and answers 1 when it added one. The set and remove forms answer
    // the list entries looked at; every form answers 0 when its guard fails.
    virtual int AddFadeIn(int frames, int bAddFrames);
    virtual int AddFadeOut(int frames, int bAddFrames);
    virtual int AddExpand(int frames, int bAddFrames);
    virtual int AddShrink(int frames, int bAddFrames);
    virtual int AddZoomIn(int frames, int bAddFrames, int percent);
    virtual int AddZoomOut(int frames, int bAddFrames, int percent);
    virtual int AddSpin(int direction, int degrees);
    virtual int AddRotate(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames,
                          int lastFrames, int bAddFrames);
    virtual int AddPresetNone();
    virtual int AddFadeInIfMarked(int frames, int bAddFrames);
    virtual int AddFadeOutIfMarked(int frames, int bAddFrames);
    virtual int AddExpandIfMarked(int frames, int bAddFrames);
    virtual int AddShrinkIfMarked(int frames, int bAddFrames);
    virtual int AddZoomInIfMarked(int frames, int bAddFrames, int percent);
    virtual int AddZoomOutIfMarked(int frames, int bAddFrames, int percent);
    virtual int AddSpinIfMarked(int direction, int degrees);
    virtual int AddRotateIfMarked(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames,
                                  int lastFrames, int bAddFrames);
    virtual int AddPresetNoneIfMarked();
    virtual int SetFadeInTiming(int frames, int bAddFrames);
    virtual int SetFadeOutTiming(int frames, int bAddFrames);
    virtual int SetExpandTiming(int frames, int bAddFrames);
    virtual int SetShrinkTiming(int frames, int bAddFrames);
    virtual int SetZoomInTiming(int frames, int percent, int bAddFrames);
    virtual int SetZoomOutTiming(int frames, int percent, int bAddFrames);
    virtual int SetSpinSettings(int direction, int degrees);
    virtual int SetRotateSettings(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames,
                                  int lastFrames, int bAddFrames);
    virtual int RemoveMotionScript();
    virtual int Remove3dEffect();
    virtual int RemoveFilter();
    virtual int RemoveFilterV10();
    virtual int RemoveCssEffect();
    virtual int RemoveTextillateEffect();
    virtual int RemoveFadeIn();
    virtual int RemoveFadeOut();
    virtual int RemoveExpand();
    virtual int RemoveShrink();
    virtual int RemoveZoomIn();
    virtual int RemoveZoomOut();
    virtual int RemoveSpin();
    virtual int RemoveRotate();
    virtual int RemoveDropShadow();
    // Hands the fourteen values to the definition of a selected text field.
    virtual int SetTextFieldValues(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9, int v10,
                                   int v11, int v12, int v13, int v14);
    // The key frames an effect of n frames lacks beyond the definition's
    // current span, when its start and end effects already use `used` key
    // frames (the fades: CShapeParent::GetTransitionSpans, the others:
    // GetEffectsEndFrame, both taken before the new effect is added): within
    // are key frames of the movie after the last one that holds the
    // definition, beyond are key frames the movie does not have yet. Both 0
    // when the span is long enough.
    void GetEffectFrameShortfall(CZivProjectFile* pDoc, int frames, int used, int& within, int& beyond) const;
    // The transitions and rotations added since the last call note the key
    // frames they lack; the command that added them calls this after its
    // walk over the shapes: for each, in order, the main window copies the
    // selected objects into the key frames that follow the definition's
    // last one and, when the effect may add frames, appends the key frames
    // the movie lacks. The notes are dropped either way.
    static void MakeRoomForAddedEffects(CZivProjectFile* pDoc, CMainFrame* pMainFrame);

    // Moving shapes between movies (model/ShapeByFrameTransfer.cpp).
    // Replaces the content of the clip instance's movie with this shape
    // alone, or with the whole current movie when bWhole is set, copied
    // through the temporary project file.
    void CopyIntoClipMovie(ShapeByFrame* pClip, BOOL bWhole);
    // A copy for the document's current movie: a copy of the definition
    // under a new instance name of the shape's kind, at the next stacking
    // level, and a new shape under it. None when it cannot be copied.
    virtual ShapeByFrame* PasteIntoMovie(CZivProjectFile* pDoc);

    // Moves and transforms computed from the reference shape (the same shape
    // in the previous version), so that the repeated calls of a drag never
    // accumulate. Each acts only on a selected, editable shape.
    virtual void MoveFromReference(ShapeByFrame* pReference, float dx, float dy);
    virtual void MovePointsFromReference(ShapeByFrame* pReference, float dx, float dy);
    // The drag of the selected joints of the skeleton (DragBonePoints).
    virtual void MoveBonePointsFromReference(ShapeByFrame* pReference, float dx, float dy);
    virtual void ScaleFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                                    float g, float h);
    virtual void SquishFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                     float f, float g, float h);
    virtual void RotateFromReference(ShapeByFrame* pReference, float left, float right, float top, float bottom,
                                     double sine, double cosine, float fx, float fy);
    // The transforms of a symbol's drawing go to the master once per edit.
    virtual void SlantFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                    float f, float g, float h);
    virtual void PerspectiveFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                          float f, float g, float h, float l, float m);
    virtual void ScaleGradientFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                            float f, float g, float h);
    virtual void ScaleBitmapFillFromReference(ShapeByFrame* pReference, float a, float b, float c, float d,
                                              float e, float f, float g, float h);
    virtual void ReshapeGradientFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                              float bottom, double sine, double cosine, float fx, float fy);
    virtual void RotateBitmapFillFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                               float bottom, double sine, double cosine, float fx, float fy);
    virtual void ShiftBitmapFillFromReference(ShapeByFrame* pReference, float dx, float dy);
    // The fill transforms the n-sided kind applies after its geometry changed.
    virtual void ScaleGradientWithShape(ShapeByFrame* pBefore, float left, float right, float top, float bottom,
                                        float e, float f, float u, float v)
    { (void)pBefore; (void)left; (void)right; (void)top; (void)bottom; (void)e; (void)f; (void)u; (void)v; }
    virtual void ScaleBitmapFillWithShape(ShapeByFrame* pBefore, float left, float right, float top, float bottom,
                                          float e, float f, float u, float v)
    { (void)pBefore; (void)left; (void)right; (void)top; (void)bottom; (void)e; (void)f; (void)u; (void)v; }
    virtual void RotateGradientWithShape(ShapeByFrame* pBefore, float s, float c, float x, float y)
    { (void)pBefore; (void)s; (void)c; (void)x; (void)y; }
    virtual void RotateBitmapFillWithShape(ShapeByFrame* pBefore, float left, float right, float top,
                                           float bottom, float s, float c, float fx, float fy)
    { (void)pBefore; (void)left; (void)right; (void)top; (void)bottom; (void)s; (void)c; (void)fx; (void)fy; }
    virtual void MoveBitmapFillWithShape(ShapeByFrame* pBefore, float dx, float dy)
    { (void)pBefore; (void)dx; (void)dy; }

    // Style edits from the current style values (QxEditStyle). A plain
    // shape changes itself; a symbol instance changes its symbol's drawing
    // once per command, after asking once.
    virtual void ApplyCurrentBorderColor();
    virtual void ApplyCurrentBorderWidth();
    virtual void ApplyCurrentBorderStyle();
    // Sets the definition's bitmap fill with the fill matrix and the offset
    // from the shape's top left; answers 1 when the shape took it.
    virtual int SetBitmapFill(CShapeBitmap* pBitmap, float scaleX, float scaleY, float skew0, float skew1,
                              float offsetX, float offsetY);
    // Takes a copy of the gradient (the caller keeps its own).
    virtual void SetGradientFill(const CGradient* pGradient);
    virtual void PrepareFillColorChange(BOOL* pFlag);
    virtual void ApplyCurrentFillColor(BOOL bFlag);
    virtual void TurnFillOn();
    virtual void TurnFillOff();
    // Stores the five values in the definition.
    virtual void SetDropShadow(BYTE bOn, int x, int y, COLORREF color, int transparency);
    // Removes the flagged vertices (an outline keeps 3 closed, 2 open);
    // clears the flag when one has to stay.
    virtual void DeleteFlaggedVertices(BOOL* pAllDeleted);
    // Turns each vertex whose control point is flagged into the other kind.
    virtual void ToggleFlaggedVertexKinds();

    // Drawn shapes and symbols. A drawn outline becomes a symbol: its
    // drawing moves into a glyph holder of a new symbol whose instance comes
    // back (the caller puts it in the shape's place); the ask flag and the
    // answer carry the question about other key frames over a command.
    virtual ShapeByFrame* ConvertToSymbol(BOOL* pAsk, int* pAnswer) { (void)pAsk; (void)pAnswer; return nullptr; }
    // A symbol instance becomes a plain drawn shape; none for other kinds.
    virtual ShapeByFrame* ConvertToShape() { return nullptr; }
    // The selected, editable form of each; none when the shape does not act.
    ShapeByFrame* ConvertSelectedToSymbol(BOOL* pAsk, int* pAnswer);
    ShapeByFrame* ConvertSelectedFromSymbol();
    // A symbol's drawing just drawn moves to its origin, the instance takes
    // the offset; nothing elsewhere.
    virtual void MoveOutlineToOrigin(ShapeByFrame* pInstance) { (void)pInstance; }
    // A view offset into a symbol instance's content space; unchanged
    // elsewhere.
    virtual void InverseTransformPoint(CPoint& point) const { (void)point; }

    // Symbol marks and versions (symbol instances act; others do nothing).
    virtual void ResetSymbolChangeMark();
    virtual void ClearSymbolMarkIfInstance(BOOL* pFlag);
    virtual void NewSymbolVersion(const CString& label);

    // Upkeep of groups, skeletons, vertices and text.
    // A group replaces the member of the shape's definition; 0 elsewhere.
    virtual BOOL ReplaceMemberWithSameParent(ShapeByFrame* pShape) { (void)pShape; return 0; }
    // A group removes and deletes the members that show the movie.
    virtual void ForgetMovie(CZivMovie* pMovie) { (void)pMovie; }
    // The clone is told its source; a skeleton holder takes over its links.
    virtual void AdoptSource(ShapeByFrame* pSource) { (void)pSource; }
    // The shape's skeleton drops its links to the given shape: the mappings
    // that name it as holder or bone, and the joint points on it; nothing
    // without a skeleton.
    virtual void ForgetShapeInSkeleton(ShapeByFrame* pShape);
    // Forwarded to the shape's skeleton; nothing without one.
    virtual void SkeletonForget(CObject* pItem) { (void)pItem; }
    virtual void SkeletonUpdate1() {}
    virtual void SkeletonUpdate2() {}
    virtual void SkeletonUpdate3(CObject* pA, CObject* pB) { (void)pA; (void)pB; }
    // Offered to a mask's count of the objects below it: while count is
    // below n, adds one and writes its definition's level. A group offers
    // its members, topmost first.
    virtual void CollectLevelUpTo(int n, int& count, int& level) const
    {
        if (count < n) {
            ++count;
            level = GetLevel();
        }
    }
    // Mask links, score marks and reference traces (model/ShapeByFrameMasks.cpp).
    // Forgets the mask shape this shape was linked to.
    virtual void ClearLinkedShape() { SetLinkedShape(nullptr); }
    // The mask shape this shape lies under (not owned); none when it lies
    // under no mask.
    ShapeByFrame* GetLinkedShape() const { return Memory() ? Memory()->pLinked : nullptr; }
    void SetLinkedShape(ShapeByFrame* pMask)
    {
        if (pMask || Memory())
            TakeRareValues().pLinked = pMask;
    }
    // A mask shape links the shapes it covers in the key frame: the levels
    // from the lowest that its depth reaches in any key frame of the movie up
    // to below its own.
    virtual void AssignTweenLinks(CZivMovie* pMovie, CKeyFrame* pFrame);
    // Links this shape to the mask when its level lies in [floor, maskLevel);
    // a linked definition stops being a mask and loses its shadow.
    virtual void AttachUnderMask(ShapeByFrame* pMask, int maskLevel, int floor);
    // Enters the definition's button sound and actions into the score's
    // event table from the row on, once per definition (the edit mark).
    virtual void CollectEffectFrames(ScoreEventTable& table, int row, int fps);
    // Appends the reference lines of a shape of the definition, or of every
    // vertex of the vertex parent, to the report.
    virtual void TraceReferences(CString& report, int frame, CShapeParent* pParent, BOOL bBuffer);
    virtual void TraceVertexReferences(CString& report, int frame, CVertexParent* pVertexParent);
    // Ends the in-place editing of a selected widget; other objects have none.
    virtual void EndInlineEdit() {}
    // When the shape has the definition, its vertices follow the
    // definition's vertex list.
    virtual void SyncVerticesWithParent(CShapeParent* pParent, int argument) { (void)pParent; (void)argument; }
    // The text conversions (model/ShapeByFrameTextOutlines.cpp). Only a
    // selected, editable text converts itself; it adds what it becomes to
    // the frame and answers 1 so that the caller removes it; every other
    // object answers 0.
    // BreakIntoCharacters: one text per character but blanks, each named
    // after its character and placed where the character stood; a text of a
    // single character answers 0.
    virtual BOOL BreakIntoCharacters(CKeyFrame* pFrame);
    // ConvertToShapes: one drawn shape whose outline is every glyph's
    // outline, each glyph beginning a new contour.
    virtual BOOL ConvertToShapes(CKeyFrame* pFrame);

    // Placed media (loaded SWF files, HTML divs): the settings an instance
    // passes to its definition, and a div's box; nothing and 0 elsewhere.
    virtual void SetSwfParameters(LPCTSTR text) { (void)text; }
    virtual void SetSwfEm(int value) { (void)value; }
    virtual void SetDivText(LPCTSTR text) { (void)text; }
    virtual float GetBoxWidth() const { return 0.0f; }
    virtual float GetBoxHeight() const { return 0.0f; }
    virtual void SetBoxWidth(float w) { (void)w; }
    virtual void SetBoxHeight(float h) { (void)h; }
    virtual void SetBoxWidthInAllFrames(float w) { (void)w; }
    virtual void SetBoxHeightInAllFrames(float h) { (void)h; }

    // ------------------------------------------------------------------
    // The properties panel and the objects tree (ShapeByFrameProperties.cpp,
    // ShapeByFrameTree.cpp).

    // Merges a selected, editable shape into the panel's record; nothing
    // for other shapes.
    virtual void FillPropertyValues(ShapePropertyValues& values);
    // The icon pair of the shape's tree entry, by its kind; the short list
    // is that of InsertTreeItemUnder.
    virtual void GetTreeImages(int& nImage, int& nSelectedImage, BOOL bShortList) const;
    // Inserts the entry (the instance name, the shape as data, the kind's
    // icons) as the last child of hParent, and remembers it.
    virtual void InsertTreeItem(CTreeCtrlEx* pTree, HTREEITEM hParent);
    // The same entry, neither named in the tree item nor remembered.
    virtual void InsertTreeItemUnder(CTreeCtrlEx* pTree, HTREEITEM hParent, BOOL bExpand);
    // A selected shape selects its entry, keeping the tree's other selected
    // entries; answers what the tree answers, 0 when the shape is not
    // selected.
    virtual BOOL SelectTreeItem(CTreeCtrlEx* pTree);
    // Clears the selected state of the entry.
    virtual BOOL DeselectTreeItem(CTreeCtrlEx* pTree);
    // A selected shape selects its entry: with *pFirst clear it replaces
    // the tree's selection, else it adds to it; *pFirst is set afterwards.
    virtual void SelectTreeItemAdd(CTreeCtrlEx* pTree, BOOL* pFirst);
    // Takes the entry's selected state into the shape: a selected entry runs
    // the select-object edit, an unselected one clears the shape's and its
    // definition's selection. pFrame is the key frame that lists the shape.
    virtual void SelectFromTree(CZivDoc* pDoc, CTreeCtrlEx* pTree, CKeyFrame* pFrame);
    // What the explorer trees show: the label grey while the object is
    // hidden; status 1 a locked object, 2 one bound to bones, 3 a mask; a
    // clip, button, text field, component, embedded movie, video, div or
    // jQuery Mobile object is renamed by its instance name.
    BOOL IsShown() const override { return IsVisible(); }
    BOOL HasStatus1() const override { return IsLocked(); }
    BOOL HasStatus2() const override { return GetBonesMapping() != nullptr; }
    BOOL HasStatus3() const override { return IsMask(); }
    BOOL HasInstanceName() const override;
    // Notes what the selection changed: the definition's selection-changed
    // flag, and with the flag the change marks of the flagged vertices.
    virtual void NoteSelectionChange(BOOL bWithVertices);
    // Runs the select edits of what NoteSelectionChange noted; 1 when any.
    virtual BOOL RecordSelectionChanges(BOOL bVertices);
    // A hit on an outline segment at the view point with the main window's
    // view; the second form only on a segment that ends in a line vertex.
    BOOL HitsSegment(CPoint point);
    BOOL HitsLineSegment(CPoint point);
    // The kind branches of FillPropertyValues.
    void MergeTextValues(ShapePropertyValues& values);
    void MergePlainShapeValues(ShapePropertyValues& values);
    void MergeComponentValues(ShapePropertyValues& values, CZivProject* pProject, BOOL bHtml5);

    // ------------------------------------------------------------------
    // SVG output, bone bindings, flagged-vertex drags, placement and paint
    // forms (model/ShapeByFrameBones.cpp, model/ShapeByFramePlace.cpp; the
    // drags beside the other moves in model/ShapeByFrame.cpp).

    // Appends the shape's SVG element to svg: only a selected, editable
    // shape unless bAllObjects; (dx, dy) moves it. The base writes nothing;
    // 1 on success.
    virtual BOOL WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy)
    { (void)svg; (void)bAllObjects; (void)dx; (void)dy; return 1; }

    // Bone bindings. The forms without a skeleton argument use the shape's
    // own skeleton (GetSkeleton) and do nothing without one; groups pass
    // them to their members first.
    // Binds every vertex to the two nearest bone points that it reaches
    // without crossing the footprint's edge (both shifted by the offset):
    // a line mapping, and a spline mapping too for a curve vertex.
    virtual void BindToSkeleton(CSkeleton* pSkeleton, const CShapeFootPrint* pFootPrint, CPoint offset);
    // The binding itself, with the test of whether a vertex (at the second
    // point) reaches a bone point (at the first).
    void BindToSkeletonWhere(CSkeleton* pSkeleton,
                             const std::function<bool(CPoint bonePoint, CPoint vertex)>& reaches);
    virtual void BindToOwnSkeleton(const CShapeFootPrint* pFootPrint, CPoint offset);
    // The joint points and mappings that name the other shape name this one
    // and its vertex of the same identity.
    virtual void RetargetJointsAndMappings(CSkeleton* pSkeleton, ShapeByFrame* pOther);
    virtual void RetargetOwnSkeleton(ShapeByFrame* pOther);
    // Lines up the points of the shared joints (only flagged ones with the
    // flag).
    virtual void SelectBone(CSkeleton* pSkeleton, BOOL bFlag);
    virtual void SelectOwnBone(BOOL bFlag);
    // After a skeleton was copied: target mapping i follows source mapping
    // i by position (this shape's vertex, the target's bones and points).
    virtual void CopyMappings(const CSkeleton* pSource, CSkeleton* pTarget, const ShapeByFrame* pSourceShape);
    // The mappings of the other shape move to this one and its vertex of
    // the same identity.
    virtual void RetargetMappings(CSkeleton* pSkeleton, ShapeByFrame* pOther);
    // Marks the bone points that the flagged vertices (control points)
    // follow; the clear form clears every bone point's marks.
    virtual void MarkBoundVertices(CSkeleton* pSkeleton);
    virtual void MarkOwnBoundVertices();
    virtual void ClearBoneVertexFlags(CSkeleton* pSkeleton);
    virtual void ClearOwnBoneVertexFlags();
    // Mapping upkeep when shapes leave or vertices go or change kind: the
    // mappings of the shape (of the vertex) are removed and deleted; a
    // replaced vertex keeps its mappings, each of the new vertex's kind.
    virtual void RemoveMappingsOfShape(CSkeleton* pSkeleton, const ShapeByFrame* pShape);
    virtual void RemoveOwnMappingsOfShape(const ShapeByFrame* pShape);
    virtual void RemoveMappingsOfVertex(CSkeleton* pSkeleton, const CVertexByFrame* pVertex);
    virtual void ReleaseVertexBinding(const CVertexByFrame* pVertex);
    virtual void ReplaceVertexInMappings(CSkeleton* pSkeleton, const CVertexByFrame* pOld, CVertexByFrame* pNew);
    virtual void ReplaceMappedVertex(const CVertexByFrame* pOld, CVertexByFrame* pNew);

    // One step of a drag of flagged points: each flagged vertex (control
    // point) goes to the snapshot's place plus the offset in canvas units;
    // with the grid snap on (QxPointEdit) vertices land on the grid, control
    // points never. Loaded movies, videos, clips and components have no
    // points to drag; a symbol instance moves its symbol's drawing once per
    // step, after asking once.
    virtual void MoveFlaggedVerticesFrom(ShapeByFrame* pSnapshot, float dx, float dy);

    // Placement from the snapshot of the same shape taken when a drag began:
    // the position, the bitmap fill's offset and the bones move to the
    // snapshot's plus the offset (canvas units). The drag form acts on a
    // selected, editable shape whose position in the key frame its motion
    // path does not set.
    virtual void PlaceFrom(ShapeByFrame* pOther, float dx, float dy);
    virtual void DragSelectionFrom(CKeyFrame* pFrame, ShapeByFrame* pOther, float dx, float dy);
    // Paint with the frame's effects and no extra transform: the mask shape
    // above it first (once per pass: its tween-done mark), then the shape.
    // Marks and the mask pass are off; the transform values are neutral.
    virtual void PaintWithEffects(const ShapePaintArgs& args);
    // The mask the shape lies under, where it shows its masking, written for
    // the shapes under it with the arguments of their paint (once per pass):
    // a group's members write it before they paint within the group.
    void WriteLinkedMask(const ShapePaintArgs& args);
    // The same, where a fade of -1 means: none for the shapes of the given
    // definition, 210 for every other shape.
    virtual void PaintHighlighting(const CShapeParent* pHighlighted, const ShapePaintArgs& args);
    // The definition's motion path places the shape in the key frame.
    virtual void ApplyMotionPath(CZivProjectFile* pDoc, CKeyFrame* pFrame);

    // Joint drags (model/ShapeByFrameBoneDrag.cpp). One step of a drag of
    // the flagged joints of the skeleton by (dx, dy) canvas units from the
    // snapshot taken when the drag began: each flagged joint keeps its
    // distance to its neighbour joint and turns towards the dragged place
    // (a middle joint carries the joints beyond it along), the bones glued
    // to a moved joint follow it, and the bound vertices follow their
    // joints. Loaded movies, videos, clips and components have no bones.
    virtual void DragBonePoints(ShapeByFrame* pSnapshot, float dx, float dy);
    // Moves, by (dx, dy), the bones that share a joint of the skeleton with
    // the bone vertex (the bone owning the vertex stays).
    static void MoveJointPartners(CSkeleton* pSkeleton, const CVertexByFrame* pVertex, float dx, float dy);

    // Point and joint picks (model/ShapeByFramePointSelect.cpp), run by the
    // point tools over the shapes of the key frame from the top down with
    // one pick (model/PointPick.h). Only a shape open to point editing
    // takes part; a symbol instance picks its master's points.
    // A click keeps or selects the first point whose handle it hits, or
    // with Shift toggles the points it hits; without Shift every other
    // point is unselected.
    void ClickSelectPoints(QxPointPick& pick, CPoint point);
    // A band selects the points inside it; with Shift it unselects the
    // selected ones inside and keeps those outside, without Shift it
    // unselects those outside.
    void BoxSelectPoints(QxPointPick& pick, const CRect& rect);
    // The same over the joints of the skeleton's bones, in bone order, up
    // to the first bone not open to point editing.
    void ClickSelectBonePoints(QxPointPick& pick, CPoint point);
    void BoxSelectBonePoints(QxPointPick& pick, const CRect& rect);
    // Whether a point handle (a selected one only with bSelectedOnly; the
    // large handle with large) lies under the view point.
    BOOL HasPointHandleAt(CPoint point, CPoint origin, float zoom, BOOL bSelectedOnly, int large);
    // Whether a selected point (large handle) or a selected joint lies
    // under the press that starts a drag.
    BOOL HasSelectedPointAtPress(CPoint press, CPoint origin, float zoom);
    BOOL HasSelectedBonePointAtPress(CPoint press, CPoint origin, float zoom);

    // ------------------------------------------------------------------
    // Previews of the fill, border and drop-shadow dialogs, colour picking
    // and the colour table (model/ShapeByFramePreview.cpp). Each acts on a
    // selected, editable shape; a symbol instance of a drawing previews the
    // fill and the border on the symbol's drawing and keeps its own body
    // colour. Groups pass them to their members.

    // Shows the dialog's fill; the first preview remembers what the shape
    // showed. The flag is set when a gradient or a bitmap is asked of a
    // text.
    virtual void ApplyFillPreview(CFillPreviewValues& dialog, BOOL* pGradientRefused);
    // Puts back what the first preview remembered, and forgets it.
    virtual void RestoreFill();
    // The dialog closed with OK: the remembered fill is forgotten and the
    // bitmap it held is let go.
    virtual void EndFillPreview();
    virtual void ApplyBorderPreview(const QxBorderPreviewValues& dialog);
    virtual void RestoreBorder();
    virtual void ApplyShadowPreview(const QxShadowPreviewValues& dialog);
    virtual void RestoreShadow();
    // The picker: an editable shape under the view point gives the control
    // its body colour (a bitmap fill: the canvas pixel under the point);
    // true when it did. The gradient picker gives the dialog the shape's
    // gradient; true when the shape is under the point.
    virtual BOOL PickColourAt(CPoint point, CColourPickControl& control, const CDibSurface* pCanvas);
    virtual BOOL PickGradientAt(CPoint point, CFillPreviewValues& dialog);
    // The colour table of the current document (m_ColourTable).
    virtual void AddToColourTable();
    virtual void InvertBodyColour();
    virtual void ReplaceFoundColour(int index, COLORREF color, int transparency);
    virtual void ReplaceSetColour(int index, COLORREF color, int transparency);
    // Deletes every effect of the definition, its actions, its drop shadow
    // and its mask flag; the flag is set when it had a shadow or an effect.
    virtual void RemoveAllEffects(BOOL* pHadEffects);

    // ------------------------------------------------------------------
    // Settings of the selected shapes' definitions
    // (model/ShapeByFrameDefinitionSettings.cpp). Each acts when the shape
    // is selected and editable (and of a kind that carries the setting) and
    // sets the value on the definition; a definition kind without the
    // setting ignores it. Groups pass them to their members. An out flag is
    // only ever set, so that a caller collects it over the shapes.

    // Outline and motion; nothing for loaded movies, videos, clips and
    // components. A symbol instance of a drawing closes (opens) the
    // symbol's drawing, after asking once per command.
    virtual void CloseOutlineIfSelected();
    virtual void OpenOutlineIfSelected();
    virtual void SmoothMotionOffIfSelected();
    virtual void SmoothMotionOnIfSelected();
    // Masks.
    virtual void MakeMaskIfSelected();
    virtual void ClearMaskIfSelected();
    virtual void SetMaskDepthIfSelected(int depth);
    // Passed to the definition unchanged.
    virtual void SetSymbolBcOnIfSelected();
    virtual void SetSymbolBcOffIfSelected();
    virtual void SetFieldReadOnlyIfSelected(int value);
    virtual void SetFieldXsIfSelected(int value);
    virtual void SetFieldBorderIfSelected(int value);
    virtual void SetWordWrapIfSelected(int value);
    virtual void SetFieldHtmlIfSelected(int value);
    // A single-line field also loses its scroll bar, word wrap and HTML; a
    // multi-line one its password setting.
    virtual void SetFieldMultilineIfSelected(int value);
    virtual void SetFieldPasswordIfSelected(int value);
    virtual void SetFieldScrollBarIfSelected(int value);
    virtual void SetBlendModeIfSelected(int mode);
    virtual void SetHitAreaIfSelected(int value);
    virtual void SetLineSpacingIfSelected(int value);
    virtual void SetAlignmentIfSelected(int value);
    // The property changes of components: a selected, editable component
    // hands itself to apply, whose forwarder passes the value on to the
    // component's definition (so that it holds in every key frame); a group
    // passes the call to its members; any other shape does nothing.
    virtual void ForEachSelectedComponent(const std::function<void(CComponentByFrame&)>& apply) { (void)apply; }
    // Selection queries.
    virtual BOOL IsInstanceOfClip(CZivMovie* pMovie);
    virtual BOOL IsSelectedInGroup();
    virtual BOOL HasSelectedButton();
    virtual ShapeByFrame* GetIfSelectedText();
    // Sets the flag and answers true for a selected text when the type asked
    // is 1 or 2.
    virtual BOOL HasSelectedTextOfType(int type, BOOL* pFlag);
    // Asset use: the flag is set and the answer true when the definition (or
    // the current drawing of its over, down or glyph holder) uses it.
    virtual BOOL UsesSound(BOOL* pFlag, const CSwfSound* pSound);
    virtual BOOL UsesStateHolder(BOOL* pFlag, const CGlyphHolder* pHolder);
    virtual BOOL UsesBitmap(BOOL* pFlag, const CShapeBitmap* pBitmap);
    virtual BOOL UsesFont(BOOL* pFlag, const CShapeFont* pFont);
    // Marks and visibility.
    virtual void MarkParentForEdit();
    virtual void ResetParentFlagIfOf(CShapeParent* pParent);
    virtual void SetParentFlag();
    virtual void ResetParentFlagAndDeselect();
    // Bounds of the selection widened into the caller's accumulators; the
    // flag is set when the shape took part.
    virtual void AddSelectedBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom,
                                   int* pTop, BOOL* pFlag);
    virtual void AddBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom,
                           int* pTop, BOOL* pFlag);
    virtual void AddBoundsIfMarked(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft,
                                   int* pBottom, int* pTop, BOOL* pFlag);
    virtual void AddSelectedBoundsF(CPoint origin, float zoom, float* pRight, float* pLeft, float* pBottom,
                                    float* pTop, BOOL* pFlag);
    // A selected button notes its position (fButtonX, fButtonY of its
    // edit memory).
    virtual BOOL RememberButtonPosition();
    // A symbol instance of a drawing: a new state of the symbol's drawing,
    // current from now on; none elsewhere.
    virtual CModifiedGlyph* GetModifiedGlyph(const CString& label);

    // What editing remembers of the shape, and the values few shapes have,
    // kept apart: made the first time something is remembered or one of
    // those values is set, a shape that never had any reads zeros, no
    // gradient, no group, no mask and no rotation centre (-1). A fill or
    // border preview remembers, until it ends, the dialog sessions whose
    // first fill (border) preview this shape, as their target, remembered
    // its state for (0 when nothing is remembered), the colour and opacity
    // it had, and the fill's gradient as it was, kept apart from the
    // gradient shown; a drawing shared by several selected symbol instances
    // so remembers its state once and has it put back once. A drag remembers where it began, a selected
    // button its position. The score's sound mark is kept here too (few
    // shapes carry one).
    // It is the tree item's record of the shape (with its list records and
    // label), so that a shape has one pointer for all it rarely has.
    struct EditMemory : CTreeItem::Shown
    {
        int nFillSession = 0;
        int nBorderSession = 0;
        COLORREF crSaved = 0;
        int nSavedTransparency = 0;
        std::unique_ptr<CGradient> pGradient;
        float fDragStartX = 0.0f;   // the position when a drag began
        float fDragStartY = 0.0f;
        float fButtonX = 0.0f;
        float fButtonY = 0.0f;
        CSwfSound* pSoundMark = nullptr;   // the sound the score marks on this shape; not owned
        // Set on few shapes of a project: a per-frame gradient fill, a
        // group, a mask over the shape, a rotation centre of its own.
        std::unique_ptr<CGradient> pGradientFill;   // the gradient shown, or none
        CShapeParent* pGroupParent = nullptr;       // the group holding the shape; not counted
        ShapeByFrame* pLinked = nullptr;            // the mask shape of this shape; not owned
        float fRx = -1.0f;                          // "$rx$", -1 when unset
        float fRy = -1.0f;
        // Something of editing was remembered (TakeEditMemory), not only
        // the values few shapes have.
        bool bRemembers = false;
    };
    const EditMemory& GetEditMemory() const;
    EditMemory& TakeEditMemory();
    // Editing remembered something of the shape (a preview's state, a
    // drag's start, a button's position, a sound mark).
    bool RemembersEdit() const { return Memory() && Memory()->bRemembers; }
    // The record of the values few shapes have, made if need be (the same
    // as the edit memory's, without marking it as remembering an edit).
    EditMemory& TakeRareValues() { return static_cast<EditMemory&>(TakeShown()); }
    // The edit memory, or none before anything of it was set (every record
    // of a shape is one: NewShown).
    EditMemory* Memory() const { return static_cast<EditMemory*>(ShownRecord()); }
    Shown* NewShown() const override;

    // ------------------------------------------------------------------
    // Fields. An import keeps a copy of every object of each key frame,
    // hundreds of thousands of them: what few shapes have is in the edit
    // memory (the tree item's record), and the rest comes in runs that leave
    // no padding (the one-byte flags right after the tree item's marker, the
    // four-byte fields, then the pointers).
    //
    // The flags and marks take a byte each (they hold 0 and 1; the marks
    // small numbers). Whole bytes, not bit-fields: a copy then writes them
    // without first reading the new object's memory, which an import's
    // hundreds of thousands of copies would each wait for.
    signed char m_bFill;           // the interior is filled
    signed char m_nValid;          // 1 while alive
    signed char m_bSelected;
    signed char m_bPointEditing;   // points can be picked and edited on the canvas
    signed char m_bEditsMaster;
    signed char m_bTweenDone;
    signed char m_bHold;
    int m_nEase;                   // ease of the in-between frames after this key frame
    float m_fX;                    // translation, canvas units
    float m_fY;
    COLORREF m_crBody;
    int m_nBodyTransparency;       // 0 (opaque) to 255
    int m_nBorderThickness;
    int m_nBorderTransparency;
    COLORREF m_crBorder;
    int m_nCharId;                 // SWF character id given during export
    int m_nOccurrence;             // running number among the key frames of the definition
    CShapeParent* m_pParent;       // counted
    ShapeByFrame* m_pTweenLink;    // the partner in the following key frame; not owned

protected:
    // The points of a drag or a nudge from the snapshot; the grid snap takes
    // the shape's position (shapeX, shapeY) in canvas units.
    void MoveFlaggedPoints(ShapeByFrame* pSnapshot, float dx, float dy, BOOL bSnap, float shapeX, float shapeY);
    // The integer bounds in canvas units (zoom 1, identity) used by the
    // alignment operations.
    CRect GetCanvasBounds();
    void SelectThroughFrames(BOOL bToFirst);
    void AddParentToCopiedImpl(BOOL bOnce);
    // The symbol road of an edit: asks once per command and hands out the
    // symbol's drawing once per edit; none when the change is not to be made.
    ShapeByFrame* TakeSymbolMaster();
    // The question before a change of a symbol's drawing, asked once per
    // command (QxEditStyle); answers whether the change is to be made.
    BOOL AskSymbolChange();
    // The shape the style edit changes: the shape itself, or the symbol's
    // drawing; none when nothing is to change.
    ShapeByFrame* StyleTarget();
    // Selected and editable, or editable while transforms apply to all.
    BOOL TakesTransform() const;

    // --- component set-up scripts of the ActionScript 1/2 export (model/ZivMovieScriptsStyle.cpp)
public:
    // For frame n (a visible frame number of the document's current movie):
    // a component whose definition is neither a version-1 nor a version-2
    // component appends its set-up script (WriteFrameScript) to text and sets
    // bAdded, unless the nearest earlier key frame without the skip mark
    // already holds a shape of the same definition (the component is there).
    void AppendComponentStartCode(CZivProjectFile* pDoc, CString& text, int n, BOOL& bAdded);
    void AppendStartScript(CZivProjectFile* pDoc, CString& text, int n, BOOL& bAdded)
    {
        AppendComponentStartCode(pDoc, text, n, bAdded);
    }
    // The component kinds' set-up lines, which replace text: converting the
    // clip, its size and place, its label, its style and its handler. Kinds
    // without set-up lines leave text alone.
    virtual void WriteFrameScript(CString& text) { (void)text; }
};
