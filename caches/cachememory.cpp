#include "caches/cachememory.h"

#include "platform/largepages.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <sys/mman.h>
#include <thread>

namespace {

// A small shop's cache takes its texts in small blocks; a large one grows
// to blocks of a few huge pages.
constexpr std::size_t FirstTextBlock = std::size_t(64) << 10;
constexpr std::size_t LargestTextBlock = 16 * HugePageSize;

std::atomic<std::size_t> g_mapped{0};

// The kernel zeroes each fresh page where it is first written, which on a
// virtual machine is a large part of a load. A range about to be filled
// from its start is faulted in here, a huge page at a time, on a thread of
// its own, while the load goes on; where the filling catches up it faults
// its pages itself. Faulting in changes no byte of the memory.
class Prefaulter {
public:
    void add(char *start, std::size_t size) {
        {
            std::lock_guard lock(m_queueLock);
            if (!m_worker.joinable())
                m_worker = std::thread([this] { run(); });
            m_queue.push_back({start, size});
        }
        m_wake.notify_one();
    }

    // Before memory is given back: nothing of it is faulted in any more.
    void forget(char *start, std::size_t size) {
        const auto overlaps = [start, size](const Range &r) {
            return r.start != nullptr && r.start < start + size && start < r.start + r.size;
        };
        std::lock_guard lock(m_queueLock);
        std::erase_if(m_queue, overlaps);
        // The worker holds m_pageLock while it faults a page in and looks
        // at m_current before the next.
        std::lock_guard page(m_pageLock);
        if (overlaps(m_current))
            m_current = {};
    }

private:
    struct Range {
        char *start = nullptr;
        std::size_t size = 0;
    };

    [[noreturn]] void run() {
        for (;;) {
            Range next;
            {
                std::unique_lock lock(m_queueLock);
                m_wake.wait(lock, [this] { return !m_queue.empty(); });
                next = m_queue.front();
                m_queue.pop_front();
                std::lock_guard page(m_pageLock);
                m_current = next;
            }
            for (std::size_t offset = 0; offset < next.size; offset += HugePageSize) {
                std::lock_guard page(m_pageLock);
                if (m_current.start != next.start)
                    break;
#ifdef MADV_POPULATE_WRITE
                if (madvise(next.start + offset, std::min(HugePageSize, next.size - offset), MADV_POPULATE_WRITE) != 0)
                    break; // not offered by this kernel: the filling faults its pages itself
#endif
            }
            std::lock_guard page(m_pageLock);
            m_current = {};
        }
    }

    std::mutex m_queueLock; // m_queue, starting the worker
    std::mutex m_pageLock;  // m_current, held while a page is faulted in
    std::condition_variable m_wake;
    std::deque<Range> m_queue;
    Range m_current;
    std::thread m_worker;
};

// Never destroyed: the caches give their blocks back at exit, after the
// statics made later than they are gone; the worker waits until then.
Prefaulter &ThePrefaulter() {
    static Prefaulter *const prefaulter = new Prefaulter;
    return *prefaulter;
}

} // namespace

void *AllocateCacheMemory(std::size_t bytes) {
    if (bytes < HugePageSize) {
        if (void *block = std::malloc(std::max<std::size_t>(bytes, 1)))
            return block;
        throw std::bad_alloc();
    }
    const std::size_t size = LargePagesSize(bytes);
    void *block = MapLargePages(bytes);
    if (!block)
        throw std::bad_alloc();
    g_mapped += size;
    return block;
}

void FreeCacheMemory(void *block, std::size_t bytes) noexcept {
    if (bytes < HugePageSize) {
        std::free(block);
        return;
    }
    ThePrefaulter().forget(static_cast<char *>(block), LargePagesSize(bytes));
    UnmapLargePages(block, bytes);
    g_mapped -= LargePagesSize(bytes);
}

std::size_t CacheMemoryMapped() { return g_mapped; }

void PrefaultCacheMemory(void *start, std::size_t bytes) {
    if (bytes >= HugePageSize)
        ThePrefaulter().add(static_cast<char *>(start), bytes);
}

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
        m_faultedTo = size >= HugePageSize ? m_next : m_end;
    }
    char *room = m_next;
    m_next += bytes;
    // A large block is faulted in a huge page ahead of the page the texts
    // reach: no further, as what is faulted in is held whether a text
    // comes or not. The block starts on a huge page.
    if (m_faultedTo < m_end && m_next + HugePageSize > m_faultedTo) {
        const auto reached = reinterpret_cast<std::uintptr_t>(m_next);
        char *ahead = reinterpret_cast<char *>((reached + HugePageSize - 1) / HugePageSize * HugePageSize + HugePageSize);
        char *from = std::max(m_faultedTo, ahead - HugePageSize);
        m_faultedTo = std::min(m_end, ahead);
        if (m_faultedTo > from)
            PrefaultCacheMemory(from, static_cast<std::size_t>(m_faultedTo - from));
    }
    return room;
}

void TextArena::giveBackFaultedAhead() {
    if (m_blocks.empty() || m_blocks.back().size < HugePageSize)
        return;
    const auto reached = reinterpret_cast<std::uintptr_t>(m_next);
    char *used = reinterpret_cast<char *>((reached + HugePageSize - 1) / HugePageSize * HugePageSize);
    if (m_faultedTo <= used)
        return;
    ThePrefaulter().forget(used, static_cast<std::size_t>(m_faultedTo - used));
    madvise(used, static_cast<std::size_t>(m_faultedTo - used), MADV_DONTNEED);
    m_faultedTo = used;
}

void TextArena::release() {
    for (const Block &block : m_blocks)
        FreeCacheMemory(block.start, block.size);
    m_blocks.clear();
    m_next = m_end = m_faultedTo = nullptr;
    m_blockSize = 0;
}

void TextArena::adopt(TextArena &other) {
    m_blocks.insert(m_blocks.end(), other.m_blocks.begin(), other.m_blocks.end());
    other.m_blocks.clear();
    other.m_next = other.m_end = other.m_faultedTo = nullptr;
    other.m_blockSize = 0;
}
