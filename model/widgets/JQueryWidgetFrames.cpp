// jQuery Mobile widget states in a key frame. Topics: the sizes of the
// kinds, bounds, selection and attributes, the records and copies of the
// single widgets, then the same for the groups and their layout.
#include "model/widgets/JQueryWidgetFrames.h"

#include "file/ZivTagStream.h"
#include "model/DefinitionInFrames.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "model/widgets/JQueryWidgets.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CJQueryByFrame, CSymbolByFrame)
IMPLEMENT_DYNCREATE(CJQueryTextByFrame, CJQueryByFrame)
IMPLEMENT_DYNCREATE(CJQueryButtonByFrame, CJQueryByFrame)
IMPLEMENT_DYNCREATE(CJQueryTextInputByFrame, CJQueryByFrame)
IMPLEMENT_DYNCREATE(CJQueryCheckBoxByFrame, CJQueryByFrame)
IMPLEMENT_DYNCREATE(CJQueryRadioBoxByFrame, CJQueryByFrame)
IMPLEMENT_DYNAMIC(CJQueryShapeGroup, CShapeGroup)
IMPLEMENT_DYNCREATE(CJQueryToolbarShapeGroup, CJQueryShapeGroup)
IMPLEMENT_DYNCREATE(CJQueryNavbarShapeGroup, CJQueryShapeGroup)
IMPLEMENT_DYNCREATE(CJQueryContainerShapeGroup, CJQueryShapeGroup)
IMPLEMENT_DYNCREATE(CJQueryListViewShapeGroup, CJQueryShapeGroup)

namespace {

// A one-pixel-wide side where the extent is 0.
void FillBounds(CRect& rect, int left, int top, float w, float h, float zoom)
{
    rect.left = left;
    rect.top = top;
    const int dx = static_cast<int>(static_cast<float>(static_cast<int>(w)) * zoom);
    const int dy = static_cast<int>(static_cast<float>(static_cast<int>(h)) * zoom);
    rect.right = left + (dx != 0 ? dx : 1);
    rect.bottom = top + (dy != 0 ? dy : 1);
}

template <typename Fn>
void InCurrentMovieFrames(CShapeParent* pParent, Fn fn)
{
    CZivProject* pProject = QxGetProject();
    QxForDefinitionInKeyFrames(pProject ? pProject->GetCurrentMovie() : nullptr, pParent, fn);
}

} // namespace

float QxWidgetWidth(ShapeByFrame* pShape)
{
    if (auto* p = DYNAMIC_DOWNCAST(CJQueryByFrame, pShape))
        return p->GetWidgetWidth();
    if (auto* p = DYNAMIC_DOWNCAST(CJQueryShapeGroup, pShape))
        return p->GetWidgetWidth();
    return 0.0f;
}

float QxWidgetHeight(ShapeByFrame* pShape)
{
    if (auto* p = DYNAMIC_DOWNCAST(CJQueryByFrame, pShape))
        return p->GetWidgetHeight();
    if (auto* p = DYNAMIC_DOWNCAST(CJQueryShapeGroup, pShape))
        return p->GetWidgetHeight();
    return 0.0f;
}

// ---------------------------------------------------------------------------
// CJQueryByFrame

CJQueryByFrame::CJQueryByFrame(CShapeParent* pParent, int topMargin)
    : TWidgetTransforms(pParent, RGB(255, 255, 255), 0, RGB(0, 0, 0), 1), m_TopMargin(topMargin)
{
}

CShapeJQuery* CJQueryByFrame::GetWidget() const
{
    return DYNAMIC_DOWNCAST(CShapeJQuery, m_pParent);
}

BOOL CJQueryByFrame::IsGrouped() const
{
    const CShapeJQuery* p = GetWidget();
    return p && p->IsGrouped();
}

void CJQueryByFrame::Select()
{
    if (!IsGrouped())
        CSymbolByFrame::Select();
}

void CJQueryByFrame::SetJQueryProperty(const CString& name, int value)
{
    CShapeJQuery* p = GetWidget();
    if (p && IsSelected() && m_nValid == 1)
        p->SetParameterValue(name, value);
}

