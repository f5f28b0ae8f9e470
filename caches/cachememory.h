#pragma once

#include <cstddef>
#include <new>
#include <vector>

// The memory of the large caches. A chain's shop fills some hundreds of
// megabytes of entries, indexes and texts once, at start-up; taken in small
// pieces every 4 KiB page of it costs a page fault of its own, which on a
// virtual machine is most of the load. Large blocks are therefore aligned to
// 2 MiB and offered to the kernel for huge pages.

// A block of at least bytes; a block of 2 MiB or more is mapped on its own,
// on huge-page boundaries. Throws std::bad_alloc.
void *AllocateCacheMemory(std::size_t bytes);
// Gives back a block of AllocateCacheMemory(bytes).
void FreeCacheMemory(void *block, std::size_t bytes) noexcept;
// The bytes mapped on their own now, which the heap's figures leave out.
std::size_t CacheMemoryMapped();
// Has a range of a block of 2 MiB or more, about to be filled from its
// start, faulted in on a thread of its own ahead of the filling (smaller
// ranges are left alone). The block may be given back meanwhile.
void PrefaultCacheMemory(void *start, std::size_t bytes);

// The allocator of a cache's arrays (its entries, its index tables).
template <typename T>
struct CacheAllocator {
    using value_type = T;
    CacheAllocator() = default;
    template <typename U>
    CacheAllocator(const CacheAllocator<U> &) noexcept {} // NOLINT: rebinding

    T *allocate(std::size_t n) { return static_cast<T *>(AllocateCacheMemory(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { FreeCacheMemory(p, n * sizeof(T)); }

    friend bool operator==(const CacheAllocator &, const CacheAllocator &) { return true; }
};

// The texts a cache reads at its load, laid one after another in large
// blocks instead of one allocation each; all of them go at once, when the
// cache is emptied. A text put here must not outlive the arena.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;
    ~TextArena() { release(); }

    // Room for bytes, aligned to align (a power of two, at most 16).
    char *allocate(std::size_t bytes, std::size_t align = 4);
    // Gives back the memory faulted in ahead of texts that did not come
    // (at the end of a load); it is faulted in again as texts come.
    void giveBackFaultedAhead();
    // Gives back every block.
    void release();
    // Takes over the blocks of other (filled on another thread, which has
    // ended), so that they go with this arena's; other is left empty.
    void adopt(TextArena &other);

private:
    struct Block {
        void *start;
        std::size_t size;
    };
    std::vector<Block> m_blocks;
    char *m_next = nullptr;
    char *m_end = nullptr;
    char *m_faultedTo = nullptr; // the block's end, or how far it is being faulted in
    std::size_t m_blockSize = 0;
};
