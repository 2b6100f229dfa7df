// Playing the movie in the canvas: the frame wait, the pictures of Play Once
// and of the loop (seen through the frame captures they write), the step
// commands' states, the numbered capture names and the capture command.
#include "app/MainFrame.h"
#include "platform/IdleUpdate.h"
#include "app/PlayTimer.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "support/CanvasWindowFixture.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/SymbolFixtures.h"
#include "import/ShapeBitmap.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include "effects/SimpleTransition.h"
#include "media/dialogs/ScreenCaptureMethods.h"
#include "app/PreviewPages.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr COLORREF kStage = RGB(10, 200, 30);
constexpr COLORREF kBody = RGB(220, 0, 0);

using qxtest::PumpEvents;
using qxtest::StateCmdUI;

// The left edge of the red rectangle in a captured picture, on the row 20
// pixels into it; -1 when it is not there.
int LeftEdge(const std::string& path)
{
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        return -1;
    const int y = std::min(50, image.height() - 1);
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 100)
            return x;
    }
    return -1;
}

class PlayTest : public qxtest::CanvasWindowTest
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        OpenWindow("qx_play", kStage);
        if (HasFatalFailure())
            return;
        // The stage begins at the origin.
        m_pDoc->m_nMovieWidth = 608;
        m_pDoc->m_nMovieHeight = 406;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
        // No frame waits: the pictures follow each other at once.
        m_pFrame->m_bFastestSpeed = 1;
    }
    void TearDown() override
    {
        CFileDialog::SetResponder(nullptr);
        CDialog::SetModalDriver(nullptr);
        if (m_pFrame) {
            m_pFrame->m_bSingleStep = 0;
            m_pFrame->m_bPlaying = m_pFrame->m_bPlayOnce = m_pFrame->m_bPlayLoop = 0;
        }
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
    }

    void BuildMovie(const std::vector<std::pair<int, float>>& frames) { BuildRectangleMovie(frames, kBody); }

    // Captures every picture the play paints as shot<nnn>.png.
    void CaptureWhilePlaying()
    {
        m_pDoc->m_CaptureBase = CString(Path("shot").c_str());
        m_pDoc->m_CaptureExt = "png";
        m_pDoc->m_nCaptureNumber = 1;
        m_pDoc->m_nCaptureDigits = 3;
        m_pDoc->m_bCaptureWhilePlaying = 1;
    }
    std::string Shot(int n) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "shot%03d.png", n);
        return Path(name);
    }
    int CountFiles() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder))
            ++n;
        return n;
    }
    int Play(BOOL bLoop)
    {
        m_pFrame->m_bPlaying = 1;
        m_pFrame->m_bPlayOnce = bLoop ? 0 : 1;
        m_pFrame->m_bPlayLoop = bLoop ? 1 : 0;
        const int keyFrame = m_pDoc->PlayOnCanvas(m_pView);
        // The play command ends the play after the loop, as here.
        m_pFrame->m_bPlaying = 0;
        return keyFrame;
    }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    // A filled w x h rectangle of its own definition at (x, y) in the first
    // key frame of a movie.
    static void AddRectangleTo(CZivMovie* pMovie, int frame, float x, float y, float w, float h, COLORREF body)
    {
        auto* pDef = new NSidedShape("R", 1);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, body, 0, body, 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(pMovie->GetKeyFrame(frame)->AddShape(pShape));
    }

    // The shapes of key frame 0 (tween count 2) are held in key frame 1:
    // a text "AA" of square glyphs at (40, 90), a clip at (160, 60), a
    // button at (260, 60) and a text field at (360, 60).
    void BuildMovieOfSymbolKinds()
    {
        CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
        CKeyFrame* pFirst = m_pDoc->GetKeyFrame(0);
        pFirst->SetTweenCount(2);

        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        pFont->SetLineHeight(60);
        m_pDoc->AddFont(pFont);
        auto* pGlyphParent = new CGlyphParent("g");
        m_pDoc->AddTextParent(pGlyphParent);
        auto* pGlyph = new CCharGlyph(pGlyphParent, 'A', 0, 0, 0, 1);
        for (auto [x, y] : {std::pair{0.0f, -30.0f}, {30.0f, -30.0f}, {30.0f, 0.0f}, {0.0f, 0.0f}})
            pGlyph->AddLineVertex(x, y, 0);
        pGlyph->SetAdvance(35);
        pFont->AddGlyph(pGlyph);
        auto* pText = new CShapeText("t", "AA", pFont, 51, 0);
        pText->AssignNextLevelIn(pMovie);
        m_pDoc->AddShapeParent(pText);
        auto* pTextShape = new CTextByFrame(pText, kBody, 0, 0, 1);
        pTextShape->SetXTranslate(40.0f);
        pTextShape->SetYTranslate(90.0f);
        ASSERT_TRUE(pFirst->AddShape(pTextShape));

        auto* pClip = new CShapeSprite("mc1");
        pClip->InitMovie(m_pDoc);
        pClip->AssignNextLevelIn(pMovie);
        m_pDoc->AddShapeParent(pClip);
        pClip->GetClipMovie()->AppendNewKeyFrame();
        AddRectangleTo(pClip->GetClipMovie(), 0, 0.0f, 0.0f, 50.0f, 40.0f, kBody);
        auto* pClipShape = new CSpriteByFrame(pClip);
        pClipShape->SetXTranslate(160.0f);
        pClipShape->SetYTranslate(60.0f);
        ASSERT_TRUE(pFirst->AddShape(pClipShape));

        auto* pButton = new CShapeButton("btn1");
        pButton->AssignNextLevelIn(pMovie);
        m_pDoc->AddShapeParent(pButton);
        pButton->InitMovie(m_pDoc);
        for (int k = 0; k < 4; ++k) {
            pButton->GetClipMovie()->AppendNewKeyFrame();
            AddRectangleTo(pButton->GetClipMovie(), k, 0.0f, 0.0f, 50.0f, 40.0f, kBody);
        }
        auto* pButtonShape = new CButtonByFrame(pButton);
        pButtonShape->SetXTranslate(260.0f);
        pButtonShape->SetYTranslate(60.0f);
        ASSERT_TRUE(pFirst->AddShape(pButtonShape));

        auto* pField = new CTextField("txt1", "text", nullptr, 12, 0);
        pField->AssignNextLevelIn(pMovie);
        m_pDoc->AddShapeParent(pField);
        auto* pFieldShape = new CTextFieldByFrame(pField);
        pFieldShape->SetXTranslate(360.0f);
        pFieldShape->SetYTranslate(60.0f);
        pFieldShape->SetWidth(80.0f);
        pFieldShape->SetHeight(40.0f);
        ASSERT_TRUE(pFirst->AddShape(pFieldShape));

        m_pDoc->AppendNewKeyFrame();
        CKeyFrame* pSecond = m_pDoc->GetKeyFrame(1);
        for (int i = 0; i < pFirst->GetShapeCount(); ++i)
            ASSERT_TRUE(pSecond->AddShape(pFirst->GetShape(i)->CloneFrame()));
    }

    // The x where the first run of red begins on row y of a picture, looked
    // for from x0 to x1; -1 when the row has none there.
    static int RedRunStart(const QImage& image, int y, int x0, int x1)
    {
        for (int x = x0; x < x1 && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100)
                return x;
        }
        return -1;
    }

    // Pixels of a picture within the box that are not the stage colour.
    static int CountPainted(const QImage& image, const CRect& box)
    {
        int n = 0;
        for (int y = box.top; y < box.bottom && y < image.height(); ++y)
            for (int x = box.left; x < box.right && x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(GetRValue(kStage), GetGValue(kStage), GetBValue(kStage)))
                    ++n;
        return n;
    }

};

