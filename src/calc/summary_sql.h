#pragma once

#include <QString>

// The summing SELECT texts of BuildSummaryTable, one shape per kind of table.
// `list` is a checked list of sheet ids; `division` 0 means all divisions.

QString gridSummarySql(const QString& table, int columns, const QString& list, int division);
// Empty text for a name that is no list table.
QString listSummarySql(const QString& table, const QString& list, int division);
