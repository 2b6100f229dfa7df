// Which pixel rows and columns a drawn 24 px square covers on the canvas's
// play against the exported SWF movie in the tests' player: plain (not made
// a symbol) and made a symbol, on whole pixels and at half pixels, in
// between two key frames that keep it where it is (a plain shape's
// in-between is painted by the shape tween, a symbol's by the symbol tween)
// and on the last key frame. The player covers the pixels whose centres lie
// inside the outline and blends the pixels an edge covers in part. An
// imported see-through picture grown 1.5 times, clear but for its left
// column and top row, shows that colour along its right and bottom edges
// as little as the canvas does (none).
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
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace shape_rows_canvas_match {

namespace fs = std::filesystem;

constexpr UINT kExportMovieSwf = 4000;

class ShapeRowsCanvasMatch : public qxtest::PaletteWindowTest
{
protected:
    static bool CanPlay()
    {
        return fs::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }

    QTemporaryDir m_dir;
};

// The lines (rows or columns) whose weights differ by more than the
// tolerance, as " index: canvas/movie".
std::string LinesApart(const std::vector<double>& canvas, const std::vector<double>& movie, double tolerance)
{
    std::string off;
    for (size_t i = 0; i < canvas.size() && i < movie.size(); ++i)
        if (std::abs(canvas[i] - movie[i]) > tolerance) {
            char line[64];
            std::snprintf(line, sizeof line, " %zu: %.1f/%.1f", i, canvas[i], movie[i]);
            off += line;
        }
    return off;
}

TEST_F(ShapeRowsCanvasMatch, DrawnSquaresCoverTheRowsAndColumnsTheMovieShows)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    CZivDoc* doc = Doc();
    float left = 0, top = 0;
    ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(200, 60, left, top));
    // rowTolerance: how far a row's weight may lie from the movie's. On
    // whole pixels every row and column is covered whole or not at all; at
    // half pixels the canvas fills the top row whole and leaves the bottom
    // one out where the movie blends both half (it does not blend what a
    // level edge covers in part), which the area still holds to.
    // A picture's lines are compared from its middle to three past its
    // end, where its left column and top row do not reach but across.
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
        {"plain on whole pixels", RGB(200, 0, 0), false, 8, 8, 3.0},
        {"symbol on whole pixels", RGB(0, 0, 200), true, 44, 8, 3.0},
        {"plain at half pixels", RGB(0, 160, 0), false, 80.5f, 8.5f, 12.5},
        {"symbol at half pixels", RGB(200, 0, 200), true, 116.5f, 8.5f, 12.5},
        {"grown picture's far edges", RGB(0, 60, 120), false, 152, 8, 3.0, true},
    };
    constexpr int kPicture = 24;
    constexpr float kGrown = 1.5f;
    const std::string folder = m_dir.path().toStdString();
    doc->m_strProjectFolder = (folder + "/").c_str();
    // The picture is imported into the first key frame (File > Import
    // takes the current one), before the second is made.
    ShapeByFrame* pImported = nullptr;
    for (const Case& c : cases) {
        if (!c.bPicture)
            continue;
        QImage image(kPicture, kPicture, QImage::Format_ARGB32);
        image.fill(qRgba(0, 0, 0, 0));
        const QRgb edge = qRgb(GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour));
        for (int i = 0; i < kPicture; ++i) {
            image.setPixel(0, i, edge);
            image.setPixel(i, 0, edge);
        }
        const std::string file = folder + "/edges.png";
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        const int before = pFrame->GetShapeCount();
        qxtest::ImportImageThroughMenu(*m_w, file.c_str());
        ASSERT_EQ(before + 1, pFrame->GetShapeCount()) << qxtest::Messages().Texts();
        pImported = pFrame->GetShape(pFrame->GetShapeCount() - 1);
        ASSERT_NE(nullptr, pImported->GetParentShape()->GetShapeBitmap());
    }
    // Two key frames with two in-between frames: the movie's frames 1 to 4.
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(2);
    doc->GetKeyFrame(1)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(2);

    for (const Case& c : cases) {
        if (c.bPicture) {
            ShapeByFrame* pPicture = pImported;
            ASSERT_NE(nullptr, pPicture);
            float l = 0, t = 0, r = 0, b = 0;
            pPicture->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pPicture->ScaleAbout(kGrown, l, t);
            pPicture->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            ASSERT_NEAR(kPicture * kGrown, r - l, 1.0) << "the grown picture's width";
            // Its fill grows with it, as the scale tool grows a picture's.
            pPicture->SetBitmapScaleX(kGrown);
            pPicture->SetBitmapScaleY(kGrown);
            pPicture->MoveBy(left + c.x - l, top + c.y - t);
            pPicture->SetBitmapTx(left + c.x);
            pPicture->SetBitmapTy(top + c.y);
            pPicture->Deselect();
            doc->GetKeyFrame(1)->AddShape(pPicture->CloneFrame());
            continue;
        }
        auto* pDef = new NSidedShape(c.name, 1);
        pDef->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, c.colour, 0, RGB(0, 0, 0), 1);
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
        doc->GetKeyFrame(1)->AddShape(pFirst->CloneFrame());
    }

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
            if (c.bPicture) {
                const auto far = [](const std::vector<double>& lines, float from) {
                    const size_t first = static_cast<size_t>(from + kPicture * kGrown / 2);
                    const size_t end = static_cast<size_t>(from + kPicture * kGrown) + 3;
                    return std::vector<double>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                               lines.begin() + static_cast<std::ptrdiff_t>(end));
                };
                EXPECT_EQ("", LinesApart(far(a.rows, c.y), far(b.rows, c.y), c.rowTolerance))
                    << "the bottom rows, canvas/movie";
                EXPECT_EQ("", LinesApart(far(a.cols, c.x), far(b.cols, c.x), 3.0)) << "the right columns, canvas/movie";
                continue;
            }
            // A row of 24 below the square's bottom, or the square drawn
            // from the whole pixel left of its place, is beyond these.
            EXPECT_EQ("", LinesApart(a.rows, b.rows, c.rowTolerance)) << "rows, canvas/movie";
            EXPECT_EQ("", LinesApart(a.cols, b.cols, 3.0)) << "columns, canvas/movie";
            EXPECT_NEAR(std::accumulate(a.rows.begin(), a.rows.end(), 0.0),
                        std::accumulate(b.rows.begin(), b.rows.end(), 0.0), 6.0)
                << "the area";
            rows.push_back(a.rows);
        }
        // The plain square fills the rows the symbol at the same height fills.
        for (size_t i = 0; i + 1 < rows.size(); i += 2)
            EXPECT_EQ("", LinesApart(rows[i], rows[i + 1], 0.5)) << cases[i].name << "/" << cases[i + 1].name;
    }
}

} // namespace shape_rows_canvas_match
