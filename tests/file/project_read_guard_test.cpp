// Opening files that are built to hurt the reader: counts that would ask
// for more memory than the records could fill, special files named like a
// project or an image, floods of unknown tags, and the messages of a failed
// open after an earlier read.
#include "file/ZivFile.h"
#include "platform/Dib.h"
#include "platform/SafeFile.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace qxtest;

namespace {

class ProjectReadGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        BuildProject(*built.doc, 3);
        built.doc->m_bSaveCompressed = FALSE;
        EXPECT_EQ(built.doc->OnSave(Path("good.ziv").c_str(), 0), 1);
        good = ReadBytes(Path("good.ziv"));
        Messages().Clear();
    }
    void TearDown() override { SafeFile::SetWriteLimitForTesting(-1); }

    std::string Path(const char* name) const { return folder + "/" + name; }
    // The good file with one text replaced.
    std::string Replaced(const std::string& from, const std::string& to) const { return ReplacedFirst(good, from, to); }
    static int CountShown(const std::string& text)
    {
        int n = 0;
        for (const auto& m : Messages().Messages())
            n += std::string(m.text.str()).find(text) != std::string::npos;
        return n;
    }

    std::string folder;
    std::string good;
    TestDocument built;
};

// Each count may reserve no more entries than the stream has records for,
// and all counts of one open share that budget: no number of counts adds
// up to more than the stream could fill.
TEST_F(ProjectReadGuardTest, CountsMustFitTheRecordsTheStreamCanHold)
{
    // Padding after the end tag makes the stream large without records.
    const std::string padding(60000, ' ');
    const long long size = static_cast<long long>(good.size() + padding.size());
    struct Case { std::string counts; const char* refused; };
    const Case cases[] = {
        // A count the stream could hold the records of.
        {"$nfr$\r\n" + std::to_string(size / 10) + "\r\n", nullptr},
        // Below the stream's bytes, but no record is that short.
        {"$nfr$\r\n" + std::to_string(size / 2) + "\r\n", "bad value for $nfr$ in CZivFile"},
        // Each fits on its own; together they do not.
        {"$nfr$\r\n" + std::to_string(size / 10) + "\r\n$nsp$\r\n" + std::to_string(size / 10) + "\r\n",
         "bad value for $nsp$ in CZivFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        Messages().Clear();
        std::string text = good;
        const size_t first = text.find("$kf$");
        ASSERT_NE(first, std::string::npos);
        text.insert(first, c.counts);
        WriteBytes(Path("counts.ziv"), text + padding);
        TestDocument doc;
        const int result = doc.doc->OpenProject(Path("counts.ziv").c_str());
        if (!c.refused) {
            EXPECT_EQ(result, 1) << Messages().Last();
            EXPECT_EQ(doc.doc->GetKeyFrameCount(), 3);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CountShown(c.refused), 1) << Messages().Last();
    }
}

// The records' own counts (a shape's vertices, a definition's vertex
// parents, a key frame's shapes) draw on the same budget: a count far
// beyond what the stream could fill is refused before its entries are
// reserved, where a million of them per record made the open take minutes
// and many such records exhausted the memory.
TEST_F(ProjectReadGuardTest, RecordCountsDrawOnTheReadsBudget)
{
    const std::string padding(60000, ' ');
    const long long size = static_cast<long long>(good.size() + padding.size());
    struct Case { const char* tag; const char* refused; };
    const Case cases[] = {
        {"$nv$", "bad value for $nv$ in ShapeWVByFrame"},
        {"$nvp$", "bad value for $nvp$ in ShapeWV"},
        {"$nsh$", "bad value for $nsh$ in CKeyFrame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Messages().Clear();
        // The first such count, well below each count's own limit.
        std::string text = good;
        const size_t at = text.find(std::string(c.tag) + "\r\n");
        ASSERT_NE(at, std::string::npos);
        const size_t value = at + std::strlen(c.tag) + 2;
        text.replace(value, text.find("\r\n", value) - value, std::to_string(size / 2));
        WriteBytes(Path("counts.ziv"), text + padding);
        TestDocument doc;
        EXPECT_EQ(doc.doc->OpenProject(Path("counts.ziv").c_str()), 0);
        EXPECT_EQ(CountShown(c.refused), 1) << Messages().Last();
    }
}

// Header values, scene lengths, positions, thicknesses, transparencies and
// gradient stops outside what the program can set are
// refused at read, with the reader's message, before any of the arithmetic
// that the stage, the timing, the export and the save do with them.
TEST_F(ProjectReadGuardTest, ValuesOutsideTheirRangeAreRefusedAtRead)
{
    struct Case { const char* from; const char* to; const char* message; };
    const Case cases[] = {
        {"$mw$\r\n550\r\n", "$mw$\r\n0\r\n", "bad value for $mw$ in CZivDoc"},
        {"$mw$\r\n550\r\n", "$mw$\r\n2147483647\r\n", "bad value for $mw$ in CZivDoc"},
        {"$mh$\r\n300\r\n", "$mh$\r\n-300\r\n", "bad value for $mh$ in CZivDoc"},
        {"$fr$\r\n16\r\n", "$fr$\r\n1000000\r\n", "bad value for $framerate$ in CZivDoc"},
        {"$xi$\r\n0\r\n", "$xi$\r\n-2147483648\r\n", "bad value for $ximage$ in CZivDoc"},
        {"$dt$\r\n6\r\n", "$dt$\r\n2147483647\r\n", "bad value for $defaulttweens$ in CZivDoc"},
        {"Scene 1\r\n$s$\r\n2\r\n", "Scene 1\r\n$s$\r\n2147483647\r\n", "bad value for $s$ in CScene"},
        {"Scene 1\r\n$s$\r\n2\r\n", "Scene 1\r\n$s$\r\n-1\r\n", "bad value for $s$ in CScene"},
        {"$ba$\r\n0\r\n", "$ba$\r\n2147483647\r\n", "bad value for $bodytrans$ in ShapeByFrame"},
        {"$ot$\r\n2\r\n", "$ot$\r\n-2147483648\r\n", "bad value for $borderthickness$ in ShapeByFrame"},
        {"$x$\r\n0\r\n", "$x$\r\n1e30\r\n", "bad value for $xtranslate$ in ShapeByFrame"},
        {"$xc$\r\n0\r\n", "$xc$\r\n-1e30\r\n", "bad value for $xcontrol$ in CSplineVertexByFrame"},
        {"$pos$\r\n0\r\n", "$pos$\r\n-3e9\r\n", "bad value for $pos$ in CGradientBand"},
        {"$tra$\r\n0\r\n", "$tra$\r\n-2147483648\r\n", "bad value for $tra$ in CGradientBand"},
        // Positions that name no group or no bitmap of the movie.
        {"$gp$\r\n-1\r\n", "$gp$\r\n7\r\n", "bad value for $gp$ in ShapeByFrame"},
        {"$gp$\r\n-1\r\n", "$gp$\r\n-2\r\n", "bad value for $gp$ in ShapeByFrame"},
        {"$bm$\r\n-1\r\n", "$bm$\r\n7\r\n", "bad value for $bm$ in NSidedShape"},
        {"$bm$\r\n-1\r\n", "$bm$\r\n2147483647\r\n", "bad value for $bm$ in NSidedShape"},
        // The limits themselves read.
        {"$mw$\r\n550\r\n$mh$\r\n300\r\n$fr$\r\n16\r\n", "$mw$\r\n2880\r\n$mh$\r\n1\r\n$fr$\r\n255\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Messages().Clear();
        WriteBytes(Path("range.ziv"), Replaced(c.from, c.to));
        TestDocument doc;
        const int result = doc.doc->OpenProject(Path("range.ziv").c_str());
        if (!c.message) {
            EXPECT_EQ(result, 1) << Messages().Last();
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CountShown(c.message), 1) << Messages().Last();
    }
}

// Values that the save, the timeline and the export compute with, taken
// to the extremes a damaged or crafted file can hold: each is refused at
// read with the reader's message, and what stays in range (the limits
// themselves) opens, saves and exports.
TEST_F(ProjectReadGuardTest, ExtremeValuesAreRefusedOrOpenSaveAndExport)
{
    // Key frames of their own with many tweens, added before the end.
    auto longFrames = [](int count, const char* tweens) {
        std::string frames;
        for (int i = 0; i < count; ++i)
            frames += std::string("$kf$\r\n$n$\r\n\r\n$g$\r\n-1\r\n$t$\r\n") + tweens
                      + "\r\n$tu$\r\n0\r\n$sl$\r\n0\r\n$ss$\r\n0\r\n$nsh$\r\n0\r\n";
        return frames + "$end$";
    };
    struct Case { const char* name; std::string from; std::string to; const char* message; };
    const Case cases[] = {
        {"tweens of a key frame", "$t$\r\n-1\r\n", "$t$\r\n2147483647\r\n", "bad value for $ntweens$ in CKeyFrame"},
        {"negative tweens", "$t$\r\n-1\r\n", "$t$\r\n-2147483648\r\n", "bad value for $ntweens$ in CKeyFrame"},
        {"tweens of many key frames together", "$end$", longFrames(13, "8000000"),
         "bad value for $ntweens$ in CKeyFrame"},
        {"vertex count beyond the budget", "$nv$\r\n4\r\n", "$nv$\r\n900000\r\n",
         "bad value for $nv$ in ShapeWVByFrame"},
        {"second border thickness", "$t2$\r\n2\r\n", "$t2$\r\n2147483647\r\n", "bad value for $t2$ in ShapeWVByFrame"},
        {"shadow offset", "$wx$\r\n5\r\n", "$wx$\r\n2147483647\r\n", "bad value for $wx$ in CShapeParent"},
        {"shadow offset", "$wy$\r\n5\r\n", "$wy$\r\n-2147483648\r\n", "bad value for $wy$ in CShapeParent"},
        {"shadow transparency", "$wt$\r\n192\r\n", "$wt$\r\n-1\r\n", "bad value for $wt$ in CShapeParent"},
        // The limits read, and go through the save and the export.
        {"largest values", "$t$\r\n-1\r\n", "$t$\r\n8000000\r\n", nullptr},
        {"largest values", "$end$", longFrames(12, "8000000"), nullptr},
        {"largest values", "$wx$\r\n5\r\n$wy$\r\n5\r\n$wc$\r\n0\r\n$wt$\r\n192\r\n",
         "$wx$\r\n1000000\r\n$wy$\r\n-1000000\r\n$wc$\r\n0\r\n$wt$\r\n255\r\n", nullptr},
        {"largest values", "$t2$\r\n2\r\n", "$t2$\r\n100000\r\n", nullptr},
        // A border scaled far beyond any drawing: the export's bounds hold it.
        {"border scale", "$su$\r\n1\r\n", "$su$\r\n2147483647\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.to.substr(0, 40));
        Messages().Clear();
        WriteBytes(Path("extreme.ziv"), Replaced(c.from, c.to));
        TestDocument doc;
        const int result = doc.doc->OpenProject(Path("extreme.ziv").c_str());
        if (c.message) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(CountShown(c.message), 1) << Messages().Last();
            continue;
        }
        ASSERT_EQ(result, 1) << Messages().Last();
        doc.doc->m_bSaveCompressed = FALSE;
        EXPECT_EQ(doc.doc->OnSave(Path("extreme-saved.ziv").c_str(), 0), 1) << Messages().Last();
        // Too long a movie is refused by the export with its own message;
        // a short one is written.
        Messages().Clear();
        const BOOL exported = doc.doc->ExportSwf(Path("extreme.swf").c_str(), TRUE, TRUE, FALSE);
        if (!exported) {
            EXPECT_EQ(CountShown("There are more than 16,000 frames"), 1) << Messages().Last();
        }
    }
}

// Vertex counts larger than the vertex records that follow leave no empty
// entries behind: the project opens, saves, and saves what it held.
TEST_F(ProjectReadGuardTest, VertexCountsBeyondTheRecordsDoNotStopTheSave)
{
    std::string text = Replaced("$nvp$\r\n12\r\n", "$nvp$\r\n40\r\n");
    const size_t at = text.find("$nv$\r\n4\r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "$nv$\r\n7\r\n");
    WriteBytes(Path("counts.ziv"), text);
    TestDocument doc;
    ASSERT_EQ(doc.doc->OpenProject(Path("counts.ziv").c_str()), 1) << Messages().Last();
    doc.doc->m_bSaveCompressed = FALSE;
    ASSERT_EQ(doc.doc->OnSave(Path("saved.ziv").c_str(), 0), 1) << Messages().Last();
    EXPECT_EQ(ReadBytes(Path("saved.ziv")), good);
}

// A pipe named like a project or an image is refused at once instead of
// waiting for a writer. Should the read wait, a writer comes after a few
// seconds and the test fails on the time taken instead of hanging.
TEST_F(ProjectReadGuardTest, SpecialFilesAreRefusedWithoutWaiting)
{
    struct Case { const char* name; bool image; };
    for (const Case& c : {Case{"x.ziv", false}, Case{"x.png", true}}) {
        SCOPED_TRACE(c.name);
        const std::string fifo = Path(c.name);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::promise<void> done;
        std::thread rescue([&fifo, finished = done.get_future()]() {
            if (finished.wait_for(std::chrono::seconds(3)) == std::future_status::ready)
                return;
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            if (fd >= 0)
                ::close(fd);
        });
        Messages().Clear();
        const auto start = std::chrono::steady_clock::now();
        if (c.image) {
            CDibSection dib;
            EXPECT_FALSE(dib.LoadImageFile(fifo.c_str()));
        } else {
            TestDocument doc;
            EXPECT_EQ(doc.doc->OpenProject(fifo.c_str()), 0);
            EXPECT_EQ(CountShown(fifo), 1) << Messages().Last();
            EXPECT_EQ(CountShown("A problem was encountered"), 0);
        }
        const auto taken = std::chrono::steady_clock::now() - start;
        done.set_value();
        rescue.join();
        EXPECT_LT(taken, std::chrono::seconds(2));
    }
}

// Once the author chose to go on past an unknown tag, the others in the
// file are skipped without a question and counted in one message.
TEST_F(ProjectReadGuardTest, UnknownTagsAskOnceAndAreCountedAtTheEnd)
{
    std::string unknown;
    for (int i = 0; i < 2000; ++i)
        unknown += "$zz" + std::to_string(i) + "$\r\n0\r\n";
    WriteBytes(Path("unknown.ziv"), Replaced("$kf$", unknown + "$kf$"));
    Messages().QueueAnswer(IDYES);
    TestDocument doc;
    ASSERT_EQ(doc.doc->OpenProject(Path("unknown.ziv").c_str()), 1);
    EXPECT_EQ(doc.doc->GetKeyFrameCount(), 3);
    EXPECT_EQ(CountShown("Unknown tag encountered"), 1);
    EXPECT_EQ(CountShown("Unknown tag encountered: $zz0$"), 1);
    EXPECT_EQ(CountShown("1999 more unknown tags were skipped in\r\n" + Path("unknown.ziv")), 1);

    // No: the read stops at the first, and nothing more is said of them.
    Messages().Clear();
    Messages().QueueAnswer(IDNO);
    EXPECT_EQ(doc.doc->OpenProject(Path("unknown.ziv").c_str()), 0);
    EXPECT_EQ(CountShown("Unknown tag encountered"), 1);
    EXPECT_EQ(CountShown("unknown tags were skipped"), 0);
}

// The messages of a failed open speak of this file only: nothing of an
// earlier read (its line, its class) shows, and each names the file and
// the step that failed.
TEST_F(ProjectReadGuardTest, FailureMessagesNameTheFileAndTheStep)
{
    // An earlier read that stopped deep in a record.
    WriteBytes(Path("damaged.ziv"), Replaced("$gp$\r\n", "$gq$\r\n"));
    TestDocument doc;
    ASSERT_EQ(doc.doc->OpenProject(Path("damaged.ziv").c_str()), 0);
    EXPECT_EQ(CountShown("while loading class ShapeByFrame\r\n" + Path("damaged.ziv")), 1) << Messages().Last();

    // A file that is no project at all: one message, naming it.
    Messages().Clear();
    WriteBytes(Path("garbage.ziv"), std::string(4000, 'Q'));
    ASSERT_EQ(doc.doc->OpenProject(Path("garbage.ziv").c_str()), 0);
    EXPECT_EQ(CountShown(Path("garbage.ziv")), 1);
    EXPECT_EQ(CountShown("A problem was encountered"), 0);
    EXPECT_EQ(CountShown("ShapeByFrame"), 0);

    // A compressed project whose expanded copy cannot be written.
    built.doc->m_bSaveCompressed = TRUE;
    ASSERT_EQ(built.doc->OnSave(Path("packed.ziv").c_str(), 0), 1);
    Messages().Clear();
    SafeFile::SetWriteLimitForTesting(100);
    EXPECT_EQ(doc.doc->OpenProject(Path("packed.ziv").c_str()), 0);
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_EQ(CountShown("unable to write the expanded copy"), 1) << Messages().Last();
    EXPECT_EQ(CountShown(Path("packed.ziv")), 1);
    EXPECT_EQ(CountShown("gzread"), 0);

    // A damaged compressed stream: the reading step, naming the file.
    std::string packed = ReadBytes(Path("packed.ziv"));
    packed.resize(packed.size() / 2);
    for (size_t i = 20; i < packed.size(); i += 7)
        packed[i] = static_cast<char>(packed[i] ^ 0x5A);
    WriteBytes(Path("broken.ziv"), packed);
    Messages().Clear();
    EXPECT_EQ(doc.doc->OpenProject(Path("broken.ziv").c_str()), 0);
    EXPECT_EQ(CountShown("Unable to expand data using gzread\r\n" + Path("broken.ziv")), 1) << Messages().Last();
}

} // namespace
