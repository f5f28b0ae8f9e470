#pragma once

// Wires the retail till and the receivables screen in.
void RegisterSales();
