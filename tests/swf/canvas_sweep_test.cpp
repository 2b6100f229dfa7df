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
// keeps the border's own), also where the drawing is filled with a gradient
// or a picture and where the symbol is masked.
//
// The figure of each frame is the share of the stage's pixels whose colours
// lie more than a quarter apart in some channel (ShareFarApart): the two
// smooth edges their own ways, which measured up to 0.75% where the movie
// shows what the canvas does (the slanted edges of a posed bar, a widening
// border); an object missing gives several percent (the rectangle beside
// the bones, 10.4%).
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/SpinRotateEffect.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "model/BonesShape.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/Skeleton.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/BoneFixtures.h"
#include "support/CoverageProfile.h"
#include "support/GradientFixture.h"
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
#include "tools/AddToMovieDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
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

// The colours and transparencies of a recoloured symbol's key frames.
constexpr COLORREF kTints[3] = {RGB(220, 0, 0), RGB(0, 0, 220), RGB(0, 160, 0)};
constexpr COLORREF kReds[3] = {RGB(220, 0, 0), RGB(220, 0, 0), RGB(220, 0, 0)};
constexpr int kFades[3] = {0, 128, 51}, kOpaque[3] = {0, 0, 0};

// What a case shows besides the whole stage: the share of pixels of a
// colour that the movie shows against the canvas.
struct Case
{
    const char* name;
    std::function<void()> build;
    // The largest share of the stage far apart at any frame.
    double most = 0.01;
    // A colour whose amount (its coverage weight over the stage) the movie
    // shows within keyShare of the canvas's at every frame; none when 0.
    COLORREF key = 0;
    // The movie's SWF version; the document's own when 0.
    int version = 0;
    double keyShare = 0.03;
};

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

    // Such a rectangle, given its other fill by dress when there is one,
    // made a symbol in its place.
    ShapeByFrame* Symbol(const char* name, COLORREF fill, float w, float h, float x, float y, int border = 0,
                         const std::function<void(NSidedByFrame&)>& dress = nullptr)
    {
        NSidedByFrame* pShape = Drawn(name, fill, w, h, x, y, border);
        if (dress)
            dress(*pShape);
        pShape->Select();
        ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*Doc(), Doc()->GetKeyFrame(0), pShape);
        if (pSymbol)
            pSymbol->Deselect();
        return pSymbol;
    }

    // The symbol of key frame 0 made a movie clip in its place, as Convert
    // to Movie Clip makes one: the clip's instance, or none.
    ShapeByFrame* ClipOf(ShapeByFrame* pSymbol)
    {
        if (pSymbol == nullptr)
            return nullptr;
        pSymbol->Select();
        f->UpdateSelectionState();
        f->OnConvertToMovieClip();
        qxtest::PumpEvents();
        ShapeByFrame* pClip = Doc()->GetKeyFrame(0)->GetShape(0);
        EXPECT_TRUE(pClip && pClip->GetParentShape()->GetClipMovie()) << "the clip made of the symbol";
        if (pClip == nullptr || pClip->GetParentShape()->GetClipMovie() == nullptr)
            return nullptr;
        pClip->Deselect();
        return pClip;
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

    // A drawn shape changed as a tool changes it, from a snapshot of it
    // over its box (left, top, right, bottom).
    static void TransformDrawn(ShapeByFrame* pShape,
                               const std::function<void(ShapeByFrame*, float, float, float, float)>& change)
    {
        std::unique_ptr<ShapeByFrame> pSnapshot(pShape->CloneFrame());
        float l = 0, t = 0, r = 0, b = 0;
        pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        pShape->Select();
        change(pSnapshot.get(), l, t, r, b);
        pShape->Deselect();
    }

    // Turned by the degrees about its box's centre, as the rotate tool
    // turns it (its fill with it).
    static void TurnDrawn(ShapeByFrame* pShape, double degrees)
    {
        const double a = degrees * 3.14159265358979 / 180.0;
        TransformDrawn(pShape, [&](ShapeByFrame* pSnapshot, float l, float t, float r, float b) {
            pShape->RotateFrom(pSnapshot, l, r, t, b, static_cast<float>(std::sin(a)),
                               static_cast<float>(std::cos(a)), 0.5f, 0.5f);
        });
    }

    // Grown by the factor about its box's centre, as the scale handles grow
    // it (its fill with it).
    static void GrowDrawn(ShapeByFrame* pShape, float factor)
    {
        const float half = (factor - 1.0f) / 2.0f;
        TransformDrawn(pShape, [&](ShapeByFrame* pSnapshot, float l, float t, float r, float b) {
            pShape->StretchFrom(pSnapshot, l, r, t, b, -half, half, -half, half);
        });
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

    // The picture file of a w x h picture of a red left half and a blue
    // right half, read as File > Import reads one.
    CShapeBitmap* Halves(int w, int h)
    {
        const fs::path file = fs::path(m_dir.path().toStdString()) / "project" /
                              ("halves" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        fs::create_directories(file.parent_path());
        QImage image(w, h, QImage::Format_RGB32);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                image.setPixel(col, row, col < w / 2 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        CShapeBitmap* pBitmap = QxGetBitmap(*Doc(), *Doc()->GetMainMovie(), file.string().c_str());
        EXPECT_NE(nullptr, pBitmap);
        return pBitmap;
    }

    // The drawn shape filled with a w x h picture of a red half and a blue
    // half.
    void FillWithHalves(NSidedByFrame& shape, int w, int h)
    {
        CShapeBitmap* pBitmap = Halves(w, h);
        shape.Select();
        EXPECT_EQ(1, shape.SetBitmapFill(pBitmap, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
        shape.Deselect();
    }

    // A 40 x 30 rectangle at (x, y) of the stage in key frame 0, filled
    // with a picture of a red half and a blue half.
    NSidedByFrame* HalvesFilled(float x, float y)
    {
        NSidedByFrame* pShape = Drawn("filled", RGB(255, 255, 255), 40, 30, x, y);
        FillWithHalves(*pShape, 40, 30);
        return pShape;
    }

    // A red 40 x 40 drawing with a black border of the width, given its
    // other fill by dress when there is one, made a symbol, in every key
    // frame, moving right; its instance takes the colour and the
    // transparency of each key frame.
    void Recoloured(int border, const COLORREF (&colours)[3], const int (&transparencies)[3],
                    const std::function<void(NSidedByFrame&)>& dress = nullptr)
    {
        ShapeByFrame* pSymbol = Symbol("tinted", RGB(220, 0, 0), 40, 40, 30, 30, border, dress);
        ASSERT_NE(nullptr, pSymbol);
        const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 50, 0);
        for (size_t k = 0; k < placed.size(); ++k) {
            placed[k]->SetBodyColor(colours[k]);
            placed[k]->SetBodyTransparency(transparencies[k]);
        }
    }

    // The tool's shape dragged on the canvas over the stage from (x0, y0)
    // to (x1, y1) in key frame 0, filled with the colour, with a black
    // border of the width, drawn as a symbol (the window's default) or
    // plain: what the key frame holds of it.
    ShapeByFrame* DrawWithTool(UINT nTool, float x0, float y0, float x1, float y1, COLORREF fill, int border,
                               BOOL bSymbol = 1)
    {
        CZivApp* pApp = QxGetZivApp();
        const COLORREF oldFill = f->m_crFillColor, oldBorder = f->m_crBorderColor;
        const int oldWidth = f->m_nBorderWidth;
        const BOOL oldSymbols = pApp->m_bDrawSymbolsEffective;
        f->m_crFillColor = fill;
        f->m_crBorderColor = RGB(0, 0, 0);
        f->m_nBorderWidth = border;
        pApp->m_bDrawSymbolsEffective = bSymbol;
        f->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        // The tool's command, as its palette button sends it (the star's and
        // the polygon's ask for the count the window holds); the shape goes
        // into this key frame only.
        CDialog::SetModalDriver([](CDialog& dlg) {
            if (dynamic_cast<CAddClipartOptionsDlg*>(&dlg))
                dlg.GetDlgItem(CAddClipartOptionsDlg::IDC_FIRST_CHOICE + CAddClipartOptionsDlg::kCurrentFrame)
                    ->SendMessage(BM_CLICK);
            dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        f->SendMessage(WM_COMMAND, nTool, 0);
        EXPECT_EQ(static_cast<int>(nTool), f->m_nCurrentTool) << "the tool is current";
        const auto client = [this](float x, float y) {
            return QPoint(f->m_ptMovieOrigin.x + static_cast<int>(std::lround((m_left + x) * f->m_fZoom)),
                          f->m_ptMovieOrigin.y + static_cast<int>(std::lround((m_top + y) * f->m_fZoom)));
        };
        const QPoint from = client(x0, y0), to = client(x1, y1);
        QWidget* pCanvas = m_w->Canvas();
        const auto mouse = [pCanvas](QEvent::Type type, QPoint at) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, QPointF(at), QPointF(pCanvas->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(pCanvas, &e);
        };
        mouse(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4);
        mouse(QEvent::MouseButtonRelease, to);
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        f->m_crFillColor = oldFill;
        f->m_crBorderColor = oldBorder;
        f->m_nBorderWidth = oldWidth;
        pApp->m_bDrawSymbolsEffective = oldSymbols;
        CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
        ShapeByFrame* pDrawn = nullptr;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (pFrame->GetShape(i) && pFrame->GetShape(i)->IsSelected())
                pDrawn = pFrame->GetShape(i);
        pFrame->UnselectShapes(TRUE);
        return pDrawn;
    }

    // A font of the face, weight and slant with the glyphs of the words, and
    // a text of them in it at (x, y) of the stage in the first keyFrames key
    // frames, moved by (dx, 0) a key frame.
    CShapeText* Text(const char* face, int weight, BOOL bItalic, int size, int alignment, const char* words,
                     COLORREF colour, float x, float y, float dx, int keyFrames = 3)
    {
        auto* pFont = new CShapeFont(face, weight, bItalic, 0, 0);
        Doc()->AddFont(pFont);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(Doc(), logFont, pFont, words, 0);
        auto* pText = new CShapeText("text", words, pFont, size, 0);
        pText->SetAlignment(alignment);
        pText->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pText);
        for (int k = 0; k < keyFrames; ++k) {
            auto* pPlaced = new CTextByFrame(pText, colour, 0, 0, 1);
            pPlaced->SetXTranslate(m_left + x + dx * static_cast<float>(k));
            pPlaced->SetYTranslate(m_top + y);
            Doc()->GetKeyFrame(k)->AddShape(pPlaced);
        }
        return pText;
    }

    // A w x h picture of a red left half and a blue right half, shown by a
    // drawn rectangle at (x, y) of the stage in key frame 0.
    NSidedByFrame* Picture(float x, float y, int w, int h)
    {
        CShapeBitmap* pBitmap = Halves(w, h);
        auto* pDef = new NSidedShape("picture", 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        pDef->SetShapeBitmap(pBitmap);
        auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {float(w), 0.0f}, {float(w), float(h)}, {0.0f, float(h)}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        pShape->SetBitmapTx(m_left + x);
        pShape->SetBitmapTy(m_top + y);
        Doc()->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    }

    // Each case's movie played on the canvas, exported through the menu and
    // played in the tests' player: every frame within the case's figures.
    void Sweep(const std::vector<Case>& cases)
    {
        const std::string folder = m_dir.path().toStdString();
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
            if (keep)
                fs::copy_file(movies[i], fs::path(keep) / (std::string(c.name) + ".swf"),
                              fs::copy_options::overwrite_existing);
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
                    EXPECT_NEAR(own, shown, own * c.keyShare) << "the colour's amount in the movie";
                }
            }
            std::printf("[ sweep    ] %s, far apart by frame:%s\n", c.name, figures.c_str());
        }
    }

    QTemporaryDir m_dir;
    float m_left = 0, m_top = 0;
};

TEST_F(CanvasSweep, EveryFrameOfTheMovieShowsWhatTheCanvasPlays)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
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

    Sweep(cases);
}

// Shapes, texts and layers as the window's tools and commands make them:
// borders of several widths, a border alone and an open line (the ends and
// corners of a wide border), stars, polygons and ellipses of the tools,
// gradients turned and grown, static texts and a dynamic text, a clip that
// plays its own tween while it moves, a symbol in a symbol, masks, eased
// tweens, a key frame that holds, an outline that changes its kind and a
// picture grown and turned.
TEST_F(CanvasSweep, ShapesTextsAndLayersOfTheToolsPlayAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    constexpr UINT kRectangleTool = 32775, kStarTool = 945, kPolygonTool = 946, kEllipseTool = 32779;
    constexpr int kEaseInOutCubic = 6;
    // A rectangle of the rectangle tool with a border of the width, moving
    // right and down.
    const auto bordered = [&](int width) {
        ShapeByFrame* pShape = DrawWithTool(kRectangleTool, 20, 30, 70, 70, RGB(0, 150, 200), width);
        ASSERT_NE(nullptr, pShape);
        InEveryKeyFrame(pShape, 40, 10);
    };
    // The tool's shape with a border of the width, moving right, turned by
    // the degrees and grown 1.3 times at the middle key frame.
    const auto turnedAndGrown = [&](UINT nTool, float x0, float y0, float x1, float y1, COLORREF fill, int width,
                                    double degrees) {
        ShapeByFrame* pShape = DrawWithTool(nTool, x0, y0, x1, y1, fill, width);
        ASSERT_NE(nullptr, pShape);
        const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pShape, 40, 0);
        TurnAndGrow(placed[1], degrees, 1.3f);
    };
    // A drawn rectangle in every key frame with the gradient, moving right.
    const auto shaded = [&](BOOL bLinear, float degrees, float scale, float cx, float cy) {
        NSidedByFrame* pShape = Drawn("shaded", RGB(1, 1, 1), 80, 50, 20, 30);
        CGradient* pGradient = qxtest::NewLinearGradient(
            {{RGB(255, 0, 0), 0.0, 0}, {RGB(255, 220, 0), 0.4, 0}, {RGB(0, 0, 255), 1.0, 0}});
        const double a = degrees * 3.14159265358979 / 180.0;
        pGradient->m_bLinear = bLinear;
        pGradient->m_fScaleX = scale * static_cast<float>(std::cos(a));
        pGradient->m_fScaleY = scale * static_cast<float>(std::cos(a));
        pGradient->m_fRotateB = scale * static_cast<float>(std::sin(a));
        pGradient->m_fRotateC = -scale * static_cast<float>(std::sin(a));
        pGradient->SetCenter(cx, cy);
        pShape->SetGradient(pGradient);
        InEveryKeyFrame(pShape, 40, 0);
    };
    const std::vector<Case> cases = {
        // A border of an odd number of pixels lies on the canvas half a
        // pixel right of and below its outline (the middle pixel of its
        // width on the outline's): the movie drew it centred on the outline,
        // its edges blended across two pixels each (1.47% of the stage far
        // apart at 1 and 5 pixels, 0.02% at 2 and 12). In between, where the
        // rectangle lies at a fraction of a pixel, the canvas draws the
        // border on whole pixels (up to 0.83%).
        {"border1", [&] { bordered(1); }},
        {"border2", [&] { bordered(2); }},
        {"border5", [&] { bordered(5); }},
        {"border12", [&] { bordered(12); }},
        {"strokeonly",
         [&] {
             // A rectangle's border of 3 pixels without its fill (1.48%).
             NSidedByFrame* pShape = Drawn("frame", RGB(0, 150, 0), 50, 40, 20, 30, 3);
             pShape->SetUnfilled();
             InEveryKeyFrame(pShape, 40, 10);
         }},
        {"openline",
         [&] {
             // An open line of 10 pixels bent twice: its ends and corners.
             auto* pDef = new NSidedShape("line", 0);
             pDef->AssignNextLevelIn(Doc()->GetMainMovie());
             Doc()->GetMainMovie()->AddShapeParent(pDef);
             auto* pShape = new NSidedByFrame(pDef, RGB(255, 255, 255), 10, RGB(0, 0, 160), 0);
             for (auto [px, py] : {std::pair{0.0f, 40.0f}, {30.0f, 0.0f}, {50.0f, 40.0f}, {90.0f, 20.0f}})
                 pShape->AddLineVertex(px, py, 0);
             pShape->SetXTranslate(m_left + 20);
             pShape->SetYTranslate(m_top + 30);
             Doc()->GetKeyFrame(0)->AddShape(pShape);
             InEveryKeyFrame(pShape, 30, 10);
         },
         // The canvas ends the line where its outline does, the movie ends
         // it round: 1.5%.
         0.02},
        // A star of the star tool with a border of 2, turned 30 degrees
        // and grown at the middle key frame.
        {"star", [&] { turnedAndGrown(kStarTool, 20, 20, 80, 80, RGB(240, 200, 0), 2, 30); },
         // The canvas draws a border a row of pixels at a time, thinner on
         // slanted sides and past sharp points, the movie keeps its width
         // across the side: 1.9% as it turns.
         0.02},
        {"polygon",
         [&] {
             // A hexagon of the polygon tool, drawn plain, moving.
             f->m_nPolygonSides = 6;
             ShapeByFrame* pShape = DrawWithTool(kPolygonTool, 20, 20, 80, 80, RGB(160, 0, 160), 0, 0);
             ASSERT_NE(nullptr, pShape);
             InEveryKeyFrame(pShape, 40, 10);
         }},
        // An ellipse of the ellipse tool with a border of 3, turned 45
        // degrees.
        {"ellipse", [&] { turnedAndGrown(kEllipseTool, 20, 30, 90, 70, RGB(0, 170, 0), 3, 45); },
         // The canvas keeps the grown border at its width in whole pixels,
         // the movie grows it with the symbol: 1.44%.
         0.015},
        {"lineargradient", [&] { shaded(1, 30, 0.6f, 0.5f, 0.5f); }},
        {"radialgradient", [&] { shaded(0, 0, 0.7f, 0.3f, 0.4f); }},
        {"radialturned", [&] { shaded(0, 40, 1.4f, 0.6f, 0.5f); }},
        {"statictexts",
         [&] {
             // Two lines centred in a bold face, and a right-aligned line in
             // an italic one.
             Text("DejaVu Sans", 700, 0, 20, CShapeText::kAlignCenter, "Two\r\nlines", RGB(200, 0, 0), 20, 20, 30);
             Text("Liberation Serif", 400, 1, 16, CShapeText::kAlignRight, "Slanted", RGB(0, 0, 200), 90, 80, -20);
         }},
        {"clipinclip",
         [&] {
             // A clip whose own timeline moves its symbol down over six
             // frames, itself moving right.
             ShapeByFrame* pClip = ClipOf(Symbol("inner", RGB(220, 120, 0), 30, 20, 20, 20));
             ASSERT_NE(nullptr, pClip);
             CZivMovie* pInner = pClip->GetParentShape()->GetClipMovie();
             ASSERT_EQ(1, pInner->GetKeyFrame(0)->GetShapeCount());
             pInner->AppendNewKeyFrame();
             pInner->GetKeyFrame(0)->SetTweenCountRaw(6);
             pInner->GetKeyFrame(1)->SetTweenCountRaw(0);
             ShapeByFrame* pMoved = pInner->GetKeyFrame(0)->GetShape(0)->CloneFrame();
             ASSERT_TRUE(pInner->GetKeyFrame(1)->AddShape(pMoved));
             pMoved->MoveBy(0, 50);
             TurnAndGrow(pMoved, 60, 1.0f);
             InEveryKeyFrame(pClip, 50, 0);
         },
         // The canvas shows the clip's first frame (the movie plays it),
         // so the symbol parts from the canvas's by where its own tween
         // takes it: 5%.
         0.06},
        {"nested",
         [&] {
             // A clip holding a turned symbol (a symbol takes no symbol),
             // turned the other way and grown at the middle key frame.
             ShapeByFrame* pInner = Symbol("inner", RGB(0, 120, 200), 40, 20, 30, 40);
             ASSERT_NE(nullptr, pInner);
             TurnAndGrow(pInner, 30, 1.0f);
             ShapeByFrame* pOuter = ClipOf(pInner);
             ASSERT_NE(nullptr, pOuter);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pOuter, 50, 0);
             TurnAndGrow(placed[1], -60, 1.4f);
         }},
        {"maskshapes",
         [&] {
             // A still rectangle and one that moves under a mask over the
             // middle of the stage.
             InEveryKeyFrame(Drawn("still", RGB(0, 150, 0), 60, 60, 30, 20), 0, 0);
             InEveryKeyFrame(Drawn("moving", RGB(200, 0, 0), 30, 30, 10, 50), 60, -10);
             NSidedByFrame* pMask = Drawn("mask", RGB(0, 0, 0), 90, 50, 50, 30);
             pMask->GetParentShape()->SetIsMask(1);
             pMask->GetParentShape()->SetMaskDepth(2);
             InEveryKeyFrame(pMask, 0, 0);
         }},
        {"masktween",
         [&] {
             // A still symbol under a mask that moves and turns.
             InEveryKeyFrame(Symbol("under", RGB(0, 0, 200), 160, 60, 20, 30), 0, 0);
             ShapeByFrame* pMask = Symbol("mask", RGB(0, 0, 0), 40, 40, 10, 40);
             ASSERT_NE(nullptr, pMask);
             pMask->GetParentShape()->SetIsMask(1);
             pMask->GetParentShape()->SetMaskDepth(1);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pMask, 60, 0);
             TurnAndGrow(placed[1], 45, 1.0f);
         }},
        {"eased",
         [&] {
             // A symbol eased in and out, turning 90 degrees and growing,
             // and a drawn square eased the same way.
             ShapeByFrame* pSymbol = Symbol("eased", RGB(200, 100, 0), 36, 18, 10, 20);
             ASSERT_NE(nullptr, pSymbol);
             pSymbol->SetEase(kEaseInOutCubic);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 60, 0);
             TurnAndGrow(placed[1], 90, 1.5f);
             NSidedByFrame* pDrawn = Drawn("square", RGB(0, 120, 0), 20, 20, 10, 80);
             pDrawn->SetEase(kEaseInOutCubic);
             InEveryKeyFrame(pDrawn, 70, 0);
         }},
        {"hold",
         [&] {
             // A symbol that holds its place up to the middle key frame and
             // then moves, and a rectangle that is gone at the last one.
             ShapeByFrame* pSymbol = Symbol("held", RGB(200, 0, 100), 30, 30, 20, 20);
             ASSERT_NE(nullptr, pSymbol);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 0, 0);
             placed[2]->MoveBy(100, 40);
             NSidedByFrame* pGone = Drawn("gone", RGB(0, 150, 150), 40, 20, 100, 20);
             Doc()->GetKeyFrame(1)->AddShape(pGone->CloneFrame());
         }},
        {"shapetween",
         [&] {
             // A drawn square that becomes a triangle with a curved side
             // and back to a square.
             NSidedByFrame* pShape = Drawn("square", RGB(0, 100, 200), 50, 50, 20, 30, 2);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pShape, 50, 0);
             CVertexByFrame* pFirst = placed[1]->GetVertex(0);
             CVertexByFrame* pSecond = placed[1]->GetVertex(1);
             ASSERT_TRUE(pFirst && pSecond);
             pFirst->SetX(25);
             pSecond->SetX(25);
             CVertexByFrame* pThird = placed[1]->GetVertex(2);
             pThird->SetX(pThird->GetX() + 20);
         },
         // The steep sides' borders, thinner on the canvas as the star's:
         // 1.01%.
         0.012},
        {"picturegrown",
         [&] {
             // A picture turned 40 degrees and grown 1.5 times at the middle
             // key frame.
             NSidedByFrame* pPicture = Picture(20, 30, 40, 30);
             const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pPicture, 50, 0);
             TurnDrawn(placed[1], 40);
             GrowDrawn(placed[1], 1.5f);
         }},
    };
    Sweep(cases);
}

