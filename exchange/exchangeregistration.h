#pragma once

// Wires the data import tools in: the import wizard behind exchange.Frmg.
void RegisterExchange();
