// Drawn objects that fade, grow and turn, exported with a definition of the
// object as it is without its effects, placed frame by frame with the
// matrix that scales and turns it and the colour transform that fades it (a
// border is scaled by no more than keeps it within a tenth of a pixel of its
// width). What the file shows (read by the independent reader) is in every
// frame the outline and alpha that the model's tween gives with the effects,
// and a movie of many such objects no longer runs out of character ids.
#include "swf/ExportShapeReuse.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/EasingEquations.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"
#include "text/fonts/GlyphHolder.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A closed six-sided outline, solid green, with a one-pixel black border.
SwfTweenFrame Hexagon()
{
    SwfTweenFrame f;
    for (int i = 0; i < 6; ++i) {
        const double a = std::numbers::pi * i / 3;
        SwfOutlineVertex v;
        v.x = 300 + 40 * std::cos(a);
        v.y = 200 + 40 * std::sin(a);
        f.vertices.push_back(v);
    }
    f.fillColor = RGB(0, 200, 0);
    f.borderWidth = 1;
    f.borderWidthF = 1.0;
    return f;
}

TEST(EffectLooks, ADefinitionShowsAFrameFadedOrScaledOnlyWhereThePlacementCanMakeItUp)
{
    const auto scaled = [](SwfTweenFrame& f, double k) {
        for (SwfOutlineVertex& v : f.vertices) {
            v.x = 300 + k * (v.x - 300);
            v.y = 200 + k * (v.y - 200);
        }
    };
    struct Case
    {
        const char* name;
        bool bBorder;
        std::function<void(SwfTweenFrame&)> change;
        bool bFits;
        int alpha;   // added by the colour transform
        double scale;
    };
    const Case cases[] = {
        {"the same", true, [](SwfTweenFrame&) {}, true, 0, 1.0},
        {"faded as one", true, [](SwfTweenFrame& f) { f.fillTransparency = f.borderTransparency = 127; }, true,
         -127, 1.0},
        {"a step apart", true,
         [](SwfTweenFrame& f) {
             f.fillTransparency = 200;
             f.borderTransparency = 201;
         },
         true, -200, 1.0},
        {"the fill faded alone", true, [](SwfTweenFrame& f) { f.fillTransparency = 127; }, false, 0, 0},
        {"another colour", true, [](SwfTweenFrame& f) { f.fillColor = RGB(0, 0, 255); }, false, 0, 0},
        // A one-pixel border scaled by 1.08 is 0.08 pixels wider; by 1.12,
        // 0.12 pixels.
        {"grown a little, a border", true, [&](SwfTweenFrame& f) { scaled(f, 1.08); }, true, 0, 1.08},
        {"grown more, a border", true, [&](SwfTweenFrame& f) { scaled(f, 1.12); }, false, 0, 0},
        {"shrunk, a border", true, [&](SwfTweenFrame& f) { scaled(f, 0.05); }, false, 0, 0},
        {"shrunk and faded, no border", false,
         [&](SwfTweenFrame& f) {
             scaled(f, 0.05);
             f.fillTransparency = 255;
         },
         true, -255, 0.05},
        {"zoomed, no border", false, [&](SwfTweenFrame& f) { scaled(f, 5.0); }, true, 0, 5.0},
        {"a thicker border", true,
         [](SwfTweenFrame& f) {
             f.borderWidth = 2;
             f.borderWidthF = 2.0;
         },
         false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfTweenFrame a = Hexagon();
        if (!c.bBorder) {
            a.borderWidth = 0;
            a.borderWidthF = 0.0;
        }
        SwfTweenFrame b = a;
        c.change(b);
        CShapeReuse::Look look;
        ASSERT_EQ(c.bFits, CShapeReuse::FitLook(a, b, 0, 0, look) != 0);
        if (!c.bFits)
            continue;
        EXPECT_EQ(c.alpha, look.alpha);
        const int* m = look.matrix.terms;
        EXPECT_NEAR(c.scale, std::sqrt(std::fabs(m[0] * 1.0 * m[3] - m[1] * 1.0 * m[2])) / 65536.0, 1e-3);
        // Without a colour change and with a border, a definition is shown
        // as the exact road shows it.
        CShapeReuse::Matrix exact;
        EXPECT_EQ(c.alpha == 0 && (c.scale == 1.0 || !c.bBorder), CShapeReuse::FitMatrix(a, b, 0, 0, exact) != 0);
    }
}

// Drawn outlines of 6 to 9 sides moving over two key frames with a fade in, a
// grow and a rotation over all their key frames, eased, as the effects
// benchmark builds them.
class EffectMovie : public ::testing::Test
{
protected:
    static constexpr int kTweens = 39;

    void Build(int count, BOOL bBorder)
    {
        QxSetDocument(nullptr);
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        if (doc->m_EasingEquations.empty())
            AddStandardEasingEquations(doc->m_EasingEquations);
        doc->m_nSwfVersion = 8;
        doc->m_nMovieWidth = 800;
        doc->m_nMovieHeight = 600;
        doc->m_bCompressSwf = 0;
        qxtest::Messages().Clear();
        CZivMovie* movie = doc->GetMainMovie();
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        for (int k = 0; k < 2; ++k) {
            movie->AppendNewKeyFrame();
            movie->GetKeyFrame(k)->SetTweenCountRaw(k == 0 ? kTweens : 0);
        }
        for (int s = 0; s < count; ++s) {
            auto* pParent = new NSidedShape("S", 1);
            movie->AddShapeParent(pParent);
            auto* pFirst = new NSidedByFrame(pParent, RGB(200, 30 + s % 200, 90), bBorder ? 1 : 0, RGB(0, 0, 0), 1);
            const int n = 6 + s % 4;
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * i / n;
                pFirst->AddLineVertex(static_cast<float>(30 + 25 * std::cos(a)),
                                      static_cast<float>(30 + 25 * std::sin(a)), 0);
            }
            pFirst->SetXTranslate(static_cast<float>(40 + (s % 10) * 70));
            pFirst->SetYTranslate(static_cast<float>(40 + (s / 10 % 7) * 75));
            ShapeByFrame* pLast = pFirst->CloneFrame();
            pLast->SetXTranslate(pFirst->GetX() + 35);
            pLast->SetYTranslate(pFirst->GetY() + 20);
            pParent->AddTransition(new CFadeIn);
            pParent->AddTransition(new CExpand);
            auto* pRotate = new CRotateEffect;
            pRotate->SetDegrees(37);
            pParent->AddSpinRotate(pRotate);
            pFirst->SetEase(3);
            movie->GetKeyFrame(0)->AddShape(pFirst);
            movie->GetKeyFrame(1)->AddShape(pLast);
        }
        doc->NumberShapeOccurrences(0);
    }
    void TearDown() override { QxSetDocument(nullptr); }

    // Object s at frame j of the first key frame as the model's tween makes
    // it with its effects: the outline in twips, the fill's and the
    // border's alpha.
    struct Expected
    {
        std::vector<std::pair<double, double>> points;
        int fill = 0, line = 0;
        double scale = 1.0;   // of the transitions, which scales a shadow's offset too
    };
    Expected Model(int s, int j)
    {
        CZivMovie* movie = doc->GetMainMovie();
        ShapeByFrame* pStart = movie->GetKeyFrame(0)->GetShape(s);
        ShapeByFrame* pEnd = movie->GetKeyFrame(1)->GetShape(s);
        CTweenShape* pTween =
            pStart->GetParentShape()->CreateTween(doc.get(), 0, doc->m_crBackground, pStart, kTweens, pEnd, 0);
        pTween->SetTweenIndex(pStart->GetOccurrence());
        pTween->Compute();
        Expected e;
        e.line = 255 - pTween->GetBorderTransparencyAt(j);
        CModelTween view(pTween, pStart, pEnd, kTweens);
        SwfTweenFrame frame;
        EXPECT_TRUE(view.MakeFrame(j, frame));
        for (const SwfOutlineVertex& v : frame.vertices)
            e.points.emplace_back(v.x * 20.0, v.y * 20.0);
        e.fill = 255 - frame.fillTransparency;
        e.scale = frame.scale;
        return e;
    }

    std::unique_ptr<CZivDoc> doc;
    swftest::ScratchFolder scratch;
};

