#pragma once

// A test-only SQLite VFS that wraps the default one and makes disk writes
// fail on purpose. While a FailingVfs exists it is the default VFS, so every
// handle opened in that time (the program's own included) goes through it.
//
// Writes and syncs are counted together from the moment the VFS is armed:
// - FailMode::Once fails the Nth of them and lets the rest through;
// - FailMode::FromNth fails the Nth and every one after it (a disk that has
//   filled up or gone bad).
// A failed write answers SQLITE_IOERR_WRITE, a failed sync SQLITE_IOERR_FSYNC.
// Syncs that do not fail return at once without touching the disk.
enum class FailMode { Once, FromNth };

class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Starts counting afresh; the nth (1-based) write or sync fails.
    void arm(int nth, FailMode mode = FailMode::Once);
    // Lets every write through and stops counting.
    void disarm();

    // Writes and syncs seen since the last arm().
    int operations() const;
    // Whether a write or sync has been failed since the last arm().
    bool fired() const;
};