void CJQueryByFrame::SetBoxWidthInAllFrames(float w)
{
    InCurrentMovieFrames(m_pParent, [w](ShapeByFrame* p) { p->SetBoxWidth(w); });
}

void CJQueryByFrame::SetBoxHeightInAllFrames(float h)
{
    InCurrentMovieFrames(m_pParent, [h](ShapeByFrame* p) { p->SetBoxHeight(h); });
}

void CJQueryByFrame::PropagateSize()
{
    const float w = GetWidgetWidth(), h = GetWidgetHeight();
    SetBoxWidthInAllFrames(w);
    SetBoxHeightInAllFrames(h);
}

CRect& CJQueryByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                 float f, float g, float h, BOOL bFlag)
{
    (void)scale; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)bFlag;
    FillBounds(rect, static_cast<int>(m_fX * zoom) + origin.x,
               static_cast<int>((static_cast<float>(m_TopMargin) + m_fY) * zoom) + origin.y, GetWidgetWidth(),
               GetWidgetHeight(), zoom);
    return rect;
}

CRect& CJQueryByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                        float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

void CJQueryByFrame::DrawOrigin(const ShapePaintArgs& a, int& left, int& top) const
{
    left = static_cast<int>(m_fX * a.zoom) + a.origin.x;
    const float y0 = IsGrouped() ? m_fY : m_fY + static_cast<float>(m_TopMargin);
    top = static_cast<int>(y0 * a.zoom) + a.origin.y;
}

int CJQueryByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!WriteWithTag(out, pDoc, bAllParent, RecordTag(), CString("bad ") + ClassName() + " pointer"))
        return 0;
    out.Item("$w$", static_cast<double>(m_Width));
    out.Item("$h$", static_cast<double>(m_Height));
    return out.Good() ? 1 : 0;
}

int CJQueryByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CSymbolByFrame::Read(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CJQueryByFrame";
    // The definition must be a widget of this kind.
    const BOOL bKind = m_pParent && m_pParent->IsJQueryKind()
                       && ((IsJQueryText() && m_pParent->IsJQueryText()) || (IsJQueryButton() && m_pParent->IsJQueryButton())
                           || (IsJQueryTextInput() && m_pParent->IsJQueryTextInput())
                           || (IsJQueryCheckBox() && m_pParent->IsJQueryCheckBox())
                           || (IsJQueryRadioBox() && m_pParent->IsJQueryRadioBox()));
    if (!bKind) {
        ZivTagStreamError::BadValue("$p$", "CJQueryByFrame");
        return 0;
    }
    return in.ReadCoordinateItem(line, "$w$", nullptr, nullptr, m_Width)
           && in.ReadCoordinateItem(line, "$h$", nullptr, nullptr, m_Height);
}

ShapeByFrame* CJQueryByFrame::CloneFrame()
{
    CJQueryByFrame* p = NewOfKind();
    CopyTo(p);
    return p;
}

void CJQueryByFrame::CopyTo(ShapeByFrame* pTarget)
{
    CSymbolByFrame::CopyTo(pTarget);
    if (auto* p = DYNAMIC_DOWNCAST(CJQueryByFrame, pTarget)) {
        p->m_Width = m_Width;
        p->m_Height = m_Height;
        if (IsGrouped())
            p->ShapeByFrame::Deselect();
    }
}

// ---------------------------------------------------------------------------
// The single kinds' sizes

namespace {

void TextExtent(CShapeJQuery* p, int& w, int& h)
{
    w = h = 0;
    if (p)
        p->GetTextExtent(w, h);
}

CString Attribute(CShapeJQuery* p, LPCTSTR name)
{
    return p ? p->GetParameterDisplayValue(name) : CString();
}

// The button's icon room: width iw and height ih.
void IconRoom(CShapeJQuery* p, int& iw, int& ih)
{
    iw = Attribute(p, "data-icon") != "none" ? 25 : 0;
    ih = 0;
    const CString pos = Attribute(p, "data-iconpos");
    if (pos == "top" || pos == "bottom") {
        ih = 25;
        iw = 0;
    }
}

void ButtonText(CShapeJQuery* p, int& tw, int& th)
{
    TextExtent(p, tw, th);
    if (tw == 0) {
        tw = 44;
        th = 12;
    }
}

} // namespace

