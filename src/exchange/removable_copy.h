#pragma once

#include <QString>

// The removable disk is the folder of the settings (cserelheto_mappa): the
// only root a transfer file may be copied into, and never the file system's
// root, the home folder, or the program folder, a folder in it or one that
// holds it, since the copy deletes files there.
bool IsRemovableTarget(const QString& root);

// Deletes the program's own files from `folder`, but the one named `keep`:
// transfer files ("s" and seven digits, ".sta", in any letter case) and
// leftovers of an unfinished copy. Every other file and every sub-folder
// stays. Symbolic links are removed, never followed. False (with the system's
// reason in `failure`) when a file could not be deleted.
bool ClearFolder(const QString& folder, const QString& keep, QString* failure);

// Puts `source` into `folder` as its only transfer file, under the source's
// name: the copy is written and checked under a temporary name first, so the
// folder's old transfer files are deleted only once the new file is complete. False, with the
// system's reason in `failure`, when the copy failed.
bool ReplaceFolderContent(const QString& source, const QString& folder, QString* failure);
