/*
 * Builds a stored (uncompressed) ZIP archive in memory. For each entry, buildZip appends a local
 * header, the name and the raw data to the output, and it builds the matching central-directory
 * record in a second buffer. After the last entry it appends that directory and an end record that
 * points at it. putCommon writes the fields both headers share, so a checksum spoiled by
 * wrongChecksum appears the same in both, while claimedSize changes only the directory's copy.
 */
#include "zip_writer.h"

#include <QtEndian>

#include <array>
#include <cstdint>

namespace {

// This is the standard table-driven CRC-32 with the reflected polynomial that ZIP requires; the
// table is built once, on the first call. For empty data the register stays 0xFFFFFFFF, and the
// final inversion gives 0.
std::uint32_t crc32(const QByteArray& data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ std::uint8_t(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put16(QByteArray& out, std::uint16_t value)
{
    // ZIP stores every multi-byte field little-endian, whatever the host's byte order.
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

std::uint32_t unixMode(const ZipEntry& entry)
{
    // A nonzero mode replaces the whole value, file-type bits included, so a caller setting mode
    // must include the type bits too.
    if (entry.mode)
        return entry.mode;
    switch (entry.kind) {
    case ZipEntry::Kind::Folder: return 0040755;
    case ZipEntry::Kind::SymLink: return 0120777;
    case ZipEntry::Kind::File: break;
    }
    return 0100644;
}

constexpr std::uint16_t VersionNeeded = 10;
// The high byte 3 marks the archive as made on Unix, so extracting tools read a Unix mode from the
// top half of the external attributes.
constexpr std::uint16_t MadeOnUnix = (3 << 8) | 20;
constexpr std::uint16_t DosTime = (12 << 11);
// The DOS date packs the year minus 1980 into bits 9 to 15, the month into bits 5 to 8 and the day
// into bits 0 to 4.
constexpr std::uint16_t DosDate = ((2001 - 1980) << 9) | (1 << 5) | 24;

// The fields the local header and the central directory share.
void putCommon(QByteArray& out, const ZipEntry& entry, bool directory)
{
    put16(out, VersionNeeded);
    put16(out, 0); // flags
    put16(out, 0); // stored
    put16(out, DosTime);
    put16(out, DosDate);
    // Flipping the lowest bit makes the stored CRC disagree with the data in both headers alike.
    put32(out, crc32(entry.data) ^ (entry.wrongChecksum ? 1u : 0u));
    put32(out, std::uint32_t(entry.data.size()));
    // Only the central directory carries the claimed size; the local header keeps the real one.
    // For example, 5 bytes of data with claimedSize 1000 give a local header with 5 and a
    // directory entry with 1000.
    put32(out, directory && entry.claimedSize ? entry.claimedSize : std::uint32_t(entry.data.size()));
    put16(out, std::uint16_t(entry.name.size()));
    put16(out, 0); // extra field
}

} // namespace

QByteArray buildZip(const std::vector<ZipEntry>& entries)
{
    QByteArray out;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        // The local header's position is taken before it is written, because the central record
        // must point at its start.
        const auto offset = std::uint32_t(out.size());
        put32(out, 0x04034b50);
        putCommon(out, entry, false);
        out += entry.name;
        out += entry.data;

        put32(directory, 0x02014b50);
        put16(directory, MadeOnUnix);
        putCommon(directory, entry, true);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        // The Unix mode goes in the high 16 bits, and 0x10 is the DOS directory flag. A default
        // file gets 0100644 << 16.
        put32(directory, unixMode(entry) << 16 | (entry.kind == ZipEntry::Kind::Folder ? 0x10 : 0));
        put32(directory, offset);
        directory += entry.name;
    }
    const auto directoryOffset = std::uint32_t(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The entry count on this disk and the total count are the same, since the archive is never
    // split across disks.
    put16(out, std::uint16_t(entries.size()));
    put16(out, std::uint16_t(entries.size()));
    put32(out, std::uint32_t(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}
