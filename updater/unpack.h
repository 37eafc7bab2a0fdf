// Unpacking an update archive into a folder, all or nothing as far as the
// tool is concerned.
#pragma once

#include <QDir>
#include <QString>

namespace duzedozir {

// Lists the archive and refuses it when an entry could land outside the
// folder or is a symbolic link, or when its unpacked size exceeds the
// folder's free space; otherwise unpacks it into a scratch folder inside
// `folder` and, only after the tool ended cleanly, moves the files into place
// over those of the same name, as 0644 or, when they are programs, 0755,
// whatever modes the archive gave them and their folders.
// False on any failure; up to the move nothing in `folder` has changed.
bool unpackArchive(const QString& tool, const QString& archive, const QDir& folder);

} // namespace duzedozir
