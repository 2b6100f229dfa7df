// Texts with by-character effects exported through File > Export/Publish
// Movie > As SWF with the engine files shipped beside the program, read
// back with the independent reader: the effect clip's sprites, their frames,
// instance names, labels and scripts; the document stays unmodified.
#include "effects/text/ByCharEffect.h"
#include "preloader_test_support.h"
#include "support/Halves.h"
#include "support/PictureInk.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class TextEffectExport : public preloadertest::MenuExport
{
protected:
    void SetUp() override
    {
        MenuExport::SetUp();
        // The program's engine files beside the program.
        std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Motion Scripts",
                              programFolder / "Motion Scripts", std::filesystem::copy_options::recursive);
        pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        doc->AddFont(pFont);
        MakeKeyFrames({0});
    }
    // A text on the main timeline with the effect.
    CShapeText* AddText(const CString& text, int effectId, float x = 200, float y = 150)
    {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(doc, logFont, pFont, text, 0));
        auto* pText = new CShapeText(text, text, pFont, 40, 0);
        pText->AssignNextLevelIn(movie);
        doc->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
        pText->AddMotionScript(CByCharAS::Create(effectId));
        return pText;
    }
    // The sprite whose frame 1 shows exactly these instance names.
    static std::string SpriteShowing(const swftest::ReaderResult& read, const std::string& names)
    {
        for (const auto& [key, value] : read.values) {
            const std::string tail = ".frame[1].names";
            if (value == names && key.size() > tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0
                && key.rfind("sprite[", 0) == 0)
                return key.substr(0, key.size() - tail.size());
        }
        return std::string();
    }

    CShapeFont* pFont = nullptr;
};

TEST_F(TextEffectExport, HiOnTheLetterEngineIsSevenFramesOfTwoLetterClips)
{
    AddText("Hi", 33118);
    doc->SetModifiedFlag(FALSE);
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().str();
    EXPECT_FALSE(doc->IsModified());
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect_clip_read.py", path);
    ASSERT_EQ(read.status, 0);
    const std::string outer = SpriteShowing(read, "letter0,letter1");
    ASSERT_FALSE(outer.empty());
    EXPECT_EQ(read.Get(outer + ".frames"), "7");
    for (int f = 1; f <= 7; ++f)
        EXPECT_EQ(read.Get(outer + ".frame[" + std::to_string(f) + "].names"), "letter0,letter1") << f;
    EXPECT_EQ(read.Get(outer + ".frame[7].label"), "end");
    EXPECT_NE(read.Get(outer + ".frame[1].strings").find("numChar"), std::string::npos);
    EXPECT_NE(read.Get(outer + ".frame[1].strings").find("doEffect"), std::string::npos);
    // The letter clips: six frames, "end" on the last, the inner clip in each.
    const std::string letter = SpriteShowing(read, "letter");
    ASSERT_FALSE(letter.empty());
    EXPECT_EQ(read.Get(letter + ".frames"), "6");
    EXPECT_EQ(read.Get(letter + ".frame[6].label"), "end");
    EXPECT_NE(read.Get(letter + ".frame[4].strings").find("doEffect"), std::string::npos);
}

TEST_F(TextEffectExport, BlanksOfTheGeneratedEngineTakeANumberButNoClip)
{
    AddText("a b", 842);
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().str();
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect_clip_read.py", path);
    ASSERT_EQ(read.status, 0);
    const std::string main = SpriteShowing(read, "sub1,sub3");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(read.Get(main + ".frames"), "1");
    const std::string outer = SpriteShowing(read, "main");
    ASSERT_FALSE(outer.empty());
    const std::string strings = read.Get(outer + ".frame[1].strings");
    for (const char* name : {"initial_wait", "sub_effect", "main_init", "glow_factor", "onEnterFrame"})
        EXPECT_NE(strings.find(name), std::string::npos) << name;
}

TEST_F(TextEffectExport, AMissingEngineStopsTheExport)
{
    AddText("Hi", 33122);   // no engine file for Bounce is shipped in the scratch folder
    std::filesystem::remove_all(programFolder / "Motion Scripts" / "Bounce");
    const std::string path = ExportThroughMenu();
    EXPECT_TRUE(path.empty());
    std::vector<std::string> shown;
    for (const auto& m : qxtest::Messages().Messages())
        shown.emplace_back(m.text.GetString());
    const std::vector<std::string> expected = {
        "Effect uses undefined motion script engine",
        "There is a problem with the motion scripts. One or more of them is probably missing from the Motion "
        "Scripts folder.",
        "SWF file was not created."};
    EXPECT_EQ(shown, expected);
    // Each export looks for the engines afresh: put back, the engine is
    // found by the next export at once.
    std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Motion Scripts/Bounce",
                          programFolder / "Motion Scripts" / "Bounce");
    qxtest::Messages().Clear();
    EXPECT_FALSE(ExportThroughMenu("again.swf").empty()) << qxtest::Messages().Last().GetString();
}

