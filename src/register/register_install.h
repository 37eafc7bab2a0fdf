#pragma once

// Connects the register, the structure window and the branch-delete window to
// the main window's commands.
void InstallRegisterWindows();