TEST(PlayTimerDelayTest, FrameWaitIs840MillisecondsOverTheRate)
{
    const std::pair<int, UINT> cases[] = {{12, 70}, {1, 840}, {7, 120}, {0, 840}, {-3, 840}, {841, 0}};
    for (auto [rate, delay] : cases)
        EXPECT_EQ(delay, PlayTimerDelay(rate)) << rate;
}

// Play Once shows every tween of every key frame but the last, in order,
// then one picture of the last key frame, and ends at key frame 0.
TEST_F(PlayTest, PlayOnceShowsEachTweenInOrderAndStopsAtTheEnd)
{
    struct Case
    {
        std::vector<std::pair<int, float>> frames;
        std::vector<int> offsets;   // the rectangle's x in each picture, from the first
    };
    const Case cases[] = {
        {{{10, 0.0f}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},              // the only key frame keeps its tweens
        {{{5, 0.0f}, {5, 120.0f}}, {0, 20, 40, 60, 80, 100, 120}},      // the last plays none
        {{{1, 0.0f}, {0, 40.0f}, {3, 80.0f}}, {0, 20, 40, 80}},
    };
    for (const Case& c : cases) {
        m_pDoc->OnNewDocument();
        m_pDoc->m_crBackground = kStage;
        m_pDoc->m_nMovieWidth = 608;
        m_pDoc->m_nMovieHeight = 406;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
        BuildMovie(c.frames);
        for (const auto& entry : fs::directory_iterator(m_folder))
            fs::remove(entry.path());
        CaptureWhilePlaying();

        EXPECT_EQ(0, Play(FALSE));
        EXPECT_EQ(0, m_pFrame->m_bPlayOnce);
        EXPECT_EQ(0, m_pDoc->m_bCaptureWhilePlaying);
        ASSERT_EQ(static_cast<int>(c.offsets.size()), CountFiles()) << c.offsets.size();
        const int first = LeftEdge(Shot(1));
        ASSERT_GE(first, 0);
        for (size_t k = 0; k < c.offsets.size(); ++k)
            EXPECT_NEAR(first + c.offsets[k], LeftEdge(Shot(static_cast<int>(k) + 1)), 1) << "picture " << k;
    }
}

// A symbol whose drawing is filled with a picture, placed at x = 100 and
// moved to x = 140 in the next key frame: on every picture of the play, the
// tween's step among them, the picture fill moves with the symbol (its blue
// half on the left, 30 pixels wide, its red half after it).
TEST_F(PlayTest, APictureFillMovesWithThePlacedSymbol)
{
    const std::string image = Path("fill.png");
    {
        QImage picture(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                picture.setPixelColor(x, y, x < 30 ? QColor(0, 0, 255) : QColor(255, 0, 0));
        ASSERT_TRUE(picture.save(QString::fromStdString(image)));
    }
    auto* pBitmap = new CShapeBitmap(CString(image.c_str()));
    m_pDoc->AddBitmap(pBitmap);
    CKeyFrame* pFirst = m_pDoc->GetKeyFrame(0);
    pFirst->SetTweenCount(3);
    auto* pDef = new NSidedShape("R", 1);
    m_pDoc->AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, kBody, 0, kBody, 1);
    for (auto [x, y] : {std::pair{0, 0}, {60, 0}, {60, 40}, {0, 40}})
        pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pShape->SetXTranslate(100.0f);
    pShape->SetYTranslate(30.0f);
    ASSERT_TRUE(pFirst->AddShape(pShape));
    pDef->SetShapeBitmap(pBitmap);
    pShape->SetBitmapTx(100.0f);
    pShape->SetBitmapTy(30.0f);
    pShape->Select();
    ShapeByFrame* pInstance = qxtest::ConvertToSymbolInPlace(*m_pDoc, pFirst, pShape);
    ASSERT_NE(pInstance, nullptr);
    pInstance->Deselect();
    m_pDoc->AppendNewKeyFrame();
    ShapeByFrame* pMoved = pInstance->CloneFrame();
    pMoved->SetXTranslate(pInstance->GetX() + 40.0f);
    ASSERT_TRUE(m_pDoc->GetKeyFrame(1)->AddShape(pMoved));
    m_pDoc->NumberShapeOccurrences(0);
    CaptureWhilePlaying();

    EXPECT_EQ(0, Play(FALSE));
    // The two key frames and the tween's three steps, beside the picture.
    ASSERT_EQ(6, CountFiles());
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("picture " + std::to_string(k + 1));
        const QImage picture(QString::fromStdString(Shot(k + 1)));
        ASSERT_FALSE(picture.isNull());
        const int y = 50;
        int blue = -1, red = -1;
        for (int x = 0; x < picture.width() && red < 0; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (blue < 0 && c.blue() > 150 && c.red() < 100 && c.green() < 100)
                blue = x;
            if (blue >= 0 && c.red() > 150 && c.green() < 100 && c.blue() < 100)
                red = x;
        }
        EXPECT_NEAR(100 + 10 * k, blue, 1);
        EXPECT_NEAR(130 + 10 * k, red, 1);
    }
}

