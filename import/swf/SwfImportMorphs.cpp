#include "import/swf/SwfImportMorphs.h"

#include "import/swf/ExtractSwf.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr double kMorphPixelsPerTwip = 0.05;
// Outlines closer than this (pixels) are the same.
constexpr float kSamePoint = 0.01f;

float MorphPixels(int twips) { return static_cast<float>(twips * kMorphPixelsPerTwip); }

// The six terms of a gradient's matrix as read: 16.16 scale and rotate
// terms, translation in twips.
void GradientTerms(const SwfMatrix& m, int terms[6])
{
    terms[0] = static_cast<int>(std::lround(m.scaleX * 65536.0));
    terms[1] = static_cast<int>(std::lround(m.rotateSkew0 * 65536.0));
    terms[2] = static_cast<int>(std::lround(m.rotateSkew1 * 65536.0));
    terms[3] = static_cast<int>(std::lround(m.scaleY * 65536.0));
    terms[4] = m.translateX;
    terms[5] = m.translateY;
}

CGradientBand* NewBand(int ratio, DWORD rgba)
{
    auto* pBand = new CGradientBand;
    pBand->m_fPosition = ratio * (1.0 / 255.0);
    pBand->m_crColor = RGB(rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF);
    pBand->m_nTransparency = 255 - static_cast<int>(rgba >> 24 & 0xFF);
    return pBand;
}

} // namespace

// ---------------------------------------------------------------------------
// CNSidedTagObject

CNSidedTagObject::~CNSidedTagObject() { ReleaseIfUnused(); }

void CNSidedTagObject::ReleaseIfUnused()
{
    if (m_Used || !m_pShape)
        return;
    // A parent the movie took is the movie's.
    CShapeParent* pParent = m_bParentTaken ? nullptr : m_pShape->GetParentShape();
    delete m_pShape;
    m_pShape = nullptr;
    delete pParent;
}

void CNSidedTagObject::KeepOutlines()
{
    m_Outline.clear();
    for (int i = 0; m_pShape && i < m_pShape->GetVertexCount(); ++i) {
        CVertexByFrame* v = m_pShape->GetVertex(i);
        if (!v)
            continue;
        Point p{v->IsSpline() != 0, v->GetX(), v->GetY(), v->GetXControl(), v->GetYControl(),
                v->GetX2(), v->GetY2(), v->GetXControl2(), v->GetYControl2()};
        m_Outline.push_back(p);
    }
}

BOOL CNSidedTagObject::StartsWhereEnds(const ShapeByFrame* pShape, const SwfMatrix& m) const
{
    if (!pShape || m_Outline.empty() || pShape->GetVertexCount() != static_cast<int>(m_Outline.size()))
        return FALSE;
    // Both on the stage: the shape's outline holds its placement's scale
    // and turn, its place the translation; this morph's outline is as read.
    const double tx = MorphPixels(m.translateX) - pShape->GetX(), ty = MorphPixels(m.translateY) - pShape->GetY();
    const auto near = [&](float endX, float endY, float x, float y) {
        return std::fabs(endX - (m.scaleX * x + m.rotateSkew1 * y + tx)) < kSamePoint
            && std::fabs(endY - (m.rotateSkew0 * x + m.scaleY * y + ty)) < kSamePoint;
    };
    for (size_t i = 0; i < m_Outline.size(); ++i) {
        const CVertexByFrame* v = pShape->GetVertex(static_cast<int>(i));
        const Point& p = m_Outline[i];
        if (!v || (v->IsSpline() != 0) != p.bCurve || !near(v->GetX2(), v->GetY2(), p.x, p.y))
            return FALSE;
        if (p.bCurve && !near(v->GetXControl2(), v->GetYControl2(), p.cx, p.cy))
            return FALSE;
    }
    return TRUE;
}

void CNSidedTagObject::SetStartOutline(ShapeByFrame* pShape) const
{
    if (!pShape || pShape->GetVertexCount() != static_cast<int>(m_Outline.size()))
        return;
    for (size_t i = 0; i < m_Outline.size(); ++i) {
        CVertexByFrame* v = pShape->GetVertex(static_cast<int>(i));
        const Point& p = m_Outline[i];
        v->SetX(p.x);
        v->SetY(p.y);
        v->SetX2(p.x2);
        v->SetY2(p.y2);
        if (p.bCurve) {
            v->SetXControl(p.cx);
            v->SetYControl(p.cy);
            v->SetXControl2(p.cx2);
            v->SetYControl2(p.cy2);
        }
    }
}

void CNSidedTagObject::TakeMatrix(ShapeByFrame* pShape, const SwfMatrix& placement, BOOL bEvenIdentity) const
{
    const double a = placement.scaleX, b = placement.rotateSkew0, c = placement.rotateSkew1, d = placement.scaleY;
    const bool bIdentity = a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0;
    if (!pShape || (bIdentity && !bEvenIdentity) || pShape->GetVertexCount() != static_cast<int>(m_Outline.size()))
        return;
    const auto mapX = [&](float x, float y) { return static_cast<float>(a * x + c * y); };
    const auto mapY = [&](float x, float y) { return static_cast<float>(b * x + d * y); };
    for (size_t i = 0; i < m_Outline.size(); ++i) {
        CVertexByFrame* v = pShape->GetVertex(static_cast<int>(i));
        const Point& p = m_Outline[i];
        v->SetX(mapX(p.x, p.y));
        v->SetY(mapY(p.x, p.y));
        v->SetX2(mapX(p.x2, p.y2));
        v->SetY2(mapY(p.x2, p.y2));
        if (p.bCurve) {
            v->SetXControl(mapX(p.cx, p.cy));
            v->SetYControl(mapY(p.cx, p.cy));
            v->SetXControl2(mapX(p.cx2, p.cy2));
            v->SetYControl2(mapY(p.cx2, p.cy2));
        }
    }
    WidenLine(pShape, placement);
    FillUnder(pShape, m_FillMatrix, placement);
}

