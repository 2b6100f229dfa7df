// Compressing a block at level 9 and inflating it again, with the failures
// a reader of damaged or oversized data meets.
#include "platform/Zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Compressed(const std::vector<BYTE>& data)
{
    ULONG length = ZlibCompressBound(static_cast<ULONG>(data.size()));
    std::vector<BYTE> out(length);
    EXPECT_EQ(ZlibCompress2(out.data(), &length, data.data(), static_cast<ULONG>(data.size()), 9), ZLIB_OK);
    out.resize(length);
    return out;
}

TEST(Zlib, RoundTripAndFailures)
{
    std::vector<BYTE> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>((i * 7) % 251);
    const std::vector<BYTE> packed = Compressed(data);
    ASSERT_LT(packed.size(), data.size());

    std::vector<BYTE> out;
    EXPECT_EQ(ZlibInflate(packed.data(), static_cast<ULONG>(packed.size()), out, 1 << 20), ZLIB_OK);
    EXPECT_EQ(out, data);

    struct Case { const char* name; std::vector<BYTE> input; ULONG max; int result; };
    std::vector<BYTE> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    std::vector<BYTE> garbage(64, 0x5A);
    const Case cases[] = {
        {"truncated", truncated, 1 << 20, ZLIB_DATA_ERROR},
        {"garbage", garbage, 1 << 20, ZLIB_DATA_ERROR},
        {"larger than allowed", packed, 50000, ZLIB_BUF_ERROR},
        {"empty", {}, 100, ZLIB_DATA_ERROR},
    };
    for (const Case& c : cases) {
        out.assign(3, 1);
        EXPECT_EQ(ZlibInflate(c.input.data(), static_cast<ULONG>(c.input.size()), out, c.max), c.result) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }

    // Too small an output area, and a bad level.
    ULONG small = 10;
    std::vector<BYTE> tiny(small);
    EXPECT_EQ(ZlibCompress2(tiny.data(), &small, data.data(), static_cast<ULONG>(data.size()), 9), ZLIB_BUF_ERROR);
    ULONG room = ZlibCompressBound(16);
    std::vector<BYTE> area(room);
    EXPECT_EQ(ZlibCompress2(area.data(), &room, data.data(), 16, 12), ZLIB_STREAM_ERROR);
}

