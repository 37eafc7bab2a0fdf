/*
 * Carries a table window between its widgets and the plain TableFrame numbers. readFrame copies
 * out the frame size, main window size, panes, bar values and the definition's natural size and
 * bar flags. InitTableLayout or ResizeTableLayout change that copy, and applyFrame writes it back.
 * ResizeEnabled is held false while results are applied and set true afterwards; a skipped layout
 * returns before touching it. The first layout also paints the background and zeroes the bars; a
 * resize also places the bars and the command buttons.
 */
#include "engine/table_layout.h"

#include "core/globals.h"
#include "engine/button_row.h"
#include "engine/table_window.h"
#include "platform/colors.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Without a main window (a window shown on its own) the screen bounds it.
QSize mainWindowTwips(TableWindow& window)
{
    // A frame other than the window itself means an MDI frame, so the host area's size is used;
    // 1024×768 is used only when no primary screen exists.
    if (window.frame() != &window)
        return mdiHostSizeTwips();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    return {pixelsToTwips(size.width()), pixelsToTwips(size.height())};
}

TableFrame readFrame(TableWindow& window)
{
    TableFrame f;
    const ChildFrame frame = window.frameGeometryTwips();
    // Both flags come from one state, so at most one is true.
    f.minimized = frame.state == FrameState::Minimized;
    f.maximized = frame.state == FrameState::Maximized;
    f.width = frame.width;
    f.height = frame.height;
    const QSize main = mainWindowTwips(window);
    f.mainWidth = main.width();
    f.mainHeight = main.height();
    f.panes = window.panes;
    // Only the current bar values are read; rects, ranges and steps come back from the sizing
    // code.
    f.vbar.value = window.scrVertical->value();
    f.hbar.value = window.scrHorizontal->value();
    f.FullWidth = window.def.FullWidth;
    f.FullHeight = window.def.FullHeight;
    f.ShowVScroll = window.def.ShowVScroll;
    f.ShowHScroll = window.def.ShowHScroll;
    return f;
}

// When not placed, the bar keeps its geometry, range and steps and only its visibility changes; a
// negative max is raised to 0 so the range never inverts.
void applyBar(QScrollBar* bar, const TableBar& geometry, bool placed)
{
    if (placed) {
        placeTwips(bar, geometry.rect);
        bar->setRange(0, std::max(0, geometry.max));
        bar->setSingleStep(geometry.smallChange);
        bar->setPageStep(geometry.largeChange);
    }
    bar->setVisible(geometry.visible);
}

void applyFrame(TableWindow& window, const TableFrame& f, bool placeBars)
{
    // The definition's natural size and bar flags are written back first, so the next readFrame
    // starts from what the sizing computed.
    window.def.FullWidth = f.FullWidth;
    window.def.FullHeight = f.FullHeight;
    window.def.ShowVScroll = f.ShowVScroll;
    window.def.ShowHScroll = f.ShowHScroll;
    ChildFrame frame = window.frameGeometryTwips();
    // Sizes are compared after rounding to whole twips, so a fractional difference alone never
    // resets the frame geometry.
    if (std::lround(f.width) != std::lround(frame.width) || std::lround(f.height) != std::lround(frame.height)) {
        frame.width = float(f.width);
        frame.height = float(f.height);
        window.setFrameGeometryTwips(frame);
    }
    window.panes = f.panes;
    // The panes are stored before applyPanes, which works from window.panes.
    window.applyPanes();
    applyBar(window.scrVertical, f.vbar, placeBars && f.ShowVScroll);
    applyBar(window.scrHorizontal, f.hbar, placeBars && f.ShowHScroll);
    // The pages follow whatever value the bars report after their ranges changed.
    if (f.ShowVScroll)
        window.ScrollTableVertically();
    if (f.ShowHScroll)
        window.ScrollTableHorizontally();
}

} // namespace

void InitTableFormLayout(TableWindow& window)
{
    TableFrame f = readFrame(window);
    // A minimized or maximized window gets no first layout: InitTableLayout returns false and
    // nothing here changes, ResizeEnabled included.
    if (!InitTableLayout(f))
        return;
    ResizeEnabled = false;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colorFromVb(defBGColor));
    window.setPalette(palette);
    // The panes mostly take the colour from the window already; setting a
    // palette again would walk every cell below each of them once more.
    for (QWidget* pane : {window.pbxTitle, window.pbxLeftFront, window.pbxLeftBack, window.pbxTopFront, window.pbxTopBack,
                          window.pbxMainBack, window.pbxMainFront}) {
        pane->setAutoFillBackground(true);
        if (pane->palette().color(QPalette::Window) != palette.color(QPalette::Window))
            pane->setPalette(palette);
    }
    // Values go to 0 before the ranges are set, then the frame is moved to its host's top-left
    // corner.
    window.scrVertical->setValue(0);
    window.scrHorizontal->setValue(0);
    window.scrVertical->setRange(0, std::max(0, f.vbar.max));
    window.scrHorizontal->setRange(0, std::max(0, f.hbar.max));
    window.frame()->move(0, 0);
    // With placeBars false the bars' rects, ranges and steps are not touched; only their
    // visibility, both false from InitTableLayout, is applied.
    applyFrame(window, f, false);
    ResizeEnabled = true;
}

void ResizeTableForm(TableWindow& window)
{
    TableFrame f = readFrame(window);
    // Only a minimized window skips the relayout; a maximized one is still laid out, without size
    // limits.
    if (ResizeTableLayout(f) == TableResize::Skipped)
        return;
    ResizeEnabled = false;
    applyFrame(window, f, true);
    const RectT& pane = f.panes.mainBack;
    // The main back pane, rounded to whole twips, is the area the buttons are placed against.
    const QRect mainBack(int(std::lround(pane.left)), int(std::lround(pane.top)), int(std::lround(pane.width)),
                         int(std::lround(pane.height)));
    // PlaceButtons gets the button count, that area, whether a horizontal bar of
    // kTableBarThickness lies below it and the captions' widths, and returns twips rectangles.
    const std::vector<QRect> buttons =
        PlaceButtons(window.cmdbutton.count(), mainBack, f.ShowHScroll, kTableBarThickness,
                     captionWidthsTwips(window.cmdbutton));
    // The loop runs over the returned rectangles, each converted from twips by twipsRect; a null
    // entry in cmdbutton is skipped.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (QPushButton* button = window.cmdbutton.at(int(i))) {
            button->setGeometry(twipsRect(buttons[i].x(), buttons[i].y(), buttons[i].width(), buttons[i].height()));
            button->show();
        }
    ResizeEnabled = true;
}
