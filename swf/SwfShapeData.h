// The plain values that the shape, morph and placement writers of CExportSwf0
// take: an outline's vertices, its fill and line styles, gradients, bitmap
// fills and the extras of a placement. The export fills them from the movie's
// objects (per-frame shapes, tweens, definitions); the writers only encode.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

class CExportSwf0;

// A value in twips or in a fixed-point field, truncated toward zero as the
// writers take it and held within an int: a value of a damaged file (beyond
// the int, or no number at all, which gives 0) cannot overflow the
// conversion.
inline int SwfTrunc(double value)
{
    if (!(value == value))
        return 0;
    // Held first and truncated by the conversion, which truncates toward
    // zero: the bounds are whole numbers, so this is the truncated value
    // held within them.
    return static_cast<int>(std::clamp(value, -2147483647.0, 2147483647.0));
}

// One band of a gradient: position 0..1, colour (red in the low byte) and
// transparency 0..255 (0 opaque).
struct SwfGradientBand
{
    double position = 0.0;
    COLORREF color = 0;
    int transparency = 0;

    bool operator==(const SwfGradientBand&) const = default;
};

// A fill gradient: linear or radial, its transform factors kx, ky, r0, r1,
// the centre (fx, fy) as fractions of its box, and its bands.
struct SwfGradient
{
    bool linear = true;
    double kx = 1.0;
    double ky = 1.0;
    double r0 = 0.0;
    double r1 = 0.0;
    double fx = 0.5;
    double fy = 0.5;
    std::vector<SwfGradientBand> bands;

    bool operator==(const SwfGradient&) const = default;
};

// The transform of a tween at a frame: a point (x, y) maps to
// (s·(m·x + u·y) + cx, s·(o·x + v·y) + cy) after adding (dx, dy).
struct SwfTweenTransform
{
    double s = 1.0;
    double m = 1.0;
    double u = 0.0;
    double o = 0.0;
    double v = 1.0;
    double dx = 0.0;
    double dy = 0.0;
    double cx = 0.0;
    double cy = 0.0;

    bool IsIdentity() const { return s == 1.0 && m == 1.0 && v == 1.0 && u == 0.0 && o == 0.0; }
};

// One vertex of an outline, in pixels. A curve vertex holds the control
// point (cx, cy) of the segment that leads into it in forward order; a
// restart vertex begins a new contour.
struct SwfOutlineVertex
{
    double x = 0.0;
    double y = 0.0;
    bool restart = false;
    bool curve = false;
    double cx = 0.0;
    double cy = 0.0;
};

// A bitmap fill. The terms are the fill's 2 × 2 terms in pixels per bitmap
// pixel (in 16.16 fixed point in a SwfTweenFrame), the origin is in pixels. movieFlag and parentTest are the two
// answers of the movie open in the editor that choose the bitmap-origin
// adjustment (see CExportSwf0::BitmapOriginAdjustment).
struct SwfBitmapFill
{
    int characterId = 0;      // of the replacing bitmap when the asset was merged
    bool fileMissing = false; // the image file was not found: not written
    double scaleX = 1.0;
    double scaleY = 1.0;
    double skew0 = 0.0;
    double skew1 = 0.0;
    double originX = 0.0;
    double originY = 0.0;
    bool movieFlag = false;
    bool parentTest = false;
    int width = 0;            // the picture's size in its own pixels
    int height = 0;
    // One picture over exactly its shape's rectangle, not a tiled fill: it
    // is written clipped, so that the player's smoothing at its right and
    // bottom edges does not take in the opposite edges' pixels.
    bool clipped = false;
};

// A per-frame shape as DefineShape3 takes it.
struct SwfFrameShape
{
    std::vector<SwfOutlineVertex> vertices; // the shape's own vertices, pixels
    double x = 0.0;                         // the shape's position, pixels
    double y = 0.0;
    bool filled = true;
    bool closed = true;
    RECT bounds{};                          // own bounding box, whole pixels
    COLORREF bodyColor = 0;
    int bodyTransparency = 0;
    COLORREF borderColor = 0;
    int borderTransparency = 0;
    int borderWidth = 0;                    // whole pixels
    double scaledBorderWidth = 0.0;         // border width × the shape's scale, pixels
    std::optional<SwfGradient> gradient;
    std::optional<SwfBitmapFill> bitmap;
};

