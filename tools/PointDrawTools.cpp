// The point-by-point drawing tools: see PointDrawTools.h.
#include "tools/PointDrawTools.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/BonesShape.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "text/fonts/GlyphHolder.h"
#include "tools/PrimitiveShapeTool.h"

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

// Builds an outline vertex by vertex from mouse presses and hands it to the document when it is
// finished. The first press makes the shape and its definition, later presses add vertices, and
// dragging after a press bends the newest segment into a curve. Until FinishShape runs, the tool
// owns all these objects and shows them as a transient outline on the canvas; DropOutline deletes
// them if the drawing is abandoned. Finishing moves the pointers out of the members before
// anything joins the movie, so a later DropOutline cannot delete what the movie holds.
IMPLEMENT_DYNAMIC(DrawPointsTool, CDrawTool)
IMPLEMENT_DYNAMIC(PolyFilledTool, DrawPointsTool)
IMPLEMENT_DYNAMIC(LineFilledTool, DrawPointsTool)
IMPLEMENT_DYNAMIC(LineUnfilledTool, DrawPointsTool)

namespace {

constexpr UINT kCursorPoint = 163;      // the point cursor
constexpr UINT kCursorCurve = 4618;     // while a segment is bent
constexpr int kCurveThreshold = 3;      // |dx| + |dy| that starts a curve drag
constexpr int kMarker = 2;              // half size of a vertex marker
constexpr int kHandle = 3;              // radius of a curve handle
constexpr int kCloseDistance = 3;       // a press this near the first point closes the outline
constexpr int kCurveSteps = 16;         // pieces of a curve in the transient outline

// Also records the cursor as the main window's current one. A cursor that fails to load leaves the
// present one in place.
void ShowCursor(CMainFrame* f, UINT nId)
{
    if (!f)
        return;
    if (HCURSOR hCursor = AfxLoadCursor(nId)) {
        f->m_hCurrentCursor = hCursor;
        ::SetCursor(hCursor);
    }
}

// Appends the quadratic segment from a through c to b (without a).
void AppendCurve(std::vector<CPoint>& points, double ax, double ay, double cx, double cy, double bx, double by)
{
    // Starting at 1 leaves out the start point, which the caller already has in the outline; at i
    // = 16, t is exactly 1 and the curve ends on b. From (0, 0) through (50, 100) to (100, 0), the
    // middle step i = 8 gives (50, 50).
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps;
        const double u = 1.0 - t;
        const double x = u * u * ax + 2.0 * u * t * cx + t * t * bx;
        const double y = u * u * ay + 2.0 * u * t * cy + t * t * by;
        points.emplace_back(static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)));
    }
}

std::vector<CPoint> Box(CPoint p, int half)
{
    return {CPoint(p.x - half, p.y - half), CPoint(p.x + half, p.y - half), CPoint(p.x + half, p.y + half),
            CPoint(p.x - half, p.y + half)};
}

// Approximates the circle by 12 points, 30 degrees apart, without repeating the first at the end.
std::vector<CPoint> Circle(CPoint p, int radius)
{
    std::vector<CPoint> points;
    for (int i = 0; i < 12; ++i) {
        const double a = 3.14159265358979 * 2.0 * i / 12.0;
        points.emplace_back(static_cast<LONG>(std::lround(p.x + radius * std::cos(a))),
                            static_cast<LONG>(std::lround(p.y + radius * std::sin(a))));
    }
    return points;
}

} // namespace

DrawPointsTool::DrawPointsTool(UINT nID, CMainFrame* pMainFrame, BOOL bClosed, BOOL bFilled)
    : CDrawTool(nID, pMainFrame), m_bClosed(bClosed), m_bFilled(bFilled)
{
}

DrawPointsTool::~DrawPointsTool()
{
    // An outline still being drawn belongs to the tool, so it has to go with it.
    DropOutline();
}