// The inflation into room given at once gives ZlibInflate's results for the
// same stream and limit, the data after what the output held; on a failure
// the output is left as it was.
TEST(Zlib, InflateAppendGivesInflatesResults)
{
    std::vector<BYTE> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>((i * 7) % 251);
    const std::vector<BYTE> packed = Compressed(data);
    // A stream near the largest expansion, and one that needs a preset
    // dictionary.
    const std::vector<BYTE> zeros = Compressed(std::vector<BYTE>(4 << 20, 0));
    std::vector<BYTE> withDictionary(256);
    {
        z_stream stream{};
        ASSERT_EQ(deflateInit(&stream, 9), Z_OK);
        const Bytef dictionary[] = "dictionary";
        ASSERT_EQ(deflateSetDictionary(&stream, dictionary, sizeof dictionary), Z_OK);
        stream.next_in = const_cast<Bytef*>(dictionary);
        stream.avail_in = sizeof dictionary;
        stream.next_out = withDictionary.data();
        stream.avail_out = static_cast<uInt>(withDictionary.size());
        ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
        withDictionary.resize(stream.total_out);
        deflateEnd(&stream);
    }
    auto cut = [&](size_t from, size_t to) { return std::vector<BYTE>(packed.begin() + from, packed.begin() + to); };
    auto changed = [&](size_t at) {
        std::vector<BYTE> bytes = packed;
        bytes[at] ^= 0x40;
        return bytes;
    };
    std::vector<BYTE> trailing = packed;
    trailing.insert(trailing.end(), 40, 0x77);
    struct Case
    {
        const char* name;
        std::vector<BYTE> input;
        ULONG max;
        int result;
    };
    const Case cases[] = {
        {"whole", packed, 1 << 20, ZLIB_OK},
        {"bytes after the stream", trailing, 1 << 20, ZLIB_OK},
        {"exactly the limit", packed, 100000, ZLIB_OK},
        {"one byte past the limit", packed, 99999, ZLIB_BUF_ERROR},
        {"far past the limit", packed, 10, ZLIB_BUF_ERROR},
        {"largest expansion", zeros, 8 << 20, ZLIB_OK},
        {"truncated in the data", cut(0, packed.size() / 2), 1 << 20, ZLIB_DATA_ERROR},
        {"truncated in the check", cut(0, packed.size() - 2), 1 << 20, ZLIB_DATA_ERROR},
        {"header only", cut(0, 2), 1 << 20, ZLIB_DATA_ERROR},
        {"damaged check", changed(packed.size() - 1), 1 << 20, ZLIB_DATA_ERROR},
        {"damaged header", changed(0), 1 << 20, ZLIB_DATA_ERROR},
        {"preset dictionary", withDictionary, 1 << 20, ZLIB_DATA_ERROR},
        {"garbage", std::vector<BYTE>(64, 0x5A), 1 << 20, ZLIB_DATA_ERROR},
        {"empty", {}, 100, ZLIB_DATA_ERROR},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> inflated;
        EXPECT_EQ(ZlibInflate(c.input.data(), static_cast<ULONG>(c.input.size()), inflated, c.max), c.result)
            << c.name;
        std::vector<BYTE> out = {1, 2, 3};
        EXPECT_EQ(ZlibInflateAppend(c.input.data(), static_cast<ULONG>(c.input.size()), out, c.max), c.result)
            << c.name;
        inflated.insert(inflated.begin(), {1, 2, 3});
        EXPECT_TRUE(out == inflated) << c.name;
    }
}

