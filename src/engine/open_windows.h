#pragma once

#include <initializer_list>

class QWidget;

// The guards of the work that changes or moves data. A window left open
// beside such work keeps the sheet ids it was opened with, which the work may
// renumber or replace, and would later write by them.

// The open windows: the main window, the windows in its area and the windows
// of their own (dialogs), each once; the windows in `besides` are not counted.
int openWindowCount(std::initializer_list<const QWidget*> besides = {});
// Nothing is open but the main window and the register (and `besides`).
bool OnlyRegisterOpen(std::initializer_list<const QWidget*> besides = {});
// The main window is the only open window.
bool NoWindowOpen();

// The works that run only while nothing but the register is open. Each is
// checked when it is asked for and again when a window of its own (the file
// chooser, the attach window, the branch-delete window) confirms it.
enum class RegisterOnlyWork {
    Restore, // a backup file
    TransferReload, // a data-transfer file
    Transfer,
    PackageReceive,
    PackageSend,
    SheetDelete,
    BranchDelete,
    InstitutionDelete,
};
// OnlyRegisterOpen(besides); when it fails, the work's refusal is shown.
bool MayRunBesideRegister(RegisterOnlyWork work, std::initializer_list<const QWidget*> besides = {});
