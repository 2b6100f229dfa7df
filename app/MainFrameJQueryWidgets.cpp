// Objects > Add jQuery Mobile Widget and the widgets palette: the button,
// list view, check box, radio button, text input and control group make
// their canvas tool current; Toolbar and Navbar place a bar across the top
// of the stage at once, through a tool made for that one placement.
//
// The rows of a widget's properties: its text (6220) asks the topmost
// selected widget's new text; the content of a widget group (6225) opens
// the Content dialog of the topmost selected group. Both do nothing while
// the movie plays.
#include "app/MainFrame.h"

#include "app/JQueryGroupWidgets.h"
#include "app/ToolPalette.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "platform/Cursor.h"
#include "tools/JQueryWidgetTools.h"
#include "view/ZivView.h"

#include <memory>

namespace {

constexpr UINT kWidgetTools[] = {33311, 33321, 33323, 33324, 33322, 33325};
constexpr UINT kAddToolbar = 33320, kAddNavbar = 33328;
// The widgets palette's one widget button shows the widget chosen last:
// each command's picture on it.
constexpr UINT kWidgetButton = 30182;
struct WidgetCell
{
    UINT nID;
    int nCell;
};
constexpr WidgetCell kWidgetCells[] = {{33311, 48}, {kAddToolbar, 75}, {kAddNavbar, 82}, {33321, 77},
                                       {33322, 81}, {33323, 79},      {33324, 80},      {33325, 76}};

void ShowOnWidgetButton(CToolsDlgBase* pPalette, UINT nID)
{
    if (!pPalette || !pPalette->GetButton(kWidgetButton))
        return;
    for (const WidgetCell& row : kWidgetCells) {
        if (row.nID != nID)
            continue;
        pPalette->SetButtonPressedImage(kWidgetButton, row.nCell);
        if (pPalette->GetButtonCommand(kWidgetButton) != nID)
            pPalette->SetButtonImage(kWidgetButton, row.nCell, nID);
        return;
    }
}
// The cursor of the box-dragging tools.
constexpr UINT kBoxCursor = 377;
constexpr UINT kEditWidgetText = 6220, kGroupContent = 6225;

} // namespace

void CMainFrame::EditJQueryWidgetText()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    ShapeByFrame* pShape = TopSelectedShape();
    auto* pWidget = pShape ? dynamic_cast<CShapeJQuery*>(pShape->GetParentShape()) : nullptr;
    if (!pWidget)
        return;
    if (CJQueryEditText(pWidget, this).EditText())
        pDoc->SetModifiedFlag(TRUE);
    RefreshPropertiesPanel();
}

void CMainFrame::OpenJQueryGroupContent()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    auto* pGroup = DYNAMIC_DOWNCAST(CJQueryShapeGroup, TopSelectedShape());
    if (!pGroup)
        return;
    CZivDoc* pDocument = GetDocument();
    CKeyFrame* pFrame = pDocument ? pDocument->GetCurrentKeyFrameItem() : nullptr;
    // The group as it was, for the edit's undo step.
    std::unique_ptr<ShapeByFrame> pBefore(pGroup->CloneFrame());
    CJQueryGroupWidgets dialog(pGroup, this);
    dialog.DoModal();
    const int at = pFrame ? pFrame->IndexOfShape(pGroup) : -1;
    if (dialog.HasChanged() && pBefore && at >= 0 && pFrame->NewModFrame(0, "Widget Group Content", 0)) {
        // One step of the key frame: its new version keeps the edited group
        // itself (its editors still point at it), the version before gets
        // the group as it was.
        ShapeByFrame* pCopy = pFrame->GetShape(at);
        CModifiedFrame* pPrevious = pFrame->GetPreviousMod();
        if (pCopy && pPrevious && at < pPrevious->GetShapeCount() && pPrevious->m_Shapes[at] == pGroup) {
            pPrevious->m_Shapes[at] = pBefore.release();
            pFrame->SetShapeAt(pGroup, at);
            delete pCopy;
        }
    }
    RefreshPropertiesPanel();
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::MapJQueryWidgetCommands()
{
    for (const UINT nID : kWidgetTools) {
        MapCommand(nID, [this, nID] {
            if (!CanAddJQueryWidget() || IsEditingButtonMovie())
                return;
            EndCurrentMode(1, 1);
            ShowOnWidgetButton(m_pToolsJ, nID);
            m_nCurrentTool = static_cast<int>(nID);
            m_nCurrentOverlay = 0;
            HCURSOR hCursor = AfxLoadCursor(kBoxCursor);
            m_hCurrentCursor = hCursor ? hCursor : LoadStandardCursor(IDC_CROSS);
            m_bPointMode = 0;
            PublishCanvasState();
        });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddJQueryWidget() && !IsEditingButtonMovie()); });
    }
    MapCommand(kAddToolbar, [this] {
        if (!CanAddJQueryWidget() || IsEditingButtonMovie())
            return;
        EndCurrentMode(1, 1);
        ShowOnWidgetButton(m_pToolsJ, kAddToolbar);
        DrawJQueryToolbar(kAddToolbar, this).AddAtTop();
    });
    MapCommand(kAddNavbar, [this] {
        if (!CanAddJQueryWidget() || IsEditingButtonMovie())
            return;
        EndCurrentMode(1, 1);
        ShowOnWidgetButton(m_pToolsJ, kAddNavbar);
        DrawJQueryNavbar(kAddNavbar, this).AddAtTop();
    });
    MapCommand(kEditWidgetText, [this] { EditJQueryWidgetText(); });
    for (const UINT nID : {kAddToolbar, kAddNavbar})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddJQueryWidget() && !IsEditingButtonMovie()); });
    MapCommand(kGroupContent, [this] { OpenJQueryGroupContent(); });
}