std::vector<std::pair<double, double>> ParsePoints(const std::string& text)
{
    std::vector<std::pair<double, double>> points;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        const size_t comma = item.find(',');
        if (comma != std::string::npos)
            points.emplace_back(std::stod(item.substr(0, comma)), std::stod(item.substr(comma + 1)));
    }
    return points;
}

// Every point of a lies within tolerance of a point of b and the other way
// round (the shape's first point may be written last).
bool SameOutline(const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b,
                 double tolerance)
{
    const auto covered = [&](const auto& from, const auto& to) {
        return std::all_of(from.begin(), from.end(), [&](const auto& p) {
            return std::any_of(to.begin(), to.end(), [&](const auto& q) {
                return std::hypot(p.first - q.first, p.second - q.second) <= tolerance;
            });
        });
    };
    return !a.empty() && !b.empty() && covered(a, b) && covered(b, a);
}

TEST_F(EffectMovie, EveryFrameShowsTheModelsOutlineAndAlphaWithFewDefinitions)
{
    constexpr int kObjects = 12;
    // Without a border the outline is defined once and scaled at will; a
    // one-pixel border is scaled by at most a tenth of a pixel, so a frame
    // that grows further takes a definition of its own.
    for (BOOL bBorder : {FALSE, TRUE}) {
        SCOPED_TRACE(bBorder ? "with a border" : "without a border");
        Build(kObjects, bBorder);
        const std::string path = scratch.File("looks.swf");
        const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
        for (const auto& m : qxtest::Messages().Messages())
            ADD_FAILURE() << m.text.GetString();
        ASSERT_TRUE(bExported);
        // The first frame, the fade and the grow under way, and the last
        // tween frame.
        const int frames[] = {1, 2, 11, 20, 40};
        std::string asked;
        for (int f : frames)
            asked += (asked.empty() ? "" : ",") + std::to_string(f);
        const swftest::ReaderResult read =
            swftest::ReadWithReaderScript("effect_looks_read.py", path, {asked}, true);
        ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0) << read.Get("error");
        EXPECT_EQ(read.Get("frames"), std::to_string(kTweens + 2));
        EXPECT_EQ(read.Get("undefined"), "0");
        if (bBorder) {
            EXPECT_LT(std::stoi(read.Get("shapes")), kObjects * (kTweens + 2) * 3 / 4);
        } else {
            EXPECT_EQ(read.Get("shapes"), std::to_string(kObjects));
        }
        for (int f : frames) {
            for (int s = 0; s < kObjects; ++s) {
                SCOPED_TRACE("frame " + std::to_string(f) + ", object " + std::to_string(s));
                const Expected e = Model(s, f - 1);
                const std::string key = "frame[" + std::to_string(f) + "].depth[" + std::to_string(s + 1) + "]";
                EXPECT_TRUE(SameOutline(ParsePoints(read.Get(key)), e.points, 3.0)) << read.Get(key);
                const std::string fill = read.Get(key + ".fill");
                EXPECT_EQ(e.fill, std::stoi(fill.substr(fill.rfind(',') + 1)));
                if (!bBorder) {
                    EXPECT_EQ("none", read.Get(key + ".line"));
                    continue;
                }
                std::stringstream line(read.Get(key + ".line"));
                int width = 0, alpha = 0;
                line >> width >> alpha;
                EXPECT_NEAR(20, width, 2) << "the border stays one pixel wide";
                EXPECT_NEAR(e.line, alpha, 1);
            }
        }
    }
}

