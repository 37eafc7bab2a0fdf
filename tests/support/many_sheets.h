#pragma once

#include "support/program_folder.h"

#include <QList>

#include <cstdint>

// An institution with more division sheets than a summary reads ahead at a
// time: institution 1, faculty 2, site 3 and the division sheets 4, 5, ...
// below the site, each with all 26 rows of a04t06 whose derived rows (row 24
// sums rows 1-22, row 26 is row 24 less row 25) are current.
class ManyDivisions {
public:
    ManyDivisions(const ProgramFolder& folder, int32_t institutionId, int divisions);

    // Spoils the derived row 24 of the division sheets at the given positions
    // (from 1, in sheet order).
    void makeStale(int firstPosition, int lastPosition) const;
    // The division sheets whose derived rows are not what their figures give.
    QList<int32_t> staleSheets() const;

    static constexpr int kFirstDivision = 4;

private:
    const ProgramFolder& folder_;
    int32_t institutionId_;
};
