#include "tests/support/programstate.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/journal.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

void ResetProgramState() {
    CurrentScreen.clear();
    EditMode.clear();
    SubMode.clear();
    OperatorId = 0;
    OperatorName.clear();
    ThisShopId = 0;
    ThisShopName.clear();
    ThisShopType = 0;
    ReloadInProgress = 0;
    SetOptions(nullptr);
    SetOperatorRightsReader({});
    Codes().clear();
    Employees().clear();
    Members().clear();
    Products().clear();
}
