// A page text sent to its file piece by piece as it is written holds the
// same bytes as the text kept whole and saved at the end, whatever the
// sizes of the pieces and wherever a part written is taken back; a file that cannot be made is reported with its
// reason; a page abandoned part way leaves the folder as it was.
#include "html5/export/Html5Stream.h"
#include "platform/MultiByte.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Html5StreamFile, PiecesWrittenAsTheyArriveMatchTheTextKeptWhole)
{
    const std::string big(300000, 'x');
    const std::string zeros("a\0b\0c", 5);
    const struct
    {
        const char* what;
        std::function<void(CHtml5Stream&)> write;
    } cases[] = {
        {"nothing", [](CHtml5Stream&) {}},
        {"a short page", [](CHtml5Stream& s) { s.WriteLine("<html>"); s.WriteLine(); }},
        // Many short statements of numbers and texts, past several pieces.
        {"statements past several pieces",
         [](CHtml5Stream& s) {
             for (int i = 0; i < 60000; ++i) {
                 s.Write("o");
                 s.WriteInt(i - 30000);
                 s.Write(CString(".t({x:"));
                 s.WriteNumber(i / 7.0);
                 s.WriteLine("});");
             }
         }},
        // A piece longer than the kept text between short ones, twice.
        {"long pieces between short ones",
         [&](CHtml5Stream& s) {
             s.WriteLine("start");
             s.Write(big.data(), big.size());
             s.Write("middle");
             s.Write(CString(big.data(), 70000));
             s.Write(big.data(), 40000);
             s.WriteLine("end");
         }},
        {"zero bytes in a piece given by length",
         [&](CHtml5Stream& s) {
             s.Write(zeros.data(), zeros.size());
             s.WriteLine("after");
         }},
        // What was written after a mark taken back: from the file, after
        // pieces long and short went to it, and from the kept text alone.
        {"taken back past pieces written",
         [&](CHtml5Stream& s) {
             s.WriteLine("head");
             const unsigned long long mark = s.Mark();
             s.Write(big.data(), big.size());
             for (int i = 0; i < 20000; ++i)
                 s.WriteLine("step");
             s.RewindTo(mark);
             s.WriteLine("tail");
         }},
        {"taken back within the kept text",
         [&](CHtml5Stream& s) {
             s.Write(big.data(), big.size());
             s.WriteLine("kept");
             const unsigned long long mark = s.Mark();
             s.WriteLine("taken back");
             s.RewindTo(mark);
             s.WriteLine("end");
         }},
    };
    const fs::path folder = fs::temp_directory_path() / ("qx-html5-stream-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    for (const auto& c : cases) {
        CHtml5Stream whole;
        c.write(whole);
        const fs::path kept = folder / "kept.js", sent = folder / "sent.js";
        ASSERT_TRUE(whole.SaveAs(kept.string().c_str())) << c.what;
        CHtml5Stream pieces;
        pieces.WriteToFile(sent.string().c_str());
        c.write(pieces);
        EXPECT_TRUE(pieces.CloseFile()) << c.what;
        ASSERT_TRUE(fs::exists(sent)) << c.what;
        EXPECT_EQ(ReadBytes(sent), ReadBytes(kept)) << c.what;
        EXPECT_EQ(fs::file_size(sent), static_cast<uintmax_t>(whole.GetText().GetLength())) << c.what;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(Html5StreamFile, AFileThatCannotBeMadeIsReported)
{
    const fs::path missing = fs::temp_directory_path() / "qx-html5-stream-no-such-folder" / "page.html";
    const struct
    {
        const char* what;
        size_t bytes;
    } cases[] = {{"a short page", 10}, {"a page of several pieces", 1000000}};
    // The reason the file cannot be made, as the report gives it.
    SafeFile::CAtomicFile direct;
    ASSERT_FALSE(direct.Open(missing.string().c_str()));
    const DWORD reason = GetLastError();
    ASSERT_NE(reason, 0u);
    for (const auto& c : cases) {
        CHtml5Stream out;
        out.WriteToFile(missing.string().c_str());
        const std::string text(c.bytes, 'y');
        out.Write(text.data(), text.size());
        SetLastError(0);
        EXPECT_FALSE(out.CloseFile()) << c.what;
        EXPECT_EQ(GetLastError(), reason) << c.what;
        EXPECT_FALSE(fs::exists(missing)) << c.what;
    }
}

TEST(Html5StreamFile, APageAbandonedPartWayLeavesTheFolderAsItWas)
{
    const fs::path folder = fs::temp_directory_path() / ("qx-html5-abandoned-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    const fs::path page = folder / "page.js";
    std::ofstream(page, std::ios::binary) << "the former page";
    const struct
    {
        const char* what;
        size_t bytes;
    } cases[] = {{"nothing written", 0}, {"a short text", 10}, {"several pieces", 1000000}};
    for (const auto& c : cases) {
        {
            CHtml5Stream out;
            out.WriteToFile(page.string().c_str());
            const std::string text(c.bytes, 'z');
            out.Write(text.data(), text.size());
        }
        EXPECT_EQ(ReadBytes(page), "the former page") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << c.what;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
