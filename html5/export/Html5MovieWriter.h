// What the JavaScript writers of both page runtimes share: the project and
// the movie whose timeline is written, the stream it goes to, and the small
// number and colour forms of generated code.
#pragma once

#include "html5/export/Html5Stream.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class CMotionScriptHtml5Parameters;
class CShapeBitmap;
class CShapeParent;
class CZivMovie;
class CZivProject;
class ShapeByFrame;

class CHtml5MovieWriter
{
public:
    CHtml5MovieWriter(CZivProject& project, CZivMovie& movie, CHtml5Stream& out)
        : m_project(project), m_movie(movie), m_out(out)
    {
    }

    // The short fixed form of scales, rotations and alpha: "%#7.2f", then
    // trailing "0"s, a trailing "." and leading blanks removed (2.50 gives
    // "2.5", 3.00 gives "3").
    static CString FormatFixed(float value);
    // "0x" and six lower-case hexadecimal digits red, green, blue.
    static CString ColorToHexLiteral(COLORREF color);

    // Which objects the runtimes' writers draw. The object tests look at the
    // per-frame state, the parent tests at the shared definition.
    // A text, a bitmap or a drawn symbol: the three the object writers draw.
    static BOOL IsHtml5RuntimeObject(const ShapeByFrame* pShape);
    // A text, a button, a bitmap or a drawn symbol.
    static BOOL IsHtml5RuntimeParent(const CShapeParent* pParent);
    // What the CreateJS-based writer draws of a button state: the three of
    // IsHtml5RuntimeObject and vector shapes.
    static BOOL IsCreateJSShape(const ShapeByFrame* pShape);
    // What the CreateJS-based timeline writes: texts, buttons, slide shows,
    // plain movie clips (not video, imported, animated GIF, 3D, component or
    // glyph clips), bitmaps, drawn symbols and vector shapes.
    static BOOL IsCreateJSParent(const CShapeParent* pParent);

    // The HTML5 motion script that drives a definition's image or text: its
    // first motion script when that is an HTML5 effect whose script file is
    // found; else none.
    static CMotionScriptHtml5Parameters* GetHtml5Effect(const CShapeParent* pParent);
    // The room a text's letter spacing adds after each letter, in the
    // canvas's pixels at the text's own scale (0 for no spacing or no text).
    static float LetterSpacingOf(const CShapeParent* pParent);
    // The definition's drop shadow as a page colour, "rgba(r,g,b,a)" with
    // a the opacity its transparency leaves; empty without a shadow.
    static CString ShadowColourOf(const CShapeParent* pParent);
    // The blur of a drop shadow on the pages, in pixels.
    static constexpr int kShadowBlur = 5;
    // Rotation (degrees) and scales of a symbol matrix: a and d its scales,
    // b and c its rotate-skews; the scales rounded to three decimals
    // (toward zero: -1.2346 gives -1.234).
    static void MatrixToRotationAndScales(float a, float b, float c, float d, float& rotation, float& scaleX,
                                          float& scaleY);

    // Whether the symbol matrix whose x axis goes to (a, b) and whose y
    // axis to (c, d) slants (its axes are not at right angles, turned or
    // mirrored); then the pages' slant form of it: each axis's angle in
    // degrees and its length (rounded to three decimals as the scales are),
    // the runtimes drawing the x axis at skewY and the y axis at skewX + 90
    // degrees, with no rotation.
    static BOOL SlantOf(float a, float b, float c, float d, float& skewX, float& skewY, float& scaleX,
                        float& scaleY)
    {
        // Most matrices have no rotate-skews at all: asked here, without
        // a call.
        return (b != 0.0f || c != 0.0f) && SkewedSlantOf(a, b, c, d, skewX, skewY, scaleX, scaleY);
    }

