// The objects of key frames by their definitions.
#include "model/KeyFrameParentIndex.h"

#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/Cores.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// A key frame of fewer objects is asked directly: its walk costs less than
// a table.
constexpr int kTableFrom = 12;

// The objects a run of key frames gathered on a core of its own is worth.
constexpr size_t kObjectsAPart = 8192;
// The objects of a key frame lie apart in memory (each made on its own,
// most often with the other key frames' objects of the same definition):
// the list asks for the object so many places ahead while it reads one.
constexpr int kAhead = 12;

} // namespace

const CKeyFrameParentIndex::Frame& CKeyFrameParentIndex::Of(const CKeyFrame* pFrame)
{
    const auto known = m_Frames.find(pFrame);
    if (known != m_Frames.end())
        return known->second;
    Frame& frame = m_Frames[pFrame];
    const int n = pFrame->GetShapeCount();
    frame.entries.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        // A group's members use definitions too.
        if (pShape->GetMemberCount() > 0) {
            frame.bGroups = 1;
            frame.entries.clear();
            break;
        }
        frame.entries.push_back({pShape->GetParentShape(), pShape, pShape});
    }
    // By definition, each definition's shapes in list order; then one entry
    // per definition with its first and last shape.
    std::stable_sort(frame.entries.begin(), frame.entries.end(),
                     [](const Entry& a, const Entry& b) { return std::less<const CShapeParent*>()(a.pParent, b.pParent); });
    size_t kept = 0;
    for (size_t i = 0; i < frame.entries.size(); ++i) {
        if (kept > 0 && frame.entries[kept - 1].pParent == frame.entries[i].pParent)
            frame.entries[kept - 1].pLast = frame.entries[i].pLast;
        else
            frame.entries[kept++] = frame.entries[i];
    }
    frame.entries.resize(kept);
    return frame;
}

const CKeyFrameParentIndex::Entry* CKeyFrameParentIndex::Find(const CKeyFrame* pFrame, const CShapeParent* pParent,
                                                              BOOL& bAsk)
{
    bAsk = pFrame->GetShapeCount() < kTableFrom;
    if (bAsk)
        return nullptr;
    const Frame& frame = Of(pFrame);
    bAsk = frame.bGroups;
    const auto found = std::lower_bound(frame.entries.begin(), frame.entries.end(), pParent,
                                        [](const Entry& e, const CShapeParent* p) {
                                            return std::less<const CShapeParent*>()(e.pParent, p);
                                        });
    return found != frame.entries.end() && found->pParent == pParent ? &*found : nullptr;
}

template <typename Own, typename FromEntry>
auto CKeyFrameParentIndex::Answer(const CKeyFrame* pFrame, const CShapeParent* pParent, Own own, FromEntry fromEntry)
{
    if (!pFrame)
        return fromEntry(nullptr);
    BOOL bAsk = 0;
    const Entry* pEntry = Find(pFrame, pParent, bAsk);
    return bAsk ? own() : fromEntry(pEntry);
}

BOOL CKeyFrameParentIndex::Uses(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    return Answer(
        pFrame, pParent, [&]() { return pFrame->UsesParent(pParent); },
        [](const Entry* pEntry) -> BOOL { return pEntry != nullptr; });
}

ShapeByFrame* CKeyFrameParentIndex::FindFirst(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    return Answer(
        pFrame, pParent, [&]() { return pFrame->FindShapeByParent(pParent); },
        [](const Entry* pEntry) { return pEntry ? pEntry->pFirst : nullptr; });
}

ShapeByFrame* CKeyFrameParentIndex::FindLast(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    return Answer(
        pFrame, pParent, [&]() { return pFrame->FindLastShapeByParent(pParent); },
        [](const Entry* pEntry) { return pEntry ? pEntry->pLast : nullptr; });
}

