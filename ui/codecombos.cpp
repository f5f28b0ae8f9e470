/*
 * Fills combo boxes with names from the code cache and selects entries by text. FillCodeCombo
 * scans the cache from the type's first entry and leaves nothing selected unless it has shown the
 * selected key. For a text not in the list, SelectComboItem changes nothing, while SetComboText
 * still writes it into an editable combo.
 */
#include "ui/codecombos.h"

#include "caches/codecache.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

bool offered(const CodeCacheEntry &e, std::int64_t type) { return e.Z0 == type && e.K1 > 0 && e.TY == 0; }

} // namespace

void FillCodeCombo(QComboBox *combo, std::int64_t codeType, bool addBlank, std::int64_t selectedKey,
                   bool onlySelected, bool showSelected) {
    if (!combo)
        return;
    combo->clear();
    const CodeCache &codes = Codes();
    const int first = codes.firstOfType(codeType);
    bool shown = false;
    if (selectedKey > 0 && first > 0) {
        // Positions count from 1, so count() itself is included. The scan runs to the end of the
        // cache because offered skips entries of other types.
        for (int i = first; i <= codes.count(); ++i) {
            const CodeCacheEntry &e = codes[i];
            if (offered(e, codeType) && e.K1 == selectedKey) {
                combo->addItem(e.S1);
                if (showSelected && !e.S1.isEmpty()) {
                    // The item is added first because a list-only combo accepts only a text it
                    // already holds.
                    SetComboText(combo, e.S1);
                    shown = true;
                }
                break;
            }
        }
    }
    if (!onlySelected && first > 0) {
        for (int i = first; i <= codes.count(); ++i) {
            const CodeCacheEntry &e = codes[i];
            // Skips the entry already placed on top: keys 3, 5, 7 with 5 selected list as 5, 3, 7.
            // A selected key of 0 skips nothing, as offered requires K1 above 0.
            if (offered(e, codeType) && e.K1 != selectedKey)
                combo->addItem(e.S1);
        }
    }
    if (addBlank)
        combo->addItem(QString());
    // A combo picks its first item by itself; left so, an editor would save
    // a name the user never chose.
    if (!shown)
        combo->setCurrentIndex(-1);
}

void SelectComboItem(QComboBox *combo, const QString &text) {
    if (!combo || combo->count() == 0)
        return;
    if (!text.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i) == text) {
                combo->setCurrentIndex(i);
                return;
            }
        }
        return;
    }
    // Only a blank last item is selected, so a list without one keeps its selection.
    if (combo->itemText(combo->count() - 1).trimmed().isEmpty())
        combo->setCurrentIndex(combo->count() - 1);
}

void SetComboText(QComboBox *combo, const QString &text) {
    if (!combo)
        return;
    if (text.isEmpty()) {
        if (combo->count() > 0)
            combo->setCurrentIndex(combo->count() - 1);
        return;
    }
    if (combo->isEditable()) {
        combo->setEditText(text);
        return;
    }
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}
