#pragma once

// Connects the sheet windows to the register: its LoadSTA creates and loads
// them, and their parent-number labels open sheets through it.
void InstallSheetWindows();
