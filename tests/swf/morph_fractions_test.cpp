// A drawn tween written as one morph past the last character id: where the
// tween's kind moves every point in step with its fraction, the morph is
// taken to show every frame's points without making them; that must only
// ever be said of a tween whose frames the morph does show.
#include "swf/ExportShapeReuse.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/EasingEqn.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// A morph of six straight points from an outline about (100, 100) to the
// same outline moved by move pixels.
SwfMorphShape MovedOutline(double move)
{
    SwfMorphShape m;
    for (auto [x, y] : {std::pair{50.0, 100.0}, {100.0, 40.0}, {150.0, 80.0}, {140.0, 150.0}, {100.0, 130.0},
                        {60.0, 150.0}}) {
        SwfOutlineVertex v;
        v.x = x;
        v.y = y;
        m.start.push_back(v);
        v.x += move;
        m.end.push_back(v);
    }
    return m;
}

// The bound holds the frames' points within a tenth of a pixel of the
// morph's blend: how far a ratio may be off its frame's fraction depends on
// how far the points move.
TEST(MorphFractions, TheRatiosMayBeOffTheFractionsByAsMuchAsKeepsEveryPointWithinATenthOfAPixel)
{
    struct Case
    {
        const char* name;
        double move;                                  // pixels
        double off;                                   // ratio less fraction at the middle frame
        std::function<void(SwfMorphShape&)> change;   // of the morph
        std::function<void(std::vector<double>&)> fractions;
        bool bFollows;
    };
    const auto none = [](SwfMorphShape&) {};
    const auto same = [](std::vector<double>&) {};
    const Case cases[] = {
        {"on the fractions", 300.0, 0.0, none, same, true},
        {"off by 0.09 px at 100 px", 100.0, 0.0009, none, same, true},
        {"off by 0.11 px at 100 px", 100.0, 0.0011, none, same, false},
        {"off by 0.11 px the other way", 100.0, -0.0011, none, same, false},
        {"a ratio's step at 4,000 px", 4000.0, 1.0 / 65535, none, same, true},
        {"a ratio's step at 7,000 px", 7000.0, 1.0 / 65535, none, same, false},
        {"a curve", 100.0, 0.0, [](SwfMorphShape& m) { m.start[3].curve = m.end[3].curve = true; }, same, false},
        {"start and end at one fraction", 100.0, 0.0, none, [](std::vector<double>& f) { f.back() = f.front(); },
         false},
        {"end at half the way", 100.0, 0.0, none, [](std::vector<double>& f) { f.back() = 0.5; }, false},
        {"no point", 100.0, 0.0, [](SwfMorphShape& m) { m.start.clear(); m.end.clear(); }, same, false},
    };
    constexpr int kTweens = 9;
    for (const Case& c : cases) {
        SwfMorphShape m = MovedOutline(c.move);
        c.change(m);
        std::vector<double> fractions, ratios;
        for (int j = 0; j <= kTweens + 1; ++j)
            fractions.push_back(static_cast<double>(j) / (kTweens + 1));
        c.fractions(fractions);
        for (int j = 0; j <= kTweens; ++j)
            ratios.push_back(fractions[static_cast<size_t>(j)] + (j == kTweens / 2 ? c.off : 0.0));
        EXPECT_EQ(CShapeReuse::MorphFollowsFractions(m, fractions, ratios, 0.0) != FALSE, c.bFollows) << c.name;
    }
    // The stage offset the floats add to widens what they may round.
    SwfMorphShape m = MovedOutline(100.0);
    std::vector<double> fractions{0.0, 0.5, 1.0}, ratios{0.0, 0.5 + 0.0009};
    EXPECT_TRUE(CShapeReuse::MorphFollowsFractions(m, fractions, ratios, 1000.0));
    EXPECT_FALSE(CShapeReuse::MorphFollowsFractions(m, fractions, ratios, 1e6));
}

// An easing that starts behind the start and ends past the end.
class OvershootEasing : public CEasingEqn
{
public:
    explicit OvershootEasing(int id) : CEasingEqn(id) {}
    double Evaluate(float t) const override { return 1.3 * t - 0.15; }
};
constexpr int kOvershoot = 900;

// A tween of the model between two key frames of one star, made as the
// export makes it.
struct Tween
{
    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CModelTween> tween;
    SwfMorphShape morph;
};

