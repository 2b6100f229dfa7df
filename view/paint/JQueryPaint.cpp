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

#include <functional>

namespace {

void NoteExtent(ShapePaintArgs& a, int left, int top, int right, int bottom)
{
    if (!a.pDirty)
        return;
    a.pDirty->left = static_cast<float>(left);
    a.pDirty->right = static_cast<float>(right);
    a.pDirty->top = static_cast<float>(top);
    a.pDirty->bottom = static_cast<float>(bottom);
}

BOOL HasEffectMark(const CShapeParent* p)
{
    return p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
           || p->HasCssEffectFlag() || p->GetBlendMode() > 1;
}

} // namespace

// ---------------------------------------------------------------------------
// Single widgets

void CJQueryByFrame::DrawWidgetText(ShapePaintArgs& a, int x, int y)
{
    CShapeJQuery* p = GetWidget();
    if (!p || !p->GetFont() || p->m_strText.IsEmpty())
        return;
    const int size = static_cast<int>(static_cast<float>(p->GetFontSize()) * a.zoom);
    if (size <= 0)
        return;
    CShapeText text(p->m_strText, p->m_strText, p->GetFont(), size, 0);
    CTextByFrame shown(&text, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
    // The text's box top goes to y.
    CRect box;
    shown.GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    shown.SetXTranslate(static_cast<float>(x));
    shown.SetYTranslate(static_cast<float>(y - box.top));
    ShapePaintArgs args;
    args.pDoc = a.pDoc;
    args.pSurface = a.pSurface;
    args.bNoMarks = 1;
    shown.Paint(args);
}

void CJQueryByFrame::Paint(ShapePaintArgs& a)
{
    if (!m_pParent || !a.pSurface || !m_pParent->m_bVisible)
        return;
    int left, top;
    DrawOrigin(a, left, top);
    const int right = left + static_cast<int>(static_cast<float>(static_cast<int>(GetWidgetWidth())) * a.zoom);
    const int bottom = top + static_cast<int>(static_cast<float>(static_cast<int>(GetWidgetHeight())) * a.zoom);
    a.pSurface->SetLineColor(RGB(0, 0, 0));
    a.pSurface->SetLineWidth(1);
    a.pSurface->DrawFrame(left, top, right, bottom);
    a.pSurface->ThickLine(left, top, right - 1, bottom - 1, RGB(0, 0, 0), 1, 0);
    a.pSurface->ThickLine(right - 1, top, left, bottom - 1, RGB(0, 0, 0), 1, 0);
    NoteExtent(a, left, top, right, bottom);
    if (!IsGrouped() && !a.bNoMarks)
        DrawNameLabel(a.pDoc, a.pSurface, left, right, top, 12);
}

void CJQueryTextByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = GetWidget();
    if (!p || !a.pSurface || !p->m_bVisible)
        return;
    int left, top, tw, th;
    DrawOrigin(a, left, top);
    p->GetTextExtent(tw, th);
    const int h = static_cast<int>(GetWidgetHeight());
    DrawWidgetText(a, left, top + static_cast<int>(a.zoom * static_cast<float>((h - th) / 2)));
    NoteExtent(a, left, top, left + static_cast<int>(a.zoom * static_cast<float>(static_cast<int>(GetWidgetWidth()))),
               top + static_cast<int>(a.zoom * static_cast<float>(h)));
}

void CJQueryButtonByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = GetWidget();
    if (!p || !a.pSurface || !p->m_bVisible)
        return;
    int left, top, tw, th;
    DrawOrigin(a, left, top);
    p->GetTextExtent(tw, th);
    const int w = static_cast<int>(GetWidgetWidth()), h = static_cast<int>(GetWidgetHeight());
    const int right = left + static_cast<int>(static_cast<float>(w) * a.zoom);
    const int bottom = top + static_cast<int>(static_cast<float>(h) * a.zoom);
    a.pSurface->SetLineColor(RGB(0, 0, 0));
    a.pSurface->SetLineWidth(1);
    if (!p->IsInListView())
        a.pSurface->DrawFrame(left, top, right, bottom);
    DrawWidgetText(a, left + static_cast<int>(a.zoom * static_cast<float>((w - tw) / 2)),
                   top + static_cast<int>(a.zoom * static_cast<float>((h - th) / 2)));
    NoteExtent(a, left, top, right, bottom);
    if (a.bNoMarks)
        return;
    if (HasEffectMark(p)) {
        CRect box;
        GetBounds(box, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        DrawRectOutline(a.pSurface, box, static_cast<int>(4.0f * a.zoom), RGB(150, 130, 255));
    }
    if (!IsGrouped())
        DrawNameLabel(a.pDoc, a.pSurface, left, right, top - 15, 12);
}

void CJQueryTextInputByFrame::Paint(ShapePaintArgs& a)
{
    CShapeJQuery* p = GetWidget();
    if (!p || !a.pSurface)
        return;
    int left, top, tw, th;
    DrawOrigin(a, left, top);
    p->GetTextExtent(tw, th);
    const int w = static_cast<int>(GetWidgetWidth()), h = static_cast<int>(GetWidgetHeight());
    const int right = left + static_cast<int>(static_cast<float>(w) * a.zoom);
    const int bottom = top + static_cast<int>(static_cast<float>(h) * a.zoom);
    a.pSurface->SetLineColor(RGB(53, 53, 53));
    a.pSurface->SetLineWidth(1);
    if (!p->m_strText.IsEmpty())
        DrawWidgetText(a, left + static_cast<int>(a.zoom * 20.0f),
                       top + static_cast<int>(a.zoom * static_cast<float>((h - th) / 2)));
    a.pSurface->DrawFrame(left, top, right, bottom);
    NoteExtent(a, left, top, right, bottom);
    if (!IsGrouped() && !a.bNoMarks)
        DrawNameLabel(a.pDoc, a.pSurface, left, right, top - 15, 12);
}

