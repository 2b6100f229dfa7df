// The INI file class: typed values written and read back through the file,
// lists, byte blocks, sections and keys, and the option file of the program.
#include "app/IniFile.h"
#include "app/ZivApp.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// Runs CIni against a real file in a temporary folder. The fixture points ini at test.ini there
// but writes nothing itself, and gtest builds a new fixture for each test, so no value carries
// over. The tests either write through a typed method and check the stored text with ReadText, or
// plant a text and check how a typed method parses it. The last test sets CIni aside and has
// CZivApp read an option file from the same folder.
class IniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = CString(dir.filePath("test.ini").toUtf8().constData());
        ini.SetFilePath(path);
    }
    // Goes around CIni and replaces the whole file. The temporary stream closes at the end of the
    // statement, so the text is on disk before the next read.
    void WriteFile(const std::string& text) const { std::ofstream(path.GetString()) << text; }
    std::string FileText() const
    {
        std::ifstream in(path.GetString());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared first and so destroyed last: the folder is removed only after ini and path are
    // gone.
    QTemporaryDir dir;
    CString path;
    CIni ini;
};

TEST_F(IniTest, FlagsReadFromTheirTexts)
{
    struct Case { const char* text; BOOL expected; };
    const Case cases[] = {{"yes", TRUE}, {"TRUE", TRUE}, {"Yes", TRUE}, {"2", TRUE},
                          {"no", FALSE}, {"false", FALSE}, {"0", FALSE}, {"abc", FALSE}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.WriteText("S", "flag", c.text));
        // The default is the opposite of the expected value, so falling back to it would fail.
        // "abc" must therefore read as FALSE even with a default of TRUE.
        EXPECT_EQ(ini.ReadFlag("S", "flag", !c.expected), c.expected) << c.text;
    }
    // An empty value counts as missing and gives the default.
    ini.WriteText("S", "flag", "");
    EXPECT_TRUE(ini.ReadFlag("S", "flag", TRUE));
    EXPECT_TRUE(ini.ReadFlag("S", "missing", TRUE));
    // Toggling a missing key starts from FALSE and stores the result, which the next read finds
    // despite its default of FALSE.
    EXPECT_TRUE(ini.ToggleFlag("S", "missing"));
    EXPECT_TRUE(ini.ReadFlag("S", "missing", FALSE));
}

TEST_F(IniTest, NumbersInTheirBases)
{
    struct Write { int value; int base; bool bSigned; const char* text; };
    // Base 16 writes the 32-bit pattern of -1 even when signed. Base 3 falls back to decimal: 42
    // stays "42", not "1120".
    const Write writes[] = {{-1, 10, true, "-1"},        {-1, 16, true, "FFFFFFFF"}, {-1, 10, false, "4294967295"},
                            {5, 2, true, "101"},         {0, 2, true, "0"},          {8, 8, true, "10"},
                            {255, 16, false, "FF"},      {42, 3, true, "42"}};
    for (const Write& w : writes) {
        if (w.bSigned)
            ASSERT_TRUE(ini.WriteInteger("N", "v", w.value, w.base));
        else
            ASSERT_TRUE(ini.WriteUnsigned("N", "v", static_cast<UINT>(w.value), w.base));
        EXPECT_EQ(ini.ReadText("N", "v"), w.text) << w.text;
    }
    struct Read { const char* text; int base; int expected; };
    // The fallback holds for reading too: "12" in base 3 is 12, not 5. Empty text gives the
    // default, 77.
    const Read reads[] = {{"ff", 16, 255}, {"12", 3, 12}, {"-5", 10, -5}, {"101", 2, 5}, {"", 10, 77}};
    for (const Read& r : reads) {
        ini.WriteText("N", "v", r.text);
        EXPECT_EQ(ini.ReadInteger("N", "v", 77, r.base), r.expected) << r.text;
    }
    ini.WriteInteger("N", "count", 40, 16);
    // 40 is stored as "28"; read back in base 16 and raised by 2 it is 42, "2A".
    ASSERT_TRUE(ini.AddToInteger("N", "count", 2, 16));
    EXPECT_EQ(ini.ReadText("N", "count"), "2A");
}

