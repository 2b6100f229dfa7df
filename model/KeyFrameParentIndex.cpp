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
    for (int k = from; k < to; ++k) {
        const CKeyFrame* pFrame = frames[static_cast<size_t>(k)];
        const int n = pFrame ? pFrame->GetShapeCount() : 0;
        const size_t start = read.placed.size();
        int count = 0;
        for (int i = 0; i < n; ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape)
                continue;
            if (pShape->GetMemberCount() > 0) {
                count = -1;
                read.placed.resize(start);
                break;
            }
            read.placed.push_back({pShape->GetParentShape(), pShape});
            ++count;
        }
        read.counts.push_back(pFrame ? count : kMissing);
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
    // objects, each run of key frames into a list of its own; the lists
    // are then entered here in key frame order.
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
    // Each object by its definition's number, in key frame order; then
    // sorted by definition into one list (no list of its own for each).
    struct Numbered
    {
        int number;
        Occurrence occurrence;
    };
    std::vector<Numbered> numbered;
    numbered.reserve(objects);
    std::vector<int> lastFrames, counts;
    // The definition and its number at each place of the previous key frame.
    std::vector<std::pair<const CShapeParent*, int>> previous, places;
    int k = 0;
    for (const Read& run : runs) {
        const Placed* pPlaced = run.placed.data();
        for (const int n : run.counts) {
            if (n == kMissing) {
                ++k;
                continue;
            }
            if (n < 0) {
                m_askedFrames.push_back(k++);
                continue;
            }
            places.clear();
            for (int i = 0; i < n; ++i) {
                const CShapeParent* pParent = pPlaced[i].pParent;
                const size_t at = places.size();
                int number;
                if (at < previous.size() && previous[at].first == pParent)
                    number = previous[at].second;
                else {
                    const auto entered = m_numbers.emplace(pParent, static_cast<int>(counts.size()));
                    number = entered.first->second;
                    if (entered.second) {
                        counts.push_back(0);
                        lastFrames.push_back(-1);
                    }
                }
                places.emplace_back(pParent, number);
                // The first object of the definition in the list is the answer.
                if (lastFrames[static_cast<size_t>(number)] != k) {
                    lastFrames[static_cast<size_t>(number)] = k;
                    ++counts[static_cast<size_t>(number)];
                    numbered.push_back({number, {k, pPlaced[i].pShape}});
                }
            }
            pPlaced += n;
            previous.swap(places);
            ++k;
        }
    }
    m_starts.assign(counts.size() + 1, 0);
    for (size_t d = 0; d < counts.size(); ++d)
        m_starts[d + 1] = m_starts[d] + static_cast<size_t>(counts[d]);
    m_occurrences.resize(numbered.size());
    std::vector<size_t> next(m_starts.begin(), m_starts.end() - 1);
    for (const Numbered& entry : numbered)
        m_occurrences[next[static_cast<size_t>(entry.number)]++] = entry.occurrence;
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
