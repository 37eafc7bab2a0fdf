#pragma once

#include "calc/summary.h"

#include <QString>

#include <functional>
#include <map>

class ChildWindow;
class RegisterWindowBase;
class RowEditorBase;

// The table windows are built by two subsystems of one tier (the grid tables
// and the list tables) and opened, printed and summed by others. They meet
// here: each subsystem registers what it builds when the program starts, and
// a route or entry that nobody registered does nothing.

// How a window of one table ("f_a03t15") is made. The opener of a sheet's
// table button does the steps common to every table (an open window brought
// forward, the related-table refusal, the button off while building, parent,
// Tag, icon, caption, registration) and calls the route for the rest.
struct TableRoute {
    // A new window of the table, not yet shown; null when it cannot be made.
    std::function<ChildWindow*(const QString& windowName)> create;
    // Builds and loads the window once its parent and Tag are set; false
    // when it failed, after the failure was shown: the opener discards it.
    std::function<bool(ChildWindow& window)> build;
};
std::map<QString, TableRoute>& tableRoutes();

// The entries the table windows share with the subsystems above them.
struct TableWindowEntries {
    // The print button of a grid, list or summary window.
    std::function<void(ChildWindow& window)> printTableForm;
    // The register's summary of a grid table: a read-only window of the
    // table, filled from `summary`, as the register's child.
    std::function<void(RegisterWindowBase& reg, const QString& table, const QString& caption,
                       const SummaryTable& summary)>
        openGridSummary;
    // The register's summary of a list table, listed by `sql`.
    std::function<void(RegisterWindowBase& reg, const QString& table, const QString& caption,
                       const QString& sql)>
        openListSummary;
};
TableWindowEntries& tableWindowEntries();

// The row editors of the list windows, by editor name ("f_a04t02_seged").
using RowEditorFactory = std::function<RowEditorBase*()>;
std::map<QString, RowEditorFactory>& rowEditorFactories();
