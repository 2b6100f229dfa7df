// Movies of kinds the other canvas-against-movie tests leave out, each made
// in a program window, played on the canvas (Play Once captures), exported
// through File > Export as a SWF movie and played in the tests' player: at
// every frame the player shows what the canvas paints. Every movie has
// three key frames of 6, 6 and 0 in-between frames (13 frames). The cases:
// a symbol of smooth motion that also turns and grows; a drawn shape of
// smooth motion whose outline changes, without and with a border that
// widens; a drawn rectangle with two bones in the key frames, on both
// script roads (a bone took the depth of the timeline's first object, and
// the later placement replaced the other); a bar posed by the bones of its
// skeleton; a button whose up state holds a symbol that tweens inside the
// button's timeline; a drawn rectangle filled with a picture that moves and
// turns, and one of smooth motion; a text whose colour changes; a group
// that moves, one of smooth motion and one that turns; a symbol whose
// transparency and colour change together; and a symbol of a drawing with a
// border whose colour, transparency or both change, on both script roads
// (the movie changed the border's colours with the fill's, where the canvas
// keeps the border's own).
//
// The figure of each frame is the share of the stage's pixels whose colours
// lie more than a quarter apart in some channel (ShareFarApart): the two
// smooth edges their own ways, which measured up to 0.75% where the movie
// shows what the canvas does (the slanted edges of a posed bar, a widening
// border); an object missing gives several percent (the rectangle beside
// the bones, 10.4%).
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "model/BonesShape.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/Skeleton.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/BoneFixtures.h"
#include "support/CoverageProfile.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace canvas_sweep {

namespace fs = std::filesystem;

constexpr UINT kExportMovieSwf = 4000, kGroup = 32816;
constexpr int kWidth = 200, kHeight = 120, kFrames = 13;

class CanvasSweep : public qxtest::PaletteWindowTest
{
protected:
    static bool CanPlay()
    {
        return fs::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }

