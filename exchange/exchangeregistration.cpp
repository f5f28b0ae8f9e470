/*
 * Fills the function slots that ExchangeEntry() hands out with lambdas forwarding to this module's
 * wizard and tools, so callers reach them without including their headers; RegisterExchange has to
 * run before a slot is used.
 */
#include "exchange/exchangeregistration.h"

#include "exchange/copytool.h"
#include "exchange/fixups.h"
#include "exchange/frmg.h"
#include "ui/entrypoints/exchange.h"

void RegisterExchange() {
    ExchangeEntryPoints &exchange = ExchangeEntry();
    exchange.Frmg = [](ScreenId screen) { return Show_Frmg(screen); };
    exchange.Command5_Click = [](CaptionCounter &caption) { return Command5_Click(caption); };
    exchange.Command4_Click = [](CaptionCounter &caption) { return Command4_Click(caption); };
    exchange.Command7_Click = [](CaptionCounter &caption) { return Command7_Click(caption); };
    exchange.Command1_Click = [](CaptionCounter &caption) { return Command1_Click(caption); };
}
