// What a choice box already holds, chosen again, changes nothing; a list the
// program drops open after a message is the focused box's own; the way back
// gives a box the selection its text had; a refused leave is no leave; a row
// editor's box whose list opens on arrival opens it on an arrival only.
#include "acceptance/managed_display.h"
#include "editors/pair_editor.h"
#include "platform/qt_messages.h"
#include "support/keyboard.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <map>

namespace {

// Every text the sheet's header shows, a line each.
std::string headerShown(const SheetWindow* sheet)
{
    std::map<QString, QString> shown;
    for (const QLineEdit* box : sheet->findChildren<QLineEdit*>())
        if (box->objectName().startsWith("tbx_"))
            shown[box->objectName()] = box->text();
    for (const ChoiceBox* box : sheet->findChildren<ChoiceBox*>())
        shown[box->objectName()] = box->currentText();
    QString lines;
    for (const auto& [name, text] : shown)
        lines += name + ": " + text + '\n';
    return lines.toStdString();
}

// The shortest text that only the box's entry `row` begins with.
QString uniquePrefix(const ChoiceBox* box, int row)
{
    const QString text = box->itemText(row);
    for (int length = 1; length <= text.size(); ++length) {
        int matches = 0;
        for (int other = 0; other < box->count(); ++other)
            matches += box->itemText(other).startsWith(text.left(length), Qt::CaseInsensitive) ? 1 : 0;
        if (matches == 1)
            return text.left(length);
    }
    return text;
}

// Escape on the window, its question answered "Nem": it closes unsaved.
template <class Window>
void closeUnsaved(ScriptedMessages& messages, const QPointer<Window>& window)
{
    messages.answer(MsgResult::No);
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
}

// Down and Up, or Up and Down at the list's end: browsed away and back.
void browseAwayAndBack(const ChoiceBox* box)
{
    const bool last = box->listIndex() + 1 >= box->count();
    press(last ? Qt::Key_Up : Qt::Key_Down);
    press(last ? Qt::Key_Down : Qt::Key_Up);
}

void openByF4(ChoiceBox* box)
{
    press(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 5000));
    ASSERT_EQ(box->view()->currentIndex().row(), box->listIndex());
}

// The ways a user comes back to the entry the box holds and takes it: by
// Enter, or from the list F4 opens, by Tab or a click. Typing back needs an
// editable box.
const char* const kWaysToTakeAgain[] = {"Enter",           "Down, Up, Enter",   "F4, Enter",
                                        "Down, Up, F4, a click", "Down, Up, F4, Tab", "typed back, F4, Tab"};

void takeAgain(ChoiceBox* box, const std::string& way)
{
    const int held = box->listIndex();
    if (way.starts_with("Down, Up"))
        browseAwayAndBack(box);
    if (way.starts_with("typed back"))
        type(uniquePrefix(box, held));
    ASSERT_EQ(box->listIndex(), held);
    if (way.find("F4") != std::string::npos)
        openByF4(box);
    if (way.ends_with("Enter"))
        press(Qt::Key_Return);
    else if (way.ends_with("Tab"))
        press(Qt::Key_Tab);
    else
        clickEntry(box, held);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 5000));
}

// A stored sheet walked by Enter, or its unit taken again from its list: the
// header keeps every field as stored, "Mentés" stays disabled, and the close
// asks nothing.
TEST_F(ManagedDisplay, ChoosingAgainTheUnitTheHeaderHoldsChangesNothing)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[0], "elnök") && storePosition(kHeads[1], "dékán"));
    for (const UnitSheet& s : kUnitSheets) {
        ASSERT_TRUE(freeUnitSheet(s));
        const int32_t stored = storedUnitId(s);
        for (const std::string way : kWaysToTakeAgain) {
            SCOPED_TRACE(std::string(s.sheetTable) + ", " + way);
            QPointer<SheetWindow> sheet = openSheet(main, s.lapId, s.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* unit = sheet->cbx(s.group, 0);
            if (way.starts_with("typed back") && !unit->lineEdit()) {
                sheet->closeWindow();
                continue;
            }
            focusUnitBox(main, unit);
            const std::string before = headerShown(sheet);
            takeAgain(unit, way);
            QTest::qWait(50);
            EXPECT_EQ(headerShown(sheet), before);
            expectOneUnit(sheet, s, stored);
            EXPECT_FALSE(sheet->cmdbutton(0)->isEnabled());
            messages.clear();
            press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        }
    }
}

