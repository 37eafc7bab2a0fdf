/*
 * Writes a file under a hidden random name in the target folder and gives it its final name only
 * once every byte is checked and on the disk. create opens the hidden file, writes reach writeData
 * through QIODevice, sync checks the size, flushes and closes, and commit renames and flushes the
 * folder entry. The first failure sets the error string and blocks later writes and syncs. The
 * fsync and rename calls go through replaceable pointers, and FileFailureReason turns an errno
 * into the user's text.
 */
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaced through setDiskSyncCall; it flushes both the file and its folder.
DiskSyncCall syncCall = ::fsync;

int systemRename(const char* from, const char* to, unsigned int flags)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

FileRenameCall renameCall = systemRename;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

int closeOnce(int fd)
{
    // Linux frees the descriptor even when close reports EINTR: never close twice.
    const int result = ::close(fd);
    // Answering EINTR as success keeps callers from closing an already freed descriptor again;
    // other failures pass through with errno intact.
    return result != 0 && errno == EINTR ? 0 : result;
}

} // namespace

QString FileFailureReason(int error)
{
    struct Known {
        int error;
        const char* text;
    };
    static const Known known[] = {
        {ENOSPC, "Nincs elég szabad hely a lemezen"},
        {EDQUOT, "Elfogyott a lemezen a felhasználónak jutó hely"},
        {EFBIG, "A fájl nagyobb lenne, mint a rendszer által megengedett méret"},
        {EIO, "Írási hiba történt a lemezen"},
        {EROFS, "A lemez írásvédett"},
        {EACCES, "Nincs jogosultság a fájl írásához"},
        {EPERM, "Nincs jogosultság a fájl írásához"},
        {ENOENT, "A mappa nem létezik"},
        {ENOTDIR, "Az útvonal egyik tagja nem mappa"},
        {EISDIR, "A fájl helyén egy mappa áll"},
        {EEXIST, "Ilyen nevű fájl már létezik"},
        {ENOTEMPTY, "A fájl helyén egy nem üres mappa áll"},
        {EBUSY, "A fájlt vagy a mappát egy másik program használja"},
        {ETXTBSY, "A fájlt egy futó program használja"},
        {ENAMETOOLONG, "A fájl neve vagy útvonala túl hosszú"},
        {ELOOP, "Az útvonal túl sok hivatkozáson át vezet"},
        {EMFILE, "Túl sok a megnyitott fájl"},
        {ENFILE, "Túl sok a megnyitott fájl"},
        {EMLINK, "A mappában túl sok a bejegyzés"},
        {EXDEV, "A fájl nem helyezhető át másik lemezre"},
        {ENXIO, "A lemez nem érhető el"},
        {ENODEV, "A lemez nem érhető el"},
        {ENOMEM, "Nincs elég memória"},
        {EINTR, "A műveletet megszakították"},
        {EAGAIN, "Az eszköz átmenetileg nem érhető el"},
        {EINVAL, "Érvénytelen fájlművelet"},
        {EBADF, "A fájl nincs megnyitva"},
    };
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    const char* text = "A fájlművelet nem sikerült";
    // An error missing from the table keeps the general sentence; the system's own text is
    // appended either way.
    for (const Known& entry : known)
        if (entry.error == error)
            text = entry.text;
    return QString::fromUtf8(text) + QStringLiteral(" (") + system + QLatin1Char(')');
}

QString HiddenFileName(const QString& stem) { return QLatin1Char('.') + stem + QLatin1Char('.') + randomSuffix(); }

FileRenameCall setFileRenameCall(FileRenameCall call)
{
    const FileRenameCall previous = renameCall;
    // A null call puts the system rename back.
    renameCall = call ? call : systemRename;
    return previous;
}

int RenameFile(const char* from, const char* to, unsigned int flags) { return renameCall(from, to, flags); }

DiskSyncCall setDiskSyncCall(DiskSyncCall call)
{
    const DiskSyncCall previous = syncCall;
    syncCall = call ? call : ::fsync;
    return previous;
}

