#include "view/Polygon.h"

#include "view/AliasedFill.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <typeinfo>
#include <vector>

namespace {

int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }

} // namespace

COLORREF MixTransparent(COLORREF crOld, int r, int g, int b, int t)
{
    auto ch = [t](int o, int v) { return (((o - v) * t + v * 256) >> 8) & 0xFF; };
    return RGB(ch(Red(crOld), r), ch(Green(crOld), g), ch(Blue(crOld), b));
}

// ---------------------------------------------------------------------------
// CPolygon

CPolygon::CPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                   unsigned nShift, BOOL bGreenTint, BOOL bBlueTint)
    : m_bEdgeAntiAlias(bEdgeAntiAlias)
    , m_bUseMask(bUseMask)
    , m_bGreenTint(bGreenTint)
    , m_bBlueTint(bBlueTint)
    , m_s(nShift)
    , m_n(nSubLines)
    , m_pSurface(pSurface)
    , m_pMask(pMask)
{
    // The sub-line count must be 1 << s; a count that is not is taken from
    // the shift, which every computation relies on.
    if (m_s > 16)
        m_s = 16;
    if (m_n != (1u << m_s))
        m_n = 1u << m_s;
    if (pSurface) {
        SetTargetSize(pSurface->GetWidth(), pSurface->GetBandBottom());
        m_nTargetTop = pSurface->GetBandTop();
    }
    else if (pMask)
        SetTargetSize(pMask->GetWidth(), pMask->GetHeight());
}

CPolygon::~CPolygon()
{
    FreeEdges();
}

bool CPolygon::MaskClips() const
{
    return m_bUseMask && m_pMask && m_pMask->IsInUse();
}

namespace {

// The edge block a thread's fills share, one fill at a time: kept between
// fills while it stays small, so that a repaint of many outlines does not
// allocate one per fill.
struct SharedEdgeBlock
{
    static constexpr size_t kKeptBytes = size_t{1} << 20;
    std::unique_ptr<unsigned char[]> block;
    size_t nBytes = 0;
    bool bInUse = false;
};

thread_local SharedEdgeBlock t_edgeBlock;

} // namespace

bool CPolygon::AllocateEdges(int nCount)
{
    FreeEdges();
    // The active edges first, on a cache line of their own, then the table.
    constexpr size_t kLine = 64;
    const size_t nBytes = kLine - 1 + static_cast<size_t>(nCount) * (sizeof(PolygonEdge) + sizeof(PolygonTableEdge) +
                                                                      sizeof(PolygonTableEdge*) + sizeof(int));
    unsigned char* pBlock = nullptr;
    SharedEdgeBlock& shared = t_edgeBlock;
    if (!shared.bInUse && nBytes <= SharedEdgeBlock::kKeptBytes) {
        if (shared.nBytes < nBytes) {
            shared.block.reset(new (std::nothrow) unsigned char[nBytes]);
            shared.nBytes = shared.block ? nBytes : 0;
        }
        if (shared.block) {
            shared.bInUse = true;
            m_bSharedEdgeBlock = true;
            pBlock = shared.block.get();
        }
    }
    if (!pBlock) {
        m_pEdgeBlock.reset(new (std::nothrow) unsigned char[nBytes]);
        pBlock = m_pEdgeBlock.get();
    }
    if (!pBlock)
        return false;
    unsigned char* pLine = pBlock + ((kLine - reinterpret_cast<uintptr_t>(pBlock) % kLine) % kLine);
    m_pActive = reinterpret_cast<PolygonEdge*>(pLine);
    m_pEdges = reinterpret_cast<PolygonTableEdge*>(pLine + static_cast<size_t>(nCount) * sizeof(PolygonEdge));
    m_ppTable = reinterpret_cast<PolygonTableEdge**>(m_pEdges + nCount);
    m_pLevels = reinterpret_cast<int*>(m_ppTable + nCount);
    m_nTableCount = m_nTableNext = m_nActive = 0;
    m_nNextTop = INT_MAX;
    return true;
}

void CPolygon::FreeEdges()
{
    if (m_bSharedEdgeBlock) {
        t_edgeBlock.bInUse = false;
        m_bSharedEdgeBlock = false;
    }
    m_pEdgeBlock.reset();
    m_pEdges = nullptr;
    m_ppTable = nullptr;
    m_pActive = nullptr;
    m_pLevels = nullptr;
    m_nLevelCount = 0;
    m_nTableCount = m_nTableNext = m_nActive = 0;
    m_nNextTop = INT_MAX;
}

namespace {

// The contours of a point list as the edge table joins them: point i is
// joined to the point before it unless it carries the restart flag. A
// contour that starts at a flagged point and is closed by repeating that
// point at its end is joined where the two meet.
class ContourTurns
{
public:
    explicit ContourTurns(const PolygonPointList& list) : m_p(list.pPoints), m_n(list.nCount) {}

    // Whether the edge that ends at point i (from the point before it)
    // starts a piece at its top: no edge of the contour goes on upward
    // from there, past level edges.
    bool StartsPiece(int i) const
    {
        // Mostly the neighbouring edge is not level: it answers at once.
        const int q = Prev(i);
        if (m_p[i].y < m_p[q].y) {
            const int j = Next(i);
            if (Joined(j) && m_p[j].y != m_p[i].y)
                return m_p[j].y > m_p[i].y;
            return Onward(i) != -1;
        }
        if (Joined(q)) {
            const int r = Prev(q);
            if (m_p[r].y != m_p[q].y)
                return m_p[r].y > m_p[q].y;
        }
        return Backward(q) != 1;
    }

private:
    int Next(int i) const { return i + 1 == m_n ? 0 : i + 1; }
    int Prev(int i) const { return i == 0 ? m_n - 1 : i - 1; }
    bool Joined(int i) const { return m_p[i].restart == 0; }
    bool Meet(int a, int b) const { return m_p[a].x == m_p[b].x && m_p[a].y == m_p[b].y; }

    // Which way (+1 down, -1 up, 0 none: the contour ends first) the first
    // edge after point i that is not level goes, followed forward.
    int Onward(int i) const
    {
        bool bWrapped = false;
        for (int nSteps = 0; nSteps <= m_n; ++nSteps) {
            const int j = Next(i);
            if (!Joined(j)) {
                // The contour's first point, where it was closed by
                // repeating it.
                int f = i;
                for (int k = 0; Joined(f) && k <= m_n; ++k)
                    f = Prev(f);
                if (bWrapped || Joined(f) || !Meet(f, i))
                    return 0;
                bWrapped = true;
                i = f;
                continue;
            }
            if (m_p[j].y != m_p[i].y)
                return m_p[j].y > m_p[i].y ? 1 : -1;
            i = j;
        }
        return 0;
    }

