#include "model/BonesShape.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/RenderBorders.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <cmath>
#include <utility>

IMPLEMENT_DYNAMIC(CBonesShape, ShapeWV)
IMPLEMENT_DYNAMIC(CBonesByFrame, ShapeWVByFrame)

namespace {

// Far enough outside any surface to be clipped, near enough that the
// filler's sub-pixel arithmetic cannot overflow.
constexpr float kCoordLimit = 67108864.0f;

// The glyph colours: the short triangle, the long one, the outlines and the
// outline of a selected joint while rotation joints are being identified.
constexpr COLORREF kShortTriangle = RGB(235, 255, 245);
constexpr COLORREF kLongTriangle = RGB(235, 235, 255);
constexpr COLORREF kGlyphOutline = RGB(53, 53, 102);
constexpr COLORREF kRotationJointOutline = RGB(204, 51, 204);

// The joint-mark colours: followed as first and second joint, as first
// joint only, as second joint only.
constexpr COLORREF kBothJointsMark = RGB(60, 122, 40);
constexpr COLORREF kFirstJointColor = RGB(122, 60, 40);
constexpr COLORREF kSecondJointColor = RGB(40, 60, 122);

// The most entries a record's count may reserve.
constexpr int kMaxReservedVertices = 1000000;

// A coordinate plus 0.5, truncated, held inside the filler's range
// (undefined values become 0).
int ToInt(float v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v + 0.5f, -kCoordLimit, kCoordLimit));
}

// A transparency raised towards 255 by the fade.
int RaiseByFade(int t, int fade)
{
    return std::clamp(((255 - t) * fade) / 256 + t, 0, 255);
}

// The handle half size of the per-frame shapes, grown with a large zoom of
// the main window.
int HandleHalfSize()
{
    int r = ShapeByFrame::GetHandleHalfSize();
    const float zoom = QxMainWindow().fZoom;
    if (zoom > 3.0f)
        r *= static_cast<int>(zoom * 0.33f);
    return r;
}

CZivMovie* CurrentMovie()
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc ? pDoc->GetCurrentMovie() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// CBonesShape

CBonesShape::CBonesShape()
{
    m_bClosed = 0;
}

CBonesShape::CBonesShape(LPCTSTR name)
    : CBonesShape()
{
    m_strName = name;
}

void CBonesShape::AssignNextLevelIn(CZivMovie* pMovie)
{
    int maxLevel = -1;
    for (int i = 0; pMovie && i < pMovie->GetBonesParentCount(); ++i) {
        const CShapeParent* p = pMovie->GetBonesParent(i);
        if (p && p->m_nLevel > maxLevel)
            maxLevel = p->m_nLevel;
    }
    m_nLevel = maxLevel + 1;
}

void CBonesShape::AssignNextLevel()
{
    AssignNextLevelIn(CurrentMovie());
}

CShapeParent* CBonesShape::CloneWithName(LPCTSTR name) const
{
    auto* p = new CBonesShape;
    ShapeWV::CopyTo(p);
    p->m_strName = name;
    return p;
}

CShapeParent* CBonesShape::Clone() const
{
    auto* p = new CBonesShape;
    ShapeWV::CopyTo(p);
    return p;
}

void CBonesShape::CopyTo(CShapeParent* pTarget) const
{
    ShapeWV::CopyTo(pTarget);
}

