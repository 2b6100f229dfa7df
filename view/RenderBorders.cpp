#include "view/RenderBorders.h"

#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/PaintBands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Adds the interval [l, r) of a row to its coverage (whole pixels 1, the end
// pixels their share); gives the last pixel it touches, at most W - 1.
// coverage[0] is the pixel at origin.
inline __attribute__((always_inline)) int AddCoverage(float* coverage, double l, double r, int W, int origin = 0)
{
    const int il = static_cast<int>(l);
    const int ir = std::min(static_cast<int>(std::ceil(r)) - 1, W - 1);
    if (il >= ir) {
        coverage[il - origin] += static_cast<float>(r - l);
    } else {
        coverage[il - origin] += static_cast<float>(il + 1 - l);
        for (int x = il + 1; x < ir; ++x)
            coverage[x - origin] += 1.0f;
        coverage[ir - origin] += static_cast<float>(r - ir);
    }
    return ir;
}

// CDibSurface::BlendWord(oldPx, newPx, w) for w from 0 to 256, the three
// channels at once, each in a lane of 16 bits of one word: a lane's
// o (256 - w) + v w is at most 255 * 256, so no lane carries into the next
// (the same numbers, checked for every pair of channels and weight).
inline __attribute__((always_inline)) DWORD BlendLanes(DWORD oldPx, DWORD newPx, int w)
{
    constexpr uint64_t kLanes = 0xFFull | (0xFFull << 16) | (0xFFull << 32);
    auto spread = [](DWORD x) { return (x & 0xFFull) | ((x & 0xFF00ull) << 8) | ((x & 0xFF0000ull) << 16); };
    const uint64_t r =
        ((spread(oldPx) * static_cast<uint64_t>(256 - w) + spread(newPx) * static_cast<uint64_t>(w)) >> 8) & kLanes;
    return static_cast<DWORD>((r & 0xFF) | ((r >> 8) & 0xFF00) | ((r >> 16) & 0xFF0000)) | (oldPx & 0xFF000000u);
}

// Whether every word of the row from column from to the one before to is
// px (true when there are none).
inline bool AllOfWord(const DWORD* pRow, int from, int to, DWORD px)
{
    for (int x = from; x < to; ++x)
        if (pRow[x] != px)
            return false;
    return true;
}

// Puts the interval [l, r) among the first nCuts of cuts, kept in order of
// their left ends (a row holds few, so they are moved up one by one).
inline __attribute__((always_inline)) void InsertCut(std::pair<double, double>* cuts, size_t& nCuts, double l, double r)
{
    size_t at = nCuts++;
    for (; at > 0 && std::make_pair(l, r) < cuts[at - 1]; --at)
        cuts[at] = cuts[at - 1];
    cuts[at] = {l, r};
}

