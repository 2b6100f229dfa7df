// A key frame paints itself into the canvas surface: the background and the
// stage, the grid, a context frame, onion skins of the neighbouring frames,
// its own shapes, the stage frame and the origin cross; and smaller
// thumbnails of its shapes for lists and dialogs.
#include "common/Globals.h"
#include "view/paint/Effect3dPaint.h"
#include "model/BonesShape.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/Skeleton.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "view/DibSurface.h"
#include "view/FillPreviewCache.h"
#include "view/Grid.h"
#include "view/Mask.h"
#include "view/PaintBands.h"
#include "view/ShapeFootPrint.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

// Whether boxes hold marked pixels of a mask of the area, in cells of
// kCell x kCell pixels: a box meets the mask when it meets a cell that
// holds a marked pixel (a cell's sums over a box are one look-up).
class CFillPreviewCache::Sums
{
public:
    static constexpr int kCell = 4;

    Sums(const CRect& area, const std::vector<std::uint8_t>& mask) : m_area(area)
    {
        const int W = area.Width(), H = area.Height();
        m_nColumns = (W + kCell - 1) / kCell;
        const int nRows = (H + kCell - 1) / kCell;
        std::vector<std::uint8_t> cells(static_cast<size_t>(m_nColumns) * nRows, 0);
        for (int y = 0; y < H; ++y) {
            const std::uint8_t* pMask = mask.data() + static_cast<size_t>(y) * W;
            std::uint8_t* pCells = cells.data() + static_cast<size_t>(y / kCell) * m_nColumns;
            for (int x = 0; x < W; ++x)
                pCells[x / kCell] |= pMask[x];
        }
        m_sums.assign(static_cast<size_t>(m_nColumns + 1) * (nRows + 1), 0);
        for (int y = 0; y < nRows; ++y) {
            int row = 0;
            const std::uint8_t* pCells = cells.data() + static_cast<size_t>(y) * m_nColumns;
            int* pSum = m_sums.data() + static_cast<size_t>(y + 1) * (m_nColumns + 1);
            const int* pAbove = pSum - (m_nColumns + 1);
            for (int x = 0; x < m_nColumns; ++x) {
                row += pCells[x] ? 1 : 0;
                pSum[x + 1] = pAbove[x + 1] + row;
            }
        }
    }
    // Whether the box (client pixels) meets a cell holding a marked pixel.
    bool Meets(const CRect& box) const
    {
        CRect in;
        if (m_sums.empty() || !in.IntersectRect(box, m_area))
            return false;
        const size_t W = static_cast<size_t>(m_nColumns) + 1;
        const size_t l = static_cast<size_t>(in.left - m_area.left) / kCell;
        const size_t r = (static_cast<size_t>(in.right - m_area.left) + kCell - 1) / kCell;
        const size_t t = static_cast<size_t>(in.top - m_area.top) / kCell;
        const size_t b = (static_cast<size_t>(in.bottom - m_area.top) + kCell - 1) / kCell;
        return m_sums[b * W + r] - m_sums[t * W + r] - m_sums[b * W + l] + m_sums[t * W + l] > 0;
    }

private:
    CRect m_area;
    int m_nColumns = 0;
    std::vector<int> m_sums;
};

namespace {

struct ShapePaintContext
{
    CZivProject* pProject = nullptr;
    CZivProjectFile* pDoc = nullptr;   // the project's document, for the shapes' paint
    CDibSurface* pSurface = nullptr;
    CMask* pMask = nullptr;
    CPoint origin;
    float zoom = 1.0f;
    BOOL bAntiAlias = 1;
    BOOL bOutlineOnly = 0;
};

// One shape with the frame's common arguments; a mask shape that shows its
// masking writes the mask for the shapes under it.
void PaintShape(const ShapePaintContext& c, ShapeByFrame* pShape, BOOL bBefore, BOOL bAfter, CRectFloat* pRect,
                int nTransparency)
{
    if (!pShape)
        return;
    ShapePaintArgs a;
    a.pDoc = c.pDoc;
    a.pSurface = c.pSurface;
    a.pMask = c.pMask;
    a.bEdge = c.bAntiAlias;
    a.bOutlineOnly = c.bOutlineOnly;
    a.bCaller1 = bBefore;
    a.bCaller2 = bAfter;
    a.origin = c.origin;
    a.zoom = c.zoom;
    a.pDirty = pRect;
    a.nFade = nTransparency;
    CShapeParent* p = pShape->GetParentShape();
    // An object with a 3D effect shows its clip as the export draws it.
    if (p && !c.bOutlineOnly && p->Get3dEffectCount() > 0 && !(p->IsMask() && p->IsShowingMasking())
        && QxPaint3dEffect(a, pShape, QxCanvasPaint().n3dEffectFrame))
        return;
    // A shape under a mask that shows its masking writes that mask first
    // and paints through it; the mask itself then paints nothing.
    pShape->PaintWithEffects(a);
}

void PaintAllShapes(const ShapePaintContext& c, const CKeyFrame* pFrame, BOOL bBefore, BOOL bAfter,
                    int nTransparency)
{
    if (!pFrame)
        return;
    // A frame of the movie being edited (an onion skin, a thumbnail) masks
    // as the canvas does.
    CZivMovie* pMovie = c.pProject ? c.pProject->GetCurrentMovie() : nullptr;
    if (pMovie && pMovie->IndexOfKeyFrame(pFrame) >= 0)
        const_cast<CKeyFrame*>(pFrame)->AssignMaskLinks(pMovie, 0, FALSE);
    CRectFloat scratch;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        scratch.SetRectEmpty();
        PaintShape(c, pFrame->GetShape(i), bBefore, bAfter, &scratch, nTransparency);
    }
}

// Lines of the grid over the whole surface, through the grid origin that
// the points snap to.
void PaintGrid(CDibSurface* pSurface, const CZivProject* pDoc, float zoom)
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    const COLORREF cr = pDoc ? pDoc->m_crGrid : RGB(200, 200, 200);
    const int t = pDoc ? pDoc->m_nGridTransparency : st.nGridTransparency;
    QxDrawGrid(pSurface, QxPointEdit().ptGridOrigin, QxGridStep(st.nGridSpacing, zoom), cr,
               static_cast<unsigned>(std::max(t, 0)));
}

CRect StageRect(const CZivProject* pDoc, CPoint origin, float zoom)
{
    const CRect& rc = QxCanvasPaint().rcStage;
    if (!rc.IsRectEmpty())
        return rc;
    const int w = pDoc ? pDoc->m_nMovieWidth : QxApp().nMovieWidth;
    const int h = pDoc ? pDoc->m_nMovieHeight : QxApp().nMovieHeight;
    return CRect(origin.x, origin.y, origin.x + static_cast<int>(w * zoom), origin.y + static_cast<int>(h * zoom));
}

bool Contains(const CRect& outer, const CRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
        && outer.bottom >= inner.bottom;
}

// Whether the object draws within its bounds, its border and its
// anti-aliased edge: a plain outline without a drop shadow, a mask or an
// effect that moves, scales or blurs what it draws.
bool PaintsWithinBounds(const ShapeByFrame* pShape)
{
    const CShapeParent* p = pShape->GetParentShape();
    if (!p || !pShape->IsKindOf(RUNTIME_CLASS(NSidedByFrame)))
        return false;
    return !pShape->HasDropShadow() && !pShape->HasMask() && !p->IsMask() && p->GetTransitionCount() == 0;
}

// Whether the object's paint may go to the bands of a full repaint: it
// draws within its bounds and carries no 3D effect (whose paint writes the
// surface on its own).
bool PaintsInBands(const ShapeByFrame* pShape)
{
    return PaintsWithinBounds(pShape) && pShape->GetParentShape()->Get3dEffectCount() == 0;
}

