// Version-9 components in an exported ActionScript 3 movie, through File >
// Export: each placed component's clip is bound to an instance class of
// its own that extends its component class and sets it up at its placed
// size with the project's values in its skin's look. Read back with the
// independent readers and played: the main timeline's frame script reads
// what the set-up gave each component.
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ContentPage.h"
#include "components/ListComponents.h"
#include "components/AS3ComponentSkin.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/MenuPopup.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "components/SimpleComponents.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/ComponentTestText.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/As3TestRun.h"
#include "support/ComponentFixtures.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SlideWipes.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace component_as3_export_test {

using qxtest::Messages;

constexpr UINT kExportSwf = 4000;

class ComponentAS3Export : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        pApp = QxGetZivApp();
        ASSERT_NE(nullptr, pApp);
        sourceFolder.emplace();
        doc->LoadAS3ComponentSkins(pApp);
        Messages().Clear();
    }

    // A version-9 component of the kind placed in the first key frame.
    template <class Kind, class ByFrame>
    Kind* Place(const char* name, float x, float y, float w, float h)
    {
        Kind* pComponent = qxtest::PlaceComponent<Kind, ByFrame>(*doc, name, x, y, w, h);
        pComponent->ConvertComponentVersion(doc, 9);
        EXPECT_TRUE(pComponent->IsVersion9()) << name;
        return pComponent;
    }
    std::string Export(const char* name)
    {
        const std::string path = scratch.File(name);
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return path;
    }
    // Every name the program's DoABC holds, as the ABC reader reads them.
    std::set<std::string> AbcNames(const std::string& swf)
    {
        const std::string tags = scratch.File("tags.bin");
        const std::vector<BYTE> bytes = swftest::TagsOf(swftest::ReadAll(swf));
        std::ofstream(tags, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("abc_read.py", tags);
        std::set<std::string> names;
        for (const auto& [key, value] : read.values)
            names.insert(value);
        return names;
    }

    // Exports through the menu (any message fails the test), checks the
    // block with the verifier and that it holds each name, and plays the
    // movie: the lines it traced, empty after a failure. A player error
    // fails the test.
    std::string ExportAndPlay(const char* file, std::initializer_list<const char*> abcNames,
                              const std::vector<std::string>& clicks = {})
    {
        const std::string path = Export(file);
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << "no file " << path;
            return std::string();
        }
        EXPECT_EQ("", as3test::VerifyAbc(path));
        const std::set<std::string> names = AbcNames(path);
        for (const char* name : abcNames)
            EXPECT_TRUE(names.count(name)) << name;
        const std::string missing = as3test::MissingPlayerParts();
        if (!missing.empty()) {
            ADD_FAILURE() << "the SWF player is not installed (missing:" << missing << ")";
            return std::string();
        }
        std::string failure;
        const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure,
                                                                       clicks.empty() ? 2 : 30, clicks);
        EXPECT_EQ("", failure);
        if (played.size() != 1u)
            return std::string();
        EXPECT_EQ("", played[0].errors);
        return as3test::Joined(played[0].trace);
    }

    // Read with the independent reader: each component is placed under its
    // name, on a sprite linked to its instance class.
    void ExpectPlacedAndLinked(const char* file, std::initializer_list<const char*> names,
                               std::initializer_list<const char*> classes)
    {
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", scratch.File(file));
        ASSERT_EQ(read.status, 0);
        std::set<std::string> placed, linked;
        for (const auto& [key, value] : read.values) {
            if (key.rfind("place.", 0) == 0)
                placed.insert(value.substr(value.rfind(':') + 1));
            else if (key.rfind("symbol.", 0) == 0)
                linked.insert(value.substr(value.find(':') + 1));
        }
        for (const char* name : names)
            EXPECT_TRUE(placed.count(name)) << name;
        for (const char* name : classes)
            EXPECT_TRUE(linked.count(name)) << name;
    }

    // A text field of six lines with its scroll-bar setting on, placed in
    // the first key frame.
    void PlaceScrolledField(const char* name, float x, float y, float w, float h)
    {
        auto* pField = new CTextField(name, "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix", nullptr, 14, 0);
        pField->SetFontName("DejaVu Sans");
        pField->SetScrollBar(1);
        pField->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(pField);
        auto* pShape = new CTextFieldByFrame(pField);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->SetWidth(w);
        pShape->SetHeight(h);
        ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CZivApp* pApp = nullptr;
    std::optional<swftest::SourceProgramFolder> sourceFolder;
    swftest::ScratchFolder scratch;
};

TEST_F(ComponentAS3Export, EachComponentIsSetUpByItsInstanceClass)
{
    auto* pButton = Place<CShapePushButton, CPushButtonByFrame>("ok", 10, 10, 90, 24);
    pButton->SetText("Go \"on\"");
    auto* pSecond = Place<CShapePushButton, CPushButtonByFrame>("cancel", 110, 10, 70, 30);
    pSecond->SetText("Stop");
    auto* pCheck = Place<CShapeCheckBox, CCheckBoxByFrame>("agree", 10, 50, 100, 22);
    pCheck->SetText("I agree");
    auto* pSlider = Place<CShapeSlider, CSliderByFrame>("volume", 10, 90, 120, 20);
    pSlider->SetMinimum(0);
    pSlider->SetMaximum(10);
    pSlider->SetPosition(7);
    auto* pList = Place<CShapeListBox, CListBoxByFrame>("fruit", 10, 120, 100, 60);
    auto* pCombo = Place<CShapeComboBox, CComboBoxByFrame>("size", 130, 120, 100, 22);
    for (auto* p : {static_cast<CShapeListBox*>(pList), static_cast<CShapeListBox*>(pCombo)}) {
        p->AddParameter(qxtest::Item("Apple", "a"));
        p->AddParameter(qxtest::Item("Pear", "p"));
        p->AddParameter(qxtest::Item("Plum", "3"));
    }
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.utils.getQualifiedClassName;\n"
        "import flash.utils.getQualifiedSuperclassName;\n"
        "trace(ok.label.text + \"|\" + cancel.label.text + \"|\" + ok.getWidth() + \"x\" + ok.getHeight());\n"
        "trace(agree.text + \"|\" + agree.checked);\n"
        "trace(volume.minScrollPosition + \"..\" + volume.maxScrollPosition + \" at \" + volume.scrollPosition);\n"
        "fruit.selectedIndex = 1;\n"
        "trace(fruit.length + \"|\" + fruit.selectedItem.label + \"|\" + fruit.value);\n"
        "trace(getQualifiedClassName(ok) + \"|\" + getQualifiedSuperclassName(agree));\n"
        "size.selectedIndex = 2;\n"
        "trace(size.list.length + \"|\" + size.selectedItem.label + \"|\" + size.value);\n"));

    EXPECT_EQ("Go \"on\"|Stop|90x24\n"
              "I agree|false\n"
              "0..10 at 7\n"
              "3|Pear|p\n"
              "qx.instances::__LabelButton1|qx.components::CheckBox\n"
              "3|Plum|3\n",
              ExportAndPlay("components.swf", {"qx.components", "LabelButton", "CheckBox", "ScrollBar", "List",
                                               "ComboBox", "UIComponent", "qx.instances", "__LabelButton1",
                                               "__LabelButton2", "__CheckBox1"}));
}

