#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Brings the rows of a grid table that repeat figures of other tables of the
// same sheet up to date (a03t18, a03t21, a04t04, a04t05, a04t06, a04t08,
// a04t12, a04t14, a04t28 … a04t31; the name compared exactly). The rows of
// one call and the save stamp they renew are written together or not at
// all; a row that already holds its values is left alone, and a call that
// changed no row renews no stamp. Answers false when the name has no
// carry-over or the write failed.
bool CarryOverTableValues(const QString& table, int32_t sheetId);

// True for the twelve tables that have a carry-over.
bool HasCarryOver(const QString& table);

// While it lives, CarryOverTableValues of the table takes the source rows of
// the listed sheets from one read per source table, made here, instead of a
// read per sheet. The source tables must not change meanwhile.
class CarryOverPrefetch {
public:
    CarryOverPrefetch(const QString& table, const std::vector<int32_t>& sheets);
    ~CarryOverPrefetch();
    CarryOverPrefetch(const CarryOverPrefetch&) = delete;
    CarryOverPrefetch& operator=(const CarryOverPrefetch&) = delete;

private:
    bool owns_ = false; // false inside another prefetch, which keeps serving
};