// Where the object's paint can reach (client pixels): its bounds widened by
// its border and the anti-aliased edge.
CRect PaintReach(ShapeByFrame* pShape, CPoint origin, float zoom)
{
    CRect rc;
    pShape->GetBounds(rc, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const int border = static_cast<int>(static_cast<float>(std::max(pShape->GetBorderThickness(), 0))
                                        * std::max(zoom, 1.0f));
    rc.InflateRect(border + 3, border + 3);
    return rc;
}

// Whether the object's paint can reach into the part (client pixels).
bool MeetsPart(ShapeByFrame* pShape, const CRect& part, CPoint origin, float zoom)
{
    const CRect rc = PaintReach(pShape, origin, zoom);
    return rc.left < part.right && part.left < rc.right && rc.top < part.bottom && part.top < rc.bottom;
}

// Up to `count` key frames walked from `start` in steps of `step`, frame
// groups skipped; the frame at distance j gets transparency 230 - (c - j) s.
void PaintOnionFrames(const ShapePaintContext& c, CZivMovie* pMovie, int start, int step, int count, int nMax,
                      BOOL bBefore)
{
    if (!pMovie || count <= 0)
        return;
    const int s = nMax > 1 ? 102 / (nMax - 1) : 0;
    int j = 0;
    for (int i = start; i >= 0 && i < pMovie->GetKeyFrameCount() && j < count; i += step) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (!pFrame || pFrame->IsMarked())
            continue;
        ++j;
        PaintAllShapes(c, pFrame, bBefore, !bBefore, 230 - (nMax - j) * s);
    }
}

// The colour of selected points by the choice, the scope and the tool.
COLORREF SelectedPointColor(const QxCanvasPaintState& st)
{
    const int choice = st.nSelectedPointColor == 32940 ? 0 : (st.nSelectedPointColor == 32941 ? 1 : 2);
    static const COLORREF kJoints[3] = {RGB(0, 140, 120), RGB(0, 100, 80), RGB(0, 120, 100)};
    static const COLORREF kThisFrame[3] = {RGB(255, 102, 255), RGB(102, 51, 102), RGB(204, 51, 204)};
    static const COLORREF kOtherScope[3] = {RGB(255, 102, 102), RGB(102, 0, 0), RGB(255, 51, 51)};
    if (st.nSelectionScope != 0)
        return kOtherScope[choice];
    return st.nToolId == 625 ? kJoints[choice] : kThisFrame[choice];
}

COLORREF UnselectedPointColor(const QxCanvasPaintState& st)
{
    return st.nUnselectedPointColor == 33009 ? st.crUnselectedPointCustom : RGB(51, 51, 51);
}

bool IsJointTool(int nTool)
{
    return nTool >= 625 && nTool <= 628;
}

// What one paint of the canvas works with, looked up once before it starts.
struct CanvasPaintJob
{
    CKeyFrame* pFrame = nullptr;
    const CRect* pPart = nullptr; // client pixels; none for a full repaint
    // With a part: the surface's pixels of pSnapshotBox are copied into
    // pSnapshot (its top left there) before the frame's object nSnapshotAt
    // paints.
    CDibSurface* pSnapshot = nullptr;
    const CRect* pSnapshotBox = nullptr;
    int nSnapshotAt = -1;
    BOOL bPreview = 0;
    CZivMovie* pMovie = nullptr;  // the movie being edited
    BOOL bMainMovie = 1;
    BOOL bPlain = 1; // neither a button's states nor the bones mode
    int nOnionBefore = 0;
    int nOnionAfter = 0;
    CRect rcSurface;
    CRect rcStage;
    BOOL bOffStage = 0; // the main movie's stage leaves room round it
    int nStageBorder = 1; // pixels, at the zoom
    COLORREF crStage = RGB(255, 255, 255);
    COLORREF crOffStage = RGB(120, 120, 120);
    // The points' look for the handles.
    COLORREF crSelected = 0;
    COLORREF crUnselected = 0;
    int nPointState = 0;
    ShapePaintContext ctx; // project, document, surface, mask, origin and zoom
};

// The shapes' paint arguments drawn from the canvas settings.
ShapePaintContext CanvasShapeContext(CZivProject* pProject, CDibSurface* pSurface, CPoint origin, float zoom)
{
    ShapePaintContext c;
    c.pProject = pProject;
    c.pDoc = QxProjectFileOf(pProject);
    c.pSurface = pSurface;
    c.origin = origin;
    c.zoom = zoom;
    c.bAntiAlias = QxCanvasPaint().bAntiAlias;
    c.bOutlineOnly = QxCanvasPaint().bOutlineOnly;
    return c;
}

// The frame's shapes know their document and their tweens' partners before
// they paint.
void ReadyShapesToPaint(CKeyFrame* pFrame, CZivProjectFile* pDoc)
{
    pFrame->AttachShapesToDocument(pDoc);
    pFrame->PrepareTweenLinks(pDoc, 1, 0);
}

// The bounds this paint writes start empty.
void ClearPaintedBounds(QxCanvasPaintState& st)
{
    st.rcSelectionBounds = CRectFloat(2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f);
    st.rcDragBounds = st.rcSelectionBounds;
}

CanvasPaintJob PlanCanvasPaint(CKeyFrame* pFrame, CZivProject* pProject, CDibSurface* pSurface, CMask* pMask,
                               CPoint origin, float zoom, BOOL bPreview, const CRect* pPart)
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    const QxMainWindowState& mw = QxMainWindow();
    CanvasPaintJob p;
    p.pFrame = pFrame;
    p.pPart = pPart;
    p.bPreview = bPreview;
    p.pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    p.bMainMovie = !pProject || p.pMovie == pProject->GetMainMovie();
    p.bPlain = !mw.bEditingButtonMovie && !mw.bBonesMode;
    // Onion skins show in the plain editing of a movie only.
    if (st.bOnionSkin && p.bPlain) {
        p.nOnionBefore = std::max(st.nOnionBefore, 0);
        p.nOnionAfter = std::max(st.nOnionAfter, 0);
    }
    p.rcSurface = CRect(0, 0, pSurface->GetWidth(), pSurface->GetHeight());
    p.rcStage = StageRect(pProject, origin, zoom);
    p.nStageBorder = std::max(1, static_cast<int>(st.nStageBorder * zoom));
    p.bOffStage = !mw.bEditingButtonMovie && p.bMainMovie && !Contains(p.rcStage, p.rcSurface);
    p.crStage = pProject ? pProject->m_crBackground : RGB(255, 255, 255);
    p.crOffStage = pProject ? pProject->m_crCanvas : RGB(120, 120, 120);
    p.crSelected = SelectedPointColor(st);
    p.crUnselected = UnselectedPointColor(st);
    p.nPointState = st.nSelectedPointColor;
    p.ctx = CanvasShapeContext(pProject, pSurface, origin, zoom);
    p.ctx.pMask = pMask;
    return p;
}

// A background colour over rc, cut to the part (if any) and to the rows.
void FillBackgroundRect(const CanvasPaintJob& p, const CRect& rows, CRect rc, COLORREF cr)
{
    if (p.pPart)
        rc.IntersectRect(rc, *p.pPart);
    rc.IntersectRect(rc, rows);
    if (!rc.IsRectEmpty())
        p.ctx.pSurface->FillRect(rc.left, rc.top, rc.Width(), rc.Height(), GetRValue(cr), GetGValue(cr),
                                 GetBValue(cr));
}

// The background in rows top to bottom - 1: the stage with its border, and
// round it the off-stage colour where the main movie's stage leaves room.
void FillBackgroundRows(const CanvasPaintJob& p, int top, int bottom)
{
    const CRect& R = p.rcSurface;
    const CRect rows(R.left, top, R.right, bottom);
    if (!p.bOffStage) {
        FillBackgroundRect(p, rows, R, p.crStage);
        return;
    }
    CRect rc = p.rcStage;
    rc.InflateRect(p.nStageBorder, p.nStageBorder);
    // Each pixel written once: the stage, then what lies round it.
    CRect in;
    if (p.pPart || !in.IntersectRect(rc, R)) {
        FillBackgroundRect(p, rows, R, p.crOffStage);
        FillBackgroundRect(p, rows, rc, p.crStage);
        return;
    }
    FillBackgroundRect(p, rows, in, p.crStage);
    FillBackgroundRect(p, rows, CRect(R.left, R.top, R.right, in.top), p.crOffStage);
    FillBackgroundRect(p, rows, CRect(R.left, in.bottom, R.right, R.bottom), p.crOffStage);
    FillBackgroundRect(p, rows, CRect(R.left, in.top, in.left, in.bottom), p.crOffStage);
    FillBackgroundRect(p, rows, CRect(in.right, in.top, R.right, in.bottom), p.crOffStage);
}

