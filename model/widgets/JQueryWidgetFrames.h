// The states of the jQuery Mobile widgets in a key frame.
//
// CJQueryByFrame (and its five kinds) is a single widget in one key frame:
// its position, a stored width and height, and the size the kind computes
// from its definition's text and attributes. It draws a preview of the
// widget on the canvas with the instance name above it; it writes no HTML
// (the definition does). A widget is never scaled, turned, mirrored or
// skewed: those operations do nothing and the matrix reads as identity.
// A widget that sits in a group is drawn, placed and selected through it.
//
// CJQueryShapeGroup (and its four kinds) is a widget group in one key frame:
// it owns its members in order, keeps its own position and stored size and
// lays its members out each time it is drawn. Selection, moving and bounds
// are the group's own and are not passed on to the members. Toolbars and
// navbars stand at the stage's top or bottom edge, as wide as the movie.
//
// Sizes (tw, th: the definition's text extent):
//   text        tw x (th + 47)
//   button      (tw + iw + 36) x (th + ih + 35); in a list view without the
//               36 and 35. An empty text counts as 44 x 12; iw is 25 unless
//               "data-icon" shows "none"; with "data-iconpos" top or bottom
//               ih is 25 and iw 0.
//   text input  the stored width x 33 with "data-mini" true, else 37
//   check box,  (tw + 53) x max(46, th + 28)
//   radio box
// Painting lives in view/paint/JQueryPaint.cpp.
#pragma once

#include "model/BoxSizedByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeSymbol.h"

class CShapeJQuery;

// A widget keeps the identity matrix and its size: scaling, stretching,
// turning, mirroring and squeezing it do nothing.
template <class Base>
class TWidgetTransforms : public TIdentityMatrix<Base>
{
public:
    using TIdentityMatrix<Base>::TIdentityMatrix;

    void ScaleAbout(float q, float px, float py) override { (void)q; (void)px; (void)py; }
    void ScaleYAbout(float q, float py) override { (void)q; (void)py; }
    void StretchFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e, float f,
                     float g, float h) override
    { (void)pSource; (void)left; (void)right; (void)top; (void)bottom; (void)e; (void)f; (void)g; (void)h; }
};

class CJQueryByFrame : public TWidgetTransforms<CSymbolByFrame>
{
    DECLARE_DYNAMIC(CJQueryByFrame)
public:
    CJQueryByFrame() = default;
    CJQueryByFrame(CShapeParent* pParent, int topMargin);

    BOOL IsJQuery() const override { return 1; }
    CShapeJQuery* GetWidget() const;
    // The definition carries a group flag.
    BOOL IsGrouped() const;
    int GetTopMargin() const { return m_TopMargin; }

    // The size the kind computes (the base: the stored size).
    virtual float GetWidgetWidth() { return m_Width; }
    virtual float GetWidgetHeight() { return m_Height; }
    float GetBoxWidth() const override { return m_Width; }
    float GetBoxHeight() const override { return m_Height; }
    void SetBoxWidth(float w) override { m_Width = w; }
    void SetBoxHeight(float h) override { m_Height = h; }
    // The stored size of this definition's state in every key frame of
    // the current movie.
    void SetBoxWidthInAllFrames(float w) override;
    void SetBoxHeightInAllFrames(float h) override;
    // The computed size stored in every key frame.
    void PropagateSize();

    // A grouped widget is selected only through its group.
    void Select() override;
    // Selects even a grouped widget (the group dialog's edits).
    void ForceSelect() { CSymbolByFrame::Select(); }
    // A selected, editable widget stores the attribute in its definition.
    void SetJQueryProperty(const CString& name, int value) override;

    // The computed size at the position, the top margin below it; a side
    // of no extent is one pixel wide.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    void Paint(ShapePaintArgs& args) override;

    // The kind's tag, the symbol instance record, "$w$" and "$h$".
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    ShapeByFrame* CloneFrame() override;
    // A copy of a grouped widget starts deselected.
    void CopyTo(ShapeByFrame* pTarget) override;

    float m_Width = 0.0f;    // "$w$"
    float m_Height = 0.0f;   // "$h$"
    int m_TopMargin = 0;     // drawn this far below y when standing alone

