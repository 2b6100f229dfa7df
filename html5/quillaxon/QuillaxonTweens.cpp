// The tweens of the program's own page runtime: the change of an object's
// position, scale, rotation, alpha and colour from key frame to key frame,
// the holds that keep an unchanged or hidden object in place, and the
// transitions and spin effects of its first key frame.
#include "html5/quillaxon/QuillaxonTimelineWriter.h"

#include "html5/elements/Html5EffectTerms.h"

#include "common/Numbers.h"
#include "effects/Effect.h"
#include "model/ShapeByFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// x and y are written truncated toward zero.
int QuillaxonWhole(float value)
{
    return static_cast<int>(value);
}

// The value a straight run from u (at e) to v (at d) has one position
// before d.
float QuillaxonValueBeforeEnd(float u, float v, int span)
{
    return span == 0 ? v : v - (v - u) / span;
}

int QuillaxonValueBeforeEndInt(int u, int v, int span)
{
    return static_cast<int>(QuillaxonValueBeforeEnd(static_cast<float>(u), static_cast<float>(v), span));
}

COLORREF QuillaxonColourBeforeEnd(COLORREF u, COLORREF v, int span)
{
    const int r = QuillaxonValueBeforeEndInt(GetRValue(u), GetRValue(v), span);
    const int g = QuillaxonValueBeforeEndInt(GetGValue(u), GetGValue(v), span);
    const int b = QuillaxonValueBeforeEndInt(GetBValue(u), GetBValue(v), span);
    return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}
}

void CQuillaxonTimelineWriter::WriteChangeTweens(CObject& object, const ShapeByFrame* pShape, const CState& now,
                                                 int d, int e, BOOL bLast)
{
    const CString& W = object.W;
    CState& last = object.last;
    const int end = bLast ? d : d - 1;
    const int span = d - e;
    auto endValue = [&](float u, float v) { return bLast ? v : QuillaxonValueBeforeEnd(u, v, span); };

    if (now.x != last.x || now.y != last.y || object.tweened[kPosition])
    {
        if (!object.tweened[kPosition] && object.A < e)
            WriteStatement(W, ".t2(", object.A, ",", e - 1, ",'x', ", QuillaxonWhole(object.fx), ",",
                           QuillaxonWhole(object.fx), ",'y', ", QuillaxonWhole(object.fy), ",",
                           QuillaxonWhole(object.fy), ");");
        object.tweened[kPosition] = 1;
        object.hold[kPosition] = object.pf = d;
        WriteStatement(W, ".t2(", e, ",", end, ",'x', ", QuillaxonWhole(last.x), ",",
                       QuillaxonWhole(endValue(last.x, now.x)), ",'y', ", QuillaxonWhole(last.y), ",",
                       QuillaxonWhole(endValue(last.y, now.y)), ");");
        last.x = now.x;
        last.y = now.y;
    }
    if (now.scaleX != last.scaleX || now.scaleY != last.scaleY
        || (object.tweened[kScale] && (now.scaleX != 1 || now.scaleY != 1)))
    {
        object.tweened[kScale] = 1;
        object.hold[kScale] = d;
        WriteStatement(W, ".t2(", e, ",", end, ",'scaleX', ", FormatFixed(last.scaleX), ",",
                       FormatFixed(endValue(last.scaleX, now.scaleX)), ",'scaleY', ", FormatFixed(last.scaleY), ",",
                       FormatFixed(endValue(last.scaleY, now.scaleY)), ");");
        last.scaleX = now.scaleX;
        last.scaleY = now.scaleY;
    }
    if (now.rotation != last.rotation || (object.tweened[kRotation] && now.rotation != 0))
    {
        object.tweened[kRotation] = 1;
        object.hold[kRotation] = d;
        WriteStatement(W, ".t(", e, ",", end, ",'rotation', ", FormatFixed(last.rotation), ",",
                       FormatFixed(endValue(last.rotation, now.rotation)), ");");
        last.rotation = now.rotation;
    }
    if (!object.bFaded && (now.alpha != last.alpha || (object.tweened[kAlpha] && now.alpha < 1)))
    {
        object.tweened[kAlpha] = 1;
        object.hold[kAlpha] = d;
        WriteStatement(W, ".t(", e, ",", end, ",'", object.alphaName, "', ", FormatFixed(last.alpha), ",",
                       FormatFixed(endValue(last.alpha, now.alpha)), ");");
        last.alpha = now.alpha;
    }
    if (now.colour != last.colour || (object.tweened[kColour] && now.colour != object.c0))
    {
        object.tweened[kColour] = 1;
        object.hold[kColour] = d;
        const COLORREF to = bLast ? now.colour : QuillaxonColourBeforeEnd(last.colour, now.colour, span);
        WriteStatement(W, ".t(", e, ",", end, pShape->IsText() ? ",'color', " : ",'src[4]', ",
                       ColorToHexLiteral(last.colour), ",", ColorToHexLiteral(to),
                       ",Ease.LINEAR,TweenOptions.COLOR_RGB | TweenOptions.EVAL_PROP);");
        last.colour = now.colour;
    }
    if (now.skewX != last.skewX || now.skewY != last.skewY || (object.tweened[kSkew] && now.Slants()))
    {
        object.tweened[kSkew] = 1;
        object.hold[kSkew] = d;
        WriteStatement(W, ".t2(", e, ",", end, ",'skewX', ", FormatFixed(last.skewX), ",",
                       FormatFixed(endValue(last.skewX, now.skewX)), ",'skewY', ", FormatFixed(last.skewY), ",",
                       FormatFixed(endValue(last.skewY, now.skewY)), ");");
        last.skewX = now.skewX;
        last.skewY = now.skewY;
    }
}