// Adds the union of the ordered intervals to the row's coverage, so that
// overlapping intervals cover once; widens [first, last] to the pixels
// they touch.
inline __attribute__((always_inline)) void CoverCuts(const std::pair<double, double>* cuts, size_t nCuts,
                                                     float* coverage, int W, int& first, int& last)
{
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
    explicit CThickOutline(int nWidth) : m_r(nWidth / 2.0), m_shift((nWidth & 1) ? 0.5 : 0.0) { TakeSpare(); }
    CThickOutline(CThickOutline&&) = default;
    CThickOutline& operator=(CThickOutline&&) = delete;
    ~CThickOutline() { LeaveSpare(); }

    // Room for n segments.
    void Reserve(size_t n) { m_segments.reserve(n); }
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
    // The box GetBox gives after Build(true), worked out from the segments
    // without making the pieces; false when Build(true) would make none.
    bool GetJoinsBox(int& nLeft, int& nTop, int& nRight, int& nBottom) const;
    // Whether the round pieces Build(true) makes may read or write pixel
    // (x, y), worked out from the segments alone (so while Build runs).
    bool JoinsNear(int x, int y) const;
    // Blends the coverage with the colour at the transparency into the rows
    // the surface writes (a band's), only where the mask (when given)
    // covers.
    void Fill(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, int nTransparency) const;

private:
    static constexpr int kSubLines = 8;
    // Rows of more pieces than this take the union's way.
    static constexpr size_t kMostRound = 16;
    // Lone discs of outlines up to this width whose centres lie left of
    // kStampReach are blended from one stamp of their coverage: there its
    // sums are the very numbers each disc's own sub-lines add up to (checked
    // for every such width and centre; further out, the rounding of cx - w
    // to a double can move a share by a float's step).
    static constexpr double kMostStamped = 64;
    static constexpr double kStampReach = 16384;

    struct Segment
    {
        double x1, y1, x2, y2;
    };
    // A band's corners in order.
    struct Corners
    {
        double x[4], y[4];
    };
    // A piece is small, as the joins' are sorted and moved about: a band's
    // corners are kept apart.
    struct Piece
    {
        double top, bottom;
        double cx, cy;       // a disc's centre
        size_t nCorners;     // a band's corners, in m_corners
        bool bDisc;
    };
    // The piece's interval on the line at y = at (top <= at < bottom);
    // false when it misses the line.
    bool Across(const Piece& p, double at, double& left, double& right) const;
    // Discs that may share pixels, one after the other in m_pieces (from
    // begin to end), by their tops.
    struct Cluster
    {
        size_t begin, end;
        double bottom;
    };
    // What a fill works out once for the outline's width.
    struct Rows
    {
        const double* halfWidths;   // a disc's on each sub-line about its centre
        int nReach;                 // the rows about a disc's centre it can reach
        float* coverage;            // W + 1 zeros, left zero
        int W;
        int weight;                 // 255 less the transparency
    };
    // Each thread's room, kept between fills: the coverage is all zero
    // between rows.
    struct Room
    {
        std::vector<float> coverage;
        std::vector<std::pair<double, double>> spans;   // one sub-line's intervals
        std::vector<std::pair<int, int>> touched;       // the row's pixel runs
        std::vector<const Piece*> active;
        std::vector<const Piece*> rowPieces;            // the row's, when round
        std::vector<double> halfWidths;
        double fHalfWidthsR = -1.0;                     // the width's half they are for
        std::vector<std::pair<double, double>> cuts;    // a cluster's sub-line's intervals
        std::vector<std::pair<int, int>> reach;         // the columns a cluster's discs reach on a row
        std::vector<const double*> widths;              // a group's discs' half widths on a row
    };
    static Room& ThreadRoom();
    // The room of the outlines a thread is done with, taken by the next
    // ones it makes (a frame makes one or two for each bordered shape):
    // at most kMostSpareBytes of room in all, none of an outline of more
    // than kMostSparePieces pieces.
    static constexpr size_t kMostSpareBytes = size_t{16} << 20;
    static constexpr size_t kMostSparePieces = 4096;
    struct Spare;
    struct Spares;
    static Spares& ThreadSpares();
    size_t RoomBytes() const;
    void TakeSpare();
    void LeaveSpare();
    void AddBand(const Segment& s);
    void AddDisc(double x, double y);
    // Puts the pieces in order of their tops.
    void SortByTops();
    void GroupDiscs();
    bool Stamped(const Piece& p, int W) const;
    // The box's pixels from its extent.
    static void BoxPixels(double l, double t, double r, double b, int& nLeft, int& nTop, int& nRight, int& nBottom);
    // A disc's coverage about its centre, for the outline's width and the
    // weight; rows of nSpan pixels from the centre's less nReach + 1, the
    // rows from the centre's less nReach: each pixel's transparency, or -1
    // where the disc does not cover it, and each row's first and end column
    // covered.
    struct Stamp
    {
        double r = -1.0;
        int weight = -1;
        int nSpan = 0;
        std::vector<int> transparencies;
        std::vector<std::pair<int, int>> runs;
        // Each row's first and end column that any sub-line's interval
        // reaches, however little.
        std::vector<std::pair<int, int>> reached;
    };
    const Stamp& StampFor(const Rows& rows) const;
    void BlendStampRow(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Stamp& stamp, int nReach,
                       const Piece& p, int y) const;
    void FillStamp(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Rows& rows, const Piece& p) const;
    void FillCluster(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Rows& rows,
                     const Cluster& cluster) const;
    void FillRows(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Rows& rows) const;

    double m_r;
    double m_shift;
    std::vector<Segment> m_segments;
    std::vector<Piece> m_pieces;
    std::vector<Corners> m_corners;
    std::vector<Cluster> m_clusters;   // of an outline of discs alone
};

bool CThickOutline::Across(const Piece& p, double at, double& left, double& right) const
{
    const double r = m_r;
    if (p.bDisc) {
        const double cx = p.cx, cy = p.cy;
        const double dy = at - cy;
        const double h = r * r - dy * dy;
        if (h <= 0.0)
            return false;
        const double w = std::sqrt(h);
        left = cx - w;
        right = cx + w;
        return true;
    }
    const double* const x = m_corners[p.nCorners].x;
    const double* const y = m_corners[p.nCorners].y;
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
    Corners& corners = m_corners.emplace_back();
    std::copy(xs, xs + 4, corners.x);
    std::copy(ys, ys + 4, corners.y);
    p.nCorners = m_corners.size() - 1;
    p.top = *std::min_element(ys, ys + 4);
    p.bottom = *std::max_element(ys, ys + 4);
    m_pieces.push_back(p);
}

void CThickOutline::AddDisc(double x, double y)
{
    // Written in its place: a piece made aside and copied in was read back
    // before its parts' stores had reached the cache.
    Piece& p = m_pieces.emplace_back();
    p.bDisc = true;
    p.cx = x;
    p.cy = y;
    p.nCorners = 0;
    p.top = y - m_r;
    p.bottom = y + m_r;
}

bool CThickOutline::Build(bool bJoinsOnly)
{
    // A round piece wherever one segment goes on from the end of the one
    // before it, the last from the end of the first included.
    m_pieces.clear();
    m_corners.clear();
    m_clusters.clear();
    const size_t n = m_segments.size();
    m_pieces.reserve(bJoinsOnly ? n : 2 * n);
    if (!bJoinsOnly)
        m_corners.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        if (!bJoinsOnly)
            AddBand(m_segments[k]);
        const Segment& a = m_segments[k];
        const Segment& b = m_segments[k + 1 == n ? 0 : k + 1];
        if (n > 1 && a.x2 == b.x1 && a.y2 == b.y1)
            AddDisc(a.x2, a.y2);
    }
    SortByTops();
    if (bJoinsOnly)
        GroupDiscs();
    return !m_pieces.empty();
}

