#pragma once

#include <cstdlib>

// A broken property is a finding like a crash: abort, so the fuzzer stops and
// keeps the input.
inline void FuzzRequire(bool holds)
{
    if (!holds)
        std::abort();
}
