#include "view/RenderBorders.h"

#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/PaintBands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Adds the interval [l, r) of a row to its coverage (whole pixels 1, the end
// pixels their share); gives the last pixel it touches, at most W - 1.
int AddCoverage(float* coverage, double l, double r, int W)
{
    const int il = static_cast<int>(l);
    const int ir = std::min(static_cast<int>(std::ceil(r)) - 1, W - 1);
    if (il >= ir) {
        coverage[il] += static_cast<float>(r - l);
    } else {
        coverage[il] += static_cast<float>(il + 1 - l);
        for (int x = il + 1; x < ir; ++x)
            coverage[x] += 1.0f;
        coverage[ir] += static_cast<float>(r - ir);
    }
    return ir;
}

// A thick outline filled as one coverage: a band along each segment and a
// round piece where two segments meet, painted together once, so that the
// joins show no notches and a see-through outline shows no seams where its
// pieces overlap. Every piece is convex, so it crosses a scan line in one
// interval; the union of the intervals of a row's sub-lines is its coverage.
// The pieces are made once (Build); filling them changes nothing, so the
// bands of a repaint each fill their rows of the same outline.
class CThickOutline
{
public:
    // Lines of width nWidth pixels about points given in pixels. The centre
    // lies on a pixel's edge for an even width and on its middle for an odd
    // one, where the pixel walks of one segment put it.
    explicit CThickOutline(int nWidth) : m_r(nWidth / 2.0), m_shift((nWidth & 1) ? 0.5 : 0.0) {}

    void Add(double x1, double y1, double x2, double y2)
    {
        if (x1 != x2 || y1 != y2)
            m_segments.push_back({x1 + m_shift, y1 + m_shift, x2 + m_shift, y2 + m_shift});
    }
    // Makes the pieces: with bJoinsOnly only the round ones, for segments
    // drawn already. False when there are none.
    bool Build(bool bJoinsOnly);
    // The pixels the pieces can touch, the last row and column included.
    void GetBox(int& nLeft, int& nTop, int& nRight, int& nBottom) const;
    // Blends the coverage with the colour at the transparency into the rows
    // the surface writes (a band's), only where the mask (when given)
    // covers.
    void Fill(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, int nTransparency) const;

private:
    static constexpr int kSubLines = 8;
    // Rows of more pieces than this take the union's way.
    static constexpr size_t kMostRound = 16;

    struct Segment
    {
        double x1, y1, x2, y2;
    };
    struct Piece
    {
        double top, bottom;
        bool bDisc;
        double x[4], y[4];   // a band's corners in order
        double cx, cy;       // a disc's centre
        // The piece's interval on the line at y = at (top <= at < bottom);
        // false when it misses the line.
        bool Across(double at, double r, double& left, double& right) const;
    };
    void AddBand(const Segment& s);
    void AddDisc(double x, double y);

    double m_r;
    double m_shift;
    std::vector<Segment> m_segments;
    std::vector<Piece> m_pieces;
};

bool CThickOutline::Piece::Across(double at, double r, double& left, double& right) const
{
    if (bDisc) {
        const double dy = at - cy;
        const double h = r * r - dy * dy;
        if (h <= 0.0)
            return false;
        const double w = std::sqrt(h);
        left = cx - w;
        right = cx + w;
        return true;
    }
    bool bAny = false;
    for (int k = 0; k < 4; ++k) {
        const double ax = x[k], ay = y[k], bx = x[(k + 1) & 3], by = y[(k + 1) & 3];
        if ((ay <= at && at < by) || (by <= at && at < ay)) {
            const double cut = ax + (at - ay) * (bx - ax) / (by - ay);
            left = bAny ? std::min(left, cut) : cut;
            right = bAny ? std::max(right, cut) : cut;
            bAny = true;
        }
    }
    return bAny && right > left;
}