// A symbol's drawing whose border the canvas keeps in its own colour and
// transparency while the instance fades or recolours the fill, where the
// drawing is filled otherwise than with a colour or the symbol is masked:
// the movie placed the border apart only for a drawing of one colour and no
// mask, and elsewhere faded the border with the fill (2.7% of the stage far
// apart with a gradient, 3.1% with a picture, 2.1% and 2.0% masked). A
// border placed apart above the depths the mask clips showed whole outside
// the mask, and pushed what the mask masks above the symbol out of it
// (4.3% and 1.9%).
TEST_F(CanvasSweep, FadedSymbolsKeepTheirBordersOwnColours)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    // The drawing of a faded symbol filled with a gradient of red, yellow
    // and blue across it, or with a picture of a red half and a blue half.
    const auto shaded = [](NSidedByFrame& drawn) {
        drawn.SetGradient(qxtest::NewLinearGradient(
            {{RGB(255, 0, 0), 0.0, 0}, {RGB(255, 220, 0), 0.4, 0}, {RGB(0, 0, 255), 1.0, 0}}));
    };
    const auto pictured = [&](NSidedByFrame& drawn) { FillWithHalves(drawn, 40, 40); };
    // A recoloured and faded symbol with a border of 8 pixels under a still
    // mask across the middle of its way that masks the number of
    // definitions below it: the symbol alone, or it and a rectangle drawn
    // after it.
    const auto masked = [&](int count) {
        Recoloured(8, kTints, kFades);
        if (count > 1)
            InEveryKeyFrame(Drawn("above", RGB(0, 120, 0), 30, 30, 60, 50), 0, 0);
        NSidedByFrame* pMask = Drawn("mask", RGB(0, 0, 0), 100, 30, 50, 35);
        pMask->GetParentShape()->SetIsMask(1);
        pMask->GetParentShape()->SetMaskDepth(count);
        InEveryKeyFrame(pMask, 0, 0);
    };
    const std::vector<Case> cases = {
        // The border stays black and opaque as the faded fill is a gradient
        // or a picture.
        {"bordergradient", [&] { Recoloured(4, kReds, kFades, shaded); }},
        {"borderpicture", [&] { Recoloured(4, kReds, kFades, pictured); }},
        // Under a mask, the border is masked with its fill, and what the
        // mask masks above the symbol too.
        {"bordermasked", [&] { masked(1); }},
        {"bordermaskedbelow", [&] { masked(2); }},
    };
    Sweep(cases);
}