void CThickOutline::SortByTops()
{
    // The pieces are large: their tops are sorted with their places, by the
    // same comparisons in the same order as the pieces themselves would be
    // (so the same order, ties included), and the pieces put in that order.
    struct Key
    {
        double top;
        size_t at;
    };
    struct Scratch
    {
        std::vector<Key> keys;
        std::vector<Piece> pieces;
    };
    thread_local Scratch tScratch;
    const size_t n = m_pieces.size();
    std::vector<Key>& keys = tScratch.keys;
    keys.resize(n);
    if (n <= 1)
        return;
    for (size_t i = 0; i < n; ++i)
        keys[i] = {m_pieces[i].top, i};
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.top < b.top; });
    std::vector<Piece>& pieces = tScratch.pieces;
    pieces.resize(n);
    for (size_t i = 0; i < n; ++i)
        pieces[i] = m_pieces[keys[i].at];
    std::copy(pieces.begin(), pieces.end(), m_pieces.begin());
}

void CThickOutline::GroupDiscs()
{
    // Two discs whose centres lie 2r + 2 apart across or down share no
    // pixel: a disc reaches from the pixel at cx - r - 1 to the one at
    // cx + r, and the rows alike. Discs nearer than that are one cluster,
    // and so are their neighbours': each cluster's pixels are its own, so
    // the clusters can be filled one by one, each as the whole row would
    // sum it. The pieces are sorted by their tops, as far apart as the
    // centres.
    const size_t n = m_pieces.size();
    // The thread's room, kept between outlines.
    struct Scratch
    {
        std::vector<size_t> parent, order, start;
        std::vector<double> tops, columns;
        std::vector<Piece> pieces;
    };
    thread_local Scratch tScratch;
    std::vector<size_t>& parent = tScratch.parent;
    parent.resize(n);
    for (size_t i = 0; i < n; ++i)
        parent[i] = i;
    const auto root = [&parent](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // The tops and the centres' columns side by side; the discs whose tops
    // lie within reach of one's come after it up to an end that moves on
    // with it.
    std::vector<double>& tops = tScratch.tops;
    std::vector<double>& columns = tScratch.columns;
    tops.resize(n);
    columns.resize(n);
    for (size_t i = 0; i < n; ++i) {
        tops[i] = m_pieces[i].top;
        columns[i] = m_pieces[i].cx;
    }
    const double reach = 2 * m_r + 2;
    bool bJoined = false;
    size_t end = 0;
    for (size_t i = 0; i < n; ++i) {
        end = std::max(end, i + 1);
        while (end < n && tops[end] - tops[i] < reach)
            ++end;
        // A root is the first disc of its cluster: i's is known from one
        // join to the next.
        const double cx = columns[i];
        size_t a = root(i);
        for (size_t j = i + 1; j < end; ++j) {
            if (std::abs(columns[j] - cx) < reach) {
                const size_t b = root(j);
                parent[std::max(a, b)] = std::min(a, b);
                a = std::min(a, b);
                bJoined = true;
            }
        }
    }
    m_clusters.reserve(n);
    if (!bJoined) {
        for (size_t i = 0; i < n; ++i)
            m_clusters.push_back({i, i + 1, m_pieces[i].bottom});
        return;
    }
    // Each cluster's discs together, by their tops, the clusters by their
    // first discs' (a root is its cluster's first disc).
    for (size_t i = 0; i < n; ++i)
        parent[i] = root(i);
    // In order of their roots, each root's discs in the order they had
    // (as a stable sort by the roots puts them): counted out, without the
    // room a sort takes for each outline.
    std::vector<size_t>& order = tScratch.order;
    std::vector<size_t>& start = tScratch.start;
    order.resize(n);
    start.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++start[parent[i] + 1];
    for (size_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    for (size_t i = 0; i < n; ++i)
        order[start[parent[i]]++] = i;
    std::vector<Piece>& pieces = tScratch.pieces;
    pieces.clear();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        if (k == 0 || parent[i] != parent[order[k - 1]])
            m_clusters.push_back({k, k, m_pieces[i].bottom});
        Cluster& c = m_clusters.back();
        c.end = k + 1;
        c.bottom = std::max(c.bottom, m_pieces[i].bottom);
        pieces.push_back(m_pieces[i]);
    }
    // Copied back: the room stays with the thread and with the outline.
    std::copy(pieces.begin(), pieces.end(), m_pieces.begin());
}

bool CThickOutline::Stamped(const Piece& p, int W) const
{
    // Within the surface across: no interval is clipped at its sides.
    return m_r * 2 <= kMostStamped && p.cx - m_r >= 0.0 && p.cx + m_r <= W && p.cx < kStampReach;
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
            const double* const x = m_corners[p.nCorners].x;
            pl = *std::min_element(x, x + 4);
            pr = *std::max_element(x, x + 4);
        }
        l = bAny ? std::min(l, pl) : pl;
        r = bAny ? std::max(r, pr) : pr;
        t = bAny ? std::min(t, p.top) : p.top;
        b = bAny ? std::max(b, p.bottom) : p.bottom;
        bAny = true;
    }
    BoxPixels(l, t, r, b, nLeft, nTop, nRight, nBottom);
}