    // A new window with a white stage and three key frames of 6, 6 and 0
    // in-between frames.
    void NewMovie()
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        // The window that closed took the file choosers' answers with it.
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        qxtest::Messages().Clear();
        ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(kWidth, kHeight, m_left, m_top));
        Doc()->m_strProjectFolder = (m_dir.path().toStdString() + "/project/").c_str();
        Doc()->m_Loop = FALSE;
        Doc()->AppendNewKeyFrame();
        Doc()->AppendNewKeyFrame();
        for (int k = 0; k < 3; ++k)
            Doc()->GetKeyFrame(k)->SetTweenCountRaw(k < 2 ? 6 : 0);
        Doc()->GetScene(0)->SetFrameCount(3);
    }

    // A w x h rectangle of the colour at (x, y) of the stage in key frame 0,
    // with a black border of the width (none at 0).
    NSidedByFrame* Drawn(const char* name, COLORREF fill, float w, float h, float x, float y, int border = 0)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, fill, border, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        Doc()->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    }

    // Such a rectangle made a symbol in its place.
    ShapeByFrame* Symbol(const char* name, COLORREF fill, float w, float h, float x, float y, int border = 0)
    {
        NSidedByFrame* pShape = Drawn(name, fill, w, h, x, y, border);
        pShape->Select();
        ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*Doc(), Doc()->GetKeyFrame(0), pShape);
        if (pSymbol)
            pSymbol->Deselect();
        return pSymbol;
    }

    // The object of key frame 0 in every key frame: its copies in key frames
    // 1 and 2, moved by (dx, dy) a key frame.
    std::vector<ShapeByFrame*> InEveryKeyFrame(ShapeByFrame* pFirst, float dx, float dy)
    {
        std::vector<ShapeByFrame*> placed = {pFirst};
        for (int k = 1; k < 3; ++k) {
            placed.push_back(placed.back()->CloneFrame());
            placed.back()->MoveBy(dx, dy);
            Doc()->GetKeyFrame(k)->AddShape(placed.back());
        }
        return placed;
    }

    // A symbol's instance turned by the degrees and grown by the factor.
    static void TurnAndGrow(ShapeByFrame* pSymbol, double degrees, float factor)
    {
        const double a = degrees * 3.14159265358979 / 180.0;
        const float c = factor * static_cast<float>(std::cos(a)), s = factor * static_cast<float>(std::sin(a));
        pSymbol->SetScaleX(c);
        pSymbol->SetScaleY(c);
        pSymbol->SetRotateSkew0(s);
        pSymbol->SetRotateSkew1(-s);
    }

    // A drawn shape turned by the degrees about its box's centre, as the
    // rotate tool turns it (its fill with it).
    static void TurnDrawn(ShapeByFrame* pShape, double degrees)
    {
        std::unique_ptr<ShapeByFrame> pSnapshot(pShape->CloneFrame());
        float l = 0, t = 0, r = 0, b = 0;
        pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        pShape->Select();
        const double a = degrees * 3.14159265358979 / 180.0;
        pShape->RotateFrom(pSnapshot.get(), l, r, t, b, static_cast<float>(std::sin(a)),
                           static_cast<float>(std::cos(a)), 0.5f, 0.5f);
        pShape->Deselect();
    }

    // Two rectangles grouped in every key frame; the group moves right and
    // down, and with bTurn turns 45 degrees at the middle key frame.
    void Group(bool bTurn)
    {
        Drawn("left", RGB(200, 0, 0), 30, 20, 10, 20);
        Drawn("right", RGB(0, 0, 200), 20, 30, 50, 30);
        CKeyFrame* pFirst = Doc()->GetKeyFrame(0);
        for (int k = 1; k < 3; ++k)
            for (int i = 0; i < 2; ++i)
                Doc()->GetKeyFrame(k)->AddShape(pFirst->GetShape(i)->CloneFrame());
        for (int i = 0; i < 2; ++i)
            pFirst->GetShape(i)->Select();
        f->UpdateSelectionState();
        ASSERT_TRUE(m_w->ChooseMenu(kGroup));
        for (int k = 0; k < 3; ++k) {
            CKeyFrame* pFrame = Doc()->GetKeyFrame(k);
            ShapeByFrame* pGroup = nullptr;
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                if (pFrame->GetShape(i) && pFrame->GetShape(i)->GetParentShape()->IsGroup())
                    pGroup = pFrame->GetShape(i);
            ASSERT_NE(nullptr, pGroup) << "key frame " << k;
            pGroup->MoveBy(50.0f * k, 20.0f * k);
            if (bTurn && k == 1)
                TurnDrawn(pGroup, 45);
            pFrame->UnselectShapes(TRUE);
        }
    }

    // A 40 x 30 rectangle at (x, y) of the stage in key frame 0, filled
    // with a picture of a red half and a blue half.
    NSidedByFrame* HalvesFilled(float x, float y)
    {
        const fs::path file = fs::path(m_dir.path().toStdString()) / "project" / "halves.png";
        fs::create_directories(file.parent_path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(220, 0, 0));
        for (int row = 0; row < 30; ++row)
            for (int col = 20; col < 40; ++col)
                image.setPixel(col, row, qRgb(0, 0, 220));
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        CShapeBitmap* pBitmap = QxGetBitmap(*Doc(), *Doc()->GetMainMovie(), file.string().c_str());
        EXPECT_NE(nullptr, pBitmap);
        NSidedByFrame* pShape = Drawn("filled", RGB(255, 255, 255), 40, 30, x, y);
        pShape->Select();
        EXPECT_EQ(1, pShape->SetBitmapFill(pBitmap, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
        pShape->Deselect();
        return pShape;
    }

    // A red 40 x 40 drawing with a black border of the width made a symbol,
    // in every key frame, moving right; its instance takes the colour and
    // the transparency of each key frame.
    void Recoloured(int border, const COLORREF (&colours)[3], const int (&transparencies)[3])
    {
        ShapeByFrame* pSymbol = Symbol("tinted", RGB(220, 0, 0), 40, 40, 30, 30, border);
        ASSERT_NE(nullptr, pSymbol);
        const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 50, 0);
        for (size_t k = 0; k < placed.size(); ++k) {
            placed[k]->SetBodyColor(colours[k]);
            placed[k]->SetBodyTransparency(transparencies[k]);
        }
    }

    QTemporaryDir m_dir;
    float m_left = 0, m_top = 0;
};

// What a case shows besides the whole stage: the share of pixels of a
// colour that the movie shows against the canvas.
struct Case
{
    const char* name;
    std::function<void()> build;
    // The largest share of the stage far apart at any frame.
    double most = 0.01;
    // A colour whose amount (its coverage weight over the stage) the movie
    // shows within 3% of the canvas's at every frame; none when 0.
    COLORREF key = 0;
    // The movie's SWF version; the document's own when 0.
    int version = 0;
};

