#pragma once

#include <QString>

// Where printouts go: the folder "nyomtatas" beside the program. It stands in
// for the installed printer, so "no printer" means this folder cannot be
// written.

QString PrintFolderPath();
// The folder exists or can be made, and a file can be created in it.
bool PrintFolderWritable();
