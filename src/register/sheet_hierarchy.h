#pragma once

#include <QString>

#include <cstdint>

// The sheet tree of the current institution as the database keeps it: sheet
// ids dense 1..N in insertion order, every child above its parent, every row
// of a sheet (data tables, per-sheet Forms copies, notes) carrying its id.
// Each operation runs in one transaction: it happens whole or not at all.
// None of them reports success; the register does that after they return.

// Adds a sheet of the type ("STA1INT" … "STA4TAGokl", any case) under the
// parent sheet `lngLapID`; `lngKapcsID` is the parent's own parent, from which
// a division takes its faculty. Answers the new sheet's id, 0 when nothing was
// inserted (the failure has been shown).
int32_t InsertSTA(const QString& strLapTipus, int32_t lngIntID, int32_t lngLapID, int32_t lngKapcsID);

// The number of sheets whose parent is the sheet, counted from the sheets
// themselves; 0 for a graduates sheet, which has no children.
int32_t GetChildCount(int32_t lapId, const QString& sheetTable);

enum class DeleteOutcome { Deleted, Refused, Failed };

// Removes a childless sheet with all its rows and notes, empties the error list
// and closes the id gap. A sheet with children is refused with the system's
// message.
DeleteOutcome DeleteSTA(int32_t lngLapID, int32_t lngKapcsID, const QString& strLapTipus);

// Removes the notes of a deleted sheet, moves the institution's later notes one
// sheet down and renumbers every note 1..M in (int_id, l_id, cella, id) order.
bool DeleteMegj(int32_t intkod, int32_t lapkod);

// Deletes every sheet of the list ("5,8,12,"; any order) from the highest id
// down. A listed sheet that still has a child outside the list is refused and
// kept; the others go. False, with nothing deleted, when the database failed.
bool DeleteBranch(const QString& list);