using qxtest::Ink;
using qxtest::InkOf;

// A text exported once with each effect and played in the independent
// player, with the pictures' ink per "name@frame". The plain text, at rest,
// is played first as "plain". The checked half of a test run exports every
// movie and plays none (the normal half plays them, see support/Halves.h):
// the tests look at the pictures only where they were played.
class TextEffectPlayed : public TextEffectExport
{
protected:
    struct Movie
    {
        const char* name;
        int effectId;   // 0: the plain text
        const char* frames;
        std::function<void(CByCharAS&)> settings = nullptr;   // changes to the effect's defaults
    };
    std::map<std::string, Ink> Play(const std::vector<Movie>& effects)
    {
        const std::string node = QStandardPaths::findExecutable("node").toStdString();
        const std::string chromium = "/usr/bin/chromium";
        std::map<std::string, Ink> ink;
        EXPECT_TRUE(!node.empty() && std::filesystem::exists(chromium)
                    && std::filesystem::exists(std::string(QX_SOURCE_DIR)
                                               + "/tests/player/node_modules/@ruffle-rs/ruffle/ruffle.js"))
            << "the SWF player is not installed; run ./setup to install it";
        if (node.empty())
            return ink;
        CShapeText* pText = AddText("Hey", 33118);
        std::vector<Movie> movies = {{"plain", 0, "1"}};
        movies.insert(movies.end(), effects.begin(), effects.end());
        // The letter-clip effects' outer clip waits a delay in milliseconds
        // between one letter and the next (getTimer): the player's clock
        // follows the frames (--clock frames), so the letters start on the
        // same frames however fast the machine plays them.
        QStringList arguments = {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"),
                                 "--out", QString::fromStdString(scratch.File("played")), "--browser",
                                 QString::fromStdString(chromium), "--clock", "frames"};
        for (const Movie& m : movies) {
            pText->RemoveAllMotionScripts();
            if (m.effectId) {
                CByCharAS* pEffect = CByCharAS::Create(m.effectId);
                if (m.settings)
                    m.settings(*pEffect);
                pText->AddMotionScript(pEffect);
            }
            const std::string path = ExportThroughMenu((std::string(m.name) + ".swf").c_str());
            EXPECT_FALSE(path.empty()) << m.name << ": " << qxtest::Messages().Last().str();
            if (path.empty())
                return ink;
            arguments << "--movie" << QString::fromStdString(path) << "--frames" << m.frames;
        }
        if (!qxtest::PlaysInThisHalf("the text effects' movies"))
            return ink;
        QProcess player;
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.start(QString::fromStdString(node), arguments);
        EXPECT_TRUE(player.waitForStarted(10000)) << "node did not start";
        // Some twenty movies, each played up to frame 150: minutes on a busy
        // machine.
        const bool finished = player.waitForFinished(360000);
        const std::string output = player.readAll().toStdString();
        if (!finished)
            player.kill();
        EXPECT_TRUE(finished) << output;
        EXPECT_EQ(0, player.exitCode()) << output;
        if (!finished || player.exitCode() != 0)
            return ink;
        for (const Movie& m : movies) {
            QFile result(QString::fromStdString(scratch.File(std::string("played/") + m.name + ".json")));
            EXPECT_TRUE(result.open(QIODevice::ReadOnly)) << output;
            const QJsonObject json = QJsonDocument::fromJson(result.readAll()).object();
            EXPECT_TRUE(json["errors"].toArray().isEmpty()) << m.name;
            const QJsonObject frames = json["frames"].toObject();
            for (const QString& frame : frames.keys())
                ink[std::string(m.name) + "@" + frame.toStdString()] = InkOf(frames[frame].toString());
        }
        EXPECT_GT(ink["plain@1"].pixels, 50);
        return ink;
    }
    // Each picture shows the whole plain text in its place.
    static void ExpectPlainText(std::map<std::string, Ink>& ink, const std::vector<std::string>& names)
    {
        const Ink& plain = ink["plain@1"];
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const Ink& at = ink[name];
            EXPECT_NEAR(at.left, plain.left, 2);
            EXPECT_NEAR(at.right, plain.right, 2);
            EXPECT_NEAR(at.pixels, plain.pixels, plain.pixels / 10);
        }
    }
};
// The two halves of the effects play in processes of their own, side by side.
class TextEffectArrivals : public TextEffectPlayed
{
};
class TextEffectLetters : public TextEffectPlayed
{
};
class TextEffectStages : public TextEffectPlayed
{
};