// The compressors are kept from call to call: every call, after a failed
// one and after one at another level, makes exactly zlib's own bytes.
TEST(Zlib, KeptCompressorMakesZlibsBytes)
{
    std::vector<BYTE> text(300000);
    unsigned seed = 7;
    for (BYTE& b : text) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<BYTE>("abcde fghij\n"[(seed >> 16) % 12]);
    }
    auto expected = [&](size_t size, int level) {
        uLongf length = compressBound(static_cast<uLong>(size));
        std::vector<BYTE> out(length);
        EXPECT_EQ(compress2(out.data(), &length, text.data(), static_cast<uLong>(size), level), Z_OK);
        out.resize(length);
        return out;
    };
    struct Step { size_t size; int level; bool bFits; };
    const Step steps[] = {{text.size(), 9, true}, {1000, 9, true},  {text.size(), 9, false}, {5000, 9, true},
                          {0, 9, true},           {70000, 6, true}, {70000, 9, true},        {1, 1, true}};
    for (const Step& step : steps) {
        const std::vector<BYTE> want = expected(step.size, step.level);
        ULONG length = step.bFits ? ZlibCompressBound(static_cast<ULONG>(step.size)) : 100;
        std::vector<BYTE> out(length);
        const int result = ZlibCompress2(out.data(), &length, text.data(), static_cast<ULONG>(step.size), step.level);
        if (!step.bFits) {
            EXPECT_EQ(result, ZLIB_BUF_ERROR);
            continue;
        }
        ASSERT_EQ(result, ZLIB_OK) << step.size << " at " << step.level;
        out.resize(length);
        EXPECT_EQ(out, want) << step.size << " at " << step.level;
    }

    // A gzip file written in pieces of any size has the bytes of zlib's own
    // gzip writer, file after file.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qx-zlib-kept-test";
    std::filesystem::create_directories(folder);
    auto readAll = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    struct File { const char* mode; size_t size; size_t piece; };
    const File files[] = {{"wb9", text.size(), 65535}, {"wb9", text.size(), 1}, {"wb9", 0, 10},
                          {"wb", 40000, 3000},          {"w6b", 40000, 100000}, {"wb9", 12345, 4096}};
    for (const File& f : files) {
        const std::filesystem::path ours = folder / "ours.gz", theirs = folder / "theirs.gz";
        gzFile gz = gzopen(theirs.c_str(), f.mode);
        ASSERT_NE(gz, nullptr);
        if (f.size > 0) {
            ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(f.size)), static_cast<int>(f.size));
        }
        ASSERT_EQ(gzclose(gz), Z_OK);
        CGzFile file;
        ASSERT_TRUE(file.Open(CString(ours.c_str()), f.mode));
        for (size_t at = 0; at < f.size; at += f.piece) {
            const unsigned count = static_cast<unsigned>(std::min(f.piece, f.size - at));
            ASSERT_EQ(file.Write(text.data() + at, count), static_cast<int>(count));
        }
        EXPECT_EQ(file.Close(), ZLIB_OK);
        EXPECT_EQ(readAll(ours), readAll(theirs)) << f.mode << " " << f.size << " in pieces of " << f.piece;
        // And it reads back.
        CGzFile in;
        ASSERT_TRUE(in.Open(CString(ours.c_str()), "rb"));
        std::vector<BYTE> back(f.size + 1);
        EXPECT_EQ(in.Read(back.data(), static_cast<unsigned>(back.size())), static_cast<int>(f.size));
        back.resize(f.size);
        EXPECT_TRUE(std::equal(back.begin(), back.end(), text.begin()));
    }
    // A file that cannot be made fails the open.
    CGzFile none;
    EXPECT_FALSE(none.Open(CString((folder / "no-such-folder" / "x.gz").c_str()), "wb9"));
    EXPECT_FALSE(none.IsOpen());
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// Written on several threads, a gzip file of any size, in pieces of any size,
// expands through zlib's own reader to the bytes written, whatever its
// blocks became (text in Huffman-coded blocks, random bytes stored as they
// are, a run of one byte in a few codes); a file whose writes fail (a full
// disk) fails its close.
TEST(Zlib, GzipFileInBlocksOnThreadsExpandsToTheBytesWritten)
{
    std::string text(1000000, '\0');
    unsigned seed = 11;
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        c = "abcde fghij\n"[(seed >> 16) % 12];
    }
    std::string random(600000, '\0');
    for (char& c : random) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 23);
    }
    // Text, then random bytes, then a run of one byte, then text again.
    std::string mixed = text.substr(0, 200000) + random.substr(0, 150000) + std::string(300000, 'q') +
                        text.substr(300000, 100000);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qx-zlib-blocks-test.gz";
    struct Case { const std::string* data; int threads; size_t size; size_t piece; };
    const Case cases[] = {{&text, 2, text.size(), 65535}, {&text, 8, text.size(), 1000}, {&text, 8, 0, 10},
                          {&text, 4, 128 * 1024, 128 * 1024}, {&text, 3, 128 * 1024 + 1, 7}, {&text, 2, 5000, 100},
                          {&random, 3, random.size(), 40000}, {&mixed, 2, mixed.size(), 65535}};
    for (const Case& c : cases) {
        const std::string& data = *c.data;
        SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.size) + " bytes");
        CGzFile file;
        ASSERT_TRUE(file.Open(CString(path.c_str()), "wb9"));
        file.SetWriteThreads(c.threads);
        for (size_t at = 0; at < c.size; at += c.piece) {
            const unsigned count = static_cast<unsigned>(std::min(c.piece, c.size - at));
            ASSERT_EQ(file.Write(data.data() + at, count), static_cast<int>(count));
        }
        ASSERT_EQ(file.Close(), ZLIB_OK);
        gzFile in = gzopen(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::string back(c.size + 1, '\0');
        EXPECT_EQ(gzread(in, back.data(), static_cast<unsigned>(back.size())), static_cast<int>(c.size));
        EXPECT_EQ(gzclose(in), Z_OK);
        back.resize(c.size);
        EXPECT_TRUE(back == data.substr(0, c.size));
    }
    std::filesystem::remove(path);

    if (std::filesystem::exists("/dev/full")) {
        CGzFile full;
        ASSERT_TRUE(full.Open("/dev/full", "wb9"));
        full.SetWriteThreads(8);
        for (size_t at = 0; at < text.size(); at += 65535)
            full.Write(text.data() + at, static_cast<unsigned>(std::min<size_t>(65535, text.size() - at)));
        EXPECT_NE(full.Close(), ZLIB_OK);
    }
}

} // namespace