// The loop goes on past the last key frame until it is stopped; the captures
// cover one pass.
TEST_F(PlayTest, LoopPlaysUntilStoppedAndCapturesOnePass)
{
    BuildMovie({{2, 0.0f}, {0, 60.0f}});
    CaptureWhilePlaying();
    // Stopped once the first pass is captured (however slow the machine),
    // the loop must still be playing then.
    const auto start = std::chrono::steady_clock::now();
    BOOL bPlayingAtStop = FALSE;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CountFiles() < 4 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            return;
        poll.stop();
        QTimer::singleShot(100, &poll, [&] {   // gone with the test, as poll
            bPlayingAtStop = m_pFrame->m_bPlaying;
            m_pFrame->OnEscStop();
        });
    });
    poll.start(5);
    const int stoppedAt = Play(TRUE);
    EXPECT_TRUE(bPlayingAtStop);
    EXPECT_TRUE(stoppedAt == 0 || stoppedAt == 1) << stoppedAt;
    EXPECT_EQ(0, m_pFrame->m_bPlaying);
    EXPECT_EQ(0, m_pFrame->m_bPlayLoop);
    EXPECT_EQ(4, CountFiles());
}

TEST_F(PlayTest, PlayWaitsAFrameTimeForEachPicture)
{
    CZivApp app;
    m_pDoc->m_PlayTimerCallback.SetApp(&app);
    BuildMovie({{3, 0.0f}, {0, 60.0f}});
    m_pFrame->m_bFastestSpeed = 0;
    m_pDoc->m_nFrameRate = 20;   // 50 ms a picture
    const auto start = std::chrono::steady_clock::now();
    Play(FALSE);
    const auto waited = std::chrono::steady_clock::now() - start;
    m_pDoc->m_PlayTimerCallback.SetApp(nullptr);
    // Four pictures of the first key frame and one of the last, each shown
    // for its frame's time.
    EXPECT_GE(waited, std::chrono::milliseconds(5 * 50 - 2));
    EXPECT_EQ(0, app.m_bWaitingForFrame.load());
}

