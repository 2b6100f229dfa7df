// The ready-made clips of the components project (written from the scripts
// in resources/components/zc8), attached by version-8 components, exported
// through File > Export and played: each clip takes the settings its clip
// events give it, draws at the placed size and calls the component's
// handler when used.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/ComponentsProjectFile.h"
#include "components/ContentPage.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/ScrollPane.h"
#include "components/SimpleComponents.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/As3TestRun.h"
#include "support/ComponentFixtures.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SlideWipes.h"
#include "import/ShapeBitmap.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/bitmap_tags_support.h"
#include "swf/swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cmath>
#include <cstdio>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace component_clips_play_test {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwfCommand = 4000;

class ComponentClipsPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        // The project as the build writes it.
        projectPath = scratch.File("zc8.ziv");
        {
            CZivDoc source;
            QxSetDocument(&source);
            ASSERT_TRUE(source.OnNewDocument());
            source.DeleteSamples();
            CString error;
            ASSERT_TRUE(QxAddComponentsProjectClips(source, QX_SOURCE_DIR "/resources/components/zc8", error))
                << error.GetString();
            ASSERT_EQ(source.OnSave(projectPath.c_str(), 0), 1);
            QxSetDocument(nullptr);
        }
        QxSetDocument(doc);
        library = std::make_unique<qxtest::ComponentLibraryFolder>(scratch.File("program"));
    }
    void TearDown() override { library.reset(); }

public:
    // The kind placed in the first key frame, attached to its ready-made
    // clip.
    template <class Kind, class ByFrame>
    Kind* Place(const char* name, float w, float h)
    {
        Kind* pComponent = qxtest::PlaceComponent<Kind, ByFrame>(*doc, name, 120, 100, w, h);
        EXPECT_TRUE(pComponent->IsVersion8()) << name;
        return pComponent;
    }

    // Exports the movie through the menu into the scratch folder; a
    // message fails the test. The file's path.
    std::string ExportWithoutMessages(const char* file)
    {
        const std::string path = scratch.File(file);
        Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwfCommand));
        EXPECT_TRUE(fs::exists(path)) << Messages().Last().str();
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        return path;
    }

    CZivDoc* doc = nullptr;
    // The folder the movies are written to.
    std::string Folder() { return fs::path(scratch.File("x")).parent_path().string(); }

    // A new version-8 movie that has the components project's clips.
    void NewMovie()
    {
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 8;
        ASSERT_EQ(doc->OpenComponentsProject(projectPath.c_str()), 1);
    }
    // The movie exported through File > Export/Publish Movie > As SWF to the
    // scratch file of the name; empty when no file came. The messages shown
    // stay in Messages().
    std::string ExportThroughMenu(const std::string& name)
    {
        const std::string path = scratch.File(name);
        Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwfCommand));
        return fs::exists(path) ? path : std::string();
    }

protected:
    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
    std::string projectPath;
    std::unique_ptr<qxtest::ComponentLibraryFolder> library;
};

// The bitmaps of a file read by the independent reader (id -> tag) and
// the names ExportAssets gives (name -> id).
void ReadBitmapsAndNames(const swftest::ReaderResult& read, std::map<std::string, std::string>& bitmaps,
                         std::map<std::string, std::string>& names)
{
    for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (read.Get(tag).rfind("DefineBitsLossless", 0) == 0 || read.Get(tag).rfind("DefineBitsJPEG", 0) == 0)
            bitmaps[read.Get(tag + ".DefinedId")] = read.Get(tag);
        if (read.Get(tag) == "ExportAssets")
            for (int k = 0; read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag") != "<none>"; ++k)
                names[read.Get(tag + ".Assets[" + std::to_string(k) + "].Name")] =
                    read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag");
    }
}

struct ClipCase
{
    const char* name;
    std::function<CShapeComponent*(ComponentClipsPlay&)> place;
    const char* handler;   // the component's handler script
    const char* checks;    // run on the next frame, when the clip has loaded
    const char* trace;
};

