// Objects of a version-9 movie given an ActionScript 3 motion script with
// Effects > Motion Script... and exported with File > Export/Publish Movie >
// As SWF: each is placed as a clip of a class of its own, which extends the
// runtime's qx.motion.MotionScript and whose one frame runs the script; the
// clip holds "main__" n, of a class of its own too, which holds a clip per
// letter. Read back with the independent reader, the ABC block verified,
// and played: the letters move.
#include "actions/ScriptActions.h"
#include "app/PreviewPages.h"
#include "app/TopToolBar.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "effects/text/ByCharEffect.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "platform/ShellOpen.h"
#include "preloader_test_support.h"
#include "support/As3Harness.h"
#include "support/DialogControls.h"
#include "support/PictureInk.h"
#include "support/PlayPreference.h"
#include "support/PopupChoice.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/GlobalSelect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kMotionScript = 731;   // Effects > Motion Script...
constexpr UINT kConvertToClip = 33081;   // Objects > Convert to Movie Clip
constexpr UINT kPlayPopup = 496, kPlayInBrowser = 32928;   // the navigation bar's Play > Play in Web Browser
constexpr int kSpin = 33118;             // the by-character effect Spin

class AS3MotionScriptExport : public preloadertest::MenuExport
{
protected:
    void SetUp() override
    {
        MenuExport::SetUp();
        // The shipped motion scripts and the runtime's classes.
        source = std::make_unique<swftest::SourceProgramFolder>();
        doc->m_nSwfVersion = 9;
        pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        doc->AddFont(pFont);
        MakeKeyFrames({0});
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        source.reset();
    }

    // A dark text of the first key frame of the timeline (the main
    // timeline's when none is given) under the instance name.
    CTextByFrame* AddText(const char* name, const CString& text, float x, float y, CZivMovie* pInto = nullptr)
    {
        CZivMovie* pTimeline = pInto ? pInto : movie;
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(doc, logFont, pFont, text, 0));
        auto* pText = new CShapeText(name, text, pFont, 40, 0);
        pText->SetName(name);
        pText->AssignNextLevelIn(pTimeline);
        pTimeline->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(pTimeline->GetKeyFrame(0)->AddShape(pShape));
        return pShape;
    }

    // Selects the object and gives it the motion script of the title in the
    // Motion Script dialog, of the family given; the dialog's list, as
    // shown.
    std::vector<CString> GiveMotionScript(ShapeByFrame* pShape, const char* title,
                                          const char* family = "Action script 3 based")
    {
        CMainFrame* pFrame = window.Frame();
        CGlobalUnselectShapes(pFrame).Execute();
        CGlobalSelectShape(pFrame, pShape).Execute();
        pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
        std::vector<CString> entries;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() != CMotionScriptDlg::IDD)
                return;
            qxtest::Choose(d, CMotionScriptDlg::IDC_FAMILY, family);
            qxtest::PumpEvents();
            entries = qxtest::ListEntries(d, CMotionScriptDlg::IDC_LIST);
            qxtest::ChooseListEntry(d, CMotionScriptDlg::IDC_LIST, title);
            qxtest::PumpEvents();
            qxtest::Click(d, IDOK);
        });
        EXPECT_TRUE(window.ChooseMenu(kMotionScript));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(1, pShape->GetParentShape()->GetMotionScriptCount()) << title;
        return entries;
    }

    std::unique_ptr<swftest::SourceProgramFolder> source;
    CShapeFont* pFont = nullptr;
};

// The player's own run: it takes seconds.
class AS3MotionScriptPlayed : public AS3MotionScriptExport
{
};

// The SymbolClass pairs, class name to id.
std::map<std::string, std::string> ClassIds(const swftest::ReaderResult& read)
{
    std::map<std::string, std::string> ids;
    for (int i = 0;; ++i) {
        const std::string entry = read.Get("symbol." + std::to_string(i));
        if (entry == "<none>")
            break;
        const size_t colon = entry.find(':');
        ids[entry.substr(colon + 1)] = entry.substr(0, colon);
    }
    return ids;
}

