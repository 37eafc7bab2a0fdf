#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The entries the unit boxes of the sheet windows offer. A faculty, training
// site or division that another sheet already names is left out; the sheet's
// own unit is always offered.

struct UnitEntry {
    QString shortCode; // column 0 of the box
    QString name;
    int32_t id = 0;
    QString head; // Vezeto
    bool userAdded = false;
};

struct CodeEntry {
    QString name;
    int32_t id = 0;
};

std::vector<UnitEntry> ListInstitutions();
// Faculties of the institution; `lapId` is the faculty sheet asking.
std::vector<UnitEntry> ListFaculties(int32_t lapId, int32_t institutionId);
// Training sites of the faculty; `lapId` is the training-site sheet asking.
std::vector<UnitEntry> ListSites(int32_t lapId, int32_t facultyId);
// Divisions free under the training-site sheet `kapcsId`, plus `ownCode`; never code 0.
std::vector<CodeEntry> ListDivisions(int32_t kapcsId, int32_t ownCode);
// "IntVezBeosztasok" or "KariVezBeosztasok", names in lower case.
std::vector<CodeEntry> ListHeadPositions(const QString& positionTable);

// One unit's row, as the header boxes show it.
struct UnitRow {
    int32_t id = 0;
    QString name;
    QString rnint;
    QString rnkar;
    QString shortName; // Rovid_nev
    QString head;
    bool userAdded = false;
};
std::optional<UnitRow> ReadUnit(int32_t id);

// "DTE-ÁJK", or "DTE" when the faculty code is empty; both in capitals.
QString FacultyShortCode(const QString& rnint, const QString& rnkar);
