/*
 * Holds the state of one outline at one key frame as a list of vertices, each tied to a vertex
 * parent in the definition that m_pParent points to. Vertex coordinates are local, and m_fX and
 * m_fY are added to place them in the movie. Measuring and hit testing walk the list in order,
 * each vertex flattening itself from the point where the one before it ended. Interactive
 * transforms read a snapshot and write into this shape, so repeated calls during a drag do not add
 * up. Adding, removing and converting vertices must keep this list and the definition's list in
 * matching order.
 */
#include "model/ShapeWVByFrame.h"
#include "common/Numbers.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "file/ZivTagStream.h"
#include "model/Bezier.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWV.h"
#include "model/Skeleton.h"
#include "model/SpareRoom.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/LargeBlock.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Supplies the run-time class information that DYNAMIC_DOWNCAST uses in CopyTo and
// CloneUnderParent to tell this kind of shape from others.
IMPLEMENT_DYNAMIC(ShapeWVByFrame, ShapeByFrame)

namespace {

constexpr UINT IDS_TOO_MANY_POINTS = 2182;
// Room for one segment (2^depth points at most) past the limit.
constexpr int kOutlineCapacity = kMaxOutlinePoints + (1 << kMaxFlatDepth) + 2;

// Both arrays are shared by every shape, so a count returned by EmitOutline describes the contents
// only until the next walk. The walks compare their count with the limit before each vertex and
// not for each point, so one vertex may still run past kMaxOutlinePoints, and the extra room takes
// that overrun.
PolygonPoint g_OutlinePoints[kOutlineCapacity];
PolygonPointF g_OutlinePointsF[kOutlineCapacity];

// The even-odd crossing rule in integer arithmetic.
BOOL PointInPolygon(const int* xs, const int* ys, int n, int px, int py)
{
    // Each edge that crosses the point's row to the right of the point flips the answer. For the
    // square (0,0), (10,0), (10,10), (0,10) and the point (5,5), only the right edge flips it, so
    // the result is 1. With n equal to 0 the loop does not run and the result is 0.
    BOOL inside = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // The products of two coordinate differences can exceed 32 bits, so the terms are widened
        // first.
        const long long xi = xs[i], yi = ys[i], xj = xs[j], yj = ys[j];
        // The row test takes the lower end of an edge and leaves out the upper one, so a corner
        // shared by two edges is not counted twice and a horizontal edge never counts. Each branch
        // knows the sign of the height difference, which lets the comparison be multiplied out
        // without a division.
        if ((yi <= py && py < yj && (yj - yi) * (px - xi) < (xj - xi) * (py - yi))
            || (yj <= py && py < yi && (xj - xi) * (py - yi) < (yj - yi) * (px - xi)))
            inside = !inside;
    }
    return inside;
}

// Tells whether pt lies within a few pixels of the segment from p1 to p2. Level and upright
// segments use a rectangle, and slanted ones a parallelogram around the segment.
BOOL PairHits(CPoint p1, CPoint p2, CPoint pt)
{
    // PtInRect leaves out the right and bottom edges, so a level segment at y = 10 accepts rows 7
    // to 12. Two equal points also come here and give a rectangle of no width, which no point can
    // hit.
    if (p1.y == p2.y) {
        CRect r(std::min(p1.x, p2.x), p1.y - 3, std::max(p1.x, p2.x), p1.y + 3);
        return r.PtInRect(pt);
    }
    if (p1.x == p2.x) {
        CRect r(p1.x - 3, std::min(p1.y, p2.y), p1.x + 3, std::max(p1.y, p2.y));
        return r.PtInRect(pt);
    }
    // Works out to 5. The band is widened along one axis and not at right angles to the segment,
    // so it needs more than 3: at 45 degrees, 5 along an axis is about 3.5 across.
    const int w = static_cast<int>(3 * 1.5 + 0.5);
    int xs[4];
    int ys[4];
    // A steep segment is widened in x and a shallow one in y, since widening along the segment's
    // own direction would leave the band almost without thickness. From (0,0) to (10,100) the
    // corners are (-5,0), (5,0), (15,100) and (5,100).
    if (std::abs(p1.x - p2.x) < std::abs(p1.y - p2.y)) {
        xs[0] = p1.x - w; ys[0] = p1.y;
        xs[1] = p1.x + w; ys[1] = p1.y;
        xs[2] = p2.x + w; ys[2] = p2.y;
        xs[3] = p2.x - w; ys[3] = p2.y;
    } else {
        xs[0] = p1.x; ys[0] = p1.y - w;
        xs[1] = p1.x; ys[1] = p1.y + w;
        xs[2] = p2.x; ys[2] = p2.y + w;
        xs[3] = p2.x; ys[3] = p2.y - w;
    }
    return PointInPolygon(xs, ys, 4, pt.x, pt.y);
}

// With bFlag the position goes into the translation (g, h) and is then zero.
void FoldPosition(BOOL bFlag, float& px, float& py, float& g, float& h)
{
    if (!bFlag)
        return;
    // g and h are added to a vertex before the zoom and the matrix, whereas px and py shift the
    // finished outline. Folding the position therefore makes it turn and scale with the shape. The
    // zeroing afterwards stops it from being counted twice.
    g += px;
    h += py;
    px = py = 0.0f;
}

} // namespace

PolygonPoint* GetOutlinePointBuffer() { return g_OutlinePoints; }
PolygonPointF* GetOutlinePointBufferF() { return g_OutlinePointsF; }

void ShowTooManyPoints()
{
    // The built-in text stands in when the string resource cannot be loaded, so the message is
    // never blank.
    CString text;
    if (!text.LoadString(IDS_TOO_MANY_POINTS))
        text = "Too many points";
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning);
}

QxPointEditState& QxPointEdit()
{
    // Made at the first call and kept until the program ends, so callers may hold the reference.
    // Every shape sees the same editing state.
    static QxPointEditState state;
    return state;
}

// ---------------------------------------------------------------------------
// Construction

ShapeWVByFrame::ShapeWVByFrame()
    : m_nBorderStyle(0), m_nBorderThickness2(2), m_nDrawnPoints(0), m_fBorderScale(1.0f)
{
}

namespace {

// The looks at the points' flags: each one opened and closed takes a new
// number, so a note is taken in the look it was made in alone.
unsigned s_nFlagsLook = 0;
int s_nFlagsLooksOpen = 0;

} // namespace

// The number moves on at both ends of a look, so a note also lapses when a nested look opens or
// closes. If a note is taken in look 1 and an inner look opens as 2 and closes as 3, the outer
// look is still open but the note no longer matches.
ShapeWVByFrame::CPointFlagsNoted::CPointFlagsNoted()
{
    ++s_nFlagsLook;
    ++s_nFlagsLooksOpen;
}

ShapeWVByFrame::CPointFlagsNoted::~CPointFlagsNoted()
{
    ++s_nFlagsLook;
    --s_nFlagsLooksOpen;
}

void ShapeWVByFrame::NotePointFlags(bool bAnyFlagged)
{
    // Outside a look nothing is recorded, because no number would later tell that the flags had
    // changed.
    if (s_nFlagsLooksOpen <= 0)
        return;
    m_nFlagsNotedIn = s_nFlagsLook;
    m_bNoneFlagged = !bAnyFlagged;
}

bool ShapeWVByFrame::NotedNoneFlagged() const
{
    // True means the points were found unflagged within this very look. False only means that
    // nothing is known, so the caller then has to go through the flags itself.
    return s_nFlagsLooksOpen > 0 && m_nFlagsNotedIn == s_nFlagsLook && m_bNoneFlagged;
}

ShapeWVByFrame::~ShapeWVByFrame()
{
    // Both lists own their vertices: the second one holds clones made by SimplifyCurve, not the
    // vertices of the first, so nothing is destroyed twice.
    DeleteVertices();
    DeleteSimplifiedVertices();
}

namespace {
using ShapeWVByFrameRoom = QxSpareRoom<sizeof(ShapeWVByFrame), 256>;
} // namespace

// Storage for these objects comes from a shared pool. It must go back through the matching
// operator delete, which hands Give the same size that Take was asked for.
void* ShapeWVByFrame::operator new(std::size_t size)
{
    return ShapeWVByFrameRoom::Take(size);
}

void ShapeWVByFrame::operator delete(void* p, std::size_t size) noexcept
{
    ShapeWVByFrameRoom::Give(p, size);
}

// ---------------------------------------------------------------------------
// Lists

int ShapeWVByFrame::FindVertex(CVertexByFrame* pVertex) const
{
    // A null argument matches the first empty entry here, while IndexOfVertex answers -1 for null.
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        if (m_Vertices.GetAt(i) == pVertex)
            return i;
    }
    return -1;
}

float ShapeWVByFrame::GetScaledBorderWidth() const
{
    return static_cast<float>(m_nBorderThickness) * m_fBorderScale;
}

void ShapeWVByFrame::AddVertex(CVertexByFrame* pVertex)
{
    // Puts the vertex into the first empty entry, or at the end if there is none. No entry below
    // m_nVerticesFilledBefore is empty, so the search starts there and filling a long reserved
    // list takes one pass in all. With entries a, empty, empty and the mark at 1, the vertex goes
    // to entry 1 and the mark moves to 2.
    const int count = m_Vertices.GetSize();
    // The mark can be ahead of the list, since ReserveOutline sets it before the room grows the
    // list, so it is limited to the present count.
    for (int i = std::min(m_nVerticesFilledBefore, count); i < count; ++i) {
        if (m_Vertices.GetAt(i) == nullptr) {
            m_Vertices.SetAt(i, pVertex);
            // A null argument leaves the entry empty, so the mark must not move past it.
            m_nVerticesFilledBefore = pVertex ? i + 1 : i;
            return;
        }
    }
    m_Vertices.Add(pVertex);
    m_nVerticesFilledBefore = pVertex ? count + 1 : count;
}

void ShapeWVByFrame::SetVertexCount(int count)
{
    if (count >= 0) {
        m_Vertices.SetSize(count);
        // Only shrinking needs to lower the mark. When the list grows, the mark stays below the
        // new entries, so AddVertex still looks at them.
        m_nVerticesFilledBefore = std::min(m_nVerticesFilledBefore, count);
    }
}

void ShapeWVByFrame::ResetVertexList(int count)
{
    if (count < 0)
        return;
    m_Vertices.SetSize(count);
    // The entries are overwritten without deleting what they pointed to, so the caller must
    // already have destroyed those vertices or taken them over.
    for (int i = 0; i < count; ++i)
        m_Vertices.SetAt(i, nullptr);
    m_nVerticesFilledBefore = 0;
}

void ShapeWVByFrame::SetVertexAt(int index, CVertexByFrame* pVertex)
{
    if (index >= 0 && index < m_Vertices.GetSize()) {
        m_Vertices.SetAt(index, pVertex);
        // Emptying an entry has to pull the mark back to it, or AddVertex would pass it by.
        // Filling one needs no change, because a mark that is too low only costs a longer search.
        // The vertex that was in the entry is not deleted; ReplaceVertexOfParent, for one, deletes
        // it itself.
        if (pVertex == nullptr)
            m_nVerticesFilledBefore = std::min(m_nVerticesFilledBefore, index);
    }
}

void ShapeWVByFrame::PutVertexAt(int index, CVertexByFrame* pVertex)
{
    SetVertexAt(index, pVertex);
}

void ShapeWVByFrame::DeleteVertices()
{
    // Read straight from the list's entries: every vertex of every frame
    // goes this way when a project closes.
    CVertexByFrame::DestroyEach(m_Vertices.GetData(), m_Vertices.GetSize());
    m_Vertices.RemoveAll();
    m_nVerticesFilledBefore = 0;
}

