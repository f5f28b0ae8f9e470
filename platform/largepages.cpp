/*
 * Hands out zeroed private memory that starts on a huge page boundary. Both functions derive the
 * length through LargePagesSize, so a block is unmapped with the byte count it was mapped with.
 */
#include "platform/largepages.h"

#include <cstdint>
#include <sys/mman.h>

void *MapLargePages(std::size_t bytes) {
    // One huge page more is mapped and the ends beside the boundaries are
    // given back.
    const std::size_t size = LargePagesSize(bytes);
    void *mapped = mmap(nullptr, size + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (first + HugePageSize - 1) / HugePageSize * HugePageSize;
    if (start > first)
        munmap(mapped, start - first);
    // A mapping starting a quarter page past a boundary loses three quarters in front and one
    // here.
    if (const std::size_t tail = first + HugePageSize - start; tail > 0)
        munmap(reinterpret_cast<void *>(start + size), tail);
    void *block = reinterpret_cast<void *>(start);
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void UnmapLargePages(void *block, std::size_t bytes) noexcept { munmap(block, LargePagesSize(bytes)); }
