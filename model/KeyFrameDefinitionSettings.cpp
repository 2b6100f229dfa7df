// CKeyFrame: the dialog previews, the pickers and the colour table over the
// shapes of one key frame.
#include "model/KeyFrame.h"

#include "common/Globals.h"
#include "model/FillPreview.h"
#include "model/ShapeByFrame.h"
#include "model/ZivProject.h"

void CKeyFrame::ApplyFillPreview(CFillPreviewValues& dialog, BOOL* pGradientRefused)
{
    {
        const QxFillPreviewStep step(dialog, this);
        VisitShapes([&](ShapeByFrame* p) { p->ApplyFillPreview(dialog, pGradientRefused); });
    }
    dialog.m_bPreviewStarted = 1;
}

void CKeyFrame::RestoreFill()
{
    QxPlaceWaitingFills();
    VisitShapes([](ShapeByFrame* p) { p->RestoreFill(); });
}

void CKeyFrame::EndFillPreview()
{
    QxPlaceWaitingFills();
    VisitShapes([](ShapeByFrame* p) { p->EndFillPreview(); });
}

void CKeyFrame::ApplyBorderPreview(QxBorderPreviewValues& dialog)
{
    VisitShapes([&](ShapeByFrame* p) { p->ApplyBorderPreview(dialog); });
    dialog.bPreviewStarted = 1;
}

void CKeyFrame::RestoreBorder()
{
    VisitShapes([](ShapeByFrame* p) { p->RestoreBorder(); });
}

void CKeyFrame::ApplyShadowPreview(QxShadowPreviewValues& dialog)
{
    VisitShapes([&](ShapeByFrame* p) { p->ApplyShadowPreview(dialog); });
    dialog.bPreviewStarted = 1;
}

void CKeyFrame::RestoreShadow()
{
    VisitShapes([](ShapeByFrame* p) { p->RestoreShadow(); });
}

BOOL CKeyFrame::PickColourAt(CPoint point, CColourPickControl& control, const CDibSurface* pCanvas)
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->PickColourAt(point, control, pCanvas))
            return 1;
    }
    return 0;
}

BOOL CKeyFrame::PickGradientAt(CPoint point, CFillPreviewValues& dialog)
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->PickGradientAt(point, dialog))
            return 1;
    }
    return 0;
}

void CKeyFrame::CollectColourTable()
{
    if (CZivProject* pProject = QxGetProject())
        pProject->m_ColourTable.Clear();
    VisitShapes([](ShapeByFrame* p) { p->AddToColourTable(); });
}