// Each stored sheet walked by Enter from its unit box on past its header
// fields: every field keeps what it shows, "Mentés" stays disabled, so the
// walk passes it by, and neither the walk nor the close asks anything.
TEST_F(ManagedDisplay, AStoredSheetWalkedByEnterChangesNothing)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[0], "elnök") && storePosition(kHeads[1], "megbizott dékán"));
    for (const UnitSheet& s : kUnitSheets) {
        SCOPED_TRACE(s.sheetTable);
        ASSERT_TRUE(freeUnitSheet(s));
        QPointer<SheetWindow> sheet = openSheet(main, s.lapId, s.sheetTable);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* unit = sheet->cbx(s.group, 0);
        focusUnitBox(main, unit);
        const std::string before = headerShown(sheet);
        QStringList walked;
        messages.clear();
        for (int presses = 0; presses < 30 && !sheet->cmdbutton(1)->hasFocus(); ++presses) {
            press(Qt::Key_Return);
            QTest::qWait(20);
            walked << QString::fromStdString(focusedName());
        }
        EXPECT_TRUE(sheet->cmdbutton(1)->hasFocus()) << walked.join(' ').toStdString();
        EXPECT_EQ(headerShown(sheet), before);
        EXPECT_FALSE(walked.contains("cmdbutton(0)")) << walked.join(' ').toStdString();
        EXPECT_FALSE(sheet->cmdbutton(0)->isEnabled());
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    }
}

// The position the box holds, browsed away and back or typed back, then
// clicked in the list F4 opens: no commit moves the focus on to the head's
// telephone.
TEST_F(ManagedDisplay, ThePositionTakenAgainFromItsListCommitsNothing)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.completed)));
        for (const char* way : {"Down, Up", "typed back"}) {
            SCOPED_TRACE(std::string(head.sheetTable) + ", " + way);
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* position = sheet->cbx(head.group, 1);
            focusUnitBox(main, position);
            takeAgain(position, std::string(way) + ", F4, a click");
            QTest::qWait(50);
            EXPECT_TRUE(position->hasFocus()) << focusedName();
            EXPECT_EQ(position->currentText().toStdString(), head.completed);
            ASSERT_NO_FATAL_FAILURE(closeUnsaved(messages, sheet));
        }
    }
}

// The program's own message boxes, each answered by its key once it is the
// active window: "Igen" by its access key, any other by Enter. As each box
// closes another window has the activation for a moment, as a desktop slow
// to hand it back gives it: the program goes on with its window inactive.
class OwnBoxesAnsweredByKeys : public QtMessages {
public:
    OwnBoxesAnsweredByKeys(ScriptedMessages& afterwards, MainWindow* main) : afterwards_(afterwards), main_(main)
    {
        setMessages(this);
        elsewhere_.setWindowTitle("Jegyzettömb");
        elsewhere_.resize(300, 80);
        QObject::connect(&answering_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered_ || !box->isActiveWindow())
                return;
            answered_ = box;
            texts << box->text();
            const bool question = box->button(QMessageBox::Yes) != nullptr;
            QTest::sendKeyEvent(QTest::Click, box->windowHandle(), question ? Qt::Key_I : Qt::Key_Return,
                                question ? QStringLiteral("i") : QString(), Qt::NoModifier);
        });
        answering_.start(20);
    }
    ~OwnBoxesAnsweredByKeys() override { setMessages(&afterwards_); }

    MsgResult show(const MessageRequest& request) override
    {
        const MsgResult answer = QtMessages::show(request);
        elsewhere_.show();
        EXPECT_TRUE(bringToFront(&elsewhere_));
        QTimer::singleShot(100, &elsewhere_, [this] {
            elsewhere_.hide();
            bringToFront(main_);
        });
        return answer;
    }

    QStringList texts;

private:
    ScriptedMessages& afterwards_;
    QPointer<MainWindow> main_;
    QWidget elsewhere_;
    QTimer answering_;
    QPointer<QMessageBox> answered_;
};

// Ways the register comes forward over the sheet, and the sheet back.
void bringRegisterForward(MainWindow* main, const std::string& way)
{
    if (way == "Ctrl+L")
        ctrlKeyWhereTheKeysGo(main, Qt::Key_L);
    else if (way == "Ctrl+Tab")
        ctrlKeyWhereTheKeysGo(main, Qt::Key_Tab);
    else
        chooseByKeysFromWindowMenu(main, windowMenuNumber(main, main->findChild<f_lajstrom*>("f_lajstrom")));
}

