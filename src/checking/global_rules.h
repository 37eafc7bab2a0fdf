#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Cross-table rules (hdef_glob): each an SQL query over the stored data whose
// second column names the sheet(s) of a violation and whose soridk column
// lists the cells involved. An assertion (allitas) fails when its query
// returns no row; any other rule fails once per returned row.

// The query narrowed to one sheet: its one upper-case "WHERE " conditions
// bracketed and "AND (<table>.l_id=<sheet>)" appended, the table being the
// one its first column is read from. Nullopt when the query is not of that
// form (no or several "WHERE ", no ".", a first table that is no sheet or
// data table).
std::optional<QString> NarrowRuleToSheet(const QString& query, int32_t sheetId);

// Runs every rule (an empty name), or the rules of one sheet or data table
// ("sta3kep", "a03t15", or a window name "f_a03t15"), narrowed to the sheet
// when the sheet id is above 0. A rule that is not one read-only query, or
// reads the settings, or fails or is stopped by the query limits, or cannot
// be narrowed, is skipped and named (NoteSkippedRule).
// True when an error row was written.
bool CheckGlobalRules(const QString& name, int32_t sheetId);