// The images the components draw themselves with: each image of the
// skins the movie's components wear is a class of the skin's package,
// linked to a lossless bitmap (the skins keep their alpha), written once
// however many components share it; the image of the skin a component
// does not wear is left out.
class SkinImagesAS3Export : public ComponentAS3Export
{
};

TEST_F(SkinImagesAS3Export, EachWornImageIsAClassOfItsSkin)
{
    Place<CShapeCheckBox, CCheckBoxByFrame>("agree", 10, 10, 100, 22);
    Place<CShapeCheckBox, CCheckBoxByFrame>("again", 10, 40, 100, 22);
    auto* pPlayer = Place<CShapeMediaPlayer, CMediaPlayerByFrame>("player", 10, 80, 320, 200);
    pPlayer->SetAS3SkinName("AzureFade");
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.display.BitmapData;\n"
        "import flash.utils.getDefinitionByName;\n"
        "var made:Class = getDefinitionByName(\"qx.skins.AzureFade.mp_play_png\") as Class;\n"
        "var image:BitmapData = new made(0, 0) as BitmapData;\n"
        "agree.checked = true;\n"
        "trace(image.width + \"x\" + image.height);\n"));
    EXPECT_EQ("26x20\n", ExportAndPlay("skins.swf", {"qx.skins.Azure", "cb_check_png", "qx.skins.AzureFade",
                                                         "mp_play_png", "mp_pause_png"}));

    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", scratch.File("skins.swf"));
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> bitmaps;   // id -> tag
    for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (read.Get(tag).rfind("DefineBits", 0) == 0)
            bitmaps[read.Get(tag + ".DefinedId")] = read.Get(tag);
    }
    const swftest::ReaderResult movie = swftest::ReadWithReaderScript("as3_movie_read.py", scratch.File("skins.swf"));
    ASSERT_EQ(movie.status, 0);
    std::map<std::string, std::string> linked;   // class -> id
    for (const auto& [key, value] : movie.values)
        if (key.rfind("symbol.", 0) == 0)
            linked[value.substr(value.find(':') + 1)] = value.substr(0, value.find(':'));
    const std::vector<std::string> worn = {"qx.skins.Azure.cb_box_png", "qx.skins.Azure.cb_check_png",
                                           "qx.skins.AzureFade.mp_previous_png",
                                           "qx.skins.AzureFade.mp_play_png", "qx.skins.AzureFade.mp_pause_png",
                                           "qx.skins.AzureFade.mp_next_png"};
    for (const std::string& name : worn) {
        ASSERT_TRUE(linked.count(name)) << name;
        EXPECT_EQ(bitmaps[linked[name]], "DefineBitsLossless2") << name;
    }
    size_t skinClasses = 0;
    for (const auto& [name, id] : linked)
        skinClasses += name.rfind("qx.skins.", 0) == 0;
    EXPECT_EQ(skinClasses, worn.size());
}

// Played, each kind shows its skin's images: a pixel of a skinned part is
// the colour of the image's pixel it comes from (over the white stage,
// for the half-clear AzureFade), not the colour the kind draws without
// its skin. The button's face is cut in nine; at its image's height its
// middle keeps the image's rows; pointed at, pressed and disabled it takes
// the face of the state. A part that is itself a component (a list's
// scroll bar) wears its owner's skin.
class SkinImagesPlayed : public ComponentAS3Export
{
protected:
    // The pixel of the skin image (a path in the skins' folder) over the
    // white stage.
    static QColor ImagePixelOverWhite(const char* image, int ix, int iy)
    {
        const std::filesystem::path skins =
            std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Bin/AS3/Skins";
        const QImage picture(QString::fromStdString((skins / image).string()));
        EXPECT_FALSE(picture.isNull()) << image;
        const QColor source = picture.pixelColor(ix, iy);
        const double a = source.alphaF();
        const auto over = [a](int channel) { return static_cast<int>(channel * a + 255 * (1 - a) + 0.5); };
        return QColor(over(source.red()), over(source.green()), over(source.blue()));
    }
    // The stage pixel shows the image's pixel (within what smoothing and
    // the player's blending leave).
    static void ExpectShows(const QImage& shot, int x, int y, const char* image, int ix, int iy)
    {
        const QColor expected = ImagePixelOverWhite(image, ix, iy);
        const QColor shown = shot.pixelColor(x, y);
        EXPECT_NEAR(shown.red(), expected.red(), 6) << shown.name().toStdString() << " " << expected.name().toStdString();
        EXPECT_NEAR(shown.green(), expected.green(), 6);
        EXPECT_NEAR(shown.blue(), expected.blue(), 6);
    }
};

