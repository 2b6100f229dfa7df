/*
 * Turns a mouse drag into a new rectangle, rounded rectangle, square, star or polygon in the
 * current key frame. A press stores a snapped anchor on the main frame, moves redraw a transient
 * band from it, and the release takes both corners back from there. The release then asks the
 * concrete tool's BuildOutline for vertices, creates the shape with its definition, fills in the
 * vertices and hands the result to the key frame. The concrete tools differ mainly in their
 * outline and in whether the corner is forced square. The drag flag, anchor and last corner live
 * on the main frame, so a press must come before any move or release counts.
 */
#include "tools/PrimitiveShapeTool.h"

#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphHolder.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(PrimitiveShapeTool, CDrawTool)
IMPLEMENT_DYNAMIC(DrawRectangleTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawRoundedRectangleTool, DrawRectangleTool)
IMPLEMENT_DYNAMIC(SquareBoxTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawSquareTool, SquareBoxTool)
IMPLEMENT_DYNAMIC(DrawStarTool, SquareBoxTool)
IMPLEMENT_DYNAMIC(DrawPolygonTool, SquareBoxTool)

namespace {

constexpr UINT kSelectObjectsTool = 32882;
constexpr UINT kSquareTool = 32780;
// The palettes' button that carries the rectangle-family tools.
constexpr UINT kShapeButton = 1462;
// The picture of the square on the palettes' tool strips.
constexpr int kSquareCell = 8;

// The ellipse inscribed in the box as a closed polyline, for the band.
std::vector<CPoint> EllipseBand(const CRect& box)
{
    // The first point is not repeated at the end. For a box from (0,0) to (100,50) the centre is
    // (50,25): step 0 gives (100,25), step 12 gives (50,50). Halving in floating point keeps the
    // centre of an odd-sized box between two pixels until the final rounding.
    constexpr int kSteps = 48;
    std::vector<CPoint> points;
    points.reserve(kSteps);
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    for (int k = 0; k < kSteps; ++k) {
        const double a = 2.0 * 3.14159265358979 * k / kSteps;
        points.push_back(CPoint(static_cast<int>(std::lround(cx + rx * std::cos(a))),
                                static_cast<int>(std::lround(cy + ry * std::sin(a)))));
    }
    return points;
}

} // namespace

// ---------------------------------------------------------------------------
// The drag

void PrimitiveShapeTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    f->ResetDrawBounds();
    ClearTransient();
    // Only the anchor is snapped; the corner follows the pointer.
    CPoint p = point;
    // The order matters: the grid is applied to canvas coordinates, so the point has to be
    // converted first.
    ToCanvas(p);
    SnapToGrid(p);
    f->m_ptDragStart = p;
    // Starting at the anchor means a release that comes before any move finds a defined corner for
    // Corner::Band, not one left from an earlier drag.
    f->m_ptLastDrag = p;
    f->m_bDragging = 1;
}

// Redraws the band for the current pointer position. Does nothing unless a press has started a
// drag and the left button is still down.
void PrimitiveShapeTool::TrackBox(UINT nFlags, CPoint point, BOOL bSquare, BOOL bEllipse)
{
    CMainFrame* f = m_pMainFrame;
    if (!f || !f->m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    ToCanvas(point);
    const CPoint anchor = f->m_ptDragStart;
    // The same helper squares the corner again in EndBox, so the finished shape matches the band
    // the user saw.
    const CPoint corner = bSquare ? QxSquareCorner(anchor, point) : point;
    const CRect box = QxOrderedBox(anchor, corner);
    if (bEllipse)
        SetTransientPath(EllipseBand(box), 1);
    else
        SetTransientRect(box);
    SetDrawBounds(anchor, corner);
    // Keeps the corner after squaring, not the raw pointer; Corner::Band hands exactly this point
    // back on release.
    f->m_ptLastDrag = corner;
}

// Ends the drag like EndBox but answers the box in movie units, ordered whichever way the user
// dragged. With origin (10,10) and zoom 2, a drag from (110,70) to (50,30) gives left 20, top 10,
// width 30, height 20, so the box is (20,10,50,30). A zoom of zero or less fails before the
// divisions.
BOOL PrimitiveShapeTool::EndModelBox(CPoint point, CRect& box)
{
    CMainFrame* f = m_pMainFrame;
    CPoint anchor, end;
    if (!EndBox(point, Corner::Free, anchor, end))
        return 0;
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetCurrentMovie() || f->m_fZoom <= 0.0f)
        return 0;
    const float zoom = f->m_fZoom;
    const CPoint origin = f->m_ptMovieOrigin;
    const float left = static_cast<float>(std::min(anchor.x, end.x) - origin.x) / zoom;
    const float top = static_cast<float>(std::min(anchor.y, end.y) - origin.y) / zoom;
    const float width = static_cast<float>(std::abs(end.x - anchor.x)) / zoom;
    const float height = static_cast<float>(std::abs(end.y - anchor.y)) / zoom;
    // The right and bottom edges are summed before they are truncated, so the fractions of
    // position and size add up: left 1.5 and width 1.5 give 1 to 3, not 1 to 2.
    box = CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                static_cast<int>(top + height));
    return 1;
}