// Movie clips made see-through and given other colours at their key frames:
// the movie fades a clip by its instance's transparency and keeps the
// clip's own colours, and so does the canvas at every frame of the tweens
// between (it showed the clip opaque all through).
TEST_F(CanvasSweep, ClipsFadeByTheirInstancesTransparency)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    // The object of key frame 0, see-through by inner, made a clip in every
    // key frame, moving right, its instance coloured and see-through by the
    // key frame.
    const auto clipOf = [&](ShapeByFrame* pContent, const COLORREF (&colours)[3], const int (&transparencies)[3],
                            int inner) {
        ASSERT_NE(nullptr, pContent);
        pContent->SetBodyTransparency(inner);
        ShapeByFrame* pClip = ClipOf(pContent);
        ASSERT_NE(nullptr, pClip);
        const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pClip, 50, 0);
        for (size_t k = 0; k < placed.size(); ++k) {
            placed[k]->SetBodyColor(colours[k]);
            placed[k]->SetBodyTransparency(transparencies[k]);
        }
    };
    // Of a red symbol, or of a red static text.
    const auto clip = [&](const COLORREF (&colours)[3], const int (&transparencies)[3], int inner = 0) {
        clipOf(Symbol("inner", RGB(220, 0, 0), 40, 40, 30, 30), colours, transparencies, inner);
    };
    const auto textClip = [&](const COLORREF (&colours)[3], const int (&transparencies)[3], int inner) {
        Text("DejaVu Sans", 700, 0, 36, CShapeText::kAlignLeft, "Hm", RGB(220, 0, 0), 20, 60, 0, 1);
        clipOf(Doc()->GetKeyFrame(0)->GetShape(0), colours, transparencies, inner);
    };
    constexpr int kHalf[3] = {128, 128, 128};
    const std::vector<Case> cases = {
        // Opaque, then half see-through and blue, then a fifth see-through
        // and green.
        {"clipfade", [&] { clip(kTints, kFades); }},
        // Half see-through at every key frame.
        {"cliphalf", [&] { clip(kTints, kHalf); }},
        // The same on the ActionScript 3 road.
        {"clipfade9", [&] { clip(kTints, kFades); }, 0.01, 0, 9},
        // A half see-through symbol in a half see-through clip: the two
        // fades multiply, a quarter of the red showing, where a fade taken
        // off its alpha leaves none (too small a box to be far apart by
        // share, so its red is weighed).
        {"cliphalfhalf", [&] { clip(kTints, kHalf, 128); }, 0.01, RGB(220, 0, 0)},
        // The same of a half see-through static text, whose alpha its
        // records carry (a fade taken off its alpha leaves none). The player
        // blends see-through letters a little lighter than the canvas: 3.3%
        // less red where the fades multiply alike.
        {"cliptexthalf", [&] { textClip(kTints, kHalf, 128); }, 0.01, RGB(220, 0, 0), 0, 0.05},
    };
    Sweep(cases);
}

