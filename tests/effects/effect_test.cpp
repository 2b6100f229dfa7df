// The simple transitions and the spin and rotate effects: their values at a
// frame, their records (written, read back, cloned), their refusals of a
// damaged record, and their descriptions.
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "support/EffectRecordText.h"
#include "file/ZivTagStream.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace qxtest;

namespace {

double Radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

TEST(Transitions, TransparenciesAndScalesFollowTheProgressAtTheFrame)
{
    struct Case
    {
        const char* name;
        std::function<CEffect*()> make;
        int frame, step, count, steps;
        double in;         // the value passed in (both transparencies, or the scale)
        double expected;   // the value after; unchanged when the effect has run its course
    };
    auto fadeIn = [] { return new CFadeIn; };
    auto fadeOut = [] { return new CFadeOut; };
    auto grow4 = [] { auto* p = new CExpand; p->SetFrameCount(4); return p; };
    auto shrink = [] { return new CShrink; };
    auto zoomIn = [] { return new CZoomIn; };
    auto zoomOut800 = [] { auto* p = new CZoomOut; p->SetZoomPercent(800); return p; };
    auto noFrames = [] { auto* p = new CFadeIn; p->SetFrameCount(0); return p; };
    const Case cases[] = {
        {"fade in, first key frame", fadeIn, 0, 0, 5, 0, 0, 255},
        {"fade in, second key frame", fadeIn, 1, 0, 5, 0, 0, 127},
        {"fade in, done", fadeIn, 2, 0, 5, 0, 30, 30},
        {"fade in between key frames: t = 0.25", fadeIn, 0, 2, 5, 3, 100, 216},
        {"fade out, last key frame", fadeOut, 4, 0, 5, 0, 0, 255},
        {"fade out, one before", fadeOut, 3, 0, 5, 0, 0, 127},
        {"fade out, not yet", fadeOut, 2, 0, 5, 0, 40, 40},
        {"grow, first key frame", grow4, 0, 0, 9, 0, 2.0, 0.05},
        {"grow, half way", grow4, 2, 0, 9, 0, 2.0, 0.025 + 0.5 * 2.0},
        {"shrink, last key frame", shrink, 2, 0, 3, 0, 1.5, 0.05},
        {"zoom in from 500 percent", zoomIn, 0, 0, 3, 0, 1.0, 5.0},
        {"zoom out to 800 percent", zoomOut800, 2, 0, 3, 0, 1.0, 8.0},
        {"zoom out, half way", zoomOut800, 1, 0, 3, 0, 1.0, 0.5 * 8.0 + 0.5},
        {"no frame count changes nothing", noFrames, 0, 0, 3, 0, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEffect> pEffect(c.make());
        if (pEffect->IsFadeIn() || pEffect->IsFadeOut()) {
            int body = static_cast<int>(c.in);
            int border = static_cast<int>(c.in);
            pEffect->AdjustColors(c.frame, c.step, c.count, c.steps, &body, &border);
            EXPECT_EQ(body, static_cast<int>(c.expected));
            EXPECT_EQ(border, static_cast<int>(c.expected));
            float scale = 1.0f;
            EXPECT_EQ(pEffect->AdjustScale(c.frame, c.step, c.count, c.steps, &scale), 0);
            EXPECT_EQ(scale, 1.0f);
        } else {
            float scale = static_cast<float>(c.in);
            pEffect->AdjustScale(c.frame, c.step, c.count, c.steps, &scale);
            EXPECT_NEAR(scale, c.expected, 1e-5);
            int body = 7, border = 9;
            pEffect->AdjustColors(c.frame, c.step, c.count, c.steps, &body, &border);
            EXPECT_EQ(body, 7);
            EXPECT_EQ(border, 9);
        }
    }
}

TEST(Transitions, KindQueriesAndDescriptions)
{
    struct Case
    {
        std::function<CEffect*()> make;
        bool initial;
        const char* name;
        const char* description;   // over 5 key frames
        const char* shortName;
    };
    const Case cases[] = {
        {[] { return new CFadeIn; }, true, "Initial Fade In", "Initial fade in over 5 key frames", "initial fade in"},
        {[] { return new CFadeOut; }, false, "Final Fade Out", "Final fade out over 5 key frames", "final fade out"},
        {[] { return new CExpand; }, true, "Initial Expand from Nothing", "Initial grow over 5 key frames",
         "initial grow"},
        {[] { return new CShrink; }, false, "Final Shrink to Nothing", "Final shrink over 5 key frames",
         "final shrink"},
        {[] { return new CZoomIn; }, true, "Initial Zoom In", "Initial zoom in over5 key frames", "initial zoom in"},
        {[] { return new CZoomOut; }, false, "Final Zoom Out", "Final zoom out over5 key frames", "Final zoom out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEffect> p(c.make());
        EXPECT_STREQ(p->m_name, c.name);
        EXPECT_TRUE(p->IsSimpleTransition());
        EXPECT_TRUE(p->IsStandardEffect());
        EXPECT_FALSE(p->IsSpinRotate());
        EXPECT_EQ(p->IsInitialEffect(), c.initial);
        EXPECT_EQ(p->IsFinalEffect(), !c.initial);
        EXPECT_EQ(p->IsFadeIn() + p->IsFadeOut() + p->IsExpand() + p->IsShrink() + p->IsZoomIn() + p->IsZoomOut(), 1);
        EXPECT_EQ(p->GetFrameCount(), 2);
        EXPECT_EQ(p->GetAddFrames(), 1);
        EXPECT_EQ(p->GetZoomPercent(), p->IsZoomIn() || p->IsZoomOut() ? 500 : 300);
        EXPECT_EQ(p->GetDegrees(), 90);
        p->SetTransitionFrames(5);
        CString text;
        p->GetDescription(text);
        EXPECT_STREQ(text, c.description);
        p->GetShortName(text);
        EXPECT_STREQ(text, c.shortName);
    }
}

TEST(SpinRotate, ScalesAndSkewsFollowTheAngleAtTheFrame)
{
    // Spin to the right by 90 degrees a key frame: x only.
    CSpinEffect spin;
    const double spinX[] = {1.0, 0.0, -1.0, 0.0, 1.0};
    for (int a = 0; a < 5; ++a) {
        float x = 2.0f;
        float y = 2.0f;
        EXPECT_EQ(spin.AdjustScaleX(a, 0, 5, 0, &x), 1);
        EXPECT_NEAR(x, 2.0 * spinX[a], 1e-6) << a;
        EXPECT_EQ(spin.AdjustScaleY(a, 0, 5, 0, &y), 0);
        EXPECT_EQ(y, 2.0f);
        float skew = 0.5f;
        EXPECT_EQ(spin.GetRotationSkew0(a, 0, 5, 0, &skew), 0);
        EXPECT_EQ(skew, 0.5f);
    }
    // Whole degrees: 45 degrees at step 1 of 1 is 22, not 22.5.
    spin.SetDegrees(45);
    spin.SetDirection(1);
    float y = 1.0f;
    EXPECT_EQ(spin.AdjustScaleY(0, 1, 3, 1, &y), 1);
    EXPECT_FLOAT_EQ(y, static_cast<float>(std::cos(Radians(22))));

    struct Case
    {
        const char* name;
        int initial, final, all;   // span flags
        int frame;
        int count;
        double degrees;            // the turn at the frame; -1 for none
    };
    const Case cases[] = {
        {"initial span, first", 1, 0, 0, 0, 10, 0},
        {"initial span, last", 1, 0, 0, 3, 10, 270},
        {"past the initial span", 1, 0, 0, 4, 10, -1},
        {"final span, first", 0, 1, 0, 7, 10, 0},
        {"final span, last", 0, 1, 0, 9, 10, 180},
        {"before the final span", 0, 1, 0, 6, 10, -1},
        {"before the final span, all frames", 0, 1, 1, 6, 10, 540},
        {"both spans: the initial one wins", 1, 1, 0, 2, 5, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRotateEffect rotate;
        rotate.SetInitialFramesFlag(c.initial);
        rotate.SetFinalFramesFlag(c.final);
        rotate.SetAllFramesFlag(c.all);
        rotate.SetInitialFrameCount(4);
        rotate.SetFinalFrameCount(3);
        float x = 2.0f, y = 3.0f, skew0 = 0.25f, skew1 = 0.5f;
        EXPECT_EQ(rotate.AdjustScaleX(c.frame, 0, c.count, 0, &x), 1);
        EXPECT_EQ(rotate.AdjustScaleY(c.frame, 0, c.count, 0, &y), 1);
        EXPECT_EQ(rotate.GetRotationSkew0(c.frame, 0, c.count, 0, &skew0), 1);
        EXPECT_EQ(rotate.GetRotationSkew1(c.frame, 0, c.count, 0, &skew1), 1);
        if (c.degrees < 0) {
            EXPECT_EQ(x, 2.0f);
            EXPECT_EQ(y, 3.0f);
            EXPECT_EQ(skew0, 0.25f);
            EXPECT_EQ(skew1, -0.5f);
            continue;
        }
        const double r = Radians(c.degrees);
        EXPECT_NEAR(x, 2.0 * std::cos(r), 1e-5);
        EXPECT_NEAR(y, 3.0 * std::cos(r), 1e-5);
        EXPECT_NEAR(skew0, -std::sin(r), 1e-5);
        EXPECT_NEAR(skew1, std::sin(r), 1e-5);
    }
    // To the left the signs change over.
    CRotateEffect left;
    left.SetDirection(1);
    float skew0 = 0.0f, skew1 = 0.0f;
    left.GetRotationSkew0(1, 0, 4, 0, &skew0);
    left.GetRotationSkew1(1, 0, 4, 0, &skew1);
    EXPECT_NEAR(skew0, 1.0, 1e-6);
    EXPECT_NEAR(skew1, -1.0, 1e-6);
    // Asked again at the same frame after its degrees change, the effect
    // turns by the new degrees.
    for (int degrees : {30, 90}) {
        left.SetDegrees(degrees);
        float x = 1.0f;
        left.AdjustScaleX(1, 0, 4, 0, &x);
        EXPECT_NEAR(x, std::cos(Radians(degrees)), 1e-6) << degrees;
    }
    EXPECT_FALSE(spin.IsInitialEffect());
    EXPECT_TRUE(left.IsRotate() && left.IsSpinRotate() && !left.IsSpin() && !left.IsSimpleTransition());
}

// Each kind writes its record, reads it back into the same record, and its
// clone writes it too.
TEST(EffectRecords, WrittenReadBackAndClonedToTheSameBytes)
{
    struct Case
    {
        std::function<CEffect*()> make;
        std::string record;
    };
    const Case cases[] = {
        {[] { auto* p = new CFadeIn; p->SetFrameCount(7); return p; },
         Lines({"$fai$", "$nk$", "7", "$af$", "1"})},
        {[] { auto* p = new CFadeOut; p->SetAddFrames(0); return p; }, Lines({"$fao$", "$nk$", "2", "$af$", "0"})},
        {[] { return new CExpand; }, Lines({"$exp$", "$nk$", "2", "$af$", "1"})},
        {[] { auto* p = new CShrink; p->SetFrameCount(-3); return p; }, Lines({"$shr$", "$nk$", "-3", "$af$", "1"})},
        {[] { auto* p = new CZoomIn; p->SetFrameCount(3); p->SetZoomPercent(800); return p; },
         Lines({"$zi$", "$nk$", "3", "$af$", "1", "$zf$", "800"})},
        {[] { auto* p = new CZoomOut; p->SetAddFrames(0); return p; },
         Lines({"$zo$", "$nk$", "2", "$af$", "0", "$zf$", "500"})},
        {[] { auto* p = new CSpinEffect; p->SetDirection(1); p->SetDegrees(30); return p; },
         Lines({"$se$", "$di$", "1", "$de$", "30"})},
        {[] {
             auto* p = new CRotateEffect;
             p->SetDegrees(45);
             p->SetInitialFramesFlag(1);
             p->SetAllFramesFlag(0);
             p->SetFinalFrameCount(6);
             return p;
         },
         Lines({"$re$", "$di$", "0", "$de$", "45", "$af$", "1", "$bif$", "1", "$bff$", "0", "$baf$", "0", "$if$",
                "4", "$ff$", "6"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.substr(0, c.record.find('\r')));
        std::unique_ptr<CEffect> pEffect(c.make());
        EXPECT_EQ(Record(*pEffect), c.record);
        std::unique_ptr<CEffect> pClone(pEffect->Clone());
        ASSERT_NE(pClone, nullptr);
        EXPECT_EQ(pClone->GetRuntimeClass(), pEffect->GetRuntimeClass());
        EXPECT_EQ(Record(*pClone), c.record);
        // A fresh object of the kind takes every setting from the record.
        std::unique_ptr<CEffect> pBlank(static_cast<CEffect*>(pEffect->GetRuntimeClass()->CreateObject()));
        ASSERT_NE(pBlank, nullptr);
        ASSERT_EQ(Read(*pBlank, c.record), 1) << Messages().Last().str();
        EXPECT_EQ(Record(*pBlank), c.record);
    }
    // A spin record reads no span settings: they stay at their defaults.
    CSpinEffect spin;
    ASSERT_EQ(Read(spin, Lines({"$se$", "$di$", "1", "$de$", "12"})), 1);
    EXPECT_EQ(spin.GetInitialFrameCount(), 4);
    EXPECT_EQ(spin.GetAllFramesFlag(), 1);
}

TEST(EffectRecords, ADamagedRecordIsRefusedWithItsMessage)
{
    struct Case
    {
        std::function<CEffect*()> make;
        std::string record;
        const char* message;
    };
    const Case cases[] = {
        {[] { return new CFadeIn; }, Lines({"$fai$", "$af$", "1"}), "expected $nk$ in CSimpleTransition"},
        {[] { return new CShrink; }, Lines({"$shr$", "$nk$", "2", "$af$", "2"}), "bad value for $af$ in CSimpleTransition"},
        {[] { return new CZoomIn; }, Lines({"$zi$", "$nk$", "2", "$af$", "1", "$zp$", "5"}), "expected $zf$ in CZoom"},
        {[] { return new CSpinEffect; }, Lines({"$se$", "$di$", "0", "$dg$", "5"}), "expected $de$ in CSpinRotateEffect"},
        {[] { return new CRotateEffect; },
         Lines({"$re$", "$di$", "0", "$de$", "9", "$af$", "1", "$bif$", "3"}), "bad value for $bif$ in CRotateEffect"},
        {[] { return new CRotateEffect; },
         Lines({"$re$", "$di$", "0", "$de$", "9", "$af$", "1", "$bff$", "1"}), "expected $bif$ in CRotateEffect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::unique_ptr<CEffect> p(c.make());
        Messages().Clear();
        EXPECT_EQ(Read(*p, c.record), 0);
        EXPECT_STREQ(Messages().Last(), c.message);
    }
    // A value line without digits reads as 0, without a message.
    CFadeIn fade;
    Messages().Clear();
    EXPECT_EQ(Read(fade, Lines({"$fai$", "$nk$", "many", "$af$", "0"})), 1);
    EXPECT_EQ(fade.GetFrameCount(), 0);
    EXPECT_EQ(Messages().Count(), 0u);
}

} // namespace