// The background, in the part alone when there is one; a full repaint fills
// it in bands of rows on the cores.
void FillCanvasBackground(const CanvasPaintJob& p)
{
    if (p.pPart)
        FillBackgroundRows(p, p.rcSurface.top, p.rcSurface.bottom);
    else
        CPaintBands::ForEachBand(*p.ctx.pSurface, CPaintBands::RepaintBandCount(),
                                 [&p](int top, int bottom) { FillBackgroundRows(p, top, bottom); });
}

// The mask the mask shapes write is as large as the surface.
void FitMaskToSurface(const CanvasPaintJob& p)
{
    CMask* pMask = p.ctx.pMask;
    const CRect& R = p.rcSurface;
    if (pMask && (pMask->GetWidth() != R.Width() || pMask->GetHeight() != R.Height()))
        pMask->Create(R.Width(), R.Height());
}

// Under the shapes: the background image, which lies on the main movie's
// stage only, and the grid unless it goes on top.
void PaintUnderShapes(const CanvasPaintJob& p)
{
    if (p.ctx.pProject && p.bPlain && p.bMainMovie)
        QxModelHost().DrawBackgroundImage(p.ctx.pSurface, p.ctx.origin, p.ctx.zoom);
    const QxCanvasPaintState& st = QxCanvasPaint();
    if (st.bGrid && !st.bGridOnTop)
        PaintGrid(p.ctx.pSurface, p.ctx.pProject, p.ctx.zoom);
}

// The parked frame behind the pose being made in the bones mode; the posed
// shape shows more strongly, with its selection in grey.
void PaintParkedFrame(const CanvasPaintJob& p)
{
    const CZivProject* pProject = p.ctx.pProject;
    CKeyFrame* pParked = p.pMovie->GetParkedKeyFrame(pProject ? pProject->m_nParkedFrame : 0);
    if (!pParked)
        return;
    const ShapeByFrame* pPose = QxCanvasPaint().pPoseShape;
    CRectFloat scratch;
    for (int i = 0; i < pParked->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pParked->GetShape(i);
        if (!pShape)
            continue;
        scratch.SetRectEmpty();
        PaintShape(p.ctx, pShape, 0, 0, &scratch, pShape == pPose ? 130 : 210);
    }
    for (int i = 0; i < pParked->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pParked->GetShape(i);
        if (pShape && pShape == pPose && !p.bPreview)
            pShape->DrawSelectionDecorations(p.ctx.pDoc, p.ctx.pSurface, p.nPointState, RGB(204, 204, 204),
                                             RGB(204, 204, 204), p.ctx.origin, p.ctx.zoom);
    }
}

// The instance of the clip among the parent frame's shapes (the last one
// that shows it), or none.
ShapeByFrame* FindClipInstance(const CKeyFrame* pParentFrame, const CZivMovie* pClipMovie)
{
    ShapeByFrame* pInstance = nullptr;
    for (int i = 0; i < pParentFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pParentFrame->GetShape(i);
        CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr;
        if (pDef && pDef->GetClipMovie() == pClipMovie)
            pInstance = pShape;
    }
    return pInstance;
}

// Where the parent frame's origin goes: so that the instance's place lies
// at the clip's own origin, where the clip's frame is painted (the preview
// puts the parent's origin there); on the stage when the parent is the main
// movie.
CPoint ParentContextOrigin(const ShapePaintContext& c, const ShapeByFrame* pInstance, BOOL bParentIsMain,
                           BOOL bPreview)
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    CPoint shift = c.origin;
    if (!bPreview && pInstance) {
        shift.x -= static_cast<int>(std::lround(pInstance->GetX() * c.zoom));
        shift.y -= static_cast<int>(std::lround(pInstance->GetY() * c.zoom));
    }
    if (bParentIsMain) {
        shift.x += st.ptStageOffset.x;
        shift.y += st.ptStageOffset.y;
    }
    return shift;
}

// The parent movie's frame around a clip being edited, at the key frame the
// parent showed when the clip was opened: every shape but the instance of
// the clip itself, faded and moved so that the instance's place lies at the
// clip's origin.
void PaintParentContext(const ShapePaintContext& c, CZivMovie* pClipMovie, BOOL bPreview)
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    CZivProject* pProject = c.pProject;
    CZivMovieHolder* pHolder = pProject ? pProject->GetCurrentMovieHolder() : nullptr;
    CZivMovieHolder* pParentHolder = pHolder ? pHolder->GetParentHolder() : nullptr;
    CZivMovie* pParent = pParentHolder ? pParentHolder->GetMovie() : nullptr;
    const int index = pParent ? pParent->GetRememberedFrame() : -1;
    if (!pParent || index < 0 || index >= pParent->GetKeyFrameCount())
        return;
    CKeyFrame* pFrame = pParent->GetKeyFrame(index);
    if (!pFrame)
        return;
    CCurrentMovieSaver saver(c.pDoc);
    saver.SetMovie(pParentHolder);
    ShapeByFrame* pInstance = FindClipInstance(pFrame, pClipMovie);
    ShapePaintContext parent = c;
    parent.origin = ParentContextOrigin(c, pInstance, pParent == pProject->GetMainMovie(), bPreview);
    CRectFloat scratch;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || pShape == pInstance)
            continue;
        scratch.SetRectEmpty();
        PaintShape(parent, pShape, 0, 0, &scratch, st.nParentTransparency);
    }
    saver.Restore();
}

// The context under the frame, the first that applies: a button's first
// state, the bones mode's parked frame, the parent movie round a clip.
void PaintContextFrame(const CanvasPaintJob& p)
{
    const QxMainWindowState& mw = QxMainWindow();
    if (mw.bEditingButtonMovie && mw.nCurrentKeyFrame > 0 && p.pMovie && p.pMovie->GetKeyFrame(0) != p.pFrame) {
        // A button's first state shows faintly under the others.
        PaintAllShapes(p.ctx, p.pMovie->GetKeyFrame(0), 0, 0, 180);
    } else if (mw.bBonesMode && p.pMovie) {
        PaintParkedFrame(p);
    } else if (!p.bMainMovie && QxCanvasPaint().bShowParentMovie) {
        PaintParentContext(p.ctx, p.pMovie, p.bPreview);
    }
}

// What the surface writes next goes to the bands, or paints at once after
// what the bands hold.
void RouteToBands(CDibSurface* pSurface, CPaintBands& bands, bool bInBands)
{
    if (bInBands) {
        pSurface->SetBands(&bands);
    } else {
        pSurface->SetBands(nullptr);
        bands.Flush();
    }
}

// The frame's own shapes. A full repaint paints the fills of the objects
// that draw within their bounds in bands on the cores; any other object
// paints after what the bands hold. A part leaves out the objects that
// cannot reach it.
void PaintOwnShapes(const CanvasPaintJob& p, CPaintBands& bands)
{
    QxCanvasPaintState& st = QxCanvasPaint();
    CDibSurface* pSurface = p.ctx.pSurface;
    const bool bBands = bands.GetBandCount() > 1;
    CRectFloat scratch;
    for (int i = 0; i < p.pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = p.pFrame->GetShape(i);
        if (!pShape)
            continue;
        if (i == p.nSnapshotAt && p.pSnapshot) {
            bands.Flush();
            p.pSnapshot->CopyFrom(*pSurface, *p.pSnapshotBox, 0, 0);
        }
        // The selection is always painted: its paint measures its bounds.
        if (p.pPart && !pShape->IsSelected() && !MeetsPart(pShape, *p.pPart, p.ctx.origin, p.ctx.zoom))
            continue;
        scratch.SetRectEmpty();
        RouteToBands(pSurface, bands, bBands && PaintsInBands(pShape));
        PaintShape(p.ctx, pShape, 0, 0, pShape->IsSelected() ? &st.rcSelectionBounds : &scratch, 0);
        pSurface->SetBands(nullptr);
    }
}