void CQuillaxonTimelineWriter::WriteEasedChangeSteps(const CObject& object, const ShapeByFrame* pStart,
                                                     const CState& from, const CState& to, int e, int d)
{
    const int n = d - e - 1;
    const CString& W = object.W;
    auto colourAt = [&](float f) {
        auto channel = [f](int u, int v) {
            return std::clamp(static_cast<int>(f * static_cast<float>(v - u)) + u, 0, 255);
        };
        return RGB(channel(GetRValue(from.colour), GetRValue(to.colour)),
                   channel(GetGValue(from.colour), GetGValue(to.colour)),
                   channel(GetBValue(from.colour), GetBValue(to.colour)));
    };
    float f0 = 0.0f;
    for (int j = 0; j <= n; ++j)
    {
        const float f1 = j == n ? 1.0f : std::clamp(TweenFraction(pStart, j + 1, n), 0.0f, 1.0f);
        const int a = e + j, b = e + j + 1;
        if (from.alpha != to.alpha && !object.bFaded)
            WriteStatement(W, ".t(", a, ",", b, ",'", object.alphaName, "',", FormatFixed(from.alpha + f0 * (to.alpha - from.alpha)),
                           ",", FormatFixed(from.alpha + f1 * (to.alpha - from.alpha)), ",Ease.LINEAR);");
        if (from.colour != to.colour)
            WriteStatement(W, ".t(", a, ",", b, pStart->IsText() ? ",'color', " : ",'src[4]', ",
                           ColorToHexLiteral(colourAt(f0)), ",", ColorToHexLiteral(colourAt(f1)),
                           ",Ease.LINEAR,TweenOptions.COLOR_RGB | TweenOptions.EVAL_PROP);");
        f0 = f1;
    }
}

