// The previews of one object that Effects > Motion Script... and Effects >
// 3D... show while "Preview all" is off: the selected text alone, with the
// chosen effect, written into "~player.swf" as the instance "test" (no
// other object of the key frame), at the player version the effect needs,
// and its page "~test.html" beside it; the object keeps its own effects.
#include "app/PreviewPages.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/WebBrowserCtrl.h"
#include "support/DialogControls.h"
#include "support/Halves.h"
#include "support/PictureFixture.h"
#include "support/PlayerRun.h"
#include "support/PreviewMovie.h"
#include "app/TextEffectDialogFixture.h"
#include "tools/GlobalSelect.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kMotionScript = 731, kEffects3d = 33223;

std::string PageText()
{
    std::ifstream in(QxPreviewPagePath().GetString());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the dialog left: the movie, the page, the page its browser control
// shows and the previews it built after the one of its opening.
struct Shown
{
    qxtest::PreviewMovie movie;
    std::string page;
    CString location;
    int previews = 0;
};

// Opens the dialog of the test, chooses the entry, lets the preview's delay
// pass and cancels; what the preview wrote.
template <typename Test, typename D>
Shown PreviewOf(Test& test, const char* entry)
{
    SafeFile::Remove(QxPreviewMoviePath());
    SafeFile::Remove(QxPreviewPagePath());
    Shown shown;
    test.RunDialog([&](D& d) {
        PumpEvents();
        const int opened = d.m_nPreviewsBuilt;
        qxtest::ChooseListEntry(d, D::IDC_LIST, entry);
        PumpEvents();
        Test::RunFor(1400);
        shown.previews = d.m_nPreviewsBuilt - opened;
        if (auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(D::IDC_BROWSER)))
            shown.location = pBrowser->GetLocationPath();
        qxtest::Click(d, IDCANCEL);
    });
    shown.movie = qxtest::ReadPreviewMovie(QxPreviewMoviePath());
    shown.page = PageText();
    return shown;
}

// The checks every preview of one object passes: one frame of the stage's
// size, the object alone as "test", a character the movie defines, the page
// naming the movie's version in the scroll form and shown by the dialog.
void ExpectObjectAlone(const Shown& shown, const CZivDoc& doc, int version, const char* versionText)
{
    EXPECT_EQ(1, shown.previews);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
    EXPECT_EQ(version, shown.movie.version);
    EXPECT_EQ(1, shown.movie.frames);
    EXPECT_EQ(doc.m_nMovieWidth * 20, shown.movie.width);
    EXPECT_EQ(doc.m_nMovieHeight * 20, shown.movie.height);
    EXPECT_EQ(1, shown.movie.Count("ShowFrame"));
    ASSERT_EQ(1u, shown.movie.placed.size()) << "the object alone, nothing else of the key frame";
    EXPECT_EQ("test", shown.movie.placed[0].name);
    EXPECT_TRUE(shown.movie.defined.count(shown.movie.placed[0].character));
    EXPECT_NE(shown.page.find(std::string("#version=") + versionText + "\""), std::string::npos) << shown.page;
    EXPECT_NE(shown.page.find("<param name=\"movie\" value=\"~player.swf\">"), std::string::npos);
    CString size;
    size.Format(" width=%d height=%d ", doc.m_nMovieWidth, doc.m_nMovieHeight);
    EXPECT_NE(shown.page.find(size.GetString()), std::string::npos) << shown.page;
    EXPECT_EQ(QxPreviewPagePath(), shown.location);
    EXPECT_EQ(QxPreviewPagePath(), doc.m_strPreviewPage);
}

class MotionScriptPreviewTest : public qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>
{
public:
    using qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>::RunDialog;
    using qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>::RunFor;
};

