/*
 * Installs a SQLite VFS as the default for as long as a FailingVfs lives. Each file it opens is
 * wrapped so that writes and syncs go through failThis, which counts them in one process-wide
 * State and fails the call or calls that arm chose. All other file and VFS calls go on to the VFS
 * that was the default when the FailingVfs was built. Only files opened while it is registered are
 * wrapped, so the FailingVfs must exist before the handles under test are opened. arm, disarm,
 * operations and fired read and change that same State.
 */
#include "support/failing_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace {

// Shared by every wrapped file and by FailingVfs. base is set by the constructor and cleared by
// the destructor, which is how a second FailingVfs is refused.
struct State {
    sqlite3_vfs* base = nullptr;
    bool armed = false;
    // nth is the 1-based call to fail; seen counts writes and syncs since the last arm, and fired
    // records that one was failed.
    int nth = 0;
    FailMode mode = FailMode::Once;
    int seen = 0;
    bool fired = false;
};

State& state()
{
    // One State for the whole process, whichever file or connection calls in.
    static State s;
    return s;
}

// Counts one write or sync and answers whether it must fail.
bool failThis()
{
    State& s = state();
    if (!s.armed)
        return false;
    ++s.seen;
    // With nth 3, Once fails only the third call (seen == 3), while FromNth fails the third,
    // fourth and every later one. With nth 0 or below, Once never fails and FromNth fails every
    // call.
    const bool fail = s.mode == FailMode::Once ? s.seen == s.nth : s.seen >= s.nth;
    if (fail)
        s.fired = true;
    return fail;
}

// Our file: the methods pointer SQLite reads first, then the wrapped file,
// whose storage follows in the same allocation.
struct WrappedFile {
    // Must stay the first member, so the sqlite3_file pointer SQLite passes can be cast to
    // WrappedFile.
    sqlite3_file base;
    // Points just past this struct, into the extra bytes the constructor adds to szOsFile.
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file)->real; }

int xClose(sqlite3_file* f)
{
    sqlite3_file* r = real(f);
    // A file whose open failed has no methods and is not closed. Clearing pMethods afterwards
    // makes a second close return SQLITE_OK.
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    r->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset)
{
    // The failure is decided before the base VFS is called, so a failed write leaves the file
    // unchanged.
    if (failThis())
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
// Tests never lose power: a sync is counted (and may fail) but never reaches
// the disk, which would only make them slow.
int xSync(sqlite3_file*, int)
{
    // While disarmed a sync is not counted and still does not reach the disk.
    return failThis() ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Version 3 methods; the wrapped files of the unix VFS have them all.
const sqlite3_io_methods kMethods = {
    3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
    xFetch, xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // SQLite hands in a block of szOsFile bytes: the WrappedFile first, then room for the base
    // VFS's own file.
    sqlite3_vfs* base = state().base;
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // Zeroed so that pMethods is still null if the base open fails early, which the next step
    // checks.
    std::memset(wrapped->real, 0, static_cast<size_t>(base->szOsFile));
    const int rc = base->xOpen(base, name, wrapped->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, even after a failed open.
    wrapped->base.pMethods = wrapped->real->pMethods ? &kMethods : nullptr;
    return rc;
}
// The VFS-level calls ignore the VFS pointer SQLite passes and go to the base VFS.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return state().base->xDelete(state().base, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return state().base->xAccess(state().base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return state().base->xFullPathname(state().base, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return state().base->xDlOpen(state().base, name); }
void xDlError(sqlite3_vfs*, int size, char* out) { state().base->xDlError(state().base, size, out); }
void (*xDlSym(sqlite3_vfs*, void* lib, const char* symbol))(void)
{
    return state().base->xDlSym(state().base, lib, symbol);
}
void xDlClose(sqlite3_vfs*, void* lib) { state().base->xDlClose(state().base, lib); }
int xRandomness(sqlite3_vfs*, int size, char* out) { return state().base->xRandomness(state().base, size, out); }
int xSleep(sqlite3_vfs*, int micro) { return state().base->xSleep(state().base, micro); }
int xCurrentTime(sqlite3_vfs*, double* out) { return state().base->xCurrentTime(state().base, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out)
{
    return state().base->xGetLastError(state().base, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return state().base->xCurrentTimeInt64(state().base, out);
}

sqlite3_vfs& failingVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        // Version 2 covers the members up to xCurrentTimeInt64; the system-call members of version
        // 3 are not offered.
        v.iVersion = 2;
        // The constructor overwrites this with the base VFS's limit.
        v.mxPathname = 512;
        v.zName = "vorkela-failing";
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xAccess = xAccess;
        v.xFullPathname = xFullPathname;
        v.xDlOpen = xDlOpen;
        v.xDlError = xDlError;
        v.xDlSym = xDlSym;
        v.xDlClose = xDlClose;
        v.xRandomness = xRandomness;
        v.xSleep = xSleep;
        v.xCurrentTime = xCurrentTime;
        v.xGetLastError = xGetLastError;
        v.xCurrentTimeInt64 = xCurrentTimeInt64;
        return v;
    }();
    return vfs;
}

} // namespace

FailingVfs::FailingVfs()
{
    State& s = state();
    // State is process-wide, so two live instances would share and overwrite one counter.
    if (s.base)
        throw std::logic_error("only one FailingVfs at a time");
    // Makes sure SQLite is initialised so that sqlite3_vfs_find can return the default VFS before
    // any connection exists.
    sqlite3_initialize();
    s = State{};
    s.base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& vfs = failingVfs();
    // Room for the WrappedFile followed by the base VFS's own file, which xOpen places right after
    // it.
    vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + s.base->szOsFile;
    vfs.mxPathname = s.base->mxPathname;
    // Registered as the default, so every handle opened without naming a VFS uses it. Handles
    // opened earlier keep the VFS they were opened with.
    sqlite3_vfs_register(&vfs, 1);
}

FailingVfs::~FailingVfs()
{
    sqlite3_vfs_unregister(&failingVfs());
    // Clearing base lets a new FailingVfs be built afterwards.
    state() = State{};
}

void FailingVfs::arm(int nth, FailMode mode)
{
    State& s = state();
    s.armed = true;
    s.nth = nth;
    s.mode = mode;
    // Counting restarts at zero, so nth counts from this call.
    s.seen = 0;
    s.fired = false;
}

// seen and fired are kept, so operations and fired still report the last armed run.
void FailingVfs::disarm() { state().armed = false; }

int FailingVfs::operations() const { return state().seen; }

bool FailingVfs::fired() const { return state().fired; }
