#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Reading data files back into the working database: the full restore of an
// institution from a backup or transfer file, and the merge of a package
// under a chosen parent sheet with new sheet ids.

enum class LoadOutcome { Loaded, Failed, Missing };

// Loads `path` in one transaction (a savepoint when the caller holds one).
// fullLoad: every section, sheet ids as the file has them, every row of
// `unitId`. Otherwise a merge of a level-2…4 package into the current
// institution: the sections above the package's level are read over, the
// sheets get the ids firstNewSheetId… in file order, the top sheet hangs
// under parentSheetId, notes get ids after the highest. Values are checked
// by their column's declared type and bound; the rows and the sheet tree are
// checked before the commit. A failure rolls the load back and shows
// "Betöltési hiba"; a missing file changes nothing and shows nothing.
LoadOutcome LoadDataFile(int32_t unitId, uint8_t level, const QString& path, int32_t firstNewSheetId,
                         int32_t parentSheetId, bool fullLoad);

// The full restore: empties the work tables, loads the file's institution and
// recounts its sheet links, all in one transaction; the institution becomes
// the current one after the commit. False, with nothing changed, on any
// failure (which has been shown).
bool RestoreInstitution(int32_t institutionId, const QString& path);

// Deletes a branch of sheets ("5,8,12,") and renumbers the rest densely; the
// register connects its own delete at start-up.
using BranchDeleter = std::function<bool(const QString& sheetIds)>;
void setBranchDeleter(BranchDeleter deleter);

// Attaches a package under parentSheetId in one transaction: deletes the
// branch replaceSheetId first (0: none), merges the package after the highest
// sheet id, recounts the sheet links, rewrites the save stamp and clears the
// check flags from the new top sheet upwards. Answers the new top sheet's id,
// 0 when anything failed (shown, nothing changed). The shared connection's
// use count is left as the caller had it.
int32_t AttachPackage(uint8_t level, int32_t nodeId, const QString& path, int32_t parentSheetId,
                      int32_t replaceSheetId);
