// Writes small ZIP archives (stored, no compression) so the tests need no
// archiving tool: only the unzip tool under test.
#pragma once

#include <QByteArray>

#include <vector>

struct ZipEntry {
    enum class Kind { File, Folder, SymLink };
    QByteArray name;
    QByteArray data; // a link's target for a symbolic link
    Kind kind = Kind::File;
    bool wrongChecksum = false; // stored data that fails its check on unpacking
};

QByteArray buildZip(const std::vector<ZipEntry>& entries);
