// Text fields: the definition's settings, copies and "$tfp$" record, the
// per-frame box with its resizing, placeholder drawing and "$tfs$" record,
// and a project with a scrolling field saved and reopened.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "file/ProjectFixtures.h"
#include "panels/FillDlg.h"
#include "text/dialogs/TextFieldLeadingDlg.h"
#include "text/dialogs/TextHtmlSettings.h"
#include "text/fonts/ShapeFont.h"
#include "file/ZivTagStream.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <cstring>
#include <sstream>
#include <string>

using namespace qxtest;

namespace {

// The fourteen scroll-bar values of a field, in their fixed order.
std::vector<int> ScrollValues(const CTextField& field)
{
    // GetScrollBarValues is handed a bare pointer and no length, so the buffer must already hold
    // fourteen ints when the call is made.
    std::vector<int> v(14);
    field.GetScrollBarValues(v.data());
    return v;
}

// The record of a definition written on its own (no document).
std::string SaveRecord(CTextField& field)
{
    std::ostringstream s;
    ZivRecordContext ctx;
    ZivOutStream out(s, ctx);
    // An EXPECT rather than an ASSERT, because ASSERT macros return without a value and so cannot
    // stand in a function that returns a string. The document pointer is null, so whatever is
    // saved here must do without a document.
    EXPECT_EQ(field.SaveParent(out, nullptr, 1), 1);
    return s.str();
}

// Reads a record written by SaveRecord (the dispatcher takes the tag line)
// at the given file version; answers the load's result.
int LoadRecord(CTextField& field, const std::string& record, int version = kZivFileVersion)
{
    // Drops the first line with its line break. For a record that starts "$tfp$\r\n" the break is
    // found at index 5 and the body starts at 7, the place where LoadParent expects to take over.
    std::string body = record.substr(record.find("\r\n") + 2);
    std::istringstream s(body);
    ZivRecordContext ctx;
    // The version travels in the context, not in the record's text, so one saved string can be
    // read back as if it came from files of different ages.
    ctx.m_FileVersion = version;
    ZivInStream in(s, ctx);
    char line[kZivLineLimit];
    return field.LoadParent(in, nullptr, line);
}

// Removes the tag line and its value line from a record.
std::string Without(std::string record, const std::string& tag)
{
    // The line break is part of the search, so the tag has to end its line to match. In
    // "$le$\r\n2\r\n" the tag is at 0, the search for the value's end starts at 6 and finds 7, and
    // 7 + 2 - 0 = 9 characters go: the tag line and the value line together.
    const size_t at = record.find(tag + "\r\n");
    EXPECT_NE(at, std::string::npos) << tag;
    const size_t end = record.find("\r\n", at + tag.size() + 2);
    record.erase(at, end + 2 - at);
    return record;
}

TEST(TextField, NewFieldHasTheDefaultSettings)
{
    CTextField field("txt1", "Hello", nullptr, 20, 0);
    EXPECT_TRUE(field.IsTextField());
    EXPECT_FALSE(field.IsText());
    EXPECT_TRUE(field.IsSymbolDefinition());
    EXPECT_EQ(field.GetSelectable(), 1);
    EXPECT_EQ(field.GetBorder(), 1);
    EXPECT_EQ(field.GetWordWrap(), 1);
    EXPECT_EQ(field.GetMultiline(), 1);
    EXPECT_EQ(field.GetReadOnly(), 0);
    EXPECT_EQ(field.GetWeight(), 500);
    EXPECT_EQ(field.GetLeading(), 2);
    EXPECT_EQ(field.GetMaxLength(), 256);
    EXPECT_EQ(std::string(field.GetSkin().str()), "Azure");
    EXPECT_EQ(ScrollValues(field), std::vector<int>(CTextField::kDefaultScrollBar, CTextField::kDefaultScrollBar + 14));
    // The comparison above follows the constant wherever it goes; this literal pins the third
    // value itself. Colours are stored as plain ints among the fourteen, here 187 + 180 * 256 +
    // 187 * 65536 = 12301499.
    EXPECT_EQ(ScrollValues(field)[2], static_cast<int>(RGB(187, 180, 187)));
    // Never a button.
    EXPECT_EQ(field.SetStatesOn(), 0);
    EXPECT_FALSE(field.HasStates());
    EXPECT_EQ(field.GetActionCount(), 0);
}

TEST(TextField, ScrollSpecNameFollowsAllFourteenValues)
{
    CTextField field;
    CString name;
    field.GetFieldScrollSpecs(name);
    EXPECT_EQ(std::string(name.str()), "default specs");
    for (int i = 0; i < 14; ++i) {
        // Starts from the defaults again on each pass so that exactly one value differs. If the
        // changes piled up, a value the comparison ignores would go unnoticed behind the earlier
        // ones.
        std::vector<int> v(CTextField::kDefaultScrollBar, CTextField::kDefaultScrollBar + 14);
        v[i] += 1;
        field.SetFieldScrollSettings(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                     v[13]);
        field.GetFieldScrollSpecs(name);
        EXPECT_EQ(std::string(name.str()), "custom specs") << i;
    }
    // Going back to the defaults shows that the name is worked out from the present values and
    // does not stay "custom" once it has been so.
    field.SetScrollBarValues(CTextField::kDefaultScrollBar);
    field.GetFieldScrollSpecs(name);
    EXPECT_EQ(std::string(name.str()), "default specs");
}

// Three ways of copying are told apart: Clone leaves the variable name empty, while CloneWithName
// and CopyTo give the copy a name built from its own instance name plus "var". The other settings
// checked here come across unchanged.
TEST(TextField, CopiesNeverCarryTheVariableName)
{
    CTextField source("box", "text", nullptr, 14, 0);
    source.SetVariableName("score");
    source.SetReadOnly(1);
    source.SetScrollBar(1);
    source.SetFontName("Courier New");
    source.SetLeading(6);
    source.SetMaxLength(40);

    std::unique_ptr<CShapeParent> clone(source.Clone());
    // Clone answers a base pointer; the cast proves that the copy is a full text field, and
    // unique_ptr stays its owner.
    auto* pClone = dynamic_cast<CTextField*>(clone.get());
    ASSERT_NE(pClone, nullptr);
    EXPECT_TRUE(pClone->GetVariableName().IsEmpty());
    EXPECT_EQ(pClone->GetReadOnly(), 1);
    EXPECT_EQ(pClone->GetScrollBar(), 1);
    EXPECT_EQ(pClone->GetLeading(), 6);
    EXPECT_EQ(pClone->GetMaxLength(), 40);
    EXPECT_EQ(std::string(pClone->GetFontName().str()), "Courier New");

    // The line break in the requested name becomes a single blank, so "new\r\nname" gives "new
    // name", and the variable name is then derived from that result: "new namevar".
    std::unique_ptr<CShapeParent> named(source.CloneWithName("new\r\nname"));
    CString name;
    named->GetName(name);
    EXPECT_EQ(std::string(name.str()), "new name");
    named->GetVariableName(name);
    EXPECT_EQ(std::string(name.str()), "new namevar");

    CTextField target("other", "", nullptr, 10, 0);
    target.SetVariableName("kept?");
    // The target's own variable name is overwritten as well. The expected value is built from the
    // name the target has after the copy, so the check holds for whatever name CopyTo leaves
    // there.
    source.CopyTo(&target);
    target.GetName(name);
    CString variable;
    target.GetVariableName(variable);
    EXPECT_EQ(std::string(variable.str()), std::string(name.str()) + "var");
    EXPECT_EQ(target.GetLeading(), 6);
}

// The strings are chosen to strain the record format: lengths in the thousands, a line equal to
// the end tag "$txe$" inside the text, and a line feed inside the skin name. Saving what was read
// must then give the same record again.
TEST(TextField, RecordRoundTripsEverySettingAndTextsOfAnyLength)
{
    CTextField field("field", "", nullptr, 18, 0);
    const std::string longName(5000, 'n');
    std::string text = "first line\r\n$txe$\r\nlast";
    text += std::string(50000, 'x');
    field.SetStoredText(text.c_str());
    field.SetVariableName(("v" + longName).c_str());
    field.SetOtherCharacters(std::string(3000, 'o').c_str());
    field.SetFontName("Liberation Sans");
    field.SetSecondFontName("Arial");
    field.SetSkin("Dark\nSkin");
    field.SetCharset(204);
    field.SetHtml(1);
    field.SetScrollBar(1);
    field.SetPassword(1);
    field.SetEmbedFlags(2 | 8 | 32);
    field.SetFieldScrollSettings(14, 2, static_cast<int>(RGB(1, 2, 3)), 10, 0, static_cast<int>(RGB(200, 0, 0)), 20,
                                 16, 1, static_cast<int>(RGB(0, 0, 255)), 30, 0, static_cast<int>(RGB(4, 5, 6)), 40);
    const std::string record = SaveRecord(field);

    CTextField read;
    ASSERT_EQ(LoadRecord(read, record), 1);
    EXPECT_EQ(std::string(read.GetStoredText().str()), text);
    EXPECT_EQ(std::string(read.GetVariableName().str()), "v" + longName);
    EXPECT_EQ(read.GetOtherCharacters().GetLength(), 3000);
    EXPECT_EQ(std::string(read.GetSkin().str()), "Dark\nSkin");
    EXPECT_EQ(std::string(read.GetSecondFontName().str()), "Arial");
    EXPECT_EQ(read.GetCharset(), 204);
    EXPECT_EQ(read.GetHtml(), 1);
    EXPECT_EQ(read.GetFontSize(), 18);
    EXPECT_EQ(ScrollValues(read), ScrollValues(field));
    // The field was made without a font, so the record names none and the field read back has none
    // either, though its font names survive as strings.
    EXPECT_EQ(read.GetTextFont(), nullptr);
    // Comparing whole records also covers the settings that have no check of their own above, such
    // as the password flag, the embed flags and the scroll bar switch.
    EXPECT_EQ(SaveRecord(read), record);

    // Lines that read back as they stand are written so, as a text writes
    // them; lines that would not (one looks like the end line, a leading
    // line break) are written as one escaped line. Both read back whole.
    struct Case
    {
        const char* text;
        std::string written;
    };
    // An escaped line opens with the character 1, and its line breaks are spelled as a backslash
    // and a letter. In these literals the hex escape stops at '$' or at the backslash; a text
    // starting with a hex digit would be swallowed into the escape and needs a split literal.
    const Case cases[] = {
        {"a\r\nb", "$txm$\r\na\r\nb\r\n$txe$"},
        {"$txe$\r\nb", "$txm$\r\n\x01$txe$\\r\\nb\r\n$txe$"},
        {"\r\nlead", "$txm$\r\n\x01\\r\\nlead\r\n$txe$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTextField lines("lines", c.text, nullptr, 12, 0);
        const std::string written = SaveRecord(lines);
        EXPECT_NE(written.find(c.written), std::string::npos);
        CTextField linesRead;
        ASSERT_EQ(LoadRecord(linesRead, written), 1);
        EXPECT_EQ(std::string(linesRead.GetStoredText().str()), c.text);
    }
}

TEST(TextField, EmbeddedCharactersFollowTheFlags)
{
    CTextField field("f", "t", nullptr, 12, 0);
    // The flags and the extra characters are combined: the capitals come from the flags and "#%"
    // from the string set on the next line. The last check fails on an 'a' anywhere in the output,
    // so no lower-case set may be written with these flags.
    field.SetEmbedFlags(2 | 32);
    field.SetOtherCharacters("#%");
    CString codes;
    field.WriteFieldEmbedCodes(codes);
    const std::string text = codes.str();
    EXPECT_NE(text.find("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_NE(text.find("#%"), std::string::npos);
    EXPECT_EQ(text.find('a'), std::string::npos);
}

TEST(TextField, VariableNameIsWrittenOnOneLine)
{
    CTextField field("f", "t", nullptr, 12, 0);
    // Carriage returns and line feeds are removed, not turned into blanks as CloneWithName does
    // with an instance name. A break left in the value would be read as the start of the next tag
    // line.
    field.SetVariableName("one\r\ntwo\r\r\nthree");
    const std::string record = SaveRecord(field);
    EXPECT_NE(record.find("$vn$\r\nonetwothree\r\n"), std::string::npos);
    // A field without a font writes -1 as its font index. The one-line text below takes the short
    // "$tx$" form, without the "$txm$" and "$txe$" pair.
    EXPECT_NE(record.find("$f$\r\n-1\r\n"), std::string::npos);
    EXPECT_NE(record.find("$tx$\r\nt\r\n"), std::string::npos);
}

// One record of the current version is cut down to what older files contain, then read at that
// version. Each value that the old format lacks must get its fallback.
TEST(TextField, OlderVersionsLoadWithTheirDefaults)
{
    CTextField field("name", "t", nullptr, 12, 0);
    field.SetVariableName("own");
    field.SetFontName("Face");
    field.SetSecondFontName("Other");
    field.SetSkin("Mine");
    const std::string record = SaveRecord(field);

    struct Case
    {
        int version;
        std::vector<std::string> dropped;
        std::string variable, secondFont, skin;
    };
    // Each row lists the tags to cut for that version. Without "$sk9$" the skin is the default
    // "Azure"; without "$fan$" the second font repeats the first, "Face". At version 52 the "$vn$"
    // tag is still in the record, yet the stored "own" gives way to the instance name plus "var",
    // and version 51 has no such tag at all.
    const Case cases[] = {
        {97, {}, "own", "Other", "Mine"},
        {96, {"$sk9$"}, "own", "Other", "Azure"},
        {85, {"$sk9$", "$fan$"}, "own", "Face", "Azure"},
        {52,
         {"$sk9$", "$fan$", "$le$", "$f$", "$ef$", "$oc$", "$bm$", "$rx$", "$ry$", "$pu$", "$nu$"},
         "namevar", "Face", "Azure"},
        {51,
         {"$sk9$", "$fan$", "$le$", "$f$", "$ef$", "$oc$", "$bm$", "$rx$", "$ry$", "$pu$", "$nu$", "$vn$"},
         "namevar", "Face", "Azure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Each case cuts from a fresh copy of the full record; reusing the shortened one would
        // make Without look for tags that are already gone.
        std::string old = record;
        for (const auto& tag : c.dropped)
            old = Without(old, tag);
        CTextField read;
        ASSERT_EQ(LoadRecord(read, old, c.version), 1);
        EXPECT_EQ(std::string(read.GetVariableName().str()), c.variable);
        EXPECT_EQ(std::string(read.GetSecondFontName().str()), c.secondFont);
        EXPECT_EQ(std::string(read.GetSkin().str()), c.skin);
        EXPECT_EQ(read.GetLeading(), 2);
    }
}

TEST(TextField, BadRecordsFailWithTheirMessage)
{
    CTextField field("f", "t", nullptr, 12, 0);
    const std::string record = SaveRecord(field);
    struct Case
    {
        std::string from, to, message;
    };
    // Every row swaps one piece of a good record for a bad one. A font index of -1 means no font;
    // 0 is refused like -7, since this load is given no document that could supply a font. The
    // last row shows that errors in the text part are reported under the name ShapeText.
    const Case cases[] = {
        {"$htm$\r\n0", "$htm$\r\n2", "bad value for $htm$ in CTextField"},
        {"$ww$", "$xx$", "expected $ww$ in CTextField"},
        {"$f$\r\n-1", "$f$\r\n0", "bad value for $f$ in CTextField"},
        {"$f$\r\n-1", "$f$\r\n-7", "bad value for $f$ in CTextField"},
        {"$tx$", "$text$", "expected $tx$ or $txm$ in ShapeText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string bad = record;
        // The search strings include the value where the value matters, so the first match is the
        // intended one. If a search string is no longer in the record, find gives npos and replace
        // throws, so a stale row cannot pass by loading an unchanged record.
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        // The log is shared by all cases; cleared here, its last entry has to come from this load.
        Messages().Clear();
        CTextField read;
        EXPECT_EQ(LoadRecord(read, bad), 0);
        EXPECT_EQ(std::string(Messages().Last().str()), c.message);
    }
}

// A selected field in the document's first key frame.
struct FieldInFrame
{
    // The struct deletes neither of the two objects made below: the field is handed to the
    // document and the box to its first key frame. Tests keep the raw pointers for direct access
    // while the document lives.
    TestDocument d;
    CTextField* pField = new CTextField("txt1", "text", nullptr, 12, 0);
    CTextFieldByFrame* pShape = nullptr;
    FieldInFrame(float x, float y, float w, float h)
    {
        d.doc->AddShapeParent(pField);
        pShape = new CTextFieldByFrame(pField);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->SetWidth(w);
        pShape->SetHeight(h);
        d.doc->GetKeyFrame(0)->AddShape(pShape);
        pShape->Select();
    }
};

TEST(TextFieldByFrame, BoundsScaleAndHandleResize)
{
    FieldInFrame f(10.0f, 20.0f, 100.0f, 40.0f);
    CRect r;
    // Only the origin, the position, the size and the zoom count: left is 5 + 10 * 2 = 25, top 7 +
    // 20 * 2 = 47, right 25 + 100 * 2 = 225 and bottom 47 + 40 * 2 = 127. The seven 9.0f arguments
    // would throw the box far off if they were used.
    f.pShape->GetBounds(r, CPoint(5, 7), 2.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 1);
    EXPECT_EQ(r, CRect(25, 47, 225, 127));
    EXPECT_EQ(f.pShape->GetBoundsWidth(), 100);
    // The symbol matrix is not used.
    f.pShape->SetScaleX(3.0f);
    EXPECT_EQ(f.pShape->GetMatrixA(), 1.0f);

    // The fixed point is the box's own top left corner, so the position stays and the size
    // doubles. The vertical call after it halves the height from 80 back to 40 and leaves the
    // width at 200.
    f.pShape->ScaleAbout(2.0f, 10.0f, 20.0f);
    EXPECT_EQ(f.pShape->GetX(), 10.0f);
    EXPECT_EQ(f.pShape->GetY(), 20.0f);
    EXPECT_EQ(f.pShape->GetWidth(), 200.0f);
    EXPECT_EQ(f.pShape->GetHeight(), 80.0f);
    f.pShape->ScaleVerticallyAbout(0.5f, 20.0f);
    EXPECT_EQ(f.pShape->GetHeight(), 40.0f);
    EXPECT_EQ(f.pShape->GetWidth(), 200.0f);

    // Handle drags from a reference box 100 x 40 at (0, 0): the box edges
    // are the reference's, e..h the handle factors.
    struct Case
    {
        float e, f, g, h;
        float w, height;
    };
    // The new width is the reference's times 1 + f - e, so 100 * 1.5 = 150; the height works the
    // same way with g and h. A factor of 0.01 moves the height by 0.4, less than a unit, and
    // counts as no change.
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, 0.5f, 150.0f, 60.0f},   // both change
        {0.0f, 0.5f, 0.0f, 0.01f, 150.0f, 40.0f},  // the height change is below one unit
        {0.0f, 0.005f, 0.0f, 0.5f, 100.0f, 60.0f}, // the width change is below one unit
    };
    for (const Case& c : cases) {
        CTextFieldByFrame reference;
        reference.SetWidth(100.0f);
        reference.SetHeight(40.0f);
        // Sizes are measured from the reference, not from the shape's last state: after the first
        // case the box is 150 x 60, yet the second expects a height of 40 and the third a width of
        // 100. Repeated drag steps therefore do not add up.
        f.pShape->ResizeFromHandles(&reference, 0.0f, 100.0f, 0.0f, 40.0f, c.e, c.f, c.g, c.h);
        EXPECT_FLOAT_EQ(f.pShape->GetWidth(), c.w);
        EXPECT_FLOAT_EQ(f.pShape->GetHeight(), c.height);
    }
    // Not selected: nothing changes.
    f.pShape->Deselect();
    CTextFieldByFrame reference;
    reference.SetWidth(10.0f);
    reference.SetHeight(10.0f);
    // On a selected box these factors would give a width of 10 * (1 + 1) = 20. The 100 checked
    // next is what the last case of the loop left behind.
    f.pShape->ResizeFromHandles(&reference, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(f.pShape->GetWidth(), 100.0f);
}

TEST(TextFieldByFrame, DefinitionChangesNeedASelectedEditableField)
{
    FieldInFrame f(0.0f, 0.0f, 50.0f, 20.0f);
    // The setters of the box write through to the shared definition, so the checks look at pField.
    // Of the last argument just the low byte is kept: 0x1CC becomes 0xCC, which is 204.
    f.pShape->SetDeviceFont("Courier New", "typed", 1, 700, 24, 0x1CC);
    EXPECT_EQ(std::string(f.pField->GetFontName().str()), "Courier New");
    EXPECT_EQ(std::string(f.pField->GetStoredText().str()), "typed");
    EXPECT_EQ(f.pField->GetWeight(), 700);
    EXPECT_EQ(f.pField->GetFontSize(), 24);
    EXPECT_EQ(f.pField->GetCharset(), 0xCC);
    f.pShape->SetEmbedding(8, "xyz");
    EXPECT_EQ(f.pField->GetEmbedFlags(), 8);

    f.pShape->Deselect();
    f.pShape->SetDeviceFont("Other", "changed", 0, 400, 10, 0);
    f.pShape->SetLeading(8);
    EXPECT_EQ(std::string(f.pField->GetFontName().str()), "Courier New");
    EXPECT_EQ(f.pField->GetLeading(), 2);
    // Selecting again before hiding the definition isolates the second condition: the refusal that
    // follows can then come only from m_bVisible being 0.
    f.pShape->Select();
    f.pField->m_bVisible = 0;
    f.pShape->SetLeading(8);
    EXPECT_EQ(f.pField->GetLeading(), 2);
}

TEST(TextFieldByFrame, ScrollingFieldSavesAndReopensToIdenticalBytes)
{
    const std::string folder = TestFolder("text_field_project");
    TestDocument built;
    auto* pFont = new CShapeFont("Liberation Sans", 400, FALSE, 0);
    built.doc->AddFont(pFont);
    auto* pField = new CTextField("scroller", "line one\r\nline two", pFont, 16, 0);
    pField->SetScrollBar(1);
    pField->SetVariableName(std::string(4000, 'v').c_str());
    pField->SetFieldScrollSettings(10, 1, 255, 0, 1, 65280, 5, 14, 2, 0, 0, 1, 16711680, 9);
    built.doc->AddShapeParent(pField);
    // The first key frame is there from the start, so one more is appended for the second pass.
    // Both boxes share one definition but differ in place and width, 120 and 130, which lets the
    // reopened project show that the box is stored per frame.
    for (int k = 0; k < 2; ++k) {
        if (k > 0)
            built.doc->AppendNewKeyFrame();
        auto* pShape = new CTextFieldByFrame(pField);
        pShape->SetXTranslate(12.5f + k);
        pShape->SetYTranslate(30.0f);
        pShape->SetWidth(120.0f + 10 * k);
        pShape->SetHeight(64.0f);
        built.doc->GetKeyFrame(k)->AddShape(pShape);
    }
    // Puts the definitions' numbers in order of first use before the first save, so that the byte
    // comparison at the end starts from a settled project.
    built.doc->GetMainMovie()->NumberParentsByFirstUse();
    // Uncompressed, the file holds its tags as plain text, which the searches for "$tfp$" and
    // "$tfs$" below depend on. The reopened document gets the same setting before its own save, or
    // the two files could not be compared byte for byte.
    built.doc->m_bSaveCompressed = FALSE;
    const std::string first = folder + "/a.ziv";
    const std::string second = folder + "/b.ziv";
    // The new field's characters have no glyphs yet: the save gives them
    // their glyphs, as an open does, so the project reads back as written.
    ASSERT_EQ(pFont->GetGlyphCount(), 0);
    ASSERT_EQ(built.doc->OnSave(first.c_str(), 0), 1);
    EXPECT_EQ(pFont->GetGlyphCount(), 8);   // l i n e blank o t w
    EXPECT_GT(pFont->GetLineHeight(), 0);
    const std::string bytes = ReadBytes(first);
    EXPECT_NE(bytes.find("$tfp$"), std::string::npos);
    EXPECT_NE(bytes.find("$tfs$"), std::string::npos);

    TestDocument reopened;
    // A second document reads the file, so nothing checked below can be left over in memory from
    // the one that was built.
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    auto* pShape = dynamic_cast<CTextFieldByFrame*>(reopened.doc->GetKeyFrame(1)->GetShape(0));
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetWidth(), 130.0f);
    CTextField* pRead = pShape->GetTextField();
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetScrollBar(), 1);
    ASSERT_NE(pRead->GetTextFont(), nullptr);
    EXPECT_EQ(std::string(pRead->GetTextFont()->GetFontName().str()), "Liberation Sans");
    EXPECT_EQ(pRead->GetVariableName().GetLength(), 4000);
    EXPECT_EQ(std::string(pRead->GetStoredText().str()), "line one\r\nline two");
    reopened.doc->m_bSaveCompressed = FALSE;
    ASSERT_EQ(reopened.doc->OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), bytes);
}

TEST(TextFieldByFrame, PlaceholderShowsTheScrollBarOnlyWhenTallEnough)
{
    // Pixel of the track's fill at the box's right edge, for two heights.
    for (const auto& [height, shown] : {std::pair{20.0f, false}, std::pair{25.0f, true}}) {
        SCOPED_TRACE(height);
        FieldInFrame f(10.0f, 10.0f, 100.0f, height);
        f.pField->SetScrollBar(1);
        // Without a border the grey fill reaches the box's edge rows, which the pixel check at the
        // top edge relies on.
        f.pField->SetBorder(0);
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(200, 100));
        surface.FillColor(RGB(255, 255, 255));
        ShapePaintArgs args;
        args.pSurface = &surface;
        args.bNoMarks = 1;
        CRectFloat drawn;
        args.pDirty = &drawn;
        f.pShape->Paint(args);
        // The track (12 wide, filled) ends one pixel inside the right edge.
        const COLORREF track = surface.GetPixel(110 - 4, 10 + static_cast<int>(height) - 4);
        // The pixel tested lies four in from the right and bottom edges, at x 106 and at y 26 or
        // 31. At height 20 it must not have the track's colour, at 25 it must, so the height
        // needed for the bar lies above 20 and no higher than 25.
        EXPECT_EQ(track == RGB(237, 230, 237), shown);
        // No border: the box is grey; the cross is black.
        EXPECT_EQ(surface.GetPixel(50, 10), RGB(153, 153, 153));
        EXPECT_EQ(drawn.left, 10.0f);
        // The reported edges are inclusive, so a box from 10 with a width of 100 ends at 109. With
        // the bar shown, the rectangle stops before the 12 columns of the track and one more: 110
        // - 13 - 1 = 96.
        EXPECT_EQ(drawn.right, shown ? 110.0f - 13 - 1 : 109.0f);
    }
}

// The extent of the pixels in a region that differ from the background.
struct Ink
{
    // The limits start inside out so that the first differing pixel sets them all. With a count of
    // 0 they keep these start values and mean nothing, so check the count before using them. 766
    // is one more than the largest possible sum, 3 * 255.
    int count = 0, left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int darkest = 766, brightest = -1;   // red + green + blue among them
};

Ink InkIn(const CDibSurface& surface, COLORREF background, int x0, int y0, int x1, int y1)
{
    Ink ink;
    // Both ends of the region are included, unlike a CRect, whose right and bottom lie just
    // outside.
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const COLORREF c = surface.GetPixel(x, y);
            if (c == background)
                continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
            ink.darkest = std::min(ink.darkest, sum);
            ink.brightest = std::max(ink.brightest, sum);
        }
    }
    return ink;
}