int DrawPointsTool::GetVertexCount() const
{
    return m_pShape ? m_pShape->GetVertexCount() : 0;
}

void DrawPointsTool::DropOutline()
{
    // The shape gives back its use of the definition first; the definition
    // never joined the movie, so it goes too. A symbol's instance and
    // definition go before the holder, which deletes the drawing.
    delete m_pInserted;
    // Each pointer is cleared as its object goes, so calling this again, as the destructor may,
    // deletes nothing twice.
    m_pInserted = nullptr;
    delete m_pSymbol;
    m_pSymbol = nullptr;
    if (m_pHolder) {
        delete m_pHolder;
        // For a symbol, m_pShape is the drawing that the holder has just deleted; clearing it
        // keeps the delete below from freeing it a second time.
        m_pShape = nullptr;
    }
    m_pHolder = nullptr;
    delete m_pShape;
    m_pShape = nullptr;
    delete m_pDefinition;
    m_pDefinition = nullptr;
    m_nClicks = 0;
    m_bButtonDown = 0;
    m_bCurveDrag = 0;
    // The canvas is repainted only if an outline was showing.
    if (HasTransient()) {
        ClearTransient();
        InvalidateCanvas();
    }
}

// Abandons the unfinished outlines of all point drawing tools of the main window; tools of other
// classes are passed over, and a null window ends the loop at once.
void QxDropPointOutlines(CMainFrame* pMainFrame)
{
    for (int i = 0; pMainFrame && i < pMainFrame->m_Tools.GetSize(); ++i) {
        if (auto* pTool = DYNAMIC_DOWNCAST(DrawPointsTool, pMainFrame->m_Tools[i]))
            pTool->DropOutline();
    }
}

// ---------------------------------------------------------------------------
// Gestures

CPoint DrawPointsTool::Constrain(UINT nFlags, CPoint point) const
{
    // The anchor is the last vertex placed, so without a shape there is nothing to align to.
    if (!(nFlags & MK_SHIFT) || !m_pShape)
        return point;
    const CPoint a = m_ptAnchor;
    // The smaller offset is flattened, and equal offsets give a horizontal line. From anchor (100,
    // 100), the point (130, 110) becomes (130, 100).
    if (std::abs(point.x - a.x) < std::abs(point.y - a.y))
        point.x = a.x;
    else
        point.y = a.y;
    return point;
}

// Finds the control point of the segment being bent from the previous vertex p, the press q and
// the pointer m. ShowOutline uses it for the preview and OnLButtonUp for the stored vertex, so
// both show the same curve. With m still on q it is the middle of p and q, which gives a straight
// line. For p (0, 0), q (100, 0) and m (120, 40) it is (70, 40).
CPoint DrawPointsTool::ControlFor(CPoint m) const
{
    const CPoint p = m_ptPrevious;
    const CPoint q = m_ptPress;
    return CPoint(static_cast<LONG>(0.5 * p.x + 0.5 * (2.0 * m.x - q.x)),
                  static_cast<LONG>(0.5 * p.y + 0.5 * (2.0 * m.y - q.y)));
}

