// Symbols that define themselves, exported through File > Export/Publish
// Movie > As SWF and read back by the independent reader: a text field with
// a scroll bar (its device font, DefineEditText, the six characters of the
// scroll bar placed one depth above the field under the field's name), a
// video object (DefineVideoStream) and a loaded SWF file (an empty clip that
// loads the file); and a button with state sounds (DefineButton2 and
// DefineButtonSound). Every character is defined once, before it is placed.
#include "app/MainFrame.h"
#include "bitmap_tags_support.h"
#include "media/WavSound.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSwf.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The reader's output with the names of the tags inside sprites.
swftest::ReaderResult ReadSprites(const std::string& path)
{
    return swftest::ReadWithReaderScript("sprite_read.py", path);
}

std::string Name(const swftest::ReaderResult& read, const std::string& tag)
{
    const std::string value = read.Get(tag);
    return value.substr(0, value.find('/'));
}

// The field that holds a definition's character id, by tag.
std::string IdField(const std::string& name)
{
    static const std::map<std::string, std::string> fields = {
        {"DefineShape", "ShapeId"},        {"DefineShape2", "ShapeId"},      {"DefineShape3", "ShapeId"},
        {"DefineSprite", "CharacterID"},   {"DefineEditText", "CharacterID"}, {"DefineButton2", "ButtonId"},
        {"DefineFont2", "FontID"},         {"DefineFont", "FontID"},          {"DefineText", "CharacterID"},
        {"DefineText2", "CharacterID"},    {"DefineVideoStream", "CharacterID"},
    };
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// Walks the tags of the file (and of its sprites) in order: every
// definition's id must be new, every placed, named or referenced
// character already defined.
void ExpectDefinedBeforeUse(const swftest::ReaderResult& read, const std::string& list, std::set<int>& defined)
{
    for (int i = 0; read.values.count(list + "[" + std::to_string(i) + "]"); ++i) {
        const std::string tag = list + "[" + std::to_string(i) + "]";
        const std::string name = Name(read, tag);
        const std::string idField = IdField(name);
        if (!idField.empty()) {
            const int id = std::stoi(read.Get(tag + "." + idField));
            EXPECT_TRUE(defined.insert(id).second) << "id " << id << " defined twice, " << tag;
        }
        if (name.rfind("PlaceObject", 0) == 0 && read.Get(tag + ".PlaceFlagHasCharacter") == "1") {
            const int id = std::stoi(read.Get(tag + ".CharacterId"));
            EXPECT_TRUE(defined.count(id)) << "id " << id << " placed before it is defined, " << tag;
        }
        if (name == "DefineEditText" && read.Get(tag + ".HasFont") == "1") {
            EXPECT_TRUE(defined.count(std::stoi(read.Get(tag + ".FontID")))) << tag;
        }
        if (name == "DefineButton2") {
            for (int r = 0; read.values.count(tag + ".Characters[" + std::to_string(r) + "].CharacterId"); ++r) {
                const int id = std::stoi(read.Get(tag + ".Characters[" + std::to_string(r) + "].CharacterId"));
                EXPECT_TRUE(defined.count(id)) << tag << " record " << r;
            }
        }
        if (name == "DefineSprite")
            ExpectDefinedBeforeUse(read, tag + ".ControlTags", defined);
        EXPECT_EQ(read.Get(tag).find("Failing"), std::string::npos) << tag << " not read";
    }
}

class SymbolExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = w.Doc();
        ASSERT_NE(doc, nullptr);
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        movie = doc->GetMainMovie();
        ASSERT_GT(movie->GetKeyFrameCount(), 0);
    }

    // A text field of the box at (x, y) in the first key frame.
    CTextField* AddField(const char* name, const char* text, float x, float y, float width, float height)
    {
        auto* pField = new CTextField(name, text, nullptr, 14, 0);
        pField->SetDefaultVariableName();
        pField->SetFontName("DejaVu Sans");
        movie->AddShapeParent(pField);
        auto* pShape = new CTextFieldByFrame(pField);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->SetWidth(width);
        pShape->SetHeight(height);
        movie->GetKeyFrame(0)->AddShape(pShape);
        return pField;
    }
    void AddSymbol(CShapeParent* pParent, ShapeByFrame* pShape, float x, float y)
    {
        movie->AddShapeParent(pParent);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        movie->GetKeyFrame(0)->AddShape(pShape);
    }

    // File > Export/Publish Movie > As SWF to a scratch file, read back.
    swftest::ReaderResult ExportThroughMenu()
    {
        const std::string path = folder.File("symbols.swf");
        CFileDialog::SetResponder([&](CFileDialog& dialog) {
            dialog.SetPathName(path.c_str());
            return IDOK;
        });
        const bool bChosen = w.ChooseMenu(CZivDoc::kCmdExportSwf);
        CFileDialog::SetResponder(nullptr);
        EXPECT_TRUE(bChosen);
        EXPECT_TRUE(std::filesystem::exists(path));
        return ReadSprites(path);
    }

    // The index of the first top-level tag of the name, or -1.
    static int Find(const swftest::ReaderResult& read, const std::string& name, int from = 0)
    {
        for (int i = from; read.values.count("tag[" + std::to_string(i) + "]"); ++i)
            if (Name(read, "tag[" + std::to_string(i) + "]") == name)
                return i;
        return -1;
    }
    static std::string Tag(int i) { return "tag[" + std::to_string(i) + "]"; }

    qxtest::ProgramWindow w;
    CZivDoc* doc = nullptr;
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder folder;
};

