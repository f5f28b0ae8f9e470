/*
 * Runs the subsystems' Register functions one after another in a fixed order, master data first
 * and exchange last; it keeps no state of its own, so a new subsystem takes part only once its
 * call is added here.
 */
#include "app/subsystems.h"

#include "dialogs/dialogsregistration.h"
#include "documents/documentsregistration.h"
#include "exchange/exchangeregistration.h"
#include "masterdata/masterdataregistration.h"
#include "members/membersregistration.h"
#include "reports/reportsregistration.h"
#include "sales/salesregistration.h"
#include "settings/settingsregistration.h"
#include "shell/shellentrypoints.h"
#include "staff/staffregistration.h"
#include "toolbars/toolbarregistration.h"

void RegisterSubsystems() {
    RegisterMasterData();
    RegisterShell();
    RegisterSettings();
    RegisterToolbars();
    RegisterDialogs();
    RegisterDocuments();
    RegisterSales();
    RegisterMembers();
    RegisterStaff();
    RegisterReports();
    RegisterExchange();
}
