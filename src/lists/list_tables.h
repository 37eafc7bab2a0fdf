#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// What sets the seven list tables apart: their heading geometry, how their
// grid is bound and captioned, and how their row editor is opened. One table
// of these entries drives a single list-window class.

struct TotalRowCaption {
    int row;
    int column;
    QString text;
};

struct ListTableInfo {
    QString table;          // "a04t10"
    int baseTitleUnit;      // the title unit width before measuring, twips
    int titleUnits;         // title pane width in title units
    bool rowNumberColumn;   // a 400-twip s_id column before the fixed columns
    bool pairs;             // records may come in row pairs (SorparID)
    bool editorComboBoxes;  // the row editor fills lookup lists before loading
    QString bindSelect;     // the grid's SELECT up to and including "WHERE l_id = "
    std::vector<TotalRowCaption> captions;
    std::vector<std::pair<int, int>> alignments; // grid column, alignment code 1, 4 or 7

    QString windowName() const { return QStringLiteral("f_") + table; }
    QString editorName() const { return windowName() + QStringLiteral("_seged"); }
    // The grid's column count for a definition of `cols` columns: the pair
    // tables show s_id in place of o01, the others in front of all columns.
    int gridColumns(int cols) const { return pairs ? cols : cols + 1; }
    // The grid column of the first data column after `fixedCols` title columns.
    int firstDataColumn(int fixedCols) const { return pairs ? fixedCols : fixedCols + 1; }
    // The grid column of cell-type column c.
    int gridColumnOfType(int c) const { return pairs ? c : c + 1; }
};

// The entry of a table ("a04t10") or list window ("f_a04t10"), any letter
// case; null for anything else.
const ListTableInfo* listTableInfo(const QString& tableOrWindow);
// The seven list tables in their fixed order.
const std::vector<ListTableInfo>& listTables();
