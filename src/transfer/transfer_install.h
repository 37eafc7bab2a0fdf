#pragma once

#include <functional>

// Connects the file chooser and the package-send window to the main
// window's commands; `openRegister` is the main window's register command,
// which the chooser runs after a restore when the register is not open.
void InstallTransferWindows(std::function<void()> openRegister);