// The shapes' handles: a joint tool's, else the selection's. The squares of
// the drawn shapes' points go to the bands too, after their fills; any
// other decoration paints after what the bands hold.
void PaintShapeHandles(const CanvasPaintJob& p, CPaintBands& bands)
{
    CDibSurface* pSurface = p.ctx.pSurface;
    const BOOL bJointTool = IsJointTool(QxCanvasPaint().nToolId);
    const bool bBands = bands.GetBandCount() > 1;
    for (int i = 0; i < p.pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = p.pFrame->GetShape(i);
        if (!pShape)
            continue;
        RouteToBands(pSurface, bands, bBands && !bJointTool && pShape->IsKindOf(RUNTIME_CLASS(NSidedByFrame)));
        if (bJointTool)
            pShape->DrawToolHandles(p.ctx.pDoc, pSurface, p.nPointState, p.crSelected, p.crUnselected,
                                    p.ctx.origin, p.ctx.zoom);
        else
            pShape->DrawSelectionDecorations(p.ctx.pDoc, pSurface, p.nPointState, p.crSelected, p.crUnselected,
                                             p.ctx.origin, p.ctx.zoom);
        pSurface->SetBands(nullptr);
    }
}

// In the bones mode the frame's shapes are the bones of the pose being
// made: every joint shows its handle, and, with the joint display on, the
// joints that the selected points of the posed shape follow are marked.
void PaintPoseBones(const CanvasPaintJob& p)
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    const CKeyFrame* pFrame = p.pFrame;
    const int n = pFrame->GetShapeCount();
    for (int i = 0; i < n; ++i)
        if (CBonesByFrame* pBone = DYNAMIC_DOWNCAST(CBonesByFrame, pFrame->GetShape(i)))
            pBone->ClearJointMarks();
    if (const CSkeleton* pSkeleton = st.pPoseShape ? st.pPoseShape->GetSkeleton() : nullptr) {
        pSkeleton->ClearJointMarks();
        if (st.bViewBonesJoints)
            pSkeleton->MarkFollowedJoints();
    }
    for (int i = 0; i < n; ++i) {
        CBonesByFrame* pBone = DYNAMIC_DOWNCAST(CBonesByFrame, pFrame->GetShape(i));
        if (!pBone)
            continue;
        pBone->PaintVertexHandles(p.ctx.pDoc, p.ctx.pSurface, 0, 1, p.crSelected, p.crUnselected, p.ctx.origin,
                                  p.ctx.zoom);
        pBone->DrawMappedJointMarks(p.ctx.pDoc, p.ctx.pSurface, p.ctx.origin, p.ctx.zoom);
    }
}

// Outside the bones mode a selected skeleton holder shows the joint handles
// of its bones and the joints its selected points follow.
void PaintSelectedSkeletons(const CanvasPaintJob& p)
{
    const BOOL bMarkJoints = QxCanvasPaint().bViewBonesJoints;
    for (int i = 0; i < p.pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = p.pFrame->GetShape(i);
        if (!pShape || !pShape->HasSkeleton() || !pShape->IsSelected())
            continue;
        pShape->SetSkeletonMarks(bMarkJoints);
        pShape->PaintSkeletonHandles(p.ctx.pDoc, p.ctx.pSurface, 0, 1, p.crSelected, p.crUnselected, p.ctx.origin,
                                     p.ctx.zoom);
        pShape->PaintSkeletonMarks(p.ctx.pDoc, p.ctx.pSurface, p.ctx.origin, p.ctx.zoom);
    }
}

// The decorations of a single selected point, once the skeletons follow it.
void PaintPointDecorations(const CanvasPaintJob& p)
{
    float px = 0.0f, py = 0.0f;
    if (!QxCanvasPaint().bPointDecorations || !p.pFrame->GetSelectedPoint(px, py))
        return;
    p.pFrame->UpdateSkeletons2();
    p.pFrame->UpdateSkeletons1();
    for (int i = 0; i < p.pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = p.pFrame->GetShape(i))
            pShape->DrawPointDecorations(p.ctx.pDoc, p.ctx.pSurface, p.nPointState, p.crSelected, p.crUnselected,
                                         p.ctx.origin, p.ctx.zoom);
}

// The frame's shapes between the onion skins of the frames before and
// after, then their handles, the bones and the selected point's
// decorations (none in the preview).
void PaintFrameShapes(const CanvasPaintJob& p)
{
    const int nMax = std::max(p.nOnionBefore, p.nOnionAfter);
    const int nCurrent = QxMainWindow().nCurrentKeyFrame;
    PaintOnionFrames(p.ctx, p.pMovie, nCurrent - 1, -1, p.nOnionBefore, nMax, 1);
    CPaintBands bands(*p.ctx.pSurface, p.pPart ? 1 : CPaintBands::RepaintBandCount());
    {
        // The shapes' paint notes whether any point is selected for the
        // handles drawn after them.
        const ShapeWVByFrame::CPointFlagsNoted flagsNoted;
        PaintOwnShapes(p, bands);
        if (p.nOnionAfter > 0) {
            bands.Flush();
            PaintOnionFrames(p.ctx, p.pMovie, nCurrent + 1, 1, p.nOnionAfter, nMax, 0);
        }
        if (!p.bPreview)
            PaintShapeHandles(p, bands);
    }
    bands.Flush();
    if (p.bPreview)
        return;
    if (QxMainWindow().bBonesMode)
        PaintPoseBones(p);
    else
        PaintSelectedSkeletons(p);
    PaintPointDecorations(p);
}

// Over the shapes: the trace image, half transparent, which in a clip keeps
// its place on the stage; and the grid when it goes on top.
void PaintOverShapes(const CanvasPaintJob& p)
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    if (p.ctx.pProject && p.bPlain && !st.bSuppressTraceImage) {
        POINT at = p.ctx.origin;
        if (!p.bMainMovie) {
            at.x += st.ptStageOffset.x + p.nStageBorder;
            at.y += st.ptStageOffset.y + p.nStageBorder;
        }
        QxModelHost().DrawTraceImage(p.ctx.pSurface, at, p.ctx.zoom);
    }
    if (st.bGrid && st.bGridOnTop)
        PaintGrid(p.ctx.pSurface, p.ctx.pProject, p.ctx.zoom);
}

// The frame round the main movie's stage, unless the stage covers the whole
// window.
void PaintStageFrame(const CanvasPaintJob& p)
{
    if (!p.bPlain || !p.bMainMovie)
        return;
    const CRect& R = p.rcSurface;
    CRect rcCheck = p.rcStage;
    rcCheck.right += 1;
    rcCheck.bottom += 1;
    if (rcCheck.left < R.left && rcCheck.top < R.top && rcCheck.right > R.right && rcCheck.bottom > R.bottom)
        return;
    const int border = p.nStageBorder;
    CRect rc = p.rcStage;
    rc.InflateRect(border, border);
    const COLORREF cr = QxCanvasPaint().crStageFrame;
    CDibSurface* pSurface = p.ctx.pSurface;
    for (int k = 0; k < border; ++k) {
        const int l = rc.left - border / 2 + k, t = rc.top - border / 2 + k;
        const int r = rc.right + border / 2 - k, b = rc.bottom + border / 2 - k;
        pSurface->ClippedHorizontalLine(l, t, r, GetRValue(cr), GetGValue(cr), GetBValue(cr));
        pSurface->ClippedHorizontalLine(l, b, r, GetRValue(cr), GetGValue(cr), GetBValue(cr));
        pSurface->ClippedVerticalLine(l, t, b, GetRValue(cr), GetGValue(cr), GetBValue(cr));
        pSurface->ClippedVerticalLine(r, t, b, GetRValue(cr), GetGValue(cr), GetBValue(cr));
    }
}

// The current overlay's handles, then what the current tool shows while a
// gesture goes on (a rubber band, the outline being drawn), on top of
// everything else; neither in the preview.
void PaintToolFeedback(const CanvasPaintJob& p)
{
    if (p.bPreview)
        return;
    if (p.pFrame->GetShapeCount() > 0)
        QxModelHost().DrawCurrentOverlay(p.ctx.pSurface);
    QxModelHost().DrawToolTransient(p.ctx.pSurface);
}