TEST_F(SkinImagesPlayed, SkinnedPartsShowTheirImagesColours)
{
    Place<CShapePushButton, CPushButtonByFrame>("plain", 10, 10, 90, 22)->SetText("");
    auto* pFaded = Place<CShapePushButton, CPushButtonByFrame>("faded", 110, 10, 90, 22);
    pFaded->SetText("");
    pFaded->SetAS3SkinName("AzureFade");
    Place<CShapeWindow, CWindowByFrame>("w", 10, 50, 120, 80);
    Place<CShapeKnob, CKnobByFrame>("knob", 150, 50, 50, 50)->SetAS3SkinName("AzureFade");
    auto* pList = Place<CShapeListBox, CListBoxByFrame>("fruit", 220, 50, 100, 44);
    for (const char* fruit : {"Apple", "Pear", "Plum", "Fig"})
        pList->AddParameter(qxtest::Item(fruit, fruit));
    Place<CShapePushButton, CPushButtonByFrame>("states", 210, 10, 90, 22)->SetText("");
    // Each at its top left corner; the third button pointed at, pressed,
    // released, left and disabled.
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.events.MouseEvent;\n"
        "plain.x = 10; plain.y = 10; faded.x = 110; faded.y = 10; w.x = 10; w.y = 50;\n"
        "knob.x = 150; knob.y = 50; fruit.x = 220; fruit.y = 50; states.x = 210; states.y = 10;\n"
        "var faces:Array = [states.faceName];\n"
        "for each (var type:String in [MouseEvent.ROLL_OVER, MouseEvent.MOUSE_DOWN, MouseEvent.MOUSE_UP,\n"
        "                              MouseEvent.ROLL_OUT]) {\n"
        "  states.dispatchEvent(new MouseEvent(type));\n"
        "  faces.push(states.faceName);\n"
        "}\n"
        "states.enabled = false;\n"
        "trace(faces.join(\",\") + \"|\" + states.faceName + \"|\" + states.mouseEnabled);\n"
        "stop();\n"));

    const std::string path = Export("looks.swf");
    for (const auto& message : Messages().Messages())
        ADD_FAILURE() << message.text.GetString();
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMoviesPicturing({path}, scratch.File("played"), failure, "2");
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ("btn_up_png,btn_over_png,btn_down_png,btn_over_png,btn_up_png|btn_disabled_png|false\n",
              as3test::Joined(played[0].trace));
    ASSERT_TRUE(played[0].pictures.count(2));
    const QImage shot(QString::fromStdString(played[0].pictures.at(2)));
    ASSERT_FALSE(shot.isNull());

    struct Case
    {
        const char* what;
        int x, y;            // on the stage
        const char* image;   // in the skins' folder
        int ix, iy;          // in the image
    };
    const Case cases[] = {
        {"Azure button face", 18, 21, "Azure/btn_up.png", 8, 11},
        {"AzureFade button face", 118, 21, "AzureFade/btn_up.png", 8, 11},
        {"disabled button face", 218, 21, "Azure/btn_disabled.png", 8, 11},
        {"window title bar", 10 + 90, 50 + 11, "Azure/win_title.png", 20, 11},
        {"window close button", 10 + 120 - 22 + 3 + 8, 50 + 3 + 3, "Azure/win_close.png", 8, 3},
        {"AzureFade knob", 150 + 35, 50 + 15, "AzureFade/knob.png", 35, 15},
        {"list's scroll bar arrow", 220 + 100 - 16 + 8, 50 + 3, "Azure/sb_up.png", 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectShows(shot, c.x, c.y, c.image, c.ix, c.iy);
    }
    // The two skins' faces differ.
    EXPECT_NE(shot.pixelColor(18, 21), shot.pixelColor(118, 21));
}

// Played with the pointer of the player's page: the parts that act as
// buttons show the skin's image of their state where the pointer is, the
// list's scroll arrows, the combo box's button and the window's close
// button in turn pointed at and pressed, the arrow left behind at rest
// again. The bar of a text field wears the skin's track and thumb images.
TEST_F(SkinImagesPlayed, PointedAtAndPressedPartsShowTheirStatesImages)
{
    auto* pList = Place<CShapeListBox, CListBoxByFrame>("fruit", 20, 20, 100, 44);
    for (const char* fruit : {"Apple", "Pear", "Plum", "Fig"})
        pList->AddParameter(qxtest::Item(fruit, fruit));
    auto* pCombo = Place<CShapeComboBox, CComboBoxByFrame>("size", 160, 20, 100, 22);
    for (const char* size : {"S", "M", "L"})
        pCombo->AddParameter(qxtest::Item(size, size));
    Place<CShapeWindow, CWindowByFrame>("w", 300, 20, 120, 80);
    ASSERT_NO_FATAL_FAILURE(PlaceScrolledField("notes", 20, 120, 120, 60));
    // Each at its top left corner; every change of the four parts' states
    // traced.
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "fruit.x = 20; fruit.y = 20; size.x = 160; size.y = 20; w.x = 300; w.y = 20;\n"
        "notes.x = 20; notes.y = 120;\n"
        "var last:String = \"\";\n"
        "function look(e:*):void {\n"
        "  var now:String = fruit.vScrollBar.upArrow.state + \",\" + fruit.vScrollBar.downArrow.state + \",\" +\n"
        "      size.button.state + \",\" + w.closeButton.state;\n"
        "  if (now != last) trace(now);\n"
        "  last = now;\n"
        "}\n"
        "addEventListener(\"enterFrame\", look);\n"
        "stop();\n"));

    const std::string path = Export("states.swf");
    for (const auto& message : Messages().Messages())
        ADD_FAILURE() << message.text.GetString();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ("", as3test::VerifyAbc(path));
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    // The list's arrows (its bar is the last 16 pixels of it), the combo
    // box's button (its last 22 pixels) and the window's close button.
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMoviesPicturing(
        {path}, scratch.File("played"), failure, "2,3,4,5,6,7,8",
        {"point 112,28@2", "press 112,56@3", "point 249,31@4", "press 249,31@5", "point 409,31@6",
         "press 409,31@7"});
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ("", played[0].errors);
    // The states in this order (the steps between them may show too).
    const std::vector<std::string> states = {"up,up,up,up",   "over,up,up,up", "up,down,up,up", "up,up,over,up",
                                             "up,up,down,up", "up,up,up,over", "up,up,up,down"};
    size_t next = 0;
    for (const std::string& line : played[0].trace)
        if (next < states.size() && line == states[next])
            ++next;
    EXPECT_EQ(next, states.size()) << as3test::Joined(played[0].trace);

    struct Case
    {
        const char* what;
        int frame;           // pictured after the step of the frame before
        int x, y;            // on the stage
        const char* image;   // in the skins' folder
        const char* atRest;  // the part's image at rest
        int ix, iy;          // in the images
    };
    const Case cases[] = {
        {"up arrow pointed at", 3, 104 + 2, 20 + 12, "Azure/sb_up_over.png", "Azure/sb_up.png", 2, 12},
        {"down arrow pressed", 4, 104 + 2, 48 + 12, "Azure/sb_down_down.png", "Azure/sb_down.png", 2, 12},
        {"up arrow left", 4, 104 + 2, 20 + 12, "Azure/sb_up.png", "Azure/sb_up_over.png", 2, 12},
        {"combo button pointed at", 5, 238 + 3, 20 + 16, "Azure/combo_button_over.png", "Azure/combo_button.png",
         3, 16},
        {"combo button pressed", 6, 238 + 3, 20 + 16, "Azure/combo_button_down.png", "Azure/combo_button.png", 3,
         16},
        {"close button pointed at", 7, 401 + 2, 23 + 12, "Azure/win_close_over.png", "Azure/win_close.png", 2, 12},
        {"close button pressed", 8, 401 + 2, 23 + 12, "Azure/win_close_down.png", "Azure/win_close.png", 2, 12},
        // The field's bar beside it: the thumb at the top, the track below.
        {"field's scroll thumb", 2, 140 + 6, 120 + 20, "Azure/sb_thumb_v.png", nullptr, 6, 8},
        {"field's scroll track", 2, 140 + 8, 120 + 52, "Azure/sb_track.png", nullptr, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(played[0].pictures.count(c.frame));
        const QImage shot(QString::fromStdString(played[0].pictures.at(c.frame)));
        ASSERT_FALSE(shot.isNull());
        ExpectShows(shot, c.x, c.y, c.image, c.ix, c.iy);
        // The images of the two states tell apart where it is looked at.
        if (c.atRest) {
            const QColor a = ImagePixelOverWhite(c.image, c.ix, c.iy), b = ImagePixelOverWhite(c.atRest, c.ix, c.iy);
            EXPECT_GT(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()),
                      30);
        }
    }
}

