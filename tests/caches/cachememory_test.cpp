#include "caches/cachememory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;

// The byte a test writes at an offset, so that a byte changed anywhere shows.
unsigned char PatternAt(std::size_t offset, unsigned seed) {
    return static_cast<unsigned char>((offset * 2654435761u >> 7) ^ seed);
}

// Texts laid in an arena over many huge pages, while its blocks are faulted
// in ahead of them and what was faulted in ahead is given back between
// (as each load ends), all read back as they were put.
TEST(CacheMemoryTest, TextsOfAnArenaFaultedInAheadReadBackWhole) {
    TextArena arena;
    std::vector<std::pair<const char *, std::string>> held;
    std::size_t total = 0;
    for (int n = 0; total < 48 * MiB; ++n) {
        std::string text(static_cast<std::size_t>(1 + (n * 7919) % 3000), '\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>(PatternAt(total + i, static_cast<unsigned>(n)));
        char *room = arena.allocate(text.size(), 1 + static_cast<std::size_t>(n % 4 == 0) * 15);
        std::memcpy(room, text.data(), text.size());
        held.emplace_back(room, std::move(text));
        total += held.back().second.size();
        if (n % 5000 == 4999)
            arena.giveBackFaultedAhead();
    }
    arena.giveBackFaultedAhead();
    char *after = arena.allocate(3 * MiB);
    std::memset(after, 0x5A, 3 * MiB);
    for (std::size_t i = 0; i < held.size(); ++i)
        ASSERT_EQ(std::memcmp(held[i].first, held[i].second.data(), held[i].second.size()), 0) << "text " << i;
    EXPECT_EQ(after[3 * MiB - 1], 0x5A);
}

// A block being faulted in may be given back at any moment, and the memory
// mapped next in its place is left alone; what a block holds is never
// changed by its faulting in, even while it is written.
TEST(CacheMemoryTest, BlocksGivenBackWhileFaultedInAndWrittenMeanwhileKeepTheirBytes) {
    for (unsigned round = 0; round < 12; ++round) {
        const std::size_t size = (8 + round % 5 * 8) * MiB + round * 4096;
        auto *dropped = static_cast<unsigned char *>(AllocateCacheMemory(size));
        PrefaultCacheMemory(dropped, size);
        dropped[0] = 1;
        FreeCacheMemory(dropped, size);

        auto *block = static_cast<unsigned char *>(AllocateCacheMemory(size));
        PrefaultCacheMemory(block + 4096, size - 4096);
        for (std::size_t i = 0; i < size; ++i)
            block[i] = PatternAt(i, round);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < size; ++i)
            wrong += block[i] != PatternAt(i, round);
        EXPECT_EQ(wrong, 0u) << "round " << round;
        FreeCacheMemory(block, size);
    }
    // A small block is left to the heap.
    void *small = AllocateCacheMemory(4096);
    PrefaultCacheMemory(small, 4096);
    std::memset(small, 7, 4096);
    EXPECT_EQ(static_cast<unsigned char *>(small)[4095], 7);
    FreeCacheMemory(small, 4096);
}

} // namespace