bool CThickOutline::GetJoinsBox(int& nLeft, int& nTop, int& nRight, int& nBottom) const
{
    // The discs Build(true) puts where one segment goes on from the end of
    // the one before it, as GetBox bounds them.
    double l = 0, t = 0, r = 0, b = 0;
    bool bAny = false;
    const size_t n = m_segments.size();
    for (size_t k = 0; n > 1 && k < n; ++k) {
        const Segment& sa = m_segments[k];
        const Segment& sb = m_segments[k + 1 == n ? 0 : k + 1];
        if (sa.x2 != sb.x1 || sa.y2 != sb.y1)
            continue;
        const double pl = sa.x2 - m_r, pr = sa.x2 + m_r, pt = sa.y2 - m_r, pb = sa.y2 + m_r;
        l = bAny ? std::min(l, pl) : pl;
        r = bAny ? std::max(r, pr) : pr;
        t = bAny ? std::min(t, pt) : pt;
        b = bAny ? std::max(b, pb) : pb;
        bAny = true;
    }
    if (bAny)
        BoxPixels(l, t, r, b, nLeft, nTop, nRight, nBottom);
    return bAny;
}

bool CThickOutline::JoinsNear(int x, int y) const
{
    // A disc's fill reads and writes the pixels within its reach,
    // ceil(r) + 1, and one more of its centre's pixel; a pixel more is
    // ample.
    const double reach = std::ceil(m_r) + 3;
    const double px = x + m_shift, py = y + m_shift;
    const size_t n = m_segments.size();
    for (size_t k = 0; n > 1 && k < n; ++k) {
        const Segment& sa = m_segments[k];
        const Segment& sb = m_segments[k + 1 == n ? 0 : k + 1];
        if ((sa.x2 == sb.x1 && sa.y2 == sb.y1) && std::abs(sa.x2 - px) <= reach && std::abs(sa.y2 - py) <= reach)
            return true;
    }
    return false;
}

void CThickOutline::BoxPixels(double l, double t, double r, double b, int& nLeft, int& nTop, int& nRight,
                              int& nBottom)
{
    // One pixel more on each side; held within reach of int.
    const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    nLeft = pixel(std::floor(l) - 1);
    nTop = pixel(std::floor(t) - 1);
    nRight = pixel(std::ceil(r) + 1);
    nBottom = pixel(std::ceil(b) + 1);
}

struct CThickOutline::Spare
{
    std::vector<Segment> segments;
    std::vector<Piece> pieces;
    std::vector<Corners> corners;
    std::vector<Cluster> clusters;
    size_t nBytes = 0;
};

struct CThickOutline::Spares
{
    std::vector<Spare> list;
    size_t nBytes = 0;   // of the room the list holds
};

CThickOutline::Spares& CThickOutline::ThreadSpares()
{
    thread_local Spares tSpares;
    return tSpares;
}

size_t CThickOutline::RoomBytes() const
{
    return m_segments.capacity() * sizeof(Segment) + m_pieces.capacity() * sizeof(Piece)
           + m_corners.capacity() * sizeof(Corners) + m_clusters.capacity() * sizeof(Cluster);
}

void CThickOutline::TakeSpare()
{
    Spares& spares = ThreadSpares();
    if (spares.list.empty())
        return;
    Spare& spare = spares.list.back();
    m_segments.swap(spare.segments);
    m_pieces.swap(spare.pieces);
    m_corners.swap(spare.corners);
    m_clusters.swap(spare.clusters);
    spares.nBytes -= spare.nBytes;
    spares.list.pop_back();
}

void CThickOutline::LeaveSpare()
{
    // A moved-from outline has no room to leave.
    const size_t nBytes = RoomBytes();
    if (nBytes == 0)
        return;
    Spares& spares = ThreadSpares();
    if (spares.nBytes + nBytes > kMostSpareBytes || m_pieces.capacity() > kMostSparePieces
        || m_segments.capacity() > kMostSparePieces || m_corners.capacity() > kMostSparePieces
        || m_clusters.capacity() > kMostSparePieces)
        return;
    m_segments.clear();
    m_pieces.clear();
    m_corners.clear();
    m_clusters.clear();
    Spare& spare = spares.list.emplace_back();
    spare.segments.swap(m_segments);
    spare.pieces.swap(m_pieces);
    spare.corners.swap(m_corners);
    spare.clusters.swap(m_clusters);
    spare.nBytes = nBytes;
    spares.nBytes += nBytes;
}

CThickOutline::Room& CThickOutline::ThreadRoom()
{
    thread_local Room tRoom;
    return tRoom;
}

