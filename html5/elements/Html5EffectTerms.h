// What an object's transitions and its spin and rotate effects give it over
// its life, as the canvas computes them: the share of its opacity and the
// scale at each of its key frames, and a spin's factor or a rotation's angle
// at each position. Both page runtimes write these as tween steps.
//
//     const double half = QxHtml5FadeShare(def, 1, 3);      // a fade in over 2
//     auto terms = QxHtml5TurnTerms(spin, 0, spans, &def);  // the x factor
//     for (auto [i, j] : QxHtml5StraightRuns(terms, 0.01))  // runs to write
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <utility>
#include <vector>

class CEffect;
class CShapeParent;

// The share of its opacity the definition's fades leave an object at its
// i-th key frame of count (i == count: the end of its last key frame's
// tweens): each key frame brings an equal share of a fade over n key
// frames, a fade out counted from the object's last key frame, and a fade
// longer than the object stops short.
double QxHtml5FadeShare(const CShapeParent& def, int i, int count);

// The scale the definition's grow, shrink and zoom transitions give an
// object at its i-th key frame of count, in the order the canvas applies
// them: each blends the scale from its small one towards the scale before it
// by its share (counted as for the fades).
double QxHtml5TransitionScale(const CShapeParent& def, int i, int count);

// One of the object's key frames, from its first to its last: whether it
// holds the object (a key frame without it is no step of a turn) and its
// in-between steps (the last key frame's up to the object's end).
struct Html5TurnSpan
{
    BOOL bHeld;
    int steps;
};

// A spin or rotate effect's term at a position of the object's life, and
// whether the position is a key frame.
struct Html5TurnTerm
{
    double value;
    BOOL bKeyFrame;
};

// The effect's term at each position over the spans. which: 0 the x factor,
// 1 the y factor, 2 the angle in degrees, clockwise, taken on from the one
// before (no step jumps a whole turn). pScaled: the definition whose grow,
// shrink and zoom transitions multiply a factor, as the canvas multiplies
// them, or none.
std::vector<Html5TurnTerm> QxHtml5TurnTerms(const CEffect& effect, int which, const std::vector<Html5TurnSpan>& spans,
                                           const CShapeParent* pScaled);

// The terms as straight runs (first and last position), each from where the
// one before ends: a run ends at every key frame and wherever a straight
// step would part from a term it passes by more than within.
std::vector<std::pair<size_t, size_t>> QxHtml5StraightRuns(const std::vector<Html5TurnTerm>& terms, double within);
