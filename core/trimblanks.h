#pragma once

#include <QString>

// The text with blanks removed at both ends (only blanks: a carriage
// return stays).
QString TrimBlanks(const QString &text);