void CThickOutline::Fill(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, int nTransparency) const
{
    const int W = pSurface->GetWidth();
    if (m_pieces.empty() || W <= 0 || pSurface->GetBandBottom() <= pSurface->GetBandTop() || nTransparency >= 255)
        return;
    Room& room = ThreadRoom();
    if (room.coverage.size() < static_cast<size_t>(W) + 1)
        room.coverage.resize(static_cast<size_t>(W) + 1, 0.0f);
    // A disc's centre lies at a whole pixel plus the shift, so its half
    // width on a sub-line depends on the row's distance from the centre's
    // row alone: worked out once for all discs, the very numbers each
    // would work out, and kept for the width of the last outline filled
    // (the outlines of a frame mostly share one).
    const int nReach = static_cast<int>(std::ceil(m_r)) + 1;
    if (room.fHalfWidthsR != m_r) {
        room.halfWidths.assign(static_cast<size_t>(2 * nReach + 1) * kSubLines, -1.0);
        for (int k = -nReach; k <= nReach; ++k) {
            for (int sub = 0; sub < kSubLines; ++sub) {
                const double dy = k + (sub + 0.5) / kSubLines - m_shift;
                const double h = m_r * m_r - dy * dy;
                if (h > 0.0)
                    room.halfWidths[static_cast<size_t>(k + nReach) * kSubLines + sub] = std::sqrt(h);
            }
        }
        room.fHalfWidthsR = m_r;
    }
    const Rows rows{room.halfWidths.data(), nReach, room.coverage.data(), W, 255 - nTransparency};
    if (m_clusters.empty()) {
        FillRows(pSurface, pMask, cr, rows);
        return;
    }
    for (const Cluster& c : m_clusters) {
        if (c.end - c.begin == 1 && Stamped(m_pieces[c.begin], W))
            FillStamp(pSurface, pMask, cr, rows, m_pieces[c.begin]);
        else
            FillCluster(pSurface, pMask, cr, rows, c);
    }
}

const CThickOutline::Stamp& CThickOutline::StampFor(const Rows& rows) const
{
    // A disc alone covers the pixels about its centre alike wherever it
    // lies: its coverage is summed once, about a centre of reference, with
    // the same sub-lines' intervals added in the same order as the rows'
    // way adds them, and kept with the transparency each pixel is blended
    // with, for the width and weight of the last outline stamped.
    thread_local Stamp tStamp;
    Stamp& stamp = tStamp;
    const int nReach = rows.nReach;
    if (stamp.r == m_r && stamp.weight == rows.weight)
        return stamp;
    constexpr int kCentre = 4096;
    const double cx = kCentre + m_shift;
    stamp.r = m_r;
    stamp.weight = rows.weight;
    stamp.nSpan = 2 * nReach + 2;
    const int origin = kCentre - nReach - 1;
    stamp.transparencies.assign(static_cast<size_t>(2 * nReach + 1) * stamp.nSpan, -1);
    stamp.runs.assign(static_cast<size_t>(2 * nReach + 1), {0, 0});
    stamp.reached.assign(static_cast<size_t>(2 * nReach + 1), {0, 0});
    std::vector<float> coverage(static_cast<size_t>(stamp.nSpan));
    for (int k = -nReach; k <= nReach; ++k) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        int reachedFirst = stamp.nSpan, reachedEnd = 0;
        for (int sub = 0; sub < kSubLines; ++sub) {
            const double w = rows.halfWidths[static_cast<size_t>(k + nReach) * kSubLines + sub];
            if (w > 0.0) {
                const int ir = AddCoverage(coverage.data(), cx - w, cx + w, INT32_MAX, origin);
                reachedFirst = std::min(reachedFirst, static_cast<int>(cx - w) - origin);
                reachedEnd = std::max(reachedEnd, ir - origin + 1);
            }
        }
        stamp.reached[static_cast<size_t>(k + nReach)] = {reachedFirst, std::max(reachedFirst, reachedEnd)};
        int* const row = &stamp.transparencies[static_cast<size_t>(k + nReach) * stamp.nSpan];
        int first = stamp.nSpan, end = 0;
        for (int j = 0; j < stamp.nSpan; ++j) {
            const int w = static_cast<int>(coverage[j] * rows.weight / kSubLines + 0.5f);
            if (w <= 0)
                continue;
            row[j] = 255 - std::min(w, rows.weight);
            first = std::min(first, j);
            end = j + 1;
        }
        stamp.runs[static_cast<size_t>(k + nReach)] = {first, std::max(first, end)};
    }
    return stamp;
}

void CThickOutline::BlendStampRow(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Stamp& stamp,
                                  int nReach, const Piece& p, int y) const
{
    const int k = y - static_cast<int>(p.cy - m_shift);
    const int x0 = static_cast<int>(p.cx - m_shift) - nReach - 1;
    const int* const row = &stamp.transparencies[static_cast<size_t>(k + nReach) * stamp.nSpan];
    const auto [first, end] = stamp.runs[static_cast<size_t>(k + nReach)];
    // The pixels a stamped disc covers lie within the surface's columns and
    // the rows given within the band's: written as BlendPixel writes them,
    // without its checks.
    DWORD* const bits = pSurface->GetBits() + static_cast<size_t>(y) * pSurface->GetWidth();
    const DWORD px = ColorToPixel(cr);
    for (int j = first; j < end; ++j) {
        const int t = row[j];
        if (t < 0 || (pMask && pMask->GetCoverage(x0 + j, y) == 0))
            continue;
        // A word of the colour already stays as it is.
        DWORD& word = bits[x0 + j];
        if (t == 0)
            word = px;
        else if (word != px)
            word = BlendLanes(word, px, 255 - t);
    }
}

void CThickOutline::FillStamp(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Rows& rows,
                              const Piece& p) const
{
    const Stamp& stamp = StampFor(rows);
    const int nReach = rows.nReach;
    const int cyi = static_cast<int>(p.cy - m_shift);
    const int yFrom = std::max(cyi - nReach, pSurface->GetBandTop());
    const int yTo = std::min(cyi + nReach, pSurface->GetBandBottom() - 1);
    for (int y = yFrom; y <= yTo; ++y)
        BlendStampRow(pSurface, pMask, cr, stamp, nReach, p, y);
}