// The script's own player version makes the movie's: a script of the first
// engine plays in version 5, one of the second in 6, one that needs
// filters in 8. The text is the sprite of its script, placed in the middle
// of the stage, and keeps no script of the preview.
TEST_F(MotionScriptPreviewTest, TheObjectPlaysAloneWithTheScriptAtItsVersion)
{
    struct Case
    {
        const char* entry;
        int version;
        const char* versionText;
    };
    const Case cases[] = {
        {"Spin", 5, "5,0,0,0"},
        {"Blur", 6, "6,0,0,0"},
        {"Displacement", 8, "8,0,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CShapeText* pText = OpenTextWith("object_preview_", c.entry, {"Motion Scripts"}, {}, {});
        const Shown shown = PreviewOf<MotionScriptPreviewTest, CMotionScriptDlg>(*this, c.entry);
        ExpectObjectAlone(shown, *m_pDoc, c.version, c.versionText);
        ASSERT_FALSE(shown.movie.placed.empty());
        EXPECT_EQ(m_pDoc->m_nMovieWidth * 10, shown.movie.placed[0].x);
        EXPECT_EQ(m_pDoc->m_nMovieHeight * 10, shown.movie.placed[0].y);
        EXPECT_EQ(0, pText->GetMotionScriptCount());
        TearDown();
    }
}

// The rows of a picture that hold the text's blue, first and last; -1, -1
// when there is none.
std::pair<int, int> BlueRows(const QImage& picture)
{
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return {first, last};
}

// The preview of Bounce, played in the independent player: the letters
// show, fall from above their places while the first ones bounce, and come
// to rest on one row (the script's letters keep what they need themselves,
// the preview's movie of version 5 giving its functions no closures).
TEST_F(MotionScriptPreviewTest, TheBouncePreviewShowsTheLettersFallingIntoPlace)
{
    OpenTextWith("object_preview_", "Bounce", {"Motion Scripts"}, {}, {});
    const Shown shown = PreviewOf<MotionScriptPreviewTest, CMotionScriptDlg>(*this, "Bounce");
    ASSERT_EQ(1u, shown.movie.placed.size());
    QTemporaryDir played;
    ASSERT_TRUE(played.isValid());
    const std::string movie = played.path().toStdString() + "/bounce.swf";
    std::filesystem::copy_file(QxPreviewMoviePath().GetString(), movie);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "20,100", played.path().toStdString()));
    const auto rows = [&](int frame) {
        return BlueRows(QImage(QString::fromStdString(played.path().toStdString() + "/bounce-f" +
                                                      std::to_string(frame) + ".png")));
    };
    const std::pair<int, int> falling = rows(20), resting = rows(100);
    ASSERT_GE(resting.first, 0) << "the letters show";
    EXPECT_LT(resting.second - resting.first, 30) << "at rest on one row";
    ASSERT_GE(falling.first, 0) << "the letters show while they fall";
    EXPECT_LT(falling.first, resting.first - 10) << "a letter above its place";
}

// The pixels of a picture that hold the green of the test's PNG.
int GreenPixels(const QImage& picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            n += c.green() > 150 && c.red() < 80 && c.blue() < 80;
        }
    return n;
}

// An imported picture, selected alone, previewed with "No effect" and with
// Bounce and played in the independent player: the picture shows at its
// own size, as the canvas shows it (the still object's movie once left the
// bitmap undefined, and its shape came out in the plain body colour).
TEST_F(MotionScriptPreviewTest, APicturePreviewShowsThePicture)
{
    constexpr int kW = 60, kH = 40;
    for (const char* entry : {"No effect", "Bounce"}) {
        SCOPED_TRACE(entry);
        OpenTextWith("object_preview_", "picture", {"Motion Scripts"}, {}, {});
        NSidedShape* pDef = qxtest::AddPictureDefinition(m_pDoc->GetMainMovie(), "green",
                                                         m_program / "green.png", qRgb(0, 200, 0), kW, kH);
        ASSERT_NE(nullptr, pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {float(kW), 0.0f}, {float(kW), float(kH)}, {0.0f, float(kH)}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(150);
        pShape->SetYTranslate(120);
        pShape->SetBitmapTx(150);
        pShape->SetBitmapTy(120);
        ASSERT_TRUE(Frame(0)->AddShape(pShape));
        Frame(0)->UnselectShapes(TRUE);
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
        const Shown shown = PreviewOf<MotionScriptPreviewTest, CMotionScriptDlg>(*this, entry);
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
        ASSERT_EQ(1u, shown.movie.placed.size()) << shown.previews;
        QTemporaryDir played;
        ASSERT_TRUE(played.isValid());
        const std::string movie = played.path().toStdString() + "/picture.swf";
        std::filesystem::copy_file(QxPreviewMoviePath().GetString(), movie);
        ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "100", played.path().toStdString()));
        const QImage shot(QString::fromStdString(played.path().toStdString() + "/picture-f100.png"));
        ASSERT_FALSE(shot.isNull());
        const int green = GreenPixels(shot);
        EXPECT_GT(green, kW * kH * 8 / 10) << "the picture shows";
        EXPECT_LT(green, kW * kH * 12 / 10) << "at its own size";
        TearDown();
    }
}

