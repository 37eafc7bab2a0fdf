// Keys typed ahead of the program's own boxes, with their answers and while
// the program is busy, by real X keys on a managed display: each reaches the
// box or control that is up when the program reads it, composed as typed.
#include "acceptance/managed_display.h"
#include "platform/database.h"
#include "platform/server_focus.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <functional>
#include <optional>

namespace {

// The keys sent while the program does nothing for most of a second: they
// wait in its queue and are read in one go.
void xKeysWhileBusy(const QStringList& steps)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    ASSERT_TRUE(xdotool.waitForStarted(5000));
    QThread::msleep(800);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
}

void sendKeys(const QStringList& steps, bool busy)
{
    if (busy)
        xKeysWhileBusy(steps);
    else
        xKeys(steps);
}

// Every key sent so far has been read: the Shift pressed after them is.
void expectAllRead() { xKeysHandled({"key", "shift"}, Qt::Key_Shift); }

class TypedAhead : public ManagedDisplay {
protected:
    void SetUp() override
    {
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(storePosition(kHeads[1], QString::fromUtf8(kHeads[1].firstEntry)));
        faculty = openSheet(main, 2, "sta2kar");
        ASSERT_NE(faculty, nullptr);
        name = faculty->tbx("a02g02", 0);
        clickOn(main, name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    }

    // "x" typed at the end of the head's name: the sheet is changed.
    void changeName()
    {
        // A window manager lagging under load may have left no window
        // focused after the last box: the user clicks the program.
        if (QApplication::activeWindow() != main) {
            ASSERT_TRUE(bringToFront(main));
        }
        if (!name->hasFocus())
            clickOn(main, name);
        xKeysHandled({"key", "End", "key", "x"}, Qt::Key_X);
        ASSERT_TRUE(faculty->cmdbutton(0)->isEnabled());
    }

    // A point of the main window's title bar, where the X server gives keys
    // to no window of the program's while the keyboard is with none.
    QPoint titleBarOfMain() const
    {
        const QRect frame = main->frameGeometry();
        return {frame.center().x(), (frame.top() + main->geometry().top()) / 2};
    }

    QString storedName() const { return sql::scalar("SELECT a02g02c01 FROM sta2kar WHERE l_id = 2").toString(); }

    SheetWindow* faculty = nullptr;
    QLineEdit* name = nullptr;
};

const QStringList kSaveBoxes = {"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"};

// The save's two boxes answered by keys typed ahead of them: "Igen" by I,
// the message by Return, whether they come while the question is coming up
// or at once at it, the program at rest or busy.
TEST_F(TypedAhead, KeysTypedAheadOfTheSavesBoxesReachThem)
{
    struct Case {
        const char* what;
        QStringList afterMentes; // typed with "Mentés" focused
        QStringList atQuestion; // typed once the question is active
        bool busy;
    };
    const Case cases[] = {
        {"Space, I, Return 15 ms apart", {"key", "--delay", "15", "space", "i", "Return"}, {}, false},
        {"Space, I, Return 30 ms apart", {"key", "--delay", "30", "space", "i", "Return"}, {}, false},
        {"Space, I, Return while busy", {"key", "--delay", "15", "space", "i", "Return"}, {}, true},
        {"Space, Alt+I, Return 15 ms apart", {"key", "--delay", "15", "space", "alt+i", "Return"}, {}, false},
        {"I and Return at once at the question", {"key", "space"}, {"key", "--delay", "0", "i", "Return"}, false},
        {"I and Return at once at the question, busy", {"key", "space"}, {"key", "--delay", "0", "i", "Return"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changeName();
        tabTo(faculty->cmdbutton(0));
        {
            BoxesAnsweredByTyping boxes(messages, c.atQuestion.isEmpty() ? std::function<void()>()
                                                                         : [&] { sendKeys(c.atQuestion, c.busy); });
            if (c.atQuestion.isEmpty())
                sendKeys(c.afterMentes, c.busy);
            else
                xKeys(c.afterMentes);
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
                << boxes.texts.join('|').toStdString();
            expectAllRead();
            QTest::qWait(300);
            EXPECT_EQ(boxes.texts, kSaveBoxes);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(faculty->cmdbutton(0)->isEnabled());
        EXPECT_EQ(storedName().toStdString(), name->text().toStdString());
    }
}

// A Return typed while the program reads the I that answers the save's
// question reaches the message that comes next, though the question's window
// is gone by the time the program takes the Return from the window system.
TEST_F(TypedAhead, AKeyTypedAsTheAnswerIsReadReachesTheNextBox)
{
    struct ReturnWithTheAnswer : QObject {
        bool typed = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!typed && event->type() == QEvent::KeyPress && widget && qobject_cast<QMessageBox*>(widget->window())
                && static_cast<QKeyEvent*>(event)->key() == Qt::Key_I) {
                typed = true;
                xKeys({"key", "Return"});
            }
            return false;
        }
    } returnWithTheAnswer;

    changeName();
    tabTo(faculty->cmdbutton(0));
    qApp->installEventFilter(&returnWithTheAnswer);
    {
        BoxesAnsweredByTyping boxes(messages, [] { xKeys({"key", "i"}); });
        xKeys({"key", "space"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
            << boxes.texts.join('|').toStdString();
        expectAllRead();
        EXPECT_TRUE(returnWithTheAnswer.typed);
        EXPECT_EQ(boxes.texts, kSaveBoxes);
    }
    qApp->removeEventFilter(&returnWithTheAnswer);
    EXPECT_FALSE(faculty->cmdbutton(0)->isEnabled());
    EXPECT_EQ(storedName().toStdString(), name->text().toStdString());
}

// A key the main window has a shortcut for, typed while the save's question
// is coming up, goes to the question, which has none for it: no menu opens
// over the program's box, and the Return after it takes the box's default.
TEST_F(TypedAhead, AShortcutTypedAheadOfABoxGoesToTheBox)
{
    changeName();
    tabTo(faculty->cmdbutton(0));
    {
        BoxesAnsweredByTyping boxes(messages, nullptr);
        xKeys({"key", "--delay", "15", "space", "alt+l", "Return"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 1 && !QApplication::activeModalWidget(); }, 10000))
            << boxes.texts.join('|').toStdString();
        expectAllRead();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(boxes.texts, kSaveBoxes.mid(0, 1));
    }
    EXPECT_TRUE(faculty->cmdbutton(0)->isEnabled());
}

// Keys typed in one burst with the Escape that refuses the close, while the
// program is busy: on the US international layout the dead keys compose
// with their letters in the head's name, Alt held through a composition
// types nothing and opens no menu, plain keys land as typed.
TEST_F(TypedAhead, KeysTypedWithAnAnswerAreComposedAsTyped)
{
    UsLayoutAtEnd usLayoutAtEnd;
    useKeyboardLayout({"us", "-variant", "intl"});
    struct Case {
        QStringList keys;
        const char* typed;
    };
    const Case cases[] = {
        {{"key", "a", "key", "dead_acute", "key", "e", "key", "b"}, "aéb"},
        {{"key", "dead_grave", "key", "a"}, "à"},
        {{"key", "a", "keydown", "alt", "key", "dead_acute", "key", "e", "keyup", "alt", "key", "b"}, "ab"},
        {{"key", "a", "key", "b", "key", "c"}, "abc"},
    };
    changeName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = name->text();
        {
            BoxesAnsweredByTyping boxes(messages, [&] { xKeysWhileBusy(QStringList{"key", "Escape"} + c.keys); });
            xKeys({"key", "Escape"});
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 1 && !QApplication::activeModalWidget(); }, 10000))
                << boxes.texts.join('|').toStdString();
            expectAllRead();
            EXPECT_EQ(boxes.texts.join('|').toStdString(), "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?");
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(name->hasFocus()) << focusedName();
        EXPECT_EQ(name->text().toStdString(), (before + QString::fromUtf8(c.typed)).toStdString());
    }
}