void CThickOutline::FillCluster(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Rows& rows,
                                const Cluster& cluster) const
{
    // The cluster's rows alone: the discs about it add nothing to its
    // pixels. On each row its discs are taken in groups that lie apart,
    // each on pixels of its own: a disc alone there is blended from its
    // stamp's row, a group summed as the rows' way sums it (the sub-lines
    // in turn, a sub-line's intervals from the left).
    const Piece* const discs = m_pieces.data();
    const int W = rows.W, nReach = rows.nReach, weight = rows.weight;
    float* const coverage = rows.coverage;
    const int row0 = static_cast<int>(
        std::max(static_cast<double>(pSurface->GetBandTop()), std::floor(discs[cluster.begin].top)));
    const int row1 = static_cast<int>(std::min(static_cast<double>(pSurface->GetBandBottom()), std::ceil(cluster.bottom)));
    Room& room = ThreadRoom();
    auto& cuts = room.cuts;
    auto& rowPieces = room.rowPieces;
    if (cuts.size() < cluster.end - cluster.begin)
        cuts.resize(cluster.end - cluster.begin);
    const Stamp* pStamp = nullptr;
    auto& reach = room.reach;
    auto& widths = room.widths;
    const DWORD px = ColorToPixel(cr);
    size_t lo = cluster.begin, hi = cluster.begin;
    for (int row = row0; row < row1; ++row) {
        // The discs that reach the row: they come in and go out by their
        // tops.
        while (hi < cluster.end && discs[hi].top < row + 1)
            ++hi;
        while (lo < hi && discs[lo].bottom <= row)
            ++lo;
        if (lo == hi) {
            if (hi == cluster.end)
                break;
            row = static_cast<int>(std::floor(discs[hi].top)) - 1;
            continue;
        }
        // Each disc's columns on the row: those its sub-lines reach where
        // it is stamped, else all it may reach. By their first.
        // A disc whose columns on the row the lines left all of the
        // outline's colour changes none of them, and leaves the sums of
        // the others' pixels as they are: where it joined intervals of
        // others, the gap it bridged lies within its columns, so a pixel
        // outside them gets the same shares in the same order without it.
        // It is left out of the row.
        if (!pStamp)
            pStamp = &StampFor(rows);
        const DWORD* const pWords = pSurface->GetBits() + static_cast<size_t>(row) * static_cast<size_t>(W);
        rowPieces.clear();
        reach.clear();
        for (size_t j = lo; j < hi; ++j) {
            const Piece& p = discs[j];
            const int x0 = static_cast<int>(p.cx - m_shift) - nReach - 1;
            const int k = row - static_cast<int>(p.cy - m_shift);
            std::pair<int, int> columns{x0, x0 + pStamp->nSpan};
            if (Stamped(p, W) && k >= -nReach && k <= nReach) {
                const auto [first, end] = pStamp->reached[static_cast<size_t>(k + nReach)];
                columns = {x0 + first, x0 + end};
            }
            if (AllOfWord(pWords, std::max(columns.first, 0), std::min(columns.second, W), px))
                continue;
            size_t at = rowPieces.size();
            rowPieces.push_back(&p);
            reach.push_back(columns);
            for (; at > 0 && columns.first < reach[at - 1].first; --at) {
                rowPieces[at] = rowPieces[at - 1];
                reach[at] = reach[at - 1];
            }
            rowPieces[at] = &p;
            reach[at] = columns;
        }
        for (size_t g = 0; g < rowPieces.size();) {
            // The group: discs whose columns on the row meet, one after
            // the other; the groups share no pixel.
            size_t e = g + 1;
            int groupEnd = reach[g].second;
            while (e < rowPieces.size() && reach[e].first < groupEnd) {
                groupEnd = std::max(groupEnd, reach[e].second);
                ++e;
            }
            if (e == g + 1 && Stamped(*rowPieces[g], W)) {
                BlendStampRow(pSurface, pMask, cr, *pStamp, nReach, *rowPieces[g], row);
                g = e;
                continue;
            }
            // A pixel of the colour stays as it is whatever its coverage (a
            // blend of a word with itself gives the word): where the lines
            // painted every pixel the group reaches already, as about the
            // close joins of a small outline, its sums are not needed, and
            // elsewhere only those of the columns from the first pixel of
            // another colour to the last. The intervals are cut to those
            // columns: a pixel there gets the same shares in the same order
            // (a whole pixel's share is 1 either way, an end pixel's the
            // same difference), and the pixels outside keep their words.
            const DWORD* const pRow = pSurface->GetBits() + static_cast<size_t>(row) * static_cast<size_t>(W);
            int a = std::max(reach[g].first, 0), b = std::min(groupEnd, W) - 1;
            while (a <= b && pRow[a] == px)
                ++a;
            while (b > a && pRow[b] == px)
                --b;
            if (a > b) {
                g = e;
                continue;
            }
            const double fromX = static_cast<double>(a), toX = static_cast<double>(b + 1);
            // Each disc's half widths on the row's sub-lines (a sub-line
            // outside the disc has none there).
            widths.clear();
            for (size_t j = g; j < e; ++j) {
                const int k = row - static_cast<int>(rowPieces[j]->cy - m_shift);
                widths.push_back(k < -nReach || k > nReach
                                     ? nullptr
                                     : rows.halfWidths + static_cast<size_t>(k + nReach) * kSubLines);
            }
            int first = W, last = -1;
            for (int sub = 0; sub < kSubLines; ++sub) {
                size_t nCuts = 0;
                for (size_t j = g; j < e; ++j) {
                    const Piece& p = *rowPieces[j];
                    const double* const pWidths = widths[j - g];
                    if (!pWidths)
                        continue;
                    const double w = pWidths[sub];
                    if (!(w > 0.0))
                        continue;
                    const double l = std::max(p.cx - w, fromX);
                    const double r = std::min(p.cx + w, toX);
                    if (!(r > l))
                        continue;
                    InsertCut(cuts.data(), nCuts, l, r);
                }
                // The union: overlapping intervals cover once.
                CoverCuts(cuts.data(), nCuts, coverage, W, first, last);
            }
            // The pixels lie within the surface's columns (the intervals
            // are clipped to them) and the band's rows: written as
            // BlendPixel writes them, without its checks.
            DWORD* const bits = pSurface->GetBits() + static_cast<size_t>(row) * static_cast<size_t>(W);
            for (int x = first; x <= last; ++x) {
                const int w = static_cast<int>(coverage[x] * weight / kSubLines + 0.5f);
                coverage[x] = 0.0f;
                if (w <= 0 || (pMask && pMask->GetCoverage(x, row) == 0))
                    continue;
                const int t = 255 - std::min(w, weight);
                if (t == 0)
                    bits[x] = px;
                else if (bits[x] != px)
                    bits[x] = BlendLanes(bits[x], px, 255 - t);
            }
            g = e;
        }
    }
}

