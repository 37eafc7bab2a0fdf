// The keyboard as a window of the program's own closes, by real X keys on a
// managed display: it goes to the window under the closing one where that
// had it, and stays where the user is where another program has it.
#include "acceptance/managed_display.h"
#include "errorlist/wait_box.h"
#include "platform/server_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>

#include <optional>

namespace {

class KeyboardAtClose : public ManagedDisplay {
protected:
    void SetUp() override
    {
        ASSERT_NE(main, nullptr);
        faculty = openSheet(main, 2, "sta2kar");
        ASSERT_NE(faculty, nullptr);
        name = faculty->tbx("a02g02", 0);
        clickOn(main, name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
        xKeysHandled({"key", "End"}, Qt::Key_End);
        before = name->text();
    }

    // A point of the main window's title bar, where the X server gives keys
    // to no window of the program's while the keyboard is with none.
    QPoint titleBarOfMain() const
    {
        const QRect frame = main->frameGeometry();
        return {frame.center().x(), (frame.top() + main->geometry().top()) / 2};
    }

    // The wait box shown over the main window, once it has the keyboard.
    WaitBox* showWaitBox()
    {
        ShowWaitBox();
        WaitBox* box = openWaitBox();
        EXPECT_TRUE(box && QTest::qWaitFor([box] { return hasServerFocus(*box->windowHandle()); }, 5000));
        return box;
    }

    SheetWindow* faculty = nullptr;
    QLineEdit* name = nullptr;
    QString before;
};

} // namespace

// The wait box, a tool window with no owner that takes the keyboard, closes
// as its command ends; "y" and "z" typed right after land in the box the user
// works in, in the window it came up over, however late the window manager
// focuses that window again.
TEST_F(KeyboardAtClose, KeysTypedAfterTheWaitBoxLandInTheWindowItCameUpOver)
{
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "the window manager held" : "the window manager running");
        ASSERT_TRUE(bringToFront(main));
        ASSERT_NE(showWaitBox(), nullptr);
        xPointerAt(titleBarOfMain());
        const QString typedBefore = name->text();
        {
            std::optional<HeldWindowManager> manager;
            if (held)
                manager.emplace();
            CloseWaitBox();
            xKeysHandled({"key", "--delay", "20", "y", "z"}, Qt::Key_Z);
        }
        EXPECT_TRUE(name->hasFocus()) << focusedName();
        EXPECT_EQ(name->text().toStdString(), (typedBefore + "yz").toStdString());
    }
}