// A character composed after a Tab, the program busy while they come, lands
// in the box the Tab went to, as a plain letter does and as at rest.
TEST_F(TypedAhead, ACharacterComposedAfterATabLandsWhereTheTabWent)
{
    UsLayoutAtEnd usLayoutAtEnd;
    useKeyboardLayout({"us", "-variant", "intl"});
    QLineEdit* contact = faculty->tbx("a02g02", 3);
    QLineEdit* position = faculty->tbx("a02g02", 4);
    ASSERT_TRUE(contact && position);
    const QString contactName = contact->text();
    const QString contactPosition = position->text();
    ASSERT_FALSE(contactPosition.isEmpty());
    struct Case {
        QStringList keys;
        bool busy;
        const char* typed;
    };
    const Case cases[] = {
        {{"key", "Tab", "key", "dead_acute", "key", "e"}, true, "é"},
        {{"key", "Tab", "key", "e"}, true, "e"},
        {{"key", "Tab", "key", "dead_acute", "key", "e"}, false, "é"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.busy ? ", busy" : ", at rest"));
        position->setText(contactPosition);
        clickOn(main, contact);
        ASSERT_TRUE(QTest::qWaitFor([&] { return contact->hasFocus(); }, 5000)) << focusedName();
        xKeysHandled({"key", "End"}, Qt::Key_End);
        sendKeys(c.keys, c.busy);
        expectAllRead();
        EXPECT_EQ(contact->text().toStdString(), contactName.toStdString());
        EXPECT_EQ(position->text().toStdString(), c.typed);
        EXPECT_TRUE(position->hasFocus()) << focusedName();
    }
}

} // namespace

