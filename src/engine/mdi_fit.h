#pragma once

// Keeping an activated child window inside the main window. Plain geometry in
// twips so it can be checked without widgets; the window layer applies it.

enum class FrameState { Normal, Minimized, Maximized };

struct ChildFrame {
    FrameState state = FrameState::Normal;
    bool sizable = true;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// How much narrower and lower than the main window's outer size a child must
// stay; the first layouts of every window family use the same two numbers.
constexpr int kMdiWidthAllowance = 180;
constexpr int kMdiHeightAllowance = 1070;

struct FitResult {
    ChildFrame frame;
    bool touched = false; // false: the child was not in its normal state, nothing ran
    bool callResize = false; // the child's own layout runs with the final size
};

FitResult FitFormToMDI(const ChildFrame& child, float mainWidth, float mainHeight);
