// Which pixel rows and columns a drawn 24 px square covers on the canvas's
// play against the exported SWF movie in the tests' player: plain (not made
// a symbol) and made a symbol, on whole pixels and at half pixels, in
// between two key frames that keep it where it is (a plain shape's
// in-between is painted by the shape tween, a symbol's by the symbol tween)
// and on the last key frame, and the two grouped with Objects > Group (the
// movie showed nothing of a group). The player covers the pixels whose centres lie
// inside the outline and blends the pixels an edge covers in part. An
// imported see-through picture grown 1.5 times, clear but for its left
// column and top row, shows that colour along its right and bottom edges
// as little as the canvas does (none); such a picture that spins, rotates,
// turns or grows unevenly between its key frames or whose outline changes,
// a drawn square filled with it that spins, a spinning one under a mask and
// one in a clip that grows show its colour nowhere the canvas shows none
// (no other side along an edge, no seam, nothing off its place), in between
// and on the last key frame. Pictures turned by the rotate tool, their right
// column and bottom row in a second colour, and the turning, rotating and
// spinning ones (the spinning ones between their key frames too, and under
// the mask) show their colours nowhere the movie shows none either: a
// spinning picture's first column did not show in the movie between its
// key frames (62 to 91 of the canvas's colour away from the movie's).
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/Scene.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/CoverageProfile.h"
#include "support/ImageDifference.h"
#include "support/ImageImportWindow.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/PictureFixture.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace shape_rows_canvas_match {

namespace fs = std::filesystem;

constexpr UINT kExportMovieSwf = 4000, kConvertToClip = 33081, kGroup = 32816;
constexpr COLORREF kNoColour = 0xFFFFFFFF;

class ShapeRowsCanvasMatch : public qxtest::PaletteWindowTest
{
protected:
    static bool CanPlay()
    {
        return fs::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }

    QTemporaryDir m_dir;
};

// How far each pixel lies on the way from white to the colour, as
// CoverageOf counts it (0 for other colours), row by row.
std::vector<double> WeightsOf(const QImage& image, COLORREF colour)
{
    std::vector<double> weights(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            weights[static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)] =
                qxtest::CoverageWeight(image.pixel(x, y), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return weights;
}

// How much of the colour picture a shows within the box from (x0, y0) to
// (x1, y1) more than two pixels from every pixel where b shows any of it:
// a picture's other side along an edge, a seam or a picture off its place.
double ColourBeyond(const QImage& a, const QImage& b, COLORREF colour, int x0, int y0, int x1, int y1)
{
    constexpr int kReach = 2;
    const std::vector<double> wa = WeightsOf(a, colour), wb = WeightsOf(b, colour);
    const int W = a.width(), H = a.height();
    double beyond = 0.0;
    for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(W, x1); ++x) {
            const double w = wa[static_cast<size_t>(y * W + x)];
            if (w == 0.0)
                continue;
            bool bNear = false;
            for (int v = std::max(0, y - kReach); v <= std::min(H - 1, y + kReach) && !bNear; ++v)
                for (int u = std::max(0, x - kReach); u <= std::min(W - 1, x + kReach) && !bNear; ++u)
                    bNear = wb[static_cast<size_t>(v * W + u)] > 0.0;
            if (!bNear)
                beyond += w;
        }
    return beyond;
}

