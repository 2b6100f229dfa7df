// Shapes and pictures at half pixels on the canvas's play against the
// exported SWF movie in the tests' player, row by row and column by column:
// a drawn 24 px square plain (not made a symbol) and made a symbol, half a
// pixel right and down and half a pixel down only, and an opaque picture of
// one colour plain and made a symbol half a pixel right, in between two key
// frames that keep them where they are and on the last key frame. The
// player blends the pixels an edge covers in part, a level edge's row as
// well as an upright edge's column, and so does the canvas. With them,
// ellipses, circles and squares of a pixel, and a 1 x 3 ellipse, at whole
// and half pixels.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/CoverageProfile.h"
#include "support/ImageImportWindow.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/SymbolFixtures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace half_pixel_canvas_match {

namespace fs = std::filesystem;

constexpr UINT kExportMovieSwf = 4000;

class HalfPixelCanvasMatch : public qxtest::PaletteWindowTest
{
protected:
    static bool CanPlay()
    {
        return fs::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }

    // A drawn shape of that colour with no border, of a definition of its
    // own in the main movie, not yet given its outline or placed.
    NSidedByFrame* NewDrawnShape(const char* name, COLORREF colour)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        return new NSidedByFrame(pDef, colour, 0, RGB(0, 0, 0), 1);
    }

    QTemporaryDir m_dir;
};

TEST_F(HalfPixelCanvasMatch, LevelAndUprightEdgesAtHalfPixelsBlendAsTheMovieShows)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    CZivDoc* doc = Doc();
    float left = 0, top = 0;
    ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(200, 80, left, top));
    // rowTolerance: how far a row's weight may lie from the movie's; at
    // half pixels the first and last rows or columns are covered half.
    struct Case
    {
        const char* name;
        COLORREF colour;
        bool bSymbol;
        float x, y;   // the top left on the stage
        double rowTolerance;
        bool bPicture = false;
    };
    const Case cases[] = {
        {"plain at half pixels", RGB(0, 160, 0), false, 80.5f, 8.5f, 3.0},
        {"symbol at half pixels", RGB(200, 0, 200), true, 116.5f, 8.5f, 3.0},
        {"plain half a pixel down", RGB(160, 80, 0), false, 8, 40.5f, 3.0},
        {"symbol half a pixel down", RGB(0, 120, 160), true, 44, 40.5f, 3.0},
        {"picture half a pixel right", RGB(120, 0, 60), false, 80.5f, 40, 3.0, true},
        {"picture symbol half a pixel right", RGB(200, 200, 0), true, 116.5f, 40, 3.0, true},
    };
    constexpr int kPicture = 24;
    const std::string folder = m_dir.path().toStdString();
    doc->m_strProjectFolder = (folder + "/").c_str();
    // The pictures, opaque and of one colour, are imported into the first
    // key frame (File > Import takes the current one), before the second
    // is made.
    std::vector<ShapeByFrame*> imported;
    for (const Case& c : cases) {
        if (!c.bPicture)
            continue;
        QImage image(kPicture, kPicture, QImage::Format_ARGB32);
        image.fill(qRgb(GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour)));
        const std::string file = folder + "/picture" + std::to_string(imported.size()) + ".png";
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        const int before = pFrame->GetShapeCount();
        qxtest::ImportImageThroughMenu(*m_w, file.c_str());
        ASSERT_EQ(before + 1, pFrame->GetShapeCount()) << qxtest::Messages().Texts();
        ASSERT_NE(nullptr, pFrame->GetShape(pFrame->GetShapeCount() - 1)->GetParentShape()->GetShapeBitmap());
        imported.push_back(nullptr);
    }
    // The frame's pictures in the order they came in, looked up once all
    // are in (an import may replace the frame's objects with copies).
    imported.clear();
    for (int i = 0; i < doc->GetKeyFrame(0)->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = doc->GetKeyFrame(0)->GetShape(i);
        if (pShape->GetParentShape()->GetShapeBitmap()) {
            pShape->Deselect();
            imported.push_back(pShape);
        }
    }
    // Two key frames with two in-between frames: the movie's frames 1 to 4.
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(2);
    doc->GetKeyFrame(1)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(2);

    size_t nPicture = 0;
    for (const Case& c : cases) {
        if (c.bPicture) {
            ShapeByFrame* pPicture = imported[nPicture++];
            float l = 0, t = 0, r = 0, b = 0;
            pPicture->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            ASSERT_NEAR(kPicture, r - l, 1.0) << "the picture's width";
            pPicture->MoveBy(left + c.x - l, top + c.y - t);
            pPicture->SetBitmapTx(left + c.x);
            pPicture->SetBitmapTy(top + c.y);
            pPicture->Deselect();
            if (c.bSymbol) {
                pPicture->Select();
                ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pPicture);
                ASSERT_NE(nullptr, pSymbol) << c.name;
                pSymbol->Deselect();
            }
            continue;
        }
        NSidedByFrame* pShape = NewDrawnShape(c.name, c.colour);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {24.0f, 0.0f}, {24.0f, 24.0f}, {0.0f, 24.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(left + c.x);
        pShape->SetYTranslate(top + c.y);
        doc->GetKeyFrame(0)->AddShape(pShape);
        ShapeByFrame* pFirst = pShape;
        if (c.bSymbol) {
            pShape->Select();
            pFirst = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pShape);
            ASSERT_NE(nullptr, pFirst) << c.name;
            pFirst->Deselect();
        }
    }
    // The second key frame holds the same objects in the same order, so
    // that each tweens to itself.
    for (int i = 0; i < doc->GetKeyFrame(0)->GetShapeCount(); ++i)
        doc->GetKeyFrame(1)->AddShape(doc->GetKeyFrame(0)->GetShape(i)->CloneFrame());

    const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/rows-", 4);
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/rows.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "2,4", folder + "/played"));
    for (const int frame : {2, 4}) {
        SCOPED_TRACE(frame == 4 ? "the last key frame" : "in between");
        const QImage painted = canvas[static_cast<size_t>(frame - 1)].convertToFormat(QImage::Format_RGB32);
        const QImage shown =
            QImage(QString::fromStdString(folder + "/played/rows-f" + std::to_string(frame) + ".png"))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(painted.isNull());
        ASSERT_EQ(painted.size(), shown.size());
        std::vector<std::vector<double>> rows;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const qxtest::CoverageProfile a =
                qxtest::CoverageOf(painted, GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour));
            const qxtest::CoverageProfile b =
                qxtest::CoverageOf(shown, GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour));
            // A row of 24 below the square's bottom, or the square drawn
            // from the whole pixel left of its place, is beyond these.
            EXPECT_EQ("", qxtest::LinesApart(a.rows, b.rows, c.rowTolerance)) << "rows, canvas/movie";
            EXPECT_EQ("", qxtest::LinesApart(a.cols, b.cols, 3.0)) << "columns, canvas/movie";
            EXPECT_NEAR(std::accumulate(a.rows.begin(), a.rows.end(), 0.0),
                        std::accumulate(b.rows.begin(), b.rows.end(), 0.0), 6.0)
                << "the area";
            if (!c.bPicture)
                rows.push_back(a.rows);
        }
        // The plain square fills the rows the symbol at the same height fills.
        for (size_t i = 0; i + 1 < rows.size(); i += 2)
            EXPECT_EQ("", qxtest::LinesApart(rows[i], rows[i + 1], 0.5)) << cases[i].name << "/" << cases[i + 1].name;
    }
}

