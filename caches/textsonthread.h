#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

// The prepared texts of a large cache made on a thread of their own, so
// that a picker's first opening finds them made instead of making 200,000
// rows while the cashier waits.
//
// The thread only reads the cache's entries. The cache stops it (stop())
// before any entry changes, moves or goes, and takes over what it made so
// far; so the thread never reads an entry that is being written, and a
// reload never frees what it reads. Slot is default-constructible; make
// fills one slot from its entry.
template <typename Slot>
class TextsOnThread {
public:
    TextsOnThread() = default;
    TextsOnThread(const TextsOnThread &) = delete;
    TextsOnThread &operator=(const TextsOnThread &) = delete;
    ~TextsOnThread() { stop(); }

    // Starts making slots 1..count through make(index, slot); nothing when
    // a thread runs or has ended without being taken over.
    template <typename Make>
    void start(int count, Make make) {
        if (m_thread.joinable() || count < 1)
            return;
        m_stopping.store(false, std::memory_order_relaxed);
        m_finished.store(false, std::memory_order_relaxed);
        m_slots.assign(static_cast<std::size_t>(count) + 1, Slot{});
        m_thread = std::thread([this, count, make = std::move(make)] {
            for (int i = 1; i <= count && !m_stopping.load(std::memory_order_relaxed); ++i)
                make(i, m_slots[static_cast<std::size_t>(i)]);
            m_finished.store(true, std::memory_order_release);
        });
    }

    // Whether a thread was started and not yet taken over.
    bool running() const { return m_thread.joinable(); }
    // Whether that thread has made every slot or stopped.
    bool finished() const { return m_thread.joinable() && m_finished.load(std::memory_order_acquire); }

    // Stops the thread at its next slot, waits for it and hands over the
    // slots by index, made or not (none when no thread ran).
    std::vector<Slot> stop() {
        if (!m_thread.joinable())
            return {};
        m_stopping.store(true, std::memory_order_relaxed);
        return take();
    }
    // Waits for the thread to make every slot and hands them over.
    std::vector<Slot> wait() { return m_thread.joinable() ? take() : std::vector<Slot>{}; }

private:
    std::vector<Slot> take() {
        m_thread.join();
        return std::exchange(m_slots, {});
    }

    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_finished{false};
    std::vector<Slot> m_slots; // the thread's own until it is taken over
};

// What a thread made, taken into the slots made meanwhile on the GUI
// thread: merge(mine, theirs) keeps what the GUI thread made already.
template <typename Slot, typename Merge>
void TakeOverSlots(std::vector<Slot> &mine, std::vector<Slot> made, Merge merge) {
    if (made.empty())
        return;
    if (mine.empty()) {
        mine = std::move(made);
        return;
    }
    if (mine.size() < made.size())
        mine.resize(made.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        merge(mine[i], made[i]);
}
