// Compressing a block at level 9 and inflating it again, with the failures
// a reader of damaged or oversized data meets.
#include "platform/Zlib.h"

#include <gtest/gtest.h>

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

} // namespace
