/*
 * Under the folder's update lock, finds every folder whose name has the scratch prefix and rolls
 * back each one that still holds a plan, merging their remains into one result.
 */
#include "interrupted.h"

#include "update_lock.h"

namespace duzedozir {

std::optional<Remains> rollBackInterruptedUpdates(const QDir& folder)
{
    const UpdateLock lock(folder);
    if (!lock.held())
        return {};
    std::optional<Remains> remains;
    // QDir::Time puts the newest first, and NoSymLinks skips a link named like a scratch folder.
    const QStringList scratchNames =
        folder.entryList({ScratchPrefix + QLatin1Char('*')},
                         QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time);
    for (const QString& name : scratchNames) {
        const ScratchFolder scratch(folder.filePath(name));
        Installation installation(scratch, folder);
        if (!installation.rollBackUnfinished())
            continue;
        const Remains& left = installation.remains();
        // The optional is filled only on the first rollback, so it stays empty when no scratch
        // folder held a plan.
        if (!remains)
            remains.emplace();
        remains->oldFilesFolders << left.oldFilesFolders;
        remains->newFiles << left.newFiles;
        // The scratch folder is kept while old files lie in it, since removing it would delete
        // them.
        if (left.oldFilesFolders.isEmpty())
            QDir(scratch.root).removeRecursively();
    }
    return remains;
}

} // namespace duzedozir