// Makes the empty shape and its definition for one of three cases: bones, a symbol or a plain
// shape. Nothing joins the movie here. The colours, border and transparencies are those the main
// window holds at the first press.
void DrawPointsTool::StartShape(BOOL bClosed, BOOL bFilled)
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = f->GetDocument();
    CString name;
    // The mode is copied once per outline, so switching it halfway cannot make FinishShape use the
    // wrong list.
    m_bBones = f->m_bBonesMode;
    if (m_bBones) {
        pDoc->GetNewBonesName(name);
        m_pDefinition = new CBonesShape(name);
        m_pShape = new CBonesByFrame(m_pDefinition);
    } else if (QxGetZivApp() && QxGetZivApp()->m_bDrawSymbolsEffective && !pDoc->IsButtonMovie()) {
        // Drawn as a symbol: the vertices go into the symbol's drawing.
        pDoc->GetNewSpriteName(name);
        m_pDefinition = new CNonTextGlyphParent(name, bClosed);
        auto* pGlyph = new CNonTextGlyph(m_pDefinition, f->m_crFillColor, f->m_nBorderWidth,
                                         f->m_crBorderColor, bFilled);
        pGlyph->SetBodyTransparency(f->m_nFillTransparency);
        pGlyph->SetBorderTransparency(f->m_nBorderTransparency);
        pGlyph->SetBorderScale(f->m_fBorderWidthScale);
        m_pShape = pGlyph;
        // From here the drawing has two pointers to it, m_pShape for adding vertices and the
        // holder that owns it.
        m_pHolder = new CGlyphHolder;
        m_pHolder->SetShape(pGlyph);
        pDoc->GetNewShapeName(name);
        m_pSymbol = new CShapeNonText(name, m_pHolder);
        // A non-null m_pInserted is what later tells FinishShape that the outline is a symbol.
        m_pInserted = new CNonTextByFrame(m_pSymbol, f->m_crFillColor, f->m_nBorderWidth,
                                          f->m_crBorderColor, bFilled);
        m_pInserted->SetBodyTransparency(f->m_nFillTransparency);
    } else {
        pDoc->GetNewShapeName(name);
        m_pDefinition = new NSidedShape(name, bClosed);
        auto* pShape = new NSidedByFrame(m_pDefinition, f->m_crFillColor, f->m_nBorderWidth,
                                         f->m_crBorderColor, bFilled);
        pShape->SetBodyTransparency(f->m_nFillTransparency);
        pShape->SetBorderTransparency(f->m_nBorderTransparency);
        pShape->SetBorderScale(f->m_fBorderWidthScale);
        m_pShape = pShape;
    }
    // Counts the press that started the outline. OnMouseMove bends only above 1, because the first
    // vertex has no segment before it.
    m_nClicks = 1;
}

void DrawPointsTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    BeginStroke(nFlags, m_bClosed, m_bFilled, point);
}

// Handles one press: it closes the outline, ignores a repeated point or adds a vertex. The point
// is moved to canvas coordinates, snapped and then constrained, so with Shift the alignment to the
// last vertex has the final word over the grid.
void DrawPointsTool::BeginStroke(UINT nFlags, BOOL bClosed, BOOL bFilled, CPoint point)
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetKeyFrame(f->m_nCurrentKeyFrame))
        return;
    m_bButtonDown = 1;
    ++m_nClicks;
    ToCanvas(point);
    SnapToGrid(point);
    point = Constrain(nFlags, point);
    m_bNoCurve = 0;

    if (m_pShape) {
        const int n = m_pShape->GetVertexCount();
        // The closed outline closes on its first point.
        CVertexByFrame* pFirst = m_pShape->GetVertex(0);
        // Three vertices are the least that enclose an area, so with fewer a press near the first
        // one is an ordinary press. Bones never close this way.
        if (bClosed && !m_bBones && n >= 3 && pFirst) {
            const CPoint first(pFirst->GetScaledX(f->m_ptMovieOrigin, f->m_fZoom),
                               pFirst->GetScaledY(f->m_ptMovieOrigin, f->m_fZoom));
            // Each axis is tested by itself, so the target is a square reaching 3 pixels to each
            // side of the first vertex.
            if (std::abs(point.x - first.x) <= kCloseDistance && std::abs(point.y - first.y) <= kCloseDistance) {
                // Keeps the rest of this press from bending a segment.
                m_bNoCurve = 1;
                FinishShape();
                return;
            }
        }
        // A press on the last vertex (the second press of a double click)
        // adds no vertex of no length.
        if (point == m_ptAnchor) {
            m_bNoCurve = 1;
            ShowOutline();
            return;
        }
    }

    // The old anchor must be saved before it is overwritten: it is the start of the new segment,
    // which ControlFor needs.
    m_ptPrevious = m_ptAnchor;
    m_ptAnchor = m_ptLast = m_ptPress = m_ptCurvePointer = point;
    f->m_bDragging = 0;
    // Runs after the checks above, so the shape exists before its first vertex is added.
    if (!m_pShape)
        StartShape(bClosed, bFilled);
    m_pShape->AddLineVertexAtPoint(point, f->m_ptMovieOrigin, f->m_fZoom, 0);
    ShowOutline();
}