// The instance name is written in the program's own glyphs: centred inside
// the top of a box it fits, else from the box's left edge above it; black
// over a light canvas, white over a dark one; not at all without marks.
TEST(TextFieldByFrame, NameLabelSitsAtTheTopOfTheBox)
{
    struct Case
    {
        const char* name;
        float width;
        COLORREF background;
        BOOL bNoMarks;
        bool inside;   // else above the box
    };
    // The third name is too long for a box 30 wide and must move above it; the second row turns
    // the label white through its dark canvas. The last row repeats the first with marks switched
    // off and must paint no label at all.
    const Case cases[] = {
        {"txt1", 200.0f, RGB(255, 255, 255), 0, true},
        {"txt1", 200.0f, RGB(30, 30, 30), 0, true},
        {"ThisIsALabelName", 30.0f, RGB(255, 255, 255), 0, false},
        {"txt1", 200.0f, RGB(255, 255, 255), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bNoMarks ? ", no marks" : ""));
        FieldInFrame f(40.0f, 60.0f, c.width, 50.0f);
        f.pField->SetName(c.name);
        // Taken before painting, to be compared with the count after the label's font has been
        // made.
        const int fonts = f.d.doc->GetFontCount();
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(300, 140));
        surface.FillColor(c.background);
        ShapePaintArgs args;
        args.pDoc = f.d.doc.get();
        args.pSurface = &surface;
        args.bNoMarks = c.bNoMarks;
        f.pShape->Paint(args);

        // Inside: the band under the top edge, clear of the cross and of
        // the frame.
        const Ink inside = InkIn(surface, c.background, 110, 61, 170, 72);
        // This strip covers the whole width, because a label above the box may run past its right
        // edge. It ends at row 59, one above the box's top at 60, so the frame is not counted.
        const Ink above = InkIn(surface, c.background, 0, 0, 299, 59);
        if (c.bNoMarks) {
            EXPECT_EQ(inside.count + above.count, 0);
            // The label font is made when a label is first painted: with marks off there is still
            // none, while after a painted label it must exist.
            EXPECT_EQ(f.d.doc->GetNameLabelFont(), nullptr);
            continue;
        }
        const Ink& label = c.inside ? inside : above;
        // This has to stop the test: with no ink the extents used below would still hold their
        // start values.
        ASSERT_GT(label.count, 20);
        EXPECT_EQ((c.inside ? above : inside).count, 0);
        if (c.inside) {
            // Centred over the box (40..240), the baseline 11 below its top.
            EXPECT_NEAR((label.left + label.right) / 2.0, 140.0, 2.0);
            EXPECT_LE(label.bottom, 71);
            EXPECT_GE(label.bottom, 70);
            EXPECT_GE(label.top, 61);
        } else {
            // From the left edge, the baseline 2 above the top, past the
            // box's right edge (70).
            EXPECT_GE(label.left, 40);
            EXPECT_LE(label.left, 43);
            EXPECT_GT(label.right, 120);
            EXPECT_LE(label.bottom, 58);
            EXPECT_GE(label.bottom, 57);
        }
        // Black on light, white on dark.
        if (GetRValue(c.background) > 128)
            EXPECT_LT(label.darkest, 60);
        else
            EXPECT_GT(label.brightest, 700);

        // The label font belongs to the movie, not to its font list: the
        // project is unchanged, and a second paint reads no glyph again.
        CShapeFont* pLabelFont = f.d.doc->GetNameLabelFont();
        ASSERT_NE(pLabelFont, nullptr);
        EXPECT_EQ(f.d.doc->GetFontCount(), fonts);
        const int glyphs = pLabelFont->GetGlyphCount();
        EXPECT_GT(glyphs, 0);
        f.pShape->Paint(args);
        EXPECT_EQ(pLabelFont->GetGlyphCount(), glyphs);
    }
}

