#pragma once

#include <QString>

// The removable disk is the folder of the settings (cserelheto_mappa): the
// only root a transfer file may be copied into, and never the file system's
// root, the home folder, or the program folder, a folder in it or one that
// holds it, since the copy deletes the folder's content.
bool IsRemovableTarget(const QString& root);

// Deletes every entry of `folder` but the one named `keep`: files first, then
// sub-folders with everything inside. Symbolic links are removed, never
// followed. False (with the system's reason in `failure`) when an entry could
// not be deleted.
bool ClearFolder(const QString& folder, const QString& keep, QString* failure);

// Puts `source` into `folder` as its only entry, under the source's name: the
// copy is written and checked under a temporary name first, so the folder's
// old content is deleted only once the new file is complete. False, with the
// system's reason in `failure`, when the copy failed.
bool ReplaceFolderContent(const QString& source, const QString& folder, QString* failure);