// With the button held after a later press, bends the newest segment; otherwise stretches a line
// from the last vertex to the pointer. Bones take the second path even with the button down.
void DrawPointsTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    ToCanvas(point);
    if ((nFlags & MK_LBUTTON) && !m_bBones && m_bButtonDown && m_nClicks > 1 && !m_bNoCurve && m_pShape) {
        // Small jitters of the hand do not bend the segment: an offset of (1, 1) sums to 2 and is
        // ignored, (2, 1) sums to 3 and counts.
        if (std::abs(m_ptPress.x - point.x) + std::abs(m_ptPress.y - point.y) < kCurveThreshold)
            return;
        if (!m_bCurveDrag) {
            // The last vertex becomes a curve vertex (its control point is
            // placed on release).
            const int last = m_pShape->GetVertexCount() - 1;
            CVertexByFrame* pVertex = m_pShape->GetVertex(last);
            CVertexParent* pOld = pVertex ? pVertex->GetVertexParent() : nullptr;
            // A vertex that is already a curve vertex is not converted again.
            if (pOld && !pVertex->IsSpline()) {
                CVertexParent* pNew = pOld->ConvertKind();
                CVertexByFrame* pCurve = pVertex->ConvertKind(pNew, pVertex->GetX(), pVertex->GetY());
                // The new vertex takes the slot before the old one is deleted, so the shape is not
                // left pointing at a deleted vertex. The definition then swaps its own entry,
                // which keeps the two lists matched index by index.
                m_pShape->PutVertexAt(last, pCurve);
                delete pVertex;
                m_pDefinition->ReplaceVertexParent(pOld, pNew);
            }
            m_bCurveDrag = 1;
        }
        // The pointer is kept without grid or Shift, so the curve follows the hand freely.
        m_ptCurvePointer = point;
        ShowCursor(f, kCursorCurve);
        ShowOutline();
        return;
    }
    if (!m_pShape)
        return;
    SnapToGrid(point);
    m_ptLast = Constrain(nFlags, point);
    ShowOutline();
}

void DrawPointsTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    CMainFrame* f = m_pMainFrame;
    m_bButtonDown = 0;
    // Fixes the curve: the control point goes from canvas pixels to movie units, (c - origin) /
    // zoom. With the origin at 50 and a zoom of 2, pixel 250 is stored as 100.
    if (m_bCurveDrag && m_pShape && f) {
        ShowCursor(f, kCursorPoint);
        const CPoint c = ControlFor(m_ptCurvePointer);
        if (CVertexByFrame* pVertex = m_pShape->GetVertex(m_pShape->GetVertexCount() - 1)) {
            pVertex->SetXControl((static_cast<float>(c.x) - f->m_ptMovieOrigin.x) / f->m_fZoom);
            pVertex->SetYControl((static_cast<float>(c.y) - f->m_ptMovieOrigin.y) / f->m_fZoom);
        }
        // With both points equal, ShowOutline draws no stretched line until the pointer moves
        // again.
        m_ptLast = m_ptAnchor;
    }
    // Cleared before the redraw, so ShowOutline now takes the curve from the stored control point
    // and leaves out the handles.
    m_bCurveDrag = 0;
    ShowOutline();
    // No shape at the release means that the press closed the outline or a double click finished
    // it, so the tool can be left.
    if (!m_pShape && !m_IgnoreButtonUp)
        LeaveTool();
    CDrawTool::OnLButtonUp(nFlags, point);
}

