#pragma once

#include <functional>

class MainWindow;
class QString;

// The guard the main window's commands share besides those of the open windows.
bool InstitutionChosen();

// The click handler of a menu command, by its control name; empty for the
// items that open a submenu.
std::function<void(MainWindow&)> mainCommand(const QString& control);