void CQuillaxonTimelineWriter::WritePlacementSteps(CObject& object, const ShapeByFrame* pStart,
                                                   const ShapeByFrame* pEnd, int e, int d,
                                                   const std::vector<std::unique_ptr<ShapeByFrame>>* pSmooth)
{
    const int n = d - e - 1;
    std::vector<CState> states;
    states.reserve(static_cast<size_t>(n) + 2);
    for (int j = 0; j <= n; ++j)
    {
        if (pSmooth && j > 0)
        {
            states.push_back(StateOf((*pSmooth)[static_cast<size_t>(j) - 1].get(), object, 0));
            continue;
        }
        const auto pPlaced = InBetweenPlacement(pStart, pEnd, TweenFraction(pStart, j, n));
        states.push_back(pPlaced ? StateOf(pPlaced.get(), object, 0) : object.last);
    }
    states.push_back(StateOf(pEnd, object, 0));
    // Each angle within half a turn of the one before.
    for (size_t j = 1; j < states.size(); ++j)
    {
        float& r = states[j].rotation;
        while (r - states[j - 1].rotation > 180.0f)
            r -= 360.0f;
        while (r - states[j - 1].rotation < -180.0f)
            r += 360.0f;
    }
    // The slant's runs only where a placement slants.
    const BOOL bSlants = std::any_of(states.begin(), states.end(), [](const CState& s) { return s.Slants(); });
    // Linear runs that keep their end value once past it.
    const CString& W = object.W;
    for (int j = 0; j <= n; ++j)
    {
        const CState& u = states[static_cast<size_t>(j)];
        const CState& v = states[static_cast<size_t>(j) + 1];
        const int a = e + j, b = e + j + 1;
        WriteStatement(W, ".t(", a, ",", b, ",'x',", QuillaxonWhole(u.x), ",", QuillaxonWhole(v.x), ",Ease.LINEAR);");
        WriteStatement(W, ".t(", a, ",", b, ",'y',", QuillaxonWhole(u.y), ",", QuillaxonWhole(v.y), ",Ease.LINEAR);");
        WriteStatement(W, ".t(", a, ",", b, ",'rotation',", FormatFixed(u.rotation), ",", FormatFixed(v.rotation),
                       ",Ease.LINEAR);");
        WriteStatement(W, ".t(", a, ",", b, ",'scaleX',", FormatFixed(u.scaleX), ",", FormatFixed(v.scaleX),
                       ",Ease.LINEAR);");
        WriteStatement(W, ".t(", a, ",", b, ",'scaleY',", FormatFixed(u.scaleY), ",", FormatFixed(v.scaleY),
                       ",Ease.LINEAR);");
        if (bSlants)
        {
            WriteStatement(W, ".t(", a, ",", b, ",'skewX',", FormatFixed(u.skewX), ",", FormatFixed(v.skewX),
                           ",Ease.LINEAR);");
            WriteStatement(W, ".t(", a, ",", b, ",'skewY',", FormatFixed(u.skewY), ",", FormatFixed(v.skewY),
                           ",Ease.LINEAR);");
        }
    }
    for (Group g : {kPosition, kScale, kRotation, kSkew})
    {
        if (g == kSkew && !bSlants)
            continue;
        object.tweened[g] = 1;
        object.hold[g] = d;
    }
    object.pf = d;
}

void CQuillaxonTimelineWriter::WriteAbsenceHold(const CObject& object, int d)
{
    if (object.pf > d - 1)
        return;
    const CState& last = object.last;
    const CState& seen = object.seen;
    WriteStatement(object.W, ".t2(", object.pf, ",", d - 1, ",'x', ", QuillaxonWhole(last.x), ",",
                   QuillaxonWhole(seen.x), ",'y', ", QuillaxonWhole(last.y), ",", QuillaxonWhole(seen.y), ");");
}

