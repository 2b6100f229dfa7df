// Drawn in-between frames shown with earlier definitions. A frame is shown
// with an earlier definition only under a matrix that puts every point of it
// on the frame's own outline, with the same fill, border and gradient. A
// movie whose tweened drawings would need a DefineShape3 in every frame for
// more than 65,535 characters is exported, not refused, and what the file
// shows frame by frame (definition under the placement's matrix, read by the
// independent reader) is the model's in-between outline.
#include "swf/ExportShapeReuse.h"

#include "app/ZivDoc.h"
#include "effects/filters/NativeFilters.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShape.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A closed five-pointed outline, solid red, without border.
SwfTweenFrame Star()
{
    SwfTweenFrame f;
    for (int i = 0; i < 10; ++i) {
        const double a = std::numbers::pi * i / 5;
        const double r = i % 2 ? 20.0 : 50.0;
        SwfOutlineVertex v;
        v.x = 200 + r * std::cos(a);
        v.y = 150 + r * std::sin(a);
        f.vertices.push_back(v);
    }
    f.fillColor = RGB(255, 0, 0);
    return f;
}

// The frame with every vertex mapped.
SwfTweenFrame Mapped(SwfTweenFrame f, const std::function<void(double&, double&)>& map)
{
    for (SwfOutlineVertex& v : f.vertices)
        map(v.x, v.y);
    return f;
}

void Turn(double& x, double& y, double degrees, double cx, double cy)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = x - cx, dy = y - cy;
    x = cx + dx * std::cos(a) - dy * std::sin(a);
    y = cy + dx * std::sin(a) + dy * std::cos(a);
}