// The names of a skin's image list come from a file: only plain file
// names of the skin's own folder that make class names are taken, each
// file once; a component whose skin is not installed takes Azure's images
// (here none: this program folder has no Azure), and a skin whose key is
// no package name gives none.
class SkinImageNames : public ComponentAS3Export
{
};

TEST_F(SkinImageNames, OnlyPlainFileNamesOfTheSkinsOwnFolder)
{
    const std::filesystem::path program = scratch.File("program");
    for (const char* skin : {"Blue", "Blue Sky"}) {
        const std::filesystem::path kind = program / "Bin/AS3/Skins" / skin / "CheckBox";
        std::filesystem::create_directories(kind);
        std::ofstream(kind / "imagelist.txt") << "tick.png\r\n../../../secret.png\r\nsub/x.png\r\nsub\\x.png\r\n..\r\n"
                                                 "\r\nmy.tick.png\r\n9lives.png\r\ntick.png\r\n";
    }
    const CString kept = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = program.string().c_str();
    doc->LoadAS3ComponentSkins(pApp);
    pApp->m_strProgramFolder = kept;
    for (const char* skin : {"Blue", "Blue", "Blue Sky", "Missing"})
        Place<CShapeCheckBox, CCheckBoxByFrame>(skin, 10, 10, 100, 22)->SetAS3SkinName(skin);

    const std::vector<QxSkinImage> images = QxCollectSkinImages(*doc, {doc->GetMainMovie()});
    const CString folder = CString(program.string().c_str()) + "/Bin/AS3/Skins/Blue/";
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].path, folder + "tick.png");
    EXPECT_EQ(images[0].className, CString("tick_png"));
    EXPECT_EQ(images[1].path, folder + "my.tick.png");
    EXPECT_EQ(images[1].className, CString("my_tick_png"));
    for (const QxSkinImage& image : images)
        EXPECT_EQ(image.skin, CString("Blue"));
}

// A text field with its scroll-bar setting on: the bar beside it is an
// empty sprite linked to a generated class that draws the bar and ties it
// to the field, in place of the bar of the ActionScript 1/2 road.
class ScrollBarAS3Export : public ComponentAS3Export
{
};

TEST_F(ScrollBarAS3Export, TheFieldsBarIsOfAClassTiedToTheField)
{
    ASSERT_NO_FATAL_FAILURE(PlaceScrolledField("notes", 20, 20, 120, 60));
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.utils.getQualifiedClassName;\n"
        "var bar:* = getChildByName(\"notessbar\");\n"
        "trace(getQualifiedClassName(bar));\n"
        "var ticks:int = 0;\n"
        "function look(e:*):void {\n"
        "  ticks++;\n"
        "  if (ticks == 2) trace((bar.x == notes.x + notes.width) + \"|\" + (bar.y == notes.y) + \"|\" + (bar.numChildren > 0));\n"
        "}\n"
        "addEventListener(\"exitFrame\", look);\n"));

    EXPECT_EQ("qx.instances::__TextFieldSB0\ntrue|true|true\n",
              ExportAndPlay("scrolled.swf", {"qx.instances", "__TextFieldSB0", "GUI_TextFieldScrollBar", "setTextField"}));
}

// A content pane shows the first of its pages: typed text here, with an
// apostrophe and a line break that its set-up string carries.
class ContentPaneAS3Export : public ComponentAS3Export
{
};

TEST_F(ContentPaneAS3Export, ThePaneShowsItsFirstPage)
{
    auto* pPane = Place<CShapeScrollPane, CScrollPaneByFrame>("pane", 20, 20, 220, 60);
    for (const char* text : {"It's here\r\nand \"there\"", "second"}) {
        auto* pPage = new CContentPage;
        pPage->m_strContent = text;
        pPane->AddPage(pPage);
    }
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.utils.getQualifiedSuperclassName;\n"
        "trace(pane.textField.text.split(\"\\r\").join(\"\\n\").split(\"\\n\").join(\"/\") + \"|\" + pane.contentType + \"|\" + "
        "getQualifiedSuperclassName(pane) + \"|\" + pane.getWidth() + \"x\" + pane.getHeight());\n"
        "trace((pane.source == pane.textField) + \"|\" + pane.hScrollBar.visible);\n"));

    EXPECT_EQ("It's here/and \"there\"|0|qx.components::ContentPane|220x60\n"
              "true|false\n",
              ExportAndPlay("pane.swf", {"qx.components", "ContentPane", "ScrollPane", "__ContentPane1",
                                         "setContent2"}));
}

// The kinds that exist only in ActionScript 3, played: the frame script
// works each as a viewer would, with the mouse events a viewer's clicks and
// drags send.
class AS3OnlyComponentsPlayed : public ComponentAS3Export
{
};

