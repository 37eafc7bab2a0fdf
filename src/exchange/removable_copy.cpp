#include "exchange/removable_copy.h"

#include "core/settings.h"
#include "platform/program_globals.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

// The program's own entries in the folder: transfer files and what is left
// of an unfinished copy. Anything else there belongs to somebody else.
bool isOwnFile(const QFileInfo& entry)
{
    static const QRegularExpression names(QStringLiteral("^(s[0-9]{7}\\.sta|\\.masolas\\.[a-z0-9]{6})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return (entry.isSymLink() || entry.isFile()) && names.match(entry.fileName()).hasMatch();
}

} // namespace

bool IsRemovableTarget(const QString& root)
{
    const QString configured = RemovableMediaFolder();
    if (configured.isEmpty() || root.isEmpty())
        return false;
    const QString target = canonical(root);
    const QString program = canonical(AppFolder);
    return target == canonical(configured) && target != QLatin1String("/") && target != canonical(QDir::homePath())
        && !holds(target, program) && !holds(program, target);
}

bool ClearFolder(const QString& folder, const QString& keep, QString* failure)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == keep || !isOwnFile(entry))
            continue;
        QFile file(entry.absoluteFilePath());
        if (!file.remove()) {
            *failure = file.errorString();
            return false;
        }
    }
    return true;
}

bool ReplaceFolderContent(const QString& source, const QString& folder, QString* failure)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        *failure = input.errorString();
        return false;
    }
    WholeFile copy(folder, QStringLiteral("masolas"));
    if (!copy.create()) {
        *failure = copy.failure();
        return false;
    }
    const qint64 expected = input.size();
    qint64 copied = 0;
    QByteArray chunk;
    while (!(chunk = input.read(64 * 1024)).isEmpty()) {
        if (copy.write(chunk) != chunk.size()) {
            *failure = copy.failure();
            return false;
        }
        copied += chunk.size();
    }
    if (input.error() != QFileDevice::NoError) {
        *failure = input.errorString();
        return false;
    }
    if (copied != expected) {
        *failure = QStringLiteral("A másolat mérete (%1 bájt) eltér a forrásfájlétól (%2 bájt)").arg(copied).arg(expected);
        return false;
    }
    // The old content goes only once the copy is on the disk.
    if (!copy.sync()) {
        *failure = copy.failure();
        return false;
    }
    const QString temporaryName = QFileInfo(copy.temporaryPath()).fileName();
    if (!ClearFolder(folder, temporaryName, failure))
        return false;
    if (!copy.commit(QDir(folder).filePath(QFileInfo(source).fileName()))) {
        *failure = copy.failure();
        return false;
    }
    return true;
}
