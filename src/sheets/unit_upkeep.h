#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The institution's faculties and training sites that the users add, rename
// and delete from the faculty and training-site sheets. A unit's number is
// its place under its parent: a faculty is institution + 100 × k, a training
// site is faculty + s, both numbers from 1 to 99.

enum class UnitKind { Faculty, Site };

enum class UnitOutcome {
    Done,
    Duplicate, // another unit of the same parent has the name
    LimitReached, // no number below 100 is left
    HasSites, // a faculty that still has a training site
    Failed, // the database refused; the access layer has said why
};

struct UnitAddResult {
    UnitOutcome outcome = UnitOutcome::Failed;
    int32_t newId = 0;
};

// The new unit's number from the numbers its siblings have: the first gap
// after the run of consecutive numbers that starts at the lowest one; 1 when
// there is none. 100 or more means the parent is full.
int nextUnitNumber(std::vector<int> existing);

// The bookkeeping of each change: the sheet window `windowName` showing sheet
// `sheetId` loses its check flag, the register reloads, the save stamp is
// rewritten. Every operation runs whole in one transaction.
struct UnitSheet {
    QString windowName;
    int32_t sheetId = 0;
};

// A faculty of `parentId` (the institution) comes with its seat training site
// "<name>, képzési hely székhelyen"; a site is added under `parentId` (its
// faculty). Both are copies of the parent's row.
UnitAddResult addUnit(UnitKind kind, int32_t parentId, const QString& name, const UnitSheet& sheet);
UnitOutcome renameUnit(UnitKind kind, int32_t parentId, int32_t unitId, const QString& name, const UnitSheet& sheet);
// Deletes the unit; the sheet's own unit column is cleared when it held it.
UnitOutcome deleteUnit(UnitKind kind, int32_t unitId, const UnitSheet& sheet);

// The faculty's address and phones in the order of the site's address boxes:
// Irsz, Szekhely, Kozterulet, Hazszam, Telefon_01..03, Fax; Null as "".
QStringList unitAddress(int32_t unitId);

QString seatSiteName(const QString& facultyName);