// The origin cross of a clip, its centre left free.
void PaintClipOriginCross(const CanvasPaintJob& p)
{
    if (p.bMainMovie)
        return;
    const int x = p.ctx.origin.x, y = p.ctx.origin.y;
    CDibSurface* pSurface = p.ctx.pSurface;
    pSurface->DrawLine(x - 6, y, x - 2, y, 0, 0, 0);
    pSurface->DrawLine(x + 6, y, x + 2, y, 0, 0, 0);
    pSurface->DrawLine(x, y - 6, x, y - 2, 0, 0, 0);
    pSurface->DrawLine(x, y + 6, x, y + 2, 0, 0, 0);
}

// The paint goes to the device context; a part goes to the canvas that
// keeps the last paint first.
void ShowCanvasPaint(const CanvasPaintJob& p, CDC* pDC, CDibSurface* pCanvas)
{
    if (p.pPart) {
        pCanvas->CopyFrom(*p.ctx.pSurface, *p.pPart, p.pPart->left, p.pPart->top);
        if (pDC)
            pCanvas->BlitRectTo(pDC, *p.pPart);
    } else if (pDC) {
        p.ctx.pSurface->BlitTo(pDC, 0, 0);
    }
}

// The lists follow the frame's changes once it has been shown, and the
// selected symbol's transform is reported.
void FollowShownFrame(const CanvasPaintJob& p)
{
    CKeyFrame* pFrame = p.pFrame;
    CModelHost& host = QxModelHost();
    if (host.HasMainWindow() && pFrame->m_bContentChanged) {
        pFrame->m_bContentChanged = 0;
        host.RefreshObjectList(TRUE);
    }
    if (host.HasMainWindow() && pFrame->m_bOverviewChanged) {
        pFrame->m_bOverviewChanged = 0;
        host.RefreshMovieOverview(FALSE);
    }
    if (p.bPlain)
        pFrame->ReportSelectedSymbolTransform(QxMainWindow());
}

// The canvas paint and its preview (no decorations, overlay feedback,
// notifications or status; the parent context at the default origin).
//
// With a part (client pixels), pSurface is the work surface and pCanvas the
// canvas that keeps the last paint: the background is filled in the part
// alone, the objects whose bounds miss the part are left out, every other
// layer is painted whole (each pixel it writes depends on its place and its
// former value only, so what lands outside the part does not matter), and
// the part goes to the canvas and to the device context.
void PaintCanvas(CKeyFrame* pThis, CDibSurface* pSurface, CMask* pMask, const CRect& rcClient, CDC* pDC,
                 CPoint origin, float zoom, BOOL bPreview, const CRect* pPart = nullptr, CDibSurface* pCanvas = nullptr,
                 const CanvasPaintJob* pSnapshotOf = nullptr)
{
    CZivProject* pProject = QxGetProject();
    if ((pProject && pProject->m_bSuspendFramePaint) || !pSurface)
        return;
    ReadyShapesToPaint(pThis, QxProjectFileOf(pProject));
    ClearPaintedBounds(QxCanvasPaint());
    pSurface->EnsureSize(rcClient.Width(), rcClient.Height());
    if (!pSurface->GetBits())
        return;
    CanvasPaintJob p = PlanCanvasPaint(pThis, pProject, pSurface, pMask, origin, zoom, bPreview, pPart);
    if (pSnapshotOf && pPart) {
        p.pSnapshot = pSnapshotOf->pSnapshot;
        p.pSnapshotBox = pSnapshotOf->pSnapshotBox;
        p.nSnapshotAt = pSnapshotOf->nSnapshotAt;
    }
    // The masks link the shapes they cover before anything paints.
    if (p.pMovie && p.pMovie->IndexOfKeyFrame(pThis) >= 0)
        pThis->AssignMaskLinks(p.pMovie, 0, FALSE);

    FillCanvasBackground(p);
    FitMaskToSurface(p);
    PaintUnderShapes(p);
    PaintContextFrame(p);
    if (pThis->GetShapeCount() > 0)
        PaintFrameShapes(p);
    PaintOverShapes(p);
    PaintStageFrame(p);
    PaintToolFeedback(p);
    PaintClipOriginCross(p);
    ShowCanvasPaint(p, pDC, pCanvas);
    if (!bPreview)
        FollowShownFrame(p);
}

// --- the fill preview's kept runs (see view/FillPreviewCache.h)

// The objects a fill preview step changes: the selected ones and every
// other object of their definitions. False when a selected object's fill
// lives elsewhere (a symbol's instance, a group) or nothing is selected.
bool MarkChangedShapes(const CKeyFrame* pFrame, std::vector<std::uint8_t>& changed)
{
    const int n = pFrame->GetShapeCount();
    changed.assign(static_cast<size_t>(n), 0);
    std::unordered_set<const CShapeParent*> definitions;
    for (int i = 0; i < n; ++i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !pShape->IsSelected())
            continue;
        if (pShape->IsNonText() || dynamic_cast<const CShapeGroup*>(pShape) || !pShape->GetParentShape())
            return false;
        definitions.insert(pShape->GetParentShape());
    }
    if (definitions.empty())
        return false;
    for (int i = 0; i < n; ++i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && (pShape->IsSelected() || definitions.count(pShape->GetParentShape())))
            changed[static_cast<size_t>(i)] = 1;
    }
    return true;
}

