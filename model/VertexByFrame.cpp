/*
 * Gives the vertices of one key frame's outline their geometry: a straight vertex has a position,
 * a curved one also has a control point, both held in shape coordinates without zoom or origin.
 * Drawing maps these through MapPoint and appends the results to a buffer the caller owns, each
 * vertex starting from the current point the one before it left. Hit tests go from shape to screen
 * coordinates, while the constructors taking an origin and a zoom go the other way. Selection is
 * held in two places, a flag on the vertex for one key frame and a flag on the counted vertex
 * parent that its vertices share, and CarrySelection turns it into a range of frames. Save writes
 * items in the order in which Load reads them back.
 */
#include "model/VertexByFrame.h"
#include "common/Numbers.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>

// IsKindOf climbs through the base named second, so it has to match the class's real base: a
// CT1LineVertexByFrame also answers as a CLineVertexByFrame and as a CVertexByFrame.
IMPLEMENT_DYNAMIC(CVertexByFrame, CAntiAlias)
IMPLEMENT_DYNAMIC(CLineVertexByFrame, CVertexByFrame)
IMPLEMENT_DYNAMIC(CSplineVertexByFrame, CVertexByFrame)
IMPLEMENT_DYNAMIC(CLineVertexByFrame2, CLineVertexByFrame)
IMPLEMENT_DYNAMIC(CSplineVertexByFrame2, CSplineVertexByFrame)
IMPLEMENT_DYNAMIC(CT1LineVertexByFrame, CLineVertexByFrame)
IMPLEMENT_DYNAMIC(CT2LineVertexByFrame, CLineVertexByFrame)
IMPLEMENT_DYNAMIC(CT1SplineVertexByFrame, CSplineVertexByFrame)
IMPLEMENT_DYNAMIC(CT2SplineVertexByFrame, CSplineVertexByFrame)

namespace {

// (p - o) / zoom with the difference taken in floats.
float FromView(float p, float o, float zoom)
{
    // View to shape coordinates, the reverse of zooming and adding the origin: p = 110, o = 10 and
    // zoom = 2 give 50. The zoom must not be zero.
    return static_cast<float>(p - o) / zoom;
}

// A mapped point stays in double so that each caller makes its own last step: QxSnap for the
// integer buffers, a cast to float for the float ones.
struct Mapped
{
    double x;
    double y;
};

// Shape to output coordinates. The offset dx, dy is added before the zoom, the matrix then acts on
// the zoomed point, and both origins are added after it, so they are neither zoomed nor turned;
// factor scales the sum. With x = 10, dx = 0, zoom = 2, an identity matrix, o1x = 5, o2.x = 3 and
// factor = 4, x becomes (20 + 5 + 3) * 4 = 112. Mind the parameter order m11, m22, m21, m12:
// swapped arguments would still compile.
Mapped MapPoint(float x, float y, double o1x, double o1y, CPoint o2, UINT factor, float zoom, float m11,
                float m22, float m21, float m12, float dx, float dy)
{
    const double u = (static_cast<double>(x) + dx) * zoom;
    const double v = (static_cast<double>(y) + dy) * zoom;
    Mapped m;
    m.x = (m11 * u + m12 * v + o1x + o2.x) * factor;
    m.y = (m21 * u + m22 * v + o1y + o2.y) * factor;
    return m;
}

// The float paths of the curved vertex flatten into an array of fixed size on the stack, so the
// depth a caller asks for is first brought into 0 to kMaxFlatDepth.
int ClampDepth(int depth)
{
    return std::clamp(depth, 0, kMaxFlatDepth);
}

} // namespace

// ---------------------------------------------------------------------------
// CVertexByFrame

int CVertexByFrame::AddPolygonPoints(int, CPoint&, CPoint, CPoint, UINT, float, PolygonPoint*, int&, float, float,
                                     float, float, float, float)
{
    // A plain base vertex adds no points: count and the current point stay as they were, and 0 is
    // also the answer for no restart. The three calls below keep to the same.
    return 0;
}

int CVertexByFrame::AddPolygonPointsF(int, float&, float&, float, float, CPoint, UINT, float, PolygonPointF*, int&,
                                      float, float, float, float, float, float)
{
    return 0;
}

int CVertexByFrame::AddPolygonPointsFine(int, float&, float&, float, float, CPoint, UINT, float, PolygonPointF*,
                                         int&, float, float, float, float, float, float)
{
    return 0;
}