// --- the two dialogs, driven through their controls

using qxtest::Choose;
using qxtest::Click;
using qxtest::Combo;
using qxtest::Entries;
using qxtest::Selected;

TEST(TextFieldLeadingDlg, PreselectsHalfTheLeadingAndReturnsTwiceTheChoice)
{
    struct Case
    {
        int leading;
        const char* shown;   // preselected entry
        const char* chosen;  // entry chosen, or none
        UINT button;
        int result;
    };
    // The list offers even leadings, and an odd one is halved in whole numbers: 5 / 2 is 2, which
    // selects "4" and returns 4 even if nothing is chosen. A leading of 12 has no entry, so
    // nothing is selected and 12 comes back untouched.
    const Case cases[] = {
        {6, "6", nullptr, IDOK, 6},
        {5, "4", nullptr, IDOK, 4},
        {5, "4", "10", IDOK, 10},
        {0, "0", "8", IDCANCEL, 0},   // Cancel leaves the result as it came
        {12, "", nullptr, IDOK, 12},  // no entry: the leading that came in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leading);
        CTextFieldLeadingDlg dlg(c.leading);
        CString shown;
        // The driver stands in for the user while DoModal runs. It captures locals by reference,
        // so it is removed right after the call, before they go out of scope.
        CDialog::SetModalDriver([&](CDialog& d) {
            shown = Selected(d, CTextFieldLeadingDlg::IDC_LEADING);
            if (c.chosen)
                Choose(d, CTextFieldLeadingDlg::IDC_LEADING, c.chosen);
            Click(d, c.button);
        });
        EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(c.button));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(std::string(shown.str()), c.shown);
        EXPECT_EQ(dlg.m_Leading, c.result);
    }
}