// The main timeline's placements, instance name to id.
std::map<std::string, std::string> Placements(const swftest::ReaderResult& read)
{
    std::map<std::string, std::string> placed;
    for (int i = 0;; ++i) {
        const std::string place = read.Get("place." + std::to_string(i));
        if (place == "<none>")
            break;
        // TAG:DEPTH:ID:NAME
        const size_t third = place.find(':', place.find(':') + 1);
        const size_t fourth = place.find(':', third + 1);
        placed[place.substr(fourth + 1)] = place.substr(third + 1, fourth - third - 1);
    }
    return placed;
}

// The movie read by the independent reader, which must find no fault in it.
swftest::ReaderResult ReadAS3Movie(const std::string& path)
{
    swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
    EXPECT_EQ(0, read.status) << path;
    EXPECT_EQ("<none>", read.Get("fault.0")) << path;
    return read;
}

// Two objects: a text whose name cleans to myclip1 and one whose name
// begins with a digit, placed as "mscrpt_" and its index. Each gets its
// classes, numbered in object order, linked to the sprites that show them;
// the export leaves the project as it was.
TEST_F(AS3MotionScriptExport, EachObjectIsAClipOfItsOwnClassHoldingItsLetters)
{
    CTextByFrame* pHi = AddText("my.clip-1", "Hi", 150, 100);
    CTextByFrame* pSecond = AddText("2nd", "A B", 150, 250);
    const std::vector<CString> entries = GiveMotionScript(pHi, "drop_in");
    GiveMotionScript(pSecond, "spin");
    EXPECT_EQ(9u, entries.size());
    doc->SetModifiedFlag(FALSE);

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().GetString();
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(2, movie->GetShapeParentCount());
    CString name;
    pHi->GetParentShape()->GetName(name);
    EXPECT_STREQ("my.clip-1", name);

    const swftest::ReaderResult as3 = ReadAS3Movie(path);
    ASSERT_EQ(0, as3.status);
    std::map<std::string, std::string> ids = ClassIds(as3);
    for (const char* cls : {"qx.instances.__MotionScript0", "qx.instances.main__0", "qx.instances.__MotionScript1",
                            "qx.instances.main__1"})
        ASSERT_TRUE(ids.count(cls)) << cls;
    // The main timeline places each object as its class's clip.
    std::map<std::string, std::string> placed = Placements(as3);
    const std::string second = "mscrpt_" + std::to_string(movie->FindShapeParent(pSecond->GetParentShape()));
    EXPECT_EQ(placed["myclip1"], ids["qx.instances.__MotionScript0"]);
    EXPECT_EQ(placed[second], ids["qx.instances.__MotionScript1"]);

    // Each class's sprite shows its main clip, which shows the letters
    // (none for the blank).
    const swftest::ReaderResult clips = swftest::ReadWithReaderScript("effect_clip_read.py", path);
    ASSERT_EQ(0, clips.status);
    const auto names = [&](const std::string& cls) {
        return clips.Get("sprite[" + ids[cls] + "].frame[1].names");
    };
    EXPECT_EQ("main__0", names("qx.instances.__MotionScript0"));
    EXPECT_EQ("sub__0_1,sub__0_2", names("qx.instances.main__0"));
    EXPECT_EQ("main__1", names("qx.instances.__MotionScript1"));
    EXPECT_EQ("sub__1_1,sub__1_3", names("qx.instances.main__1"));
    EXPECT_EQ("", as3test::VerifyAbc(path));
}

