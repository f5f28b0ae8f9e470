#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The texts of one grid row's cells, by column. A long list's rows take
// their arrays from shared blocks (inBlock), laid one after another in
// memory of large pages: a list of 150,000 rows otherwise asks the heap for
// 150,000 arrays and the system for ten thousand fresh pages. Any other
// row's array, a grown one and a copy are the heap's. A block goes back to
// the system when the last array in it is gone, on whichever thread.
class CellTexts {
public:
    enum class Storage { Heap, ListBlock };

    CellTexts() = default;
    CellTexts(const CellTexts &other);
    CellTexts(CellTexts &&other) noexcept;
    CellTexts &operator=(const CellTexts &other);
    CellTexts &operator=(CellTexts &&other) noexcept;
    ~CellTexts();

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    QString &operator[](std::size_t i) { return m_data[i]; }
    const QString &operator[](std::size_t i) const { return m_data[i]; }

    // count cells; new ones are empty, cells past count go. An array that
    // has to grow moves to the heap.
    void resize(std::size_t count);
    // An empty array made count empty cells from the storage named (a
    // list's row); any texts held before go.
    void allocate(std::size_t count, Storage storage);

    // Whether the array lies in a shared block (for the tests).
    bool inBlock() const { return m_inBlock; }

private:
    void release();
    void swap(CellTexts &other) noexcept;

    QString *m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    bool m_inBlock = false;
};