// Thick borders that stand still, whose sides lean both ways: a star of the
// star tool, and a drawn triangle pointing down, each with a border of an
// even width, which the movie draws centred on the outline as the canvas
// does. The steep sides leaning left lay a pixel right of their outline on
// the canvas, which showed as a knob past every corner they reach (the
// star's tip, where its outline closes): 1.19% and 1.50% of the stage far
// apart. What is left (0.85% and 0.98%) is the slanted sides, thinner on
// the canvas, which draws a border a row of pixels at a time.
TEST_F(CanvasSweep, StillThickBordersLieWhereTheMovieDrawsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    constexpr UINT kStarTool = 945;
    const auto star = [&](int width) {
        ShapeByFrame* pShape = DrawWithTool(kStarTool, 40, 10, 110, 110, RGB(240, 200, 0), width, 0);
        ASSERT_NE(nullptr, pShape);
        InEveryKeyFrame(pShape, 0, 0);
    };
    const auto triangle = [&](int width) {
        auto* pDef = new NSidedShape("triangle", 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 150, 200), width, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {90.0f, 0.0f}, {45.0f, 80.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + 50);
        pShape->SetYTranslate(m_top + 20);
        Doc()->GetKeyFrame(0)->AddShape(pShape);
        InEveryKeyFrame(pShape, 0, 0);
    };
    const std::vector<Case> cases = {
        {"stillstar6", [&] { star(6); }, 0.01},
        {"stilltriangle8", [&] { triangle(8); }, 0.012},
    };
    Sweep(cases);
}

