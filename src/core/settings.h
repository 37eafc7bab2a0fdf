#pragma once

#include <QString>

// The user's settings live in the single row of table parameterek.

// Reads the row into the settings globals (and DatabaseVersion). Without a
// shared connection or a row, the globals keep their start values.
void LoadSettings();

// Writes the settings globals back into the row; answers whether it was written.
bool SaveSettings();

// The folder that stands for the removable disk (cserelheto_mappa), read
// from the row at each call; empty when none is set or the row cannot be read.
QString RemovableMediaFolder();