// A definition that answers the component queries of a scroll pane.
class PaneDefinition : public CShapeParent
{
public:
    BOOL IsComponentDefinition() const override { return 1; }
    BOOL IsVersion2() const override { return m_bVersion2; }
    BOOL m_bVersion2 = 0;
};

// The fixture sets up an application, a main frame with five known typefaces and a caller's font
// record for the dialog to fill. TearDown removes the driver first, then the frame before the
// application, the reverse of how they were made.
class TextHtmlSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<CZivApp>();
        app->m_nFontCharSet = 0;
        frame = std::make_unique<CMainFrame>();
        for (const char* face : {"Liberation Sans", "DejaVu Sans", "Arial", "Times New Roman", "Courier New"}) {
            LOGFONT lf{};
            // The record was zeroed above, so copying at most LF_FACESIZE - 1 characters leaves
            // the name terminated.
            std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
            frame->AddEnumeratedFont(lf, TRUETYPE_FONTTYPE, FALSE);
        }
        // Recognisable start values: a test can tell from the name and the height whether the
        // dialog has written to the caller's record.
        std::strcpy(logFont.lfFaceName, "caller's");
        logFont.lfHeight = -17;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        frame.reset();
        app.reset();
    }
    std::unique_ptr<CTextHtmlSettings> Make(int typeSize = 12)
    {
        // The dialog is given the addresses of the pane, the frame and the font record, so it must
        // not outlive the fixture. The tests hold it in a local pointer, which is gone before
        // TearDown runs. The 1 and 0 after the colours are word wrap and ignoring line breaks; the
        // 700 is the weight that shows as "Bold".
        return std::make_unique<CTextHtmlSettings>(&pane, typeSize, RGB(1, 2, 3), RGB(250, 250, 250), 1, 0,
                                                   frame.get(), "Liberation Sans", 700, FALSE, 0, &logFont);
    }

    std::unique_ptr<CZivApp> app;
    std::unique_ptr<CMainFrame> frame;
    PaneDefinition pane;
    LOGFONT logFont{};
};

