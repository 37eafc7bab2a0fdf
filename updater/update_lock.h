// One updater at a time works in a folder: a second one would take the
// scratch folder of the first, whose files are moving, for one cut off and
// roll it back under it.
#pragma once

#include <QDir>
#include <QLockFile>

namespace duzedozir {

class UpdateLock {
public:
    // The lock of an updater that was killed is taken over at once; a live
    // one's is never, however long its update runs.
    explicit UpdateLock(const QDir& folder) : file_(folder.filePath(QStringLiteral(".duzedozir.lock")))
    {
        file_.setStaleLockTime(0);
        held_ = file_.tryLock(0);
    }

    bool held() const { return held_; }

private:
    QLockFile file_;
    bool held_ = false;
};

} // namespace duzedozir
