#pragma once

#include <QString>
#include <functional>

// Pinyin search codes of names, made from the three dictionary texts of
// code row 350 that start-up keeps in PinyinDictT1, PinyinDictB1 and
// PinyinDictBZ. A dictionary text is a run of groups "characters syllable,";
// a character's syllable is the letters A to Z between its first
// occurrence and the next ",".

// Search code modes.
constexpr int PinyinInitials = 0;  // one letter per character (ZJFH)
constexpr int PinyinSyllables = 1; // whole syllables (PYFH)

// The syllable of one character in capitals; digits, ASCII letters and the
// ASCII punctuation of the search texts stand for themselves, upper-cased;
// the empty text for anything else that no dictionary holds.
QString PinyinOfChar(const QString &character);

// The search code of a name in capitals, spaces skipped. `choices` is a
// PolyphoneChoices text ("position,character,reading" triples joined by
// ","; positions count every character of the name from 1): the reading
// of a triple replaces the syllable at its position. Any mode other than
// PinyinInitials and PinyinSyllables gives the empty text.
QString PinyinCode(const QString &name, int mode, const QString &choices);

// The hidden label of an editor that keeps the readings chosen for a name
// from the question until the save: its Tag holds the PolyphoneChoices.
struct PolyphoneHolder {
    QString tag;
    QString caption;
};

// Asks, through the message box, which reading each listed polyphonic
// character of the name takes (是 the first, 否 the second) and leaves the
// answers in the holder's Tag. Without a polyphone list it asks nothing and
// leaves the holder as it was.
void AskPolyphones(const QString &name, PolyphoneHolder &holder);

// The PolyphoneList: "character,first reading,second reading" triples
// joined by ",", read at every call. The code-table cache installs itself
// as the source; until then it is the PY of the last row of type 350.
QString PolyphoneList();
void SetPolyphoneListSource(std::function<QString()> source);
