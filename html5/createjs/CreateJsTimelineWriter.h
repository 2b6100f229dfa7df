// The CreateJS-based runtime's writer of one timeline: the JavaScript body
// that builds the main movie (or one scene of it) and, by recursion, the
// movie of every plain clip placed in it.
#pragma once

#include "html5/export/Html5MovieWriter.h"
#include "model/KeyFrameParentIndex.h"
#include "platform/Geometry.h"

#include <map>
#include <unordered_map>
#include <vector>

class CKeyFrame;
class CMotionScriptHtml5Parameters;
class CScene;
class CShapeParent;
class ShapeByFrame;

// The numbers of the generated variables, shared by the recursion; the page
// writer sets them to 0 before the first timeline.
struct CCreateJsCounters
{
    int objects = 0;        // "v"
    int inContainer = 0;    // "v_": objects inside a centre container
    int clips = 0;          // "mc"
    int slideShows = 0;     // "slides"
    int buttons = 0;        // "btn"
    int stateShapes = 0;    // the shapes of one button state
    int motionScripted = 0; // "e": objects driven by an HTML5 motion script
};

// What the writers of one script share through the recursion: the main
// timeline's length and name, which the loop action and the reset actions
// of the main timeline's objects use.
struct CCreateJsScriptState
{
    int mainFrameCount = 0;
    CString mainTimeline;
};

class CCreateJsTimelineWriter : public CHtml5MovieWriter
{
public:
    CCreateJsTimelineWriter(CZivProject& project, CZivMovie& movie, CHtml5Stream& out,
                            CCreateJsScriptState* pShared = nullptr);

    // Writes the timeline into the stream under the variable name (every
    // tween and ".add(" call is written on it). The stage offset is half the
    // stage for the main timeline and 0 for a nested clip; pScene limits the
    // walk to one scene (a jQuery Mobile page). 0 when a slide show cannot be
    // given its HTML5 skin: what was written so far stays in the stream.
    BOOL ExportHtml5ComponentSkins(CCreateJsCounters& counters, const CString& timelineName, int stageX, int stageY,
                                   CScene* pScene = nullptr);

    // --- timeline positions
    // The position span of key frame k: its tween count (0 for none, so
    // that a key frame without tweens shows one position, as on the canvas).
    int GetKeyFrameSpan(int k) const;
    // The first position of every key frame, and the timeline's length.
    void GetKeyFrameStarts(std::vector<int>& starts, int& total) const;
    // The easing argument of a tween step for a per-frame easing index:
    // empty for linear and for the equations without a CreateJS easing.
    static CString EasingSuffix(int easing);
    // Whether the canvas eases the start shape's tween (Paced) by an
    // equation without a CreateJS easing, which a runtime tween with
    // EasingSuffix's easing cannot show.
    BOOL PacedApartFromRuntime(const ShapeByFrame* pStart) const;

    // --- the outline of a vector shape, value by value
    // One point of the in-between outline: a vertex of the definition, taken
    // from the key frame or, when the key frame lacks it, from its
    // neighbours. The path moves to a point after the first that begins a
    // contour, and back to the first point at its end when that one begins
    // a contour itself: the canvas draws no edge into such a point.
    struct TweenPoint
    {
        float x = 0, y = 0, cx = 0, cy = 0;
        BOOL curve = 0;
        BOOL present = 0;
        BOOL restart = 0;   // begins a contour: the path moves to it
    };
    void ClearTweenVertices()
    {
        m_tweenVertices.clear();
        m_bOutlineByPosition = 0;
    }
    int GetTweenVertexCount() const { return static_cast<int>(m_tweenVertices.size()); }
    const TweenPoint& GetTweenVertex(int i) const { return m_tweenVertices[i]; }
    // Rebuilds the list for the per-frame shape: one point per vertex of its
    // definition, or per vertex of the shape itself while the object's
    // outlines are matched by position.
    void BuildShapeTweenPath(const ShapeByFrame* pShape);
    // Whether the key frames' outlines of the definition are matched vertex
    // by vertex in their order rather than through the definition's
    // vertices: when no vertex of the definition is held by two of its key
    // frames (each outline was built apart, so nothing links them) while
    // every key frame holds as many vertices, of the same kinds in the same
    // order, and not the definition's own number. The result stays in force
    // for the object being written.
    BOOL MatchOutlinesByPosition(const CShapeParent* pParent);
    // Notes on the definition whether the outline is closed (or has no line)
    // and how wide its line is, for the path statements.
    void PrepareHtml5Shape(const ShapeByFrame* pShape);
    BOOL IsOutlineClosed(const CShapeParent* pParent) const;
    int GetOutlineLineWidth(const CShapeParent* pParent) const;
    // Whether the shape's body transparency goes into its path's fill
    // rather than the object's alpha: a filled path with a line (a colour,
    // gradient or picture body), whose line keeps its own transparency as
    // the canvas paints it.
    BOOL IsBodyAlphaInFill(const ShapeByFrame* pShape) const;
    // Whether this instance of a bitmap-filled shape is written as a path
    // filled with the bitmap rather than as a plain image.
    BOOL IsBitmapInstanceDrawnAsPath(const ShapeByFrame* pShape) const;
    // Whether some key frame holds an instance of the definition that is.
    BOOL IsBitmapDrawnAsPath(const CShapeParent* pParent) const;

