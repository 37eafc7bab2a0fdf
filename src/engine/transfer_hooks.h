#pragma once

#include <QString>

#include <functional>

class ChildWindow;

// What the file chooser and the package windows call in other subsystems.
// Each owner connects its entry at start-up; an unconnected entry does
// nothing.
struct TransferHooks {
    // The register's summary export: writes the table of the summary window
    // into the folder; true when it was written.
    std::function<bool(const QString& folder, ChildWindow* summaryWindow)> exportSummaryTable;
    // The main window's register command: opens the register or brings it forward.
    std::function<void()> openRegister;
};

TransferHooks& transferHooks();