void CNSidedTagObject::WidenLine(ShapeByFrame* pShape, const SwfMatrix& placement, double r) const
{
    if (m_nLineWidth <= 0)
        return;
    // The line widens with the placement's scale (a turn keeps it); one
    // width for both ways under a scale that differs across and down (a
    // line of the program has one width). Between the morph's ends its
    // width goes as far on as the ratio.
    const double a = placement.scaleX, b = placement.rotateSkew0, c = placement.rotateSkew1, d = placement.scaleY;
    const double twips = m_nLineWidth + r * (m_nEndLineWidth - m_nLineWidth);
    const double width = twips * std::sqrt(std::fabs(a * d - b * c)) * kMorphPixelsPerTwip;
    pShape->SetBorderThickness(width < 1.0 ? 1 : static_cast<int>(width));
}

BOOL CNSidedTagObject::HasBitmapFill(const ShapeByFrame* pShape) const
{
    return m_bBitmapFill && pShape->GetParentShape() && pShape->GetParentShape()->GetShapeBitmap();
}

void CNSidedTagObject::FillUnder(ShapeByFrame* pShape, const SwfMatrix& f, const SwfMatrix& placement) const
{
    if (!HasBitmapFill(pShape))
        return;
    // The fill's matrix maps bitmap pixels to twips: a term of 20 is one
    // pixel a pixel.
    const double a = placement.scaleX, b = placement.rotateSkew0, c = placement.rotateSkew1, d = placement.scaleY;
    pShape->SetBitmapScaleX(static_cast<float>((a * f.scaleX + c * f.rotateSkew0) * 0.05));
    pShape->SetBitmapSkew0(static_cast<float>((b * f.scaleX + d * f.rotateSkew0) * 0.05));
    pShape->SetBitmapSkew1(static_cast<float>((a * f.rotateSkew1 + c * f.scaleY) * 0.05));
    pShape->SetBitmapScaleY(static_cast<float>((b * f.rotateSkew1 + d * f.scaleY) * 0.05));
    PlaceBitmapOrigin(pShape, static_cast<int>(std::lround(a * f.translateX + c * f.translateY)),
                      static_cast<int>(std::lround(b * f.translateX + d * f.translateY)));
}

void CNSidedTagObject::StepRatio(ShapeByFrame* pShape, const CPlaceObject& placement, int from, int to) const
{
    constexpr int kEnd = 65535;
    if (!pShape || from == to || from >= kEnd || pShape->GetVertexCount() != static_cast<int>(m_Outline.size()))
        return;
    // The vertices stand at `from` between their start and end positions
    // (which they keep): that far on to the end again.
    const float t = static_cast<float>(to - from) / static_cast<float>(kEnd - from);
    const auto on = [t](float at, float end) { return at + t * (end - at); };
    for (size_t i = 0; i < m_Outline.size(); ++i) {
        CVertexByFrame* v = pShape->GetVertex(static_cast<int>(i));
        if (!v)
            continue;
        v->SetX(on(v->GetX(), v->GetX2()));
        v->SetY(on(v->GetY(), v->GetY2()));
        if (m_Outline[i].bCurve) {
            v->SetXControl(on(v->GetXControl(), v->GetXControl2()));
            v->SetYControl(on(v->GetYControl(), v->GetYControl2()));
        }
    }
    const double r = static_cast<double>(to) / kEnd;
    WidenLine(pShape, placement.morphMatrix, r);
    if (HasBitmapFill(pShape)) {
        // The fill's matrix that far between the start's and the end's.
        const auto between = [r](double start, double end) { return start + r * (end - start); };
        const SwfMatrix &s = m_FillMatrix, &e = m_EndFillMatrix;
        SwfMatrix f;
        f.scaleX = static_cast<float>(between(s.scaleX, e.scaleX));
        f.scaleY = static_cast<float>(between(s.scaleY, e.scaleY));
        f.rotateSkew0 = static_cast<float>(between(s.rotateSkew0, e.rotateSkew0));
        f.rotateSkew1 = static_cast<float>(between(s.rotateSkew1, e.rotateSkew1));
        f.translateX = static_cast<int>(std::lround(between(s.translateX, e.translateX)));
        f.translateY = static_cast<int>(std::lround(between(s.translateY, e.translateY)));
        PlaceFill(pShape, f, placement.morphMatrix);
    }
    if (!m_bFillColours)
        return;
    const auto mix = [r](int a, int b) { return static_cast<int>(std::lround(a + r * (b - a))); };
    const auto channel = [](COLORREF c, int shift) { return static_cast<int>(c >> shift & 0xFF); };
    pShape->SetBodyColor(RGB(mix(channel(m_StartColour, 0), channel(m_EndColour, 0)),
                             mix(channel(m_StartColour, 8), channel(m_EndColour, 8)),
                             mix(channel(m_StartColour, 16), channel(m_EndColour, 16))));
    pShape->SetBodyTransparency(mix(m_nStartTransparency, m_nEndTransparency));
}

