// The 31 easing equations against their formulas at five points of the
// tween, their exact ends, their range answers and names, and the curve
// each draws into the ease dialog's graph.
#include "common/PreviewMovieBtn.h"
#include "effects/EasingEquations.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

CEasingEqnList Equations()
{
    CEasingEqnList list;
    AddStandardEasingEquations(list);
    return list;
}

// Each curve's value at t = 0, 0.25, 0.5, 0.75 and 1, worked out from the
// published formulas (begin 0, change 1, duration 1).
TEST(EasingEquations, EachCurveFollowsItsFormula)
{
    struct Case
    {
        int id;
        double values[5];
    };
    const Case cases[] = {
        {0, {0, 0.25, 0.5, 0.75, 1}},
        {1, {0, 0.0625, 0.25, 0.5625, 1}},
        {2, {0, 0.4375, 0.75, 0.9375, 1}},
        {3, {0, 0.125, 0.5, 0.875, 1}},
        {4, {0, 0.015625, 0.125, 0.421875, 1}},
        {5, {0, 0.578125, 0.875, 0.984375, 1}},
        {6, {0, 0.0625, 0.5, 0.9375, 1}},
        {7, {0, 0.00390625, 0.0625, 0.31640625, 1}},
        {8, {0, 0.68359375, 0.9375, 0.99609375, 1}},
        {9, {0, 0.03125, 0.5, 0.96875, 1}},
        {10, {0, 0.0009765625, 0.03125, 0.237304688, 1}},
        {11, {0, 0.762695312, 0.96875, 0.999023438, 1}},
        {12, {0, 0.015625, 0.5, 0.984375, 1}},
        {13, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
        {14, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
        {15, {0, 0.146446609, 0.5, 0.853553391, 1}},
        {16, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
        {17, {0, 0.823223305, 0.96875, 0.994475728, 1}},
        {18, {0, 0.015625, 0.5, 0.984375, 1}},
        {19, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
        {20, {0, 0.661437828, 0.866025404, 0.968245837, 1}},
        {21, {0, 0.0669872981, 0.5, 0.933012702, 1}},
        {22, {0, -0.00552427173, -0.0280269593, 0.0182322716, 1}},
        {23, {0, 0.841455576, 1.00322304, 1.00552427, 1}},
        {24, {0, -0.0154969983, 0.5, 1.000128, 1}},
        {25, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
        {26, {0, 0.817409688, 1.0876975, 1.06413656, 1}},
        {27, {0, -0.0996818437, 0.5, 1.09968184, 1}},
        {28, {0, 0.02734375, 0.234375, 0.52734375, 1}},
        {29, {0, 0.47265625, 0.765625, 0.97265625, 1}},
        {30, {0, 0.1171875, 0.5, 0.8828125, 1}},
    };
    const auto list = Equations();
    ASSERT_EQ(31u, list.size());
    for (const Case& c : cases) {
        const CEasingEqn& eq = *list[static_cast<size_t>(c.id)];
        ASSERT_EQ(c.id, eq.GetId());
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(c.values[i], eq.Evaluate(0.25f * static_cast<float>(i)), 2e-6) << c.id << " at " << i;
    }
}

// The explicit end tests of the exponential and elastic curves, the
// single-precision offsets of the bounce, and the curves that leave 0..1.
TEST(EasingEquations, EndsRangesNamesAndSamples)
{
    const auto list = Equations();
    for (int id : {16, 17, 18, 22, 23, 24}) {
        EXPECT_EQ(0.0, list[static_cast<size_t>(id)]->Evaluate(0.0f)) << id;
        EXPECT_EQ(1.0, list[static_cast<size_t>(id)]->Evaluate(1.0f)) << id;
    }
    EXPECT_GT(list[29]->Evaluate(1.0f), 1.0);
    EXPECT_NEAR(1.00000001, list[29]->Evaluate(1.0f), 5e-9);
    EXPECT_LT(list[28]->Evaluate(0.0f), 0.0);
    EXPECT_NEAR(0.000977, list[16]->Evaluate(1e-6f), 1e-5);
    EXPECT_NEAR(-0.1000, list[25]->Evaluate(0.42f), 2e-4);
    EXPECT_NEAR(1.1000, list[26]->Evaluate(0.58f), 2e-4);
    for (const auto& eq : list)
        EXPECT_EQ(eq->GetId() >= 22 && eq->GetId() <= 27, !eq->StaysInRange()) << eq->GetId();

    struct Name
    {
        int id;
        const char* name;
        int samples;
    };
    for (const Name& n : {Name{0, "Linear tweening", 4}, Name{6, "Cubic ease in/out", 40},
                          Name{22, "Elastic ease in*", 90}, Name{27, "Overshooting cubic ease in/out", 60},
                          Name{30, "Bounce ease in/out*", 90}}) {
        EXPECT_STREQ(n.name, list[static_cast<size_t>(n.id)]->GetName());
        EXPECT_EQ(n.samples, list[static_cast<size_t>(n.id)]->m_nSampleCount);
    }
}

// The graph: a grey grid and the red curve, which runs from the bottom
// left to the top right; an ease in runs below the straight line at the
// middle, an ease out above it.
TEST(EasingEquations, TheGraphDrawsTheCurveOnItsGrid)
{
    const auto list = Equations();
    // The button asks its owner to draw, as the ease dialog does.
    struct Owner : CPreviewOwner
    {
        const CEasingEqn* pEquation = nullptr;
        void PaintPreview(CPreviewMovieBtn* pButton) override { pEquation->DrawPreview(pButton); }
    };
    auto redRowAtMiddle = [&](int id, int* pGrey) {
        Owner owner;
        owner.pEquation = list[static_cast<size_t>(id)].get();
        CDisplayEasingBtn button;
        button.SetOwner(&owner);
        DRAWITEMSTRUCT item{};
        item.rcItem = CRect(0, 0, 300, 140);
        button.DrawItem(&item);
        const CDibSurface& s = button.GetSurface();
        // The reddest pixel of the middle column, and the grid's pixels.
        int best = -1, bestRed = 0;
        *pGrey = 0;
        for (int y = 0; y < s.GetHeight(); ++y)
            for (int x = 0; x < s.GetWidth(); ++x) {
                const COLORREF c = s.GetPixel(x, y);
                if (GetRValue(c) == 127 && GetGValue(c) == 127 && GetBValue(c) == 127)
                    ++*pGrey;
                const int red = GetRValue(c) - GetGValue(c);
                if (x == s.GetWidth() / 2 && red > bestRed) {
                    bestRed = red;
                    best = y;
                }
            }
        return best;
    };
    int grey = 0;
    const int linear = redRowAtMiddle(0, &grey);
    EXPECT_GT(grey, 200);
    ASSERT_GT(linear, 0);
    EXPECT_GT(redRowAtMiddle(1, &grey), linear + 10);
    EXPECT_LT(redRowAtMiddle(2, &grey), linear - 10);
}

// Every list holds the same standard equations; an equation added to a list
// is the list's own and goes with it, while the standard ones stay for the
// next list.
TEST(EasingEquations, ListsShareTheStandardOnesAndOwnWhatIsAdded)
{
    struct Counted : CEasingEqn
    {
        Counted(int id, int* pDeleted) : CEasingEqn(id), m_pDeleted(pDeleted) {}
        ~Counted() override { ++*m_pDeleted; }
        int* m_pDeleted;
    };
    int deleted = 0;
    const CEasingEqn* pShared = nullptr;
    {
        CEasingEqnList first = Equations();
        // The number of a standard equation, but an object of its own.
        first.emplace_back(new Counted(3, &deleted));
        pShared = first[3].get();
        const CEasingEqnList second = Equations();
        EXPECT_EQ(second[3].get(), pShared);
        EXPECT_NE(first.back().get(), pShared);
    }
    EXPECT_EQ(deleted, 1);
    const CEasingEqnList later = Equations();
    ASSERT_EQ(later[3].get(), pShared);
    EXPECT_DOUBLE_EQ(pShared->Ease(0.25f), 0.125);
}

} // namespace