    // The same for the first edge before point i, as it runs forward into
    // it.
    int Backward(int i) const
    {
        bool bWrapped = false;
        for (int nSteps = 0; nSteps <= m_n; ++nSteps) {
            if (!Joined(i)) {
                // The contour's last point, where it repeats the first.
                int e = i;
                for (int k = 0; Joined(Next(e)) && k <= m_n; ++k)
                    e = Next(e);
                if (bWrapped || !Meet(e, i))
                    return 0;
                bWrapped = true;
                i = e;
                continue;
            }
            const int j = Prev(i);
            if (m_p[j].y != m_p[i].y)
                return m_p[i].y > m_p[j].y ? 1 : -1;
            i = j;
        }
        return 0;
    }

    const PolygonPoint* m_p;
    int m_n;
};

} // namespace

void CPolygon::BuildEdgeTable(const PolygonPointList& list)
{
    const int nCount = list.nCount;
    m_nTableCount = 0;
    m_nLevelCount = 0;
    const bool bLevels = BlendsLevelEdges();
    const unsigned nRowMask = m_n - 1;
    int nBottom = INT_MIN;
    const ContourTurns turns(list);
    for (int i = 0; i < nCount; ++i) {
        const PolygonPoint& P = list.pPoints[i];
        const PolygonPoint& Q = list.pPoints[i == 0 ? nCount - 1 : i - 1];
        if (P.restart)
            continue;
        const PolygonPoint& top = P.y > Q.y ? Q : P;
        const PolygonPoint& bottom = P.y > Q.y ? P : Q;
        const long long height = static_cast<long long>(bottom.y) - top.y;
        if (height == 0) {
            if (bLevels && P.x != Q.x && (static_cast<unsigned>(P.y + m_nRowPhase) & nRowMask) != 0)
                m_pLevels[m_nLevelCount++] = P.y;
            continue;
        }
        const long long dx = static_cast<long long>(bottom.x) - top.x;
        PolygonTableEdge& t = m_pEdges[m_nTableCount];
        t.topY = top.y;
        t.bottomY = bottom.y;
        t.order = i;
        // Only the ramps ask, and there are none with one sub-line.
        t.bStartsPiece = m_n > 1 && turns.StartsPiece(i);
        PolygonEdge& e = t.edge;
        e.direction = dx > 0 ? 1 : -1;
        const long long a = std::llabs(dx);
        e.x = top.x;
        e.height = height;
        e.rowsLeft = height;
        e.error = dx >= 0 ? 0 : 1 - height;
        if (height < a) {
            e.step = (a / height) * e.direction;
            e.increment = a % height;
        } else {
            e.step = 0;
            e.increment = a;
        }
        // n steps add n x increment to the error: whole heights of it are
        // carries of the row's own step, the rest may carry once more.
        const long long n = static_cast<long long>(m_n);
        e.rowStep = n * e.step + ((n * e.increment) / height) * e.direction;
        e.rowIncrement = static_cast<unsigned>((n * e.increment) % height);
        m_ppTable[m_nTableCount++] = &t;
        nBottom = std::max(nBottom, bottom.y);
    }
    m_nLastSubLine = m_nTableCount > 0 ? nBottom - 1 : 0;
    // By top, then x; a later edge goes before an earlier one it ties with.
    std::sort(m_ppTable, m_ppTable + m_nTableCount, [](const PolygonTableEdge* l, const PolygonTableEdge* r) {
        if (l->topY != r->topY)
            return l->topY < r->topY;
        if (l->edge.x != r->edge.x)
            return l->edge.x < r->edge.x;
        return l->order > r->order;
    });
    m_nTableNext = 0;
    m_nActive = 0;
    NoteNextTop();
    if (m_nLevelCount > 0) {
        // The columns the outline reaches, which its rows' writes stay in.
        int nMinX = INT_MAX, nMaxX = INT_MIN;
        for (int i = 0; i < nCount; ++i) {
            nMinX = std::min(nMinX, list.pPoints[i].x);
            nMaxX = std::max(nMaxX, list.pPoints[i].x);
        }
        std::sort(m_pLevels, m_pLevels + m_nLevelCount);
        m_nLevelCount = static_cast<int>(std::unique(m_pLevels, m_pLevels + m_nLevelCount) - m_pLevels);
        m_nLeftCol = std::max(nMinX >> m_s, 0);
        m_nRightCol = std::min(nMaxX >> m_s, m_nTargetCols - 1);
        if (m_nRightCol < m_nLeftCol)
            m_nLevelCount = 0;
    }
    m_nLevelNext = 0;
    m_nBlendRow = -1;
    NoteNextLevel();
    NoteNextLevelEvent();
}

void CPolygon::SkipTo(int y)
{
    while (m_nNextTop < y) {
        const PolygonTableEdge& t = *m_ppTable[m_nTableNext++];
        NoteNextTop();
        m_bNewPiece |= t.bStartsPiece;
        if (t.bottomY <= y)
            continue;
        PolygonEdge& e = m_pActive[m_nActive++];
        e = t.edge;
        // The state after m steps, exactly as m single steps leave it.
        const long long m = static_cast<long long>(y) - t.topY;
        const __int128 total = static_cast<__int128>(e.error) + static_cast<__int128>(m) * e.increment;
        __int128 carries = 0;
        if (total > 0)
            carries = (total + e.height - 1) / e.height;
        e.error = static_cast<long long>(total - carries * e.height);
        e.x = static_cast<long long>(e.x + static_cast<__int128>(m) * e.step + carries * e.direction);
        e.rowsLeft -= m;
    }
    std::stable_sort(m_pActive, m_pActive + m_nActive,
                     [](const PolygonEdge& l, const PolygonEdge& r) { return l.x < r.x; });
}

void CPolygon::AddStartingEdges(int y)
{
    int nPos = 0;
    while (m_nNextTop == y) {
        const PolygonTableEdge& t = *m_ppTable[m_nTableNext++];
        const PolygonEdge& e = t.edge;
        NoteNextTop();
        m_bNewPiece |= t.bStartsPiece;
        while (nPos < m_nActive && m_pActive[nPos].x < e.x)
            ++nPos;
        for (int i = m_nActive; i > nPos; --i)
            m_pActive[i] = m_pActive[i - 1];
        m_pActive[nPos++] = e;
        ++m_nActive;
    }
}

