#include "installation.h"

#include "native_paths.h"

#include <QFileInfo>

#include <algorithm>
#include <system_error>

namespace duzedozir {

namespace {

// rename() moves a link itself, never what it points to.
bool move(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return !error;
}

} // namespace

Installation::Installation(const QDir& fresh, const QDir& aside, const QDir& folder)
    : fresh_(fresh), aside_(aside), folder_(folder)
{
}

bool Installation::setAside(const QString& path)
{
    const QString parent = QFileInfo(path).path();
    if (!aside_.mkpath(parent) || !move(folder_.filePath(path), aside_.filePath(path)))
        return false;
    setAside_ << path;
    return true;
}

bool Installation::makeFolder(const QString& path)
{
    using std::filesystem::file_type;
    const file_type type = typeAt(folder_.filePath(path));
    // A link where a folder comes is replaced, never written through.
    if (type == file_type::symlink && !setAside(path))
        return false;
    if (type == file_type::directory)
        return true;
    if (!folder_.mkdir(path))
        return false;
    made_ << path;
    return true;
}

bool Installation::place(const QString& path)
{
    if (!move(fresh_.filePath(path), folder_.filePath(path)))
        return false;
    placed_ << path;
    return true;
}

bool Installation::run(Unpacked unpacked)
{
    // Parents before their children.
    unpacked.folders.sort();
    unpacked.files.sort();
    const bool whole =
        std::all_of(unpacked.folders.cbegin(), unpacked.folders.cend(), [this](const QString& path) { return makeFolder(path); })
        && std::all_of(unpacked.files.cbegin(), unpacked.files.cend(),
                       [this](const QString& path) {
                           return typeAt(folder_.filePath(path)) == std::filesystem::file_type::not_found || setAside(path);
                       })
        && std::all_of(unpacked.files.cbegin(), unpacked.files.cend(), [this](const QString& path) { return place(path); });
    if (!whole)
        undo();
    return whole;
}

// Each step reverses a move or a mkdir that succeeded a moment ago; one that
// fails all the same is noted and the others still go back.
void Installation::undo()
{
    for (auto it = placed_.crbegin(); it != placed_.crend(); ++it)
        restored_ = move(folder_.filePath(*it), fresh_.filePath(*it)) && restored_;
    for (auto it = made_.crbegin(); it != made_.crend(); ++it)
        restored_ = folder_.rmdir(*it) && restored_;
    for (auto it = setAside_.crbegin(); it != setAside_.crend(); ++it)
        restored_ = move(aside_.filePath(*it), folder_.filePath(*it)) && restored_;
}

} // namespace duzedozir