TEST_F(IniTest, RealsAndCharacters)
{
    ASSERT_TRUE(ini.WriteReal("R", "a", 1.5));
    EXPECT_EQ(ini.ReadText("R", "a"), "1.500000");
    ASSERT_TRUE(ini.WriteReal("R", "b", 2.0 / 3.0, 2));
    EXPECT_EQ(ini.ReadText("R", "b"), "0.67");
    EXPECT_DOUBLE_EQ(ini.ReadReal("R", "a", 0.0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadReal("R", "none", 9.5), 9.5);
    // In fixed notation this number has 301 digits before the point, which tests the length of
    // text a real may take.
    ASSERT_TRUE(ini.WriteReal("R", "huge", 1e300));
    EXPECT_DOUBLE_EQ(ini.ReadReal("R", "huge", 0.0), 1e300);
    ini.WriteText("R", "c", "xyz");
    EXPECT_EQ(ini.ReadCharacter("R", "c", '?'), 'x');
    EXPECT_EQ(ini.ReadCharacter("R", "none", '?'), '?');
}

TEST_F(IniTest, ByteBlocksPointsAndRectangles)
{
    const BYTE bytes[] = {0x01, 0xAB};
    ASSERT_TRUE(ini.WriteBytes("B", "v", bytes, 2));
    EXPECT_EQ(ini.ReadText("B", "v"), "01AB");

    struct Case { const char* text; DWORD count; };
    // An odd last digit is dropped, so "ABC" gives one byte. A character that is no hex digit
    // rejects the whole value: "01G2" gives 0, not 1.
    const Case cases[] = {{"01ab", 2}, {"ABC", 1}, {"01G2", 0}};
    for (const Case& c : cases) {
        ini.WriteText("B", "v", c.text);
        BYTE out[4] = {};
        EXPECT_EQ(ini.ReadBytes("B", "v", out, sizeof(out)), c.count) << c.text;
    }
    ini.WriteText("B", "v", "01ab");
    BYTE out[2] = {};
    ini.ReadBytes("B", "v", out, 2);
    EXPECT_EQ(out[1], 0xAB);
    // With no buffer the call only counts the bytes from the offset in the last argument: of two
    // bytes, one remains after offset 1 and none after offset 2.
    EXPECT_EQ(ini.ReadBytes("B", "v", nullptr, 0, 1), 1u);
    EXPECT_EQ(ini.ReadBytes("B", "v", nullptr, 0, 2), 0u);

    ASSERT_TRUE(ini.WritePointValue("P", "pt", POINT{3, -1}));
    // Each coordinate is stored as four bytes, lowest first, so 3 becomes 03000000.
    EXPECT_EQ(ini.ReadText("P", "pt"), "03000000FFFFFFFF");
    const POINT pt = ini.ReadPointValue("P", "pt", POINT{0, 0});
    EXPECT_EQ(pt.x, 3);
    EXPECT_EQ(pt.y, -1);
    // Fourteen digits make seven bytes, one short of a POINT, so the default is returned instead
    // of a partly filled point.
    ini.WriteText("P", "short", "03000000FFFFFF");
    EXPECT_EQ(ini.ReadPointValue("P", "short", POINT{7, 8}).x, 7);

    ASSERT_TRUE(ini.WriteRectValue("P", "rc", RECT{1, 2, 300, -4}));
    const RECT rc = ini.ReadRectValue("P", "rc", RECT{0, 0, 0, 0});
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, -4);
}

TEST_F(IniTest, ListsSplitAndJoin)
{
    // Blanks around items are trimmed and the empty item between the two commas is dropped,
    // leaving a, b and c.
    ini.WriteText("L", "items", "a, b,,c");
    CStringArray items;
    ini.ReadList("L", "items", items, ",");
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[1], "b");

    char buffer[16];
    // Without separators the value stays one item; 8 is its seven characters and their zero byte.
    EXPECT_EQ(ini.ReadList("L", "items", buffer, sizeof(buffer), "", TRUE), 8u);
    EXPECT_STREQ(buffer, "a, b,,c");
    // A buffer too small keeps its last byte for the list's end.
    char tiny[4];
    // "a" and its zero take two bytes. "b" and its zero would fill the other two and leave no room
    // for the list's end, so "b" is left out.
    ini.ReadList("L", "items", tiny, sizeof(tiny), ",", TRUE);
    EXPECT_STREQ(tiny, "a");
    EXPECT_STREQ(tiny + 2, "");

    CStringArray xyz;
    for (const char* s : {"x", "y", "z"})
        xyz.Add(s);
    ASSERT_TRUE(ini.WriteList("L", "two", &xyz, 2));
    EXPECT_EQ(ini.ReadText("L", "two"), "x,y");
    // A count of -1 writes all items, and an empty separator falls back to the comma.
    ASSERT_TRUE(ini.WriteList("L", "all", &xyz, -1, ""));
    EXPECT_EQ(ini.ReadText("L", "all"), "x,y,z");
    EXPECT_FALSE(ini.WriteList("L", "none", nullptr));
}

