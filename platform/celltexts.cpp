#include "platform/celltexts.h"

#include "platform/largepages.h"

#include <atomic>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// A shared block: its count of live arrays first, then the arrays one
// after another. A block is aligned to its size, so an array finds its
// block from its own address.
constexpr std::size_t BlockBytes = HugePageSize;
// A longer array (a row of many columns) is the heap's.
constexpr std::size_t LargestBlockArray = 256;

struct BlockHead {
    // The arrays in the block, and one more while a thread still fills it.
    std::atomic<std::int64_t> live{1};
};
constexpr std::size_t FirstArrayAt = (sizeof(BlockHead) + alignof(QString) - 1) / alignof(QString) * alignof(QString);

// Emptied blocks kept for the next list, its pages already in memory: a
// list opened again would otherwise have every page of its rows faulted
// in afresh. As many as a list of 200,000 rows fills; the rest go back.
class EmptyBlocks {
public:
    void *take() {
        const std::lock_guard lock(m_mutex);
        if (m_blocks.empty())
            return MapLargePages(BlockBytes);
        void *block = m_blocks.back();
        m_blocks.pop_back();
        return block;
    }
    void give(void *block) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_blocks.size() < KeptBlocks) {
                m_blocks.push_back(block);
                return;
            }
        }
        UnmapLargePages(block, BlockBytes);
    }

private:
    static constexpr std::size_t KeptBlocks = 32;
    std::mutex m_mutex;
    std::vector<void *> m_blocks;
};

EmptyBlocks &emptyBlocks() {
    // Never destroyed: arrays may outlive every static object.
    static EmptyBlocks *const blocks = new EmptyBlocks;
    return *blocks;
}

void releaseBlock(BlockHead *head) {
    if (head->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        head->~BlockHead();
        emptyBlocks().give(head);
    }
}

BlockHead *blockOf(const QString *array) {
    return reinterpret_cast<BlockHead *>(reinterpret_cast<std::uintptr_t>(array) / BlockBytes * BlockBytes);
}

// This thread's block being filled.
class BlockInFill {
public:
    ~BlockInFill() {
        if (m_head)
            releaseBlock(m_head);
    }

    // Room for count cells; nullptr when the system has no block to give.
    QString *take(std::size_t count) {
        const std::size_t bytes = count * sizeof(QString);
        if (!m_head || m_used + bytes > BlockBytes) {
            void *memory = emptyBlocks().take();
            if (!memory)
                return nullptr;
            if (m_head)
                releaseBlock(m_head);
            m_head = new (memory) BlockHead;
            m_used = FirstArrayAt;
        }
        auto *array = reinterpret_cast<QString *>(reinterpret_cast<char *>(m_head) + m_used);
        m_used += bytes;
        m_head->live.fetch_add(1, std::memory_order_relaxed);
        return array;
    }

private:
    BlockHead *m_head = nullptr;
    std::size_t m_used = 0;
};

thread_local BlockInFill t_blockInFill;

QString *heapArray(std::size_t count) { return static_cast<QString *>(::operator new(count * sizeof(QString))); }

} // namespace

CellTexts::CellTexts(const CellTexts &other) {
    if (other.m_size == 0)
        return;
    m_data = heapArray(other.m_size);
    for (std::uint32_t i = 0; i < other.m_size; ++i)
        new (m_data + i) QString(other.m_data[i]);
    m_size = m_capacity = other.m_size;
}

CellTexts::CellTexts(CellTexts &&other) noexcept { swap(other); }

CellTexts &CellTexts::operator=(const CellTexts &other) {
    if (this != &other) {
        CellTexts copy(other);
        swap(copy);
    }
    return *this;
}

CellTexts &CellTexts::operator=(CellTexts &&other) noexcept {
    if (this != &other) {
        release();
        swap(other);
    }
    return *this;
}

CellTexts::~CellTexts() { release(); }

void CellTexts::swap(CellTexts &other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_inBlock, other.m_inBlock);
}

void CellTexts::release() {
    if (!m_data)
        return;
    for (std::uint32_t i = 0; i < m_size; ++i)
        m_data[i].~QString();
    if (m_inBlock)
        releaseBlock(blockOf(m_data));
    else
        ::operator delete(m_data);
    m_data = nullptr;
    m_size = m_capacity = 0;
    m_inBlock = false;
}

void CellTexts::resize(std::size_t count) {
    if (count <= m_size) {
        for (std::size_t i = count; i < m_size; ++i)
            m_data[i].~QString();
        m_size = static_cast<std::uint32_t>(count);
        return;
    }
    if (count > m_capacity) {
        QString *grown = heapArray(count);
        for (std::uint32_t i = 0; i < m_size; ++i) {
            new (grown + i) QString(std::move(m_data[i]));
            m_data[i].~QString();
        }
        const std::uint32_t kept = m_size;
        m_size = 0; // the texts moved; release only gives back the storage
        release();
        m_data = grown;
        m_size = kept;
        m_capacity = static_cast<std::uint32_t>(count);
    }
    for (std::size_t i = m_size; i < count; ++i)
        new (m_data + i) QString();
    m_size = static_cast<std::uint32_t>(count);
}

void CellTexts::allocate(std::size_t count, Storage storage) {
    release();
    if (count == 0)
        return;
    QString *array = nullptr;
    if (storage == Storage::ListBlock && count <= LargestBlockArray)
        array = t_blockInFill.take(count);
    m_inBlock = array != nullptr;
    m_data = array ? array : heapArray(count);
    for (std::size_t i = 0; i < count; ++i)
        new (m_data + i) QString();
    m_size = m_capacity = static_cast<std::uint32_t>(count);
}
