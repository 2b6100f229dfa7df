/*
 * Holds a constant table that ties a command id and a class name to a function making that canvas
 * tool. The Make template supplies the functions, one instance for each class named in the table,
 * so all entries share one pointer type although the classes differ. A caller walks the span from
 * QxToolCatalogue and calls pfnMake with the entry's own id and the main window. Nothing is
 * constructed until then, and reading the table has no side effects.
 */
#include "tools/ToolCatalogue.h"

#include "tools/DrawTool.h"

// The classes of the tools, one include line per header, each in its group.
// Zoom and pan:
#include "tools/HandTool.h"
#include "tools/ZoomTools.h"

// Object and point selection:
#include "tools/JointTools.h"
#include "tools/SelectPointsTool.h"
#include "tools/SelectShapesTool.h"

// Point editing and point drawing:
#include "tools/PointDrawTools.h"
#include "tools/PointEditTools.h"

// Shapes and freehand:
#include "tools/EllipseTools.h"
#include "tools/FreehandTools.h"
#include "tools/PrimitiveShapeTool.h"

// Components:
#include "tools/ComponentTools.h"
#include "tools/JQueryWidgetTools.h"

// Text fields and divs, eye droppers and the movie frame:
#include "tools/EyeDropperTools.h"
#include "tools/TextFieldTools.h"
// Text:
#include "tools/TextTool.h"

namespace {

// Turns a constructor, whose address cannot be taken, into an ordinary function that the table can
// point to. T must derive from CDrawTool and have a constructor taking the id and the main window;
// a class that does not fit fails to compile at its table line. For the first entry, pfnMake(4133,
// pMainFrame) returns a new HandTool made with id 4133.
template <class T>
CDrawTool* Make(UINT nID, CMainFrame* pMainFrame)
{
    // Each call makes a separate object and keeps no record of it, so the caller receives the only
    // pointer.
    return new T(nID, pMainFrame);
}

// A tool whose class is not built yet is a plain CDrawTool: it takes the
// input and does nothing. Building a class replaces its Make<CDrawTool>
// on its own line.
constexpr QxToolEntry kTools[] = {
    {4133, "HandTool", Make<HandTool>},
    {32787, "MovePointTool", Make<MovePointTool>},
    {32775, "DrawRectangleTool", Make<DrawRectangleTool>},
    {32780, "DrawSquareTool", Make<DrawSquareTool>},
    {945, "DrawStarTool", Make<DrawStarTool>},
    {946, "DrawPolygonTool", Make<DrawPolygonTool>},
    {32997, "DrawRoundedRectangleTool", Make<DrawRoundedRectangleTool>},
    {33063, "DrawTextFieldTool", Make<DrawTextFieldTool>},
    {32779, "DrawEllipseTool", Make<DrawEllipseTool>},
    {32778, "DrawCircleTool", Make<DrawCircleTool>},
    {287, "DrawCircleSplineTool", Make<DrawCircleSplineTool>},
    {640, "FreehandFilledTool", Make<FreehandFilledTool>},
    {641, "FreehandLineTool", Make<FreehandLineTool>},
    {32788, "AddCurveTool", Make<AddCurveTool>},
    {32785, "AddPointTool", Make<AddPointTool>},
    {32904, "AddPointAllFrTool", Make<AddPointAllFrTool>},
    {32883, "ExtendCurveTool", Make<ExtendCurveTool>},
    {32786, "DeletePointTool", Make<DeletePointTool>},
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
    {32781, "PolyFilledTool", Make<PolyFilledTool>},
    {32783, "LineFilledTool", Make<LineFilledTool>},
    {32784, "LineUnfilledTool", Make<LineUnfilledTool>},
    {136, "AddTextTool", Make<AddTextTool>},
    {700, "ColorEyeDropperTool", Make<ColorEyeDropperTool>},
    {701, "GradientEyeDropperTool", Make<GradientEyeDropperTool>},
    {33078, "CDragMovieFrameTool", Make<CDragMovieFrameTool>},
    {553, "JoinPointsTool", Make<JoinPointsTool>},
    {625, "SelectJointsTool", Make<SelectJointsTool>},
    {626, "SelectJointsAllFrTool", Make<SelectJointsAllFrTool>},
    {627, "SelectJointsToStart", Make<SelectJointsToStart>},
    {628, "SelectJointsToEnd", Make<SelectJointsToEnd>},
    {792, "DrawPushButton", Make<DrawPushButton>},
    {793, "DrawCheckBox", Make<DrawCheckBox>},
    {33225, "DrawSlider", Make<DrawSlider>},
    {794, "DrawListBox", Make<DrawListBox>},
    {33224, "DrawComboBox", Make<DrawComboBox>},
    {795, "DrawScrollPane", Make<DrawScrollPane>},
    {33233, "DrawSlideShow", Make<DrawSlideShow>},
    {6084, "DrawMediaPlayer", Make<DrawMediaPlayer>},
    {33253, "DrawSpectrumAnalyzer", Make<DrawSpectrumAnalyzer>},
    {33257, "DrawRichTextEditor", Make<DrawRichTextEditor>},
    {33256, "DrawDateChooser", Make<DrawDateChooser>},
    {33258, "DrawColorPicker", Make<DrawColorPicker>},
    {33259, "DrawKnob", Make<DrawKnob>},
    {6191, "DrawMenu", Make<DrawMenu>},
    {33264, "DrawTree", Make<DrawTree>},
    {33265, "DrawWindow", Make<DrawWindow>},
    {6229, "DrawHtmlDivTool", Make<DrawHtmlDivTool>},
    {33311, "DrawJQueryButton", Make<DrawJQueryButton>},
    {33321, "DrawJQueryListView", Make<DrawJQueryListView>},
    {33323, "DrawJQueryCheckBox", Make<DrawJQueryCheckBox>},
    {33324, "DrawJQueryRadioBox", Make<DrawJQueryRadioBox>},
    {33322, "DrawJQueryTextInput", Make<DrawJQueryTextInput>},
    {33325, "DrawJQueryContainer", Make<DrawJQueryContainer>},
    {6065, "SelectBoneTool", Make<SelectBoneTool>},
};
// Stops the build when a line is added or lost by accident. Whoever adds or removes a tool on
// purpose changes this number in the same step.
static_assert(std::size(kTools) == 65);

} // namespace

// The span points into a constant array of static storage, so it stays valid for the whole run and
// may be kept or walked repeatedly. Its order is the order of the lines in the table, and its size
// follows the array.
std::span<const QxToolEntry> QxToolCatalogue()
{
    return kTools;
}