// A tween at one frame as DefineShape3 takes it. The vertices are already
// mapped by the tween's transform and position (stage pixels); the transform
// is given again for the gradient and bitmap matrices.
struct SwfTweenFrame
{
    std::vector<SwfOutlineVertex> vertices;
    bool forward = true;                    // winding kept from the start shape
    bool filled = true;
    bool closed = true;
    RECT bounds{};                          // bounding box at the frame, whole pixels
    bool widen = false;                     // the bounds' widen flag
    RECT box{};                             // the box the gradient spans, whole pixels
    bool spinRotate = false;                // an active spin or rotate effect
    bool morphTarget = false;               // the tween ends on another definition
    SwfTweenTransform transform;
    int borderWidth = 0;                    // whole pixels at the frame
    double borderWidthF = 0.0;              // pixels at the frame
    COLORREF fillColor = 0;
    int fillTransparency = 0;
    COLORREF borderColor = 0;
    int borderTransparency = 0;
    std::optional<SwfGradient> gradient;
    std::optional<SwfBitmapFill> bitmap;
    // The drop shadow of the definition.
    COLORREF shadowColor = 0;
    int shadowTransparency = 0;
    double shadowOffsetX = 0.0;             // pixels
    double shadowOffsetY = 0.0;
    double scale = 1.0;                     // overall scale at the frame
    // The border keeps its width on the stage under any matrix the
    // definition is placed with (written with line styles that do not
    // scale, in a file of version 8 or later).
    bool fixedBorder = false;
    // The linear part of the matrix the definition is drawn to be placed
    // with, x' = placedA x + placedB y, y' = placedC x + placedD y (a plain
    // look that its placement turns and grows as its effects do).
    double placedA = 1.0, placedB = 0.0, placedC = 0.0, placedD = 1.0;
};

// What changes from frame to frame of a tween that one morph may show: the
// fill and border colours, their transparencies and the border's width.
struct SwfFrameColours
{
    double borderWidthF = 0.0;              // pixels at the frame
    COLORREF fillColor = 0;
    int fillTransparency = 0;
    COLORREF borderColor = 0;
    int borderTransparency = 0;
};

// A tween morphing from its start outline to its end outline. Both vertex
// lists have the same count; the restart and curve marks of the start list
// serve both.
struct SwfMorphShape
{
    std::vector<SwfOutlineVertex> start;    // mapped, stage pixels, at frame 0
    std::vector<SwfOutlineVertex> end;      // mapped, stage pixels, at the last frame
    bool forward = true;
    bool filled = true;
    RECT startBounds{};                     // whole pixels
    RECT endBounds{};
    bool startWiden = false;
    bool endWiden = false;
    bool spinRotate = false;
    bool morphTarget = false;
    int startBorderWidth = 0;               // whole pixels
    int endBorderWidth = 0;
    double startBorderWidthF = 0.0;         // pixels
    double endBorderWidthF = 0.0;
    COLORREF startFillColor = 0;
    COLORREF endFillColor = 0;
    int startFade = 0;                      // fill transparency at the start
    int endFade = 0;
    COLORREF startBorderColor = 0;
    COLORREF endBorderColor = 0;
    int startBorderTransparency = 0;
    int endBorderTransparency = 0;
    std::optional<SwfGradient> startGradient;
    std::optional<SwfGradient> endGradient;
    RECT startBox{};                        // gradient boxes, whole pixels
    RECT endBox{};
    int bandCount = 0;
    // The drop shadow of the definition.
    COLORREF shadowColor = 0;
    int shadowTransparency = 0;
    double shadowOffsetX = 0.0;
    double shadowOffsetY = 0.0;
    double startScale = 1.0;
    double endScale = 1.0;
};

// What a placement reads of the placed object's definition (the tween
// shape's parent). A placement without these values passes none.
struct SwfPlacementExtras
{
    int filterCount = 0;                    // filters of the player-native list
    int blendMode = 0;                      // 0 and 1 are normal
    bool cacheAsBitmap = false;
    int framesWritten = 0;                  // frames of the object written so far
    int framesPlaced = 0;                   // frames on which the object is placed
    // Writes filter i's FILTER record at the position 0..1.
    std::function<void(CExportSwf0& writer, int filterIndex, double position)> writeFilter;

    bool isSprite = false;                  // the definition is a movie clip
    bool isButtonTween = false;
    int clipEventCount = 0;
    bool isClipActionComponent = false;     // a component whose code is written as clip actions
    // Writes the CLIPACTIONRECORDs and ORs their event flags into the writer's
    // accumulator (CExportSwf0::AddEventFlags).
    std::function<void(CExportSwf0& writer)> writeClipEventRecords;
};
