// The objects of key frames by their definitions, for a walk that asks the
// same unchanged key frames about many definitions (an export asks each
// key frame of a timeline about every object of the timeline). The list of
// a key frame of many objects is walked once into a table; a key frame of
// a few objects, or one that holds a group (whose members use definitions
// too), answers by its own walk. The index
// must not outlive an edit of the key frames it has seen.
#pragma once

#include "platform/WinTypes.h"

#include <unordered_map>
#include <vector>

class CKeyFrame;
class CShapeParent;
class ShapeByFrame;

class CKeyFrameParentIndex
{
public:
    // As CKeyFrame::UsesParent, CKeyFrame::FindShapeByParent (without a
    // hint) and CKeyFrame::FindLastShapeByParent; none for no key frame.
    BOOL Uses(const CKeyFrame* pFrame, CShapeParent* pParent);
    ShapeByFrame* FindFirst(const CKeyFrame* pFrame, CShapeParent* pParent);
    ShapeByFrame* FindLast(const CKeyFrame* pFrame, CShapeParent* pParent);

private:
    // The first and the last shape of one definition in a key frame.
    struct Entry
    {
        const CShapeParent* pParent;
        ShapeByFrame* pFirst;
        ShapeByFrame* pLast;
    };
    struct Frame
    {
        BOOL bGroups = 0;             // holds a group: ask the key frame itself
        std::vector<Entry> entries;   // by definition
    };
    const Frame& Of(const CKeyFrame* pFrame);
    // The entry of the definition in a key frame of many objects without
    // groups; none when the key frame is to be asked itself (bAsk) or does
    // not hold the definition.
    const Entry* Find(const CKeyFrame* pFrame, const CShapeParent* pParent, BOOL& bAsk);
    // The key frame's own answer (own()) when it is to be asked, else the
    // answer from its entry (fromEntry(nullptr) for no key frame).
    template <typename Own, typename FromEntry>
    auto Answer(const CKeyFrame* pFrame, const CShapeParent* pParent, Own own, FromEntry fromEntry);

    std::unordered_map<const CKeyFrame*, Frame> m_Frames;
};

// The first object of each definition in each key frame of a timeline, as
// CKeyFrame::FindShapeByParent (without a hint) answers, gathered in one
// walk of the key frames' lists for a writer that asks every key frame
// about every definition. Key frames mostly hold the same definitions in
// the same order: a place of a list whose definition is the one at that
// place in the key frame before is not looked up again. A key frame that
// holds a group (whose members use definitions too) is asked itself. The
// rows must not outlive an edit of the key frames gathered.
class CKeyFrameObjectRows
{
public:
    // The key frames in timeline order (none for a missing one). Many
    // objects are gathered on several cores: the key frames must not change
    // meanwhile.
    void Gather(const std::vector<const CKeyFrame*>& frames);
    // The definition's object in each key frame gathered (row[k]), or none.
    void RowOf(CShapeParent* pParent, std::vector<ShapeByFrame*>& row) const;
    // Whether any key frame gathered holds the definition.
    BOOL Holds(CShapeParent* pParent) const;

private:
    struct Occurrence
    {
        int k;
        ShapeByFrame* pShape;
    };
    // What a run of key frames read from their lists on a core of its
    // own: the definitions it met, numbered in the order it met them, how
    // many key frames of the run hold each, and the first object of each
    // definition in each key frame, in key frame order; the key frames
    // that hold a group.
    struct Entry
    {
        int number; // the run's number of the definition
        Occurrence occurrence;
    };
    struct Read
    {
        std::vector<const CShapeParent*> parents;
        std::vector<size_t> counts;
        std::vector<Entry> entries;
        std::vector<int> askedFrames;
        // Where each of the run's definitions goes in the gathered list.
        std::vector<size_t> places;
    };
    // Key frames from .. to - 1.
    static void ReadFrames(const std::vector<const CKeyFrame*>& frames, int from, int to, Read& read);

    std::vector<const CKeyFrame*> m_frames;
    // Each definition's objects lie one after another, in key frame order,
    // from m_starts[its number] to m_starts[its number + 1]; definitions are
    // numbered in the order they are first met.
    std::unordered_map<const CShapeParent*, int> m_numbers;
    std::vector<size_t> m_starts;
    std::vector<Occurrence> m_occurrences;
    // The key frames asked themselves.
    std::vector<int> m_askedFrames;
};