int CBonesShape::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    (void)bAllParent;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CBonesShape pointer");
        return 0;
    }
    // The name is one line: line breaks are left out of what is written.
    CString name = m_strName;
    name.Replace("\r\r\n", "");
    name.Replace("\r\n", "");
    out.Line("$bop$");
    out.Item("$n$", static_cast<LPCTSTR>(name));
    out.Item("$l$", m_nLevel);
    out.Item("$nvp$", m_VertexParents.GetSize());
    for (int i = 0; i < m_VertexParents.GetSize(); ++i) {
        CVertexParent* p = m_VertexParents.GetAt(i);
        if (!p || !p->Save(out, pDoc))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

int CBonesShape::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CBonesShape";
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    if (!in.ExpectTag(line, "$l$"))
        return 0;
    m_nLevel = in.ReadInt(line) + ctx.m_nLevelOffset;
    if (ctx.m_FileVersion > 34) {
        if (!in.ExpectTag(line, "$nvp$"))
            return 0;
        const int count = in.ReadInt(line);
        // The count reserves empty entries that the vertex-parent records fill.
        if (count > kMaxReservedVertexParents
            || (count > m_VertexParents.GetSize()
                && !ZivTakeReadSlots(in.Context(), count - m_VertexParents.GetSize()))) {
            ZivTagStreamError::BadValue("$nvp$", "CBonesShape");
            return 0;
        }
        if (count > m_VertexParents.GetSize())
            m_VertexParents.SetSize(count);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// CBonesByFrame: construction, copies, look-ups

CBonesByFrame::CBonesByFrame()
{
    m_crBody = RGB(255, 255, 255);
    m_nBorderThickness = 1;
    m_crBorder = 0;
    m_bFill = 0;
}

CBonesByFrame::CBonesByFrame(CShapeParent* pParent)
    : CBonesByFrame()
{
    if (pParent) {
        m_pParent = pParent;
        pParent->AddRef();
    }
}

ShapeByFrame* CBonesByFrame::CloneFrame()
{
    auto* pCopy = new CBonesByFrame;
    ShapeWVByFrame::CopyTo(pCopy);
    return pCopy;
}

ShapeByFrame* CBonesByFrame::DuplicateAsNewBone(CZivDoc* pDoc)
{
    if (!pDoc)
        pDoc = QxGetDocument();
    if (!pDoc || !m_pParent)
        return nullptr;
    CString name;
    pDoc->GetNewBonesName(name);
    CShapeParent* pParent = m_pParent->CloneWithName(name);
    if (!pParent)
        return nullptr;
    ShapeByFrame* pBone = CloneUnderParent(pParent);
    pParent->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddBonesShapeParent(pParent);
    return pBone;
}

void CBonesByFrame::AddParentToCopied()
{
    CZivMovie* pMovie = CurrentMovie();
    if (pMovie && m_pParent && pMovie->FindBonesParent(m_pParent) >= 0)
        pMovie->AddSelBonesParent(m_pParent);
}

void CBonesByFrame::AddParentToCopiedOnce()
{
    CZivMovie* pMovie = CurrentMovie();
    if (pMovie && m_pParent && pMovie->FindBonesParent(m_pParent) >= 0 && pMovie->FindSelBonesParent(m_pParent) < 0)
        pMovie->AddSelBonesParent(m_pParent);
}

int CBonesByFrame::FindParentInMovie(const CZivMovie* pMovie) const
{
    return pMovie ? pMovie->FindBonesParent(m_pParent) : -1;
}

int CBonesByFrame::FindVertexParents() const
{
    int found = 0;
    for (int i = 0; m_pParent && i < m_Vertices.GetSize(); ++i) {
        const CVertexByFrame* v = m_Vertices[i];
        if (v && m_pParent->FindVertexParent(v->GetVertexParent()) >= 0)
            ++found;
    }
    return found;
}

// ---------------------------------------------------------------------------
// CBonesByFrame: the record

int CBonesByFrame::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CBonesByFrame pointer");
        return 0;
    }
    out.Line("$bs$");
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    int index = -1;
    if (pMovie && m_pParent)
        index = bAllParent ? pMovie->FindBonesParent(m_pParent) : pMovie->FindSelBonesParent(m_pParent);
    if (index < 0) {
        ctx.WriteBugReport(bAllParent ? "CBonesByFrame: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0"
                                      : "CBonesByFrame: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0");
        return 0;
    }
    out.Item("$p$", index);
    out.Item("$x$", static_cast<double>(m_fX));
    out.Item("$y$", static_cast<double>(m_fY));
    out.Item("$nv$", m_Vertices.GetSize());
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (!v || !v->Save(out, m_pParent, pDoc))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

int CBonesByFrame::Read(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CBonesByFrame";
    int index = -1;
    if (!in.ReadIntItem(line, "$p$", nullptr, nullptr, index))
        return 0;
    // The index counts from the bones list base; one that names no bones
    // definition of the movie leaves the bone without one.
    if (index >= 0 && pDoc) {
        const long long at = static_cast<long long>(index) + pDoc->m_InsertOffsets[qxBaseBonesParents];
        CShapeParent* pParent = at <= 2147483647LL ? pDoc->GetBonesParent(static_cast<int>(at)) : nullptr;
        if (pParent) {
            m_pParent = pParent;
            pParent->AddRef();
        }
    }
    if (!in.ReadRealItem(line, "$x$", nullptr, nullptr, m_fX) || !in.ReadRealItem(line, "$y$", nullptr, nullptr, m_fY))
        return 0;
    if (ctx.m_FileVersion > 34) {
        if (!in.ExpectTag(line, "$nv$"))
            return 0;
        const int count = in.ReadInt(line);
        if (count > kMaxReservedVertices) {
            ZivTagStreamError::BadValue("$nv$", "CBonesByFrame");
            return 0;
        }
        if (count > m_Vertices.GetSize())
            m_Vertices.SetSize(count);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// CBonesByFrame: drawing

// Each segment of the bone is drawn as a narrow kite: a short triangle from
// the start joint to the widest point, 8 pixels along the segment (at zoom 1)
// and as wide, and a long triangle from there to the end joint; a segment
// shorter than that widens at its middle. A joint that is a rotation joint
// turns its segment round. Bones show paler than shapes.
void CBonesByFrame::Paint(ShapePaintArgs& a)
{
    const QxMainWindowState& state = QxMainWindow();
    if (state.bBonesMode) {
        ShapeWVByFrame::Paint(a);
        return;
    }
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (!p || !pSurface || !pSurface->GetBits())
        return;
    if (!(m_bFill || m_nBorderThickness != 0) || !p->m_bVisible)
        return;
    int fade = a.nFade;
    if (!state.bRotationJointMode)
        fade = static_cast<int>(76.5f + 0.7f * static_cast<float>(fade));
    if (IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (GetMaskState() && !a.bMaskPass)
            return;
    }
    const float zoom = a.zoom;
    int W = std::max(m_nBorderThickness, 0);
    if (zoom > 1.0f)
        W = static_cast<int>(static_cast<float>(W) * zoom);
    BOOL bFill = 1;
    if (a.bOutlineOnly) {
        W = 1;
        bFill = 0;
    }
    int T = m_nBodyTransparency, TB = m_nBorderTransparency;
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
    if (a.nBorderTransparency != kUnsetInt)
        TB = a.nBorderTransparency;

    // Supersampling and curve subdivision, as for every outline.
    int M = 8, N = 3, Dsub = 4;
    if (W > 0 || zoom >= 4.0f) {
        M = 1;
        N = 0;
        Dsub = zoom > 10.0f ? 1 : (zoom >= 4.0f ? 2 : 4);
    } else if (zoom >= 3.0f) {
        M = 2;
        N = 1;
        Dsub = 3;
    } else if (zoom >= 2.0f) {
        M = 4;
        N = 2;
    }

    const int n = GetVertexCount();
    if (n == 0)
        return;
    const CPoint origin = a.origin;
    const float S = zoom * a.fScaleFactor;
    const float stx = m_fX * zoom, sty = m_fY * zoom;
    float curX = 0.0f, curY = 0.0f;
    if (const CVertexByFrame* v0 = GetVertex(0)) {
        const float X = v0->GetX() * S, Y = v0->GetY() * S;
        curX = (origin.x + a.A * X + a.D * Y + stx) * M;
        curY = (origin.y + a.C * X + a.B * Y + sty) * M;
    }
    // The joints from vertex 1 round to vertex 0 into the shared buffer.
    PolygonPointF* pts = GetOutlinePointBufferF();
    int count = 0;
    for (int j = 1; j <= n; ++j) {
        CVertexByFrame* pv = GetVertex(j == n ? 0 : j);
        if (!pv)
            continue;
        if (count >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        pv->EmitPointsF(Dsub, curX, curY, stx, sty, origin, static_cast<UINT>(M), S, pts, count, a.A, a.B, a.C, a.D,
                        0.0f, 0.0f);
    }
    if (count == 0)
        return;

    if (!QxMarkDrawnArea(a, pts, count, M)) {
        if (a.bMaskPass && a.pMask)
            a.pMask->SetInUse(1);
        return;
    }

    const int Tbody = RaiseByFade(T, fade);
    const int Tline = RaiseByFade(TB, fade);
    const BOOL bMasked = HasMask();
    for (int j = 0; j < count - 1; ++j) {
        // The glyph is worked out in pixels, whatever the supersampling.
        const PolygonPointF& from = pts[j == 0 ? count - 1 : j - 1];
        const PolygonPointF& to = pts[j];
        float sx = from.x / M, sy = from.y / M, ex = to.x / M, ey = to.y / M;
        const CVertexByFrame* pv = GetVertex(j);
        if (pv && pv->GetVertexParent() && pv->GetVertexParent()->GetBoneOrientation()) {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        const float dx = ex - sx, dy = ey - sy;
        const float length = std::sqrt(dx * dx + dy * dy);
        float f = 8.0f * zoom / length;
        if (!(f <= 1.0f))
            f = 0.5f;
        const float cx = sx + f * dx, cy = sy + f * dy;
        const float wx = f * dx / 2.0f, wy = f * dy / 2.0f;
        const float xs[4] = {sx, cx + wy, ex, cx - wy};   // S, P1, E, P2
        const float ys[4] = {sy, cy - wx, ey, cy + wx};

        if (bFill) {
            auto fillTriangle = [&](int i0, int i1, int i2, COLORREF color) {
                const int idx[3] = {i0, i1, i2};
                PolygonPoint tri[3];
                int lo = 2147483647, hi = -2147483647;
                for (int k = 0; k < 3; ++k) {
                    tri[k] = PolygonPoint{ToInt(xs[idx[k]] * M), ToInt(ys[idx[k]] * M), 0, 1};
                    lo = std::min(lo, tri[k].x);
                    hi = std::max(hi, tri[k].x);
                }
                const int first = M * static_cast<int>(std::floor(static_cast<double>(lo) / M));
                const int columns = M * static_cast<int>(std::ceil(static_cast<double>(hi) / M)) - first;
                CRenderPolygon(pSurface, a.pMask, bMasked, a.bEdge, static_cast<unsigned>(M), static_cast<unsigned>(N),
                               3, tri, color, Tbody, 0, first, columns, a.bCaller1, a.bCaller2, nullptr, nullptr,
                               CRect(0, 0, 0, 0), zoom, 0, origin, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                               0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
                    .Render();
            };
            fillTriangle(0, 1, 3, kShortTriangle);
            fillTriangle(1, 2, 3, kLongTriangle);
        }

        const COLORREF crLine =
            state.bRotationJointMode && pv && pv->IsFlagged() ? kRotationJointOutline : kGlyphOutline;
        if (pSurface->IsGLReady()) {
            auto point = [&](int k) {
                return PolygonPointF{static_cast<float>(ToInt(xs[k])), static_cast<float>(ToInt(ys[k])), 0, 1};
            };
            const PolygonPointF first[3] = {point(0), point(1), point(3)};
            const PolygonPointF second[3] = {point(1), point(2), point(3)};
            CRenderBordersGL(pSurface, a.pMask, bMasked, a.bEdge, 0, 0, 3, 3, first, crLine, crLine, 1, Tline).Render();
            CRenderBordersGL(pSurface, a.pMask, bMasked, a.bEdge, 0, 0, 3, 3, second, crLine, crLine, 1, Tline).Render();
        } else {
            auto point = [&](int k) { return PolygonPoint{ToInt(xs[k]), ToInt(ys[k]), 0, 1}; };
            const PolygonPoint first[3] = {point(0), point(1), point(3)};
            const PolygonPoint second[3] = {point(1), point(2), point(3)};
            // The second outline is left open, so that the cross edge from
            // P2 back to P1 is drawn once.
            CRenderBorders(pSurface, a.pMask, bMasked, a.bEdge, 0, 0, 3, 3, first, crLine, crLine, 1, Tline).Render();
            CRenderBorders(pSurface, a.pMask, bMasked, a.bEdge, 1, 0, 0, 3, second, crLine, crLine, 1, Tline).Render();
        }
    }
}

void CBonesByFrame::PaintVertexHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll,
                                       COLORREF crHandle, COLORREF crMark, CPoint origin, float zoom)
{
    (void)pDoc;
    const QxMainWindowState& state = QxMainWindow();
    if (!pSurface || !m_pParent || !m_pParent->m_bVisible || state.bRotationJointMode || GetVertexCount() == 0
        || bSuppress)
        return;
    const CPoint offset(static_cast<int>(m_fX * zoom), static_cast<int>(m_fY * zoom));
    pSurface->SetLineWidth(state.bBonesMode ? 1 : 2);
    pSurface->SetLineColor(crHandle);
    const int r = HandleHalfSize();
    const BOOL bSelected = IsSelected();
    for (int i = 0; i < GetVertexCount(); ++i) {
        const CVertexByFrame* pv = GetVertex(i);
        if (!pv)
            continue;
        const int px = pv->GetScaledX(origin, zoom) + offset.x;
        const int py = pv->GetScaledY(origin, zoom) + offset.y;
        if (bSelected || pv->IsFlagged()) {
            pSurface->SetBorders(RECT{px - r, py - r, px + r, py + r});
        } else if (bShowAll && m_bPointEditing) {
            static const int mark[6][2] = {{0, -2}, {1, 0}, {-1, 0}, {2, 2}, {0, 2}, {-2, 2}};
            for (const auto& d : mark)
                pSurface->SetPixel(px + d[0], py + d[1], crMark);
        }
    }
}

void CBonesByFrame::DrawMappedJointMarks(CZivDoc* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
{
    (void)pDoc;
    if (!pSurface || QxMainWindow().bRotationJointMode || GetVertexCount() == 0)
        return;
    const CPoint offset(static_cast<int>(m_fX * zoom), static_cast<int>(m_fY * zoom));
    pSurface->SetLineWidth(1);
    const int r = HandleHalfSize();
    for (int i = 0; i < GetVertexCount(); ++i) {
        const CVertexByFrame* pv = GetVertex(i);
        const int marks = pv ? pv->m_nJointMarks & (kFirstJointMark | kSecondJointMark) : 0;
        if (marks == 0)
            continue;
        const COLORREF color = marks == (kFirstJointMark | kSecondJointMark)
            ? kBothJointsMark
            : (marks == kFirstJointMark ? kFirstJointColor : kSecondJointColor);
        const int px = pv->GetScaledX(origin, zoom) + offset.x;
        const int py = pv->GetScaledY(origin, zoom) + offset.y;
        pSurface->SetLineColor(color);
        pSurface->SetBorders(RECT{px - r, py - r, px + r, py + r});
    }
}

void CBonesByFrame::ClearJointMarks()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (CVertexByFrame* pv = GetVertex(i))
            pv->m_nJointMarks = 0;
    }
}
