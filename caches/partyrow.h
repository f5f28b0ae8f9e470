#pragma once

// The one writer of a party's row (ZLKH): a member or customer, or a
// supplier. The member and supplier editor and the import of parties both
// fill a PartyForm and hand it here inside their unit of work.

#include "core/savecontext.h"

#include <QString>
#include <cstdint>

class SqlRecordset;

// A party as an editor or an import gives it: texts as typed (the writer
// trims and cuts them), names of the shop and the level or class.
struct PartyForm {
    bool supplier = false;
    QString number;  // BAHA
    QString name;    // MICE
    QString mobile;  // LXRM (members)
    QString level;   // the member level (123) or supplier class (124) by name; "" none
    QString birthday; // the birthday key, "" when none is chosen (members)
    int sex = 0;     // 0 女, 1 男 (members)
    QString shop;    // the registering shop by name (members)
    bool stopped = false;
    QString contact; // LXDH (suppliers)
    QString address; // DIZI (suppliers)
    QString bank;    // YHZH (suppliers)
    QString remark;  // BZXX
    bool operator==(const PartyForm &) const = default;
};

// Fills the row from the form: for a new row (row.isNewRow()) first TDX,
// KD, CS, K1 (a new "KH" key), SHRI and the balances; then for both the
// shop, the stamp, number, name and its pinyin codes, sex, birthday (only
// a member's chosen one), level or class, MIMA ("" for Null), the kind's
// texts, KHYH 0, BDTY, CPXX "" and the remark. A member keeps its stored
// contact, address and bank texts, a supplier its mobile, sex and shop;
// the balances of a changed party are never touched.
void WritePartyRow(const SaveContext &context, SqlRecordset &row, const PartyForm &form);
