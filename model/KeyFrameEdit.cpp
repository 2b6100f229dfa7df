// Key-frame edits over the shapes of its current version: transforms made
// from the previous version's shapes, property changes of the selection,
// point deletion, text conversion and the upkeep passed to every shape.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

namespace {

// Calls fn(shape, reference) for every shape of the current version that
// has a reference in the previous version; nothing without one.
template <typename Fn>
void ForEachWithReference(CKeyFrame* pFrame, Fn fn)
{
    CModifiedFrame* pPrevious = pFrame->GetPreviousMod();
    if (pPrevious == nullptr)
        return;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        ShapeByFrame* pReference = pPrevious->GetShape(i);
        if (pShape && pReference)
            fn(pShape, pReference);
    }
}

template <typename Fn>
void ForEachShape(const CKeyFrame* pFrame, Fn fn)
{
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            fn(pShape);
    }
}

template <typename Fn>
void ForEachShapeReversed(const CKeyFrame* pFrame, Fn fn)
{
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            fn(pShape);
    }
}

// Before an edit that may reach a symbol's drawing: every symbol may be
// changed once again.
void ResetSymbolMarks(const CKeyFrame* pFrame)
{
    ForEachShape(pFrame, [](ShapeByFrame* pShape) { pShape->ResetSymbolChangeMark(); });
}

} // namespace

// ---------------------------------------------------------------------------
// Selection queries

BOOL CKeyFrame::StoreSelectedPositions()
{
    BOOL bAny = 0;
    ForEachShape(this, [&](ShapeByFrame* pShape) {
        if (pShape->StoreDragStart())
            bAny = 1;
    });
    return bAny;
}

BOOL CKeyFrame::HasSingleSelection() const
{
    int flag = 0;
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->UpdateSingleSelectionFlag(&flag); });
    return flag == 1;
}

// ---------------------------------------------------------------------------
// Moves and transforms relative to the previous version

void CKeyFrame::MoveSelectionTo(float a, float b, float px, float py)
{
    const QxMainWindowState& window = QxMainWindow();
    float l = 0.0f, t = 0.0f, r = 0.0f, bottom = 0.0f;
    if (window.fZoom == 0.0f
        || !GetSelectionBoundsF(l, t, r, bottom, CPoint(window.nOriginX, window.nOriginY), window.fZoom))
        return;
    MoveSelection(a + (px - l) / window.fZoom, b + (py - t) / window.fZoom);
}

void CKeyFrame::MoveSelectedPointsTo(float a, float b, float px, float py)
{
    const QxMainWindowState& window = QxMainWindow();
    float l = 0.0f, t = 0.0f, r = 0.0f, bottom = 0.0f;
    if (window.fZoom == 0.0f
        || !GetSelectedPointsBoundsF(l, t, r, bottom, CPoint(window.nOriginX, window.nOriginY), window.fZoom))
        return;
    MoveSelectedPoints(a + (px - l) / window.fZoom, b + (py - t) / window.fZoom);
}

void CKeyFrame::MoveSelectedPoints(float dx, float dy)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->MovePointsFromReference(pReference, dx, dy);
    });
    SetChanged();
}

void CKeyFrame::DragFlaggedVertices(float dx, float dy)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->MoveFlaggedVerticesFrom(pReference, dx, dy);
    });
    SetChanged();
}

void CKeyFrame::DragFlaggedVerticesInView(int dx, int dy, float zoom)
{
    if (zoom == 0.0f)
        return;
    DragFlaggedVertices(static_cast<float>(dx) / zoom, static_cast<float>(dy) / zoom);
}

void CKeyFrame::MoveSelectedPointsByPixels(int dx, int dy, float zoom)
{
    if (zoom == 0.0f)
        return;
    MoveSelectedPoints(static_cast<float>(dx) / zoom, static_cast<float>(dy) / zoom);
}

void CKeyFrame::MoveSelectedBonePoints(int dx, int dy, float zoom)
{
    if (zoom == 0.0f)
        return;
    const float mx = static_cast<float>(dx) / zoom;
    const float my = static_cast<float>(dy) / zoom;
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->MoveBonePointsFromReference(pReference, mx, my);
    });
    SetChanged();
}

void CKeyFrame::ScaleSelection(float a, float b, float c, float d, float e, float f, float g, float h)
{
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->ScaleFromReference(pReference, a, b, c, d, e, f, g, h);
    });
    SetChanged();
}

void CKeyFrame::ScaleSelectionGradients(float a, float b, float c, float d, float e, float f, float g, float h)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->ScaleGradientFromReference(pReference, a, b, c, d, e, f, g, h);
    });
    SetChanged();
}

void CKeyFrame::ScaleSelectionBitmapFills(float a, float b, float c, float d, float e, float f, float g, float h)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->ScaleBitmapFillFromReference(pReference, a, b, c, d, e, f, g, h);
    });
    SetChanged();
}

void CKeyFrame::SlantSelection(float a, float b, float c, float d, float e, float f, float g, float h)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->SlantFromReference(pReference, a, b, c, d, e, f, g, h);
    });
    SetChanged();
}