void CThickOutline::FillRows(CDibSurface* pSurface, const CMask* pMask, COLORREF cr, const Rows& rows) const
{
    const int W = rows.W, nReach = rows.nReach, weight = rows.weight;
    double top = m_pieces.front().top, bottom = top;
    for (const Piece& p : m_pieces)
        bottom = std::max(bottom, p.bottom);
    // The rows the surface writes: a band's alone, each row worked out as
    // on the whole surface.
    const int row0 = static_cast<int>(std::max(static_cast<double>(pSurface->GetBandTop()), std::floor(top)));
    const int row1 = static_cast<int>(std::min(static_cast<double>(pSurface->GetBandBottom()), std::ceil(bottom)));
    if (row0 >= row1)
        return;

    Room& room = ThreadRoom();
    float* const coverage = rows.coverage;
    const double* const halfWidths = rows.halfWidths;
    auto& spans = room.spans;
    auto& touched = room.touched;
    auto& active = room.active;
    auto& rowPieces = room.rowPieces;
    active.clear();
    size_t next = 0;
    const double maxX = static_cast<double>(W);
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
                        InsertCut(cuts, nCuts, l, r);
                    }
                    CoverCuts(cuts, nCuts, coverage, W, first, last);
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
                    bAcross = Across(*p, y, l, r);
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

// A thick outline's pieces filled in a band of the repaint. With bBuilt
// false the outline's joins are made by the first band that comes to them
// or that waits for its neighbours before them (Build(true)), so that the
// thread walking the frame's shapes leaves that work to the bands; a band
// that comes to them while another makes them waits for it.
class CThickOutlineWork : public CBandWork
{
public:
    CThickOutlineWork(CThickOutline&& outline, COLORREF cr, int nTransparency, bool bBuilt)
        : m_outline(std::move(outline))
        , m_cr(cr)
        , m_nTransparency(nTransparency)
        , m_nState(bBuilt ? kBuilt : kNew)
        , m_bJoinsOnly(!bBuilt)
    {
    }
    void PaintInto(CDibSurface& view) const override
    {
        if (m_nState.load(std::memory_order_acquire) != kBuilt)
            Build();
        m_outline.Fill(&view, nullptr, m_cr, m_nTransparency);
    }
    bool Touches(int x, int y) const override { return !m_bJoinsOnly || m_outline.JoinsNear(x, y); }
    bool Prepare() const override
    {
        int nState = kNew;
        if (m_nState.load(std::memory_order_relaxed) != kNew
            || !m_nState.compare_exchange_strong(nState, kBuilding, std::memory_order_acquire))
            return false;
        m_outline.Build(true);
        m_nState.store(kBuilt, std::memory_order_release);
        return true;
    }

private:
    enum : int
    {
        kNew,
        kBuilding,
        kBuilt
    };
    void Build() const
    {
        if (Prepare())
            return;
        // Another band is making them: a few microseconds, unless its
        // thread is off its core.
        for (int n = 0; m_nState.load(std::memory_order_acquire) != kBuilt; ++n) {
            if (n < 1024) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            } else {
                std::this_thread::yield();
            }
        }
    }

    // Made once, by the first band to paint it; only read after that.
    mutable CThickOutline m_outline;
    COLORREF m_cr;
    int m_nTransparency;
    mutable std::atomic<int> m_nState;
    // Made by Build(true): the joins alone.
    bool m_bJoinsOnly;
};

