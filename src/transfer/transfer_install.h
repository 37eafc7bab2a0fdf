#pragma once

#include <functional>

// Connects the file chooser, the package-send, mail and floppy windows to the main
// window's commands; `openRegister` is the main window's register command,
// which the chooser runs after a restore when the register is not open.
void InstallTransferWindows(std::function<void()> openRegister);
