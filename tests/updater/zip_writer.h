// Writes small ZIP archives (stored, no compression) so the tests need no
// archiving tool: only the unzip tool under test.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

struct ZipEntry {
    enum class Kind { File, Folder, SymLink };
    QByteArray name;
    QByteArray data; // a link's target for a symbolic link
    Kind kind = Kind::File;
    bool wrongChecksum = false; // stored data that fails its check on unpacking
    std::uint32_t mode = 0; // the Unix mode recorded for the entry; 0: the usual one of its kind
    std::uint32_t claimedSize = 0; // an unpacked size the directory claims instead of the real one; 0: none
};

QByteArray buildZip(const std::vector<ZipEntry>& entries);
