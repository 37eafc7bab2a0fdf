// Unpacking an update archive into a folder, all or nothing.
#pragma once

#include "installation.h"

#include <QDir>
#include <QString>

namespace duzedozir {

struct UnpackResult {
    bool installed = false; // every file of the archive is in place
    Remains remains;        // otherwise, what the rollback could not take back
};

// Lists the archive and refuses it when an entry could land outside the
// folder or is a symbolic link, or when its unpacked size exceeds the
// folder's free space; otherwise unpacks it into a scratch folder inside
// `folder` and, only after the tool ended cleanly, puts the files in place
// over those of the same name, all or none of them, as 0644 or, when they
// are programs, 0755, whatever modes the archive gave them and their folders.
// Refused while another updater works in the folder. The scratch folder goes
// once done, unless it holds old files that could not be put back.
UnpackResult unpackArchive(const QString& tool, const QString& archive, const QDir& folder);

} // namespace duzedozir
