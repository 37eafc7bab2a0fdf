#include "exchange/removable_copy.h"

#include "core/settings.h"
#include "platform/program_globals.h"
#include "platform/removable_volumes.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString canonical(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : resolved;
}

bool holds(const QString& folder, const QString& path)
{
    return path == folder || folder == QLatin1String("/") || path.startsWith(folder + QLatin1Char('/'));
}

bool isAsciiDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

// "s", seven digits and ".sta", ASCII letters in any case.
bool isTransferFileName(const QString& name)
{
    static const char suffix[] = ".sta";
    if (name.size() != 12 || (name.at(0) != QLatin1Char('s') && name.at(0) != QLatin1Char('S')))
        return false;
    for (int i = 1; i < 8; ++i)
        if (!isAsciiDigit(name.at(i)))
            return false;
    for (int i = 0; i < 4; ++i) {
        const char16_t ch = name.at(8 + i).unicode();
        if (ch >= 128 || std::tolower(ch) != suffix[i])
            return false;
    }
    return true;
}

// What an unfinished copy leaves: the hidden names this module and the
// whole-file writer make, ".masolas." and six lower-case letters or digits.
bool isLeftoverName(const QString& name)
{
    static const QLatin1String prefix(".masolas.");
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](QChar ch) { return isAsciiDigit(ch) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')); });
}

// The program's own entries in the folder: transfer files and what is left
// of an unfinished copy. Anything else there belongs to somebody else.
bool isOwnFile(const QFileInfo& entry)
{
    const QString name = entry.fileName();
    return (entry.isSymLink() || entry.isFile()) && (isTransferFileName(name) || isLeftoverName(name));
}

const QString kStem = QStringLiteral("masolas");

struct SetAside {
    QByteArray original;
    QByteArray aside;
};

bool failWith(QString* failure, int error)
{
    *failure = FileFailureReason(error);
    return false;
}

// Puts every file taken off its name back under it; false, with the reason
// added to `failure`, when one cannot be.
bool putBack(const std::vector<SetAside>& moved, QString* failure)
{
    bool all = true;
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        if (RenameFile(it->aside.constData(), it->original.constData(), RENAME_NOREPLACE) != 0) {
            const QString reason = FileFailureReason(errno);
            *failure += QStringLiteral("; a(z) %1 fájl nem került vissza a helyére: ")
                            .arg(QFile::decodeName(it->original))
                + reason;
            all = false;
        }
    }
    return all;
}

// The clearing step: every own file of the folder but `keep` leaves its name
// for a hidden one, so that nothing is lost until the new file is in place.
// On a failure the files already moved go back.
bool ClearFolder(const QString& folder, const QString& keep, std::vector<SetAside>& moved, QString* failure)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == keep || !isOwnFile(entry))
            continue;
        const QByteArray original = QFile::encodeName(entry.absoluteFilePath());
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            const QByteArray aside = QFile::encodeName(dir.filePath(HiddenFileName(kStem)));
            if (RenameFile(original.constData(), aside.constData(), RENAME_NOREPLACE) == 0) {
                moved.push_back({original, aside});
                error = 0;
            } else {
                error = errno;
            }
        }
        if (error != 0) {
            failWith(failure, error);
            putBack(moved, failure);
            return false;
        }
    }
    return true;
}

bool deleteSetAside(const std::vector<SetAside>& moved, QString* failure)
{
    bool all = true;
    for (const SetAside& file : moved) {
        if (::unlink(file.aside.constData()) != 0 && all)
            all = failWith(failure, errno);
    }
    return all;
}

// Writes the source's bytes into `copy` and puts them on the disk.
bool writeCopy(const QString& source, WholeFile& copy, QString* failure)
{
    const int input = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return failWith(failure, errno);
    struct stat info {};
    bool ok = ::fstat(input, &info) == 0 || failWith(failure, errno);
    qint64 copied = 0;
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t n = ::read(input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = failWith(failure, errno);
        } else if (n == 0) {
            break;
        } else if (copy.write(buffer, n) != n) {
            *failure = copy.failure();
            ok = false;
        } else {
            copied += n;
        }
    }
    ::close(input);
    if (ok && copied != qint64(info.st_size)) {
        *failure = QStringLiteral("A másolat mérete (%1 bájt) eltér a forrásfájlétól (%2 bájt)")
                       .arg(copied)
                       .arg(qint64(info.st_size));
        ok = false;
    }
    if (ok && !copy.sync()) {
        *failure = copy.failure();
        ok = false;
    }
    return ok;
}

} // namespace

bool IsRemovableTarget(const QString& root)
{
    if (root.isEmpty())
        return false;
    const QString target = canonical(root);
    const auto isTarget = [&](const QString& disk) { return canonical(disk) == target; };
    const QString program = canonical(AppFolder);
    const QString configured = RemovableMediaFolder();
    // A machine started from a USB disk has its system, its home and maybe
    // the program on that bus: a volume beside them is part of the machine.
    const QStringList volumes = RemovableVolumes({QStringLiteral("/"), QDir::homePath(), program});
    const bool removable
        = (!configured.isEmpty() && isTarget(configured)) || std::any_of(volumes.cbegin(), volumes.cend(), isTarget);
    return removable && target != QLatin1String("/") && target != canonical(QDir::homePath())
        && !holds(target, program) && !holds(program, target);
}

bool ReplaceFolderContent(const QString& source, const QString& folder, QString* failure)
{
    WholeFile copy(folder, kStem);
    if (!copy.create()) {
        *failure = copy.failure();
        return false;
    }
    // The old files leave their names only once the copy is on the disk.
    if (!writeCopy(source, copy, failure))
        return false;
    std::vector<SetAside> moved;
    if (!ClearFolder(folder, QFileInfo(copy.temporaryPath()).fileName(), moved, failure))
        return false;
    if (!copy.commit(QDir(folder).filePath(QFileInfo(source).fileName()))) {
        *failure = copy.failure();
        putBack(moved, failure);
        return false;
    }
    return deleteSetAside(moved, failure);
}
