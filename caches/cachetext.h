#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstddef>
#include <iosfwd>
#include <string>

class TextArena;

// The text fields of the large caches. A shop of a chain holds millions of
// them, mostly short and mostly Latin, so they are kept as UTF-8 and read
// as the QString they stand for; what a reader gets is the same text.

// A text kept as UTF-8: up to seven bytes in the field itself, a longer one
// in one allocation of its own or, read at a cache's load, in the cache's
// TextArena, packed there byte after byte with its length in the field;
// the field is the size of one pointer. A copy always takes an allocation
// of its own.
class CacheText {
public:
    CacheText() = default;
    CacheText(const QString &text); // NOLINT: a QString assigns as before
    // The bytes as SQLite gives them; bytes that are not UTF-8 are kept as
    // the QString that reads them. With an arena a long text is put there.
    static CacheText fromUtf8(QByteArrayView utf8, TextArena *arena = nullptr);

    CacheText(const CacheText &other) : CacheText() { assign(other.utf8()); }
    CacheText(CacheText &&other) noexcept : m_word(other.m_word) { other.m_word = 0; }
    CacheText &operator=(const CacheText &other);
    CacheText &operator=(CacheText &&other) noexcept {
        if (this != &other) {
            release();
            m_word = other.m_word;
            other.m_word = 0;
        }
        return *this;
    }
    ~CacheText() { release(); }

    bool isEmpty() const { return m_word == 0; }
    // Asks the processor to fetch a long text's bytes, for a walk over a
    // whole cache that reads them a few entries later.
    void prefetch() const {
        if (m_word != 0 && !isInline())
            __builtin_prefetch(isArena() ? arenaBytes() : heap());
    }
    void clear();
    QByteArrayView utf8() const;
    // The length of the text in UTF-16 units, as QString counts it.
    qsizetype utf16Size() const;
    // The hash the caches' text indexes file it under.
    std::size_t hash() const { return HashOfUtf8(utf8()); }
    static std::size_t HashOfUtf8(QByteArrayView utf8);
    static std::size_t HashOf(const QString &text);
    QString toString() const;
    // Appends the text to a QString, as toString() reads it, without a
    // QString of its own between (the row fills of large lists).
    void appendTo(QString &to) const;
    operator QString() const { return toString(); } // NOLINT
    std::string toStdString() const { return std::string(utf8().data(), static_cast<std::size_t>(utf8().size())); }
    QStringList split(QChar separator) const { return toString().split(separator); }

    friend bool operator==(const CacheText &a, const CacheText &b) { return a.utf8() == b.utf8(); }
    friend bool operator==(const CacheText &a, const QString &b);

private:
    void assign(QByteArrayView utf8, TextArena *arena = nullptr);
    // The word holds one of three: with its lowest bit set, the count times
    // two plus one in its low byte and the bytes in the seven above it; with
    // its second bit set, the bytes' address in an arena shifted up by two
    // and the count in the top ArenaCountBits; with neither, the address of
    // a block of its own holding the count (4 bytes) and the bytes.
    static constexpr std::uint64_t InlineBit = 1;
    static constexpr std::uint64_t ArenaBit = 2;
    static constexpr int ArenaAddressBits = 47; // a user-space address
    static constexpr int ArenaCountBits = 64 - 2 - ArenaAddressBits - 1;
    bool isInline() const { return (m_word & InlineBit) != 0; }
    bool isArena() const { return (m_word & ArenaBit) != 0; }
    const char *arenaBytes() const {
        return reinterpret_cast<const char *>(
            static_cast<std::uintptr_t>((m_word >> 2) & ((std::uint64_t(1) << ArenaAddressBits) - 1)));
    }
    qsizetype arenaCount() const { return static_cast<qsizetype>(m_word >> (64 - ArenaCountBits)); }
    char *heap() const;
    // Frees the text's own block; an inline text and one in an arena have
    // none (a cache load makes and moves millions of them).
    void release() {
        if (m_word != 0 && (m_word & (InlineBit | ArenaBit)) == 0)
            freeBlock();
    }
    void freeBlock();

    std::uint64_t m_word = 0;
};

void PrintTo(const CacheText &text, std::ostream *os);

// The texts of the stamp columns that are not Latin-1 (only a database
// written by other hands holds them), each kept once for the whole run: a
// FixedText holds its number. Any thread may file or read one.
std::uint32_t FileWideStampText(const char16_t *units, int width);
const char16_t *WideStampText(std::uint32_t number);

// A text of exactly Width UTF-16 units kept in place (the stamp columns DT,
// TM and VE, padded or cut by FixedWidthText); empty only in a blank entry.
// The units are kept as Latin-1 bytes, one a unit; a text with any other
// unit keeps the number of its filed copy there instead.
template <int Width>
class FixedText {
    static_assert(Width >= 3, "a filed text's number takes three bytes");

public:
    FixedText() = default;
    // text is Width units long (as FixedWidthText makes it) or empty.
    explicit FixedText(const QString &text) {
        if (text.isEmpty())
            return;
        std::array<char16_t, Width> units{};
        bool latin1 = true;
        for (int i = 0; i < Width && i < text.size(); ++i) {
            units[static_cast<std::size_t>(i)] = text[i].unicode();
            latin1 = latin1 && text[i].unicode() < 0x100;
        }
        if (latin1) {
            m_kind = Latin1;
            for (int i = 0; i < Width; ++i)
                m_bytes[static_cast<std::size_t>(i)] = static_cast<char>(units[static_cast<std::size_t>(i)]);
            return;
        }
        m_kind = Filed;
        const std::uint32_t number = FileWideStampText(units.data(), Width);
        for (int i = 0; i < 3; ++i)
            m_bytes[static_cast<std::size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
    }
    // The fixed-width text of an ASCII column, without a QString between.
    static FixedText fromAscii(QByteArrayView ascii) {
        FixedText fixed;
        fixed.m_kind = Latin1;
        fixed.m_bytes.fill(' ');
        for (qsizetype i = 0; i < Width && i < ascii.size(); ++i)
            fixed.m_bytes[static_cast<std::size_t>(i)] = ascii[i];
        return fixed;
    }

    bool isEmpty() const { return m_kind == Empty; }
    QString toString() const {
        switch (m_kind) {
        case Latin1:
            return QString::fromLatin1(m_bytes.data(), Width);
        case Filed:
            return QString(reinterpret_cast<const QChar *>(WideStampText(number())), Width);
        default:
            return QString();
        }
    }
    void appendTo(QString &to) const {
        if (m_kind == Latin1)
            to.append(QLatin1StringView(m_bytes.data(), Width));
        else if (m_kind == Filed)
            to.append(reinterpret_cast<const QChar *>(WideStampText(number())), Width);
    }
    operator QString() const { return toString(); } // NOLINT

    // A filed text has one number: equal texts compare equal either way.
    friend bool operator==(const FixedText &a, const FixedText &b) = default;
    friend bool operator==(const FixedText &a, const QString &b) { return a.toString() == b; }

private:
    enum Kind : std::uint8_t { Empty, Latin1, Filed };
    std::uint32_t number() const {
        std::uint32_t n = 0;
        for (int i = 0; i < 3; ++i)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[static_cast<std::size_t>(i)])) << (8 * i);
        return n;
    }
    std::array<char, Width> m_bytes{};
    Kind m_kind = Empty;
};

void PrintTextTo(const QString &text, std::ostream *os);
template <int Width>
void PrintTo(const FixedText<Width> &text, std::ostream *os) {
    PrintTextTo(text.toString(), os);
}