WholeFile::WholeFile(const QString& folder, const QString& stem) : folder_(folder), stem_(stem) {}

WholeFile::~WholeFile()
{
    // Closes a descriptor still open after a failed or skipped sync, and removes the hidden file
    // unless commit gave it its final name.
    if (fd_ >= 0)
        closeOnce(fd_);
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(encoded(temporary_).constData());
}

bool WholeFile::create()
{
    // O_EXCL makes a name clash fail with EEXIST, which draws a new random suffix; after 100
    // clashes errno is still EEXIST and becomes the reason.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder_).filePath(HiddenFileName(stem_));
        // Made with the usual permissions the user's file mask leaves, as any new file.
        const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = path;
            // Unbuffered sends each write to writeData at once, so a failure shows at the write
            // that caused it.
            return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
        if (errno != EEXIST)
            return failFromErrno();
    }
    return failFromErrno();
}

qint64 WholeFile::readData(char*, qint64) { return -1; }

qint64 WholeFile::writeData(const char* data, qint64 size)
{
    if (failed_ || fd_ < 0 || synced_)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // write may take fewer bytes than asked; the loop goes on from where it stopped and
        // retries a call a signal interrupted.
        const ssize_t n = ::write(fd_, data + done, std::size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failFromErrno();
            return -1;
        }
        // A zero-byte write would loop forever, so it counts as a disk error.
        if (n == 0) {
            fail(FileFailureReason(EIO));
            return -1;
        }
        done += n;
    }
    written_ += done;
    return done;
}

bool WholeFile::fail(const QString& reason)
{
    // Only the first reason is kept, so a later failure does not hide the cause.
    if (!failed_)
        setErrorString(reason);
    failed_ = true;
    return false;
}

bool WholeFile::failFromErrno() { return fail(FileFailureReason(errno)); }

bool WholeFile::sync()
{
    if (failed_ || temporary_.isEmpty())
        return fail(failed_ ? errorString() : FileFailureReason(EBADF));
    if (synced_)
        return true;
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return failFromErrno();
    // A size other than the bytes counted means data did not reach the file, for example 4096
    // bytes written but 0 in the file.
    if (info.st_size != written_)
        return fail(QStringLiteral("A fájl mérete (%1 bájt) eltér a kiírt adatokétól (%2 bájt)")
                        .arg(qint64(info.st_size))
                        .arg(written_));
    if (syncCall(fd_) != 0)
        return failFromErrno();
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes it again, even after a failing
    // close.
    fd_ = -1;
    if (closeOnce(fd) != 0)
        return failFromErrno();
    synced_ = true;
    QIODevice::close();
    return true;
}

bool WholeFile::commit(const QString& path, Replace replace)
{
    // sync answers true at once when already done, so a commit retried after a taken name goes
    // straight to the rename.
    if (committed_ || !sync())
        return false;
    nameTaken_ = false;
    const QByteArray from = encoded(temporary_);
    const QByteArray to = encoded(path);
    // Existing renames plainly, replacing an old file in one step; Never adds RENAME_NOREPLACE, so
    // the rename fails with EEXIST instead.
    const unsigned int flags = replace == Replace::Existing ? 0 : RENAME_NOREPLACE;
    const int renamed = RenameFile(from.constData(), to.constData(), flags);
    if (renamed != 0) {
        // A taken name is not a failure: failed_ stays clear and the hidden file waits for a
        // commit under another name.
        if (replace == Replace::Never && errno == EEXIST) {
            nameTaken_ = true;
            return false;
        }
        return failFromErrno();
    }
    // Set before the folder sync because the hidden name is gone, so the destructor unlinks
    // nothing now.
    committed_ = true;
    // The new name is on the disk only once the folder is.
    const int folder = ::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return failFromErrno();
    const bool synced = syncCall(folder) == 0;
    // errno is saved before closing the folder, which may change it.
    const int error = errno;
    closeOnce(folder);
    return synced || fail(FileFailureReason(error));
}