Tween MakeTween(int ease, float moveX, float grow, int tweens, const std::function<void(CShapeParent&)>& effect)
{
    Tween made;
    made.doc = std::make_unique<CZivDoc>();
    CZivDoc* doc = made.doc.get();
    QxSetDocument(doc);
    EXPECT_TRUE(doc->OnNewDocument());
    doc->InitDocument();   // the easing list
    doc->AddEasingEquation(new OvershootEasing(kOvershoot));
    CZivMovie* movie = doc->GetMainMovie();
    while (movie->GetKeyFrameCount() > 0) {
        CKeyFrame* pFrame = movie->GetKeyFrame(0);
        movie->RemoveKeyFrame(pFrame);
        delete pFrame;
    }
    for (int k = 0; k < 2; ++k) {
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(k)->SetTweenCountRaw(tweens);
    }
    auto* pParent = new NSidedShape("M", 1);
    movie->AddShapeParent(pParent);
    effect(*pParent);
    auto* pFirst = new NSidedByFrame(pParent, RGB(200, 40, 0), 1, RGB(0, 0, 90), 1);
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * std::numbers::pi * i / 10;
        const double r = i % 2 ? 8 : 20;
        pFirst->AddLineVertex(static_cast<float>(30 + r * std::cos(a)), static_cast<float>(30 + r * std::sin(a)), 0);
    }
    pFirst->SetXTranslate(40.0f);
    pFirst->SetYTranslate(60.0f);
    pFirst->SetEase(ease);
    ShapeByFrame* pLast = pFirst->CloneFrame();
    pLast->SetBodyColor(RGB(0, 160, 220));
    pLast->SetBorderColor(RGB(90, 0, 40));
    pLast->SetBorderThickness(3);
    pLast->SetBorderTransparency(60);
    pLast->ScaleAbout(grow, 30, 30);
    pLast->SetXTranslate(40.0f + moveX);
    pLast->SetEase(0);
    movie->GetKeyFrame(0)->AddShape(pFirst);
    movie->GetKeyFrame(1)->AddShape(pLast);
    CTweenShape* pModel = pParent->CreateTween(doc, 0, doc->m_crBackground, pFirst, tweens, pLast, 0);
    pModel->SetTweenIndex(pFirst->GetOccurrence());
    pModel->Compute();
    pModel->KeepBoundsCentres();
    made.tween = std::make_unique<CModelTween>(pModel, pFirst, pLast, tweens);
    EXPECT_TRUE(made.tween->MakeMorph(made.morph));
    return made;
}

