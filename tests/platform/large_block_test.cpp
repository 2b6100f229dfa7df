// Large blocks: each starts at a multiple of its size (a pool finds a
// block's header by masking a node's address), the whole of it can be
// written, and blocks taken one after the other do not overlap. Blocks made
// ahead on the process's own thread are the same: aligned, zero-filled and
// apart, however fast and from however many threads they are asked for, and
// a process may end while one is being made.
#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool AllZero(const char* pBlock, size_t nSize)
{
    return std::all_of(pBlock, pBlock + nSize, [](char c) { return c == 0; });
}

} // namespace

TEST(LargeBlock, AlignedToItsSizeWritableAndApart)
{
    for (const size_t nSize : {size_t(64) * 1024, size_t(2) * 1024 * 1024}) {
        SCOPED_TRACE(nSize);
        std::vector<char*> blocks;
        for (int i = 0; i < 3; ++i) {
            auto* pBlock = static_cast<char*>(QxAllocateLargeBlock(nSize));
            ASSERT_NE(pBlock, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pBlock) % nSize, 0u);
            std::memset(pBlock, 0x5A, nSize);
            pBlock[0] = static_cast<char>(i);
            pBlock[nSize - 1] = static_cast<char>(i);
            blocks.push_back(pBlock);
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i][0], static_cast<char>(i));
            EXPECT_EQ(blocks[i][nSize - 1], static_cast<char>(i));
            EXPECT_EQ(blocks[i][nSize / 2], 0x5A);
        }
    }
}

TEST(LargeBlock, BlocksMadeAheadAreAlignedZeroedAndApart)
{
    // Each caller takes its blocks one right after the other, far faster
    // than the thread makes them, and marks every block it gets all through
    // at once: a block handed over twice, or one overlapping another, is
    // found marked by another caller, or not zero when handed over. The
    // cases change size from one to the next, so a block made ahead for the
    // former size is at hand when the next is asked for.
    struct Case
    {
        size_t nSize;
        int nCallers;
        int nBlocksEach;
    };
    const Case cases[] = {
        {size_t(2) * 1024 * 1024, 1, 6},
        {size_t(64) * 1024, 4, 16},
        {size_t(2) * 1024 * 1024, 4, 3},
        {size_t(64) * 1024, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCallers << " callers of " << c.nBlocksEach << " blocks of " << c.nSize);
        std::vector<std::vector<char*>> taken(c.nCallers);
        std::vector<int> notZero(c.nCallers, 0);
        std::vector<std::thread> callers;
        for (int n = 0; n < c.nCallers; ++n)
            callers.emplace_back([&, n] {
                for (int i = 0; i < c.nBlocksEach; ++i) {
                    auto* pBlock = static_cast<char*>(QxAllocateLargeBlockAhead(c.nSize));
                    if (!pBlock)
                        continue;
                    if (!AllZero(pBlock, c.nSize))
                        ++notZero[n];
                    std::memset(pBlock, 1 + n * c.nBlocksEach + i, c.nSize);
                    taken[n].push_back(pBlock);
                }
            });
        for (std::thread& caller : callers)
            caller.join();
        std::vector<char*> all;
        for (int n = 0; n < c.nCallers; ++n) {
            EXPECT_EQ(notZero[n], 0) << "caller " << n;
            ASSERT_EQ(taken[n].size(), size_t(c.nBlocksEach)) << "caller " << n;
            for (int i = 0; i < c.nBlocksEach; ++i) {
                const char* pBlock = taken[n][i];
                EXPECT_EQ(reinterpret_cast<uintptr_t>(pBlock) % c.nSize, 0u);
                const char mark = static_cast<char>(1 + n * c.nBlocksEach + i);
                EXPECT_EQ(pBlock[0], mark);
                EXPECT_EQ(pBlock[c.nSize / 2], mark);
                EXPECT_EQ(pBlock[c.nSize - 1], mark);
                all.push_back(taken[n][i]);
            }
        }
        std::sort(all.begin(), all.end());
        for (size_t i = 1; i < all.size(); ++i)
            EXPECT_GE(static_cast<size_t>(all[i] - all[i - 1]), c.nSize);
    }
}

TEST(LargeBlock, TheProcessEndsWhileABlockIsMadeAhead)
{
    // The end of the process runs the static destructors while the thread
    // is making the block asked for last: nothing it uses may be torn down,
    // and no thread may be left to be joined. A process of its own, so that
    // its thread is in the state the calls leave it in.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const size_t nSize : {size_t(64) * 1024, size_t(2) * 1024 * 1024}) {
        SCOPED_TRACE(nSize);
        EXPECT_EXIT(
            {
                for (int i = 0; i < 3; ++i)
                    static_cast<char*>(QxAllocateLargeBlockAhead(nSize))[nSize - 1] = 1;
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}