void ShapeWVByFrame::DeleteSimplifiedVertices()
{
    CVertexByFrame::DestroyEach(m_SimplifiedVertices.GetData(), m_SimplifiedVertices.GetSize());
    m_SimplifiedVertices.RemoveAll();
}

void ShapeWVByFrame::TouchVertices()
{
    for (int i = m_Vertices.GetSize() - 1; i >= 0; --i)
        (void)m_Vertices.GetAt(i);
}

void ShapeWVByFrame::RemoveIfEmpty(CKeyFrame* pFrame)
{
    // Empty entries count towards the size, so a shape whose vertices are reserved but not yet
    // filled in stays in the frame.
    if (m_Vertices.GetSize() == 0 && pFrame)
        pFrame->RemoveShape(this);
}

CVertexByFrame* ShapeWVByFrame::GetVertex(int index) const
{
    // Null stands for an index out of range as well as for an empty entry. Callers rely on this
    // when they ask for entry n - 1 of an empty list.
    if (index < 0 || index >= m_Vertices.GetSize())
        return nullptr;
    return m_Vertices.GetAt(index);
}

CVertexByFrame* ShapeWVByFrame::GetSimplifiedVertex(int index) const
{
    if (index < 0 || index >= m_SimplifiedVertices.GetSize())
        return nullptr;
    return m_SimplifiedVertices.GetAt(index);
}

CVertexByFrame* ShapeWVByFrame::FindVertexByParent(CVertexParent* pVertexParent) const
{
    // A null parent matches the first vertex that has no parent, so callers that mean a real
    // parent check it beforehand, as SyncVerticesWithParent does.
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (v && v->GetVertexParent() == pVertexParent)
            return v;
    }
    return nullptr;
}

void ShapeWVByFrame::CloseOutline()
{
    // The flag belongs to the definition, so closing the outline here closes it for each shape
    // that shares this definition.
    if (m_pParent)
        m_pParent->m_bClosed = 1;
}

void ShapeWVByFrame::OpenOutline()
{
    if (m_pParent)
        m_pParent->m_bClosed = 0;
}

// ---------------------------------------------------------------------------
// Copying

void ShapeWVByFrame::CopyTo(ShapeByFrame* pTarget)
{
    ShapeByFrame::CopyTo(pTarget);
    // A target of another kind keeps what the base class copied and receives no vertices.
    ShapeWVByFrame* pShape = DYNAMIC_DOWNCAST(ShapeWVByFrame, pTarget);
    if (pShape == nullptr)
        return;
    pShape->m_fBorderScale = m_fBorderScale;
    pShape->m_nBorderStyle = m_nBorderStyle;
    pShape->m_nBorderThickness2 = m_nBorderThickness2;
    const int n = m_Vertices.GetSize();
    if (n > 0) {
        // Entries of the target are overwritten, not deleted, so the target is expected to come
        // with an empty vertex list. If this shape has no vertices, the target's list is left as
        // it is.
        pShape->m_Vertices.SetSize(n);
        for (int i = 0; i < n; ++i) {
            CVertexByFrame* v = m_Vertices.GetAt(i);
            // A clone still refers to the same vertex parent as its source. CloneUnderParent
            // builds on this when it moves the copy to another definition.
            pShape->m_Vertices.SetAt(i, v ? v->Clone() : nullptr);
        }
        // Empty entries are copied as empty, so the mark starts from the beginning again and the
        // first AddVertex finds the real position.
        pShape->m_nVerticesFilledBefore = 0;
    }
}

ShapeByFrame* ShapeWVByFrame::CloneUnderParent(CShapeParent* pParent)
{
    // Makes a copy that no longer shares the definition: the shape is cloned first, then each
    // vertex's parent is cloned into pParent and the vertex is moved over to that clone. The smart
    // pointer frees the half-made copy if a step throws.
    std::unique_ptr<ShapeByFrame> pMade(CloneWithoutBones());
    ShapeWVByFrame* pCopy = DYNAMIC_DOWNCAST(ShapeWVByFrame, pMade.get());
    // Without a new definition the plain clone is returned, its vertices still tied to the old
    // vertex parents.
    if (pCopy == nullptr || pParent == nullptr)
        return pMade.release();
    pCopy->SetParent(pParent);
    pCopy->m_fBorderScale = m_fBorderScale;
    pCopy->m_nBorderStyle = m_nBorderStyle;
    pCopy->m_nBorderThickness2 = m_nBorderThickness2;
    for (int i = 0; i < pCopy->m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = pCopy->m_Vertices.GetAt(i);
        CVertexParent* pOld = v ? v->GetVertexParent() : nullptr;
        if (!pOld)
            continue;
        // The new definition takes the clone before the vertex leaves the
        // old one.
        std::unique_ptr<CVertexParent> pNew(pOld->Clone());
        CVertexParent* pClone = pNew.get();
        pParent->AddVertexParent(pClone);
        // Ownership passes only once the definition's list has taken the clone. Releasing it
        // earlier would leak it if adding to the list threw.
        pNew.release();
        pOld->Release();
        v->SetVertexParent(pClone);
        // The count is started afresh after the vertex has been attached, so whatever the clone
        // brought along is dropped and this one vertex is what gets counted.
        pClone->ResetRefCount();
        pClone->AddRef();
    }
    return pMade.release();
}

// ---------------------------------------------------------------------------
// Geometry

int ShapeWVByFrame::EmitOutline(int depth, CPoint start, CPoint origin, CPoint offset, float zoom, float c,
                                float d, float e, float f, float g, float h, BOOL bControlPolygon)
{
    // Writes the whole outline into the shared buffer and returns the number of points. A vertex
    // (X, Y), after g and h are added and the zoom applied, lands at x = c*X + f*Y and y = e*X +
    // d*Y, plus origin and offset. Empty entries are passed over.
    PolygonPoint* buffer = GetOutlinePointBuffer();
    int count = 0;
    // Handed on from vertex to vertex as the point where the next one begins. The given start
    // therefore matters when the first vertex is a curve, which needs to know where it comes from.
    CPoint current = start;
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v)
            continue;
        // An outline that is too long is cut and reported, not refused, so callers still get the
        // points gathered so far.
        if (count >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        if (bControlPolygon)
            v->AddOutlinePoints(depth, current, origin, offset, 1, zoom, buffer, count, c, d, e, f, g, h);
        else
            v->AddPolygonPoints(depth, current, origin, offset, 1, zoom, buffer, count, c, d, e, f, g, h);
    }
    return count;
}

namespace {
// The box of points running from left to right and top to bottom, widened by
// one on each side of an empty dimension; no points give an empty box.
CRect WidenedOutlineBox(int count, int left, int top, int right, int bottom)
{
    if (count == 0)
        return CRect(0, 0, 0, 0);
    // A rectangle without width or height counts as empty, and a level or upright line would then
    // have no box to hit or repaint. A single point at (5,7) gives the box from (4,6) to (6,8).
    if (left == right) {
        --left;
        ++right;
    }
    if (top == bottom) {
        --top;
        ++bottom;
    }
    return CRect(left, top, right, bottom);
}
} // namespace

CRect ShapeWVByFrame::BoxOfPoints(int count)
{
    const PolygonPoint* buffer = GetOutlinePointBuffer();
    // The starting values are the wrong way round, so the first point replaces them all. They
    // never get out for a count of 0, since WidenedOutlineBox looks at the count first. Right and
    // bottom are the greatest coordinates themselves, not one past them.
    int left = 2147483647, top = 2147483647, right = -2147483647, bottom = -2147483647;
    for (int i = 0; i < count; ++i) {
        left = std::min(left, buffer[i].x);
        right = std::max(right, buffer[i].x);
        top = std::min(top, buffer[i].y);
        bottom = std::max(bottom, buffer[i].y);
    }
    return WidenedOutlineBox(count, left, top, right, bottom);
}

CRect ShapeWVByFrame::BoxOfOutline(CPoint start, CPoint origin, CPoint offset, float zoom, float c, float d,
                                   float e, float f, float g, float h)
{
    // Gives the box that EmitOutline and BoxOfPoints would give together, but keeps a running
    // least and greatest and leaves the shared buffer untouched unless the outline passes the
    // limit.
    int count = 0;
    int left = 2147483647, top = 2147483647, right = -2147483647, bottom = -2147483647;
    CPoint current = start;
    // The line vertices' terms in doubles, as their rounding takes them.
    const double zoomD = zoom, cD = c, dD = d, eD = e, fD = f, gD = g, hD = h;
    const double originX = origin.x, originY = origin.y, offsetX = offset.x, offsetY = offset.y;
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v)
            continue;
        // An outline past the limit is cut with the message: the walk of the
        // buffer does both.
        if (count >= kMaxOutlinePoints)
            return BoxOfPoints(EmitOutline(3, start, origin, offset, zoom, c, d, e, f, g, h, 0));
        // A plain line vertex gives its end point, rounded as its
        // AddPolygonPoints rounds it (the same sums in the same order, at a
        // factor of one); a repaint's gradient fills ask this of every
        // selected outline.
        if (typeid(*v) == typeid(CLineVertexByFrame)) {
            // With the vertex at (10,20), zoom 2, no turning and origin (5,5), u is 20 and w is
            // 40, so the point is (25,45). Any change to the rounding or to the order of these
            // sums has to be made in the line vertex's own method as well, or the box will no
            // longer fit the drawn outline.
            const double u = (static_cast<double>(v->m_fX) + gD) * zoomD;
            const double w = (static_cast<double>(v->m_fY) + hD) * zoomD;
            const int x = QxSnap(cD * u + fD * w + originX + offsetX);
            const int y = QxSnap(eD * u + dD * w + originY + offsetY);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // Kept up to date although a line vertex does not need it, because a curve that
            // follows starts from here.
            current = CPoint(x, y);
            ++count;
            continue;
        }
        // Any other vertex gives its end point, or a curve's flattened
        // points: as many as one flattening holds.
        PolygonPoint points[kFlatBufferSize];
        // Starts from zero for each vertex, so the small local buffer only has to hold one
        // flattening. The running total is kept in count.
        int n = 0;
        v->AddPolygonPoints(3, current, origin, offset, 1, zoom, points, n, c, d, e, f, g, h);
        for (int k = 0; k < n; ++k) {
            left = std::min(left, points[k].x);
            right = std::max(right, points[k].x);
            top = std::min(top, points[k].y);
            bottom = std::max(bottom, points[k].y);
        }
        count += n;
    }
    return WidenedOutlineBox(count, left, top, right, bottom);
}

CRect& ShapeWVByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                 float f, float g, float h, BOOL bFlag)
{
    CVertexByFrame* v0 = GetVertex(0);
    if (v0 == nullptr) {
        rect.SetRect(0, 0, 0, 0);
        return rect;
    }
    // Copies of the position, since FoldPosition may clear them and the shape itself must not
    // change. The parameters g and h are by-value copies too.
    float px = m_fX, py = m_fY;
    FoldPosition(bFlag, px, py, g, h);
    // The offset is cut to whole pixels towards zero, while the vertices are rounded later: a
    // position of 3.7 at zoom 2 gives 7. The hit tests cut it the same way, so the box and the
    // handles agree.
    const CPoint offset(static_cast<int>(zoom * px), static_cast<int>(zoom * py));
    // The offset above uses the zoom alone and the vertices use zoom times scale, so scale
    // enlarges the shape about its own position without moving that position.
    const float s = zoom * scale;
    const double X = (static_cast<double>(v0->GetX()) + g) * s;
    const double Y = (static_cast<double>(v0->GetY()) + h) * s;
    const CPoint start(QxSnap(origin.x + c * X + f * Y + offset.x), QxSnap(origin.y + e * X + d * Y + offset.y));
    rect = BoxOfOutline(start, origin, offset, s, c, d, e, f, g, h);
    return rect;
}

