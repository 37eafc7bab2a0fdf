/*
 * Printouts go to the nyomtatas folder under AppFolder.
 */
#include "platform/print_folder.h"

#include "platform/program_globals.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

QString PrintFolderPath() { return QDir(AppFolder).filePath(QStringLiteral("nyomtatas")); }

bool PrintFolderWritable()
{
    const QString path = PrintFolderPath();
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        return false;
    // The probe file goes again when probe leaves scope; a failed open means nothing can be
    // created there.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".probe-XXXXXX")));
    return probe.open();
}