// Play Once of a 16 fps movie of 200 moving shapes, watched on the canvas
// as it plays: a marker rectangle moves 6 pixels a picture, so where it
// stands tells the picture shown. From the first picture seen to the last,
// the pictures advance 16 a second within 5%, however long a picture takes
// to paint on this machine (a late picture is skipped, not waited for),
// and the first shows within a few frame times of the command.
// The times are those at which the test saw each picture, so a picture
// seen late by a busy machine moves the figure by its delay over the whole
// span: about 5 s here.
TEST_F(PlayTest, PlayOnceKeepsTheMoviesFrameRate)
{
    constexpr int kTweens = 78, kStep = 6, kRate = 16, kMarkerRow = 12;
    CZivApp app;
    m_pDoc->m_PlayTimerCallback.SetApp(&app);
    // The marker: key frame 0 at x 0, key frame 1 at x 474, 80 pictures.
    BuildRectangleMovie({{kTweens, 0.0f}, {0, static_cast<float>(kStep * (kTweens + 1))}}, kBody, 20, 20, 2.0f);
    // 199 more shapes, each of its own colour, moving down and across.
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    for (int i = 0; i < 199; ++i) {
        const float x = static_cast<float>(i % 20 * 28), y = static_cast<float>(40 + i / 20 * 30);
        const COLORREF body = RGB(0, 40 + i, 255 - i);
        auto* pDef = new NSidedShape("R", 1);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, body, 0, body, 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {24.0f, 0.0f}, {24.0f, 24.0f}, {0.0f, 24.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        ShapeByFrame* pEnd = pShape->CloneFrame();
        pEnd->SetXTranslate(x + 40.0f);
        pEnd->SetYTranslate(y + 20.0f);
        ASSERT_TRUE(m_pDoc->GetKeyFrame(0)->AddShape(pShape));
        ASSERT_TRUE(m_pDoc->GetKeyFrame(1)->AddShape(pEnd));
    }
    m_pFrame->m_bFastestSpeed = 0;
    m_pDoc->m_nFrameRate = kRate;

    // The picture the window shows now: the marker's left edge over its step.
    const auto shownPicture = [this]() {
        const CDibSection& image = m_pView->GetWindowImage();
        if (!image.GetBits())
            return -1;
        const CPoint o = m_pFrame->m_ptMovieOrigin;
        const int y = o.y + kMarkerRow;
        for (int x = 0; x < image.GetWidth() - o.x; ++x) {
            const DWORD p = image.GetBits()[static_cast<size_t>(y) * image.GetWidth() + o.x + x];
            if (((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100)
                return (x + kStep / 2) / kStep;
        }
        return -1;
    };
    struct Seen
    {
        double ms;
        int picture;
    };
    std::vector<Seen> seen;
    QElapsedTimer clock;
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!m_pFrame->m_bPlaying)
            return;
        const int picture = shownPicture();
        if (picture >= 0 && (seen.empty() || seen.back().picture != picture))
            seen.push_back({static_cast<double>(clock.nsecsElapsed()) / 1e6, picture});
    });
    clock.start();
    watch.start();
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, MainFrameIds::kPlayOnce));
    watch.stop();
    m_pDoc->m_PlayTimerCallback.SetApp(nullptr);

    ASSERT_GE(seen.size(), 10u) << "pictures seen while playing";
    const Seen& first = seen.front();
    const Seen& last = seen.back();
    // The play starts with the command, not a second later: the first
    // picture is seen within half a second (about 13 ms here when idle; the
    // bound leaves room for a busy or sanitized run).
    EXPECT_LT(first.ms, 500.0) << "the first picture seen, picture " << first.picture;
    EXPECT_EQ(kTweens + 1, last.picture) << "the play ends on the last key frame";
    const double rate = (last.picture - first.picture) * 1000.0 / (last.ms - first.ms);
    EXPECT_NEAR(kRate, rate, kRate * 0.05) << "pictures " << first.picture << " to " << last.picture << " in "
                                           << (last.ms - first.ms) << " ms, " << seen.size() << " seen";
    // The pictures never run back.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].picture, seen[i - 1].picture) << i;
}

TEST_F(PlayTest, StepCommandsEnableByTheSteppedPosition)
{
    BuildMovie({{3, 0.0f}, {2, 60.0f}, {4, 120.0f}});
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    struct Case
    {
        BOOL bSingleStep;
        int key, step;
        BOOL bForward, bBackward;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0}, {1, 0, 3, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1},
        {1, 1, 3, 0, 1},   // past the tweens of the last key frame but one
        {1, 2, 0, 0, 1},   // on the last key frame
        {0, 1, 1, 0, 0},   // not single stepping
    };
    for (const Case& c : cases) {
        m_pFrame->m_bSingleStep = c.bSingleStep;
        m_pDoc->m_nStepKeyFrame = c.key;
        m_pDoc->m_nStepFrame = c.step;
        StateCmdUI forward, backward;
        pMovie->UpdateStepForward(&forward);
        pMovie->UpdateStepBackward(&backward);
        EXPECT_EQ(c.bForward, forward.m_bEnabled) << c.key << "," << c.step;
        EXPECT_EQ(c.bBackward, backward.m_bEnabled) << c.key << "," << c.step;
    }
}

TEST_F(PlayTest, StepForwardIsDisabledWithOneKeyFrame)
{
    BuildMovie({{5, 0.0f}});
    m_pFrame->m_bSingleStep = 1;
    StateCmdUI forward;
    m_pDoc->GetCurrentMovie()->UpdateStepForward(&forward);
    EXPECT_EQ(0, forward.m_bEnabled);
}

TEST_F(PlayTest, CaptureNamesSplitIntoBaseNumberAndExtension)
{
    struct Case
    {
        const char* file;
        BOOL bOk;
        const char* base;
        int number;
        const char* message;
    };
    const Case cases[] = {
        {"/shots/frame07.png", 1, "/shots/frame", 7, ""},
        {"/a/shot.jpg", 1, "/a/shot", 1, ""},
        {"/a/12345678901234.bmp", 1, "/a/12345", 678901234, ""},
        {"/a/shot.BMP", 0, "", 0, "File extension is not supported."},
        {"/a/shot", 0, "", 0, "Missing file extension."},
    };
    for (const Case& c : cases) {
        qxtest::Messages().Clear();
        m_pDoc->m_CaptureFile = c.file;
        m_pDoc->m_bCaptureWhilePlaying = 1;
        EXPECT_EQ(c.bOk, m_pDoc->ParseCaptureFileName(TRUE)) << c.file;
        EXPECT_EQ(CString(c.message), qxtest::Messages().Last()) << c.file;
        if (c.bOk) {
            EXPECT_EQ(CString(c.base), m_pDoc->m_CaptureBase) << c.file;
            EXPECT_EQ(c.number, m_pDoc->m_nCaptureNumber) << c.file;
            EXPECT_EQ(0, m_pDoc->m_bCaptureWhilePlaying);
        }
    }
}

