#pragma once

#include <QString>

class MainWindow;
class Messages;

// Starts the whole program on the given program folder (the folder holding
// vorkela.wtb) with the given message implementation, exactly as the
// executable does. Returns the shown main window, or nullptr when start-up
// ended the program (the database could not be written).
MainWindow* StartProgram(const QString& programFolder, Messages* messages);
