// C3dOutlineProjector: turns one flat outline (a letter's glyph or a shape
// with points) into a lit, extruded slab seen in perspective, and writes
// the visible faces as filled paths: the side faces farthest first, then
// the cap that faces the eye. The outline is turned, scaled and moved by
// the ten values a 3D script leaves for the letter (scales, rotations in
// degrees, translation and focal length, all in pixels), extruded by the
// thickness, and projected onto a 300 x 300 view whose centre (150, 150)
// the caller's origin maps to. Each face gets its own solid fill: the
// letter's colour shaded by a directional light with an ambient share.
//
// The faces go to a sink (Qx3dFaceSink): the SWF writer's streamed shape
// for the export, a path collector for the canvas. A point that comes
// nearer to the eye than the near plane (20 pixels) is held on that plane,
// so a letter flying through the viewer stays drawn instead of vanishing.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <vector>

// One vertex of an outline: a restart vertex begins a new contour; a
// spline vertex ends a quadratic segment through its control point.
struct Qx3dOutlineVertex
{
    float x = 0.0f;
    float y = 0.0f;
    bool restart = false;
    bool spline = false;
    float cx = 0.0f;
    float cy = 0.0f;
};

// An outline and its position (the per-frame shape's x and y, pixels).
struct Qx3dOutline
{
    std::vector<Qx3dOutlineVertex> vertices;
    float x = 0.0f;
    float y = 0.0f;
};

// The ten values of a letter's transform, as the script leaves them.
struct Qx3dTransform
{
    float xscale = 1.0f, yscale = 1.0f, zscale = 1.0f;
    float xrotate = 0.0f, yrotate = 0.0f, zrotate = 0.0f;   // degrees
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;                  // pixels
    float focallength = 200.0f;
};

// How a letter is lit and filled.
struct Qx3dLook
{
    float alpha = 100.0f;        // percent, 100 opaque
    int lineThickness = 0;       // pixels; 0: no edge lines
    float perAmbient = 37.0f;    // percent
    float lightX = 0.0f, lightY = 0.0f, lightZ = 0.0f;   // degrees
};

// Where the faces go. Coordinates are pixels of the view; the offset
// (twips) is subtracted from each after it is turned into twips.
class Qx3dFaceSink
{
public:
    virtual ~Qx3dFaceSink() = default;
    virtual void SetOffset(int offsetX, int offsetY) = 0;
    // A face's fill and line and its first point; bFirst for the first face
    // of the shape. Transparency 0 (opaque) to 255; line width in pixels
    // (0: none), the line colour 0x00BBGGRR.
    virtual void StylesAndMove(bool bFirst, COLORREF fill, int transparency, int lineWidth, COLORREF line,
                               double x, double y) = 0;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CurveTo(double controlX, double controlY, double x, double y) = 0;
};

class C3dOutlineProjector
{
public:
    // The view centre (150, 150) is the origin (pixels) of the object.
    C3dOutlineProjector(Qx3dFaceSink& sink, POINT origin) : m_Sink(sink), m_Origin(origin) {}

    // The squared distance of the letter's reference point from the eye;
    // larger is farther. Centred: the letter turns about its own centre.
    float EyeDistanceSquared(const Qx3dOutline& outline, bool bCentred, float centreX, float centreY, float scale,
                             float letterX, float letterY, int thickness, const Qx3dTransform& t) const;
    // Draws the outline turned about its centre (centreX, centreY, outline
    // units) and placed at the letter's layout position.
    void DrawCentred(const Qx3dOutline& outline, float centreX, float centreY, float scale, float letterX,
                     float letterY, COLORREF fill, int thickness, const Qx3dTransform& t, const Qx3dLook& look);
    // Draws the outline turned about the origin.
    void DrawPlaced(const Qx3dOutline& outline, float scale, float letterX, float letterY, COLORREF fill,
                    int thickness, const Qx3dTransform& t, const Qx3dLook& look);

    // Whether any face has been written into the shape.
    bool HasWritten() const { return !m_bFirst; }

    // The near plane, pixels in front of the eye.
    static constexpr double kNearPlane = 20.0;
    // Whether the outline's first contour runs the positive way (the
    // signed area of a mixed-turn contour, else its turn).
    static bool IsFirstContourPositive(const Qx3dOutline& outline);
    // The colour shaded: each of red, green and blue times the shade
    // (below 0 taken as 0), cut to 255.
    static COLORREF Shade(COLORREF colour, double shade);

private:
    void Draw(bool bCentred, const Qx3dOutline& outline, float centreX, float centreY, float scale,
              float letterX, float letterY, COLORREF fill, int thickness, const Qx3dTransform& t,
              const Qx3dLook& look);
    void Begin(COLORREF fill, float alpha, int lineWidth, double x, double y, bool bNewStyles);

    Qx3dFaceSink& m_Sink;
    POINT m_Origin;
    bool m_bFirst = true;
};
