// ShapeWVByFrame: the per-frame state of an object drawn as an outline of
// points: the vertices of one key frame (each on its vertex parent, in the
// order of the definition's list) and four border settings.
//
// Geometry works on the outline flattened into the shared point buffer of
// 4,000 points: each vertex appends the points of the segment that ends at
// it. An outline that needs more is cut at the limit after the message
// "Too many points".
#pragma once

#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "platform/Collections.h"

#include <cstddef>
#include <functional>

// The outline point buffer shared by the shapes with vertices.
constexpr int kMaxOutlinePoints = 4000;

// The main window's grid and point-editing state that the point tools of
// the shapes read and set.
struct QxPointEditState
{
    BOOL bSnapToGrid = 0;          // snap new points to the grid
    int nGridSize = 0;             // grid spacing, canvas units
    CPoint ptGridOrigin;           // grid origin, view pixels
    BOOL bPointsSelected = 0;      // points are selected for editing
    BOOL bSelectedShapesOnly = 0;  // point hit tests only on selected shapes
    int nPointEditState1 = 0;      // cleared when a point is added at an open end
    int nPointEditState2 = 0;      // set to 1 after that point is placed
    CShapeParent* pInsertedParent = nullptr;         // remembered after a point is inserted
    CVertexParent* pInsertedVertexParent = nullptr;  // for the other key frames
};
QxPointEditState& QxPointEdit();

// One vertex of an outline handed to a shape whole (see AppendOutline):
// its point, and for a curve its control point.
struct QxOutlineVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
    bool bCurve = false;
    bool bRestart = false;   // its vertex parent begins a new contour
};

class CVertexParent;
class ShapeWV;
class ShapeWVByFrame;

// The room of a whole outline's vertices that ReserveOutline set aside in
// a shape: the vertex objects are made in it afterwards with Put, in the
// outline's order. Put touches nothing but the room, the entries of the two
// lists kept for it and, when they grow with it, the two lists, so it may
// run on another thread; until the last vertex is made the shape must not
// be used (read, changed, entered anywhere or deleted).
class QxOutlineRoom
{
public:
    // Makes the next count vertices of the outline, each on a new vertex
    // parent of its kind, as AppendOutline does. A vertex of a kind whose
    // room was not set aside is left out. FALSE, with nothing made, when
    // the lists were to grow here and there was no memory for them (Put may
    // be called again).
    bool Put(const QxOutlineVertex* pOutline, int count);
    // The vertices still to make.
    int Left() const { return m_nLines + m_nCurves; }
    // The room of the vertices not made goes back to its block, on the
    // model's thread (a room whose lists could not grow): the shape keeps
    // the vertices made so far.
    void GiveBack() noexcept;

private:
    friend class ShapeWVByFrame;
    // The lists grown for the room; FALSE when there was no memory.
    bool Grow() noexcept;
    char* m_pRun = nullptr;
    CVertexByFrame** m_pVertices = nullptr;
    CVertexParent** m_pParents = nullptr;
    int m_nLines = 0, m_nCurves = 0;
    // The shape and definition whose empty lists grow at the first Put.
    ShapeWVByFrame* m_pShape = nullptr;
    ShapeWV* m_pDefinition = nullptr;
};

class ShapeWVByFrame : public ShapeByFrame
{
    DECLARE_DYNAMIC(ShapeWVByFrame)
    friend class QxOutlineRoom;
public:
    ShapeWVByFrame();
    ~ShapeWVByFrame() override;
    // Shapes of this very class (a glyph's outline among them) are made and
    // freed by the dozen: their memory is kept for the next ones
    // (model/SpareRoom.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // ------------------------------------------------------------------
    // ShapeByFrame operations.

