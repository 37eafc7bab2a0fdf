/*
 * Builds the paths and names of transfer files from institution ids, and lists the ids of the
 * transfer files found in a folder.
 */
#include "exchange/transfer_files.h"

#include "exchange/data_file.h"
#include "platform/program_globals.h"

#include <QDir>
#include <QRegularExpression>

QString TransferFolder() { return AppFolder + QStringLiteral("/data"); }

QStringList ListTransferFileIds(const QString& folder)
{
    // Anchored at both ends and case-insensitive, so "S0001234.STA" counts, while "s1234.sta" and
    // "s00012345.sta" do not.
    static const QRegularExpression name(QStringLiteral("^s([0-9]{7})\\.sta$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList ids;
    const QDir dir(folder);
    if (!dir.exists())
        return ids;
    // Only files are listed, so a folder that happens to have a matching name is skipped.
    for (const QString& file : dir.entryList(QDir::Files, QDir::Unsorted)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            ids << match.captured(1);
    }
    return ids;
}

QString TransferFileSender(int32_t institutionId) { return QStringLiteral("s") + DataFileId7(institutionId); }

QString TransferFilePath(int32_t institutionId)
{
    return TransferFolder() + QLatin1Char('/') + TransferFileSender(institutionId) + QStringLiteral(".sta");
}