// Closes the drag and reports its two corners in canvas units. Answers 0, leaving nothing to draw,
// when the release is to be ignored, no drag is running or the pointer hardly moved. The flag and
// the band are cleared before the distance test, so a mere click also ends the drag.
BOOL PrimitiveShapeTool::EndBox(CPoint point, Corner corner, CPoint& anchor, CPoint& end)
{
    CMainFrame* f = m_pMainFrame;
    // The flag swallows one release only and is reset here, so the next one counts again.
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return 0;
    }
    if (!f || !f->m_bDragging)
        return 0;
    f->m_bDragging = 0;
    ClearTransient();

    ToCanvas(point);
    anchor = f->m_ptDragStart;
    // Measured on the raw pointer, before any squaring. From (100,100), a release at (101,99) is a
    // click and draws nothing; one at (102,100) passes, although the box then has no height.
    if (std::abs(anchor.x - point.x) <= 1 && std::abs(anchor.y - point.y) <= 1)
        return 0;
    end = point;
    if (corner == Corner::Square)
        end = QxSquareCorner(anchor, point);
    else if (corner == Corner::Band)
        end = f->m_ptLastDrag;
    return 1;
}

void PrimitiveShapeTool::ReleaseBox(CPoint point, Corner corner)
{
    CMainFrame* f = m_pMainFrame;
    CPoint anchor, end;
    if (!EndBox(point, corner, anchor, end))
        return;

    NewOutline outline;
    // Built before any document object exists, so a refused or empty outline leaves nothing to
    // clean up.
    if (!BuildOutline(anchor, end, outline) || outline.empty())
        return;
    // For a symbol these are two objects: pShape is the drawing that receives the vertices,
    // pInserted the instance that goes into the key frame. For a plain shape both point to the
    // same object.
    ShapeByFrame* pInserted = nullptr;
    NSidedByFrame* pShape = CreateNewShape(f, 1, 1, &pInserted);
    if (!pShape || !pInserted)
        return;
    AddOutlineVertices(pShape, outline, f->m_ptMovieOrigin, f->m_fZoom);
    AdjustNewShape(pShape, anchor, end);
    // A symbol's drawing starts at its own origin; the instance carries the
    // position.
    pShape->MoveOutlineToOrigin(pInserted);
    FinishNewShape(this, pInserted, TRUE);
}

// Makes nTool current and puts its picture on the first palette that has the shape button and does
// not show this tool there already. At most one palette is changed per call.
void PrimitiveShapeTool::HandOverTo(UINT nTool, int nCell)
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    f->m_nCurrentTool = static_cast<int>(nTool);
    for (CToolsDlgBase* pPalette : {f->m_pToolsA, f->m_pToolsC, f->m_pToolsM, f->m_pToolsJ}) {
        if (!pPalette || !pPalette->GetButton(kShapeButton) || pPalette->GetButtonCommand(kShapeButton) == nTool)
            continue;
        pPalette->SetButtonImage(kShapeButton, nCell, nTool);
        break;
    }
}

// ---------------------------------------------------------------------------
// The new shape