TEST_F(AS3OnlyComponentsPlayed, EditorCalendarPickerKnobAndWindowWork)
{
    auto* pEditor = Place<CShapeRichTextEditor, CRichTextEditorByFrame>("editor", 10, 10, 260, 120);
    pEditor->SetText("Hello world\r\nsecond \"line\"");
    auto* pCalendar = Place<CShapeDateChooser, CDateChooserByFrame>("calendar", 290, 10, 176, 176);
    pCalendar->SetColor1(RGB(0, 0, 128));
    Place<CShapeColorPicker, CColorPickerByFrame>("picker", 10, 150, 145, 97);
    Place<CShapeKnob, CKnobByFrame>("knob", 300, 200, 50, 50);
    Place<CShapeWindow, CWindowByFrame>("panel", 20, 260, 160, 100);
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.events.MouseEvent;\n"
        "import flash.text.TextFormat;\n"
        "trace(editor.text.split(\"\\r\").join(\"/\").split(\"\\n\").join(\"/\") + \"|\" + editor.getWidth() + \"x\" + editor.getHeight());\n"
        "editor.textField.setSelection(0, 5);\n"
        "editor.boldButton.dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "editor.italicButton.dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "var f:TextFormat = editor.textField.getTextFormat(0, 5);\n"
        "var g:TextFormat = editor.textField.getTextFormat(6, 9);\n"
        "trace(f.bold + \"|\" + f.italic + \"|\" + g.bold + \"|\" + g.italic);\n"
        "calendar.showMonth(2026, 1);\n"
        "trace(calendar.titleField.text + \"|\" + calendar.daysInMonth + \"|\" + calendar.firstWeekday + \"|\" + "
        "calendar.duotone[0].toString(16));\n"
        "calendar.dayCell(14).dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "var d:Date = calendar.selectedDate;\n"
        "trace(d.fullYear + \"-\" + (d.month + 1) + \"-\" + d.date);\n"
        "calendar.nextButton.dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "trace(calendar.titleField.text);\n"
        "var wasOpen:Boolean = picker.isOpen;\n"
        "picker.swatch.dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "trace(wasOpen + \"|\" + picker.isOpen);\n"
        "picker.palette.dispatchEvent(new MouseEvent(MouseEvent.CLICK, true, false, 60, 20));\n"
        "trace(picker.isOpen + \"|\" + picker.selectedColor.toString(16));\n"
        "knob.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_DOWN, true, false, 25, 0));\n"
        "var top:Number = knob.value;\n"
        "stage.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_MOVE, true, false, knob.x + 75, knob.y + 25));\n"
        "var right:Number = Math.round(knob.value);\n"
        "stage.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_UP, true, false, knob.x + 75, knob.y + 25));\n"
        "stage.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_MOVE, true, false, knob.x, knob.y + 50));\n"
        "trace(top + \"|\" + right + \"|\" + Math.round(knob.value) + \"|\" + knob.isTurning);\n"
        "trace(panel.title + \"|\" + panel.getWidth() + \"x\" + panel.getHeight());\n"
        "var x0:Number = panel.x;\n"
        "var y0:Number = panel.y;\n"
        "panel.titleBar.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_DOWN, true, false, 10, 5));\n"
        "stage.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_MOVE, true, false, x0 + 50, y0 + 15));\n"
        "stage.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_UP, true, false, x0 + 50, y0 + 15));\n"
        "stage.dispatchEvent(new MouseEvent(MouseEvent.MOUSE_MOVE, true, false, x0 + 90, y0 + 90));\n"
        "panel.closeButton.dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "trace((panel.x - x0) + \",\" + (panel.y - y0) + \"|\" + panel.visible);\n"));

    EXPECT_EQ("Hello world/second \"line\"|260x120\n"
              "true|true|false|false\n"
              "February 2026|28|0|80\n"
              "2026-2-14\n"
              "March 2026\n"
              "false|true\n"
              "false|330066\n"
              "50|83|83|false\n"
              "panel|160x100\n"
              "40,10|false\n",
              ExportAndPlay("as3only.swf", {"qx.components", "RichTextEditor", "DateChooser", "ColorPicker", "Knob",
                                            "Window", "__RichTextEditor1", "__Window1"}));

    ExpectPlacedAndLinked("as3only.swf", {"editor", "calendar", "picker", "knob", "panel"},
                          {"qx.instances.__RichTextEditor1", "qx.instances.__DateChooser1",
                           "qx.instances.__ColorPicker1", "qx.instances.__Knob1", "qx.instances.__Window1"});
}

// A knob placed in an ActionScript 1/2 movie as the author places it:
// Objects > Add Component > Knob asks to make the movie an ActionScript 3
// movie, Yes, a drag on the canvas; the exported movie plays the knob.
class AS3OnlyComponentInAnActionScript12Movie : public ComponentAS3Export
{
};

TEST_F(AS3OnlyComponentInAnActionScript12Movie, TheKnobAsksToConvertAndPlays)
{
    constexpr UINT kAddKnob = 33259;
    doc->m_nSwfVersion = 8;
    doc->m_nSwfVersionWord = 8;
    doc->SetModifiedFlag(FALSE);
    CMainFrame* pFrame = window.Frame();
    // The stage at full size where the canvas shows it.
    pFrame->m_fZoom = 1.0f;
    pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, 1.0f);
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(window.ChooseMenu(kAddKnob));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(std::string::npos,
              std::string(Messages().Last()).find("Do you want to proceed with changing the Flash version to 9?"));
    EXPECT_TRUE(doc->IsAS3());
    EXPECT_EQ(static_cast<int>(kAddKnob), pFrame->m_nCurrentTool);
    Messages().Clear();

    // The drag from (40, 30) to (100, 90) on the stage.
    QWidget* pCanvas = window.Canvas();
    const CPoint o = pFrame->m_rcMovieFrame.TopLeft();
    auto mouse = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(pCanvas->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pCanvas, &e);
    };
    const QPoint from(o.x + 40, o.y + 30), to(o.x + 100, o.y + 90);
    mouse(QEvent::MouseButtonPress, from);
    for (int i = 1; i <= 4; ++i)
        mouse(QEvent::MouseMove, from + (to - from) * i / 4);
    mouse(QEvent::MouseButtonRelease, to);
    qxtest::PumpEvents();
    CKeyFrame* pKeyFrame = doc->GetKeyFrame(0);
    ASSERT_EQ(1, pKeyFrame->GetShapeCount());
    auto* pKnob = dynamic_cast<CComponentByFrame*>(pKeyFrame->GetShape(0));
    ASSERT_NE(nullptr, pKnob);
    ASSERT_TRUE(pKnob->IsKnob());
    EXPECT_TRUE(pKnob->GetComponent()->IsVersion9());

    pKeyFrame->AddAction(new CActionScripting(
        "import flash.utils.getQualifiedSuperclassName;\n"
        "trace(getQualifiedSuperclassName(knob1) + \"|\" + knob1.x + \",\" + knob1.y + \"|\" + knob1.isTurning);\n"));
    EXPECT_EQ("qx.components::Knob|40,30|false\n",
              ExportAndPlay("knob_converted.swf", {"qx.components", "Knob", "__Knob1"}));
}