// A drop shadow is the object's outline moved by its offset, which the
// transitions scale with the object, in its own colour: its definition goes
// with the object's and its placement follows the object's matrix.
TEST_F(EffectMovie, AShadowGoesWithItsFadingGrowingTurningObject)
{
    constexpr int kObjects = 6;
    Build(kObjects, FALSE);
    for (int s = 0; s < kObjects; ++s) {
        CShapeParent* d = doc->GetMainMovie()->GetKeyFrame(0)->GetShape(s)->GetParentShape();
        d->SetShadow(TRUE);
        d->SetShadowX(4);
        d->SetShadowY(3);
        d->SetShadowColor(RGB(60, 60, 60));
        d->SetShadowTransparency(50);
    }
    const std::string path = scratch.File("shadows.swf");
    const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
    for (const auto& m : qxtest::Messages().Messages())
        ADD_FAILURE() << m.text.GetString();
    ASSERT_TRUE(bExported);
    const int frames[] = {1, 11, 40};
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect_looks_read.py", path, {"1,11,40"}, true);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0) << read.Get("error");
    EXPECT_EQ(read.Get("undefined"), "0");
    // An object and its shadow: two definitions each.
    EXPECT_EQ(read.Get("shapes"), std::to_string(2 * kObjects));
    for (int f : frames) {
        // The outlines shown in the frame, with the alpha their fill shows.
        std::vector<std::pair<std::vector<std::pair<double, double>>, std::string>> shown;
        const std::string prefix = "frame[" + std::to_string(f) + "].depth[";
        for (const auto& [key, value] : read.values)
            if (key.starts_with(prefix) && key.find('.', prefix.size()) == std::string::npos)
                shown.emplace_back(ParsePoints(value), read.Get(key + ".fill"));
        EXPECT_EQ(shown.size(), static_cast<size_t>(2 * kObjects)) << "frame " << f;
        for (int s = 0; s < kObjects; ++s) {
            SCOPED_TRACE("frame " + std::to_string(f) + ", object " + std::to_string(s));
            Expected e = Model(s, f - 1);
            const auto shows = [&](const std::vector<std::pair<double, double>>& outline, const std::string& fill) {
                return std::any_of(shown.begin(), shown.end(), [&](const auto& one) {
                    return one.second == fill && SameOutline(one.first, outline, 3.0);
                });
            };
            const COLORREF colour = RGB(200, 30 + s % 200, 90);
            EXPECT_TRUE(shows(e.points, std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour))
                                            + "," + std::to_string(GetBValue(colour)) + "," + std::to_string(e.fill)));
            for (auto& [x, y] : e.points) {
                x += SwfTrunc(4 * 20.0 * e.scale);
                y += SwfTrunc(3 * 20.0 * e.scale);
            }
            EXPECT_TRUE(shows(e.points, "60,60,60,205")) << "its shadow";
        }
    }
}