void CPolygon::AdvanceActiveEdges()
{
    int nKept = 0;
    for (int i = 0; i < m_nActive; ++i) {
        PolygonEdge& e = m_pActive[i];
        if (--e.rowsLeft == 0)
            continue;
        // The carry, taken without a branch: it follows the slope, which
        // the processor cannot foresee.
        const long long error = e.error + e.increment;
        const long long carry = -static_cast<long long>(error > 0);
        e.x += e.step + (e.direction & carry);
        e.error = error - (e.height & carry);
        if (nKept != i)
            m_pActive[nKept] = e;
        ++nKept;
    }
    m_nActive = nKept;
}

void CPolygon::SortActiveEdges()
{
    bool bSwapped = true;
    for (int nEnd = m_nActive; bSwapped && nEnd > 1; --nEnd) {
        bSwapped = false;
        for (int i = 1; i < nEnd; ++i) {
            if (m_pActive[i - 1].x > m_pActive[i].x) {
                std::swap(m_pActive[i - 1], m_pActive[i]);
                bSwapped = true;
            }
        }
    }
}

// The error stays within (-height, 0] after every step, and each step adds
// at most one height to it: k steps add k x increment and carry as many
// times as that takes the error above 0 in whole heights (for a whole row,
// rowStep and at most one carry more when the error plus rowIncrement is
// positive).
namespace {

// Whether two edges, l before r in the list (at the same x or left of it),
// stay so on each of the next k sub-lines, stepped one at a time as
// AdvanceActiveEdges steps them (so that no sort between swaps them).
bool KeepOrder(const PolygonEdge& l, const PolygonEdge& r, long long k)
{
    long long xl = l.x, el = l.error, xr = r.x, er = r.error;
    for (long long j = 0; j < k; ++j) {
        el += l.increment;
        const long long cl = -static_cast<long long>(el > 0);
        xl += l.step + (l.direction & cl);
        el -= l.height & cl;
        er += r.increment;
        const long long cr = -static_cast<long long>(er > 0);
        xr += r.step + (r.direction & cr);
        er -= r.height & cr;
        if (xl > xr)
            return false;
    }
    return true;
}

// An edge brought over m sub-lines at once, as m single steps leave it
// (m at most the sub-line count, so that each step carries at most once).
void StepEdge(PolygonEdge& e, long long m)
{
    long long err = e.error + m * e.increment;
    const long long carries = (std::max(err, 0LL) + e.height - 1) / e.height;
    err -= carries * e.height;
    e.x += m * e.step + carries * e.direction;
    e.error = err;
    e.rowsLeft -= m;
}

} // namespace

int CPolygon::StepSubLines(int y, int nStop)
{
    const int nCount = m_nActive;
    if (m_n <= 1 || y < 0 || nCount == 0 || nCount > kRowStepEdges)
        return 0;
    // Up to the next row start, never past the outline's last sub-line
    // (whose state the closing row is drawn from).
    long long k = static_cast<long long>(m_n) - (y & static_cast<int>(m_n - 1));
    k = std::min(k, static_cast<long long>(std::min(nStop, m_nLastSubLine)) - y);
    if (k < 2)
        return 0;
    const long long yEnd = y + k;
    const bool bWholeRow = k == static_cast<long long>(m_n);
    // Stepped one at a time, the list is sorted by x on every sub-line, and
    // the sort only swaps neighbours out of order: on yEnd it is in the
    // order of the edges' x there, which is all it can be where no two
    // are level. So the edges are stepped apart, those that end on the way
    // are dropped and those that start on the way are stepped from their
    // start, and the list holds when it is in strict x order on yEnd. Two
    // level there keep their order only if they kept it on each sub-line
    // (else the sort may have changed it); level edges are seen through
    // one at a time, and an edge that starts on the way level with
    // another, or a list out of order, leaves it to the single sub-lines.
    // The edges are stepped in place, their former x and error kept to
    // undo the steps where the list does not hold.
    long long oldX[kRowStepEdges];
    long long oldError[kRowStepEdges];
    uint64_t dropped = 0;
    auto undo = [&](int nStepped) {
        for (int j = 0; j < nStepped; ++j) {
            if ((dropped >> j) & 1)
                continue;
            PolygonEdge& e = m_pActive[j];
            e.x = oldX[j];
            e.error = oldError[j];
            e.rowsLeft += k;
        }
        return 0;
    };
    int iPrev = -1;
    for (int i = 0; i < nCount; ++i) {
        PolygonEdge& e = m_pActive[i];
        if (e.rowsLeft <= k) {
            dropped |= uint64_t{1} << i;
            continue;
        }
        long long nx, err;
        if (bWholeRow) {
            err = e.error + e.rowIncrement;
            const long long carry = -static_cast<long long>(err > 0);
            nx = e.x + e.rowStep + (e.direction & carry);
            err -= e.height & carry;
        } else {
            // Fewer than n steps, each carrying at most once: as many
            // carries as whole heights the error went above 0, in one
            // division rather than a loop whose end the processor would
            // mispredict.
            err = e.error + k * e.increment;
            const long long carries = (std::max(err, 0LL) + e.height - 1) / e.height;
            err -= carries * e.height;
            nx = e.x + k * e.step + carries * e.direction;
        }
        if (iPrev >= 0 && nx <= m_pActive[iPrev].x) {
            if (nx < m_pActive[iPrev].x)
                return undo(i);
            PolygonEdge l = m_pActive[iPrev];
            l.x = oldX[iPrev];
            l.error = oldError[iPrev];
            if (!KeepOrder(l, e, k))
                return undo(i);
        }
        oldX[i] = e.x;
        oldError[i] = e.error;
        e.x = nx;
        e.error = err;
        e.rowsLeft -= k;
        iPrev = i;
    }
    // The edges that start on the way, in x order on yEnd.
    constexpr int kAdded = 8;
    PolygonEdge added[kAdded];
    int nAdded = 0;
    int nNext = m_nTableNext;
    if (m_nNextTop < yEnd) {
        for (; nNext < m_nTableCount && m_ppTable[nNext]->topY < yEnd; ++nNext) {
            const PolygonTableEdge& t = *m_ppTable[nNext];
            // Marked as the single sub-lines mark it (those would add it
            // too where the steps are undone).
            m_bNewPiece |= t.bStartsPiece;
            if (t.bottomY <= yEnd)
                continue;
            if (nAdded == kAdded)
                return undo(nCount);
            PolygonEdge e = t.edge;
            StepEdge(e, yEnd - t.topY);
            int j = nAdded++;
            for (; j > 0 && added[j - 1].x > e.x; --j)
                added[j] = added[j - 1];
            if (j > 0 && added[j - 1].x == e.x)
                return undo(nCount);
            added[j] = e;
        }
        for (int j = 0, i = 0; j < nAdded; ++j) {
            while (i < nCount && (((dropped >> i) & 1) || m_pActive[i].x < added[j].x))
                ++i;
            if (i < nCount && m_pActive[i].x == added[j].x)
                return undo(nCount);
        }
    }
    int nKept = nCount;
    if (dropped) {
        nKept = 0;
        for (int i = 0; i < nCount; ++i) {
            if ((dropped >> i) & 1)
                continue;
            if (nKept != i)
                m_pActive[nKept] = m_pActive[i];
            ++nKept;
        }
    }
    // The started edges merged in from the end.
    for (int w = nKept + nAdded - 1, i = nKept - 1, j = nAdded - 1; j >= 0; --w) {
        if (i >= 0 && m_pActive[i].x > added[j].x)
            m_pActive[w] = m_pActive[i--];
        else
            m_pActive[w] = added[j--];
    }
    m_nActive = nKept + nAdded;
    if (nNext != m_nTableNext) {
        m_nTableNext = nNext;
        NoteNextTop();
    }
    return static_cast<int>(k);
}

