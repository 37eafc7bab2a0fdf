#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

// Consistency checks over a built working database. Each returns the list of
// broken promises it found (empty = fine), so a test can both assert a clean
// shipped file and show that a deliberately broken copy is caught.
namespace wtbcheck {

using Problems = std::vector<std::string>;

Problems fileStamp(sqlite3* db);
Problems declaredTypes(sqlite3* db);
Problems collationsAndFunctions(sqlite3* db);
Problems keysAndIndexes(sqlite3* db);
Problems settingsRow(sqlite3* db);
Problems dataTableShapes(sqlite3* db);
Problems formsTemplates(sqlite3* db);
Problems workTableList(sqlite3* db);
Problems catalogues(sqlite3* db);
Problems cellTypeRules(sqlite3* db);
Problems headerAndEditorTypes(sqlite3* db);
Problems labels(sqlite3* db);
Problems buttons(sqlite3* db);
Problems formulas(sqlite3* db);
Problems formulaOrder(sqlite3* db);
Problems tableRules(sqlite3* db);
Problems crossTableRules(sqlite3* db);
Problems tableRelations(sqlite3* db);
Problems codeTables(sqlite3* db);
Problems shippedEmpty(sqlite3* db);

} // namespace wtbcheck
