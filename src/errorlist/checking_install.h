#pragma once

// Connects the checks to the main window's commands, the grid save, the
// error list window and the wait box.
void InstallChecking();
