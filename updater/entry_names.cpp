/*
 * Checks an archive's listing before it is unpacked into the current folder. isSafeEntryName
 * rejects names that could reach outside that folder, and entriesAreSafe applies it to each name
 * together with the detail line at the same position.
 */
#include "entry_names.h"

namespace duzedozir {

namespace {

bool hasDrivePrefix(QByteArrayView name)
{
    if (name.size() < 2 || name[1] != ':')
        return false;
    const char letter = name[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

} // namespace

bool isSafeEntryName(QByteArrayView name)
{
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || hasDrivePrefix(name))
        return false;
    // Splitting on '/' tests whole components: "a/../b" gives a, .., b and is refused, while
    // "a..b" stays one component and passes.
    return !name.toByteArray().split('/').contains(QByteArrayLiteral(".."));
}

bool entriesAreSafe(const QList<QByteArray>& names, const QList<QByteArray>& details)
{
    if (names.isEmpty() || names.size() != details.size())
        return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!isSafeEntryName(names[i]) || details[i].startsWith('l'))
            return false;
    }
    return true;
}

} // namespace duzedozir
