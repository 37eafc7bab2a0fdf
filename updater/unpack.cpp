#include "unpack.h"

#include "entry_names.h"
#include "installation.h"
#include "native_paths.h"
#include "unzip_tool.h"
#include "update_lock.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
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

// The archive's unpacked size, from the tool's totals line ("2 files, 25
// bytes uncompressed, ..."); -1 when it cannot be read.
qint64 unpackedSize(const QString& tool, const QString& archive)
{
    const ToolRun totals = runUnzipTool(tool, {QStringLiteral("-Zt"), archive});
    static const QRegularExpression size(QStringLiteral("(\\d+) bytes uncompressed"));
    const QRegularExpressionMatch match = size.match(QString::fromLatin1(totals.output));
    bool number = false;
    const qint64 bytes = match.hasMatch() ? match.captured(1).toLongLong(&number) : -1;
    return totals.clean && number ? bytes : -1;
}

// The files are unpacked beside the old ones before they replace them, so
// the whole unpacked size must fit into the folder's free space.
bool fitsOnDisk(const QString& tool, const QString& archive, const QDir& folder)
{
    const qint64 needed = unpackedSize(tool, archive);
    const QStorageInfo volume(folder.path());
    return needed >= 0 && volume.isValid() && needed <= volume.bytesAvailable();
}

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
// could not be installed: refuse before touching anything. A symbolic link
// is no obstacle: it is replaced, never written through.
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

// The archive's own modes may hide its entries from the updater itself: a
// folder it cannot list (whose files a walk would silently skip, and which
// could not be removed), a program it cannot read. Every folder is opened to
// its owner and every file made readable before anything looks at them.
bool makeReadable(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    if (error)
        return false;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::file_type type = it->symlink_status(error).type();
        if (error)
            return false;
        if (type == fs::file_type::directory && !makeReadable(it->path()))
            return false;
        if (type == fs::file_type::regular)
            fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    return !error;
}

// A program file starts as a program (an ELF header or a "#!" script line).
bool isProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    return start == QByteArrayLiteral("\x7f" "ELF") || start.startsWith("#!");
}

// The program's own modes, whatever the archive recorded: no file lands
// writable by others or with set-user or set-group bits.
bool settleModes(const QDir& scratch, const Unpacked& unpacked)
{
    using std::filesystem::perms;
    const perms file = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    const perms program = file | perms::owner_exec | perms::group_exec | perms::others_exec;
    for (const QString& path : unpacked.files) {
        const QString inScratch = scratch.filePath(path);
        std::error_code error;
        std::filesystem::permissions(nativePath(inScratch), isProgram(inScratch) ? program : file,
                                     std::filesystem::perm_options::replace, error);
        if (error)
            return false;
    }
    return true;
}

} // namespace

UnpackResult unpackArchive(const QString& tool, const QString& archive, const QDir& folder)
{
    const UpdateLock lock(folder);
    if (!lock.held() || !archiveIsSafe(tool, archive) || !fitsOnDisk(tool, archive, folder))
        return {};

    QTemporaryDir scratchDir(folder.filePath(ScratchPrefix + QStringLiteral("XXXXXX")));
    if (!scratchDir.isValid())
        return {};
    const ScratchFolder scratch(scratchDir.path());
    if (!scratch.makeFolders())
        return {};
    const ToolRun unpack = runUnzipTool(
        tool, {QStringLiteral("-o"), QStringLiteral("-q"), archive, QStringLiteral("-d"), scratch.fresh.path()});
    // Also after a failed run: the scratch folder must be removable.
    const bool readable = makeReadable(nativePath(scratch.root.path()));
    if (!unpack.clean || !readable)
        return {};

    Unpacked unpacked;
    if (!collect(scratch.fresh, unpacked) || !fitsInto(unpacked, folder) || !settleModes(scratch.fresh, unpacked))
        return {};
    Installation installation(scratch, folder);
    const bool installed = installation.run(unpacked);
    // The old files that could not go back are all that is left of them.
    if (!installation.remains().oldFilesFolders.isEmpty())
        scratchDir.setAutoRemove(false);
    return {installed, installation.remains()};
}

} // namespace duzedozir
