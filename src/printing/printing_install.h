#pragma once

// Connects the printouts to the main window's commands and the table
// windows' print button. The sheet windows and the register reach
// PrintDataSheet and PrintRegisterPrintout through their own hook tables,
// which the program wires.
void InstallPrinting();
