// The numbers of the CreateJS-based timeline's tween steps: a position goes
// into a step with two decimals, trailing zeros and a bare point dropped,
// rounded as "%.2f" rounds (a tie to the even digit) and signed as it
// writes a value that rounds to zero.
#include "html5/createjs/CreateJsTimelineWriter.h"

#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "support/DocumentFixture.h"
#include "support/Html5Lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class CreateJsTweenDigits : public qxtest::DocumentTest
{
protected:
    // A rectangle at (10, 20) in the first key frame and at each (x, 20)
    // of the steps in the key frames after it (tween count 10 each), its
    // transparency that of the step: the script's lines.
    struct Step
    {
        float x;
        int transparency;
    };
    std::vector<std::string> LinesOf(const std::vector<Step>& steps)
    {
        movie->DeleteContents();
        for (size_t k = 0; k <= steps.size(); ++k)
            movie->AppendNewKeyFrame();
        for (size_t k = 0; k < steps.size(); ++k)
            movie->GetKeyFrame(static_cast<int>(k))->SetTweenCount(10);
        auto* pDefinition = new NSidedShape("A", 1);
        pDefinition->AssignNextLevelIn(movie);
        movie->AddShapeParent(pDefinition);
        auto* pFirst = new NSidedByFrame(pDefinition, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}})
            pFirst->AddLineVertex(px, py, 0);
        pFirst->SetXTranslate(10);
        pFirst->SetYTranslate(20);
        movie->GetKeyFrame(0)->AddShape(pFirst);
        ShapeByFrame* pBefore = pFirst;
        for (size_t k = 0; k < steps.size(); ++k)
        {
            ShapeByFrame* pNext = pBefore->CloneFrame();
            pNext->SetXTranslate(steps[k].x);
            pNext->SetYTranslate(20);
            pNext->SetBodyTransparency(steps[k].transparency);
            movie->GetKeyFrame(static_cast<int>(k) + 1)->AddShape(pNext);
            pBefore = pNext;
        }

        CHtml5Stream out;
        CCreateJsCounters counters;
        EXPECT_TRUE(CCreateJsTimelineWriter(*doc, *movie, out).ExportHtml5ComponentSkins(counters, "_m1", 0, 0));
        return Lines(out.GetText());
    }
    // The line of the tween chains that starts with `start`, or all lines
    // where there is none.
    std::string ChainLine(const std::vector<Step>& steps, const std::string& start = "_m1.tw(Tw.get(v0).t(")
    {
        const std::vector<std::string> lines = LinesOf(steps);
        const auto step = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
        return step == lines.end() ? Joined(lines) : *step;
    }
    // The step's line of a rectangle at (10, 20) and then at (x, 20).
    std::string StepTo(float x) { return ChainLine({{x, 0}}); }
};
}

TEST_F(CreateJsTweenDigits, PositionStepsHaveTheDigitsOfTwoDecimals)
{
    const struct
    {
        float x;
        const char* digits;
    } cases[] = {
        {50.5f, "50.5"},
        {100.0f, "100"},
        {0.05f, "0.05"},
        {0.125f, "0.12"},   // a tie rounds to the even digit
        {0.375f, "0.38"},
        {2.675f, "2.67"},   // below the tie as a float
        {0.999f, "1"},
        {-3.1f, "-3.1"},
        {-0.004f, "-0"},    // rounds to zero and keeps its sign
        {1234.56f, "1234.56"},
        {16777216.0f, "16777216"},
        {1e16f, "10000000272564224"},
        {0.0f, "0"},
        {-250.0f, "-250"},
        {123456792.0f, "123456792"},
        {1e9f, "1000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepTo(c.x), std::string("_m1.tw(Tw.get(v0).t({x:") + c.digits + ",y:20},11));") << c.x;
}

// A position chain that has started steps on through its own short road
// while nothing else changes: the same digits as its first step, and a
// fade starting after moves opens its own chain as before.
TEST_F(CreateJsTweenDigits, LaterPositionStepsAndAFadeAfterMoves)
{
    const struct
    {
        float x;
        const char* digits;
    } cases[] = {
        {999.0f, "999"}, {1000.0f, "1000"}, {-999.0f, "-999"}, {0.0f, "0"},
        {-0.004f, "-0"}, {50.5f, "50.5"},   {-3.1f, "-3.1"},   {0.125f, "0.12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChainLine({{30.0f, 0}, {c.x, 0}}),
                  std::string("_m1.tw(Tw.get(v0).t({x:30,y:20},11).t({x:") + c.digits + ",y:20},11));")
            << c.x;

    const std::vector<std::string> lines = LinesOf({{30.0f, 0}, {40.0f, 0}, {50.0f, 128}});
    const std::string all = Joined(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "v0.set({alpha:1});"), lines.end()) << all;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "_m1.tw(Tw.get(v0).t({x:30,y:20},11).t({x:40,y:20},11).t({x:50,y:20},11));"),
              lines.end())
        << all;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "_m1.tw(Tw.get(v0).w(22).t({alpha:0.5},11));"), lines.end())
        << all;
}
