// Opening a compressed project, which is read while it is being expanded:
// whatever the stream holds and wherever it is damaged, the open says and
// does what the open of its expanded text says and does, an expansion that
// fails is the only thing said, and the expanded copy ("~temp.ziv") is the
// one a whole expansion before the read leaves.
#include "file/ZivFile.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace qxtest;

namespace compressed_open_test {
namespace {

std::string Gzip(const std::string& text)
{
    const std::string path = std::string(::testing::TempDir()) + "qx_compressed_open.gz";
    CGzFile gz;
    EXPECT_TRUE(gz.Open(path.c_str(), "wb"));
    EXPECT_EQ(gz.Write(text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
    gz.Close();
    return ReadBytes(path);
}

std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const auto& m : Messages().Messages())
        texts.push_back(std::string(m.caption.str()) + "|" + std::to_string(m.type) + "|" + m.text.str());
    return texts;
}

std::set<std::string> TempFolderNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(UserFolders::TempFolder().str()))
        names.insert(entry.path().filename().string());
    return names;
}

class CompressedOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        TestDocument built;
        BuildProject(*built.doc, 3);
        built.doc->m_bSaveCompressed = FALSE;
        EXPECT_EQ(built.doc->OnSave(Path("good.ziv").c_str(), 0), 1);
        good = ReadBytes(Path("good.ziv"));
        temp = UserFolders::TempFolder().str() + "/~temp.ziv";
        Messages().Clear();
    }
    void TearDown() override
    {
        CZivFile::s_nMaxExpandedSize = 1LL << 30;
        SafeFile::SetWriteLimitForTesting(-1);
    }

    std::string Path(const char* name) const { return folder + "/" + name; }
    std::string Replaced(const std::string& from, const std::string& to) const { return ReplacedFirst(good, from, to); }
    // What the document saves, uncompressed.
    std::string Saved(CZivDoc& doc, const char* name) const
    {
        doc.m_bSaveCompressed = FALSE;
        EXPECT_EQ(doc.OnSave(Path(name).c_str(), 0), 1);
        return ReadBytes(Path(name));
    }

    std::string folder;
    std::string good;
    std::string temp;
};

