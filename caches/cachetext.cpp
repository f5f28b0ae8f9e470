/*
 * Packs a text into one 64-bit word, reads it back, and files the stamp texts that Latin-1 cannot
 * hold. assign() chooses between the field itself, the arena and a heap block; utf8() undoes that
 * choice, and length, comparison and conversion read through it. A text in an arena is readable
 * only while the arena keeps its bytes, whereas a copy is made without the arena and stands alone.
 * The filed stamp texts are shared by all threads behind one mutex.
 */
#include "caches/cachetext.h"

#include "caches/cachememory.h"

#include <QAnyStringView>
#include <QHash>
#include <deque>
#include <mutex>
#include <new>
#include <unordered_map>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>

CacheText::CacheText(const QString &text) {
    if (!text.isEmpty())
        assign(text.toUtf8());
}

namespace {

// Most texts of a cache are short and ASCII, which needs no full check.
bool isShortAscii(QByteArrayView bytes) {
    if (bytes.size() > 16)
        return false;
    // ORed together, the bytes show the top bit as soon as one of them has it: 0x61 and 0xC3 give
    // 0xE3, which is not below 0x80.
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

} // namespace

CacheText CacheText::fromUtf8(QByteArrayView utf8, TextArena *arena) {
    if (isShortAscii(utf8) || utf8.isValidUtf8()) {
        CacheText text;
        text.assign(utf8, arena);
        return text;
    }
    // QString puts replacement characters where it cannot read the bytes, so what is kept is valid
    // UTF-8, which appendTo() relies on when it decodes. Such a text stays out of the arena.
    return CacheText(QString::fromUtf8(utf8));
}

CacheText &CacheText::operator=(const CacheText &other) {
    if (this != &other)
        assign(other.utf8());
    return *this;
}

static_assert(std::endian::native == std::endian::little, "the inline bytes follow the low byte of the word");
static_assert(alignof(std::max_align_t) >= 4, "a heap pointer has its two lowest bits clear");

constexpr qsizetype InlineBytes = 7;

void CacheText::clear() {
    release();
    m_word = 0;
}

char *CacheText::heap() const {
    return isInline() || isArena() ? nullptr : reinterpret_cast<char *>(static_cast<std::uintptr_t>(m_word));
}

void CacheText::freeBlock() { std::free(heap()); }

void CacheText::assign(QByteArrayView utf8, TextArena *arena) {
    std::uint64_t word = 0;
    if (utf8.size() > InlineBytes) {
        const auto size = static_cast<std::uint32_t>(utf8.size());
        char *bytes = nullptr;
        // The count field has 14 bits: a text of 16383 bytes can still go into the arena, one of
        // 16384 takes a heap block.
        if (arena && size < (std::uint64_t(1) << ArenaCountBits)) {
            bytes = arena->allocate(size, 1);
            const auto address = reinterpret_cast<std::uintptr_t>(bytes);
            if (address >> ArenaAddressBits == 0) {
                std::memcpy(bytes, utf8.data(), size);
                word = ArenaBit | (static_cast<std::uint64_t>(address) << 2) |
                       (static_cast<std::uint64_t>(size) << (64 - ArenaCountBits));
            }
        }
        if (word == 0) {
            // Too long for the field's count, or no arena: a block of its own.
            char *block = static_cast<char *>(std::malloc(sizeof size + size));
            if (!block)
                throw std::bad_alloc();
            std::memcpy(block, &size, sizeof size);
            std::memcpy(block + sizeof size, utf8.data(), size);
            word = reinterpret_cast<std::uintptr_t>(block);
        }
    } else if (!utf8.isEmpty()) {
        // Three bytes give a low byte of 7: being odd it marks the text as inline, and 7 >> 1
        // gives utf8() the 3 back.
        unsigned char bytes[8] = {static_cast<unsigned char>(utf8.size() * 2 + 1)};
        std::memcpy(bytes + 1, utf8.data(), static_cast<std::size_t>(utf8.size()));
        std::memcpy(&word, bytes, sizeof word);
    }
    // The old text goes last: utf8 may point into it, and when malloc fails the field still holds
    // what it had.
    release();
    m_word = word;
}

QByteArrayView CacheText::utf8() const {
    if (m_word == 0)
        return {};
    if (isInline()) {
        const auto *bytes = reinterpret_cast<const char *>(&m_word);
        return QByteArrayView(bytes + 1, static_cast<qsizetype>((m_word & 0xFF) >> 1));
    }
    if (isArena())
        return QByteArrayView(arenaBytes(), arenaCount());
    const char *block = heap();
    std::uint32_t size;
    std::memcpy(&size, block, sizeof size);
    return QByteArrayView(block + sizeof size, static_cast<qsizetype>(size));
}

// Counts the bytes that start a character and passes over the continuation bytes: C3 A9 counts 1,
// F0 9F 98 80 counts 2.
qsizetype CacheText::utf16Size() const {
    qsizetype units = 0;
    for (const char c : utf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            ++units;
        if (byte >= 0xF0)
            ++units; // a character beyond the first plane takes two units
    }
    return units;
}

std::size_t CacheText::HashOfUtf8(QByteArrayView utf8) { return qHash(utf8); }

// Goes by way of UTF-8 so that a QString gets the same hash as the CacheText equal to it; a lookup
// by QString depends on that.
std::size_t CacheText::HashOf(const QString &text) { return HashOfUtf8(text.toUtf8()); }

QString CacheText::toString() const { return m_word != 0 ? QString::fromUtf8(utf8()) : QString(); }

void CacheText::appendTo(QString &to) const {
    const QByteArrayView bytes = utf8();
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    if (any < 0x80) {
        to.append(QLatin1StringView(bytes.data(), bytes.size()));
        return;
    }
    // The bytes are UTF-8 (checked when the text was kept): decoded in place.
    const qsizetype start = to.size();
    to.resize(start + bytes.size()); // never more units than bytes
    // Taken after the resize, which may move the units.
    char16_t *out = reinterpret_cast<char16_t *>(to.data()) + start;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *out++ = c;
            i += 1;
        } else if (c < 0xE0 && i + 1 < n) {
            *out++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0 && i + 2 < n) {
            *out++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            i += 3;
        } else if (i + 3 < n) {
            // F0 9F 98 80 gives 0x1F600, too large for one unit, so it is written as the pair D83D
            // DE00.
            const char32_t cp = ((c & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) | ((p[i + 2] & 0x3Fu) << 6) |
                                (p[i + 3] & 0x3Fu);
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
            i += 4;
        } else {
            // A cut-off sequence cannot be kept; read it as toString() does.
            to.resize(start);
            to.append(QString::fromUtf8(bytes));
            return;
        }
    }
    to.resize(out - reinterpret_cast<char16_t *>(to.data()));
}