TEST_F(ShapeRowsCanvasMatch, DrawnSquaresCoverTheRowsAndColumnsTheMovieShows)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    CZivDoc* doc = Doc();
    float left = 0, top = 0;
    ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(260, 270, left, top));
    // rowTolerance: how far a row's weight may lie from the movie's. On
    // whole pixels every row and column is covered whole or not at all; at
    // half pixels the canvas blends the top and bottom rows half, as the
    // movie does.
    // A picture's lines are compared from its middle to three past its
    // end, where its left column and top row do not reach but across; a
    // picture that changes is compared by the colour each shows away from
    // the other's.
    // change: what a picture's second key frame or its object takes.
    using Change = std::function<void(ShapeByFrame& first, ShapeByFrame& last)>;
    struct Case
    {
        const char* name;
        COLORREF colour;
        bool bSymbol;
        float x, y;   // the top left on the stage
        double rowTolerance;
        bool bPicture = false;
        Change change;
        bool bDrawnFill = false;   // a drawn square filled with the picture
        bool bMasked = false;      // under a mask over its room
        bool bInClip = false;      // made a movie clip, which the change grows
        bool bGrouped = false;     // in the group of the cases so marked
        // From this frame on (0: none) the canvas shows the picture's
        // colours nowhere the movie shows none either: no other side along
        // an edge.
        int cleanFrom = 0;
        // The picture's right column and bottom row in a colour of their
        // own (none: clear), held as its first colour is.
        COLORREF far = kNoColour;
    };
    // A drag of the last key frame's picture: from a snapshot of it, over
    // its box, the picture's fill following.
    const auto drag = [](ShapeByFrame& s, const std::function<void(ShapeByFrame*, float, float, float, float)>& fn) {
        std::unique_ptr<ShapeByFrame> pSnapshot(s.CloneFrame());
        float l = 0, t = 0, r = 0, b = 0;
        s.GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        s.Select();
        fn(pSnapshot.get(), l, t, r, b);
        s.Deselect();
    };
    const Change spin = [](ShapeByFrame& first, ShapeByFrame&) {
        auto* pSpin = new CSpinEffect;
        pSpin->SetDegrees(60);
        first.GetParentShape()->AddSpinRotate(pSpin);
    };
    const Change rotate = [](ShapeByFrame& first, ShapeByFrame&) {
        first.GetParentShape()->AddSpinRotate(new CRotateEffect);
    };
    const Change turn = [&](ShapeByFrame&, ShapeByFrame& last) {
        drag(last, [&](ShapeByFrame* pFrom, float l, float t, float r, float b) {
            const double a = std::numbers::pi / 3;
            last.RotateFrom(pFrom, l, r, t, b, static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)), 0.5f,
                            0.5f);
        });
    };
    const Change growUnevenly = [&](ShapeByFrame&, ShapeByFrame& last) {
        drag(last, [&](ShapeByFrame* pFrom, float l, float t, float r, float b) {
            last.StretchFrom(pFrom, l, r, t, b, 0.0f, 0.5f, 0.0f, 0.0f);
        });
    };
    // The bottom right corner 12 pixels out: the outline reaches past the
    // picture, which the canvas repeats there.
    const Change cornerOut = [](ShapeByFrame&, ShapeByFrame& last) {
        CVertexByFrame* pCorner = nullptr;
        for (int i = 0; i < last.GetVertexCount(); ++i)
            if (CVertexByFrame* v = last.GetVertex(i);
                v && (!pCorner || v->GetX() + v->GetY() > pCorner->GetX() + pCorner->GetY()))
                pCorner = v;
        ASSERT_NE(nullptr, pCorner);
        pCorner->SetX(pCorner->GetX() + 12);
        pCorner->SetY(pCorner->GetY() + 12);
    };
    // Turned by the rotate tool in both key frames.
    const auto turnedBy = [&](double degrees) -> Change {
        return [&, degrees](ShapeByFrame& first, ShapeByFrame& last) {
            for (ShapeByFrame* pShape : {&first, &last})
                drag(*pShape, [&](ShapeByFrame* pFrom, float l, float t, float r, float b) {
                    const double a = degrees * std::numbers::pi / 180;
                    pShape->RotateFrom(pFrom, l, r, t, b, static_cast<float>(std::sin(a)),
                                       static_cast<float>(std::cos(a)), 0.5f, 0.5f);
                });
        };
    };
    // The clip grows across by a half.
    const Change growClip = [](ShapeByFrame&, ShapeByFrame& last) { last.SetScaleX(1.5f); };
    const Case cases[] = {
        {"plain on whole pixels", RGB(200, 0, 0), false, 8, 8, 3.0},
        {"symbol on whole pixels", RGB(0, 0, 200), true, 44, 8, 3.0},
        {"plain at half pixels", RGB(0, 160, 0), false, 80.5f, 8.5f, 3.0},
        {"symbol at half pixels", RGB(200, 0, 200), true, 116.5f, 8.5f, 3.0},
        {"grown picture's far edges", RGB(0, 60, 120), false, 152, 8, 3.0, true},
        {"plain in a group", RGB(0, 200, 100), false, 8, 34, 3.0, false, {}, false, false, false, true},
        {"symbol in a group", RGB(180, 180, 0), true, 44, 34, 3.0, false, {}, false, false, false, true},
        {"spinning picture", RGB(220, 120, 0), false, 12, 80, 3.0, true, spin, false, false, false, false, 2},
        {"rotating picture", RGB(100, 0, 160), false, 80, 80, 3.0, true, rotate, false, false, false, false, 2},
        {"picture its tween turns", RGB(0, 140, 140), false, 148, 80, 3.0, true, turn, false, false, false, false, 2},
        {"picture grown unevenly", RGB(140, 70, 0), false, 200, 80, 3.0, true, growUnevenly},
        {"picture with a corner drawn out", RGB(120, 120, 0), false, 12, 150, 3.0, true, cornerOut},
        {"square filled with the picture, spinning", RGB(0, 90, 200), false, 80, 150, 3.0, true, spin, true},
        {"picture in a clip that grows", RGB(60, 130, 60), false, 148, 150, 3.0, true, growClip, false, false, true},
        {"picture turned 20 degrees, its far edges coloured", RGB(230, 0, 0), false, 12, 220, 3.0, true, turnedBy(20),
         false, false, false, false, 2, RGB(0, 0, 230)},
        {"picture turned 45 degrees, its far edges coloured", RGB(0, 150, 0), false, 80, 220, 3.0, true, turnedBy(45),
         false, false, false, false, 2, RGB(230, 0, 230)},
        {"picture turned 160 degrees, its far edges coloured", RGB(255, 190, 0), false, 148, 220, 3.0, true,
         turnedBy(160), false, false, false, false, 2, RGB(0, 130, 230)},
        {"picture turned 290 degrees, its far edges coloured", RGB(120, 0, 200), false, 200, 220, 3.0, true,
         turnedBy(290), false, false, false, false, 2, RGB(0, 170, 120)},
        // The masked picture comes last: its mask follows the last picture
        // imported.
        {"spinning picture under a mask", RGB(200, 60, 120), false, 200, 150, 3.0, true, spin, false, true, false, false,
         2},
    };
    constexpr int kPicture = 24;
    constexpr float kGrown = 1.5f;
    const std::string folder = m_dir.path().toStdString();
    doc->m_strProjectFolder = (folder + "/").c_str();
    // The pictures are imported into the first key frame (File > Import
    // takes the current one), before the second is made.
    std::vector<std::string> files;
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
        if (c.far != kNoColour)
            for (int i = 1; i < kPicture; ++i) {
                const QRgb far = qRgb(GetRValue(c.far), GetGValue(c.far), GetBValue(c.far));
                image.setPixel(kPicture - 1, i, far);
                image.setPixel(i, kPicture - 1, far);
            }
        const std::string file = folder + "/edges" + std::to_string(files.size()) + ".png";
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        const int before = pFrame->GetShapeCount();
        qxtest::ImportImageThroughMenu(*m_w, file.c_str());
        ASSERT_EQ(before + 1, pFrame->GetShapeCount()) << qxtest::Messages().Texts();
        if (c.bInClip)
            ASSERT_TRUE(m_w->ChooseMenu(kConvertToClip));
        files.push_back(file);
    }
    // Each picture by its file (an import may put the key frame's shapes
    // anew).
    std::vector<ShapeByFrame*> imported;
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        ShapeByFrame* pFound = nullptr;
        for (int i = 0; i < doc->GetKeyFrame(0)->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = doc->GetKeyFrame(0)->GetShape(i);
            const CZivMovie* pClip = pShape->IsClipLike() ? pShape->GetParentShape()->GetClipMovie() : nullptr;
            const ShapeByFrame* pDrawn = pClip ? pClip->GetKeyFrame(0)->GetShape(0) : pShape;
            const CShapeBitmap* pBitmap = pDrawn ? pDrawn->GetParentShape()->GetShapeBitmap() : nullptr;
            if (pBitmap && fs::path(pBitmap->GetFileName().GetString()).filename().string() == name)
                pFound = pShape;
        }
        ASSERT_NE(nullptr, pFound) << name;
        imported.push_back(pFound);
    }
    // A mask over the masked picture's room, next to it (the last picture
    // imported) in both key frames; it shows nothing itself.
    ShapeByFrame* pMask = nullptr;
    for (const Case& c : cases) {
        if (!c.bMasked)
            continue;
        ASSERT_EQ(imported.back(), doc->GetKeyFrame(0)->GetShape(doc->GetKeyFrame(0)->GetShapeCount() - 1));
        auto* pDef = new NSidedShape("mask", 1);
        pDef->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pDef);
        pDef->SetIsMask(1);
        pDef->SetMaskDepth(1);
        pMask = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{-12.0f, -12.0f}, {56.0f, -12.0f}, {56.0f, 56.0f}, {-12.0f, 56.0f}})
            pMask->AddLineVertex(px, py, 0);
        pMask->SetXTranslate(left + c.x);
        pMask->SetYTranslate(top + c.y);
        doc->GetKeyFrame(0)->AddShape(pMask);
    }
    // Two key frames with two in-between frames: the movie's frames 1 to 4.
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(2);
    doc->GetKeyFrame(1)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(2);

    size_t picture = 0;
    std::vector<ShapeByFrame*> grouped;
    for (const Case& c : cases) {
        if (c.bInClip) {
            // The clip stands in the picture's place at its size.
            ShapeByFrame* pClip = imported[picture++];
            float l = 0, t = 0, r = 0, b = 0;
            pClip->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pClip->MoveBy(left + c.x - l, top + c.y - t);
            pClip->Deselect();
            ShapeByFrame* pLast = pClip->CloneFrame();
            doc->GetKeyFrame(1)->AddShape(pLast);
            ASSERT_NO_FATAL_FAILURE(c.change(*pClip, *pLast)) << c.name;
            continue;
        }
        if (c.bPicture && !c.bDrawnFill) {
            ShapeByFrame* pPicture = imported[picture++];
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
            ShapeByFrame* pLast = pPicture->CloneFrame();
            doc->GetKeyFrame(1)->AddShape(pLast);
            if (c.bMasked)
                doc->GetKeyFrame(1)->AddShape(pMask->CloneFrame());
            if (c.change)
                ASSERT_NO_FATAL_FAILURE(c.change(*pPicture, *pLast)) << c.name;
            continue;
        }
        // A drawn square of the picture's size takes the picture as its
        // fill, in the picture's place.
        ShapeByFrame* pPicture = c.bDrawnFill ? imported[picture++] : nullptr;
        const float side = c.bDrawnFill ? kPicture * kGrown : 24.0f;
        auto* pDef = new NSidedShape(c.name, 1);
        pDef->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, c.bDrawnFill ? RGB(255, 255, 255) : c.colour, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {side, 0.0f}, {side, side}, {0.0f, side}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(left + c.x);
        pShape->SetYTranslate(top + c.y);
        doc->GetKeyFrame(0)->AddShape(pShape);
        if (pPicture) {
            pShape->Select();
            ASSERT_EQ(1, pShape->SetBitmapFill(pPicture->GetParentShape()->GetShapeBitmap(), kGrown, kGrown, 0.0f,
                                               0.0f, 0.0f, 0.0f));
            pShape->Deselect();
            ASSERT_TRUE(doc->GetKeyFrame(0)->RemoveShape(pPicture));
            delete pPicture;
        }
        ShapeByFrame* pFirst = pShape;
        if (c.bSymbol) {
            pShape->Select();
            pFirst = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pShape);
            ASSERT_NE(nullptr, pFirst) << c.name;
            pFirst->Deselect();
        }
        ShapeByFrame* pLast = pFirst->CloneFrame();
        doc->GetKeyFrame(1)->AddShape(pLast);
        if (c.change)
            ASSERT_NO_FATAL_FAILURE(c.change(*pFirst, *pLast)) << c.name;
        if (c.bGrouped)
            grouped.push_back(pFirst);
    }
    // The grouped cases made a group in both key frames.
    doc->GetKeyFrame(0)->UnselectShapes(TRUE);
    for (ShapeByFrame* pShape : grouped)
        pShape->Select();
    f->UpdateSelectionState();
    ASSERT_TRUE(m_w->ChooseMenu(kGroup));
    for (int k = 0; k < 2; ++k) {
        CKeyFrame* pFrame = doc->GetKeyFrame(k);
        int groups = 0;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            groups += pFrame->GetShape(i)->GetParentShape()->IsGroup() ? 1 : 0;
        ASSERT_EQ(1, groups) << "key frame " << k;
        pFrame->UnselectShapes(TRUE);
    }

    const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/rows-", 4);

    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/rows.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "2,3,4", folder + "/played"));
    if (const char* keep = std::getenv("QX_SWF_CORPUS_KEEP"))
        fs::copy_file(movie, std::string(keep) + "/rows.swf", fs::copy_options::overwrite_existing);
    for (const int frame : {2, 3, 4}) {
        SCOPED_TRACE(frame == 4 ? "the last key frame" : "in between, frame " + std::to_string(frame));
        const QImage painted = canvas[static_cast<size_t>(frame - 1)].convertToFormat(QImage::Format_RGB32);
        const QImage shown =
            QImage(QString::fromStdString(folder + "/played/rows-f" + std::to_string(frame) + ".png"))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(painted.isNull());
        ASSERT_EQ(painted.size(), shown.size());
        if (const char* keep = std::getenv("QX_SWF_CORPUS_KEEP")) {
            painted.save(QString(keep) + "/rows-f" + QString::number(frame) + "-canvas.png");
            shown.save(QString(keep) + "/rows-f" + QString::number(frame) + "-movie.png");
        }
        std::vector<std::vector<double>> rows;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.bPicture) {
                // A picture's other side along an edge, a seam or the
                // picture off its place shows away from the canvas's
                // picture (a line of 36 pixels at a third: 12), within the
                // picture's room (it turns and grows within 12 pixels
                // before its corner and 56 after).
                const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
                const double extra = ColourBeyond(shown, painted, c.colour, x - 12, y - 12, x + 56, y + 56);
                const double missing = ColourBeyond(painted, shown, c.colour, x - 12, y - 12, x + 56, y + 56);
                const std::vector<double> wp = WeightsOf(painted, c.colour), ws = WeightsOf(shown, c.colour);
                std::printf("[ pictures ] frame %d, %s: the movie's colour beyond the canvas's %.1f, the canvas's "
                            "beyond the movie's %.1f (of %.1f and %.1f)\n",
                            frame, c.name, extra, missing, std::accumulate(ws.begin(), ws.end(), 0.0),
                            std::accumulate(wp.begin(), wp.end(), 0.0));
                EXPECT_LE(extra, 3.0) << "the movie's colour away from the canvas's";
                if (c.cleanFrom != 0 && frame >= c.cleanFrom)
                    EXPECT_LE(missing, 3.0) << "the canvas's colour away from the movie's";
                if (c.far != kNoColour) {
                    const double farExtra = ColourBeyond(shown, painted, c.far, x - 12, y - 12, x + 56, y + 56);
                    const double farMissing = ColourBeyond(painted, shown, c.far, x - 12, y - 12, x + 56, y + 56);
                    std::printf("[ pictures ] frame %d, %s, the far edges' colour: the movie's beyond the canvas's "
                                "%.1f, the canvas's beyond the movie's %.1f\n",
                                frame, c.name, farExtra, farMissing);
                    EXPECT_LE(farExtra, 3.0) << "the movie's far colour away from the canvas's";
                    if (c.cleanFrom != 0 && frame >= c.cleanFrom)
                        EXPECT_LE(farMissing, 3.0) << "the canvas's far colour away from the movie's";
                }
            }
            if (c.bPicture && c.change)
                continue;
            if (frame == 3)
                continue;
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
                EXPECT_EQ("", qxtest::LinesApart(far(a.rows, c.y), far(b.rows, c.y), c.rowTolerance))
                    << "the bottom rows, canvas/movie";
                EXPECT_EQ("", qxtest::LinesApart(far(a.cols, c.x), far(b.cols, c.x), 3.0)) << "the right columns, canvas/movie";
                continue;
            }
            // A square is measured within 12 pixels of it, where the edges
            // of the other cases' pictures, some of a near colour, do not
            // reach. A row of 24 below the square's bottom, or the square
            // drawn from the whole pixel left of its place, is beyond these.
            const QRect room =
                QRect(static_cast<int>(c.x) - 12, static_cast<int>(c.y) - 12, 48, 48).intersected(painted.rect());
            const qxtest::CoverageProfile ra = qxtest::CoverageOf(painted.copy(room), GetRValue(c.colour),
                                                                  GetGValue(c.colour), GetBValue(c.colour));
            const qxtest::CoverageProfile rb =
                qxtest::CoverageOf(shown.copy(room), GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour));
            EXPECT_EQ("", qxtest::LinesApart(ra.rows, rb.rows, c.rowTolerance)) << "rows, canvas/movie";
            EXPECT_EQ("", qxtest::LinesApart(ra.cols, rb.cols, 3.0)) << "columns, canvas/movie";
            EXPECT_NEAR(std::accumulate(ra.rows.begin(), ra.rows.end(), 0.0),
                        std::accumulate(rb.rows.begin(), rb.rows.end(), 0.0), 6.0)
                << "the area";
            rows.push_back(ra.rows);
        }
        // The plain square fills the rows the symbol at the same height fills.
        for (size_t i = 0; i + 1 < rows.size(); i += 2)
            EXPECT_EQ("", qxtest::LinesApart(rows[i], rows[i + 1], 0.5)) << cases[i].name << "/" << cases[i + 1].name;
    }
}

