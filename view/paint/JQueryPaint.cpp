// Painting of the jQuery Mobile widgets on the canvas: a preview of each
// kind (frames, tick boxes, the text in the widget's font at the zoom) with
// the instance name above a widget that stands alone; the bars drawn across
// the stage's edge, the control groups and list views around the members
// they lay out.
#include "model/widgets/JQueryWidgetFrames.h"

#include "model/RectFloat.h"
#include "model/widgets/JQueryWidgets.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "view/DibSurface.h"
#include "view/paint/EffectMark.h"

#include <functional>

namespace {

// Replaces the caller's extent instead of widening it, so what is noted last is what the caller
// gets. A caller that passes no pDirty is not asking for it.
void NoteExtent(ShapePaintArgs& a, int left, int top, int right, int bottom)
{
    if (!a.pDirty)
        return;
    a.pDirty->left = static_cast<float>(left);
    a.pDirty->right = static_cast<float>(right);
    a.pDirty->top = static_cast<float>(top);
    a.pDirty->bottom = static_cast<float>(bottom);
}

} // namespace

// ---------------------------------------------------------------------------
// Single widgets

void CJQueryByFrame::DrawWidgetText(ShapePaintArgs& a, int x, int y)
{
    CShapeJQuery* p = GetWidget();
    if (!p || !p->GetFont() || p->m_strText.IsEmpty())
        return;
    // The zoom goes into the font size, cut to whole pixels. A size of 12 at zoom 0.05 comes to 0,
    // and nothing is drawn.
    const int size = static_cast<int>(static_cast<float>(p->GetFontSize()) * a.zoom);
    if (size <= 0)
        return;
    // The text object is built for this one paint. shown is given its address, so text has to be
    // declared first to outlive it.
    CShapeText text(p->m_strText, p->m_strText, p->GetFont(), size, 0);
    CTextByFrame shown(&text, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
    // The text's box top goes to y.
    CRect box;
    shown.GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    shown.SetXTranslate(static_cast<float>(x));
    // The box was measured before the text was moved, so box.top is the distance from the text's
    // position to its top. With y = 50 and box.top = -12 the position becomes 62, which puts the
    // top at 50.
    shown.SetYTranslate(static_cast<float>(y - box.top));
    // The arguments start fresh instead of as a copy of a: zoom and origin are already in the font
    // size, x and y, and would count twice. Without pDirty, the widget alone reports its extent.
    ShapePaintArgs args;
    args.pDoc = a.pDoc;
    args.pSurface = a.pSurface;
    args.bNoMarks = 1;
    shown.Paint(args);
}

namespace {

// Where a widget is drawn, in canvas pixels, and its text's extent.
struct WidgetBox
{
    int left = 0, top = 0, right = 0, bottom = 0;   // the computed size at the zoom
    int w = 0, h = 0;                               // the computed size, whole pixels
    int tw = 0, th = 0;                             // the text's extent
};

// Width and height lose their fraction before the zoom is applied: 100.7 at zoom 1.5 gives w = 100
// and right = left + 150. left and top are canvas pixels, but w, h, tw and th are unscaled, so
// callers multiply any offset made from them by the zoom.
WidgetBox BoxOf(CJQueryByFrame& f, CShapeJQuery& widget, const ShapePaintArgs& a)
{
    WidgetBox b;
    f.DrawOrigin(a, b.left, b.top);
    widget.GetTextExtent(b.tw, b.th);
    b.w = static_cast<int>(f.GetWidgetWidth());
    b.h = static_cast<int>(f.GetWidgetHeight());
    b.right = b.left + static_cast<int>(static_cast<float>(b.w) * a.zoom);
    b.bottom = b.top + static_cast<int>(static_cast<float>(b.h) * a.zoom);
    return b;
}

// The widget to draw; none when there is nothing to draw on or, unless
// bEvenHidden, the definition is hidden.
CShapeJQuery* Drawn(CJQueryByFrame& f, const ShapePaintArgs& a, BOOL bEvenHidden)
{
    // Callers stop on null before they use the surface, so the helpers after this call need no
    // check of their own.
    CShapeJQuery* p = f.GetWidget();
    return p && a.pSurface && (bEvenHidden || p->m_bVisible) ? p : nullptr;
}

void StartLines(const ShapePaintArgs& a, COLORREF color)
{
    a.pSurface->SetLineColor(color);
    a.pSurface->SetLineWidth(1);
}

} // namespace

void CJQueryByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = Drawn(*this, a, FALSE);
    if (!p)
        return;
    const WidgetBox b = BoxOf(*this, *p, a);
    StartLines(a, RGB(0, 0, 0));
    a.pSurface->DrawFrame(b.left, b.top, b.right, b.bottom);
    a.pSurface->ThickLine(b.left, b.top, b.right - 1, b.bottom - 1, RGB(0, 0, 0), 1, 0);
    a.pSurface->ThickLine(b.right - 1, b.top, b.left, b.bottom - 1, RGB(0, 0, 0), 1, 0);
    NoteExtent(a, b.left, b.top, b.right, b.bottom);
    // A grouped widget gets no name of its own here; the label is for widgets that stand alone.
    if (!IsGrouped() && !a.bNoMarks)
        DrawNameLabel(a.pDoc, a.pSurface, b.left, b.right, b.top, 12);
}

void CJQueryTextByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = Drawn(*this, a, FALSE);
    if (!p)
        return;
    const WidgetBox b = BoxOf(*this, *p, a);
    // Centres the text vertically in unscaled pixels first, then zooms the offset: a height of 40
    // with a text of 15 gives 12, which is 24 at zoom 2.
    DrawWidgetText(a, b.left, b.top + static_cast<int>(a.zoom * static_cast<float>((b.h - b.th) / 2)));
    NoteExtent(a, b.left, b.top, b.right, b.bottom);
}

void CJQueryButtonByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = Drawn(*this, a, FALSE);
    if (!p)
        return;
    const WidgetBox b = BoxOf(*this, *p, a);
    StartLines(a, RGB(0, 0, 0));
    // Inside a list view the button has no frame of its own, but its text and extent are handled
    // as usual.
    if (!p->IsInListView())
        a.pSurface->DrawFrame(b.left, b.top, b.right, b.bottom);
    DrawWidgetText(a, b.left + static_cast<int>(a.zoom * static_cast<float>((b.w - b.tw) / 2)),
                   b.top + static_cast<int>(a.zoom * static_cast<float>((b.h - b.th) / 2)));
    NoteExtent(a, b.left, b.top, b.right, b.bottom);
    if (a.bNoMarks)
        return;
    // Tests for the violet effects alone, so a transition or spin by itself draws no frame here.
    // The outline lies 4 units out from the bounds, and that gap grows with the zoom.
    if (QxHasEffectMark(p)) {
        CRect box;
        GetBounds(box, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        DrawRectOutline(a.pSurface, box, static_cast<int>(4.0f * a.zoom), kEffectMarkColour);
    }
    // The 15 pixels that lift the label above the box are canvas pixels and stay the same at every
    // zoom.
    if (!IsGrouped())
        DrawNameLabel(a.pDoc, a.pSurface, b.left, b.right, b.top - 15, 12);
}

// The text input, check box and radio button are drawn even while hidden.
void CJQueryTextInputByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = Drawn(*this, a, TRUE);
    if (!p)
        return;
    const WidgetBox b = BoxOf(*this, *p, a);
    StartLines(a, RGB(53, 53, 53));
    // The text starts 20 units in from the left edge and is centred vertically; an empty input
    // shows just its frame.
    if (!p->m_strText.IsEmpty())
        DrawWidgetText(a, b.left + static_cast<int>(a.zoom * 20.0f),
                       b.top + static_cast<int>(a.zoom * static_cast<float>((b.h - b.th) / 2)));
    a.pSurface->DrawFrame(b.left, b.top, b.right, b.bottom);
    NoteExtent(a, b.left, b.top, b.right, b.bottom);
    if (!IsGrouped() && !a.bNoMarks)
        DrawNameLabel(a.pDoc, a.pSurface, b.left, b.right, b.top - 15, 12);
}