TEST_F(IniTest, SectionsAndKeys)
{
    // Blanks around the equals sign and the quotes around a value are not part of it. The lines
    // without a name or without an equals sign are not listed as keys.
    WriteFile("; options\n[A]\nk1 = one\nk2=\"two\"\n=orphan\nnoequals\n\n[B]\nx=1\n");
    EXPECT_EQ(ini.ReadText("a", "K1"), "one");   // names ignore letter case
    EXPECT_EQ(ini.ReadText("A", "k2"), "two");

    CStringArray keys;
    ini.ListKeys("A", keys);
    ASSERT_EQ(keys.GetSize(), 2);
    EXPECT_EQ(keys[1], "k2");
    CStringArray sections;
    ini.ListSections(sections);
    ASSERT_EQ(sections.GetSize(), 2);
    EXPECT_TRUE(ini.HasSection("b"));
    EXPECT_FALSE(ini.HasSection("C"));

    // HasKey reports a key holding exactly this text as absent, although it was written.
    ini.WriteText("A", "sentinel", "{63788286-AE30-4D6B-95DF-3B451C1C79F9}");
    EXPECT_FALSE(ini.HasKey("A", "sentinel"));
    EXPECT_TRUE(ini.HasKey("A", "k1"));

    // A section can't be copied onto itself, even when spelled in another case. TRUE refuses a
    // target that exists; FALSE replaces it whole, so x is gone from B afterwards.
    EXPECT_FALSE(ini.CopySectionTo("A", "a", FALSE));
    EXPECT_FALSE(ini.CopySectionTo("A", "B", TRUE));
    ASSERT_TRUE(ini.CopySectionTo("A", "B", FALSE));
    EXPECT_EQ(ini.ReadText("B", "k1"), "one");
    EXPECT_FALSE(ini.HasKey("B", "x"));

    ASSERT_TRUE(ini.MoveKeyTo("B", "k1", "C", "moved"));
    EXPECT_FALSE(ini.HasKey("B", "k1"));
    EXPECT_EQ(ini.ReadText("C", "moved"), "one");
    ASSERT_TRUE(ini.RemoveSection("B"));
    EXPECT_FALSE(ini.HasSection("B"));
    ASSERT_TRUE(ini.RemoveKey("A", "k1"));
    EXPECT_FALSE(ini.HasKey("A", "k1"));
    // The comment at the top stays.
    EXPECT_EQ(FileText().rfind("; options\n", 0), 0u);

    CString blanks = " \t \r\n";
    EXPECT_TRUE(CIni::TrimBlanks(blanks));
    EXPECT_TRUE(blanks.IsEmpty());
}

TEST_F(IniTest, LongValuesAndFailures)
{
    const std::string longValue(1500, 'v');
    ASSERT_TRUE(ini.WriteText("S", "long", longValue.c_str()));
    EXPECT_EQ(ini.ReadText("S", "long").GetLength(), 1500);
    char buffer[10];
    // The value is cut to nine characters, and the count returned includes the zero byte.
    EXPECT_EQ(ini.ReadText("S", "long", buffer, sizeof(buffer)), 10u);
    EXPECT_EQ(std::string(buffer), std::string(9, 'v'));

    EXPECT_FALSE(ini.WriteText(nullptr, "k", "v"));
    EXPECT_EQ(ini.ReadText("S", nullptr, "dflt"), "dflt");
    // The folder does not exist, so the write fails, and reading gives the default.
    CIni unwritable(CString(dir.filePath("no/such/folder/x.ini").toUtf8().constData()));
    EXPECT_FALSE(unwritable.WriteText("S", "k", "v"));
    EXPECT_EQ(unwritable.ReadInteger("S", "k", 3), 3);
}

TEST_F(IniTest, OptionFileOfTheProgram)
{
    CZivApp app;
    // Must be set before ReadOptionFile, which looks for quillaxon.ini in this folder.
    app.m_strProgramFolder = CString(dir.path().toUtf8().constData());
    app.ReadOptionFile();   // no file: every option stays off
    EXPECT_FALSE(app.m_bMakeAsciiZiv || app.m_bLoadStylesOnExport || app.m_bLoadAS3SkinsOnExport);

    std::ofstream(dir.filePath("quillaxon.ini").toUtf8().constData())
        << "[Settings]\nMakeAsciiZiv=1\nLoadStylesOnExport=no\nLoadAS3SkinsOnExport=Yes\n";
    app.ReadOptionFile();
    EXPECT_TRUE(app.m_bMakeAsciiZiv);
    EXPECT_FALSE(app.m_bLoadStylesOnExport);
    EXPECT_TRUE(app.m_bLoadAS3SkinsOnExport);
}

} // namespace
