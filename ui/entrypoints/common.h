#pragma once

// What more than one subsystem shares about their calls to each other.

#include <QString>

// A scanned code that no product or variant carries: line entry shows it,
// and the next line written (on a document or at the till) takes it away.
inline const QString ProductNotFoundNotice = QStringLiteral("商品没有找到");