NSidedByFrame* PrimitiveShapeTool::CreateNewShape(CMainFrame* pFrame, BOOL bClosed, BOOL bFilled,
                                                  ShapeByFrame** ppInserted)
{
    // Creates the shape without vertices and registers its definitions in the document, but does
    // not put it into a key frame. The caller must pass *ppInserted on to FinishNewShape; it stays
    // null on failure.
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (ppInserted)
        *ppInserted = nullptr;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    const CZivApp* pApp = QxGetZivApp();
    // Drawn as a symbol while the switch is on, except in a button's state
    // movie; a caller that cannot take the symbol's instance gets the plain
    // form.
    const BOOL bSymbol = ppInserted && pApp && pApp->m_bDrawSymbolsEffective && !pDoc->IsButtonMovie();
    NSidedByFrame* pShape = nullptr;
    // A symbol is built from the inside out: glyph definition, glyph, holder around the glyph,
    // symbol definition around the holder, then the instance. Each constructor needs the object
    // made before it.
    if (bSymbol) {
        CString glyphName;
        pDoc->GetNewSpriteName(glyphName);
        auto* pGlyphParent = new CNonTextGlyphParent(glyphName, bClosed);
        pGlyphParent->AssignNextLevelIn(pMovie);
        pDoc->AddSpriteParent(pGlyphParent);
        pShape = new CNonTextGlyph(pGlyphParent, pFrame->m_crFillColor, pFrame->m_nBorderWidth,
                                   pFrame->m_crBorderColor, bFilled);
        auto* pHolder = new CGlyphHolder;
        pDoc->AddGlyphHolder(pHolder);
        pHolder->SetShape(pShape);
        CString name;
        pDoc->GetNewShapeName(name);
        auto* pSymbol = new CShapeNonText(name, pHolder);
        pSymbol->AssignNextLevelIn(pMovie);
        pDoc->AddShapeParent(pSymbol);
        auto* pInstance = new CNonTextByFrame(pSymbol, pFrame->m_crFillColor, pFrame->m_nBorderWidth,
                                              pFrame->m_crBorderColor, bFilled);
        pInstance->SetBodyTransparency(pFrame->m_nFillTransparency);
        *ppInserted = pInstance;
    } else {
        CString name;
        pDoc->GetNewShapeName(name);
        NSidedShape* pDefinition = new NSidedShape(name, bClosed);
        pDefinition->AssignNextLevelIn(pMovie);
        pDoc->AddShapeParent(pDefinition);
        pShape = new NSidedByFrame(pDefinition, pFrame->m_crFillColor, pFrame->m_nBorderWidth,
                                   pFrame->m_crBorderColor, bFilled);
        if (ppInserted)
            *ppInserted = pShape;
    }
    // Applies to the drawing in both forms; a symbol's instance got its own body transparency
    // above.
    pShape->SetBodyTransparency(pFrame->m_nFillTransparency);
    pShape->SetBorderTransparency(pFrame->m_nBorderTransparency);
    pShape->SetBorderScale(pFrame->m_fBorderWidthScale);
    return pShape;
}

// Appends the outline in order, since successive vertices form the segments. Coordinates stay in
// canvas units here; origin and zoom go along for the conversion, which is why a zoom of zero or
// less adds nothing.
void PrimitiveShapeTool::AddOutlineVertices(ShapeWVByFrame* pShape, const NewOutline& outline, CPoint origin,
                                            float zoom)
{
    if (!pShape || zoom <= 0.0f)
        return;
    for (const NewOutlineVertex& v : outline) {
        if (v.bCurve)
            pShape->AddCurveVertexAtCoords(v.x, v.y, v.cx, v.cy, origin, zoom, 0);
        else
            pShape->AddLineVertexAtCoords(v.x, v.y, origin, zoom, 0);
    }
}

// Puts the finished shape into the current key frame, selects it alone and usually returns to the
// selection tool. Without a key frame the shape is discarded, so the caller must not use pShape
// after a 0.
BOOL PrimitiveShapeTool::FinishNewShape(CDrawTool* pTool, ShapeByFrame* pShape, BOOL bKeepSelected)
{
    CMainFrame* f = pTool ? pTool->GetMainFrame() : nullptr;
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    if (!pKeyFrame) {
        DiscardNewShape(f, pShape);
        return 0;
    }
    if (!pTool->AddNewShape(pKeyFrame, pShape))
        return 0;
    f->RefreshListWindows(0);
    pKeyFrame->SelectOnly(pShape);
    f->UpdateSelectionState();
    if (CZivView* pView = f->GetView())
        pView->Invalidate(TRUE);
    const CZivApp* pApp = QxGetZivApp();
    // With bDrawModeAfter set the drawing tool stays active, so several shapes can be drawn in a
    // row.
    if (!(pApp && pApp->bDrawModeAfter)) {
        if (bKeepSelected) {
            SelectionToolKeepingSelection(f);
        } else {
            // Posted, so the tool change runs only after the current mouse message has been
            // handled.
            f->PostMessage(WM_COMMAND, kSelectObjectsTool, 0);
        }
    }
    // A panel that shows refreshes once a burst of new objects is over.
    f->RequestPropertiesRefresh(0);
    return 1;
}

