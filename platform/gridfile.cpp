// The grid file of our own, for the templates under Res/Cel: the row and
// column counts and each cell's text and type, nothing of the look. All
// numbers little-endian:
//   "ORLGRID1", u32 rows, u32 cols, u32 cell count,
//   per cell: u32 row, u32 col, u8 type, u32 byte length, UTF-8 text.
// The reader takes nothing on trust: every count and length is bounded and
// the file must end exactly after its last cell.
#include "platform/gridmodel.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

namespace {

// saveToFile() writes these eight bytes first, and a file that doesn't begin with them is refused
// before anything else in it is read.
const QByteArray kMagic("ORLGRID1");
// The reader's limits, the row and column counts among them, keep later casts to int in range and
// the memory a file can claim bounded.
constexpr quint32 kMaxRows = 65536;
constexpr quint32 kMaxCols = 1024;
constexpr quint32 kMaxCells = 1000000;
constexpr quint32 kMaxTextBytes = 4 * 32767;
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// The highest type byte the reader takes. A cell type numbered above Button needs this raised, or
// files holding it are refused.
constexpr int kLastCellType = static_cast<int>(GridCellType::Button);

// Lowest byte first whatever the machine's own order: 258 goes out as 02 01 00 00.
void putU32(QByteArray &out, quint32 value) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A cursor over the file's bytes. Each read first checks that enough bytes are left and on failure
// leaves both the position and the output as they were. It holds a reference, so the data must
// outlive it.
class Reader {
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}
    bool u32(quint32 *value) {
        if (m_data.size() - m_pos < 4)
            return false;
        quint32 v = 0;
        // The cast to unsigned char keeps a byte from 0x80 up from being widened as a negative
        // number, which would set the higher bits of the value.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<quint32>(static_cast<unsigned char>(m_data.at(m_pos + i))) << (8 * i);
        m_pos += 4;
        *value = v;
        return true;
    }
    bool u8(quint32 *value) {
        if (m_pos >= m_data.size())
            return false;
        *value = static_cast<unsigned char>(m_data.at(m_pos++));
        return true;
    }
    bool bytes(quint32 count, QByteArray *out) {
        if (m_data.size() - m_pos < static_cast<qsizetype>(count))
            return false;
        *out = m_data.mid(m_pos, count);
        m_pos += count;
        return true;
    }
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

struct FileCell {
    int row;
    int col;
    GridCellType type;
    QString text;
};

} // namespace

// The cells go to a buffer of their own because their count stands before them in the file and is
// known after the walk. A type that a cell takes from its column is written as the cell's own.
bool GridModel::saveToFile(const QString &path) const {
    QByteArray out = kMagic;
    putU32(out, static_cast<quint32>(rows()));
    putU32(out, static_cast<quint32>(cols()));
    QByteArray cells;
    quint32 count = 0;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < cols(); ++c) {
            const QString cellText = text(r, c);
            const GridCellType type = cellType(r, c);
            if (cellText.isEmpty() && type == GridCellType::TextBox)
                continue;
            const QByteArray bytes = cellText.toUtf8();
            putU32(cells, static_cast<quint32>(r));
            putU32(cells, static_cast<quint32>(c));
            cells.append(static_cast<char>(type));
            putU32(cells, static_cast<quint32>(bytes.size()));
            cells.append(bytes);
            ++count;
        }
    }
    putU32(out, count);
    out.append(cells);
    // QSaveFile writes to a temporary file and replaces the target in commit(), which fails if a
    // write failed, so an earlier file at the path survives an unsuccessful save.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}

// The file is parsed whole into local values first; the grid changes afterwards, in one go.
bool GridModel::loadFromFile(const QString &path) {
    const auto parse = [&](quint32 *rowCount, quint32 *colCount, std::vector<FileCell> *cells) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
            return false;
        const QByteArray data = file.readAll();
        if (!data.startsWith(kMagic))
            return false;
        Reader in(data);
        QByteArray skipped;
        quint32 count = 0;
        if (!in.bytes(static_cast<quint32>(kMagic.size()), &skipped) || !in.u32(rowCount) || !in.u32(colCount) ||
            !in.u32(&count))
            return false;
        if (*rowCount < 1 || *rowCount > kMaxRows || *colCount < 1 || *colCount > kMaxCols || count > kMaxCells ||
            static_cast<quint64>(count) > static_cast<quint64>(*rowCount) * *colCount)
            return false;
        QSet<quint64> seen;
        for (quint32 i = 0; i < count; ++i) {
            quint32 row = 0, col = 0, type = 0, length = 0;
            QByteArray bytes;
            if (!in.u32(&row) || !in.u32(&col) || !in.u8(&type) || !in.u32(&length))
                return false;
            if (row >= *rowCount || col >= *colCount || type > kLastCellType || length > kMaxTextBytes ||
                !in.bytes(length, &bytes))
                return false;
            // Row in the upper half, column in the lower, so each cell has its own key: row 1,
            // column 2 gives 4294967298. A cell named twice refuses the file.
            const quint64 key = static_cast<quint64>(row) << 32 | col;
            if (seen.contains(key))
                return false;
            seen.insert(key);
            QStringDecoder utf8(QStringDecoder::Utf8);
            QString text = utf8.decode(bytes);
            if (utf8.hasError())
                return false;
            cells->push_back({static_cast<int>(row), static_cast<int>(col), static_cast<GridCellType>(type),
                              std::move(text)});
        }
        return in.atEnd();
    };

    quint32 rowCount = 0;
    quint32 colCount = 0;
    std::vector<FileCell> cells;
    const bool ok = parse(&rowCount, &colCount, &cells);
    // Whatever the grid held before goes, also when the file is refused.
    setRows(0);
    // Going down to no rows and columns first drops old texts, looks and column settings; setting
    // the new size directly would keep whatever fits in it.
    setCols(0);
    // A refused file leaves a grid of one row and one column.
    setCols(ok ? static_cast<int>(colCount) : 1);
    setRows(ok ? static_cast<int>(rowCount) : 1);
    if (!ok)
        return false;
    for (const FileCell &cell : cells) {
        setText(cell.row, cell.col, cell.text);
        if (cell.type != GridCellType::TextBox)
            setCellType(cell.row, cell.col, cell.type);
    }
    return true;
}
