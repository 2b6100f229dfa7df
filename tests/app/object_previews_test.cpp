// The previews of one object that Effects > Motion Script... and Effects >
// 3D... show while "Preview all" is off: the selected text alone, with the
// chosen effect, written into "~player.swf" as the instance "test" (no
// other object of the key frame), at the player version the effect needs,
// and its page "~test.html" beside it; the object keeps its own effects.
#include "app/PreviewPages.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/WebBrowserCtrl.h"
#include "support/DialogControls.h"
#include "support/PlayerRun.h"
#include "support/PreviewMovie.h"
#include "app/TextEffectDialogFixture.h"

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

// How many pixels of two pictures of one size differ clearly; every pixel
// when a picture is missing or the sizes differ.
constexpr int kSame = 4, kMoved = 20;

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            n += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 90;
        }
    return n;
}

// The motion scripts of the first engine that ship with the program, each
// previewed alone as the dialog previews it (a movie of version 5, whose
// functions have no closures) and played in the independent player, all in
// one run: at some frame after the first the letters stand otherwise than
// at the first and than the plain text; at frame 60 those whose script
// ends on the plain text show it, the others (still turning, or gone) not.
TEST_F(MotionScriptPreviewTest, EveryShippedScriptOfTheFirstEngineMovesTheLettersOfItsPreview)
{
    struct Case
    {
        const char* script;
        // At frame 60: 1 the plain text, 0 not, -1 not checked (Bounce still
        // bounces; the test above sees it come to rest).
        int endsPlain;
    };
    const Case cases[] = {
        {"Bounce", -1},          {"Decode", 1},     {"Drop In", 1},    {"Explode", 0},
        {"Falling Leaves", 1},  {"Jigsaw", 1},     {"Jigsaw Tumble", 1}, {"Ripple", 1},
        {"Shake", 1},           {"Simple Write On", 1}, {"Snake", 1}, {"Spin", 0},
        {"Spiral In", 1},       {"Tumble In", 1},  {"Write On 1", 1}, {"Write On 2", 1},
        {"Write On 3", 1},      {"Zoom In", 1},    {"Zoom Out", 0},
    };
    OpenTextWith("object_preview_", "Every", {"Motion Scripts"}, {}, {});
    QTemporaryDir played;
    ASSERT_TRUE(played.isValid());
    const std::string out = played.path().toStdString();
    const auto preview = [&](int effectId, const std::string& name) {
        SafeFile::Remove(QxPreviewMoviePath());
        std::unique_ptr<CByCharAS> pScript(CByCharAS::Create(effectId));
        EXPECT_TRUE(pScript) << name;
        m_pDoc->PreviewMotionScriptInBrowser(pScript.get(), 0, 0);
        const qxtest::PreviewMovie movie = qxtest::ReadPreviewMovie(QxPreviewMoviePath());
        EXPECT_EQ(5, movie.version) << name;
        std::filesystem::copy_file(QxPreviewMoviePath().GetString(), out + "/" + name + ".swf");
        return out + "/" + name + ".swf";
    };
    std::vector<std::string> movies;
    // Every shipped script of the first engine is a row of the table.
    const std::filesystem::path shipped = std::filesystem::path(QX_SOURCE_DIR) / "resources/program";
    std::vector<std::string> found;
    for (const QxTextEffectCard& card : QxTextEffectCards()) {
        CString folder = QxLoadText(card.folderId);
        folder.Replace('\\', '/');
        if (card.kind != QxCardKind::Catalogue || !std::filesystem::exists(shipped / folder.GetString() / "effect.txt"))
            continue;
        const std::string name = (shipped / folder.GetString()).filename().string();
        found.push_back(name);
        const auto row = std::find_if(std::begin(cases), std::end(cases),
                                      [&](const Case& c) { return name == c.script; });
        ASSERT_NE(std::end(cases), row) << name << " has no row";
        movies.push_back(preview(card.effectId, "script" + std::to_string(row - std::begin(cases))));
    }
    ASSERT_EQ(std::size(cases), found.size());
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
    ASSERT_EQ("", qxtest::PlayInPlayer(movies, "1,3,8,20,60", out, true));
    const auto picture = [&](const std::string& movie, int frame) {
        return QImage(QString::fromStdString(out + "/" + movie + "-f" + std::to_string(frame) + ".png"));
    };
    // The plain text: Shake's first frame, its letters standing in their
    // places until the effect's first step.
    const auto shake = std::find_if(std::begin(cases), std::end(cases),
                                    [](const Case& c) { return std::string("Shake") == c.script; });
    const QImage plain = picture("script" + std::to_string(shake - std::begin(cases)), 1);
    ASSERT_GT(DifferingPixels(plain, QImage(plain.size(), plain.format())), kMoved) << "the plain text shows";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].script);
        const std::string movie = "script" + std::to_string(i);
        const QImage first = picture(movie, 1);
        std::string seen;
        bool moved = false;
        for (int f : {3, 8, 20}) {
            const int fromFirst = DifferingPixels(picture(movie, f), first);
            const int fromPlain = DifferingPixels(picture(movie, f), plain);
            seen += " frame " + std::to_string(f) + ": " + std::to_string(fromFirst) + " from the first, " +
                    std::to_string(fromPlain) + " from the plain text;";
            moved = moved || (fromFirst > kMoved && fromPlain > kMoved);
        }
        EXPECT_TRUE(moved) << "pixels that differ," << seen;
        const int last = DifferingPixels(picture(movie, 60), plain);
        if (cases[i].endsPlain == 1)
            EXPECT_LE(last, kSame) << "ends on the plain text";
        else if (cases[i].endsPlain == 0)
            EXPECT_GT(last, kMoved) << "ends elsewhere than on the plain text";
    }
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