    // --- the creation statements of one object; 0 when they declare no
    // variable under the name (the object has no statement and no
    // container), so that nothing else may name it.
    BOOL WriteCreateJsObject(const ShapeByFrame* pShape, const CString& name, const CString& childName,
                             const CString& color, BOOL bOwnPosition, BOOL bContainer, int containerX,
                             int containerY);
    // A shape of a button state, at its own position.
    BOOL WriteCreateJsStateObject(const ShapeByFrame* pShape, const CString& name, const CString& color);
    // A timeline object: its tweens place it (or its container).
    BOOL WriteCreateJsTimelineObject(const ShapeByFrame* pShape, const CString& name, const CString& childName,
                                     const CString& color, BOOL bContainer, int containerX, int containerY);

    // The largest glyph top of the text above its base line, at its size.
    static float GetTextAscent(const CShapeParent* pParent);

    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    void SetOffsets(float x, float y) { m_offsetX = x; m_offsetY = y; }
    BOOL IsJQueryMode() const;

private:
    struct OutlineNote
    {
        BOOL closed = 1;
        int lineWidth = 0;
    };
    class CObjectWalk;
    friend class CObjectWalk;

    // What the walk over one timeline's definitions shares.
    struct TimelineDefinitions
    {
        CString timelineName;
        std::vector<CShapeParent*> parents; // in save order, the highest first
        std::vector<char> exported;         // whether each of parents is written
        std::map<const CShapeParent*, CString> maskNames;
        CScene* pScene = nullptr;           // a page of one scene
        int sceneFirst = -1, sceneEnd = -1;
        std::vector<int> starts;            // each key frame's first position
        int total = 0, count = 0;
        BOOL bJQuery = 0;
        std::vector<ShapeByFrame*> held;    // the definition's object in each key frame
    };
    // The definition at the index of c.parents (nothing when it is not
    // written): its instance statement, tweens, visibility, mask and
    // nested timeline. 0 when a slide show cannot be given its skin.
    BOOL WriteDefinition(CCreateJsCounters& counters, TimelineDefinitions& c, size_t index);
    // The definitions written on several cores, each run of them by a
    // writer of its own into a text of its own, the texts then written in
    // order: for many plain pictures of the whole timeline (no text,
    // button, clip, slide show, mask, motion script, transition or spin).
    // 0 when they are to be written here, with nothing written.
    BOOL WriteDefinitionsOnCores(CCreateJsCounters& counters, const TimelineDefinitions& c);
    // The key frames' objects by definition, gathered once the timeline's
    // pre-passes have run (a writer on another core reads its caller's).
    const CKeyFrameObjectRows& GatheredRows() const;
    // The key frames' objects of a movie of many, taken by their places
    // without reading them: where every key frame holds as many objects
    // as the first, which holds no group and no definition twice, each
    // definition's object in a key frame is guessed to be the one at its
    // place in the first. Reading the objects' definitions would cost the
    // wait for memory of each object once more before the runs read it;
    // the runs on the cores check each object they read against the guess
    // instead (ObjectsMatchGuess), and a guess that fails sends the
    // timeline back to the gathering. Empty frames when no guess is made.
    struct PlaceRows
    {
        std::vector<const CKeyFrame*> frames;
        std::unordered_map<const CShapeParent*, int> places;
    };
    // Makes the guess for the timeline's key frames (none when they are
    // too few objects to be written on the cores); whether it was made.
    BOOL GuessRowsByPlace();
    // Whether the rows the writer reads (guessed or gathered) hold the
    // definition in some key frame.
    BOOL RowsHold(CShapeParent* pParent) const;
    // Whether each object of the definition's row is the definition's
    // own and no group, as the guess took it.
    BOOL ObjectsMatchGuess(const CShapeParent* pParent) const;
    // Back to the gathered rows: what was kept of the rows read goes.
    void ForgetGuessedRows();

    // The object of the definition in key frame k of the timeline (none
    // when the key frame does not hold it), from the index of the key
    // frames' objects: the walk asks every key frame about every object.
    ShapeByFrame* FindShapeIn(int k, const CShapeParent* pParent) const;
    // The definition's object in each key frame of the timeline, asked of
    // the index once a definition and kept as long as the index: its range,
    // its walk, its bitmap test and its outline matching all read them.
    const std::vector<ShapeByFrame*>& ShapesOf(const CShapeParent* pParent) const;
    // The bounds of the object, the definition's in key frame k (as
    // GetUnitBounds), measured once and kept beside it in its row; a shape
    // of no key frame (kPassingShape: an in-between placement that lives
    // only while it is written) is measured and not kept.
    static constexpr int kPassingShape = -2;
    CRect GetUnitBoundsIn(const ShapeByFrame* pShape, int k) const;
    // The same, with UnitBoundsOf's answer whether its corners make an
    // upright rectangle (-1 where it is not known).
    CRect GetUnitBoundsIn(const ShapeByFrame* pShape, int k, int& upright) const;
    static CRect MeasureUnitBounds(const ShapeByFrame* pShape);
    // IsBitmapInstanceDrawnAsPath with the bounds, asked only when needed.
    template <typename Bounds>
    static BOOL BitmapInstanceDrawnAsPath(const ShapeByFrame* pShape, Bounds bounds);

