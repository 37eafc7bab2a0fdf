#pragma once

#include "core/form_def.h"
#include "lists/list_tables.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What a list window shows, read from the database: the grid's texts, the
// per-row flags that its formatting reads, the row-pair map, and the cell
// formats that follow from the cell catalogue.

// The grid's texts: one row per record, one column per field of the query.
struct ListGridData {
    int columns = 0;
    std::vector<QStringList> rows;
};
// The sheet's rows of the table through the table's SELECT (code names
// joined in), in s_id order.
ListGridData LoadListRows(const ListTableInfo& info, int32_t sheetId);
// The rows of a summary query (a text the calculations built, never user input).
ListGridData LoadSummaryRows(const QString& recordSource);
// The summary query limited to the total rows: "and s_id <= FixedRows "
// inserted before its first "GROUP BY"; the query as it is without one.
QString summaryRecordSource(const QString& sql, int fixedRows);

// a04t10: element k is true when the language of the row s_id = k + 1 is a
// nationality language; one element more than the sheet has rows, false.
std::vector<bool> LoadNationalityRows(const QString& table, int32_t sheetId);
// a04t01: element k is true when the row at position k + 1 has o07 = 4; one
// element more than the sheet has rows, false.
std::vector<bool> LoadLevelFourFlags(const QString& table, int32_t sheetId);

struct RowPairEntry {
    int32_t s_id = 0;
    int32_t SorparID = 0;
    bool InPair = false;
};
// One entry per record in s_id, o02 order and one empty entry after them.
// Only data records (position above fixedRows) are tested for pairs. An
// empty sheet shows "Az <table> tábla adatai hiányoznak az adatbázisból !".
std::vector<RowPairEntry> LoadRowPairMap(const QString& table, int32_t sheetId, int fixedRows);

// The cell types of the list, Rows × Cols entries row by row: the total
// rows' own entries, then the template data row for every data row.
// Catalogue rows past the template row are ignored. nullopt after the
// message when the catalogue holds nothing for the table.
std::optional<std::vector<uint8_t>> LoadListCellTypes(const QString& table, const FormDef& def);

// One formatted grid cell.
struct ListCellFormat {
    int row = 0;
    int column = 0;
    int32_t backColor = 0;
    bool blank = false;
};
// The formats of the cells of `gridRows` rows (at most the definition's
// Rows): column 0 in `windowBackColor`, then the first matching type rule per
// cell. Missing types or flags format nothing (a missing flag is false).
std::vector<ListCellFormat> listCellFormats(const ListTableInfo& info, const FormDef& def, int gridRows,
                                            const std::vector<uint8_t>& types, const std::vector<bool>& nationalityRows,
                                            const std::vector<bool>& levelFourRows, int32_t windowBackColor);
