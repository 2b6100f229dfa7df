// The jQuery Mobile widget tools of Objects > Add jQuery Mobile Widget and
// the widgets palette. The button, text input, check box, radio button,
// list view and control group are dragged out on the canvas; the toolbar
// and navbar are placed by their commands across the top of the stage, one
// placement each (AddAtTop).
//
// The widgets with a text ask for it first (CJQueryWidgetText) and share
// one font asset of the movie, Arial at weight 600, whose glyphs the text
// adds. A text input is made even when its text is cancelled. The other
// widgets take a fixed size, whatever the box; the list view takes the box.
// Button, text input, check box, radio button and control group stand 8
// above the box's top (their states draw 8 lower), so the drawn widget's
// top edge lies where the drag began.
#pragma once

#include "platform/Dialog.h"
#include "tools/PrimitiveShapeTool.h"
#include "tools/TextTool.h"

class CShapeFont;
class CShapeJQuery;
class CZivDoc;

// "Text": the text of a widget. An empty text is refused with "Blank
// string is not allowed" unless blanks are allowed.
class CJQueryWidgetText : public CDialog
{
public:
    static constexpr UINT IDD = 4828;
    static constexpr UINT IDC_TEXT = 1076;

    CJQueryWidgetText(const CString& text, const CString& caption, BOOL bAllowBlank, CWnd* pParent = nullptr);

    BOOL m_bAllowBlank;
    CString m_sText;
    CString m_sCaption;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class DrawJQueryTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(DrawJQueryTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;

    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    // Widgets have no default placement.
    void AddAtDefaultSize() override {}
    virtual int GetDefaultWidth() const { return 30; }
    virtual int GetDefaultHeight() const { return 20; }
    // The widget's state for a box in model units, not yet in a key frame;
    // none when the author cancelled its text.
    virtual ShapeByFrame* CreateWidget(const CRect& box) { (void)box; return nullptr; }

    // Asks the text with the caption; on OK the movie's shared widget font
    // (made on first use) with the glyphs of the text, else none.
    static CShapeFont* AskWidgetText(CMainFrame* pFrame, const CString& caption, BOOL bAllowBlank, CString& text);
    // The movie's widget font: Arial, weight 600, not italic, set 0.
    static CShapeFont* WidgetFont(CZivDoc* pDoc);
};

#define QX_JQUERY_TOOL(Class)                                                                      \
    class Class : public DrawJQueryTool                                                            \
    {                                                                                              \
        DECLARE_DYNAMIC(Class)                                                                     \
    public:                                                                                        \
        using DrawJQueryTool::DrawJQueryTool;                                                      \
        ShapeByFrame* CreateWidget(const CRect& box) override;                                     \
    };

QX_JQUERY_TOOL(DrawJQueryButton)
QX_JQUERY_TOOL(DrawJQueryTextInput)
QX_JQUERY_TOOL(DrawJQueryCheckBox)
QX_JQUERY_TOOL(DrawJQueryRadioBox)
QX_JQUERY_TOOL(DrawJQueryListView)
QX_JQUERY_TOOL(DrawJQueryContainer)

// The bars: made for one placement by their commands.
class DrawJQueryToolbar : public DrawJQueryTool
{
    DECLARE_DYNAMIC(DrawJQueryToolbar)
public:
    using DrawJQueryTool::DrawJQueryTool;
    ShapeByFrame* CreateWidget(const CRect& box) override;
    // The bar across the stage's top, movie width x 45 (the navbar 36),
    // added to the current key frame and selected. A page holds two of
    // each kind: a third is refused with "Page already has 2 Toolbars."
    // ("... Navbars."). TRUE when the bar was added.
    BOOL AddAtTop();

protected:
    virtual int BarHeight() const { return 45; }
};

class DrawJQueryNavbar : public DrawJQueryToolbar
{
    DECLARE_DYNAMIC(DrawJQueryNavbar)
public:
    using DrawJQueryToolbar::DrawJQueryToolbar;
    ShapeByFrame* CreateWidget(const CRect& box) override;

protected:
    int BarHeight() const override { return 36; }
};

// The text of one existing widget, made on the stack for one edit: the
// widget text dialog on the widget's text, with the caption of its kind.
// After OK the widget takes the text (trailing line breaks dropped), its
// font (the widget's own, else the shared widget font) gains the glyphs of
// the text, and the widget's states in the current movie take the size the
// new text gives. Cancel, or the same text again, changes nothing. An
// empty text is refused with "Text string cannot be empty." except for a
// text input. TRUE when the widget took a new text.
class CJQueryEditText : public CTextTool
{
    DECLARE_DYNAMIC(CJQueryEditText)
public:
    CJQueryEditText(CShapeJQuery* pWidget, CMainFrame* pMainFrame);
    ~CJQueryEditText() override = default;

    BOOL EditText();

    CShapeJQuery* m_pWidget;   // not owned
};

// The factories of the Content dialog's add menu: each makes a new member
// for a widget group, its definition in the current movie, not yet in a
// group, at the group's origin; null when the author cancelled its text
// (the text input is made even then, with an empty text). The single
// widgets ask their text first, as the tools do, and share the movie's
// widget font at text size 18.
#define QX_JQUERY_GROUP_FACTORY(Class)                                                             \
    class Class                                                                                    \
    {                                                                                              \
    public:                                                                                        \
        virtual ~Class() = default;                                                                \
        virtual ShapeByFrame* Create(CMainFrame* pMainFrame);                                      \
    };

QX_JQUERY_GROUP_FACTORY(CAddJQueryTextToGroup)
QX_JQUERY_GROUP_FACTORY(CAddJQueryButtonToGroup)
QX_JQUERY_GROUP_FACTORY(CAddJQueryCheckBoxToGroup)
QX_JQUERY_GROUP_FACTORY(CAddJQueryRadioBoxToGroup)
QX_JQUERY_GROUP_FACTORY(CAddJQueryTextInputToGroup)
QX_JQUERY_GROUP_FACTORY(CAddJQueryNavbarToGroup)
