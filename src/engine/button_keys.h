#pragma once

// Enter on a focused push button presses it, as Space does, in every window
// and dialog of the program. Installed once on the application.
void InstallEnterPressesButtons();
