#pragma once

#include <QHash>
#include <QMultiHash>
#include <algorithm>

// Cache indexes by a lookup key, answering what a walk of the cache array
// would find: the lowest index holding the key (a walk from entry 1) or the
// highest (a walk from the last entry down). Most keys name one entry, so
// the first index lives in a plain hash and only duplicates go to a second
// one. Index 0 is never stored and means "none".
template <typename Key>
class IndexMap {
public:
    void clear() {
        m_first.clear();
        m_more.clear();
    }
    void reserve(qsizetype count) { m_first.reserve(count); }

    void insert(const Key &key, int index) {
        auto it = m_first.find(key);
        if (it == m_first.end()) {
            m_first.insert(key, index);
        } else if (index < it.value()) {
            m_more.insert(key, it.value());
            it.value() = index;
        } else if (index != it.value() && !m_more.contains(key, index)) {
            m_more.insert(key, index);
        }
    }

    void erase(const Key &key, int index) {
        auto it = m_first.find(key);
        if (it == m_first.end())
            return;
        if (it.value() != index) {
            m_more.remove(key, index);
            return;
        }
        auto more = m_more.find(key);
        if (more == m_more.end()) {
            m_first.erase(it);
            return;
        }
        // The next lowest duplicate takes the first place.
        auto lowest = more;
        for (auto walk = more; walk != m_more.end() && walk.key() == key; ++walk)
            if (walk.value() < lowest.value())
                lowest = walk;
        it.value() = lowest.value();
        m_more.erase(lowest);
    }

    int lowest(const Key &key) const { return m_first.value(key, 0); }

    int highest(const Key &key) const {
        int best = m_first.value(key, 0);
        for (auto walk = m_more.constFind(key); walk != m_more.cend() && walk.key() == key; ++walk)
            best = std::max(best, walk.value());
        return best;
    }

    // Whether more than one index holds the key.
    bool shared(const Key &key) const { return m_more.contains(key); }

    // Every index holding the key, lowest first.
    QList<int> all(const Key &key) const {
        QList<int> result;
        if (auto it = m_first.constFind(key); it != m_first.cend()) {
            result.append(it.value());
            for (auto walk = m_more.constFind(key); walk != m_more.cend() && walk.key() == key; ++walk)
                result.append(walk.value());
            std::sort(result.begin(), result.end());
        }
        return result;
    }

private:
    QHash<Key, int> m_first;
    QMultiHash<Key, int> m_more;
};