// The surface's one-pixel anti-aliased line along a row or a column covers
// the pixels from the lesser end to the one before the greater, whichever
// way it runs. Round an outline that closes, each segment going on from
// the end of the one before, each is made to cover its start and not its
// end: a segment that runs left or up is moved a pixel along itself, so the
// corner where two such segments meet (a rectangle's last) is painted once
// rather than not at all. An open line keeps the surface's pixels.
void FromStartToEnd(bool bLoop, int& x1, int& y1, int& x2, int& y2)
{
    if (!bLoop)
        return;
    if (y1 == y2 && x2 < x1) {
        ++x1;
        ++x2;
    } else if (x1 == x2 && y2 < y1) {
        ++y1;
        ++y2;
    }
}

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
    lines.reserve(static_cast<size_t>(N));
    main.Reserve(static_cast<size_t>(c) + (bContinue && crContinue == crMain ? static_cast<size_t>(N - c) : 0));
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
        // The bands take the colour's segments together.
        thread_local std::vector<CPaintBands::LineEnds> tEnds;
        std::vector<CPaintBands::LineEnds>& ends = tEnds;
        ends.clear();
        for (const Line& l : lines) {
            if (!bJoinsOnly || l.bMain != bMain)
                continue;
            if (pBands)
                ends.push_back({l.x1, l.y1, l.x2, l.y2});
            else if (pMask)
                pSurface->MaskedThickLine(pMask, l.x1, l.y1, l.x2, l.y2, cr, nWidth, 0);
            else
                pSurface->ThickLine(l.x1, l.y1, l.x2, l.y2, cr, nWidth, 0);
        }
        if (pBands && !ends.empty())
            pBands->AddLines(ends.data(), ends.size(), cr, 0, nWidth);
        // An opaque outline's joins are made by the bands.
        if (pBands && bJoinsOnly) {
            int nLeft, nTop, nRight, nBottom;
            if (pOutline->GetJoinsBox(nLeft, nTop, nRight, nBottom))
                pBands->AddWork(std::make_unique<CThickOutlineWork>(std::move(*pOutline), cr, nTransparency, false),
                                nLeft, nTop, nRight, nBottom);
            continue;
        }
        if (!pOutline->Build(bJoinsOnly))
            continue;
        if (pBands) {
            int nLeft, nTop, nRight, nBottom;
            pOutline->GetBox(nLeft, nTop, nRight, nBottom);
            pBands->AddWork(std::make_unique<CThickOutlineWork>(std::move(*pOutline), cr, nTransparency, true), nLeft,
                            nTop, nRight, nBottom);
        } else {
            pOutline->Fill(pSurface, pMask, cr, nTransparency);
        }
    }
}

} // namespace

// One segment from point p to point i: anti-aliased in the given colour, or
// a plain line from the current position (in the colour set up front) when
// bPlainToo.
void CRenderBorders::Segment(int p, int i, COLORREF cr, bool bPlainToo, bool bLoop)
{
    const PolygonPoint& from = m_pPoints[p];
    const PolygonPoint& to = m_pPoints[i];
    const bool bMasked = m_bUseMask && m_pMask && m_pMask->IsInUse();
    if (m_bAntiAliasLines) {
        int x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
        FromStartToEnd(bLoop, x1, y1, x2, y2);
        if (CPaintBands* pBands = InBands())
            pBands->AddLine(x1, y1, x2, y2, cr, m_nTransparency);
        else if (bMasked)
            m_pSurface->MaskedThickLine(m_pMask, x1, y1, x2, y2, cr, m_nWidth, m_nTransparency);
        else
            m_pSurface->ThickLine(x1, y1, x2, y2, cr, m_nWidth, m_nTransparency);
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
    // The continuation takes a closed part round to its start.
    const bool bLoop = bContinue && c > 0;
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
            Segment(i == 0 ? N - 1 : i - 1, i, m_crMain, true, bLoop);
    }
    if (!bContinue)
        return;
    for (int i = c; i < N; ++i) {
        // Without a closed part the continuation's first point has nothing
        // before it: it only sets the position.
        if (m_pPoints[i].restart || i == 0)
            m_pSurface->SetOffset(m_pPoints[i].x, m_pPoints[i].y);
        else
            Segment(i - 1, i, crContinue, m_bContinueInMainColor != 0, bLoop);
    }
}

void CRenderBordersGL::Segment(int p, int i, COLORREF cr, bool bLoop)
{
    const PolygonPointF& from = m_pPoints[p];
    const PolygonPointF& to = m_pPoints[i];
    int x1 = RoundedPixel(from.x), y1 = RoundedPixel(from.y), x2 = RoundedPixel(to.x), y2 = RoundedPixel(to.y);
    FromStartToEnd(bLoop, x1, y1, x2, y2);
    m_pSurface->ThickLine(x1, y1, x2, y2, cr, m_nWidth, m_nTransparency);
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
    const bool bLoop = bContinue && c > 0;
    const COLORREF cr = m_bContinueInMainColor ? m_crMain : m_crSecond;
    if (m_nWidth >= 2) {
        PaintThickOutline(m_pSurface, nullptr, nullptr, m_pPoints, N, c, false, bContinue, m_crMain, cr, m_nWidth,
                          m_nTransparency, RoundedPixel);
        return;
    }
    for (int i = 0; i < c; ++i)
        Segment(i == 0 ? N - 1 : i - 1, i, m_crMain, bLoop);
    if (!bContinue)
        return;
    for (int i = std::max(c, 1); i < N; ++i)
        Segment(i - 1, i, cr, bLoop);
}
