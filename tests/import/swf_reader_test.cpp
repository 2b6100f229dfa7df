// The SWF reader on files from the test-side writer: the header's frame
// size, rate, count and version, plain and compressed alike; the background
// colour of the details reader; and files that lie about themselves
// (lengths, signatures, damaged compressed data, tags running past the
// data), each refused with its message or read up to where it holds.
#include "import/SwfFrameSize.h"
#include "import/swf/InputScript.h"
#include "import/swf/SwfImportReport.h"
#include "support/MessageLog.h"
#include "support/SwfFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qxtest::Messages;
using qxtest::SwfFixture;

namespace {


std::vector<BYTE> WithLength(std::vector<BYTE> file, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        file[4 + static_cast<size_t>(i)] = BYTE(length >> (8 * i));
    return file;
}

TEST(SwfReader, HeaderGivesSizeRateCountAndVersionPlainOrCompressed)
{
    SwfFixture swf;
    swf.Background(1, 2, 3);
    swf.ShowFrame();
    swf.End();
    for (bool bCompressed : {false, true}) {
        SCOPED_TRACE(bCompressed ? "CWS" : "FWS");
        CSwfFileDetails details;
        // 550 x 400 at 12.5 frames a second, 7 frames, version 8.
        ASSERT_TRUE(details.ImportBytes(swf.File(bCompressed, 11000, 8000, 0x0C80, 7, 8)));
        EXPECT_EQ(details.m_nWidth, 550);
        EXPECT_EQ(details.m_nHeight, 400);
        EXPECT_EQ(details.m_nFrameRate, 12);
        EXPECT_EQ(details.m_nFrameCount, 7);
        EXPECT_EQ(details.m_nVersion, 8);
        EXPECT_EQ(details.m_crBackground, 1 | 2 << 8 | 3 << 16);
    }
    // A width of 550.95 pixels is 550.
    CSwfFileDetails odd;
    ASSERT_TRUE(odd.ImportBytes(swf.File(false, 11019, 8000)));
    EXPECT_EQ(odd.m_nWidth, 550);
    int w = 0, h = 0;
    EXPECT_TRUE(QxSwfFrameSizeOf(swf.File(true, 6400, 4800), w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

TEST(SwfReader, BackgroundIsFoundOnlyBeforeOtherTags)
{
    struct Case
    {
        const char* name;
        std::vector<int> before;   // tag codes ahead of the background
        int expected;
    };
    const Case cases[] = {
        {"first", {}, 255 | 128 << 8},
        {"after FileAttributes and ShowFrame", {69, 1}, 255 | 128 << 8},
        {"after Metadata", {69, 77}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfFixture swf;
        for (int code : c.before)
            swf.Tag(code, code == 69 ? std::vector<BYTE>{0, 0, 0, 0} : std::vector<BYTE>{'x', 0});
        swf.Background(255, 128, 0);
        swf.End();
        CSwfFileDetails details;
        ASSERT_TRUE(details.ImportBytes(swf.File(false)));
        EXPECT_EQ(details.m_crBackground, c.expected);
    }
    // A tag of the long length form with a length of 0 is an empty tag.
    SwfFixture longForm;
    longForm.Tag(1, {}, true);
    longForm.Background(9, 9, 9);
    CSwfFileDetails details;
    ASSERT_TRUE(details.ImportBytes(longForm.File(false)));
    EXPECT_EQ(details.m_crBackground, 9 | 9 << 8 | 9 << 16);
}

TEST(SwfReader, FilesThatAreNoSwfOrLieAboutTheirLengthAreRefused)
{
    SwfFixture swf;
    swf.End();
    const std::vector<BYTE> plain = swf.File(false);
    std::vector<BYTE> damaged = swf.File(true);
    for (size_t i = 10; i < damaged.size(); ++i)
        damaged[i] ^= 0x5a;
    std::vector<BYTE> cut = swf.File(true);
    cut.resize(cut.size() - 4);
    struct Case
    {
        const char* name;
        std::vector<BYTE> file;
        const char* message;   // nullptr: read
    };
    const Case cases[] = {
        {"fewer than 8 bytes", {'F', 'W', 'S', 6, 30}, "Can't read the header of file"},
        {"another signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "Illegal Header - not a Shockwave Flash File"},
        {"length 20", WithLength(plain, 20), "File size is too short"},
        {"length 21", WithLength(plain, 21), nullptr},
        // A compressed file that claims 4 GB is refused before anything is
        // allocated for it.
        {"compressed, 4 GB claimed", WithLength(swf.File(true), 0xffffffffu), "File size is too large"},
        {"compressed, damaged", damaged, "Zlib data error"},
        {"compressed, cut short", cut, "Zlib data error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        CSwfFileDetails details;
        const BOOL bRead = details.ImportBytes(c.file);
        EXPECT_EQ(bRead, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(Messages().Count(), 1u);
            EXPECT_NE(std::string(Messages().Last()).find(c.message), std::string::npos) << Messages().Last();
        } else {
            EXPECT_EQ(Messages().Count(), 0u);
        }
    }
    // The frame-size helper shows nothing.
    Messages().Clear();
    int w = 1, h = 1;
    EXPECT_FALSE(QxSwfFrameSizeOf(damaged, w, h));
    EXPECT_EQ(Messages().Count(), 0u);
}

// A reader that reads every tag as far as the tests ask: a tag's fields
// stop at its end, and a tag that claims more than the data stops there.
class FieldReader : public CInputScript
{
public:
    std::vector<int> codes;
    std::vector<std::string> strings;
    int lastWord = -1;

protected:
    void OnTag(int code, BOOL, int) override
    {
        codes.push_back(code);
        if (code == 11) {
            strings.push_back(std::string(GetString()));
            lastWord = GetWord();
        }
        if (code == 0)
            StopLoop();
    }
};

TEST(SwfReader, ReadsStayInsideTheirTagAndTheData)
{
    qxtest::SwfReportLines report;
    {
        // A string without its terminator inside the tag, then a word the
        // tag does not hold: both end at the tag; the next tag is read.
        SwfFixture swf;
        swf.Tag(11, {'a', 'b', 'c'});
        swf.Tag(11, {'o', 'k', 0, 7, 0});
        swf.End();
        FieldReader reader;
        reader.SetReport(&report);
        ASSERT_TRUE(reader.ImportBytes(swf.File(false)));
        EXPECT_EQ(reader.codes, (std::vector<int>{11, 11, 0}));
        EXPECT_EQ(reader.strings, (std::vector<std::string>{"", "ok"}));
        EXPECT_EQ(reader.lastWord, 7);
        EXPECT_TRUE(report.Has("Tag 11 ends before its last field")) << report.lines.size();
    }
    {
        // A tag whose length runs past the data, and no End.
        report.lines.clear();
        SwfFixture swf;
        swf.Tag(11, std::vector<BYTE>(100, 'z'), true);
        std::vector<BYTE> file = swf.File(false);
        file.resize(file.size() - 60);
        file = WithLength(file, static_cast<uint32_t>(file.size()));
        FieldReader reader;
        reader.SetReport(&report);
        ASSERT_TRUE(reader.ImportBytes(file));
        EXPECT_EQ(reader.codes, (std::vector<int>{11, 0}));
        EXPECT_TRUE(report.Has("Tag 11 runs past the end of its data"));
        EXPECT_TRUE(report.Has("The data ends before the End tag"));
    }
    {
        // A string of 3,000 bytes is left empty with a report line.
        report.lines.clear();
        SwfFixture swf;
        std::vector<BYTE> body(3000, 'q');
        body.push_back(0);
        body.push_back(5);
        body.push_back(0);
        swf.Tag(11, body);
        swf.End();
        FieldReader reader;
        reader.SetReport(&report);
        ASSERT_TRUE(reader.ImportBytes(swf.File(false)));
        EXPECT_EQ(reader.strings, (std::vector<std::string>{""}));
        EXPECT_EQ(reader.lastWord, 5);
        EXPECT_TRUE(report.Has("too long"));
    }
}

} // namespace
