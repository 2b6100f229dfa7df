// The program's own page runtime: the writer of the main timeline, written
// inside the page's "function fn_canvas(){": frame actions, then object by
// object (a lower save index first) its creation statements, transitions
// and spins, its tweens from key frame to key frame, and the frame ranges
// in which it is on the stage. Timeline positions count from 0; a key frame
// with tween count t takes t + 1 of them.
#pragma once

#include "html5/quillaxon/QuillaxonObjectWriter.h"
#include "model/KeyFrameParentIndex.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CEffect;
class CKeyFrame;

class CQuillaxonTimelineWriter : public CQuillaxonObjectWriter
{
public:
    using CQuillaxonObjectWriter::CQuillaxonObjectWriter;

    // Writes the movie's timeline into the stream.
    void WriteHtml5Timeline();

    // The state of an object in a key frame: position (with the stage
    // offset and the half sizes), scales, rotation in degrees, alpha 0..1
    // and body colour; a slanting matrix as its axes' angles in degrees
    // (skewX, skewY) and lengths (the scales), with no rotation.
    struct CState
    {
        float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        COLORREF colour = 0;
        float skewX = 0, skewY = 0;
        BOOL Slants() const { return skewX != 0.0f || skewY != 0.0f; }
    };

private:
    // The property groups of the tweens.
    enum Group { kPosition, kScale, kRotation, kAlpha, kColour, kSkew, kGroups };

    // What is kept of one exported definition while its key frames are walked.
    struct CObject
    {
        CShapeParent* pParent = nullptr;
        CString W, V, colour;
        BOOL bWrapped = 0, bAppeared = 0;
        // A fade drives the alpha, which carries the object's own
        // transparency with it.
        BOOL bFaded = 0;
        // The property the object's own transparency tweens: a bordered
        // drawn symbol fades its fill alone ("fa"), as the canvas does.
        const char* alphaName = "alpha";
        int hw = 0, hh = 0;
        int first = 0, A = 0, F = 0, L = 0, E = 0, pf = 0;
        std::vector<std::pair<int, int>> absences;
        CState last;    // the values last tweened to (or the first key frame's)
        CState seen;    // the state in the last key frame that held it
        float fx = 0, fy = 0;
        COLORREF c0 = 0;
        BOOL tweened[kGroups] = {};
        int hold[kGroups] = {};
    };

    // The tween count of key frame k, read once per timeline.
    int TweenCount(int k) const { return m_tweens[k]; }
    int Start(int k) const { return m_starts[k]; }
    // Each key frame's list is walked once for the objects of every
    // definition (FindObjects); then m_pRow holds the object of the
    // definition written in each key frame, or none. A key frame that
    // holds a group (whose members use definitions too) is asked itself.
    void FindObjects();
    CState StateOf(const ShapeByFrame* pShape, CObject& object, BOOL bFirst) const;
    // The same, Kind as QX_HTML5_READ takes it.
    template <class Kind>
    CState StateAs(const ShapeByFrame* pShape, CObject& object, BOOL bFirst) const;
    // The definition of the row m_pRow.
    void WriteObject(CShapeParent* pParent);
    // The definitions written on several cores, each run of them by a
    // writer of its own into a text of its own, the texts then written in
    // order: for many objects of plain pictures (no text, button, motion
    // script, transition or spin). 0 when they are to be written here, with
    // nothing written.
    BOOL WriteObjectsOnCores(const std::vector<CShapeParent*>& exported);
    void WriteFirstAppearance(CObject& object, const ShapeByFrame* pShape, int d);
    void WriteTextContainer(CObject& object, const ShapeByFrame* pShape);
    // The lines of a multi-line text, each added to the container.
    void WriteTextLines(const ShapeByFrame* pShape, const CString& container, const char* prefix, int& counter,
                        const CString& colour, float x, float y, BOOL bPositioned);
    void WriteButton(CObject& object, const ShapeByFrame* pShape);
    void WriteVisibility(const CObject& object);

    // Tweens (change tweens at a later key frame, the absence hold, the
    // final holds).
    void WriteChangeTweens(CObject& object, const ShapeByFrame* pShape, const CState& now, int d, int e,
                           BOOL bLast);
    // Where the canvas turns the object apart from the straight tweens of
    // its angle and scales, one run per position from e to d places it as
    // the canvas does (these runs, written after the straight ones, are
    // the ones the runtime plays).
    // pSmooth: the in-between placements the canvas paints, where they are
    // not the straight tween's (smooth motion).
    void WritePlacementSteps(CObject& object, const ShapeByFrame* pStart, const ShapeByFrame* pEnd, int e, int d,
                             const std::vector<std::unique_ptr<ShapeByFrame>>* pSmooth = nullptr);
    // Where the start shape eases its tween (TweenFraction) and its alpha
    // or colour changes from `from` to `to`, one straight run per position
    // from e to d gives each the eased value the canvas shows (written
    // after the straight runs, as the placement steps).
    void WriteEasedChangeSteps(const CObject& object, const ShapeByFrame* pStart, const CState& from,
                               const CState& to, int e, int d);
    void WriteAbsenceHold(const CObject& object, int d);
    void WriteFinalHolds(const CObject& object);
    // The transitions and spins; the fades all at once, a straight run over
    // each of the object's key frames' spans to the next key frame's share of
    // its opacity, and the grow, shrink and zoom transitions the same way to
    // the next key frame's scale.
    void WriteScaleTransitions(const CObject& object);
    void WriteFades(const CObject& object);
    void WriteSpinRotate(const CObject& object, const CEffect* pEffect);

    std::vector<int> m_starts, m_tweens;
    CKeyFrameObjectRows m_objectRows;
    const std::vector<ShapeByFrame*>* m_pRow = nullptr;
    int m_nKeyFrames = 0;
    float m_ox = 0, m_oy = 0;
    int m_objects = 0, m_buttons = 0, m_effects = 0, m_inner = 0, m_lines = 0, m_stateShapes = 0;
};
