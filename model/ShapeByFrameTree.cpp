// ShapeByFrame: the objects tree's icons and the selection that goes with
// the tree. A per-frame shape's entry in the explorer's objects tree shows
// the icon of its kind (the entries themselves are made in
// app/ShapeTreeItems.cpp); the shape also notes and records the selection
// changes that a selection command made, and answers the segment hit tests
// of the selection tools.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "model/ModelHost.h"
#include "model/SelectionScope.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

namespace {

// The icons of the entries, (image, selected image) in the tree's image
// list, by the first kind test that holds.
struct TreeIcon
{
    BOOL (*test)(const ShapeByFrame&);
    int nImage;
    int nSelected;
};

BOOL IsButtonDefinition(const ShapeByFrame& s)
{
    return s.GetParentShape() && s.GetParentShape()->IsButton();
}

BOOL HasBitmapFill(const ShapeByFrame& s)
{
    const CShapeParent* p = s.GetParentShape();
    return p && (p->HasShapeBitmap() || p->GetShapeBitmap() != nullptr);
}

const TreeIcon kTreeIcons[] = {
    {IsButtonDefinition, 0, 0},
    {[](const ShapeByFrame& s) { return s.IsSwf(); }, 4, 4},
    {[](const ShapeByFrame& s) { return s.IsFlvSprite(); }, 5, 5},
    {[](const ShapeByFrame& s) { return s.IsGifSprite(); }, 5, 29},
    {[](const ShapeByFrame& s) { return s.IsImported3DSprite(); }, 5, 30},
    {[](const ShapeByFrame& s) { return s.IsTextField(); }, 6, 6},
    {[](const ShapeByFrame& s) { return s.IsText(); }, 1, 1},
    {[](const ShapeByFrame& s) { return s.IsScrollBar(); }, 15, 15},
    {[](const ShapeByFrame& s) { return s.IsPushButton(); }, 16, 16},
    {[](const ShapeByFrame& s) { return s.IsCheckBox(); }, 17, 17},
    {[](const ShapeByFrame& s) { return s.IsSlider(); }, 21, 21},
    {[](const ShapeByFrame& s) { return s.IsListBox(); }, 18, 18},
    {[](const ShapeByFrame& s) { return s.IsComboBox(); }, 19, 19},
    {[](const ShapeByFrame& s) { return s.IsScrollPane(); }, 20, 20},
    {[](const ShapeByFrame& s) { return s.IsSlideShow(); }, 22, 22},
    {[](const ShapeByFrame& s) { return s.IsMediaPlayer(); }, 23, 23},
    {[](const ShapeByFrame& s) { return s.IsColorPicker(); }, 24, 24},
    {[](const ShapeByFrame& s) { return s.IsDateChooser(); }, 25, 25},
    {[](const ShapeByFrame& s) { return s.IsKnob(); }, 26, 26},
    {[](const ShapeByFrame& s) { return s.IsRichTextEditor(); }, 27, 27},
    {[](const ShapeByFrame& s) { return s.IsSpectrumAnalyzer(); }, 28, 28},
    {[](const ShapeByFrame& s) { return s.IsMenu(); }, 31, 31},
    {[](const ShapeByFrame& s) { return s.IsTree(); }, 32, 32},
    {[](const ShapeByFrame& s) { return s.IsWindow(); }, 32, 32},
    {[](const ShapeByFrame& s) { return s.IsDiv(); }, 33, 33},
    {[](const ShapeByFrame& s) { return s.IsMovieClip(); }, 3, 3},
    {HasBitmapFill, 2, 2},
};

// The shorter list of InsertTreeItemUnder.
const TreeIcon kShortTreeIcons[] = {
    {IsButtonDefinition, 0, 0},
    {[](const ShapeByFrame& s) { return s.IsSwf(); }, 4, 4},
    {[](const ShapeByFrame& s) { return s.IsFlvSprite(); }, 5, 5},
    {[](const ShapeByFrame& s) { return s.IsGifSprite(); }, 5, 29},
    {[](const ShapeByFrame& s) { return s.IsImported3DSprite(); }, 5, 30},
    {[](const ShapeByFrame& s) { return s.IsMovieClip(); }, 3, 3},
    {[](const ShapeByFrame& s) { return s.IsTextField(); }, 6, 6},
    {[](const ShapeByFrame& s) { return s.IsText(); }, 1, 1},
    {HasBitmapFill, 2, 2},
};

constexpr int kPlainShapeIcon = 14;

template <size_t N>
void FindIcon(const TreeIcon (&icons)[N], const ShapeByFrame& shape, int& nImage, int& nSelected)
{
    for (const TreeIcon& icon : icons) {
        if (icon.test(shape)) {
            nImage = icon.nImage;
            nSelected = icon.nSelected;
            return;
        }
    }
    nImage = nSelected = kPlainShapeIcon;
}

} // namespace

