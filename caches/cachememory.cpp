#include "caches/cachememory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// A small shop's cache takes its texts in small blocks; a large one grows
// to blocks of a few huge pages.
constexpr std::size_t FirstTextBlock = std::size_t(64) << 10;
constexpr std::size_t LargestTextBlock = 4 * HugePage;

std::atomic<std::size_t> g_mapped{0};

std::size_t mappedSize(std::size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

} // namespace

void *AllocateCacheMemory(std::size_t bytes) {
    if (bytes < HugePage) {
        if (void *block = std::malloc(std::max<std::size_t>(bytes, 1)))
            return block;
        throw std::bad_alloc();
    }
    // One huge page more is mapped and the ends beside the boundaries are
    // given back.
    const std::size_t size = mappedSize(bytes);
    void *mapped = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (first + HugePage - 1) / HugePage * HugePage;
    if (start > first)
        munmap(mapped, start - first);
    if (const std::size_t tail = first + HugePage - start; tail > 0)
        munmap(reinterpret_cast<void *>(start + size), tail);
    void *block = reinterpret_cast<void *>(start);
#ifdef MADV_HUGEPAGE
    // Only a wish: without huge pages the block is ordinary memory.
    madvise(block, size, MADV_HUGEPAGE);
#endif
    g_mapped += size;
    return block;
}

void FreeCacheMemory(void *block, std::size_t bytes) noexcept {
    if (bytes < HugePage) {
        std::free(block);
        return;
    }
    munmap(block, mappedSize(bytes));
    g_mapped -= mappedSize(bytes);
}

std::size_t CacheMemoryMapped() { return g_mapped; }

char *TextArena::allocate(std::size_t bytes, std::size_t align) {
    const auto misaligned = reinterpret_cast<std::uintptr_t>(m_next) & (align - 1);
    if (misaligned != 0 && static_cast<std::size_t>(m_end - m_next) >= align - misaligned)
        m_next += align - misaligned;
    if (static_cast<std::size_t>(m_end - m_next) < bytes) {
        m_blockSize = std::min(std::max(FirstTextBlock, 2 * m_blockSize), LargestTextBlock);
        const std::size_t size = std::max(m_blockSize, bytes);
        m_blocks.push_back({AllocateCacheMemory(size), size});
        m_next = static_cast<char *>(m_blocks.back().start);
        m_end = m_next + size;
    }
    char *room = m_next;
    m_next += bytes;
    return room;
}

void TextArena::release() {
    for (const Block &block : m_blocks)
        FreeCacheMemory(block.start, block.size);
    m_blocks.clear();
    m_next = m_end = nullptr;
    m_blockSize = 0;
}

void TextArena::adopt(TextArena &other) {
    m_blocks.insert(m_blocks.end(), other.m_blocks.begin(), other.m_blocks.end());
    other.m_blocks.clear();
    other.m_next = other.m_end = nullptr;
    other.m_blockSize = 0;
}