CRect& ShapeWVByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                        float e, float f, float g, float h, BOOL bFlag)
{
    CVertexByFrame* v0 = GetVertex(0);
    if (v0 == nullptr) {
        rect.SetRect(0, 0, 0, 0);
        return rect;
    }
    float px = m_fX, py = m_fY;
    FoldPosition(bFlag, px, py, g, h);
    const CPoint offset(static_cast<int>(zoom * px), static_cast<int>(zoom * py));
    const float s = zoom * scale;
    // The last argument picks AddOutlinePoints instead of the flattened curve. The points pass
    // through the shared buffer, so BoxOfPoints has to read them at once.
    rect = BoxOfPoints(EmitOutline(3, CPoint(0, 0), origin, offset, s, c, d, e, f, g, h, 1));
    return rect;
}

void ShapeWVByFrame::GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                                float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag)
{
    CVertexByFrame* v0 = GetVertex(0);
    if (v0 == nullptr) {
        left = top = right = bottom = 0.0f;
        return;
    }
    float px = m_fX, py = m_fY;
    FoldPosition(bFlag, px, py, g, h);
    // Unlike GetBounds, the position is not cut to whole pixels. The result is not widened either,
    // so an upright line comes back with left equal to right.
    const float ox = static_cast<float>(origin.x) + zoom * px;
    const float oy = static_cast<float>(origin.y) + zoom * py;
    const float s = zoom * scale;
    const double X = (static_cast<double>(v0->GetX()) + g) * s;
    const double Y = (static_cast<double>(v0->GetY()) + h) * s;
    float curX = static_cast<float>(ox + c * X + f * Y);
    float curY = static_cast<float>(oy + e * X + d * Y);
    PolygonPointF* buffer = GetOutlinePointBufferF();
    int count = 0;
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v)
            continue;
        if (count >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        v->AddPolygonPointsF(3, curX, curY, ox, oy, CPoint(0, 0), 1, s, buffer, count, c, d, e, f, g, h);
    }
    left = top = 2147483648.0f;
    right = bottom = -2147483648.0f;
    for (int i = 0; i < count; ++i) {
        left = std::min(left, buffer[i].x);
        right = std::max(right, buffer[i].x);
        top = std::min(top, buffer[i].y);
        bottom = std::max(bottom, buffer[i].y);
    }
}

BOOL ShapeWVByFrame::GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                     float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx, int cy)
{
    // Fields not set here, such as the matrix and the extra shift, keep the record's own initial
    // values. Only the box is copied back; the moved position that the record also returns is
    // dropped.
    EffectBoundsRecord record;
    record.origin = origin;
    record.zoom = zoom;
    record.fScale = fScale;
    record.fScaleX = fScaleX;
    record.fScaleY = fScaleY;
    record.fSkew0 = fSkew0;
    record.fSkew1 = fSkew1;
    record.n1 = n1;
    record.n2 = n2;
    record.cx = cx;
    record.cy = cy;
    record.tx = m_fX;
    record.ty = m_fY;
    BOOL result = GetEffectBoundsTransformed(record);
    rect = record.rect;
    return result;
}

BOOL ShapeWVByFrame::GetEffectBoundsTransformed(EffectBoundsRecord& r)
{
    if (GetVertex(0) == nullptr) {
        r.rect.SetRect(0, 0, 0, 0);
        return 0;
    }
    float scale = 1.0f, sx = 1.0f, sy = 1.0f, sk0 = 0.0f, sk1 = 0.0f;
    // The record's position and shift go in as starting values, and the effect may change them.
    // The results are written back to the record at the end.
    float x = r.tx, y = r.ty, dx = r.dx, dy = r.dy;
    CShapeParent* p = m_pParent;
    GetEffectValues(&scale, &sx, &sy, &sk0, &sk1, &x, &y, &dx, &dy, p, p ? p->GetTransitionCount() : 0,
                    p ? p->GetSpinRotateCount() : 0, r.fScale, r.fScaleX, r.fScaleY, r.fSkew0, r.fSkew1, r.n1, r.n2,
                    r.cx, r.cy);
    const float s = r.zoom * scale * r.scale;
    // Here the position is multiplied by the effect's scale too, so a growing effect also moves
    // the shape away from the origin. GetBounds, in contrast, leaves its scale out of the offset.
    const CPoint offset(static_cast<int>(s * x), static_cast<int>(s * y));
    // The record's matrix applied after the effect matrix.
    const float c = r.m11 * sx + r.m12 * sk0;
    // c and f make up the row for x, e and d the row for y. With a quarter turn in the record (m11
    // = 0, m12 = -1, m21 = 1, m22 = 0) and an effect of sx = 2, sy = 3 without skew, c = 0, f =
    // -3, e = 2 and d = 0. The point (1,0) is first stretched to (2,0) and then turned to (0,2).
    const float f = r.m11 * sk1 + r.m12 * sy;
    const float e = r.m21 * sx + r.m22 * sk0;
    const float d = r.m21 * sk1 + r.m22 * sy;
    CVertexByFrame* v0 = GetVertex(0);
    const double X = (static_cast<double>(v0->GetX()) + dx) * s;
    const double Y = (static_cast<double>(v0->GetY()) + dy) * s;
    const CPoint start(QxSnap(r.origin.x + c * X + f * Y + offset.x), QxSnap(r.origin.y + e * X + d * Y + offset.y));
    r.rect = BoxOfOutline(start, r.origin, offset, s, c, d, e, f, dx, dy);
    // The record's zoom is an input that comes back holding the effect's scale, so a caller must
    // set it again before using the record a second time.
    r.zoom = scale;
    r.tx = x;
    r.ty = y;
    r.dx = dx;
    r.dy = dy;
    // Tells whether the effect changes the scale, not whether the box is usable. An outline
    // without a first vertex gives 0 as well, with an empty box.
    return scale != 1.0f;
}

BOOL ShapeWVByFrame::GetEffectControlBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                            float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx,
                                            int cy)
{
    if (GetVertex(0) == nullptr) {
        rect.SetRect(0, 0, 0, 0);
        return 0;
    }
    float scale = 1.0f, sx = 1.0f, sy = 1.0f, sk0 = 0.0f, sk1 = 0.0f;
    float x = m_fX, y = m_fY, dx = 0.0f, dy = 0.0f;
    CShapeParent* p = m_pParent;
    GetEffectValues(&scale, &sx, &sy, &sk0, &sk1, &x, &y, &dx, &dy, p, p ? p->GetTransitionCount() : 0,
                    p ? p->GetSpinRotateCount() : 0, fScale, fScaleX, fScaleY, fSkew0, fSkew1, n1, n2, cx, cy);
    const float s = zoom * scale;
    const CPoint offset(static_cast<int>(s * x), static_cast<int>(s * y));
    // With no outer matrix the effect's values serve directly: sx and sy as c and d, the two skews
    // as e and f. This is what GetEffectBoundsTransformed works out when the record's matrix is
    // the identity.
    rect = BoxOfPoints(EmitOutline(3, CPoint(0, 0), origin, offset, s, sx, sy, sk0, sk1, dx, dy, 1));
    return scale != 1.0f;
}

BOOL ShapeWVByFrame::ContainsPoint(CPoint point, CPoint origin, float zoom)
{
    // An outline without a fill has no inside, so only its border can be hit.
    if (!IsFilled())
        return HitSegment(point, origin, zoom) >= 0;
    const int n = m_Vertices.GetSize();
    // The walk starts at the last vertex, so a curve at vertex 0 is flattened from the outline's
    // end and closes it properly. An empty list gives null here and therefore no hit.
    CVertexByFrame* pLast = GetVertex(n - 1);
    if (pLast == nullptr)
        return 0;
    const CPoint offset(static_cast<int>(zoom * m_fX), static_cast<int>(zoom * m_fY));
    const CPoint start(pLast->GetScaledX(origin, zoom) + offset.x, pLast->GetScaledY(origin, zoom) + offset.y);
    const int count = EmitOutline(3, start, origin, offset, zoom, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const PolygonPoint* buffer = GetOutlinePointBuffer();
    // PointInPolygon takes the coordinates as two separate arrays, so the points are copied out of
    // the shared buffer.
    std::vector<int> xs(static_cast<size_t>(count));
    std::vector<int> ys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        xs[static_cast<size_t>(i)] = buffer[i].x;
        ys[static_cast<size_t>(i)] = buffer[i].y;
    }
    return count > 0 && PointInPolygon(xs.data(), ys.data(), count, point.x, point.y);
}

