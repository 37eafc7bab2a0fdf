#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

// Small services shared by the sheet windows, row editors, list windows and printing.

// "[STA3KEP] - name", shortened to 60 characters with "..." and followed by
// " [Azonosító : 123-45-67]" when the unit id is not 0. The caption is also
// written back into unitName.
QString MakeSheetCaption(const QString& windowName, QString& unitName, int32_t unitId);

// The row of a chooser whose key column matches the value: a number matches
// an entry that reads as the same number, a text the first entry that begins
// with it in any letter case. nullopt when none matches or the value is empty.
std::optional<int> findListRow(const std::vector<QStringList>& rows, int keyColumn, const QVariant& value);

// The row whose key column holds exactly the value: numbers by number, texts
// trimmed and in any letter case. nullopt when none matches or the value is empty.
std::optional<int> findListRowExact(const std::vector<QStringList>& rows, int keyColumn, const QVariant& value);

// The cell texts of one list window's grid, rows × columns of its definition.
extern std::vector<std::vector<QString>> GridBuffer;