namespace {

const char* const kCloseQuestion = "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?";
const char* const kCheckClean = "Az ellenőrzés nem talált hibát.";

// Whether the window manager is held while the keys after a box's answer are
// typed: it focuses the window under the box only after them.
struct Manager {
    bool held;
    const char* what;
};
const Manager kManagers[] = {{true, "the window manager held"}, {false, "the window manager running"}};

// Keys typed 150 ms apart as the user's answer to a box and after it.
QStringList typedApart(const QStringList& keys) { return QStringList{"key", "--delay", "150"} + keys; }

} // namespace

// The sheet's close refused by Escape at its question, "y" and "z" typed
// right after: both land at the caret, wherever the pointer rests and however
// late the window manager focuses the sheet's window again.
TEST_F(TypedAhead, KeysTypedAfterARefusedCloseLandAtTheCaret)
{
    const QPoint overSheet = faculty->mapToGlobal(QPoint(8, 8));
    const std::pair<const char*, QPoint> pointers[] = {{"the pointer on the main window's title bar", titleBarOfMain()},
                                                       {"the pointer over the sheet", overSheet}};
    for (const Manager& manager : kManagers) {
        for (const auto& [where, point] : pointers) {
            SCOPED_TRACE(testing::Message() << manager.what << ", " << where);
            changeName();
            xPointerAt(point);
            const QString before = name->text();
            KeysTypedMeanwhile keys;
            {
                BoxesAnsweredByTyping boxes(messages, [&] { keys.type(typedApart({"Escape", "y", "z"}), manager.held); });
                xKeys({"key", "Escape"});
                ASSERT_TRUE(QTest::qWaitFor([&] { return keys.typed() && !QApplication::activeModalWidget(); }, 10000));
                expectAllRead();
                EXPECT_EQ(boxes.texts, QStringList{kCloseQuestion});
            }
            EXPECT_TRUE(name->hasFocus()) << focusedName();
            EXPECT_EQ(name->text().toStdString(), (before + "yz").toStdString());
        }
    }
}

// The save's question answered by I, Return typed right after it: the
// Return answers the message that follows.
TEST_F(TypedAhead, AReturnTypedAfterTheSavesAnswerAnswersTheNextBox)
{
    for (const Manager& manager : kManagers) {
        SCOPED_TRACE(manager.what);
        changeName();
        tabTo(faculty->cmdbutton(0));
        xPointerAt(titleBarOfMain());
        KeysTypedMeanwhile keys;
        {
            BoxesAnsweredByTyping boxes(messages, [&] { keys.type(typedApart({"i", "Return"}), manager.held); });
            xKeys({"key", "space"});
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
                << boxes.texts.join('|').toStdString();
            expectAllRead();
            EXPECT_EQ(boxes.texts, kSaveBoxes);
        }
        EXPECT_FALSE(faculty->cmdbutton(0)->isEnabled());
        EXPECT_EQ(storedName().toStdString(), name->text().toStdString());
    }
}

namespace {

// The training site, its header complete, opened from the register.
SheetWindow* openCompleteSite(MainWindow* main)
{
    if (!ExecuteSql(QString("UPDATE sta3kep SET %1 WHERE l_id = 3").arg(kUnitSheets[1].fill)))
        return nullptr;
    SheetWindow* site = openSheet(main, 3, "sta3kep");
    return site && site->cmdbutton(1)->text() == "Vizsgálat" ? site : nullptr;
}

// "Vizsgálat" clicked, and Return, Space, Return typed `delay` ms apart once
// its message is up, the window manager held while they are typed where
// `holdManager` says so: two checks, both messages answered by the keys.
void checkTwiceByKeys(ScriptedMessages& messages, const std::function<void()>& click, const char* delay, bool holdManager)
{
    KeysTypedMeanwhile keys;
    BoxesAnsweredByTyping boxes(messages, [&] {
        keys.type({"key", "--delay", delay, "Return", "space", "Return"}, holdManager);
    });
    click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.typed() && boxes.texts.size() == 2 && !QApplication::activeModalWidget(); },
                                10000))
        << boxes.texts.join('|').toStdString();
    expectAllRead();
    EXPECT_EQ(boxes.texts, QStringList({kCheckClean, kCheckClean}));
}

} // namespace