int CVertexByFrame::AddOutlinePoints(int, CPoint&, CPoint, CPoint, UINT, float, PolygonPoint*, int&, float, float,
                                     float, float, float, float)
{
    return 0;
}

BOOL CVertexByFrame::HitTestControl(CPoint, int, int, CPoint, float, int) const
{
    // There is no control point here to be hit; the curved vertex overrides this.
    return 0;
}

int CVertexByFrame::Save(ZivOutStream&, CShapeParent*, CZivProjectFile*)
{
    // The same 0 that the derived classes return for a record that was not written.
    return 0;
}

int CVertexByFrame::Load(ZivInStream&, CShapeParent*, CZivProjectFile*, char*)
{
    return 0;
}

int CVertexByFrame::GetScreenXControl(CPoint, float) const { return 0; }
int CVertexByFrame::GetScreenYControl(CPoint, float) const { return 0; }

// Fills an object just made: its vertex parent pointer is overwritten without a Release, so it
// should not hold one yet. Only the fields of the base class are carried over; Clone and
// ConvertKind add what their own kind has besides.
void CVertexByFrame::CopyTo(CVertexByFrame* pOther) const
{
    pOther->m_pVertexParent = m_pVertexParent;
    // The copy holds a reference of its own, because both vertices now point at the same vertex
    // parent.
    if (m_pVertexParent)
        m_pVertexParent->AddRef();
    pOther->m_fX = m_fX;
    pOther->m_fY = m_fY;
    pOther->m_bFlagged = m_bFlagged;
}

// The vertex parent's flag has to go too, or the vertex would still be selected through it. As
// that flag is shared, this ends a selection in all frames for the other vertices of the same
// parent as well.
void CVertexByFrame::ClearFlagged()
{
    m_bFlagged = 0;
    if (m_pVertexParent)
        m_pVertexParent->m_bFlagged = 0;
}

void CVertexByFrame::SetFlaggedInAllFrames()
{
    // The shared flag now stands for this vertex in each frame, so its own flag is dropped instead
    // of being kept beside it.
    m_bFlagged = 0;
    if (m_pVertexParent)
        m_pVertexParent->m_bFlagged = 1;
}

// Makes the selection of the current key frame the selection of a range of frames. It works on the
// whole selection of that frame, not just on this vertex, and bControl chooses between the
// vertices and their control points. The vertex parents serve as the link between frames: what is
// selected now is noted as marks on them, the flags are cleared everywhere, and the marks are then
// turned back into flags within the range.
void CVertexByFrame::CarrySelection(BOOL bToFirst, BOOL bControl)
{
    CZivMovie* pMovie = QxCurrentMovie();
    if (pMovie == nullptr)
        return;
    const int current = QxMainWindow().nCurrentKeyFrame;
    // Mark the parents of the selected vertices of the current key frame.
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        // Marks are not taken off at the end of a call, so those of the last call must be cleared
        // before new ones are set.
        CShapeParent* pParent = pMovie->GetShapeParent(i);
        if (!pParent)
            continue;
        for (int j = 0; j < pParent->GetVertexParentCount(); ++j) {
            CVertexParent* pVP = pParent->GetVertexParent(j);
            if (pVP)
                pVP->m_bMark = 0;
        }
    }
    // Walks the vertices of one key frame and passes over a null frame, shape or vertex, so that
    // the passes below need no checks of their own for these.
    auto forEachVertex = [](CKeyFrame* pFrame, auto fn) {
        if (!pFrame)
            return;
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            for (int v = 0; pShape && v < pShape->GetVertexCount(); ++v) {
                CVertexByFrame* pVertex = pShape->GetVertex(v);
                if (pVertex)
                    fn(pVertex);
            }
        }
    };
    // A vertex without a vertex parent cannot be marked. It has no counterpart to be found by in
    // other frames, and it loses its flag in the next pass.
    forEachVertex(pMovie->GetKeyFrame(current), [bControl](CVertexByFrame* v) {
        if ((bControl ? v->IsControlFlagged() : v->IsFlagged()) && v->GetVertexParent())
            v->GetVertexParent()->m_bMark = 1;
    });
    // Clearing has to wait until the marks are complete, since it also wipes the flags on the
    // vertex parents that the marking pass reads. It covers frames outside the range too, so
    // nothing selected earlier is left over there.
    const int count = pMovie->GetKeyFrameCount();
    for (int k = 0; k < count; ++k) {
        forEachVertex(pMovie->GetKeyFrame(k), [bControl](CVertexByFrame* v) {
            if (bControl)
                v->ClearControlFlagged();
            else
                v->ClearFlagged();
        });
    }
    // The current frame belongs to the range in both directions: with 6 key frames and current =
    // 3, the range is 0 to 3 towards the first frame and 3 to 5 towards the last.
    const int from = bToFirst ? 0 : current;
    const int to = bToFirst ? current : count - 1;
    // The test against count matters when going to the first frame, where the range ends at
    // current and not at the last frame.
    for (int k = from; k <= to && k < count; ++k) {
        forEachVertex(pMovie->GetKeyFrame(k), [bControl](CVertexByFrame* v) {
            if (v->GetVertexParent() && v->GetVertexParent()->m_bMark) {
                if (bControl)
                    v->SetControlFlagged();
                else
                    v->SetFlagged();
            }
        });
    }
}