    // The text of the definition with its box's top at (x, y) in canvas
    // pixels, at the zoom.
    void DrawWidgetText(ShapePaintArgs& a, int x, int y);
    // Left and top where the widget is drawn: a grouped widget without its
    // top margin.
    void DrawOrigin(const ShapePaintArgs& a, int& left, int& top) const;

protected:
    virtual LPCTSTR RecordTag() const = 0;
    virtual LPCTSTR ClassName() const = 0;
    virtual CJQueryByFrame* NewOfKind() const = 0;
};

#define QX_JQUERY_FRAME_KIND(Class, Query, Margin)                                                 \
    class Class : public CJQueryByFrame                                                            \
    {                                                                                              \
        DECLARE_DYNCREATE(Class)                                                                   \
    public:                                                                                        \
        Class() { m_TopMargin = Margin; }                                                          \
        explicit Class(CShapeParent* pParent) : CJQueryByFrame(pParent, Margin) {}                 \
        BOOL Query() const override { return 1; }                                                  \
        float GetWidgetWidth() override;                                                           \
        float GetWidgetHeight() override;                                                          \
        void Paint(ShapePaintArgs& args) override;                                                 \
                                                                                                   \
    protected:                                                                                     \
        LPCTSTR RecordTag() const override;                                                        \
        LPCTSTR ClassName() const override { return #Class; }                                      \
        CJQueryByFrame* NewOfKind() const override { return new Class; }                           \
    };

QX_JQUERY_FRAME_KIND(CJQueryTextByFrame, IsJQueryText, 0)
QX_JQUERY_FRAME_KIND(CJQueryButtonByFrame, IsJQueryButton, 8)
QX_JQUERY_FRAME_KIND(CJQueryTextInputByFrame, IsJQueryTextInput, 8)
QX_JQUERY_FRAME_KIND(CJQueryCheckBoxByFrame, IsJQueryCheckBox, 8)
QX_JQUERY_FRAME_KIND(CJQueryRadioBoxByFrame, IsJQueryRadioBox, 8)

// The tick box of the check box and radio button.
constexpr int kJQueryBoxSize = 18, kJQueryBoxGap = 11, kJQueryMarginX = 12, kJQueryMarginY = 14;

// ---------------------------------------------------------------------------
// Groups

class CJQueryShapeGroup : public TWidgetTransforms<CShapeGroup>
{
    DECLARE_DYNAMIC(CJQueryShapeGroup)
public:
    CJQueryShapeGroup();
    CJQueryShapeGroup(CShapeParent* pParent, int topMargin);

    BOOL IsJQuery() const override { return 1; }
    int GetTopMargin() const { return m_TopMargin; }
    virtual float GetWidgetWidth() { return m_Width; }
    virtual float GetWidgetHeight() { return m_Height; }
    // Where the group stands (toolbars and navbars: at the stage's edge);
    // GetLeft and GetTop also store it as the group's position.
    virtual void GetPlace(float& x, float& y) { x = m_fX; y = m_fY; }
    float GetLeft() { float x, y; GetPlace(x, y); return m_fX = x; }
    float GetTop() { float x, y; GetPlace(x, y); return m_fY = y; }
    float GetBoxWidth() const override { return m_Width; }
    float GetBoxHeight() const override { return m_Height; }
    void SetBoxWidth(float w) override { m_Width = w; }
    void SetBoxHeight(float h) override { m_Height = h; }

    // The group alone is selected, moved and measured.
    void Select() override { ShapeByFrame::Select(); }
    void Deselect() override { ShapeByFrame::Deselect(); }
    // The window's questions about the selection see the group itself, not
    // its members.
    BOOL IsSelectedAndEditable() const override { return ShapeByFrame::IsSelectedAndEditable(); }
    ShapeByFrame* GetIfSelected() override { return ShapeByFrame::GetIfSelected(); }
    BOOL HasSelection() override { return ShapeByFrame::HasSelection(); }
    BOOL NoteSelected(BOOL* pSelected) override { return ShapeByFrame::NoteSelected(pSelected); }
    BOOL NoteSelectedOrFlagged(BOOL* pSelected, BOOL* pFlagged) override
    {
        return ShapeByFrame::NoteSelectedOrFlagged(pSelected, pFlagged);
    }
    // A click anywhere on the group's box picks it, whether or not it
    // holds members yet.
    BOOL ContainsPoint(CPoint point, CPoint origin, float zoom) override
    {
        return ShapeByFrame::ContainsPoint(point, origin, zoom);
    }
    void MoveBy(float dx, float dy) override { m_fX += dx; m_fY += dy; }
    void SetXTranslate(float x) override { m_fX = x; }
    void SetYTranslate(float y) override { m_fY = y; }
    void SetJQueryProperty(const CString& name, int value) override;
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    void Paint(ShapePaintArgs& args) override;

    // The kind's tag, "$w$", "$h$", "$x$", "$y$", "$p$", "$gp$", "$ngi$"
    // (read from version 35 on), the skeleton and the members' records.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Copies with the stored size; CloneFrame with the members.
    ShapeByFrame* CloneFrame() override;
    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;
    // A pasted copy's members are new widgets, each with a new definition
    // and an instance name of its kind, and the copy is named by its kind.
    ShapeByFrame* PasteMember(ShapeByFrame* pMember, CZivProjectFile* pDoc, CZivMovie* pMovie) override;
    void NamePastedDefinition(CZivMovie* pMovie, CString& name) const override;

    float m_Width = 0.0f;    // "$w$"
    float m_Height = 0.0f;   // "$h$"
    int m_TopMargin = 0;

protected:
    virtual LPCTSTR RecordTag() const = 0;
    virtual LPCTSTR ClassName() const = 0;
    // The members of the group, laid out from (x, y) in editing units.
    virtual void LayOut(float x, float y) { (void)x; (void)y; }
    void DrawLabel(ShapePaintArgs& a, int left, int right, int y);
};

#define QX_JQUERY_GROUP_FRAME_KIND(Class, Query, Margin, Extra)                                    \
    class Class : public CJQueryShapeGroup                                                         \
    {                                                                                              \
        DECLARE_DYNCREATE(Class)                                                                   \
    public:                                                                                        \
        Class() { m_TopMargin = Margin; }                                                          \
        explicit Class(CShapeParent* pParent) : CJQueryShapeGroup(pParent, Margin) {}              \
        BOOL Query() const override { return 1; }                                                  \
        void Paint(ShapePaintArgs& args) override;                                                 \
        Extra                                                                                      \
                                                                                                   \
    protected:                                                                                     \
        LPCTSTR RecordTag() const override;                                                        \
        LPCTSTR ClassName() const override { return #Class; }                                      \
        BOOL TakesDefinition(const CShapeParent* pParent) const override                           \
        {                                                                                          \
            return pParent->Query();                                                               \
        }                                                                                          \
        CShapeGroup* NewEmpty() const override { return new Class; }                               \
    };

#define QX_JQUERY_BAR_EXTRA                                                                        \
    float GetWidgetWidth() override;                                                               \
    void GetPlace(float& x, float& y) override;
#define QX_JQUERY_LAYOUT_EXTRA                                                                     \
    float GetWidgetWidth() override;                                                               \
    float GetWidgetHeight() override;                                                              \
    void LayOut(float x, float y) override;

QX_JQUERY_GROUP_FRAME_KIND(CJQueryToolbarShapeGroup, IsJQueryToolbar, 0, QX_JQUERY_BAR_EXTRA)
QX_JQUERY_GROUP_FRAME_KIND(CJQueryNavbarShapeGroup, IsJQueryNavbar, 0, QX_JQUERY_BAR_EXTRA)
QX_JQUERY_GROUP_FRAME_KIND(CJQueryContainerShapeGroup, IsJQueryContainer, 8, QX_JQUERY_LAYOUT_EXTRA)
QX_JQUERY_GROUP_FRAME_KIND(CJQueryListViewShapeGroup, IsJQueryListView, 0, QX_JQUERY_LAYOUT_EXTRA)

constexpr int kJQueryVerticalGap = 12, kJQueryHorizontalGap = 20;
constexpr int kJQueryInsetX = 17, kJQueryInsetY = 15, kJQueryItemGap = 26;

// The computed size of a widget or widget group state; 0 for other shapes.
float QxWidgetWidth(ShapeByFrame* pShape);
float QxWidgetHeight(ShapeByFrame* pShape);
