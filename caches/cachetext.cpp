#include "caches/cachetext.h"

#include <QAnyStringView>
#include <QHash>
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

CacheText CacheText::fromUtf8(QByteArrayView utf8) {
    if (utf8.isValidUtf8()) {
        CacheText text;
        text.assign(utf8);
        return text;
    }
    return CacheText(QString::fromUtf8(utf8));
}

CacheText &CacheText::operator=(const CacheText &other) {
    if (this != &other)
        assign(other.utf8());
    return *this;
}

static_assert(std::endian::native == std::endian::little, "the inline bytes follow the low byte of the word");
static_assert(alignof(std::max_align_t) >= 2, "a heap pointer has its lowest bit clear");

constexpr qsizetype InlineBytes = 7;

CacheText &CacheText::operator=(CacheText &&other) noexcept {
    if (this != &other) {
        release();
        m_word = other.m_word;
        other.m_word = 0;
    }
    return *this;
}

CacheText::~CacheText() { release(); }

void CacheText::clear() {
    release();
    m_word = 0;
}

char *CacheText::heap() const { return isInline() ? nullptr : reinterpret_cast<char *>(static_cast<std::uintptr_t>(m_word)); }

void CacheText::release() {
    if (char *block = heap())
        std::free(block);
}

void CacheText::assign(QByteArrayView utf8) {
    std::uint64_t word = 0;
    if (utf8.size() > InlineBytes) {
        const auto size = static_cast<std::uint32_t>(utf8.size());
        char *block = static_cast<char *>(std::malloc(sizeof size + size));
        if (!block)
            throw std::bad_alloc();
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, utf8.data(), size);
        word = reinterpret_cast<std::uintptr_t>(block);
    } else if (!utf8.isEmpty()) {
        unsigned char bytes[8] = {static_cast<unsigned char>(utf8.size() * 2 + 1)};
        std::memcpy(bytes + 1, utf8.data(), static_cast<std::size_t>(utf8.size()));
        std::memcpy(&word, bytes, sizeof word);
    }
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
    const char *block = heap();
    std::uint32_t size;
    std::memcpy(&size, block, sizeof size);
    return QByteArrayView(block + sizeof size, static_cast<qsizetype>(size));
}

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

std::size_t CacheText::HashOf(const QString &text) { return HashOfUtf8(text.toUtf8()); }

QString CacheText::toString() const { return m_word != 0 ? QString::fromUtf8(utf8()) : QString(); }

bool operator==(const CacheText &a, const QString &b) { return QAnyStringView::equal(QUtf8StringView(a.utf8()), b); }

void PrintTextTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

void PrintTo(const CacheText &text, std::ostream *os) { PrintTextTo(text.toString(), os); }
