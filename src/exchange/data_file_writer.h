#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

// Writes one complete backup (sysd/s<id7>.sav), transfer (data/s<id7>.sta) or
// package (data/<name>.trn) file of an institution. A non-empty branchList
// (sheet ids, each followed by a comma) makes a package; otherwise isTransfer
// makes a transfer file; otherwise a backup. A transfer file or package
// first rewrites the institution's save stamp. The file is built beside its
// final name and replaces the old one only once complete and on the disk, so
// a failed write leaves the previous file as it was. A value the loader would
// refuse to read back is refused here too, naming its table, sheet and row:
// a file that cannot be loaded must not replace one that can. Answers
// whether the file was written.
bool WriteDataFile(int32_t institutionId, const QString& enteringParty, bool isTransfer, bool showMessages,
                   int16_t packageLevel, const QString& branchList, int32_t nodeSheetId);

// Appends the section of one table to `out`, row by row as they are read: 0
// when appended, 1 when no database connection could be had, 2 when reading
// the rows or writing failed or a row could not be read back from the file
// (the reason, in the user's words, is in `failure`; `out` may then hold part
// of the section).
int16_t WriteTableSection(const QString& tableName, QIODevice& out, int32_t institutionId, bool isTransfer,
                          const QString& branchList, QString* failure = nullptr);