void CKeyFrameObjectRows::ReadFrames(const std::vector<const CKeyFrame*>& frames, int from, int to, Read& read)
{
    std::unordered_map<const CShapeParent*, int> numbers;
    // The key frame before mostly holds the same definitions at the same
    // places: the definition and its number at each place of it.
    std::vector<std::pair<const CShapeParent*, int>> previous;
    std::vector<int> lastFrames;
    // At most one entry an object: room for them all at once.
    size_t objects = 0;
    for (int k = from; k < to; ++k)
        if (const CKeyFrame* pFrame = frames[static_cast<size_t>(k)])
            objects += static_cast<size_t>(std::max(pFrame->GetShapeCount(), 0));
    read.entries.reserve(objects);
    for (int k = from; k < to; ++k) {
        const CKeyFrame* pFrame = frames[static_cast<size_t>(k)];
        if (!pFrame)
            continue;
        const int n = pFrame->GetShapeCount();
        const size_t start = read.entries.size();
        size_t at = 0;
        bool bGroup = false;
        for (int i = 0; i < n; ++i) {
            // Its kind (the first bytes) and its definition.
            if (i + kAhead < n)
                if (const ShapeByFrame* pAhead = pFrame->GetShape(i + kAhead)) {
                    __builtin_prefetch(pAhead);
                    __builtin_prefetch(&pAhead->m_pParent);
                }
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape)
                continue;
            if (pShape->GetMemberCount() > 0) {
                bGroup = true;
                break;
            }
            const CShapeParent* pParent = pShape->GetParentShape();
            int number;
            if (at < previous.size() && previous[at].first == pParent)
                number = previous[at].second;
            else {
                const auto entered = numbers.emplace(pParent, static_cast<int>(read.parents.size()));
                number = entered.first->second;
                if (entered.second) {
                    read.parents.push_back(pParent);
                    read.counts.push_back(0);
                    lastFrames.push_back(-1);
                }
                if (at < previous.size())
                    previous[at] = {pParent, number};
                else
                    previous.emplace_back(pParent, number);
            }
            ++at;
            // The first object of the definition in the list is the answer.
            if (lastFrames[static_cast<size_t>(number)] != k) {
                lastFrames[static_cast<size_t>(number)] = k;
                ++read.counts[static_cast<size_t>(number)];
                read.entries.push_back({number, {k, pShape}});
            }
        }
        if (bGroup) {
            // The key frame is asked itself: what was read of it goes.
            for (size_t e = start; e < read.entries.size(); ++e)
                --read.counts[static_cast<size_t>(read.entries[e].number)];
            read.entries.resize(start);
            read.askedFrames.push_back(k);
        }
    }
}

void CKeyFrameObjectRows::Gather(const std::vector<const CKeyFrame*>& frames)
{
    m_frames = frames;
    m_numbers.clear();
    m_starts.clear();
    m_occurrences.clear();
    m_askedFrames.clear();
    const int count = static_cast<int>(frames.size());
    // The key frames' lists are read on several cores when they hold many
    // objects, each run of key frames by definitions of its own; the runs'
    // definitions are then numbered here, and each run puts its objects in
    // their places of the one list sorted by definition, again on the
    // cores.
    size_t objects = 0;
    for (const CKeyFrame* pFrame : frames)
        if (pFrame)
            objects += static_cast<size_t>(std::max(pFrame->GetShapeCount(), 0));
    const int parts = std::min(QxPartsFor(objects, kObjectsAPart), std::max(count, 1));
    std::vector<Read> runs(static_cast<size_t>(parts));
    QxRunParts(parts, [&](int part) {
        ReadFrames(frames, static_cast<int>(static_cast<long long>(count) * part / parts),
                   static_cast<int>(static_cast<long long>(count) * (part + 1) / parts), runs[static_cast<size_t>(part)]);
    });
    std::vector<size_t> totals;
    for (Read& run : runs) {
        run.places.resize(run.parents.size());
        for (size_t d = 0; d < run.parents.size(); ++d) {
            const auto entered = m_numbers.emplace(run.parents[d], static_cast<int>(totals.size()));
            if (entered.second)
                totals.push_back(0);
            // For now the number; below, the place.
            run.places[d] = static_cast<size_t>(entered.first->second);
            totals[run.places[d]] += run.counts[d];
        }
        m_askedFrames.insert(m_askedFrames.end(), run.askedFrames.begin(), run.askedFrames.end());
    }
    m_starts.assign(totals.size() + 1, 0);
    for (size_t d = 0; d < totals.size(); ++d)
        m_starts[d + 1] = m_starts[d] + totals[d];
    // A definition's objects of an earlier run come first.
    std::vector<size_t> next(m_starts.begin(), m_starts.end() - 1);
    for (Read& run : runs)
        for (size_t d = 0; d < run.parents.size(); ++d) {
            const size_t number = run.places[d];
            run.places[d] = next[number];
            next[number] += run.counts[d];
        }
    m_occurrences.resize(m_starts.back());
    QxRunParts(parts, [&](int part) {
        Read& run = runs[static_cast<size_t>(part)];
        for (const Entry& entry : run.entries)
            m_occurrences[run.places[static_cast<size_t>(entry.number)]++] = entry.occurrence;
    });
}

void CKeyFrameObjectRows::RowOf(CShapeParent* pParent, std::vector<ShapeByFrame*>& row) const
{
    row.assign(m_frames.size(), nullptr);
    const auto found = m_numbers.find(pParent);
    if (found != m_numbers.end()) {
        const size_t number = static_cast<size_t>(found->second);
        for (size_t i = m_starts[number]; i < m_starts[number + 1]; ++i)
            row[static_cast<size_t>(m_occurrences[i].k)] = m_occurrences[i].pShape;
    }
    for (const int k : m_askedFrames)
        row[static_cast<size_t>(k)] = m_frames[static_cast<size_t>(k)]->FindShapeByParent(pParent);
}

BOOL CKeyFrameObjectRows::Holds(CShapeParent* pParent) const
{
    const auto found = m_numbers.find(pParent);
    if (found != m_numbers.end()) {
        const size_t number = static_cast<size_t>(found->second);
        if (m_starts[number + 1] > m_starts[number])
            return 1;
    }
    for (const int k : m_askedFrames)
        if (m_frames[static_cast<size_t>(k)]->FindShapeByParent(pParent))
            return 1;
    return 0;
}