// Returns the index of the vertex that ends the segment under the point, 0 for the closing
// segment, or -1. InsertVertexAt reads its index the same way, with 0 meaning between the last
// vertex and the first.
int ShapeWVByFrame::HitSegment(CPoint point, CPoint origin, float zoom)
{
    const int n = m_Vertices.GetSize();
    CVertexByFrame* pLast = GetVertex(n - 1);
    if (pLast == nullptr)
        return -1;
    CRect bounds;
    // A cheap check that turns away points far from the outline before each segment is tested. The
    // box is widened because the border may be hit from slightly outside it.
    GetBounds(bounds, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    bounds.InflateRect(3, 3);
    if (!bounds.PtInRect(point))
        return -1;
    const CPoint offset(static_cast<int>(zoom * m_fX), static_cast<int>(zoom * m_fY));
    CPoint current(pLast->GetScaledX(origin, zoom) + offset.x, pLast->GetScaledY(origin, zoom) + offset.y);
    PolygonPoint* buffer = GetOutlinePointBuffer();
    const BOOL bClosed = IsClosed();
    CPoint previous = current;
    int total = 0;
    // The loop runs one step further than the list and comes back to vertex 0 for the closing
    // segment. In a closed triangle, i = 1 and i = 2 test the segments that end at those vertices
    // and i = 3 tests the way back, which is returned as 0.
    for (int i = 0; i <= n; ++i) {
        if (i == n && !bClosed)
            break;
        CVertexByFrame* v = GetVertex(i == n ? 0 : i);
        if (!v)
            continue;
        if (total >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        // Each vertex writes from the start of the buffer again, since its points are tested right
        // away. The total is counted apart so that the limit still covers the whole outline.
        int count = 0;
        v->AddPolygonPoints(3, current, origin, offset, 1, zoom, buffer, count, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f);
        total += count;
        for (int k = 0; k < count; ++k) {
            // A curve yields several short segments, and a hit on one of them counts as a hit on
            // the vertex that ends the curve. At i = 0 the points only bring previous up to vertex
            // 0.
            const CPoint p(buffer[k].x, buffer[k].y);
            // The segment that ends at vertex 0 is the closing one: tested
            // only as the last segment of a closed outline.
            if (i > 0 && PairHits(previous, p, point))
                return i == n ? 0 : i;
            previous = p;
        }
    }
    return -1;
}

namespace {

// The index of the first vertex for which test holds, or -1.
template <typename Vertices, typename Test>
int FirstVertexWhere(const Vertices& vertices, Test test)
{
    for (int i = 0; i < vertices.GetSize(); ++i) {
        CVertexByFrame* v = vertices.GetAt(i);
        if (v && test(v))
            return i;
    }
    return -1;
}

} // namespace

int ShapeWVByFrame::HitVertex(CPoint point, CPoint origin, float zoom)
{
    const int ox = static_cast<int>(zoom * m_fX);
    const int oy = static_cast<int>(zoom * m_fY);
    // Where handles overlap, the vertex that comes first in the list wins.
    return FirstVertexWhere(m_Vertices,
                            [&](CVertexByFrame* v) { return v->HitTestHandle(point, ox, oy, origin, zoom, 0); });
}

int ShapeWVByFrame::HitControlPoint(CPoint point, CPoint origin, float zoom)
{
    const int ox = static_cast<int>(zoom * m_fX);
    const int oy = static_cast<int>(zoom * m_fY);
    return FirstVertexWhere(m_Vertices,
                            [&](CVertexByFrame* v) { return v->HitTestControl(point, ox, oy, origin, zoom, 0); });
}

namespace {

// The least and greatest of one coordinate over the vertices, never an empty range.
template <typename Vertices, typename Coordinate>
void VertexExtent(const Vertices& vertices, Coordinate coordinate, float& least, float& greatest)
{
    // The starting values also limit what can be found: coordinates are expected to lie between
    // -50000 and 50000. With no vertices they are returned unchanged, with least above greatest.
    least = 50000.0f;
    greatest = -50000.0f;
    for (int i = 0; i < vertices.GetSize(); ++i) {
        CVertexByFrame* v = vertices.GetAt(i);
        if (!v)
            continue;
        least = std::min(least, coordinate(v));
        greatest = std::max(greatest, coordinate(v));
    }
    // Callers can divide by the range, as a single value is spread out: if all vertices lie at 7,
    // the result is 6 to 8.
    if (least == greatest) {
        least -= 1.0f;
        greatest += 1.0f;
    }
}

} // namespace

void ShapeWVByFrame::GetXExtent(float& least, float& greatest)
{
    VertexExtent(m_Vertices, [this](CVertexByFrame* v) { return v->GetX() + m_fX; }, least, greatest);
}

void ShapeWVByFrame::GetYExtent(float& least, float& greatest)
{
    VertexExtent(m_Vertices, [this](CVertexByFrame* v) { return v->GetY() + m_fY; }, least, greatest);
}

// ---------------------------------------------------------------------------
// Adding vertices

void ShapeWVByFrame::AddCurveVertex(float x, float y, float cx, float cy, BOOL bRestart)
{
    // Without a definition there is nowhere to put the vertex parent, so nothing is added.
    if (!m_pParent)
        return;
    auto pNewParent = std::make_unique<CSplineVertexParent>(bRestart);
    CSplineVertexParent* pVP = pNewParent.get();
    // The vertex parent goes into the definition and the vertex into this list, one of each per
    // call. That keeps the two lists in the same order, which RemoveLastVertex needs when it
    // removes by index.
    m_pParent->AddVertexParent(pVP);
    pNewParent.release();
    auto pNew = std::make_unique<CSplineVertexByFrame>(pVP);
    CSplineVertexByFrame* v = pNew.get();
    AddVertex(v);
    pNew.release();
    // The coordinates are stored as given, so they must already be local to the shape. No origin
    // or zoom is taken into account, unlike in the methods that receive them.
    v->SetX(x);
    v->SetY(y);
    v->SetXControl(cx);
    v->SetYControl(cy);
    ++m_nDrawnPoints;
}

void ShapeWVByFrame::AddLineVertex(float x, float y, BOOL bRestart)
{
    if (!m_pParent)
        return;
    // The definition owns its vertex parent once it took it, the shape its
    // vertex.
    auto pNewParent = std::make_unique<CLineVertexParent>(bRestart);
    CLineVertexParent* pVP = pNewParent.get();
    m_pParent->AddVertexParent(pVP);
    pNewParent.release();
    auto pNew = std::make_unique<CLineVertexByFrame>(pVP);
    CLineVertexByFrame* v = pNew.get();
    AddVertex(v);
    pNew.release();
    v->SetX(x);
    v->SetY(y);
    ++m_nDrawnPoints;
}

namespace {

// The objects of an outline made whole take one run of a block, each vertex
// parent followed by its vertex, as they would one by one.
constexpr std::size_t kOutlineLineBytes
    = QxVertexBlock::Rounded(sizeof(CLineVertexParent)) + QxVertexBlock::Rounded(sizeof(CLineVertexByFrame));
// These sizes must be rounded just as QxOutlineRoom::Put steps through the run. If the two
// differed, the last objects would be built past its end.
constexpr std::size_t kOutlineCurveBytes
    = QxVertexBlock::Rounded(sizeof(CSplineVertexParent)) + QxVertexBlock::Rounded(sizeof(CSplineVertexByFrame));
// The run of an outline of at least this many bytes has its pages made when
// it is taken (see ReserveOutline).
constexpr std::size_t kOutlineBytesMadeAtOnce = 16 * 1024;

} // namespace

// Does the growing that ReserveOutline put off when it was called with bGrowAtPut. It runs at the
// first Put, and turns an allocation failure into a plain false.
bool QxOutlineRoom::Grow() noexcept
{
    // Nothing has been placed yet, so the places left are the whole outline.
    const int count = m_nLines + m_nCurves;
    try {
        m_pShape->m_Vertices.SetSize(count);
    } catch (...) {
        return false;
    }
    CVertexParent** pParents = nullptr;
    try {
        pParents = m_pDefinition->AppendEntries(count);
    } catch (...) {
    }
    // If the definition cannot grow, the vertex list is emptied again, so the two lists do not end
    // up with different lengths.
    if (!pParents) {
        m_pShape->m_Vertices.SetSize(0);
        return false;
    }
    m_pVertices = m_pShape->m_Vertices.GetData();
    m_pParents = pParents;
    // Cleared pointers mark the lists as grown, so later calls of Put go straight to building.
    m_pShape = nullptr;
    m_pDefinition = nullptr;
    return true;
}

void QxOutlineRoom::GiveBack() noexcept
{
    const int left = Left();
    // Each vertex took two objects of the run, itself and its parent, so three places left unused
    // mean six releases. The block counts objects, and without these it would go on waiting for
    // ones that were never built.
    for (int i = 0; i < 2 * left; ++i)
        QxVertexBlock::Release(m_pRun);
    m_nLines = m_nCurves = 0;
}

// Builds the next count vertices with their parents in the reserved run and enters them in both
// lists. It may be called several times, each call carrying on where the last one stopped.
bool QxOutlineRoom::Put(const QxOutlineVertex* pOutline, int count)
{
    if (m_pShape && !Grow())
        return false;
    char* pRun = m_pRun;
    // Builds an object at the current place in the run and moves on by its rounded size, which
    // keeps the next one aligned. The kind is passed as an empty tag because the call itself
    // cannot name the template type.
    const auto make = [&pRun](auto kind, auto... args) {
        using T = typename decltype(kind)::type;
        T* p = ::new (pRun) T(args...);
        pRun += QxVertexBlock::Rounded(sizeof(T));
        return p;
    };
    int i = 0;
    for (; i < count; ++i) {
        const QxOutlineVertex& v = pOutline[i];
        CVertexByFrame* pVertex;
        if (v.bCurve) {
            // The run was measured for exact numbers of curves and lines, so building stops at the
            // first vertex whose kind has no place left. One more would be written past the end of
            // the run.
            if (m_nCurves == 0)
                break;
            --m_nCurves;
            auto* pParent = make(std::type_identity<CSplineVertexParent>(), static_cast<BOOL>(v.bRestart));
            auto* pCurve = make(std::type_identity<CSplineVertexByFrame>(), pParent);
            pCurve->SetXControl(v.cx);
            pCurve->SetYControl(v.cy);
            m_pParents[i] = pParent;
            pVertex = pCurve;
        } else {
            if (m_nLines == 0)
                break;
            --m_nLines;
            auto* pParent = make(std::type_identity<CLineVertexParent>(), static_cast<BOOL>(v.bRestart));
            pVertex = make(std::type_identity<CLineVertexByFrame>(), pParent);
            m_pParents[i] = pParent;
        }
        pVertex->SetX(v.x);
        pVertex->SetY(v.y);
        m_pVertices[i] = pVertex;
    }
    // All three positions move on by the number really built, so the next call can count its own
    // vertices from 0 again.
    m_pRun = pRun;
    m_pParents += i;
    m_pVertices += i;
    return true;
}

std::size_t ShapeWVByFrame::OutlineBytes(int count, int curves)
{
    // For 5 vertices of which 2 are curves, this is two curve pairs and three line pairs, a pair
    // being a vertex parent and its vertex. The caller must make sure that curves does not exceed
    // count, or the subtraction would wrap to a huge size.
    return static_cast<std::size_t>(curves) * kOutlineCurveBytes
           + static_cast<std::size_t>(count - curves) * kOutlineLineBytes;
}

// Takes memory and list entries for a whole outline at once and describes them in room. False
// means that the caller has to add the vertices one by one, as AppendOutline does. On success the
// entries count as filled already, so the places must really be filled through room.
bool ShapeWVByFrame::ReserveOutline(int count, int curves, QxOutlineRoom& room, QxVertexBlock* pRuns,
                                    bool bGrowAtPut)
{
    if (!m_pParent || count <= 0 || curves < 0 || curves > count)
        return false;
    // Appending many entries in one step is something only this kind of definition offers.
    auto* pDefinition = DYNAMIC_DOWNCAST(ShapeWV, m_pParent);
    if (!pDefinition)
        return false;
    // Only where both lists would take the vertices at their ends.
    const int first = m_Vertices.GetSize();
    // AddVertex would fill an empty entry first, while the run goes to the end. With a gap in the
    // list the two ways would give different orders, so the quick one is refused.
    for (int i = std::min(m_nVerticesFilledBefore, first); i < first; ++i)
        if (m_Vertices.GetAt(i) == nullptr)
            return false;
    const auto objects = 2 * static_cast<std::size_t>(count);
    const std::size_t bytes = OutlineBytes(count, curves);
    // A block supplied by the caller is tried first. If there is none, or it cannot give the run,
    // the run is taken from a block made here.
    char* pRun = pRuns ? static_cast<char*>(pRuns->TakeRunHere(bytes, objects)) : nullptr;
    if (!pRun) {
        const QxVertexBlock block(count);
        pRun = static_cast<char*>(QxVertexBlock::TakeRun(bytes, objects));
        // A long outline (a shape record of a movie) fills a block of its
        // own, most of it memory new to the process in a first import: its
        // pages made in one call cost a fifth less than a fault at each.
        if (pRun && bytes >= kOutlineBytesMadeAtOnce)
            QxMakePages(pRun, bytes);
    }
    if (!pRun)
        return false;
    // Growing can be put off only while both lists are empty, because the later Grow sets the size
    // to this outline alone.
    if (bGrowAtPut && first == 0 && pDefinition->GetVertexParentCount() == 0) {
        room = QxOutlineRoom();
        room.m_pRun = pRun;
        room.m_nCurves = curves;
        room.m_nLines = count - curves;
        room.m_pShape = this;
        room.m_pDefinition = pDefinition;
        // Counted in advance although the list is still empty. Grow does not touch these numbers
        // later.
        m_nVerticesFilledBefore = count;
        m_nDrawnPoints += count;
        return true;
    }
    // The run given back: its objects counted as released one by one.
    const auto giveBack = [pRun, objects] {
        for (std::size_t i = 0; i < objects; ++i)
            QxVertexBlock::Release(pRun);
    };
    CVertexParent** pParents = nullptr;
    try {
        pParents = pDefinition->AppendEntries(count);
        if (pParents)
            m_Vertices.SetSize(first + count);
    } catch (...) {
        giveBack();
        throw;
    }
    if (!pParents) {
        giveBack();
        return false;
    }
    room.m_pRun = pRun;
    // These point straight into the storage of the two lists. Anything that resizes either list
    // before Put has run would leave them dangling.
    room.m_pVertices = m_Vertices.GetData() + first;
    room.m_pParents = pParents;
    room.m_nCurves = curves;
    room.m_nLines = count - curves;
    m_nVerticesFilledBefore = first + count;
    m_nDrawnPoints += count;
    return true;
}

void ShapeWVByFrame::AppendOutline(const QxOutlineVertex* pOutline, int count)
{
    if (!m_pParent || count <= 0)
        return;
    // Curves and lines take different amounts of memory, so they have to be counted before a run
    // can be reserved.
    int curves = 0;
    for (int i = 0; i < count; ++i)
        curves += pOutline[i].bCurve ? 1 : 0;
    QxOutlineRoom room;
    if (ReserveOutline(count, curves, room)) {
        room.Put(pOutline, count);
        return;
    }
    // One by one, into the empty entries first.
    const QxVertexBlock block(count);
    for (int i = 0; i < count; ++i) {
        const QxOutlineVertex& v = pOutline[i];
        // The qualified names call this class's own methods directly, so an override in a derived
        // class is not used here.
        if (v.bCurve)
            ShapeWVByFrame::AddCurveVertex(v.x, v.y, v.cx, v.cy, v.bRestart);
        else
            ShapeWVByFrame::AddLineVertex(v.x, v.y, v.bRestart);
    }
}

void ShapeWVByFrame::AddCurveVertexAtCoords(float x, float y, float cx, float cy, CPoint origin, float zoom,
                                            BOOL bRestart)
{
    if (!m_pParent)
        return;
    CSplineVertexParent* pVP = new CSplineVertexParent(bRestart);
    m_pParent->AddVertexParent(pVP);
    // Origin and zoom go to the vertex's constructor together with the coordinates, whereas
    // AddCurveVertex stores local values directly. The count of drawn points is not changed by
    // this or the four methods that follow.
    AddVertex(new CSplineVertexByFrame(pVP, x, y, cx, cy, origin, zoom));
}

void ShapeWVByFrame::AddCurveVertexAtPointAndCoords(CPoint point, float cx, float cy, CPoint origin, float zoom,
                                                    BOOL bRestart)
{
    if (!m_pParent)
        return;
    CSplineVertexParent* pVP = new CSplineVertexParent(bRestart);
    m_pParent->AddVertexParent(pVP);
    AddVertex(new CSplineVertexByFrame(pVP, point, cx, cy, origin, zoom));
}

void ShapeWVByFrame::AddCurveVertexAtPoints(CPoint point, CPoint control, CPoint origin, float zoom,
                                            BOOL bRestart)
{
    if (!m_pParent)
        return;
    CSplineVertexParent* pVP = new CSplineVertexParent(bRestart);
    m_pParent->AddVertexParent(pVP);
    AddVertex(new CSplineVertexByFrame(pVP, point, control, origin, zoom));
}

void ShapeWVByFrame::AddLineVertexAtCoords(float x, float y, CPoint origin, float zoom, BOOL bRestart)
{
    if (!m_pParent)
        return;
    CLineVertexParent* pVP = new CLineVertexParent(bRestart);
    m_pParent->AddVertexParent(pVP);
    AddVertex(new CLineVertexByFrame(pVP, x, y, origin, zoom));
}

void ShapeWVByFrame::AddLineVertexAtPoint(CPoint point, CPoint origin, float zoom, BOOL bRestart)
{
    if (!m_pParent)
        return;
    CLineVertexParent* pVP = new CLineVertexParent(bRestart);
    m_pParent->AddVertexParent(pVP);
    AddVertex(new CLineVertexByFrame(pVP, point, origin, zoom));
}

// ---------------------------------------------------------------------------
// Inserting vertices

float ShapeWVByFrame::SnapToGrid(float v, int gridOrigin, int step)
{
    // Rounds to the nearest grid line, with halves going away from the grid's origin. With origin
    // 0 and step 10, 23.7 is cut to 23 and 2.3 + 0.5 becomes 2, giving 20; 25 gives 30 and -27
    // gives -30. The step must not be 0.
    const int iv = static_cast<int>(v);
    const double r = (iv - gridOrigin) > 0 ? 0.5 : -0.5;
    return static_cast<float>(gridOrigin + step * static_cast<int>(static_cast<double>(iv - gridOrigin) / step + r));
}

// Splits the segment that ends at vertex index. The work is done in screen coordinates, where the
// point was clicked, and LocalX and LocalY turn the results back into local ones.
void ShapeWVByFrame::InsertVertexAt(int index, CPoint point, CPoint origin, float zoom, float offsetX,
                                    float offsetY)
{
    const int n = m_Vertices.GetSize();
    if (!m_pParent || index < 0 || index >= n)
        return;
    // Before vertex 0 comes the last vertex, so index 0 splits the closing segment.
    CVertexByFrame* prev = GetVertex(index == 0 ? n - 1 : index - 1);
    CVertexByFrame* cur = GetVertex(index);
    if (!prev || !cur)
        return;
    const float ax = zoom * (prev->GetX() + m_fX) + origin.x;
    const float ay = zoom * (prev->GetY() + m_fY) + origin.y;
    const float bx = zoom * (cur->GetX() + m_fX) + origin.x;
    const float by = zoom * (cur->GetY() + m_fY) + origin.y;
    const float px = static_cast<float>(point.x);
    const float py = static_cast<float>(point.y);
    float nx = px;
    float ny = py;
    // On a curve the new point stays where it was clicked, and the current vertex now bends only
    // over the part from there to itself, so its control point moves to the middle of that part.
    if (cur->IsSpline()) {
        cur->SetXControl(LocalX((px + bx) / 2.0f, origin, zoom));
        cur->SetYControl(LocalY((py + by) / 2.0f, origin, zoom));
    } else if (ay == by) {
        ny = ay;
    } else if (ax == bx) {
        nx = ax;
    } else if (std::abs(static_cast<int>(ax - bx)) > std::abs(static_cast<int>(ay - by))) {
        // On a slanted line the point is moved onto the line. The axis with the larger difference
        // leads, which keeps the divisor away from 0. On the line from (0,0) to (100,50), a click
        // at (40,30) keeps x = 40 and gives y = 50 + (-60)(-50)/(-100) = 20.
        nx = px;
        ny = by + (nx - bx) * (ay - by) / (ax - bx);
    } else {
        ny = py;
        nx = bx + (ny - by) * (ax - bx) / (ay - by);
    }
    const QxPointEditState& edit = QxPointEdit();
    if (edit.bSnapToGrid && edit.nGridSize > 0) {
        // Cut to whole pixels. At a small zoom this can reach 0, and snapping is then left out, as
        // SnapToGrid divides by it.
        const int step = static_cast<int>(edit.nGridSize * zoom);
        if (step > 0) {
            float shiftX = 0.0f;
            float shiftY = 0.0f;
            if (IsGlyph()) {
                // For a glyph the grid is laid over shifted coordinates, so the shift is added
                // before snapping and taken off again afterwards.
                shiftX = origin.x + zoom * offsetX;
                shiftY = origin.y + zoom * offsetY;
            }
            nx = SnapToGrid(nx + shiftX, edit.ptGridOrigin.x, step) - shiftX;
            ny = SnapToGrid(ny + shiftY, edit.ptGridOrigin.y, step) - shiftY;
        }
    }
    CVertexParent* pVP = nullptr;
    CVertexByFrame* pNew = nullptr;
    // The new vertex is a curve only between two curves, and then its control point lies midway
    // between the previous vertex and itself. Next to a line vertex it becomes a line vertex.
    if (prev->IsSpline() && cur->IsSpline()) {
        pVP = new CSplineVertexParent(0);
        pNew = new CSplineVertexByFrame(pVP);
        pNew->SetXControl(LocalX((ax + nx) / 2.0f, origin, zoom));
        pNew->SetYControl(LocalY((ay + ny) / 2.0f, origin, zoom));
    } else {
        pVP = new CLineVertexParent(0);
        pNew = new CLineVertexByFrame(pVP);
    }
    pNew->SetX(LocalX(nx, origin, zoom));
    pNew->SetY(LocalY(ny, origin, zoom));
    // The count before the insertion is the only sign of whether InsertVertexParentBefore found
    // its place.
    const int before = m_pParent->GetVertexParentCount();
    m_pParent->InsertVertexParentBefore(pVP, cur->GetVertexParent());
    if (m_pParent->GetVertexParentCount() == before) {
        // The current vertex's parent is not in the definition's list; the
        // new parent goes at the end so that it is owned all the same.
        m_pParent->AddVertexParent(pVP);
    }
    // The fill mark can stay as it is: the inserted entry is not empty, so the entries below the
    // mark are still all filled.
    m_Vertices.InsertAt(index, pNew);
}

// Gives this shape a vertex for a parent that the definition already has, halfway along the
// segment where it belongs. SyncVerticesWithParent uses it for each parent that has no vertex
// here.
void ShapeWVByFrame::InsertVertexForParent(CVertexParent* pVertexParent)
{
    const int n = m_Vertices.GetSize();
    if (!m_pParent || !pVertexParent || n == 0)
        return;
    // The vertex belongs before the first one whose parent stands later in the definition. For the
    // definition's last parent, c becomes -1, so the first known vertex matches and normally the
    // closing segment is split. The new vertex then stands at the front, and the sort in
    // SyncVerticesWithParent moves it to the end.
    int c = m_pParent->FindVertexParent(pVertexParent);
    if (c == m_pParent->GetVertexParentCount() - 1)
        c = -1;
    int index = n;
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v && m_pParent->FindVertexParent(v->GetVertexParent()) > c) {
            index = i;
            break;
        }
    }
    if (index == n)
        index = 0;
    CVertexByFrame* prev = GetVertex(index == 0 ? n - 1 : index - 1);
    CVertexByFrame* cur = GetVertex(index);
    if (!prev || !cur)
        return;
    const float ux = prev->GetX() + m_fX, uy = prev->GetY() + m_fY;
    const float wx = cur->GetX() + m_fX, wy = cur->GetY() + m_fY;
    const float mx = (ux + wx) / 2.0f, my = (uy + wy) / 2.0f;
    // The old control point is replaced so that both halves run evenly. Between (0,0) and (100,0)
    // the new vertex is put at (50,0), the current one's control point at (75,0), and the new
    // one's, if it is a curve, at (25,0).
    if (cur->IsSpline()) {
        cur->SetXControl((wx + mx) / 2.0f - m_fX);
        cur->SetYControl((wy + my) / 2.0f - m_fY);
    }
    CVertexByFrame* pNew = nullptr;
    if (prev->IsSpline() && cur->IsSpline()) {
        pNew = new CSplineVertexByFrame(pVertexParent);
        pNew->SetXControl((ux + mx) / 2.0f - m_fX);
        pNew->SetYControl((uy + my) / 2.0f - m_fY);
    } else {
        pNew = new CLineVertexByFrame(pVertexParent);
    }
    pNew->SetX(mx - m_fX);
    pNew->SetY(my - m_fY);
    m_Vertices.InsertAt(index, pNew);
}

