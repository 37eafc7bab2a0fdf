// Root reads and lists everything whatever its mode, so tests of what the
// archive's modes hide run the update as an unprivileged user: the test
// binary started with this argument runs the update in its current folder
// as the program does and prints the messages it shows on its standard
// output.
#pragma once

inline constexpr char RunUpdateArgument[] = "--run-update";

// Given after RunUpdateArgument with an archive's entry: the update is killed
// just before that new file moves in, as by a power loss.
inline constexpr char CutOffBeforeArgument[] = "--cut-off-before";