LPCTSTR CJQueryTextByFrame::RecordTag() const { return "$jqx$"; }
LPCTSTR CJQueryButtonByFrame::RecordTag() const { return "$jqb$"; }
LPCTSTR CJQueryTextInputByFrame::RecordTag() const { return "$jqi$"; }
LPCTSTR CJQueryCheckBoxByFrame::RecordTag() const { return "$jqc$"; }
LPCTSTR CJQueryRadioBoxByFrame::RecordTag() const { return "$jqr$"; }

float CJQueryTextByFrame::GetWidgetWidth()
{
    int tw, th;
    TextExtent(GetWidget(), tw, th);
    return static_cast<float>(tw);
}

float CJQueryTextByFrame::GetWidgetHeight()
{
    int tw, th;
    TextExtent(GetWidget(), tw, th);
    return static_cast<float>(th + 47);
}

float CJQueryButtonByFrame::GetWidgetWidth()
{
    int tw, th, iw, ih;
    ButtonText(GetWidget(), tw, th);
    IconRoom(GetWidget(), iw, ih);
    const BOOL bList = GetWidget() && GetWidget()->IsInListView();
    return static_cast<float>(tw + iw + (bList ? 0 : 36));
}

float CJQueryButtonByFrame::GetWidgetHeight()
{
    int tw, th, iw, ih;
    ButtonText(GetWidget(), tw, th);
    IconRoom(GetWidget(), iw, ih);
    const BOOL bList = GetWidget() && GetWidget()->IsInListView();
    return static_cast<float>(th + ih + (bList ? 0 : 35));
}

float CJQueryTextInputByFrame::GetWidgetWidth()
{
    return m_Width;
}

float CJQueryTextInputByFrame::GetWidgetHeight()
{
    return Attribute(GetWidget(), "data-mini") == "true" ? 33.0f : 37.0f;
}

#define QX_JQUERY_CHOICE_SIZE(Class)                                                               \
    float Class::GetWidgetWidth()                                                                  \
    {                                                                                              \
        int tw, th;                                                                                \
        TextExtent(GetWidget(), tw, th);                                                           \
        return static_cast<float>(tw + kJQueryBoxSize + kJQueryBoxGap + 2 * kJQueryMarginX);       \
    }                                                                                              \
    float Class::GetWidgetHeight()                                                                 \
    {                                                                                              \
        int tw, th;                                                                                \
        TextExtent(GetWidget(), tw, th);                                                           \
        return static_cast<float>(std::max(th, kJQueryBoxSize) + 2 * kJQueryMarginY);              \
    }

QX_JQUERY_CHOICE_SIZE(CJQueryCheckBoxByFrame)
QX_JQUERY_CHOICE_SIZE(CJQueryRadioBoxByFrame)

// ---------------------------------------------------------------------------
// CJQueryShapeGroup

CJQueryShapeGroup::CJQueryShapeGroup()
{
    m_bMarked = 0;
}

CJQueryShapeGroup::CJQueryShapeGroup(CShapeParent* pParent, int topMargin)
    : TWidgetTransforms(pParent), m_TopMargin(topMargin)
{
    m_bMarked = 0;
}

void CJQueryShapeGroup::SetJQueryProperty(const CString& name, int value)
{
    CJQueryWidgetCore* p = QxWidgetCoreOf(m_pParent);
    if (p && IsSelected() && m_nValid == 1)
        p->SetParameterValue(name, value);
}

CRect& CJQueryShapeGroup::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                    float f, float g, float h, BOOL bFlag)
{
    (void)scale; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)bFlag;
    float left = 0.0f, top = 0.0f;
    GetPlace(left, top);
    FillBounds(rect, static_cast<int>(left * zoom) + origin.x,
               static_cast<int>((static_cast<float>(m_TopMargin) + top) * zoom) + origin.y, GetWidgetWidth(),
               GetWidgetHeight(), zoom);
    return rect;
}

CRect& CJQueryShapeGroup::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                           float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

