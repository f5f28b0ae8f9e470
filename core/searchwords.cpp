#include "core/searchwords.h"

#include "platform/gridmodel.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>

namespace {

// The code points of the first plane whose upper case is not themselves
// (the letters a to z among them), worked out once from Qt's own mapping.
const std::bitset<0x10000> &changedByUpperCase() {
    static const std::unique_ptr<const std::bitset<0x10000>> table = [] {
        auto changed = std::make_unique<std::bitset<0x10000>>();
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            if (QChar::isSurrogate(cp))
                continue;
            const QString one(QChar(static_cast<char16_t>(cp)));
            if (one.toUpper() != one)
                changed->set(cp);
        }
        return changed;
    }();
    return *table;
}

// The code points of the first plane above ASCII whose upper case holds
// an ASCII character (ß is SS, ı is I, ﬁ is FI), and the UTF-8 lead bytes
// that begin them.
struct AsciiMakers {
    std::bitset<0x10000> points;
    std::bitset<256> leads;
};

const AsciiMakers &asciiMakers() {
    static const std::unique_ptr<const AsciiMakers> makers = [] {
        auto found = std::make_unique<AsciiMakers>();
        for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
            if (QChar::isSurrogate(cp))
                continue;
            const QString upper = QString(QChar(static_cast<char16_t>(cp))).toUpper();
            if (std::any_of(upper.cbegin(), upper.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
                found->points.set(cp);
                found->leads.set(cp < 0x800 ? 0xC0 | (cp >> 6) : 0xE0 | (cp >> 12));
            }
        }
        return found;
    }();
    return *makers;
}

// What an ASCII word finds in a field's upper case, read from its bytes.
enum class AsciiSearch { Found, NotFound, Unsure };

// The upper case of a field that holds no character making ASCII letters
// has the field's ASCII characters, upper-cased, where the field has them:
// an ASCII word is found there by comparing the bytes without regard to
// ASCII case. Unsure when the field holds such a character (or bytes that
// are no plain UTF-8).
AsciiSearch searchAscii(QByteArrayView field, QByteArrayView word) {
    const AsciiMakers &makers = asciiMakers();
    const auto *p = reinterpret_cast<const unsigned char *>(field.data());
    const auto *w = reinterpret_cast<const unsigned char *>(word.data());
    const qsizetype n = field.size();
    const qsizetype m = word.size();
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
    bool found = false;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c >= 0x80) {
            // A character of two or three bytes is passed over whole.
            if ((c & 0xE0) == 0xC0 && i + 1 < n) {
                if (makers.leads.test(c) && makers.points.test(((c & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu)))
                    return AsciiSearch::Unsure;
                i += 1;
            } else if ((c & 0xF0) == 0xE0 && i + 2 < n) {
                if (makers.leads.test(c) &&
                    makers.points.test(((c & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu)))
                    return AsciiSearch::Unsure;
                i += 2;
            } else if (!makers.leads.test(c) && (c & 0xC0) == 0x80) {
                // (a continuation byte of a longer character)
            } else if ((c & 0xF8) == 0xF0) {
                // Beyond the first plane no character's upper case is ASCII.
            } else {
                return AsciiSearch::Unsure;
            }
            continue;
        }
        if (found || upper(c) != w[0] || i + m > n)
            continue;
        qsizetype k = 1;
        while (k < m && upper(p[i + k]) == w[k])
            ++k;
        found = k == m;
    }
    return found ? AsciiSearch::Found : AsciiSearch::NotFound;
}

// How a field's upper case relates to its bytes.
enum class FieldCase {
    Same,       // no character changes: the upper case is the field itself
    AsciiLower, // only the letters a to z change
    Other,      // something else changes (or the bytes are no plain UTF-8)
};

FieldCase caseOf(QByteArrayView field) {
    const std::bitset<0x10000> &changed = changedByUpperCase();
    FieldCase result = FieldCase::Same;
    const auto *p = reinterpret_cast<const unsigned char *>(field.data());
    const qsizetype n = field.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c >= 'a' && c <= 'z')
                result = FieldCase::AsciiLower;
            ++i;
            continue;
        }
        char32_t cp = 0;
        qsizetype length = 0;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            length = 3;
        } else {
            return FieldCase::Other; // the other planes, or no lead byte
        }
        if (i + length > n)
            return FieldCase::Other;
        for (qsizetype k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return FieldCase::Other;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (changed.test(cp))
            return FieldCase::Other;
        i += length;
    }
    return result;
}

bool containsAsciiUpper(QByteArrayView field, QByteArrayView word) {
    std::array<char, 256> buffer;
    QByteArray heap;
    char *upper = buffer.data();
    if (field.size() > qsizetype(buffer.size())) {
        heap.resize(field.size());
        upper = heap.data();
    }
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return QByteArrayView(upper, field.size()).contains(word);
}

} // namespace

SearchWords::SearchWords(const QString &typed) {
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && typed[begin] == u' ')
        ++begin;
    while (end > begin && typed[end - 1] == u' ')
        --end;
    QString text = typed.mid(begin, end - begin).toUpper();
    text.replace(QStringLiteral("\r\n"), QString());
    text.remove(u'\r');
    text.remove(u'\n');
    m_text = text;
    if (text.isEmpty())
        return;
    m_words = text.split(u' ');
    for (const QString &word : m_words) {
        Word w;
        w.utf8 = word.toUtf8();
        w.upperStable = word.toUpper() == word;
        w.ascii = std::all_of(w.utf8.cbegin(), w.utf8.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        m_utf8Words.append(w);
    }
}

bool SearchWords::matches(QStringView key) const {
    for (const QString &word : m_words)
        if (!key.contains(word))
            return false;
    return true;
}

bool SearchWords::occursInUpperOf(const Word &word, int index, QByteArrayView field) const {
    if (word.ascii) {
        const AsciiSearch ascii = searchAscii(field, word.utf8);
        if (ascii != AsciiSearch::Unsure)
            return ascii == AsciiSearch::Found;
        return QString::fromUtf8(field).toUpper().contains(m_words[index]);
    }
    // A word that is its own upper case and stands in the field as it is
    // stands in the field's upper case too.
    if (word.upperStable && field.contains(word.utf8))
        return true;
    switch (caseOf(field)) {
    case FieldCase::Same: return !word.upperStable && field.contains(word.utf8);
    case FieldCase::AsciiLower: return containsAsciiUpper(field, word.utf8);
    case FieldCase::Other: break;
    }
    return QString::fromUtf8(field).toUpper().contains(m_words[index]);
}

bool SearchWords::matchesUpperOf(std::initializer_list<QByteArrayView> utf8Fields) const {
    for (int w = 0; w < m_utf8Words.size(); ++w) {
        const Word &word = m_utf8Words[w];
        if (word.utf8.isEmpty())
            continue;
        bool found = false;
        for (const QByteArrayView field : utf8Fields) {
            if (occursInUpperOf(word, w, field)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

void ShowMatchingRows(GridModel &grid, const std::function<bool(int row)> &matches) {
    const int shown = grid.rowHeight(0);
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setRowHeight(r, matches(r) ? shown : 0);
    grid.setRedraw(true);
    grid.refresh();
}
