/*
 * Stores the installation plan as a JSON object with two string arrays. It is written through
 * QSaveFile, so the file appears only when complete, and it is read back without failing.
 */
#include "plan.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace duzedozir {

namespace {
const QString FilesKey = QStringLiteral("files");
const QString FoldersKey = QStringLiteral("madeFolders");
} // namespace

bool savePlan(const InstallationPlan& plan, const QString& path)
{
    const QJsonObject object{{FilesKey, QJsonArray::fromStringList(plan.files)},
                             {FoldersKey, QJsonArray::fromStringList(plan.madeFolders)}};
    QSaveFile file(path);
    // A negative return from write marks a failure; commit replaces the target only after
    // everything has been written.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) >= 0 && file.commit();
}

InstallationPlan loadPlan(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // A missing key gives an empty list, and a file that is not JSON gives an empty object, so
    // both lists then come back empty.
    return {object.value(FilesKey).toVariant().toStringList(), object.value(FoldersKey).toVariant().toStringList()};
}

} // namespace duzedozir
