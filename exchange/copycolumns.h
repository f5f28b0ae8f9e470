#pragma once

#include "platform/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <vector>

// The six tables the database copy replaces, in the order it replaces
// them, each with its column list in the order the columns are written.
// One copy routine reads these lists; nothing of a table is written that
// its list does not name.

enum class CopyRule {
    Source,      // the source value; Null gives the fallback
    SourceAsIs,  // the value of column `from` in the source row, Null too
    Constant,    // the fallback, the source not read
    Initials,    // PinyinCode of the new row's MICE, first letters
    Syllables,   // PinyinCode of the new row's MICE, whole syllables
    NewRowValue, // the value the new row has just received in column `from`
    PartyLevel,  // KS: the source value (Null 0); 0 with a party > 0 takes its FELE
    HeaderNumber // DH: of the first copied header with the new row's KD
};

struct CopyColumn {
    QString name;
    CopyRule rule = CopyRule::Source;
    SqlValue fallback;
    QString from;
    // A name or code the lists join into their rows: a value holding a
    // control character refuses the copy.
    bool listText = false;
};

struct CopyTable {
    QString name;
    std::vector<CopyColumn> columns;
    // Whether each copied row steps the caption (every table but KEY1).
    bool counted = true;

    // The source columns the copy reads, ID first (the rows are read in
    // ascending ID).
    QStringList sourceColumns() const;
    QStringList writtenColumns() const;
};

// KEY1, ZLCP, ZLKH, ZLYG, CGLS, KCLS.
const std::vector<CopyTable> &CopyTables();