    // The bounds of the object at its own place and scale, measured once
    // while the index lasts (a walk asks them of each key frame twice).
    CRect GetUnitBounds(const ShapeByFrame* pShape) const;

    // A text of the path array with the path decimals.
    CString PathNumber(float value) const;
    int GetPathDecimals() const;
    // The six-digit colour, shortened to "FFF" for white and "000" for black.
    static CString CompactColor(COLORREF color);
    void WritePathStatement(const ShapeByFrame* pShape, const ShapeByFrame* pSource, const CString& variable,
                            BOOL bMask, BOOL bNeedsPath, float alpha, BOOL bPositioned, float x, float y,
                            BOOL bAlphaInFill = 0);
    void WriteAlphaAndPosition(float alpha, BOOL bPositioned, float x, float y);
    // A text split into characters for its HTML5 motion script, and a
    // bitmap driven by one.
    void WriteTextEffect(const ShapeByFrame* pShape, CMotionScriptHtml5Parameters* pEffect, const CString& variable,
                         const CString& color, const CRect& bounds);
    void WriteBitmapEffect(const ShapeByFrame* pShape, CMotionScriptHtml5Parameters* pEffect, const CString& variable);
    // A plain text: one line inline, several as one statement per line.
    void WriteTextStatement(const ShapeByFrame* pShape, const CString& variable, const CString& color, float alpha,
                            BOOL bPositioned, float x, float y);
    // A slide show with its HTML5 skin; 0 when no skin can be attached.
    // bDeclared tells whether it wrote the statement (a slide show without
    // slides has none).
    BOOL WriteSlideShow(const ShapeByFrame* pShape, const CString& name, int number, BOOL& bDeclared);
    // A button: its hit box, its up, over and down states, its actions and
    // sounds.
    void WriteButton(CCreateJsCounters& counters, const ShapeByFrame* pShape, const CString& name);

    std::vector<TweenPoint> m_tweenVertices;
    BOOL m_bOutlineByPosition = 0;
    std::map<const CShapeParent*, OutlineNote> m_outlines;
    // Gathered when a definition's row is first asked for; gathered again
    // once the timeline's export pre-passes have run, since they may change
    // the key frames.
    mutable CKeyFrameObjectRows m_objectRows;
    mutable BOOL m_bRowsGathered = 0;
    mutable const CKeyFrameObjectRows* m_pGatheredRows = &m_objectRows;
    // The guessed rows the writer reads instead, when there are (a writer
    // on another core reads its caller's).
    PlaceRows m_placeRows;
    const PlaceRows* m_pPlaceRows = nullptr;
    // IsBitmapDrawnAsPath's answers, by definition, kept as long as the index.
    mutable std::map<const CShapeParent*, BOOL> m_bitmapPaths;
    mutable std::unordered_map<const ShapeByFrame*, CRect> m_bounds;
    struct ShapeRow
    {
        std::vector<ShapeByFrame*> shapes;
        std::vector<CRect> bounds;
        // 0 not measured yet; else measured, and 1 where it is not known
        // whether the corners make an upright rectangle, 2 where they do
        // not, 3 where they do.
        std::vector<unsigned char> measured;
    };
    const ShapeRow& RowOf(const CShapeParent* pParent) const;
    // The box of the row's object in key frame k (there is one), measured
    // the first time it is asked, and whether its corners make an upright
    // rectangle (GetUnitBoundsIn).
    static const CRect& BoundsInRow(ShapeRow& row, size_t k, int& upright)
    {
        if (!row.measured[k])
        {
            int measured = -1;
            row.bounds[k] = UnitBoundsOf(row.shapes[k], measured);
            row.measured[k] = static_cast<unsigned char>(measured + 2);
        }
        upright = static_cast<int>(row.measured[k]) - 2;
        return row.bounds[k];
    }
    mutable std::unordered_map<const CShapeParent*, ShapeRow> m_shapeRows;
    // The row RowOf answered last (the map's entries stay where they are
    // until it is cleared).
    mutable const CShapeParent* m_pLastRowParent = nullptr;
    mutable ShapeRow* m_pLastRow = nullptr;
    // The position span of each key frame (GetKeyFrameSpan), while the
    // index lasts.
    std::vector<int> m_spans;
    CCreateJsScriptState m_ownShared;
    CCreateJsScriptState* m_pShared;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};
