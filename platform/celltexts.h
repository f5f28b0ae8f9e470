#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The texts of one grid row's cells, by column. Most rows hold an array of
// texts on the heap. A long list's row is kept lighter: its fields lie one
// after another in a shared text block, and the row holds only where each
// ends, in a small record laid in memory of large pages. Its cells are read
// as texts that share the block; the first change of any cell turns the row
// into an array of its own. A list of 150,000 rows would otherwise take
// 150,000 arrays of a dozen texts and the system ten thousand fresh pages.
class CellTexts {
public:
    CellTexts() = default;
    CellTexts(const CellTexts &other);
    CellTexts(CellTexts &&other) noexcept;
    CellTexts &operator=(const CellTexts &other);
    CellTexts &operator=(CellTexts &&other) noexcept;
    ~CellTexts();

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Cell i (i < size()).
    QString at(std::size_t i) const;
    // Cell i to change (i < size()); a list row becomes an array first.
    QString &operator[](std::size_t i);

    // count cells; new ones are empty, cells past count go.
    void resize(std::size_t count);
    // count empty cells on the heap; any texts held before go.
    void allocate(std::size_t count);
    // A list row of tab-separated fields: cell 0 empty, cell i + 1 the
    // text from (i == 0 ? 0 : ends[i - 1] + 1) up to ends[i]; an empty
    // field is an empty cell. The text is copied once into this thread's
    // shared text block, its tabs turned into zero units, a zero unit
    // after its last field.
    void setListRow(const QString &tabText, const qsizetype *ends, qsizetype fieldCount);

    // Whether the row is a list row still kept as its fields' ends.
    bool isListRow() const { return m_listRow; }

private:
    struct ListFields;
    const ListFields &listFields() const { return *reinterpret_cast<const ListFields *>(m_data); }
    void toArray();
    void release();
    void swap(CellTexts &other) noexcept;

    // An array of m_capacity texts, m_size of them cells; or a list row's
    // record in a shared block.
    void *m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    bool m_listRow = false;
};
