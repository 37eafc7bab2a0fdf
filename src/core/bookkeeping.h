#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// What every save leaves behind: check flags, the save stamp, child counts,
// and the emptying of the work tables.

// Clears the check flag of the saved sheet and of the upper sheets whose
// roll-ups read the saved table. `sheetReference` is the sheet id, or for a
// row editor its Tag ("9;f_a04t01"). False when the database refused it, or
// when the current institution has no such sheet (a window's sheet deleted
// since it opened; said to the user): every save runs it in its transaction
// and stores nothing then.
bool ClearCheckedFlag(const QString& windowName, const QVariant& sheetReference);

// Replaces the save stamp in mentve by one row for the current institution;
// false (the previous stamp kept) when the database refused it.
bool RecordSaveStamp();

// One save stamp for work that saves many times over, such as a summary over
// many sheets: while the batch lives, RecordSaveStamp only notes that a save
// happened; finish() writes the one stamp if one was noted and answers as
// RecordSaveStamp does (true when none was). A batch dropped unfinished
// writes nothing.
class SaveStampBatch {
public:
    SaveStampBatch();
    ~SaveStampBatch();
    SaveStampBatch(const SaveStampBatch&) = delete;
    SaveStampBatch& operator=(const SaveStampBatch&) = delete;
    bool finish();

private:
    bool outer_;
};

// Sets every sheet's Kapcsolatok of the institution to its number of child
// sheets; false (nothing changed) when the database refused it.
bool RecountSheetLinks(int32_t institutionId);

// Empties every work table that tablak lists (Forms only loses its per-sheet
// copies; Intezmenyek is kept). False (nothing emptied) when it failed.
bool ClearWorkTables();

// Sets to 0 the read-only cells of the institution's sheets that hold a
// number other than 0; the "-" and "x" markers stay. False (nothing changed)
// when it failed.
bool ResetReadOnlyCells(int32_t institutionId);
