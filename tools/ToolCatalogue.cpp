#include "tools/ToolCatalogue.h"

#include "tools/DrawTool.h"

// The classes of the tools, one include line per header, each in its group.
// Zoom and pan:
#include "tools/HandTool.h"
#include "tools/ZoomTools.h"

// Object and point selection:
#include "tools/SelectPointsTool.h"
#include "tools/SelectShapesTool.h"

// Point editing and point drawing:

// Shapes and freehand:

namespace {

template <class T>
CDrawTool* Make(UINT nID, CMainFrame* pMainFrame)
{
    return new T(nID, pMainFrame);
}

// A tool whose class is not built yet is a plain CDrawTool: it takes the
// input and does nothing. Building a class replaces its Make<CDrawTool>
// on its own line.
constexpr QxToolEntry kTools[] = {
    {4133, "HandTool", Make<HandTool>},
    {32787, "MovePointTool", Make<CDrawTool>},
    {32775, "DrawRectangleTool", Make<CDrawTool>},
    {32780, "DrawSquareTool", Make<CDrawTool>},
    {945, "DrawStarTool", Make<CDrawTool>},
    {946, "DrawPolygonTool", Make<CDrawTool>},
    {32997, "DrawRoundedRectangleTool", Make<CDrawTool>},
    {33063, "DrawTextFieldTool", Make<CDrawTool>},
    {32779, "DrawEllipseTool", Make<CDrawTool>},
    {32778, "DrawCircleTool", Make<CDrawTool>},
    {287, "DrawCircleSplineTool", Make<CDrawTool>},
    {640, "FreehandFilledTool", Make<CDrawTool>},
    {641, "FreehandLineTool", Make<CDrawTool>},
    {32788, "AddCurveTool", Make<CDrawTool>},
    {32785, "AddPointTool", Make<CDrawTool>},
    {32904, "AddPointAllFrTool", Make<CDrawTool>},
    {32883, "ExtendCurveTool", Make<CDrawTool>},
    {32786, "DeletePointTool", Make<CDrawTool>},
    {32882, "SelectShapesTool", Make<SelectShapesTool>},
    {32894, "SelectShapesAllFrTool", Make<SelectShapesAllFrTool>},
    {32916, "SelectShapesToStart", Make<SelectShapesToStart>},
    {32917, "SelectShapesToEnd", Make<SelectShapesToEnd>},
    {32881, "SelectPointsTool", Make<SelectPointsTool>},
    {32895, "SelectPointsAllFrTool", Make<SelectPointsAllFrTool>},
    {32915, "SelectPointsToStart", Make<SelectPointsToStart>},
    {32914, "SelectPointsToEnd", Make<SelectPointsToEnd>},
    {32949, "ZoomInToFitTool", Make<ZoomInToFitTool>},
    {4149, "ZoomInTool", Make<ZoomInTool>},
    {108, "ZoomOutTool", Make<ZoomOutTool>},
    {32781, "PolyFilledTool", Make<CDrawTool>},
    {32783, "LineFilledTool", Make<CDrawTool>},
    {32784, "LineUnfilledTool", Make<CDrawTool>},
    {136, "AddTextTool", Make<CDrawTool>},
    {700, "ColorEyeDropperTool", Make<CDrawTool>},
    {701, "GradientEyeDropperTool", Make<CDrawTool>},
    {33078, "CDragMovieFrameTool", Make<CDrawTool>},
    {553, "JoinPointsTool", Make<CDrawTool>},
    {625, "SelectJointsTool", Make<CDrawTool>},
    {626, "SelectJointsAllFrTool", Make<CDrawTool>},
    {627, "SelectJointsToStart", Make<CDrawTool>},
    {628, "SelectJointsToEnd", Make<CDrawTool>},
    {792, "DrawPushButton", Make<CDrawTool>},
    {793, "DrawCheckBox", Make<CDrawTool>},
    {33225, "DrawSlider", Make<CDrawTool>},
    {794, "DrawListBox", Make<CDrawTool>},
    {33224, "DrawComboBox", Make<CDrawTool>},
    {795, "DrawScrollPane", Make<CDrawTool>},
    {33233, "DrawSlideShow", Make<CDrawTool>},
    {6084, "DrawMediaPlayer", Make<CDrawTool>},
    {33253, "DrawSpectrumAnalyzer", Make<CDrawTool>},
    {33257, "DrawRichTextEditor", Make<CDrawTool>},
    {33256, "DrawDateChooser", Make<CDrawTool>},
    {33258, "DrawColorPicker", Make<CDrawTool>},
    {33259, "DrawKnob", Make<CDrawTool>},
    {6191, "DrawMenu", Make<CDrawTool>},
    {33264, "DrawTree", Make<CDrawTool>},
    {33265, "DrawWindow", Make<CDrawTool>},
    {6229, "DrawHtmlDivTool", Make<CDrawTool>},
    {33311, "DrawJQueryButton", Make<CDrawTool>},
    {33321, "DrawJQueryListView", Make<CDrawTool>},
    {33323, "DrawJQueryCheckBox", Make<CDrawTool>},
    {33324, "DrawJQueryRadioBox", Make<CDrawTool>},
    {33322, "DrawJQueryTextInput", Make<CDrawTool>},
    {33325, "DrawJQueryContainer", Make<CDrawTool>},
    {6065, "SelectBoneTool", Make<CDrawTool>},
};
static_assert(std::size(kTools) == 65);

} // namespace

std::span<const QxToolEntry> QxToolCatalogue()
{
    return kTools;
}