void DrawPointsTool::OnLButtonDblClk(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    m_bButtonDown = 0;
    if (!m_pShape)
        return;
    FinishShape();
}

// Ends the outline from outside the mouse gestures. FinishShape gives up the shape on each path
// that has a main window, even when there are too few points, so the tool is then left.
void DrawPointsTool::Finish()
{
    FinishShape();
    if (!m_pShape)
        LeaveTool();
}

void DrawPointsTool::LeaveTool()
{
    CMainFrame* f = m_pMainFrame;
    const CZivApp* pApp = QxGetZivApp();
    // The outline just finished stays selected under the selection tool.
    if (f && !(pApp && pApp->bDrawModeAfter))
        PrimitiveShapeTool::SelectionToolKeepingSelection(f);
}

// Ends the gesture and hands the outline over. The gesture state is reset before the first return,
// so it is clean even when there is no shape.
void DrawPointsTool::FinishShape()
{
    CMainFrame* f = m_pMainFrame;
    m_nClicks = 0;
    m_bButtonDown = 0;
    m_bCurveDrag = 0;
    if (!m_pShape || !f)
        return;
    CZivDoc* pDoc = f->GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    ClearTransient();
    InvalidateCanvas();
    if (!pFrame || m_pShape->GetVertexCount() < 2) {
        // The outline is dropped before the message box opens, so messages handled while it is up
        // find no half-finished shape.
        DropOutline();
        AfxMessageBox("Requires a minimum of 2 points.", MB_OK);
        return;
    }
    // The definition joins the movie, above every other object, and the
    // shape goes into the key frame (or the frames the author chooses).
    if (m_pInserted) {
        FinishSymbol(pDoc, pFrame);
        return;
    }
    ShapeWVByFrame* pShape = m_pShape;
    CShapeParent* pDefinition = m_pDefinition;
    // Ownership leaves the tool here; from now on the local pointers are the only ones this method
    // uses.
    m_pShape = nullptr;
    m_pDefinition = nullptr;
    pDefinition->AssignNextLevel();
    if (m_bBones)
        pDoc->AddBonesShapeParent(pDefinition);
    else
        pDoc->AddShapeParent(pDefinition);
    if (!AddNewShape(pFrame, pShape)) {
        // The author cancelled: the shape is gone, its definition goes too.
        if (CZivMovie* pMovie = pDoc->GetCurrentMovie()) {
            // Must be the same list the definition was added to above.
            auto& list = m_bBones ? pMovie->m_BonesParents : pMovie->m_ShapeParents;
            // Walking backwards keeps RemoveAt from shifting entries that are still to be checked.
            for (int i = list.GetSize() - 1; i >= 0; --i) {
                if (list[i] == pDefinition)
                    list.RemoveAt(i);
            }
        }
        // Deleted only once the list no longer holds it.
        delete pDefinition;
        return;
    }
    f->RefreshListWindows(1);
    pFrame->SelectOnly(pShape);
}

