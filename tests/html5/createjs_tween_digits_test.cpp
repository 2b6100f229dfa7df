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

namespace
{
class CreateJsTweenDigits : public qxtest::DocumentTest
{
protected:
    // A rectangle at (10, 20) in the first key frame (tween count 10) and
    // at (x, 20) in the second: the step's line.
    std::string StepTo(float x)
    {
        movie->DeleteContents();
        movie->AppendNewKeyFrame();
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(0)->SetTweenCount(10);
        auto* pDefinition = new NSidedShape("A", 1);
        pDefinition->AssignNextLevelIn(movie);
        movie->AddShapeParent(pDefinition);
        auto* pFirst = new NSidedByFrame(pDefinition, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}})
            pFirst->AddLineVertex(px, py, 0);
        pFirst->SetXTranslate(10);
        pFirst->SetYTranslate(20);
        movie->GetKeyFrame(0)->AddShape(pFirst);
        ShapeByFrame* pSecond = pFirst->CloneFrame();
        pSecond->SetXTranslate(x);
        pSecond->SetYTranslate(20);
        movie->GetKeyFrame(1)->AddShape(pSecond);

        CHtml5Stream out;
        CCreateJsCounters counters;
        EXPECT_TRUE(CCreateJsTimelineWriter(*doc, *movie, out).ExportHtml5ComponentSkins(counters, "_m1", 0, 0));
        const std::vector<std::string> lines = Lines(out.GetText());
        const auto step = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.rfind("_m1.tw(", 0) == 0; });
        return step == lines.end() ? Joined(lines) : *step;
    }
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