// The kinds of tween said to move their points in step with their fraction
// do: every frame the model makes is the morph's blend at the frame's ratio,
// and the frame made without its outline has the same styles.
TEST(MorphFractions, ATweenSaidToMoveInStepWithItsFractionIsTheMorphsBlendInEveryFrame)
{
    struct Case
    {
        const char* name;
        int ease;
        float moveX;
        float grow;
        int tweens;
        std::function<void(CShapeParent&)> effect;
        bool bLinear;    // LinearFractions answers
        bool bFollows;   // and MorphFollowsFractions
    };
    const auto none = [](CShapeParent&) {};
    const Case cases[] = {
        {"moves, grows and changes colour", 0, 300.0f, 1.6f, 110, none, true, true},
        {"eased in", 1, 300.0f, 0.7f, 20, none, true, true},
        {"bounces", 29, 300.0f, 1.3f, 20, none, true, true},
        {"moves further than a ratio's step holds", 0, 12000.0f, 1.0f, 110, none, true, false},
        {"spins", 0, 300.0f, 1.0f, 20, [](CShapeParent& d) { d.AddSpinRotate(new CSpinEffect); }, false, false},
        {"turns", 0, 300.0f, 1.0f, 20, [](CShapeParent& d) { d.AddSpinRotate(new CRotateEffect); }, false, false},
        {"fades in", 2, 300.0f, 1.2f, 20, [](CShapeParent& d) { d.AddTransition(new CFadeIn); }, false, false},
        {"eased past its ends", kOvershoot, 300.0f, 1.5f, 20, none, true, false},
    };
    // Colours a little off a frame's own, in a whole frame and in its
    // colours alone.
    struct Nudge
    {
        const char* name;
        std::function<void(COLORREF&, int&, COLORREF&, int&, double&)> change;   // fill, border, width
    };
    const Nudge nudges[] = {
        {"none", [](COLORREF&, int&, COLORREF&, int&, double&) {}},
        {"fill red by 2", [](COLORREF& f, int&, COLORREF&, int&, double&) { f = RGB((GetRValue(f) + 2) & 0xFF, GetGValue(f), GetBValue(f)); }},
        {"fill transparency by 2", [](COLORREF&, int& t, COLORREF&, int&, double&) { t = (t + 2) & 0xFF; }},
        {"border blue by 2", [](COLORREF&, int&, COLORREF& b, int&, double&) { b = RGB(GetRValue(b), GetGValue(b), (GetBValue(b) + 2) & 0xFF); }},
        {"border transparency by 2", [](COLORREF&, int&, COLORREF&, int&t, double&) { t = (t + 2) & 0xFF; }},
        {"border wider by 0.06 px", [](COLORREF&, int&, COLORREF&, int&, double& w) { w += 0.06; }},
        {"no border", [](COLORREF&, int&, COLORREF& b, int& t, double& w) { w = 0.0; b = RGB(255, 255, 255); t = 200; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = MakeTween(c.ease, c.moveX, c.grow, c.tweens, c.effect);
        // All the frames' colours made at once are each frame's own, and
        // the morph's blend judges them as MorphShowsStyles judges the
        // whole frame.
        std::vector<SwfFrameColours> colours;
        ASSERT_TRUE(t.tween->MakeAllFrameColours(colours));
        ASSERT_EQ(colours.size(), static_cast<size_t>(c.tweens) + 1);
        const CShapeReuse::MorphColours blend(t.morph);
        int shown = 0, refused = 0;
        for (int j = 0; j <= c.tweens; ++j) {
            SwfTweenFrame styles;
            ASSERT_TRUE(t.tween->MakeFrameStyles(j, styles));
            const SwfFrameColours& own = colours[static_cast<size_t>(j)];
            EXPECT_EQ(own.fillColor, styles.fillColor) << "frame " << j;
            EXPECT_EQ(own.fillTransparency, styles.fillTransparency) << "frame " << j;
            EXPECT_EQ(own.borderColor, styles.borderColor) << "frame " << j;
            EXPECT_EQ(own.borderTransparency, styles.borderTransparency) << "frame " << j;
            EXPECT_EQ(own.borderWidthF, styles.borderWidthF) << "frame " << j;
            const double ratio = t.tween->GetRatio(j) / 65535.0;
            for (const Nudge& n : nudges) {
                SwfTweenFrame f = styles;
                SwfFrameColours k = own;
                n.change(f.fillColor, f.fillTransparency, f.borderColor, f.borderTransparency, f.borderWidthF);
                n.change(k.fillColor, k.fillTransparency, k.borderColor, k.borderTransparency, k.borderWidthF);
                const bool bWhole = CShapeReuse::MorphShowsStyles(t.morph, ratio, f) != FALSE;
                EXPECT_EQ(blend.Shows(ratio, k) != FALSE, bWhole) << "frame " << j << ", " << n.name;
                ++(bWhole ? shown : refused);
            }
        }
        EXPECT_GT(shown, 0);
        EXPECT_GT(refused, 0);
        std::vector<double> fractions, ratios;
        double offset = -1.0;
        const bool bLinear = t.tween->LinearFractions(fractions, offset) != FALSE;
        EXPECT_EQ(bLinear, c.bLinear);
        if (!bLinear) {
            t.tween.reset();
            QxSetDocument(nullptr);
            continue;
        }
        ASSERT_EQ(fractions.size(), static_cast<size_t>(c.tweens) + 2);
        EXPECT_GE(offset, 0.0);
        for (int j = 0; j <= c.tweens; ++j)
            ratios.push_back((SwfTrunc(t.tween->GetEasedFraction(j) * 65535) & 0xFFFF) / 65535.0);
        const bool bFollows = CShapeReuse::MorphFollowsFractions(t.morph, fractions, ratios, offset) != FALSE;
        EXPECT_EQ(bFollows, c.bFollows);
        for (int j = 0; j <= c.tweens; ++j) {
            SwfTweenFrame frame, styles;
            ASSERT_TRUE(t.tween->MakeFrameOutline(j, frame));
            ASSERT_TRUE(t.tween->MakeFrameStyles(j, styles));
            const double ratio = ratios[static_cast<size_t>(j)];
            if (bFollows)
                EXPECT_TRUE(CShapeReuse::MorphShowsFrame(t.morph, ratio, frame)) << "frame " << j;
            EXPECT_EQ(CShapeReuse::MorphShowsStyles(t.morph, ratio, styles),
                      CShapeReuse::MorphShowsStyles(t.morph, ratio, frame))
                << "frame " << j;
            EXPECT_TRUE(styles.vertices.empty());
            EXPECT_EQ(styles.fillColor, frame.fillColor);
            EXPECT_EQ(styles.borderWidthF, frame.borderWidthF);
            EXPECT_EQ(styles.forward, frame.forward);
        }
        t.tween.reset();
        QxSetDocument(nullptr);
    }
}

} // namespace
