// The definitions of the jQuery Mobile widgets that the author places on
// the pages of a jQuery Mobile movie (one page per scene).
//
// A widget is one definition shared by its states in the key frames that
// show it (model/widgets/JQueryWidgetFrames.h). The definition keeps the
// widget's attributes: a parameter set described by the kind's template in
// "Bin/Html5/JQuery Mobile Widgets" (the parameter's name is the attribute
// name, its value the attribute value), and writes the widget's markup.
//
//   CShapeJQuery              a single widget: text, button, text input,
//                             check box, radio button; it adds a text, a
//                             font (one use held) and a text size, and the
//                             flags of the kind of group it sits in.
//   CShapeGroupParentJQuery   a widget group: toolbar, navbar, control
//                             group, list view. Its members are the members
//                             of its state in each key frame.
//
// Both share CJQueryWidgetCore: the parameter set, the kind's display name,
// the parameter questions the markup asks and the markup entry.
//
// Display value of a parameter: a true/false parameter shows its stored
// text ("true"/"false"), an enumerated one the label at its stored index;
// other types show nothing and are never written as attributes. The
// template is read on first need, at most once.
#pragma once

#include "effects/described/JQueryWidgetParameters.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeSymbol.h"

#include <functional>

class CKeyFrame;
class CParameter;
class CShapeFont;
class CZivProject;

// One parameter as the walks see it: the stored name, its display value,
// and whether it is written at all (true/false or enumerated).
struct QxWidgetParameter
{
    CString name;
    CString value;      // the display value
    BOOL bWritable = 0; // true/false or enumerated
    BOOL bEnumerated = 0;
    int storedIndex = 0; // an enumerated parameter's stored index
};

class CJQueryWidgetCore
{
public:
    CJQueryWidgetCore(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName);
    virtual ~CJQueryWidgetCore() = default;

    CJQueryWidgetParameters& Parameters() { return m_Parameters; }
    const CString& GetKindName() const { return m_strKindName; }
    // Loads the template when no parameter is described yet; FALSE when
    // there is still none (missing or broken template).
    BOOL HasTemplate();
    // The parameters in template order, each with its stored pair.
    int GetWidgetValueCount() const { return m_Parameters.GetValueCount(); }
    void WalkParameters(const std::function<void(const QxWidgetParameter&)>& fn);
    // The display value of the first writable parameter of that name;
    // empty when there is none.
    CString GetParameterDisplayValue(LPCTSTR name);
    // Stores the integer as decimal text in every pair of that name; a
    // true/false parameter takes "true" for 0 and "false" otherwise, the
    // texts its row offers in that order.
    void SetParameterValue(LPCTSTR name, int value);
    // The template's defaults, then for each own pair the value of the
    // other set's first pair of the same name.
    void CopyParametersFrom(CJQueryWidgetCore& other);
    // The markup of the widget as the key frame shows it (the output is set,
    // not appended to). Groups take their members from the key frame.
    virtual void WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame) = 0;

protected:
    // Every pair of that name takes the text.
    void ReplaceValue(LPCTSTR name, LPCTSTR value);
    // Appends " name=\"value\"".
    static void AppendAttribute(CString& markup, const QxWidgetParameter& p);
    // The parameter of the template with its stored pair.
    QxWidgetParameter DescribeParameter(const CParameter& p, const CString& name);
    // The record of the parameter set and its reading, with the stored
    // enumerated indexes checked against the template's labels.
    int SaveParameters(ZivOutStream& out, CZivProjectFile* pDoc);
    int LoadParameters(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    CJQueryWidgetParameters m_Parameters;
    CString m_strKindName;
};

// ---------------------------------------------------------------------------
// Single widgets

class CShapeJQuery : public CShapeSymbol, public CJQueryWidgetCore
{
    DECLARE_DYNAMIC(CShapeJQuery)
public:
    CShapeJQuery(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName);
    // The instance name without carriage returns, line feeds made blanks;
    // one use of the font is taken when there is one.
    CShapeJQuery(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName, LPCTSTR name, LPCTSTR text,
                 CShapeFont* pFont, int size);
    ~CShapeJQuery() override;
    CShapeJQuery(const CShapeJQuery&) = delete;
    CShapeJQuery& operator=(const CShapeJQuery&) = delete;

    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    BOOL HasStates() const override { return 0; }
    BOOL IsJQueryKind() const override { return 1; }
    int GetWidgetTi() const override { return m_bInToolbar; }
    int GetWidgetCi() const override { return m_bInContainer; }
    int GetWidgetLi() const override { return m_bInListView; }
    int GetWidgetNi() const override { return m_bInNavbar; }
    BOOL IsInToolbar() const { return m_bInToolbar; }
    BOOL IsInContainer() const { return m_bInContainer; }
    BOOL IsInListView() const { return m_bInListView; }
    BOOL IsInNavbar() const { return m_bInNavbar; }
    BOOL IsGrouped() const { return m_bInToolbar || m_bInContainer || m_bInListView || m_bInNavbar; }
    // Flags are set once, when the widget joins a group; never cleared.
    void SetInToolbar() { m_bInToolbar = 1; }
    void SetInContainer() { m_bInContainer = 1; }
    void SetInListView() { m_bInListView = 1; }
    void SetInNavbar() { m_bInNavbar = 1; }