void DrawPointsTool::FinishSymbol(CZivDoc* pDoc, CKeyFrame* pFrame)
{
    // The drawing's definition, its holder and the symbol join the movie;
    // the drawing moves to its origin and the instance takes the position.
    CShapeParent* pGlyphParent = m_pDefinition;
    CGlyphHolder* pHolder = m_pHolder;
    CShapeParent* pSymbol = m_pSymbol;
    ShapeByFrame* pInstance = m_pInserted;
    ShapeWVByFrame* pGlyph = m_pShape;
    // As in FinishShape, the members are emptied first, so DropOutline cannot delete objects that
    // are about to join the movie.
    m_pDefinition = m_pSymbol = nullptr;
    m_pHolder = nullptr;
    m_pInserted = nullptr;
    m_pShape = nullptr;
    pGlyphParent->AssignNextLevel();
    pDoc->AddSpriteParent(pGlyphParent);
    pDoc->AddGlyphHolder(pHolder);
    pSymbol->AssignNextLevel();
    pDoc->AddShapeParent(pSymbol);
    // Done before the instance is added to the key frame, so that it already carries its position
    // when it gets there.
    pGlyph->MoveOutlineToOrigin(pInstance);
    if (!AddNewShape(pFrame, pInstance)) {
        // The author cancelled: the instance is gone; what it stood on goes.
        if (CZivMovie* pMovie = pDoc->GetCurrentMovie()) {
            pMovie->RemoveShapeParent(pSymbol);
            pMovie->RemoveGlyphHolder(pHolder);
            for (int i = pMovie->m_SymbolGlyphParents.GetSize() - 1; i >= 0; --i) {
                if (pMovie->m_SymbolGlyphParents[i] == pGlyphParent)
                    pMovie->m_SymbolGlyphParents.RemoveAt(i);
            }
        }
        // Follows the order of DropOutline: the symbol, then the holder along with the drawing,
        // and last the drawing's definition, which the drawing uses until it is deleted.
        delete pSymbol;
        delete pHolder;
        delete pGlyphParent;
        return;
    }
    m_pMainFrame->RefreshListWindows(1);
    pFrame->SelectOnly(pInstance);
}

// ---------------------------------------------------------------------------
// The transient outline

void DrawPointsTool::ShowOutline()
{
    CMainFrame* f = m_pMainFrame;
    if (!m_pShape || !f) {
        if (HasTransient()) {
            ClearTransient();
            InvalidateCanvas();
        }
        return;
    }
    const CPoint origin = f->m_ptMovieOrigin;
    const float zoom = f->m_fZoom;
    // Returns unrounded positions, so curves are computed with full precision and rounded once in
    // AppendCurve.
    auto toCanvas = [&](float x, float y) {
        return std::pair<double, double>(origin.x + zoom * x, origin.y + zoom * y);
    };
    std::vector<CPoint> outline;
    std::vector<CPoint> vertices;
    const int n = m_pShape->GetVertexCount();
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* v = m_pShape->GetVertex(i);
        if (!v)
            continue;
        const auto [x, y] = toCanvas(v->GetX(), v->GetY());
        const CPoint p(static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)));
        // The vertex being bent has no control point of its own until the release, so its curve is
        // taken from the pointer instead.
        const BOOL bBending = m_bCurveDrag && i == n - 1;
        if (i > 0 && (v->IsSpline() || bBending)) {
            double cx = 0.0, cy = 0.0;
            if (bBending) {
                const CPoint c = ControlFor(m_ptCurvePointer);
                cx = c.x;
                cy = c.y;
            } else {
                std::tie(cx, cy) = toCanvas(v->GetXControl(), v->GetYControl());
            }
            // The segment starts where the outline so far ends, which leaves no gap from rounding.
            const CPoint a = outline.empty() ? p : outline.back();
            AppendCurve(outline, a.x, a.y, cx, cy, x, y);
        } else {
            outline.push_back(p);
        }
        vertices.push_back(p);
    }
    SetTransientPath(outline, 0);
    for (const CPoint& p : vertices)
        AddTransientPath(Box(p, kMarker), 1);
    if (m_bCurveDrag) {
        // The two handles: the pointer and its mirror through the new vertex.
        const CPoint q = m_ptPress;
        const CPoint h1 = m_ptCurvePointer;
        // For a vertex at (100, 100) and the pointer at (120, 90), the second handle lies at (80,
        // 110).
        const CPoint h2(2 * q.x - h1.x, 2 * q.y - h1.y);
        for (const CPoint& h : {h1, h2}) {
            AddTransientPath({q, h}, 0);
            AddTransientPath(Circle(h, kHandle), 1);
        }
    } else if (m_ptLast != m_ptAnchor) {
        AddTransientPath({m_ptAnchor, m_ptLast}, 0);
    }
    InvalidateCanvas();
}
