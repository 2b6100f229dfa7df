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
#include "import/ShapeBitmap.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/bitmap_tags_support.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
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

    CZivDoc* doc = nullptr;
    // The folder the movies are written to.
    std::string Folder() { return fs::path(scratch.File("x")).parent_path().string(); }

protected:
    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
    std::string projectPath;
    std::unique_ptr<qxtest::ComponentLibraryFolder> library;
};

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
    const std::string path = scratch.File("slides.swf");
    Messages().Clear();
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwfCommand));
    ASSERT_TRUE(fs::exists(path)) << Messages().Last().str();
    for (const auto& message : Messages().Messages())
        ADD_FAILURE() << message.text.GetString();

    // The independent reader: two pictures, each named once.
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> bitmaps;   // id -> tag
    std::map<std::string, std::string> names;     // name -> id
    for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (read.Get(tag).rfind("DefineBitsLossless", 0) == 0 || read.Get(tag).rfind("DefineBitsJPEG", 0) == 0)
            bitmaps[read.Get(tag + ".DefinedId")] = read.Get(tag);
        if (read.Get(tag) == "ExportAssets")
            for (int k = 0; read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag") != "<none>"; ++k)
                names[read.Get(tag + ".Assets[" + std::to_string(k) + "].Name")] =
                    read.Get(tag + ".Assets[" + std::to_string(k) + "].Tag");
    }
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
    CExportSwf0* pWriter = doc->EnsureExportSwf();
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

} // namespace component_clips_play_test
