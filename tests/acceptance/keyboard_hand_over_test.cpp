// The keyboard as a window of the program's own closes, by real X keys on a
// managed display: it goes to the window under the closing one where that
// had it, and stays where the user is where another program has it.
#include "acceptance/managed_display.h"
#include "errorlist/wait_box.h"
#include "platform/server_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// Another program: a plain X client on a connection of its own, whose one
// window lies in the screen's bottom left corner, clear of the program's
// boxes, and counts the keys the X server gives it.
class OtherProgram {
public:
    OtherProgram()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, kPlace.x(), kPlace.y(), kPlace.width(),
                          kPlace.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        // Placed where the user placed it, not where the manager would.
        const uint32_t sizeHints[18] = {1 | 2, uint32_t(kPlace.x()), uint32_t(kPlace.y()), uint32_t(kPlace.width()),
                                        uint32_t(kPlace.height())};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                            18, sizeHints);
        const char title[] = "Jegyzettömb";
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof title - 1, title);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~OtherProgram() { xcb_disconnect(connection_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // The user brings it up by its task bar button, and the window manager
    // gives it the keyboard.
    bool takeKeyboard()
    {
        const bool shown = QTest::qWaitFor([this] { return viewable(); }, 5000);
        xKeys({"windowactivate", QString::number(window_)});
        return shown && QTest::qWaitFor([this] { return hasKeyboard(); }, 5000);
    }

    bool hasKeyboard() const
    {
        xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const bool has = focus && focus->focus == window_;
        free(focus);
        return has;
    }

    // The keys pressed in its window so far.
    int keysPressed()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
                ++keysPressed_;
            free(event);
        }
        return keysPressed_;
    }

    // The window the X server keeps `window` over (its transient-for).
    quint32 transientFor(const QWidget& window) const
    {
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, false, xcb_window_t(window.winId()),
                                                                  XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        quint32 owner = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            owner = *static_cast<const quint32*>(xcb_get_property_value(reply));
        free(reply);
        return owner;
    }

private:
    bool viewable() const
    {
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window_), nullptr);
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return mapped;
    }

    static constexpr QRect kPlace{10, 560, 240, 160};
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    int keysPressed_ = 0;
};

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

// Runs `step` once a box of the program's is up.
class AtBoxWithKeyboard {
public:
    explicit AtBoxWithKeyboard(std::function<void(QMessageBox&)> step) : step_(std::move(step))
    {
        QObject::connect(&watching_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !step_)
                return;
            const auto step = std::move(step_);
            step_ = nullptr;
            step(*box);
        });
        watching_.start(20);
        // A box left up fails the test instead of holding it.
        QObject::connect(&leftUp_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the box was left up";
                box->reject();
            }
        });
        leftUp_.start(10000);
    }
    bool done() const { return !step_; }

private:
    std::function<void(QMessageBox&)> step_;
    QTimer watching_;
    QTimer leftUp_;
};

// The box has the X server's keyboard, brought to it as the user does where
// the window manager did not focus it as it came up.
bool keyboardAt(QMessageBox& box)
{
    if (QTest::qWaitFor([&box] { return hasServerFocus(*box.windowHandle()); }, 1000))
        return true;
    return bringToFront(&box) && QTest::qWaitFor([&box] { return hasServerFocus(*box.windowHandle()); }, 5000);
}

const MessageRequest kCheckResult{"Az ellenőrzés nem talált hibát.", {}, MsgButtons::Ok, MsgIcon::Information};

} // namespace

// The user goes to another program while a window of the program's has the
// keyboard, and the program closes that window: the wait box at the end of a
// long command, a box the program closes itself. The keyboard stays with the
// other program, and the keys typed there reach it, none the program.
TEST_F(KeyboardAtClose, AWindowClosedWhileAnotherProgramHasTheKeyboardTakesNothing)
{
    for (const bool waitBox : {true, false}) {
        SCOPED_TRACE(waitBox ? "the wait box" : "a box the program closes");
        ASSERT_TRUE(bringToFront(main));
        OtherProgram other;
        if (waitBox) {
            ASSERT_NE(showWaitBox(), nullptr);
            ASSERT_TRUE(other.takeKeyboard());
            CloseWaitBox();
        } else {
            AtBoxWithKeyboard elsewhere([&](QMessageBox& box) {
                EXPECT_TRUE(keyboardAt(box));
                EXPECT_TRUE(other.takeKeyboard());
                box.reject();
            });
            QtMessages().show(kCheckResult);
            EXPECT_TRUE(elsewhere.done());
        }
        QTest::qWait(300);
        EXPECT_TRUE(other.hasKeyboard());
        xKeys({"key", "--delay", "20", "y", "z"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.keysPressed() == 2; }, 5000)) << other.keysPressed();
        QTest::qWait(100);
        EXPECT_EQ(name->text().toStdString(), before.toStdString());
    }
}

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

// A box that comes up while another program has the keyboard, so that the
// program has no active window, is kept over the main window all the same.
// Answered by Return once the user brings it up, "y" and "z" typed right
// after with the window manager held land where the user worked.
TEST_F(KeyboardAtClose, ABoxShownWithNoActiveWindowHandsTheKeyboardToTheMainWindow)
{
    OtherProgram other;
    ASSERT_TRUE(other.takeKeyboard());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000));
    xPointerAt(titleBarOfMain());
    quint32 owner = 0;
    KeysTypedMeanwhile keys;
    AtBoxWithKeyboard answering([&](QMessageBox& box) {
        owner = other.transientFor(box);
        EXPECT_TRUE(keyboardAt(box));
        keys.type({"key", "--delay", "150", "Return", "y", "z"}, true);
    });
    QtMessages().show(kCheckResult);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.typed(); }, 10000));
    xKeysHandled({"key", "shift"}, Qt::Key_Shift);
    EXPECT_EQ(windowOfXId(owner), main->windowHandle());
    EXPECT_TRUE(name->hasFocus()) << focusedName();
    EXPECT_EQ(name->text().toStdString(), (before + "yz").toStdString());
}

// Where the toolkit has not yet read that the keyboard went to a window of
// the program's (handed over as a box closed; here a plain window stands for
// it), a box that comes up meanwhile is kept over that window.
TEST_F(KeyboardAtClose, ABoxShownBeforeTheToolkitKnowsWhereTheKeyboardIsIsKeptOverThatWindow)
{
    QWidget notes;
    notes.setWindowTitle("Jegyzetek");
    notes.resize(300, 80);
    notes.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notes));
    OtherProgram other;
    ASSERT_TRUE(other.takeKeyboard());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000));
    QWidget* owner = nullptr;
    AtBoxWithKeyboard closing([&](QMessageBox& box) {
        owner = box.parentWidget();
        box.reject();
    });
    giveServerFocusTo(*notes.windowHandle());
    QtMessages().show(kCheckResult);
    EXPECT_EQ(owner, &notes);
}
