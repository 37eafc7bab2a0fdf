#pragma once

#include "engine/mdi_fit.h"

#include <QRect>

#include <vector>

// Geometry of a panel window: a title page and a content page, each sliding
// inside a visible frame, two scroll bars, two decorative border frames and the
// button row. Everything in twips; the window layer copies it onto widgets.

constexpr int kScrollBarThickness = 255;
constexpr int kPaneMargin = 120;
constexpr int kPanelExtraWidth = 150;
constexpr int kButtonBand = 800;
constexpr int kPanelExtraHeight = 365;
constexpr int kMinMainPaneHeight = 1500;
constexpr int kMinMainPaneWidth = 5000;
constexpr int kBorderFrameInset = 20;
constexpr int kLowerFrameOffset = 200;

struct ScrollBarGeometry {
    QRect rect;
    bool visible = false;
    int min = 0;
    int max = 0;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

struct PanelGeometry {
    FrameState state = FrameState::Normal;
    int left = 0;
    int top = 0;
    int width = 0; // outer size of the window
    int height = 0;
    QRect titleBack;
    QRect titleFront; // relative to titleBack; its size is the title page's
    QRect mainBack;
    QRect mainFront; // relative to mainBack; its height is the content height
    ScrollBarGeometry vbar;
    ScrollBarGeometry hbar;
    QRect upperFrame; // MainBorderFrame(0), inside the title page
    QRect lowerFrame; // MainBorderFrame(1), on the window
    bool lowerFrameVisible = true;
    bool ShowVScrollBar = false;
    bool ShowHScrollbar = false;
    int DefFormWidth = 0;
    int DefFormHeight = 0;
    int buttonCount = 0; // the error list has no button row
    std::vector<int> buttonCaptionWidths; // what each button's caption needs
    std::vector<QRect> buttons;
};

// The first layout; false (and nothing changed) for a minimised or maximised window.
bool InitPanelGeometry(PanelGeometry& panel, int mainWidth, int mainHeight);

// The resize: size limits, then the scroll-bar decision and the placing of
// panes, bars, buttons and border frames. A size correction lays the window
// out with the corrected size, as the window system's nested resize would.
void ResizePanelGeometry(PanelGeometry& panel, int mainWidth, int mainHeight);

void PlaceBorderFrames(QRect& upperFrame, QRect& lowerFrame, const QRect& titleFront, const QRect& mainBack);

// What the scroll bars' change handlers do to the pages.
void ScrollPanelVertically(PanelGeometry& panel, int value);
void ScrollPanelHorizontally(PanelGeometry& panel, int value);

// Step sizes of a bar over a visible extent: 8 % and 80 %, single precision,
// rounded to whole twips.
int scrollSmallChange(int extent);
int scrollLargeChange(int extent);
