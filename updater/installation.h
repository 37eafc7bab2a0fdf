// Putting unpacked files in place over the old ones, all of them or none,
// also across a run cut off half-way.
#pragma once

#include "plan.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

namespace duzedozir {

// What an archive unpacked into a scratch folder holds, as paths relative to it.
struct Unpacked {
    QStringList folders;
    QStringList files;
};

// The scratch folders of updates lie in the folder they update and start so.
inline const QString ScratchPrefix = QStringLiteral(".duzedozir-");

// One update's scratch folder: the unpacked files, the old ones set aside
// and, only while files move, the plan that marks the update unfinished.
struct ScratchFolder {
    explicit ScratchFolder(const QString& path);
    bool makeFolders() const;

    QDir root;
    QDir fresh;
    QDir aside;
    QString plan;
};

// What a rollback could not take back, as full paths.
struct Remains {
    QStringList oldFilesFolders; // hold the old files that could not go back
    QStringList newFiles;        // new files left in the folder, with no old version over them

    bool none() const { return oldFilesFolders.isEmpty() && newFiles.isEmpty(); }
};

// The plan is written first; then every old file (and every link where a
// folder comes) is moved from the folder into the aside folder, the folders
// are made and every new file moved in. A failure at any step, or a later run
// that finds the plan of a run cut off, takes the new files back out, removes
// the folders made and puts every old entry back. The scratch folder must lie
// on the folder's file system.
class Installation {
public:
    Installation(const ScratchFolder& scratch, const QDir& folder);

    // True when every new file is in place; false when the update was rolled
    // back, whole or with remains().
    bool run(Unpacked unpacked);

    // False when the scratch folder holds no unfinished update; otherwise
    // rolls it back.
    bool rollBackUnfinished();

    const Remains& remains() const { return remains_; }

private:
    QStringList foldersToMake(const QStringList& folders) const;
    bool setAside(const QString& path);
    bool makeFolder(const QString& path);
    bool moveIn(const QString& path);
    void rollBack();

    ScratchFolder scratch_;
    QDir folder_;
    InstallationPlan plan_;
    Remains remains_;
};

// Runs before each new file moves into the folder, once every old file is set
// aside: tests cut the update off or disturb it there.
std::function<void(const QString& path)>& beforeMovingIn();

} // namespace duzedozir
