// Which archive entries may be unpacked into the current folder.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace duzedozir {

// False for a name that could land outside the folder: absolute, with a drive
// prefix, with a backslash (a separator on the machines the archive may come
// from) or with a ".." component.
bool isSafeEntryName(QByteArrayView name);

// The archive's listing as the tool gives it: one name a line (-Z1) and one
// detail line per entry in the same order (-Zs), whose first character is the
// entry's kind ('l' for a symbolic link). True when there are entries, the
// two listings agree and every entry is a safe name and not a link.
bool entriesAreSafe(const QList<QByteArray>& names, const QList<QByteArray>& details);

} // namespace duzedozir