// All key frames: one numbered file per shown key frame, numbered from the
// chosen name and padded to the digits of the count.
TEST_F(PlayTest, CaptureAllKeyFramesWritesNumberedFiles)
{
    BuildMovie({{2, 0.0f}, {2, 30.0f}, {2, 60.0f}});
    for (int i = 0; i < 8; ++i)
        m_pDoc->AppendNewKeyFrame();
    CDialog::SetModalDriver([](CDialog& d) {
        d.GetDlgItem(1618)->SendMessage(BM_CLICK);   // JPG
        d.GetDlgItem(589)->SendMessage(BM_CLICK);    // all key frames
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    const CString chosen = CString(Path("shot7.jpg").c_str());
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        EXPECT_FALSE(dialog.IsOpenDialog());
        EXPECT_EQ(CString("*.jpg|*.jpg||"), dialog.GetFilter());
        dialog.SetPathName(chosen);
        return IDOK;
    });
    EXPECT_EQ(1, m_pDoc->CaptureFrames(m_pFrame));
    EXPECT_EQ(11, CountFiles());
    for (int n = 7; n <= 17; ++n)
        EXPECT_TRUE(fs::exists(Path("shot" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".jpg"))) << n;
    EXPECT_EQ(18, m_pDoc->m_nCaptureNumber);
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
}

// The document lists the files of the last capture: the capture command
// starts the list afresh when its options open, and every capture's file
// joins it.
TEST_F(PlayTest, TheCaptureListsTheFilesItWrote)
{
    BuildMovie({{2, 0.0f}, {2, 30.0f}});
    m_pDoc->AddCapturedFile("left over");
    bool bCancel = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CScreenCaptureMethods*>(&d)) {
            d.GetDlgItem(CScreenCaptureMethods::IDC_INTERNAL)->SendMessage(BM_CLICK);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            return;
        }
        d.GetDlgItem(589)->SendMessage(BM_CLICK);   // all key frames
        d.GetDlgItem(bCancel ? IDCANCEL : IDOK)->SendMessage(BM_CLICK);
    });
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(CString(Path("frame1.bmp").c_str()));
        return IDOK;
    });
    ASSERT_TRUE(m_pDoc->OnCmdMsg(CZivDoc::kCmdCaptureFrames, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(2, m_pDoc->m_CapturedFiles.GetSize());
    EXPECT_EQ(CString(Path("frame1.bmp").c_str()), m_pDoc->m_CapturedFiles[0]);
    EXPECT_EQ(CString(Path("frame2.bmp").c_str()), m_pDoc->m_CapturedFiles[1]);

    bCancel = true;
    ASSERT_TRUE(m_pDoc->OnCmdMsg(CZivDoc::kCmdCaptureFrames, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0, m_pDoc->m_CapturedFiles.GetSize());
}

TEST_F(PlayTest, CaptureCommandAsksForTheMethod)
{
    BuildMovie({{1, 0.0f}, {0, 30.0f}});
    // Cancel: nothing at all.
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); });
    ASSERT_TRUE(m_pDoc->OnCmdMsg(CZivDoc::kCmdCaptureFrames, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0u, qxtest::Messages().Count());
    // The browser road exports the movie before its options; cancelling
    // them ends the command without a word.
    SafeFile::Remove(QxPreviewMoviePath());
    CDialog::SetModalDriver([](CDialog& d) {
        d.GetDlgItem(dynamic_cast<CScreenCaptureMethods*>(&d) ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(m_pDoc->OnCmdMsg(CZivDoc::kCmdCaptureFrames, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    EXPECT_EQ(0, m_pDoc->m_nCaptureCounter);
    EXPECT_TRUE(SafeFile::Exists(QxPreviewMoviePath()));
}

// The tweens of a key frame: one per shape, the mask's once however many
// shapes it masks, and a held shape stays where it is.
TEST_F(PlayTest, KeyFrameTweensBuildEachMaskOnceAndKeepHeldShapes)
{
    BuildMovie({{4, 0.0f}, {4, 120.0f}});
    CKeyFrame* pFirst = m_pDoc->GetKeyFrame(0);
    ShapeByFrame* pMoving = pFirst->GetShape(0);
    // A second and a third shape of their own definitions in both frames.
    auto add = [&](const char* name) {
        auto* pDef = new NSidedShape(name, 1);
        m_pDoc->AddShapeParent(pDef);
        ShapeByFrame* pShapes[2] = {};
        for (int f = 0; f < 2; ++f) {
            auto* pShape = new NSidedByFrame(pDef, kBody, 0, kBody, 1);
            for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            pShape->SetXTranslate(f * 50.0f);
            EXPECT_TRUE(m_pDoc->GetKeyFrame(f)->AddShape(pShape));
            pShapes[f] = pShape;
        }
        return pShapes[0];
    };
    ShapeByFrame* pHeld = add("H");
    ShapeByFrame* pMask = add("M");
    // M masks the two shapes under it: the key frame links them to it.
    pMoving->GetParentShape()->SetLevel(1);
    pHeld->GetParentShape()->SetLevel(2);
    pMask->GetParentShape()->SetLevel(3);
    pMask->GetParentShape()->SetIsMask(1);
    pMask->GetParentShape()->SetMaskDepth(2);
    pHeld->m_bHold = 1;

    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    for (int pass = 0; pass < 2; ++pass) {   // a second build counts the mask again
        EXPECT_EQ(4, pMovie->PrepareKeyFrameTweens(0, m_pFrame, 0, 0));
        ASSERT_EQ(4, pMovie->GetTweenShapeCount()) << pass;
        int masks = 0;
        for (int i = 0; i < pMovie->GetTweenShapeCount(); ++i) {
            const CTweenShape* pTween = pMovie->GetTweenShape(i);
            ASSERT_NE(nullptr, pTween);
            masks += pTween->IsMask() ? 1 : 0;
            if (pTween->GetStartShape() == pHeld) {
                EXPECT_EQ(pHeld, pTween->GetEndShape());
            }
            if (pTween->GetStartShape() == pMoving && !pTween->IsMask()) {
                EXPECT_EQ(m_pDoc->GetKeyFrame(1)->GetShape(0), pTween->GetEndShape());
            }
        }
        EXPECT_EQ(1, masks) << pass;
    }
    pMoving->SetLinkedShape(nullptr);
    pHeld->SetLinkedShape(nullptr);
}

// --- onion skins ---------------------------------------------------------------

// Options > Onion Skinning switched on: key frame 2 shows a faint copy of
// key frame 1's rectangle beside its own; switched off again, none.
TEST_F(PlayTest, OnionSkinningShowsTheKeyFrameBeforeTheCurrentOne)
{
    BuildMovie({{0, 0.0f}, {0, 200.0f}});
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    // The canvas colour at a movie point, key frame 2 painted afresh.
    auto canvasAt = [&](int x, int y) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&m_pView->GetWindowImageForDrawing());
        m_pDoc->DrawFrame(m_pView, 1, &dc, m_pFrame->m_ptMovieOrigin.x, m_pFrame->m_ptMovieOrigin.y,
                          m_pFrame->m_fZoom);
        return m_pView->GetSurface()->GetPixel(m_pFrame->m_ptMovieOrigin.x + x, m_pFrame->m_ptMovieOrigin.y + y);
    };
    auto setOnion = [&](bool bOn) {
        CDialog::SetModalDriver([bOn](CDialog& d) {
            auto* pCheck = dynamic_cast<CButton*>(d.GetDlgItem(1251));
            ASSERT_NE(nullptr, pCheck);
            if ((pCheck->GetCheck() == BST_CHECKED) != bOn)
                pCheck->SendMessage(BM_CLICK);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, 32961));
        CDialog::SetModalDriver(nullptr);
    };
    const CPoint before(30, 50), own(230, 50);
    EXPECT_EQ(kStage, canvasAt(before.x, before.y));
    EXPECT_EQ(kBody, canvasAt(own.x, own.y));

    setOnion(true);
    EXPECT_EQ(1, m_pDoc->m_bOnionSkinning);
    const COLORREF ghost = canvasAt(before.x, before.y);
    EXPECT_NE(kStage, ghost);
    EXPECT_NE(kBody, ghost);   // faint, not the frame's own colour
    EXPECT_EQ(kBody, canvasAt(own.x, own.y));

    setOnion(false);
    EXPECT_EQ(kStage, canvasAt(before.x, before.y));
}

// --- the main window's play commands ----------------------------------------

// Play Once chosen in the menu paints texts, clips, buttons and text fields
// where the still frame paints them, in every picture of the play.
TEST_F(PlayTest, PlayOnceFromTheMenuPaintsEveryKindTheStillFrameShows)
{
    BuildMovieOfSymbolKinds();
    if (HasFatalFailure())
        return;
    // The still frame, as the capture of key frames takes it.
    m_pFrame->PublishCanvasState();
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&m_pView->GetWindowImageForDrawing());
        m_pDoc->DrawFrame(m_pView, 0, &dc, m_pFrame->m_ptMovieOrigin.x, m_pFrame->m_ptMovieOrigin.y,
                          m_pFrame->m_fZoom);
    }
    ASSERT_TRUE(m_pDoc->GetCurrentMovie()->CaptureViewFrame(m_pView, CString(Path("still.png").c_str()), 0));
    const QImage still(QString::fromStdString(Path("still.png")));
    ASSERT_FALSE(still.isNull());

    CaptureWhilePlaying();
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, MainFrameIds::kPlayOnce));
    EXPECT_EQ(0, m_pFrame->m_bPlaying);
    // Beside the still frame, three pictures of the first key frame and one
    // of the last.
    ASSERT_EQ(5, CountFiles());

    const struct
    {
        const char* kind;
        CRect box;
    } objects[] = {
        {"text", CRect(30, 40, 130, 100)},
        {"clip", CRect(155, 55, 215, 105)},
        {"button", CRect(255, 55, 315, 105)},
        {"text field", CRect(355, 55, 445, 105)},
    };
    for (const auto& object : objects) {
        const int inStill = CountPainted(still, object.box);
        EXPECT_GT(inStill, 40) << object.kind;
        for (int n = 1; n <= 4; ++n) {
            const QImage picture(QString::fromStdString(Shot(n)));
            ASSERT_FALSE(picture.isNull()) << n;
            EXPECT_GT(CountPainted(picture, object.box), inStill / 2) << object.kind << ", picture " << n;
        }
    }
}

