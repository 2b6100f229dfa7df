// Large blocks: each starts at a multiple of its size (a pool finds a
// block's header by masking a node's address), the whole of it can be
// written, and blocks taken one after the other do not overlap.
#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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
