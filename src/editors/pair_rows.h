#pragma once

#include "platform/recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <vector>

// The records of the row-pair tables a04t01 and a04t13: a single record, or
// two records with consecutive s_id that share the first one's s_id as
// SorparID. The value columns a half writes run from o03 on.

struct PairTableInfo {
    QString table; // "a04t01"
    QString codeColumn; // the Szakok.Sorszam column: o05 or o03
    int valueColumns = 0; // o03 … o(2 + valueColumns)
};

// Every write below happens whole or not at all: a failure shows its message,
// rolls back and answers false.

// Appends the halves (one or two value lists) as new records from s_id
// `firstSid` on and counts them in the sheet's Forms row.
bool InsertPairRecords(const PairTableInfo& info, int32_t sheetId, int firstSid, int fixedRows,
                       const std::vector<QVariantList>& halves);

// Rewrites the value columns of the entry's records (o02 = 1, then 2).
bool ModifyPairRecords(const PairTableInfo& info, int32_t sheetId, int sorparId, const std::vector<QVariantList>& halves);

// The record with s_id `sId` of the entry, with its code-table row's name,
// level and duration (Null when the code is gone) as Nev, Szint, Ido.
Recordset LoadPairRecord(const PairTableInfo& info, const QString& nameColumn, int32_t sheetId, int sId, int sorparId);

// "o03", …: the value columns in order.
QStringList pairValueColumns(const PairTableInfo& info);
