// Updates cut off while their files moved, taken back by the next run.
#pragma once

#include "installation.h"

#include <QDir>

#include <optional>

namespace duzedozir {

// Rolls back every update of `folder` whose run ended before its files were
// all in place or all back, newest first, and removes its scratch folder
// unless old files that could not go back lie in it. Empty when there was
// none, or when another updater works in the folder now.
std::optional<Remains> rollBackInterruptedUpdates(const QDir& folder);

} // namespace duzedozir