TEST_F(ComponentClipsPlay, EachClipAnswersItsClipEvents)
{
    const ClipCase cases[] = {
        {"button",
         [](ComponentClipsPlay& t) {
             auto* p = t.Place<CShapePushButton, CPushButtonByFrame>("ok", 90, 24);
             p->SetText("Go \"on\"");
             return p;
         },
         "trace(\"clicked \" + this.getLabel());\r\n",
         "trace(ok.getLabel() + \"|\" + ok.width + \"x\" + ok.height + \"|\" + Math.round(ok._width));\n"
         "ok.onRelease();\n",
         "Go \"on\"|90x24|91\nclicked Go \"on\"\n"},
        {"slider",
         [](ComponentClipsPlay& t) {
             auto* p = t.Place<CShapeSlider, CSliderByFrame>("level", 80, 20);
             p->SetMinimum(5);
             p->SetMaximum(25);
             p->SetPosition(10);
             return p;
         },
         "trace(\"moved \" + v);\r\n",
         "trace(level.getValue() + \"|\" + level.length + \"|\" + level.horizontal + \"|\" + level.thumb_mc._x);\n"
         "level.moveThumbTo(35);\n"
         "level.moveThumbTo(500);\n"
         "trace(level.getValue());\n",
         "10|80|1|18\nmoved 15\nmoved 25\n25\n"},
        {"list box",
         [](ComponentClipsPlay& t) {
             auto* p = t.Place<CShapeListBox, CListBoxByFrame>("fruit", 100, 60);
             p->AddParameter(qxtest::Item("Apple", "a"));
             p->AddParameter(qxtest::Item("Pear", "p"));
             p->AddParameter(qxtest::Item("Plum", "3"));
             p->AddParameter(qxtest::Item("Fig", "f"));
             return p;
         },
         "trace(\"chose \" + v);\r\n",
         "trace(fruit.getLength() + \"|\" + fruit.boxStyle + \"|\" + fruit.rowCount() + \"|\" + fruit.getValue());\n"
         "fruit.clickRow(1);\n"
         "fruit.down_mc.onRelease();\n"
         "fruit.clickRow(2);\n"
         "trace(fruit.top + \"|\" + fruit.getSelectedItem().label + \"|\" + fruit.rows_mc.row2_txt.text);\n",
         "4|1|3|undefined\nchose p\nchose f\n1|Fig|Fig\n"},
        {"combo box",
         [](ComponentClipsPlay& t) {
             auto* p = t.Place<CShapeComboBox, CComboBoxByFrame>("town", 120, 22);
             p->AddParameter(qxtest::Item("Oslo", "o"));
             p->AddParameter(qxtest::Item("Rome", "r"));
             return p;
         },
         "trace(\"chose \" + v);\r\n",
         "trace(town.getValue() + \"|\" + town.boxStyle + \"|\" + town.label_txt.text);\n"
         "town.face_mc.onRelease();\n"
         "trace(town.opened + \"|\" + town.rows_mc._visible + \"|\" + town.rows_mc._y);\n"
         "town.clickRow(1);\n"
         "trace(town.opened + \"|\" + town.label_txt.text);\n",
         "o|0|Oslo\ntrue|true|22\nchose r\nfalse|Rome\n"},
        {"content pane",
         [](ComponentClipsPlay& t) {
             auto* p = t.Place<CShapeScrollPane, CScrollPaneByFrame>("pane", 160, 120);
             auto* pPage = new CContentPage;
             pPage->m_strContent = "Hello \"pane\"\r\nsecond line";
             p->AddPage(pPage);
             return p;
         },
         "",
         "trace(pane.text_txt.text.split(\"\\r\").join(\"\\n\").split(\"\\n\").join(\"/\") + \"|\" + pane.getPageCount() + \"|\" + "
         "pane.contentType + \"|\" + pane.width + \"x\" + pane.height + \"|\" + pane.buttons_mc.page0_mc);\n",
         "Hello \"pane\"/second line|1|0|160x120|undefined\n"},
        {"content pane of pages",
         [](ComponentClipsPlay& t) {
             // A library clip scripts reach by its linkage name.
             CZivMovie* pStar = qxtest::AddReadyMadeComponentClip(*t.doc, "Star");
             pStar->m_bComponentMovie = 0;
             auto* p = t.Place<CShapeScrollPane, CScrollPaneByFrame>("pages", 200, 150);
             auto* pFirst = new CContentPage;
             pFirst->m_nContentType = kContentHtml;
             pFirst->m_strContent = "<b>first</b>";
             pFirst->m_bApplyTransition = 0;
             auto* pSecond = new CContentPage;
             pSecond->m_nContentType = kContentClip;
             pSecond->m_strContent = "Star";
             pSecond->m_nTransition = 0;
             pSecond->m_fDuration = 1.0f;
             p->AddPage(pFirst);
             p->AddPage(pSecond);
             return p;
         },
         "",
         "trace(pages.getPageCount() + \"|\" + pages.getPage() + \"|\" + pages.text_txt.text + \"|\" + "
         "pages.text_txt._visible);\n"
         "pages.buttons_mc.page1_mc.onRelease();\n"
         "trace(pages.getPage() + \"|\" + pages.contentType + \"|\" + (pages.content_mc.symbol_mc != undefined) + "
         "\"|\" + pages.text_txt._visible + \"|\" + pages.content_mc._alpha);\n",
         "2|1|first|true\n2|5|true|false|0\n"},
        {"media player",
         [](ComponentClipsPlay& t) {
             auto* p = t.Place<CShapeMediaPlayer, CMediaPlayerByFrame>("player", 300, 200);
             p->m_bStartPaused = 1;
             t.doc->m_strProjectFolder = CString(t.Folder().c_str()) + "/";
             fs::copy_file(QX_SOURCE_DIR "/tests/data/model/paint_rectangle.png", fs::path(t.Folder()) / "sea.png",
                           fs::copy_options::overwrite_existing);
             for (const char* file : {"sea.png", "tone.mp3"}) {
                 auto* pItem = new CPlayerItem;
                 pItem->m_strFile = file;
                 pItem->m_strLabel = *file == 's' ? "The 'sea'" : "Tone";
                 pItem->m_bFrequencyData = 1;
                 p->AddItem(pItem);
             }
             return p;
         },
         "",
         "trace(player.getItemCount() + \"|\" + player.getStatus() + \"|\" + player.width + \"x\" + player.height + "
         "\"|\" + player.prefix + \"|\" + player.kindOf(0) + \"|\" + player.kindOf(1) + \"|\" + player.fileOf(1) + "
         "\"|\" + player.rows_mc.row0_mc.label_txt.text);\n"
         "player.bar_mc.play_mc.onRelease();\n"
         "trace(player.getStatus() + \"|\" + player.getCurrentIndex() + \"|\" + player.playing);\n"
         "player.pause();\n"
         "trace(player.getStatus() + \"|\" + player.playing + \"|\" + player.bar_mc.title_txt.text);\n",
         "2|ready|300x200|vAruvar_|still|audio|tone.mp3|The 'sea'\nloading|0|true\npaused|false|The 'sea'\n"},
    };

    std::vector<std::string> movies;
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 8;
        ASSERT_EQ(doc->OpenComponentsProject(projectPath.c_str()), 1);
        CShapeComponent* pComponent = c.place(*this);
        if (*c.handler)
            pComponent->AddAction(new CComponentActionScripting(c.handler));
        doc->GetKeyFrame(0)->AddAction(new CActionScripting(
            CString("stop();\nonEnterFrame = function() {\ndelete onEnterFrame;\n") + c.checks + "};\n"));
        const std::string path = scratch.File(std::string("clip ") + c.name + ".swf");
        Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        ASSERT_TRUE(window.ChooseMenu(kExportSwfCommand));
        ASSERT_TRUE(fs::exists(path)) << Messages().Last().str();
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        movies.push_back(path);
    }

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure, 4);
    ASSERT_EQ("", failure);
    ASSERT_EQ(std::size(cases), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ("", played[i].errors) << cases[i].name;
        EXPECT_EQ(cases[i].trace, as3test::Joined(played[i].trace)) << cases[i].name;
    }
}

