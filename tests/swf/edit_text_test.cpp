// DefineEditText of a text field and DefineVideoStream of a video object, as
// the writer makes them from an object of a key frame, read back by the
// independent reader: the flags of the field's options, its layout and
// colour, the variable name by version and road, and the initial text.
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeFlv.h"
#include "swf/ExportDriver.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class EditText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = std::make_unique<CZivDoc>();
        field = std::make_unique<CTextField>("total", "Line one\r\nLine two", nullptr, 15, 0);
        field->SetVariableName("totalvar");
        shape = std::make_unique<CTextFieldByFrame>(field.get());
        shape->SetWidth(120.5f);
        shape->SetHeight(60.0f);
        shape->SetBodyColor(RGB(10, 20, 30));
        shape->SetBodyTransparency(55);
    }
    // DefineEditText of the field in a file of the version, read back.
    swftest::ReaderResult Write(int version, int id = 7, int fontId = 3)
    {
        swftest::ScratchFolder folder;
        CExportSwf0 w;
        w.SetProject(doc.get());
        EXPECT_TRUE(w.Begin(version));
        w.WriteFrameRect(200, 200);
        w.WriteFixed8(12);
        w.WriteFrameCountPlaceholder(1);
        w.WriteSetBackgroundColor(RGB(255, 255, 255));
        CKeyFrameTween tween(shape.get(), nullptr, 0);
        w.WriteDefineEditText(tween, id, fontId);
        w.WriteShowFrame();
        w.PatchFrameCount(1);
        w.WriteEndTag();
        const std::string out = folder.File("field.swf");
        EXPECT_TRUE(w.Finish(out.c_str()));
        return swftest::ReadWithIndependentReader(out);
    }

    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CTextField> field;
    std::unique_ptr<CTextFieldByFrame> shape;
};

// The sixteen flags as the reader names them, high byte first.
int Flags(const swftest::ReaderResult& read, const std::string& tag)
{
    const char* names[16] = {"HasText", "WordWrap", "Multiline", "Password", "ReadOnly", "HasTextColor",
                             "HasMaxLength", "HasFont", "HasFontClass", "AutoSize", "HasLayout", "NoSelect",
                             "Border", "WasStatic", "HTML", "UseOutlines"};
    int flags = 0;
    for (int i = 0; i < 16; ++i)
        flags |= std::stoi(read.Get(tag + "." + names[i])) << (15 - i);
    return flags;
}

TEST_F(EditText, OptionsBecomeFlags)
{
    struct Case
    {
        const char* text;
        int readOnly, selectable, border, wordWrap, multiline, password, html, embed;
        int flags;
    };
    const Case cases[] = {
        // Read-only, not selectable, bordered, nothing else: 0x0F38.
        {"", 1, 0, 1, 0, 0, 0, 0, 0, 0x0F38},
        {"", 0, 1, 0, 0, 0, 0, 0, 0, 0x0720},
        {"abc", 0, 1, 0, 1, 1, 0, 0, 0, 0x0720 | 0x8000 | 0x4000 | 0x2000},
        {"abc", 0, 1, 0, 0, 0, 1, 1, 0, 0x0720 | 0x8000 | 0x1000 | 0x0002},
        // A field that embeds characters uses the font's outlines.
        {"abc", 0, 1, 0, 0, 0, 0, 0, 1, 0x0720 | 0x8000 | 0x0001},
    };
    for (const Case& c : cases) {
        field->SetText(c.text);
        field->SetReadOnly(c.readOnly);
        field->SetSelectable(c.selectable);
        field->SetBorder(c.border);
        field->SetWordWrap(c.wordWrap);
        field->SetMultiline(c.multiline);
        field->SetPassword(c.password);
        field->SetHtml(c.html);
        field->SetEmbedFlags(c.embed);
        const swftest::ReaderResult read = Write(8);
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        ASSERT_EQ(read.Get("tag[1]"), "DefineEditText/DefineEditText");
        EXPECT_EQ(Flags(read, "tag[1]"), c.flags) << c.text << c.readOnly << c.password;
        EXPECT_EQ(read.Get("tag[1].InitialText"), *c.text ? std::string(c.text) : std::string("<none>"));
    }
}

