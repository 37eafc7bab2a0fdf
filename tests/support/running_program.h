#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class MainWindow;
class Messages;

// Starts the whole program on a program folder and waits until its main
// window is the active one, as a user finds it; fails the test when it does
// not start.
QPointer<MainWindow> StartActiveProgram(const QString& folder, Messages* messages);

// Closes a program that StartActiveProgram started and resets what it wired
// (main-window hooks, message seam, current institution).
void StopProgram(QPointer<MainWindow>& main);

// One sheet of each level below institution `institution`: institution 1,
// faculty 2 (unit 1010100), training site 3 (unit 1010101), day division 4 and
// its graduates sheet 5; makes the institution current. False on a failure.
bool InsertSheetOfEachLevel(int32_t institution);