// A slide show of three slides, two of one picture: the file holds each
// picture once, exported under "ZC8_SLIDEIMAGE_" and its number, and the
// ready-made clip shows the slides one after the other, each picture at its
// size (crop), the shared one for both of its slides.
TEST_F(ComponentClipsPlay, SlideShowHoldsEachPictureOnceAndShowsTheSlides)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_bCompressSwf = 0;
    doc->m_nSwfVersion = 8;
    ASSERT_EQ(doc->OpenComponentsProject(projectPath.c_str()), 1);
    const auto picture = [&](const char* name, int w, int h, QRgb color) {
        return qxtest::SolidPicture(scratch.File(name), w, h, color);
    };
    const std::string red = picture("red.png", 40, 30, qRgb(255, 0, 0));
    const std::string blue = picture("blue.png", 20, 10, qRgb(0, 0, 255));
    auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 200, 150);
    for (const std::string& file : {red, blue, red}) {
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage = file.c_str();
        pShow->AddSlide(pSlide);
    }
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "stop();\nonEnterFrame = function() {\ndelete onEnterFrame;\n"
        "trace(show.getSlideCount() + \"|\" + show.getSlide() + \"|\" + show.current_mc.picture_mc._width);\n"
        "show.step(1);\n"
        "trace(show.getSlide() + \"|\" + show.current_mc.picture_mc._width);\n"
        "show.step(1);\n"
        "trace(show.getSlide() + \"|\" + show.current_mc.picture_mc._width);\n"
        "};\n"));
    const std::string path = ExportWithoutMessages("slides.swf");
    ASSERT_TRUE(fs::exists(path));

    // The independent reader: two pictures, each named once.
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> bitmaps;   // id -> tag
    std::map<std::string, std::string> names;     // name -> id
    ReadBitmapsAndNames(read, bitmaps, names);
    // The third bitmap is the transitions image the slides' transition wipes through.
    EXPECT_EQ(bitmaps.size(), 3u);
    ASSERT_TRUE(names.count("ZC8_Transitions"));
    EXPECT_TRUE(bitmaps.count(names["ZC8_Transitions"]));
    ASSERT_TRUE(names.count("ZC8_SLIDEIMAGE_0") && names.count("ZC8_SLIDEIMAGE_1"));
    EXPECT_FALSE(names.count("ZC8_SLIDEIMAGE_2"));
    EXPECT_TRUE(bitmaps.count(names["ZC8_SLIDEIMAGE_0"]));
    EXPECT_TRUE(bitmaps.count(names["ZC8_SLIDEIMAGE_1"]));
    EXPECT_NE(names["ZC8_SLIDEIMAGE_0"], names["ZC8_SLIDEIMAGE_1"]);

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure, 4);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ("3|1|40\n2|20\n3|40\n", as3test::Joined(played[0].trace));
}

