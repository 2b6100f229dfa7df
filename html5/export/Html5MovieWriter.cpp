/*
 * Gathers the tests, arithmetic and threading that the timeline writers of both page runtimes
 * build on. The object tests decide what gets drawn, and the matrix functions turn a symbol matrix
 * into an angle with scales, or into a slant. TurnsApartFromRuntime, EasesPlacementApart and Paced
 * tell a writer where a runtime's straight tween would differ from the canvas; InBetweenPlacement
 * and SmoothPlacements build the placements to write instead. WriteRunsOnCores splits definitions
 * over threads and is tied to the measuring functions by a thread-local fault flag: one fault
 * takes the whole attempt back from the stream.
 */
#include "html5/export/Html5MovieWriter.h"

#include "common/Numbers.h"
#include "common/TextEscape.h"
#include "effects/EasingEqn.h"
#include "effects/described/CodeTemplates.h"
#include "html5/export/Html5Bounds.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShapeWV.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Cores.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Whether the object's matrix has neither rotate-skew; Kind as
// QX_HTML5_READ takes it.
template <class Kind>
bool HasNoRotateSkews(const ShapeByFrame* pShape)
{
    // GetMatrixC and GetMatrixD are the rotate-skews, which the functions taking (a, b, c, d) call
    // b and c; GetMatrixB is their d. The comparison with 0 is exact, so a tiny skew still counts.
    return QX_HTML5_READ(Kind, pShape, GetMatrixC) == 0.0f && QX_HTML5_READ(Kind, pShape, GetMatrixD) == 0.0f;
}

// Trailing "0"s and then a trailing "." go when the text has a point;
// leading blanks go in any case.
CString TrimNumber(CString text)
{
    // The test for a point protects whole numbers, since "100" would otherwise shrink to "1". With
    // a point the zeros stop there: "10.00" becomes "10." and then "10".
    if (text.Find('.') >= 0)
    {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    text.TrimLeft(' ');
    return text;
}
}

void CHtml5MovieWriter::PrepareTimeline()
{
    m_movie.RepairLevelOrder();
    // Without a second key-frame list its switches count as off.
    const BOOL bAlt = m_movie.GetAltKeyFrameCount() > 0;
    m_movie.RunExportPrepasses(bAlt && m_movie.m_bPlayAltOnly, bAlt && m_movie.m_bOverlayAlt);
}

CString CHtml5MovieWriter::FormatFixed(float value)
{
    CString text;
    // The width of 7 pads short values on the left, which TrimNumber takes off again. Changes
    // below half a hundredth are lost: 0.004 is written as "0".
    text.Format("%#7.2f", value);
    return TrimNumber(text);
}