// A text with a by-character effect, whose engine is ActionScript 1/2,
// plays in a version-8 file of its own, ms_0.swf in the export's temporary
// folder, held as the bytes of qx.swfbytes.ms_0_swf and loaded by an
// instance of qx.swfinstances.ms_0_mc placed under the text's name. The
// file shows the effect's clip of two letters.
TEST_F(AS3MotionScriptExport, AByCharacterEffectTravelsAsAFileOfItsOwn)
{
    CTextByFrame* pHi = AddText("greeting", "Hi", 150, 100);
    GiveMotionScript(pHi, "Spin", "Action script 1 based");
    const std::string file = std::string(doc->GetExportTemporaryFolder().GetString()) + "ms_0.swf";
    std::filesystem::remove(file);
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().GetString();
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

    const swftest::ReaderResult as3 = ReadAS3Movie(path);
    ASSERT_EQ(0, as3.status);
    std::map<std::string, std::string> ids = ClassIds(as3);
    ASSERT_TRUE(ids.count("qx.swfinstances.ms_0_mc"));
    EXPECT_TRUE(ids.count("qx.swfbytes.ms_0_swf"));
    EXPECT_EQ(Placements(as3)["greeting"], ids["qx.swfinstances.ms_0_mc"]);
    EXPECT_EQ("", as3test::VerifyAbc(path));

    ASSERT_TRUE(std::filesystem::exists(file));
    const swftest::ReaderResult own = swftest::ReadWithReaderScript("as3_movie_read.py", file);
    ASSERT_EQ(0, own.status);
    EXPECT_EQ("8", own.Get("version"));
    const swftest::ReaderResult clips = swftest::ReadWithReaderScript("effect_clip_read.py", file);
    ASSERT_EQ(0, clips.status);
    bool bLetters = false;
    for (const auto& [key, value] : clips.values)
        bLetters = bLetters || value == "letter0,letter1";
    EXPECT_TRUE(bLetters);
}

// With "Export images and sounds at beginning of swf" the assets come
// first; the clips of an ActionScript 3 motion script and the loader of a
// by-character effect are still defined before the frames place them, in
// the movie and in the effect's own file.
TEST_F(AS3MotionScriptExport, BothKindsTravelWhenAssetsComeFirst)
{
    doc->m_bLoadDefinitionsFirst = 1;
    CTextByFrame* pHi = AddText("hi", "Hi", 150, 100);
    CTextByFrame* pHo = AddText("ho", "Ho", 150, 250);
    GiveMotionScript(pHi, "drop_in");
    GiveMotionScript(pHo, "Spin", "Action script 1 based");
    const std::string file = std::string(doc->GetExportTemporaryFolder().GetString()) + "ms_0.swf";
    std::filesystem::remove(file);
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().GetString();
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

    const swftest::ReaderResult as3 = ReadAS3Movie(path);
    ASSERT_EQ(0, as3.status);
    std::map<std::string, std::string> ids = ClassIds(as3);
    std::map<std::string, std::string> placed = Placements(as3);
    EXPECT_EQ(placed["hi"], ids["qx.instances.__MotionScript0"]);
    EXPECT_EQ(placed["ho"], ids["qx.swfinstances.ms_0_mc"]);
    EXPECT_TRUE(ids.count("qx.swfbytes.ms_0_swf"));
    EXPECT_EQ("", as3test::VerifyAbc(path));
    const swftest::ReaderResult own = ReadAS3Movie(file);
    ASSERT_EQ(0, own.status);
}

// Played, the letters of a dropping text come from above and end where the
// text stands in the movie without its script.
TEST_F(AS3MotionScriptPlayed, TheLettersMoveIntoPlace)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (" << missing << "); run ./setup";
    CTextByFrame* pHi = AddText("hi", "Hi", 200, 150);
    const std::string plain = ExportThroughMenu("plain.swf");
    ASSERT_FALSE(plain.empty()) << qxtest::Messages().Last().GetString();
    GiveMotionScript(pHi, "drop_in");
    const std::string dropping = ExportThroughMenu("dropping.swf");
    ASSERT_FALSE(dropping.empty()) << qxtest::Messages().Last().GetString();

    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMoviesPicturing({plain, dropping}, scratch.File("played"), failure, "1,8,40");
    ASSERT_EQ(2u, played.size()) << failure;
    for (const as3test::Played& p : played)
        EXPECT_EQ("", p.errors);
    const qxtest::Ink rest = qxtest::InkOf(QString::fromStdString(played[0].pictures.at(1)));
    const qxtest::Ink falling = qxtest::InkOf(QString::fromStdString(played[1].pictures.at(8)));
    const qxtest::Ink landed = qxtest::InkOf(QString::fromStdString(played[1].pictures.at(40)));
    ASSERT_GT(rest.pixels, 50);
    // On its way down the first letter is well above its place.
    EXPECT_GT(falling.pixels, 0);
    EXPECT_LT(falling.top, rest.top - 20);
    // Landed, the text is where the plain movie shows it.
    EXPECT_NEAR(landed.left, rest.left, 2);
    EXPECT_NEAR(landed.top, rest.top, 2);
    EXPECT_NEAR(landed.right, rest.right, 2);
    EXPECT_NEAR(landed.bottom, rest.bottom, 2);
    EXPECT_NEAR(landed.pixels, rest.pixels, rest.pixels / 10);
}