    // The kind's intro tag and message, then the widget record: the symbol
    // record, "$f$" font index (-1: none; only a text input may lack one),
    // "$z$", "$tx$", "$ti$", "$ci$", "$li$", "$ni$", the parameter pairs,
    // then the actions, effects and motion path.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeParent* Clone() const override;
    // The symbol copy, text, size, font (one use), the set flags and the
    // parameter values.
    void CopyTo(CShapeParent* pTarget) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    // Text and font.
    void GetText(CString& text) const override { text = m_strText; }
    void SetText(LPCTSTR text) override { m_strText = text ? text : ""; }
    CShapeFont* GetTextFont() const override { return m_pFont; }
    CShapeFont* GetFont() const { return m_pFont; }
    // Plain store: the use count is the caller's.
    void SetFont(CShapeFont* pFont) { m_pFont = pFont; }
    // One use of the old released, one of the new taken.
    void ReplaceFont(CShapeFont* pOld, CShapeFont* pNew);
    void SetTextProperties(LPCTSTR name, LPCTSTR text, CShapeFont* pFont, int size);
    void SetFontSize(int size) { m_nFontSize = size; }
    int GetStoredFontSize() const { return m_nFontSize; }
    // The size the text is drawn and measured at: 0.8 of the size with
    // "data-mini" true (the text widget: by its heading level).
    virtual int GetFontSize();
    // Width and height in pixels of the text in its font at GetFontSize:
    // the widest line's advances, and the extent of the outlines on one
    // baseline; 10 x 16 without a font.
    void GetTextExtent(int& width, int& height);
    // "Kind [icon, text]" as lists and trees show the widget.
    virtual CString GetListLabel();
    // The first shown icon's name and " icon", or empty.
    CString IconLabel();
    void WriteJQueryMarkup(CString& markup, CZivProjectFile* pDoc) override;

    // The class used in the record's messages, and its intro tag.
    virtual LPCTSTR RecordTag() const = 0;
    virtual LPCTSTR ClassName() const = 0;
    virtual CShapeJQuery* NewOfKind() const = 0;

    int m_bInToolbar = 0;     // "$ti$"
    int m_bInContainer = 0;   // "$ci$"
    int m_bInListView = 0;    // "$li$"
    int m_bInNavbar = 0;      // "$ni$"
    int m_nFontSize = 0;      // "$z$"
    CString m_strText;        // "$tx$"
    CShapeFont* m_pFont = nullptr;   // "$f$", one use held
    // Set by the toolbar and navbar markup just before they ask a member.
    int m_bSoleToolbarButton = 0;
    int m_bActiveNavbarItem = 0;
};

#define QX_JQUERY_WIDGET_KIND(Class, Query)                                                        \
    class Class : public CShapeJQuery                                                              \
    {                                                                                              \
        DECLARE_DYNCREATE(Class)                                                                   \
    public:                                                                                        \
        Class();                                                                                   \
        Class(LPCTSTR name, LPCTSTR text, CShapeFont* pFont, int size);                            \
        BOOL Query() const override { return 1; }                                                  \
        LPCTSTR RecordTag() const override;                                                        \
        LPCTSTR ClassName() const override { return #Class; }                                      \
        CShapeJQuery* NewOfKind() const override { return new Class; }                             \
        void WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame) override;                       \
        CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background,                \
                                 ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd,         \
                                 int value) override;                                              \
        QX_JQUERY_KIND_EXTRA_##Class                                                               \
    };

// The text's size follows its heading level; the button's label names its
// first action.
#define QX_JQUERY_KIND_EXTRA_CShapeJQueryText int GetFontSize() override;
#define QX_JQUERY_KIND_EXTRA_CShapeJQueryButton CString GetListLabel() override;
#define QX_JQUERY_KIND_EXTRA_CShapeJQueryTextInput
#define QX_JQUERY_KIND_EXTRA_CShapeJQueryCheckBox
#define QX_JQUERY_KIND_EXTRA_CShapeJQueryRadioBox