// Notes the selected shapes, switches the tool, then selects them again, so the new shape is still
// selected whatever the switch does to the selection.
void PrimitiveShapeTool::SelectionToolKeepingSelection(CMainFrame* pFrame)
{
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pKeyFrame)
        return;
    std::vector<ShapeByFrame*> selected;
    for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pKeyFrame->GetShape(i); pShape && pShape->IsSelected())
            selected.push_back(pShape);
    // Must be sent, not posted: the switch has to be complete before the loop below restores the
    // selection.
    pFrame->SendMessage(WM_COMMAND, kSelectObjectsTool, 0);
    for (ShapeByFrame* pShape : selected)
        pShape->Select();
    pFrame->UpdateSelectionState();
    if (CZivView* pView = pFrame->GetView())
        pView->Invalidate(TRUE);
}

// Undoes CreateNewShape for a shape that found no key frame, from the outside in: instance,
// definition, then the holder and glyph definition of a symbol. Each step goes on only if nothing
// refers to the object any more and the movie has let go of it.
void PrimitiveShapeTool::DiscardNewShape(CMainFrame* pFrame, ShapeByFrame* pShape)
{
    if (!pShape)
        return;
    // Definition and holder are fetched first, because they can no longer be reached through the
    // shape once it is deleted.
    CShapeParent* pDefinition = pShape->GetParentShape();
    CGlyphHolder* pHolder = pDefinition ? pDefinition->GetGlyphHolder() : nullptr;
    delete pShape;
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pDefinition || pDefinition->GetRefCount() != 0 || !pMovie || !pMovie->RemoveShapeParent(pDefinition))
        return;
    delete pDefinition;
    // A symbol drawn for nothing takes its drawing and the drawing's
    // definition with it.
    if (pHolder == nullptr || pHolder->GetUseCount() != 0 || !pMovie->RemoveGlyphHolder(pHolder))
        return;
    // The glyph's definition is likewise looked up before the holder goes, as the holder is the
    // only way to it here.
    ShapeByFrame* pGlyph = pHolder->GetCurrentShape();
    CShapeParent* pGlyphParent = pGlyph ? pGlyph->GetParentShape() : nullptr;
    delete pHolder;
    if (pGlyphParent == nullptr || pGlyphParent->GetRefCount() != 0)
        return;
    // The entry leaves the movie's list before the object is deleted, so the list never holds a
    // dangling pointer.
    for (int i = pMovie->m_SymbolGlyphParents.GetSize() - 1; i >= 0; --i) {
        if (pMovie->m_SymbolGlyphParents[i] == pGlyphParent) {
            pMovie->m_SymbolGlyphParents.RemoveAt(i);
            delete pGlyphParent;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Rectangle and rounded rectangle

void DrawRectangleTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    // Shift makes the square tool current before the drag begins. Anchor and drag flag are kept on
    // the main frame, so the square tool reads the same ones.
    if (nFlags & MK_SHIFT)
        HandOverTo(kSquareTool, kSquareCell);
    PrimitiveShapeTool::OnLButtonDown(nFlags, point);
}

void DrawRectangleTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ReleaseBox(point, Corner::Free);
}

void DrawRectangleTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 0, 0);
}

BOOL DrawRectangleTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    QxRectangleOutline(anchor, corner, outline);
    return 1;
}

void DrawRoundedRectangleTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    // Calls the base press directly, skipping the parent's Shift handling: a rounded rectangle
    // never hands over to the square tool.
    PrimitiveShapeTool::OnLButtonDown(nFlags, point);
}

BOOL DrawRoundedRectangleTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    QxRoundedRectangleOutline(anchor, corner, outline);
    return 1;
}

// ---------------------------------------------------------------------------
// Square, star and polygon

void SquareBoxTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    // Squares the corner from the release point itself, so a last movement without a mouse-move
    // message still counts.
    ReleaseBox(point, Corner::Square);
}

void SquareBoxTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 1, 0);
}

BOOL DrawSquareTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    QxRectangleOutline(anchor, corner, outline);
    return 1;
}

BOOL DrawStarTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    // The point count is read at release, so the setting in force then decides; 5 applies only
    // without a main frame.
    QxStarOutline(anchor, corner, m_pMainFrame ? m_pMainFrame->m_nStarPoints : 5, outline);
    return 1;
}

BOOL DrawPolygonTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    QxPolygonOutline(anchor, corner, m_pMainFrame ? m_pMainFrame->m_nPolygonSides : 5, outline);
    return 1;
}