// Played, a text with a by-character effect shows in the version-9 movie
// frame by frame as in the same movie published at version 8, where the
// effect is the movie's own, and where the text stands without it: the file
// it travels in is loaded where the text stands and plays with the movie.
TEST_F(AS3MotionScriptPlayed, AByCharacterEffectPlaysAsInAVersion8Movie)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (" << missing << "); run ./setup";
    CTextByFrame* pHi = AddText("greeting", "Hi", 200, 150);
    const std::string plain = ExportThroughMenu("plain.swf");
    GiveMotionScript(pHi, "Spin", "Action script 1 based");
    const std::string loaded = ExportThroughMenu("loaded.swf");
    ASSERT_FALSE(loaded.empty()) << qxtest::Messages().Last().GetString();
    doc->m_nSwfVersion = 8;
    const std::string own = ExportThroughMenu("own.swf");
    ASSERT_FALSE(own.empty()) << qxtest::Messages().Last().GetString();

    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMoviesPicturing({own, loaded, plain}, scratch.File("played"), failure, "1,4,6,8");
    ASSERT_EQ(3u, played.size()) << failure;
    for (const as3test::Played& p : played)
        EXPECT_EQ("", p.errors);
    const qxtest::Ink rest = qxtest::InkOf(QString::fromStdString(played[2].pictures.at(1)));
    ASSERT_GT(rest.pixels, 50);
    int fewest = rest.pixels;
    for (int f : {1, 4, 6, 8}) {
        SCOPED_TRACE(f);
        const qxtest::Ink a = qxtest::InkOf(QString::fromStdString(played[0].pictures.at(f)));
        const qxtest::Ink b = qxtest::InkOf(QString::fromStdString(played[1].pictures.at(f)));
        EXPECT_NEAR(b.left, a.left, 1);
        EXPECT_NEAR(b.top, a.top, 1);
        EXPECT_NEAR(b.right, a.right, 1);
        EXPECT_NEAR(b.bottom, a.bottom, 1);
        EXPECT_NEAR(b.pixels, a.pixels, a.pixels / 10 + 2);
        fewest = std::min(fewest, b.pixels);
    }
    // The letters turn: edge on, they show far less ink than at rest, about
    // whose place they turn.
    EXPECT_LT(fewest, rest.pixels / 2);
    const qxtest::Ink first = qxtest::InkOf(QString::fromStdString(played[1].pictures.at(1)));
    EXPECT_NEAR(first.left, rest.left, 2);
    EXPECT_NEAR(first.top, rest.top, 2);
    EXPECT_NEAR(first.bottom, rest.bottom, 2);
}

// The player's runs of a clip shown alone and of a library clip, apart.
class AS3ClipAlonePlayed : public AS3MotionScriptExport
{
};
class AS3LibraryClipEffectPlayed : public AS3MotionScriptExport
{
};