// The effects that bring the text in end on the plain text by frame 90.
TEST_F(TextEffectArrivals, EndOnThePlainText)
{
    const Movie arriving[] = {{"starburst", 848, "90"}, {"twirl2", 863, "90"},      {"reveal", 873, "90"},
                              {"merging", 874, "90"},   {"blur", 907, "90"},        {"arc", 911, "90"},
                              {"cross", 941, "90"},     {"clockwise", 1014, "90"},  {"lines", 982, "90"},
                              {"mask", 877, "90"},      {"growing", 906, "90"},     {"block", 905, "90"},
                              {"light", 875, "90"},     {"ripples", 870, "90"},     {"elastic", 867, "90"},
                              {"flames", 869, "90"},    {"blur2", 932, "90"},       {"displacement", 984, "90"},
                              {"barwrite", 876, "90"},  {"movingbars", 950, "90"},  {"barslide", 951, "90"}};
    std::map<std::string, Ink> ink = Play({std::begin(arriving), std::end(arriving)});
    ASSERT_FALSE(HasFailure());
    if (qxtest::InSanitizerHalf())
        return;
    std::vector<std::string> ended;
    for (const Movie& m : arriving)
        ended.push_back(std::string(m.name) + "@90");
    ExpectPlainText(ink, ended);
}

// At rest on the first frame the letters of an effect stand where the plain
// text stands; then each effect moves them as its name says; the effects
// that take the text away leave nothing, and the letter-clip effects end on
// the plain text.
TEST_F(TextEffectLetters, StartOnTheTextAndMoveAsTheirNamesSay)
{
    // The effects that take the text away, gone by frame 90.
    const Movie leaving[] = {{"explosion", 934, "90"}, {"blurfade", 940, "90"}};
    // The letter-clip effects, ended by frame 150.
    const Movie lettersIn[] = {{"snake", 33125, "150"},   {"shake", 33129, "150"},   {"decode", 33130, "150"},
                               {"ripple", 33143, "150"},  {"simple", 33144, "150"},  {"leaves", 33145, "150"},
                               {"writeon2", 33140, "150"}, {"writeon3", 33141, "150"}, {"tumble", 33146, "150"}};
    std::vector<Movie> movies = {{"spin", 33118, "1,6"}, {"float", 842, "1,8,40"}, {"blinds", 845, "1,40"},
                                 {"random", 864, "40"}};
    movies.insert(movies.end(), std::begin(leaving), std::end(leaving));
    movies.insert(movies.end(), std::begin(lettersIn), std::end(lettersIn));
    std::map<std::string, Ink> ink = Play(movies);
    ASSERT_FALSE(HasFailure());
    if (qxtest::InSanitizerHalf())
        return;

    const Ink& plain = ink["plain@1"];
    for (const char* name : {"spin@1", "float@1"}) {
        SCOPED_TRACE(name);
        const Ink& at = ink[name];
        EXPECT_NEAR(at.left, plain.left, 2);
        EXPECT_NEAR(at.top, plain.top, 2);
        EXPECT_NEAR(at.right, plain.right, 2);
        EXPECT_NEAR(at.bottom, plain.bottom, 2);
        EXPECT_NEAR(at.pixels, plain.pixels, plain.pixels / 10);
    }
    // Spinning letters are narrower than at rest; the same box holds them.
    EXPECT_LT(ink["spin@6"].pixels, plain.pixels * 9 / 10);
    EXPECT_GE(ink["spin@6"].left, plain.left - 2);
    EXPECT_LE(ink["spin@6"].right, plain.right + 2);
    // Floating to the centre one after another: the first letter has left
    // its place and faded while the last still stands; then all are gone.
    const Ink& drifting = ink["float@8"];
    EXPECT_GT(drifting.left, plain.left + 2);
    EXPECT_NEAR(drifting.right, plain.right, 2);
    EXPECT_EQ(ink["float@40"].pixels, 0);
    // Blinds open on the text: nothing shows through the closed slats at
    // first, the whole text once they are open; scattered letters have
    // come together in their places.
    EXPECT_LT(ink["blinds@1"].pixels, plain.pixels / 10);
    for (const Movie& m : leaving)
        EXPECT_EQ(ink[std::string(m.name) + "@90"].pixels, 0) << m.name;
    std::vector<std::string> ended = {"blinds@40", "random@40"};
    for (const Movie& m : lettersIn)
        ended.push_back(std::string(m.name) + "@150");
    ExpectPlainText(ink, ended);
}

