// Root reads and lists everything whatever its mode, so tests of what the
// archive's modes hide run the update as an unprivileged user: the test
// binary started with this argument runs the update in its current folder
// and prints the message it shows on its standard output.
#pragma once

inline constexpr char RunUpdateArgument[] = "--run-update";
