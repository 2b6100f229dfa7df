#include "model/TweenShapeWV.h"

#include "common/Numbers.h"
#include "model/Gradient.h"
#include "model/NSidedByFrame.h"
#include "model/PolygonPoint.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/TweenVertex.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CTweenShapeWV, CTweenShape)
IMPLEMENT_DYNAMIC(CTweenShapeWVTL, CTweenShapeWV)
IMPLEMENT_DYNAMIC(CTweenMaskWV, CTweenShapeWV)
IMPLEMENT_DYNAMIC(CTweenShapeWVCubic, CTweenShapeWV)

namespace {

constexpr double kPi = 3.1415926535;

int Red(COLORREF c) { return static_cast<int>(c & 0xFF); }
int Green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

COLORREF Pack(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

int Trunc100(float v)
{
    return static_cast<int>(v * 100.0f);
}

} // namespace

// ---------------------------------------------------------------------------
// The factories of the shapes with vertices

CTweenShape* ShapeWV::CreateCubicTween(CZivProjectFile* pDoc, int position, int antiAlias, COLORREF background,
                                       ShapeByFrame* pFirst, int frames1, ShapeByFrame* pSecond, int frames2,
                                       ShapeByFrame* pThird, int frames3, ShapeByFrame* pFourth, int value)
{
    return new (std::nothrow) CTweenShapeWVCubic(pDoc, position, antiAlias, background, pFirst, frames1, pSecond,
                                                 frames2, pThird, frames3, pFourth, value);
}

CTweenShape* ShapeWV::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                  int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeWV(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* ShapeWV::CreateTLTween(CZivProjectFile* pDoc, int stroke, int antiAlias, COLORREF background,
                                    ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd, int value)
{
    (void)stroke;
    return new (std::nothrow) CTweenShapeWVTL(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* ShapeWV::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                      ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMaskWV(pDoc, antiAlias, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// CTweenShapeWV

CTweenShapeWV::CTweenShapeWV(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                             ShapeByFrame* pEnd, int paintOffsetX)
    : CTweenShape(pDoc, bAntiAlias, background, pStart, n, pEnd, paintOffsetX),
      m_bRotating(0),
      m_bFillRotating(0),
      m_fFillStartAngle(0.0f),
      m_fFillEndAngle(0.0f),
      m_bWinding(1),
      m_nVertexCount(0),
      m_nVertexCount2(0),
      m_fCentreX(0.0f),
      m_fCentreY(0.0f)
{
}

CTweenShapeWV::~CTweenShapeWV()
{
    FreeComputed();
}

void CTweenShapeWV::FreeComputed()
{
    const std::byte* const roomBegin = m_pVertexRoom.get();
    const std::byte* const roomEnd = roomBegin + m_nVertexRoom;
    for (int k = m_TweenVertices.GetSize() - 1; k >= 0; --k) {
        CTweenVertex* v = m_TweenVertices.GetData()[k];
        const auto* at = reinterpret_cast<const std::byte*>(v);
        if (v && std::less_equal<const std::byte*>()(roomBegin, at) && std::less<const std::byte*>()(at, roomEnd))
            v->~CTweenVertex();
        else
            delete v;
    }
    m_TweenVertices.RemoveAll();
    m_pTweenEntries = nullptr;
    m_nTweenEntries = 0;
    m_pVertexRoom.reset();
    m_nVertexRoom = 0;
    const CGradient* const blockBegin = m_pFrameGradients.get();
    const CGradient* const blockEnd = blockBegin + m_nFrameGradients;
    for (int k = m_Gradients.GetSize() - 1; k >= 0; --k) {
        const CGradient* g = m_Gradients.GetAt(k);
        if (!(std::less_equal<const CGradient*>()(blockBegin, g) && std::less<const CGradient*>()(g, blockEnd)))
            delete g;
    }
    m_Gradients.RemoveAll();
    m_pFrameGradients.reset();
    m_nFrameGradients = 0;
}

void CTweenShapeWV::SizeTweenVertices(int count)
{
    m_TweenVertices.SetSize(count);
    m_pTweenEntries = m_TweenVertices.GetData();
    m_nTweenEntries = m_TweenVertices.GetSize();
}

template <class ParentOf>
void CTweenShapeWV::MakeTweenVertices(int count, ParentOf parentOf)
{
    // Every entry takes a place of the larger kind.
    constexpr std::size_t kAlign = std::max(alignof(CTweenLineVertex), alignof(CTweenSplineVertex));
    constexpr std::size_t kPlace
        = (std::max(sizeof(CTweenLineVertex), sizeof(CTweenSplineVertex)) + kAlign - 1) / kAlign * kAlign;
    static_assert(kAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    SizeTweenVertices(count);
    const std::size_t bytes = static_cast<std::size_t>(std::max(count, 0)) * kPlace;
    m_pVertexRoom.reset(bytes > 0 ? new (std::nothrow) std::byte[bytes] : nullptr);
    m_nVertexRoom = m_pVertexRoom ? bytes : 0;
    CTweenVertex** const entries = m_TweenVertices.GetData();
    for (int k = 0; k < count; ++k) {
        CVertexParent* vp = parentOf(k);
        const bool bSpline = vp && vp->IsSpline();
        CTweenVertex* t;
        if (m_pVertexRoom) {
            void* place = m_pVertexRoom.get() + static_cast<std::size_t>(k) * kPlace;
            t = bSpline ? static_cast<CTweenVertex*>(::new (place) CTweenSplineVertex) : ::new (place) CTweenLineVertex;
        } else {
            t = bSpline ? static_cast<CTweenVertex*>(new CTweenSplineVertex) : new CTweenLineVertex;
        }
        t->SetVertexParent(vp);
        entries[k] = t;
    }
}

void CTweenShapeWV::AddGradient(CGradient* pGradient)
{
    if (pGradient)
        m_Gradients.Add(pGradient);
}

CGradient* CTweenShapeWV::GetGradient(int i) const
{
    if (i < 0 || i >= m_Gradients.GetSize())
        return nullptr;
    return m_Gradients.GetAt(i);
}

BOOL CTweenShapeWV::IsVertexRestart(int index) const
{
    CTweenVertex* v = GetTweenVertex(index);
    return v ? v->IsRestart() : 0;
}

BOOL CTweenShapeWV::IsVertexSpline(int index) const
{
    CTweenVertex* v = GetTweenVertex(index);
    return v ? v->IsSpline() : 0;
}

int CTweenShapeWV::GetPointCount() const
{
    int count = m_TweenVertices.GetSize();
    for (int k = 0; k < m_TweenVertices.GetSize(); ++k)
        if (m_TweenVertices.GetData()[k]->IsSpline())
            ++count;
    return count;
}

void CTweenShapeWV::VerticesOf(ShapeByFrame* pShape, std::vector<CVertexByFrame*>& list)
{
    list.clear();
    if (!pShape)
        return;
    const int count = pShape->GetVertexCount();
    list.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        if (CVertexByFrame* v = pShape->GetVertex(k))
            list.push_back(v);
}

float CTweenShapeWV::Direction(float dx, float dy)
{
    if (std::fabs(dx) < 0.1f)
        return dy >= 0.0f ? 90.0f : 270.0f;
    double t = std::atan(static_cast<double>(dy) / dx) * 180.0 / kPi;
    // Straight to the left is half a turn, as any point left of the
    // centre just above or below it.
    if (dx < 0.0f && dy >= 0.0f)
        t += 180.0;
    else if (dx > 0.0f && dy < 0.0f)
        t += 360.0;
    else if (dx < 0.0f && dy < 0.0f)
        t += 180.0;
    return static_cast<float>(t);
}

// ---------------------------------------------------------------------------
// Compute

void CTweenShapeWV::CompleteGradients(ShapeByFrame* pStart, ShapeByFrame* pEnd)
{
    CGradient* gS = pStart->GetGradient();
    CGradient* gE = pEnd->GetGradient();
    auto recolour = [](CGradient* g, COLORREF colour, int transparency) {
        for (int k = 0; k < g->GetBandCount(); ++k) {
            g->GetBand(k)->m_crColor = colour;
            g->GetBand(k)->m_nTransparency = transparency;
        }
    };
    if (gS && !gE) {
        CGradient* copy = gS->Clone();
        recolour(copy, pEnd->GetBodyColor(), m_nEndBodyTransparency);
        pEnd->SetGradient(copy);
    } else if (!gS && gE) {
        CGradient* copy = gE->Clone();
        recolour(copy, pStart->GetBodyColor(), m_nStartBodyTransparency);
        pStart->SetGradient(copy);
    }
}

// Each in-between frame gets its placement and its bands blended; the
// colour tables are built from those bands when the frame is painted. Only
// where its bands leave table entries unwritten do those entries show the
// two ends' tables mixed, so only then are the ends' tables built and mixed.
void CTweenShapeWV::BlendGradients(CGradient* gS, CGradient* gE, BOOL bBlendAlways)
{
    const int n = m_nTweenFrames;
    m_nBandCount = std::min(gS->GetBandCount(), gE->GetBandCount());
    const int fadeA = GetStartFade();
    const int fadeB = GetEndFade();
    BOOL bEndTablesBuilt = 0;
    const int w = 512 / (n + 1);
    const BOOL bBlendBands = bBlendAlways || n >= 3;
    if (!bBlendBands)
        m_nBandCount = gS->GetBandCount();
    // The frames' gradients in one block (the computation has freed the
    // previous one), listed in one go.
    const int count = std::max(n + 1, 0);
    const int first = m_Gradients.GetSize();
    m_pFrameGradients.reset(count > 0 ? new CGradient[static_cast<size_t>(count)] : nullptr);
    m_nFrameGradients = count;
    m_Gradients.SetSize(first + count);
    for (int i = 0; i <= n; ++i) {
        const int wE = i * w;
        const int wS = 512 - wE;
        CGradient* g = &m_pFrameGradients[static_cast<size_t>(i)];
        g->m_bLinear = gS->m_bLinear;
        auto mix = [&](float s, float e) {
            return static_cast<float>((static_cast<float>(wS) * s + static_cast<float>(wE) * e) * 0.001953125f);
        };
        g->m_fScaleX = mix(gS->m_fScaleX, gE->m_fScaleX);
        g->m_fScaleY = mix(gS->m_fScaleY, gE->m_fScaleY);
        g->m_fRotateB = mix(gS->m_fRotateB, gE->m_fRotateB);
        g->m_fRotateC = mix(gS->m_fRotateC, gE->m_fRotateC);
        g->m_fTranslateX = mix(gS->m_fTranslateX, gE->m_fTranslateX);
        g->m_fTranslateY = mix(gS->m_fTranslateY, gE->m_fTranslateY);
        for (int j = 0; j < m_nBandCount; ++j) {
            const CGradientBand* bS = gS->GetBand(j);
            CGradientBand& band = g->NewBand();
            if (bBlendBands) {
                const CGradientBand* bE = gE->GetBand(j);
                band.m_fPosition = static_cast<float>(
                    (static_cast<float>(wS) * static_cast<float>(bS->m_fPosition) +
                     static_cast<float>(wE) * static_cast<float>(bE->m_fPosition)) / 512.0f);
                const int r = ((wS * Red(bS->m_crColor) + wE * Red(bE->m_crColor)) >> 9) & 0xFF;
                const int gr = ((wS * Green(bS->m_crColor) + wE * Green(bE->m_crColor)) >> 9) & 0xFF;
                const int b = ((wS * Blue(bS->m_crColor) + wE * Blue(bE->m_crColor)) >> 9) & 0xFF;
                band.m_crColor = Pack(r, gr, b);
                const int tS = RaiseByFade(bS->m_nTransparency, fadeA);
                const int tE = RaiseByFade(bE->m_nTransparency, fadeB);
                band.m_nTransparency = (wS * tS + wE * tE) >> 9;
            } else {
                band.m_fPosition = bS->m_fPosition;
                band.m_crColor = bS->m_crColor;
                band.m_nTransparency = RaiseByFade(bS->m_nTransparency, fadeA);
            }
        }
        if (!g->BuildCoversEveryEntry()) {
            if (!bEndTablesBuilt) {
                gS->BuildColorTable(fadeA);
                gE->BuildColorTable(fadeB);
                bEndTablesBuilt = 1;
            }
            const int* startTables[4] = {gS->m_Red, gS->m_Green, gS->m_Blue, gS->m_Transparency};
            const int* endTables[4] = {gE->m_Red, gE->m_Green, gE->m_Blue, gE->m_Transparency};
            int* tables[4] = {g->m_Red, g->m_Green, g->m_Blue, g->m_Transparency};
            for (int t = 0; t < 4; ++t)
                for (int k = 0; k < 256; ++k)
                    tables[t][k] = (wS * startTables[t][k] + wE * endTables[t][k]) >> 9;
        }
        m_Gradients.SetAt(first + i, g);
    }
}

void CTweenShapeWV::ComputeWinding(const std::vector<CVertexByFrame*>& vertices)
{
    const int c = static_cast<int>(vertices.size());
    if (c == 0)
        return;
    // The topmost vertex and whether any vertex restarts, in one walk.
    int top = 0;
    float least = 2147483648.0f;
    BOOL bRestart = 0;
    for (int k = 0; k < c; ++k) {
        const CVertexByFrame* v = vertices[k];
        if (v->GetY() < least) {
            least = v->GetY();
            top = k;
        }
        bRestart = bRestart || v->IsRestart();
    }
    const CVertexByFrame* p = vertices[(top - 1 + c) % c];
    const CVertexByFrame* s = vertices[(top + 1) % c];
    m_bWinding = (bRestart || s->GetX() > p->GetX()) ? 1 : 0;
}

namespace {

// The point or control point of one side of a tween vertex.
struct SideAccess
{
    BOOL bStart;
    float X(const CTweenVertex* v) const { return bStart ? v->GetStartX() : v->GetEndX(); }
    float Y(const CTweenVertex* v) const { return bStart ? v->GetStartY() : v->GetEndY(); }
    void SetPoint(CTweenVertex* v, float x, float y) const
    {
        if (bStart) {
            v->SetStartX(x);
            v->SetStartY(y);
        } else {
            v->SetEndX(x);
            v->SetEndY(y);
        }
    }
    void SetControl(CTweenVertex* v, float x, float y) const
    {
        if (bStart) {
            v->SetStartXControl(x);
            v->SetStartYControl(y);
        } else {
            v->SetEndXControl(x);
            v->SetEndYControl(y);
        }
    }
    void Take(CTweenVertex* v, const CVertexByFrame* from) const
    {
        SetPoint(v, from->GetX(), from->GetY());
        if (v->IsSpline())
            SetControl(v, from->GetXControl(), from->GetYControl());
    }
};

// The work table of FillMissing, whose room is kept from one side, and one
// tween, to the next (the model is used on one thread).
std::vector<int>& FillTable()
{
    thread_local std::vector<int> table;
    return table;
}

// Which tween vertices a key frame lacks (1 missing, 0 present), as matched
// by MatchSide and filled in by FillMissing.
std::vector<int>& VertexFlags()
{
    thread_local std::vector<int> table;
    return table;
}

} // namespace

namespace {

// Each vertex parent's first vertex in a range of a key frame's vertices,
// found in one walk: the walk leaves in every parent it meets the place of
// its first vertex there, so that a parent is looked up by reading that
// place. A place is believed only where it lies in the range and holds a
// vertex of the parent: one left by an earlier walk never does unless the
// parent has a vertex there, and then the walk has met the parent at its
// first vertex, at or before that place, and put the right one in its stead.
// Vertices without a parent share the first such place.
class FirstVertexOfParent
{
public:
    explicit FirstVertexOfParent(const std::vector<CVertexByFrame*>& vertices) : m_Vertices(vertices) {}

    void Mark(int from, int to)
    {
        m_nFrom = from;
        m_nTo = to;
        m_nFirstWithout = -1;
        for (int k = from; k < to; ++k) {
            CVertexParent* p = m_Vertices[static_cast<size_t>(k)]->GetVertexParent();
            if (!p) {
                if (m_nFirstWithout < 0)
                    m_nFirstWithout = k;
            } else if (!Holds(p->m_nMatchIndex, p, k)) {
                p->m_nMatchIndex = k;
            }
        }
    }
    // The place of the parent's first vertex in the range; -1 for none.
    int Find(const CVertexParent* p) const
    {
        if (!p)
            return m_nFirstWithout;
        return Holds(p->m_nMatchIndex, p, m_nTo) ? p->m_nMatchIndex : -1;
    }

private:
    // Whether the place lies in the range before end and holds a vertex of p.
    bool Holds(int place, const CVertexParent* p, int end) const
    {
        return place >= m_nFrom && place < end && m_Vertices[static_cast<size_t>(place)]->GetVertexParent() == p;
    }

    const std::vector<CVertexByFrame*>& m_Vertices;
    int m_nFrom = 0;
    int m_nTo = 0;
    int m_nFirstWithout = -1;
};

} // namespace

void CTweenShapeWV::MatchSide(const std::vector<CVertexByFrame*>& vertices, BOOL bStart, BOOL bCopyFromPrevious,
                              int strokeSides)
{
    std::vector<int>& flags = VertexFlags();
    const SideAccess side{bStart};
    const int m = m_TweenVertices.GetSize();
    const int c = static_cast<int>(vertices.size());
    CTweenVertex* const* const tween = m_TweenVertices.GetData();
    std::fill(flags.begin(), flags.end(), 1);
    if (c == m) {
        for (int v = 0; v < m; ++v)
            side.Take(tween[v], vertices[static_cast<size_t>(v)]);
        return;
    }
    // Each tween vertex takes the first vertex of its parent in the range
    // (an outline may declare very many vertex parents).
    FirstVertexOfParent first(vertices);
    if (strokeSides > 0) {
        // The first side's vertices are looked up in the first range, the
        // others in the second.
        int h = 0;
        for (const CVertexByFrame* v : vertices)
            if (v->IsT1())
                ++h;
        const int split = std::min(strokeSides, m);
        first.Mark(0, h);
        for (int v = 0; v < split; ++v) {
            CTweenVertex* t = tween[v];
            const int k = first.Find(t->GetVertexParent());
            if (k < 0)
                continue;
            side.Take(t, vertices[static_cast<size_t>(k)]);
            flags[v] = 0;
            if (m - v - 1 >= 0 && m - v - 1 < m)
                flags[m - v - 1] = 0;
        }
        first.Mark(h, c);
        for (int v = split; v < m; ++v) {
            CTweenVertex* t = tween[v];
            const int k = first.Find(t->GetVertexParent());
            if (k >= 0)
                side.Take(t, vertices[static_cast<size_t>(k)]);
        }
    } else {
        first.Mark(0, c);
        for (int v = 0; v < m; ++v) {
            CTweenVertex* t = tween[v];
            const int k = first.Find(t->GetVertexParent());
            if (k < 0)
                continue;
            side.Take(t, vertices[static_cast<size_t>(k)]);
            flags[v] = 0;
        }
    }
    FillMissing(bStart, bCopyFromPrevious);
}

void CTweenShapeWV::FillMissing(BOOL bStart, BOOL bCopyFromPrevious)
{
    std::vector<int>& flags = VertexFlags();
    const SideAccess side{bStart};
    const int m = m_TweenVertices.GetSize();
    CTweenVertex* const* const tween = m_TweenVertices.GetData();
    // For each missing vertex the nearest present one before and after it
    // around the outline, at most m - 2 places away (else vertex 0), found
    // in two passes rather than by a search from every missing vertex.
    std::vector<int>& table = FillTable();
    table.assign(2 * static_cast<size_t>(m), 0);
    int* const before = table.data();
    int* const after = before + m;
    {
        // The latest present vertex, counted over two turns: the first turn
        // only leaves its last present vertex.
        int last = m - 1;
        while (last >= 0 && flags[last])
            --last;
        for (int j = 0; j < m; ++j) {
            const int i = m + j;
            if (!flags[j])
                last = i;
            else if (last >= 0 && i - last <= m - 2)
                before[j] = last < m ? last : last - m;
        }
        // The nearest present vertex ahead, counted likewise backwards: the
        // second turn only leaves its first present vertex.
        int next = 0;
        while (next < m && flags[next])
            ++next;
        next = next < m ? m + next : -1;
        for (int i = m - 1; i >= 0; --i) {
            if (!flags[i])
                next = i;
            else if (next >= 0 && next - i <= m - 2)
                after[i] = next < m ? next : next - m;
        }
    }
    for (int j = 0; j < m; ++j) {
        if (!flags[j])
            continue;
        const int p = before[j], s = after[j];
        CTweenVertex* t = tween[j];
        const CTweenVertex* tp = tween[p];
        const CTweenVertex* ts = tween[s];
        float x, y;
        float F = static_cast<float>(s - p < 0 ? s - p + m : s - p);
        if (bCopyFromPrevious || F == 0.0f) {
            // With fewer than two vertices present there is nothing to
            // interpolate between: the vertex starts at its neighbour.
            x = side.X(tp);
            y = side.Y(tp);
        } else {
            const float G = static_cast<float>(j - p < 0 ? j - p + m : j - p);
            const float H = static_cast<float>(s - j < 0 ? s - j + m : s - j);
            x = (side.X(tp) * H + side.X(ts) * G) / F;
            y = (side.Y(tp) * H + side.Y(ts) * G) / F;
        }
        side.SetPoint(t, x, y);
        if (t->IsSpline()) {
            const CTweenVertex* before = tween[j == 0 ? m - 1 : j - 1];
            side.SetControl(t, (x + side.X(before)) / 2.0f, (y + side.Y(before)) / 2.0f);
        }
    }
    for (int j = 0; j < m; ++j) {
        CTweenVertex* t = tween[j];
        const int before = j == 0 ? m - 1 : j - 1;
        if (!flags[j] && t->IsSpline() && flags[before]) {
            const CTweenVertex* b = tween[before];
            side.SetControl(t, (side.X(t) + side.X(b)) / 2.0f, (side.Y(t) + side.Y(b)) / 2.0f);
        }
    }
}

void CTweenShapeWV::ComputeFillRotation(ShapeByFrame* pStart, ShapeByFrame* pEnd)
{
    const float aS = pStart->GetBitmapScaleX(), dS = pStart->GetBitmapScaleY();
    const float bS = pStart->GetBitmapSkew0(), cS = pStart->GetBitmapSkew1();
    const float aE = pEnd->GetBitmapScaleX(), dE = pEnd->GetBitmapScaleY();
    const float bE = pEnd->GetBitmapSkew0(), cE = pEnd->GetBitmapSkew1();
    const float detS = aS * dS - cS * bS;
    const float detE = aE * dE - cE * bE;
    if (std::fabs(bS + cS) < 0.05f && std::fabs(bE + cE) < 0.05f && std::fabs(bS) <= 1.05f &&
        std::fabs(bE) <= 1.05f && 0.05f * std::fabs(detS) > std::fabs(detS - detE)) {
        m_fFillStartAngle = MatrixAngle(aS, bS);
        m_fFillEndAngle = MatrixAngle(aE, bE);
        m_bFillRotating = m_fFillStartAngle != m_fFillEndAngle ? 1 : 0;
    }
}

void CTweenShapeWV::ComputePolar(ShapeByFrame* pStart, ShapeByFrame* pEnd)
{
    m_bRotating = 0;
    if (!m_pShapeParent || m_pShapeParent->GetMorphHintNu())
        return;
    // An unset rotation centre ("$rx$" of -1) gives no turning.
    if (m_fCentreX == -1.0f || m_fCentreY == -1.0f || m_pShapeParent->m_fRx == -1.0f ||
        m_pShapeParent->m_fRy == -1.0f)
        return;
    if (m_nTweenFrames < 1 || m_fStartX != m_fEndX || m_fStartY != m_fEndY)
        return;
    const int c = pStart->GetVertexCount();
    if (c == pEnd->GetVertexCount() && c > 0) {
        int unchanged = 0;
        for (int k = 0; k < c; ++k) {
            const CVertexByFrame* s = pStart->GetVertex(k);
            const CVertexByFrame* e = pEnd->GetVertex(k);
            if (s && e && (s->GetX() == e->GetX() || s->GetY() == e->GetY()))
                ++unchanged;
        }
        if (unchanged >= 2)
            return;
        const CVertexByFrame* s0 = pStart->GetVertex(0);
        const CVertexByFrame* s1 = pStart->GetVertex(c / 2);
        const CVertexByFrame* e0 = pEnd->GetVertex(0);
        const CVertexByFrame* e1 = pEnd->GetVertex(c / 2);
        if (s0 && s1 && e0 && e1) {
            const float dirS = Direction(s1->GetX() - s0->GetX(), s1->GetY() - s0->GetY());
            const float dirE = Direction(e1->GetX() - e0->GetX(), e1->GetY() - e0->GetY());
            if (std::fabs(dirE - dirS) < 20.0f)
                return;
        }
    }
    const float n = static_cast<float>(m_nTweenFrames);
    auto polar = [&](float sx, float sy, float ex, float ey, float& angle, float& angleStep, float& radius,
                     float& radiusStep) {
        const float dxS = sx - m_fCentreX, dyS = sy - m_fCentreY;
        const float dxE = ex - m_fCentreX, dyE = ey - m_fCentreY;
        const float rS = std::sqrt(dxS * dxS + dyS * dyS);
        const float rE = std::sqrt(dxE * dxE + dyE * dyE);
        radius = rS;
        radiusStep = (rE - rS) / n;
        const float tS = Direction(dxS, dyS);
        const float tE = Direction(dxE, dyE);
        angle = static_cast<float>(tS * kPi / 180.0);
        float a = tE - tS;
        if (a > 180.0f)
            a -= 360.0f;
        else if (a < -180.0f)
            a += 360.0f;
        angleStep = static_cast<float>(a * kPi / 180.0 / n);
    };
    for (int k = 0; k < m_TweenVertices.GetSize(); ++k) {
        CTweenVertex* t = m_TweenVertices.GetData()[k];
        float a, as, r, rs;
        polar(t->GetStartX(), t->GetStartY(), t->GetEndX(), t->GetEndY(), a, as, r, rs);
        t->SetAngle(a);
        t->SetAngleStep(as);
        t->SetRadius(r);
        t->SetRadiusStep(rs);
        if (t->IsSpline()) {
            polar(t->GetStartXControl(), t->GetStartYControl(), t->GetEndXControl(), t->GetEndYControl(), a, as, r,
                  rs);
            t->SetControlAngle(a);
            t->SetControlAngleStep(as);
            t->SetControlRadius(r);
            t->SetControlRadiusStep(rs);
        }
    }
    m_bRotating = 1;
}

BOOL CTweenShapeWV::AreOutlinesDrawnApart(const CShapeParent* pParent, std::span<const ShapeByFrame* const> shapes)
{
    if (!pParent || shapes.size() < 2)
        return 0;
    const int n = pParent->GetVertexParentCount();
    std::set<const CVertexParent*> held;
    const ShapeByFrame* pFirst = nullptr;
    for (const ShapeByFrame* pShape : shapes) {
        if (!pShape)
            return 0;
        const int c = pShape->GetVertexCount();
        if (c == n || c < 2 || (pFirst && c != pFirst->GetVertexCount()))
            return 0;
        std::set<const CVertexParent*> own;
        for (int i = 0; i < c; ++i) {
            const CVertexByFrame* pVertex = pShape->GetVertex(i);
            if (!pVertex || (pFirst && (!pFirst->GetVertex(i) || pVertex->IsCurve() != pFirst->GetVertex(i)->IsCurve())))
                return 0;
            if (const CVertexParent* pLink = pVertex->GetVertexParent()) {
                if (held.count(pLink))
                    return 0;
                own.insert(pLink);
            }
        }
        held.insert(own.begin(), own.end());
        if (!pFirst)
            pFirst = pShape;
    }
    return 1;
}

void CTweenShapeWV::Compute()
{
    if (!m_pStartShape || !m_pShapeParent)
        return;
    ShapeByFrame* pStart = m_pStartShape;
    ShapeByFrame* pEnd = m_pEndShape;
    FreeComputed();
    SetUpEasing();
    // Outlines drawn apart tween one for one: one tween vertex per vertex
    // of the start outline, of its kind.
    const ShapeByFrame* const ends[] = {pStart, pEnd};
    const BOOL bApart = AreOutlinesDrawnApart(m_pShapeParent, ends);
    m_bOutlinesApart = bApart;
    m_nVertexCount = bApart ? pStart->GetVertexCount() : m_pShapeParent->GetVertexParentCount();
    m_nVertexCount2 = m_nVertexCount;
    VertexFlags().assign(m_nVertexCount, 1);

    CompleteGradients(pStart, pEnd);
    if (pStart->GetGradient() && pEnd->GetGradient())
        BlendGradients(pStart->GetGradient(), pEnd->GetGradient(), 0);

    m_fStartX = pStart->GetX();
    m_fStartY = pStart->GetY();
    m_fEndX = pEnd->GetX();
    m_fEndY = pEnd->GetY();

    // The two key frames' vertex lists, whose room is kept from one tween
    // to the next (the model is used on one thread).
    thread_local std::vector<CVertexByFrame*> startVertices;
    thread_local std::vector<CVertexByFrame*> endVertices;
    VerticesOf(pStart, startVertices);
    VerticesOf(pEnd, endVertices);
    ComputeWinding(startVertices);

    // An empty or unknown entry still holds its place in the outline.
    MakeTweenVertices(m_nVertexCount, [&](int k) {
        return bApart ? startVertices[static_cast<size_t>(k)]->GetVertexParent() : m_pShapeParent->GetVertexParent(k);
    });

    const BOOL bCopy = (static_cast<int>(endVertices.size()) == static_cast<int>(startVertices.size()) + 1 &&
                        !pStart->IsClosed())
                           ? 1
                           : 0;
    MatchSide(startVertices, 1, bCopy, 0);
    MatchSide(endVertices, 0, bCopy, 0);

    m_fDeltaX = m_fEndX - m_fStartX;
    m_fDeltaY = m_fEndY - m_fStartY;
    for (int k = 0; k < m_TweenVertices.GetSize(); ++k)
        m_TweenVertices.GetData()[k]->ComputeDeltas(m_fDeltaX, m_fDeltaY);

    ComputeSteps(m_nTweenFrames, pStart->IsFilled(), pEnd->IsFilled());
    ComputeFillRotation(pStart, pEnd);

    m_fCentreX = m_pShapeParent->m_fRx - m_fStartX;
    m_fCentreY = m_pShapeParent->m_fRy - m_fStartY;
    ComputePolar(pStart, pEnd);
}

// ---------------------------------------------------------------------------
// Queries

float CTweenShapeWV::FillEntry(int which, int i, BOOL b1616) const
{
    const float f = GetFraction(i);
    float value;
    auto entry = [](const ShapeByFrame* s, int k) {
        switch (k) {
        case 0: return s->GetBitmapScaleX();
        case 1: return s->GetBitmapScaleY();
        case 2: return s->GetBitmapSkew0();
        case 3: return s->GetBitmapSkew1();
        case 4: return s->GetBitmapTx();
        default: return s->GetBitmapTy();
        }
    };
    if (which < 4 && m_bFillRotating) {
        // The turning fill keeps its scale, going from the start key frame's
        // to the end key frame's.
        float start[4], end[4], turned[4];
        for (int k = 0; k < 4; ++k) {
            start[k] = entry(m_pStartShape, k);
            end[k] = entry(m_pEndShape, k);
        }
        TurnMatrix(start, m_fFillStartAngle, end, m_fFillEndAngle, f, turned);
        value = turned[which];
    } else {
        const float s = entry(m_pStartShape, which);
        const float e = entry(m_pEndShape, which);
        value = s + f * (e - s);
    }
    return b1616 ? value * 65536.0f : value;
}

float CTweenShapeWV::GetFillScaleX(int i, BOOL b1616) const { return FillEntry(0, i, b1616); }
float CTweenShapeWV::GetFillScaleY(int i, BOOL b1616) const { return FillEntry(1, i, b1616); }
float CTweenShapeWV::GetFillRotateSkew0(int i, BOOL b1616) const { return FillEntry(2, i, b1616); }
float CTweenShapeWV::GetFillRotateSkew1(int i, BOOL b1616) const { return FillEntry(3, i, b1616); }
float CTweenShapeWV::GetFillTranslateX(int i, BOOL b1616) const { return FillEntry(4, i, b1616); }
float CTweenShapeWV::GetFillTranslateY(int i, BOOL b1616) const { return FillEntry(5, i, b1616); }

float CTweenShapeWV::GetPointX(int j, int i) const
{
    const CTweenVertex* t = GetTweenVertex(j);
    if (!t)
        return 0.0f;
    if (m_bRotating)
        return std::cos(t->GetAngle() + i * t->GetAngleStep()) * (t->GetRadius() + i * t->GetRadiusStep()) +
               m_fCentreX;
    return t->GetXAt(GetFraction(i));
}

float CTweenShapeWV::GetPointY(int j, int i) const
{
    const CTweenVertex* t = GetTweenVertex(j);
    if (!t)
        return 0.0f;
    if (m_bRotating)
        return std::sin(t->GetAngle() + i * t->GetAngleStep()) * (t->GetRadius() + i * t->GetRadiusStep()) +
               m_fCentreY;
    return t->GetYAt(GetFraction(i));
}

void CTweenShapeWV::GetAbsolutePoint(int j, int i, float& x, float& y) const
{
    const CTweenVertex* t = GetTweenVertex(j);
    if (!t || m_bRotating) {
        x = GetAbsolutePointX(j, i);
        y = GetAbsolutePointY(j, i);
        return;
    }
    const float f = GetFraction(i);
    x = t->GetXAt(f) + m_fStartX;
    y = t->GetYAt(f) + m_fStartY;
}

float CTweenShapeWV::GetControlX(int j, int i) const
{
    const CTweenVertex* t = GetTweenVertex(j);
    if (!t)
        return 0.0f;
    if (m_bRotating)
        return std::cos(t->GetControlAngle() + i * t->GetControlAngleStep()) *
                   (t->GetControlRadius() + i * t->GetControlRadiusStep()) +
               m_fCentreX;
    return t->GetXControlAt(GetFraction(i));
}

float CTweenShapeWV::GetControlY(int j, int i) const
{
    const CTweenVertex* t = GetTweenVertex(j);
    if (!t)
        return 0.0f;
    if (m_bRotating)
        return std::sin(t->GetControlAngle() + i * t->GetControlAngleStep()) *
                   (t->GetControlRadius() + i * t->GetControlRadiusStep()) +
               m_fCentreY;
    return t->GetYControlAt(GetFraction(i));
}

float CTweenShapeWV::GetStartPointX(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetStartX() : 0.0f; }
float CTweenShapeWV::GetStartPointY(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetStartY() : 0.0f; }
float CTweenShapeWV::GetEndPointX(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetEndX() : 0.0f; }
float CTweenShapeWV::GetEndPointY(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetEndY() : 0.0f; }
float CTweenShapeWV::GetStartControlX(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetStartXControl() : 0.0f; }
float CTweenShapeWV::GetStartControlY(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetStartYControl() : 0.0f; }
float CTweenShapeWV::GetEndControlX(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetEndXControl() : 0.0f; }
float CTweenShapeWV::GetEndControlY(int j) const { const CTweenVertex* t = GetTweenVertex(j); return t ? t->GetEndYControl() : 0.0f; }

BOOL CTweenShapeWV::HasChanges() const
{
    if (GetStartScale() != GetEndScale() || GetStartScaleX() != GetEndScaleX() ||
        GetStartScaleY() != GetEndScaleY() || GetStartBorderFade() != GetEndBorderFade() ||
        GetStartFade() != GetEndFade() || m_nStartBorderThickness != m_nEndBorderThickness ||
        m_crStartBody != m_crEndBody || m_crStartBorder != m_crEndBorder)
        return 1;
    const ShapeByFrame* s = m_pStartShape;
    const ShapeByFrame* e = m_pEndShape;
    if (s->GetBitmapTx() != e->GetBitmapTx() || s->GetBitmapTy() != e->GetBitmapTy() ||
        s->GetBitmapScaleX() != e->GetBitmapScaleX() || s->GetBitmapScaleY() != e->GetBitmapScaleY() ||
        s->GetBitmapSkew0() != e->GetBitmapSkew0() || s->GetBitmapSkew1() != e->GetBitmapSkew1())
        return 1;
    const CGradient* gS = s->GetGradient();
    const CGradient* gE = e->GetGradient();
    if (gS && gE) {
        if (gS->GetBandCount() != gE->GetBandCount() || gS->m_fScaleX != gE->m_fScaleX ||
            gS->m_fScaleY != gE->m_fScaleY || gS->m_fRotateB != gE->m_fRotateB || gS->m_fRotateC != gE->m_fRotateC ||
            gS->m_fTranslateX != gE->m_fTranslateX || gS->m_fTranslateY != gE->m_fTranslateY)
            return 1;
        for (int k = 0; k < gS->GetBandCount(); ++k) {
            const CGradientBand* a = gS->GetBand(k);
            const CGradientBand* b = gE->GetBand(k);
            if (a->m_crColor != b->m_crColor || a->m_fPosition != b->m_fPosition ||
                a->m_nTransparency != b->m_nTransparency)
                return 1;
        }
    }
    for (int k = 0; k < m_TweenVertices.GetSize(); ++k) {
        const CTweenVertex* t = m_TweenVertices.GetData()[k];
        if (Trunc100(t->GetStartX()) != Trunc100(t->GetEndX()) || Trunc100(t->GetStartY()) != Trunc100(t->GetEndY()) ||
            Trunc100(t->GetStartXControl()) != Trunc100(t->GetEndXControl()) ||
            Trunc100(t->GetStartYControl()) != Trunc100(t->GetEndYControl()))
            return 1;
    }
    return 0;
}

ShapeByFrame* CTweenShapeWV::MakeShapeByFrame(int i)
{
    if (!m_pStartShape || !m_pShapeParent)
        return nullptr;
    ShapeByFrame* pShape = m_pStartShape->CloneFrame();
    if (!pShape)
        return nullptr;
    ApplyPaintAt(pShape, i);
    if (CGradient* g = GetGradient(i))
        pShape->SetGradient(g->Clone());
    if (m_pShapeParent->HasShapeBitmap()) {
        pShape->SetBitmapScaleX(GetFillScaleX(i));
        pShape->SetBitmapScaleY(GetFillScaleY(i));
        pShape->SetBitmapSkew0(GetFillRotateSkew0(i));
        pShape->SetBitmapSkew1(GetFillRotateSkew1(i));
        pShape->SetBitmapTx(GetFillTranslateX(i));
        pShape->SetBitmapTy(GetFillTranslateY(i));
    }
    if (ShapeWVByFrame* pWV = DYNAMIC_DOWNCAST(ShapeWVByFrame, pShape))
        pWV->DeleteVertices();
    // The vertices where the frame shows them (on their arcs when the
    // shape turns about its centre).
    const int count = std::min(m_nVertexCount, m_TweenVertices.GetSize());
    for (int j = 0; j < count; ++j) {
        const CTweenVertex* t = m_TweenVertices.GetData()[j];
        CVertexParent* vp = m_bOutlinesApart ? t->GetVertexParent() : m_pShapeParent->GetVertexParent(j);
        CVertexByFrame* v = vp ? vp->NewVertexByFrame() : nullptr;
        if (!v)
            continue;
        pShape->AddVertex(v);
        v->SetX(GetPointX(j, i));
        v->SetY(GetPointY(j, i));
        if (t->IsSpline()) {
            v->SetXControl(GetControlX(j, i));
            v->SetYControl(GetControlY(j, i));
        }
    }
    return pShape;
}

// ---------------------------------------------------------------------------
// CTweenShapeWVTL

CTweenShapeWVTL::CTweenShapeWVTL(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                                 ShapeByFrame* pEnd, int paintOffsetX)
    : CTweenShapeWV(pDoc, bAntiAlias, background, pStart, n, pEnd, paintOffsetX)
{
    m_crStartBody = m_crStartBorder;
    m_crEndBody = m_crEndBorder;
    m_nStartBodyRed = m_nStartBorderRed;
    m_nStartBodyGreen = m_nStartBorderGreen;
    m_nStartBodyBlue = m_nStartBorderBlue;
    m_nEndBodyRed = m_nEndBorderRed;
    m_nEndBodyGreen = m_nEndBorderGreen;
    m_nEndBodyBlue = m_nEndBorderBlue;
    m_nStartBodyTransparency = m_nStartBorderTransparency;
    m_nEndBodyTransparency = m_nEndBorderTransparency;
    m_nStartBorderThickness = 0;
    m_nEndBorderThickness = 0;
    m_fStartStrokeScale = 0.0f;
    m_fEndStrokeScale = 0.0f;
    m_bStartClosed = 0;
    m_bFilled = 1;
}

namespace {

void OutlineOf(ShapeByFrame* pShape, std::vector<CVertexByFrame*>& list)
{
    list.clear();
    if (NSidedByFrame* p = DYNAMIC_DOWNCAST(NSidedByFrame, pShape)) {
        list.reserve(static_cast<size_t>(std::max(p->GetStrokeOutlineCount(), 0)));
        for (int k = 0; k < p->GetStrokeOutlineCount(); ++k)
            if (CVertexByFrame* v = p->GetStrokeOutlineVertex(k))
                list.push_back(v);
    }
}

void BuildOutline(ShapeByFrame* pShape)
{
    if (NSidedByFrame* p = DYNAMIC_DOWNCAST(NSidedByFrame, pShape))
        p->BuildStrokeOutline();
}

void ClearOutline(ShapeByFrame* pShape)
{
    if (NSidedByFrame* p = DYNAMIC_DOWNCAST(NSidedByFrame, pShape))
        p->FreeStrokeOutline();
}

} // namespace

void CTweenShapeWVTL::Compute()
{
    if (!m_pStartShape || !m_pShapeParent)
        return;
    ShapeByFrame* pStart = m_pStartShape;
    ShapeByFrame* pEnd = m_pEndShape;
    FreeComputed();
    SetUpEasing();
    const int w = m_pShapeParent->GetVertexParentCount();
    m_nVertexCount = 2 * w;
    m_nVertexCount2 = m_nVertexCount;
    VertexFlags().assign(m_nVertexCount, 1);

    BuildOutline(pStart);
    if (pEnd != pStart)
        BuildOutline(pEnd);
    // The two outlines' lists keep their room from one tween to the next.
    thread_local std::vector<CVertexByFrame*> startOutline;
    thread_local std::vector<CVertexByFrame*> endOutline;
    OutlineOf(pStart, startOutline);
    OutlineOf(pEnd, endOutline);

    m_fStartX = pStart->GetX();
    m_fStartY = pStart->GetY();
    m_fEndX = pEnd->GetX();
    m_fEndY = pEnd->GetY();
    ComputeWinding(startOutline);

    SizeTweenVertices(m_nVertexCount);
    {
        // The tween vertices share one block, which goes with the last of them.
        const QxVertexBlock block(m_nVertexCount);
        int placed = 0;
        auto add = [&](int k) {
            CVertexParent* vp = m_pShapeParent->GetVertexParent(k);
            CTweenVertex* t = vp ? vp->NewTweenVertex() : nullptr;
            if (!t) {
                t = new CTweenLineVertex;
                t->SetVertexParent(vp);
            }
            m_TweenVertices.SetAt(placed++, t);
        };
        for (int k = 0; k < w; ++k)
            add(k);
        if (w > 0) {
            add(0);
            for (int k = w - 1; k >= 1; --k)
                add(k);
        }
    }

    const BOOL bCopy =
        (endOutline.size() == startOutline.size() + 1 && !pStart->IsClosed()) ? 1 : 0;
    MatchSide(startOutline, 1, bCopy, w);
    MatchSide(endOutline, 0, bCopy, w);

    m_fDeltaX = m_fEndX - m_fStartX;
    m_fDeltaY = m_fEndY - m_fStartY;
    for (int k = 0; k < m_TweenVertices.GetSize(); ++k)
        m_TweenVertices.GetData()[k]->ComputeDeltas(m_fDeltaX, m_fDeltaY);

    const float s = 1.0f / static_cast<float>(m_nTweenFrames + 1);
    m_fBodyRedStep = s * static_cast<float>(m_nEndBodyRed - m_nStartBodyRed);
    m_fBodyGreenStep = s * static_cast<float>(m_nEndBodyGreen - m_nStartBodyGreen);
    m_fBodyBlueStep = s * static_cast<float>(m_nEndBodyBlue - m_nStartBodyBlue);

    ClearOutline(pStart);
    ClearOutline(pEnd);
}

COLORREF CTweenShapeWVTL::GetBodyColor(int i) const
{
    int r, g, b;
    if (m_nEasingId != 0 || m_pMotionPath) {
        const float f = GetFraction(i);
        r = static_cast<int>(static_cast<float>(m_nEndBodyRed - m_nStartBodyRed) * f) + m_nStartBodyRed;
        g = static_cast<int>(static_cast<float>(m_nEndBodyGreen - m_nStartBodyGreen) * f) + m_nStartBodyGreen;
        b = static_cast<int>(static_cast<float>(m_nEndBodyBlue - m_nStartBodyBlue) * f) + m_nStartBodyBlue;
    } else {
        r = static_cast<int>(static_cast<float>(i) * m_fBodyRedStep) + m_nStartBodyRed;
        g = static_cast<int>(static_cast<float>(i) * m_fBodyGreenStep) + m_nStartBodyGreen;
        b = static_cast<int>(static_cast<float>(i) * m_fBodyBlueStep) + m_nStartBodyBlue;
    }
    return Pack(r, g, b);
}

// ---------------------------------------------------------------------------
// CTweenShapeWVCubic

CTweenShapeWVCubic::CTweenShapeWVCubic(CZivProjectFile* pDoc, int segment, int bAntiAlias, COLORREF background,
                                       ShapeByFrame* pFirst, int n, ShapeByFrame* pSecond, int frames2,
                                       ShapeByFrame* pThird, int frames3, ShapeByFrame* pFourth, int paintOffsetX)
    : CTweenShapeWV(pDoc, bAntiAlias, background, pFirst, n, pSecond, paintOffsetX),
      m_nSegment(segment),
      m_pShape2(pThird ? pThird : pSecond),
      m_pShape3(pFourth ? pFourth : (pThird ? pThird : pSecond)),
      m_nTweenFrames1(frames2),
      m_nTweenFrames2(frames3),
      m_fX2(0.0f), m_fY2(0.0f), m_fX3(0.0f), m_fY3(0.0f)
{
}

ShapeByFrame* CTweenShapeWVCubic::GetSegmentShape() const
{
    switch (m_nSegment) {
    case 0: return m_pStartShape;
    case -1: return m_pEndShape;
    case -2: return m_pShape2;
    case -3: return m_pShape3;
    default: return nullptr;
    }
}

void CTweenShapeWVCubic::Compute()
{
    if (!m_pStartShape || !m_pShapeParent)
        return;
    FreeComputed();
    SetUpEasing();
    m_nVertexCount = m_pShapeParent->GetVertexParentCount();
    m_nVertexCount2 = m_nVertexCount;
    VertexFlags().assign(m_nVertexCount, 1);

    ShapeByFrame* segStart = m_pStartShape;
    ShapeByFrame* segEnd = m_pEndShape;
    int segFrames = m_nTweenFrames;
    switch (m_nSegment) {
    case -1: segStart = m_pEndShape; segEnd = m_pShape2; segFrames = m_nTweenFrames1; break;
    case -2: segStart = m_pShape2; segEnd = m_pShape3; segFrames = m_nTweenFrames2; break;
    case -3: segStart = m_pShape3; segEnd = m_pShape3; segFrames = m_nTweenFrames2; break;
    default: break;
    }

    CompleteGradients(segStart, segEnd);
    if (segStart->GetGradient() && segEnd->GetGradient())
        BlendGradients(segStart->GetGradient(), segEnd->GetGradient(), 1);

    m_bStartClosed = segStart->IsClosed();
    m_bFilled = (segStart->IsFilled() || segEnd->IsFilled()) ? 1 : 0;
    TakeShapeValues(segStart, segEnd);
    ComputeSteps(segFrames, segStart->IsFilled(), segEnd->IsFilled());
    ComputeFillRotation(segStart, segEnd);

    m_fStartX = m_pStartShape->GetX();
    m_fStartY = m_pStartShape->GetY();
    m_fEndX = m_pEndShape->GetX();
    m_fEndY = m_pEndShape->GetY();
    m_fX2 = m_pShape2->GetX();
    m_fY2 = m_pShape2->GetY();
    m_fX3 = m_pShape3->GetX();
    m_fY3 = m_pShape3->GetY();
    m_fDeltaX = m_fEndX - m_fStartX;
    m_fDeltaY = m_fEndY - m_fStartY;

    ShapeByFrame* window[4] = {m_pStartShape, m_pEndShape, m_pShape2, m_pShape3};
    SizeTweenVertices(m_nVertexCount);
    // The tween vertices share one block (as far as its room goes), which
    // goes with the last of them.
    const QxVertexBlock block(m_nVertexCount);
    for (int v = 0; v < m_nVertexCount; ++v) {
        CVertexParent* vp = m_pShapeParent->GetVertexParent(v);
        CTweenVertex* t = vp ? vp->NewCubicTweenVertex() : nullptr;
        if (!t) {
            t = new CTweenLineVertexCubic;
            t->SetVertexParent(vp);
        }
        m_TweenVertices.SetAt(v, t);
        const CVertexByFrame* p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = v < window[k]->GetVertexCount() ? window[k]->GetVertex(v) : nullptr;
        if (p[0]) {
            t->SetStartX(p[0]->GetX());
            t->SetStartY(p[0]->GetY());
            t->SetStartXControl(p[0]->GetXControl());
            t->SetStartYControl(p[0]->GetYControl());
        }
        if (p[1]) {
            t->SetEndX(p[1]->GetX());
            t->SetEndY(p[1]->GetY());
            t->SetEndXControl(p[1]->GetXControl());
            t->SetEndYControl(p[1]->GetYControl());
        }
        if (p[2]) {
            t->SetKey2X(p[2]->GetX());
            t->SetKey2Y(p[2]->GetY());
            t->SetKey2XControl(p[2]->GetXControl());
            t->SetKey2YControl(p[2]->GetYControl());
        }
        if (p[3]) {
            t->SetKey3X(p[3]->GetX());
            t->SetKey3Y(p[3]->GetY());
            t->SetKey3XControl(p[3]->GetXControl());
            t->SetKey3YControl(p[3]->GetYControl());
        }
        t->SetCubicKeys(m_nSegment, m_nTweenFrames, m_nTweenFrames1, m_nTweenFrames2, m_fStartX, m_fStartY,
                        m_fEndX, m_fEndY, m_fX2, m_fY2, m_fX3, m_fY3);
    }
}

// ---------------------------------------------------------------------------
// The outline of an in-between frame and its bounds

namespace {

// The outline buffer of the bounds queries.
PolygonPoint g_TweenBoundsPoints[CTweenShapeWV::kOutlinePoints + CTweenShapeWV::kOutlineSlack];

// A view coordinate times the sub-line count, held where the filler's
// arithmetic stays in range.
int SubPixel(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -67108864.0, 67108864.0));
}

CRect BoxOf(const PolygonPoint* pts, int count)
{
    if (count <= 0)
        return CRect(0, 0, 0, 0);
    int l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
    for (int k = 1; k < count; ++k) {
        l = std::min(l, pts[k].x);
        r = std::max(r, pts[k].x);
        t = std::min(t, pts[k].y);
        b = std::max(b, pts[k].y);
    }
    if (l == r) {
        --l;
        ++r;
    }
    if (t == b) {
        --t;
        ++b;
    }
    return CRect(l, t, r, b);
}

// The box of frame i's outline under the transform at zoom z, the points
// walked from the last vertex (coarse ones when bCoarse).
CRect TweenOutlineBox(const CTweenShapeWV& tween, int i, const TweenFrameTransform& t, float z, CPoint origin,
                      BOOL bCoarse)
{
    int nOpen;
    BOOL bRestart;
    const int count = tween.EmitFrameOutline(g_TweenBoundsPoints, i, t, z, origin, 1, bCoarse, 1, &nOpen, &bRestart);
    return BoxOf(g_TweenBoundsPoints, count);
}

} // namespace

TweenFrameTransform CTweenShapeWV::FrameTransformAt(int i)
{
    TweenFrameTransform t;
    t.px = m_fStartX;
    t.py = m_fStartY;
    CShapeParent* p = GetParent();
    GetTweenedTransform(&t.s, &t.m11, &t.m22, &t.m21, &t.m12, &t.px, &t.py, &t.ox, &t.oy, p,
                        p ? p->GetTransitionCount() : 0, i, 0);
    return t;
}

int CTweenShapeWV::EmitFrameOutline(PolygonPoint* buffer, int i, const TweenFrameTransform& t, float z,
                                    CPoint origin, UINT L, BOOL bCoarse, BOOL bFromLast, int* pOpen,
                                    BOOL* pRestart) const
{
    const int N = GetTweenVertexCount();
    *pOpen = 0;
    *pRestart = 0;
    if (N == 0)
        return 0;
    // The whole pixels of the translation are the vertices' offset. At
    // sub-pixels (L > 1) the rest goes in before the matrix, through its
    // inverse, so that an outline placed at a fraction of a pixel is drawn
    // there; in whole pixels (a bordered fill, the bounds) the outline
    // keeps to the whole pixel of its place, where the player's one-pixel
    // border lines stand too.
    const CPoint offset(static_cast<int>(z * t.px), static_cast<int>(z * t.py));
    const double fx = static_cast<double>(z) * t.px - offset.x, fy = static_cast<double>(z) * t.py - offset.y;
    const double det = static_cast<double>(t.m11) * t.m22 - static_cast<double>(t.m12) * t.m21;
    float ox = t.ox, oy = t.oy;
    if (L > 1 && z != 0.0f && det != 0.0 && (fx != 0.0 || fy != 0.0)) {
        ox = static_cast<float>(t.ox + (t.m22 * fx - t.m12 * fy) / det / z);
        oy = static_cast<float>(t.oy + (t.m11 * fy - t.m21 * fx) / det / z);
    }
    const int first = bFromLast ? N - 1 : 0;
    if (!GetTweenVertex(first))
        return 0;
    const double u = z * (GetPointX(first, i) + ox);
    const double v = z * (GetPointY(first, i) + oy);
    const double X = t.m11 * u + t.m12 * v + offset.x;
    const double Y = t.m21 * u + t.m22 * v + offset.y;
    CPoint current(SubPixel((origin.x + X) * L + 0.5), SubPixel((origin.y + Y) * L + 0.5));
    int count = 0;
    for (int k = 0; k < N; ++k) {
        const int j = bFromLast ? k : (k + 1) % N;
        CTweenVertex* pv = GetTweenVertex(j);
        if (pv && count < kOutlinePoints) {
            const float x = GetPointX(j, i), y = GetPointY(j, i);
            const float cx = GetControlX(j, i), cy = GetControlY(j, i);
            const int r = bCoarse ? pv->AddOutlinePointsFrom(3, x, y, cx, cy, current, offset, origin, L, z, buffer,
                                                             count, t.m11, t.m22, t.m21, t.m12, ox, oy)
                                  : pv->AddPolygonPointsFrom(3, x, y, cx, cy, current, offset, origin, L, z, buffer,
                                                             count, t.m11, t.m22, t.m21, t.m12, ox, oy);
            if (r)
                *pRestart = 1;
        }
        if (k == N - 2)
            *pOpen = count;
    }
    if (N == 1)
        *pOpen = 0;
    return std::min(count, kOutlinePoints + kOutlineSlack);
}

const std::vector<int>& CTweenShapeWV::BoxVertices()
{
    if (m_nBoxVerticesFound != 0)
        return m_BoxVertices;
    m_nBoxVerticesFound = -1;
    m_BoxVertices.clear();
    const int N = GetTweenVertexCount();
    if (m_bRotating || N == 0 || N > kOutlinePoints)
        return m_BoxVertices;
    // Each coordinate at the start (0) and at the end (1) of the move; the
    // float sums of the frames between stay well within the pixel of margin
    // while the coordinates are below a million.
    constexpr float kLimit = 1.0e6f, kMargin = 1.0f;
    std::vector<float> at[2][2];   // [x or y][start or end]
    for (int j = 0; j < N; ++j) {
        const CTweenVertex* pv = GetTweenVertex(j);
        if (!pv || typeid(*pv) != typeid(CTweenLineVertex))
            return m_BoxVertices;
        const float values[2][2] = {{pv->GetXAt(0.0f), pv->GetXAt(1.0f)}, {pv->GetYAt(0.0f), pv->GetYAt(1.0f)}};
        for (int c = 0; c < 2; ++c)
            for (int e = 0; e < 2; ++e) {
                if (!(std::fabs(values[c][e]) < kLimit))
                    return m_BoxVertices;
                at[c][e].push_back(values[c][e]);
            }
    }
    // A vertex can be an edge on a side unless the vertex lying outermost
    // on that side at the start or at the end beats it at both ends.
    const auto canBeEdge = [&](int c, int sign, int j) {
        for (int e = 0; e < 2; ++e) {
            const std::vector<float>& v = at[c][e];
            const auto k = static_cast<int>(
                (sign < 0 ? std::min_element(v.begin(), v.end()) : std::max_element(v.begin(), v.end())) - v.begin());
            if (sign * (at[c][0][k] - at[c][0][j]) > kMargin && sign * (at[c][1][k] - at[c][1][j]) > kMargin)
                return false;
        }
        return true;
    };
    for (int j = 0; j < N; ++j)
        if (canBeEdge(0, -1, j) || canBeEdge(0, 1, j) || canBeEdge(1, -1, j) || canBeEdge(1, 1, j))
            m_BoxVertices.push_back(j);
    m_nBoxVerticesFound = 1;
    return m_BoxVertices;
}

void CTweenShapeWV::GetBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    TweenFrameTransform t;
    t.px = m_fStartX;
    t.py = m_fStartY;
    // A kept tween's box from the vertices that can be its edges: each point
    // is placed with the arithmetic of the line vertices' own placing
    // (MapPoint, then the snap to the pixel), which keeps the order of the
    // coordinates, so the box is the same as the full outline's.
    if (m_bKeepCentres && zoom > 0.0f) {
        const float f = GetFraction(i);
        const std::vector<int>& box = BoxVertices();
        if (!box.empty() && f >= 0.0f && f <= 1.0f) {
            const CPoint offset(static_cast<int>(zoom * t.px), static_cast<int>(zoom * t.py));
            int count = 0;
            for (const int j : box) {
                const CTweenVertex* pv = GetTweenVertex(j);
                const double u = (static_cast<double>(pv->GetXAt(f)) + t.ox) * zoom;
                const double v = (static_cast<double>(pv->GetYAt(f)) + t.oy) * zoom;
                g_TweenBoundsPoints[count++] = {QxSnap((t.m11 * u + t.m12 * v + offset.x + origin.x) * 1u),
                                                QxSnap((t.m21 * u + t.m22 * v + offset.y + origin.y) * 1u), 0, 1};
            }
            rect = BoxOf(g_TweenBoundsPoints, count);
            return;
        }
    }
    rect = TweenOutlineBox(*this, i, t, zoom, origin, 0);
}

int CTweenShapeWV::GetTransformedBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    const TweenFrameTransform t = FrameTransformAt(i);
    rect = TweenOutlineBox(*this, i, t, zoom * t.s, origin, 0);
    return t.s != 1.0f;
}

int CTweenShapeWV::GetTransitionBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    TweenFrameTransform t;
    t.px = m_fStartX;
    t.py = m_fStartY;
    t.s = GetTweenedScale(i);
    rect = TweenOutlineBox(*this, i, t, zoom * t.s, origin, 0);
    return t.s != 1.0f;
}

int CTweenShapeWV::GetRotatedBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    const TweenFrameTransform t = FrameTransformAt(i);
    rect = TweenOutlineBox(*this, i, t, zoom * t.s, origin, 1);
    if (m_bRotating)
        rect.InflateRect(40, 40);
    return t.s != 1.0f;
}
