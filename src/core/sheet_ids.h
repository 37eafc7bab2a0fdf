#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// Sets of sheet ids of one institution's sheet tree, as comma-separated lists
// of l_id values ready for an SQL "in (...)" clause, and the guard that keeps
// two related tables of one branch from being open together.
//
// Levels: 1 institution, 2 faculty, 3 training site, 4 division,
// 5 division graduates.

// The sheet id, then every id below it, level by level: "1,2,5,3".
// Never empty. Level is the start sheet's level (4 for a graduates sheet too).
QString ListDescendantSheetIds(int32_t institutionId, int32_t level, int32_t sheetId);

// The sheet and the sheets below it, every id followed by a comma: "1,2,5,3,".
// With uncheckedOnly, only the sheets whose check flag is off are listed; every
// descendant is still visited, so an unchecked sheet below a checked one is
// never missed. Empty text when nothing qualifies.
QString ListSubtreeSheetIds(int32_t institutionId, int16_t level, int32_t sheetId,
                            bool uncheckedOnly);

struct LevelSheet {
    int32_t lapId = 0;
    QString name; // nev_01
};

// The sheets of one level (1 institution … 5 division graduates) in l_id order.
std::vector<LevelSheet> SheetsOfLevel(int level);

// The sheet id, then its parent, grandparent … up to the institution sheet:
// "3,2,1". Empty text for an unknown sheet, or after a database error (which
// shows "Hiba történt a lajstrom vizsgálata során!").
QString ListAncestorSheetIds(int32_t institutionId, int32_t sheetId);

// The current institution's sheet type in capitals ("STA1INT" … "STA4TAG"),
// the graduates sheet as "STA4TAGokl"; empty text when there is no such sheet.
QString GetSheetType(int32_t sheetId);

// A loaded window as the guard sees it: its name ("f_a03t15") and its Tag
// (a table window's sheet id; "0" or "" for windows that are not per sheet).
struct OpenWindowRef {
    QString name;
    QString tag;
};

// True when the table's window may open for the sheet: no related table's
// window is open for the sheet or a sheet below it. Otherwise shows why and
// answers false. `openWindows` lists the loaded windows in load order.
bool CanOpenRelatedTable(const QString& tableName, int32_t sheetId,
                         const QList<OpenWindowRef>& openWindows);
