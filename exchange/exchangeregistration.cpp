#include "exchange/exchangeregistration.h"

#include "exchange/frmg.h"
#include "ui/entrypoints.h"

void RegisterExchange() { Subsystems().exchange.Frmg = [](ScreenId screen) { return Show_Frmg(screen); }; }
