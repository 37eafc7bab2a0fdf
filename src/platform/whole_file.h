#pragma once

#include <QIODevice>
#include <QString>

// A file that takes its final name only once it is whole on the disk, so a
// full disk or a size limit never leaves a cut file under that name nor loses
// the old one. The bytes go to a hidden file in the target's folder; every
// write is checked, and commit() compares the file's size with the bytes
// written, puts the data on the disk, renames, and puts the folder's new entry
// on the disk. After a failure every further write fails too, an old file of
// the final name stays as it was, and failure() (also errorString()) tells why
// in words the user can read. A hidden file that did not take its final name
// is removed with the object.
class WholeFile final : public QIODevice {
public:
    enum class Replace { Existing, Never };

    // `stem` names the hidden file (".<stem>.<random>"), so leftovers show
    // whose they were.
    WholeFile(const QString& folder, const QString& stem);
    ~WholeFile() override;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Makes the hidden file and opens the device for writing.
    bool create();
    // Checks that every byte written is in the file and puts them on the
    // disk; commit() does so when it has not been done. No write follows.
    bool sync();
    // Gives the written file the name `path`, which lies in the folder. With
    // Replace::Never a file of that name is left alone: the answer is false,
    // nameTaken() true, and the written file waits for another name.
    bool commit(const QString& path, Replace replace = Replace::Existing);

    bool nameTaken() const { return nameTaken_; }
    QString failure() const { return errorString(); }
    QString temporaryPath() const { return temporary_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(const QString& reason);
    bool failFromErrno();

    QString folder_;
    QString stem_;
    QString temporary_;
    int fd_ = -1;
    qint64 written_ = 0;
    bool failed_ = false;
    bool synced_ = false;
    bool committed_ = false;
    bool nameTaken_ = false;
};

// Why a system call on a file failed: a Hungarian sentence, with the
// system's own text after it in brackets.
QString FileFailureReason(int error);

// The name of a hidden file of the program's: ".<stem>.<six random lower-case
// letters or digits>".
QString HiddenFileName(const QString& stem);

// The call that puts a file's or folder's data on the disk (fsync). Tests put
// a failing one in its place; answers the call it replaces.
using DiskSyncCall = int (*)(int fd);
DiskSyncCall setDiskSyncCall(DiskSyncCall call);

// The call that gives a file another name in its folder (renameat2 with
// `flags`, relative to the current folder). Tests put a failing one in its
// place; answers the call it replaces.
using FileRenameCall = int (*)(const char* from, const char* to, unsigned int flags);
FileRenameCall setFileRenameCall(FileRenameCall call);
int RenameFile(const char* from, const char* to, unsigned int flags);