// A menu bar of three items, the first opening a column with a sub-menu of
// its own. The played movie shows the bar; a click on an item with a
// sub-menu opens it below or beside the item, and a click on a plain item
// closes what is open and sends the choice.
class MenuAS3Export : public ComponentAS3Export
{
};

CMenuTextItem* MenuText(const char* label, const char* value)
{
    auto* p = new CMenuTextItem;
    p->m_Label = label;
    p->m_Value = value;
    return p;
}

CMenuPopupItem* MenuSub(const char* label, std::initializer_list<CMenuItem*> items)
{
    auto* pPopup = new CSubmenuPopup;
    pPopup->m_Orientation = 1;
    pPopup->m_ItemWidth = 120;
    for (CMenuItem* p : items)
        pPopup->Add(p);
    auto* pItem = new CMenuPopupItem(pPopup);
    pItem->m_Label = label;
    return pItem;
}

TEST_F(MenuAS3Export, TheBarOpensItsSubMenusAndSendsTheChoice)
{
    auto* pMenu = Place<CShapeMenu, CMenuByFrame>("bar", 20, 20, 300, 30);
    auto* pMain = new CMainmenuPopup;
    pMain->Add(MenuSub("File", {MenuText("Open", "open"), MenuSub("Recent", {MenuText("a.ziv", "recent:a")})}));
    pMain->Add(MenuText("Help", "it's \\ \"help\""));
    pMain->Add(MenuText("<b>B</b> & c", "line\r\nbreak"));
    pMenu->SetMainPopup(pMain);
    pMenu->SetItemHeight(30);
    pMenu->SetFontAlias("DejaVu Sans");
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.events.Event;\n"
        "bar.x = 20;\n"
        "bar.y = 20;\n"
        "trace(bar.describe().split(\"\\r\\n\").join(\"/\"));\n"
        "function chosen(e:Event):void {\n"
        "  trace(\"chose \" + bar.selectedLabel + \"=\" + bar.selectedValue.split(\"\\r\\n\").join(\"/\") + \" open \" + bar.openLevels);\n"
        "}\n"
        "bar.addEventListener(Event.SELECT, chosen);\n"
        "var shown:Boolean = false;\n"
        "function look(e:*):void {\n"
        "  if (!shown && bar.openLevels == 2) { shown = true; trace(\"open 2\"); }\n"
        "}\n"
        "addEventListener(\"enterFrame\", look);\n"
        "stop();\n"));

    // The script puts the bar at (20, 20); its items are 100 x 30, File's
    // column is 120 wide below it, and Recent's beside Recent.
    EXPECT_EQ("File=_blank[Open=open,Recent=_blank[a.ziv=recent:a]],Help=it's \\ \"help\",<b>B</b> & c=line/break\n"
              "chose Open=open open 0\n"
              "chose Help=it's \\ \"help\" open 0\n"
              "chose <b>B</b> & c=line/break open 0\n"
              "open 2\n"
              "chose a.ziv=recent:a open 0\n",
              ExportAndPlay("menu.swf", {"qx.components", "Menu", "MenuCell", "__Menu1", "setDataXML"},
                            {"70,35@2", "80,65@4", "170,35@6", "270,35@8", "70,35@10", "80,95@12", "180,95@14"}));
}

// A tree whose root opens at the start: a click on a label selects the
// element and sends Event.CHANGE, a click on an element's box opens or
// closes it and sends Event.OPEN or Event.CLOSE. The root's label and id
// hold an apostrophe, which the literal and the expand call carry.
class TreeAS3Export : public ComponentAS3Export
{
};

TEST_F(TreeAS3Export, TheTreeOpensClosesAndSendsItsEvents)
{
    auto* pTree = Place<CShapeTree, CTreeByFrame>("tree1", 20, 20, 160, 200);
    auto* pRoot = new CTreeComponentTreeItem("it's", "r'0");
    pRoot->AddChild(new CTreeComponentTreeItem("Apple", "a"));
    auto* pPear = new CTreeComponentTreeItem("Pear", "p");
    pPear->AddChild(new CTreeComponentTreeItem("Conference", "pc"));
    pRoot->AddChild(pPear);
    pTree->SetRootItem(pRoot);
    pTree->SetFontAlias("DejaVu Sans");
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.events.Event;\n"
        "tree1.x = 20;\n"
        "tree1.y = 20;\n"
        "trace(tree1.describe());\n"
        "function chosen(e:Event):void {\n"
        "  trace(\"chose \" + tree1.selectedLabel + \"=\" + tree1.selectedId);\n"
        "}\n"
        "function toggled(e:Event):void {\n"
        "  trace(e.type + \" \" + tree1.toggledLabel + \" \" + tree1.describe());\n"
        "}\n"
        "tree1.addEventListener(Event.CHANGE, chosen);\n"
        "tree1.addEventListener(Event.OPEN, toggled);\n"
        "tree1.addEventListener(Event.CLOSE, toggled);\n"
        "stop();\n"));

    // Rows are 20 high from the tree's top at (20, 20); a level indents 16,
    // the box of a level stands 4 in, its label 14 further.
    EXPECT_EQ("it's,.Apple,.Pear\n"
              "chose Apple=a\n"
              "open Pear it's,.Apple,.Pear,..Conference\n"
              "chose Conference=pc\n"
              "close it's it's\n",
              ExportAndPlay("tree.swf", {"qx.components", "Tree", "TreeRow", "__Tree1", "setDataXML", "expand"},
                            {"64,50@2", "44,70@4", "80,90@6", "28,30@8"}));
    ExpectPlacedAndLinked("tree.swf", {"tree1"}, {"qx.instances.__Tree1"});
}

// The wipes of the transition table, played at version 9: the class holds
// a picture of the red slide over the blue one and clears it through the
// mask of the transitions image, so that halfway part of the show is still
// red and part already blue, as the mask has it; after the wipe it is all
// blue.
class SlideWipesAS3Play : public ComponentAS3Export
{
};

