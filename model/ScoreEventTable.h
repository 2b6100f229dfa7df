// ScoreEventTable: the score window's table of the sounds and actions of the
// objects, one row per key frame of the movie in timeline order. Each row
// has 15 event slots and, beside each, the definition that entered it.
// Per-frame shapes fill it through ShapeByFrame::CollectEffectFrames.
#pragma once

#include <vector>

class CKeyFrame;
class CShapeParent;

struct ScoreEventRow
{
    static constexpr int kSlots = 15;
    CKeyFrame* pKeyFrame = nullptr;
    int own[8] = {};                          // the score window's own values
    int events[kSlots] = {};                  // 0 free, else an event code
    CShapeParent* parents[kSlots] = {};       // the definition of each event; not owned
};

struct ScoreEventTable
{
    // Event codes.
    enum
    {
        kSoundStart = 1,   // a button sound starts in the row's key frame
        kSoundPlaying = 2, // a sound started earlier still plays
        kGoToBack = 11,    // a go-to-frame action that jumps back
        kGoToOther = 12,   // any other go-to-frame action
    };

    int GetRowCount() const { return static_cast<int>(rows.size()); }

    std::vector<ScoreEventRow> rows;
};