namespace {

// Records that repeat with small changes, as a movie's tags do: long
// matches within a block and across its start.
std::vector<BYTE> RecordBytes(size_t size)
{
    std::vector<BYTE> data(size);
    unsigned seed = 5;
    for (size_t i = 0; i < size; ++i) {
        if (i % 61 == 0)
            seed = seed * 1103515245u + 12345u;
        data[i] = static_cast<BYTE>((i % 61) * 3 + ((seed >> 16) % 4 == 0 ? (seed >> 20) % 7 : 0));
    }
    return data;
}

std::vector<BYTE> InBlocks(const std::vector<BYTE>& data, int threads, size_t piece)
{
    CZlibBlockStream stream(9, threads);
    for (size_t at = 0; at < data.size(); at += piece)
        EXPECT_TRUE(stream.Write(data.data() + at, std::min(piece, data.size() - at)));
    ULONG length = ZlibCompressBound(static_cast<ULONG>(data.size())) + 1024;
    std::vector<BYTE> out(length);
    EXPECT_EQ(stream.Finish(out.data(), &length), ZLIB_OK);
    out.resize(length);
    return out;
}

// A zlib stream compressed in blocks on threads, written in pieces of any
// size: zlib's reader (which checks the Adler-32) expands it to the input;
// its bytes are the same for every thread count and every cut into writes,
// and hardly larger than compress2's (each block is primed with the bytes
// before it).
TEST(ZlibBlocks, StreamExpandsToItsInputWhateverTheThreadsAndPieces)
{
    const size_t block = kZlibBlockSize;
    const size_t sizes[] = {0, 1, block - 1, block, block + 1, 4 * block + 12345, 1000000};
    for (const size_t size : sizes) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::vector<BYTE> data = RecordBytes(size);
        const std::vector<BYTE> reference = InBlocks(data, 1, std::max<size_t>(size, 1));
        ASSERT_GE(reference.size(), 6u);
        EXPECT_EQ(reference[0], 0x78);
        EXPECT_EQ(reference[1], 0xDA);
        std::vector<BYTE> back;
        ASSERT_EQ(ZlibInflate(reference.data(), static_cast<ULONG>(reference.size()), back, 1 << 24), ZLIB_OK);
        EXPECT_TRUE(back == data);
        ULONG plainLength = ZlibCompressBound(static_cast<ULONG>(size));
        std::vector<BYTE> plain(plainLength);
        ASSERT_EQ(ZlibCompress2(plain.data(), &plainLength, data.data(), static_cast<ULONG>(size), 9), ZLIB_OK);
        // Each block after the first costs its own code tables, not its own matches.
        EXPECT_LE(reference.size(), plainLength + 24 * (size / block) + 16);

        struct Cut { int threads; size_t piece; };
        const Cut cuts[] = {{2, 65535}, {8, 7777}, {3, block}, {16, 1}};
        for (const Cut& cut : cuts) {
            if (cut.piece == 1 && size > 2 * block)
                continue;
            EXPECT_TRUE(InBlocks(data, cut.threads, cut.piece) == reference)
                << cut.threads << " threads, pieces of " << cut.piece;
        }
        ULONG length = static_cast<ULONG>(reference.size());
        std::vector<BYTE> once(length);
        EXPECT_EQ(ZlibCompressInBlocks(once.data(), &length, data.data(), size, 9, 4), ZLIB_OK);
        once.resize(length);
        EXPECT_TRUE(once == reference);
    }
}

