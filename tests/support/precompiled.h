// Headers nearly every test includes, compiled once and shared by every test
// binary. The Qt test library stays out: its defines name each test's own
// folder, and a shared header must not differ between binaries.
#pragma once

#include "precompiled_windows.h"

#include <gtest/gtest.h>