void CThickOutline::AddBand(const Segment& s)
{
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len * m_r, ny = dx / len * m_r;
    Piece p{};
    p.bDisc = false;
    const double xs[4] = {s.x1 + nx, s.x2 + nx, s.x2 - nx, s.x1 - nx};
    const double ys[4] = {s.y1 + ny, s.y2 + ny, s.y2 - ny, s.y1 - ny};
    std::copy(xs, xs + 4, p.x);
    std::copy(ys, ys + 4, p.y);
    p.top = *std::min_element(ys, ys + 4);
    p.bottom = *std::max_element(ys, ys + 4);
    m_pieces.push_back(p);
}

void CThickOutline::AddDisc(double x, double y)
{
    Piece p{};
    p.bDisc = true;
    p.cx = x;
    p.cy = y;
    p.top = y - m_r;
    p.bottom = y + m_r;
    m_pieces.push_back(p);
}

bool CThickOutline::Build(bool bJoinsOnly)
{
    // A round piece wherever one segment goes on from the end of the one
    // before it, the last from the end of the first included.
    m_pieces.clear();
    const size_t n = m_segments.size();
    for (size_t k = 0; k < n; ++k) {
        if (!bJoinsOnly)
            AddBand(m_segments[k]);
        const Segment& a = m_segments[k];
        const Segment& b = m_segments[(k + 1) % n];
        if (n > 1 && a.x2 == b.x1 && a.y2 == b.y1)
            AddDisc(a.x2, a.y2);
    }
    std::sort(m_pieces.begin(), m_pieces.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    return !m_pieces.empty();
}

void CThickOutline::GetBox(int& nLeft, int& nTop, int& nRight, int& nBottom) const
{
    double l = 0, t = 0, r = 0, b = 0;
    bool bAny = false;
    for (const Piece& p : m_pieces) {
        double pl, pr;
        if (p.bDisc) {
            pl = p.cx - m_r;
            pr = p.cx + m_r;
        } else {
            pl = *std::min_element(p.x, p.x + 4);
            pr = *std::max_element(p.x, p.x + 4);
        }
        l = bAny ? std::min(l, pl) : pl;
        r = bAny ? std::max(r, pr) : pr;
        t = bAny ? std::min(t, p.top) : p.top;
        b = bAny ? std::max(b, p.bottom) : p.bottom;
        bAny = true;
    }
    // One pixel more on each side; held within reach of int.
    const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    nLeft = pixel(std::floor(l) - 1);
    nTop = pixel(std::floor(t) - 1);
    nRight = pixel(std::ceil(r) + 1);
    nBottom = pixel(std::ceil(b) + 1);
}

void CThickOutline::Fill(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, int nTransparency) const
{
    const int W = pSurface->GetWidth();
    if (m_pieces.empty() || W <= 0 || pSurface->GetBandBottom() <= pSurface->GetBandTop() || nTransparency >= 255)
        return;

    double top = m_pieces.front().top, bottom = top;
    for (const Piece& p : m_pieces)
        bottom = std::max(bottom, p.bottom);
    // The rows the surface writes: a band's alone, each row worked out as
    // on the whole surface.
    const int row0 = static_cast<int>(std::max(static_cast<double>(pSurface->GetBandTop()), std::floor(top)));
    const int row1 = static_cast<int>(std::min(static_cast<double>(pSurface->GetBandBottom()), std::ceil(bottom)));
    if (row0 >= row1)
        return;

    // Each thread's room, kept between fills: the coverage is all zero
    // between rows. Taken once here, not looked up at every use.
    struct Room
    {
        std::vector<float> coverage;
        std::vector<std::pair<double, double>> spans;   // one sub-line's intervals
        std::vector<std::pair<int, int>> touched;       // the row's pixel runs
        std::vector<const Piece*> active;
        std::vector<const Piece*> rowPieces;            // the row's, when round
        std::vector<double> halfWidths;
    };
    thread_local Room tRoom;
    Room& room = tRoom;
    if (room.coverage.size() < static_cast<size_t>(W) + 1)
        room.coverage.resize(static_cast<size_t>(W) + 1, 0.0f);
    float* const coverage = room.coverage.data();
    auto& spans = room.spans;
    auto& touched = room.touched;
    auto& active = room.active;
    auto& rowPieces = room.rowPieces;
    // A disc's centre lies at a whole pixel plus the shift, so its half
    // width on a sub-line depends on the row's distance from the centre's
    // row alone: worked out once for all discs, the very numbers each
    // would work out.
    const int nReach = static_cast<int>(std::ceil(m_r)) + 1;
    room.halfWidths.assign(static_cast<size_t>(2 * nReach + 1) * kSubLines, -1.0);
    double* const halfWidths = room.halfWidths.data();
    for (int k = -nReach; k <= nReach; ++k) {
        for (int sub = 0; sub < kSubLines; ++sub) {
            const double dy = k + (sub + 0.5) / kSubLines - m_shift;
            const double h = m_r * m_r - dy * dy;
            if (h > 0.0)
                halfWidths[static_cast<size_t>(k + nReach) * kSubLines + sub] = std::sqrt(h);
        }
    }
    active.clear();
    size_t next = 0;
    const double maxX = static_cast<double>(W);
    const int weight = 255 - nTransparency;
    for (int row = row0; row < row1; ++row) {
        // Rows that no piece reaches are passed over: the round pieces
        // alone of a large outline leave most of its rows empty.
        active.erase(std::remove_if(active.begin(), active.end(), [row](const Piece* p) { return p->bottom <= row; }),
                     active.end());
        if (active.empty()) {
            if (next == m_pieces.size())
                break;
            const double nextTop = std::floor(m_pieces[next].top);
            if (nextTop >= row1)
                break;
            row = std::max(row, static_cast<int>(nextTop));
        }
        // A row whose pieces are all round (the joins of most outlines)
        // takes them in groups that lie apart, each group on pixels of its
        // own: every pixel's coverage is summed in the same order as for the
        // whole row (the sub-lines in turn, a sub-line's intervals from the
        // left), and only a group's few intervals are sorted. Each group
        // writes the pixels between the first and the last it touched (those
        // it did not touch have no coverage, as elsewhere).
        rowPieces.assign(active.begin(), active.end());
        size_t nEntering = next;
        while (nEntering < m_pieces.size() && m_pieces[nEntering].top <= row + 1)
            rowPieces.push_back(&m_pieces[nEntering++]);
        bool bRound = rowPieces.size() <= kMostRound;
        for (const Piece* p : rowPieces)
            bRound = bRound && p->bDisc && std::abs(p->cy - m_shift - row) <= nReach;
        if (bRound) {
            std::sort(rowPieces.begin(), rowPieces.end(), [](const Piece* a, const Piece* b) { return a->cx < b->cx; });
            for (size_t g = 0; g < rowPieces.size();) {
                // The group: discs nearer than two widths and two pixels.
                size_t e = g + 1;
                while (e < rowPieces.size() && rowPieces[e]->cx - rowPieces[e - 1]->cx < 2 * m_r + 2)
                    ++e;
                int first = W, last = -1;
                for (int sub = 0; sub < kSubLines; ++sub) {
                    const double y = row + (sub + 0.5) / kSubLines;
                    std::pair<double, double> cuts[kMostRound];
                    size_t nCuts = 0;
                    for (size_t j = g; j < e; ++j) {
                        const Piece* p = rowPieces[j];
                        if (p->top > y || p->bottom <= y)
                            continue;
                        const double w =
                            halfWidths[static_cast<size_t>(row - static_cast<int>(p->cy - m_shift) + nReach) * kSubLines
                                       + sub];
                        if (!(w > 0.0))
                            continue;
                        const double l = std::max(p->cx - w, 0.0);
                        const double r = std::min(p->cx + w, maxX);
                        if (!(r > l))
                            continue;
                        // In order, as the row's sort puts them.
                        size_t at = nCuts++;
                        for (; at > 0 && std::make_pair(l, r) < cuts[at - 1]; --at)
                            cuts[at] = cuts[at - 1];
                        cuts[at] = {l, r};
                    }
                    for (size_t i = 0; i < nCuts;) {
                        const double l = cuts[i].first;
                        double r = cuts[i].second;
                        for (++i; i < nCuts && cuts[i].first <= r; ++i)
                            r = std::max(r, cuts[i].second);
                        const int il = static_cast<int>(l);
                        const int ir = AddCoverage(coverage, l, r, W);
                        first = std::min(first, il);
                        last = std::max(last, std::max(il, ir));
                    }
                }
                for (int x = first; x <= last; ++x) {
                    const int w = static_cast<int>(coverage[x] * weight / kSubLines + 0.5f);
                    coverage[x] = 0.0f;
                    if (w <= 0 || (pMask && pMask->GetCoverage(x, row) == 0))
                        continue;
                    pSurface->BlendPixel(x, row, 255 - std::min(w, weight), cr);
                }
                g = e;
            }
            // The pieces that came in on the row's sub-lines are active on.
            const double yLast = row + (kSubLines - 0.5) / kSubLines;
            while (next < m_pieces.size() && m_pieces[next].top <= yLast)
                active.push_back(&m_pieces[next++]);
            continue;
        }
        touched.clear();
        for (int sub = 0; sub < kSubLines; ++sub) {
            const double y = row + (sub + 0.5) / kSubLines;
            while (next < m_pieces.size() && m_pieces[next].top <= y)
                active.push_back(&m_pieces[next++]);
            spans.clear();
            size_t kept = 0;
            for (const Piece* p : active) {
                if (p->bottom <= y)
                    continue;
                active[kept++] = p;
                double l, r;
                bool bAcross;
                if (p->bDisc && std::abs(p->cy - m_shift - row) <= nReach) {
                    const double w = halfWidths[static_cast<size_t>(row - static_cast<int>(p->cy - m_shift) + nReach)
                                                    * kSubLines + sub];
                    bAcross = w > 0.0;
                    l = p->cx - w;
                    r = p->cx + w;
                } else {
                    bAcross = p->Across(y, m_r, l, r);
                }
                if (bAcross) {
                    l = std::max(l, 0.0);
                    r = std::min(r, maxX);
                    if (r > l)
                        spans.emplace_back(l, r);
                }
            }
            active.resize(kept);
            std::sort(spans.begin(), spans.end());
            // The union: overlapping intervals cover once.
            for (size_t i = 0; i < spans.size();) {
                double l = spans[i].first, r = spans[i].second;
                for (++i; i < spans.size() && spans[i].first <= r; ++i)
                    r = std::max(r, spans[i].second);
                // The first and the last pixel the interval touches.
                const int il = static_cast<int>(l);
                const int ir = AddCoverage(coverage, l, r, W);
                touched.emplace_back(il, std::max(il, ir));
            }
        }
        std::sort(touched.begin(), touched.end());
        int done = -1;
        for (const auto& [from, to] : touched) {
            for (int x = std::max(from, done + 1); x <= to; ++x) {
                const int w = static_cast<int>(coverage[x] * weight / kSubLines + 0.5f);
                coverage[x] = 0.0f;
                if (w <= 0 || (pMask && pMask->GetCoverage(x, row) == 0))
                    continue;
                pSurface->BlendPixel(x, row, 255 - std::min(w, weight), cr);
            }
            done = std::max(done, to);
        }
    }
}

// A thick outline's pieces filled in a band of the repaint.
class CThickOutlineWork : public CBandWork
{
public:
    CThickOutlineWork(CThickOutline&& outline, COLORREF cr, int nTransparency)
        : m_outline(std::move(outline))
        , m_cr(cr)
        , m_nTransparency(nTransparency)
    {
    }
    void PaintInto(CDibSurface& view) const override { m_outline.Fill(&view, nullptr, m_cr, m_nTransparency); }

private:
    CThickOutline m_outline;
    COLORREF m_cr;
    int m_nTransparency;
};

int RoundedPixel(float v)
{
    const float r = std::round(v);
    return r < -2147483520.0f ? INT32_MIN + 128 : (r > 2147483520.0f ? INT32_MAX - 128 : static_cast<int>(r));
}

// A thick outline of the points as both outline passes paint it: one
// coverage per colour, the closed part (segments into points 0..c - 1,
// the first from the last point) with a continuation in the same colour,
// then a continuation in another. With bRestarts a flagged point starts
// anew instead of ending a segment. pixel turns a coordinate into pixels.
// With pBands (and no mask) it goes to the bands of the repaint, each
// segment a line of its own and each colour's pieces one work, in the order
// they are painted here.
template <typename TPoint, typename ToPixel>
void PaintThickOutline(CDibSurface* pSurface, CPaintBands* pBands, const CMask* pMask, const TPoint* pPoints, int N,
                       int c, bool bRestarts, bool bContinue, COLORREF crMain, COLORREF crContinue, int nWidth,
                       int nTransparency, ToPixel pixel)
{
    if (pSurface->GetWidth() <= 0 || pSurface->GetHeight() <= 0 || nTransparency >= 255)
        return;
    CThickOutline main(nWidth);
    CThickOutline second(nWidth);
    struct Line
    {
        int x1, y1, x2, y2;
        bool bMain;
    };
    std::vector<Line> lines;
    const auto add = [&](CThickOutline& outline, int p, int i) {
        if (bRestarts && pPoints[i].restart)
            return;
        const Line line{pixel(pPoints[p].x), pixel(pPoints[p].y), pixel(pPoints[i].x), pixel(pPoints[i].y),
                        &outline == &main};
        outline.Add(line.x1, line.y1, line.x2, line.y2);
        lines.push_back(line);
    };
    for (int i = 0; i < c; ++i)
        add(main, i == 0 ? N - 1 : i - 1, i);
    CThickOutline& rest = crContinue == crMain ? main : second;
    for (int i = std::max(c, 1); bContinue && i < N; ++i)
        add(rest, i - 1, i);
    // An opaque outline covers a pixel alike however often its pieces do:
    // its segments are the surface's thick lines, and only the joins are
    // filled besides. A see-through one is filled as one coverage.
    const bool bJoinsOnly = nTransparency <= 0;
    for (CThickOutline* pOutline : {&main, &second}) {
        const bool bMain = pOutline == &main;
        const COLORREF cr = bMain ? crMain : crContinue;
        for (const Line& l : lines) {
            if (!bJoinsOnly || l.bMain != bMain)
                continue;
            if (pBands)
                pBands->AddLine(l.x1, l.y1, l.x2, l.y2, cr, 0, nWidth);
            else if (pMask)
                pSurface->MaskedThickLine(pMask, l.x1, l.y1, l.x2, l.y2, cr, nWidth, 0);
            else
                pSurface->ThickLine(l.x1, l.y1, l.x2, l.y2, cr, nWidth, 0);
        }
        if (!pOutline->Build(bJoinsOnly))
            continue;
        if (pBands) {
            int nLeft, nTop, nRight, nBottom;
            pOutline->GetBox(nLeft, nTop, nRight, nBottom);
            pBands->AddWork(std::make_unique<CThickOutlineWork>(std::move(*pOutline), cr, nTransparency), nLeft, nTop,
                            nRight, nBottom);
        } else {
            pOutline->Fill(pSurface, pMask, cr, nTransparency);
        }
    }
}

} // namespace

