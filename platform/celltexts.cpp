#include "platform/celltexts.h"

#include "platform/largepages.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

using TextBlock = QTypedArrayData<char16_t>;

// A list row's record: one reference held on the text block, where the
// row's text starts in it, and the end of each field after that.
struct CellTexts::ListFields {
    TextBlock *block;
    char16_t *base;
    std::uint32_t fieldCount;
    const std::uint32_t *ends() const { return reinterpret_cast<const std::uint32_t *>(this + 1); }
    std::uint32_t *ends() { return reinterpret_cast<std::uint32_t *>(this + 1); }
};

namespace {

// A shared block of records: its count of live records first, then the
// records one after another. A block is aligned to its size, so a record
// finds its block from its own address.
constexpr std::size_t BlockBytes = HugePageSize;
constexpr std::size_t RecordAlign = 8;
// A row of more fields than this is an array of its own.
constexpr std::size_t MostListFields = 512;

struct BlockHead {
    // The records in the block, and one more while a thread still fills it.
    std::atomic<std::int64_t> live{1};
};
constexpr std::size_t FirstRecordAt = (sizeof(BlockHead) + RecordAlign - 1) / RecordAlign * RecordAlign;

// Emptied blocks kept for the next list, their pages already in memory: a
// list opened again would otherwise have every page of its rows faulted
// in afresh. As many as a few lists of 200,000 rows fill; the rest go back.
class EmptyBlocks {
public:
    void *take() {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_blocks.empty()) {
                void *block = m_blocks.back();
                m_blocks.pop_back();
                return block;
            }
        }
        return MapLargePages(BlockBytes);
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
    static constexpr std::size_t KeptBlocks = 16;
    std::mutex m_mutex;
    std::vector<void *> m_blocks;
};

EmptyBlocks &emptyBlocks() {
    // Never destroyed: records may outlive every static object.
    static EmptyBlocks *const blocks = new EmptyBlocks;
    return *blocks;
}

void releaseBlock(BlockHead *head) {
    if (head->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        head->~BlockHead();
        emptyBlocks().give(head);
    }
}

BlockHead *blockOf(const void *record) {
    return reinterpret_cast<BlockHead *>(reinterpret_cast<std::uintptr_t>(record) / BlockBytes * BlockBytes);
}

// This thread's block being filled.
class BlockInFill {
public:
    ~BlockInFill() {
        if (m_head)
            releaseBlock(m_head);
    }

    // Room for a record of bytes; nullptr when the system has no block to give.
    void *take(std::size_t bytes) {
        bytes = (bytes + RecordAlign - 1) / RecordAlign * RecordAlign;
        if (!m_head || m_used + bytes > BlockBytes) {
            void *memory = emptyBlocks().take();
            if (!memory)
                return nullptr;
            if (m_head)
                releaseBlock(m_head);
            m_head = new (memory) BlockHead;
            m_used = FirstRecordAt;
        }
        void *record = reinterpret_cast<char *>(m_head) + m_used;
        m_used += bytes;
        m_head->live.fetch_add(1, std::memory_order_relaxed);
        return record;
    }

private:
    BlockHead *m_head = nullptr;
    std::size_t m_used = 0;
};

thread_local BlockInFill t_blockInFill;

// The list rows' texts are laid one after another in text blocks of this
// many units, so that a list of 150,000 rows takes a few hundred
// allocations for its texts instead of one a row. A longer row has a text
// block of its own.
constexpr qsizetype TextBlockUnits = 64 * 1024;
constexpr qsizetype RowOwnTextBlock = TextBlockUnits / 8;

// This thread's text block being filled, and how much of it is taken.
struct TextBlockInFill {
    QString block;
    qsizetype used = 0;
};
thread_local TextBlockInFill t_textBlockInFill;

// Room for a row of `units` units: the block, shared, and where the room
// starts. The units past `used` belong to nobody yet, so they are written
// in place while the cells of earlier rows share the block.
QString textBlockRoom(qsizetype units, qsizetype &start) {
    start = 0;
    if (units > RowOwnTextBlock)
        return QString(units, Qt::Uninitialized);
    TextBlockInFill &fill = t_textBlockInFill;
    if (fill.block.isNull() || fill.used + units > fill.block.size()) {
        fill.block = QString(TextBlockUnits, Qt::Uninitialized);
        fill.used = 0;
    }
    start = fill.used;
    fill.used += units;
    return fill.block;
}

QString *heapArray(std::size_t count) { return static_cast<QString *>(::operator new(count * sizeof(QString))); }

} // namespace