// Adds a curve vertex at the end or the front of the outline and leaves it as the one flagged
// point. An empty outline is left alone, since there would be no neighbours to bend towards.
void ShapeWVByFrame::AppendCurvePoint(BOOL bAtEnd, CPoint point, CPoint origin, float zoom)
{
    const int n = m_Vertices.GetSize();
    if (!m_pParent || n == 0)
        return;
    Deselect();
    QxPointEdit().nPointEditState1 = 0;
    CVertexByFrame* first = GetVertex(0);
    CVertexByFrame* last = GetVertex(n - 1);
    CSplineVertexParent* pVP = new CSplineVertexParent(0);
    // The parent goes to the same end of the definition as the vertex does here, so the two orders
    // still match.
    m_pParent->InsertVertexParent(pVP, bAtEnd ? m_pParent->GetVertexParentCount() : 0);
    CSplineVertexByFrame* pNew = new CSplineVertexByFrame(pVP);
    const float px = static_cast<float>(point.x);
    const float py = static_cast<float>(point.y);
    pNew->SetX(LocalX(px, origin, zoom));
    pNew->SetY(LocalY(py, origin, zoom));
    QxPointEdit().nPointEditState2 = 1;
    pNew->SetFlagged();
    // At either end of the list the new vertex lies between the last and the first one on a closed
    // outline. So its own control point is set midway to the last vertex, and the first vertex's
    // control point midway between the two of them.
    if (last && first) {
        const float lx = zoom * (last->GetX() + m_fX) + origin.x;
        const float ly = zoom * (last->GetY() + m_fY) + origin.y;
        pNew->SetXControl(LocalX((px + lx) / 2.0f, origin, zoom));
        pNew->SetYControl(LocalY((py + ly) / 2.0f, origin, zoom));
        const float fx = zoom * (first->GetX() + m_fX) + origin.x;
        const float fy = zoom * (first->GetY() + m_fY) + origin.y;
        first->SetXControl(LocalX((px + fx) / 2.0f, origin, zoom));
        first->SetYControl(LocalY((py + fy) / 2.0f, origin, zoom));
        first->ClearFlagged();
        last->ClearFlagged();
    }
    if (bAtEnd)
        m_Vertices.Add(pNew);
    else
        m_Vertices.InsertAt(0, pNew);
}