// The transitions image goes in once, as "ZC8_Transitions", when a slide's
// transition wipes through it (the bits 0xF80FFC00 of its identifier
// neither all clear nor all set) or the export settings ask for it; plain
// moves do without it, and a missing image stops the export with its
// message.
TEST_F(ComponentClipsPlay, TheTransitionsImageGoesInWhenASlideWipesThroughIt)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> transitions;   // of the slides of two shows
        int exportFlag;                         // "Export Bin/transitions.gif"
        bool removeImage;
        bool defined;                           // the bitmap is in the file
    } cases[] = {
        {"plain moves", {"0x00000020", "0x00000030"}, 0, false, false},
        {"every mask bit set", {"0xf80ffc20", "0x00000010"}, 0, false, false},
        {"plain moves, asked for", {"0x00000020"}, 1, false, true},
        {"a wipe in the second show", {"0x00000020", "0x4013ff40"}, 0, false, true},
        {"a wipe in both shows", {"0x00000400", "0x08000000"}, 0, false, true},
        {"a wipe, the image missing", {"0x4013ff40"}, 0, true, false},
    };
    const std::string image = scratch.File("program") + "/Bin/transitions.gif";
    const std::string kept = scratch.File("transitions.gif");
    fs::copy_file(image, kept, fs::copy_options::overwrite_existing);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 8;
        doc->m_bExportTransitionsGif = c.exportFlag;
        ASSERT_EQ(doc->OpenComponentsProject(projectPath.c_str()), 1);
        const std::string picture = qxtest::SolidPicture(scratch.File("red.png"), 40, 30, qRgb(255, 0, 0));
        auto* pFirst = Place<CShapeSlideShow, CSlideShowByFrame>("first", 200, 150);
        auto* pSecond = Place<CShapeSlideShow, CSlideShowByFrame>("second", 200, 150);
        for (size_t i = 0; i < c.transitions.size(); ++i) {
            auto* pSlide = new CSlidePage;
            pSlide->m_strImage = picture.c_str();
            pSlide->m_strTransition = c.transitions[i];
            (i % 2 == 0 ? pFirst : pSecond)->AddSlide(pSlide);
        }
        if (c.removeImage)
            fs::remove(image);
        const std::string path = scratch.File("wipes" + std::to_string(n++) + ".swf");
        Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        ASSERT_TRUE(window.ChooseMenu(kExportSwfCommand));
        if (c.removeImage) {
            fs::copy_file(kept, image);
            EXPECT_FALSE(fs::exists(path));
            ASSERT_GE(Messages().Count(), 1u);
            EXPECT_EQ(Messages().Messages()[0].text, CString("can't find transitions.gif in Bin folder"));
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << Messages().Last().str();
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
        ASSERT_EQ(read.status, 0);
        std::map<std::string, int> names;   // export name -> times named
        std::map<std::string, std::string> kinds;   // defined id -> tag
        std::string transitionsId;
        for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
            const std::string tag = "tag[" + std::to_string(i) + "]";
            kinds[read.Get(tag + ".DefinedId")] = read.Get(tag);
            if (read.Get(tag) == "ExportAssets")
                for (int k = 0; read.Get(tag + ".Assets[" + std::to_string(k) + "].Name") != "<none>"; ++k) {
                    const std::string name = read.Get(tag + ".Assets[" + std::to_string(k) + "].Name");
                    ++names[name];
                    if (name == "ZC8_Transitions")
                        transitionsId = read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag");
                }
        }
        EXPECT_EQ(names["ZC8_Transitions"], c.defined ? 1 : 0);
        if (c.defined)
            EXPECT_EQ(kinds[transitionsId].rfind("DefineBitsLossless", 0), 0u) << kinds[transitionsId];
    }
}

// The wipes of the transition table, played: the clip holds a picture of
// the red slide over the blue one and clears it through the mask the
// transitions image gives the wipe, so that halfway part of the show is
// still red and part already blue, as the mask has it; after the wipe it
// is all blue.
class SlideWipesPlay : public ComponentClipsPlay
{
};

