// Large blocks: each starts at a multiple of its size (a pool finds a
// block's header by masking a node's address), the whole of it can be
// written, and blocks taken one after the other do not overlap. Blocks made
// ahead on the process's own threads are the same: aligned, zero-filled and
// apart, however fast and from however many threads they are asked for (a
// caller waiting for the block being made, others making their own, callers
// of two sizes at once), and a process may end while one is being made.
// Pages made ahead of a caller's use are there when their end says so, and
// the memory keeps what the caller wrote, whatever the order of the ends.
#include "platform/LargeBlock.h"
#include "support/Halves.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The page faults this thread has taken so far.
long ThreadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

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
    // than the threads make them, and marks every block it gets all through
    // at once: a block handed over twice, or one overlapping another, is
    // found marked by another caller, or not zero when handed over. The
    // cases change size from one to the next, so a block made ahead for the
    // former size is at hand when the next is asked for; in the last, the
    // callers of odd numbers ask for another size than the others at the
    // same time, so that blocks made or being made for one size are asked
    // for by callers of the other.
    struct Case
    {
        size_t nSize;
        size_t nOddCallerSize;
        int nCallers;
        int nBlocksEach;
    };
    constexpr size_t k2M = size_t(2) * 1024 * 1024;
    constexpr size_t k64K = size_t(64) * 1024;
    const Case cases[] = {
        {k2M, k2M, 1, 6},
        {k64K, k64K, 4, 16},
        {k2M, k2M, 4, 3},
        {k64K, k64K, 1, 4},
        {k2M, k64K, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCallers << " callers of " << c.nBlocksEach << " blocks of " << c.nSize
                                        << " and " << c.nOddCallerSize);
        const auto sizeOf = [&c](int n) { return n % 2 ? c.nOddCallerSize : c.nSize; };
        std::vector<std::vector<char*>> taken(c.nCallers);
        std::vector<int> notZero(c.nCallers, 0);
        std::vector<std::thread> callers;
        for (int n = 0; n < c.nCallers; ++n)
            callers.emplace_back([&, n] {
                const size_t nSize = sizeOf(n);
                for (int i = 0; i < c.nBlocksEach; ++i) {
                    auto* pBlock = static_cast<char*>(QxAllocateLargeBlockAhead(nSize));
                    if (!pBlock)
                        continue;
                    if (!AllZero(pBlock, nSize))
                        ++notZero[n];
                    std::memset(pBlock, 1 + n * c.nBlocksEach + i, nSize);
                    taken[n].push_back(pBlock);
                }
            });
        for (std::thread& caller : callers)
            caller.join();
        std::vector<std::pair<char*, size_t>> all;
        for (int n = 0; n < c.nCallers; ++n) {
            const size_t nSize = sizeOf(n);
            EXPECT_EQ(notZero[n], 0) << "caller " << n;
            ASSERT_EQ(taken[n].size(), size_t(c.nBlocksEach)) << "caller " << n;
            for (int i = 0; i < c.nBlocksEach; ++i) {
                const char* pBlock = taken[n][i];
                EXPECT_EQ(reinterpret_cast<uintptr_t>(pBlock) % nSize, 0u);
                const char mark = static_cast<char>(1 + n * c.nBlocksEach + i);
                EXPECT_EQ(pBlock[0], mark);
                EXPECT_EQ(pBlock[nSize / 2], mark);
                EXPECT_EQ(pBlock[nSize - 1], mark);
                all.emplace_back(taken[n][i], nSize);
            }
        }
        // Each block ends before the next one starts.
        std::sort(all.begin(), all.end());
        for (size_t i = 1; i < all.size(); ++i)
            EXPECT_GE(static_cast<size_t>(all[i].first - all[i - 1].first), all[i - 1].second);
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

TEST(LargeBlock, PagesMadeBeforeUseKeepWhatTheyHoldAndAreNotMadeAgain)
{
    // Memory from the C library, of which a part was written before (as
    // memory it had freed and hands out again is): after the pages are
    // made, what was written is still there, and writing all of it takes
    // no more faults (the range's ends, not whole pages, at most).
    struct Case
    {
        const char* name;
        size_t bytes;
        size_t writtenBefore;   // bytes written from the start before the pages are made
    };
    const Case cases[] = {
        {"none written before", 4u << 20, 0},
        {"a quarter written before", 4u << 20, 1u << 20},
        {"all written before", 1u << 20, 1u << 20},
        {"less than a page", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pMemory = static_cast<char*>(std::malloc(c.bytes));
        ASSERT_NE(pMemory, nullptr);
        for (size_t i = 0; i < c.writtenBefore; ++i)
            pMemory[i] = static_cast<char>(i * 7 + 1);
        // The range starts and ends inside a page.
        EXPECT_TRUE(QxMakePages(pMemory + 3, c.bytes - 5));
        for (size_t i = 0; i < c.writtenBefore; ++i)
            if (pMemory[i] != static_cast<char>(i * 7 + 1)) {
                ADD_FAILURE() << "changed at byte " << i;
                break;
            }
        const long before = ThreadFaults();
        std::memset(pMemory, 0x5A, c.bytes);
        // (The address sanitizer's checks of the memset read its shadow of
        // the range, pages of its own made on first use.)
        if (!qxtest::InSanitizerHalf())
            EXPECT_LE(ThreadFaults() - before, 2);
        std::free(pMemory);
    }
}

TEST(LargeBlock, PagesMadeAheadAreThereWhenTheirEndSaysSoAndKeepWhatTheyHold)
{
    // Ranges of C library memory asked for one after another, as a pool asks
    // for its next slabs, some written before; their ends called in the
    // order asked (the thread has made most by then), the reverse order (the
    // last asked usually not begun yet, taken back), or at once (none made
    // yet), by one caller or by several at the same time. A range whose end
    // says it was made has every page there; every range keeps what was
    // written to it and reads as written afterwards, whatever the end said.
    enum class Ends { InOrder, Reversed, AtOnce };
    struct Case
    {
        const char* name;
        Ends ends;
        int nCallers;
        bool bWaitFirst;   // the ends called once the thread has had time for them all
    };
    const Case cases[] = {
        {"in the order asked, after a wait", Ends::InOrder, 1, true},
        {"in the order asked", Ends::InOrder, 1, false},
        {"the last asked first", Ends::Reversed, 1, false},
        {"at once", Ends::AtOnce, 1, false},
        {"several callers", Ends::InOrder, 4, false},
    };
    constexpr int kRanges = 8;
    constexpr size_t kBytes = size_t(1) << 20;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> failures(c.nCallers, 0);
        std::vector<int> made(c.nCallers, 0);
        std::vector<std::thread> callers;
        for (int n = 0; n < c.nCallers; ++n)
            callers.emplace_back([&, n] {
                std::vector<char*> ranges;
                for (int i = 0; i < kRanges; ++i) {
                    auto* p = static_cast<char*>(std::malloc(kBytes));
                    ranges.push_back(p);
                    // Every other range written at its start before it is asked for.
                    if (i % 2)
                        std::memset(p, 0x30 + i, kBytes / 4);
                    QxMakePagesAhead(p, kBytes);
                }
                if (c.bWaitFirst)
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                std::vector<int> order(kRanges);
                for (int i = 0; i < kRanges; ++i)
                    order[i] = c.ends == Ends::Reversed ? kRanges - 1 - i : i;
                std::vector<bool> madeAhead(kRanges, false);
                for (const int i : order) {
                    madeAhead[i] = QxEndPagesAhead(ranges[i]);
                    if (c.ends != Ends::AtOnce)
                        std::memset(ranges[i] + kBytes / 4, 0x60 + i, kBytes - kBytes / 4);
                }
                for (int i = 0; i < kRanges; ++i) {
                    char* p = ranges[i];
                    if (madeAhead[i]) {
                        ++made[n];
                        // The whole pages of the range are there.
                        const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) / page * page;
                        const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + kBytes) / page * page;
                        std::vector<unsigned char> there((to - from) / page);
                        if (mincore(reinterpret_cast<void*>(from), to - from, there.data()) != 0
                            || !std::all_of(there.begin(), there.end(), [](unsigned char b) { return b & 1; }))
                            ++failures[n];
                    }
                    if (i % 2 && p[0] != static_cast<char>(0x30 + i))
                        ++failures[n];
                    if (c.ends != Ends::AtOnce && p[kBytes - 1] != static_cast<char>(0x60 + i))
                        ++failures[n];
                    std::free(p);
                }
            });
        for (std::thread& caller : callers)
            caller.join();
        for (int n = 0; n < c.nCallers; ++n)
            EXPECT_EQ(failures[n], 0) << "caller " << n;
        // Given the time, the thread makes them all.
        if (c.bWaitFirst)
            EXPECT_EQ(made[0], kRanges);
    }
}
