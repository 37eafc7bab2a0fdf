// Paths as the operating system sees them, for the calls Qt has no match for.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>
#include <system_error>

namespace duzedozir {

inline std::filesystem::path nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// What stands at `path` itself: a symbolic link is a link, not its target.
inline std::filesystem::file_type typeAt(const QString& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(nativePath(path), error).type();
}

} // namespace duzedozir
