/*
 * Shows a post's rights as ticks in a grid and writes them back as one text. Init_PostRightsGrid
 * loads the template and ticks it from the cached T1; for saving, Get_FrmkRights makes the text
 * that Save_ZLK1Rights writes to the post's row and then to the code cache.
 */
#include "dialogs/postrights.h"

#include "caches/codecache.h"
#include "core/coderow.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/rightsgrid.h"
#include "platform/gridmodel.h"

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// The ID of the post's one row; 0 when there is none or more than one.
std::int64_t postRowId(std::int64_t postKey) {
    const auto rs = OpenRecordset(QStringLiteral("SELECT ID FROM ZLK1 WHERE Z0=? AND K1=?"), 0,
                                  {whole(PostCodeType), whole(postKey)});
    // Zero covers both a missing and a duplicate post, so the caller has one value to refuse.
    const std::int64_t id = rs && rs->recordCount() == 1 ? FieldWhole(rs->value(0)) : 0;
    CloseDB();
    return id;
}

} // namespace

bool Init_PostRightsGrid(GridModel &grid, std::int64_t postKey) {
    grid.setRedraw(false);
    const bool loaded = LoadRightsTemplate(grid);
    LayOutRightsGrid(grid, PostRightsColumnWidths);
    grid.setExtendLastCol(true);
    if (loaded)
        Set_FrmkRights(grid, Codes()[Find_ZLK1Index(PostCodeType, postKey)].T1);
    grid.setRedraw(true);
    grid.refresh();
    return loaded;
}

void Set_FrmkRights(GridModel &grid, const QString &rights) {
    // An empty text leaves the grid's ticks as they are.
    if (!rights.isEmpty())
        SetRightsTicks(grid, rights);
}

QString Get_FrmkRights(const GridModel &grid) { return RightsTextOfTicks(grid); }

SaveResult<int> Save_ZLK1Rights(std::int64_t postKey, const QString &rights) {
    if (!OpenDB())
        return {};
    // Looked up before the save starts, so that an ambiguous post is refused before anything is
    // written.
    const std::int64_t id = postRowId(postKey);
    if (id == 0) {
        ShowMessage(NotUniqueRecordText, QStringLiteral("h"));
        return {};
    }
    SaveRequest save;
    save.failure = {RightsSaveFailedText, QStringLiteral("*")};
    const SaveResult<int> result = RunSave(save, [&](const SaveContext &) -> SaveResult<int> {
        CodeRowTarget target;
        target.codeType = PostCodeType;
        target.id = id;
        const SaveResult<WrittenCodeRow> written = WriteCodeRow(
            target, [&rights](SqlRecordset &row) { row.setValue(QStringLiteral("T1"), rights); });
        if (!written.saved())
            return written.outcome;
        const int index = Update_ZLK1Cache(written.value);
        // Saved needs the cache entry too: an index of 0 or less gives RolledBack even though the
        // row was written.
        return {index > 0 ? SaveOutcome::Saved : SaveOutcome::RolledBack, index};
    });
    CloseDB();
    return result;
}