namespace {

// The check box and the radio button: the text after the tick box, the box
// and the outer frame.
void PaintChoice(CJQueryByFrame& f, ShapePaintArgs& a)
{
    CShapeJQuery* p = f.GetWidget();
    if (!p || !a.pSurface)
        return;
    const float z = a.zoom;
    int left, top;
    f.DrawOrigin(a, left, top);
    int tw, th;
    p->GetTextExtent(tw, th);
    a.pSurface->SetLineColor(RGB(53, 53, 53));
    a.pSurface->SetLineWidth(1);
    f.DrawWidgetText(a, left + static_cast<int>(z * (kJQueryMarginX + kJQueryBoxSize + kJQueryBoxGap)),
                  top + static_cast<int>(z * static_cast<float>((kJQueryBoxSize - th) / 2 + kJQueryMarginY)));
    const int bx = static_cast<int>(z * kJQueryMarginX), by = static_cast<int>(z * kJQueryMarginY);
    const int box = static_cast<int>(z * kJQueryBoxSize);
    a.pSurface->DrawFrame(left + bx, top + by, left + bx + box, top + by + box);
    const int right = left + static_cast<int>(z * f.GetWidgetWidth());
    const int bottom = top + static_cast<int>(z * f.GetWidgetHeight());
    a.pSurface->DrawFrame(left, top, right, bottom);
    NoteExtent(a, left, top, right, bottom);
    if (!f.IsGrouped() && !a.bNoMarks)
        f.DrawNameLabel(a.pDoc, a.pSurface, left, right, top - 15, 12);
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
    if (!a.bNoMarks)
        CSymbolByFrame::DrawNameLabelOf(m_pParent, a.pDoc, a.pSurface, left, right, y, 12);
}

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
    const int left = static_cast<int>(g.GetLeft() * a.zoom) + a.origin.x;
    const int top = static_cast<int>(g.GetTop() * a.zoom) + a.origin.y;
    const int right = left + static_cast<int>(g.GetWidgetWidth() * a.zoom) + 1;
    const int bottom = top + static_cast<int>(g.GetWidgetHeight() * a.zoom);
    a.pSurface->SetLineWidth(1);
    a.pSurface->FillRect(left, top, right - left, bottom - top, GetRValue(fill), GetGValue(fill), GetBValue(fill));
    a.pSurface->SetLineColor(line);
    a.pSurface->DrawFrame(left, top, right, bottom);
    if (bCells) {
        const int third = (right - left) / 3;
        a.pSurface->DrawFrame(left + third, top, right, bottom);
        a.pSurface->DrawFrame(left + 2 * third, top, right, bottom);
    }
    NoteExtent(a, left, top, right, bottom);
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
            ShapePaintArgs member = a;
            member.pDirty = nullptr;
            pMember->Paint(member);
        }
    }
    const int left = static_cast<int>(g.GetX() * a.zoom) + a.origin.x;
    const int top = static_cast<int>((g.GetY() + static_cast<float>(g.GetTopMargin())) * a.zoom) + a.origin.y;
    const BOOL bEmpty = g.GetMemberCount() == 0;
    const int right = bEmpty ? left + 100 : left + static_cast<int>(a.zoom * g.GetWidgetWidth());
    const int bottom = bEmpty ? top + 100 : top + static_cast<int>(a.zoom * g.GetWidgetHeight());
    a.pSurface->SetLineWidth(1);
    a.pSurface->SetLineColor(RGB(108, 108, 108));
    if (bOutline)
        ShapeByFrame::DrawRectOutline(a.pSurface, CRect(left, top, right, bottom), 0, RGB(150, 150, 150));
    else
        a.pSurface->DrawFrame(left, top, right, bottom);
    NoteExtent(a, left, top, right, bottom);
}

} // namespace

void CJQueryContainerShapeGroup::Paint(ShapePaintArgs& a)
{
    LayOut(m_fX, m_fY + static_cast<float>(m_TopMargin));
    PaintLaidOut(*this, a, TRUE);
    const int left = static_cast<int>(m_fX * a.zoom) + a.origin.x;
    const int top = static_cast<int>((m_fY + static_cast<float>(m_TopMargin)) * a.zoom) + a.origin.y;
    if (m_pParent && m_pParent->m_bVisible && a.pSurface)
        DrawLabel(a, left, left + static_cast<int>(a.zoom * GetWidgetWidth()), top - 15);
}

void CJQueryListViewShapeGroup::Paint(ShapePaintArgs& a)
{
    LayOut(m_fX, m_fY);
    PaintLaidOut(*this, a, FALSE);
    const int left = static_cast<int>(m_fX * a.zoom) + a.origin.x;
    const int top = static_cast<int>((m_fY + static_cast<float>(m_TopMargin)) * a.zoom) + a.origin.y;
    if (m_pParent && m_pParent->m_bVisible && a.pSurface)
        DrawLabel(a, left, left + static_cast<int>(a.zoom * GetWidgetWidth()), top - 15);
}