namespace {

// The check box and the radio button: the text after the tick box, the box
// and the outer frame.
void PaintChoice(CJQueryByFrame& f, ShapePaintArgs& a)
{
    CShapeJQuery* p = Drawn(f, a, TRUE);
    if (!p)
        return;
    const float z = a.zoom;
    const WidgetBox b = BoxOf(f, *p, a);
    StartLines(a, RGB(53, 53, 53));
    // The text is centred on the tick box, not on the whole widget, so the vertical margin is
    // added after halving the difference. A text taller than the tick box starts above it.
    f.DrawWidgetText(a, b.left + static_cast<int>(z * (kJQueryMarginX + kJQueryBoxSize + kJQueryBoxGap)),
                     b.top + static_cast<int>(z * static_cast<float>((kJQueryBoxSize - b.th) / 2 + kJQueryMarginY)));
    const int bx = static_cast<int>(z * kJQueryMarginX), by = static_cast<int>(z * kJQueryMarginY);
    const int box = static_cast<int>(z * kJQueryBoxSize);
    a.pSurface->DrawFrame(b.left + bx, b.top + by, b.left + bx + box, b.top + by + box);
    // The outer frame scales the unrounded size, unlike BoxOf: a width of 100.7 at zoom 1.5
    // reaches left + 151 here, against 150 in b.right. Frame, extent and label all use this edge.
    const int right = b.left + static_cast<int>(z * f.GetWidgetWidth());
    const int bottom = b.top + static_cast<int>(z * f.GetWidgetHeight());
    a.pSurface->DrawFrame(b.left, b.top, right, bottom);
    NoteExtent(a, b.left, b.top, right, bottom);
    if (!f.IsGrouped() && !a.bNoMarks)
        f.DrawNameLabel(a.pDoc, a.pSurface, b.left, right, b.top - 15, 12);
}

} // namespace

void CJQueryCheckBoxByFrame::Paint(ShapePaintArgs& a)
{
    PaintChoice(*this, a);
}

void CJQueryRadioBoxByFrame::Paint(ShapePaintArgs& a)
{
    PaintChoice(*this, a);
}

// ---------------------------------------------------------------------------
// Groups

void CJQueryShapeGroup::DrawLabel(ShapePaintArgs& a, int left, int right, int y)
{
    // The check for marks sits here, so the groups that call this need not repeat it.
    if (!a.bNoMarks)
        CSymbolByFrame::DrawNameLabelOf(m_pParent, a.pDoc, a.pSurface, left, right, y, 12);
}

// The plain group draws nothing; the bars, containers and list views below override this.
void CJQueryShapeGroup::Paint(ShapePaintArgs& a)
{
    (void)a;
}

namespace {

// A bar across the stage: filled, framed, with its label inside; the
// navbar shows three cells.
void PaintBar(CJQueryShapeGroup& g, ShapePaintArgs& a, COLORREF fill, COLORREF line, BOOL bCells,
              const std::function<void(int, int, int)>& label)
{
    CShapeParent* p = g.GetParentShape();
    if (!p || !a.pSurface || !p->m_bVisible)
        return;
    // The scaled position is cut to whole pixels before the origin is added, so moving the origin
    // shifts the bar without changing its rounding.
    const int left = static_cast<int>(g.GetLeft() * a.zoom) + a.origin.x;
    const int top = static_cast<int>(g.GetTop() * a.zoom) + a.origin.y;
    const int right = left + static_cast<int>(g.GetWidgetWidth() * a.zoom) + 1;
    const int bottom = top + static_cast<int>(g.GetWidgetHeight() * a.zoom);
    a.pSurface->SetLineWidth(1);
    a.pSurface->FillRect(left, top, right - left, bottom - top, GetRValue(fill), GetGValue(fill), GetBValue(fill));
    a.pSurface->SetLineColor(line);
    a.pSurface->DrawFrame(left, top, right, bottom);
    if (bCells) {
        // Both extra frames run to the bar's right edge, so their left sides act as the dividers.
        // A bar 301 pixels wide has them at 100 and 200, and the last cell takes the spare pixel.
        const int third = (right - left) / 3;
        a.pSurface->DrawFrame(left + third, top, right, bottom);
        a.pSurface->DrawFrame(left + 2 * third, top, right, bottom);
    }
    NoteExtent(a, left, top, right, bottom);
    // Called before PaintBar returns, so the callers' lambdas can capture their arguments by
    // reference. A hidden bar never gets this far and so has no label.
    label(left, right, top);
}

} // namespace