// One segment from point p to point i: anti-aliased in the given colour, or
// a plain line from the current position (in the colour set up front) when
// bPlainToo.
void CRenderBorders::Segment(int p, int i, COLORREF cr, bool bPlainToo)
{
    const PolygonPoint& from = m_pPoints[p];
    const PolygonPoint& to = m_pPoints[i];
    const bool bMasked = m_bUseMask && m_pMask && m_pMask->IsInUse();
    if (m_bAntiAliasLines) {
        if (CPaintBands* pBands = InBands())
            pBands->AddLine(from.x, from.y, to.x, to.y, cr, m_nTransparency);
        else if (bMasked)
            m_pSurface->MaskedThickLine(m_pMask, from.x, from.y, to.x, to.y, cr, m_nWidth, m_nTransparency);
        else
            m_pSurface->ThickLine(from.x, from.y, to.x, to.y, cr, m_nWidth, m_nTransparency);
    } else if (bPlainToo) {
        if (bMasked)
            m_pSurface->MaskedLineTo(m_pMask, to.x, to.y);
        else
            m_pSurface->LineTo(to.x, to.y);
    }
}

CPaintBands* CRenderBorders::InBands() const
{
    CPaintBands* pBands = m_pSurface ? m_pSurface->GetBands() : nullptr;
    const bool bMasked = m_bUseMask && m_pMask && m_pMask->IsInUse();
    // A thick outline goes to bands that paint on several threads; one band
    // paints it at once, while its shape's outline is at hand.
    const bool bThick = m_nWidth >= 2 && (!pBands || pBands->GetBandCount() < 2);
    return pBands && m_bAntiAliasLines && !bMasked && !bThick ? pBands : nullptr;
}

