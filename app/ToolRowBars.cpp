#include "app/ToolRowBars.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolRowBar, CTopToolBar)

namespace {

// The levels whose menus carry the drawing commands and the list windows,
// and those with the full menu (points, bones, frames, scenes, spacing).
const std::vector<int> kDrawingLevels = {QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES};
const std::vector<int> kFullMenuLevels = {QX_SKILL_ADVANCED, QX_SKILL_BONES};

} // namespace

bool QxToolRowDef::ShownAt(int nSkillLevel) const
{
    return std::find(levels.begin(), levels.end(), nSkillLevel) != levels.end();
}

const std::vector<QxToolRowDef>& QxToolRows()
{
    // Filled Shape, Transparent Fill, Border Thickness... and the wider
    // line widths; Edit Points, Insert Point, Add Point, Delete Point and
    // Object Depth; Draw Bones, Add Joint and Delete Joint; Select in This
    // Frame, Renumber Frames, Shift on Timeline and Scale/Translate Selected
    // Frames; Change, Add, Rename and Delete Scene; Space Evenly
    // horizontally, vertically and both; the List of Objects and the List of
    // Key Frames with their hiding commands, and Zoom.
    static const std::vector<QxToolRowDef> rows = {
        {ToolRowIds::kDrawingSettings, "Drawing Settings", {32862, 32863, 32827, ToolRowIds::kWiderWidths}, 30321,
         kDrawingLevels},
        {ToolRowIds::kPointEditing, "Points", {137, 32785, 32904, 32786, 4138}, 30322, kFullMenuLevels},
        {ToolRowIds::kBones, "Bones", {619, 622, 623}, 30323, kFullMenuLevels},
        {ToolRowIds::kFrames, "Frames", {512, 560, 33013, 32887}, 30324, kFullMenuLevels},
        {ToolRowIds::kScenes, "Scenes", {33207, 33200, 33202, 33201}, 30325, kFullMenuLevels},
        {ToolRowIds::kSpacing, "Space Evenly", {33237, 33238, 33239}, 30326, kFullMenuLevels},
        {ToolRowIds::kListWindows, "Lists", {4144, 168, 4145, 4167, 4243}, 30327, kDrawingLevels},
    };
    return rows;
}

const QxToolRowDef* QxFindToolRow(UINT nBarId)
{
    for (const QxToolRowDef& row : QxToolRows())
        if (row.nBarId == nBarId)
            return &row;
    return nullptr;
}

int CToolRowBar::CreateBar(CMainFrame* pMainFrame)
{
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_RIGHT, m_def.nBarId, m_def.ids.data(),
                                        static_cast<int>(m_def.ids.size()), m_def.nStrip);
    if (nResult < 0)
        return nResult;
    SetWindowText(m_def.pszTitle);
    ApplyTint(TRUE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

void CToolRowBar::PostNcDestroy()
{
    // The main window forgets the row before it goes.
    if (CMainFrame* pFrame = GetMainFrame())
        for (CToolRowBar*& pRow : pFrame->m_pToolRows)
            if (pRow == this)
                pRow = nullptr;
    CTopToolBar::PostNcDestroy();
}
