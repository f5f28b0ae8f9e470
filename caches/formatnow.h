#pragma once

#include <QString>

// The clock's date and time as text by kind: 0 "yyyy-mm-dd hh:mm:ss",
// 1 "yyyy-mm-dd", 2 "hh:mm:ss", 3 "yy-mm-dd hh.mm.ss" (the time stamp of
// export file names); any other kind gives "".
QString FormatNow(int kind);