TEST_F(SlideWipesPlay, EachWipeRevealsTheNextSlideThroughItsMask)
{
    std::vector<std::string> movies;
    for (const qxtest::WipeCase& wipe : qxtest::WipeCases()) {
        SCOPED_TRACE(wipe.name);
        NewMovie();
        auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 200, 150);
        qxtest::AddWipeSlides(*pShow, qxtest::SolidPicture(scratch.File("red.png"), 200, 150, qRgb(255, 0, 0)),
                              qxtest::SolidPicture(scratch.File("blue.png"), 200, 150, qRgb(0, 0, 255)), wipe.id);
        movies.push_back(ExportWithoutMessages((std::string(wipe.name) + ".swf").c_str()));
    }
    qxtest::PlayAndExpectWipes(movies, scratch.File("played"));
}

// A slide show of 2,000 slides over 200 pictures holds each picture once:
// its export costs little more than writing those 200 pictures alone (the
// ratio is printed; the aim is within 1.5).
TEST_F(ComponentClipsPlay, ManySlidesOverFewPicturesWriteEachPictureOnce)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_bCompressSwf = 0;
    doc->m_nSwfVersion = 8;
    ASSERT_EQ(doc->OpenComponentsProject(projectPath.c_str()), 1);
    std::vector<std::string> files;
    for (int i = 0; i < 200; ++i) {
        files.push_back(
            qxtest::SolidPicture(scratch.File("p" + std::to_string(i) + ".png"), 64, 48, qRgb(i, 255 - i, (i * 7) % 256)));
    }
    auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 200, 150);
    for (int i = 0; i < 2000; ++i) {
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage = files[static_cast<size_t>(i % 200)].c_str();
        pShow->AddSlide(pSlide);
    }
    EXPECT_EQ(pShow->CountEmbeddedImages(), 200);

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const std::string path = scratch.File("many.swf");
    Messages().Clear();
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwfCommand));
    const double show = std::chrono::duration<double>(Clock::now() - started).count();
    ASSERT_TRUE(fs::exists(path)) << Messages().Last().str();
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();

    // The same pictures written alone, in the same run.
    const auto alone = Clock::now();
    const CSwfExportRun exportRun(*doc);
    CExportSwf0* pWriter = &exportRun.Writer();
    mediatest::BeginMovie(*pWriter, 8);
    for (size_t i = 0; i < files.size(); ++i) {
        CShapeBitmap bitmap(files[i].c_str());
        ASSERT_TRUE(QxExport().defineBitmap(*pWriter, static_cast<int>(i) + 1, &bitmap));
    }
    ASSERT_TRUE(mediatest::FinishMovie(*pWriter, scratch.File("alone.swf")));
    const double pictures = std::chrono::duration<double>(Clock::now() - alone).count();
    std::printf("slide show of 2000 slides over 200 pictures: %.3f s; the pictures alone: %.3f s; ratio %.2f\n",
                show, pictures, pictures > 0 ? show / pictures : 0.0);

    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_EQ(read.status, 0);
    int bitmaps = 0, names = 0;
    for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (read.Get(tag).rfind("DefineBitsLossless", 0) == 0 || read.Get(tag).rfind("DefineBitsJPEG", 0) == 0)
            ++bitmaps;
        if (read.Get(tag) == "ExportAssets")
            for (int k = 0; read.Get(tag + ".Assets[" + std::to_string(k) + "].Name") != "<none>"; ++k)
                names += read.Get(tag + ".Assets[" + std::to_string(k) + "].Name").rfind("ZC8_SLIDEIMAGE_", 0) == 0;
    }
    EXPECT_EQ(bitmaps, 201);   // and the transitions image
    EXPECT_EQ(names, 200);
}

// Slide sounds: each embedded sound file is defined once, as
// "ZC8_SLIDESOUND_" and its number, for the last slide that has it; every
// slide of that file names it, and the ready-made clip plays it with its
// slide as the sound mode says.
class SlideSoundsPlay : public ComponentClipsPlay
{
public:
    // A tone of the seconds as a WAV file of the scratch folder; the path.
    std::string Tone(const char* name, int seconds)
    {
        const std::string path = scratch.File(name);
        mediatest::WavFormat format;
        format.rate = 11025;
        format.frames = 11025 * seconds;
        mediatest::WriteBytes(path, mediatest::MakeWav(format, mediatest::Tone(8000, 440, format.rate)));
        return path;
    }
    // The slide show "show" of 200 x 150 at version 8, its slides on the
    // one picture, each with the sound given ("" for none), embedded unless
    // the sound's entry says otherwise.
    CShapeSlideShow* Show(const std::vector<std::pair<std::string, BOOL>>& sounds)
    {
        const std::string picture = qxtest::SolidPicture(scratch.File("sky.png"), 40, 30, qRgb(0, 120, 255));
        auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 200, 150);
        for (const auto& [sound, bExternal] : sounds) {
            auto* pSlide = new CSlidePage;
            pSlide->m_strImage = picture.c_str();
            pSlide->m_strSound = sound.c_str();
            pSlide->m_bExternalSound = bExternal;
            pShow->AddSlide(pSlide);
        }
        return pShow;
    }
};

