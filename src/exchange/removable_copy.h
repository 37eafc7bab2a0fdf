#pragma once

#include <QString>

// A removable disk is a mounted volume the system marks removable or finds
// on USB (a mapped volume, such as an unlocked encrypted stick, by every disk
// it is built on), taken as its folder shows it, on a disk other than the one
// holding the file system's root, the home folder or the program folder
// (where that disk cannot be found, only one the system marks removable); or
// the folder of the settings (cserelheto_mappa): the only roots a transfer
// file may be copied into, and never the file system's root, the home
// folder, or the program folder, a folder in it or one that holds it, since
// the copy deletes files there.
bool IsRemovableTarget(const QString& root);

// Puts `source` into `folder` as its only transfer file, under the source's
// name. The copy is written and put on the disk under a hidden name first;
// then the folder's own files (transfer files, "s" and seven digits, ".sta"
// in any letter case, and leftovers of an unfinished copy) are taken off
// their names; then the copy takes its name, and only then are the old files
// deleted. A failure at any step puts every old file back as it was. Every
// other file and every sub-folder stays; links are moved, never followed.
// False, with the reason in Hungarian in `failure`, when the copy failed.
bool ReplaceFolderContent(const QString& source, const QString& folder, QString* failure);