void ShapeByFrame::GetTreeImages(int& nImage, int& nSelectedImage, BOOL bShortList) const
{
    if (bShortList)
        FindIcon(kShortTreeIcons, *this, nImage, nSelectedImage);
    else
        FindIcon(kTreeIcons, *this, nImage, nSelectedImage);
}

void ShapeByFrame::NoteSelectionChange(BOOL bWithVertices)
{
    if (m_bSelected && m_pParent && !m_pParent->m_bSelectedAll)
        m_pParent->m_bSelectionChanged = 1;
    if (!bWithVertices)
        return;
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        CVertexParent* pIdentity = pVertex ? pVertex->GetVertexParent() : nullptr;
        if (!pIdentity)
            continue;
        if (pVertex->IsFlagged() && !pIdentity->m_bFlagged)
            pIdentity->m_bPendingSelect = 1;
        if (pVertex->IsControlFlagged() && !pIdentity->m_bControlFlagged)
            pIdentity->m_bPendingControlSelect = 1;
    }
}

BOOL ShapeByFrame::RecordSelectionChanges(BOOL bVertices)
{
    const int nScope = QxModelHost().SelectionScope();
    BOOL bRecorded = 0;
    if (bVertices) {
        for (int i = 0; i < GetVertexCount(); ++i) {
            CVertexByFrame* pVertex = GetVertex(i);
            CVertexParent* pIdentity = pVertex ? pVertex->GetVertexParent() : nullptr;
            if (!pIdentity)
                continue;
            if (pIdentity->m_bPendingSelect) {
                QxSelectVertexInScope(pVertex, nScope);
                bRecorded = 1;
            }
            if (pIdentity->m_bPendingControlSelect) {
                QxSelectControlInScope(pVertex, nScope);
                bRecorded = 1;
            }
        }
        return bRecorded;
    }
    if (m_pParent && m_pParent->m_bSelectionChanged) {
        QxSelectShapeInScope(this, nScope);
        bRecorded = 1;
    }
    return bRecorded;
}

BOOL ShapeByFrame::HitsSegment(CPoint point)
{
    // While points are edited on selected shapes only, the others are not hit.
    if (!IsSelected() && QxPointEdit().bSelectedShapesOnly)
        return 0;
    const QxMainWindowState& view = QxMainWindow();
    return HitSegment(point, CPoint(view.nOriginX, view.nOriginY), view.fZoom) >= 0;
}

BOOL ShapeByFrame::HitsLineSegment(CPoint point)
{
    if (!IsSelected() && QxPointEdit().bSelectedShapesOnly)
        return 0;
    const QxMainWindowState& view = QxMainWindow();
    const int nSegment = HitSegment(point, CPoint(view.nOriginX, view.nOriginY), view.fZoom);
    const int nCount = GetVertexCount();
    if (nSegment < 0 || nCount <= 0)
        return 0;
    CVertexByFrame* pEnd = GetVertex(nSegment % nCount);
    return pEnd && !pEnd->IsCurve();
}

BOOL ShapeByFrame::HasInstanceName() const
{
    // The objects that scripts address by name.
    const CShapeParent* p = GetParentShape();
    return IsMovieClip() || IsButton() || (p && p->IsButton()) || IsTextField() || IsComponent() || IsSwf() ||
           IsFlvSprite() || IsDiv() || IsJQuery();
}