bool Meets(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

using CAreaSums = CFillPreviewCache::Sums;

// The mask of the area's pixels within the boxes.
std::vector<std::uint8_t> MaskOfBoxes(const CRect& area, const std::vector<CRect>& boxes)
{
    const int W = area.Width();
    std::vector<std::uint8_t> mask(static_cast<size_t>(W) * area.Height(), 0);
    for (const CRect& box : boxes) {
        CRect rc;
        if (!rc.IntersectRect(box, area))
            continue;
        for (int y = rc.top; y < rc.bottom; ++y)
            std::fill_n(mask.begin() + static_cast<ptrdiff_t>(y - area.top) * W + (rc.left - area.left), rc.Width(),
                        std::uint8_t{1});
    }
    return mask;
}

// The marked pixels of the area's mask as spans of rows.
void AppendSpans(const CRect& area, const std::vector<std::uint8_t>& mask, std::uint8_t value,
                 std::vector<CFillPreviewCache::Span>& spans)
{
    const int W = area.Width();
    for (int y = 0; y < area.Height(); ++y) {
        const std::uint8_t* p = mask.data() + static_cast<size_t>(y) * W;
        for (const std::uint8_t* q = p; (q = std::find(q, p + W, value)) != p + W;) {
            const std::uint8_t* e = std::find_if(q, p + W, [value](std::uint8_t v) { return v != value; });
            spans.push_back({area.top + y, area.left + static_cast<int>(q - p), area.left + static_cast<int>(e - p)});
            q = e;
        }
    }
}

// Whether two objects' paints can meet where a changed object paints.
bool MeetWhereChanged(const CRect& a, const CRect& b, const CAreaSums& changed)
{
    CRect both;
    return both.IntersectRect(a, b) && changed.Meets(both);
}

bool MeetsAnyWhereChanged(const CRect& rc, const std::vector<CRect>& boxes, const CAreaSums& changed)
{
    for (const CRect& box : boxes)
        if (MeetWhereChanged(rc, box, changed))
            return true;
    return false;
}

// The runs of the frame's objects. Only the pixels a changed object can
// paint change from one step to the next, so only there does the order of
// the objects' paints matter: an object that is not changed goes below
// when it meets no object before it that does not there, else above when it
// meets no object after it that is neither below nor above there; the rest
// are between. An object that is not changed and reaches no such pixel is
// left out.
void SortIntoRuns(CFillPreviewCache& c, const std::vector<std::uint8_t>& changed, const CAreaSums& changedSums)
{
    const size_t n = c.m_shapes.size();
    c.m_runs.assign(n, CFillPreviewCache::kOutside);
    std::vector<CRect> notBelow;
    for (size_t i = 0; i < n; ++i) {
        const CRect& rc = c.m_reaches[i];
        if (changed[i]) {
            c.m_runs[i] = CFillPreviewCache::kBetween;
            notBelow.push_back(rc);
        } else if (changedSums.Meets(rc)) {
            if (MeetsAnyWhereChanged(rc, notBelow, changedSums)) {
                c.m_runs[i] = CFillPreviewCache::kBetween;
                notBelow.push_back(rc);
            } else {
                c.m_runs[i] = CFillPreviewCache::kBelow;
            }
        }
    }
    std::vector<CRect> between;
    for (size_t i = n; i-- > 0;) {
        if (c.m_runs[i] != CFillPreviewCache::kBetween)
            continue;
        if (!changed[i] && !MeetsAnyWhereChanged(c.m_reaches[i], between, changedSums))
            c.m_runs[i] = CFillPreviewCache::kAbove;
        else
            between.push_back(c.m_reaches[i]);
    }
}

// The frame's objects whose flag is set, each painted whole (one core).
void PaintFlaggedShapes(const CanvasPaintJob& p, const std::vector<std::uint8_t>& flags)
{
    QxCanvasPaintState& st = QxCanvasPaint();
    CRectFloat scratch;
    for (int i = 0; i < p.pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = p.pFrame->GetShape(i);
        if (!pShape || !flags[static_cast<size_t>(i)])
            continue;
        scratch.SetRectEmpty();
        PaintShape(p.ctx, pShape, 0, 0, pShape->IsSelected() ? &st.rcSelectionBounds : &scratch, 0);
    }
}

std::vector<std::uint8_t> FlagsOfRun(const CFillPreviewCache& c, CFillPreviewCache::Run run)
{
    std::vector<std::uint8_t> flags(c.m_runs.size());
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = c.m_runs[i] == run;
    return flags;
}

// The run above over a plain colour within the area, into the surface.
void PaintRunAboveOver(const CanvasPaintJob& p, const CFillPreviewCache& c, CDibSurface* pSurface, int value)
{
    const CRect& A = c.m_rcArea;
    pSurface->FillRect(A.left, A.top, A.Width(), A.Height(), value, value, value);
    CanvasPaintJob over = p;
    over.ctx.pSurface = pSurface;
    PaintFlaggedShapes(over, FlagsOfRun(c, CFillPreviewCache::kAbove));
}

// Copies the spans (cut to the part) of one surface into another; the
// source's top left pixel lies at `at` of the other.
void CopySpans(const std::vector<CFillPreviewCache::Span>& spans, const CRect& part, const CDibSurface& from,
               CPoint at, CDibSurface& to)
{
    const size_t toStride = static_cast<size_t>(to.GetWidth()), fromStride = static_cast<size_t>(from.GetWidth());
    const DWORD* pFrom = from.GetBits();
    DWORD* pTo = to.GetBits();
    for (const CFillPreviewCache::Span& span : spans) {
        if (span.y < part.top || span.y >= part.bottom)
            continue;
        const int x1 = std::max(span.x1, static_cast<int>(part.left));
        const int x2 = std::min(span.x2, static_cast<int>(part.right));
        if (x1 >= x2)
            continue;
        const DWORD* pRow = pFrom + static_cast<size_t>(span.y - at.y) * fromStride - at.x;
        std::copy(pRow + x1, pRow + x2, pTo + static_cast<size_t>(span.y) * toStride + x1);
    }
}

// Whether what the cache keeps was made for this frame as it is now, at
// this origin, zoom and size, for an area holding the part.
bool CacheFits(const CFillPreviewCache& c, const CKeyFrame* pFrame, const std::vector<std::uint8_t>& changed,
               const std::vector<CRect>& reaches, CPoint origin, float zoom, CSize size, const CRect& part)
{
    if (!c.m_bBuilt || c.m_pFrame != pFrame || c.m_origin != origin || c.m_zoom != zoom || c.m_size != size
        || !Contains(c.m_rcArea, part) || c.m_shapes.size() != reaches.size() || c.m_reaches != reaches
        || c.m_changed != changed)
        return false;
    for (size_t i = 0; i < reaches.size(); ++i)
        if (c.m_shapes[i] != pFrame->GetShape(static_cast<int>(i)))
            return false;
    return true;
}

// The first step in the area: the runs, the picture of the run below, the
// run above over black and what each pixel takes from it. Returns the
// object before whose paint the step's paint of the part is to keep the
// picture of the run below, or -1 when it is made here.
int BuildFillPreviewCache(CFillPreviewCache& c, const CanvasPaintJob& p, const std::vector<std::uint8_t>& changed,
                          std::vector<CRect> reaches, CSize size)
{
    c.Drop();
    c.m_pFrame = p.pFrame;
    c.m_origin = p.ctx.origin;
    c.m_zoom = p.ctx.zoom;
    c.m_size = size;
    c.m_rcArea = *p.pPart;
    c.m_reaches = std::move(reaches);
    c.m_changed = changed;
    for (int i = 0; i < p.pFrame->GetShapeCount(); ++i)
        c.m_shapes.push_back(p.pFrame->GetShape(i));
    const CRect& A = c.m_rcArea;
    std::vector<CRect> changedReaches;
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i])
            changedReaches.push_back(c.m_reaches[i]);
    std::vector<std::uint8_t> cover = MaskOfBoxes(A, changedReaches);
    AppendSpans(A, cover, 1, c.m_changedSpans);
    SortIntoRuns(c, changed, CAreaSums(A, cover));

    CDibSurface* pWork = p.ctx.pSurface;
    c.m_pBelow = std::make_unique<CDibSurface>();
    c.m_pBelow->EnsureSize(A.Width(), A.Height());
    c.m_pAbove = std::make_unique<CDibSurface>();
    c.m_pAbove->EnsureSize(A.Width(), A.Height());
    if (!c.m_pBelow->GetBits() || !c.m_pAbove->GetBits()) {
        c.Drop();
        return -1;
    }
    // When every object of the run below comes before the others of the
    // runs, the step's own paint holds the picture of the run below just
    // before the first of those (with objects that reach no changed pixel,
    // which the steps never show); else it is painted here.
    int nFirstOther = static_cast<int>(c.m_runs.size()), nLastBelow = -1;
    for (size_t i = 0; i < c.m_runs.size(); ++i) {
        if (c.m_runs[i] == CFillPreviewCache::kBelow)
            nLastBelow = static_cast<int>(i);
        else if (c.m_runs[i] != CFillPreviewCache::kOutside)
            nFirstOther = std::min(nFirstOther, static_cast<int>(i));
    }
    const int nSnapshotAt = nLastBelow < nFirstOther ? nFirstOther : -1;
    if (nSnapshotAt < 0) {
        FillCanvasBackground(p);
        FitMaskToSurface(p);
        PaintUnderShapes(p);
        PaintContextFrame(p);
        PaintFlaggedShapes(p, FlagsOfRun(c, CFillPreviewCache::kBelow));
        c.m_pBelow->CopyFrom(*pWork, A, 0, 0);
    }
    PaintRunAboveOver(p, c, pWork, 0);
    c.m_pAbove->CopyFrom(*pWork, A, 0, 0);
    PaintRunAboveOver(p, c, pWork, 255);

    // Of the pixels a changed object can paint (marked 1 in cover): those
    // the run above cannot reach take nothing from it; of the others, those
    // where it gives the same over black and white are covered, the rest
    // partly covered.
    std::vector<CRect> aboveReaches;
    for (size_t i = 0; i < c.m_runs.size(); ++i)
        if (c.m_runs[i] == CFillPreviewCache::kAbove)
            aboveReaches.push_back(c.m_reaches[i]);
    const std::vector<std::uint8_t> reached = MaskOfBoxes(A, aboveReaches);
    const int W = A.Width(), H = A.Height();
    const size_t stride = static_cast<size_t>(size.cx);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* pCover = cover.data() + static_cast<size_t>(y) * W;
        const std::uint8_t* pReached = reached.data() + static_cast<size_t>(y) * W;
        const DWORD* pOverBlack = c.m_pAbove->GetBits() + static_cast<size_t>(y) * W;
        const DWORD* pOverWhite = pWork->GetBits() + static_cast<size_t>(A.top + y) * stride + A.left;
        for (int x = 0; x < W; ++x) {
            if (!pCover[x] || !pReached[x])
                pCover[x] = CFillPreviewCache::kUncovered;
            else
                pCover[x] = pOverBlack[x] == pOverWhite[x] ? CFillPreviewCache::kCovered : CFillPreviewCache::kPartly;
        }
    }
    AppendSpans(A, cover, CFillPreviewCache::kCovered, c.m_covered);
    for (std::uint8_t& v : cover)
        v = v == CFillPreviewCache::kPartly;
    c.m_pPartly = std::make_unique<CFillPreviewCache::Sums>(A, cover);
    c.m_bBuilt = true;
    return nSnapshotAt;
}