// Key frame 2 holds the clip and the button 30 units further right: while
// the movie plays they move there picture by picture, as the text does and
// as the exported movie places them, and the last picture is key frame 2.
TEST_F(PlayTest, PlayOnceFromTheMenuMovesClipsAndButtonsAlongTheirTweens)
{
    BuildMovieOfSymbolKinds();
    if (HasFatalFailure())
        return;
    CKeyFrame* pSecond = m_pDoc->GetKeyFrame(1);
    for (int i = 0; i < pSecond->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pSecond->GetShape(i);
        if (dynamic_cast<CSpriteByFrame*>(pShape) || dynamic_cast<CButtonByFrame*>(pShape))
            pShape->SetXTranslate(pShape->GetX() + 30.0f);
    }
    CaptureWhilePlaying();
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, MainFrameIds::kPlayOnce));
    ASSERT_EQ(4, CountFiles());
    // Row 95 crosses the clip's and the button's rectangles (60 to 100)
    // below the text.
    for (int n = 1; n <= 4; ++n) {
        const QImage picture(QString::fromStdString(Shot(n)));
        ASSERT_FALSE(picture.isNull()) << n;
        const int moved = 10 * (n - 1);
        EXPECT_NEAR(160 + moved, RedRunStart(picture, 95, 150, 250), 1) << "clip, picture " << n;
        EXPECT_NEAR(260 + moved, RedRunStart(picture, 95, 250, 350), 1) << "button, picture " << n;
    }
}