void CQuillaxonTimelineWriter::WriteFinalHolds(const CObject& object)
{
    const int d = Start(object.L);
    const CString& W = object.W;
    const CState& last = object.last;
    const CState& now = object.seen;
    auto holds = [&](Group g) { return !object.tweened[g] && (d != 0 || object.hold[g] == 0); };
    if (holds(kPosition))
        WriteStatement(W, ".t2(", object.hold[kPosition], ",", d, ",'x',", QuillaxonWhole(last.x), ",",
                       QuillaxonWhole(now.x), ",'y',", QuillaxonWhole(last.y), ",", QuillaxonWhole(now.y), ");");
    if (holds(kAlpha) && now.alpha < 1 && !object.bFaded)
        WriteStatement(W, ".t(", object.hold[kAlpha], ",", d, ",'", object.alphaName, "', ", FormatFixed(last.alpha), ",",
                       FormatFixed(now.alpha), ");");
    if (holds(kRotation) && now.rotation != 0)
        WriteStatement(W, ".t(", object.hold[kRotation], ",", d, ",'rotation', ", FormatFixed(last.rotation), ",",
                       FormatFixed(now.rotation), ");");
    if (holds(kScale) && (now.scaleX != 1 || now.scaleY != 1))
        WriteStatement(W, ".t2(", object.hold[kScale], ",", d, ",'scaleX', ", FormatFixed(last.scaleX), ",",
                       FormatFixed(now.scaleX), ",'scaleY', ", FormatFixed(last.scaleY), ",", FormatFixed(now.scaleY),
                       ");");
    if (holds(kSkew) && now.Slants())
        WriteStatement(W, ".t2(", object.hold[kSkew], ",", d, ",'skewX', ", FormatFixed(last.skewX), ",",
                       FormatFixed(now.skewX), ",'skewY', ", FormatFixed(last.skewY), ",", FormatFixed(now.skewY),
                       ");");
}

namespace {

// The key frames from first to last that hold the object.
std::vector<int> HeldKeyFrames(const std::vector<ShapeByFrame*>& shapes, int first, int last)
{
    std::vector<int> frames;
    for (int k = first; k <= last; ++k)
        if (shapes[k])
            frames.push_back(k);
    return frames;
}

} // namespace

void CQuillaxonTimelineWriter::WriteScaleTransitions(const CObject& object)
{
    const CShapeParent* pParent = object.pParent;
    const std::vector<ShapeByFrame*>& shapes = *m_pRow;
    const std::vector<int> frames = HeldKeyFrames(shapes, object.first, object.L);
    const int count = static_cast<int>(frames.size());
    // The scale the grow, shrink and zoom transitions give the object at its
    // i-th key frame (i == count: the end of its last key frame's tweens).
    auto scaleAt = [&](int i) { return static_cast<float>(QxHtml5TransitionScale(*pParent, i, count)); };
    // Each run ends at the next key frame with its scale; where the object
    // keeps its own size it is left to the runtime's rest value.
    BOOL bWritten = 0;
    auto run = [&](int a, int b, float from, float to) {
        WriteStatement(object.W, ".t2(", a, ",", b, ",'scaleX',", FormatFixed(from), ",", FormatFixed(to),
                       ",'scaleY',", FormatFixed(from), ",", FormatFixed(to), ");");
        bWritten = 1;
    };
    for (int i = 0; i < count; ++i)
    {
        const int k = frames[static_cast<size_t>(i)];
        if (k == m_nKeyFrames - 1)
            break;
        const float s0 = scaleAt(i), s1 = scaleAt(i + 1);
        if (s0 != s1 || s0 != 1.0f)
            run(Start(k), Start(k) + TweenCount(k) + 1, s0, s1);
    }
    const float first = scaleAt(0);
    if (!bWritten && first != 1.0f)
        run(object.A, object.A, first, first);
}