// Every project text, compressed whole or damaged in each way, opened over a
// document that holds a project already. Padding after the end tag (text
// that compresses little) makes the stream many times the queue of expanded
// bytes, so that damage far in the stream is found only after the records
// have been read.
TEST_F(CompressedOpenTest, OpensAsTheExpandedTextDoesOrFailsWithTheExpansionOnly)
{
    std::string padding(6 << 20, ' ');
    unsigned seed = 12345;
    for (size_t i = 0; i < padding.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        padding[i] = static_cast<char>('a' + (seed >> 16) % 26);
    }
    const long long size = static_cast<long long>(good.size() + padding.size());
    struct Text
    {
        const char* name;
        std::string text;
        int plainResult;
    };
    const Text texts[] = {
        {"good", good + padding, 1},
        // A question in the records, answered by its first button.
        {"unknown tag", Replaced("$kf$", "$zz$\r\n0\r\n$kf$") + padding, 1},
        // A warning in the header, then the whole read.
        {"later version", Replaced("$v$\r\n110\r\n", "$v$\r\n999\r\n") + padding, 1},
        // A record the read stops at, with its message.
        {"bad record", Replaced("$gp$\r\n", "$gq$\r\n") + padding, 0},
        // A count beyond what the first expanded bytes could hold, within
        // the whole stream's records.
        {"count within the stream", Replaced("$kf$", "$nfr$\r\n" + std::to_string(size / 10) + "\r\n$kf$") + padding,
         1},
        // Beyond the whole stream's records.
        {"count beyond the stream", Replaced("$kf$", "$nfr$\r\n" + std::to_string(size / 5) + "\r\n$kf$") + padding,
         0},
    };
    // Truncated, the stream may still give its first part whole: the open
    // is then that of the part it gave.
    // A disk that fills while the expanded copy is written, half way
    // through the stream, fails the open as a copy that cannot be written.
    enum Damage { None, NearTheStart, InTheMiddle, Truncated, WrongCrc, TooLarge, DiskFull };
    const struct
    {
        const char* name;
        Damage damage;
    } damages[] = {{"whole", None},           {"damaged near the start", NearTheStart},
                   {"damaged in the middle", InTheMiddle}, {"truncated", Truncated},
                   {"wrong CRC", WrongCrc},   {"past the largest expansion", TooLarge},
                   {"the copy's disk full half way", DiskFull}};

    const std::string path = Path("project.ziv");
    const std::string former = "the copy of the project opened before\r\n";
    // The one message of a failed expansion, as the program shows it.
    Messages().Clear();
    AfxMessageBox(("Unable to expand data using gzread\r\n" + path).c_str());
    const std::vector<std::string> expansionFailed = Texts();
    Messages().Clear();
    AfxMessageBox(("CZivFile: unable to write the expanded copy\r\n" + temp + "\r\nof\r\n" + path).c_str());
    const std::vector<std::string> copyFailed = Texts();

    // Opens the bytes as the project over a document holding one already.
    struct Outcome
    {
        int result = 0;
        std::vector<std::string> shown;
        std::string saved;   // the project after the open, failed or not
        bool bKeptBefore = false;
        bool bTempFolderSame = false;
    };
    const auto open = [&](const std::string& bytes, long long writeLimit = -1) {
        Outcome o;
        WriteBytes(path, bytes);
        TestDocument doc;
        EXPECT_EQ(doc.doc->OpenProject(Path("good.ziv").c_str()), 1);
        const std::string before = Saved(*doc.doc, "before.ziv");
        const std::set<std::string> names = TempFolderNames();
        Messages().Clear();
        SafeFile::SetWriteLimitForTesting(writeLimit);
        o.result = doc.doc->OpenProject(path.c_str());
        SafeFile::SetWriteLimitForTesting(-1);
        o.shown = Texts();
        o.bTempFolderSame = TempFolderNames() == names;
        o.saved = Saved(*doc.doc, "after.ziv");
        o.bKeptBefore = o.saved == before;
        return o;
    };

    for (const Text& t : texts) {
        const Outcome plain = open(t.text);
        EXPECT_EQ(plain.result, t.plainResult) << t.name;
        const std::string packed = Gzip(t.text);
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(t.name) + ", " + d.name);
            std::string bytes = packed;
            switch (d.damage) {
            case None:
            case TooLarge:
            case DiskFull:
                break;
            case NearTheStart:
                for (size_t i = 12; i < 60; i += 3)
                    bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                break;
            case InTheMiddle:
                for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 40; i += 3)
                    bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                break;
            case Truncated:
                bytes.resize(bytes.size() * 3 / 5);
                break;
            case WrongCrc:
                bytes[bytes.size() - 6] = static_cast<char>(bytes[bytes.size() - 6] ^ 0x01);
                break;
            }
            CZivFile::s_nMaxExpandedSize = d.damage == TooLarge ? 100000 : 1LL << 30;
            WriteBytes(temp, former);
            const Outcome packedOpen =
                open(bytes, d.damage == DiskFull ? static_cast<long long>(t.text.size() / 2) : -1);
            CZivFile::s_nMaxExpandedSize = 1LL << 30;
            const std::string copy = ReadBytes(temp);
            EXPECT_TRUE(packedOpen.bTempFolderSame);
            if (d.damage == None || (d.damage == Truncated && copy != former)) {
                // The copy is the text or its first part, and the open is
                // that of the copy's text.
                EXPECT_TRUE(d.damage == None ? copy == t.text : t.text.starts_with(copy) && copy.size() < t.text.size());
                const Outcome expected = d.damage == None ? plain : open(copy);
                EXPECT_EQ(packedOpen.result, expected.result);
                EXPECT_EQ(packedOpen.shown, expected.shown);
                EXPECT_TRUE(packedOpen.saved == expected.saved);
                continue;
            }
            EXPECT_EQ(packedOpen.result, 0);
            EXPECT_EQ(packedOpen.shown, d.damage == DiskFull ? copyFailed : expansionFailed);
            EXPECT_EQ(copy.substr(0, 200), former);
            EXPECT_TRUE(packedOpen.bKeptBefore);
        }
    }
}

} // namespace
} // namespace compressed_open_test