// Effects whose letters come and go on their own stages, each shown where
// it stands: the ticker brings the text of a left-to-right language in at
// its box's right edge, first letter first, and without a loop runs it
// through once; Cursor Write On types the letters with the cursor that its
// visibility asks for (none, or one that stays after the last letter);
// Multi-wipe wipes the line in from the left, holds it and wipes it out
// towards the right; Write On with Bar starts with the bar alone; the
// masks grow in the shapes and orders their choices name.
TEST_F(TextEffectStages, EachStageShowsWhatTheEffectSays)
{
    const auto setting = [](const char* var, int value) {
        return [var, value](CByCharAS& e) { e.SetInt(var, value); };
    };
    const auto steadyTyping = [](int visibility) {
        return [visibility](CByCharAS& e) {
            e.SetInt("min_char_delay", 10);
            e.SetInt("max_char_delay", 10);
            e.SetInt("cursor_blink_speed", 0);
            e.SetInt("cursor_visibility", visibility);
        };
    };
    std::map<std::string, Ink> ink = Play({{"ticker", 868, "20,120"},
                                           {"cursor", 944, "15,60", steadyTyping(2)},
                                           {"nocursor", 944, "15,60", steadyTyping(0)},
                                           {"multiwipe", 910, "7,40,61,80"},
                                           {"barwrite", 876, "1"},
                                           {"rectangle", 906, "10", setting("shape", 0)},
                                           {"diamond", 906, "10", setting("shape", 1)},
                                           {"blocksltr", 905, "6", setting("block_order", 4)},
                                           {"blocksrtl", 905, "6", setting("block_order", 5)}});
    ASSERT_FALSE(HasFailure());
    if (qxtest::InSanitizerHalf())
        return;
    const Ink& plain = ink["plain@1"];
    const Ink& entering = ink["ticker@20"];
    EXPECT_GT(entering.pixels, 0);
    EXPECT_GT(entering.left, plain.left + 10);
    EXPECT_EQ(ink["ticker@120"].pixels, 0);
    // Half typed, the last letter is still to come, and the cursor adds its
    // ink to the letters typed so far.
    const Ink& typing = ink["nocursor@15"];
    EXPECT_GT(typing.pixels, 0);
    EXPECT_NEAR(typing.left, plain.left, 2);
    EXPECT_LT(typing.right, plain.right - 5);
    EXPECT_GE(ink["cursor@15"].pixels, typing.pixels + 10);
    // Typed out: the cursor stands after the last letter, or there is none.
    EXPECT_GT(ink["cursor@60"].right, plain.right + 5);
    ExpectPlainText(ink, {"nocursor@60", "multiwipe@40"});
    // Wiping in, the first letter stands beside the wiper; wiping out, the
    // first letters have gone; then the line is gone.
    EXPECT_LT(ink["multiwipe@7"].right, plain.right - 10);
    EXPECT_GT(ink["multiwipe@7"].pixels, 0);
    EXPECT_GT(ink["multiwipe@61"].left, plain.left + 10);
    EXPECT_EQ(ink["multiwipe@80"].pixels, 0);
    EXPECT_LT(ink["barwrite@1"].right, plain.left + 10);
    // Half grown, a diamond mask that covers the text at full size shows
    // more of it than a rectangle; blocks grow in from the side their order
    // names.
    EXPECT_GT(ink["rectangle@10"].pixels, 0);
    EXPECT_GT(ink["diamond@10"].pixels, ink["rectangle@10"].pixels * 6 / 5);
    EXPECT_GT(ink["blocksltr@6"].pixels, 0);
    EXPECT_LT(ink["blocksltr@6"].right, plain.right - 10);
    EXPECT_GT(ink["blocksrtl@6"].pixels, 0);
    EXPECT_GT(ink["blocksrtl@6"].left, plain.left + 10);
}

} // namespace
