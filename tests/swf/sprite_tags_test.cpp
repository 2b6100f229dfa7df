// Sprites the writer defines whole: the empty placeholder sprites, the
// sprite of a 3D effect's steps, and the scroll bar of a text field (its
// shapes, its dragging button and its two clips), each written into a
// file and read back by the independent reader.
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"
#include "support/MessageLog.h"
#include "swf/SymbolClass.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace sprite_tags_test {

namespace {

// The independent reader's output with the names of the tags inside sprites
// (sprite_read.py), as ReadWithIndependentReader gives swf_read.py's.
swftest::ReaderResult ReadSprites(const std::string& path)
{
    return swftest::ReadWithReaderScript("sprite_read.py", path);
}

// A file of one frame holding what body writes, read back.
swftest::ReaderResult WriteAndRead(int version, const std::function<void(CExportSwf0&)>& body)
{
    swftest::ScratchFolder folder;
    CExportSwf0 w;
    EXPECT_TRUE(w.Begin(version));
    w.WriteFrameRect(200, 200);
    w.WriteFixed8(12);
    w.WriteFrameCountPlaceholder(1);
    w.WriteSetBackgroundColor(RGB(255, 255, 255));
    body(w);
    w.WriteShowFrame();
    w.PatchFrameCount(1);
    w.WriteEndTag();
    const std::string out = folder.File("sprites.swf");
    EXPECT_TRUE(w.Finish(out.c_str()));
    return ReadSprites(out);
}

// The index of the first tag of the kind at or after from, or -1.
int FindTag(const swftest::ReaderResult& read, const std::string& prefix, const std::string& name, int from = 0)
{
    for (int i = from; read.values.count(prefix + "[" + std::to_string(i) + "]"); ++i) {
        const std::string tag = read.Get(prefix + "[" + std::to_string(i) + "]");
        if (tag.substr(0, tag.find('/')) == name)
            return i;
    }
    return -1;
}

// The tag names of a sprite's frames, in order (its End is not listed).
std::vector<std::string> ControlTags(const swftest::ReaderResult& read, const std::string& sprite)
{
    std::vector<std::string> names;
    for (int i = 0; read.values.count(sprite + ".ControlTags[" + std::to_string(i) + "]"); ++i) {
        const std::string tag = read.Get(sprite + ".ControlTags[" + std::to_string(i) + "]");
        names.push_back(tag.substr(0, tag.find('/')));
    }
    return names;
}

// A signed bit field that the reader gives as its unsigned bits.
int SignedField(const swftest::ReaderResult& read, const std::string& record, const std::string& field,
                const std::string& bitsField)
{
    const long long value = std::stoll(read.Get(record + "." + field));
    const int bits = std::stoi(read.Get(record + "." + bitsField));
    return static_cast<int>(value >= (1LL << (bits - 1)) ? value - (1LL << bits) : value);
}

std::vector<BYTE> Bytes(CExportSwf0& w, int from)
{
    return std::vector<BYTE>(w.GetBuffer() + from, w.GetBuffer() + w.GetBufferPosition());
}

TEST(SpriteTags, EmptySpritesAreOneOrTwoEmptyFrames)
{
    struct Case { int version; bool twoFrames; std::vector<BYTE> bytes; };
    const Case cases[] = {
        {8, false, {0xC8, 0x09, 0x07, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00}},
        {8, true, {0xCA, 0x09, 0x07, 0x00, 0x02, 0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00}},
        // The sprites of an ActionScript 3 movie always take the long header.
        {9, false, {0xFF, 0x09, 0x08, 0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        CExportSwf0 w;
        ASSERT_TRUE(w.Begin(c.version));
        const int start = w.GetBufferPosition();
        c.twoFrames ? w.WriteEmptySprite2Frames(7) : w.WriteEmptySprite(7);
        EXPECT_EQ(Bytes(w, start), c.bytes) << c.version << " " << c.twoFrames;
        w.Close(TRUE);
    }
    const swftest::ReaderResult read = WriteAndRead(8, [](CExportSwf0& w) {
        w.WriteEmptySprite(3);
        w.WriteEmptySprite2Frames(4);
        w.WritePlaceWithMatrix(3, 1, 0, 0, 4096, 4096, 0, 0, 0);
    });
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    const int first = FindTag(read, "tag", "DefineSprite");
    ASSERT_GE(first, 0);
    const std::string a = "tag[" + std::to_string(first) + "]";
    const std::string b = "tag[" + std::to_string(first + 1) + "]";
    EXPECT_EQ(read.Get(a + ".CharacterID"), "3");
    EXPECT_EQ(read.Get(a + ".FrameCount"), "1");
    EXPECT_EQ(ControlTags(read, a), (std::vector<std::string>{"ShowFrame"}));
    EXPECT_EQ(read.Get(b + ".CharacterID"), "4");
    EXPECT_EQ(read.Get(b + ".FrameCount"), "2");
    EXPECT_EQ(ControlTags(read, b), (std::vector<std::string>{"ShowFrame", "ShowFrame"}));
}

TEST(SpriteTags, ComponentSpriteRecordsItsIdOnTheShape)
{
    CExportSwf0 w;
    ASSERT_TRUE(w.Begin(8));
    ShapeByFrame shape;
    const int start = w.GetBufferPosition();
    w.WriteComponentSprite(12, &shape);
    EXPECT_EQ(shape.m_nCharId, 12);
    EXPECT_EQ(Bytes(w, start), (std::vector<BYTE>{0xC8, 0x09, 12, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00}));
    w.Close(TRUE);
}

// A 3D effect's sprite shows step i's shape at depth i + 1 in frame i and
// removes the one before; without looping, an ActionScript 1/2 movie stops
// on the last step.
TEST(SpriteTags, EffectSpriteShowsEachStepOnce)
{
    struct Case { bool loop; bool as3; bool stops; size_t classes; };
    for (const Case c : {Case{false, false, true, 0}, Case{true, false, false, 0}, Case{false, true, false, 1},
                         Case{true, true, false, 0}}) {
        CZivDoc doc;
        int counter = 40;
        int id = 0;
        const swftest::ReaderResult read = WriteAndRead(c.as3 ? 9 : 8, [&](CExportSwf0& w) {
            w.SetProject(&doc);
            for (int k = 0; k < 10; ++k)
                w.WriteHitRectShape(40 + k, 0, 10 + k, 0, 10);
            id = w.Write3dEffectSprite(&counter, 10, c.loop, c.as3, "spin");
        });
        EXPECT_EQ(id, 50);
        EXPECT_EQ(counter, 50);
        // A sprite that plays once on the ActionScript 3 road gets its class.
        ASSERT_EQ(doc.m_SymbolClasses.size(), c.classes);
        if (c.classes) {
            EXPECT_EQ(doc.m_SymbolClasses[0]->qualifiedName, CString("spin"));
            EXPECT_EQ(doc.m_SymbolClasses[0]->GetCharacterId(), 50);
        }
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        const int at = FindTag(read, "tag", "DefineSprite");
        ASSERT_GE(at, 0);
        const std::string s = "tag[" + std::to_string(at) + "]";
        EXPECT_EQ(read.Get(s + ".CharacterID"), "50");
        EXPECT_EQ(read.Get(s + ".FrameCount"), "10");
        const std::vector<std::string> tags = ControlTags(read, s);
        std::vector<std::string> expected;
        for (int i = 0; i < 10; ++i) {
            if (i > 0)
                expected.push_back("RemoveObject2");
            if (i == 9 && c.stops)
                expected.push_back("DoAction");
            expected.push_back("PlaceObject2");
            expected.push_back("ShowFrame");
        }
        ASSERT_EQ(tags, expected) << c.loop << c.as3;
        // Frame 4: step 4 replaces step 3.
        const int remove = 2 + 3 * 3;   // the RemoveObject2 of frame 4
        EXPECT_EQ(read.Get(s + ".ControlTags[" + std::to_string(remove) + "].Depth"), "4");
        EXPECT_EQ(read.Get(s + ".ControlTags[" + std::to_string(remove + 1) + "].CharacterId"), "44");
        EXPECT_EQ(read.Get(s + ".ControlTags[" + std::to_string(remove + 1) + "].Depth"), "5");
        if (c.stops) {
            EXPECT_EQ(read.Get(s + ".ControlTags[" + std::to_string(tags.size() - 3) + "].Actions[0].ActionName"),
                      "ActionStop");
        }
    }
}

// The scroll bar of a text field 200 pixels high with a slider of 10: six
// ids, a slider that drags between -94 and 94, and a clip that turns the
// slider's position into the field's scroll position.
TEST(SpriteTags, TextFieldScrollBar)
{
    CTextField field("notes", "text", nullptr, 12, 0);
    int values[14];
    field.GetScrollBarValues(values);
    values[0] = 10;   // slider
    values[1] = 0;    // no slider border
    values[7] = 14;   // track
    values[8] = 0;    // no track border
    field.SetScrollBarValues(values);

    struct Case { int trackBorder; int top; int bottom; };
    for (const Case c : {Case{0, -94, 94}, Case{2, -92, 92}}) {
        values[8] = c.trackBorder;
        field.SetScrollBarValues(values);
        int counter = 20;
        int bar = 0;
        const swftest::ReaderResult read = WriteAndRead(8, [&](CExportSwf0& w) {
            bar = w.WriteTextFieldScrollBar(&counter, &field, 200, "notes");
            w.WritePlaceWithMatrix(bar, 2, 0, 0, 4096, 4096, 0, 0, 0);
        });
        EXPECT_EQ(counter, 26);
        EXPECT_EQ(bar, 26);
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        // In id order: slider shape, hit shape, button, slider clip, track, scroll bar.
        const int slider = FindTag(read, "tag", "DefineShape3");
        ASSERT_GE(slider, 0);
        const std::string t = "tag[";
        EXPECT_EQ(read.Get(t + std::to_string(slider) + "].ShapeId"), "21");
        EXPECT_EQ(read.Get(t + std::to_string(slider + 1) + "].ShapeId"), "22");
        const std::string button = t + std::to_string(slider + 2) + "]";
        ASSERT_EQ(read.Get(button), "DefineButton2/DefineButton2");
        EXPECT_EQ(read.Get(button + ".ButtonId"), "23");
        EXPECT_EQ(read.Get(button + ".Characters.count"), "4");
        const char* states[4] = {"ButtonStateUp", "ButtonStateOver", "ButtonStateDown", "ButtonStateHitTest"};
        for (int r = 0; r < 4; ++r) {
            const std::string record = button + ".Characters[" + std::to_string(r) + "]";
            EXPECT_EQ(read.Get(record + "." + states[r]), "1");
            EXPECT_EQ(read.Get(record + ".CharacterId"), r == 3 ? "22" : "21");
        }
        // Press: startDrag("", false, 0, top, 0, bottom); release: stopDrag.
        const std::string press = button + ".Actions[0]";
        EXPECT_EQ(read.Get(press + ".CondOverUpToOverDown"), "1");
        std::vector<std::string> pushed;
        for (int a = 0; read.values.count(press + ".Actions[" + std::to_string(a) + "].String"); ++a)
            pushed.push_back(read.Get(press + ".Actions[" + std::to_string(a) + "].String"));
        EXPECT_EQ(pushed, (std::vector<std::string>{"0", std::to_string(c.top), "0", std::to_string(c.bottom), "1",
                                                    "0", ""}));
        EXPECT_EQ(read.Get(press + ".Actions[7].ActionName"), "ActionStartDrag");
        const std::string release = button + ".Actions[1]";
        EXPECT_EQ(read.Get(release + ".CondActionSize"), "0");
        EXPECT_EQ(read.Get(release + ".CondOverDownToOverUp"), "1");
        EXPECT_EQ(read.Get(release + ".CondOutDownToIdle"), "1");
        EXPECT_EQ(read.Get(release + ".Actions[0].ActionName"), "ActionEndDrag");

        const std::string clip = t + std::to_string(slider + 3) + "]";
        EXPECT_EQ(read.Get(clip + ".CharacterID"), "24");
        EXPECT_EQ(ControlTags(read, clip), (std::vector<std::string>{"PlaceObject2", "ShowFrame"}));
        EXPECT_EQ(read.Get(clip + ".ControlTags[0].CharacterId"), "23");
        EXPECT_EQ(read.Get(t + std::to_string(slider + 4) + "].ShapeId"), "25");
        const std::string outer = t + std::to_string(slider + 5) + "]";
        EXPECT_EQ(read.Get(outer + ".CharacterID"), "26");
        EXPECT_EQ(read.Get(outer + ".FrameCount"), "2");
        EXPECT_EQ(ControlTags(read, outer), (std::vector<std::string>{"DoAction", "PlaceObject2", "PlaceObject2",
                                                                      "ShowFrame", "DoAction", "ShowFrame"}));
        EXPECT_EQ(read.Get(outer + ".ControlTags[2].CharacterId"), "24");
        EXPECT_EQ(read.Get(outer + ".ControlTags[2].Name"), "slider");
        EXPECT_EQ(SignedField(read, outer + ".ControlTags[2].Matrix", "TranslateY", "NTranslateBits"), c.top * 20);
        // The scroll position's script reads the field by name and scales
        // the slider's range n to the field's.
        const std::string script = outer + ".ControlTags[0].Actions";
        EXPECT_EQ(read.Get(script + "[2].String"), "notes");
        EXPECT_EQ(read.Get(script + "[5].String"), std::to_string(c.bottom));
        EXPECT_EQ(read.Get(script + "[10].String"), std::to_string(2 * c.bottom));
        EXPECT_EQ(read.Get(outer + ".ControlTags[4].Actions[0].ActionName"), "ActionGotoFrame");
        EXPECT_EQ(read.Get(outer + ".ControlTags[4].Actions[1].ActionName"), "ActionPlay");
    }
}

} // namespace

}  // namespace sprite_tags_test
