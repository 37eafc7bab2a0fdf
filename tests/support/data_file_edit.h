#pragma once

#include <QString>
#include <QStringList>

// Data files as line lists, for tests that damage one line of a sound file.
QStringList readDataFileLines(const QString& path);
void writeDataFileLines(const QString& path, const QStringList& lines);
