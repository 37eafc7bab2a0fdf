#pragma once

// The backup of the current institution before an operation that deletes or
// replaces its data: none without a current institution; written at once
// when AutoBackup is on, otherwise when the user answers Yes. False when a
// backup was wanted and could not be written (the writer has shown why):
// the operation must then not go on.
bool BackUpCurrentInstitution();
