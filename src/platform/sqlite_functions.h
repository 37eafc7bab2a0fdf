#pragma once

struct sqlite3;

// Registers on a connection the collation HU (Hungarian order, ignoring case)
// and the function round_half_even(x[, n]).
void registerSqliteFunctions(sqlite3* db);