CString CHtml5MovieWriter::ColorToHexLiteral(COLORREF color)
{
    CString text;
    // A COLORREF holds red in its lowest byte, so the bytes are printed from the low end up: the
    // value 0x000080ff (red 255, green 128, blue 0) gives "0xff8000".
    text.Format("0x%02x%02x%02x", color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
    return text;
}

BOOL CHtml5MovieWriter::IsHtml5RuntimeObject(const ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    // A text counts even where it has no definition; the other kinds are recognised by their
    // definition alone.
    if (pShape->IsText())
        return 1;
    const CShapeParent* pParent = pShape->GetParentShape();
    return pParent && (pParent->GetShapeBitmap() || pParent->IsNonTextDefinition());
}

BOOL CHtml5MovieWriter::IsHtml5RuntimeParent(const CShapeParent* pParent)
{
    return pParent
           && (pParent->IsText() || pParent->IsButton() || pParent->GetShapeBitmap()
               || pParent->IsNonTextDefinition());
}

BOOL CHtml5MovieWriter::IsCreateJSShape(const ShapeByFrame* pShape)
{
    if (IsHtml5RuntimeObject(pShape))
        return 1;
    // A null shape gets this far too, because IsHtml5RuntimeObject answers 0 for it.
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    return pParent && pParent->HasVertices();
}

BOOL CHtml5MovieWriter::IsCreateJSParent(const CShapeParent* pParent)
{
    if (!pParent)
        return 0;
    // Asked before the movie clip test, so that a slide show which also answers as a movie clip is
    // accepted.
    if (pParent->IsText() || pParent->IsButton() || pParent->IsSlideShowDefinition())
        return 1;
    // For a movie clip the answer is final here. An excluded kind, such as a GIF clip, must not
    // slip in through the bitmap or vertex tests below.
    if (pParent->IsMovieClipParent())
        return !(pParent->IsVideoClipParent() || pParent->IsImportedClipParent() || pParent->IsSwfDefinition()
                 || pParent->IsGifClipParent() || pParent->Is3DClipParent() || pParent->IsComponentDefinition()
                 || pParent->IsSymbolGlyphParent() || pParent->IsButtonGlyphParent());
    return pParent->GetShapeBitmap() || pParent->IsNonTextDefinition() || pParent->HasVertices();
}

CMotionScriptHtml5Parameters* CHtml5MovieWriter::GetHtml5Effect(const CShapeParent* pParent)
{
    if (!pParent || pParent->GetMotionScriptCount() < 1)
        return nullptr;
    auto* pEffect = dynamic_cast<CMotionScriptHtml5Parameters*>(pParent->GetMotionScript(0));
    return pEffect && pEffect->IsHtml5Effect() && pEffect->IsAvailable() ? pEffect : nullptr;
}

float CHtml5MovieWriter::LetterSpacingOf(const CShapeParent* pParent)
{
    // The spacing is in the font's design units, a glyph 51 of them high
    // at the text's size.
    if (!pParent || !pParent->IsText() || pParent->GetTextSpacing() == 0)
        return 0.0f;
    // Spacing 10 at font size 102 gives 10 * (102 / 51) = 20 pixels. The cast keeps the quotient's
    // fraction, and a negative spacing stays negative.
    return pParent->GetTextSpacing() * (pParent->GetFontSize() / static_cast<float>(kGlyphDesignHeight));
}

CString CHtml5MovieWriter::ShadowColourOf(const CShapeParent* pParent)
{
    if (!pParent || !pParent->HasShadow())
        return CString();
    const COLORREF shadow = pParent->GetShadowColor();
    const int t = pParent->GetShadowTransparency();
    // Transparency runs from 0 (solid) to 255 (clear): 51 leaves an opacity of 0.8. Values from
    // 255 up give exactly 0, so the opacity cannot fall below it.
    const float a = t >= 255 ? 0.0f : 1.0f - t / 255.0f;
    return "rgba(" + IntToString(GetRValue(shadow)) + "," + IntToString(GetGValue(shadow)) + ","
           + IntToString(GetBValue(shadow)) + "," + QxHtml5Number(a) + ")";
}

void CHtml5MovieWriter::MatrixToRotationAndScales(float a, float b, float c, float d, float& rotation,
                                                  float& scaleX, float& scaleY)
{
    // With no b, or with a y axis that goes straight down while a is not close to 0, the matrix
    // counts as not turned and its diagonal gives the scales.
    if (b == 0.0f || (std::fabs(a) >= 0.01f && std::fabs(c) < 0.01f))
    {
        rotation = 0;
        scaleX = a;
        scaleY = d;
    }
    else if (std::fabs(a) < 0.01f)
    {
        // Near a quarter turn the cosine is close to 0, so the scales are read from the
        // rotate-skews instead of by a division: (0, 2, -3, 0) gives 90 degrees and scales 2 and
        // 3.
        rotation = b > 0 ? 90.0f : -90.0f;
        scaleX = b;
        scaleY = -c;
    }
    else
    {
        // In a turned matrix a and d are the scales times cos(theta), so dividing gives them back:
        // (0.5, 0.866, -0.866, 0.5) is 60 degrees with scales 1 and 1. A slant is not kept by this
        // form; SlantOf is there for such matrices.
        const float theta = std::atan2(b, a);
        rotation = static_cast<float>(theta * 180.0f / 3.141592f);
        scaleX = a / std::cos(theta);
        scaleY = d / std::cos(theta);
    }
    // Adding a half before cutting brings positive values to the nearest thousandth: 1.2346 gives
    // 1.235.
    auto round3 = [](float v) { return static_cast<float>(std::trunc(v * 1000.0f + 0.5f) / 1000.0); };
    scaleX = round3(scaleX);
    scaleY = round3(scaleY);
}

// Looks first by bitmap, then by file name, and fills both maps under a const method without a
// lock, so one writer must not serve several threads at once. The reference stays good while the
// maps grow, but not once TakeImageAddressesOf replaces their contents.
const CString& CHtml5MovieWriter::ImageScriptAddress(const CShapeParent* pParent) const
{
    static const CString kNone;
    const CShapeBitmap* pBitmap = pParent ? pParent->GetShapeBitmap() : nullptr;
    if (!pBitmap)
        return kNone;
    const auto known = m_imagePaths.find(pBitmap);
    if (known != m_imagePaths.end())
        return known->second;
    const CString file = pBitmap->GetFileName();
    auto byFile = m_filePaths.find(file.str());
    // The stored address is already escaped for a quoted script string; escaping it again would
    // spoil it.
    if (byFile == m_filePaths.end())
        byFile = m_filePaths.emplace(file.str(), QxEscapeScriptString(QxGetPublishedMediaUrl(m_project, file))).first;
    return m_imagePaths.emplace(pBitmap, byFile->second).first->second;
}

BOOL CHtml5MovieWriter::SkewedSlantOf(float a, float b, float c, float d, float& skewX, float& skewY,
                                      float& scaleX, float& scaleY)
{
    const double kPi = 3.14159265358979323846;
    // yAngle is the y axis's direction less a quarter turn, so a plain rotation gives the same
    // angle twice. For (1, 0, 0.5, 1) the angles are 0 and -26.57 degrees, which is a slant with
    // scales 1 and 1.118.
    const double xAngle = std::atan2(b, a), yAngle = std::atan2(-c, d);
    double apart = std::fmod(std::fabs(yAngle - xAngle), kPi);
    // Folding the difference into 0 to a quarter turn makes a mirrored axis, half a turn away,
    // count as being at right angles still.
    apart = std::min(apart, kPi - apart);
    // A thousandth of a radian moves a point 100 pixels from the centre by
    // a tenth of a pixel.
    if (apart < 0.001 || std::hypot(a, b) < 1e-6 || std::hypot(c, d) < 1e-6)
        return 0;
    auto round3 = [](double v) {
        const float f = static_cast<float>(v);
        return std::trunc(f * 1000.0f + 0.5f) / 1000.0f;
    };
    // The four results are written for a slant alone; when 0 is returned they keep the caller's
    // values.
    skewY = static_cast<float>(xAngle * 180.0 / kPi);
    skewX = static_cast<float>(yAngle * 180.0 / kPi);
    scaleX = round3(std::hypot(a, b));
    scaleY = round3(std::hypot(c, d));
    return 1;
}

BOOL CHtml5MovieWriter::TurnsApartFromRuntime(const ShapeByFrame* pStart, const ShapeByFrame* pEnd)
{
    if (!pStart || !pEnd || pStart == pEnd)
        return 0;
    // Matrices without rotate-skews neither turn nor slant (most objects'),
    // and the same matrix at both ends tweens as the runtimes do. A plain
    // outline's are read without the virtual calls.
    auto noSkews = [](const ShapeByFrame* pShape) {
        return QxIsHtml5PlainOutline(pShape) ? HasNoRotateSkews<NSidedByFrame>(pShape)
                                             : HasNoRotateSkews<ShapeByFrame>(pShape);
    };
    if (noSkews(pStart) && noSkews(pEnd))
        return 0;
    const float b0 = pStart->GetMatrixC(), c0 = pStart->GetMatrixD();
    const float b1 = pEnd->GetMatrixC(), c1 = pEnd->GetMatrixD();
    if (b0 == 0.0f && c0 == 0.0f && b1 == 0.0f && c1 == 0.0f)
        return 0;
    const float a0 = pStart->GetMatrixA(), d0 = pStart->GetMatrixB();
    const float a1 = pEnd->GetMatrixA(), d1 = pEnd->GetMatrixB();
    if (a0 == a1 && b0 == b1 && c0 == c1 && d0 == d1)
        return 0;
    const CShapeParent* pParent = pStart->GetParentShape();
    if (pParent && pParent->m_bRigidRotation)
        return 0;
    float skewX = 0, skewY = 0, scaleX = 1, scaleY = 1;
    // The slant values are thrown away; what counts is whether either end slants.
    if (SlantOf(a0, b0, c0, d0, skewX, skewY, scaleX, scaleY) || SlantOf(a1, b1, c1, d1, skewX, skewY, scaleX, scaleY))
        return 1;
    // Only the angles count: the turn MatrixToRotationAndScales gives each
    // matrix, without its scales (most objects do not turn at all).
    auto rotation = [](float a, float b) {
        // These cases have to stay in step with MatrixToRotationAndScales, or this test would
        // judge by other angles than the ones written.
        if (b == 0.0f)
            return 0.0f;
        if (std::fabs(a) < 0.01f)
            return b > 0 ? 90.0f : -90.0f;
        return static_cast<float>(std::atan2(b, a) * 180.0f / 3.141592f);
    };
    auto turn = [&](const ShapeByFrame* pShape) {
        const float a = pShape->GetMatrixA(), b = pShape->GetMatrixC();
        // A matrix whose y axis goes straight down is not turned.
        if (b != 0.0f && std::fabs(a) >= 0.01f && std::fabs(pShape->GetMatrixD()) < 0.01f)
            return 0.0f;
        return rotation(a, b);
    };
    // The hundredth of a degree absorbs rounding between equal turns. Angles are compared as they
    // stand, not around the circle: 179 and -179 degrees are 358 apart and give 1.
    return std::fabs(turn(pEnd) - turn(pStart)) > 0.01f;
}

BOOL CHtml5MovieWriter::EasesPlacementApart(const ShapeByFrame* pStart, const ShapeByFrame* pEnd) const
{
    if (!pStart || !pEnd || pStart == pEnd || !Paced(pStart))
        return 0;
    // An eased object that stands still gives 0, since easing has nothing to show there and no
    // frame-by-frame places are needed.
    return pStart->GetX() != pEnd->GetX() || pStart->GetY() != pEnd->GetY()
           || pStart->GetMatrixA() != pEnd->GetMatrixA() || pStart->GetMatrixB() != pEnd->GetMatrixB()
           || pStart->GetMatrixC() != pEnd->GetMatrixC() || pStart->GetMatrixD() != pEnd->GetMatrixD();
}

BOOL CHtml5MovieWriter::PictureFillScales(const ShapeByFrame* pShape, const CRect& bounds, float& sx, float& sy)
{
    sx = sy = 1.0f;
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    const CShapeBitmap* pBitmap = pParent ? pParent->GetShapeBitmap() : nullptr;
    // A picture whose image is not loaded is not measured.
    if (!pBitmap || pParent->IsNonTextDefinition() || pShape->IsText() || pBitmap->GetWidth() <= 0
        || pBitmap->GetHeight() <= 0)
        return 1;
    if (pShape->GetBitmapSkew0() != 0.0f || pShape->GetBitmapSkew1() != 0.0f)
        return 0;
    const float w = static_cast<float>(pBitmap->GetWidth()) * pShape->GetBitmapScaleX();
    const float h = static_cast<float>(pBitmap->GetHeight()) * pShape->GetBitmapScaleY();
    // An image 200 wide at scale 0.5 is 100 wide: a rectangle of 101 still passes, one of 102 does
    // not. On a return of 0 both scales stay at 1.
    if (std::fabs(static_cast<float>(bounds.Width()) - w) > 1.0f
        || std::fabs(static_cast<float>(bounds.Height()) - h) > 1.0f)
        return 0;
    sx = pShape->GetBitmapScaleX();
    sy = pShape->GetBitmapScaleY();
    return 1;
}

BOOL CHtml5MovieWriter::Paced(const ShapeByFrame* pStart) const
{
    const int easing = pStart ? pStart->GetEasingId() : 0;
    // An easing id without an equation in the project counts as no easing. TweenFraction falls
    // back to the straight fraction in the same case, and the two must agree.
    return easing != 0 && m_project.FindEasingEquation(easing) != nullptr;
}

float CHtml5MovieWriter::TweenFraction(const ShapeByFrame* pStart, int i, int n) const
{
    // A key frame with n tweens is n + 1 steps from the next one: with n = 3, position 1 is at
    // 0.25 and position 4 at 1.
    const float t = static_cast<float>(i * (1.0 / (n + 1.0)));
    const int easing = pStart ? pStart->GetEasingId() : 0;
    if (easing == 0)
        return t;
    const CEasingEqn* pEasing = m_project.FindEasingEquation(easing);
    return pEasing ? pEasing->Ease(t) : t;
}

std::unique_ptr<ShapeByFrame> CHtml5MovieWriter::InBetweenPlacement(const ShapeByFrame* pStart,
                                                                    const ShapeByFrame* pEnd, float f)
{
    // The clone belongs to the caller, who has to test for null. The cast is there for the call to
    // CloneFrame; pStart itself is not set to anything here.
    std::unique_ptr<ShapeByFrame> pShape(const_cast<ShapeByFrame*>(pStart)->CloneFrame());
    if (!pShape)
        return pShape;
    // The matrix stays between its two ends, while the position follows f beyond them. With f =
    // 1.1 an object going from x 0 to 100 stands at 110, its scale held at the end value.
    const float fc = std::clamp(f, 0.0f, 1.0f);
    auto blend = [](float s, float e, float k) { return s + k * (e - s); };
    pShape->SetScaleX(blend(pStart->GetMatrixA(), pEnd->GetMatrixA(), fc));
    pShape->SetScaleY(blend(pStart->GetMatrixB(), pEnd->GetMatrixB(), fc));
    pShape->SetRotateSkew0(blend(pStart->GetMatrixC(), pEnd->GetMatrixC(), fc));
    pShape->SetRotateSkew1(blend(pStart->GetMatrixD(), pEnd->GetMatrixD(), fc));
    pShape->SetXTranslate(blend(pStart->GetX(), pEnd->GetX(), f));
    pShape->SetYTranslate(blend(pStart->GetY(), pEnd->GetY(), f));
    return pShape;
}

std::vector<std::unique_ptr<ShapeByFrame>> CHtml5MovieWriter::SmoothPlacements(const std::vector<ShapeByFrame*>& held,
                                                                              const std::vector<int>& spans,
                                                                              int k) const
{
    std::vector<std::unique_ptr<ShapeByFrame>> placed;
    const int count = static_cast<int>(std::min(held.size(), spans.size()));
    // OffThreadFault() is not null on a thread taking part in WriteRunsOnCores. The result is then
    // empty, and the fault flag itself is left as it was.
    if (k < 0 || k + 1 >= count || OffThreadFault())
        return placed;
    ShapeByFrame* pStart = held[static_cast<size_t>(k)];
    ShapeByFrame* pEnd = held[static_cast<size_t>(k) + 1];
    CShapeParent* pParent = pStart ? pStart->GetParentShape() : nullptr;
    if (!pParent || !pEnd || pStart == pEnd || !pParent->IsSmoothMotion() || pStart->GetVertexCount() == 0
        || spans[static_cast<size_t>(k)] <= 0)
        return placed;
    // The window of four key frames the canvas takes: the next three, else
    // one before and two after, else two before and the next.
    int first = -1, segment = 0;
    // With six key frames, k = 2 takes frames 2 to 5, k = 3 takes 2 to 5 with segment -1, and k =
    // 4 the same with segment -2. The segment is thus minus k's place in the window. Fewer than
    // four key frames leave first at -1.
    if (k + 3 < count)
        first = k, segment = 0;
    else if (k + 2 < count && k >= 1)
        first = k - 1, segment = -1;
    else if (k >= 2)
        first = k - 2, segment = -2;
    if (first < 0)
        return placed;
    ShapeByFrame* window[4];
    int tweens[4];
    for (int w = 0; w < 4; ++w) {
        window[w] = held[static_cast<size_t>(first + w)];
        tweens[w] = spans[static_cast<size_t>(first + w)];
        // The curve runs through matching vertices, so one frame without the object or with
        // another vertex count rules it out.
        if (!window[w] || window[w]->GetVertexCount() != pStart->GetVertexCount())
            return placed;
    }
    std::unique_ptr<CTweenShape> pTween(pParent->CreateCubicTween(QxProjectFileOf(&m_project), segment, 0,
                                                                  m_project.m_crBackground, window[0], tweens[0],
                                                                  window[1], tweens[1], window[2], tweens[2],
                                                                  window[3], 0));
    // A symbol's smooth tween is its straight one.
    const auto* pCubic = dynamic_cast<CTweenShapeWVCubic*>(pTween.get());
    if (!pCubic)
        return placed;
    // The points read in the loop below are the tween's results, so it has to be computed first.
    pTween->Compute();
    const int n = spans[static_cast<size_t>(k)];
    const CVertexByFrame* pVertex = pStart->GetVertex(0);
    // Where the outline changes too, each of its points moves on a curve
    // of its own: the placements carry the outline the canvas paints.
    const BOOL bOutline = OutlineDiffers(pStart, pEnd) && pCubic->GetTweenVertexCount() == pStart->GetVertexCount();
    for (int j = 1; j <= n; ++j) {
        std::unique_ptr<ShapeByFrame> pPlaced = InBetweenPlacement(pStart, pEnd, TweenFraction(pStart, j, n));
        // One failed clone drops the whole list, so a caller gets either n placements or none.
        if (!pPlaced)
            return {};
        // The tween gives the first vertex's place on the stage; less its place in the outline,
        // that is the object's offset. A vertex at 10 that the curve puts at 130 means an offset
        // of 120.
        const float x = pTween->GetAbsolutePointX(0, j) - pVertex->GetX();
        const float y = pTween->GetAbsolutePointY(0, j) - pVertex->GetY();
        pPlaced->SetXTranslate(x);
        pPlaced->SetYTranslate(y);
        for (int v = 0; bOutline && v < pPlaced->GetVertexCount(); ++v) {
            CVertexByFrame* pPoint = pPlaced->GetVertex(v);
            // The offset is taken off the points again, because the placement adds it when drawn.
            pPoint->SetX(pTween->GetAbsolutePointX(v, j) - x);
            pPoint->SetY(pTween->GetAbsolutePointY(v, j) - y);
            pPoint->SetXControl(pTween->GetAbsoluteControlX(v, j) - x);
            pPoint->SetYControl(pTween->GetAbsoluteControlY(v, j) - y);
        }
        placed.push_back(std::move(pPlaced));
    }
    return placed;
}

// Both shapes must be given. Coordinates are compared exactly, and a missing vertex counts as a
// difference.
BOOL CHtml5MovieWriter::OutlineDiffers(const ShapeByFrame* pStart, const ShapeByFrame* pEnd)
{
    if (pStart->GetVertexCount() != pEnd->GetVertexCount())
        return 1;
    for (int v = 0; v < pStart->GetVertexCount(); ++v) {
        const CVertexByFrame* p = pStart->GetVertex(v);
        const CVertexByFrame* q = pEnd->GetVertex(v);
        if (!p || !q || p->GetX() != q->GetX() || p->GetY() != q->GetY() || p->GetXControl() != q->GetXControl()
            || p->GetYControl() != q->GetYControl())
            return 1;
    }
    return 0;
}

bool*& CHtml5MovieWriter::OffThreadFault()
{
    // One pointer for each thread, null until WriteRunsOnCores sets it. It is returned by
    // reference so that the same call serves to read and to set it.
    thread_local bool* t_pFault = nullptr;
    return t_pFault;
}

CRect CHtml5MovieWriter::UnitBoundsOf(const ShapeByFrame* pShape)
{
    // Beside the export's thread only the corners' box may be measured (the
    // other measures share the model's buffers).
    if (bool* pFault = OffThreadFault())
    {
        CRect rect;
        if (!QxHtml5LineBounds(pShape, rect))
            *pFault = true;
        // After a fault this rectangle is of no use; WriteRunsOnCores discards what was written
        // with it.
        return rect;
    }
    return QxHtml5UnitBounds(pShape);
}

CRect CHtml5MovieWriter::UnitBoundsOf(const ShapeByFrame* pShape, int& upright)
{
    CRect rect;
    bool bUpright = false;
    if (QxHtml5LineBounds(pShape, rect, bUpright))
    {
        upright = bUpright ? 1 : 0;
        return rect;
    }
    upright = -1;
    return UnitBoundsOf(pShape);
}

int CHtml5MovieWriter::RunsForDefinitions(size_t count, int keyFrames)
{
    constexpr size_t kObjectsARun = 8192;
    // The work is counted as definitions times key frames. The result is capped at the number of
    // definitions, so that no run is left without one: 5 definitions give at most 5 runs, however
    // many key frames there are.
    const int runs = QxPartsFor(count * static_cast<size_t>(std::max(keyFrames, 0)), kObjectsARun);
    return count < static_cast<size_t>(runs) ? static_cast<int>(count) : runs;
}

BOOL CHtml5MovieWriter::WriteRunsOnCores(size_t count, int runs,
                                         const std::function<void(size_t from, size_t to, CHtml5Stream& text)>& writeRun,
                                         const std::function<void()>& beforeTexts)
{
    if (runs <= 1 || count == 0)
        return 0;
    // The definitions go in pieces, a few for each thread, each taken by
    // the next thread free (a thread that shares its core with other work
    // takes fewer). Without a step before the texts, the export's thread
    // hands the pieces done so far to the stream in order between its own,
    // so that the file takes the bytes while the other threads still
    // format; a fault met later takes them back.
    constexpr size_t kPiecesAThread = 4;
    const size_t pieces = std::min(count, static_cast<size_t>(runs) * kPiecesAThread);
    std::vector<std::unique_ptr<CHtml5Stream>> texts(pieces);
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[pieces]);
    // Before C++20 a new array of atomics holds no defined values, so the flags are cleared one by
    // one.
    for (size_t i = 0; i < pieces; ++i)
        done[i].store(false, std::memory_order_relaxed);
    std::atomic<size_t> next{0};
    std::atomic<bool> fault{false};
    const bool bEarly = !beforeTexts;
    // Taken before the threads start, since pieces may reach the stream while others are still
    // being written.
    const unsigned long long mark = m_out.Mark();
    size_t handed = 0;
    QxRunParts(runs, [&](int run) {
        bool bFault = false;
        // The export's own thread measures nothing beside the others.
        bool* const pBefore = OffThreadFault();
        OffThreadFault() = &bFault;
        // Resets the thread's pointer however the run ends. bFault dies with the run, and a thread
        // used again later would otherwise write through a dead pointer.
        struct Restore
        {
            bool* pBefore;
            bool bOwnThread;
            ~Restore() { OffThreadFault() = bOwnThread ? pBefore : nullptr; }
        } restore{pBefore, run == 0};
        // The atomic counter gives a piece number to one thread alone. A fault elsewhere ends the
        // loop early, and a number already taken is then simply dropped.
        for (size_t piece = next++; piece < pieces && !fault.load(std::memory_order_relaxed); piece = next++)
        {
            // The end of one piece is the start of the next, so nothing is skipped or doubled: 100
            // definitions in 16 pieces start 0-6, 6-12 and end 93-100. As pieces do not exceed
            // count, none is empty.
            const size_t from = count * piece / pieces;
            const size_t to = count * (piece + 1) / pieces;
            texts[piece] = std::make_unique<CHtml5Stream>();
            writeRun(from, to, *texts[piece]);
            if (bFault)
            {
                fault.store(true, std::memory_order_relaxed);
                break;
            }
            // The release here pairs with the acquire in the hand-over loop, so the export's
            // thread sees the finished text and not part of it.
            done[piece].store(true, std::memory_order_release);
            // Run 0 alone touches the stream and the handed counter while the threads run, so
            // neither needs a lock. The loop stops at the first unfinished piece, which keeps the
            // texts in order.
            if (run == 0 && bEarly)
                for (; handed < pieces && done[handed].load(std::memory_order_acquire); ++handed)
                {
                    m_out.Write(texts[handed]->GetText());
                    texts[handed].reset();
                }
        }
    });
    if (fault.load())
    {
        m_out.RewindTo(mark);
        return 0;
    }
    if (beforeTexts)
        beforeTexts();
    // Without a fault each remaining piece is finished by now; these are the texts run 0 had not
    // yet handed over.
    for (; handed < pieces; ++handed)
        m_out.Write(texts[handed]->GetText());
    return 1;
}
