#pragma once

#include <functional>

class MainWindow;
class QString;

// The guards the main window's commands share.
int openWindowCount(MainWindow& main); // the main window, its children and the dialogs
bool OnlyRegisterOpen(MainWindow& main);
bool NoWindowOpen(MainWindow& main);
bool InstitutionChosen();

// The click handler of a menu command, by its control name; empty for the
// items that open a submenu.
std::function<void(MainWindow&)> mainCommand(const QString& control);