TEST_F(SlideWipesAS3Play, EachWipeRevealsTheNextSlideThroughItsMask)
{
    std::vector<std::string> movies;
    for (const qxtest::WipeCase& wipe : qxtest::WipeCases()) {
        SCOPED_TRACE(wipe.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 120, 100, 200, 150);
        qxtest::AddWipeSlides(*pShow, qxtest::SolidPicture(scratch.File("red.png"), 200, 150, qRgb(255, 0, 0)),
                              qxtest::SolidPicture(scratch.File("blue.png"), 200, 150, qRgb(0, 0, 255)), wipe.id);
        Messages().Clear();
        movies.push_back(Export((std::string(wipe.name) + ".swf").c_str()));
        ASSERT_TRUE(std::filesystem::exists(movies.back())) << Messages().Last().str();
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
    }
    qxtest::PlayAndExpectWipes(movies, scratch.File("played"));
}

} // namespace component_as3_export_test

namespace component_as3_export_test {

// A media player of three entries (a still picture with an overlay, an MP3
// and a video) that waits for its play button, and a spectrum analyser.
// Played: the playlist as the set-up gave it, the picture scaled into the
// display with its overlay, the sound loaded, and the analyser's bars.
class MediaPlayerAS3Export : public ComponentAS3Export
{
};

TEST_F(MediaPlayerAS3Export, ThePlayerShowsItsEntriesAndTheAnalyserItsBars)
{
    const std::filesystem::path folder = std::filesystem::path(scratch.File("x")).parent_path();
    std::filesystem::copy_file(QX_SOURCE_DIR "/tests/data/model/paint_rectangle.png", folder / "sea.png",
                               std::filesystem::copy_options::overwrite_existing);
    {
        // Five seconds of MPEG-1 layer III silence: frames of 128 kbit/s,
        // 44.1 kHz, mono, 417 bytes each.
        std::ofstream mp3(folder / "tone.mp3", std::ios::binary);
        for (int i = 0; i < 200; ++i) {
            const char header[] = {'\xff', '\xfb', '\x90', '\xc0'};
            mp3.write(header, 4);
            mp3 << std::string(413, '\0');
        }
    }
    doc->m_strProjectFolder = CString(folder.string().c_str()) + "/";
    auto* pPlayer = Place<CShapeMediaPlayer, CMediaPlayerByFrame>("player", 10, 10, 400, 300);
    pPlayer->m_bStartPaused = 1;
    auto entry = [&](const char* label, const char* file) {
        auto* p = new CPlayerItem;
        p->m_strLabel = label;
        p->m_strFile = file;
        p->m_nScaleMode = 0;
        pPlayer->AddItem(p);
        return p;
    };
    CPlayerItem* pStill = entry("The <sea>", (folder / "sea.png").string().c_str());
    auto* pOverlay = new CTextOverlayItem;
    pOverlay->m_strText = "Hello 'sea'";
    pOverlay->m_bFromBottom = 1;
    pStill->AddOverlay(pOverlay);
    entry("Tone", "tone.mp3");
    entry("Film", "film.flv");
    auto* pBars = Place<CShapeSpectrumAnalyzer, CSpectrumAnalyzerByFrame>("bars", 420, 10, 100, 60);
    pBars->m_bSolidBars = 1;
    pBars->m_crBar = RGB(255, 0, 0);
    pBars->m_nBarTransparency = 55;
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.events.Event;\n"
        "trace(player.itemCount + \"|\" + player.status + \"|\" + player.itemLabel(0) + \"|\" + player.itemKind(0) + "
        "\"|\" + player.itemSource(1) + \"|\" + player.itemKind(1) + \"|\" + player.itemKind(2));\n"
        "var step:int = 0;\n"
        "var waited:int = 0;\n"
        "function look(e:Event):void {\n"
        "  waited++;\n"
        "  if (step == 0) { step = 1; player.playMedia(); return; }\n"
        "  if (step == 1 && (player.status == \"playing\" || waited > 100)) {\n"
        "    trace(player.currentIndex + \"|\" + player.status + \"|\" + player.contentWidth + \"x\" + "
        "player.contentHeight + \"|\" + player.overlayCount + \"|\" + player.overlayText(0));\n"
        "    step = 2; waited = 0; player.nextItem(); return;\n"
        "  }\n"
        "  if (step == 2 && (player.status != \"loading\" || waited > 100)) {\n"
        "    trace(player.currentIndex + \"|\" + player.status + \"|\" + player.isMediaPlaying);\n"
        "    player.pauseMedia();\n"
        "    step = 3;\n"
        "    bars.showLevels([1, 0.5]);\n"
        "    bars.showLevels([0, 0.25]);\n"
        "    trace(bars.barColor.toString(16) + \"|\" + bars.solidBars + \"|\" + bars.levelAt(0) + \"|\" + "
        "bars.levelAt(1) + \"|\" + bars.peakAt(1) + \"|\" + bars.getWidth());\n"
        "    removeEventListener(Event.ENTER_FRAME, look);\n"
        "  }\n"
        "}\n"
        "addEventListener(Event.ENTER_FRAME, look);\n"
        "stop();\n"));

    EXPECT_EQ("3|ready|The <sea>|still|tone.mp3|audio|video\n"
              "0|playing|330x220|1|Hello 'sea'\n"
              "1|playing|true\n"
              "c8ff0000|true|0.95|0.45|0.49|100\n",
              ExportAndPlay("media.swf", {"qx.components", "MediaPlayer", "SpectrumAnalyzer", "setXMLPlaylist"},
                            {"0,0@60"}));

    // Read with the independent reader: both placed under their names, on
    // sprites linked to their instance classes.
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", scratch.File("media.swf"));
    ASSERT_EQ(read.status, 0);
    std::set<std::string> placed, linked;
    for (const auto& [key, value] : read.values) {
        if (key.rfind("place.", 0) == 0)
            placed.insert(value.substr(value.rfind(':') + 1));
        else if (key.rfind("symbol.", 0) == 0)
            linked.insert(value.substr(value.find(':') + 1));
    }
    EXPECT_EQ(placed, (std::set<std::string>{"player", "bars"}));
    EXPECT_TRUE(linked.count("qx.instances.__MediaPlayer1"));
    EXPECT_TRUE(linked.count("qx.instances.__SpectrumAnalyzer1"));
}