void CJQueryToolbarShapeGroup::Paint(ShapePaintArgs& a)
{
    PaintBar(*this, a, RGB(206, 220, 243), RGB(186, 200, 223), FALSE,
             [&](int l, int r, int t) { DrawLabel(a, l, r, t); });
}

void CJQueryNavbarShapeGroup::Paint(ShapePaintArgs& a)
{
    PaintBar(*this, a, RGB(246, 246, 246), RGB(221, 221, 221), TRUE,
             [&](int l, int r, int t) { DrawLabel(a, l, r, t); });
}

namespace {

// The members at their laid-out places, then the frame around them (100 x
// 100 unscaled while empty).
void PaintLaidOut(CJQueryShapeGroup& g, ShapePaintArgs& a, BOOL bOutline)
{
    CShapeParent* p = g.GetParentShape();
    if (!p || !a.pSurface || !p->m_bVisible)
        return;
    for (int i = 0; i < g.GetMemberCount(); ++i) {
        if (ShapeByFrame* pMember = g.GetMember(i)) {
            // Each member paints with its own copy of the arguments, without pDirty, so that it
            // can't write its extent into the caller's. The group notes its own frame at the end
            // instead.
            ShapePaintArgs member = a;
            member.pDirty = nullptr;
            pMember->Paint(member);
        }
    }
    const int left = static_cast<int>(g.GetX() * a.zoom) + a.origin.x;
    // The top margin is added before the zoom, so it scales with the group: y = 10 with a margin
    // of 20 at zoom 2 puts the frame 60 pixels below the origin.
    const int top = static_cast<int>((g.GetY() + static_cast<float>(g.GetTopMargin())) * a.zoom) + a.origin.y;
    const BOOL bEmpty = g.GetMemberCount() == 0;
    const int right = bEmpty ? left + 100 : left + static_cast<int>(a.zoom * g.GetWidgetWidth());
    const int bottom = bEmpty ? top + 100 : top + static_cast<int>(a.zoom * g.GetWidgetHeight());
    a.pSurface->SetLineWidth(1);
    a.pSurface->SetLineColor(RGB(108, 108, 108));
    // The outline is given its own grey, while DrawFrame relies on the line colour set just above.
    if (bOutline)
        ShapeByFrame::DrawRectOutline(a.pSurface, CRect(left, top, right, bottom), 0, RGB(150, 150, 150));
    else
        a.pSurface->DrawFrame(left, top, right, bottom);
    NoteExtent(a, left, top, right, bottom);
}

} // namespace

void CJQueryContainerShapeGroup::Paint(ShapePaintArgs& a)
{
    // The layout has to come first, because PaintLaidOut paints the members wherever they stand.
    // It runs on every paint, even for a hidden group.
    LayOut(m_fX, m_fY + static_cast<float>(m_TopMargin));
    PaintLaidOut(*this, a, TRUE);
    const int left = static_cast<int>(m_fX * a.zoom) + a.origin.x;
    const int top = static_cast<int>((m_fY + static_cast<float>(m_TopMargin)) * a.zoom) + a.origin.y;
    // PaintLaidOut doesn't tell whether it drew anything, so its conditions are tested again
    // before the label is placed 15 pixels above the frame.
    if (m_pParent && m_pParent->m_bVisible && a.pSurface)
        DrawLabel(a, left, left + static_cast<int>(a.zoom * GetWidgetWidth()), top - 15);
}

void CJQueryListViewShapeGroup::Paint(ShapePaintArgs& a)
{
    // The list view lays its members out from m_fY itself, whereas the container above passes m_fY
    // plus its top margin.
    LayOut(m_fX, m_fY);
    PaintLaidOut(*this, a, FALSE);
    const int left = static_cast<int>(m_fX * a.zoom) + a.origin.x;
    const int top = static_cast<int>((m_fY + static_cast<float>(m_TopMargin)) * a.zoom) + a.origin.y;
    if (m_pParent && m_pParent->m_bVisible && a.pSurface)
        DrawLabel(a, left, left + static_cast<int>(a.zoom * GetWidgetWidth()), top - 15);
}
