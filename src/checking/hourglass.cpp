/*
 * A file-level flag lets only the outermost live Hourglass switch the status sink's busy state on,
 * and off again when it is destroyed.
 */
#include "checking/hourglass.h"

#include "platform/status.h"

namespace {
bool shown = false;
}

Hourglass::Hourglass() : set_(!shown)
{
    if (set_) {
        shown = true;
        if (StatusSink* sink = statusSink())
            sink->setBusy(true);
    }
}

Hourglass::~Hourglass()
{
    if (set_) {
        shown = false;
        if (StatusSink* sink = statusSink())
            sink->setBusy(false);
    }
}