// How many pixels of two pictures of one size differ clearly (by more than
// the step given, summed over the three channels); every pixel when a
// picture is missing or the sizes differ.
constexpr int kSame = 4, kMoved = 10;
constexpr int kClearStep = 90;

int DifferingPixels(const QImage& a, const QImage& b, int step = kClearStep)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            n += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > step;
        }
    return n;
}

class ShippedMotionScriptPreviews : public MotionScriptPreviewTest
{
protected:
    void ExpectRowsMoveTheLetters(int half);
};
class ShippedMotionScriptPreviewsLater : public ShippedMotionScriptPreviews
{
};

// Every motion script that ships with the program, previewed alone as the
// dialog previews it (a movie of the script's version: 5 for the first
// engine, whose functions have no closures, 6 or 8 for the second) and
// played in the independent player (by the normal half of a test run, see
// support/Halves.h), all in one run: at some frame after
// the first the letters stand otherwise than at the first, and at some
// frame otherwise than the plain text; at frame 60 those of a first-engine
// script that ends on the plain text show it, the others (still turning,
// or gone) not. Particles hides the text and sends dots of its colour
// flying: they show on the stage. "No effect" shows the plain text,
// standing still. The rows of the table's half (0 the first, 1 the
// second) are played; each half is a suite of its own, run in a process of
// its own, so that on a busy machine neither takes most of a test's time.
void ShippedMotionScriptPreviews::ExpectRowsMoveTheLetters(int half)
{
    struct Case
    {
        const char* script;
        bool moves;
        // At frame 60: 1 the plain text, 0 not, -1 not checked (Bounce
        // still bounces, the test above sees it come to rest; the second
        // engine's letters end a pixel off the first engine's).
        int endsPlain;
        // How much a pixel must change between frames to count as motion.
        int step = kClearStep;
    };
    const Case cases[] = {
        {"Bounce", true, -1},
        {"Decode", true, 1},
        {"Drop In", true, 1},
        {"Explode", true, 0},
        {"Falling Leaves", true, 1},
        {"Jigsaw", true, 1},
        {"Jigsaw Tumble", true, 1},
        {"Ripple", true, 1},
        {"Shake", true, 1},
        {"Simple Write On", true, 1},
        {"Snake", true, 1},
        {"Spin", true, 0},
        {"Spiral In", true, 1},
        {"Tumble In", true, 1},
        {"Write On 1", true, 1},
        {"Write On 2", true, 1},
        {"Write On 3", true, 1},
        {"Zoom In", true, 1},
        {"Zoom Out", true, 0},
        // Its partly clear white bars lie at random across the text's box,
        // and the wide ones (wider than "Hi") mostly cover it two or three
        // deep: a letter under one more or one fewer changes only faintly,
        // so any change of a pixel between frames counts (the letters
        // stand still, the player draws a frame alike each time). Played
        // over and over, a run's weakest sign of drift was about four
        // times the pixels asked for here.
        {"Alpha Bars", true, -1, 24},
        {"Alpha Letters", true, -1},
        {"Bar Slide In", true, -1},
        {"Bar Write On", true, -1},
        {"Blinds", true, -1},
        {"Block", true, -1},
        {"Blur", true, -1},
        {"Blur 2", true, -1},
        {"Blur and Fade", true, -1},
        {"Cartwheel", true, -1},
        {"Clockwise", true, -1},
        {"Cross", true, -1},
        {"Cursor Write On", true, -1},
        {"Displacement", true, -1},
        {"Elastic", true, -1},
        {"Explosion", true, -1},
        {"Fall Forward", true, -1},
        {"Flames", true, -1},
        {"Flicker", true, -1},
        {"Float to Center", true, -1},
        {"Frame", true, -1},
        {"From a Distance", true, -1},
        {"Growing Mask", true, -1},
        {"Light Projection", true, -1},
        {"Line Dissolve", true, -1},
        {"Matrix", true, -1},
        {"Merging Parts", true, -1},
        {"Motions", true, -1},
        {"Mouse Sensitivity", true, -1},
        {"Mouse Trail", true, -1},
        {"Moving Bars", true, -1},
        {"Moving Mask", true, -1},
        {"Multi Fade", true, -1},
        {"Multi Wipe", true, -1},
        {"Opposing Motion", true, -1},
        {"Particles", true, -1},
        {"Punch Wave", true, -1},
        {"Rainbow", true, -1},
        {"Random", true, -1},
        {"Reveal One by One", true, -1},
        {"Ripples", true, -1},
        {"Rising Water", true, -1},
        {"Shapes", true, -1},
        {"Slide In", true, -1},
        {"Sparkles", true, -1},
        {"Starburst", true, -1},
        {"Sweeping Arc", true, -1},
        {"Sweeping Highlight", true, -1},
        {"Ticker Tape", true, -1},
        {"Twirl One by One", true, -1},
        {"Vanish", true, -1},
        {"Write On 4", true, -1},
        // "No effect" moves nothing: the plain text stands in the middle of
        // the stage (centred on its box, where the scripts' letters come to
        // rest a few pixels higher).
        {"No effect", false, -1},
    };
    const size_t from = std::size(cases) * static_cast<size_t>(half) / 2,
                 to = std::size(cases) * static_cast<size_t>(half + 1) / 2;
    CShapeText* pText = OpenTextWith("object_preview_", "Every", {"Motion Scripts"}, {}, {});
    QTemporaryDir played;
    ASSERT_TRUE(played.isValid());
    const std::string out = played.path().toStdString();
    // As the dialog does, the text carries the script while its preview is
    // written.
    const auto preview = [&](int effectId, const std::string& name) {
        SafeFile::Remove(QxPreviewMoviePath());
        std::unique_ptr<CByCharAS> pScript(CByCharAS::Create(effectId));
        EXPECT_TRUE(pScript) << name;
        pText->AddMotionScript(pScript.get());
        m_pDoc->PreviewMotionScriptInBrowser(pScript.get(), 0, 0);
        pText->DetachMotionScripts();
        const qxtest::PreviewMovie movie = qxtest::ReadPreviewMovie(QxPreviewMoviePath());
        EXPECT_EQ(pScript->GetMinPlayerVersion(), movie.version) << name;
        std::filesystem::copy_file(QxPreviewMoviePath().GetString(), out + "/" + name + ".swf");
        return out + "/" + name + ".swf";
    };
    std::vector<std::string> movies;
    // Every shipped script is a row of the table.
    const std::filesystem::path shipped = std::filesystem::path(QX_SOURCE_DIR) / "resources/program";
    size_t found = 0;
    for (const QxTextEffectCard& card : QxTextEffectCards()) {
        CString folder = QxLoadText(card.folderId);
        folder.Replace('\\', '/');
        const std::filesystem::path engines = shipped / folder.GetString();
        if (card.kind != QxCardKind::NoEffect
            && (card.kind != QxCardKind::Catalogue
                || !(std::filesystem::exists(engines / "effect.txt") || std::filesystem::exists(engines / "effect2.txt"))))
            continue;
        const std::string name = card.kind == QxCardKind::NoEffect ? "No effect" : engines.filename().string();
        const auto row = std::find_if(std::begin(cases), std::end(cases),
                                      [&](const Case& c) { return name == c.script; });
        ASSERT_NE(std::end(cases), row) << name << " has no row";
        ++found;
        // The rows of this half, and Shake, whose first frame is the plain
        // text the others are measured against.
        const size_t index = static_cast<size_t>(row - std::begin(cases));
        if ((index >= from && index < to) || std::string("Shake") == row->script)
            movies.push_back(preview(card.effectId, "script" + std::to_string(index)));
    }
    ASSERT_EQ(std::size(cases), found);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
    if (!qxtest::PlaysInThisHalf("the previews of the shipped motion scripts"))
        return;
    ASSERT_EQ("", qxtest::PlayInPlayer(movies, "1,8,20,60", out, true));
    const auto picture = [&](const std::string& movie, int frame) {
        return QImage(QString::fromStdString(out + "/" + movie + "-f" + std::to_string(frame) + ".png"));
    };
    // The plain text: Shake's first frame, its letters standing in their
    // places until the effect's first step.
    const auto shake = std::find_if(std::begin(cases), std::end(cases),
                                    [](const Case& c) { return std::string("Shake") == c.script; });
    const QImage plain = picture("script" + std::to_string(shake - std::begin(cases)), 1);
    ASSERT_GT(DifferingPixels(plain, QImage(plain.size(), plain.format())), kMoved) << "the plain text shows";
    for (size_t i = from; i < to; ++i) {
        SCOPED_TRACE(cases[i].script);
        const std::string movie = "script" + std::to_string(i);
        const QImage first = picture(movie, 1);
        int fromPlain = DifferingPixels(first, plain);
        std::string seen = " frame 1: " + std::to_string(fromPlain) + " from the plain text;";
        bool changed = false;
        for (int f : {8, 20, 60}) {
            const int fromFirst = DifferingPixels(picture(movie, f), first, cases[i].step);
            const int plainAt = DifferingPixels(picture(movie, f), plain);
            seen += " frame " + std::to_string(f) + ": " + std::to_string(fromFirst) + " from the first, " +
                    std::to_string(plainAt) + " from the plain text;";
            changed = changed || fromFirst > kMoved;
            fromPlain = std::max(fromPlain, plainAt);
        }
        const bool moved = changed && fromPlain > kMoved;
        if (cases[i].moves) {
            EXPECT_TRUE(moved) << "pixels that differ," << seen;
        } else {
            EXPECT_FALSE(changed) << "stands still," << seen;
            // All of the text shows: as many pixels off the stage as the
            // plain text has.
            const QImage shown = picture(movie, 60);
            QImage stage(shown.size(), shown.format());
            stage.fill(shown.pixelColor(0, 0));
            const int ink = DifferingPixels(shown, stage), plainInk = DifferingPixels(plain, stage);
            EXPECT_GT(ink, kMoved) << "the text shows";
            EXPECT_NEAR(plainInk, ink, plainInk / 10) << "the whole text";
        }
        if (std::string("Particles") == cases[i].script) {
            // Pixels of the dots, not of the stage, in each of the frames
            // after the first emissions. The dots' sizes and ways are
            // random: in one frame those on the stage can be a few small
            // ones, so each frame needs some and the three together more.
            int dots = 0;
            for (int f : {8, 20, 60}) {
                const QImage shown = picture(movie, f);
                QImage stage(shown.size(), shown.format());
                stage.fill(shown.pixelColor(0, 0));
                const int n = DifferingPixels(shown, stage);
                EXPECT_GT(n, kSame) << "dots at frame " << f;
                dots += n;
            }
            EXPECT_GT(dots, 3 * kMoved) << "dots in the three frames";
        }
        const int last = DifferingPixels(picture(movie, 60), plain);
        if (cases[i].endsPlain == 1)
            EXPECT_LE(last, kSame) << "ends on the plain text";
        else if (cases[i].endsPlain == 0)
            EXPECT_GT(last, kMoved) << "ends elsewhere than on the plain text";
    }
}