// ---------------------------------------------------------------------------
// Removing vertices and changing their kind

namespace {

// The key frame whose shapes' skeletons may bind a vertex besides the
// shape's own (a group binds its members' vertices): the current one.
CKeyFrame* CurrentKeyFrame()
{
    CZivMovie* pMovie = QxCurrentMovie();
    return pMovie ? pMovie->GetCurrentKeyFrame() : nullptr;
}

} // namespace

void ShapeWVByFrame::RemoveVertex(int index)
{
    if (index < 0 || index >= m_Vertices.GetSize())
        return;
    CVertexByFrame* v = m_Vertices.GetAt(index);
    // No mapping may keep naming the vertex once it is deleted.
    ReleaseVertexBinding(v);
    if (CKeyFrame* pFrame = CurrentKeyFrame())
        pFrame->ReleaseVertexBindings(v);
    // Only the vertex goes; its parent stays in the definition. Callers that want both gone remove
    // the parent themselves, as RemoveLastVertex does.
    m_Vertices.RemoveAt(index);
    // Everything from index onwards moves down by one, so entries are known to be filled only
    // below it.
    m_nVerticesFilledBefore = std::min(m_nVerticesFilledBefore, index);
    delete v;
    --m_nDrawnPoints;
}

void ShapeWVByFrame::RemoveLastVertex()
{
    const int n = m_Vertices.GetSize();
    if (n == 0)
        return;
    CVertexByFrame* v0 = GetVertex(0);
    // The restart mark sits on the vertex parent, so clearing it affects the outline in other key
    // frames too.
    if (v0 && v0->GetVertexParent())
        v0->GetVertexParent()->SetRestart(0);
    RemoveVertex(n - 1);
    // Removes by position, not by identity, and so relies on the definition's list being in the
    // same order as this one.
    if (m_pParent)
        m_pParent->RemoveVertexParent(n - 1);
}

void ShapeWVByFrame::ReplaceVertexOfParent(CShapeParent* pParent, CVertexParent* pOld, CVertexParent* pNew)
{
    // Shapes of other definitions do nothing, which lets ToggleVertexKind call this on each shape
    // of each key frame.
    if (pParent != m_pParent || !pOld || !pNew)
        return;
    const int n = m_Vertices.GetSize();
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v || v->GetVertexParent() != pOld)
            continue;
        CVertexByFrame* pConverted = nullptr;
        // A curve turning into a line needs no control point. In the other direction one has to be
        // made up: with the previous vertex at (0,0) and this one at (10,20) it is (5,10).
        if (v->IsSpline()) {
            pConverted = v->ConvertKind(pNew);
        } else {
            // A new curve vertex gets its control point midway between the
            // previous vertex and itself.
            CVertexByFrame* prev = GetVertex(i == 0 ? n - 1 : i - 1);
            const float cx = prev ? (prev->GetX() + v->GetX()) / 2.0f : v->GetX();
            const float cy = prev ? (prev->GetY() + v->GetY()) / 2.0f : v->GetY();
            pConverted = v->ConvertKind(pNew, cx, cy);
        }
        // The list and both kinds of mapping must name the new vertex before the old one is
        // deleted. The search ends with the first match, because a shape has one vertex for each
        // parent.
        PutVertexAt(i, pConverted);
        ReplaceMappedVertex(v, pConverted);
        if (CKeyFrame* pFrame = CurrentKeyFrame())
            pFrame->ReplaceMappedVertex(v, pConverted);
        delete v;
        return;
    }
}

// Swaps a vertex parent between line and curve for the whole movie. The kind belongs to the
// definition, so each shape that uses it must change its own vertex in the same step.
void ShapeWVByFrame::ToggleVertexKind(CVertexParent* pVertexParent)
{
    if (!m_pParent || !pVertexParent)
        return;
    CShapeParent* pDefinition = m_pParent;
    CZivMovie* pMovie = QxCurrentMovie();
    if (pMovie)
        pMovie->ClearCopyBuffers();
    if (pMovie) {
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k))
                pFrame->DiscardOtherMods();
        }
    }
    CVertexParent* pNew = pVertexParent->ConvertKind();
    // If the parent cannot be converted, the vertices stay as they were, though the copy buffers
    // and the other states are gone by then.
    if (!pNew)
        return;
    if (pMovie) {
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            // Each key frame keeps only its current state now.
            CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
                if (ShapeByFrame* pShape = pFrame->GetShape(s))
                    pShape->ReplaceVertexOfParent(pDefinition, pVertexParent, pNew);
            }
        }
    } else {
        ReplaceVertexOfParent(pDefinition, pVertexParent, pNew);
    }
    // Must come last: the definition lets go of the old parent only when no shape's vertex refers
    // to it any more.
    pDefinition->ReplaceVertexParent(pVertexParent, pNew);
}

// ---------------------------------------------------------------------------
// Moving and transforming vertices

void ShapeWVByFrame::MoveVertexFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom)
{
    CVertexByFrame* v = GetVertex(index);
    CVertexByFrame* s = pSnapshot ? pSnapshot->GetVertex(index) : nullptr;
    if (!v || !s)
        return;
    // The new place is the snapshot's place plus the whole distance dragged, so calling this for
    // each mouse move does not add up. Screen pixels are divided by the zoom: 30 pixels at zoom 2
    // are 15 units.
    v->SetX(s->GetX() + static_cast<float>(dx) / zoom);
    v->SetY(s->GetY() + static_cast<float>(dy) / zoom);
}

void ShapeWVByFrame::MoveControlPointFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom)
{
    CVertexByFrame* v = GetVertex(index);
    CVertexByFrame* s = pSnapshot ? pSnapshot->GetVertex(index) : nullptr;
    // The snapshot decides whether there is a control point to move; a line vertex is left alone.
    if (!v || !s || !s->IsSpline())
        return;
    v->SetXControl(s->GetXControl() + static_cast<float>(dx) / zoom);
    v->SetYControl(s->GetYControl() + static_cast<float>(dy) / zoom);
}

void ShapeWVByFrame::MirrorX(float x0)
{
    // A selected shape is mirrored whole. Otherwise only the flagged vertices are, each together
    // with its control point.
    const BOOL bShape = IsSelected();
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v || !(bShape || v->IsFlagged()))
            continue;
        // The axis x0 is in movie coordinates, so the position is added before mirroring and taken
        // off after. With x0 = 100, m_fX = 20 and a local x of 30, the vertex lies at 50, is
        // mirrored to 150 and is stored as 130.
        v->SetX(x0 + (x0 - (v->GetX() + m_fX)) - m_fX);
        if (v->IsSpline())
            v->SetXControl(x0 + (x0 - (v->GetXControl() + m_fX)) - m_fX);
    }
    // The shape serves as its own source, so the bones are mirrored in place.
    TransformSkeletonFrom(this, [=](float& X, float&) { X = x0 + (x0 - X); });
}

void ShapeWVByFrame::MirrorY(float y0)
{
    const BOOL bShape = IsSelected();
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v || !(bShape || v->IsFlagged()))
            continue;
        v->SetY(y0 + (y0 - (v->GetY() + m_fY)) - m_fY);
        if (v->IsSpline())
            v->SetYControl(y0 + (y0 - (v->GetYControl() + m_fY)) - m_fY);
    }
    TransformSkeletonFrom(this, [=](float&, float& Y) { Y = y0 + (y0 - Y); });
}

void ShapeWVByFrame::ScaleAbout(float factor, float cx, float cy)
{
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        // The centre is given in movie coordinates and the vertices are local, so the shape's
        // position is taken off the centre.
        if (CVertexByFrame* v = m_Vertices.GetAt(i))
            v->ScaleAbout(factor, cx - m_fX, cy - m_fY);
    }
}

void ShapeWVByFrame::ScaleYAbout(float factor, float y0)
{
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        if (CVertexByFrame* v = m_Vertices.GetAt(i))
            v->ScaleYAbout(factor, y0 - m_fY);
    }
}

template <typename Fn>
void ShapeWVByFrame::TransformSkeletonFrom(const ShapeByFrame* pFrom, Fn fn)
{
    // Applies the same mapping to the bones of the skeleton. Bones move only along with a shape
    // selected as a whole, so dragging single points leaves them alone.
    CSkeleton* pSkeleton = GetSkeleton();
    const CSkeleton* pFromSkeleton = pFrom ? pFrom->GetSkeleton() : nullptr;
    if (!pSkeleton || !pFromSkeleton || !IsEditable() || !IsSelected())
        return;
    // Bones and their vertices are matched by index, up to the shorter of the two lists. Any
    // beyond that keep their places.
    const int nBones = std::min(pSkeleton->GetBoneCount(), pFromSkeleton->GetBoneCount());
    for (int b = 0; b < nBones; ++b) {
        ShapeByFrame* pBone = pSkeleton->GetBone(b);
        const ShapeByFrame* pFromBone = pFromSkeleton->GetBone(b);
        if (!pBone || !pFromBone)
            continue;
        const float bx = pBone->GetX(), by = pBone->GetY();
        const int n = std::min(pBone->GetVertexCount(), pFromBone->GetVertexCount());
        for (int k = 0; k < n; ++k) {
            CVertexByFrame* v = pBone->GetVertex(k);
            const CVertexByFrame* s = pFromBone->GetVertex(k);
            if (!v || !s)
                continue;
            // Read the source before writing: pFrom may be this shape.
            float X = s->GetX() + bx, Y = s->GetY() + by;
            // A control point is moved only if both the source and the target vertex have one.
            const BOOL bCurve = s->IsSpline() && v->IsSpline();
            float CX = bCurve ? s->GetXControl() + bx : 0.0f, CY = bCurve ? s->GetYControl() + by : 0.0f;
            fn(X, Y);
            v->SetX(X - bx);
            v->SetY(Y - by);
            if (bCurve) {
                fn(CX, CY);
                v->SetXControl(CX - bx);
                v->SetYControl(CY - by);
            }
        }
    }
}