// A version-9 slide show: its embedded pictures are classes of
// qx.slideimages that the playlist names, the shared file once for each
// slide; the show starts at its first slide, that picture at its size.
class SlideShowAS3Export : public ComponentAS3Export
{
};

TEST_F(SlideShowAS3Export, ThePlaylistShowsTheEmbeddedPictures)
{
    const auto picture = [&](const char* name, int w, int h, QRgb color) {
        return qxtest::SolidPicture(scratch.File(name), w, h, color);
    };
    const std::string red = picture("red.png", 40, 30, qRgb(255, 0, 0));
    const std::string blue = picture("blue.png", 20, 10, qRgb(0, 0, 255));
    auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 20, 20, 200, 150);
    for (const std::string& file : {red, blue}) {
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage = file.c_str();
        pShow->AddSlide(pSlide);
    }
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.utils.getQualifiedSuperclassName;\n"
        "trace(show.getSlideCount() + \"|\" + show.index + \"|\" + getQualifiedSuperclassName(show) + \"|\" + "
        "show.getWidth() + \"x\" + show.getHeight());\n"
        "stop();\n"));
    EXPECT_EQ("2|0|qx.components::SlideShow|200x150\n",
              ExportAndPlay("slides.swf", {"qx.components", "SlideShow", "qx.slideimages", "Image_0", "Image_1",
                                           "setXMLPlaylist", "qx.transitions", "transitions_gif"}));
}

// Without the program's transitions image a version-9 slide show is not
// exported: the message, and no file.
TEST_F(SlideShowAS3Export, AMissingTransitionsImageStopsTheExport)
{
    // The program folder as installed but for the image.
    namespace fs = std::filesystem;
    const fs::path installed = QX_SOURCE_DIR "/resources/program";
    const fs::path program = scratch.File("program");
    fs::create_directories(program / "Bin");
    for (const auto& entry : fs::directory_iterator(installed))
        if (entry.path().filename() != "Bin")
            fs::create_directory_symlink(entry.path(), program / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(installed / "Bin"))
        if (entry.path().filename() != "transitions.gif")
            fs::create_symlink(entry.path(), program / "Bin" / entry.path().filename());
    const CString saved = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = program.string().c_str();
    auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("show", 20, 20, 200, 150);
    auto* pSlide = new CSlidePage;
    pSlide->m_strImage = qxtest::SolidPicture(scratch.File("red.png"), 40, 30, qRgb(255, 0, 0)).c_str();
    pShow->AddSlide(pSlide);
    Messages().Clear();
    const std::string path = Export("slides.swf");
    pApp->m_strProgramFolder = saved;
    EXPECT_FALSE(fs::exists(path));
    ASSERT_GE(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Messages()[0].text, CString("can't find transitions.gif in Bin folder"));
}

// The two component classes that a frame script makes itself (their clips
// in the library have no placed kind): a radio group that one click
// chooses in, and a tip that shows over the object it is attached to.
class ScriptMadeComponentsPlayed : public ComponentAS3Export
{
};

TEST_F(ScriptMadeComponentsPlayed, ARadioGroupChoosesOneAndATipShowsOverItsObject)
{
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.events.Event;\n"
        "import flash.events.MouseEvent;\n"
        "import qx.components.RadioGroup;\n"
        "import qx.components.ToolTip;\n"
        "var changes:int = 0;\n"
        "function changed(e:Event):void {\n"
        "    changes++;\n"
        "}\n"
        "var sizes:RadioGroup = new RadioGroup();\n"
        "sizes.x = 20;\n"
        "sizes.y = 30;\n"
        "sizes.items = [\"Small\", \"Medium\", \"Large\"];\n"
        "addChild(sizes);\n"
        "sizes.addEventListener(Event.CHANGE, changed);\n"
        "trace(sizes.length + \"|\" + sizes.selectedIndex + \"|\" + sizes.selectedLabel + \"|\" + sizes.itemButton(2).y);\n"
        "sizes.itemButton(1).dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "sizes.itemButton(1).dispatchEvent(new MouseEvent(MouseEvent.CLICK));\n"
        "trace(sizes.selectedIndex + \"|\" + sizes.selectedLabel + \"|\" + changes);\n"
        "sizes.selectedIndex = 2;\n"
        "sizes.horizontal = true;\n"
        "trace(sizes.selectedLabel + \"|\" + changes + \"|\" + sizes.itemButton(2).x + \",\" + sizes.itemButton(2).y);\n"
        "sizes.selectedIndex = 7;\n"
        "trace(sizes.selectedIndex + \"|\" + sizes.selectedLabel);\n"
        "var tip:ToolTip = new ToolTip();\n"
        "tip.showDelay = 0;\n"
        "addChild(tip);\n"
        "addChild(new RadioGroup());\n"
        "tip.attach(sizes.itemButton(0), \"The small one\");\n"
        "trace(tip.isShowing);\n"
        "sizes.itemButton(0).dispatchEvent(new MouseEvent(MouseEvent.ROLL_OVER, false, false, 5, 5));\n"
        "trace(tip.isShowing + \"|\" + tip.text + \"|\" + tip.x + \",\" + tip.y + \"|\" + (getChildIndex(tip) == numChildren - 1));\n"
        "sizes.itemButton(0).dispatchEvent(new MouseEvent(MouseEvent.ROLL_OUT));\n"
        "trace(tip.isShowing);\n"
        "tip.attach(sizes.itemButton(0), \"Smallest\");\n"
        "sizes.itemButton(0).dispatchEvent(new MouseEvent(MouseEvent.ROLL_OVER, false, false, 5, 5));\n"
        "sizes.itemButton(0).dispatchEvent(new MouseEvent(MouseEvent.MOUSE_DOWN));\n"
        "trace(tip.text + \"|\" + tip.isShowing);\n"
        "tip.detach(sizes.itemButton(0));\n"
        "sizes.itemButton(0).dispatchEvent(new MouseEvent(MouseEvent.ROLL_OVER, false, false, 5, 5));\n"
        "trace(tip.isShowing);\n"));

    EXPECT_EQ("3|-1|null|40\n"
              "1|Medium|1\n"
              "Large|1|80,0\n"
              "-1|null\n"
              "false\n"
              "true|The small one|35,53|true\n"
              "false\n"
              "Smallest|false\n"
              "false\n",
              ExportAndPlay("radio_tip.swf", {"qx.components", "RadioGroup", "ToolTip"}));
}

} // namespace component_as3_export_test