// Play in Web Browser on a clip whose texts carry an ActionScript 3 motion
// script and a by-character effect: the clip alone holds the classes of
// the motion script's clips and the file of the effect with its loader, and
// played, both texts move.
TEST_F(AS3ClipAlonePlayed, PlaysItsObjectsMotionScripts)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (" << missing << "); run ./setup";
    std::vector<std::string> opened;
    QxSetShellOpenResponder([&opened](const CString& path) {
        opened.push_back(path.GetString());
        return 42;
    });
    const qxtest::DesktopBrowserChosen desktop;
    CTextByFrame* pHi = AddText("hi", "Hi", 150, 150);
    CTextByFrame* pHo = AddText("ho", "Ho", 400, 150);
    GiveMotionScript(pHi, "drop_in");
    GiveMotionScript(pHo, "Spin", "Action script 1 based");
    CMainFrame* pFrame = window.Frame();
    CGlobalUnselectShapes(pFrame).Execute();
    CGlobalSelectShape(pFrame, pHi).Execute();
    CGlobalSelectShape(pFrame, pHo).Execute();
    pFrame->UpdateSelectionState();
    qxtest::PumpEvents();
    ASSERT_TRUE(window.ChooseMenu(kConvertToClip));
    ASSERT_EQ(1, movie->GetKeyFrame(0)->GetShapeCount()) << qxtest::Messages().Last().GetString();
    ASSERT_EQ(1, movie->GetKeyFrame(0)->GetShapeCount());
    CShapeParent* pClip = movie->GetKeyFrame(0)->GetShape(0)->GetParentShape();
    ASSERT_NE(nullptr, pClip->GetClipMovie());
    ASSERT_EQ(2, pClip->GetClipMovie()->GetKeyFrame(0)->GetShapeCount());

    const std::string path = QxPreviewMoviePath().GetString();
    std::filesystem::remove(path);
    CCurrentMovieSaver saver(doc);
    saver.SetMovie(pClip->GetClipHolder());
    QAction* pPlay = qxtest::FindBarButton(pFrame->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pPlay);
    EXPECT_TRUE(qxtest::ChooseInPopup(pPlay, kPlayInBrowser).bChosen);
    saver.Restore();
    QxSetShellOpenResponder(nullptr);
    ASSERT_EQ(std::vector<std::string>{QxPreviewPageAddress(QxPreviewPagePath()).GetString()}, opened);
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

    const swftest::ReaderResult read = ReadAS3Movie(path);
    ASSERT_EQ(0, read.status);
    std::map<std::string, std::string> ids = ClassIds(read);
    for (const char* cls : {"qx.instances.__MotionScript0", "qx.instances.main__0", "qx.swfinstances.ms_0_mc",
                            "qx.swfbytes.ms_0_swf"})
        EXPECT_TRUE(ids.count(cls)) << cls;
    EXPECT_EQ("", as3test::VerifyAbc(path));

    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMoviesPicturing({path}, scratch.File("played"), failure, "1,6,8,40");
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ("", played[0].errors);
    // The dropping text on the left half of the stage, the turning one on
    // the right.
    const auto half = [&](int f, bool bLeft) {
        const QImage picture(QString::fromStdString(played[0].pictures.at(f)));
        const int w = picture.width() / 2;
        return qxtest::InkOf(picture.copy(bLeft ? 0 : w, 0, w, picture.height()));
    };
    const qxtest::Ink falling = half(8, true), landed = half(40, true);
    ASSERT_GT(landed.pixels, 50);
    EXPECT_GT(falling.pixels, 0);
    EXPECT_LT(falling.top, landed.top - 20);
    int most = 0, fewest = 1 << 30;
    for (int f : {1, 6, 8, 40}) {
        const qxtest::Ink turning = half(f, false);
        most = std::max(most, turning.pixels);
        fewest = std::min(fewest, turning.pixels);
    }
    EXPECT_GT(most, 50);
    EXPECT_LT(fewest, most / 2);
}

