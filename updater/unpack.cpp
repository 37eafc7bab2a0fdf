#include "unpack.h"

#include "entry_names.h"
#include "unzip_tool.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace duzedozir {

namespace {

QList<QByteArray> lines(const QByteArray& output)
{
    QList<QByteArray> result = output.split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

bool archiveIsSafe(const QString& tool, const QString& archive)
{
    const ToolRun names = runUnzipTool(tool, {QStringLiteral("-Z1"), archive});
    // Naming an entry pattern keeps the header and totals lines out of the listing.
    const ToolRun details = runUnzipTool(tool, {QStringLiteral("-Zs"), archive, QStringLiteral("*")});
    return names.clean && details.clean && entriesAreSafe(lines(names.output), lines(details.output));
}

struct Unpacked {
    QStringList folders; // relative paths
    QStringList files;
};

// What the tool wrote, refusing anything but folders and regular files.
bool collect(const QDir& scratch, Unpacked& unpacked)
{
    QDirIterator it(scratch.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = scratch.relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            return false;
        if (entry.isDir())
            unpacked.folders << relative;
        else if (entry.isFile())
            unpacked.files << relative;
        else
            return false;
    }
    return true;
}

std::filesystem::path nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// What stands at `path` itself: a symbolic link is a link, not its target.
std::filesystem::file_type typeAt(const QString& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(nativePath(path), error).type();
}

// A folder of the archive standing where a file is, or the other way round,
// would fail half-way through the move: refuse before touching anything. A
// symbolic link is no obstacle: it is replaced, never written through.
bool fitsInto(const Unpacked& unpacked, const QDir& folder)
{
    using std::filesystem::file_type;
    for (const QString& path : unpacked.folders) {
        const file_type type = typeAt(folder.filePath(path));
        if (type != file_type::not_found && type != file_type::directory && type != file_type::symlink)
            return false;
    }
    for (const QString& path : unpacked.files) {
        if (typeAt(folder.filePath(path)) == file_type::directory)
            return false;
    }
    return true;
}

bool moveIntoPlace(const QDir& scratch, Unpacked unpacked, const QDir& folder)
{
    // Parents before their children, so a link is replaced before anything
    // would be written below it.
    unpacked.folders.sort();
    for (const QString& path : unpacked.folders) {
        const QString target = folder.filePath(path);
        std::error_code error;
        if (typeAt(target) == std::filesystem::file_type::symlink && !std::filesystem::remove(nativePath(target), error))
            return false;
        if (!folder.mkpath(path))
            return false;
    }
    for (const QString& path : unpacked.files) {
        // rename() replaces an existing file, or a link itself, in one step,
        // so no file is ever missing.
        std::error_code error;
        std::filesystem::rename(nativePath(scratch.filePath(path)), nativePath(folder.filePath(path)), error);
        if (error)
            return false;
    }
    return true;
}

} // namespace

bool unpackArchive(const QString& tool, const QString& archive, const QDir& folder)
{
    if (!archiveIsSafe(tool, archive))
        return false;

    QTemporaryDir scratch(folder.filePath(QStringLiteral(".duzedozir-XXXXXX")));
    if (!scratch.isValid())
        return false;
    const ToolRun unpack = runUnzipTool(
        tool, {QStringLiteral("-o"), QStringLiteral("-q"), archive, QStringLiteral("-d"), scratch.path()});
    if (!unpack.clean)
        return false;

    Unpacked unpacked;
    const QDir scratchDir(scratch.path());
    return collect(scratchDir, unpacked) && fitsInto(unpacked, folder) && moveIntoPlace(scratchDir, unpacked, folder);
}

} // namespace duzedozir