TEST_F(TextHtmlSettingsTest, DeviceFontGivesItsNameAndTheInstalledFace)
{
    auto dlg = Make();
    CString style;
    CDialog::SetModalDriver([&](CDialog& d) {
        style = Selected(d, CTextHtmlSettings::IDC_STYLE);
        // A device font has two names: the dialog keeps the chosen "_serif" as the font's name and
        // separately resolves it to an installed face, "Times New Roman", which is also what the
        // caller's record receives.
        Choose(d, CTextHtmlSettings::IDC_FACE, "_serif");
        d.SetDlgItemText(CTextHtmlSettings::IDC_TYPE_SIZE, "30");
        Click(d, CTextHtmlSettings::IDC_IGNORE_CR);
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(std::string(style.str()), "Bold");
    CString name;
    dlg->GetFontName(name);
    EXPECT_EQ(std::string(name.str()), "_serif");
    EXPECT_EQ(std::string(dlg->m_FaceName.str()), "Times New Roman");
    EXPECT_STREQ(logFont.lfFaceName, "Times New Roman");
    EXPECT_EQ(logFont.lfHeight, 0);   // the record's height is not the dialog's
    EXPECT_EQ(dlg->m_TypeSize, 30);
    EXPECT_EQ(dlg->m_IgnoreCR, 1);
    EXPECT_EQ(dlg->m_WordWrap, 1);
}

// A refused OK leaves the dialog open and logs a message. The driver then returns without having
// closed it, and DoModal answers IDCANCEL, which is how the rejected rows are recognised. 5 and
// 101 lie just outside the range, and 100 is still accepted with no message.
TEST_F(TextHtmlSettingsTest, TypeSizeOutsideItsRangeKeepsTheDialogOpen)
{
    struct Case
    {
        const char* size;
        const char* message;
        INT_PTR result;
    };
    const Case cases[] = {
        {"101", "Enter an integer between 6 and 100.", IDCANCEL},
        {"5", "Enter an integer between 6 and 100.", IDCANCEL},
        {"", "Enter an integer.", IDCANCEL},
        {"100", "", IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Messages().Clear();
        auto dlg = Make();
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CTextHtmlSettings::IDC_TYPE_SIZE, c.size);
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg->DoModal(), c.result);
        EXPECT_EQ(std::string(Messages().Last().str()), c.message);
    }
}

TEST_F(TextHtmlSettingsTest, ColourPickerAndCancelChangeOnlyWhatWasConfirmed)
{
    // The text colour's picker answers OK with a new colour, the
    // background's Cancel.
    auto dlg = Make();
    // The same driver is called again for each dialog opened from within: a click on a colour
    // button brings the picker here, and the cast tells it from the settings dialog. The
    // background's picker shows another colour, so the driver returns without ending it, which
    // counts as Cancel.
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pPicker = dynamic_cast<CFillDlg*>(&d)) {
            if (pPicker->GetColor() == RGB(1, 2, 3)) {
                pPicker->SetColor(RGB(9, 8, 7));
                pPicker->EndDialog(IDOK);
            }
            return;
        }
        Click(d, CTextHtmlSettings::IDC_TEXT_COLOR);
        Click(d, CTextHtmlSettings::IDC_BACK_COLOR);
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(dlg->m_TextColor, RGB(9, 8, 7));
    EXPECT_EQ(dlg->m_BackColor, RGB(250, 250, 250));

    // Copied after the first dialog, whose OK may have changed the record. The byte comparison at
    // the end then proves that the cancelled dialog wrote nothing, not even in the unused part of
    // the name.
    const LOGFONT before = logFont;
    auto cancelled = Make();
    CDialog::SetModalDriver([&](CDialog& d) {
        Choose(d, CTextHtmlSettings::IDC_FACE, "Courier New");
        Click(d, IDCANCEL);
    });
    ASSERT_EQ(cancelled->DoModal(), IDCANCEL);
    EXPECT_EQ(std::memcmp(&before, &logFont, sizeof logFont), 0);
}

// With the pane answering TRUE to IsVersion2, the word wrap box and its group are hidden together.
// Hidden controls must still hand back the values that came in, word wrap 1 and ignoring line
// breaks 0, so OK does not alter options the user could not see.
TEST_F(TextHtmlSettingsTest, ThirdVersionComponentHidesTheDisplayOptions)
{
    for (BOOL bVersion2 : {FALSE, TRUE}) {
        SCOPED_TRACE(bVersion2);
        pane.m_bVersion2 = bVersion2;
        auto dlg = Make();
        BOOL bShown = FALSE;
        CDialog::SetModalDriver([&](CDialog& d) {
            bShown = d.GetDlgItem(CTextHtmlSettings::IDC_WORD_WRAP)->IsWindowVisible();
            EXPECT_EQ(d.GetDlgItem(CTextHtmlSettings::IDC_OPTIONS_GROUP)->IsWindowVisible(), bShown);
            Click(d, IDOK);
        });
        ASSERT_EQ(dlg->DoModal(), IDOK);
        EXPECT_EQ(bShown, !bVersion2);
        EXPECT_EQ(dlg->m_WordWrap, 1);
        EXPECT_EQ(dlg->m_IgnoreCR, 0);
    }
}

} // namespace