// The navigation bar's Play button plays the movie in the canvas, in a loop
// until Esc; the arrow beside it still opens the menu of the other ways to
// play.
TEST_F(PlayTest, TheNavigationBarsPlayButtonPlaysInTheCanvas)
{
    BuildMovie({{2, 0.0f}, {0, 60.0f}});
    CaptureWhilePlaying();
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    QAction* pPlay = qxtest::FindBarButton(m_pFrame->m_pNavBar, MainFrameIds::kPlayLoop);
    ASSERT_NE(nullptr, pPlay);
    EXPECT_TRUE(pPlay->isEnabled());
    EXPECT_EQ("Play Movie", pPlay->toolTip().toStdString());
    // Esc in the canvas once the first pass is captured.
    BOOL bLooping = FALSE;
    const auto start = std::chrono::steady_clock::now();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CountFiles() < 4 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            return;
        poll.stop();
        bLooping = m_pFrame->m_bPlayLoop;
        qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_Escape);
    });
    poll.start(5);
    pPlay->trigger();
    PumpEvents();
    EXPECT_TRUE(bLooping);
    EXPECT_EQ(4, CountFiles());
    EXPECT_EQ(0, m_pFrame->m_bPlaying | m_pFrame->m_bPlayLoop);
    ASSERT_NE(nullptr, m_pFrame->m_pNavBar);   // the editing layout is back

    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    QAction* pArrow = qxtest::FindBarButton(m_pFrame->m_pNavBar, 496);
    ASSERT_NE(nullptr, pArrow);
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(pArrow, 0);
    EXPECT_TRUE(offered.bShown);
    const std::vector<UINT> ids = offered.Ids();
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), MainFrameIds::kSingleStep));
}

// A rectangle that fades in over its first two key frames: Play > Single
// Step, started on the last key frame and walked back with Step Backward,
// shows each in-between frame as Play Once showed it.
TEST_F(PlayTest, SingleStepShowsEveryStepAsPlayShowsIt)
{
    BuildMovie({{1, 100.0f}, {1, 100.0f}, {0, 100.0f}});
    auto* pFade = new CFadeIn;
    pFade->SetFrameCount(2);
    m_pDoc->GetKeyFrame(0)->GetShape(0)->GetParentShape()->AddTransition(pFade);
    const CPoint inside(130, 50);   // movie units, within the rectangle

    CaptureWhilePlaying();
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, MainFrameIds::kPlayOnce));
    ASSERT_EQ(5, CountFiles());
    std::vector<QColor> played;
    for (int n = 1; n <= 5; ++n)
        played.push_back(QImage(QString::fromStdString(Shot(n))).pixelColor(inside.x, inside.y));
    EXPECT_NE(played.front(), played.back());   // the fade shows

    m_pFrame->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, MainFrameIds::kSingleStep));
    ASSERT_EQ(1, m_pFrame->m_bSingleStep);
    auto stepped = [&] {
        m_pView->QxPaint();
        const CRect& rc = m_pFrame->m_rcMovieFrame;
        const COLORREF c = m_pView->GetSurface()->GetPixel(rc.left + inside.x, rc.top + inside.y);
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    for (int n = 4; n >= 0; --n) {
        const QColor seen = stepped();
        EXPECT_NEAR(played[static_cast<size_t>(n)].red(), seen.red(), 2) << "picture " << n + 1;
        EXPECT_NEAR(played[static_cast<size_t>(n)].green(), seen.green(), 2) << "picture " << n + 1;
        if (n > 0)
            ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, CZivDoc::kCmdStepBackward)) << n;
    }
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, MainFrameIds::kSingleStep));
    EXPECT_EQ(0, m_pFrame->m_bSingleStep);
}

TEST_F(PlayTest, PlayOnceFromTheMenuEndsOnKeyFrameZeroInTheEditingLayout)
{
    BuildMovie({{2, 0.0f}, {1, 60.0f}, {0, 120.0f}});
    m_pFrame->MapPlayCommands();
    m_pFrame->m_nCurrentKeyFrame = 2;
    ASSERT_TRUE(m_pFrame->OnCmdMsg(MainFrameIds::kPlayOnce, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(0, m_pFrame->m_bPlaying | m_pFrame->m_bPlayOnce | m_pFrame->m_bPlayLoop);
    EXPECT_EQ(CMainFrame::FrameTintOfMode(0), m_pFrame->m_crFrameTint);
    EXPECT_EQ(nullptr, m_pFrame->m_pSingleStepBar);
}

// Esc while the second key frame shows: play stops there and it becomes current.
TEST_F(PlayTest, EscDuringPlayOnceStopsOnTheFrameShown)
{
    CZivApp app;
    m_pDoc->m_PlayTimerCallback.SetApp(&app);
    BuildMovie({{0, 0.0f}, {0, 60.0f}, {0, 120.0f}, {0, 180.0f}});
    m_pFrame->m_bFastestSpeed = 0;
    m_pDoc->m_nFrameRate = 4;   // a picture waits 420 ms
    // Esc goes in once the play bar counts the second key frame, however long
    // the start of the play took on a slow machine.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [this, &watch] {
        if (m_pFrame->m_pSingleStepBar && m_pFrame->m_pSingleStepBar->GetProgressPos() == 2) {
            watch.stop();
            m_pFrame->OnEscStop();
        }
    });
    watch.start();
    m_pFrame->OnPlayOnce();
    m_pDoc->m_PlayTimerCallback.SetApp(nullptr);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(0, m_pFrame->m_bPlaying | m_pFrame->m_bPlayOnce);
}