// A rectangle as the rectangle tool draws it while drawing makes symbols:
// the drawing at its own origin, the instance where the rectangle was
// drawn, the next key frame a copy of the first. With a spin, a rotate or
// a grow every frame of the file shows it where the canvas paints it: the
// symbol is defined, turned and scaled about the centre of its box.
TEST_F(EffectMovie, ASpinningOrTurningDrawnSymbolStaysWhereTheCanvasPaintsIt)
{
    constexpr int kSteps = 6;
    constexpr int kLeft = 139, kTop = 112, kWidth = 115, kHeight = 80;
    struct Case
    {
        const char* name;
        std::function<void(CShapeParent&)> effect;
        int version;
    };
    const auto spin = [](CShapeParent& d) { d.AddSpinRotate(new CSpinEffect); };
    const auto rotate = [](CShapeParent& d) { d.AddSpinRotate(new CRotateEffect); };
    const Case cases[] = {
        {"spin, version 6", spin, 6},
        {"spin, version 8", spin, 8},
        {"rotate, version 6", rotate, 6},
        {"rotate, version 8", rotate, 8},
        {"grow, version 6", [](CShapeParent& d) { d.AddTransition(new CExpand); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(0, FALSE);
        doc->m_nSwfVersion = c.version;
        CZivMovie* movie = doc->GetMainMovie();
        movie->GetKeyFrame(0)->SetTweenCountRaw(kSteps);
        auto* pDrawingParent = new CNonTextGlyphParent("Sprite 1", TRUE);
        pDrawingParent->AssignNextLevelIn(movie);
        doc->AddSpriteParent(pDrawingParent);
        auto* pDrawing = new CNonTextGlyph(pDrawingParent, RGB(255, 255, 207), 1, RGB(0, 0, 0), TRUE);
        auto* pHolder = new CGlyphHolder;
        doc->AddGlyphHolder(pHolder);
        pHolder->SetShape(pDrawing);
        auto* pSymbol = new CShapeNonText("S1", pHolder);
        pSymbol->AssignNextLevelIn(movie);
        doc->AddShapeParent(pSymbol);
        auto* pFirst = new CNonTextByFrame(pSymbol, RGB(255, 255, 207), 1, RGB(0, 0, 0), TRUE);
        for (const auto& [x, y] : {std::pair{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}})
            pDrawing->AddLineVertex(static_cast<float>(kLeft + x), static_cast<float>(kTop + y), 0);
        pDrawing->MoveOutlineToOrigin(pFirst);
        c.effect(*pSymbol);
        movie->GetKeyFrame(0)->AddShape(pFirst);
        movie->GetKeyFrame(1)->AddShape(pFirst->CloneFrame());
        doc->NumberShapeOccurrences(0);

        const std::string path = scratch.File("symbol.swf");
        const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
        for (const auto& m : qxtest::Messages().Messages())
            ADD_FAILURE() << m.text.GetString();
        ASSERT_TRUE(bExported);
        std::string asked;
        for (int f = 1; f <= kSteps + 2; ++f)
            asked += (asked.empty() ? "" : ",") + std::to_string(f);
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect_looks_read.py", path, {asked}, true);
        ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0) << read.Get("error");
        ASSERT_EQ(read.Get("frames"), std::to_string(kSteps + 2));

        // The canvas's frames: the tween painted at each of its steps, the
        // last of which is the next key frame.
        CShapeParent* d = pFirst->GetParentShape();
        ShapeByFrame* pLast = movie->GetKeyFrame(1)->GetShape(0);
        std::unique_ptr<CTweenShape> pTween(
            d->CreateTween(doc.get(), 0, doc->m_crBackground, pFirst, kSteps, pLast, 0));
        ASSERT_TRUE(pTween);
        pTween->SetTweenIndex(pFirst->GetOccurrence());
        pTween->Compute();
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(doc->m_nMovieWidth, doc->m_nMovieHeight));
        CMask mask;
        mask.Create(doc->m_nMovieWidth, doc->m_nMovieHeight);
        for (int f = 1; f <= kSteps + 2; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            surface.FillColor(RGB(255, 255, 255));
            pTween->Paint(doc.get(), &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, f - 1);
            int painted[4] = {doc->m_nMovieWidth, doc->m_nMovieHeight, -1, -1};
            for (int y = 0; y < doc->m_nMovieHeight; ++y)
                for (int x = 0; x < doc->m_nMovieWidth; ++x)
                    if (surface.GetPixel(x, y) != RGB(255, 255, 255)) {
                        painted[0] = std::min(painted[0], x);
                        painted[1] = std::min(painted[1], y);
                        painted[2] = std::max(painted[2], x + 1);
                        painted[3] = std::max(painted[3], y + 1);
                    }
            ASSERT_GE(painted[2], 0) << "the canvas paints the frame";
            const std::vector<std::pair<double, double>> shown =
                ParsePoints(read.Get("frame[" + std::to_string(f) + "].depth[1]"));
            ASSERT_FALSE(shown.empty());
            double box[4] = {1e9, 1e9, -1e9, -1e9};
            for (const auto& [x, y] : shown) {
                box[0] = std::min(box[0], x / 20.0);
                box[1] = std::min(box[1], y / 20.0);
                box[2] = std::max(box[2], x / 20.0);
                box[3] = std::max(box[3], y / 20.0);
            }
            // The painted box holds the border's pixels around the outline.
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(painted[k], box[k], 2.0) << "side " << k;
        }
    }
}

// 1,700 objects over 41 frames took a definition an object and frame,
// 69,700, more than a file can number: the export refused the movie.
TEST_F(EffectMovie, AMovieOfManyFadingGrowingTurningObjectsIsExported)
{
    Build(1700, TRUE);
    const std::string path = scratch.File("many.swf");
    const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
    for (const auto& m : qxtest::Messages().Messages())
        ADD_FAILURE() << m.text.GetString();
    EXPECT_TRUE(bExported);
    // The file's frame count: the header's last word before the tags.
    const std::vector<BYTE> bytes = swftest::ReadAll(path);
    ASSERT_GT(bytes.size(), 30u);
    const int nbits = bytes[8] >> 3;
    const size_t header = 8 + (5 + 4 * nbits + 7) / 8 + 2;
    EXPECT_EQ(kTweens + 2, bytes[header] | bytes[header + 1] << 8);
}

} // namespace