// A step from what the cache keeps: the run below, the objects between, the
// objects above that reach a partly covered pixel, the covered pixels, then
// every layer over the objects, as the canvas paint has them; the pixels
// the changed objects can paint go to the canvas, whose other pixels are as
// the last paint left them.
void PaintFromFillPreviewCache(const CFillPreviewCache& c, const CanvasPaintJob& p, CDC* pDC, CDibSurface* pCanvas)
{
    const CRect& part = *p.pPart;
    CDibSurface* pWork = p.ctx.pSurface;
    const CPoint at = c.m_rcArea.TopLeft();
    CRect from = part;
    from.OffsetRect(-at.x, -at.y);
    pWork->CopyFrom(*c.m_pBelow, from, part.left, part.top);
    FitMaskToSurface(p);
    std::vector<std::uint8_t> again(c.m_runs.size());
    for (size_t i = 0; i < again.size(); ++i) {
        CRect in;
        again[i] = c.m_runs[i] == CFillPreviewCache::kBetween
            || (c.m_runs[i] == CFillPreviewCache::kAbove && in.IntersectRect(c.m_reaches[i], part)
                && c.m_pPartly->Meets(in));
    }
    {
        const ShapeWVByFrame::CPointFlagsNoted flagsNoted;
        PaintFlaggedShapes(p, again);
        CopySpans(c.m_covered, part, *c.m_pAbove, at, *pWork);
        CPaintBands bands(*pWork, 1);
        PaintShapeHandles(p, bands);
        bands.Flush();
    }
    PaintSelectedSkeletons(p);
    PaintPointDecorations(p);
    PaintOverShapes(p);
    PaintStageFrame(p);
    PaintToolFeedback(p);
    PaintClipOriginCross(p);
    CopySpans(c.m_changedSpans, part, *pWork, CPoint(0, 0), *pCanvas);
    if (pDC)
        pCanvas->BlitRectTo(pDC, part);
    FollowShownFrame(p);
}

} // namespace

CFillPreviewCache::CFillPreviewCache() = default;
CFillPreviewCache::~CFillPreviewCache() = default;

void CFillPreviewCache::Drop()
{
    m_bBuilt = false;
    m_nReused = 0;
    m_pFrame = nullptr;
    m_shapes.clear();
    m_shapes.shrink_to_fit();
    m_reaches.clear();
    m_reaches.shrink_to_fit();
    m_runs.clear();
    m_runs.shrink_to_fit();
    m_pBelow.reset();
    m_pAbove.reset();
    m_changed.clear();
    m_changed.shrink_to_fit();
    m_changedSpans.clear();
    m_changedSpans.shrink_to_fit();
    m_covered.clear();
    m_covered.shrink_to_fit();
    m_pPartly.reset();
}

// The part of the view a part paint covers, within the canvas, with the
// work surface sized to the canvas; FALSE where there is nothing to paint
// or no surface to paint on.
static BOOL ReadyPartSurfaces(CKeyFrame* pFrame, CDibSurface* pCanvas, CDibSurface* pWork, const CRect& rcClient,
                              const CRect& rcPart, CRect& part)
{
    if (!pCanvas || !pWork || !pCanvas->GetBits() || !pCanvas->HasSize(rcClient.Width(), rcClient.Height()))
        return FALSE;
    part.IntersectRect(rcPart, rcClient);
    if (part.IsRectEmpty() || !pFrame->CanPaintPart())
        return FALSE;
    pWork->EnsureSize(rcClient.Width(), rcClient.Height());
    return pWork->GetBits() && pWork->HasSize(rcClient.Width(), rcClient.Height());
}

BOOL CKeyFrame::PaintFillPreviewStep(CFillPreviewCache& cache, CDibSurface* pCanvas, CDibSurface* pWork,
                                     CMask* pMask, const CRect& rcClient, const CRect& rcPart, CDC* pDC,
                                     CPoint origin, float zoom)
{
    std::vector<std::uint8_t> changed;
    if (!MarkChangedShapes(this, changed)) {
        cache.Drop();
        return PaintPart(pCanvas, pWork, pMask, rcClient, rcPart, pDC, origin, zoom);
    }
    CRect part;
    if (!ReadyPartSurfaces(this, pCanvas, pWork, rcClient, rcPart, part))
        return 0;
    CZivProject* pProject = QxGetProject();
    if (pProject && pProject->m_bSuspendFramePaint)
        return 1;
    ReadyShapesToPaint(this, QxProjectFileOf(pProject));
    ClearPaintedBounds(QxCanvasPaint());
    std::vector<CRect> reaches(static_cast<size_t>(GetShapeCount()));
    for (int i = 0; i < GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = GetShape(i))
            reaches[static_cast<size_t>(i)] = PaintReach(pShape, origin, zoom);
    const CSize size = rcClient.Size();
    const bool bFits = CacheFits(cache, this, changed, reaches, origin, zoom, size, part);
    const CanvasPaintJob p = PlanCanvasPaint(this, pProject, pWork, pMask, origin, zoom, FALSE, &part);
    if (p.pMovie && p.pMovie->IndexOfKeyFrame(this) >= 0)
        AssignMaskLinks(p.pMovie, 0, FALSE);
    if (bFits) {
        ++cache.m_nReused;
        PaintFromFillPreviewCache(cache, p, pDC, pCanvas);
        return 1;
    }
    // The step that makes the cache paints the whole part as PaintPart
    // does: what the canvas shows there may be of another set of objects
    // or of objects since moved.
    CanvasPaintJob snapshot;
    snapshot.nSnapshotAt = BuildFillPreviewCache(cache, p, changed, std::move(reaches), size);
    if (cache.IsBuilt() && snapshot.nSnapshotAt >= 0) {
        snapshot.pSnapshot = cache.m_pBelow.get();
        snapshot.pSnapshotBox = &cache.m_rcArea;
    }
    PaintCanvas(this, pWork, pMask, rcClient, pDC, origin, zoom, FALSE, &part, pCanvas, &snapshot);
    return 1;
}

void CKeyFrame::UpdateFootprints(CShapeFootPrint& footprint, int width, int height, CPoint origin)
{
    // The grid is made again only for a new size.
    if (footprint.GetWidth() != width || footprint.GetHeight() != height) {
        if (!footprint.Create(width, height))
            return;
    }
    footprint.Clear();
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->DrawFootprint(&footprint, origin);
    }
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->DrawFootprint2(&footprint, origin);
    }
}

void CKeyFrame::Paint(CDibSurface* pSurface, CMask* pMask, const CRect& rcClient, CDC* pDC, CPoint origin,
                      float zoom)
{
    PaintCanvas(this, pSurface, pMask, rcClient, pDC, origin, zoom, FALSE);
}

BOOL CKeyFrame::CanPaintPart() const
{
    const QxCanvasPaintState& st = QxCanvasPaint();
    const QxMainWindowState& mw = QxMainWindow();
    const CZivProject* pDoc = QxGetProject();
    const BOOL bMainMovie = !pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
    if (mw.bEditingButtonMovie || mw.bBonesMode || (st.bOnionSkin && (st.nOnionBefore > 0 || st.nOnionAfter > 0)))
        return 0;
    if (!bMainMovie && st.bShowParentMovie)
        return 0;
    for (int i = 0; i < GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = GetShape(i);
        if (pShape && !PaintsWithinBounds(pShape))
            return 0;
    }
    return 1;
}

