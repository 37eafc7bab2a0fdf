#include "exchange/removable_copy.h"

#include "core/settings.h"
#include "platform/program_globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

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
    static const QRegularExpression names(QStringLiteral("^(s[0-9]{7}\\.sta|\\.masolas_[A-Za-z0-9]{6})$"),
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
    QTemporaryFile copy(QDir(folder).filePath(QStringLiteral(".masolas_XXXXXX")));
    if (!copy.open()) {
        *failure = copy.errorString();
        return false;
    }
    const qint64 expected = input.size();
    QByteArray chunk;
    while (!(chunk = input.read(64 * 1024)).isEmpty()) {
        if (copy.write(chunk) != chunk.size()) {
            *failure = copy.errorString();
            return false;
        }
    }
    if (input.error() != QFileDevice::NoError) {
        *failure = input.errorString();
        return false;
    }
    if (!copy.flush() || copy.size() != expected || !copy.setPermissions(QFileInfo(source).permissions())) {
        *failure = copy.errorString();
        return false;
    }
    const QString temporaryName = QFileInfo(copy.fileName()).fileName();
    if (!ClearFolder(folder, temporaryName, failure))
        return false;
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    if (!copy.rename(target)) {
        *failure = copy.errorString();
        return false;
    }
    copy.setAutoRemove(false);
    return true;
}
