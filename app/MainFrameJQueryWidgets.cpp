// Objects > Add jQuery Mobile Widget and the widgets palette: the button,
// list view, check box, radio button, text input and control group make
// their canvas tool current; Toolbar and Navbar place a bar across the top
// of the stage at once, through a tool made for that one placement. The
// text row of a widget's properties (6220) edits the text of the topmost
// selected widget.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/ShapeByFrame.h"
#include "model/widgets/JQueryWidgets.h"
#include "platform/Cursor.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "tools/JQueryWidgetTools.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kWidgetTools[] = {33311, 33321, 33323, 33324, 33322, 33325};
constexpr UINT kAddToolbar = 33320, kAddNavbar = 33328;
// The cursor of the box-dragging tools.
constexpr UINT kBoxCursor = 377;
constexpr UINT kEditWidgetText = 6220;

// The text dialog's caption for the widget's kind, as its tool asks it.
const char* TextCaptionOf(const CShapeJQuery& widget)
{
    if (widget.IsJQueryButton())
        return "Button Label";
    if (widget.IsJQueryTextInput())
        return "TextInput Text";
    if (widget.IsJQueryCheckBox())
        return "Checkbox Label";
    if (widget.IsJQueryRadioBox())
        return "Radiobox Label";
    return "Text";
}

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
    CString text;
    pWidget->GetText(text);
    // Only a text input may be left blank.
    CJQueryWidgetText dialog(text, TextCaptionOf(*pWidget), pWidget->IsJQueryTextInput(), this);
    if (dialog.DoModal() != IDOK || dialog.m_sText == text)
        return;
    if (!pWidget->GetFont())
        pWidget->ReplaceFont(nullptr, DrawJQueryTool::WidgetFont(pDoc));
    // The font gets the glyphs of the new text.
    if (CShapeFont* pFont = pWidget->GetFont()) {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(pDoc, logFont, pFont, dialog.m_sText, FALSE);
    }
    pWidget->SetText(dialog.m_sText);
    pDoc->SetModifiedFlag(TRUE);
    if (CZivView* pView = GetView())
        pView->Invalidate(FALSE);
    RefreshPropertiesPanel();
}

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
    MapCommand(kEditWidgetText, [this] { EditJQueryWidgetText(); });
    for (const UINT nID : {kAddToolbar, kAddNavbar})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddJQueryWidget() && !IsEditingButtonMovie()); });
}