// What the file holds and names: the reader sees one sound definition per
// file, however many slides play it; a missing file and a kind the movie
// cannot hold are told and named nowhere; an external sound is named by its
// file. Every exported name is that of a character the file defines.
TEST_F(SlideSoundsPlay, EachSoundFileIsDefinedOnceAndNamedByEverySlideThatPlaysIt)
{
    NewMovie();
    const std::string tone = Tone("tone.wav", 1);
    const std::string beep = scratch.File("beep.mp3");
    mediatest::WriteBytes(beep, mediatest::MakeMpeg1Mp3(8));
    const std::string tune = scratch.File("tune.ogg");
    mediatest::WriteBytes(tune, {'O', 'g', 'g', 'S', 0});
    const std::string gone = scratch.File("gone.wav");
    CShapeSlideShow* pShow = Show({{tone, 0}, {beep, 0}, {tone, 0}, {gone, 0}, {tune, 0}, {"", 0},
                                   {scratch.File("outside.wav"), 1}});
    EXPECT_EQ(pShow->CountEmbeddedSounds(), 4);
    const std::string path = ExportThroughMenu("sounds.swf");
    ASSERT_FALSE(path.empty()) << Messages().Last().GetString();
    ASSERT_EQ(Messages().Count(), 2u) << Messages().Last().GetString();
    EXPECT_EQ(std::string(Messages().Messages()[0].text), "Can't find slide sound " + gone);
    EXPECT_NE(std::string(Messages().Messages()[1].text).find(tune), std::string::npos)
        << Messages().Messages()[1].text.GetString();

    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> defined;   // id -> tag
    std::map<std::string, std::string> named;     // name -> id
    for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (read.Get(tag + ".DefinedId") != "<none>")
            defined[read.Get(tag + ".DefinedId")] = read.Get(tag);
        if (read.Get(tag) == "ExportAssets")
            for (int k = 0; read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag") != "<none>"; ++k)
                named[read.Get(tag + ".Assets[" + std::to_string(k) + "].Name")] =
                    read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag");
    }
    int sounds = 0;
    for (const auto& [id, tag] : defined)
        sounds += tag == "DefineSound";
    EXPECT_EQ(sounds, 2);
    std::vector<std::string> soundNames;
    for (const auto& [name, id] : named) {
        EXPECT_TRUE(defined.count(id)) << name << " names character " << id << ", which the file does not define";
        if (name.rfind("ZC8_SLIDESOUND_", 0) == 0) {
            EXPECT_EQ(defined[id], "DefineSound") << name;
            soundNames.push_back(name);
        }
    }
    EXPECT_EQ(soundNames, (std::vector<std::string>{"ZC8_SLIDESOUND_0", "ZC8_SLIDESOUND_1"}));

    // The sound of each slide in the clip events: the MP3, defined for its
    // only slide first, is the first sound; the tone is named by both of
    // its slides.
    CString events;
    pShow->WriteAS2ClipEvents(events, 200, 150);
    std::vector<std::string> slideSounds;
    const std::string text(events);
    for (size_t at = text.find("slides.push(["); at != std::string::npos; at = text.find("slides.push([", at + 1)) {
        const std::string line = text.substr(at, text.find("]);", at) - at);
        size_t field = 0;
        for (int comma = 0; comma < 7 && field != std::string::npos; ++comma)
            field = line.find(',', field + 1);
        slideSounds.push_back(field == std::string::npos ? line : line.substr(field + 1));
    }
    EXPECT_EQ(slideSounds, (std::vector<std::string>{"'ZC8_SLIDESOUND_1'", "'ZC8_SLIDESOUND_0'", "'ZC8_SLIDESOUND_1'",
                                                     "null", "null", "null", "'outside.wav'"}));
}