// Esc in the second page's first frame: play stops there, the frame becomes
// current, and the navigation bar that comes back shows that frame of that
// page (its place, the page's frame count and name, the time it starts),
// not the frame that was current before play.
TEST_F(PlayTest, AfterPlayTheNavigationBarShowsTheFramePlayStoppedOn)
{
    CZivApp app;
    m_pDoc->m_PlayTimerCallback.SetApp(&app);
    BuildMovie({{1, 0.0f}, {1, 60.0f}, {1, 120.0f}, {1, 180.0f}});
    m_pDoc->GetScene(0)->SetFrameCount(2);
    auto* pSecond = new CScene("Second");
    pSecond->SetFrameCount(2);
    m_pDoc->AddScene(pSecond);
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    m_pFrame->m_bFastestSpeed = 0;
    m_pDoc->m_nFrameRate = 4;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [this, &watch] {
        if (m_pFrame->m_pSingleStepBar && m_pFrame->m_pSingleStepBar->GetProgressPos() == 3) {
            watch.stop();
            m_pFrame->OnEscStop();
        }
    });
    watch.start();
    m_pFrame->OnPlayOnce();
    m_pDoc->m_PlayTimerCallback.SetApp(nullptr);
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(1, m_pDoc->GetCurrentScene());
    CNavBar* pNav = m_pFrame->m_pNavBar;
    ASSERT_NE(nullptr, pNav);
    EXPECT_EQ(1, pNav->GetFramePos());
    EXPECT_EQ(2, pNav->GetFrameLimit());
    EXPECT_EQ(" Second", pNav->GetSceneText());
    // Two key frames of two pictures each before it, at 4 a second.
    EXPECT_EQ(" 1.0 sec", pNav->GetElapsedText());
    EXPECT_EQ(1u, pNav->GetFrameArrows());
}

TEST_F(PlayTest, SingleStepTwiceRestoresTheViewAndKeepsTheFrameReached)
{
    BuildMovie({{1, 0.0f}, {1, 60.0f}, {0, 120.0f}});
    m_pFrame->m_fZoom = 2.0f;
    m_pFrame->OnSingleStep();
    ASSERT_EQ(1, m_pFrame->m_bSingleStep);
    EXPECT_EQ(1, m_pFrame->m_bPlaying);
    for (int i = 0; i < 3; ++i)   // key frame 0 step 1, key frame 1 steps 0 and 1
        m_pDoc->OnStepForward();
    EXPECT_EQ(1, m_pDoc->m_nStepKeyFrame);
    m_pFrame->OnSingleStep();
    EXPECT_EQ(0, m_pFrame->m_bSingleStep | m_pFrame->m_bPlaying);
    EXPECT_FLOAT_EQ(2.0f, m_pFrame->m_fZoom);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
}

TEST_F(PlayTest, PlayCommandsRefuseWhileAnotherModeRuns)
{
    struct Case
    {
        int keyFrames;
        BOOL bSingleStep, bOnce, bLoop, bBones;
        BOOL bPlayOnce, bPlayLoop, bStep;   // enabled
    };
    const Case cases[] = {
        {2, 0, 0, 0, 0, 1, 1, 1},
        {1, 0, 0, 0, 0, 0, 1, 1},   // one key frame: nothing to play once
        {2, 1, 0, 0, 0, 0, 0, 1},   // single step: Single Step ends it
        {2, 0, 0, 1, 0, 0, 1, 0},   // the loop: its command stops it
        {2, 0, 1, 0, 0, 1, 0, 0},   // play once: its own entry stays on (checked)
        {2, 0, 0, 0, 1, 0, 0, 0},   // bones mode
    };
    for (const Case& c : cases) {
        m_pDoc->OnNewDocument();
        BuildMovie(std::vector<std::pair<int, float>>(static_cast<size_t>(c.keyFrames), {1, 0.0f}));
        m_pFrame->m_bSingleStep = c.bSingleStep;
        m_pFrame->m_bPlayOnce = c.bOnce;
        m_pFrame->m_bPlayLoop = c.bLoop;
        m_pFrame->m_bBonesMode = c.bBones;
        StateCmdUI once, loop, step;
        m_pFrame->OnUpdatePlayOnce(&once);
        m_pFrame->OnUpdatePlayLoop(&loop);
        m_pFrame->OnUpdateSingleStep(&step);
        EXPECT_EQ(c.bPlayOnce, once.m_bEnabled) << &c - cases;
        EXPECT_EQ(c.bPlayLoop, loop.m_bEnabled) << &c - cases;
        EXPECT_EQ(c.bStep, step.m_bEnabled) << &c - cases;
    }
    m_pFrame->m_bBonesMode = 0;
}

TEST_F(PlayTest, FastestSpeedTurnsAntialiasingOffForGood)
{
    m_pFrame->m_bFastestSpeed = 0;
    m_pFrame->m_bAntialiased = 1;
    m_pFrame->OnFastestSpeed();
    EXPECT_EQ(1, m_pFrame->m_bFastestSpeed);
    EXPECT_EQ(0, m_pFrame->m_bAntialiased);
    m_pFrame->OnFastestSpeed();
    EXPECT_EQ(0, m_pFrame->m_bFastestSpeed);
    EXPECT_EQ(0, m_pFrame->m_bAntialiased);
}

} // namespace
