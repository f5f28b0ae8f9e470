#pragma once

class SqliteDatabase;

// Fills a new practice database with a small, believable clothing shop
// under the seed shop: sizes, colours, brands and classes; products with
// variants, barcodes and stock; members with levels, points and balances,
// wholesale customers and suppliers; employees with rights; a stock
// receipt and a few retail sales. The till's options are ticked (barcode
// scanning, retail sales and returns booked at once, member points) and the
// documents are stored as the saves with those options store them. Keys
// continue the key counter of the seed rows, as NewKey would hand them out.
// Runs inside the caller's transaction.
void SeedDemoShop(SqliteDatabase &db);
