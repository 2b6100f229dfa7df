// The tool rows: small docking bars of buttons down the right edge of the
// main window that carry the commands without a menu entry: the drawing
// settings, the point and bones tools, the frame tools, the scenes, the
// spacing of objects and the list windows. Each row is shown at the skill
// levels whose menus hold its kind of work, lives and goes with the main
// tool bar (hidden while a movie plays, rebuilt when the window changes
// width) and posts its buttons' commands to the main window.
#pragma once

#include "app/TopToolBar.h"

#include <vector>

namespace ToolRowIds {
constexpr UINT kDrawingSettings = 30301, kPointEditing = 30302, kBones = 30303, kFrames = 30304, kScenes = 30305,
               kSpacing = 30306, kListWindows = 30307;
// The drawing settings row's button that opens the wider line widths.
constexpr UINT kWiderWidths = 30310;
// The pop-up menu of the wider line widths.
constexpr UINT kWiderWidthsMenu = 30311;
} // namespace ToolRowIds

// One row: its bar id, its title (the bar's window text), its buttons in
// order, its picture strip (one 24-pixel cell a button) and the skill
// levels that show it.
struct QxToolRowDef
{
    UINT nBarId;
    const char* pszTitle;
    std::vector<UINT> ids;
    UINT nStrip;
    std::vector<int> levels;

    bool ShownAt(int nSkillLevel) const;
};

// Every row, in the order they stand.
const std::vector<QxToolRowDef>& QxToolRows();
// The row of a bar id, or null.
const QxToolRowDef* QxFindToolRow(UINT nBarId);

class CToolRowBar : public CTopToolBar
{
    DECLARE_DYNAMIC(CToolRowBar)
public:
    explicit CToolRowBar(const QxToolRowDef& def) : m_def(def) {}
    int CreateBar(CMainFrame* pMainFrame) override;
    const QxToolRowDef& GetDef() const { return m_def; }

protected:
    void PostNcDestroy() override;

private:
    const QxToolRowDef& m_def;
};