bool operator==(const CacheText &a, const QString &b) { return QAnyStringView::equal(QUtf8StringView(a.utf8()), b); }

void PrintTextTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

void PrintTo(const CacheText &text, std::ostream *os) { PrintTextTo(text.toString(), os); }

namespace {

struct WideStampTexts {
    std::mutex mutex;
    std::deque<std::u16string> texts; // by number; an element never moves
    std::unordered_map<std::u16string, std::uint32_t> numbers;
};

WideStampTexts &wideStampTexts() {
    static WideStampTexts filed;
    return filed;
}

} // namespace

// Equal texts must get one number, since FixedText compares the number's bytes and not the text.
// Search and filing therefore share one lock; otherwise two threads could file the same text
// twice.
std::uint32_t FileWideStampText(const char16_t *units, int width) {
    WideStampTexts &filed = wideStampTexts();
    std::u16string text(units, static_cast<std::size_t>(width));
    const std::lock_guard lock(filed.mutex);
    if (const auto found = filed.numbers.find(text); found != filed.numbers.end())
        return found->second;
    // The number takes three bytes of the field.
    if (filed.texts.size() >= (std::size_t(1) << 24))
        throw std::bad_alloc();
    const auto number = static_cast<std::uint32_t>(filed.texts.size());
    filed.texts.push_back(text);
    filed.numbers.emplace(std::move(text), number);
    return number;
}

const char16_t *WideStampText(std::uint32_t number) {
    WideStampTexts &filed = wideStampTexts();
    const std::lock_guard lock(filed.mutex);
    // The pointer is used after the lock is released, which works because filed texts are neither
    // moved nor removed. A number that was not filed throws std::out_of_range.
    return filed.texts.at(number).data();
}