TEST_F(CanvasSweep, EveryFrameOfTheMovieShowsWhatTheCanvasPlays)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    const std::string folder = m_dir.path().toStdString();
    // A rectangle, then two bones beside it that move right. The rectangle
    // shows whole at every frame (it was gone from the second frame on, 10%
    // of the stage far apart).
    const auto bones = [&] {
        Drawn("body", RGB(0, 150, 0), 60, 40, 10, 30);
        ShapeByFrame* pFirst = Doc()->GetKeyFrame(0)->GetShape(0);
        InEveryKeyFrame(pFirst, 0, 0);
        for (float y : {40.0f, 60.0f}) {
            CBonesByFrame* pBone = qxtest::NewBone(*Doc(), m_left + 85, m_top + y, {{0, 0}, {20, 0}, {40, 8}});
            ASSERT_TRUE(Doc()->GetKeyFrame(0)->AddShape(pBone));
            InEveryKeyFrame(pBone, 25, 0);
        }
    };
    constexpr COLORREF kTints[3] = {RGB(220, 0, 0), RGB(0, 0, 220), RGB(0, 160, 0)};
    constexpr COLORREF kReds[3] = {RGB(220, 0, 0), RGB(220, 0, 0), RGB(220, 0, 0)};
    constexpr int kFades[3] = {0, 128, 51}, kOpaque[3] = {0, 0, 0};
    const auto bordered = [&] {
        Recoloured(4, kTints, kFades);
        InEveryKeyFrame(Drawn("above", RGB(0, 120, 0), 30, 30, 60, 50), 0, 0);
    };
    const std::vector<Case> cases = {
        {"smoothturn",
         [&] {
             // Up and down through the key frames, turned 90 degrees and
             // grown 1.5 times at the middle one.
             ShapeByFrame* pSymbol = Symbol("turning", RGB(200, 0, 0), 30, 16, 10, 70);
             ASSERT_NE(nullptr, pSymbol);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 70, 0);
             placed[1]->MoveBy(0, -50);
             TurnAndGrow(placed[1], 90, 1.5f);
             pSymbol->GetParentShape()->SetSmoothMotion(1);
         }},
        {"smoothoutline",
         [&] {
             NSidedByFrame* pShape = Drawn("zigzag", RGB(0, 0, 200), 24, 24, 10, 70);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pShape, 70, 0);
             placed[1]->MoveBy(0, -50);
             // The middle key frame's bottom right corner 16 pixels out.
             CVertexByFrame* pCorner = placed[1]->GetVertex(2);
             ASSERT_NE(nullptr, pCorner);
             pCorner->SetX(pCorner->GetX() + 16);
             pCorner->SetY(pCorner->GetY() + 16);
             pShape->GetParentShape()->SetSmoothMotion(1);
         }},
        {"bordermorph",
         [&] {
             // The same of a 2 pixel border that is 6 pixels wide at the
             // middle key frame.
             NSidedByFrame* pShape = Drawn("bordered", RGB(0, 160, 160), 24, 24, 10, 70, 2);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pShape, 70, 0);
             placed[1]->MoveBy(0, -50);
             placed[1]->SetBorderThickness(6);
             CVertexByFrame* pCorner = placed[1]->GetVertex(2);
             ASSERT_NE(nullptr, pCorner);
             pCorner->SetX(pCorner->GetX() + 16);
             pCorner->SetY(pCorner->GetY() + 16);
             pShape->GetParentShape()->SetSmoothMotion(1);
         }},
        {"bones", bones, 0.01, RGB(0, 150, 0)},
        // The same on the ActionScript 3 road.
        {"bones9", bones, 0.01, RGB(0, 150, 0), 9},
        {"posed",
         [&] {
             // A bar on a skeleton of two bones along its middle, joined
             // there; the middle key frame lifts the second bone's end by 30
             // pixels, which bends the bar's right end up with it, and the
             // last lowers it by 20.
             NSidedByFrame* pBar = Drawn("bar", RGB(120, 0, 160), 80, 16, 20, 60);
             CSkeleton* pSkeleton =
                 qxtest::RigWithTwoBones(*Doc(), *pBar, m_left + 20, m_top + 60, {{0, 8}, {40, 8}}, {{40, 8}, {80, 8}});
             pBar->BindToOwnSkeleton(nullptr, CPoint(0, 0));
             ASSERT_GT(pSkeleton->GetMappingCount(), 0) << "the bar's corners follow the bones";
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pBar, 0, 0);
             for (const auto& [k, dy] : {std::pair{1, -30.0f}, {2, 20.0f}}) {
                 ShapeByFrame* pPosed = placed[static_cast<size_t>(k)];
                 ASSERT_TRUE(pPosed->GetSkeleton());
                 std::unique_ptr<ShapeByFrame> pBefore(pPosed->CloneFrame());
                 pPosed->GetSkeleton()->GetBone(1)->GetVertex(1)->SetFlagged();
                 const float before = pPosed->GetVertex(1)->GetY() + pPosed->GetVertex(2)->GetY();
                 pPosed->DragBonePoints(pBefore.get(), 0, dy);
                 pPosed->GetSkeleton()->GetBone(1)->GetVertex(1)->ClearFlagged();
                 ASSERT_NE(before, pPosed->GetVertex(1)->GetY() + pPosed->GetVertex(2)->GetY())
                     << "key frame " << k << ": the bar's right end follows its bone";
             }
         }},
        {"buttonup",
         [&] {
             // The symbol in the button's up state moves and turns within
             // the button's timeline; the button stays.
             ShapeByFrame* pSymbol = Symbol("inside", RGB(220, 120, 0), 40, 24, 30, 40);
             ASSERT_NE(nullptr, pSymbol);
             pSymbol->Select();
             f->UpdateSelectionState();
             f->OnConvertToButton();
             qxtest::PumpEvents();
             ShapeByFrame* pButton = Doc()->GetKeyFrame(0)->GetShape(0);
             ASSERT_TRUE(pButton && pButton->IsButton());
             pButton->Deselect();
             CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
             ASSERT_NE(nullptr, pStates);
             ASSERT_GE(pStates->GetKeyFrameCount(), 2);
             // The over state (empty after the conversion) shows the symbol
             // moved and turned, and the up state tweens to it.
             pStates->GetKeyFrame(0)->SetTweenCountRaw(6);
             ASSERT_EQ(1, pStates->GetKeyFrame(0)->GetShapeCount());
             ShapeByFrame* pOver = pStates->GetKeyFrame(0)->GetShape(0)->CloneFrame();
             ASSERT_TRUE(pStates->GetKeyFrame(1)->AddShape(pOver));
             pOver->MoveBy(60, 20);
             TurnAndGrow(pOver, 45, 1.0f);
             InEveryKeyFrame(pButton, 0, 0);
         }},
        {"picturefill",
         [&] {
             // A picture of a red half and a blue half fills a rectangle
             // that moves right and turns 60 and then 120 degrees.
             NSidedByFrame* pShape = HalvesFilled(20, 40);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pShape, 55, 0);
             TurnDrawn(placed[1], 60);
             TurnDrawn(placed[2], 120);
         }},
        {"smoothpicture",
         [&] {
             // The same of smooth motion, up and down through the key
             // frames, turned 45 degrees at the middle one.
             NSidedByFrame* pShape = HalvesFilled(10, 70);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pShape, 70, 0);
             placed[1]->MoveBy(0, -50);
             TurnDrawn(placed[1], 45);
             pShape->GetParentShape()->SetSmoothMotion(1);
         }},
        {"textcolour",
         [&] {
             // "Hue" red, then blue, then green.
             auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0, 0);
             Doc()->AddFont(pFont);
             LOGFONT logFont = QxDesignLogFont(*pFont);
             QxCreateGlyphs(Doc(), logFont, pFont, "Hue", 0);
             auto* pText = new CShapeText("text", "Hue", pFont, 36, 0);
             pText->AssignNextLevelIn(Doc()->GetMainMovie());
             Doc()->GetMainMovie()->AddShapeParent(pText);
             const COLORREF colours[] = {RGB(220, 0, 0), RGB(0, 0, 220), RGB(0, 160, 0)};
             for (int k = 0; k < 3; ++k) {
                 auto* pPlaced = new CTextByFrame(pText, colours[k], 0, 0, 1);
                 pPlaced->SetXTranslate(m_left + 30);
                 pPlaced->SetYTranslate(m_top + 70);
                 Doc()->GetKeyFrame(k)->AddShape(pPlaced);
             }
         }},
        {"group", [&] { Group(false); }},
        // Of smooth motion.
        {"smoothgroup",
         [&] {
             Group(false);
             for (int k = 0; k < 3; ++k)
                 for (int i = 0; i < Doc()->GetKeyFrame(k)->GetShapeCount(); ++i)
                     if (ShapeByFrame* pShape = Doc()->GetKeyFrame(k)->GetShape(i); pShape && k == 1)
                         pShape->MoveBy(0, -20);
             Doc()->GetKeyFrame(0)->GetShape(0)->GetParentShape()->SetSmoothMotion(1);
         }},
        // The same turned 45 degrees at the middle key frame.
        {"groupturn", [&] { Group(true); }},
        {"fadecolour",
         [&] {
             // Opaque red, then half see-through blue, then a fifth
             // see-through green.
             ShapeByFrame* pSymbol = Symbol("tinted", RGB(220, 0, 0), 40, 40, 30, 30);
             ASSERT_NE(nullptr, pSymbol);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 50, 0);
             placed[1]->SetBodyColor(RGB(0, 0, 220));
             placed[1]->SetBodyTransparency(128);
             placed[2]->SetBodyColor(RGB(0, 160, 0));
             placed[2]->SetBodyTransparency(51);
         }},
        // A symbol of a drawing with a black border of 4 pixels, whose fill
        // goes from red to half see-through blue and to a fifth see-through
        // green: the canvas keeps the border black and opaque, in the colour
        // and the transparency of its own (the movie turned it blue and
        // see-through with the fill, 2.7% of the stage far apart).
        // A rectangle drawn after it, over its way, stands on the next depth
        // but one, the border taking the depth between.
        {"bordercolour", bordered},
        // The same on the ActionScript 3 road.
        {"bordercolour9", bordered, 0.01, 0, 9},
        // Only the colour, and only the transparency.
        {"bordertint", [&] { Recoloured(4, kTints, kOpaque); }},
        {"borderfade", [&] { Recoloured(4, kReds, kFades); }},
    };

    std::vector<std::vector<QImage>> painted;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(NewMovie());
        ASSERT_NO_FATAL_FAILURE(c.build());
        if (c.version)
            Doc()->m_nSwfVersion = c.version;
        Doc()->GetKeyFrame(0)->UnselectShapes(TRUE);
        painted.push_back(PlayOnceCaptures(folder + "/" + c.name + "-", kFrames));
        movies.push_back(qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/" + c.name + ".swf"));
        ASSERT_TRUE(fs::exists(movies.back())) << qxtest::Messages().Texts();
        if (c.version) {
            char header[4] = {};
            std::ifstream(movies.back(), std::ios::binary).read(header, 4);
            EXPECT_EQ(c.version, header[3]) << "the movie's version";
        }
    }
    std::string frames;
    for (int frame = 1; frame <= kFrames; ++frame)
        frames += (frame > 1 ? "," : "") + std::to_string(frame);
    ASSERT_EQ("", qxtest::PlayInPlayer(movies, frames, folder + "/played"));
    const char* keep = std::getenv("QX_SWF_CORPUS_KEEP");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::string figures;
        for (int frame = 1; frame <= kFrames; ++frame) {
            SCOPED_TRACE(frame);
            const QImage canvas = painted[i][static_cast<size_t>(frame - 1)].convertToFormat(QImage::Format_RGB32);
            const std::string shot = folder + "/played/" + c.name + "-f" + std::to_string(frame) + ".png";
            const QImage movie = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(canvas.isNull()) << "the canvas painted no frame";
            ASSERT_EQ(canvas.size(), movie.size()) << "the player's picture";
            if (keep) {
                canvas.save(QString(keep) + "/" + c.name + "-f" + QString::number(frame) + "-canvas.png");
                movie.save(QString(keep) + "/" + c.name + "-f" + QString::number(frame) + "-movie.png");
            }
            const double share = qxtest::ShareFarApart(canvas, movie);
            char figure[80];
            std::snprintf(figure, sizeof figure, " %d: %.2f%% (mean %.2f)", frame, 100.0 * share,
                          qxtest::MeanDifference(canvas, movie));
            figures += figure;
            EXPECT_LE(share, c.most);
            if (c.key) {
                auto amount = [&c](const QImage& image) {
                    const qxtest::CoverageProfile p =
                        qxtest::CoverageOf(image, GetRValue(c.key), GetGValue(c.key), GetBValue(c.key));
                    double sum = 0.0;
                    for (double w : p.rows)
                        sum += w;
                    return sum;
                };
                const double own = amount(canvas), shown = amount(movie);
                std::snprintf(figure, sizeof figure, " [colour %.0f of %.0f]", shown, own);
                figures += figure;
                EXPECT_GT(own, 0.0) << "the canvas shows the colour";
                EXPECT_NEAR(own, shown, own * 0.03) << "the colour's amount in the movie";
            }
        }
        std::printf("[ sweep    ] %s, far apart by frame:%s\n", c.name, figures.c_str());
    }
}

} // namespace canvas_sweep
