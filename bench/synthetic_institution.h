#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// The size of a synthetic institution: sheets are numbered densely, the
// institution 1, then the faculties, the sites, the divisions (spread over the
// sites, codes 1-4 in turn) and one graduates sheet per division.
struct InstitutionShape {
    int faculties = 30;
    int sites = 150;
    int divisions = 1000;
    int listRecords = 6; // data records per list table and sheet

    int firstSite() const { return 2 + faculties; }
    int firstDivision() const { return firstSite() + sites; }
    int firstGraduates() const { return firstDivision() + divisions; }
};

// A program folder holding a copy of the built working database, pointed to
// by AppFolder while it lives.
class SyntheticFolder {
public:
    SyntheticFolder();
    ~SyntheticFolder();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Fills the current working database with one institution of the given
// shape: its sheet rows and every data table's rows for every sheet, with
// figures that satisfy the shipped rules. Sets CurrentInstitutionID.
void GenerateInstitution(int32_t institutionId, const InstitutionShape& shape);
