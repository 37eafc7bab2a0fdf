#pragma once

#include <QString>

#include <functional>

class MainWindow;
class Messages;

// Starts the whole program on the given program folder (the folder holding
// vorkela.wtb) with the given message implementation, exactly as the
// executable does. Returns the shown main window, or nullptr when start-up
// ended the program (the database could not be written). `adjustHooks`, when
// given, runs after the program's windows are installed and before the main
// window opens, so a test can put a stand-in behind a command.
MainWindow* StartProgram(const QString& programFolder, Messages* messages,
                         const std::function<void()>& adjustHooks = {});