void CNSidedTagObject::FitFillToPlace(ShapeByFrame* pShape) const
{
    if (!HasBitmapFill(pShape))
        return;
    // The canvas puts a drawn shape's fill origin where the movie's
    // coordinates say, not measured from the shape's place: the place is
    // added. Along a way that the fill's rows or columns run backwards, the
    // canvas takes the pixel at the origin into the bitmap's next row or
    // column where the player takes it into the one before: a pixel less.
    // The player fills a pixel from the bitmap pixel under its centre, so
    // that an origin past the middle of a stage pixel starts the bitmap at
    // the next one; the canvas starts it where the origin's whole part
    // says: the origin goes to the stage pixel the player starts at.
    const float backX = pShape->GetBitmapScaleX() < 0.0f || pShape->GetBitmapSkew1() < 0.0f ? 1.0f : 0.0f;
    const float backY = pShape->GetBitmapScaleY() < 0.0f || pShape->GetBitmapSkew0() < 0.0f ? 1.0f : 0.0f;
    pShape->SetBitmapTx(std::ceil(pShape->GetBitmapTx() + pShape->GetX() - backX - 0.5f));
    pShape->SetBitmapTy(std::ceil(pShape->GetBitmapTy() + pShape->GetY() - backY - 0.5f));
}

void CNSidedTagObject::Move(ShapeByFrame* pShape, const SwfMatrix& m) const
{
    if (pShape->GetVertexCount() != static_cast<int>(m_Outline.size())) {
        CExtractSwf::ApplyMatrix(pShape, m);
        return;
    }
    TakeMatrix(pShape, m, TRUE);
    CExtractSwf::ApplyMatrix(pShape, m);
    FitFillToPlace(pShape);
}

void CNSidedTagObject::PlaceFill(ShapeByFrame* pShape, const SwfMatrix& f, const SwfMatrix& m) const
{
    FillUnder(pShape, f, m);
    FitFillToPlace(pShape);
}

BOOL CNSidedTagObject::Continue(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args,
                                ShapeByFrame*& pResult)
{
    pResult = nullptr;
    CPlaceObject* pShown = nullptr;
    for (CPlaceObject* p : run.ShownPlacements(&placement))
        if (dynamic_cast<NSidedByFrame*>(p->shape) && StartsWhereEnds(p->shape, args.matrix)) {
            pShown = p;
            break;
        }
    if (!pShown)
        return FALSE;
    // The shown object's next frame takes this morph's outline and colours.
    ShapeByFrame* pShape = pShown->shape;
    if (!pShown->placed) {
        pShape = pShape->CloneFrame();
        if (!pShape || !run.AddToFrame(pShape)) {
            delete pShape;
            return TRUE;
        }
    }
    SetStartOutline(pShape);
    pShape->SetBodyColor(m_pShape->GetBodyColor());
    pShape->SetBodyTransparency(m_pShape->GetBodyTransparency());
    pShape->SetBorderColor(m_pShape->GetBorderColor());
    pShape->SetBorderTransparency(m_pShape->GetBorderTransparency());
    pShape->SetBorderThickness(m_pShape->GetBorderThickness());
    run.SetBaseColor(pShape->GetParentShape(), m_pShape->GetBodyColor(), m_pShape->GetBodyTransparency());
    // A later key frame of the object: the clone's fill is the shown
    // morph's, fitted to its place; this morph's fill takes its place
    // under this placement's matrix (even one of scale 1), its origin
    // fitted where the object stood in its first key frame.
    Move(pShape, args.matrix);
    placement.morphMatrix = args.matrix;
    run.DropPlacement(pShown);
    placement.placed = TRUE;
    placement.shape = pShape;
    if (!m_Movie)
        m_Movie = run.TargetMovie();
    pResult = pShape;
    return TRUE;
}

ShapeByFrame* CNSidedTagObject::Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args)
{
    CZivMovie* pMovie = run.TargetMovie();
    if (!run.KeepGoing() || !pMovie || !m_pShape || m_pShape->GetVertexCount() == 0)
        return nullptr;
    ShapeByFrame* pResult = nullptr;
    // A placement's ratio leaves the outline at its start: the key frame
    // that follows the morph (its end shape) makes the change a tween.
    if (!m_Used && Continue(run, placement, args, pResult)) {
        if (pResult)
            run.MarkFrameChanged();
        return pResult;
    }
    ShapeByFrame* pShape = m_pShape;
    if (m_Used) {
        // A further instance: a copy of the shape at its start outline.
        pShape = m_pShape->CloneFrame();
        if (!pShape)
            return nullptr;
        SetStartOutline(pShape);
        // The line and the fill as read, whatever the first placement made
        // of them.
        WidenLine(pShape, SwfMatrix());
        FillUnder(pShape, m_FillMatrix, SwfMatrix());
    } else {
        CShapeParent* pParent = m_pShape->GetParentShape();
        CString name;
        pMovie->MakeDefaultShapeName(name);
        pParent->SetName(name);
        pParent->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pParent);
        m_bParentTaken = TRUE;
        FitGradientToDrawing(m_pShape);
        run.TakeFillBitmap(pParent);
        run.SetBaseColor(pParent, m_pShape->GetBodyColor(), m_pShape->GetBodyTransparency());
        // The movie holds the parent from here on, whatever the frame says.
        MarkUsed();
    }
    TakeMatrix(pShape, args.matrix);
    ShapeByFrame* pPlaced = EnterFrame(run, placement, args, pShape);
    if (pPlaced)
        FitFillToPlace(pPlaced);
    if (pPlaced)
        placement.morphMatrix = args.matrix;
    if (!pPlaced && pShape == m_pShape)
        m_pShape = nullptr;
    // A placement with a ratio is still a change of the frame.
    if (pPlaced)
        run.MarkFrameChanged();
    return pPlaced;
}