int CJQueryShapeGroup::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport(CString("bad ") + ClassName() + " pointer");
        return 0;
    }
    int index = -1, groupIndex = -1;
    if (!FindRecordLinks(ctx, bAllParent, index, groupIndex))
        return 0;
    out.Line(RecordTag());
    out.Item("$w$", static_cast<double>(m_Width));
    out.Item("$h$", static_cast<double>(m_Height));
    out.Item("$x$", static_cast<double>(m_fX));
    out.Item("$y$", static_cast<double>(m_fY));
    out.Item("$p$", index);
    out.Item("$gp$", groupIndex);
    return WriteMemberRecords(out, pDoc, bAllParent);
}

int CJQueryShapeGroup::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CJQueryShapeGroup";
    if (!in.ReadCoordinateItem(line, "$w$", nullptr, nullptr, m_Width)
        || !in.ReadCoordinateItem(line, "$h$", nullptr, nullptr, m_Height)
        || !in.ReadCoordinateItem(line, "$x$", "$xtranslate$", "$xtranslate$", m_fX)
        || !in.ReadCoordinateItem(line, "$y$", "$ytranslate$", "$ytranslate$", m_fY))
        return 0;
    // The definition must be a widget group of this kind.
    return ReadLinksAndMembers(in, line);
}

ShapeByFrame* CJQueryShapeGroup::CloneFrame()
{
    auto* p = static_cast<CJQueryShapeGroup*>(CShapeGroup::CloneFrame());
    if (p) {
        p->m_Width = m_Width;
        p->m_Height = m_Height;
    }
    return p;
}

ShapeByFrame* CJQueryShapeGroup::CloneUnderParent(CShapeParent* pParent)
{
    auto* p = static_cast<CJQueryShapeGroup*>(CShapeGroup::CloneUnderParent(pParent));
    if (p) {
        p->m_Width = m_Width;
        p->m_Height = m_Height;
    }
    return p;
}

ShapeByFrame* CJQueryShapeGroup::PasteMember(ShapeByFrame* pMember, CZivProjectFile* pDoc, CZivMovie* pMovie)
{
    (void)pMovie;
    return pMember->PasteIntoMovie(pDoc);
}

void CJQueryShapeGroup::NamePastedDefinition(CZivMovie* pMovie, CString& name) const
{
    if (IsJQueryToolbar())
        pMovie->MakeJqToolbarInstanceName(name);
    else if (IsJQueryNavbar())
        pMovie->MakeJqNavbarInstanceName(name);
    else if (IsJQueryListView())
        pMovie->MakeJqListViewInstanceName(name);
    else
        pMovie->MakeJqContainerInstanceName(name);
}

// ---------------------------------------------------------------------------
// The group kinds: bars at the stage's edge, laid-out groups

LPCTSTR CJQueryToolbarShapeGroup::RecordTag() const { return "$jqt$"; }
LPCTSTR CJQueryNavbarShapeGroup::RecordTag() const { return "$jqn$"; }
LPCTSTR CJQueryContainerShapeGroup::RecordTag() const { return "$jqo$"; }
LPCTSTR CJQueryListViewShapeGroup::RecordTag() const { return "$jql$"; }

namespace {

float BarWidth()
{
    const CZivProject* p = QxGetProject();
    return p ? static_cast<float>(p->m_nMovieWidth) : 0.0f;
}

// At the stage's left edge; a header just above the stage, anything else
// just below it.
void BarPlace(CShapeParent* pParent, float height, float& x, float& y)
{
    const CZivProject* p = QxGetProject();
    CJQueryWidgetCore* pCore = QxWidgetCoreOf(pParent);
    if (!p || !pCore)
        return;
    x = static_cast<float>(QxJQueryStageLeft(*p));
    const float top = static_cast<float>(QxJQueryStageTop(*p));
    y = pCore->GetParameterDisplayValue("data-role") == "header" ? top - height
                                                                   : top + static_cast<float>(p->m_nMovieHeight);
}

} // namespace

float CJQueryToolbarShapeGroup::GetWidgetWidth() { return BarWidth(); }
float CJQueryNavbarShapeGroup::GetWidgetWidth() { return BarWidth(); }