int CPolygon::StopSubLine() const
{
    const long long nStop = (static_cast<long long>(m_nTargetRows) + 1) * m_n;
    return nStop > INT_MAX ? INT_MAX : static_cast<int>(nStop);
}

bool CPolygon::HasTiedActiveEdges() const
{
    for (int i = 1; i < m_nActive; ++i)
        if (m_pActive[i - 1].x == m_pActive[i].x)
            return true;
    return false;
}

int CPolygon::StartSubLine(const PolygonPointList& list)
{
    int y = FirstTopY();
    // A band below the target's top (a band of a repaint) begins at the row
    // start before its first row, which sets what that row's ramps compare
    // with; the writes to that row itself fall outside the band. The edges
    // are brought there at once when their order is then plain (no two at
    // the same x); otherwise they are stepped there as the whole fill steps
    // them, for the order of edges that meet depends on the way there.
    const long long resume = (static_cast<long long>(m_nTargetTop) - 1) * m_n;
    if (m_nTargetTop > 0 && resume > y && resume < StopSubLine()) {
        const int yResume = static_cast<int>(resume);
        SkipTo(yResume);
        if (!HasTiedActiveEdges())
            return yResume;
        BuildEdgeTable(list);
        if (y < -1) {
            SkipTo(-1);
            y = -1;
        }
        for (; y < yResume && HasEdgesLeft(); ++y) {
            AddStartingEdges(y);
            AdvanceActiveEdges();
            SortActiveEdges();
        }
        return yResume;
    }
    if (y < -1) {
        SkipTo(-1);
        y = -1;
    }
    return y;
}

int CPolygon::Fill(const PolygonPointList& list)
{
    PrepareFor(list);
    if (list.nCount < 3 || !list.pPoints)
        return 1;
    if (m_nTargetCols <= 0 || m_nTargetRows <= 0)
        return 1;
    if (!AllocateEdges(list.nCount))
        return 0;
    BuildEdgeTable(list);
    if (m_nTableCount == 0) {
        FreeEdges();
        return 1;
    }
    m_nRowStartCount = m_nLatestCount = 0;
    m_bNewPiece = false;
    std::fill(std::begin(m_prevX), std::end(m_prevX), 0);
    std::fill(std::begin(m_lastX), std::end(m_lastX), 0);
    std::fill(std::begin(m_lastDir), std::end(m_lastDir), 0);

    // Sub-lines above -1 only move the edges: rows above the target are
    // never drawn, and sub-line -1 may still feed the closing row of row 0.
    int y = StartSubLine(list);
    const int nStop = StopSubLine();
    bool bCut = false;
    while (HasEdgesLeft()) {
        if (y >= nStop) {
            bCut = true;
            break;
        }
        if (m_nNextTop == y)
            AddStartingEdges(y);
        if (FollowsLevelEdges(y))
            FollowLevelEdges(y);
        CollectSubLine(y);
        // The sub-lines between row starts draw nothing, and the steps
        // never pass an edge's end, so the last sub-line (what the closing
        // row is drawn from) is always collected; nor do they pass a level
        // sub-line.
        if (const int nStepped = StepSubLines(y, std::min(nStop, m_nNextEvent))) {
            y += nStepped;
            continue;
        }
        AdvanceActiveEdges();
        SortActiveEdges();
        ++y;
    }
    if (m_nNextEvent != INT_MAX)
        EndLevelEdges(bCut);
    // The row below an outline whose bottom lies on a row boundary is drawn
    // from the spans of the outline's last sub-line.
    if (!bCut && m_bClosingRow && DrawsClosingRow() && m_n > 1 && IsRowStart(y))
        EmitRow(y);
    FreeEdges();
    return 1;
}

bool CPolygon::LevelEdgesBlendable() const
{
    return m_pSurface && m_bEdgeAntiAlias && m_n > 1 && !MaskClips();
}

namespace {

// A blended row as it was before the fill and the sums of its parts, per
// channel, kept by the thread from one fill to the next.
struct RowBlend
{
    std::vector<DWORD> kept;
    std::vector<uint32_t> sums;
};

thread_local RowBlend t_rowBlend;

} // namespace

void CPolygon::NoteNextLevelEvent()
{
    if (m_nBlendRow >= 0)
        m_nNextEvent = std::min(m_nNextLevel, BlendEnd());
    else if (m_nNextLevel != INT_MAX)
        m_nNextEvent = std::max(LevelRowOf(m_nNextLevel) * static_cast<int>(m_n) - m_nRowPhase, INT_MIN + 1);
    else
        m_nNextEvent = INT_MAX;
}

void CPolygon::FollowLevelEdges(int y)
{
    if (m_nBlendRow >= 0 && y >= BlendEnd())
        EndRowBlend();
    // Levels the scan started below.
    while (m_nBlendRow < 0 && m_nNextLevel < y) {
        ++m_nLevelNext;
        NoteNextLevel();
    }
    if (m_nBlendRow < 0 && m_nNextLevel != INT_MAX) {
        const int row = LevelRowOf(m_nNextLevel);
        if (y >= row * static_cast<int>(m_n) - m_nRowPhase)
            BeginRowBlend(row, y);
    }
    if (m_nBlendRow >= 0 && y == m_nNextLevel)
        BlendLevelSubLine(y);
    NoteNextLevelEvent();
}

