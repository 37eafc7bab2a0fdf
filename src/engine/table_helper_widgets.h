#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QWidget;

// The row of a chooser (its model's rows and columns) whose key column
// matches the value; the result column -1 answers the row's index. Shows
// "Nem találom a megfelelő elemet a listában !" when no row matches; an empty
// value matches nothing and shows nothing.
QVariant LookupListColumn(QComboBox* chooser, int keyColumn, const QVariant& value, int resultColumn);

// The same lookup by exact value (findListRowExact), for stored codes and
// names that must not be taken for a longer entry that begins with them.
QVariant LookupListColumnExact(QComboBox* chooser, int keyColumn, const QVariant& value, int resultColumn);

// The index of the element of the window's label array whose Tag is
// "s<row>o<col>", or nullopt.
std::optional<int> FindLabelIndex(QWidget* window, const QString& arrayName, int row, int col);

// Copies the texts of the list window's grid fxgMain(0) into GridBuffer.
void CopyGridToBuffer(QWidget* window);