    BOOL ContainsPoint(CPoint point, CPoint origin, float zoom) override;
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // One SVG path element (model/ShapeWVSvg.cpp).
    BOOL WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy) override;
    BOOL GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX, float fScaleY,
                         float fSkew0, float fSkew1, int n1, int n2, int cx, int cy) override;
    BOOL GetEffectBoundsTransformed(EffectBoundsRecord& record) override;
    BOOL GetEffectControlBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx,
                                int cy) override;
    int HitVertex(CPoint point, CPoint origin, float zoom) override;
    int HitControlPoint(CPoint point, CPoint origin, float zoom) override;
    int HitSegment(CPoint point, CPoint origin, float zoom) override;
    int FindVertex(CVertexByFrame* pVertex) const;
    float GetScaledBorderWidth() const override;
    void GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom, float scale,
                    float c, float d, float e, float f, float g, float h, BOOL bFlag) override;
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // Stores the vertex in the first empty entry, else appends it.
    void AddVertex(CVertexByFrame* pVertex) final;
    void AddCurveVertex(float x, float y, float cx, float cy, BOOL bRestart) override;
    void AddLineVertex(float x, float y, BOOL bRestart) override;
    void AddCurveVertexAtCoords(float x, float y, float cx, float cy, CPoint origin, float zoom,
                                BOOL bRestart) override;
    void AddCurveVertexAtPointAndCoords(CPoint point, float cx, float cy, CPoint origin, float zoom,
                                        BOOL bRestart) override;
    void AddCurveVertexAtPoints(CPoint point, CPoint control, CPoint origin, float zoom, BOOL bRestart) override;
    void AddLineVertexAtCoords(float x, float y, CPoint origin, float zoom, BOOL bRestart) override;
    void AddLineVertexAtPoint(CPoint point, CPoint origin, float zoom, BOOL bRestart) override;
    // The vertices of a whole outline, each on a new vertex parent of its
    // kind, as this class's AddLineVertex and AddCurveVertex would add them
    // one after the other; the objects take one block, and the shape's and
    // the definition's lists grow once and are written in place.
    void AppendOutline(const QxOutlineVertex* pOutline, int count);
    // The room of such an outline of count vertices, curves of them curve
    // vertices, set aside at the ends of both lists (the objects' memory in
    // one block, the shape's drawn points counted) for the room's Put to
    // make them. FALSE, with nothing changed, when the shape cannot take
    // them that way (AppendOutline adds them one by one then).
    // The objects take a run of pRuns when given and it has the room, else
    // a block of their own. With bGrowAtPut, where both lists are empty,
    // they grow at the room's first Put instead (on the thread that puts).
    bool ReserveOutline(int count, int curves, QxOutlineRoom& room, QxVertexBlock* pRuns = nullptr,
                        bool bGrowAtPut = false);
    // The bytes of the objects of such an outline.
    static std::size_t OutlineBytes(int count, int curves);
    // Resizes the list; new entries are empty, entries cut off are not deleted.
    void SetVertexCount(int count);
    // Resizes and empties every entry, deleting nothing.
    void ResetVertexList(int count);
    void SetVertexAt(int index, CVertexByFrame* pVertex);
    void InsertVertexForParent(CVertexParent* pVertexParent) override;
    void InsertVertexAt(int index, CPoint point, CPoint origin, float zoom, float offsetX, float offsetY) override;
    void AppendCurvePoint(BOOL bAtEnd, CPoint point, CPoint origin, float zoom) override;
    void PutVertexAt(int index, CVertexByFrame* pVertex);
    void RemoveVertex(int index) override;
    void MoveVertexFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom) override;
    void MoveControlPointFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom) override;
    void GetXExtent(float& least, float& greatest) override;
    void GetYExtent(float& least, float& greatest) override;
    void MirrorX(float x0) override;
    void MirrorY(float y0) override;
    void DeleteVertices();
    void DeleteSimplifiedVertices();
    virtual void UpdateDerivedOutline() {}
    void ScaleAbout(float factor, float cx, float cy) override;
    void StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                     float h) override;
    void ScaleYAbout(float factor, float y0) override;
    void SkewFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                  float h) override;
    void RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs, float g,
                    float h) override;
    void StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                             float g, float h) override;
    void TaperFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                   float h, float l, float m) override;
    void RemoveLastVertex() override;
    void ToggleVertexKind(CVertexParent* pVertexParent) override;
    void ReplaceVertexOfParent(CShapeParent* pParent, CVertexParent* pOld, CVertexParent* pNew) override;
    void TouchVertices();
    void RemoveIfEmpty(CKeyFrame* pFrame) override;
    void SimplifyCurve(float tolerance) override;
    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;
    ShapeByFrame* CloneFrame() override { return nullptr; }
    void CopyTo(ShapeByFrame* pTarget) override;
    CVertexByFrame* FindVertexByParent(CVertexParent* pVertexParent) const override;
    int GetVertexCount() const override { return m_Vertices.GetSize(); }
    CVertexByFrame* GetVertex(int index) const override;
    CVertexByFrame* GetVertexAlt(int index) const { return GetVertex(index); }
    CVertexByFrame* GetSimplifiedVertex(int index) const;
    int GetBorderStyle() const override { return m_nBorderStyle; }
    void CloseOutline() override;
    void OpenOutline() override;

    void Paint(ShapePaintArgs& args) override;
    void PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll, COLORREF crHandle,
                            COLORREF crMarker, CPoint origin, float zoom) override;

    // Its own addition to the interface: the variable border style.
    virtual int GetVariableBorderStyle() const { return m_nBorderStyle; }

    // The accessors of the vertex kinds.
    BOOL IsVertexShape() const override { return 1; }
    BOOL HasVertexList() const override { return 1; }
    // The definition's closed flag.
    BOOL IsClosed() const override;
    virtual void SetClosed() { CloseOutline(); }
    virtual void SetOpen() { OpenOutline(); }
    int GetSecondVertexCount() const override { return m_SimplifiedVertices.GetSize(); }
    float GetStrokeScale() const override { return m_fBorderScale; }
    void SetStrokeScale(float scale) override { m_fBorderScale = scale; }
    float GetScaledBorderThickness() const override { return static_cast<float>(m_nBorderThickness) * m_fBorderScale; }
    int GetBosValue() const override { return m_nBorderStyle; }
    void SetBosValue(int value) override { m_nBorderStyle = value; }
    int GetT2Value() const override { return m_nBorderThickness2; }
    void SetT2Value(int value) override { m_nBorderThickness2 = value; }
    int GetExtraValue() const { return m_nDrawnPoints; }
    int IndexOfVertex(const CVertexByFrame* pVertex) const override;
    void RemoveAllVertices() override { DeleteVertices(); }
    // Deletes the vertices whose identity the definition no longer lists,
    // adds one for each identity the shape lacks, and puts the vertices in
    // the definition's order.
    void SyncVerticesWithParent(CShapeParent* pParent, int argument) override;

    float GetBorderScale() const { return m_fBorderScale; }
    void SetBorderScale(float scale) { m_fBorderScale = scale; }
    void SetBorderStyle(int style) { m_nBorderStyle = style; }
    int GetBorderThickness2() const { return m_nBorderThickness2; }
    void SetBorderThickness2(int thickness) { m_nBorderThickness2 = thickness; }
    int GetDrawnPointCount() const { return m_nDrawnPoints; }
    int GetSimplifiedVertexCount() const { return m_SimplifiedVertices.GetSize(); }

    int m_nBorderStyle;            // 0 constant width; 1, 2, 3 variable widths ("$bos$")
    int m_nBorderThickness2;       // second thickness of the variable styles ("$t2$")
    int m_nDrawnPoints;            // vertices added by the drawing tools, minus those removed
    float m_fBorderScale;          // factor on the border thickness ("$su$")
    CTypedPtrArray<CObArray, CVertexByFrame*> m_Vertices;
    CTypedPtrArray<CObArray, CVertexByFrame*> m_SimplifiedVertices;