void CPolygon::EndLevelEdges(bool bCut)
{
    if (m_nBlendRow >= 0) {
        // A bottom level edge inside the row: the part below it shows the
        // row as it was.
        while (!bCut && m_nNextLevel < BlendEnd())
            BlendLevelSubLine(m_nNextLevel);
        EndRowBlend();
    }
    m_nNextEvent = INT_MAX;
}

void CPolygon::BeginRowBlend(int row, int y)
{
    const int nStart = row * static_cast<int>(m_n) - m_nRowPhase;
    if (!m_pSurface->HasRow(row)) {
        // Nothing of it shows: its levels are passed over.
        while (m_nNextLevel < nStart + static_cast<int>(m_n)) {
            ++m_nLevelNext;
            NoteNextLevel();
        }
        return;
    }
    m_nBlendRow = row;
    m_nBlendFrom = nStart;
    m_nBlendLeft = m_nLeftCol;
    const size_t nCols = static_cast<size_t>(m_nRightCol - m_nLeftCol + 1);
    RowBlend& b = t_rowBlend;
    const DWORD* pRow = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth() + m_nBlendLeft;
    b.kept.assign(pRow, pRow + nCols);
    b.sums.assign(nCols * 3, 0);
    if (y != m_nNextLevel)
        DrawPartFrom(y);
}

void CPolygon::DrawPartFrom(int y)
{
    // The part that holds the row start is drawn by it (with its ramps);
    // another from the spans of its first sub-line, their end pixels
    // weighed.
    const int nRowStart = m_nBlendRow * static_cast<int>(m_n);
    if (y <= nRowStart && nRowStart < std::min(m_nNextLevel, BlendEnd()))
        return;
    for (int i = 0; i + 1 < m_nActive; i += 2)
        DrawSpan(nRowStart, m_pActive[i].x, m_pActive[i + 1].x - 1, FALSE, FALSE);
}

void CPolygon::AddRowPart(int nHeight)
{
    RowBlend& b = t_rowBlend;
    const size_t nCols = b.kept.size();
    const DWORD* pRow = m_pSurface->GetBits() + static_cast<size_t>(m_nBlendRow) * m_pSurface->GetWidth() + m_nBlendLeft;
    const uint32_t h = static_cast<uint32_t>(nHeight);
    uint32_t* pSums = b.sums.data();
    for (size_t i = 0; i < nCols; ++i) {
        const DWORD w = pRow[i];
        pSums[3 * i] += (w & 0xFFu) * h;
        pSums[3 * i + 1] += ((w >> 8) & 0xFFu) * h;
        pSums[3 * i + 2] += ((w >> 16) & 0xFFu) * h;
    }
}

void CPolygon::BlendLevelSubLine(int y)
{
    ++m_nLevelNext;
    NoteNextLevel();
    AddRowPart(y - m_nBlendFrom);
    m_nBlendFrom = y;
    RowBlend& b = t_rowBlend;
    DWORD* pRow = m_pSurface->GetBits() + static_cast<size_t>(m_nBlendRow) * m_pSurface->GetWidth() + m_nBlendLeft;
    std::copy(b.kept.begin(), b.kept.end(), pRow);
    DrawPartFrom(y);
}

void CPolygon::EndRowBlend()
{
    const int row = m_nBlendRow;
    AddRowPart(BlendEnd() - m_nBlendFrom);
    m_nBlendRow = -1;
    RowBlend& b = t_rowBlend;
    const size_t nCols = b.kept.size();
    DWORD* pRow = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth() + m_nBlendLeft;
    const uint32_t* pSums = b.sums.data();
    for (size_t i = 0; i < nCols; ++i)
        pRow[i] = (pRow[i] & 0xFF000000u) | (pSums[3 * i] >> m_s) | ((pSums[3 * i + 1] >> m_s) << 8) |
                  ((pSums[3 * i + 2] >> m_s) << 16);
}

int CPolygon::FillAtPixelCentres(const PolygonPointList& list)
{
    if (m_n != 1 || !m_pSurface || list.nCount < 3 || !list.pPoints)
        return Fill(list);
    std::vector<POINT> corners(static_cast<size_t>(list.nCount));
    std::unique_ptr<bool[]> pStarts(new (std::nothrow) bool[static_cast<size_t>(list.nCount)]);
    if (!pStarts)
        return 0;
    for (int i = 0; i < list.nCount; ++i) {
        corners[static_cast<size_t>(i)] = POINT{list.pPoints[i].x, list.pPoints[i].y};
        pStarts[i] = list.pPoints[i].restart != 0;
    }
    if (!QxAliasedFillFits(corners.data(), list.nCount))
        return Fill(list);
    PrepareFor(list);
    const bool bMasked = MaskClips();
    QxAliasedSpans(*m_pSurface, corners.data(), pStarts.get(), list.nCount, [this, bMasked](int row, int x1, int x2) {
        if (bMasked)
            MaskedRun(x1, x2 - 1, row);
        else
            CentreRun(x1, x2 - 1, row);
    });
    return 1;
}

// The hooks of any kind, each through the virtual table.
struct CPolygon::TableHooks
{
    CPolygon& p;

    BOOL Span(int y, long long xL, long long xR, BOOL bNoLeftEnd, BOOL bNoRightEnd)
    {
        return p.DrawSpan(y, xL, xR, bNoLeftEnd, bNoRightEnd);
    }
    void Run(int x0, int x1, int row) { p.FillRun(x0, x1, row); }
    void LeftEnd(int col, int row, long long xL) { p.LeftEdgePixel(col, row, xL); }
    void RightEnd(int col, int row, long long xR) { p.RightEdgePixel(col, row, xR); }
    void LeftRamp(long long start, long long end, int y, int dir) { p.LeftRamp(start, end, y, dir); }
    void RightRamp(long long start, long long end, int y, int dir) { p.RightRamp(start, end, y, dir); }
    void Masked(int x0, int x1, int row) { p.MaskedRun(x0, x1, row); }
    void Ahead(int, long long, long long) {}
};

template <class Hooks>
void CPolygon::DrawPairWith(Hooks& hooks, int y, long long xL, long long xR, int dirL, int dirR, int iL,
                            bool bLeftRamp, bool bRightRamp)
{
    const int iR = iL + 1;
    if (m_bUseMask && MaskClips()) {
        long long a = xL >> m_s, b = xR >> m_s;
        a = std::max(a, 0LL);
        b = std::max(b, 0LL);
        if (b >= a) {
            const long long lim = static_cast<long long>(m_nTargetCols);
            hooks.Masked(static_cast<int>(std::min(a, lim)), static_cast<int>(std::min(b, lim)), y >> m_s);
        }
        return;
    }
    long long xRampR = xR;
    if (!hooks.Span(y, xL, xR, bLeftRamp, bRightRamp)) {
        if (xL != xR + 1)
            return;
        xRampR = xR + 1;
    }
    if (bLeftRamp) {
        if (dirL == 1)
            hooks.LeftRamp(m_prevX[iL], xL, y, dirL);
        else
            hooks.LeftRamp(xL, m_prevX[iL], y, dirL);
    }
    if (bRightRamp) {
        if (dirR == 1)
            hooks.RightRamp(m_prevX[iR], xRampR, y, dirR);
        else
            hooks.RightRamp(xRampR, m_prevX[iR], y, dirR);
    }
}

