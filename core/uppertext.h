#pragma once

#include <QString>

// The text in capitals, as QString::toUpper() gives it. A scanned code is
// mostly capitals and digits already: such a text comes back shared,
// without the look-up of each character's case.
QString UpperText(const QString &text);
