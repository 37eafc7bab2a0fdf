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

// A folder of the archive standing where a file is, or the other way round,
// would fail half-way through the move: refuse before touching anything.
bool fitsInto(const Unpacked& unpacked, const QDir& folder)
{
    for (const QString& path : unpacked.folders) {
        const QFileInfo target(folder.filePath(path));
        if (target.exists() && !target.isDir())
            return false;
    }
    for (const QString& path : unpacked.files) {
        if (QFileInfo(folder.filePath(path)).isDir())
            return false;
    }
    return true;
}

bool moveIntoPlace(const QDir& scratch, const Unpacked& unpacked, const QDir& folder)
{
    for (const QString& path : unpacked.folders) {
        if (!folder.mkpath(path))
            return false;
    }
    for (const QString& path : unpacked.files) {
        // rename() replaces an existing file in one step, so no file is ever missing.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(scratch.filePath(path)).toStdString(),
                                QFile::encodeName(folder.filePath(path)).toStdString(), error);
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