void CJQueryToolbarShapeGroup::GetPlace(float& x, float& y)
{
    x = m_fX;
    y = m_fY;
    BarPlace(m_pParent, GetWidgetHeight(), x, y);
}

void CJQueryNavbarShapeGroup::GetPlace(float& x, float& y)
{
    x = m_fX;
    y = m_fY;
    BarPlace(m_pParent, GetWidgetHeight(), x, y);
}

namespace {

BOOL IsVertical(CShapeParent* pParent)
{
    CJQueryWidgetCore* p = QxWidgetCoreOf(pParent);
    return p && p->GetParameterDisplayValue("data-type") == "vertical";
}

} // namespace

float CJQueryContainerShapeGroup::GetWidgetWidth()
{
    if (GetMemberCount() == 0)
        return 100.0f;
    float w = 0.0f;
    const BOOL bVertical = IsVertical(m_pParent);
    for (int i = 0; i < GetMemberCount(); ++i) {
        const float mw = QxWidgetWidth(GetMember(i));
        w = bVertical ? std::max(w, mw) : w + mw + (i > 0 ? static_cast<float>(kJQueryHorizontalGap) : 0.0f);
    }
    return static_cast<float>(static_cast<int>(w));
}

float CJQueryContainerShapeGroup::GetWidgetHeight()
{
    const int n = GetMemberCount();
    if (n == 0)
        return 100.0f;
    if (!IsVertical(m_pParent))
        return static_cast<float>(static_cast<int>(QxWidgetHeight(GetMember(n - 1))));
    float h = 0.0f;
    BOOL bText = 0;
    for (int i = 0; i < n; ++i) {
        ShapeByFrame* p = GetMember(i);
        if (p && ((p->IsJQueryTextInput() && i > 0) || p->IsJQueryText()))
            h += kJQueryVerticalGap;
        bText = bText || (p && p->IsJQueryText());
        h += QxWidgetHeight(p);
    }
    if (bText)
        h += kJQueryVerticalGap;
    return static_cast<float>(static_cast<int>(h));
}

void CJQueryContainerShapeGroup::LayOut(float x, float y)
{
    const BOOL bVertical = IsVertical(m_pParent);
    for (int i = 0; i < GetMemberCount(); ++i) {
        ShapeByFrame* p = GetMember(i);
        if (!p)
            continue;
        if (bVertical && ((p->IsJQueryTextInput() && i > 0) || p->IsJQueryText()))
            y += kJQueryVerticalGap;
        p->ShapeByFrame::SetXTranslate(x);
        p->ShapeByFrame::SetYTranslate(y);
        if (bVertical)
            y += QxWidgetHeight(p);
        else
            x += QxWidgetWidth(p) + kJQueryHorizontalGap;
    }
}

float CJQueryListViewShapeGroup::GetWidgetWidth()
{
    if (GetMemberCount() == 0)
        return 100.0f;
    float widest = 0.0f;
    BOOL bButton = 0;
    for (int i = 0; i < GetMemberCount(); ++i) {
        widest = std::max(widest, QxWidgetWidth(GetMember(i)));
        bButton = bButton || (GetMember(i) && GetMember(i)->IsJQueryButton());
    }
    return static_cast<float>(static_cast<int>(2 * kJQueryInsetX + widest) + (bButton ? 25 : 0));
}

float CJQueryListViewShapeGroup::GetWidgetHeight()
{
    const int n = GetMemberCount();
    if (n == 0)
        return 100.0f;
    float h = 2.0f * kJQueryInsetY;
    for (int i = 0; i < n; ++i)
        h += QxWidgetHeight(GetMember(i)) + (i > 0 ? static_cast<float>(kJQueryItemGap) : 0.0f);
    return static_cast<float>(static_cast<int>(h));
}

void CJQueryListViewShapeGroup::LayOut(float x, float y)
{
    x += kJQueryInsetX;
    y += kJQueryInsetY;
    for (int i = 0; i < GetMemberCount(); ++i) {
        ShapeByFrame* p = GetMember(i);
        if (!p)
            continue;
        p->ShapeByFrame::SetXTranslate(x);
        p->ShapeByFrame::SetYTranslate(y);
        y += QxWidgetHeight(p) + kJQueryItemGap;
    }
}
