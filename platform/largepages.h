#pragma once

#include <cstddef>

// Memory in whole huge pages, from the system: blocks that are filled a
// lot at once (a cache's entries and texts, a long list's rows), where
// faulting in 4 KB pages one by one costs more than the filling. The huge
// pages are a wish; without them the memory is ordinary pages.

constexpr std::size_t HugePageSize = std::size_t(2) << 20;

// bytes rounded up to whole huge pages.
inline std::size_t LargePagesSize(std::size_t bytes) {
    return (bytes + HugePageSize - 1) / HugePageSize * HugePageSize;
}

// LargePagesSize(bytes) mapped at a huge-page boundary; nullptr when the
// system has no memory for it.
void *MapLargePages(std::size_t bytes);
// Gives back what MapLargePages(bytes) mapped.
void UnmapLargePages(void *block, std::size_t bytes) noexcept;
