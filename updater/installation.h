// Putting unpacked files in place over the old ones, all of them or none.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace duzedozir {

// What an archive unpacked into a scratch folder holds, as paths relative to it.
struct Unpacked {
    QStringList folders;
    QStringList files;
};

// Every old file (and every link where a folder comes) is first moved from
// `folder` into `aside`; then the folders are made and every new file moved
// in from `fresh`. A failure at any step takes the new files back out,
// removes the folders made and puts every old entry back, so the folder holds
// the old version again. The three folders must lie on one file system.
class Installation {
public:
    Installation(const QDir& fresh, const QDir& aside, const QDir& folder);

    // True when every new file is in place; false when the old version was
    // put back, or could not be (restored() tells which).
    bool run(Unpacked unpacked);
    bool restored() const { return restored_; }

private:
    bool setAside(const QString& path);
    bool makeFolder(const QString& path);
    bool place(const QString& path);
    void undo();

    QDir fresh_;
    QDir aside_;
    QDir folder_;
    QStringList setAside_;
    QStringList made_;
    QStringList placed_;
    bool restored_ = true;
};

} // namespace duzedozir
