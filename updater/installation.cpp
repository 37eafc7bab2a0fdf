#include "installation.h"

#include "native_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <system_error>

namespace duzedozir {

namespace {

using std::filesystem::file_type;

// rename() moves a link itself, never what it points to.
bool move(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return !error;
}

// Every entry set aside, its parent folders left out: files and links.
QStringList entriesIn(const QDir& aside)
{
    QStringList entries;
    QDirIterator it(aside.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink() || !entry.isDir())
            entries << aside.relativeFilePath(entry.filePath());
    }
    return entries;
}

} // namespace

ScratchFolder::ScratchFolder(const QString& path)
    : root(path)
    , fresh(root.filePath(QStringLiteral("uj")))
    , aside(root.filePath(QStringLiteral("regi")))
    , plan(root.filePath(QStringLiteral("terv.json")))
{
}

bool ScratchFolder::makeFolders() const
{
    return root.mkdir(fresh.dirName()) && root.mkdir(aside.dirName());
}

std::function<void(const QString& path)>& beforeMovingIn()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

Installation::Installation(const ScratchFolder& scratch, const QDir& folder) : scratch_(scratch), folder_(folder) {}

// Decided before anything moves, so the plan names them: a folder is made
// where none is, where a link stands, and below a folder made (a link's
// target may hold a folder of that name, which is not the one to come).
QStringList Installation::foldersToMake(const QStringList& folders) const
{
    QStringList made;
    for (const QString& path : folders) {
        if (made.contains(QFileInfo(path).path()) || typeAt(folder_.filePath(path)) != file_type::directory)
            made << path;
    }
    return made;
}

bool Installation::setAside(const QString& path)
{
    const QString parent = QFileInfo(path).path();
    return scratch_.aside.mkpath(parent) && move(folder_.filePath(path), scratch_.aside.filePath(path));
}

bool Installation::makeFolder(const QString& path)
{
    // A link where a folder comes is replaced, never written through.
    return (typeAt(folder_.filePath(path)) != file_type::symlink || setAside(path)) && folder_.mkdir(path);
}

bool Installation::moveIn(const QString& path)
{
    if (beforeMovingIn())
        beforeMovingIn()(path);
    return move(scratch_.fresh.filePath(path), folder_.filePath(path));
}

bool Installation::run(Unpacked unpacked)
{
    // Parents before their children.
    unpacked.folders.sort();
    unpacked.files.sort();
    plan_ = {unpacked.files, foldersToMake(unpacked.folders)};
    if (!savePlan(plan_, scratch_.plan))
        return false;
    const QStringList& files = unpacked.files;
    const bool whole =
        std::all_of(plan_.madeFolders.cbegin(), plan_.madeFolders.cend(),
                    [this](const QString& path) { return makeFolder(path); })
        && std::all_of(files.cbegin(), files.cend(),
                       [this](const QString& path) {
                           return typeAt(folder_.filePath(path)) == file_type::not_found || setAside(path);
                       })
        && std::all_of(files.cbegin(), files.cend(), [this](const QString& path) { return moveIn(path); });
    if (!whole)
        rollBack();
    QFile::remove(scratch_.plan);
    return whole;
}

bool Installation::rollBackUnfinished()
{
    if (!QFileInfo::exists(scratch_.plan))
        return false;
    plan_ = loadPlan(scratch_.plan);
    rollBack();
    QFile::remove(scratch_.plan);
    return true;
}

// Works from the plan and what lies where, never from what this run did, so
// it takes back a run cut off just as well as its own failure. Each step that
// fails is noted and the others still go back.
void Installation::rollBack()
{
    QStringList stuck;
    for (auto it = plan_.files.crbegin(); it != plan_.files.crend(); ++it) {
        const QString& path = *it;
        // Still in the scratch folder, or never got anywhere: nothing to take out.
        if (typeAt(scratch_.fresh.filePath(path)) == file_type::regular
            || typeAt(folder_.filePath(path)) == file_type::not_found)
            continue;
        if (!move(folder_.filePath(path), scratch_.fresh.filePath(path)))
            stuck << path;
    }
    for (auto it = plan_.madeFolders.crbegin(); it != plan_.madeFolders.crend(); ++it)
        folder_.rmdir(*it);
    bool oldFilesLeft = false;
    for (const QString& path : entriesIn(scratch_.aside)) {
        if (move(scratch_.aside.filePath(path), folder_.filePath(path)))
            stuck.removeOne(path); // the old file came back over the new one
        else
            oldFilesLeft = true;
    }
    if (oldFilesLeft)
        remains_.oldFilesFolders << scratch_.aside.path();
    for (const QString& path : stuck)
        remains_.newFiles << folder_.filePath(path);
}

} // namespace duzedozir