BOOL CKeyFrame::GetFillPreviewArea(CRect& rc, CPoint origin, float zoom) const
{
    std::unordered_set<const CShapeParent*> definitions;
    for (int i = 0; i < GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = GetShape(i);
        if (!pShape || !pShape->IsSelected())
            continue;
        if (pShape->IsNonText() || dynamic_cast<const CShapeGroup*>(pShape) || !pShape->GetParentShape())
            return 0;
        definitions.insert(pShape->GetParentShape());
    }
    if (definitions.empty())
        return 0;
    rc.SetRectEmpty();
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape || !(pShape->IsSelected() || definitions.count(pShape->GetParentShape())))
            continue;
        CRect box = PaintReach(pShape, origin, zoom);
        if (box.IsRectEmpty())
            continue;
        if (rc.IsRectEmpty())
            rc = box;
        else
            rc.UnionRect(rc, box);
    }
    return 1;
}

BOOL CKeyFrame::PaintPart(CDibSurface* pCanvas, CDibSurface* pWork, CMask* pMask, const CRect& rcClient,
                          const CRect& rcPart, CDC* pDC, CPoint origin, float zoom)
{
    CRect part;
    if (!ReadyPartSurfaces(this, pCanvas, pWork, rcClient, rcPart, part))
        return 0;
    PaintCanvas(this, pWork, pMask, rcClient, pDC, origin, zoom, FALSE, &part, pCanvas);
    return 1;
}

void CKeyFrame::PaintPreview(CDibSurface* pSurface, CMask* pMask, const CRect& rcClient, CDC* pDC, CPoint origin,
                             float zoom)
{
    PaintCanvas(this, pSurface, pMask, rcClient, pDC, origin, zoom, TRUE);
}

void CKeyFrame::PaintFitted(CDibSurface* pSurface, CDC* pDC)
{
    if (!pSurface || !pSurface->GetBits())
        return;
    CZivProject* pProject = QxGetProject();
    const int W = pSurface->GetWidth(), H = pSurface->GetHeight();
    const int mw = pProject ? pProject->m_nMovieWidth : QxApp().nMovieWidth;
    const int mh = pProject ? pProject->m_nMovieHeight : QxApp().nMovieHeight;
    if (mw <= 0 || mh <= 0)
        return;
    const float q = std::min(static_cast<float>(W) / mw, static_cast<float>(H) / mh);
    ReadyShapesToPaint(this, QxProjectFileOf(pProject));
    CPoint origin(static_cast<int>((W - 638 * q) / 2), static_cast<int>((H - 406 * q) / 2));
    if (pProject && pProject->GetCurrentMovie() != pProject->GetMainMovie()) {
        origin.x += static_cast<int>(QxMainWindow().nClipOffsetX * q);
        origin.y += static_cast<int>(QxMainWindow().nClipOffsetY * q);
    }
    pSurface->FillColor(pProject ? pProject->m_crBackground : RGB(255, 255, 255));
    PaintAllShapes(CanvasShapeContext(pProject, pSurface, origin, q), this, 0, 0, 0);
    if (pDC)
        pSurface->BlitTo(pDC, 0, 0);
}

void CKeyFrame::PaintZoomed(CDibSurface* pSurface, CDC* pDC, int width, int height)
{
    if (!pSurface || !pSurface->GetBits() || width <= 0 || height <= 0)
        return;
    CZivProject* pProject = QxGetProject();
    const int W = pSurface->GetWidth(), H = pSurface->GetHeight();
    const float q = std::min({static_cast<float>(W) / (1.2f * width), static_cast<float>(H) / (1.2f * height), 1.0f});
    pSurface->FillColor(pProject ? pProject->m_crBackground : RGB(255, 255, 255));
    PaintAllShapes(CanvasShapeContext(pProject, pSurface, CPoint(W / 2, H / 2), q), this, 0, 0, 0);
    if (pDC)
        pSurface->BlitTo(pDC, 0, 0);
}

void CKeyFrame::PaintGridCell(CDibSurface* pSurface, CDC* pDC, int columns, int column, int row)
{
    if (!pSurface || !pSurface->GetBits() || columns <= 0 || GetShapeCount() == 0)
        return;
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->Select();
    }
    CRect B;
    if (!GetSelectionBounds(B, CPoint(0, 0), 1.0f))
        return;
    PaintGridCellFitted(pSurface, pDC, columns, column, row, B, CPoint(0, 0));
}

void CKeyFrame::PaintGridCellFitted(CDibSurface* pSurface, CDC* pDC, int columns, int column, int row,
                                    const CRect& bounds, CPoint shift)
{
    if (!pSurface || !pSurface->GetBits() || columns <= 0 || GetShapeCount() == 0)
        return;
    const int s = pSurface->GetWidth() / columns;
    if (s <= 0)
        return;
    CRect B = bounds;
    B.OffsetRect(shift.x, shift.y);
    const float usable = 0.8f * s;
    float q = 1.0f;
    if (B.Width() > 0)
        q = std::min(q, usable / B.Width());
    if (B.Height() > 0)
        q = std::min(q, usable / B.Height());
    const CPoint origin(column * s + static_cast<int>(-B.left * q + (s - q * B.Width()) / 2),
                        row * s + static_cast<int>(-B.top * q + (s - q * B.Height()) / 2));
    // The cells paint filled and anti-aliased, whatever the canvas is set to.
    ShapePaintContext c = CanvasShapeContext(QxGetProject(), pSurface, origin, q);
    c.bAntiAlias = 1;
    c.bOutlineOnly = 0;
    PaintAllShapes(c, this, 0, 0, 0);
    if (pDC)
        pSurface->BlitTo(pDC, 0, 0);
}

void CKeyFrame::PaintStoryboardCell(CDibSurface* pSurface, int columns, int column, int row, int gap,
                                    int captionHeight, float scale, const CRect& page)
{
    if (!pSurface || !pSurface->GetBits() || columns <= 0)
        return;
    const float q = scale;
    const int cw = static_cast<int>(std::lround(page.Width() * q));
    const int ch = static_cast<int>(std::lround(page.Height() * q));
    const int spare = (pSurface->GetWidth() - columns * (cw + gap - 1)) / columns;
    const int half = spare / 2;
    const CRect& stage = QxCanvasPaint().rcStage;
    const int sx = stage.left, sy = stage.top;
    const CPoint origin(static_cast<int>(std::lround(q * (sx - page.left))) + column * cw + half + column * spare,
                        static_cast<int>(std::lround(q * (sy - page.top))) + row * ch + row * captionHeight + 5);
    const ShapePaintContext c = CanvasShapeContext(QxGetProject(), pSurface, origin, q);
    if (c.pProject)
        QxModelHost().DrawBackgroundImage(pSurface, origin, q);
    PaintAllShapes(c, this, 0, 0, 0);

    // The cell's outline and its shadow along the right and bottom edges.
    const CRect rc(origin.x + static_cast<int>(std::lround(q * (page.left - sx))),
                   origin.y + static_cast<int>(std::lround(q * (page.top - sy))),
                   origin.x + static_cast<int>(std::lround(q * (page.right - sx))),
                   origin.y + static_cast<int>(std::lround(q * (page.bottom - sy))));
    pSurface->ClippedHorizontalLine(rc.left, rc.top, rc.right, 0, 0, 0);
    pSurface->ClippedHorizontalLine(rc.left, rc.bottom, rc.right, 0, 0, 0);
    pSurface->ClippedVerticalLine(rc.left, rc.top, rc.bottom, 0, 0, 0);
    pSurface->ClippedVerticalLine(rc.right, rc.top, rc.bottom, 0, 0, 0);
    if (gap > 0) {
        const COLORREF grey = RGB(204, 204, 204);
        const int r = GetRValue(grey), g = GetGValue(grey), b = GetBValue(grey);
        pSurface->FillRect(rc.right + 1, rc.top + 2, gap, rc.Height() + 1, r, g, b);
        pSurface->FillRect(rc.left + 2, rc.bottom + 1, rc.Width() + 1, gap, r, g, b);
    }
}

void CZivMovie::PaintKeyFrame(CZivView* pView, int index, CDC* pDC, CPoint origin, float zoom)
{
    if (!pView || index < 0 || index >= m_KeyFrames.GetSize() || !m_KeyFrames[index])
        return;
    CRect rcClient;
    pView->GetClientRect(rcClient);
    m_KeyFrames[index]->Paint(pView->GetSurface(), pView->GetMask(), rcClient, pDC, origin, zoom);
}