    // The canvas tweens a symbol's matrix entry by entry: when the start and
    // end key frames turn it by different angles, the angle and scales it
    // shows in between are not those of a straight tween of the angle and
    // the scales (half way from 0 to 60 degrees and from scale 1 to 1.5 it
    // stands at 36.6 degrees, scale 1.09), nor, when either slants, those of
    // a straight tween of the slant's angles and lengths. A definition
    // turned rigidly about its pivot turns its angle straight, as the
    // runtimes do.
    static BOOL TurnsApartFromRuntime(const ShapeByFrame* pStart, const ShapeByFrame* pEnd);
    // Whether the start shape eases its tween to the end shape by one of the
    // project's equations while its place, scale or turn changes: a runtime
    // that tweens these in straight runs shows the eased places only when
    // given them frame by frame.
    BOOL EasesPlacementApart(const ShapeByFrame* pStart, const ShapeByFrame* pEnd) const;
    // Whether the canvas takes the start shape's tween at other fractions
    // than the straight ones: eased by one of the project's equations.
    BOOL Paced(const ShapeByFrame* pStart) const;
    // A plain picture (not made a symbol) stands on the page as its image
    // grown by its fill's scales (sx, sy): 1 where the fill neither turns
    // nor slants and the image so grown covers the picture's rectangle
    // within a pixel; 0 for a fill cut by its rectangle, tiled or turned,
    // which the image cannot show. Anything else (a picture whose image is
    // not loaded among them) gives 1 and scales of 1.
    // bounds: the picture's, as UnitBoundsOf gives them.
    static BOOL PictureFillScales(const ShapeByFrame* pShape, const CRect& bounds, float& sx, float& sy);
    // The fraction of the change that shows at in-between position i of a
    // key frame of n tweens (0 at the key frame, 1 at the next), with the
    // start shape's easing as the canvas applies it.
    float TweenFraction(const ShapeByFrame* pStart, int i, int n) const;
    // The start shape placed as the canvas places it at fraction f of its
    // tween to the end shape: the matrix and the position tweened entry by
    // entry, the rest the start shape's.
    static std::unique_ptr<ShapeByFrame> InBetweenPlacement(const ShapeByFrame* pStart, const ShapeByFrame* pEnd,
                                                            float f);
    // A drawn object of smooth motion moves on the canvas through the
    // neighbouring key frames, not straight: the placements the canvas
    // paints at the in-between positions of key frame k's tween to k + 1
    // (held: the object in each key frame, spans: each key frame's tween
    // count), the matrix tweened straight and the place on the curve the
    // canvas's smooth tween gives its first vertex, and where the outline
    // changes, the outline the canvas paints there. Empty where the canvas
    // tweens straight (a symbol, a missing key frame or object, vertex
    // counts apart) and off the export's thread.
    std::vector<std::unique_ptr<ShapeByFrame>> SmoothPlacements(const std::vector<ShapeByFrame*>& held,
                                                                const std::vector<int>& spans, int k) const;
    // Whether the two placements' outlines differ (a shape tween): their
    // points, control points or counts.
    static BOOL OutlineDiffers(const ShapeByFrame* pStart, const ShapeByFrame* pEnd);

    // What a timeline writer does before it writes: the definitions put in
    // save order (renumbered by first use when an index repeats), then the
    // movie's export pre-passes over the key-frame lists it exports.
    void PrepareTimeline();

    // --- writing on several cores
    // While a writer writes on a thread beside the export's own, the flag
    // it sets when it meets what only the export's thread may do (a box the
    // outline's corners do not give, a new object of the model); none on
    // the export's thread.
    static bool*& OffThreadFault();
    // The object's bounding rectangle at scale 1, no offsets (as
    // QxHtml5UnitBounds); beside the export's thread only where the
    // outline's corners give it, else the fault is set.
    static CRect UnitBoundsOf(const ShapeByFrame* pShape);
    // The same, with whether the corners that gave it make an upright
    // rectangle (QxHtml5LineBounds): 1 or 0, or -1 where the box did not
    // come from the corners alone.
    static CRect UnitBoundsOf(const ShapeByFrame* pShape, int& upright);
    // How many runs count definitions over keyFrames key frames are worth
    // writing in on the cores (1: write them here).
    static int RunsForDefinitions(size_t count, int keyFrames);
    // Writes definitions 0 .. count - 1 on the given number of threads (the
    // calling thread one of them), in pieces of consecutive definitions
    // that each thread takes in turn, each piece by writeRun(from, to,
    // text) into a text of its own, with OffThreadFault() set on each
    // thread. When no piece met a fault, beforeTexts() runs and the texts go
    // to the stream in order: 1. Without beforeTexts the pieces done go to
    // the stream while others are still written. Otherwise nothing is
    // written (what went to the stream is taken back) and 0 returned, for
    // the caller to write every definition itself.
    BOOL WriteRunsOnCores(size_t count, int runs,
                          const std::function<void(size_t from, size_t to, CHtml5Stream& text)>& writeRun,
                          const std::function<void()>& beforeTexts);

    CZivProject& GetProject() const { return m_project; }
    CZivMovie& GetMovie() const { return m_movie; }
    CHtml5Stream& GetStream() const { return m_out; }

    // The page address of the definition's image in the media published for
    // this page set (see QxGetPublishedMediaPath), as it stands inside a
    // quoted script string; empty for a definition without a bitmap. Worked
    // out once a file for the writer's life: bitmaps of one file share it.
    const CString& ImageScriptAddress(const CShapeParent* pParent) const;
    // The page addresses another writer of the same project has worked out,
    // taken as this writer's own.
    void TakeImageAddressesOf(const CHtml5MovieWriter& other)
    {
        m_imagePaths = other.m_imagePaths;
        m_filePaths = other.m_filePaths;
    }

protected:
    CZivProject& m_project;
    CZivMovie& m_movie;
    CHtml5Stream& m_out;

private:
    // SlantOf for a matrix with a rotate-skew.
    static BOOL SkewedSlantOf(float a, float b, float c, float d, float& skewX, float& skewY, float& scaleX,
                              float& scaleY);

    mutable std::unordered_map<const CShapeBitmap*, CString> m_imagePaths;
    mutable std::unordered_map<std::string, CString> m_filePaths;
};
