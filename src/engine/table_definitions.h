#pragma once

#include "core/form_def.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// The definition of the table window being built, read from Forms, Labels,
// Buttons and the cell catalogues. The arrays belong to the build in
// progress; TableDescriptors (core/globals.h) keeps each table's FormDef.

struct LabelDef {
    uint8_t Container = 0; // 0 row heading, 1 column heading, 2 title
    uint8_t Alignment = 0; // 0 left, 1 right, 2 centre
    QString Caption;
    QString FullCaption;
    int16_t StartCol = 0;
    int16_t StartRow = 0;
    float MergeCol = 0;
    float MergeRow = 0;
    float DivCol = 0;
    float DivRow = 0;
};

struct ButtonDef {
    uint8_t ButtonIndex = 0;
    QString ButtonCaption;
    QString ToolTipText;
};

struct CellTypeDef {
    QString Nev; // table name, "s", two-digit row, "o", two-digit column
    uint8_t Tipus = 0;
    QString Megnevezes;
};

extern std::vector<LabelDef> RowHeadingDefs;
extern std::vector<LabelDef> ColumnHeadingDefs;
extern std::vector<LabelDef> TitleLabelDefs;
extern std::vector<ButtonDef> ButtonDefs;
extern std::vector<CellTypeDef> CellTypeDefs;

class Recordset;

// A heading caption as the build shows it: Null, empty and "x" in any letter
// case stand for no text.
QString headingText(const QVariant& value);
// One Labels row as an entry of the given container.
LabelDef labelFrom(const Recordset& row, uint8_t container);

// The two-digit table number of a table name ("a03t15" -> 15); -1 when the
// name has none.
int tableNumberOfTable(const QString& tableName);
bool isTableName(const QString& name);
// "sta3kep", the sheet part of the cell catalogue table of a table.
QString cellCatalogueSheet(const QString& tableName);

// Fills the table's TableDescriptors slot from its Forms template row and
// writes the loading text. Answers whether a row was found.
bool LoadFormDefinition(const QString& tableName);
// Fills the three heading arrays and ButtonDefs for the table of the window.
void LoadFormLabels(const QString& windowName);
// Fills CellTypeDefs; shows the no-catalogue message and answers false when
// the table has no entries.
bool LoadCellTypes(const QString& tableName);
// Cuts an array back to one blank element, as the build does once it has
// consumed it.
template <typename T>
void releaseDefs(std::vector<T>& defs) { defs.assign(1, T{}); }

// The value of resultColumn in the first row of table whose keyColumn equals
// keyValue; an invalid QVariant when no row matches or a name is not a plain
// identifier.
QVariant LookupField(const QString& table, const QString& keyColumn, const QVariant& keyValue, const QString& resultColumn);

// The loading text the build shows while it runs.
QString loadingText(const QString& caption);