// An exported library clip of a class of its own that no frame places,
// whose text carries a by-character effect: its file travels too, the
// clip's sprite places the effect's loader, and a clip the main timeline's
// script makes of the class plays the effect.
TEST_F(AS3LibraryClipEffectPlayed, AByCharacterEffectOfAClipNothingPlacesTravels)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (" << missing << "); run ./setup";
    auto* pBanner = new CZivMovie;
    pBanner->SetDocument(doc);
    pBanner->m_bMainMovie = 0;
    pBanner->SetClassNames("Banner", "", 0, TRUE);
    pBanner->AppendNewKeyFrame();
    ASSERT_TRUE(doc->AddLibMovieClip(pBanner));
    CTextByFrame* pHo = AddText("ho", "Ho", 0, 0, pBanner);
    pHo->GetParentShape()->AddMotionScript(CByCharAS::Create(kSpin));
    movie->GetKeyFrame(0)->AddAction(
        new CActionScripting("var banner:Banner = new Banner();\r\nbanner.x = 200;\r\nbanner.y = 150;\r\n"
                             "addChild(banner);\r\n"));
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().GetString();
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

    const swftest::ReaderResult read = ReadAS3Movie(path);
    ASSERT_EQ(0, read.status);
    std::map<std::string, std::string> ids = ClassIds(read);
    for (const char* cls : {"Banner", "qx.swfinstances.ms_0_mc", "qx.swfbytes.ms_0_swf"})
        ASSERT_TRUE(ids.count(cls)) << cls;
    EXPECT_EQ("", as3test::VerifyAbc(path));
    const swftest::ReaderResult clips = swftest::ReadWithReaderScript("effect_clip_read.py", path);
    ASSERT_EQ(0, clips.status);
    EXPECT_EQ("ho", clips.Get("sprite[" + ids["Banner"] + "].frame[1].names"));

    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMoviesPicturing({path}, scratch.File("played"), failure, "1,4,6,8");
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ("", played[0].errors);
    int most = 0, fewest = 1 << 30;
    for (int f : {1, 4, 6, 8}) {
        const qxtest::Ink ink = qxtest::InkOf(QString::fromStdString(played[0].pictures.at(f)));
        most = std::max(most, ink.pixels);
        fewest = std::min(fewest, ink.pixels);
    }
    EXPECT_GT(most, 50);
    EXPECT_LT(fewest, most / 2);
}

// The player's run of every shipped script, apart from the other.
class AS3MotionScriptsShipped : public AS3MotionScriptExport
{
};

// Whichever of the shipped scripts the text is given, it moves: on the
// third or sixth frame its letters are not where the plain text's are.
TEST_F(AS3MotionScriptsShipped, EveryScriptMovesTheText)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (" << missing << "); run ./setup";
    const char* const scripts[] = {"bounce", "drop_in", "float_to_center", "punch_wave",
                                   "spin",   "twirl_one_by_one", "vanish", "zoom_in"};
    CTextByFrame* pHi = AddText("hi", "Hi", 200, 150);
    std::vector<std::string> movies = {ExportThroughMenu("plain.swf")};
    for (const char* script : scripts) {
        GiveMotionScript(pHi, script);
        movies.push_back(ExportThroughMenu((std::string(script) + ".swf").c_str()));
        ASSERT_FALSE(movies.back().empty()) << script << ": " << qxtest::Messages().Last().GetString();
    }
    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMoviesPicturing(movies, scratch.File("played"), failure, "3,6");
    ASSERT_EQ(movies.size(), played.size()) << failure;
    const qxtest::Ink rest = qxtest::InkOf(QString::fromStdString(played[0].pictures.at(6)));
    ASSERT_GT(rest.pixels, 50);
    const auto isAtRest = [&rest](const qxtest::Ink& ink) {
        return std::abs(ink.left - rest.left) <= 2 && std::abs(ink.top - rest.top) <= 2
               && std::abs(ink.right - rest.right) <= 2 && std::abs(ink.bottom - rest.bottom) <= 2
               && std::abs(ink.pixels - rest.pixels) <= rest.pixels / 10;
    };
    for (size_t i = 1; i < played.size(); ++i) {
        SCOPED_TRACE(scripts[i - 1]);
        EXPECT_EQ("", played[i].errors);
        const qxtest::Ink third = qxtest::InkOf(QString::fromStdString(played[i].pictures.at(3)));
        const qxtest::Ink sixth = qxtest::InkOf(QString::fromStdString(played[i].pictures.at(6)));
        EXPECT_FALSE(isAtRest(third) && isAtRest(sixth));
    }
}

} // namespace
