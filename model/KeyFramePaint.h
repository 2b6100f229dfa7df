// The canvas state that a key frame's paint reads besides the document: the
// main window's layers and view settings and the application's painting
// preferences. The main window keeps it up to date; without one it keeps
// these neutral values. The paint also writes the two bounds rectangles
// here (reset at the start of every canvas paint).
#pragma once

#include "model/RectFloat.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class ShapeByFrame;

struct QxCanvasPaintState
{
    // Onion skins.
    BOOL bOnionSkin = 0;
    int nOnionBefore = 0;
    int nOnionAfter = 0;
    // Grid.
    BOOL bGrid = 0;
    BOOL bGridOnTop = 0;            // application preference
    int nGridSpacing = 10;          // canvas units
    int nGridTransparency = 0;      // percent
    // Stage: the movie's stage in window pixels; empty means "the movie size
    // at the stage origin and zoom".
    CRect rcStage;
    int nStageBorder = 1;
    COLORREF crStageFrame = RGB(0, 0, 0);
    // Shape rendering: anti-aliased edges and wireframe drawing.
    BOOL bAntiAlias = 1;
    BOOL bOutlineOnly = 0;
    // Current tool (command id).
    int nToolId = 0;
    // Point colours: the selection scope (0 this frame), the "Color Selected
    // Points" choice (32940 light, 32941 dark, 32942 default) and the
    // "Color Unselected Points" choice (33009 custom, else the default grey)
    // with its custom colour.
    int nSelectionScope = 0;
    int nSelectedPointColor = 32942;
    int nUnselectedPointColor = 33010;
    COLORREF crUnselectedPointCustom = RGB(51, 51, 51);
    // Point decorations of a single selected point; trace image hidden.
    BOOL bPointDecorations = 1;
    BOOL bSuppressTraceImage = 0;
    // The shape a bones pose is being built for (bones-creation mode).
    const ShapeByFrame* pPoseShape = nullptr;
    // The joint display: the joints that selected vertices follow are marked.
    BOOL bViewBonesJoints = 0;
    // The parent movie around a clip being edited: shown while the switch is
    // on, at the key frame the parent showed, faded by the transparency and
    // shifted to the clip's origin (plus the stage offset when the parent is
    // the main movie).
    BOOL bShowParentMovie = 0;
    int nParentTransparency = 210;
    CPoint ptStageOffset;
    // The frame of their clips that objects with a 3D effect show; -1: the
    // clip's last frame, where it comes to rest.
    int n3dEffectFrame = -1;
    // Bounds written by the paint: everything selected, and the drag bounds.
    CRectFloat rcSelectionBounds;
    CRectFloat rcDragBounds;
};
QxCanvasPaintState& QxCanvasPaint();
