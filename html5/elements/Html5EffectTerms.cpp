// What an object's transitions and its spin and rotate effects give it, as
// the canvas computes them, for the page runtimes' writers.

#include "html5/elements/Html5EffectTerms.h"

#include "effects/Effect.h"
#include "model/ShapeParent.h"

#include <algorithm>
#include <cmath>

namespace {

BOOL IsScaleTransition(const CEffect& effect)
{
    return effect.IsExpand() || effect.IsShrink() || effect.IsZoomIn() || effect.IsZoomOut();
}

} // namespace

// Here i is the frame's index in a stretch of count frames. Fades multiply, so overlapping ones
// weaken each other. With n = 4 and count = 10, a fade-in gives 0 at i = 0, 0.25 at 1 and 1 from 4
// on; a fade-out gives 1 up to i = 5, 0.25 at 8 and 0 at 9.
double QxHtml5FadeShare(const CShapeParent& def, int i, int count)
{
    double share = 1.0;
    for (int k = 0; k < def.GetTransitionCount(); ++k) {
        const CEffect* pEffect = def.GetTransition(k);
        const int n = pEffect ? pEffect->GetTransitionFrames() : 0;
        if (n <= 0 || !(pEffect->IsFadeIn() || pEffect->IsFadeOut()))
            continue;
        const int done = pEffect->IsFadeIn() ? i : count - 1 - i;
        share *= std::clamp(static_cast<double>(done) / n, 0.0, 1.0);
    }
    return share;
}

double QxHtml5TransitionScale(const CShapeParent& def, int i, int count)
{
    double scale = 1.0;
    for (int k = 0; k < def.GetTransitionCount(); ++k) {
        const CEffect* pEffect = def.GetTransition(k);
        const int n = pEffect ? pEffect->GetTransitionFrames() : 0;
        if (n <= 0 || !IsScaleTransition(*pEffect))
            continue;
        const BOOL bStart = pEffect->IsExpand() || pEffect->IsZoomIn();
        const double t = std::max(static_cast<double>(bStart ? i : count - 1 - i) / n, 0.0);
        if (t >= 1.0)
            continue;
        // The canvas takes the small scale in single precision.
        const double small = pEffect->IsExpand() || pEffect->IsShrink()
                                 ? static_cast<double>(0.05f)
                                 : static_cast<double>(static_cast<float>(pEffect->GetZoomPercent() * 0.01));
        // Blends from the small scale to the scale left by the transitions before it, so list
        // order matters. A zoom-in from 50 percent over 4 frames gives 0.75 * 0.5 + 1 * 0.25 =
        // 0.625 at i = 1.
        scale = (1.0 - t) * small + scale * t;
    }
    return scale;
}

// The value of which picks the series: 0 the X scale, 1 the Y scale, otherwise the turn angle in
// degrees. A span gives steps + 1 terms, the first marked as a key frame; only held spans add to
// count and advance a.
std::vector<Html5TurnTerm> QxHtml5TurnTerms(const CEffect& effect, int which, const std::vector<Html5TurnSpan>& spans,
                                           const CShapeParent* pScaled)
{
    // The effect's queries change nothing of it but their kept answer.
    CEffect* e = const_cast<CEffect*>(&effect);
    int count = 0;
    for (const Html5TurnSpan& span : spans)
        count += span.bHeld ? 1 : 0;
    std::vector<Html5TurnTerm> terms;
    int a = 0;
    for (const Html5TurnSpan& span : spans) {
        const int steps = span.steps;
        for (int b = 0; b <= steps; ++b) {
            float term = 1.0f;
            if (which == 0) {
                e->AdjustScaleX(a, b, count, steps, &term);
            } else if (which == 1) {
                e->AdjustScaleY(a, b, count, steps, &term);
            } else {
                float sine = 0.0f;
                e->AdjustScaleX(a, b, count, steps, &term);
                e->AdjustSkew0(a, b, count, steps, &sine);
                double angle = std::atan2(sine, term) * 180.0 / 3.141592653589793;
                // atan2 stays within 180 degrees either way, so whole turns are added to keep the
                // angle next to the previous one: after 170, an angle of -170 becomes 190 and the
                // turn goes on instead of jumping back.
                if (!terms.empty())
                    angle += 360.0 * std::round((terms.back().value - angle) / 360.0);
                term = static_cast<float>(angle);
            }
            float scale = 1.0f;
            for (int t = 0; pScaled && which < 2 && t < pScaled->GetTransitionCount(); ++t)
                if (CEffect* pTransition = const_cast<CEffect*>(pScaled->GetTransition(t)))
                    pTransition->AdjustScale(a, b, count, steps, &scale);
            term *= scale;
            terms.push_back({static_cast<double>(term), b == 0});
        }
        a += span.bHeld ? 1 : 0;
    }
    return terms;
}

// A run grows until an inner term strays from the straight line by more than within, or until it
// reaches a key frame, which may end a run but not lie inside it. Neighbouring runs share an end.
// Without key frames in between, 0, 1, 2, 5 and a within of 0.1 give (0, 2) and (2, 3); fewer than
// two terms give no run.
std::vector<std::pair<size_t, size_t>> QxHtml5StraightRuns(const std::vector<Html5TurnTerm>& terms, double within)
{
    auto fits = [&](size_t i, size_t j) {
        for (size_t q = i + 1; q < j; ++q) {
            const double straight = terms[i].value + (terms[j].value - terms[i].value) * (q - i) / (j - i);
            if (std::fabs(straight - terms[q].value) > within)
                return false;
        }
        return true;
    };
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i + 1 < terms.size();) {
        size_t j = i + 1;
        while (j + 1 < terms.size() && !terms[j].bKeyFrame && fits(i, j + 1))
            ++j;
        runs.emplace_back(i, j);
        i = j;
    }
    return runs;
}