// ---------------------------------------------------------------------------
// The display list, for the morphs

void CExtractSwf::MovePlacedShape(CPlaceObject& placement, ShapeByFrame* pShape, const SwfMatrix& m) const
{
    // The morph whose outline the shape shows is the placement's character.
    if (dynamic_cast<NSidedByFrame*>(pShape))
        if (const auto ofId = m_TagObjectsById.find(placement.characterId); ofId != m_TagObjectsById.end())
            for (CTagObject* pTag : ofId->second)
                if (const auto* pMorph = dynamic_cast<const CNSidedTagObject*>(pTag)) {
                    pMorph->Move(pShape, m);
                    placement.morphMatrix = m;
                    return;
                }
    ApplyMatrix(pShape, MovedToOrigin(Composed(m, placement.inner), placement.originX, placement.originY));
}

void CExtractSwf::StepMorphs(int depth, int ratio)
{
    ratio = std::clamp(ratio, 0, 65535);
    const std::vector<CPlaceObject*>& placed = PlacementsAt(depth);
    if (std::any_of(placed.begin(), placed.end(), [&](const CPlaceObject* p) {
            return dynamic_cast<NSidedByFrame*>(p->shape) && PartsFromPace(*p, ratio);
        }))
        KeyTheFrameBeforeTheSteps();
    for (CPlaceObject* p : PlacementsAt(depth))
        if (dynamic_cast<NSidedByFrame*>(p->shape)) {
            if (!p->stepped)
                p->ratioBefore = p->ratio;
            p->ratio = ratio;
            p->stepped = TRUE;
            m_bStepsInFrame = TRUE;
        }
}

BOOL CExtractSwf::PartsFromPace(const CPlaceObject& placement, int ratio) const
{
    // The first frame after a key frame sets the pace; a frame that has
    // changed already is a key frame of its own.
    const int n = m_nFramesSinceKey;
    if (m_bFrameChanged || m_nKeyFramesMade == 0 || n < 2 || !placement.shape)
        return FALSE;
    // Even steps of whole ratios may stray by up to one each.
    const long long expected = placement.shownRatio + static_cast<long long>(n) * placement.pace;
    return std::llabs(ratio - expected) > n;
}

void CExtractSwf::EndStandingMorphTween()
{
    if (!m_bMorphPaced)
        return;
    for (const auto& p : m_Placements)
        if (!p->stepped && dynamic_cast<NSidedByFrame*>(p->shape) && PartsFromPace(*p, p->ratio)) {
            KeyTheFrameBeforeTheSteps();
            return;
        }
}

void CExtractSwf::KeyTheFrameBeforeTheSteps()
{
    std::vector<std::pair<CPlaceObject*, int>> stepped;
    if (m_bStepsInFrame)
        for (const auto& p : m_Placements)
            if (p->stepped) {
                stepped.emplace_back(p.get(), p->ratio);
                p->ratio = p->ratioBefore;
            }
    KeyTheLastShownFrame();
    for (const auto& [p, ratio] : stepped) {
        p->ratio = ratio;
        p->stepped = TRUE;
    }
    m_bStepsInFrame = !stepped.empty();
}

void CExtractSwf::TakeMorphRatios()
{
    for (auto& p : m_Placements) {
        if (p->ratio == p->shownRatio || !p->shape)
            continue;
        if (const auto ofId = m_TagObjectsById.find(p->characterId); ofId != m_TagObjectsById.end())
            for (CTagObject* pTag : ofId->second)
                if (const auto* pMorph = dynamic_cast<const CNSidedTagObject*>(pTag)) {
                    pMorph->StepRatio(p->shape, *p, p->shownRatio, p->ratio);
                    break;
                }
        p->shownRatio = p->ratio;
    }
}

void CExtractSwf::EndMorphTween(int depth)
{
    if (m_bFrameChanged || m_nKeyFramesMade == 0 || m_nFramesSinceKey < 2)
        return;
    // A morph removed at its end may go on as the object that a placement
    // of the same frame puts where it ends (its key frame then ends the
    // tween): one removed at its end is ended here only when the frame
    // places nothing after the removal.
    const BOOL bMayGoOn = depth >= 0 && FramePlacesLaterAt(-1);
    const auto stepped = [depth, bMayGoOn](const CPlaceObject& p) {
        return p.ratio != p.shownRatio && p.shape
            && (depth < 0 || (p.depth == depth && (p.ratio < 65535 || !bMayGoOn)));
    };
    if (std::none_of(m_Placements.begin(), m_Placements.end(), [&](const auto& p) { return stepped(*p); }))
        return;
    KeyTheLastShownFrame();
}

