#pragma once

// Wires the data import tools in: the import wizard behind exchange.Frmg and
// the login form's maintenance tools behind exchange.Command5_Click and the rest.
void RegisterExchange();