void CKeyFrame::SquishSelection(float a, float b, float c, float d, float e, float f, float g, float h)
{
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->SquishFromReference(pReference, a, b, c, d, e, f, g, h);
    });
    SetChanged();
}

void CKeyFrame::PerspectiveSelection(float a, float b, float c, float d, float e, float f, float g, float h,
                                     float l, float m)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->PerspectiveFromReference(pReference, a, b, c, d, e, f, g, h, l, m);
    });
    SetChanged();
}

void CKeyFrame::ReshapeSelectionGradients(float l, float r, float t, float b, double sine, double cosine, float fx,
                                          float fy)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->ReshapeGradientFromReference(pReference, l, r, t, b, sine, cosine, fx, fy);
    });
    SetChanged();
}

void CKeyFrame::RotateSelectionBitmapFills(float l, float r, float t, float b, double sine, double cosine,
                                           float fx, float fy)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->RotateBitmapFillFromReference(pReference, l, r, t, b, sine, cosine, fx, fy);
    });
    SetChanged();
}

void CKeyFrame::ShiftSelectionBitmapFills(float dx, float dy)
{
    ResetSymbolMarks(this);
    ForEachWithReference(this, [&](ShapeByFrame* pShape, ShapeByFrame* pReference) {
        pShape->ShiftBitmapFillFromReference(pReference, dx, dy);
    });
    SetChanged();
}

// ---------------------------------------------------------------------------
// Properties of the selection

void CKeyFrame::SetSelectionBodyColor()
{
    BOOL bFlag = 0;
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->PrepareFillColorChange(&bFlag); });
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->ApplyCurrentFillColor(bFlag); });
    SetChanged();
}

void CKeyFrame::SetSelectionGradientFill(const CGradient* pGradient)
{
    ResetSymbolMarks(this);
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->SetGradientFill(pGradient); });
    SetChanged();
}

int CKeyFrame::SetSelectionBitmapFill(int bitmapIndex, float scaleX, float scaleY, float skew0, float skew1,
                                      float offsetX, float offsetY)
{
    CZivProject* pDoc = QxGetProject();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    CShapeBitmap* pBitmap = pMovie ? pMovie->GetShapeBitmap(bitmapIndex) : nullptr;
    ResetSymbolMarks(this);
    int result = 0;
    ForEachShape(this, [&](ShapeByFrame* pShape) {
        result = pShape->SetBitmapFill(pBitmap, scaleX, scaleY, skew0, skew1, offsetX, offsetY);
    });
    SetChanged();
    return result;
}

void CKeyFrame::SetSelectionFillColor()
{
    ResetSymbolMarks(this);
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->TurnFillOn(); });
    SetChanged();
}

void CKeyFrame::SetSelectionFillTransparent()
{
    ResetSymbolMarks(this);
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->TurnFillOff(); });
    SetChanged();
}

void CKeyFrame::SetSelectionBorderColor()
{
    ResetSymbolMarks(this);
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->ApplyCurrentBorderColor(); });
    SetChanged();
}

void CKeyFrame::SetSelectionBorderThickness()
{
    ResetSymbolMarks(this);
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->ApplyCurrentBorderWidth(); });
    SetChanged();
}

void CKeyFrame::SetSelectionBorderStyle()
{
    ResetSymbolMarks(this);
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->ApplyCurrentBorderStyle(); });
    SetChanged();
}

void CKeyFrame::SetSelectionDropShadow(BYTE bOn, int x, int y, COLORREF color, int transparency)
{
    ResetSymbolMarks(this);
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->SetDropShadow(bOn, x, y, color, transparency); });
    SetChanged();
}

// ---------------------------------------------------------------------------
// Deleting points and converting text

void CKeyFrame::DeleteSelectedPoints(BOOL* pWarned)
{
    if (GetShapeCount() == 0)
        return;
    BOOL bAllDeleted = 1;
    ResetSymbolMarks(this);
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->DeleteFlaggedVertices(&bAllDeleted); });
    ResetSymbolMarks(this);
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->ToggleFlaggedVertexKinds(); });
    SetChanged();
    if (!bAllDeleted && pWarned && !*pWarned) {
        QxRunReport().Tell(QxLoadText(2180), MB_OK, ReportSeverity::kWarning);
        *pWarned = 1;
    }
}

namespace {

// Asks each shape, from the last, to convert itself into the frame; a shape
// that did is forgotten, removed and deleted.
template <typename Fn>
void ConvertShapes(CKeyFrame* pFrame, UINT label, Fn convert)
{
    if (pFrame->GetShapeCount() == 0)
        return;
    pFrame->NewModFrame(0, QxLoadText(label), 0);
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && convert(pShape)) {
            pFrame->ForgetShape(pShape);
            pFrame->RemoveShape(pShape);
            delete pShape;
        }
    }
}

} // namespace

void CKeyFrame::BreakTextIntoCharacters()
{
    ConvertShapes(this, 2437, [this](ShapeByFrame* pShape) { return pShape->BreakIntoCharacters(this); });
}