void CPolygon::CollectSubLine(int y)
{
    if (IsRowStart(y)) {
        TableHooks hooks{*this};
        CollectRowStart(y, hooks);
        return;
    }
    // Kept for the closing row: the state of the outline's last sub-line,
    // after which no edge is left.
    const int nCount = m_nActive;
    if (m_nTableNext < m_nTableCount)
        return;
    for (int i = 0; i < nCount; ++i)
        if (m_pActive[i].rowsLeft != 1)
            return;
    m_nLatestCount = nCount;
    for (int i = 0; i < nCount && i < kTrackedEdges; ++i) {
        m_lastX[i] = (i & 1) ? m_pActive[i].x - 1 : m_pActive[i].x;
        m_lastDir[i] = m_pActive[i].direction;
    }
}

template <class Hooks>
void CPolygon::CollectRowStart(int y, Hooks& hooks)
{
    const int nCount = m_nActive;
    // Ramps only where the same edges sit at the same indices as at the
    // previous row start.
    const bool bSame = nCount == m_nRowStartCount && m_nRowStartCount != 0 && !m_bNewPiece;
    m_nRowStartCount = nCount;
    m_bNewPiece = false;
    const int nNextRow = (y >> m_s) + 1;
    int i = 0;
    for (; i + 1 < nCount; i += 2) {
        const PolygonEdge* L = &m_pActive[i];
        const PolygonEdge* R = &m_pActive[i + 1];
        const long long xL = L->x, xR = R->x - 1;
        const bool bTracked = i + 1 < kTrackedEdges;
        const bool bRamps = m_n > 1 && bSame && bTracked;
        const bool bLeftRamp = bRamps && (std::llabs(m_prevX[i] - xL) >> m_s) > 2;
        const bool bRightRamp = bRamps && (std::llabs(m_prevX[i + 1] - xR) >> m_s) > 2;
        DrawPairWith(hooks, y, xL, xR, L->direction, R->direction, bTracked ? i : 0, bLeftRamp, bRightRamp);
        // Where the pair's span lies at the next row start, to within a
        // carry: its lines are asked for while this row's stores drain.
        hooks.Ahead(nNextRow, xL + L->rowStep, xR + R->rowStep);
        if (i < kTrackedEdges)
            m_prevX[i] = xL;
        if (i + 1 < kTrackedEdges)
            m_prevX[i + 1] = xR;
    }
    if (i < nCount && i < kTrackedEdges)
        m_prevX[i] = m_pActive[i].x;
}

void CPolygon::EmitRow(int y)
{
    if (!IsRowStart(y))
        return;
    TableHooks hooks{*this};
    const bool bSame = m_nLatestCount == m_nRowStartCount && m_nRowStartCount != 0 && !m_bNewPiece;
    for (int iL = 0; iL + 1 < m_nLatestCount && iL + 1 < kTrackedEdges; iL += 2) {
        const int iR = iL + 1;
        const long long xL = m_lastX[iL], xR = m_lastX[iR];
        const bool bRamps = m_n > 1 && bSame;
        const bool bLeftRamp = bRamps && (std::llabs(m_prevX[iL] - xL) >> m_s) > 2;
        const bool bRightRamp = bRamps && (std::llabs(m_prevX[iR] - xR) >> m_s) > 2;
        DrawPairWith(hooks, y, xL, xR, m_lastDir[iL], m_lastDir[iR], iL, bLeftRamp, bRightRamp);
    }
}

BOOL CPolygon::DrawSpan(int y, long long xL, long long xR, BOOL bNoLeftEnd, BOOL bNoRightEnd)
{
    TableHooks hooks{*this};
    return DrawSpanWith(hooks, y, xL, xR, bNoLeftEnd, bNoRightEnd);
}

template <class Hooks>
BOOL CPolygon::DrawSpanWith(Hooks& hooks, int y, long long xL, long long xR, BOOL bNoLeftEnd, BOOL bNoRightEnd)
{
    long long px0, px1;
    if (!SpanColumns(xL, xR, px0, px1))
        return 0;
    const int row = y < 0 ? 0 : (y >> m_s);
    // A span that starts right of the target shows nothing but still counts
    // as drawn for its ramps.
    if (px0 > m_nTargetCols)
        return 1;
    const int nLast = static_cast<int>(std::min<long long>(px1, m_nTargetCols));
    hooks.Run(static_cast<int>(px0), nLast, row);
    if (!m_bEdgeAntiAlias)
        return 1;
    if (px0 == px1) {
        hooks.RightEnd(nLast, row, xR);
    } else {
        if (!bNoLeftEnd)
            hooks.LeftEnd(static_cast<int>(px0), row, xL);
        if (!bNoRightEnd && px1 <= m_nTargetCols)
            hooks.RightEnd(nLast, row, xR);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// CSolidColorPolygon

CSolidColorPolygon::CSolidColorPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                                       unsigned nSubLines, unsigned nShift, COLORREF crFill)
    : CSolidColorPolygon(pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, crFill, FALSE, FALSE)
{
}

CSolidColorPolygon::CSolidColorPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                                       unsigned nSubLines, unsigned nShift, COLORREF crFill, BOOL bGreenTint,
                                       BOOL bBlueTint)
    : CPolygon(pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, bGreenTint, bBlueTint)
{
    SetFillColor(crFill);
}

// The hooks of the plain colour kind itself, called directly.
struct CSolidColorPolygon::PlainHooks
{
    CSolidColorPolygon& p;