// The training site's check clicked, at its message Return, Space, Return:
// the Space presses "Vizsgálat" again and the second Return answers the
// second check's message; the focus stays on the button, the sheet as it was.
TEST_F(TypedAhead, ASpaceTypedAfterTheChecksAnswerChecksAgain)
{
    SheetWindow* site = openCompleteSite(main);
    ASSERT_NE(site, nullptr);
    QPushButton* check = site->cmdbutton(1);
    xPointerAt(titleBarOfMain());
    struct Case {
        bool held;
        const char* delay;
        const char* what;
    };
    const Case cases[] = {{true, "150", "150 ms apart, the window manager held"},
                          {false, "150", "150 ms apart, the window manager running"},
                          {false, "20", "20 ms apart, the window manager running"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        checkTwiceByKeys(messages, [&] { clickOn(main, check); }, c.delay, c.held);
        EXPECT_TRUE(check->hasFocus()) << focusedName();
        EXPECT_FALSE(site->cmdbutton(0)->isEnabled());
    }
}

// The training site saved by keys, the focus left in the filler's telephone
// box, then "Vizsgálat" clicked and Return, Space typed at its message: the
// click has put the focus on the button, and the Space presses it again,
// whenever the activation comes back after each box.
TEST_F(TypedAhead, AClickedButtonKeepsTheFocusThroughItsBox)
{
    SheetWindow* site = openCompleteSite(main);
    ASSERT_NE(site, nullptr);
    QLineEdit* phone = site->tbx("a03g03", 5);
    QPushButton* save = site->cmdbutton(0);
    QPushButton* check = site->cmdbutton(1);
    clickOn(main, phone);
    xKeysHandled({"key", "End", "key", "2"}, Qt::Key_2);
    const QString saved = phone->text();
    ASSERT_TRUE(save->isEnabled());
    tabTo(save);
    {
        BoxesAnsweredByTyping boxes(messages, nullptr);
        xKeys({"key", "--delay", "20", "space", "i", "Return", "Return"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
            << boxes.texts.join('|').toStdString();
        expectAllRead();
        EXPECT_EQ(boxes.texts, kSaveBoxes);
    }
    ASSERT_FALSE(save->isEnabled());
    checkTwiceByKeys(messages, [&] { xClickOn(check); }, "20", false);
    EXPECT_TRUE(check->hasFocus()) << focusedName();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(phone->text().toStdString(), saved.toStdString());
}

// "I" typed while the save's question is coming up waits for it. The Return
// typed once the question has the keyboard reaches the program in the same
// go as the question's activation, the program busy meanwhile: it goes after
// the I, never ahead of it. The I answers the question, the Return the
// message after it.
TEST_F(TypedAhead, AKeyTypedAsItsBoxIsActivatedGoesAfterTheKeysWaitingForIt)
{
    changeName();
    tabTo(faculty->cmdbutton(0));
    std::optional<HeldWindowManager> held(std::in_place);
    bool typed = false;
    QTimer comingUp;
    QObject::connect(&comingUp, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (typed || !box || !box->isVisible())
            return;
        typed = true;
        xKeys({"key", "i"});
        held.reset();
        bool boxHasKeyboard = false;
        for (int waited = 0; waited < 5000 && !boxHasKeyboard; waited += 10) {
            QThread::msleep(10);
            boxHasKeyboard = hasServerFocus(*box->windowHandle());
        }
        EXPECT_TRUE(boxHasKeyboard);
        xKeys({"key", "Return"});
    });
    comingUp.start(10);
    {
        BoxesAnsweredByTyping boxes(messages, nullptr);
        xKeys({"key", "space"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
            << boxes.texts.join('|').toStdString();
        expectAllRead();
        EXPECT_EQ(boxes.texts, kSaveBoxes);
    }
    EXPECT_TRUE(typed);
    EXPECT_FALSE(faculty->cmdbutton(0)->isEnabled());
}

// An input box of the program's own answered by Return, "y" and "z" typed
// right after it while the window manager is held: both land in the box the
// user works in, in the window under the input box.
TEST(KeyboardHandOver, KeysTypedAfterAnInputBoxLandInTheWindowUnderIt)
{
    QWidget window;
    window.setWindowTitle("Jegyzettömb");
    auto* typedInto = new QLineEdit(&window);
    window.resize(300, 80);
    window.show();
    ASSERT_TRUE(bringToFront(&window));
    typedInto->setFocus();
    xPointerAt(window.screen()->geometry().bottomRight());
    KeysTypedMeanwhile keys;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (input && input->isActiveWindow()) {
            answering.stop();
            keys.type(typedApart({"Return", "y", "z"}), true);
        }
    });
    answering.start(20);
    QtMessages own;
    const std::optional<QString> given = own.inputText("SMTP jelszó:", "Levél", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.typed(); }, 10000));
    expectAllRead();
    EXPECT_TRUE(given.has_value());
    EXPECT_TRUE(typedInto->hasFocus()) << focusedName();
    EXPECT_EQ(typedInto->text().toStdString(), "yz");
}
