#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The transfer files waiting for delivery: data/s<id7>.sta. Only names of
// exactly "s", seven digits and ".sta" (any letter case) count, so a path is
// always rebuilt from a parsed number and never taken from the folder.

// The folder of the transfer files.
QString TransferFolder();
// The seven-digit ids of the transfer files in `folder`, in the order the file
// system lists them; empty when the folder does not exist.
QStringList ListTransferFileIds(const QString& folder);
// "s" + the id formatted "0000000".
QString TransferFileSender(int32_t institutionId);
// TransferFolder()/s<id7>.sta.
QString TransferFilePath(int32_t institutionId);