TEST_F(SymbolExport, TextFieldWithScrollBarVideoAndLoadedSwf)
{
    CTextField* pField = AddField("notes", "First line\r\nSecond line", 20, 30, 150, 200);
    pField->SetScrollBar(1);
    CShapeFlv* pVideo = CShapeFlv::CShapeFlvFor("video1", "/videos/intro.flv", 320, 240);
    AddSymbol(pVideo, new CFlvByFrame(pVideo), 200, 10);
    CShapeSwf* pSwf = CShapeSwf::CShapeSwfFor("swf1", "C:\\clips\\intro.swf", CRect(0, 0, 100, 80));
    AddSymbol(pSwf, new CSwfByFrame(pSwf), 300, 10);

    const swftest::ReaderResult read = ExportThroughMenu();
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    std::set<int> defined;
    ExpectDefinedBeforeUse(read, "tag", defined);

    // The field: its device font, then the field naming it.
    const int edit = Find(read, "DefineEditText");
    ASSERT_GE(edit, 0);
    const std::string e = Tag(edit);
    const int field = std::stoi(read.Get(e + ".CharacterID"));
    EXPECT_EQ(read.Get(e + ".FontID"), std::to_string(field - 1));
    EXPECT_EQ(read.Get(e + ".VariableName"), "notesvar");
    EXPECT_EQ(read.Get(e + ".InitialText"), "First line\rSecond line");
    EXPECT_EQ(read.Get(e + ".Bounds[1]"), "3000");
    EXPECT_EQ(read.Get(e + ".Bounds[3]"), "4000");
    EXPECT_EQ(read.Get(e + ".RightMargin"), "260");   // the default track of 12

    // Its scroll bar: six characters after the field, the last a clip of
    // two frames placed one depth above the field under the field's name.
    const int bar = Find(read, "DefineSprite", edit);
    ASSERT_GE(bar, 0);
    int outer = -1;
    for (int i = edit + 1; i < edit + 7 && outer < 0; ++i)
        if (read.Get(Tag(i) + ".CharacterID") == std::to_string(field + 6))
            outer = i;
    ASSERT_GE(outer, 0) << "no scroll-bar clip with id " << field + 6;
    EXPECT_EQ(Name(read, Tag(outer)), "DefineSprite");
    EXPECT_EQ(read.Get(Tag(outer) + ".FrameCount"), "2");
    int fieldPlace = -1, barPlace = -1;
    for (int i = 0; read.values.count(Tag(i)); ++i) {
        if (Name(read, Tag(i)) != "PlaceObject2")
            continue;
        if (read.Get(Tag(i) + ".CharacterId") == std::to_string(field))
            fieldPlace = i;
        if (read.Get(Tag(i) + ".CharacterId") == std::to_string(field + 6))
            barPlace = i;
    }
    ASSERT_GE(fieldPlace, 0);
    ASSERT_GE(barPlace, 0);
    EXPECT_EQ(read.Get(Tag(fieldPlace) + ".Name"), "notes");
    EXPECT_EQ(read.Get(Tag(barPlace) + ".Name"), "notessbar");
    EXPECT_EQ(std::stoi(read.Get(Tag(barPlace) + ".Depth")), std::stoi(read.Get(Tag(fieldPlace) + ".Depth")) + 1);

    // The video stream of the video's size.
    const int video = Find(read, "DefineVideoStream");
    ASSERT_GE(video, 0);
    EXPECT_EQ(read.Get(Tag(video) + ".Width"), "320");
    EXPECT_EQ(read.Get(Tag(video) + ".Height"), "240");
    EXPECT_EQ(read.Get(Tag(video) + ".NumFrames"), "0");
    EXPECT_EQ(read.Get(Tag(video) + ".CodecID"), "0");

    // The loaded file: an empty clip named swf1 that loads intro.swf.
    int loader = -1;
    for (int i = 0; read.values.count(Tag(i)); ++i)
        if (Name(read, Tag(i)) == "PlaceObject2" && read.Get(Tag(i) + ".Name") == "swf1")
            loader = i;
    ASSERT_GE(loader, 0);
    const std::string clipId = read.Get(Tag(loader) + ".CharacterId");
    int clip = -1;
    for (int i = 0; read.values.count(Tag(i)); ++i)
        if (Name(read, Tag(i)) == "DefineSprite" && read.Get(Tag(i) + ".CharacterID") == clipId)
            clip = i;
    ASSERT_GE(clip, 0);
    EXPECT_EQ(read.Get(Tag(clip) + ".FrameCount"), "1");
    EXPECT_EQ(read.Get(Tag(clip) + ".ControlTags.count"), "1");
    const std::string load = Tag(loader + 1);
    ASSERT_EQ(Name(read, load), "DoAction");
    EXPECT_EQ(read.Get(load + ".Actions[0].String"), "intro.swf");
    EXPECT_EQ(read.Get(load + ".Actions[1].String"), "swf1");
    EXPECT_EQ(read.Get(load + ".Actions[2].ActionName"), "ActionGetURL2");
}