void CExtractSwf::EndStillFrames()
{
    // The last of several key frames plays no in-between frames: frames
    // shown unchanged after it would be lost from the movie's time.
    if (m_bFrameChanged || m_nKeyFramesMade < 2 || m_nFramesSinceKey < 2)
        return;
    KeyTheLastShownFrame();
}

void CExtractSwf::EndHeldFrames(int depth)
{
    if (m_bFrameChanged || m_nKeyFramesMade == 0 || m_nFramesSinceKey < 2 || PlacementsAt(depth).empty())
        return;
    KeyTheFrameBeforeTheSteps();
}

void CExtractSwf::KeyTheLastShownFrame()
{
    CKeyFrame* pKey = m_pMovie->GetKeyFrame(m_nFrameBase + m_nKeyFramesMade - 1);
    if (!pKey)
        return;
    // The last shown frame, read already: what this frame's tags gave so
    // far waits.
    pKey->SetTweenCount(m_nFramesSinceKey - 2);
    const CString script = m_Actions.ScriptText(), lastLine = m_Actions.LastLine(), label = m_strFrameLabel;
    m_strFrameLabel.Empty();
    m_bFrameChanged = TRUE;
    ShowFrame();
    m_Actions.ScriptText() = script;
    m_Actions.LastLine() = lastLine;
    m_strFrameLabel = label;
}

std::vector<CPlaceObject*> CExtractSwf::ShownPlacements(const CPlaceObject* pExcept) const
{
    std::vector<CPlaceObject*> shown;
    for (const auto* pList : {&m_Placements, &m_Removed})
        for (const auto& p : *pList)
            if (p.get() != pExcept && p->shape)
                shown.push_back(p.get());
    return shown;
}