private:
    // Every entry of m_Vertices before this index is filled, so AddVertex
    // looks for an empty one from here (reading a file fills the reserved
    // entries one after the other). The members that can leave an empty
    // entry lower it; code that writes an empty entry into the list itself
    // calls SetVertexCount or ResetVertexList.
    int m_nVerticesFilledBefore = 0;
    // The look of the last paint at the points' flags (see CPointFlagsNoted):
    // the look it was noted in, and whether no point nor control point was
    // selected on its own then.
    unsigned m_nFlagsNotedIn = 0;
    bool m_bNoneFlagged = false;

public:
    // While one lives (a repaint walks its shapes, then draws their
    // handles, and nothing sets the points' flags between), the paint of a
    // shape notes whether any of its points is selected on its own, and its
    // handles take the note instead of reading every point once more. The
    // notes of one are not taken after it or in another.
    class CPointFlagsNoted
    {
    public:
        CPointFlagsNoted();
        ~CPointFlagsNoted();
        CPointFlagsNoted(const CPointFlagsNoted&) = delete;
        CPointFlagsNoted& operator=(const CPointFlagsNoted&) = delete;
    };

protected:
    // Notes, while a CPointFlagsNoted lives, what the outline's walk saw.
    void NotePointFlags(bool bAnyFlagged);
    // Whether the note of this look says that no point is selected.
    bool NotedNoneFlagged() const;