void CVertexByFrame::SetFlaggedToFirstFrame()
{
    // The own flag comes first, because CarrySelection carries only what it finds selected in the
    // current frame. If there is no movie, this flag is all that changes.
    m_bFlagged = 1;
    CarrySelection(1, 0);
}

void CVertexByFrame::SetFlaggedToLastFrame()
{
    m_bFlagged = 1;
    CarrySelection(0, 0);
}

// The zoomed position is snapped before the origin is added, so moving the origin by whole pixels
// moves each point by just as much and never changes its rounding. The result goes both into point
// and to the caller.
CPoint CVertexByFrame::GetScreenPoint(CPoint& point, CPoint origin, float xZoom, float yZoom) const
{
    if (xZoom == 1.0f && yZoom == 1.0f)
        point = CPoint(origin.x + QxSnap(m_fX), origin.y + QxSnap(m_fY));
    else
        point = CPoint(origin.x + QxSnap(static_cast<double>(xZoom * m_fX)),
                       origin.y + QxSnap(static_cast<double>(yZoom * m_fY)));
    return point;
}

namespace {

// Shared by the tests for a vertex and for its control point; cx and cy are the handle's centre on
// the screen, and dx, dy shift the rectangle, not the point tested.
BOOL HitHandleAt(CPoint point, int cx, int cy, int dx, int dy, float zoom, int large)
{
    int h = ShapeByFrame::GetHandleHalfSize();
    if (zoom > 3.0f)
        h = static_cast<int>(zoom * 0.33f) * h;
    else if (large)
        h = 3 * h;
    // PtInRect leaves out the right and bottom edges: with h = 3, cx = 100 and dx = 0, the x
    // values 97 to 102 hit and 103 does not.
    CRect r(cx - h + dx, cy - h + dy, cx + h + dx, cy + h + dy);
    return r.PtInRect(point);
}

} // namespace

BOOL CVertexByFrame::HitTestHandle(CPoint point, int dx, int dy, CPoint origin, float zoom, int large) const
{
    // The centre is worked out just as GetScreenPoint does it, so the handle is hit where the
    // vertex is shown.
    const int cx = origin.x + QxSnap(static_cast<double>(zoom * m_fX));
    const int cy = origin.y + QxSnap(static_cast<double>(zoom * m_fY));
    return HitHandleAt(point, cx, cy, dx, dy, zoom, large);
}

// ---------------------------------------------------------------------------
// CLineVertexByFrame

CLineVertexByFrame::CLineVertexByFrame(CVertexParent* pParent, CPoint p)
    : CVertexByFrame(pParent)
{
    // No origin or zoom here: the point is taken as shape coordinates already.
    m_fX = static_cast<float>(p.x);
    m_fY = static_cast<float>(p.y);
}

CLineVertexByFrame::CLineVertexByFrame(CVertexParent* pParent, CPoint p, CPoint origin, float zoom)
    : CVertexByFrame(pParent)
{
    m_fX = FromView(static_cast<float>(p.x), static_cast<float>(origin.x), zoom);
    m_fY = FromView(static_cast<float>(p.y), static_cast<float>(origin.y), zoom);
}

CLineVertexByFrame::CLineVertexByFrame(CVertexParent* pParent, float x, float y, CPoint origin, float zoom)
    : CVertexByFrame(pParent)
{
    m_fX = FromView(x, static_cast<float>(origin.x), zoom);
    m_fY = FromView(y, static_cast<float>(origin.y), zoom);
}