QX_JQUERY_WIDGET_KIND(CShapeJQueryText, IsJQueryText)
QX_JQUERY_WIDGET_KIND(CShapeJQueryButton, IsJQueryButton)
QX_JQUERY_WIDGET_KIND(CShapeJQueryTextInput, IsJQueryTextInput)
QX_JQUERY_WIDGET_KIND(CShapeJQueryCheckBox, IsJQueryCheckBox)
QX_JQUERY_WIDGET_KIND(CShapeJQueryRadioBox, IsJQueryRadioBox)

// ---------------------------------------------------------------------------
// Widget groups

class CShapeGroupParentJQuery : public CShapeGroupParent, public CJQueryWidgetCore
{
    DECLARE_DYNAMIC(CShapeGroupParentJQuery)
public:
    CShapeGroupParentJQuery(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName, LPCTSTR name);

    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    BOOL HasStates() const override { return 0; }
    BOOL IsJQueryGroup() const override { return 1; }
    int GetWidgetTi() const override { return m_bInToolbar; }
    BOOL IsInToolbar() const { return m_bInToolbar; }
    void SetInToolbar() { m_bInToolbar = 1; }

    // The kind's intro tag, the definition's base record, "$ti$", the
    // parameter pairs, the actions and effects.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeParent* Clone() const override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    void CopyTo(CShapeParent* pTarget) const override;
    void WriteJQueryMarkup(CString& markup, CZivProjectFile* pDoc) override;
    // "Kind name".
    CString GetListLabel() const { return m_strKindName + " " + m_strName; }
    // The toolbar's and navbar's role: the first "data-role" showing
    // "header" or "footer" decides.
    BOOL IsHeader();
    BOOL IsFooter();

    virtual LPCTSTR RecordTag() const = 0;
    virtual LPCTSTR ClassName() const = 0;
    virtual CShapeGroupParentJQuery* NewOfKind() const = 0;

    int m_bInToolbar = 0;   // "$ti$": a navbar inside a header or footer

protected:
    // The members of the group's state in the key frame, in order.
    static void MembersIn(CKeyFrame* pFrame, CShapeParent* pGroup, std::vector<ShapeByFrame*>& members);
    // The member's markup appended.
    static void AppendMemberMarkup(CString& markup, ShapeByFrame* pMember, CKeyFrame* pFrame);
    // Writes the attributes except those the rule leaves out.
    void AppendAttributes(CString& markup, const std::function<BOOL(const QxWidgetParameter&)>& bLeaveOut);

private:
    int RoleOf();   // 1 header, 2 footer, 0 neither
};

#define QX_JQUERY_GROUP_KIND(Class, Query)                                                         \
    class Class : public CShapeGroupParentJQuery                                                   \
    {                                                                                              \
        DECLARE_DYNCREATE(Class)                                                                   \
    public:                                                                                        \
        Class() : Class("") {}                                                                     \
        explicit Class(LPCTSTR name);                                                              \
        BOOL Query() const override { return 1; }                                                  \
        LPCTSTR RecordTag() const override;                                                        \
        LPCTSTR ClassName() const override { return #Class; }                                      \
        CShapeGroupParentJQuery* NewOfKind() const override { return new Class; }                  \
        void WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame) override;                       \
        CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background,                \
                                 ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd,         \
                                 int value) override;                                              \
    };

QX_JQUERY_GROUP_KIND(CShapeJQueryToolbar, IsJQueryToolbar)
QX_JQUERY_GROUP_KIND(CShapeJQueryNavbar, IsJQueryNavbar)
QX_JQUERY_GROUP_KIND(CShapeJQueryContainer, IsJQueryContainer)
QX_JQUERY_GROUP_KIND(CShapeJQueryListView, IsJQueryListView)

// Marks the definition of an object that joins a widget group of the kind
// of groupDef as its member (a toolbar's, control group's, list view's or
// navbar's): the mark decides how the member writes its markup. Anything
// but a widget, and a group of another kind, is left as it is.
void QxMarkJQueryGroupMember(const CShapeParent& groupDef, CShapeParent* pMember);

// The instance name as the widget's element id: letters and digits of any
// script, "_" and "-" kept, everything else dropped.
CString QxWidgetElementId(const CShapeParent& def);
// A scene's name as the id of its jQuery Mobile page, reduced the same way
// (blanks dropped with the rest); the links that lead to the page name it so.
CString QxJQueryPageId(const CString& sceneName);
// The id of page (scene) `index` of the project: its name's letters and
// digits, unique among the project's pages.
CString QxJQueryPageIdAt(const CZivProject& project, int index);
// The widget side of a definition; none for other kinds.
CJQueryWidgetCore* QxWidgetCoreOf(CShapeParent* pParent);

// The stage's top-left corner in editing units, where the toolbars and
// navbars stand: 304 and 203 less half the movie's size.
int QxJQueryStageLeft(const CZivProject& project);
int QxJQueryStageTop(const CZivProject& project);
