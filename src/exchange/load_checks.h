#pragma once

#include <QString>

#include <cstdint>

// What a loaded institution must satisfy before its load is committed: one
// institution sheet (when the whole institution was loaded), sheet ids unique
// and dense 1..N over every sheet of the database, every sheet's parent one
// level up, every row of a data
// table, note and Forms copy on a sheet that owns it, grid rows within the
// table's rows, list rows dense, Forms copies of list tables with counts in
// their template's bounds. Answers the first table that breaks a rule (lower
// case), or an empty text when everything holds.
QString FirstInconsistentTable(int32_t institutionId, bool wholeInstitution);