void CExtractSwf::DropPlacement(CPlaceObject* pPlacement)
{
    // Out of its depth's list first, as RemovePlacementsWhere takes it: a
    // later move of the depth must not reach it.
    const auto atDepth = m_PlacementsAtDepth.find(pPlacement->depth);
    if (atDepth != m_PlacementsAtDepth.end()) {
        std::erase(atDepth->second, pPlacement);
        if (atDepth->second.empty())
            m_PlacementsAtDepth.erase(atDepth);
    }
    for (auto* pList : {&m_Placements, &m_Removed})
        for (size_t i = 0; i < pList->size(); ++i)
            if ((*pList)[i].get() == pPlacement) {
                pList->erase(pList->begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
}

ShapeByFrame* CExtractSwf::ContinueMorph(const ShapeByFrame& drawing, CPlaceObject& placement,
                                         const SwfPlacement& args)
{
    const int n = drawing.GetVertexCount();
    const float tx = MorphPixels(args.matrix.translateX), ty = MorphPixels(args.matrix.translateY);
    // Where the shown morph ends and the drawing is, both on the canvas.
    const auto endsAtDrawing = [&](const ShapeByFrame& shown) {
        if (shown.GetVertexCount() != n)
            return false;
        for (int i = 0; i < n; ++i) {
            const CVertexByFrame* a = shown.GetVertex(i);
            const CVertexByFrame* b = drawing.GetVertex(i);
            if (!a || !b || !(dynamic_cast<const CLineVertexByFrame2*>(a) || dynamic_cast<const CSplineVertexByFrame2*>(a))
                || (a->IsSpline() != 0) != (b->IsSpline() != 0) || b->IsRestart()
                || std::fabs(a->GetX2() + shown.GetX() - b->GetX() - tx) >= kSamePoint
                || std::fabs(a->GetY2() + shown.GetY() - b->GetY() - ty) >= kSamePoint)
                return false;
        }
        return true;
    };
    // Only a shown placement at the drawing's depth goes on: the display
    // list's at the depth (in table order), then the ones removed in this
    // frame, as ShownPlacements gives them (without walking every one for
    // each drawing placed).
    std::vector<CPlaceObject*> shown;
    // The definition's other paths placed at the depth in this frame are
    // not what went before.
    for (CPlaceObject* p : PlacementsAt(placement.depth))
        if (p != &placement && p->shape && p->characterId != placement.characterId)
            shown.push_back(p);
    for (const auto& p : m_Removed)
        if (p.get() != &placement && p->shape && p->depth == placement.depth)
            shown.push_back(p.get());
    for (CPlaceObject* p : shown) {
        if (!dynamic_cast<NSidedByFrame*>(p->shape) || !endsAtDrawing(*p->shape))
            continue;
        ShapeByFrame* pShape = p->shape;
        if (!p->placed) {
            pShape = pShape->CloneFrame();
            if (!pShape || !AddToFrame(pShape)) {
                delete pShape;
                return nullptr;
            }
        }
        // The object's outline stands still at the drawing's.
        for (int i = 0; i < n; ++i) {
            CVertexByFrame* v = pShape->GetVertex(i);
            const CVertexByFrame* d = drawing.GetVertex(i);
            v->SetX(d->GetX());
            v->SetY(d->GetY());
            v->SetX2(d->GetX());
            v->SetY2(d->GetY());
            if (d->IsSpline()) {
                v->SetXControl(d->GetXControl());
                v->SetYControl(d->GetYControl());
                v->SetXControl2(d->GetXControl());
                v->SetYControl2(d->GetYControl());
            }
        }
        pShape->SetBodyColor(drawing.GetBodyColor());
        pShape->SetBodyTransparency(drawing.GetBodyTransparency());
        pShape->SetBorderColor(drawing.GetBorderColor());
        pShape->SetBorderTransparency(drawing.GetBorderTransparency());
        pShape->SetBorderThickness(drawing.GetBorderThickness());
        // A border drawn on its own goes on unfilled.
        if (drawing.IsFilled())
            pShape->SetFilled();
        else
            pShape->SetUnfilled();
        SetBaseColor(pShape->GetParentShape(), drawing.GetBodyColor(), drawing.GetBodyTransparency());
        ApplyMatrix(pShape, args.matrix);
        DropPlacement(p);
        placement.placed = TRUE;
        placement.shape = pShape;
        return pShape;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// DefineMorphShape and DefineMorphShape2

void CExtractSwf::ReadMorphStyles(int version)
{
    m_nFillBase = m_nLineBase = 0;
    const int fillCount = ReadStyleCount();
    for (int i = 0; i < fillCount && !IsOverrun(); ++i) {
        const int type = GetByte();
        if (type & 0x10) {
            int startTerms[6], endTerms[6];
            GradientTerms(GetMatrix(), startTerms);
            GradientTerms(GetMatrix(), endTerms);
            auto* pStart = new CGradient;
            auto* pEnd = new CGradient;
            pStart->SetLinear(type == 0x10);
            pEnd->SetLinear(type == 0x10);
            const int records = GetByte() & 0x0f;
            for (int r = 0; r < records; ++r) {
                const int startRatio = GetByte();
                const DWORD startColor = GetRGB(TRUE);
                const int endRatio = GetByte();
                const DWORD endColor = GetRGB(TRUE);
                pStart->AddBand(NewBand(startRatio, startColor));
                pEnd->AddBand(NewBand(endRatio, endColor));
            }
            m_FillStyles.push_back(std::make_unique<CGradientFillStyle>(pStart, startTerms));
            m_EndFillStyles.push_back(std::make_unique<CGradientFillStyle>(pEnd, endTerms));
        } else if (type & 0x40) {
            const int bitmapId = GetWord();
            const SwfMatrix start = GetMatrix(), end = GetMatrix();
            CShapeBitmap* pBitmap = FindBitmap(bitmapId);
            if (!pBitmap)
                ++m_nBitmapFills;
            m_FillStyles.push_back(std::make_unique<CBitmapFillStyle>(bitmapId, pBitmap, start));
            m_EndFillStyles.push_back(std::make_unique<CBitmapFillStyle>(bitmapId, pBitmap, end));
        } else {
            const DWORD start = GetRGB(TRUE), end = GetRGB(TRUE);
            for (auto [pList, rgba] : {std::pair{&m_FillStyles, start}, {&m_EndFillStyles, end}})
                pList->push_back(std::make_unique<CSolidFillStyle>(
                    255 - static_cast<int>(rgba >> 24 & 0xFF),
                    RGB(rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF)));
        }
    }
    const int lineCount = ReadStyleCount();
    for (int i = 0; i < lineCount && !IsOverrun(); ++i) {
        CLineStyle start, end;
        start.width = GetWord();
        end.width = GetWord();
        DWORD startColor = 0xFF000000, endColor = 0xFF000000;
        if (version >= 2) {
            // Caps, join and a fill in place of the colours.
            const int flags = GetByte();
            GetByte();
            if ((flags >> 4 & 3) == 2)
                GetWord();   // miter limit
            if (flags & 0x08) {
                // A morph fill style in place of the colours: a solid one
                // gives them, the others are read past.
                const int type = GetByte();
                if (type & 0x10) {
                    GetMatrix();
                    GetMatrix();
                    SkipBytes(static_cast<size_t>(GetByte() & 0x0f) * 10);
                } else if (type & 0x40) {
                    GetWord();
                    GetMatrix();
                    GetMatrix();
                } else {
                    startColor = GetRGB(TRUE);
                    endColor = GetRGB(TRUE);
                }
            } else {
                startColor = GetRGB(TRUE);
                endColor = GetRGB(TRUE);
            }
        } else {
            startColor = GetRGB(TRUE);
            endColor = GetRGB(TRUE);
        }
        for (auto [pStyle, rgba] : {std::pair{&start, startColor}, {&end, endColor}}) {
            pStyle->color = RGB(rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF);
            pStyle->transparency = 255 - static_cast<int>(rgba >> 24 & 0xFF);
        }
        m_LineStyles.push_back(start);
        m_EndLineStyles.push_back(end);
    }
}

void CExtractSwf::OnDefineMorphShape(int version)
{
    m_nDefinitionId = GetWord();
    m_FillStyles.clear();
    m_LineStyles.clear();
    m_EndFillStyles.clear();
    m_EndLineStyles.clear();
    m_pFillStyle = nullptr;
    m_pLineStyle = nullptr;
    m_pCurrentShape = nullptr;
    m_pMorphTag = nullptr;
    int xMin, xMax, yMin, yMax;
    GetRect(xMin, xMax, yMin, yMax);   // start bounds
    GetRect(xMin, xMax, yMin, yMax);   // end bounds
    if (version >= 2) {
        GetRect(xMin, xMax, yMin, yMax);   // start edge bounds
        GetRect(xMin, xMax, yMin, yMax);   // end edge bounds
        GetByte();                         // stroke flags
    }
    const DWORD offset = GetDWord();
    const size_t endEdges = GetPosition() + offset;
    ReadMorphStyles(version);
    InitBits();
    m_nFillBits = static_cast<int>(GetBits(4));
    m_nLineBits = static_cast<int>(GetBits(4));
    int penX = 0, penY = 0;
    m_nMorphPaths = m_nMorphEdges = 0;
    m_bMorphConverting = TRUE;
    m_bFilled = FALSE;
    m_fStartX = m_fStartY = 0.0f;
    while (!ReadMorphStartRecord(penX, penY, version) && !IsOverrun()) {
    }
    if (m_pMorphTag && m_pCurrentShape) {
        ShapeWVByFrame* pShape = m_pCurrentShape;
        const int n = pShape->GetVertexCount();
        // Until the end edges say otherwise, each vertex ends where it starts.
        for (int i = 0; i < n; ++i) {
            CVertexByFrame* v = pShape->GetVertex(i);
            v->SetX2(v->GetX());
            v->SetY2(v->GetY());
            v->SetXControl2(v->GetXControl());
            v->SetYControl2(v->GetYControl());
        }
        if (GetPosition() == endEdges && !IsOverrun()) {
            CloseAndFill(pShape);
            InitBits();
            m_nFillBits = static_cast<int>(GetBits(4));
            m_nLineBits = static_cast<int>(GetBits(4));
            penX = penY = 0;
            m_nMorphPaths = m_nMorphEdges = 0;
            m_bMorphConverting = TRUE;
            while (!ReadMorphEndRecord(penX, penY) && !IsOverrun()) {
            }
        } else {
            AddWarning(SwfText("Morph shape %d: its end edges are not where its start edges end; "
                               "it keeps its start outline", m_nDefinitionId));
        }
        if (BorderGoesHalfAPixelUpAndLeft(pShape))
            for (int i = 0; i < n; ++i) {
                CVertexByFrame* v = pShape->GetVertex(i);
                v->SetX(v->GetX() - kHalfPixel);
                v->SetY(v->GetY() - kHalfPixel);
                v->SetX2(v->GetX2() - kHalfPixel);
                v->SetY2(v->GetY2() - kHalfPixel);
                v->SetXControl(v->GetXControl() - kHalfPixel);
                v->SetYControl(v->GetYControl() - kHalfPixel);
                v->SetXControl2(v->GetXControl2() - kHalfPixel);
                v->SetYControl2(v->GetYControl2() - kHalfPixel);
            }
        m_pMorphTag->KeepOutlines();
    }
    m_pCurrentShape = nullptr;
    m_pMorphTag = nullptr;
    m_pFillStyle = nullptr;
    m_pLineStyle = nullptr;
    m_FillStyles.clear();
    m_LineStyles.clear();
    m_EndFillStyles.clear();
    m_EndLineStyles.clear();
}

BOOL CExtractSwf::ReadMorphStartRecord(int& penX, int& penY, int version)
{
    // The objects of the morph, at its first move or style selection.
    const auto start = [this]() {
        auto pParent = std::make_unique<NSidedShape>("", TRUE);
        auto pHeld = std::make_unique<NSidedByFrame>(pParent.get(), RGB(255, 255, 255), 0, RGB(0, 0, 0), 1);
        NSidedByFrame* pShape = pHeld.get();
        // The tag object frees the shape and its definition until a movie
        // takes them.
        auto pTag = std::make_unique<CNSidedTagObject>(m_nDefinitionId, pShape);
        pHeld.release();
        pParent.release();
        CNSidedTagObject* pMorph = pTag.get();
        if (!AddTagObject(std::move(pTag)))
            return FALSE;
        m_pMorphTag = pMorph;
        m_pCurrentShape = pShape;
        m_bMorphConverting = TRUE;
        return TRUE;
    };
    if (GetBits(1)) {
        ++m_nMorphEdges;
        int cx = 0, cy = 0;
        const BOOL bCurve = ReadEdge(penX, penY, cx, cy);
        if (m_bMorphConverting && m_nMorphPaths == 1 && m_pCurrentShape) {
            CShapeParent* pParent = m_pCurrentShape->GetParentShape();
            std::unique_ptr<CVertexByFrame> v;
            if (bCurve) {
                auto pVertexParent = std::make_unique<CSplineVertexParent>(FALSE);
                pParent->AddVertexParent(pVertexParent.get());
                v = std::make_unique<CSplineVertexByFrame2>(pVertexParent.release());
                v->SetXControl(MorphPixels(cx));
                v->SetYControl(MorphPixels(cy));
            } else {
                auto pVertexParent = std::make_unique<CLineVertexParent>(FALSE);
                pParent->AddVertexParent(pVertexParent.get());
                v = std::make_unique<CLineVertexByFrame2>(pVertexParent.release());
            }
            m_pCurrentShape->AddVertex(v.get());
            CVertexByFrame* pVertex = v.release();
            pVertex->SetX(MorphPixels(penX));
            pVertex->SetY(MorphPixels(penY));
        }
        return FALSE;
    }
    const DWORD flags = ReadMorphStyleChange(penX, penY);
    if (flags == 0)
        return TRUE;
    if (flags & 0x01) {
        if (m_nMorphPaths++ == 0) {
            if (!start())
                return TRUE;
            m_pCurrentShape->SetBodyColor(RGB(255, 255, 255));
            m_pCurrentShape->SetBodyTransparency(0);
            m_pCurrentShape->SetBorderColor(RGB(0, 0, 0));
            m_pCurrentShape->SetBorderTransparency(0);
            m_pCurrentShape->SetBorderThickness(0);
            m_fStartX = MorphPixels(penX);
            m_fStartY = MorphPixels(penY);
        }
    }
    for (DWORD bit : {0x02u, 0x04u}) {
        if (!(flags & bit))
            continue;
        const DWORD index = GetBits(m_nFillBits);
        if (index >= 1 && index <= m_FillStyles.size()) {
            if (!m_pCurrentShape && m_nMorphPaths == 0) {
                m_nMorphPaths = 1;
                if (!start())
                    return TRUE;
            }
            if (m_pCurrentShape) {
                const CFillStyle& style = *m_FillStyles[index - 1];
                style.Apply(m_pCurrentShape);
                const auto* pBitmapFill = dynamic_cast<const CBitmapFillStyle*>(&style);
                const auto* pEndBitmapFill = index <= m_EndFillStyles.size()
                    ? dynamic_cast<const CBitmapFillStyle*>(m_EndFillStyles[index - 1].get())
                    : nullptr;
                if (pBitmapFill && pBitmapFill->m_pBitmap && m_pMorphTag)
                    m_pMorphTag->SetBitmapFillMatrix(pBitmapFill->m_Matrix,
                                                     pEndBitmapFill ? pEndBitmapFill->m_Matrix : pBitmapFill->m_Matrix);
                const auto* pStart = dynamic_cast<const CSolidFillStyle*>(&style);
                const auto* pEnd = index <= m_EndFillStyles.size()
                    ? dynamic_cast<const CSolidFillStyle*>(m_EndFillStyles[index - 1].get())
                    : nullptr;
                if (pStart && pEnd && m_pMorphTag)
                    m_pMorphTag->SetFillColours(pStart->m_crColor, pStart->m_nTransparency, pEnd->m_crColor,
                                                pEnd->m_nTransparency);
            }
            m_bFilled = TRUE;
        }
    }
    if (flags & 0x08) {
        const DWORD index = GetBits(m_nLineBits);
        if (index >= 1 && index <= m_LineStyles.size()) {
            ApplyLineStyle(m_LineStyles[index - 1]);
            if (m_pMorphTag)
                m_pMorphTag->SetLineWidths(m_LineStyles[index - 1].width,
                                           index <= m_EndLineStyles.size() ? m_EndLineStyles[index - 1].width
                                                                           : m_LineStyles[index - 1].width);
        }
    }
    if (flags & 0x10) {
        ReadStyles(TRUE, version + 2);
        InitBits();
        m_nFillBits = static_cast<int>(GetBits(4));
        m_nLineBits = static_cast<int>(GetBits(4));
    }
    return !m_bKeepGoing;
}

DWORD CExtractSwf::ReadMorphStyleChange(int& penX, int& penY)
{
    // A style change ends the edges that become vertices.
    m_bMorphConverting = FALSE;
    const DWORD flags = GetBits(5);
    if (flags & 0x01)
        ReadMoveTo(penX, penY);
    return flags;
}

void CExtractSwf::SkipStyleIndices(DWORD flags)
{
    if (flags & 0x02)
        GetBits(m_nFillBits);
    if (flags & 0x04)
        GetBits(m_nFillBits);
    if (flags & 0x08)
        GetBits(m_nLineBits);
}

int CExtractSwf::ReadStyleCount()
{
    const int count = GetByte();
    return count == 255 ? GetWord() : count;
}

void CExtractSwf::ReadMoveTo(int& penX, int& penY)
{
    const int bits = static_cast<int>(GetBits(5));
    penX = GetSBits(bits);
    penY = GetSBits(bits);
}

BOOL CExtractSwf::ReadMorphEndRecord(int& penX, int& penY)
{
    if (GetBits(1)) {
        ++m_nMorphEdges;
        int cx = 0, cy = 0;
        const BOOL bCurve = ReadEdge(penX, penY, cx, cy);
        if (m_bMorphConverting && m_nMorphPaths == 1 && m_pCurrentShape
            && m_nMorphEdges <= m_pCurrentShape->GetVertexCount()) {
            CVertexByFrame* v = m_pCurrentShape->GetVertex(m_nMorphEdges - 1);
            v->SetX2(MorphPixels(penX));
            v->SetY2(MorphPixels(penY));
            if (bCurve) {
                v->SetXControl2(MorphPixels(cx));
                v->SetYControl2(MorphPixels(cy));
            }
        }
        return FALSE;
    }
    const DWORD flags = ReadMorphStyleChange(penX, penY);
    if (flags == 0)
        return TRUE;
    if (flags & 0x01) {
        m_bMorphConverting = TRUE;
        ++m_nMorphPaths;
    }
    SkipStyleIndices(flags);
    return FALSE;
}