void CRenderBorders::Render()
{
    // Anti-aliased segments and the pieces of thick outlines go to the
    // bands of a repaint; any other outline first paints what they hold.
    if (m_pSurface && !InBands())
        m_pSurface->FlushBands();
    if (!m_pSurface || !m_pPoints || m_nPoints <= 0)
        return;
    const int N = m_nPoints;
    const int c = std::clamp(m_nClosed, 0, N);
    const bool bContinue = m_bContinueInMainColor || m_bContinueInSecondColor;
    const COLORREF crContinue = m_bContinueInMainColor ? m_crMain : m_crSecond;
    if (m_bAntiAliasLines && m_nWidth >= 2) {
        const CMask* pMask = m_bUseMask && m_pMask && m_pMask->IsInUse() ? m_pMask : nullptr;
        PaintThickOutline(m_pSurface, InBands(), pMask, m_pPoints, N, c, true, bContinue, m_crMain, crContinue,
                          m_nWidth, m_nTransparency, [](int v) { return v; });
        return;
    }
    if (!m_bAntiAliasLines) {
        m_pSurface->SetLineWidth(m_nWidth);
        m_pSurface->SetLineColor(m_crMain);
        m_pSurface->SetLineStyle(0);
        m_pSurface->SetOffset(m_pPoints[N - 1].x, m_pPoints[N - 1].y);
    }
    for (int i = 0; i < c; ++i) {
        if (m_pPoints[i].restart)
            m_pSurface->SetOffset(m_pPoints[i].x, m_pPoints[i].y);
        else
            Segment(i == 0 ? N - 1 : i - 1, i, m_crMain, true);
    }
    if (!bContinue)
        return;
    for (int i = c; i < N; ++i) {
        // Without a closed part the continuation's first point has nothing
        // before it: it only sets the position.
        if (m_pPoints[i].restart || i == 0)
            m_pSurface->SetOffset(m_pPoints[i].x, m_pPoints[i].y);
        else
            Segment(i - 1, i, crContinue, m_bContinueInMainColor != 0);
    }
}

