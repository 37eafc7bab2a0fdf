/*
 * Checks how a panel window sizes itself, scrolls and handles keys inside the fake MDI main
 * window. Every measure is in twips and is converted to pixels only for the comparisons. Each test
 * builds a SamplePanel, parents it to the fixture's main window and runs InitPanelFormLayout
 * before registering and showing it, the same order PanelFixture uses. Resizes go through the
 * window's subwindow, and the tests then read back the scroll bars, border frames, pages and
 * button row. The Enter test installs the application-wide Enter handling before the window
 * exists.
 */
#include "fakes.h"

#include "core/globals.h"
#include "engine/button_keys.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// A register-like panel window: title page 9000 × 1200, content 4000 high.
class SamplePanel : public PanelWindow {
    Q_OBJECT
public:
    SamplePanel() : PanelWindow("f_lajstrom")
    {
        // Title page 9000 × 1200 and content page 4000 high; every expected geometry below is
        // built from these three numbers.
        designPages(9000, 1200, 4000);
        // Three buttons with indices 0 to 2; the tests treat index 2 as the rightmost in the row.
        for (int i = 0; i < 3; ++i)
            addButton(i, QStringLiteral("Gomb %1").arg(i));
    }
};

// Shared setup: the layout is initialised before the child is registered and shown, so the window
// opens at the natural size the first test checks.
struct PanelFixture {
    PanelFixture()
    {
        window = new SamplePanel;
        window->setFrmParent(&mdi.main);
        InitPanelFormLayout(*window);
        RegisterAndShowChild(mdi.main, window);
    }
    // Declared before window, so the main window exists by the time the panel is parented to it.
    MdiFixture mdi;
    SamplePanel* window;
};

TEST(PanelWindow, OpensAtItsNaturalSizeWithoutBars)
{
    PanelFixture f;
    SamplePanel& w = *f.window;
    EXPECT_TRUE(ResizeEnabled);
    EXPECT_EQ(w.DefFormWidth(), 9390);
    EXPECT_EQ(w.DefFormHeight(), 6485);
    EXPECT_EQ(w.subWindow()->size(), twipsSize(9390, 6485));
    EXPECT_FALSE(w.scrVertical->isVisible());
    EXPECT_FALSE(w.scrHorizontal->isVisible());
    EXPECT_TRUE(w.MainBorderFrame(1)->isVisible());
    EXPECT_FALSE(w.felirat(0)->isVisible());
    EXPECT_EQ(w.felirat(2)->text(), ProgramTitle);
    // The main page sits at (120, 1320) with the 9000 width and 4000 content height; 1320 is the
    // 1200-high title page plus 120.
    EXPECT_EQ(w.pbxMainBack->geometry(), twipsRect(120, 1320, 9000, 4000));
    // The row is right-aligned: 8020 + 1100 ends at 9120, the right edge of the main page (120 +
    // 9000), and the top 5535 is 1320 + 4000 + 215.
    EXPECT_EQ(w.cmdbutton(2)->geometry(), twipsRect(8020, 5535, 1100, 370));
    EXPECT_TRUE(w.cmdbutton(0)->isVisible());
}

TEST(PanelWindow, AButtonGrowsToACaptionWiderThanItAndTheRowStaysRightAligned)
{
    MdiFixture mdi;
    auto* window = new SamplePanel;
    // The caption is set before the layout runs, so the button is sized to it when the form is
    // laid out.
    window->cmdbutton(1)->setText(QStringLiteral("Újraszámolás az alárendelt lapokból"));
    window->setFrmParent(&mdi.main);
    InitPanelFormLayout(*window);
    RegisterAndShowChild(mdi.main, window);
    SamplePanel& w = *window;
    QPushButton* wide = w.cmdbutton(1);
    EXPECT_GE(wide->width(), wide->fontMetrics().horizontalAdvance(wide->text()));
    EXPECT_GT(wide->width(), w.cmdbutton(0)->width());
    // The rightmost button keeps its place and size, so the wide button grows leftwards and pushes
    // button 0 further left, with no overlap on either side.
    EXPECT_EQ(w.cmdbutton(2)->geometry(), twipsRect(8020, 5535, 1100, 370));
    EXPECT_LT(wide->geometry().right(), w.cmdbutton(2)->geometry().left());
    EXPECT_LT(w.cmdbutton(0)->geometry().right(), wide->geometry().left());
}