// Bytes given before may be overwritten while nothing compressed depends on
// them: the first block (compressed last) but for the 32 KB that prime the
// second, and the block still filling. The stream holds the bytes as
// overwritten, the same as written so from the start.
TEST(ZlibBlocks, OverwritesOnlyWhatIsNotCompressedYet)
{
    const size_t block = kZlibBlockSize, dictionary = 32 * 1024;
    std::vector<BYTE> data = RecordBytes(3 * block + 5000);
    CZlibBlockStream stream(9, 2);
    ASSERT_TRUE(stream.Write(data.data(), data.size()));
    EXPECT_EQ(stream.GetInputSize(), data.size());
    const BYTE patch[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    struct Case { size_t offset; size_t size; bool bTaken; };
    const Case cases[] = {
        {10, 4, true},                             // a count near the start
        {block - dictionary - 4, 4, true},         // the last byte before the primer
        {block - dictionary - 2, 4, false},        // into the second block's primer
        {block + 100, 4, false},                   // the second block, compressing
        {3 * block - 2, 4, false},                 // from a handed block into the filling one
        {3 * block, 4, true},                      // the filling block
        {data.size() - 4, 4, true},                // its last bytes
        {data.size() - 2, 4, false},               // past the input
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stream.Overwrite(c.offset, patch, c.size), c.bTaken) << c.offset;
        if (c.bTaken)
            std::copy(patch, patch + c.size, data.begin() + static_cast<std::ptrdiff_t>(c.offset));
    }
    ULONG length = ZlibCompressBound(static_cast<ULONG>(data.size())) + 1024;
    std::vector<BYTE> out(length);
    ASSERT_EQ(stream.Finish(out.data(), &length), ZLIB_OK);
    out.resize(length);
    std::vector<BYTE> back;
    ASSERT_EQ(ZlibInflate(out.data(), static_cast<ULONG>(out.size()), back, 1 << 24), ZLIB_OK);
    EXPECT_TRUE(back == data);
    EXPECT_TRUE(out == InBlocks(data, 1, data.size()));
    ULONG again = length;
    EXPECT_EQ(stream.Finish(out.data(), &again), ZLIB_STREAM_ERROR);
}

TEST(ZlibBlocks, FailuresAreZlibsResults)
{
    const std::vector<BYTE> data = RecordBytes(5 * kZlibBlockSize);
    CZlibBlockStream badLevel(12, 2);
    EXPECT_FALSE(badLevel.Write(data.data(), data.size()));
    ULONG length = 1000;
    std::vector<BYTE> out(length);
    EXPECT_EQ(badLevel.Finish(out.data(), &length), ZLIB_STREAM_ERROR);
    // Too little room for the stream.
    const std::vector<BYTE> whole = InBlocks(data, 2, data.size());
    length = static_cast<ULONG>(whole.size() - 1);
    out.assign(length, 0);
    EXPECT_EQ(ZlibCompressInBlocks(out.data(), &length, data.data(), data.size(), 9, 2), ZLIB_BUF_ERROR);
    EXPECT_EQ(length, 0u);
    length = static_cast<ULONG>(whole.size());
    out.assign(length, 0);
    EXPECT_EQ(ZlibCompressInBlocks(out.data(), &length, data.data(), data.size(), 9, 2), ZLIB_OK);
    EXPECT_EQ(ZlibCompressInBlocks(nullptr, &length, data.data(), data.size(), 9, 2), ZLIB_STREAM_ERROR);
}

} // namespace