void CKeyFrame::ConvertTextToShapes()
{
    ConvertShapes(this, 2438, [this](ShapeByFrame* pShape) { return pShape->ConvertToShapes(this); });
}

// ---------------------------------------------------------------------------
// Upkeep passed to every shape

void CKeyFrame::SelectPointAt(float x, float y)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->SelectPointAt(x, y))
            return;
    }
}

void CKeyFrame::PropagateShapeSelection()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->PropagateSelection(); });
    ReportSelectedSymbolTransform(QxMainWindow());
}

void CKeyFrame::PropagateVertexSelection()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->PropagateVertexSelection(); });
}

void CKeyFrame::UnselectSymbolShapes()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->UnselectInstance(); });
}

void CKeyFrame::UnselectSymbolPoints()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->UnselectInstancePoints(); });
}

void CKeyFrame::ResetFlaggedVertices()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->ResetFlaggedVertices(); });
}

void CKeyFrame::ApplyFlaggedVertices()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->ApplyFlaggedVertices(); });
}

void CKeyFrame::ReportSelectedSymbolTransform(QxMainWindowState& window) const
{
    if (const ShapeByFrame* pSymbol = GetSingleSelectedSymbol()) {
        window.bHasSelectedSymbol = 1;
        window.fSymbolMatrix[0] = pSymbol->GetMatrixA();
        window.fSymbolMatrix[1] = pSymbol->GetMatrixB();
        window.fSymbolMatrix[2] = pSymbol->GetMatrixC();
        window.fSymbolMatrix[3] = pSymbol->GetMatrixD();
        return;
    }
    window.bHasSelectedSymbol = 0;
    for (float& value : window.fSymbolMatrix)
        value = 0.0f;
}

void CKeyFrame::UnselectBonePoints()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->UnselectBonePoints(); });
}

// The canvas's footprint grid is the window's (UpdateFootprints with the
// grid is painted in view/paint/KeyFramePaint.cpp).
void CKeyFrame::UpdateFootprints()
{
    QxModelHost().UpdateCanvasFootprints(this);
}

void CKeyFrame::SetSoundMarks(CSwfSound* pSound)
{
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->SetSoundMark(pSound); });
}

void CKeyFrame::SetSkeletonMarks(BOOL bMark)
{
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->SetSkeletonMarks(bMark); });
}

void CKeyFrame::PrepareTweenLinks(CZivProjectFile* pDoc, int ignored, BOOL bSkip)
{
    (void)ignored;
    if (bSkip)
        return;
    ForEachShapeReversed(this, [](ShapeByFrame* pShape) { pShape->ClearTweenLink(); });
    ForEachShapeReversed(this, [&](ShapeByFrame* pShape) { pShape->LinkTween(pDoc, this); });
}

void CKeyFrame::UpdateSkeletons1()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->SkeletonUpdate1(); });
}

void CKeyFrame::UpdateSkeletons2()
{
    ForEachShape(this, [](ShapeByFrame* pShape) { pShape->SkeletonUpdate2(); });
}

void CKeyFrame::ForgetShape(ShapeByFrame* pShape)
{
    // The shape keeps its own skeleton: it may live on elsewhere (in a
    // group, a symbol) with its bindings.
    ForEachShape(this, [&](ShapeByFrame* pOther) {
        if (pOther != pShape)
            pOther->ForgetShapeInSkeleton(pShape);
    });
}

void CKeyFrame::ForgetSkeletonItem(CObject* pItem)
{
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->SkeletonForget(pItem); });
}

void CKeyFrame::UpdateSkeletonItem(CObject* pA, CObject* pB)
{
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->SkeletonUpdate3(pA, pB); });
}

void CKeyFrame::RemoveOwnMappingsOfShape(const ShapeByFrame* pShape)
{
    ForEachShape(this, [&](ShapeByFrame* p) { p->RemoveOwnMappingsOfShape(pShape); });
}

void CKeyFrame::ReleaseVertexBindings(const CVertexByFrame* pVertex)
{
    ForEachShape(this, [&](ShapeByFrame* p) { p->ReleaseVertexBinding(pVertex); });
}

void CKeyFrame::ReplaceMappedVertex(const CVertexByFrame* pOld, CVertexByFrame* pNew)
{
    ForEachShape(this, [&](ShapeByFrame* p) { p->ReplaceMappedVertex(pOld, pNew); });
}

// ---------------------------------------------------------------------------
// Versions over every shape of every version

void CKeyFrame::ApplyToShapesIfAny(const CString& label)
{
    BOOL bAny = 0;
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->ClearSymbolMarkIfInstance(&bAny); });
    if (!bAny)
        return;
    ForEachShape(this, [&](ShapeByFrame* pShape) { pShape->NewSymbolVersion(label); });
    ResetSymbolMarks(this);
}

void CKeyFrame::SyncVerticesInAllVersions(CShapeParent* pParent, int argument)
{
    for (int m = 0; m < m_Mods.GetSize(); ++m) {
        CModifiedFrame* pMod = m_Mods[m];
        for (int i = 0; i < pMod->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pMod->GetShape(i))
                pShape->SyncVerticesWithParent(pParent, argument);
        }
    }
}