void bringBack(MainWindow* main, ChildWindow* window, const std::string& way)
{
    if (way == "Ablak")
        chooseByKeysFromWindowMenu(main, windowMenuNumber(main, window));
    else
        ctrlKeyWhereTheKeysGo(main, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == window->subWindow(); }, 5000));
}

bool registerInFront(MainWindow* main)
{
    return main->mdiArea()->activeSubWindow() == main->findChild<f_lajstrom*>("f_lajstrom")->subWindow();
}

// The faculty's head without a position, a telephone typed, "Mentés" and
// "Igen": the message that asks for the position is answered, and the
// position's list drops open in the focused box, whose field the status line
// names. The register brought forward closes it, a letter typed there stays
// out of the sheet, and the way back lands in the box; Alt+E reaches its
// menu at once.
TEST_F(ManagedDisplay, AListTheProgramDropsOpenIsTheFocusedBoxsOwn)
{
    ASSERT_NE(main, nullptr);
    const HeadOfSheet& head = kHeads[1];
    for (const std::string way : {"Ctrl+L", "Ctrl+Tab", "Ablak", "Alt+E"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(storePosition(head, QString()));
        QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* position = sheet->cbx(head.group, 1);
        QLineEdit* phone = sheet->tbx(head.group, 2);
        clickOn(main, phone);
        ASSERT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
        press(Qt::Key_End);
        type("9");
        const QString fieldStatus = QStringLiteral("Mező : a02g02c02 (Választólista szabad szöveggel)");
        {
            OwnBoxesAnsweredByKeys boxes(messages, main);
            clickOn(main, sheet->cmdbutton(0));
            // Two boxes, each followed by the activation going elsewhere and
            // back: a manager busy with parallel runs takes seconds for each.
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && position->view()->isVisible(); }, 20000))
                << boxes.texts.join('|').toStdString() << ", active: "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
            EXPECT_EQ(QApplication::activeWindow(), main);
            EXPECT_EQ(boxes.texts.value(1).toStdString(), head.refusal);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->statusPanel(1)->text() == fieldStatus; }, 2000))
            << main->statusPanel(1)->text().toStdString();
        EXPECT_EQ(focusHolder(QApplication::focusWidget()), position) << focusedName();
        if (way == "Alt+E") {
            pressWithAltInList(Qt::Key_E);
            auto* tools = main->findChild<QMenu*>("mnuEszkozok");
            EXPECT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }, 5000));
            press(Qt::Key_Escape);
            press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, 5000));
        } else {
            bringRegisterForward(main, way);
            ASSERT_TRUE(QTest::qWaitFor([&] { return registerInFront(main); }, 5000));
            EXPECT_FALSE(position->view()->isVisible());
            type("f");
            EXPECT_EQ(position->currentText(), "");
            bringBack(main, sheet, way);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return position->hasFocus(); }, 5000)) << focusedName();
        EXPECT_FALSE(position->view()->isVisible());
        ASSERT_NO_FATAL_FAILURE(closeUnsaved(messages, sheet));
    }
}

// A position box entered by Tab (its list opens over its selected text),
// also with its list closed again by Escape, and the faculty box with its
// text selected by Home and Shift+End: away to the register and back, the
// text is selected as it was, and a letter typed replaces it.
TEST_F(ManagedDisplay, TheWayBackGivesAChoiceBoxTheSelectionItsTextHad)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[1], "megbizott rektor") && storePosition(kHeads[0], "megbizott rektor"));
    struct Case {
        const HeadOfSheet& head;
        const char* way;
    };
    for (const Case& c : {Case{kHeads[0], "Tab"}, Case{kHeads[1], "Tab"}, Case{kHeads[1], "Tab, Escape"},
                          Case{kHeads[1], "Home, Shift+End"}}) {
        const std::string way = c.way;
        if (way == "Home, Shift+End") {
            ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
        }
        SCOPED_TRACE(std::string(c.head.sheetTable) + ", " + way);
        QPointer<SheetWindow> sheet = openSheet(main, c.head.lapId, c.head.sheetTable);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* box = nullptr;
        if (way == "Home, Shift+End") {
            box = sheet->cbx("a02g01", 0);
            ASSERT_TRUE(box->isEnabled()) << "freed of the sheets below it";
            focusUnitBox(main, box);
            press(Qt::Key_Home);
            press(Qt::Key_End, QString(), Qt::ShiftModifier);
        } else {
            box = tabIntoPosition(main, sheet, c.head);
            ASSERT_TRUE(box->view()->isVisible());
            if (way == "Tab, Escape") {
                press(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 5000));
            }
        }
        const QString text = box->currentText();
        ASSERT_EQ(box->lineEdit()->selectedText(), text);
        ctrlKeyWhereTheKeysGo(main, Qt::Key_L);
        ASSERT_TRUE(QTest::qWaitFor([&] { return registerInFront(main); }, 5000));
        bringBack(main, sheet, "Ctrl+Tab");
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
        EXPECT_EQ(box->lineEdit()->selectedText(), text);
        type("q");
        EXPECT_FALSE(box->currentText().startsWith(text)) << box->currentText().toStdString();
        ASSERT_NO_FATAL_FAILURE(closeUnsaved(messages, sheet));
    }
}

