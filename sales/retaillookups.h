#pragma once

#include <QString>

// The till's lookups from the scan box: a member by mobile number, an
// employee by number. Each answers a cache index, 0 when none is found.

// The first live party, in cache order, whose search text (number, name,
// pinyin, mobile, contact, address, upper case) holds the last eleven
// characters of the box's text, blanks at both ends left off; 0 for a
// shorter text. Members, customers and suppliers alike, whatever their
// state.
int FindMemberByMobile(const QString &boxText);

// The first employee, in service or not, whose number is the three
// characters after the "/" of the box's text (blanks at both ends left off).
int FindEmployeeByCode(const QString &boxText);
