#pragma once

#include "platform/database.h"

// The module connection for one procedure: opened only when it is not open
// yet, and then closed again at the end of the scope.
class ModuleConnectionScope {
public:
    ModuleConnectionScope() : opened_(!ConnectionOpen)
    {
        if (opened_)
            OpenConnection();
    }
    ~ModuleConnectionScope()
    {
        if (opened_)
            CloseConnection();
    }
    ModuleConnectionScope(const ModuleConnectionScope&) = delete;
    ModuleConnectionScope& operator=(const ModuleConnectionScope&) = delete;

private:
    bool opened_;
};

// One use of the shared connection; `held()` is false when it could not be
// acquired (RefSharedConnection has said why).
class SharedConnectionScope {
public:
    SharedConnectionScope() : held_(RefSharedConnection(true)) {}
    ~SharedConnectionScope()
    {
        if (held_)
            RefSharedConnection(false);
    }
    SharedConnectionScope(const SharedConnectionScope&) = delete;
    SharedConnectionScope& operator=(const SharedConnectionScope&) = delete;

    bool held() const { return held_; }

private:
    bool held_;
};
