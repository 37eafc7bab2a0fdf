#pragma once

#include <QString>

#include <cstdint>

// Deleting list records of one sheet. The delete, the renumbering that keeps
// s_id dense and the Forms row count happen in one transaction: a failure
// (shown by the access layer, or a missing Forms row of the sheet) changes
// nothing.

struct ListDeleteResult {
    bool committed = false; // the database holds the result
    int deleted = 0;        // records deleted
};

// A simple list table: the record s_id = sId goes, the later ones move up.
// An empty sheet shows "Az <table> tábla adatai hiányoznak az adatbázisból !".
ListDeleteResult DeleteListRecord(const QString& table, int32_t sheetId, int sId);

// A pair table: every data record (s_id > fixedRows) of the pair or single
// row `sorparId` goes; the data records are renumbered (s_id, o01 and
// SorparID); the total rows are left alone.
ListDeleteResult DeleteRowPair(const QString& table, int32_t sheetId, int32_t sorparId, int fixedRows);