// Borders of an odd width where the canvas draws them, half a pixel right
// of and below the outline on the stage's pixels, in the places the movie
// writes its shapes apart: in a clip's timeline, in a clip in a clip, in
// the timeline of a clip turned or mirrored in all its instances (also in
// a turned clip), in the morph of a tween along a motion path (filled and
// a border alone) and under spin and rotate effects (the canvas keeps the
// half pixel on the stage's pixels as the shape turns or mirrors). The
// movie drew such a border on its outline there, its edges blended across
// two pixels each: 1.44 to 1.48% of the stage far apart at every frame (a
// definition shown again turned, its border moved for the frame it was
// written for, 0.7 to 1.5% a pixel off). And symbols of each border from
// 1 to 5 pixels that turn.
TEST_F(CanvasSweep, OddBordersLieWhereTheCanvasDrawsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    // A 50 x 40 rectangle with a black border of the width.
    const auto framed = [&](int width, float x = 20, float y = 30) {
        return Drawn("framed", RGB(0, 150, 200), 50, 40, x, y, width);
    };
    // Moving right and down by whole pixels a frame along a straight motion
    // path, which the movie writes as one morph for the key frame.
    const auto onPath = [&](int width, BOOL bFilled) {
        NSidedByFrame* pShape = framed(width);
        if (!bFilled)
            pShape->SetUnfilled();
        pShape->GetParentShape()->SetMotionPath(new CLinearMotionPath);
        InEveryKeyFrame(pShape, 42, 7);
    };
    // Made a clip (levels deep, each holding the one below), the outer
    // clip moving right and down by whole pixels a frame.
    const auto clipped = [&](int width, int levels) {
        ShapeByFrame* pClip = framed(width);
        for (int level = 0; level < levels && pClip; ++level)
            pClip = ClipOf(pClip);
        ASSERT_NE(nullptr, pClip);
        InEveryKeyFrame(pClip, 42, 7);
    };
    // Standing still under a spin of 180 degrees a frame (mirrored in every
    // other frame) or a rotation of 90 degrees a frame, its sides level and
    // on whole pixels in every frame, so that only the border's place
    // counts.
    const auto turning = [&](bool bSpin, int width) {
        NSidedByFrame* pShape = framed(width, 60, 40);
        CSpinRotateEffect* pTurn = bSpin ? static_cast<CSpinRotateEffect*>(new CSpinEffect) : new CRotateEffect;
        // Seven frames a key frame, the in-between frames and the key
        // frame's own.
        pTurn->SetDegrees(bSpin ? 7 * 180 : 7 * 90);
        pShape->GetParentShape()->AddSpinRotate(pTurn);
        InEveryKeyFrame(pShape, 0, 0);
    };
    // Made a clip turned by the degrees in every key frame and mirrored
    // left to right when asked, moving right and down by whole pixels a
    // frame, its sides level and on whole pixels.
    const auto turnedClip = [&](int width, double degrees, bool bMirrored) {
        ShapeByFrame* pClip = ClipOf(framed(width));
        ASSERT_NE(nullptr, pClip);
        TurnAndGrow(pClip, degrees, 1.0f);
        if (bMirrored) {
            pClip->SetScaleX(-pClip->GetMatrixA());
            pClip->SetRotateSkew0(-pClip->GetMatrixC());
        }
        InEveryKeyFrame(pClip, 42, 7);
    };
    const std::vector<Case> cases = {
        {"clip1", [&] { clipped(1, 1); }},
        {"clipturned1", [&] { turnedClip(1, 90, false); }},
        {"clipmirrored3", [&] { turnedClip(3, 0, true); }},
        // The same on the ActionScript 3 road.
        {"clipturned9", [&] { turnedClip(1, 90, false); }, 0.01, 0, 9},
        {"turnedclipinclip3",
         [&] {
             // A clip turned a quarter turn in a clip turned half round.
             ShapeByFrame* pInner = ClipOf(framed(3));
             ASSERT_NE(nullptr, pInner);
             TurnAndGrow(pInner, 90, 1.0f);
             ShapeByFrame* pOuter = ClipOf(pInner);
             ASSERT_NE(nullptr, pOuter);
             TurnAndGrow(pOuter, 180, 1.0f);
             InEveryKeyFrame(pOuter, 42, 7);
         }},
        {"clip3", [&] { clipped(3, 1); }},
        {"clipinclip5", [&] { clipped(5, 2); }},
        {"spin1", [&] { turning(true, 1); }},
        {"rotate3", [&] { turning(false, 3); }},
        {"path1", [&] { onPath(1, TRUE); }},
        {"path3alone", [&] { onPath(3, FALSE); }},
        {"turnedsymbols",
         [&] {
             // Symbols of borders 1 to 5, each turned 30 degrees at the
             // middle key frame.
             for (int width = 1; width <= 5; ++width) {
                 ShapeByFrame* pSymbol =
                     Symbol("edged", RGB(220, 120, 0), 20, 20, 8.0f + 38.0f * static_cast<float>(width - 1), 40, width);
                 ASSERT_NE(nullptr, pSymbol);
                 const std::vector<ShapeByFrame*> placed = InEveryKeyFrame(pSymbol, 0, 10);
                 TurnAndGrow(placed[1], 30, 1.0f);
             }
         },
         // The slanted sides' borders, thinner on the canvas as the star's:
         // 2.36% as they turn, 0.04% where they stand level.
         0.025},
    };
    Sweep(cases);
}

} // namespace canvas_sweep