// Played: the clip plays each slide's sound from the file and stops it by
// the sound mode: 0 when the transition's time (a second) is over, 1 when
// the next slide comes, 2 not at all, the slide staying until the sound
// ends (the tone lasts ten seconds, the slide two).
TEST_F(SlideSoundsPlay, TheClipPlaysEachSlidesSoundAsTheSoundModeSays)
{
    const std::string tone = Tone("long tone.wav", 10);
    std::vector<std::string> movies;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        NewMovie();
        CShapeSlideShow* pShow = Show({{tone, 0}, {"", 0}, {tone, 0}});
        pShow->SetSlideShowSs(mode);
        for (int i = 0; i < pShow->GetSlideCount(); ++i) {
            pShow->GetSlidePage(i)->m_nTransitionTime = 0;
            pShow->GetSlidePage(i)->m_nSlideDuration = 2;
        }
        doc->GetKeyFrame(0)->AddAction(new CActionScripting(
            "stop();\nvar n = 0;\nonEnterFrame = function() {\nn++;\n"
            "if (n == 1) trace(show.slides[0][7] + \"|\" + show.slides[1][7] + \"|\" + show.slides[2][7] + \"|\" + "
            "Math.round(show.sound.duration / 1000));\n"
            "if (n == 18) trace(show.getSlide() + \"|\" + (show.sound != undefined));\n"
            "if (n == 36) trace(show.getSlide() + \"|\" + (show.sound != undefined));\n"
            "};\n"));
        const std::string path = ExportThroughMenu("sound mode " + std::to_string(mode) + ".swf");
        ASSERT_FALSE(path.empty()) << Messages().Last().GetString();
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().GetString();
        movies.push_back(path);
    }
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure, 40);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), 3u);
    const char* const expected[] = {
        "ZC8_SLIDESOUND_0|null|ZC8_SLIDESOUND_0|10\n1|false\n2|false\n",
        "ZC8_SLIDESOUND_0|null|ZC8_SLIDESOUND_0|10\n1|true\n2|false\n",
        "ZC8_SLIDESOUND_0|null|ZC8_SLIDESOUND_0|10\n1|true\n1|true\n",
    };
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ("", played[i].errors) << "sound mode " << i;
        EXPECT_EQ(expected[i], as3test::Joined(played[i].trace)) << "sound mode " << i;
    }
}

// The switch and the object frame of the components project, reached by
// their linkage names as a script attaches them (the movie includes the
// components' clips), each set by the variables its clip events would set;
// and the clip a version-8 media player plays video into, which the movie
// holds by name without the version-6 components.
class SwitchObjectAndVideoHolderPlay : public ComponentClipsPlay
{
};

TEST_F(SwitchObjectAndVideoHolderPlay, TheClipsAnswerTheirEventsAndThePlayerFindsItsVideoHolder)
{
    std::vector<std::string> movies;
    // The switch and the object frame, with a library bitmap to show.
    NewMovie();
    doc->m_bIncludeVersion6Components = 1;
    auto* pPicture = new CShapeBitmap(qxtest::SolidPicture(scratch.File("wide.png"), 40, 20, qRgb(200, 0, 0)).c_str());
    pPicture->m_LinkageName = "Wide";
    ASSERT_TRUE(doc->AddLibBitmap(pPicture));
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "stop();\nonEnterFrame = function() {\ndelete onEnterFrame;\n"
        "attachMovie(\"ZC8_Switch\", \"sw\", 10, {width: 90, height: 16, state: 1, s: [1, 45]});\n"
        "sw.setLabel(\"Sound\");\n"
        "sw.onChange = function(state) {\ntrace(\"changed \" + state);\n};\n"
        "trace(sw.getState() + \"|\" + sw.knob_mc._x + \"|\" + sw.label_txt._x + \"|\" + sw.label_txt.text);\n"
        "sw.onRelease();\n"
        "trace(sw.getState() + \"|\" + sw.knob_mc._x);\n"
        "sw.setEnabled(false);\nsw.onRelease();\n"
        "trace(sw.getState() + \"|\" + sw._alpha);\n"
        "attachMovie(\"ZC8_Object\", \"ob\", 11, {_x: 200, width: 102, height: 82, s: [0, 45]});\n"
        "ob.onObject = function(mc) {\ntrace(\"shown \" + ob.source);\n};\n"
        "ob.setObject(\"Wide\", 0);\n"
        "var o = ob.getObject();\n"
        "trace(ob.getStatus() + \"|\" + Math.round(o._width) + \"x\" + Math.round(o._height) + \"|\" + o._x + \",\" + o._y);\n"
        "ob.setObject(\"Wide\", 2);\n"
        "o = ob.getObject();\n"
        "trace(Math.round(o._width) + \"x\" + Math.round(o._height) + \"|\" + o._x + \",\" + o._y);\n"
        "ob.setObject(\"\");\n"
        "trace(ob.getStatus() + \"|\" + ob.getObject()._width);\n"
        "};\n"));
    movies.push_back(ExportThroughMenu("switch and object.swf"));
    ASSERT_FALSE(movies.back().empty()) << Messages().Last().GetString();
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().GetString();

    // A version-8 media player in a movie without the version-6 components.
    NewMovie();
    auto* pPlayer = Place<CShapeMediaPlayer, CMediaPlayerByFrame>("player", 240, 180);
    pPlayer->m_bStartPaused = 1;
    auto* pItem = new CPlayerItem;
    pItem->m_strFile = "clip.flv";
    pPlayer->AddItem(pItem);
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "stop();\nonEnterFrame = function() {\ndelete onEnterFrame;\n"
        "var holder = player.display_mc.content_mc.attachMovie(\"ZC8_VideoHolder\", \"probe_mc\", 7);\n"
        "trace(player.kindOf(0) + \"|\" + (holder != undefined) + \"|\" + (holder._video != undefined));\n"
        "};\n"));
    movies.push_back(ExportThroughMenu("video holder.swf"));
    ASSERT_FALSE(movies.back().empty()) << Messages().Last().GetString();
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().GetString();
    EXPECT_FALSE(doc->m_bIncludeVersion6Components);
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", movies.back());
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    std::string holderTag;
    for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        for (int k = 0; read.Get(tag) == "ExportAssets" && read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag") != "<none>"; ++k)
            if (read.Get(tag + ".Assets[" + std::to_string(k) + "].Name") == "ZC8_VideoHolder")
                holderTag = read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag");
    }
    EXPECT_NE(holderTag, "") << "no clip exported as ZC8_VideoHolder";

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure, 4);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), 2u);
    for (const as3test::Played& one : played)
        EXPECT_EQ("", one.errors);
    // The object frame's inside is 100 x 80: the 40 x 20 picture fitted is
    // 100 x 50, 15 down; at its own size it sits in the middle.
    EXPECT_EQ("true|16|36|Sound\nchanged false\nfalse|0\nfalse|50\n"
              "shown Wide\nshown|100x50|0,15\nshown Wide\n40x20|30,30\nempty|0\n",
              as3test::Joined(played[0].trace));
    EXPECT_EQ("video|true|true\n", as3test::Joined(played[1].trace));
}

