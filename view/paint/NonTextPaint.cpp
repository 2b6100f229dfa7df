// Painting of the symbol instances of a drawing: the symbol's drawing under
// the instance's transform (with its drop shadow), the marks of its effects
// and the handles of the drawing's points.
#include "model/NonTextSymbol.h"

#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/VertexByFrame.h"
#include "view/DibSurface.h"
#include "view/paint/InstancePaint.h"

namespace {

// The master's own look, which the instance changes while the master paints
// for it and gives back after.
void GiveDrawingItsLook(ShapeByFrame& master, const QxDrawingLook& look)
{
    master.SetMasked(0);
    QxWearLook(master, look);
}

// One paint of the master for the instance: its arguments, the instance's
// position (the master's own is added to it) and the effects' offset, which
// each paint is given afresh.
struct DrawingPaint
{
    ShapeByFrame& master;
    const QxDrawingLook& look;
    ShapePaintArgs args;
    float x, y;
    float dx, dy;
};

void PaintDrawingOnce(DrawingPaint& mp)
{
    mp.args.fOffsetX = mp.dx;
    mp.args.fOffsetY = mp.dy;
    mp.master.Paint(mp.args);
}

// The drop shadow: the master all in the shadow's colour and transparency
// (a filled one without its border), moved by the shadow's offset.
void PaintDrawingShadow(DrawingPaint& mp, const CShapeParent& p)
{
    ShapeByFrame& master = mp.master;
    master.SetBodyColor(p.m_crShadow);
    master.SetBorderColor(p.m_crShadow);
    master.SetBodyTransparency(p.m_nShadowTransparency);
    master.SetBorderTransparency(p.m_nShadowTransparency);
    if (master.IsFilled())
        master.SetBorderThickness(0);
    master.SetXTranslate(mp.x + mp.look.x + p.m_nShadowX);
    master.SetYTranslate(mp.y + mp.look.y + p.m_nShadowY);
    const QxSetAsideFills fills = QxSetFillsAside(master);
    PaintDrawingOnce(mp);
    QxPutFillsBack(master, fills);
}

// The master itself in the instance's body colour and transparencies, with
// its own border, masked where the instance is.
void PaintDrawingBody(DrawingPaint& mp, COLORREF body, const QxTransparencies& t, BOOL bMasked)
{
    ShapeByFrame& master = mp.master;
    master.SetXTranslate(mp.x + mp.look.x);
    master.SetYTranslate(mp.y + mp.look.y);
    master.SetBodyColor(body);
    master.SetBorderColor(mp.look.crBorder);
    master.SetBodyTransparency(t.body);
    master.SetBorderTransparency(t.border);
    master.SetBorderThickness(mp.look.thickness.value_or(0));
    master.SetMasked(bMasked);
    PaintDrawingOnce(mp);
}

} // namespace

void CNonTextByFrame::Paint(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    if (p == nullptr || !p->m_bVisible)
        return;
    if (p->IsMask() && p->IsShowingMasking() && !a.bMaskPass)
        return;
    ShapeByFrame* pMaster = GetMaster();

    // The symbol's drawing goes under the caller's matrix, the effects' and
    // the instance's own.
    const QxEffectValues e = QxEffectsAtFrame(*this, *p, a, m_fX, m_fY, 0.0f, 0.0f);
    const QxMatrix22 m = QxInstanceMatrix(*this, QxEffectMatrix(a, e));
    float tx = e.x, ty = e.y;
    QxFoldTranslation(a, tx, ty);
    if (pMaster == nullptr)
        return;

    const QxDrawingLook look = QxLookOfDrawing(*pMaster);
    const QxTransparencies t =
        QxKeyFrameTransparencies(*p, m_nOccurrence, m_nBodyTransparency, look.nBorder, a);
    const BOOL bDrawn = pMaster->GetVertexCount() > 0;
    if (bDrawn) {
        DrawingPaint mp{*pMaster, look, QxInnerPaintArgs(a, a.zoom * e.zoom, 1.0f, m, tx, ty), tx, ty, e.dx, e.dy};
        // The drawing's bitmap fill lies where its outline does, the
        // instance's place taken in, also where the caller paints without
        // marks (a clip's content).
        mp.args.bNoMarks = 0;
        if (p->m_bShadow && !a.bMaskPass)
            PaintDrawingShadow(mp, *p);
        PaintDrawingBody(mp, m_crBody, t, HasMask());
    }
    GiveDrawingItsLook(*pMaster, look);

    if (bDrawn && a.pSurface != nullptr)
        QxPaintInstanceMarks(*this, *p, a, 0);
}

void CNonTextByFrame::PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                         COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    (void)pDoc;
    CShapeParent* p = m_pParent;
    ShapeByFrame* pMaster = GetMaster();
    if (pSurface == nullptr || p == nullptr || !p->m_bVisible || (p->IsMask() && p->IsShowingMasking())
        || pMaster == nullptr || pMaster->GetVertexCount() == 0 || bSkip)
        return;
    const float bx = static_cast<float>(static_cast<int>((pMaster->GetX() + m_fX) * zoom));
    const float by = static_cast<float>(static_cast<int>((pMaster->GetY() + m_fY) * zoom));
    if (IsLocked())
        crHandle = RGB(102, 102, 102);
    pSurface->SetLineWidth(1);
    pSurface->SetLineColor(crHandle);
    const COLORREF crRestart = RGB(102, 102, 204);
    const int h = GetHandleHalfSize();
    const BOOL bSelected = IsSelected();
    const BOOL bMarkers = bShowAll && m_bPointEditing;
    auto place = [&](float x, float y) {
        const float X = zoom * x, Y = zoom * y;
        return CPoint(static_cast<int>(origin.x + m_fScaleX * X + m_fRotateSkew1 * Y + bx + 0.5f),
                      static_cast<int>(origin.y + m_fRotateSkew0 * X + m_fScaleY * Y + by + 0.5f));
    };
    for (int i = 0; i < pMaster->GetVertexCount(); ++i) {
        CVertexByFrame* pv = pMaster->GetVertex(i);
        if (pv == nullptr)
            continue;
        const CPoint V = place(pv->GetX(), pv->GetY());
        if (bSelected || pv->IsFlagged()) {
            pSurface->SetLineColor(pv->IsRestart() ? crRestart : crHandle);
            pSurface->BlendRect(V.x - h, V.y - h, 2 * h + 1, 2 * h + 1, GetHandleRed(), GetHandleGreen(),
                                GetHandleBlue(), GetHandleAlpha());
            const RECT rc{V.x - h, V.y - h, V.x + h, V.y + h};
            pSurface->SetBorders(rc);
        } else if (bMarkers) {
            static const int ring[8][2] = {{-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}};
            for (const auto& d : ring)
                pSurface->SetPixel(V.x + d[0], V.y + d[1], crMarker);
        }
        if (!pv->IsCurve() || (i == 0 && !pMaster->IsClosed() && !pMaster->IsFilled()))
            continue;
        const BOOL bFlagged = pv->IsControlFlagged();
        const CPoint C = place(pv->GetControlX(), pv->GetYControl());
        if (bSelected || bFlagged) {
            pSurface->SetLineColor(crHandle);
            pSurface->DrawCutCornerFrame(C.x - h, C.y - h, C.x + h, C.y + h);
        } else if (bMarkers) {
            static const int small[8][2] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}};
            for (const auto& d : small)
                pSurface->SetPixel(C.x + d[0], C.y + d[1], crMarker);
        }
    }
}