// The position box left with its text selected, then clicked into: the
// caret the click put stands as the list the arrival opened closes again,
// which is no entry of the box.
TEST_F(ManagedDisplay, TheOpenListsClosingGivesNoSelectionBack)
{
    ASSERT_NE(main, nullptr);
    const HeadOfSheet& head = kHeads[1];
    ASSERT_TRUE(storePosition(head, "megbizott rektor"));
    QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = tabIntoPosition(main, sheet, head);
    ASSERT_TRUE(position->view()->isVisible());
    QLineEdit* phone = sheet->tbx(head.group, 2);
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
    ASSERT_TRUE(position->lineEdit()->hasSelectedText());
    press(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();

    clickOn(main, position->lineEdit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible() && position->hasFocus(); }, 5000));
    EXPECT_EQ(position->lineEdit()->selectedText(), "");
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
}

// A position typed over, its list closed: the first Tab is refused, and the
// status line still names the box's field.
TEST_F(ManagedDisplay, ARefusedLeaveKeepsTheStatusLine)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        SCOPED_TRACE(head.sheetTable);
        ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.completed)));
        QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* position = sheet->cbx(head.group, 1);
        focusUnitBox(main, position);
        const QString fieldStatus = main->statusPanel(1)->text();
        ASSERT_TRUE(fieldStatus.startsWith(QStringLiteral("Mező : "))) << fieldStatus.toStdString();
        type("Kovacs titkar");
        press(Qt::Key_Tab);
        EXPECT_TRUE(position->hasFocus()) << focusedName();
        EXPECT_EQ(main->statusPanel(1)->text(), fieldStatus);
        ASSERT_NO_FATAL_FAILURE(closeUnsaved(messages, sheet));
    }
}

// The student editor's type and language boxes, of a pair's both rows, open
// their lists as the focus arrives by Tab while they show their starting
// values. Closed by Escape, the register brought forward and the editor
// back: the list stays closed and the box has the focus.
TEST_F(ManagedDisplay, ARowEditorsBoxOpensItsListOnAnArrivalOnly)
{
    ASSERT_NE(main, nullptr);
    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t01");
    ASSERT_NE(list, nullptr);
    QPointer<PairEditor> editor = qobject_cast<PairEditor*>(openRowEditor(main, list));
    ASSERT_NE(editor, nullptr);
    clickOn(main, editor->optSorpar(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->optSorpar(1)->isChecked(); }, 5000));
    for (const char* name : {"cbxKepzesTipus(0)", "cbxNyelv(0)", "cbxKepzesTipus(1)", "cbxNyelv(1)"}) {
        auto* box = editor->findChild<ChoiceBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        // The list opens as the focus arrives, so the box shows as entered once it is open.
        for (int tabs = 0; tabs < 40 && !box->view()->isVisible(); ++tabs)
            press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 5000)) << focusedName();
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible() && box->hasFocus(); }, 5000));
        for (const std::string way : {"Ctrl+L", "Ablak"}) {
            SCOPED_TRACE(std::string(name) + ", " + way);
            bringRegisterForward(main, way);
            ASSERT_TRUE(QTest::qWaitFor([&] { return registerInFront(main); }, 5000));
            bringBack(main, editor, way);
            QTest::qWait(100);
            EXPECT_FALSE(box->view()->isVisible());
            EXPECT_TRUE(box->hasFocus()) << focusedName();
        }
    }
    ASSERT_NO_FATAL_FAILURE(closeUnsaved(messages, editor));
    list->closeWindow();
}

} // namespace