// A field whose scroll bar does not fit (twice the bar's width is not below
// the field's height) gets none: no clips, no ids taken for them.
TEST_F(SymbolExport, ScrollBarThatDoesNotFitIsLeftOut)
{
    CTextField* pField = AddField("small", "x", 0, 0, 100, 24);
    pField->SetScrollBar(1);
    AddField("after", "y", 0, 40, 100, 24);
    const swftest::ReaderResult read = ExportThroughMenu();
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Find(read, "DefineSprite"), -1);
    const int first = Find(read, "DefineEditText");
    const int second = Find(read, "DefineEditText", first + 1);
    ASSERT_GE(second, 0);
    // Each field takes its font's id and its own.
    EXPECT_EQ(std::stoi(read.Get(Tag(second) + ".CharacterID")), std::stoi(read.Get(Tag(first) + ".CharacterID")) + 2);
    std::set<int> defined;
    ExpectDefinedBeforeUse(read, "tag", defined);
}

// A button whose up state is one drawn rectangle and whose over state is
// another, with a sound on the over and down states: its DefineButton2
// names the characters its states' definitions took, it needs no hit
// rectangle (one drawn shape, hit area 100 %), or one 50 % larger; its
// DefineButtonSound follows it and names the sounds defined before.
TEST_F(SymbolExport, ButtonWithStateSounds)
{
    mediatest::WavFormat format;
    format.frames = 500;
    const std::string wav = folder.File("click.wav");
    mediatest::WriteBytes(wav, mediatest::MakeWav(format, mediatest::Tone(8000, 400, format.rate)));
    auto* pSound = new CWavSound(wav.c_str());
    pSound->AddRef();
    movie->AddSound(pSound);
    struct Case { int hitArea; bool hitShape; };
    for (const Case c : {Case{100, false}, Case{150, true}}) {
        SCOPED_TRACE(c.hitArea);
        auto* pButton = new CShapeButton("btn1");
        pButton->InitMovie(doc);
        movie->AddShapeParent(pButton);
        pButton->SetHitArea(c.hitArea);
        CZivMovie* pStates = pButton->GetClipMovie();
        while (pStates->GetKeyFrameCount() < 3)
            pStates->AppendNewKeyFrame();
        const auto addRect = [&](int k, const char* name, int width) {
            auto* pDef = new NSidedShape(name, 1);
            pStates->AddShapeParent(pDef);
            auto* pRect = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [x, y] : {std::pair{0, 0}, {width, 0}, {width, 40}, {0, 40}})
                pRect->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            ASSERT_TRUE(pStates->GetKeyFrame(k)->AddShape(pRect));
        };
        addRect(0, "up", 80);
        addRect(1, "over", 100);
        pButton->SetOverSound(pSound);
        pButton->SetDownSound(pSound);
        pButton->SetDownSoundLoop(2);
        auto* pInstance = new CButtonByFrame(pButton);
        pInstance->SetXTranslate(50);
        pInstance->SetYTranslate(60);
        movie->GetKeyFrame(0)->AddShape(pInstance);

        const swftest::ReaderResult read = ExportThroughMenu();
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        std::set<int> defined;
        ExpectDefinedBeforeUse(read, "tag", defined);

        const int button = Find(read, "DefineButton2");
        ASSERT_GE(button, 0);
        const std::string b = Tag(button);
        const int id = std::stoi(read.Get(b + ".ButtonId"));
        // The up record shows its rectangle in the down state too; the hit
        // area is the up record's unless a hit rectangle is defined.
        ASSERT_EQ(read.Get(b + ".Characters.count"), c.hitShape ? "3" : "2");
        EXPECT_EQ(read.Get(b + ".Characters[0].ButtonStateUp"), "1");
        EXPECT_EQ(read.Get(b + ".Characters[0].ButtonStateDown"), "1");
        EXPECT_EQ(read.Get(b + ".Characters[0].ButtonStateHitTest"), c.hitShape ? "0" : "1");
        EXPECT_EQ(read.Get(b + ".Characters[1].ButtonStateOver"), "1");
        EXPECT_NE(read.Get(b + ".Characters[0].CharacterId"), read.Get(b + ".Characters[1].CharacterId"));
        if (c.hitShape) {
            EXPECT_EQ(read.Get(b + ".Characters[2].ButtonStateHitTest"), "1");
            // The hit rectangle: the up state's 80 x 40 grown by a quarter
            // on each side, 50 twips of margin.
            const std::string hitId = read.Get(b + ".Characters[2].CharacterId");
            int hit = -1;
            for (int i = 0; i < button; ++i)
                if (read.Get(Tag(i) + ".ShapeId") == hitId)
                    hit = i;
            ASSERT_GE(hit, 0);
            EXPECT_EQ(read.Get(Tag(hit) + ".ShapeBounds[1]"), std::to_string(100 * 20 + 50));
            EXPECT_EQ(read.Get(Tag(hit) + ".ShapeBounds[3]"), std::to_string(50 * 20 + 50));
        }
        // The sounds: none on leaving, the over sound on entering, the down
        // sound, looping twice, on pressing.
        const std::string sound = Tag(button + 1);
        ASSERT_EQ(Name(read, sound), "DefineButtonSound");
        EXPECT_EQ(read.Get(sound + ".ButtonId"), std::to_string(id));
        const int defineSound = Find(read, "DefineSound");
        ASSERT_GE(defineSound, 0);
        ASSERT_LT(defineSound, button);
        ASSERT_EQ(Find(read, "DefineSound", defineSound + 1), -1);
        const std::string soundId = read.Get(Tag(defineSound) + ".SoundId");
        EXPECT_EQ(read.Get(sound + ".ButtonSoundChar0"), "0");
        EXPECT_EQ(read.Get(sound + ".ButtonSoundChar1"), soundId);
        EXPECT_EQ(read.Get(sound + ".ButtonSoundChar2"), soundId);
        EXPECT_EQ(read.Get(sound + ".ButtonSoundInfo2.LoopCount"), "2");
        EXPECT_EQ(read.Get(sound + ".ButtonSoundChar3"), "0");
        EXPECT_EQ(read.Get(sound + ".Rest"), "0");
        // The button is placed under its name.
        bool placed = false;
        for (int i = button; read.values.count(Tag(i)); ++i)
            placed = placed || (Name(read, Tag(i)) == "PlaceObject2" && read.Get(Tag(i) + ".CharacterId") == std::to_string(id)
                                && read.Get(Tag(i) + ".Name") == "btn1");
        EXPECT_TRUE(placed);

        // The next case starts from an empty first key frame.
        movie->GetKeyFrame(0)->RemoveShape(pInstance);
        delete pInstance;
    }
}

} // namespace