CellTexts::CellTexts(const CellTexts &other) {
    if (other.m_size == 0)
        return;
    auto *array = heapArray(other.m_size);
    for (std::uint32_t i = 0; i < other.m_size; ++i)
        new (array + i) QString(other.at(i));
    m_data = array;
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
    std::swap(m_listRow, other.m_listRow);
}

QString CellTexts::at(std::size_t i) const {
    if (!m_listRow)
        return static_cast<const QString *>(m_data)[i];
    if (i == 0)
        return QString();
    const ListFields &fields = listFields();
    const std::uint32_t start = i == 1 ? 0 : fields.ends()[i - 2] + 1;
    const std::uint32_t end = fields.ends()[i - 1];
    if (end <= start)
        return QString();
    // A text sharing the block: one more reference for it to give back.
    fields.block->ref();
    return QString(QString::DataPointer(fields.block, fields.base + start, end - start));
}

QString &CellTexts::operator[](std::size_t i) {
    if (m_listRow)
        toArray();
    return static_cast<QString *>(m_data)[i];
}

void CellTexts::toArray() {
    CellTexts array(*this);
    swap(array);
}

void CellTexts::release() {
    if (!m_data)
        return;
    if (m_listRow) {
        ListFields &fields = *static_cast<ListFields *>(m_data);
        {
            // Adopts the record's reference on the text block and gives it back.
            const QString::DataPointer adopted(fields.block, nullptr, 0);
        }
        releaseBlock(blockOf(m_data));
    } else {
        auto *array = static_cast<QString *>(m_data);
        for (std::uint32_t i = 0; i < m_size; ++i)
            array[i].~QString();
        ::operator delete(m_data);
    }
    m_data = nullptr;
    m_size = m_capacity = 0;
    m_listRow = false;
}

void CellTexts::resize(std::size_t count) {
    if (m_listRow)
        toArray();
    auto *array = static_cast<QString *>(m_data);
    if (count <= m_size) {
        for (std::size_t i = count; i < m_size; ++i)
            array[i].~QString();
        m_size = static_cast<std::uint32_t>(count);
        return;
    }
    if (count > m_capacity) {
        QString *grown = heapArray(count);
        for (std::uint32_t i = 0; i < m_size; ++i) {
            new (grown + i) QString(std::move(array[i]));
            array[i].~QString();
        }
        ::operator delete(m_data);
        m_data = array = grown;
        m_capacity = static_cast<std::uint32_t>(count);
    }
    for (std::size_t i = m_size; i < count; ++i)
        new (array + i) QString();
    m_size = static_cast<std::uint32_t>(count);
}

void CellTexts::allocate(std::size_t count) {
    release();
    resize(count);
}

void CellTexts::setListRow(const QString &tabText, const qsizetype *ends, qsizetype fieldCount) {
    release();
    if (fieldCount <= 0)
        return;
    void *record = static_cast<std::size_t>(fieldCount) <= MostListFields
                       ? t_blockInFill.take(sizeof(ListFields) + sizeof(std::uint32_t) * fieldCount)
                       : nullptr;
    if (!record) {
        // An array of its own.
        allocate(static_cast<std::size_t>(fieldCount) + 1);
        auto *array = static_cast<QString *>(m_data);
        qsizetype start = 0;
        for (qsizetype i = 0; i < fieldCount; ++i) {
            if (ends[i] > start)
                array[i + 1] = tabText.mid(start, ends[i] - start);
            start = ends[i] + 1;
        }
        return;
    }
    qsizetype base = 0;
    const qsizetype length = ends[fieldCount - 1];
    const QString block = textBlockRoom(length + 1, base);
    QChar *out = const_cast<QChar *>(block.constData()) + base;
    std::replace_copy(tabText.cbegin(), tabText.cbegin() + length, out, QChar(u'\t'), QChar(u'\0'));
    out[length] = QChar(u'\0');

    QString::DataPointer shared = block.data_ptr();
    auto *fields = new (record) ListFields{shared.d_ptr(), shared.data() + base, static_cast<std::uint32_t>(fieldCount)};
    fields->block->ref(); // the record's own, given back by release()
    for (qsizetype i = 0; i < fieldCount; ++i)
        fields->ends()[i] = static_cast<std::uint32_t>(ends[i]);
    m_data = record;
    m_size = static_cast<std::uint32_t>(fieldCount) + 1;
    m_capacity = 0;
    m_listRow = true;
}
