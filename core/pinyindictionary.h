#pragma once

#include <QString>

// The pinyin data a new database is seeded with (code row 350): the
// dictionary texts T1 (common characters), B1 (less common) and BZ (the
// rest), and the polyphone list for PY. Generated from the Unihan readings
// by tools/pinyindict.
QString PinyinSeedT1();
QString PinyinSeedB1();
QString PinyinSeedBZ();
QString PolyphoneSeed();
