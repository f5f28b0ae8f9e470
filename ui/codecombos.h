#pragma once

#include <QString>
#include <cstdint>

class QComboBox;

// Combo boxes filled with the names of one code type, in cache order. Only
// entries offered in lists (TY 0) with a key count.

// Lists the type's names. A selected key above 0 puts that entry first
// (and, with showSelected, into the combo's text); onlySelected leaves out
// the others; addBlank adds an empty item at the end.
void FillCodeCombo(QComboBox *combo, std::int64_t codeType, bool addBlank, std::int64_t selectedKey,
                   bool onlySelected, bool showSelected);

// Selects the first item equal to the text (exactly); an empty text selects
// a blank last item. Otherwise the selection stays.
void SelectComboItem(QComboBox *combo, const QString &text);

// Puts the text into the combo (a list-only combo takes only a text it
// holds); an empty text selects the last item.
void SetComboText(QComboBox *combo, const QString &text);
