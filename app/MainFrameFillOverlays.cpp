// Transforms > Rotate/Shift Gradient Fill, Scale Gradient Fill, Scale Image
// Fill, Rotate Image Fill and Shift Image Fill: each puts its fill overlay
// (tools/FillOverlays.h) over the one selected object with a gradient or an
// image fill. The commands are offered only for exactly one such object,
// and they start nothing while points are selected.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "tools/Overlay.h"

namespace {

constexpr UINT kRotateShiftGradientFill = 32950, kScaleGradientFill = 33018, kScaleImageFill = 643,
               kRotateImageFill = 32999, kShiftImageFill = 33000;

BOOL IsGradientCommand(UINT nID)
{
    return nID == kRotateShiftGradientFill || nID == kScaleGradientFill;
}

// Whether the selection of the key frame is exactly one object with the
// fill the command works on (a group counts its selected members).
BOOL HoldsOneSelectedFill(const CKeyFrame* pFrame, BOOL bGradient)
{
    int nCount = 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        const BOOL bAll = bGradient ? pShape->CountSelectedGradients(&nCount) : pShape->CountSelectedBitmapFills(&nCount);
        if (!bAll)
            return 0;
    }
    return nCount == 1;
}

// The gradient of the first selected, editable object that has one (a
// group answers with its first such member), or null.
const CGradient* FirstSelectedGradient(const CKeyFrame* pFrame)
{
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            if (ShapeByFrame* pFound = pShape->GetIfSelectedWithGradient())
                return pFound->GetGradient();
    return nullptr;
}

} // namespace

void CMainFrame::MapFillOverlayCommands()
{
    for (UINT nID : {kRotateShiftGradientFill, kScaleGradientFill, kScaleImageFill, kRotateImageFill, kShiftImageFill}) {
        MapCommand(nID, [this, nID] { StartFillOverlay(nID); });
        MapUpdate(nID, [this, nID](CCmdUI* pCmdUI) { OnUpdateFillOverlay(nID, pCmdUI); });
    }
}

void CMainFrame::StartFillOverlay(UINT nID)
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    // The box is always the selected objects'. Without one (nothing
    // selected, or a single line) nothing starts and the current tool stays.
    CRect rc(0, 0, 0, 0);
    if (!pFrame || !pFrame->GetSelectionBounds(rc, m_ptMovieOrigin, m_fZoom) || rc.Width() <= 0 || rc.Height() <= 0)
        return;
    EndCurrentMode(1, 1);
    // The first change of a fill drawn as a symbol instance asks whether
    // every instance changes.
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    // The fills belong to the objects: selected points stop the command.
    if (m_bPointsSelected)
        return;
    // The scale overlays need the one fill their entries are offered for,
    // whoever posted the command.
    if ((nID == kScaleGradientFill || nID == kScaleImageFill) &&
        (m_bBonesMode || !HoldsOneSelectedFill(pFrame, IsGradientCommand(nID))))
        return;
    const CGradient* pGradient = nullptr;
    if (nID == kRotateShiftGradientFill) {
        pGradient = FirstSelectedGradient(pFrame);
        if (!pGradient)
            return;
    }
    m_pDrawingShape = nullptr;
    m_nCurrentTool = m_nCurrentOverlay = static_cast<int>(nID);
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    if (COverlay* pOverlay = FindOverlay(nID)) {
        if (pGradient)
            pOverlay->SetFillCentre(pGradient->m_fTranslateX, pGradient->m_fTranslateY);
        pOverlay->SetBounds(rc);
    }
    InvalidateView(TRUE);
    PublishCanvasState();
}

void CMainFrame::OnUpdateFillOverlay(UINT nID, CCmdUI* pCmdUI)
{
    BOOL bEnable = m_bObjectsSelected && !m_bPlaying;
    if (bEnable && (nID == kScaleGradientFill || nID == kScaleImageFill))
        bEnable = !m_bBonesMode;
    if (bEnable) {
        CZivDoc* pDoc = GetDocument();
        const CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        bEnable = pFrame && HoldsOneSelectedFill(pFrame, IsGradientCommand(nID));
    }
    pCmdUI->Enable(bEnable);
}