TEST_F(EditText, BoundsFontColourAndLayout)
{
    field->SetLeading(3);
    field->SetAlignment(CShapeText::kAlignRight);
    const swftest::ReaderResult read = Write(8, 11, 4);
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    const std::string t = "tag[1].";
    EXPECT_EQ(read.Get(t + "CharacterID"), "11");
    EXPECT_EQ(shape->m_nCharId, 11);
    EXPECT_EQ(read.Get(t + "Bounds[0]"), "0");
    EXPECT_EQ(read.Get(t + "Bounds[1]"), "2410");
    EXPECT_EQ(read.Get(t + "Bounds[2]"), "0");
    EXPECT_EQ(read.Get(t + "Bounds[3]"), "1200");
    EXPECT_EQ(read.Get(t + "FontID"), "4");
    EXPECT_EQ(read.Get(t + "FontHeight"), "300");
    EXPECT_EQ(read.Get(t + "TextColor[0]"), "10");
    EXPECT_EQ(read.Get(t + "TextColor[1]"), "20");
    EXPECT_EQ(read.Get(t + "TextColor[2]"), "30");
    EXPECT_EQ(read.Get(t + "TextColor[3]"), "200");
    EXPECT_EQ(read.Get(t + "MaxLength"), "0");
    EXPECT_EQ(read.Get(t + "Align"), "1");
    EXPECT_EQ(read.Get(t + "LeftMargin"), "16");
    EXPECT_EQ(read.Get(t + "RightMargin"), "16");
    EXPECT_EQ(read.Get(t + "Indent"), "0");
    EXPECT_EQ(read.Get(t + "Leading"), "60");
    // The line breaks stay as carriage returns.
    EXPECT_EQ(read.Get(t + "InitialText"), "Line one\rLine two");
}

// The right margin leaves room for a scroll bar that fits the field; a
// negative leading counts as none.
TEST_F(EditText, ScrollBarMarginAndLeading)
{
    struct Case { int scrollBar; float height; int leading; const char* margin; const char* written; };
    const Case cases[] = {
        {1, 60.0f, -4, "300", "0"},   // track 14: 14 × 20 + 20
        {1, 28.0f, 2, "16", "40"},    // 28 is not above twice the slider of 14
        {0, 60.0f, 2, "16", "40"},
    };
    int values[14];
    field->GetScrollBarValues(values);
    values[0] = 14;
    values[7] = 14;
    field->SetScrollBarValues(values);
    for (const Case& c : cases) {
        field->SetScrollBar(c.scrollBar);
        field->SetLeading(c.leading);
        shape->SetHeight(c.height);
        const swftest::ReaderResult read = Write(8);
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("tag[1].RightMargin"), c.margin) << c.height;
        EXPECT_EQ(read.Get("tag[1].Leading"), c.written) << c.leading;
    }
}

// The variable: the instance name before version 6 or when the project
// places fields unnamed, the field's variable from version 6, none on the
// ActionScript 3 road.
TEST_F(EditText, VariableNameByVersionAndSetting)
{
    struct Case { int version; BOOL bUnnamed; const char* variable; };
    const Case cases[] = {
        {5, FALSE, "total"}, {6, FALSE, "totalvar"}, {8, TRUE, "total"}, {9, FALSE, ""}, {10, TRUE, ""},
    };
    for (const Case& c : cases) {
        doc->m_bUnnamedTextFields = c.bUnnamed;
        const swftest::ReaderResult read = Write(c.version);
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("tag[1].VariableName"), c.variable) << c.version << c.bUnnamed;
    }
}

TEST(VideoStream, RecordOfTheVideoSize)
{
    std::unique_ptr<CShapeFlv> video(CShapeFlv::CShapeFlvFor("clip", "/videos/intro.flv", 320, 240));
    auto shape = std::make_unique<CFlvByFrame>(video.get());
    CExportSwf0 w;
    ASSERT_TRUE(w.Begin(8));
    const int start = w.GetBufferPosition();
    CKeyFrameTween tween(shape.get(), nullptr, 0);
    w.WriteDefineVideoStream(tween, 0x1234);
    // Tag 60, 10 bytes: id, no frames, 320 × 240, no deblocking or
    // smoothing, codec 0.
    const std::vector<BYTE> expected = {0x0A, 0x0F, 0x34, 0x12, 0x00, 0x00, 0x40, 0x01, 0xF0, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition()), expected);
    EXPECT_EQ(shape->m_nCharId, 0x1234);
    w.Close(TRUE);
}

} // namespace
