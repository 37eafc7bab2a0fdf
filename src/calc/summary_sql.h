#pragma once

#include <QString>

#include <cstdint>

// The summing SELECT texts of BuildSummaryTable, one shape per kind of table.
// `division` 0 means all divisions.

// The sheets summed: a checked list of sheet ids, and the institution whose
// rows of those sheets count.
struct SummarySheets {
    int32_t institution = 0;
    QString list;
};

QString gridSummarySql(const QString& table, int columns, const SummarySheets& sheets, int division);
// Empty text for a name that is no list table.
QString listSummarySql(const QString& table, const SummarySheets& sheets, int division);