    // The span as DrawSpanWith writes it through the hooks below, with the
    // row's words at hand: the run as the surface's FillSpan clips it, the
    // end pixels that lie on the surface, their neighbours read before the
    // run's stores (the run never covers them).
    BOOL Span(int y, long long xL, long long xR, BOOL bNoLeftEnd, BOOL bNoRightEnd)
    {
        long long px0, px1;
        if (!p.SpanColumns(xL, xR, px0, px1))
            return 0;
        CDibSurface& surface = *p.m_pSurface;
        const int nWidth = surface.GetWidth();
        if (px0 > nWidth)
            return 1;
        const int row = y < 0 ? 0 : (y >> p.m_s);
        if (!surface.HasRow(row))
            return 1;
        DWORD* pRow = surface.GetBits() + static_cast<size_t>(row) * nWidth;
        const bool bOne = px0 == px1;
        const bool bLeft = p.m_bEdgeAntiAlias && !bOne && !bNoLeftEnd && px0 < nWidth;
        const bool bRight = p.m_bEdgeAntiAlias && (bOne || !bNoRightEnd) && px1 < nWidth;
        const DWORD oldL = bLeft && px0 > 0 ? pRow[px0 - 1] : 0;
        const DWORD oldR = bRight && px1 + 1 < nWidth ? pRow[px1 + 1] : 0;
        const long long a = std::min<long long>(px0, nWidth - 1), b = std::min<long long>(px1, nWidth - 1);
        if (a != b)
            CDibSurface::FillWords(pRow + a, static_cast<size_t>(b - a) + 1, p.m_dwPixel);
        const long long n = static_cast<long long>(p.m_n);
        if (bLeft)
            pRow[px0] = p.EndWord(oldL, static_cast<int>(xL - px0 * n));
        if (bRight)
            pRow[px1] = p.EndWord(oldR, static_cast<int>(n - (xR - px1 * n)));
        return 1;
    }
    void Run(int x0, int x1, int row) { p.CSolidColorPolygon::FillRun(x0, x1, row); }
    void LeftEnd(int col, int row, long long xL) { p.CSolidColorPolygon::LeftEdgePixel(col, row, xL); }
    void RightEnd(int col, int row, long long xR) { p.CSolidColorPolygon::RightEdgePixel(col, row, xR); }
    void LeftRamp(long long start, long long end, int y, int dir)
    {
        p.CSolidColorPolygon::LeftRamp(start, end, y, dir);
    }
    void RightRamp(long long start, long long end, int y, int dir)
    {
        p.CSolidColorPolygon::RightRamp(start, end, y, dir);
    }
    void Masked(int x0, int x1, int row) { p.CSolidColorPolygon::MaskedRun(x0, x1, row); }
    // The lines of the span and of its ends' outer neighbours (the end
    // pixels read those), for writing.
    void Ahead(int row, long long xL, long long xR)
    {
        const CDibSurface& surface = *p.m_pSurface;
        if (!surface.HasRow(row))
            return;
        const long long nLast = surface.GetWidth() - 1;
        const long long a = std::clamp((xL >> p.m_s) - 1, 0LL, nLast);
        const long long b = std::clamp((xR >> p.m_s) + 1, 0LL, nLast);
        const DWORD* pRow = surface.GetBits() + static_cast<size_t>(row) * surface.GetWidth();
        for (long long x = a; x < b; x += 16)
            __builtin_prefetch(pRow + x, 1, 3);
        __builtin_prefetch(pRow + b, 1, 3);
    }
};

void CSolidColorPolygon::Prepare()
{
    m_bPlainRows = m_pSurface && typeid(*this) == typeid(CSolidColorPolygon);
}

void CSolidColorPolygon::CollectSubLine(int y)
{
    if (m_bPlainRows && IsRowStart(y)) {
        PlainHooks hooks{*this};
        CollectRowStart(y, hooks);
        return;
    }
    CPolygon::CollectSubLine(y);
}

void CSolidColorPolygon::SetFillColor(COLORREF crFill)
{
    m_crFill = crFill & 0x00FFFFFF;
    m_nRed = Red(crFill);
    m_nGreen = Green(crFill);
    m_nBlue = Blue(crFill);
    m_dwPixel = ColorToPixel(m_crFill);
}

COLORREF CSolidColorPolygon::LeftEndValue(COLORREF crOld, COLORREF crFill, long long a) const
{
    const int na = static_cast<int>(a), nb = static_cast<int>(m_n) - na;
    auto ch = [&](int o, int f) { return (o * na + f * nb) >> m_s; };
    return RGB(ch(Red(crOld), Red(crFill)), ch(Green(crOld), Green(crFill)), ch(Blue(crOld), Blue(crFill)));
}

COLORREF CSolidColorPolygon::RightEndValue(COLORREF crOld, COLORREF crFill, long long a) const
{
    const int na = static_cast<int>(a), nb = static_cast<int>(m_n) - na;
    auto ch = [&](int o, int f) { return (o * nb + f * na) >> m_s; };
    return RGB(ch(Red(crOld), Red(crFill)), ch(Green(crOld), Green(crFill)), ch(Blue(crOld), Blue(crFill)));
}

COLORREF CSolidColorPolygon::RampValue(COLORREF crOld, COLORREF crFill, int g)
{
    auto ch = [g](int o, int f) { return (o * (512 - g) + f * g) >> 9; };
    return RGB(ch(Red(crOld), Red(crFill)), ch(Green(crOld), Green(crFill)), ch(Blue(crOld), Blue(crFill)));
}

void CSolidColorPolygon::FillRun(int x0, int x1, int row)
{
    m_pSurface->FillSpan(x0, x1, row, m_dwPixel);
}

// The end pixels in pixel words (EndWord): the mix works channel by
// channel, in whichever order the channels lie, and the neighbour outside
// the surface reads 0 as GetPixel has it.

void CSolidColorPolygon::LeftEdgePixel(int col, int row, long long xL)
{
    if (!m_pSurface->IsInside(col, row))
        return;
    DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
    p[col] = EndWord(col > 0 ? p[col - 1] : 0, static_cast<int>(xL - static_cast<long long>(col) * m_n));
}

void CSolidColorPolygon::RightEdgePixel(int col, int row, long long xR)
{
    if (!m_pSurface->IsInside(col, row))
        return;
    DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
    const DWORD old = col + 1 < m_pSurface->GetWidth() ? p[col + 1] : 0;
    p[col] = EndWord(old, static_cast<int>(m_n) - static_cast<int>(xR - static_cast<long long>(col) * m_n));
}

namespace {

// A pixel word with its three channels 20 bits apart, room for the 17-bit
// sums of a ramp's mix.
inline uint64_t SpreadChannels(DWORD w)
{
    return (w & 0xFFu) | (static_cast<uint64_t>(w & 0xFF00u) << 12) | (static_cast<uint64_t>(w & 0xFF0000u) << 24);
}

} // namespace

// A ramp's pixels in pixel words: each channel (old x (512 - g) + fill x
// g) >> 9, as RampValue mixes the colours. The two rows of a walk are the
// same for all its columns (which lie on the surface): looked up at its
// first; the old pixel is read as GetPixel reads it where its row lies
// outside the rows written.
struct CSolidColorPolygon::RampWriter
{
    CSolidColorPolygon& p;
    DWORD* pRow = nullptr;
    const DWORD* pOld = nullptr;
    bool bRows = false;