TEST(PanelWindow, UserResizeIsLimitedAndScrollBarsMoveThePages)
{
    PanelFixture f;
    SamplePanel& w = *f.window;
    // Dragged larger than its natural size: set back.
    w.subWindow()->resize(twipsSize(12000, 9000));
    // Dragged larger than natural: the subwindow is set back to 9390 × 6485.
    EXPECT_EQ(w.subWindow()->size(), twipsSize(9390, 6485));
    // Dragged narrower than the content: the horizontal bar appears and the
    // window grows by its thickness in height.
    w.subWindow()->resize(twipsSize(6000, 6485));
    // ASSERT, since the remaining checks read the horizontal bar.
    ASSERT_TRUE(w.ShowHScrollbar());
    EXPECT_FALSE(w.ShowVScrollBar());
    EXPECT_TRUE(w.scrHorizontal->isVisible());
    // Border frame 1, visible while no bar is shown, is hidden once the bar appears.
    EXPECT_FALSE(w.MainBorderFrame(1)->isVisible());
    // 255 twips is the bar's thickness, added to the 6485 natural height.
    EXPECT_EQ(w.subWindow()->height(), twipsToPixels(6485 + 255));
    const int paneWidth = w.panelGeometry().mainBack.width();
    // The scroll range is in twips: the 9000 page minus the visible pane width, so at the maximum
    // the page's right edge meets the pane's.
    EXPECT_EQ(w.scrHorizontal->maximum(), 9000 - paneWidth);
    // 600 moves the main and title front pages 600 twips left together, so the headings stay over
    // their columns.
    w.scrHorizontal->setValue(600);
    EXPECT_EQ(w.pbxMainFront->x(), twipsToPixels(-600));
    EXPECT_EQ(w.pbxTitleFront->x(), twipsToPixels(-600));
    EXPECT_EQ(w.MainBorderFrame(0)->x(), twipsToPixels(620));
    // The buttons drop by the bar's 255 twips below the 1320 + 4000 + 215 they sit at without a
    // bar.
    EXPECT_EQ(w.cmdbutton(0)->y(), twipsToPixels(1320 + 4000 + 215 + 255));
}

TEST(PanelWindow, ActivationFitsTheWindowIntoTheMainWindow)
{
    PanelFixture f;
    SamplePanel& w = *f.window;
    // Far to the right of the main window's area.
    w.subWindow()->move(twipsPoint(14900, 300));
    FitFormToMDI(w);
    EXPECT_EQ(w.subWindow()->pos(), QPoint(0, 0));
    // Fitting leaves resizing enabled.
    EXPECT_TRUE(ResizeEnabled);
}

// Held down, Enter clicks a focused button once: each repeat of the key would
// otherwise insert one more sheet or row, and the repeats would answer the
// box the click opens.
TEST(PanelWindow, HeldEnterClicksAFocusedButtonOnce)
{
    // Installed before any key event is sent to the button.
    InstallEnterPressesButtons();
    PanelFixture f;
    // The focus checks need an active top-level window, so the test waits for activation before
    // calling setFocus.
    QApplication::setActiveWindow(&f.mdi.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.mdi.main));
    QPushButton* button = f.window->cmdbutton(1);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Sends Return with "\r" text straight to the button with the given auto-repeat flag, without
    // going through focus routing.
    const auto key = [button](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
        QApplication::sendEvent(button, &event);
    };
    key(QEvent::KeyPress, false);
    // Auto-repeated presses, as sent while the key is held.
    key(QEvent::KeyPress, true);
    key(QEvent::KeyPress, true);
    // The press, its repeats and the release together give one click.
    key(QEvent::KeyRelease, false);
    EXPECT_EQ(clicks.count(), 1);
    // A fresh, non-repeated press after the release clicks again, so the release ends the held-key
    // state.
    key(QEvent::KeyPress, false);
    key(QEvent::KeyRelease, false);
    EXPECT_EQ(clicks.count(), 2) << "the next press is a click again";
}

} // namespace

#include "panel_window_test.moc"