// Shapes of one to three pixels, with no border, at whole and half pixels:
// what each covers on the canvas against the movie. The canvas paints a
// pixel row from where the outline crosses the row's centre, so a shape
// that lies between two rows' centres, touching them at its top and bottom
// points only, is not painted there; every other shape shows about the
// area the movie shows, and only on pixels the movie paints.
TEST_F(HalfPixelCanvasMatch, ShapesOfAPixelShowWhereTheMovieShowsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    CZivDoc* doc = Doc();
    float left = 0, top = 0;
    ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(160, 40, left, top));
    enum Kind { Ellipse, Circle, Square };
    struct Case
    {
        const char* name;
        Kind kind;
        float w, h;
        float x, y;          // the top left on the stage
        bool bBetweenRows;   // between two rows' centres: not painted
    };
    const Case cases[] = {
        {"1 px ellipse at whole pixels", Ellipse, 1, 1, 10, 10, false},
        {"1 px ellipse at half pixels", Ellipse, 1, 1, 30.5f, 10.5f, true},
        {"1 px ellipse half a pixel right", Ellipse, 1, 1, 50.5f, 10, false},
        {"1 px circle at whole pixels", Circle, 1, 1, 70, 10, false},
        {"1 px circle at half pixels", Circle, 1, 1, 90.5f, 10.5f, true},
        {"1 px square at whole pixels", Square, 1, 1, 110, 10, false},
        {"1 px square at half pixels", Square, 1, 1, 130.5f, 10.5f, false},
        {"1 x 3 px ellipse at whole pixels", Ellipse, 1, 3, 10, 25, false},
        {"1 x 3 px ellipse at half pixels", Ellipse, 1, 3, 30.5f, 25.5f, false},
    };
    for (const Case& c : cases) {
        NSidedByFrame* pShape = NewDrawnShape(c.name, RGB(0, 0, 0));
        // About the box's centre, as the drawing tools build them: eight
        // curves for the ellipse (a circle scaled down its height), four
        // for the small circle, four corners for the square.
        const float rx = c.w / 2, ry = c.h / 2;
        if (c.kind == Square) {
            for (auto [px, py] : {std::pair{0.0f, 0.0f}, {c.w, 0.0f}, {c.w, c.h}, {0.0f, c.h}})
                pShape->AddLineVertex(px, py, 0);
        } else if (c.kind == Circle) {
            const float f = 0.95f;
            pShape->AddCurveVertex(rx, 0, rx - f * rx, ry - f * ry, 0);
            pShape->AddCurveVertex(c.w, ry, rx + f * rx, ry - f * ry, 0);
            pShape->AddCurveVertex(rx, c.h, rx + f * rx, ry + f * ry, 0);
            pShape->AddCurveVertex(0, ry, rx - f * rx, ry + f * ry, 0);
        } else {
            const double a = 22.5 * 3.14159265358979 / 180.0;
            const float P = static_cast<float>(std::cos(a) * 1.082), S = static_cast<float>(std::sin(a) * 1.082);
            const float G = 0.7071068f;
            // Points and controls of the unit circle, clockwise from the top.
            const float curve[8][4] = {{0, -1, -S, -P}, {G, -G, S, -P}, {1, 0, P, -S}, {G, G, P, S},
                                       {0, 1, S, P},    {-G, G, -S, P}, {-1, 0, -P, S}, {-G, -G, -P, -S}};
            for (const auto& k : curve)
                pShape->AddCurveVertex(rx + k[0] * rx, ry + k[1] * ry, rx + k[2] * rx, ry + k[3] * ry, 0);
        }
        pShape->SetXTranslate(left + c.x);
        pShape->SetYTranslate(top + c.y);
        doc->GetKeyFrame(0)->AddShape(pShape);
    }
    const std::string folder = m_dir.path().toStdString();
    doc->m_strProjectFolder = (folder + "/").c_str();
    const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/small-", 1);
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/small.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", folder + "/played"));
    const QImage painted = canvas[0].convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        QImage(QString::fromStdString(folder + "/played/small-f1.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(painted.isNull());
    ASSERT_EQ(painted.size(), shown.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pixels about the shape, two pixels more each way.
        const QRect around(static_cast<int>(std::floor(c.x)) - 2, static_cast<int>(std::floor(c.y)) - 2,
                           static_cast<int>(std::ceil(c.w)) + 5, static_cast<int>(std::ceil(c.h)) + 5);
        const QImage a = painted.copy(around), b = shown.copy(around);
        double areaA = 0, areaB = 0;
        std::string outside, grids;   // the red channels, canvas | movie
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const double wa = qxtest::CoverageWeight(a.pixel(x, y), 0, 0, 0);
                const double wb = qxtest::CoverageWeight(b.pixel(x, y), 0, 0, 0);
                areaA += wa;
                areaB += wb;
                if (wa > 0 && wb == 0)
                    outside += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
            for (int x = 0; x < 2 * a.width(); ++x) {
                const QImage& side = x < a.width() ? a : b;
                char value[8];
                std::snprintf(value, sizeof value, " %3d", qRed(side.pixel(x % a.width(), y)));
                grids += (x == a.width() ? std::string(" |") : std::string()) + value;
            }
            grids += "\n";
        }
        if (c.bBetweenRows) {
            EXPECT_GT(areaB, 0.5) << "the movie shows it\n" << grids;
            EXPECT_EQ(0.0, areaA) << "the canvas paints it: the README's line no longer holds\n" << grids;
            continue;
        }
        // Each renderer samples a pixel in its own way, the canvas where the
        // outline crosses the rows' centres, the player at points within
        // the pixel: on these shapes their areas lie up to half a pixel
        // apart (the 1 x 3 ellipse: 2.38 and 1.51 on the canvas, 2.0 in
        // the movie); a shape lost or drawn a pixel away is beyond it.
        EXPECT_NEAR(areaB, areaA, 0.6) << "the area, canvas/movie\n" << grids;
        EXPECT_EQ("", outside) << "canvas pixels the movie leaves white\n" << grids;
    }
}

} // namespace half_pixel_canvas_match