TEST_F(ShippedMotionScriptPreviews, TheFirstHalfOfTheShippedScriptsMoveTheLettersOfTheirPreviews)
{
    ExpectRowsMoveTheLetters(0);
}

TEST_F(ShippedMotionScriptPreviewsLater, TheSecondHalfOfTheShippedScriptsMoveTheLettersOfTheirPreviews)
{
    ExpectRowsMoveTheLetters(1);
}

class Effect3dPreviewTest : public qxtest::TextEffectDialogTest<CEffect3dDlg, kEffects3d>
{
public:
    using qxtest::TextEffectDialogTest<CEffect3dDlg, kEffects3d>::RunDialog;
    using qxtest::TextEffectDialogTest<CEffect3dDlg, kEffects3d>::RunFor;
};

// A 3D kind is previewed in a version-6 movie that holds the clip the
// effect's script drew, placed as "test"; the object keeps no 3D effect of
// the preview.
TEST_F(Effect3dPreviewTest, TheObjectPlaysAloneAsTheClipOfItsEffect)
{
    CShapeText* pText = OpenTextWith("object_preview_", "tossing", {"3D Scripts"}, {}, {});
    const Shown shown = PreviewOf<Effect3dPreviewTest, CEffect3dDlg>(*this, "Tossing");
    ExpectObjectAlone(shown, *m_pDoc, 6, "6,0,0,0");
    EXPECT_GE(shown.movie.Count("DefineSprite"), 1);
    EXPECT_EQ(0, pText->Get3dEffectCount());
}

} // namespace
