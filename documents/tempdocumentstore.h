#pragma once

#include "core/vocabulary.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class GridModel;
class SqliteDatabase;
struct DocumentHeader;

// The unsaved document of each stock document screen, kept in
// Data/Linshi.db (table PDRKCK, one row per kind, CS the kind) so that it
// survives the end of the program. Scratch data: every operation opens a
// connection of its own (WAL, synchronous NORMAL), never the shared one,
// and takes no part in a unit of work; it creates the file and its table
// when they are missing and keeps its failures to itself, but for telling
// a screen whether its copy was kept. Each copy carries the key its
// document is saved under: a copy whose document was saved is dropped, not
// restored (the screen's restore).

// One line of a stored document: its marks and keys, and the cell texts
// its kind keeps, whole.
struct TempDocumentLine {
    int mark = 0;             // column 1: 1 MarkColour, 2 PinkColour, 0 any other
    bool highlighted = false; // columns 2 onward not white (read from column 5)
    QString productKey;       // column 4's text
    QString variantKey;       // column 7's Tag
    QString quantity;         // column 11: purchase, wholesale, stock-in (n/m whole), stock-out
    QString price;            // column 14: purchase, wholesale
    QString counted;          // stock-take: column 10
    QString countedTotal;     // stock-take: column 11
    std::int64_t groupMark = 0;     // stock-take: column 12's Tag as a number
    bool addedByAllProducts = false; // stock-take: column 5 not black
    bool operator==(const TempDocumentLine &) const = default;
};

// The stored row: the header values as the columns hold them, and the lines.
struct TempDocument {
    QString date;               // RQ: the date's caption
    std::int64_t employee = 0;  // YG
    std::int64_t shop = 0;      // BR: the counted shop (stock-take)
    std::int64_t method = 0;    // FS: the stock-taking method (stock-take)
    std::int64_t party = 0;     // QT: the customer (wholesale) or supplier (purchase)
    std::int64_t partyFlag = 0; // QS: 1 on purchases
    std::int64_t activeRow = 0; // TR: the stock-take's active row
    QString remark;             // BZ: the remark's caption
    QString s0, s1, s2, s3;     // stock-in: method key, method caption as a number, source Tag and caption;
                                // stock-out: the two shops and the method
    QList<TempDocumentLine> lines;
    // KD: the key its document is saved under, so that a copy whose
    // document was saved is known as saved; 0 while none was drawn.
    std::int64_t documentKey = 0;
    bool operator==(const TempDocument &) const = default;
};

// The notice while the store cannot be written: the lines typed meanwhile
// would not come back after a restart.
inline const QString TempDocumentRefusedNotice = QStringLiteral("临时单据无法保存");

// The path of the store under the program folder.
QString TempDocumentPath();

// Opens the store as every operation does, making the file and its table
// when missing. Throws DbError.
void OpenTempDocumentStore(SqliteDatabase &db, const QString &path = TempDocumentPath());

// What a screen's header and lines give the store.
TempDocument TempDocumentOf(DocumentKind kind, const DocumentHeader &header, const GridModel &lines);
// The lines of a grid in the stored form: one record per row below the
// header, in row order; "" for a grid without lines.
QString PackLines(DocumentKind kind, const GridModel &lines);
// The stored form read back; a record that is not one of the kind's is
// passed over.
QList<TempDocumentLine> UnpackLines(DocumentKind kind, const QString &packed);

// Writes the kind's row: the header always, the lines unless headerOnly
// (a new row then has none). False when the store could not be written.
bool WriteTempDocument(DocumentKind kind, const TempDocument &document, bool headerOnly,
                       const QString &path = TempDocumentPath());
// The kind's row; none when it has none or the store cannot be read.
std::optional<TempDocument> ReadTempDocument(DocumentKind kind, const QString &path = TempDocumentPath());
// Removes the kind's row; whether it is gone (also when there was none). A
// deletion that fails is owed: it is tried again before the store next
// reads or writes the kind, which it refuses until the row is gone.
bool DeleteTempDocument(DocumentKind kind, const QString &path = TempDocumentPath());

// For tests: what a new process knows of the store, no deletion owed.
void ForgetOwedTempDocumentDeletions();

// For tests: runs before every write of the store's own connections, told
// whether a row is written or deleted; what it throws fails that write as
// a full disk would. An empty hook: none.
enum class TempStoreWrite { Row, Deletion };
void SetTempDocumentWriteHook(std::function<void(TempStoreWrite)> hook);

// A screen's document written: the header alone, or header and lines. The
// kind's screen, where there is one, gives the document's key and hears
// whether the store took it.
bool SaveTempDocument(DocumentKind kind, const DocumentHeader &header, const GridModel &lines, bool headerOnly);
// The same for the stock document screen of the kind; nothing before it exists.
bool SaveTempDocument(DocumentKind kind, bool headerOnly);
