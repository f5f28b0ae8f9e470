/*
 * Gathers the mode and identity values a save records, from the open unit of work if there is one,
 * else from the globals. Callers get a copy, so later changes do not reach it.
 */
#include "core/savecontext.h"

#include "core/database.h"
#include "core/journal.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"

SaveContext LiveSaveContext() {
    SaveContext context;
    context.screen = CurrentScreen;
    context.editMode = EditMode;
    context.subMode = SubMode;
    context.shopId = Startup().ThisShopId;
    context.shopType = Startup().ThisShopType;
    context.operatorId = Startup().OperatorId;
    context.reloadInProgress = ReloadInProgress() ? 1 : 0;
    context.practice = PracticeDatabaseInUse();
    // rowShop keeps its default 0, as no global supplies it.
    return context;
}

SaveContext CurrentSaveContext() {
    if (const SaveContext *open = OpenUnitContext())
        return *open;
    return LiveSaveContext();
}