// A 40 by 14 plain shape, symbol, text and picture, each turned by a rotate
// effect of 45 degrees a key frame to the right (direction 0) and to the
// left, two groups (Objects > Group) of two such bars, one fading in and
// one spinning by their group's effect, four groups of a symbol bar and a
// text, fading in, growing, spinning and rotating by their group's effect,
// and two groups of a bar and a picture, growing and rotating, over three
// key frames of two, two and no in-between frames: the movie in the tests'
// player shows each in its cell as the canvas's play does, at the key
// frames and between. The symbols turned the other way in the movie (10 to
// 20% of their cell apart) and the fading group's members stayed unseen
// over the first key frame's in-betweens (29% apart); a growing or
// rotating group left its symbol as it stood (up to 18%) and its bar and
// picture too (up to 28%), and its second key frame started the rotation
// afresh; now all lie within 0.4%. A group's text fades, grows and turns
// with the group, in both: it stood as it was on the canvas, and in the
// movie but for the rotation, which took its origin round the other way.
// A group's spin narrows its members about the group's centre, in both, by
// the cosine of its turn (20 degrees a frame); it narrowed none of them.
TEST_F(ShapeRowsCanvasMatch, RotatedObjectsAndGroupsWithEffectsTurnAndFadeAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    CZivDoc* doc = Doc();
    float left = 0, top = 0;
    ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(300, 300, left, top));
    const std::string folder = m_dir.path().toStdString();
    doc->m_strProjectFolder = (folder + "/").c_str();
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(2);
    doc->GetKeyFrame(1)->SetTweenCountRaw(2);
    doc->GetKeyFrame(2)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(3);
    constexpr int kFrames = 7;
    enum class Kind { Plain, Symbol, Text, Picture, FadingGroup, GrowingGroup, SpinningGroup, RotatingGroup };
    struct Row
    {
        const char* name;
        Kind kind;
        int direction;               // of the rotate effect: 0 to the right
        // A group's members: two bars, a symbol and a text, or a bar and a picture.
        enum class Members { Bars, SymbolAndText, BarAndPicture } members = Members::Bars;
    };
    using Members = Row::Members;
    const Row rows[] = {
        {"plain shape to the right", Kind::Plain, 0},   {"plain shape to the left", Kind::Plain, 1},
        {"symbol to the right", Kind::Symbol, 0},       {"symbol to the left", Kind::Symbol, 1},
        {"text to the right", Kind::Text, 0},           {"text to the left", Kind::Text, 1},
        {"picture to the right", Kind::Picture, 0},     {"picture to the left", Kind::Picture, 1},
        {"group fading in", Kind::FadingGroup, 0},      {"group spinning", Kind::SpinningGroup, 0},
        {"symbol and text fading in", Kind::FadingGroup, 0, Members::SymbolAndText},
        {"symbol and text growing", Kind::GrowingGroup, 0, Members::SymbolAndText},
        {"symbol and text spinning", Kind::SpinningGroup, 0, Members::SymbolAndText},
        {"symbol and text rotating", Kind::RotatingGroup, 0, Members::SymbolAndText},
        {"bar and picture growing", Kind::GrowingGroup, 0, Members::BarAndPicture},
        {"bar and picture rotating", Kind::RotatingGroup, 0, Members::BarAndPicture},
    };
    const auto isGroup = [](Kind k) {
        return k == Kind::FadingGroup || k == Kind::GrowingGroup || k == Kind::SpinningGroup
               || k == Kind::RotatingGroup;
    };
    const COLORREF colours[] = {RGB(220, 0, 0), RGB(0, 140, 0), RGB(0, 0, 220), RGB(200, 110, 0), RGB(150, 0, 150)};
    // Each row's cell: 60 by 64 pixels, the object about its middle.
    const auto cellX = [](size_t r) { return 10 + 60 * static_cast<int>(r % 5); };
    const auto cellY = [](size_t r) { return 10 + 70 * static_cast<int>(r / 5); };
    const auto turn = [](CShapeParent* pDef, int direction) {
        auto* pRotate = new CRotateEffect;
        pRotate->SetDegrees(45);
        pRotate->SetDirection(direction);
        pDef->AddSpinRotate(pRotate);
    };
    // A bar in every key frame; its first instance.
    const auto bar = [&](const char* name, COLORREF colour, float x, float y) {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, colour, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 14.0f}, {0.0f, 14.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(left + x);
        pShape->SetYTranslate(top + y);
        doc->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    };
    const auto toLaterKeyFrames = [&](ShapeByFrame* pFirst) {
        for (int k = 1; k < 3; ++k)
            doc->GetKeyFrame(k)->AddShape(pFirst->CloneFrame());
    };
    auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(doc, logFont, pFont, "Turn", 0);
    // A text of the font in every key frame; its first instance.
    const auto text = [&](const char* name, int size, COLORREF colour, float x, float y) {
        auto* pText = new CShapeText(name, "Turn", pFont, size, 0);
        pText->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pText);
        auto* pPlaced = new CTextByFrame(pText, colour, 0, 0, 1);
        pPlaced->SetXTranslate(left + x);
        pPlaced->SetYTranslate(top + y);
        doc->GetKeyFrame(0)->AddShape(pPlaced);
        return pPlaced;
    };
    // A bar of a picture of the colour in every key frame, filled with it
    // at its place (row r's file); its first instance.
    const auto pictureBar = [&](const char* name, COLORREF colour, float x, float y, size_t r) -> ShapeByFrame* {
        const QRgb rgb = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        NSidedShape* pDef = qxtest::AddPictureDefinition(doc->GetMainMovie(), name,
                                                         fs::path(folder) / ("bar" + std::to_string(r) + ".png"), rgb,
                                                         40, 14);
        if (!pDef)
            return nullptr;
        auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 14.0f}, {0.0f, 14.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(left + x);
        pShape->SetYTranslate(top + y);
        pShape->SetBitmapTx(left + x);
        pShape->SetBitmapTy(top + y);
        doc->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    };
    // A bar made a symbol in its place.
    const auto symbolBar = [&](const char* name, COLORREF colour, float x, float y) -> ShapeByFrame* {
        ShapeByFrame* pShape = bar(name, colour, x, y);
        pShape->Select();
        ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pShape);
        if (pSymbol)
            pSymbol->Deselect();
        return pSymbol;
    };
    std::vector<std::vector<CShapeParent*>> groups;
    for (size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        const COLORREF colour = colours[r % 5];
        const float x = static_cast<float>(cellX(r) + 10), y = static_cast<float>(cellY(r) + 25);
        switch (row.kind) {
        case Kind::Plain: {
            ShapeByFrame* pShape = bar(row.name, colour, x, y);
            turn(pShape->GetParentShape(), row.direction);
            toLaterKeyFrames(pShape);
            break;
        }
        case Kind::Symbol: {
            ShapeByFrame* pSymbol = symbolBar(row.name, colour, x, y);
            ASSERT_NE(nullptr, pSymbol) << row.name;
            turn(pSymbol->GetParentShape(), row.direction);
            toLaterKeyFrames(pSymbol);
            break;
        }
        case Kind::Text: {
            ShapeByFrame* pPlaced = text(row.name, 20, colour, x, y);
            turn(pPlaced->GetParentShape(), row.direction);
            toLaterKeyFrames(pPlaced);
            break;
        }
        case Kind::Picture: {
            ShapeByFrame* pShape = pictureBar(row.name, colour, x, y, r);
            ASSERT_NE(nullptr, pShape) << row.name;
            turn(pShape->GetParentShape(), row.direction);
            toLaterKeyFrames(pShape);
            break;
        }
        case Kind::FadingGroup:
        case Kind::GrowingGroup:
        case Kind::SpinningGroup:
        case Kind::RotatingGroup: {
            const std::string upper = std::string(row.name) + " upper", lower = std::string(row.name) + " lower";
            ShapeByFrame* pUpper = row.members == Members::SymbolAndText ? symbolBar(upper.c_str(), colour, x, y - 14)
                                                                         : bar(upper.c_str(), colour, x, y - 10);
            ASSERT_NE(nullptr, pUpper) << row.name;
            ShapeByFrame* pLower = nullptr;
            if (row.members == Members::SymbolAndText)
                pLower = text(lower.c_str(), 16, RGB(0, 120, 160), x, y + 12);
            else if (row.members == Members::BarAndPicture)
                pLower = pictureBar(lower.c_str(), RGB(0, 120, 160), x, y + 10, r);
            else
                pLower = bar(lower.c_str(), RGB(0, 120, 160), x, y + 10);
            ASSERT_NE(nullptr, pLower) << row.name;
            toLaterKeyFrames(pUpper);
            toLaterKeyFrames(pLower);
            groups.push_back({pUpper->GetParentShape(), pLower->GetParentShape()});
            break;
        }
        }
    }
    // Each pair grouped in every key frame; the group takes its row's effect.
    size_t group = 0;
    for (size_t r = 0; r < std::size(rows); ++r) {
        if (!isGroup(rows[r].kind))
            continue;
        doc->GetKeyFrame(0)->UnselectShapes(TRUE);
        for (CShapeParent* pMember : groups[group])
            doc->GetKeyFrame(0)->FindShapeByParent(pMember)->Select();
        f->UpdateSelectionState();
        qxtest::PumpEvents();
        ASSERT_TRUE(m_w->ChooseMenu(kGroup)) << rows[r].name;
        CShapeParent* pGroup = nullptr;
        for (int i = 0; i < doc->GetKeyFrame(0)->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = doc->GetKeyFrame(0)->GetShape(i);
            for (int m = 0; pShape->GetParentShape()->IsGroup() && m < pShape->GetMemberCount(); ++m)
                if (pShape->GetMember(m)->GetParentShape() == groups[group][0])
                    pGroup = pShape->GetParentShape();
        }
        ASSERT_NE(nullptr, pGroup) << rows[r].name;
        if (rows[r].kind == Kind::FadingGroup)
            pGroup->AddTransition(new CFadeIn);
        else if (rows[r].kind == Kind::GrowingGroup)
            pGroup->AddTransition(new CExpand);
        else if (rows[r].kind == Kind::RotatingGroup)
            turn(pGroup, rows[r].direction);
        else {
            auto* pSpin = new CSpinEffect;
            pSpin->SetDegrees(60);
            pGroup->AddSpinRotate(pSpin);
        }
        for (int k = 0; k < 3; ++k)
            doc->GetKeyFrame(k)->UnselectShapes(TRUE);
        ++group;
    }
    for (int k = 0; k < 3; ++k) {
        int found = 0;
        for (int i = 0; i < doc->GetKeyFrame(k)->GetShapeCount(); ++i)
            found += doc->GetKeyFrame(k)->GetShape(i)->GetParentShape()->IsGroup() ? 1 : 0;
        ASSERT_EQ(8, found) << "the groups in key frame " << k;
    }

    const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/turned-", kFrames);
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/turned.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    std::string frames;
    for (int frame = 1; frame <= kFrames; ++frame)
        frames += (frame > 1 ? "," : "") + std::to_string(frame);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, frames, folder + "/played"));
    for (int frame = 1; frame <= kFrames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const QImage painted = canvas[static_cast<size_t>(frame - 1)].convertToFormat(QImage::Format_RGB32);
        const QImage shown =
            QImage(QString::fromStdString(folder + "/played/turned-f" + std::to_string(frame) + ".png"))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(painted.isNull());
        ASSERT_EQ(painted.size(), shown.size());
        if (const char* keep = std::getenv("QX_SWF_CORPUS_KEEP")) {
            painted.save(QString(keep) + "/turned-f" + QString::number(frame) + "-canvas.png");
            shown.save(QString(keep) + "/turned-f" + QString::number(frame) + "-movie.png");
        }
        const bool bKeyFrame = frame == 1 || frame == 4 || frame == kFrames;
        for (size_t r = 0; r < std::size(rows); ++r) {
            SCOPED_TRACE(rows[r].name);
            // The canvas paints a text level between its key frames, where
            // the movie turns it on: the texts are compared at key frames.
            if (rows[r].kind == Kind::Text && !bKeyFrame)
                continue;
            const QRect cell(cellX(r), cellY(r), 60, 64);
            const double apart = qxtest::DifferenceBeyondAPixel(shown.copy(cell), painted.copy(cell));
            std::printf("[ turned   ] frame %d, %s: %.2f%% of the cell apart\n", frame, rows[r].name, 100.0 * apart);
            EXPECT_LT(apart, 0.01);
        }
    }
    // The text of a group, in its teal (lightened as it fades): how much of
    // it shows, and the box it covers, in a row's cell.
    struct Ink
    {
        double amount = 0.0;
        QRect box;
    };
    const auto textInk = [&](const QImage& image, size_t r) {
        Ink ink;
        const QRect cell(cellX(r), cellY(r), 60, 64);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() - c.red() > 20 && c.green() - c.red() > 15) {
                    ink.amount += (c.blue() - c.red()) / 160.0;
                    ink.box |= QRect(x, y, 1, 1);
                }
            }
        return ink;
    };
    // What the group's effect does to its text, on the canvas and in the
    // movie: a fade in shows it faint at first, a grow shows it small, a
    // rotation turns it by the key frames and between them.
    for (const bool bMovie : {false, true}) {
        SCOPED_TRACE(bMovie ? "the movie" : "the canvas");
        const auto at = [&](int frame, size_t r) {
            return textInk(bMovie ? QImage(QString::fromStdString(folder + "/played/turned-f" + std::to_string(frame)
                                                                  + ".png"))
                                  : canvas[static_cast<size_t>(frame - 1)],
                           r);
        };
        // The box of what is drawn in colour in a row's cell.
        const auto allInk = [&](int frame, size_t r) {
            const QImage image = bMovie ? QImage(QString::fromStdString(folder + "/played/turned-f"
                                                                        + std::to_string(frame) + ".png"))
                                        : canvas[static_cast<size_t>(frame - 1)];
            QRect box;
            const QRect cell(cellX(r), cellY(r), 60, 64);
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                        box |= QRect(x, y, 1, 1);
                }
            return box;
        };
        for (size_t r = 0; r < std::size(rows); ++r) {
            if (rows[r].kind != Kind::SpinningGroup)
                continue;
            SCOPED_TRACE(rows[r].name);
            const QRect first = allInk(1, r);
            ASSERT_GT(first.width(), 30);
            const double centre = first.left() + first.width() / 2.0;
            // frame, the cosine of the group's turn there
            const std::pair<int, double> turns[] = {{3, 0.766}, {4, 0.5}, {5, 0.174}, {7, -0.5}};
            for (const auto& [frame, cosine] : turns) {
                SCOPED_TRACE("frame " + std::to_string(frame));
                const QRect now = allInk(frame, r);
                EXPECT_NEAR(now.width(), std::abs(cosine) * first.width(), 3.0) << "narrowed by the turn";
                EXPECT_NEAR(now.height(), first.height(), 2.0) << "as tall as before";
                EXPECT_NEAR(now.left() + now.width() / 2.0, centre, 2.0) << "about the group's centre";
                if (rows[r].members == Members::SymbolAndText) {
                    const QRect text0 = at(1, r).box;
                    const QRect text = at(frame, r).box;
                    const double expected = centre + cosine * (text0.left() + text0.width() / 2.0 - centre);
                    EXPECT_NEAR(text.left() + text.width() / 2.0, expected, 2.0) << "its text turns about it too";
                }
            }
        }
        for (size_t r = 0; r < std::size(rows); ++r) {
            if (rows[r].members != Members::SymbolAndText || rows[r].kind == Kind::SpinningGroup)
                continue;
            SCOPED_TRACE(rows[r].name);
            const Ink first = at(1, r), between = at(2, r), second = at(4, r), last = at(kFrames, r);
            ASSERT_GT(last.amount, 20.0) << "the text shows at the last key frame";
            if (rows[r].kind == Kind::FadingGroup) {
                EXPECT_LE(first.amount, between.amount);
                EXPECT_LT(between.amount, 0.75 * last.amount) << "faint between the first key frames";
                EXPECT_LT(between.amount, second.amount);
            } else if (rows[r].kind == Kind::GrowingGroup) {
                EXPECT_LT(between.box.width(), 0.8 * last.box.width()) << "small between the first key frames";
                EXPECT_LE(between.box.width(), second.box.width());
            } else {
                EXPECT_GT(between.box.height(), first.box.height() + 2) << "turned between the first key frames";
                EXPECT_GT(second.box.height(), 1.5 * first.box.height()) << "turned at the second key frame";
            }
        }
    }
}

} // namespace shape_rows_canvas_match