template <typename Fn>
void ShapeWVByFrame::TransformSelectedFrom(ShapeByFrame* pSnapshot, Fn fn)
{
    // The common core of the interactive transforms: it reads each point from the snapshot, maps
    // it with fn in movie coordinates and writes it here. Starting from the snapshot each time
    // keeps rounding errors from piling up during a drag.
    if (!pSnapshot || !IsEditable())
        return;
    const BOOL bShape = IsSelected();
    // This shape's position is used for the snapshot's points as well, so both are expected to
    // stand at the same place.
    const float tx = m_fX, ty = m_fY;
    const int n = std::min(GetVertexCount(), pSnapshot->GetVertexCount());
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* v = GetVertex(i);
        CVertexByFrame* s = pSnapshot->GetVertex(i);
        if (!v || !s)
            continue;
        if (bShape || v->IsFlagged()) {
            float X = s->GetX() + tx, Y = s->GetY() + ty;
            fn(X, Y);
            v->SetX(X - tx);
            v->SetY(Y - ty);
        }
        // Control points have a flag of their own, so a vertex and its control point can be moved
        // independently of each other.
        if (s->IsSpline() && (bShape || v->IsControlFlagged())) {
            float X = s->GetXControl() + tx, Y = s->GetYControl() + ty;
            fn(X, Y);
            v->SetXControl(X - tx);
            v->SetYControl(Y - ty);
        }
    }
    TransformSkeletonFrom(pSnapshot, fn);
}

void ShapeWVByFrame::StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e,
                                         float f, float g, float h)
{
    TransformSelectedFrom(pSnapshot, [=](float& X, float& Y) {
        // f stretches away from the edge a, and e draws points towards the edge b. With a = 0, b =
        // 100 and f = 0.5, x = 100 goes to 150 and 0 stays; with e = 0.5 instead, 0 goes to 50 and
        // 100 stays. The y direction does the same with c, d, h and g.
        const float x = X, y = Y;
        X = x + f * (x - a) + e * (b - x);
        Y = y + h * (y - c) + g * (d - y);
    });
}

void ShapeWVByFrame::StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                                 float g, float h)
{
    StretchVerticesFrom(pSnapshot, a, b, c, d, e, f, g, h);
    if (!pSnapshot || !m_pParent || !m_pParent->GetShapeBitmap() || !IsEditable() || !IsSelected())
        return;
    CRect r;
    // Measured on the snapshot, because the vertices of this shape have been stretched by now.
    // Zoom 1 gives the size in movie units.
    pSnapshot->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const float W = static_cast<float>(r.Width());
    const float H = static_cast<float>(r.Height());
    if (W == 0.0f || H == 0.0f)
        return;
    const float tx = pSnapshot->GetBitmapTx(), ty = pSnapshot->GetBitmapTy();
    // The bitmap's position is a point like any other, so it follows the same formula as the
    // vertices.
    SetBitmapTx(tx + f * (tx - a) + e * (b - tx));
    SetBitmapTy(ty + h * (ty - c) + g * (d - ty));
    // The change of width that the formula makes: for W = 200, f = 0.5 and e = 0 it is 100, which
    // gives sx = 1.5.
    const float dW = W * (f - e);
    const float dH = H * (h - g);
    float sx = 1.0f, sy = 1.0f;
    // A change of width of one unit or less leaves the bitmap's x scale alone. The last branch
    // sets only the y scale.
    if (std::fabs(dW) > 1.0f && std::fabs(dH) > 1.0f) {
        sx = 1.0f + dW / W;
        sy = 1.0f + dH / H;
    } else if (std::fabs(dW) > 1.0f) {
        sx = 1.0f + dW / W;
    } else {
        sy = 1.0f + dH / H;
    }
    SetBitmapScaleX(pSnapshot->GetBitmapScaleX() * sx);
    SetBitmapScaleY(pSnapshot->GetBitmapScaleY() * sy);
    // Skew0 feeds the bitmap's y and skew1 its x, so each is multiplied by the factor of the
    // direction it ends up in.
    SetBitmapSkew0(pSnapshot->GetBitmapSkew0() * sy);
    SetBitmapSkew1(pSnapshot->GetBitmapSkew1() * sx);
}

void ShapeWVByFrame::SkewFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                              float g, float h)
{
    TransformSelectedFrom(pSnapshot, [=](float& X, float& Y) {
        const float x = X, y = Y;
        // Each point slides sideways in proportion to its distance from the edge that stays put.
        // With c = 0, h = 0.5 and g = 0, a point at y = 40 moves 20 to the right and one at y = 0
        // does not move.
        X = x + h * (y - c) + g * (d - y);
        Y = y + f * (x - a) + e * (b - x);
    });
}

void ShapeWVByFrame::AffineFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float tx, float ty)
{
    TransformSelectedFrom(pSnapshot, [=](float& X, float& Y) {
        // X and Y are overwritten one after the other, so both old values are kept; otherwise the
        // second line would already use the new X.
        const float x = X, y = Y;
        X = a * x + b * y + tx;
        Y = c * x + d * y + ty;
    });
}

void ShapeWVByFrame::MapFrom(ShapeByFrame* pSnapshot, const std::function<void(float& X, float& Y)>& fn)
{
    TransformSelectedFrom(pSnapshot, fn);
}

std::function<void(float& X, float& Y)> ShapeWVByFrame::TaperMap(float a, float b, float c, float d, float e,
                                                                 float f, float g, float h, float l, float m)
{
    // l and m choose the line that stays fixed as a fraction of the box: 0 is a or c, 1 is b or d,
    // and 0.5 the middle. The returned function holds copies of all values, so it can be kept
    // after this call ends.
    const float A = a + (b - a) * l;
    const float D = c + (d - c) * m;
    const float mx = (a + b) / 2.0f;
    const float my = (c + d) / 2.0f;
    return [=](float& X, float& Y) {
        const float x = X, y = Y;
        // A taper along x takes precedence; the one along y applies only if both e and f are 0.
        if (e != 0.0f || f != 0.0f) {
            // Points stretch away from A, and their distance from the middle line grows with that
            // from A. With the box from 0 to 100 both ways, l = 0, f = 0.5 and e = 0, the corner
            // (100,100) goes to (150,125) and (100,0) to (150,-25), while the left edge stays. A
            // box without width leaves Y alone, since the formula divides by it.
            X = x + f * (x - A) + e * (A - x);
            Y = (b - a) != 0.0f ? y + (x - A) * f * (y - my) / (b - a) - (A - x) * e * (y - my) / (b - a) : y;
        } else {
            X = (d - c) != 0.0f ? x + (y - D) * h * (x - mx) / (d - c) - (D - y) * g * (x - mx) / (d - c) : x;
            Y = y + h * (y - D) + g * (D - y);
        }
    };
}

void ShapeWVByFrame::TaperFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                               float g, float h, float l, float m)
{
    TransformSelectedFrom(pSnapshot, TaperMap(a, b, c, d, e, f, g, h, l, m));
}

void ShapeWVByFrame::RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs,
                                float g, float h)
{
    // g and h place the centre of rotation as fractions of the box, so 0.5 and 0.5 mean its
    // middle.
    const float Cx = a + (b - a) * g;
    const float Cy = c + (d - c) * h;
    TransformSelectedFrom(pSnapshot, [=](float& X, float& Y) {
        const float x = X, y = Y;
        // With y running downwards, a positive sine turns anticlockwise on the screen: about (0,0)
        // with sn = 1 and cs = 0, the point (10,0) goes to (0,-10).
        X = Cx + cs * (x - Cx) - sn * (Cy - y);
        Y = Cy - (sn * (x - Cx) + cs * (Cy - y));
    });
    if (!pSnapshot || !IsEditable() || !IsSelected())
        return;
    if (m_pParent && m_pParent->GetShapeBitmap()) {
        const float tx = pSnapshot->GetBitmapTx(), ty = pSnapshot->GetBitmapTy();
        SetBitmapTx(Cx + sn * (ty - Cy) + cs * (tx - Cx));
        SetBitmapTy(Cy + cs * (ty - Cy) - sn * (tx - Cx));
        // All four old values are read before the first is written, since each new value mixes two
        // of them. The result is the bitmap's matrix with the rotation applied after it, which
        // turns the picture along with the outline.
        const float sX = pSnapshot->GetBitmapScaleX(), sY = pSnapshot->GetBitmapScaleY();
        const float k0 = pSnapshot->GetBitmapSkew0(), k1 = pSnapshot->GetBitmapSkew1();
        SetBitmapScaleX(sn * k0 + cs * sX);
        SetBitmapScaleY(-sn * k1 + cs * sY);
        SetBitmapSkew0(-sn * sX + cs * k0);
        SetBitmapSkew1(sn * sY + cs * k1);
    } else if (GetGradient() && pSnapshot->GetGradient()) {
        CGradient* pG = GetGradient();
        const CGradient* pS = pSnapshot->GetGradient();
        // Reached only if the shape has no bitmap. The centre is passed on as the fractions g and
        // h, not as the point computed above.
        pG->SetCenter(g, h);
        // The gradient's four values turn by the same products as the bitmap's, with m_fRotateB in
        // the place of skew0 and m_fRotateC in that of skew1.
        const float t0 = pS->m_fScaleX, t1 = pS->m_fScaleY, t2 = pS->m_fRotateB, t3 = pS->m_fRotateC;
        pG->m_fScaleX = sn * t2 + cs * t0;
        pG->m_fScaleY = -sn * t3 + cs * t1;
        pG->m_fRotateB = -sn * t0 + cs * t2;
        pG->m_fRotateC = sn * t1 + cs * t3;
    }
}

// ---------------------------------------------------------------------------
// Simplifying curves