TEST(ShapeReuse, AFrameIsAnEarlierDefinitionOnlyUnderAMatrixThatShowsItTheSame)
{
    struct Case
    {
        const char* name;
        std::function<void(SwfTweenFrame&)> change;
        bool bFits;
    };
    const Case cases[] = {
        {"the same", [](SwfTweenFrame&) {}, true},
        {"moved", [](SwfTweenFrame& f) { f = Mapped(f, [](double& x, double& y) { x += 30.25; y -= 12; }); }, true},
        {"turned", [](SwfTweenFrame& f) { f = Mapped(f, [](double& x, double& y) { Turn(x, y, 33, 180, 140); }); },
         true},
        {"grown unevenly",
         [](SwfTweenFrame& f) { f = Mapped(f, [](double& x, double& y) { x = 1.5 * x - 40; y = 0.75 * y + 9; }); },
         true},
        {"one point off", [](SwfTweenFrame& f) { f.vertices[3].x += 1.0; }, false},
        {"another colour", [](SwfTweenFrame& f) { f.fillColor = RGB(0, 0, 255); }, false},
        {"more transparent", [](SwfTweenFrame& f) { f.fillTransparency = 40; }, false},
        {"a border grown",
         [](SwfTweenFrame& f) {
             f = Mapped(f, [](double& x, double& y) { x *= 1.2; y *= 1.2; });
         },
         false},
        {"a border turned",
         [](SwfTweenFrame& f) { f = Mapped(f, [](double& x, double& y) { Turn(x, y, 90, 0, 0); }); }, true},
        // A border written to keep its width shows the frame's under any
        // matrix, but only at the frame's width.
        {"a border that keeps its width grown unevenly",
         [](SwfTweenFrame& f) { f = Mapped(f, [](double& x, double& y) { x = 1.5 * x - 40; y = 0.75 * y + 9; }); },
         true},
        {"a border that keeps its width grown, the frame's wider",
         [](SwfTweenFrame& f) {
             f = Mapped(f, [](double& x, double& y) { x *= 1.2; y *= 1.2; });
             f.borderWidth = 3;
             f.borderWidthF = 3.0;
         },
         false},
        {"a curve made straight", [](SwfTweenFrame& f) { f.vertices[2].curve = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfTweenFrame a = Star();
        if (std::string(c.name).starts_with("a border")) {
            a.borderWidth = 2;
            a.borderWidthF = 2.0;
            a.fixedBorder = std::string(c.name).starts_with("a border that keeps");
        }
        if (std::string(c.name) == "a curve made straight") {
            a.vertices[2].curve = true;
            a.vertices[2].cx = 230;
            a.vertices[2].cy = 190;
        }
        SwfTweenFrame b = a;
        c.change(b);
        CShapeReuse::Matrix m;
        const int ox = 100, oy = -60;
        ASSERT_EQ(CShapeReuse::FitMatrix(a, b, ox, oy, m) != 0, c.bFits);
        if (!c.bFits)
            continue;
        // a's points as written, under the matrix, are b's points as written.
        for (size_t i = 0; i < a.vertices.size(); ++i) {
            const double px = CExportSwf0::ToTwips(a.vertices[i].x) - ox;
            const double py = CExportSwf0::ToTwips(a.vertices[i].y) - oy;
            const double x = m.terms[0] / 65536.0 * px + m.terms[2] / 65536.0 * py + m.terms[4];
            const double y = m.terms[1] / 65536.0 * px + m.terms[3] / 65536.0 * py + m.terms[5];
            EXPECT_NEAR(x, CExportSwf0::ToTwips(b.vertices[i].x) - ox, 2.0) << i;
            EXPECT_NEAR(y, CExportSwf0::ToTwips(b.vertices[i].y) - oy, 2.0) << i;
        }
    }
}

TEST(ShapeReuse, AGradientMustTurnWithTheOutline)
{
    SwfTweenFrame a = Star();
    SwfGradient gradient;
    gradient.bands = {{0.0, RGB(255, 0, 0), 0}, {1.0, RGB(0, 0, 255), 0}};
    a.gradient = gradient;
    a.box = RECT{150, 100, 250, 200};
    // Moved with its box: the gradient moves along.
    SwfTweenFrame moved = Mapped(a, [](double& x, double& y) { x += 40; y += 20; });
    moved.box = RECT{190, 120, 290, 220};
    CShapeReuse::Matrix m;
    EXPECT_TRUE(CShapeReuse::FitMatrix(a, moved, 0, 0, m));
    // Moved while its gradient stays where it was.
    moved.box = a.box;
    EXPECT_FALSE(CShapeReuse::FitMatrix(a, moved, 0, 0, m));
}

// A frame filled with a bitmap is an earlier definition only where the
// fill lies on the outline under the matrix as on its own: the same bitmap,
// moved and turned with the outline.
TEST(ShapeReuse, ABitmapFillMustMoveWithTheOutline)
{
    SwfTweenFrame a = Star();
    SwfBitmapFill fill;
    fill.characterId = 7;
    fill.scaleX = fill.scaleY = 65536.0;
    fill.originX = 150;
    fill.originY = 100;
    a.bitmap = fill;
    const auto moved = [&](double dx, double dy, double originDx, double originDy) {
        SwfTweenFrame b = Mapped(a, [&](double& x, double& y) { x += dx; y += dy; });
        b.bitmap->originX += originDx;
        b.bitmap->originY += originDy;
        return b;
    };
    struct Case
    {
        const char* name;
        SwfTweenFrame b;
        bool bFits;
    };
    SwfTweenFrame other = moved(40, 20, 40, 20);
    other.bitmap->characterId = 8;
    SwfTweenFrame missing = moved(40, 20, 40, 20);
    missing.bitmap->fileMissing = true;
    const Case cases[] = {
        {"moved with its fill", moved(40, 20, 40, 20), true},
        {"moved, its fill left behind", moved(40, 20, 0, 0), false},
        {"its fill moved alone", moved(0, 0, 3, 0), false},
        {"another bitmap", other, false},
        {"the bitmap's file missing", missing, false},
    };
    for (const Case& c : cases) {
        CShapeReuse::Matrix m;
        EXPECT_EQ(CShapeReuse::FitMatrix(a, c.b, 0, 0, m) != FALSE, c.bFits) << c.name;
        if (c.bFits) {
            EXPECT_EQ(m.terms[4], 800) << c.name;
        }
    }
}

// A morph is an earlier one only when one matrix takes both its start and
// its end there, with every style the same.
TEST(ShapeReuse, AMorphIsAnEarlierOneWhereOneMatrixTakesBothEnds)
{
    SwfMorphShape a;
    a.start = Star().vertices;
    a.end = Mapped(Star(), [](double& x, double& y) { x += 100; y += 30; }).vertices;
    a.startFillColor = a.endFillColor = RGB(255, 0, 0);
    const auto both = [&](const std::function<void(double&, double&)>& map) {
        SwfMorphShape b = a;
        for (auto* list : {&b.start, &b.end})
            for (SwfOutlineVertex& v : *list)
                map(v.x, v.y);
        return b;
    };
    struct Case
    {
        const char* name;
        std::function<void(SwfMorphShape&)> change;
        bool bFits;
    };
    const Case cases[] = {
        {"the same", [](SwfMorphShape&) {}, true},
        {"moved", [&](SwfMorphShape& b) { b = both([](double& x, double& y) { x += 12.5; y -= 40; }); }, true},
        {"turned", [&](SwfMorphShape& b) { b = both([](double& x, double& y) { Turn(x, y, 50, 100, 100); }); }, true},
        {"its end moved alone",
         [](SwfMorphShape& b) {
             for (SwfOutlineVertex& v : b.end)
                 v.x += 10;
         },
         false},
        {"its start turned alone",
         [](SwfMorphShape& b) {
             for (SwfOutlineVertex& v : b.start)
                 Turn(v.x, v.y, 30, 200, 150);
         },
         false},
        {"another end colour", [](SwfMorphShape& b) { b.endFillColor = RGB(0, 0, 255); }, false},
        {"another fade", [](SwfMorphShape& b) { b.endFade = 40; }, false},
        {"a gradient", [](SwfMorphShape& b) { b.startGradient = b.endGradient = SwfGradient(); }, false},
    };
    for (const Case& c : cases) {
        SwfMorphShape b = a;
        c.change(b);
        CShapeReuse::Matrix m;
        EXPECT_EQ(CShapeReuse::FitMorph(a, b, 0, 0, m) != FALSE, c.bFits) << c.name;
    }
}

// The drop shadow the long movies' stars cast: 4 px right, 3 px down, grey
// and half transparent.
// A morph shows a frame where the frame is the blend of its start and end
// at the ratio: the outline, the colours and the border's width.
TEST(ShapeReuse, AMorphShowsAFrameOnlyWhereTheFrameIsItsBlend)
{
    SwfMorphShape m;
    m.start = Star().vertices;
    m.end = Mapped(Star(), [](double& x, double& y) { x = 2 * x - 200; y = 2 * y - 150; }).vertices;
    m.startFillColor = RGB(255, 0, 0);
    m.endFillColor = RGB(0, 0, 255);
    m.startBorderWidthF = m.endBorderWidthF = 2.0;
    m.startBorderWidth = m.endBorderWidth = 2;
    m.startBorderColor = m.endBorderColor = RGB(0, 0, 0);
    // The frame a quarter of the way: grown by a quarter, a quarter blue.
    const auto quarter = [&] {
        SwfTweenFrame f = Mapped(Star(), [](double& x, double& y) { x = 1.25 * x - 50; y = 1.25 * y - 37.5; });
        f.fillColor = RGB(191, 0, 64);
        f.borderWidthF = 2.0;
        f.borderWidth = 2;
        return f;
    };
    struct Case
    {
        const char* name;
        std::function<void(SwfTweenFrame&)> change;
        double ratio;
        bool bShows;
    };
    const Case cases[] = {
        {"the blend", [](SwfTweenFrame&) {}, 0.25, true},
        {"at another ratio", [](SwfTweenFrame&) {}, 0.3, false},
        {"a point off", [](SwfTweenFrame& f) { f.vertices[4].y += 0.5; }, 0.25, false},
        {"another colour", [](SwfTweenFrame& f) { f.fillColor = RGB(191, 30, 64); }, 0.25, false},
        {"more transparent", [](SwfTweenFrame& f) { f.fillTransparency = 20; }, 0.25, false},
        {"a border that grows", [](SwfTweenFrame& f) { f.borderWidthF = 2.5; }, 0.25, false},
        {"a border of another colour", [](SwfTweenFrame& f) { f.borderColor = RGB(90, 0, 0); }, 0.25, false},
        {"a gradient", [](SwfTweenFrame& f) { f.gradient.emplace(); }, 0.25, false},
    };
    for (const Case& c : cases) {
        SwfTweenFrame f = quarter();
        c.change(f);
        EXPECT_EQ(CShapeReuse::MorphShowsFrame(m, c.ratio, f) != FALSE, c.bShows) << c.name;
    }
}

// A frame of other colours is an earlier definition under a colour
// transform where one transform takes the definition's fill and border to
// the frame's, each channel within a step as the player computes it.
TEST(ShapeReuse, AFrameOfOtherColoursIsAnEarlierDefinitionUnderAColourTransform)
{
    struct Case
    {
        const char* name;
        std::function<void(SwfTweenFrame&)> change;
        bool bBorder;
        bool bFits;
    };
    const Case cases[] = {
        {"another fill", [](SwfTweenFrame& f) { f.fillColor = RGB(10, 200, 90); }, false, true},
        {"moved, more transparent",
         [](SwfTweenFrame& f) {
             f = Mapped(f, [](double& x, double& y) { x += 12; y -= 3; });
             f.fillTransparency = 90;
         },
         false, true},
        {"fill and border", [](SwfTweenFrame& f) { f.fillColor = RGB(128, 10, 200); f.borderColor = RGB(30, 10, 200); },
         true, true},
        {"a border alone", [](SwfTweenFrame& f) { f.borderColor = RGB(50, 0, 0); }, true, true},
        // Red and blue are 0 in the fill and the border alike: one transform
        // cannot make them two colours.
        {"channels of one value made two",
         [](SwfTweenFrame& f) { f.fillColor = RGB(40, 0, 0); f.borderColor = RGB(0, 0, 90); }, true, false},
        {"a border grown", [](SwfTweenFrame& f) { f = Mapped(f, [](double& x, double& y) { x *= 1.2; y *= 1.2; }); },
         true, false},
        {"a point off", [](SwfTweenFrame& f) { f.vertices[3].x += 1.0; }, false, false},
        {"a gradient", [](SwfTweenFrame& f) { f.gradient.emplace(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfTweenFrame a = Star();
        a.fillColor = RGB(255, 0, 0);
        if (c.bBorder) {
            a.borderWidth = 2;
            a.borderWidthF = 2.0;
            a.borderColor = RGB(0, 0, 0);
        }
        SwfTweenFrame b = a;
        c.change(b);
        CShapeReuse::Look look;
        ASSERT_EQ(CShapeReuse::FitColour(a, b, 0, 0, look) != FALSE, c.bFits);
        if (!c.bFits)
            continue;
        ASSERT_TRUE(look.colour.has_value());
        // Each colour of a under the transform is b's, within a step.
        const auto shown = [&](COLORREF from, int transparency, COLORREF to, int toTransparency) {
            const int in[4] = {GetRValue(from), GetGValue(from), GetBValue(from), 255 - transparency};
            const int out[4] = {GetRValue(to), GetGValue(to), GetBValue(to), 255 - toTransparency};
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(std::clamp(in[k] * look.colour->mult[k] / 256 + look.colour->add[k], 0, 255), out[k], 1)
                    << "channel " << k;
        };
        shown(a.fillColor, a.fillTransparency, b.fillColor, b.fillTransparency);
        if (c.bBorder)
            shown(a.borderColor, a.borderTransparency, b.borderColor, b.borderTransparency);
    }
}

void CastShadow(CShapeParent& d)
{
    d.SetShadow(TRUE);
    d.SetShadowX(4);
    d.SetShadowY(3);
    d.SetShadowColor(RGB(60, 60, 60));
    d.SetShadowTransparency(50);
}

// A movie of drawn stars that move, turn and grow from key frame to key
// frame, tweened; sized so that a definition in every frame takes more
// characters than a file can number.
class LongMovie : public ::testing::Test
{
protected:
    static constexpr int kPoints = 8;
    int keyFrames = 26;
    int tweenCount = 110;
    int shapeCount = 25;
    // The stars only move from key frame to key frame, each by the same
    // step, neither turning nor growing.
    bool bOnlyMoving = false;

    // The movie, with look applied to every drawn object's definition.
    void Build(const std::function<void(CShapeParent&)>& look = nullptr)
    {
        BuildIn([&](CZivMovie&, CShapeParent& d) {
            if (look)
                look(d);
        });
    }
    // A new version-8 document of 800 x 600 written uncompressed, the
    // current one, with the key frames of the tween count and nothing on
    // them.
    void NewDocument()
    {
        QxSetDocument(nullptr);
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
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
        for (int k = 0; k < keyFrames; ++k) {
            movie->AppendNewKeyFrame();
            movie->GetKeyFrame(k)->SetTweenCountRaw(tweenCount);
        }
    }
    void BuildIn(const std::function<void(CZivMovie&, CShapeParent&)>& look)
    {
        NewDocument();
        CZivMovie* movie = doc->GetMainMovie();
        for (int s = 0; s < shapeCount; ++s) {
            auto* pParent = new NSidedShape("S", 1);
            movie->AddShapeParent(pParent);
            look(*movie, *pParent);
            ShapeByFrame* pFirst = nullptr;
            for (int k = 0; k < keyFrames; ++k) {
                const double turn = bOnlyMoving ? 0.1 * s : 0.4 * k + 0.1 * s;
                const double grow = bOnlyMoving ? 1.0 : 1.0 + 0.03 * ((k + s) % 7);
                const auto point = [&](int i, double& x, double& y) {
                    const double a = 2 * std::numbers::pi * i / kPoints + turn;
                    const double r = (i % 2 ? 12.0 : 30.0) * grow;
                    x = 40 + r * std::cos(a);
                    y = 40 + r * std::sin(a);
                };
                ShapeByFrame* pShape;
                if (!pFirst) {
                    pShape = new NSidedByFrame(pParent, RGB(40 * (s % 6), 120, 255 - 9 * s), 0, RGB(0, 0, 0), 1);
                    for (int i = 0; i < kPoints; ++i) {
                        double x, y;
                        point(i, x, y);
                        pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
                    }
                    pFirst = pShape;
                } else {
                    // The key frames share the definition's vertices.
                    pShape = pFirst->CloneFrame();
                    for (int i = 0; i < kPoints; ++i) {
                        double x, y;
                        point(i, x, y);
                        pShape->GetVertex(i)->SetX(static_cast<float>(x));
                        pShape->GetVertex(i)->SetY(static_cast<float>(y));
                    }
                }
                // Five to a row; many stars twenty to a row, closer.
                const int columns = shapeCount <= 25 ? 5 : 20;
                const int step = bOnlyMoving ? k : 2 * ((k * 7 + s) % 5);
                const int x = 30 + (s % columns) * (750 / columns) + 3 * k;
                const int y = 30 + (s / columns) * (columns == 5 ? 110 : 40) + step;
                pShape->SetXTranslate(static_cast<float>(x));
                pShape->SetYTranslate(static_cast<float>(y));
                // A bitmap fill goes along with its star.
                pShape->SetBitmapTx(static_cast<float>(x));
                pShape->SetBitmapTy(static_cast<float>(y));
                movie->GetKeyFrame(k)->AddShape(pShape);
            }
        }
    }
    void TearDown() override { QxSetDocument(nullptr); }

    struct Frame
    {
        int k, j;   // key frame, frame after it
    };
    // The frame's number in the file, from 1.
    int Number(const Frame& f) const { return f.k * (tweenCount + 1) + f.j + 1; }
    // Exports the movie as the file named in the scratch folder; every
    // message is a failure. The file's path, empty when the export failed.
    std::string Export(const std::string& name)
    {
        const std::string path = scratch.File(name);
        const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
        for (const auto& m : qxtest::Messages().Messages())
            ADD_FAILURE() << m.text.GetString();
        return bExported ? path : std::string();
    }

    // The model's outline of shape s at frame j of key frame k, in twips.
    std::vector<std::pair<int, int>> ModelOutline(int s, int k, int j)
    {
        CZivMovie* movie = doc->GetMainMovie();
        ShapeByFrame* pStart = movie->GetKeyFrame(k)->GetShape(s);
        std::vector<std::pair<int, int>> points;
        if (k + 1 == keyFrames) {
            for (int i = 0; i < pStart->GetVertexCount(); ++i)
                points.emplace_back(CExportSwf0::ToTwips(pStart->GetVertex(i)->GetX() + pStart->GetX()),
                                    CExportSwf0::ToTwips(pStart->GetVertex(i)->GetY() + pStart->GetY()));
            return points;
        }
        ShapeByFrame* pEnd = movie->GetKeyFrame(k + 1)->GetShape(s);
        std::unique_ptr<CTweenShape> tween(
            pStart->GetParentShape()->CreateTween(doc.get(), 0, doc->m_crBackground, pStart, tweenCount, pEnd, 0));
        tween->Compute();
        for (int i = 0; i < tween->GetVertexCount(); ++i)
            points.emplace_back(CExportSwf0::ToTwips(tween->GetAbsolutePointX(i, j)),
                                CExportSwf0::ToTwips(tween->GetAbsolutePointY(i, j)));
        return points;
    }

    std::unique_ptr<CZivDoc> doc;
    swftest::ScratchFolder scratch;
};

std::vector<std::pair<int, int>> ParsePoints(const std::string& text)
{
    std::vector<std::pair<int, int>> points;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        const size_t comma = item.find(',');
        if (comma != std::string::npos)
            points.emplace_back(std::stoi(item.substr(0, comma)), std::stoi(item.substr(comma + 1)));
    }
    return points;
}

double SegmentDistance(std::pair<int, int> p, std::pair<int, int> a, std::pair<int, int> b)
{
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double length = dx * dx + dy * dy;
    const double t
        = length > 0 ? std::clamp(((p.first - a.first) * dx + (p.second - a.second) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(a.first + t * dx - p.first, a.second + t * dy - p.second);
}

// Every point of each closed outline lies within tolerance of the other.
bool SameOutline(const std::vector<std::pair<int, int>>& a, const std::vector<std::pair<int, int>>& b,
                 double tolerance)
{
    const auto covered = [&](const auto& from, const auto& to) {
        for (const auto& p : from) {
            bool found = false;
            for (size_t e = 0; e < to.size() && !found; ++e)
                found = SegmentDistance(p, to[e], to[(e + 1) % to.size()]) <= tolerance;
            if (!found)
                return false;
        }
        return true;
    };
    return a.size() > 2 && b.size() > 2 && covered(a, b) && covered(b, a);
}

// The fill's outline of a shape's points: a border of an odd width is
// written as a path of its own after the fill's, the same outline moved
// right and down by half a pixel (by less in a morph's frames between an
// even width and an odd one).
std::vector<std::pair<int, int>> FillOutline(const std::vector<std::pair<int, int>>& points)
{
    const size_t n = points.size() / 2;
    if (n < 3 || points.size() != 2 * n)
        return points;
    const int dx = points[n].first - points[0].first, dy = points[n].second - points[0].second;
    if (dx < 0 || dx > 10 || std::abs(dy - dx) > 1)
        return points;
    for (size_t i = 0; i < n; ++i)
        if (std::abs(points[n + i].first - points[i].first - dx) > 1
            || std::abs(points[n + i].second - points[i].second - dy) > 1)
            return points;
    return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST_F(LongMovie, ExportsPastTheLastCharacterIdShowingEveryFrameAsTheModelDoes)
{
    Build();
    const std::string path = Export("long.swf");
    ASSERT_FALSE(path.empty());

    // Frames of the first key frame and of the last ones (earlier
    // definitions under matrices from the movie's first frame on, as the
    // movie could run out of ids), and the closing frame.
    const Frame frames[] = {{0, 55}, {23, 0}, {23, 55}, {24, 100}, {25, 0}};
    std::string asked;
    for (const Frame& f : frames)
        asked += (asked.empty() ? "" : ",") + std::to_string(Number(f));
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("display_list_read.py", path, {asked});
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("frames"), std::to_string((keyFrames - 1) * (tweenCount + 1) + 1));
    EXPECT_EQ(read.Get("undefined"), "0");
    EXPECT_LE(std::stoi(read.Get("maxId")), 65535);
    // A definition in every frame would have taken one id per frame and shape.
    EXPECT_LT(std::stoi(read.Get("shapes")), (keyFrames - 1) * (tweenCount + 1) * shapeCount - 5000);
    for (const Frame& f : frames) {
        const int number = Number(f);
        for (int s = 0; s < shapeCount; ++s) {
            SCOPED_TRACE("frame " + std::to_string(number) + ", shape " + std::to_string(s));
            const std::string key = "frame[" + std::to_string(number) + "].depth[" + std::to_string(s + 1) + "]";
            EXPECT_TRUE(SameOutline(ParsePoints(read.Get(key)), ModelOutline(s, f.k, f.j), 3.0)) << read.Get(key);
        }
    }
}

// The outlines shown at every depth of frame number in the reader's output.
std::vector<std::vector<std::pair<int, int>>> OutlinesOfFrame(const swftest::ReaderResult& read, int number)
{
    std::vector<std::vector<std::pair<int, int>>> outlines;
    const std::string prefix = "frame[" + std::to_string(number) + "].depth[";
    for (const auto& [key, value] : read.values)
        if (key.starts_with(prefix) && !key.ends_with(".look") && !key.ends_with(".fill"))
            outlines.push_back(ParsePoints(value));
    return outlines;
}

// How an object's definition looks, and what the export must show of it.
struct LookCase
{
    std::function<void(CShapeParent&)> look;
    int shadowX, shadowY;    // pixels; 0 without a shadow
    const char* placement;   // what every depth's placement carries
};

// Each look exports a long movie of its own: one process each, side by side.
class LongMovieLooks : public LongMovie
{
protected:
    // The look is shown in the frames shown with earlier definitions as in
    // those with their own.
    void ExpectShownPastTheLastCharacterId(const LookCase& c)
    {
        const Frame frames[] = {{0, 55}, {23, 0}, {24, 100}, {25, 0}};
        std::string asked;
        for (const Frame& f : frames)
            asked += (asked.empty() ? "" : ",") + std::to_string(Number(f));
        Build(c.look);
        const std::string path = scratch.File("looks.swf");
        const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
        // The shadows' definitions before the ids run out make a file past
        // the size the export warns about; nothing else is said.
        for (const auto& m : qxtest::Messages().Messages())
            if (std::string(m.text.GetString()).find("greater than 5 MB") == std::string::npos)
                ADD_FAILURE() << m.text.GetString();
        ASSERT_TRUE(bExported);
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("display_list_read.py", path, {asked});
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("undefined"), "0");
        EXPECT_LE(std::stoi(read.Get("maxId")), 65535);
        const bool bShadow = c.shadowX != 0 || c.shadowY != 0;
        for (const Frame& f : frames) {
            const int number = Number(f);
            const auto outlines = OutlinesOfFrame(read, number);
            EXPECT_EQ(outlines.size(), static_cast<size_t>(shapeCount * (bShadow ? 2 : 1))) << "frame " << number;
            for (const auto& [key, value] : read.values)
                if (key.starts_with("frame[" + std::to_string(number) + "].") && key.ends_with(".look")) {
                    EXPECT_EQ(value, c.placement) << key;
                }
            for (int s = 0; s < shapeCount; ++s) {
                SCOPED_TRACE("frame " + std::to_string(number) + ", shape " + std::to_string(s));
                std::vector<std::pair<int, int>> model = ModelOutline(s, f.k, f.j);
                const auto shows = [&](const std::vector<std::pair<int, int>>& outline) {
                    return std::any_of(outlines.begin(), outlines.end(),
                                       [&](const auto& shown) { return SameOutline(shown, outline, 3.0); });
                };
                EXPECT_TRUE(shows(model));
                if (bShadow) {
                    for (auto& [x, y] : model) {
                        x += 20 * c.shadowX;
                        y += 20 * c.shadowY;
                    }
                    EXPECT_TRUE(shows(model)) << "its shadow";
                }
            }
        }
    }
};
class LongMovieShadow : public LongMovieLooks
{
};
class LongMovieFilter : public LongMovieLooks
{
};

// A drop shadow is shown as the outline moved by its offset.
TEST_F(LongMovieShadow, ShowsAsTheOutlineMovedByItsOffsetPastTheLastCharacterId)
{
    ExpectShownPastTheLastCharacterId({[](CShapeParent& d) {
                                           d.SetShadow(TRUE);
                                           d.SetShadowX(4);
                                           d.SetShadowY(3);
                                           d.SetShadowColor(RGB(60, 60, 60));
                                           d.SetShadowTransparency(50);
                                       },
                                       4, 3, "blend 0 filters 0 cache 0"});
}

// A blend mode or filter keeps the object's placement records carrying them.
TEST_F(LongMovieFilter, BlendModeAndFilterStayOnThePlacementsPastTheLastCharacterId)
{
    ExpectShownPastTheLastCharacterId({[](CShapeParent& d) {
                                           d.SetBlendMode(3);
                                           d.AddFilterEffect(new CBlurFilter);
                                       },
                                       0, 0, "blend 3 filters 1 cache 0"});
}

// The frames asked of an export by the display list reader.
swftest::ReaderResult ReadFrames(const std::string& path, const std::vector<int>& numbers)
{
    std::string asked;
    for (int number : numbers)
        asked += (asked.empty() ? "" : ",") + std::to_string(number);
    return swftest::ReadWithReaderScript("display_list_read.py", path, {asked});
}

// The frames of movies as the independent player shows them, each movie's
// pictures in the folder as <name>-f<N>.png, with the frames on either side
// of each asked one; the answer is empty when the run went well.
std::string Play(const std::vector<std::string>& paths, const std::vector<int>& numbers, const std::string& folder)
{
    std::set<int> around;
    for (int number : numbers)
        for (int near = std::max(1, number - 1); near <= number + 1; ++near)
            around.insert(near);
    std::string frames;
    for (int number : around)
        frames += (frames.empty() ? "" : ",") + std::to_string(number);
    return qxtest::PlayInPlayer(paths, frames, folder);
}

// The player's picture of frame number of the movie played into folder.
QImage Played(const std::string& folder, const std::string& path, int number)
{
    const std::string name = std::filesystem::path(path).stem().string();
    return QImage(QString::fromStdString(folder + "/" + name + "-f" + std::to_string(number) + ".png"));
}

// Played, the frames look as those of the movie written with a definition
// in every frame: no more apart than two drawings of one outline a hair
// apart, and far from an empty stage. A player that is still reading a
// large movie when its first frame is due starts it a frame late, and then
// shows every frame a frame late; so the reused movie's frames may match
// the other's one frame before or after, but the same one for every frame
// asked, which a wrong picture in any of them does not.
void ExpectPlayedAlike(const std::string& folder, const std::string& own, const std::string& reused,
                       const std::vector<int>& numbers)
{
    std::string seen;
    for (int late : {0, 1, -1}) {
        seen += "a frame apart by " + std::to_string(late) + ":";
        bool bAlike = true;
        for (int number : numbers) {
            const QImage a = Played(folder, own, number + late), b = Played(folder, reused, number);
            if (a.isNull() || b.isNull()) {
                bAlike = false;
                seen += " frame " + std::to_string(number) + " not played";
                continue;
            }
            QImage blank(a.size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            const double empty = qxtest::MeanDifference(b, blank), difference = qxtest::MeanDifference(a, b);
            seen += " frame " + std::to_string(number) + " " + std::to_string(difference) + " (from an empty stage "
                    + std::to_string(empty) + ")";
            bAlike = bAlike && empty > 5.0 && difference >= 0.0 && difference <= 0.5;
        }
        seen += "\n";
        if (bAlike)
            return;
    }
    ADD_FAILURE() << "the played frames do not look alike:\n" << seen;
}

// Stars filled with a bitmap of their own each, its origin moving with
// them; a movie of them past the last character id, whose stars only move.
class LongMovieBitmapFill : public LongMovie
{
};

TEST_F(LongMovieBitmapFill, ShowsEveryFrameAsItsOwnDefinitionWould)
{
    struct Case
    {
        const char* name;
        bool bShadow;
        int reusedKeyFrames;   // enough to run out of ids with a definition in every frame
    };
    // A shadow doubles the definitions: half the key frames run out.
    const Case cases[] = {{"without a shadow", false, 26}, {"with a drop shadow", true, 14}};
    bOnlyMoving = true;
    const CString image = (std::string(QX_TEST_DATA_DIR) + "/model/paint_rectangle.png").c_str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fill = [&](CZivMovie& movie, CShapeParent& d) {
            auto* pBitmap = new CShapeBitmap(image);
            movie.AddShapeBitmap(pBitmap);
            d.SetShapeBitmap(pBitmap);
            if (c.bShadow)
                CastShadow(d);
        };
        // Frames of the first two key frames, as the movie shows them with
        // a definition in every frame (its first three key frames alone)
        // and past the last id.
        std::vector<int> numbers;
        for (int k : {0, 1})
            for (int j : {0, 1, 37, 110})
                numbers.push_back(Number({k, j}));
        const auto exported = [&](int count, const std::string& name) {
            keyFrames = count;
            BuildIn(fill);
            const std::string path = Export(name);
            EXPECT_FALSE(path.empty()) << name;
            return path;
        };
        const std::string ownPath = exported(3, std::string("own-") + (c.bShadow ? "shadow" : "plain") + ".swf");
        const std::string reusedPath
            = exported(c.reusedKeyFrames, std::string("reused-") + (c.bShadow ? "shadow" : "plain") + ".swf");
        ASSERT_FALSE(ownPath.empty() || reusedPath.empty());
        const swftest::ReaderResult own = ReadFrames(ownPath, numbers);
        const swftest::ReaderResult reused = ReadFrames(reusedPath, numbers);
        ASSERT_EQ(own.status, 0);
        ASSERT_EQ(reused.status, 0);
        EXPECT_EQ(reused.Get("frames"), std::to_string((keyFrames - 1) * (tweenCount + 1) + 1));
        EXPECT_EQ(reused.Get("undefined"), "0");
        EXPECT_LE(std::stoi(reused.Get("maxId")), 65535);
        // Each star's frames are one definition moved (and its shadow's):
        // written once from the first frame on.
        EXPECT_LE(std::stoi(reused.Get("shapes")), (c.bShadow ? 4 : 2) * shapeCount);
        for (int number : numbers) {
            const std::string prefix = "frame[" + std::to_string(number) + "].";
            int compared = 0;
            for (const auto& [key, value] : own.values) {
                if (!key.starts_with(prefix))
                    continue;
                SCOPED_TRACE(key);
                ++compared;
                const std::string shown = reused.Get(key);
                if (key.ends_with(".fill")) {
                    std::vector<double> a, b;
                    for (auto [text, terms] : {std::pair{value, &a}, std::pair{shown, &b}}) {
                        std::stringstream in(text);
                        std::string item;
                        while (std::getline(in, item, ','))
                            terms->push_back(std::stod(item));
                    }
                    ASSERT_EQ(a.size(), 6u);
                    ASSERT_EQ(b.size(), 6u);
                    const double size = std::max(std::hypot(a[0], a[1]), std::hypot(a[2], a[3]));
                    for (int i = 0; i < 4; ++i)
                        EXPECT_NEAR(a[i], b[i], 0.002 * size) << shown;
                    EXPECT_NEAR(a[4], b[4], 20.0) << shown;
                    EXPECT_NEAR(a[5], b[5], 20.0) << shown;
                } else if (!key.ends_with(".look")) {
                    EXPECT_TRUE(SameOutline(ParsePoints(value), ParsePoints(shown), 3.0)) << value << " / " << shown;
                }
            }
            // A star's outline, fill and look; its shadow's outline and look.
            EXPECT_EQ(compared, (c.bShadow ? 5 : 3) * shapeCount) << "frame " << number;
        }
        if (c.bShadow) {
            const std::string folder = scratch.File("played");
            const std::vector<int> played = {Number({0, 37}), Number({1, 110})};
            ASSERT_EQ(Play({ownPath, reusedPath}, played, folder), "");
            ExpectPlayedAlike(folder, ownPath, reusedPath, played);
        }
    }
}

// Stars that move along a path, each key frame's tween a morph; one the
// same as the one before but moved.
class LongMovieMorph : public LongMovie
{
};

// A key frame whose tween is a morph takes one definition however many
// frames it has (two with a drop shadow, the shadow's own morph): a movie
// of many such frames that fits is written as before, a morph of its own
// for every key frame and star; one whose morphs alone run past the last
// id writes each star's morph once, and its shadow's, and places them
// under a matrix.
TEST_F(LongMovieMorph, AMovieWritesAMorphForEveryKeyFrameUnlessItsMorphsRunOutOfIds)
{
    struct Case
    {
        const char* name;
        int keyFrames;
        bool bShadow;
        bool bRunsOut;
    };
    // 100 key frames of 220 stars, 3 frames each: 66,000 frames of stars,
    // more than a file can number, but 22,000 morphs; 299 x 220 morphs
    // are too many. With shadows, 59 key frames take 25,960 morphs and 159
    // take 69,960.
    const Case cases[] = {{"fits", 101, false, false},
                          {"runs out", 300, false, true},
                          {"fits, with a drop shadow", 60, true, false},
                          {"runs out, with a drop shadow", 160, true, true}};
    tweenCount = 2;
    shapeCount = 220;
    bOnlyMoving = true;
    std::string shadowPaths[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyFrames = c.keyFrames;
        BuildIn([&](CZivMovie&, CShapeParent& d) {
            d.SetMotionPath(new swftest::StraightPath);
            if (c.bShadow)
                CastShadow(d);
        });
        const std::string path = Export(std::string(c.bRunsOut ? "reused" : "own") + (c.bShadow ? "-shadow" : "")
                                        + "-morphs.swf");
        ASSERT_FALSE(path.empty());
        if (c.bShadow)
            shadowPaths[c.bRunsOut ? 1 : 0] = path;
        const Frame frames[] = {{0, 0}, {0, 1}, {keyFrames / 2, 2}, {keyFrames - 2, 1}, {keyFrames - 1, 0}};
        std::vector<int> numbers;
        for (const Frame& f : frames)
            numbers.push_back(Number(f));
        const swftest::ReaderResult read = ReadFrames(path, numbers);
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("frames"), std::to_string((keyFrames - 1) * (tweenCount + 1) + 1));
        EXPECT_EQ(read.Get("undefined"), "0");
        EXPECT_LE(std::stoi(read.Get("maxId")), 65535);
        const int each = c.bShadow ? 2 : 1;
        if (c.bRunsOut)
            EXPECT_LE(std::stoi(read.Get("morphs")), each * shapeCount);
        else
            EXPECT_EQ(std::stoi(read.Get("morphs")), each * (keyFrames - 1) * shapeCount);
        for (size_t f = 0; f < std::size(frames); ++f) {
            for (int s = 0; s < shapeCount; s += 7) {
                SCOPED_TRACE("frame " + std::to_string(numbers[f]) + ", shape " + std::to_string(s));
                // A shadow takes the depth under its star's.
                const int depth = each * (s + 1);
                const auto shown = [&](int d) {
                    return read.Get("frame[" + std::to_string(numbers[f]) + "].depth[" + std::to_string(d) + "]");
                };
                std::vector<std::pair<int, int>> model = ModelOutline(s, frames[f].k, frames[f].j);
                EXPECT_TRUE(SameOutline(ParsePoints(shown(depth)), model, 3.0)) << shown(depth);
                if (!c.bShadow)
                    continue;
                for (auto& [x, y] : model) {
                    x += 20 * 4;
                    y += 20 * 3;
                }
                EXPECT_TRUE(SameOutline(ParsePoints(shown(depth - 1)), model, 3.0))
                    << "its shadow " << shown(depth - 1);
            }
        }
    }
    // Played, the shadowed stars of the second and third key frames look
    // the same written either way.
    ASSERT_FALSE(shadowPaths[0].empty() || shadowPaths[1].empty());
    const std::string folder = scratch.File("played");
    const std::vector<int> played = {Number({1, 0}), Number({1, 2}), Number({2, 1})};
    ASSERT_EQ(Play({shadowPaths[0], shadowPaths[1]}, played, folder), "");
    ExpectPlayedAlike(folder, shadowPaths[0], shadowPaths[1], played);
}

// 200 key frames of 70 stars that change colour from key frame to key
// frame and 70 bordered stars that grow and shrink: a definition in every
// frame would take 139,440 characters. The export was refused; past the
// last character id a colour star is one definition under colour
// transforms, and a bordered star one definition with a border that keeps
// its width, placed under scaling matrices (before version 8, which has no
// such border, one morph a key frame).
class ColourAndScaleMovie : public LongMovie
{
protected:
    static constexpr int kEach = 70;

    // With bColourStars false only the 70 bordered stars; with
    // bWidthChanges their border is 3 pixels wide in every other key frame;
    // growth: how much more a star grows from one step to the next (seven
    // steps from 0.6 times the first frame's size).
    void BuildColourAndScale(bool bColourStars = true, bool bWidthChanges = false, double growth = 0.1)
    {
        keyFrames = 200;
        tweenCount = 4;
        shapeCount = bColourStars ? 2 * kEach : kEach;
        NewDocument();
        doc->m_bCompressSwf = 1;
        doc->m_crBackground = RGB(255, 255, 255);
        CZivMovie* movie = doc->GetMainMovie();
        for (int s = 0; s < shapeCount; ++s) {
            const bool bColour = bColourStars && s < kEach;
            auto* pParent = new NSidedShape("S", 1);
            movie->AddShapeParent(pParent);
            ShapeByFrame* pFirst = nullptr;
            // Fourteen to a row, the colour stars above the bordered ones.
            const int column = (s % kEach) % 14, row = (s % kEach) / 14 + (bColour ? 0 : 5);
            for (int k = 0; k < keyFrames; ++k) {
                ShapeByFrame* pShape;
                if (!pFirst) {
                    pShape = pFirst = bColour ? new NSidedByFrame(pParent, RGB(250, 30, 30), 0, RGB(0, 0, 0), 1)
                                              : new NSidedByFrame(pParent, RGB(60, 160, 230), 1, RGB(0, 0, 0), 1);
                    if (!bColour)
                        pShape->SetBorderThickness(2);
                    for (int i = 0; i < kPoints; ++i) {
                        const double a = 2 * std::numbers::pi * i / kPoints + 0.1 * s;
                        const double r = i % 2 ? 9.0 : 22.0;
                        pShape->AddLineVertex(static_cast<float>(25 + r * std::cos(a)),
                                              static_cast<float>(25 + r * std::sin(a)), 0);
                    }
                } else {
                    pShape = pFirst->CloneFrame();
                    if (bColour) {
                        // Round the colour wheel, a step a key frame.
                        const double h = 0.7 * k + 0.3 * s;
                        const auto channel = [&](double phase) {
                            return static_cast<int>(127.5 + 127.5 * std::cos(h + phase));
                        };
                        pShape->SetBodyColor(RGB(channel(0), channel(2.1), channel(4.2)));
                    } else {
                        pShape->ScaleAbout(static_cast<float>(0.6 + growth * ((k + s) % 7)), 25, 25);
                        if (bWidthChanges)
                            pShape->SetBorderThickness(k % 2 ? 3 : 2);
                    }
                }
                pShape->SetXTranslate(static_cast<float>(20 + 55 * column + (k % 3)));
                pShape->SetYTranslate(static_cast<float>(15 + 58 * row + (k % 2)));
                movie->GetKeyFrame(k)->AddShape(pShape);
            }
        }
    }

    // The reader's outlines of every ninth star in the frames are the
    // model's.
    template <size_t N>
    void ExpectModelOutlines(const swftest::ReaderResult& read, const Frame (&frames)[N])
    {
        for (const Frame& f : frames)
            for (int s = 0; s < shapeCount; s += 9) {
                const std::string key =
                    "frame[" + std::to_string(Number(f)) + "].depth[" + std::to_string(s + 1) + "]";
                EXPECT_TRUE(SameOutline(FillOutline(ParsePoints(read.Get(key))), ModelOutline(s, f.k, f.j), 3.0))
                    << key << " " << read.Get(key);
            }
    }

    // The canvas's picture of the frame: every star's tween painted at its
    // step over the white stage, in depth order.
    QImage Painted(const Frame& f)
    {
        CDibSurface surface;
        EXPECT_TRUE(surface.Create(doc->m_nMovieWidth, doc->m_nMovieHeight));
        CMask mask;
        mask.Create(doc->m_nMovieWidth, doc->m_nMovieHeight);
        surface.FillColor(RGB(255, 255, 255));
        CZivMovie* movie = doc->GetMainMovie();
        for (int s = 0; s < shapeCount; ++s) {
            ShapeByFrame* pStart = movie->GetKeyFrame(f.k)->GetShape(s);
            const bool bLast = f.k + 1 == keyFrames;
            ShapeByFrame* pEnd = bLast ? pStart : movie->GetKeyFrame(f.k + 1)->GetShape(s);
            std::unique_ptr<CTweenShape> tween(pStart->GetParentShape()->CreateTween(
                doc.get(), 1, doc->m_crBackground, pStart, bLast ? 0 : tweenCount, pEnd, 0));
            tween->SetTweenIndex(pStart->GetOccurrence());
            tween->Compute();
            tween->Paint(doc.get(), &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, f.j);
        }
        QImage image(doc->m_nMovieWidth, doc->m_nMovieHeight, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const COLORREF c = surface.GetPixel(x, y);
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return image;
    }
};

TEST_F(ColourAndScaleMovie, ColourTweensAndGrowingBordersPlayAsTheCanvasPaintsThem)
{
    BuildColourAndScale();
    doc->NumberShapeOccurrences(0);
    const std::string path = scratch.File("colour-scale.swf");
    const BOOL bExported = doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE);
    for (const auto& m : qxtest::Messages().Messages())
        ADD_FAILURE() << m.text.GetString();
    ASSERT_TRUE(bExported) << "the export was refused";

    const Frame frames[] = {{0, 2}, {57, 1}, {120, 3}, {198, 4}, {199, 0}};
    std::vector<int> numbers;
    for (const Frame& f : frames)
        numbers.push_back(Number(f));
    const swftest::ReaderResult read = ReadFrames(path, numbers);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("frames"), std::to_string((keyFrames - 1) * (tweenCount + 1) + 1));
    EXPECT_EQ(read.Get("undefined"), "0");
    EXPECT_LE(std::stoi(read.Get("maxId")), 65535);
    // One definition a star: a colour star's under colour transforms, a
    // bordered star's with a border that keeps its width under matrices
    // that scale it; no morph.
    std::printf("[ written  ] %s shapes, %s morphs\n", read.Get("shapes").c_str(), read.Get("morphs").c_str());
    EXPECT_EQ(read.Get("shapes"), std::to_string(shapeCount));
    EXPECT_EQ(read.Get("morphs"), "0");
    EXPECT_EQ(read.Get("shapes4"), std::to_string(kEach));
    EXPECT_EQ(read.Get("fixedLines"), std::to_string(kEach));
    // The reader's outlines of the chosen frames are the model's.
    ExpectModelOutlines(read, frames);

    // Played, the chosen frames look as the canvas paints them; a player
    // still reading the file when its first frame is due shows every
    // frame one late, the same offset for all. The player's canvas renderer
    // draws the borders that keep their width at their width (its WebGL
    // one scales them with the matrix). It draws every edge about half a
    // pixel from where the canvas does, which over 140 small stars comes to
    // about a sixth of the frame's difference from an empty stage (measured
    // 0.15 to 0.17); the neighbouring frames are three quarters of it apart.
    const std::string folder = scratch.File("played");
    std::set<int> around;
    for (int number : numbers)
        for (int near = std::max(1, number - 1); near <= number + 1; ++near)
            around.insert(near);
    std::string asked;
    for (int number : around)
        asked += (asked.empty() ? "" : ",") + std::to_string(number);
    ASSERT_EQ(qxtest::PlayInPlayer({path}, asked, folder, false, "canvas"), "");
    std::string seen;
    bool bAlike = false;
    for (int late : {0, 1, -1}) {
        if (bAlike)
            break;
        bAlike = true;
        seen += "a frame late by " + std::to_string(late) + ":";
        for (const Frame& f : frames) {
            const QImage own = Painted(f), played = Played(folder, path, Number(f) + late);
            QImage blank(own.size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            const double difference = qxtest::MeanDifference(own, played);
            const double empty = qxtest::MeanDifference(own, blank);
            seen += " frame " + std::to_string(Number(f)) + " " + std::to_string(difference) + " (from an empty stage "
                    + std::to_string(empty) + ")";
            bAlike = bAlike && empty > 5.0 && difference >= 0.0 && difference <= 0.2 * empty;
        }
        seen += "\n";
    }
    EXPECT_TRUE(bAlike) << "the played frames do not look as the canvas paints them:\n" << seen;
    std::printf("[ measured ] %s", seen.c_str());
}

// The bordered stars alone, past the last character id, growing to five
// times their smallest size: one definition a star only where the file has
// borders that keep their width (version 8 on) and the border is as wide
// in every frame; else one morph a key frame and star, as before.
TEST_F(ColourAndScaleMovie, AGrowingBorderKeepsOneDefinitionOnlyWhereItsWidthCanBeKept)
{
    struct Case
    {
        const char* name;
        int version;
        bool bWidthChanges;
        bool bOneDefinition;
    };
    const Case cases[] = {{"version 8", 8, false, true},
                          {"version 7", 7, false, false},
                          {"version 8, the border's width changing", 8, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildColourAndScale(false, c.bWidthChanges, 0.4);
        doc->m_nSwfVersion = c.version;
        const std::string path = scratch.File("borders.swf");
        qxtest::Messages().Clear();
        ASSERT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        // A morph a key frame makes a file past the size the export warns
        // about; nothing else is said.
        for (const auto& m : qxtest::Messages().Messages())
            if (std::string(m.text.GetString()).find("greater than 5 MB") == std::string::npos)
                ADD_FAILURE() << m.text.GetString();
        const Frame frames[] = {{0, 2}, {120, 3}, {199, 0}};
        std::vector<int> numbers;
        for (const Frame& f : frames)
            numbers.push_back(Number(f));
        const swftest::ReaderResult read = ReadFrames(path, numbers);
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("undefined"), "0");
        EXPECT_EQ(read.Get("shapes4"), c.bOneDefinition ? std::to_string(kEach) : "0");
        EXPECT_EQ(read.Get("fixedLines"), read.Get("shapes4"));
        if (c.bOneDefinition) {
            EXPECT_EQ(read.Get("shapes"), std::to_string(kEach));
            EXPECT_EQ(read.Get("morphs"), "0");
        } else {
            EXPECT_EQ(read.Get("morphs"), std::to_string((keyFrames - 1) * kEach));
        }
        ExpectModelOutlines(read, frames);
    }
}

// An untweened object that stays from one key frame to the next is left on
// the display list only where the next key frame shows it the same: an
// outline changed within the same box, or other styles, are drawn again.
// Exported through File > Export/Publish Movie > As SWF, the second frame
// shows what a movie of the second key frame's drawing alone shows.
TEST(KeptObject, IsDrawnAgainWhereTheNextKeyFrameShowsItOtherwise)
{
    struct Drawing
    {
        std::vector<std::pair<int, int>> points;
        COLORREF body = RGB(255, 0, 0);
        int borderWidth = 1;
        COLORREF border = RGB(0, 0, 0);
        BOOL bFill = TRUE;
    };
    const Drawing pentagon{{{0, 0}, {40, 0}, {40, 30}, {20, 40}, {0, 30}}};
    struct Case
    {
        const char* name;
        std::function<void(Drawing&)> change;
    };
    const Case cases[] = {
        {"unchanged", [](Drawing&) {}},
        {"a corner moved within the box", [](Drawing& d) { d.points[3] = {28, 40}; }},
        {"a corner added within the box", [](Drawing& d) { d.points.insert(d.points.begin() + 2, {30, 12}); }},
        {"another body colour", [](Drawing& d) { d.body = RGB(0, 160, 0); }},
        {"another border colour", [](Drawing& d) { d.border = RGB(0, 0, 255); }},
        {"a wider border", [](Drawing& d) { d.borderWidth = 4; }},
        {"the fill taken away", [](Drawing& d) { d.bFill = FALSE; }},
    };
    // Exports a movie of the drawings, one key frame each, none tweened;
    // what the reader says of the frames 1 and 2.
    const auto exportMovie = [](const std::vector<Drawing>& drawings, const std::string& path) {
        qxtest::ProgramWindow window;
        // The window that went before took its file chooser's answers along.
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        CZivDoc* pDoc = window.Doc();
        pDoc->m_nSwfVersion = 8;
        pDoc->m_bCompressSwf = 0;
        CZivMovie* pMain = pDoc->GetMainMovie();
        auto* pParent = new NSidedShape("pentagon", 1);
        pParent->AssignNextLevelIn(pMain);
        pMain->AddShapeParent(pParent);
        for (size_t k = 0; k < drawings.size(); ++k) {
            if (static_cast<int>(k) == pMain->GetKeyFrameCount())
                pMain->AppendNewKeyFrame();
            CKeyFrame* pFrame = pMain->GetKeyFrame(static_cast<int>(k));
            pFrame->SetTweenCountRaw(0);
            const Drawing& d = drawings[k];
            auto* pShape = new NSidedByFrame(pParent, d.body, d.borderWidth, d.border, d.bFill);
            for (auto [x, y] : d.points)
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            pShape->SetXTranslate(120);
            pShape->SetYTranslate(80);
            EXPECT_TRUE(pFrame->AddShape(pShape));
        }
        qxtest::Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(swftest::kExportSwf));
        for (const auto& m : qxtest::Messages().Messages())
            ADD_FAILURE() << m.text.GetString();
        return swftest::ReadWithReaderScript("display_list_read.py", path, {"1,2", "styles"});
    };
    // The outline and the styles at the only depth of the frame.
    const auto shown = [](const swftest::ReaderResult& read, int frame) {
        std::vector<std::string> found;
        const std::string prefix = "frame[" + std::to_string(frame) + "].depth[";
        for (const auto& [key, value] : read.values)
            if (key.starts_with(prefix) && !key.ends_with(".look"))
                found.push_back(value);
        return found;
    };
    swftest::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing changed = pentagon;
        c.change(changed);
        const swftest::ReaderResult both = exportMovie({pentagon, changed}, scratch.File("both.swf"));
        if (both.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(both.status, 0);
        const swftest::ReaderResult alone = exportMovie({changed}, scratch.File("alone.swf"));
        ASSERT_EQ(alone.status, 0);
        ASSERT_EQ(shown(alone, 1).size(), 2u) << "an outline and its styles";
        EXPECT_EQ(shown(both, 2), shown(alone, 1));
        const bool bSame = std::string(c.name) == "unchanged";
        EXPECT_EQ(shown(both, 1) == shown(both, 2), bSame);
        // Kept, the object takes no second definition.
        EXPECT_EQ(both.Get("shapes"), bSame ? "1" : "2");
    }
}

} // namespace
