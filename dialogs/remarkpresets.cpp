/*
 * Lists the remark presets that fit a document's kind, and shapes the remark text that is kept.
 */
#include "dialogs/remarkpresets.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/trimblanks.h"
#include "platform/gridmodel.h"

int FillRemarkPresets(GridModel &presets, DocumentKind kind) {
    presets.setRedraw(false);
    presets.setRows(1);
    InitGrid(QStringLiteral("| C0050 序号 | L0010 备注信息 "), presets, 28, true, false, false);
    const CodeCache &codes = Codes();
    int added = 0;
    // One pass per N2 value puts the kind's own presets ahead of the general ones; a single pass
    // would mix them in cache order.
    for (const std::int64_t n2 : {static_cast<std::int64_t>(kind), std::int64_t{0}}) {
        for (int i = 1; i <= codes.count(); ++i) {
            const CodeCacheEntry &preset = codes[i];
            if (preset.Z0 != RemarkPresetCodeType || preset.N2 != n2)
                continue;
            presets.setRows(presets.rows() + 1);
            // Row 0 is the header, so the raised count is both the new row's index and its number.
            ++added;
            presets.setText(added, RemarkPresetColumn::Number, NumberText(added));
            presets.setText(added, RemarkPresetColumn::Text, preset.S1);
        }
    }
    presets.setRedraw(true);
    presets.refresh();
    return added;
}

QString RemarkAnswer(const QString &typed) { return QStringLiteral(" ") + TrimBlanks(typed); }