void CQuillaxonTimelineWriter::WriteFades(const CObject& object)
{
    const CShapeParent* pParent = object.pParent;
    const std::vector<ShapeByFrame*>& shapes = *m_pRow;
    const std::vector<int> frames = HeldKeyFrames(shapes, object.first, object.L);
    const int count = static_cast<int>(frames.size());
    // The share of the opacity the fades leave the object at its i-th key
    // frame (i == count: the end of its last key frame's tweens).
    auto shareAt = [&](int i) { return static_cast<float>(QxHtml5FadeShare(*pParent, i, count)); };
    // The object's own opacity in key frame k, which the canvas multiplies
    // with the share.
    auto own = [&](int k) {
        return std::clamp(1.0f - static_cast<float>(shapes[k]->GetBodyTransparency()) / 255.0f, 0.0f, 1.0f);
    };
    // Each run ends at the next key frame with its value (a run per
    // position where the share and the own opacity both change); where the
    // object stays opaque it is left to the runtime's rest value.
    BOOL bWritten = 0;
    auto run = [&](int a, int b, float from, float to) {
        WriteStatement(object.W, ".t(", a, ",", b, ",'alpha',", FormatFixed(from), ",", FormatFixed(to), ");");
        bWritten = 1;
    };
    for (int i = 0; i < count; ++i)
    {
        const int k = frames[static_cast<size_t>(i)];
        if (k == m_nKeyFrames - 1)
            break;
        const int start = Start(k), steps = TweenCount(k) + 1;
        // The own opacity runs to the next key frame's, or is held when the
        // object is away there.
        const float a0 = shareAt(i), a1 = shareAt(i + 1);
        const float o0 = own(k), o1 = shapes[k + 1] ? own(k + 1) : o0;
        if (a0 != a1 && o0 != o1)
        {
            float from = a0 * o0;
            for (int j = 1; j <= steps; ++j)
            {
                const float f = static_cast<float>(j) / static_cast<float>(steps);
                const float to = (a0 + (a1 - a0) * f) * (o0 + (o1 - o0) * f);
                run(start + j - 1, start + j, from, to);
                from = to;
            }
        }
        else if (a0 * o0 != a1 * o1 || a0 * o0 != 1.0f)
            run(start, start + steps, a0 * o0, a1 * o1);
    }
    const float first = shareAt(0) * own(frames[0]);
    if (!bWritten && first != 1.0f)
        run(object.A, object.A, first, first);
}

void CQuillaxonTimelineWriter::WriteSpinRotate(const CObject& object, const CEffect* pEffect)
{
    if (!pEffect || !(pEffect->IsSpin() || pEffect->IsRotate()))
        return;
    // The term at each position of the object's life, as the canvas
    // computes it: the key frames that hold the object counted from its
    // first, each key frame's in-betweens its steps (its last key frame's
    // up to the object's end). A spin narrows the object by the factor, a
    // rotate effect turns it by the angle (in degrees, clockwise, taken on
    // from the one before so that no step jumps a whole turn).
    const BOOL bSpin = pEffect->IsSpin();
    const BOOL bVertical = bSpin && pEffect->GetDirection() == 1;
    const std::vector<ShapeByFrame*>* pRow = m_pRow;
    auto held = [&](int k) { return !pRow || (k >= 0 && static_cast<size_t>(k) < pRow->size() && (*pRow)[k]); };
    std::vector<Html5TurnSpan> spans;
    for (int k = object.first; k <= object.L; ++k)
        spans.push_back({held(k), k == object.L ? std::max(object.E - Start(k), 0) : TweenCount(k)});
    // A spin's factor carries the object's growing on its axis, which the
    // canvas multiplies in; its runs come after the scale's.
    const std::vector<Html5TurnTerm> terms =
        QxHtml5TurnTerms(*pEffect, bSpin ? (bVertical ? 1 : 0) : 2, spans, bSpin ? object.pParent : nullptr);
    const double rest = bSpin ? 1.0 : 0.0;
    if (std::all_of(terms.begin(), terms.end(), [&](const Html5TurnTerm& t) { return t.value == rest; }))
        return;
    // Straight runs from position to position: a run ends at every key
    // frame and wherever it would part from a term by more than a hundredth
    // of the factor or a quarter of a degree; each starts where the one
    // before ends, so that the later one gives the shared position's value.
    const double within = bSpin ? 0.01 : 0.25;
    const char* name = bSpin ? (bVertical ? ",'scaleY'," : ",'scaleX',") : ",'rotation',";
    auto number = [](double v) { return FormatFixed(static_cast<float>(std::round(v * 100.0) / 100.0 + 0.0)); };
    if (terms.size() == 1)
    {
        WriteStatement(object.W, ".setFrameProp(", object.A, name, number(terms[0].value), ");");
        return;
    }
    for (const auto& [i, j] : QxHtml5StraightRuns(terms, within))
        WriteStatement(object.W, ".t(", object.A + static_cast<int>(i), ",", object.A + static_cast<int>(j), name,
                       number(terms[i].value), ",", number(terms[j].value), ");");
}
