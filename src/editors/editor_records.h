#pragma once

#include "platform/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <vector>

// The record writes and code lists that the row editors share.

// One statement that must touch exactly one record; a failure (or no record
// touched) is shown and answers false.
bool WriteOneRecord(const QString& statement, const QVariantList& params);

// Adds `count` to the sheet's Forms row of the table; a missing row shows
// "Az <table> form tulajdonságai hiányoznak az adatbázisból !" and answers false.
bool RaiseFormsRows(const QString& table, int32_t sheetId, int count);

// Every write below happens whole or not at all: a failure shows its message,
// rolls back and answers false.

// Appends the record s_id `sId` of the sheet with the value columns and
// counts it in the sheet's Forms row.
bool InsertListRecord(const QString& table, int32_t sheetId, int sId, const QStringList& columns,
                      const QVariantList& values);
// Rewrites the value columns of the sheet's record s_id `sId`.
bool ModifyListRecord(const QString& table, int32_t sheetId, int sId, const QStringList& columns,
                      const QVariantList& values);

// The sheet's record s_id `sId`, positioned on it (empty when it is gone).
Recordset LoadListRecord(const QString& table, int32_t sheetId, int sId);

// The rows of a code list query, one value list per row.
std::vector<QVariantList> ReadCodeList(const QString& query);

// The character limit of a VARCHAR(n) column; 0 for any other column.
int DeclaredTextLength(const QString& table, const QString& column);

// The sort key of a discipline number "a.b": a and b (further dots removed)
// each padded to three digits; a number without a dot is a major part
// followed by "000".
QString DisciplineSortKey(const QString& sorszam);
// Stores the sort key of every discipline whose key differs, in one
// transaction; false after a failure was shown.
bool RewriteDisciplineSortKeys();