void CRenderBordersGL::Segment(int p, int i, COLORREF cr)
{
    const PolygonPointF& from = m_pPoints[p];
    const PolygonPointF& to = m_pPoints[i];
    m_pSurface->ThickLine(RoundedPixel(from.x), RoundedPixel(from.y), RoundedPixel(to.x), RoundedPixel(to.y), cr,
                          m_nWidth, m_nTransparency);
}

void CRenderBordersGL::Render()
{
    if (m_pSurface)
        m_pSurface->FlushBands();
    if (!m_pSurface || !m_pPoints || m_nPoints <= 0)
        return;
    const int N = m_nPoints;
    const int c = std::clamp(m_nClosed, 0, N);
    const bool bContinue = m_bContinueInMainColor || m_bContinueInSecondColor;
    const COLORREF cr = m_bContinueInMainColor ? m_crMain : m_crSecond;
    if (m_nWidth >= 2) {
        PaintThickOutline(m_pSurface, nullptr, nullptr, m_pPoints, N, c, false, bContinue, m_crMain, cr, m_nWidth,
                          m_nTransparency, RoundedPixel);
        return;
    }
    for (int i = 0; i < c; ++i)
        Segment(i == 0 ? N - 1 : i - 1, i, m_crMain);
    if (!bContinue)
        return;
    for (int i = std::max(c, 1); i < N; ++i)
        Segment(i - 1, i, cr);
}
