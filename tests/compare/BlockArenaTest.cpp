#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "compare/core/BlockArena.h"

namespace {

using compare::BlockArena;

TEST(BlockArena, HandsOutAlignedDisjointMemoryUntilCleared) {
    BlockArena arena;
    EXPECT_EQ(arena.reserved(), 0u);
    // Small pieces share a block; each is aligned for any object and none
    // overlaps the next.
    char* first = nullptr;
    char* previous = nullptr;
    for (std::size_t n : {1u, 3u, 16u, 100u, 4096u}) {
        auto* p = static_cast<char*>(arena.allocate(n));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        if (first == nullptr) {
            first = p;
        } else {
            EXPECT_GE(p, previous);
        }
        std::memset(p, 0x5a, n);
        previous = p + n;
    }
    EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize);

    // A piece larger than a block gets one of its own; the current block
    // goes on serving small pieces.
    const std::size_t big = BlockArena::kBlockSize * 2 + 1;
    auto* large = static_cast<char*>(arena.allocate(big));
    std::memset(large, 0x33, big);
    EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize * 4);
    auto* small = static_cast<char*>(arena.allocate(8));
    EXPECT_GE(small, previous);
    EXPECT_LT(small, first + BlockArena::kBlockSize);
    EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize * 4);

    // A piece that does not fit the rest of the block starts a new one.
    arena.allocate(BlockArena::kBlockSize - 64);
    EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize * 5);

    arena.clear();
    EXPECT_EQ(arena.reserved(), 0u);
    std::memset(arena.allocate(10), 0, 10);
    EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize);
}

TEST(BlockArena, ResetKeepsOneOrdinaryBlockForTheNextFilling) {
    // A store filled again and again reuses its first block instead of
    // asking for fresh memory each time.
    for (const bool bigFirst : {false, true}) {
        SCOPED_TRACE(bigFirst ? "a large piece first" : "a small piece first");
        BlockArena arena;
        if (bigFirst) arena.allocate(BlockArena::kBlockSize * 3);
        auto* first = static_cast<char*>(arena.allocate(100));
        arena.allocate(BlockArena::kBlockSize - 64);  // a second ordinary block
        arena.reset();
        EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize);
        auto* again = static_cast<char*>(arena.allocate(100));
        EXPECT_EQ(again, first);
        std::memset(again, 0x11, 100);
        EXPECT_EQ(arena.reserved(), BlockArena::kBlockSize);
        arena.reset();
        arena.reset();
        EXPECT_EQ(arena.allocate(8), static_cast<void*>(first));
    }
    BlockArena empty;
    empty.reset();
    EXPECT_EQ(empty.reserved(), 0u);
}

}  // namespace
