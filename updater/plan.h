// What an update is about to move, written down before the first old file
// leaves the folder: a run cut off after that point (power loss, a kill)
// leaves the folder without its old files, and the next run reads the plan
// to take the update back.
#pragma once

#include <QString>
#include <QStringList>

namespace duzedozir {

struct InstallationPlan {
    QStringList files;       // every new file, as the archive names it
    QStringList madeFolders; // the folders the update makes, parents first
};

// Writes the whole plan or nothing: a run cut off while writing it leaves no
// plan, and nothing has moved yet.
bool savePlan(const InstallationPlan& plan, const QString& path);

// A plan that cannot be read gives no files and folders: the old files set
// aside still go back.
InstallationPlan loadPlan(const QString& path);

} // namespace duzedozir
