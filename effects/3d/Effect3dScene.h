// Qx3dScene: one object with a 3D effect made ready to be drawn frame by
// frame: the effect's script read and compiled, the outlines of the
// object's letters (or of the object itself) copied out of the font's
// shared glyphs with points closer than the effect's distance merged, the
// layout of the letters, the object's bounds, centre and colour. DrawFrame
// runs the script for every letter of a frame, twice: once to order the
// letters by their distance from the eye, once to draw them farthest
// first. The SWF export writes each frame's faces into a shape; the canvas
// paints them.
#pragma once

#include "effects/3d/OutlineProjector.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class C3dEffect;
class C3dScriptCompiler;
class CZivProject;
class ShapeByFrame;

class Qx3dScene
{
public:
    Qx3dScene(C3dEffect& effect, CZivProject* pDoc, ShapeByFrame* pShape);
    ~Qx3dScene();

    // Reads and compiles the effect's script; false when the file cannot be
    // read (nothing is shown). A script with a syntax error is reported by
    // the compiler once and then changes nothing.
    bool LoadScript();
    // The object's outlines, layout, bounds and colour.
    void Prepare();
    // The centre of the object's bounds, pixels: where the view centre goes.
    POINT GetCentre() const { return m_Centre; }
    // Draws frame f (0 to the effect's frame count less one).
    void DrawFrame(int frame, Qx3dFaceSink& sink);

    // The script's text as read.
    const CString& GetScriptText() const;

private:
    struct Letter
    {
        Qx3dOutline outline;
        float x = 0.0f;        // layout position, glyph units
        float y = 0.0f;        // line offset, glyph units
        float hw = 0.0f, hh = 0.0f;   // half extents
    };
    void PrepareText();
    void PrepareShape();
    void Evaluate();
    Qx3dTransform ReadTransform() const;
    Qx3dLook ReadLook() const;
    void SetFrameInputs(int frame);

    C3dEffect& m_Effect;
    CZivProject* m_pDoc;
    ShapeByFrame* m_pShape;
    std::unique_ptr<C3dScriptCompiler> m_pCompiler;
    CString m_strScript;
    bool m_bText = false;
    std::vector<Letter> m_Letters;
    Qx3dOutline m_Shape;
    POINT m_Centre{0, 0};
    float m_Bounds[4] = {0, 0, 0, 0};   // left, top, right, bottom
    float m_TextWidth = 0.0f, m_TextHeight = 0.0f;
    float m_fScale = 1.0f;
    COLORREF m_Body = 0;
};
