/*
 * Builds the column lists that steer the database copy, one function for each table. The copy
 * fills a new row from left to right, so a column whose rule reads the new row has to stand after
 * the column it reads. The finished lists also yield the names to select and the names to insert,
 * so a change to a list changes both statements.
 */
#include "exchange/copycolumns.h"

namespace {

constexpr long long AdministratorOperator = 10000000;

// A source value is kept: 5 stays 5, and just a Null becomes 0.
CopyColumn zero(const char *name) { return {QString::fromLatin1(name), CopyRule::Source, SqlValue(0), QString()}; }
CopyColumn text(const char *name) { return {QString::fromLatin1(name), CopyRule::Source, SqlValue(QString()), QString()}; }
CopyColumn constant(const char *name, SqlValue value) {
    return {QString::fromLatin1(name), CopyRule::Constant, std::move(value), QString()};
}
CopyColumn rule(const char *name, CopyRule r, const char *from = "") {
    return {QString::fromLatin1(name), r, SqlValue(), QString::fromLatin1(from)};
}

void zeros(std::vector<CopyColumn> &columns, std::initializer_list<const char *> names) {
    for (const char *n : names)
        columns.push_back(zero(n));
}
void texts(std::vector<CopyColumn> &columns, std::initializer_list<const char *> names) {
    for (const char *n : names)
        columns.push_back(text(n));
}
void listTexts(std::vector<CopyColumn> &columns, std::initializer_list<const char *> names) {
    for (const char *n : names) {
        columns.push_back(text(n));
        columns.back().listText = true;
    }
}
void constants(std::vector<CopyColumn> &columns, std::initializer_list<const char *> names, int value) {
    for (const char *n : names)
        columns.push_back(constant(n, SqlValue(value)));
}

// A Null counter stays Null, so that keepCounter can put the working database's own counter in its
// place.
CopyTable key1() { return {QStringLiteral("KEY1"), {rule("K1", CopyRule::SourceAsIs, "K1")}, false}; }

CopyTable zlcp() {
    std::vector<CopyColumn> c;
    zeros(c, {"K1", "CB", "ZB", "BR"});
    texts(c, {"DT", "TM"});
    c.push_back(constant("VE", SqlValue(100)));
    // Null falls back to the administrator here, not to 0; a stored 0 is kept.
    c.push_back({QStringLiteral("OP"), CopyRule::Source, SqlValue(AdministratorOperator), QString()});
    listTexts(c, {"BAHA", "MICE"});
    // Both codes are worked out from the new row's MICE, so they must follow it; the source's own
    // codes are not read.
    c.push_back(rule("ZJFH", CopyRule::Initials));
    c.push_back(rule("PYFH", CopyRule::Syllables));
    zeros(c, {"JYFL", "PPFL"});
    // The source value is dropped, and since constants are not selected, the source table may lack
    // this column.
    c.push_back(constant("MLFL", SqlValue(0)));
    zeros(c, {"DLFL", "XLFL", "NFFL", "JJFL", "KCSL", "MRJJ", "MRYJ", "MRSJ"});
    texts(c, {"SSRQ", "GQRQ"});
    zeros(c, {"GHSK"});
    texts(c, {"TEZE"});
    zeros(c, {"BDTY"});
    texts(c, {"KCXX", "KCSS", "TJSS"});
    zeros(c, {"HUFA"});
    texts(c, {"ZHKO", "JIFE", "TICH", "YEJI", "BZXX", "GHBR"});
    return {QStringLiteral("ZLCP"), c};
}

// TDX and MIMA are copied (Null 0 and empty): a removed party stays
// removed and a password stays set.
CopyTable zlkh() {
    std::vector<CopyColumn> c;
    zeros(c, {"TDX", "K1", "CB", "BR"});
    texts(c, {"DT", "TM"});
    c.push_back(constant("VE", SqlValue(100)));
    zeros(c, {"OP", "KD", "CS"});
    listTexts(c, {"BAHA", "MICE"});
    c.push_back(rule("ZJFH", CopyRule::Initials));
    c.push_back(rule("PYFH", CopyRule::Syllables));
    zeros(c, {"KHXB", "FELE", "JIFE", "CZHI", "SOQU"});
    texts(c, {"MIMA", "SHRI", "LXRM", "LXDH", "MAIL", "DIZI"});
    zeros(c, {"KHYH"});
    texts(c, {"YHZH"});
    zeros(c, {"BDTY"});
    texts(c, {"BZXX", "CPXX"});
    return {QStringLiteral("ZLKH"), c};
}

// PASS is copied as stored (hashed or an old clear value, Null empty).
CopyTable zlyg() {
    std::vector<CopyColumn> c;
    zeros(c, {"BR"});
    texts(c, {"DT", "TM"});
    c.push_back(constant("VE", SqlValue(100)));
    zeros(c, {"OP", "KD", "K1"});
    listTexts(c, {"CODE", "NAME"});
    zeros(c, {"XIBI"});
    texts(c, {"SHRI", "SHFZ"});
    zeros(c, {"XULI"});
    listTexts(c, {"DIHU"});
    zeros(c, {"ZHWU"});
    texts(c, {"HTQR", "HTZR"});
    zeros(c, {"QXFZ"});
    texts(c, {"RZRQ", "LZRQ"});
    zeros(c, {"LZYY", "SSBR", "BDTY"});
    texts(c, {"QXXX", "BZXX", "PXLS", "GZJL", "PASS"});
    return {QStringLiteral("ZLYG"), c};
}

CopyTable cgls() {
    std::vector<CopyColumn> c;
    c.push_back(constant("TX", SqlValue(0)));
    // RB and BR both come from the source's BR: a Null there leaves RB Null but makes BR 0.
    c.push_back(rule("RB", CopyRule::SourceAsIs, "BR"));
    zeros(c, {"BR"});
    texts(c, {"DT", "TM"});
    c.push_back(constant("VE", SqlValue(100)));
    zeros(c, {"OP", "KK", "KD", "CS"});
    texts(c, {"RQ", "DH"});
    zeros(c, {"YG", "KH"});
    // Must follow KH, which names the party. With KS Null and KH 12, the level becomes FELE of the
    // ZLKH row whose K1 is 12, or 0 when there is none.
    c.push_back({QStringLiteral("KS"), CopyRule::PartyLevel, SqlValue(0), QString()});
    zeros(c, {"FS", "CF", "MD", "ZT", "KJ", "BJ", "GJ", "YC", "SL", "XC", "YK", "SK", "XK"});
    // Starts at 0; headerCosts later sets it to the sum of SL*CB over the lines with the same KD.
    c.push_back(constant("CB", SqlValue(0)));
    zeros(c, {"YS", "SS", "SD", "WS"});
    texts(c, {"ZF"});
    constants(c, {"JFY", "JFK", "JFB", "JFG", "JFX", "CKY", "CKK", "CKX", "ZKY", "ZKK", "ZKB", "ZKX"}, 0);
    texts(c, {"BZ"});
    zeros(c, {"UP"});
    c.push_back(constant("LC", SqlValue(1)));
    c.push_back(constant("ZFGL", SqlValue(0)));
    return {QStringLiteral("CGLS"), c};
}

CopyTable kcls() {
    std::vector<CopyColumn> c;
    c.push_back(constant("TX", SqlValue(0)));
    c.push_back(rule("RB", CopyRule::SourceAsIs, "BR"));
    zeros(c, {"BR"});
    texts(c, {"DT", "TM"});
    c.push_back(constant("VE", SqlValue(100)));
    zeros(c, {"OP"});
    // Repeats DT with its fallback already applied; it stays when no header matches the line's CS
    // and KD.
    c.push_back(rule("RQ", CopyRule::NewRowValue, "DT"));
    zeros(c, {"KK", "KD"});
    // Needs KD filled before it and the headers already copied.
    c.push_back(rule("DH", CopyRule::HeaderNumber));
    zeros(c, {"CS", "FL", "CR", "CF", "KH", "YG", "K1", "GG", "XH", "YC", "SL", "XC"});
    c.push_back(constant("CB", SqlValue(0)));
    zeros(c, {"SJ", "ZK", "XJ", "JF", "ZF", "UP"});
    c.push_back(constant("LC", SqlValue(1)));
    constants(c,
              {"YXS", "YXT", "YXY", "MJS", "MJT", "MJY", "DGS", "DGT", "DGY", "ZGS", "ZGT", "ZGY", "XGS", "XGT", "XGY"},
              0);
    return {QStringLiteral("KCLS"), c};
}

} // namespace

QStringList CopyTable::sourceColumns() const {
    QStringList read{QStringLiteral("ID")};
    for (const CopyColumn &c : columns) {
        QString name;
        if (c.rule == CopyRule::Source || c.rule == CopyRule::PartyLevel)
            name = c.name;
        else if (c.rule == CopyRule::SourceAsIs)
            name = c.from;
        // A column that two rules read is selected once, as BR is for RB and BR in CGLS; planOf
        // finds its place by name.
        if (!name.isEmpty() && !read.contains(name))
            read << name;
    }
    return read;
}

QStringList CopyTable::writtenColumns() const {
    QStringList written;
    for (const CopyColumn &c : columns)
        written << c.name;
    return written;
}

const std::vector<CopyTable> &CopyTables() {
    // The order matters: headers look up levels in the copied ZLKH, lines look up numbers in CGLS
    // and costs in ZLCP. The list is static because the copy's plans keep pointers to its tables.
    static const std::vector<CopyTable> tables{key1(), zlcp(), zlkh(), zlyg(), cgls(), kcls()};
    return tables;
}