// A version-8 media player in a style with images: the file holds the
// images of that style alone, from id 17000, named with the style's
// prefix, and the ready-made clip shows them on its buttons. An image gone
// from the style's folder stops the export with its message, and no file
// is left.
// (A fixture of its own: the clips' suite is long already.)
class MediaPlayerStylePlay : public ComponentClipsPlay
{
};

TEST_F(MediaPlayerStylePlay, MediaPlayerShowsTheImagesOfItsStyle)
{
    const fs::path styles = fs::path(scratch.File("program")) / "Bin" / "media player";
    fs::copy(QX_SOURCE_DIR "/resources/program/Bin/media player", styles, fs::copy_options::recursive);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_bCompressSwf = 0;
    doc->m_nSwfVersion = 8;
    ASSERT_EQ(doc->OpenComponentsProject(projectPath.c_str()), 1);
    doc->LoadMediaPlayerStyles(QxGetZivApp());
    auto* pPlayer = Place<CShapeMediaPlayer, CMediaPlayerByFrame>("player", 300, 200);
    pPlayer->SetStyleName("Midnight");
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "stop();\nonEnterFrame = function() {\ndelete onEnterFrame;\n"
        "trace(player.bar_mc.play_mc.art_mc._width + \"|\" + player.bar_mc.next_mc.art_mc._height + \"|\" + "
        "player.skinImage(\"pause\").width + \"|\" + (player.skinImage(\"stop\") == null));\n"
        "};\n"));
    const std::string path = ExportWithoutMessages("styled player.swf");
    ASSERT_TRUE(fs::exists(path));

    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> bitmaps, names;
    ReadBitmapsAndNames(read, bitmaps, names);
    std::map<std::string, std::string> skins;   // name -> id of the style's images
    for (const auto& [name, id] : names)
        if (name.rfind("ZC8_", 0) != 0)
            skins[name] = id;
    const std::map<std::string, std::string> expected = {
        {"Midnight_next", ""}, {"Midnight_pause", ""}, {"Midnight_play", ""}, {"Midnight_previous", ""}};
    ASSERT_EQ(skins.size(), expected.size());
    std::set<std::string> ids;
    for (const auto& [name, id] : skins) {
        EXPECT_TRUE(expected.count(name)) << name;
        EXPECT_EQ(bitmaps[id], "DefineBitsLossless2") << name;   // the style keeps its alpha ("argb")
        ids.insert(id);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"17000", "17001", "17002", "17003"}));

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure, 4);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ("26|20|26|true\n", as3test::Joined(played[0].trace));

    // The style's play image goes away after the styles were read.
    fs::remove(styles / "Midnight" / "play.png");
    const std::string second = scratch.File("no image.swf");
    Messages().Clear();
    qxtest::Choosers().QueuePath(second.c_str());
    window.ChooseMenu(kExportSwfCommand);
    EXPECT_FALSE(fs::exists(second));
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last().str(), "Can't find media player skin image " + (styles / "Midnight" / "play.png").string());
}

} // namespace component_clips_play_test