protected:
    // Walks the outline into the shared integer buffer: the current point
    // starts at start, the vertices from first to last (indexes taken modulo
    // the count). Returns the number of points; stops at the limit with the
    // message.
    int EmitOutline(int depth, CPoint start, CPoint origin, CPoint offset, float zoom, float c, float d, float e,
                    float f, float g, float h, BOOL bControlPolygon);
    // The box of the first count points of the shared buffer, widened by one
    // on each side of an empty dimension.
    static CRect BoxOfPoints(int count);
    // The box of EmitOutline's points (BoxOfPoints of its walk), folded
    // vertex by vertex without the shared buffer; an outline past the limit
    // takes the walk, with its message.
    CRect BoxOfOutline(CPoint start, CPoint origin, CPoint offset, float zoom, float c, float d, float e, float f,
                       float g, float h);
    // The local coordinate of a view point.
    float LocalX(float viewX, CPoint origin, float zoom) const { return (viewX - origin.x) / zoom - m_fX; }
    float LocalY(float viewY, CPoint origin, float zoom) const { return (viewY - origin.y) / zoom - m_fY; }
    // Where one paint puts the outline: the frame's effect values (folded
    // into the offsets when the call asks), the zoom with the effect scale
    // (zoom), the scale of the vertices (S), the combined matrix P, Q, R, U
    // and the scaled translation.
    struct OutlinePlacement
    {
        float s = 1.0f, t = 1.0f, u = 1.0f, v = 0.0f, w = 0.0f;
        float tx = 0.0f, ty = 0.0f, ox = 0.0f, oy = 0.0f, F = 0.0f, G = 0.0f;
        float zoom = 1.0f, S = 1.0f, P = 1.0f, Q = 0.0f, R = 1.0f, U = 0.0f, stx = 0.0f, sty = 0.0f;
    };
    void PlaceOutline(const ShapePaintArgs& a, OutlinePlacement& o);
    // Flattens a closed list of vertices, vertex 1 round to vertex 0, into
    // the shared floating buffer in view coordinates times M; stops at the
    // limit with the message. Returns the count; sets the number of points
    // before the closing segment and whether a vertex starts a contour;
    // with pAnyFlagged, whether any vertex (or its control point) is
    // selected on its own, or the walk stopped before the last.
    static int FlattenOutlineF(const CTypedPtrArray<CObArray, CVertexByFrame*>& vertices, const OutlinePlacement& o,
                               CPoint origin, int M, int depth, int* pOpen, BOOL* pRestart,
                               bool* pAnyFlagged = nullptr);
    // Maps the selected vertices (and selected control points) of the
    // snapshot through fn and stores the results here.
    template <typename Fn>
    void TransformSelectedFrom(ShapeByFrame* pSnapshot, Fn fn);
    // The bones go with a transform of the selected shape: every joint (and
    // control point) of every bone of the skeleton is mapped through fn from
    // the matching joint of pFrom's skeleton, in canvas coordinates (each
    // bone's own translation added, then taken off again). pFrom is the
    // snapshot of the drag, or this shape for a transform without one.
    template <typename Fn>
    void TransformSkeletonFrom(const ShapeByFrame* pFrom, Fn fn);

public:
    // Maps the snapshot's selected vertices (canvas units, the shape's
    // translation included) through X' = a X + b Y + tx, Y' = c X + d Y + ty.
    void AffineFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float tx, float ty);
    // Maps the snapshot's selected vertices (canvas units, the shape's
    // translation included) through fn.
    void MapFrom(ShapeByFrame* pSnapshot, const std::function<void(float& X, float& Y)>& fn);
    // The perspective of TaperFrom as a map of one point (canvas units): the
    // box a..b, c..d narrows or widens towards the point at fractions (l, m)
    // of it by the left and right factors e, f, or else by the top and
    // bottom factors g, h.
    static std::function<void(float& X, float& Y)> TaperMap(float a, float b, float c, float d, float e, float f,
                                                             float g, float h, float l, float m);
    // Snaps a view coordinate (truncated) to the grid lines of the step from
    // the grid origin, halves away from the origin.
    static float SnapToGrid(float v, int gridOrigin, int step);
};

// The shared outline buffers (integer and floating forms). Each has room
// for the points of one more segment past the limit, so that a vertex that
// starts below the limit never writes past the end.
PolygonPoint* GetOutlinePointBuffer();
PolygonPointF* GetOutlinePointBufferF();
// Shows "Too many points" (string 2182).
void ShowTooManyPoints();