// Appends one point. count is the index of the next free entry and is moved on; the buffer's size
// is not known here, so the caller must have made room. A straight edge needs no subdivision,
// which is why the depth is ignored.
int CLineVertexByFrame::AddPolygonPoints(int, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                                         PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                         float m12, float dx, float dy)
{
    const Mapped m = MapPoint(m_fX, m_fY, o1.x, o1.y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    PolygonPoint& p = buffer[count++];
    p.x = QxSnap(m.x);
    p.y = QxSnap(m.y);
    p.restart = restart;
    p.one = 1;
    // The next vertex starts from the snapped point, not from the exact one, so a curve that
    // follows joins the integer point just written without a gap.
    current = CPoint(p.x, p.y);
    return restart;
}

int CLineVertexByFrame::AddPolygonPointsF(int, float& currentX, float& currentY, float o1x, float o1y, CPoint o2,
                                          UINT factor, float zoom, PolygonPointF* buffer, int& count, float m11,
                                          float m22, float m21, float m12, float dx, float dy)
{
    const Mapped m = MapPoint(m_fX, m_fY, o1x, o1y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    PolygonPointF& p = buffer[count++];
    // Nothing is snapped in this variant: the point and the current position keep their fractions.
    p.x = static_cast<float>(m.x);
    p.y = static_cast<float>(m.y);
    p.restart = restart;
    p.one = 1;
    currentX = p.x;
    currentY = p.y;
    return restart;
}

int CLineVertexByFrame::AddPolygonPointsFine(int depth, float& currentX, float& currentY, float o1x, float o1y,
                                             CPoint o2, UINT factor, float zoom, PolygonPointF* buffer, int& count,
                                             float m11, float m22, float m21, float m12, float dx, float dy)
{
    // A single point cannot be refined further, so the fine variant differs only for curved
    // vertices.
    return AddPolygonPointsF(depth, currentX, currentY, o1x, o1y, o2, factor, zoom, buffer, count, m11, m22, m21,
                             m12, dx, dy);
}

int CLineVertexByFrame::AddOutlinePoints(int, CPoint&, CPoint o1, CPoint o2, UINT, float zoom,
                                         PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                         float m12, float dx, float dy)
{
    // A factor of 1 is passed whatever the caller gave, so outline points are in plain view units.
    // The current point is left alone, as no flattening depends on it.
    const Mapped m = MapPoint(m_fX, m_fY, o1.x, o1.y, o2, 1, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    buffer[count++] = {QxSnap(m.x), QxSnap(m.y), restart, 1};
    return restart;
}

namespace {

// The parent index both vertex records start with: -1 for a vertex that is
// no longer valid, or whose parent the definition does not list, which is
// reported and not saved. A valid vertex's tag line comes first, reported or
// not, as the record of such a vertex began.
int SavedVertexIndex(ZivOutStream& out, LPCTSTR lpszClass, LPCTSTR lpszTag, int nValid, CShapeParent* pParent,
                     CVertexParent* pVertexParent)
{
    // Exactly 1 counts as valid. The check comes before the vertex parent is used, and nothing is
    // written to the record in this case.
    if (nValid != 1) {
        CString text("bad ");
        text += lpszClass;
        text += " pointer";
        out.Context().WriteBugReport(text);
        return -1;
    }
    // Without a definition to look in, the index is -1 as well and takes the same path as a parent
    // that is not listed.
    const int index = pParent ? pParent->FindVertexParent(pVertexParent) : -1;
    if (index < 0) {
        out.Line(lpszTag);
        CString text(lpszClass);
        text += ": finding index for m_pVertexParent, Index < 0";
        out.Context().WriteBugReport(text);
    }
    return index;
}

} // namespace

// Returns 0 both for a vertex that could not be saved and for a stream that has failed, so the
// caller cannot tell the two apart from the result.
int CLineVertexByFrame::Save(ZivOutStream& out, CShapeParent* pParent, CZivProjectFile* pDoc)
{
    (void)pDoc;
    const int index = SavedVertexIndex(out, "CLineVertexByFrame", "$pl$", m_nValid, pParent, m_pVertexParent);
    if (index < 0)
        return 0;
    // The order of the items is fixed: LoadVertexBase expects the parent index, then x, then y. It
    // starts at the index, so the tag line in front must have been read before Load is called.
    out.LineAndItems("$pl$", "$p$", index, "$x$", static_cast<double>(m_fX), "$y$", static_cast<double>(m_fY));
    return out.Good() ? 1 : 0;
}

namespace {

// Reads the parent index and the position shared by both vertex records.
// The index is checked against the definition's list: an index that names
// no vertex parent fails the read.
BOOL LoadVertexBase(ZivInStream& in, CShapeParent* pParent, char* line, CVertexByFrame* pVertex)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CVertexByFrame";
    if (!in.ExpectTag(line, "$p$", "$parent$"))
        return 0;
    const int index = in.ReadInt(line);
    CVertexParent* pVP = nullptr;
    // The index comes from the file, so it is checked at both ends before use. With 4 vertex
    // parents, 0 to 3 pass; an empty entry in the list gives null and fails below like an index
    // out of range.
    if (pParent && index >= 0 && index < pParent->GetVertexParentCount())
        pVP = pParent->GetVertexParent(index);
    if (pVP == nullptr) {
        ZivTagStreamError::BadValue("$parent$", "CVertexByFrame");
        return 0;
    }
    // The vertex owns one reference to its vertex parent: the one for a parent it had before is
    // given back, and a new one is taken for the parent just found.
    if (pVertex->m_pVertexParent)
        pVertex->m_pVertexParent->Release();
    pVertex->m_pVertexParent = pVP;
    pVP->AddRef();
    // When a coordinate fails, the vertex keeps its new parent and whatever was read so far; only
    // the result tells the caller not to use it.
    if (!in.ReadCoordinateItem(line, "$x$", "$xpoint$", nullptr, pVertex->m_fX)
        || !in.ReadCoordinateItem(line, "$y$", "$ypoint$", nullptr, pVertex->m_fY))
        return 0;
    return 1;
}

} // namespace

int CLineVertexByFrame::Load(ZivInStream& in, CShapeParent* pParent, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    // The shared records name their own class.
    return LoadVertexBase(in, pParent, line, this);
}

// dx and dy are distances on the screen, so only the zoom is taken out and no origin is involved:
// dx = 6 at zoom 2 moves the vertex by 3.
void CLineVertexByFrame::MoveBy(int dx, int dy, float zoom)
{
    m_fX += static_cast<float>(dx) / zoom;
    m_fY += static_cast<float>(dy) / zoom;
}

// The point (cx, cy) stays where it is and distances from it grow by factor: x = 30, cx = 10 and
// factor = 2 give 30 + 20 * 1 = 50. Written this way, a factor of 1 adds exactly zero and leaves
// the position without rounding error.
void CLineVertexByFrame::ScaleAbout(float factor, float cx, float cy)
{
    m_fX = m_fX + (m_fX - cx) * (factor - 1.0f);
    m_fY = m_fY + (m_fY - cy) * (factor - 1.0f);
}

// Scales about the shape's own zero line. The product is formed in double and rounded to float
// once; a negative factor mirrors the vertex.
void CLineVertexByFrame::ScaleY(double factor)
{
    m_fY = static_cast<float>(m_fY * factor);
}

void CLineVertexByFrame::ScaleYAbout(float factor, float cy)
{
    m_fY = m_fY + (m_fY - cy) * (factor - 1.0f);
}

void CLineVertexByFrame::ScaleX(double factor)
{
    m_fX = static_cast<float>(m_fX * factor);
}

CVertexByFrame* CLineVertexByFrame::Clone() const
{
    CLineVertexByFrame* p = NewSame();
    CopyTo(p);
    return p;
}

// Makes a curved vertex with this one's position and selection; cx and cy are taken as shape
// coordinates. This vertex itself is not changed or deleted, so the caller has to put the new one
// in its place.
CVertexByFrame* CLineVertexByFrame::ConvertKind(CVertexParent* pParent, float cx, float cy) const
{
    CSplineVertexByFrame* p = new CSplineVertexByFrame;
    CopyTo(p);
    // This must follow CopyTo, which sets the old vertex parent and would otherwise overwrite the
    // new one.
    p->SetVertexParent(pParent);
    p->SetXControl(cx);
    p->SetYControl(cy);
    return p;
}

// An override of its own is needed because the line vertex's Clone carries only the base fields
// and would lose the second pair of coordinates.
CVertexByFrame* CLineVertexByFrame2::Clone() const
{
    CLineVertexByFrame2* p = new CLineVertexByFrame2;
    CopyTo(p);
    p->m_fX2 = m_fX2;
    p->m_fY2 = m_fY2;
    return p;
}

// ---------------------------------------------------------------------------
// CSplineVertexByFrame

CSplineVertexByFrame::CSplineVertexByFrame()
    : m_bControlFlagged(0), m_fXControl(0.0f), m_fYControl(0.0f)
{
}

// The control point is given in view coordinates like the position, so both are converted with the
// same origin and zoom.
CSplineVertexByFrame::CSplineVertexByFrame(CVertexParent* pParent, CPoint p, CPoint c, CPoint origin, float zoom)
    : CSplineVertexByFrame(pParent)
{
    m_fX = FromView(static_cast<float>(p.x), static_cast<float>(origin.x), zoom);
    m_fY = FromView(static_cast<float>(p.y), static_cast<float>(origin.y), zoom);
    m_fXControl = FromView(static_cast<float>(c.x), static_cast<float>(origin.x), zoom);
    m_fYControl = FromView(static_cast<float>(c.y), static_cast<float>(origin.y), zoom);
}

// Here the control point may lie between pixels: cx = 15.5 with origin 10 and zoom 2 is stored as
// 2.75.
CSplineVertexByFrame::CSplineVertexByFrame(CVertexParent* pParent, CPoint p, float cx, float cy, CPoint origin,
                                           float zoom)
    : CSplineVertexByFrame(pParent)
{
    m_fX = FromView(static_cast<float>(p.x), static_cast<float>(origin.x), zoom);
    m_fY = FromView(static_cast<float>(p.y), static_cast<float>(origin.y), zoom);
    m_fXControl = FromView(cx, static_cast<float>(origin.x), zoom);
    m_fYControl = FromView(cy, static_cast<float>(origin.y), zoom);
}

CSplineVertexByFrame::CSplineVertexByFrame(CVertexParent* pParent, float x, float y, float cx, float cy,
                                           CPoint origin, float zoom)
    : CSplineVertexByFrame(pParent)
{
    m_fX = FromView(x, static_cast<float>(origin.x), zoom);
    m_fY = FromView(y, static_cast<float>(origin.y), zoom);
    m_fXControl = FromView(cx, static_cast<float>(origin.x), zoom);
    m_fYControl = FromView(cy, static_cast<float>(origin.y), zoom);
}

// Selected either in this frame alone or in all frames through the vertex parent, which may be
// null.
BOOL CSplineVertexByFrame::IsControlFlagged() const
{
    return m_bControlFlagged || (m_pVertexParent && m_pVertexParent->m_bControlFlagged);
}

// The curve runs from current, where the vertex before ended, by way of the control point to this
// vertex. current must therefore be in the same mapped and scaled coordinates as the two points
// worked out here.
int CSplineVertexByFrame::AddPolygonPoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor,
                                           float zoom, PolygonPoint* buffer, int& count, float m11, float m22,
                                           float m21, float m12, float dx, float dy)
{
    const Mapped e = MapPoint(m_fX, m_fY, o1.x, o1.y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const Mapped c = MapPoint(m_fXControl, m_fYControl, o1.x, o1.y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    return AppendFlattened(zoom, depth, static_cast<int>(factor), current, c.x, c.y, e.x, e.y, IsRestart(), buffer,
                           count);
}

int CSplineVertexByFrame::AddPolygonPointsF(int depth, float& currentX, float& currentY, float o1x, float o1y,
                                            CPoint o2, UINT factor, float zoom, PolygonPointF* buffer, int& count,
                                            float m11, float m22, float m21, float m12, float dx, float dy)
{
    const Mapped e = MapPoint(m_fX, m_fY, o1x, o1y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const Mapped c = MapPoint(m_fXControl, m_fYControl, o1x, o1y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    FlatPoint flat[kFlatBufferSize];
    int n = 0;
    // The points are first collected in a local array, since the flattening knows neither the
    // restart value nor the form of the caller's buffer.
    Flatten(zoom, ClampDepth(depth), static_cast<int>(factor), currentX, currentY, c.x, c.y, e.x, e.y, flat, &n);
    const int restart = IsRestart();
    for (int i = 0; i < n; ++i)
        buffer[count++] = {static_cast<float>(flat[i].x), static_cast<float>(flat[i].y), restart, 1};
    // The current point moves to the exact end of the curve even when no points came out, so the
    // next vertex still starts in the right place.
    currentX = static_cast<float>(e.x);
    currentY = static_cast<float>(e.y);
    // A restart is reported only if a point carrying it was really added; with n = 0 the answer is
    // 0.
    return n > 0 ? restart : 0;
}

int CSplineVertexByFrame::AddPolygonPointsFine(int depth, float& currentX, float& currentY, float o1x, float o1y,
                                               CPoint o2, UINT factor, float zoom, PolygonPointF* buffer,
                                               int& count, float m11, float m22, float m21, float m12, float dx,
                                               float dy)
{
    const Mapped e = MapPoint(m_fX, m_fY, o1x, o1y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    const Mapped c = MapPoint(m_fXControl, m_fYControl, o1x, o1y, o2, factor, zoom, m11, m22, m21, m12, dx, dy);
    FlatPoint flat[kFlatBufferSize];
    int n = 0;
    // The one difference from AddPolygonPointsF is the subdivision used; mapping, restart and the
    // handling of the current point must stay alike in both.
    FlattenFine(zoom, ClampDepth(depth), static_cast<int>(factor), currentX, currentY, c.x, c.y, e.x, e.y, flat,
                &n);
    const int restart = IsRestart();
    for (int i = 0; i < n; ++i)
        buffer[count++] = {static_cast<float>(flat[i].x), static_cast<float>(flat[i].y), restart, 1};
    currentX = static_cast<float>(e.x);
    currentY = static_cast<float>(e.y);
    return n > 0 ? restart : 0;
}

// The curve is not flattened: two entries are added, the control point first and the end point
// after it, so a reader of the buffer must take them as a pair. The caller needs room for two.
int CSplineVertexByFrame::AddOutlinePoints(int, CPoint&, CPoint o1, CPoint o2, UINT, float zoom,
                                           PolygonPoint* buffer, int& count, float m11, float m22, float m21,
                                           float m12, float dx, float dy)
{
    const Mapped c = MapPoint(m_fXControl, m_fYControl, o1.x, o1.y, o2, 1, zoom, m11, m22, m21, m12, dx, dy);
    const Mapped e = MapPoint(m_fX, m_fY, o1.x, o1.y, o2, 1, zoom, m11, m22, m21, m12, dx, dy);
    const int restart = IsRestart();
    buffer[count++] = {QxSnap(c.x), QxSnap(c.y), restart, 1};
    buffer[count++] = {QxSnap(e.x), QxSnap(e.y), restart, 1};
    return restart;
}

BOOL CSplineVertexByFrame::HitTestControl(CPoint point, int dx, int dy, CPoint origin, float zoom, int large) const
{
    const int cx = origin.x + QxSnap(static_cast<double>(zoom * m_fXControl));
    const int cy = origin.y + QxSnap(static_cast<double>(zoom * m_fYControl));
    return HitHandleAt(point, cx, cy, dx, dy, zoom, large);
}

int CSplineVertexByFrame::Save(ZivOutStream& out, CShapeParent* pParent, CZivProjectFile* pDoc)
{
    (void)pDoc;
    const int index = SavedVertexIndex(out, "CSplineVertexByFrame", "$ps$", m_nValid, pParent, m_pVertexParent);
    if (index < 0)
        return 0;
    // The first three items match the straight vertex's record, which lets both kinds share
    // LoadVertexBase; the control point has to come after them.
    out.LineAndItems("$ps$", "$p$", index, "$x$", static_cast<double>(m_fX), "$y$", static_cast<double>(m_fY), "$xc$",
                     static_cast<double>(m_fXControl), "$yc$", static_cast<double>(m_fYControl));
    return out.Good() ? 1 : 0;
}

int CSplineVertexByFrame::Load(ZivInStream& in, CShapeParent* pParent, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    if (!LoadVertexBase(in, pParent, line, this))
        return 0;
    // Set only after the shared part, because LoadVertexBase puts the base class's name there for
    // its own items.
    in.Context().m_LoadingClass = "CSplineVertexByFrame";
    if (!in.ReadCoordinateItem(line, "$xc$", "$xcontrol$", nullptr, m_fXControl)
        || !in.ReadCoordinateItem(line, "$yc$", "$ycontrol$", nullptr, m_fYControl))
        return 0;
    return 1;
}

int CSplineVertexByFrame::GetScreenXControl(CPoint origin, float zoom) const
{
    // The cast drops the fraction towards zero before the origin is added: a control at 5 with
    // zoom 1.5 is 7.5, which becomes 7, and with origin 100 the result is 107.
    return static_cast<int>(zoom * m_fXControl) + origin.x;
}

int CSplineVertexByFrame::GetScreenYControl(CPoint origin, float zoom) const
{
    return static_cast<int>(zoom * m_fYControl) + origin.y;
}

void CSplineVertexByFrame::SetControlFlaggedToFirstFrame()
{
    // As with the vertex flag, the control's flag must be set before CarrySelection looks for
    // selected controls in the current frame; the second argument picks the controls.
    m_bControlFlagged = 1;
    CarrySelection(1, 1);
}

void CSplineVertexByFrame::SetControlFlaggedToLastFrame()
{
    m_bControlFlagged = 1;
    CarrySelection(0, 1);
}

void CSplineVertexByFrame::SetControlFlaggedInAllFrames()
{
    // Control points have their own pair of flags, so this leaves the selection of the vertices
    // themselves untouched.
    m_bControlFlagged = 0;
    if (m_pVertexParent)
        m_pVertexParent->m_bControlFlagged = 1;
}

void CSplineVertexByFrame::ClearControlFlagged()
{
    m_bControlFlagged = 0;
    // IsControlFlagged also looks at the shared flag, so clearing just the own one would leave the
    // control selected.
    if (m_pVertexParent)
        m_pVertexParent->m_bControlFlagged = 0;
}

void CSplineVertexByFrame::MoveBy(int dx, int dy, float zoom)
{
    m_fXControl += static_cast<float>(dx) / zoom;
    m_fYControl += static_cast<float>(dy) / zoom;
}

void CSplineVertexByFrame::ScaleAbout(float factor, float cx, float cy)
{
    m_fX = m_fX + (m_fX - cx) * (factor - 1.0f);
    m_fY = m_fY + (m_fY - cy) * (factor - 1.0f);
    // The control point is scaled about the same centre as the position, so the curve keeps its
    // form and only its size changes.
    m_fXControl = m_fXControl + (m_fXControl - cx) * (factor - 1.0f);
    m_fYControl = m_fYControl + (m_fYControl - cy) * (factor - 1.0f);
}

void CSplineVertexByFrame::ScaleY(double factor)
{
    m_fY = static_cast<float>(m_fY * factor);
    m_fYControl = static_cast<float>(m_fYControl * factor);
}

void CSplineVertexByFrame::ScaleYAbout(float factor, float cy)
{
    m_fY = m_fY + (m_fY - cy) * (factor - 1.0f);
    m_fYControl = m_fYControl + (m_fYControl - cy) * (factor - 1.0f);
}

void CSplineVertexByFrame::ScaleX(double factor)
{
    m_fX = static_cast<float>(m_fX * factor);
    m_fXControl = static_cast<float>(m_fXControl * factor);
}

// Takes a screen point back to shape coordinates: point.x = 130 with origin 100 and zoom 2 stores
// 15. The subtraction is done in whole pixels before the division by zoom.
void CSplineVertexByFrame::SetControlFromPoint(CPoint point, CPoint origin, float zoom)
{
    m_fXControl = static_cast<float>(point.x - origin.x) / zoom;
    m_fYControl = static_cast<float>(point.y - origin.y) / zoom;
}

CVertexByFrame* CSplineVertexByFrame::Clone() const
{
    CSplineVertexByFrame* p = NewSame();
    // CopyTo knows only the base class, so the control point and its flag are added by hand below.
    // A new field of the curved vertex must be added here and in the Clone of
    // CSplineVertexByFrame2.
    CopyTo(p);
    p->m_fXControl = m_fXControl;
    p->m_fYControl = m_fYControl;
    p->m_bControlFlagged = m_bControlFlagged;
    return p;
}

// Going to a straight vertex drops the control point and its flag; the two floats matter only in
// the other direction. As there, the new vertex parent is set after CopyTo so that it is the one
// that stays.
CVertexByFrame* CSplineVertexByFrame::ConvertKind(CVertexParent* pParent, float, float) const
{
    CLineVertexByFrame* p = new CLineVertexByFrame;
    CopyTo(p);
    p->SetVertexParent(pParent);
    return p;
}

// Repeats the curved vertex's fields and adds the second position and second control point, which
// the inherited Clone would leave out.
CVertexByFrame* CSplineVertexByFrame2::Clone() const
{
    CSplineVertexByFrame2* p = new CSplineVertexByFrame2;
    CopyTo(p);
    p->m_fXControl = m_fXControl;
    p->m_fYControl = m_fYControl;
    p->m_bControlFlagged = m_bControlFlagged;
    p->m_fX2 = m_fX2;
    p->m_fY2 = m_fY2;
    p->m_fXControl2 = m_fXControl2;
    p->m_fYControl2 = m_fYControl2;
    return p;
}