void ShapeWVByFrame::SimplifyCurve(float tolerance)
{
    // Fills the second list with clones and merges curve vertices there, so the real outline is
    // never changed and a new tolerance starts from the full set again. A tolerance of 0 leaves a
    // plain copy.
    DeleteSimplifiedVertices();
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        if (CVertexByFrame* v = m_Vertices.GetAt(i))
            m_SimplifiedVertices.Add(v->Clone());
    }
    if (tolerance == 0.0f)
        return;
    // Compared with a squared distance, so a vertex may go if its neighbours lie less than twice
    // the tolerance apart. For a tolerance of 5 the limit is 100, which means 10 units.
    const double limit = 4.0 * tolerance * tolerance;
    BOOL bMerged = 1;
    // Merging can bring further neighbours close enough, hence several passes. They end after
    // five, or earlier when one merges nothing.
    for (int pass = 0; pass < 5 && bMerged; ++pass) {
        bMerged = 0;
        // Going backwards means that a removal moves only entries already visited. The size is
        // read anew each time, and an outline is never reduced below two vertices.
        for (int j = m_SimplifiedVertices.GetSize() - 1; j >= 0; --j) {
            const int n = m_SimplifiedVertices.GetSize();
            if (n < 3 || j >= n)
                continue;
            CVertexByFrame* cur = m_SimplifiedVertices.GetAt(j);
            CVertexByFrame* next = m_SimplifiedVertices.GetAt(j + 1 < n ? j + 1 : 0);
            CVertexByFrame* prev = m_SimplifiedVertices.GetAt(j > 0 ? j - 1 : n - 1);
            // All three have to be curves within one contour. Line vertices and those that start a
            // new contour keep their places.
            if (!cur->IsSpline() || !next->IsSpline() || !prev->IsSpline())
                continue;
            if (cur->IsRestart() || next->IsRestart() || prev->IsRestart())
                continue;
            const double ddx = next->GetX() - prev->GetX();
            const double ddy = next->GetY() - prev->GetY();
            if (ddx * ddx + ddy * ddy >= limit)
                continue;
            // Holds two flattenings at depth 4, that of the removed curve and that of the next
            // one, with a little to spare.
            PolygonPointF pts[2 * (1 << 4) + 4];
            int count = 0;
            float curX = prev->GetX(), curY = prev->GetY();
            cur->AddPolygonPointsF(4, curX, curY, 0.0f, 0.0f, CPoint(0, 0), 1, 1.0f, pts, count, 1.0f, 1.0f, 0.0f,
                                   0.0f, 0.0f, 0.0f);
            // Continues from curX and curY, where the first curve ended, so the points form one
            // run from prev to next.
            next->AddPolygonPointsF(4, curX, curY, 0.0f, 0.0f, CPoint(0, 0), 1, 1.0f, pts, count, 1.0f, 1.0f,
                                    0.0f, 0.0f, 0.0f, 0.0f);
            std::vector<BezierPoint> run;
            run.push_back({prev->GetX(), prev->GetY()});
            for (int k = 0; k < count; ++k)
                run.push_back({pts[k].x, pts[k].y});
            if (run.size() < 3)
                continue;
            CCubicBezier cubic;
            cubic.FitCurve(run.data(), static_cast<int>(run.size()), 0.5);
            // Reduces the fitted cubic to the single control point a curve vertex has. For ends 0
            // and 12 and inner points 6 and 10, it is 0.75 * 16 - 0.25 * 12 = 9, exactly the
            // control point of the quadratic curve which that cubic represents.
            next->SetXControl(static_cast<float>(0.75 * (cubic.x1 + cubic.x2) - 0.25 * (cubic.x0 + cubic.x3)));
            next->SetYControl(static_cast<float>(0.75 * (cubic.y1 + cubic.y2) - 0.25 * (cubic.y0 + cubic.y3)));
            // The next vertex now covers both pieces, so the current clone is taken out of the
            // list and then deleted.
            m_SimplifiedVertices.RemoveAt(j);
            delete cur;
            bMerged = 1;
        }
    }
}

// ---------------------------------------------------------------------------
// The record

int ShapeWVByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    // A shape not marked valid is reported and stops the save before any of its data is written.
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad ShapeWVByFrame pointer");
        return 0;
    }
    if (!ShapeByFrame::Write(out, pDoc, bAllParent))
        return 0;
    // The number of vertices comes before their records, because Read sizes its list from it.
    // Entries and their order must match what Read expects.
    out.Items("$su$", static_cast<double>(m_fBorderScale), "$bos$", m_nBorderStyle, "$t2$", m_nBorderThickness2, "$nv$",
              m_Vertices.GetSize());
    // The vertices' records. The plain line and curve vertices of an
    // outline are written here as their own Save writes them, each parent's
    // index looked for first after the one before (a frame's vertices
    // follow their definition's list), straight into the stream's buffer
    // while it has room for a vertex (through the stream when it has not);
    // any other vertex, one that is not valid and one whose parent the list
    // lacks write their own records, as they report what is wrong.
    using namespace ZivValueLine;
    static constexpr ZivTagWord kLine = ZivMakeTagWord("$pl$"), kCurve = ZivMakeTagWord("$ps$"),
                                kIndex = ZivMakeTagWord("$p$"), kX = ZivMakeTagWord("$x$"),
                                kY = ZivMakeTagWord("$y$"), kXControl = ZivMakeTagWord("$xc$"),
                                kYControl = ZivMakeTagWord("$yc$");
    // The most a curve vertex's lines take (a line vertex's are fewer).
    constexpr std::ptrdiff_t kVertexRoom = 6 * kTagRoom + Room(int{}) + 4 * Room(double{});
    const ShapeWV* pOutline = DYNAMIC_DOWNCAST(ShapeWV, m_pParent);
    const int count = m_Vertices.GetSize();
    // The index of the last parent found. While the two lists run in step, each search ends at
    // once, and the whole outline takes one pass through the definition.
    int previous = -1;
    // Text can be put straight into this space, but the stream learns of it only through Advance.
    // Anything else that writes must come after such a call.
    ZivOutStream::LineRoom room = out.Lines();
    for (int i = 0; i < count; ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        // An empty entry ends the save as a failure, since the count already written promised a
        // record for it.
        if (!v) {
            if (room.p)
                out.Advance(room.p);
            return 0;
        }
        // A large frame's vertices lie apart from one another in memory:
        // the next few are fetched while this one is written.
        if (i + 4 < count)
            __builtin_prefetch(m_Vertices.GetAt(i + 4));
        // The kinds by the address of their type's record, one compare
        // each (a kind whose record lay elsewhere would write its own).
        const std::type_info* kind = &typeid(*v);
        const bool bLine = kind == &typeid(CLineVertexByFrame);
        const bool bCurve = kind == &typeid(CSplineVertexByFrame);
        // -1 sends the vertex to its own Save: a definition of another kind, a vertex not marked
        // valid, another kind of vertex or a parent that was not found.
        const int index = pOutline && v->m_nValid == 1 && (bLine || bCurve)
                              ? pOutline->FindNextVertexParent(previous, v->m_pVertexParent)
                              : -1;
        if (index >= 0 && room.end - room.p >= kVertexRoom) {
            previous = index;
            char* p = room.p;
            // Writes the same tags and values in the same order as the LineAndItems calls below. A
            // change to one has to be made in the other, or the record would depend on how full
            // the buffer was.
            if (bLine) {
                p = PutTag(PutTag(p, kLine), kIndex);
                p = Put(PutTag(Put(PutTag(Put(p, index), kX), static_cast<double>(v->m_fX)), kY),
                        static_cast<double>(v->m_fY));
            } else {
                const auto* c = static_cast<const CSplineVertexByFrame*>(v);
                p = PutTag(PutTag(p, kCurve), kIndex);
                p = Put(PutTag(Put(PutTag(Put(p, index), kX), static_cast<double>(c->m_fX)), kY),
                        static_cast<double>(c->m_fY));
                p = Put(PutTag(Put(PutTag(p, kXControl), static_cast<double>(c->m_fXControl)), kYControl),
                        static_cast<double>(c->m_fYControl));
            }
            room.p = p;
            continue;
        }
        // What was written directly is handed over before the stream is used in the ordinary way;
        // otherwise the records would overwrite each other or change places.
        if (room.p)
            out.Advance(room.p);
        if (index < 0) {
            if (!v->Save(out, m_pParent, pDoc))
                return 0;
            // After an unusual vertex the next search starts from the beginning of the
            // definition's list.
            previous = -1;
        } else {
            previous = index;
            if (bLine) {
                out.LineAndItems("$pl$", "$p$", index, "$x$", static_cast<double>(v->m_fX), "$y$",
                                 static_cast<double>(v->m_fY));
            } else {
                const auto* c = static_cast<const CSplineVertexByFrame*>(v);
                out.LineAndItems("$ps$", "$p$", index, "$x$", static_cast<double>(c->m_fX), "$y$",
                                 static_cast<double>(c->m_fY), "$xc$", static_cast<double>(c->m_fXControl),
                                 "$yc$", static_cast<double>(c->m_fYControl));
            }
        }
        if (!out.Stream().good())
            return 0;
        // The ordinary writes have used up or moved the buffer's free space, so it has to be asked
        // for again.
        room = out.Lines();
    }
    if (room.p)
        out.Advance(room.p);
    return out.Good() ? 1 : 0;
}

int ShapeWVByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!ShapeByFrame::Read(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "ShapeWVByFrame";
    const int version = in.Version();
    // Each item is read only from the version that first had it, in the order in which Write puts
    // them. For older projects the values set by the constructor remain, such as a border scale of
    // 1.
    if (version >= 32 && !in.ReadRealItem(line, "$su$", nullptr, nullptr, m_fBorderScale))
        return 0;
    if (version < 52)
        m_nBorderStyle = 0;
    else if (!in.ReadIntItem(line, "$bos$", nullptr, nullptr, m_nBorderStyle))
        return 0;
    // The second thickness of a border drawn with varying width, limited
    // as the first.
    if (version >= 59 && !in.ReadIntItem(line, "$t2$", nullptr, nullptr, m_nBorderThickness2, 0, kMaxReadBorderThickness))
        return 0;
    if (version >= 35) {
        if (!in.ExpectTag(line, "$nv$"))
            return 0;
        const int count = in.ReadInt(line);
        // The list only grows here: a count that is negative or not above the present size changes
        // nothing. The count comes from the file, so it is checked before memory is taken for it.
        if (count > 0 && count > m_Vertices.GetSize()) {
            if (!in.CountFits(count, m_Vertices.GetSize(), 1000000, "$nv$"))
                return 0;
            m_Vertices.SetSize(count);
        }
    }
    return 1;
}

BOOL ShapeWVByFrame::IsClosed() const
{
    return m_pParent ? m_pParent->IsClosed() : 0;
}

// Brings the list back into line with a changed definition in three steps: vertices whose parent
// is gone are deleted, missing ones are made, and the list is sorted. The order matters, since a
// new vertex is placed between the neighbours that are left.
void ShapeWVByFrame::SyncVerticesWithParent(CShapeParent* pParent, int argument)
{
    (void)argument;
    if (pParent == nullptr || pParent != m_pParent)
        return;
    // Runs backwards so that removals do not shift entries still to be checked. Empty entries go
    // as well, which the sort below relies on when it follows each pointer.
    for (int i = m_Vertices.GetSize() - 1; i >= 0; --i) {
        CVertexByFrame* pVertex = m_Vertices[i];
        if (pVertex == nullptr || pParent->FindVertexParent(pVertex->GetVertexParent()) < 0) {
            m_Vertices.RemoveAt(i);
            m_nVerticesFilledBefore = std::min(m_nVerticesFilledBefore, i);
            delete pVertex;
        }
    }
    const int count = pParent->GetVertexParentCount();
    for (int i = 0; i < count; ++i) {
        CVertexParent* pVertexParent = pParent->GetVertexParent(i);
        // If nothing was left after the first step, InsertVertexForParent has no neighbours to
        // work from and adds nothing.
        if (pVertexParent && FindVertexByParent(pVertexParent) == nullptr)
            InsertVertexForParent(pVertexParent);
    }
    // Insertion sort by the definition's order keeps equal entries in place.
    for (int i = 1; i < m_Vertices.GetSize(); ++i) {
        // With parents A, B, C and a new vertex for C placed at the front, the keys run 2, 0, 1,
        // and the sort moves that vertex to the end. The list is nearly in order beforehand, so
        // few entries move.
        CVertexByFrame* pVertex = m_Vertices[i];
        const int key = pParent->FindVertexParent(pVertex->GetVertexParent());
        int j = i - 1;
        while (j >= 0 && pParent->FindVertexParent(m_Vertices[j]->GetVertexParent()) > key) {
            m_Vertices[j + 1] = m_Vertices[j];
            --j;
        }
        m_Vertices[j + 1] = pVertex;
    }
}

int ShapeWVByFrame::IndexOfVertex(const CVertexByFrame* pVertex) const
{
    // The loop condition tests the pointer too, so null gives -1 even if the list has empty
    // entries.
    for (int i = 0; pVertex && i < m_Vertices.GetSize(); ++i) {
        if (m_Vertices[i] == pVertex)
            return i;
    }
    return -1;
}