    [[gnu::noinline]] void FindRows(int row, int rowOld)
    {
        const CDibSurface& surface = *p.m_pSurface;
        bRows = true;
        const size_t nWidth = static_cast<size_t>(surface.GetWidth());
        if (surface.HasRow(row))
            pRow = surface.GetBits() + static_cast<size_t>(row) * nWidth;
        if (surface.HasRow(rowOld))
            pOld = surface.GetBits() + static_cast<size_t>(rowOld) * nWidth;
    }
    [[gnu::noinline]] DWORD OldOutside(int col, int rowOld) const
    {
        return ColorToPixel(p.m_pSurface->GetPixel(col, rowOld));
    }

    void operator()(int col, int row, int rowOld, int g)
    {
        if (!bRows)
            FindRows(row, rowOld);
        if (!pRow)
            return;
        const DWORD old = pOld ? pOld[col] : OldOutside(col, rowOld);
        const uint64_t sum = (SpreadChannels(old) * static_cast<unsigned>(512 - g) +
                              SpreadChannels(p.m_dwPixel) * static_cast<unsigned>(g)) >> 9;
        pRow[col] = static_cast<DWORD>((sum & 0xFFu) | ((sum >> 12) & 0xFF00u) | ((sum >> 24) & 0xFF0000u));
    }
};

void CSolidColorPolygon::LeftRamp(long long start, long long end, int y, int dir)
{
    WalkRamp(true, start, end, y, dir, RampWriter{*this});
}

void CSolidColorPolygon::RightRamp(long long start, long long end, int y, int dir)
{
    WalkRamp(false, start, end, y, dir, RampWriter{*this});
}

void CSolidColorPolygon::MaskedRun(int x0, int x1, int row)
{
    for (int x = std::max(x0, 0); x <= x1 && x < m_pSurface->GetWidth(); ++x) {
        const int m = m_pMask->GetCoverage(x, row);
        if (m == 0)
            continue;
        if (m == 255)
            m_pSurface->PutPixel(x, row, m_dwPixel);
        else
            m_pSurface->BlendPixel(x, row, 255 - m, m_crFill);
    }
}

void CSolidColorPolygon::CentreRun(int x0, int x1, int row)
{
    if (x0 != x1) {
        FillRun(x0, x1, row);
        return;
    }
    if (m_pSurface->IsInside(x0, row))
        m_pSurface->GetBits()[static_cast<size_t>(row) * m_pSurface->GetWidth() + x0] = m_dwPixel;
}

// ---------------------------------------------------------------------------
// CTransparentPolygon

CTransparentPolygon::CTransparentPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                                         unsigned nSubLines, unsigned nShift, COLORREF crFill, int nTransparency,
                                         BOOL bGreenTint, BOOL bBlueTint)
    : CSolidColorPolygon(pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, crFill, bGreenTint, bBlueTint)
    , m_nTransparency(std::clamp(nTransparency, 0, 255))
{
    int r = m_nRed, g = m_nGreen, b = m_nBlue;
    if (bGreenTint)
        g = std::min(g + 30, 255);
    else if (bBlueTint)
        b = std::min(b + 30, 255);
    SetFillColor(RGB(r, g, b));
}

int CTransparentPolygon::MaskedTransparency(int t, int m)
{
    if (m == 255)
        return t;
    return std::clamp((((255 - t) * (255 - m)) >> 8) + t, 0, 255);
}

void CTransparentPolygon::FillRun(int x0, int x1, int row)
{
    m_pSurface->BlendSpan(x0, x1, row, m_dwPixel, 255 - m_nTransparency);
}

void CTransparentPolygon::LeftEdgePixel(int col, int row, long long xL)
{
    if (!m_pSurface->IsInside(col, row))
        return;
    const COLORREF old = m_pSurface->GetPixel(col - 1, row);
    const COLORREF v = LeftEndValue(old, m_crFill, xL - static_cast<long long>(col) * m_n);
    m_pSurface->SetPixel(col, row, Mix(old, Red(v), Green(v), Blue(v), m_nTransparency));
}

void CTransparentPolygon::RightEdgePixel(int col, int row, long long xR)
{
    if (!m_pSurface->IsInside(col, row))
        return;
    const COLORREF old = m_pSurface->GetPixel(col + 1, row);
    const COLORREF v = RightEndValue(old, m_crFill, xR - static_cast<long long>(col) * m_n);
    m_pSurface->SetPixel(col, row, Mix(old, Red(v), Green(v), Blue(v), m_nTransparency));
}

void CTransparentPolygon::LeftRamp(long long start, long long end, int y, int dir)
{
    WalkRamp(true, start, end, y, dir, [this](int col, int row, int rowOld, int g) {
        if (!m_pSurface->IsInside(col, row))
            return;
        const COLORREF old = m_pSurface->GetPixel(col, rowOld);
        const COLORREF v = RampValue(old, m_crFill, g);
        m_pSurface->SetPixel(col, row, Mix(old, Red(v), Green(v), Blue(v), m_nTransparency));
    });
}

void CTransparentPolygon::RightRamp(long long start, long long end, int y, int dir)
{
    WalkRamp(false, start, end, y, dir, [this](int col, int row, int rowOld, int g) {
        if (!m_pSurface->IsInside(col, row))
            return;
        const COLORREF old = m_pSurface->GetPixel(col, rowOld);
        const COLORREF v = RampValue(old, m_crFill, g);
        m_pSurface->SetPixel(col, row, Mix(old, Red(v), Green(v), Blue(v), m_nTransparency));
    });
}

void CTransparentPolygon::MaskedRun(int x0, int x1, int row)
{
    for (int x = std::max(x0, 0); x <= x1 && x < m_pSurface->GetWidth(); ++x) {
        const int m = m_pMask->GetCoverage(x, row);
        if (m != 0)
            m_pSurface->BlendPixel(x, row, MaskedTransparency(m_nTransparency, m), m_crFill);
    }
}

void CTransparentPolygon::CentreRun(int x0, int x1, int row)
{
    if (x0 != x1) {
        FillRun(x0, x1, row);
        return;
    }
    if (m_pSurface->IsInside(x0, row)) {
        DWORD& w = m_pSurface->GetBits()[static_cast<size_t>(row) * m_pSurface->GetWidth() + x0];
        w = CDibSurface::BlendWord(w, m_dwPixel, 255 - m_nTransparency);
    }
}
