// Objects > Add jQuery Mobile Widget and the widgets palette: the button,
// list view, check box, radio button, text input and control group make
// their canvas tool current; Toolbar and Navbar place a bar across the top
// of the stage at once, through a tool made for that one placement.
//
// The rows of a widget's properties: its text (6220) asks the widget's new
// text; the content of a widget group (6225) opens the group's Content
// dialog. Both work on the topmost selected object of the current key
// frame, and do nothing while the movie plays.
#include "app/MainFrame.h"

#include "app/JQueryGroupWidgets.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "platform/Cursor.h"
#include "tools/JQueryWidgetTools.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kWidgetTools[] = {33311, 33321, 33323, 33324, 33322, 33325};
constexpr UINT kAddToolbar = 33320, kAddNavbar = 33328;
constexpr UINT kEditWidgetText = 6220, kGroupContent = 6225;
// The cursor of the box-dragging tools.
constexpr UINT kBoxCursor = 377;

// The topmost selected object of the current key frame (a widget group is
// selected as a whole, an ordinary group through its members).
ShapeByFrame* TopSelected(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame) : nullptr;
    return pFrame ? pFrame->GetTopSelected() : nullptr;
}

} // namespace

void CMainFrame::MapJQueryWidgetCommands()
{
    for (const UINT nID : kWidgetTools) {
        MapCommand(nID, [this, nID] {
            if (!CanAddJQueryWidget() || IsEditingButtonMovie())
                return;
            EndCurrentMode(1, 1);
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
        DrawJQueryToolbar(kAddToolbar, this).AddAtTop();
    });
    MapCommand(kAddNavbar, [this] {
        if (!CanAddJQueryWidget() || IsEditingButtonMovie())
            return;
        EndCurrentMode(1, 1);
        DrawJQueryNavbar(kAddNavbar, this).AddAtTop();
    });
    for (const UINT nID : {kAddToolbar, kAddNavbar})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddJQueryWidget() && !IsEditingButtonMovie()); });
    MapCommand(kEditWidgetText, [this] {
        if (m_bPlaying)
            return;
        ShapeByFrame* pShape = TopSelected(*this);
        auto* pWidget = pShape ? dynamic_cast<CShapeJQuery*>(pShape->GetParentShape()) : nullptr;
        if (!pWidget)
            return;
        CJQueryEditText(pWidget, this).EditText();
        if (CZivDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
        if (CZivView* pView = GetView())
            pView->Invalidate(TRUE);
        RefreshPropertiesPanel();
    });
    MapCommand(kGroupContent, [this] {
        if (m_bPlaying)
            return;
        auto* pGroup = DYNAMIC_DOWNCAST(CJQueryShapeGroup, TopSelected(*this));
        if (!pGroup)
            return;
        CJQueryGroupWidgets dialog(pGroup, this);
        dialog.DoModal();
        RefreshPropertiesPanel();
        if (CZivDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    });
}
