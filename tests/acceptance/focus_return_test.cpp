// Another window in front and back is no leave and no entry of the control
// typed in: what was typed stays as typed, and the next key continues it.
#include "acceptance/managed_display.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "register/sheet_hierarchy.h"
#include "support/recording_status.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <span>

namespace {

// The ways the activation goes to another top-level window and comes back,
// and the click on the box's own title bar, whose frame holds the focus for
// a moment.
const char* const kWaysAway[] = {"another program", "a message box", "its own title bar"};

// A text box's own context menu, opened by the right button and closed by
// Escape.
const char* const kContextMenu[] = {"its context menu"};

// The ways the menu bar takes the keys and gives them back: Alt pressed and
// released, a menu opened by its access key, a menu opened by a click, each
// closed again by Escape; a menu command that shows a message, answered;
// Alt pressed, then another program in front and back.
const char* const kMenuWays[] = {"Alt alone", "Alt+A", "a click on Ablak", "Alt+E and a message",
                                 "Alt and another program"};

QMenu* shownMenu(MainWindow* main, const char* name)
{
    auto* menu = main->findChild<QMenu*>(name);
    EXPECT_TRUE(menu && QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) << name;
    return menu;
}

// Escape pressed until the menu bar has given the keys back.
void escapeTheMenuBar(MainWindow* main, int presses)
{
    for (int i = 0; i < presses; ++i) {
        press(Qt::Key_Escape);
        QTest::qWait(20);
    }
    ASSERT_FALSE(main->menuBar()->hasFocus()) << presses << " presses of Escape";
}

// Another program's window in front with the focus; back to the program as
// by the task bar, the other program closed only then: closed while it has
// the keys, the window manager would hand the activation on by itself as
// well, and under load its late hand-over can take it from the program again.
void anotherProgramInFrontAndBack(MainWindow* main)
{
    QWidget other;
    other.setWindowTitle("Jegyzettömb");
    auto* edit = new QLineEdit(&other);
    other.resize(300, 80);
    other.show();
    ASSERT_TRUE(bringToFront(&other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
    ASSERT_TRUE(bringToFront(main));
    other.close();
}

void throughTheMenuBar(MainWindow* main, ScriptedMessages& messages, const std::string& way)
{
    if (way == kMenuWays[0]) {
        pressWithAlt(main, Qt::Key_Alt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->menuBar()->hasFocus(); }, 5000)) << focusedName();
        escapeTheMenuBar(main, 1);
    } else if (way == kMenuWays[1]) {
        pressWithAlt(main, Qt::Key_A);
        shownMenu(main, "mnuAblakok");
        escapeTheMenuBar(main, 2);
    } else if (way == kMenuWays[2]) {
        QMenuBar* bar = main->menuBar();
        QMenu* menu = main->findChild<QMenu*>("mnuAblakok");
        clickAt(main, bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center()));
        shownMenu(main, "mnuAblakok");
        escapeTheMenuBar(main, 2);
    } else if (way == kMenuWays[4]) {
        pressWithAlt(main, Qt::Key_Alt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->menuBar()->hasFocus(); }, 5000)) << focusedName();
        anotherProgramInFrontAndBack(main);
    } else {
        messages.answer(MsgResult::No);
        showEachAsModalBox(messages);
        pressWithAlt(main, Qt::Key_E);
        shownMenu(main, "mnuEszkozok");
        type("b");
        shownMenu(main, "mnuBeall");
        const auto shown = messages.texts().size();
        type("t");
        EXPECT_TRUE(QTest::qWaitFor([&] { return messages.texts().size() > shown; }, 5000));
        messages.onShow = nullptr;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main && !QApplication::activePopupWidget(); }, 5000)) << way;
    QTest::qWait(50);
}

// Another program's window in front with the focus, then closed; or a real
// modal message box of the program, answered; or a click on the title bar
// of the window holding `box`.
void awayAndBack(MainWindow* main, ScriptedMessages& messages, QWidget* box, const std::string& way)
{
    if (std::find(std::begin(kMenuWays), std::end(kMenuWays), way) != std::end(kMenuWays)) {
        throughTheMenuBar(main, messages, way);
        return;
    }
    if (way == kContextMenu[0]) {
        const QPoint at = main->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        QTest::mouseClick(main->windowHandle(), Qt::RightButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
        QTest::qWait(50);
        return;
    }
    if (way == kWaysAway[2]) {
        QWidget* frame = box->parentWidget();
        while (frame && !qobject_cast<QMdiSubWindow*>(frame))
            frame = frame->parentWidget();
        ASSERT_NE(frame, nullptr);
        clickTitleBar(main, static_cast<QMdiSubWindow*>(frame), QStyle::SC_TitleBarLabel);
        QTest::qWait(50);
        return;
    }
    if (way == kWaysAway[0]) {
        anotherProgramInFrontAndBack(main);
    } else {
        showEachAsModalBox(messages);
        MsgBox(QStringLiteral("Figyelem"));
        messages.onShow = nullptr;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000)) << way;
    QTest::qWait(50);
}

// A box typed into, another window in front and back, and typed into once
// more: the box keeps the focus, its text untouched and nothing selected,
// and the keys continue it; boxes that derive from it are unchanged while
// the focus is away.
void expectTypingContinues(MainWindow* main, ScriptedMessages& messages, QLineEdit* box, const QString& first,
                           const QString& second, const std::function<QStringList()>& derived = {},
                           std::span<const char* const> ways = kWaysAway)
{
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        clickOn(main, box);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
        box->selectAll();
        press(Qt::Key_Delete);
        type(first);
        const QStringList before = derived ? derived() : QStringList();
        awayAndBack(main, messages, box, way);
        EXPECT_TRUE(box->hasFocus()) << focusedName();
        EXPECT_EQ(box->text().toStdString(), first.toStdString());
        EXPECT_EQ(box->selectedText().toStdString(), "");
        if (derived) {
            EXPECT_EQ(derived().join('|').toStdString(), before.join('|').toStdString());
        }
        type(second);
        EXPECT_EQ(box->text().toStdString(), (first + second).toStdString());
    }
}

// The faculty's header filled but for its head's name, so that a save
// asks for nothing more.
bool fillFacultyHeader()
{
    return ExecuteSql("UPDATE sta2kar SET a02g02c02 = 'dékán', a02g02c03 = '1234', a02g02c04 = 'Kovács Ede', "
                      "a02g02c05 = 'előadó', a02g02c06 = '5678' WHERE l_id = 2");
}

TEST_F(ManagedDisplay, HeaderBoxesKeepWhatWasTypedWhileAway)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(fillFacultyHeader());
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* group;
        int index;
    };
    for (const Case& c : {Case{1, "sta1int", "a01g02", 0}, Case{3, "sta3kep", "a03g02", 3}, Case{2, "sta2kar", "a02g02", 0}}) {
        SCOPED_TRACE(c.sheetTable);
        SheetWindow* sheet = openSheet(main, c.lapId, c.sheetTable);
        ASSERT_NE(sheet, nullptr);
        expectTypingContinues(main, messages, sheet->tbx(c.group, c.index), "Kiss ", "Ede");
    }
    expectTypingContinues(main, messages, main->findChild<SheetWindow*>("f_sta2kar")->tbx("a02g02", 0), "Kiss ", "Ede", {},
                          kContextMenu);
    auto* faculty = main->findChild<SheetWindow*>("f_sta2kar");
    messages.clear();
    clickOn(main, faculty->cmdbutton(0));
    EXPECT_TRUE(messages.texts().contains("Az adatlap mentése sikerült !")) << messages.texts().join('|').toStdString();
    EXPECT_EQ(sql::scalar("SELECT a02g02c01 FROM sta2kar WHERE l_id = 2").toString(), "Kiss Ede");
}

QStringList boxTexts(const RowEditorFrame* editor)
{
    QStringList texts;
    for (const auto& [index, box] : editor->tbxAdatok.elements())
        texts << box->text();
    return texts;
}

TEST_F(ManagedDisplay, RowEditorBoxesAndCellsKeepWhatWasTypedWhileAway)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
        int box;
    };
    for (const Case& c : {Case{4, "sta4tag", "a04t01", 0}, Case{5, "sta4tagokl", "a04t13", 0}, Case{3, "sta3kep", "a03t19", 2}}) {
        SCOPED_TRACE(c.table);
        auto* list = openTable<ListWindow>(c.lapId, c.sheetTable, c.table);
        ASSERT_NE(list, nullptr);
        RowEditorFrame* editor = openRowEditor(main, list);
        ASSERT_NE(editor, nullptr);
        expectTypingContinues(main, messages, editor->tbxAdatok(c.box), "1", "2", [editor] { return boxTexts(editor); });
    }
    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    ASSERT_NE(table, nullptr);
    expectTypingContinues(main, messages, table->cell(1, 1), "12", "3");
}

// Every cell's text, the computed ones too.
QStringList cellTexts(const TableWindow* table)
{
    QStringList texts;
    for (const auto& row : table->cellRows)
        for (const auto& [column, cell] : row.elements())
            texts << cell->text();
    return texts;
}

TEST_F(ManagedDisplay, TheMenuBarTakesTheKeysWithoutALeaveOfTheControlTypedIn)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(fillFacultyHeader());
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    expectTypingContinues(main, messages, faculty->tbx("a02g02", 0), "Kiss ", "Ede", {}, kMenuWays);
    messages.clear();
    clickOn(main, faculty->cmdbutton(0));
    EXPECT_TRUE(messages.texts().contains("Az adatlap mentése sikerült !")) << messages.texts().join('|').toStdString();
    EXPECT_EQ(sql::scalar("SELECT a02g02c01 FROM sta2kar WHERE l_id = 2").toString(), "Kiss Ede");

    auto* list = openTable<ListWindow>(5, "sta4tagokl", "a04t13");
    ASSERT_NE(list, nullptr);
    RowEditorFrame* editor = openRowEditor(main, list);
    ASSERT_NE(editor, nullptr);
    expectTypingContinues(main, messages, editor->tbxAdatok(0), "12", "3", [editor] { return boxTexts(editor); }, kMenuWays);

    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    ASSERT_NE(table, nullptr);
    expectTypingContinues(main, messages, table->cell(1, 1), "12", "3", [table] { return cellTexts(table); }, kMenuWays);
}

// With the menu bar holding the keys, a click on another box of the window
// moves the focus there: the box typed in is left, its text trimmed.
TEST_F(ManagedDisplay, AControlChosenWhileTheMenuBarHasTheKeysIsALeaveOfTheBoxTypedIn)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = faculty->tbx("a02g02", 0);
    QLineEdit* phone = faculty->tbx("a02g02", 2);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    name->selectAll();
    type("Kiss ");
    pressWithAlt(main, Qt::Key_Alt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->menuBar()->hasFocus(); }, 5000)) << focusedName();
    clickOn(main, phone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
    EXPECT_EQ(name->text().toStdString(), "Kiss");
}

// A box typed into, its sheet minimised by the frame's button and closed by
// the minimised frame's close button, the changes saved: the box's leave
// trimmed what it holds, as every other way out of it does, and left the
// status line as it was.
TEST_F(ManagedDisplay, ABoxLeftAsItsSheetMinimisesIsStoredTrimmed)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(fillFacultyHeader());
    ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET a03g02c02 = '9026', a03g02c04 = 'Rábaparti sétány', a03g02c05 = '14.', "
                           "a03g02c06 = '06(96)503-200', a03g03c01 = 'Dr. Szalontai Ildikó', a03g03c02 = 'igazgató', "
                           "a03g03c03 = '06(96)503-210', a03g03c04 = 'Kiss Anna', a03g03c05 = 'előadó', "
                           "a03g03c06 = '06(96)503-211' WHERE l_id = 3"));
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* group;
        int index;
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {Case{2, "sta2kar", "a02g02", 0, "Kiss ", "SELECT a02g02c01 FROM sta2kar WHERE l_id = 2"},
                          Case{3, "sta3kep", "a03g02", 3, "Győr ", "SELECT a03g02c03 FROM sta3kep WHERE l_id = 3"}}) {
        SCOPED_TRACE(c.sheetTable);
        QPointer<SheetWindow> sheet = openSheet(main, c.lapId, c.sheetTable);
        ASSERT_NE(sheet, nullptr);
        QLineEdit* box = sheet->tbx(c.group, c.index);
        clickOn(main, box);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
        box->selectAll();
        type(c.typed);
        QMdiSubWindow* frame = sheet->subWindow();
        {
            // The leave as the sheet hides changes nothing that shows.
            RecordingStatus status;
            leaveWindow(main, sheet, main->findChild<f_lajstrom*>("f_lajstrom"), kWaysLeft[1]);
            EXPECT_FALSE(status.texts.contains(QString())) << status.texts.join('|').toStdString();
        }
        messages.answer(MsgResult::Yes);
        clickTitleBar(main, frame, QStyle::SC_TitleBarCloseButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        EXPECT_EQ(sql::scalar(c.stored).toString(), QString(c.typed).trimmed());
    }
}

} // namespace

namespace {

// "Törlés" pressed by keys on a sheet without children; the activation
// has not come back to the program from the question's box when the sheet
// is deleted (a slow desktop), and the report comes as a real box: the
// reload's choice of "Megnyitás" stands, and Enter opens the sheet chosen.
TEST_F(ManagedDisplay, TheRegisterKeepsTheFocusItChoseAfterADeleteThroughRealBoxes)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    // The sheet without children, the last one, scrolled into view.
    reg->fxgLajstrom->scrollToBottom();
    QApplication::processEvents();
    clickAt(main, visibleRowPart(reg->fxgLajstrom, 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg->cmdTorles->isEnabled(); }, 5000)) << reg->cbxLap->listIndex();
    tabTo(reg->cmdTorles);
    QWidget elsewhere;
    elsewhere.resize(300, 80);
    messages.answer(MsgResult::Yes);
    messages.onShow = [&](const MessageRequest& request) {
        if (!elsewhere.isVisible()) {
            elsewhere.show();
            EXPECT_TRUE(bringToFront(&elsewhere));
        } else {
            elsewhere.close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
            showModalBox(request.text);
        }
    };
    press(Qt::Key_Space);
    messages.onShow = nullptr;
    ASSERT_TRUE(messages.texts().contains("A lap sikeresen törölve !")) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(reg->cmdMegnyitas->hasFocus()) << focusedName();
    press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->findChild<SheetWindow*>("f_sta1int") != nullptr; }, 5000));
}

// How each row and column heading of a table is drawn.
QStringList headingLooks(const TableWindow* table)
{
    QStringList looks;
    for (const ControlArray<QLabel>* headings : {&table->LeftCounter, &table->TopCounter})
        for (const auto& [index, heading] : headings->elements())
            looks << QString("%1:%2:%3").arg(index).arg(heading->font().bold()).arg(heading->palette().color(QPalette::WindowText).name());
    return looks;
}

TEST_F(ManagedDisplay, AMinimisedTableComesBackWithEveryHeadingAsItWas)
{
    ASSERT_NE(main, nullptr);
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* first = table->cell(1, 1);
    clickOn(main, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 5000));
    const QStringList looks = headingLooks(table);
    for (int cycle = 1; cycle <= 2; ++cycle) {
        goAwayAndBack(main, table, kWaysBack[0]);
        EXPECT_TRUE(first->hasFocus()) << cycle << ": " << focusedName();
        EXPECT_EQ(headingLooks(table).join(' ').toStdString(), looks.join(' ').toStdString()) << cycle;
    }
}

// The cell typed in, a save through real boxes, whose button the save
// disables: the focus is back in the cell with its headings emphasised, and
// so it is when the table comes back from behind its sheet by its title bar,
// after a minimise by its frame's buttons and from the "Ablak" menu. The
// button the toolkit passed the focus to on the way is no trap: Shift+Tab
// reaches it and it keeps the focus.
TEST_F(ManagedDisplay, ATableCellComesBackFromASaveWithItsHeadingsEmphasised)
{
    ASSERT_NE(main, nullptr);
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    auto* sheet = main->findChild<SheetWindow*>("f_sta3kep");
    QLineEdit* cell = table->cell(1, 1);
    clickOn(main, cell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000)) << focusedName();
    const auto headings = emphasisedHeadings(table);
    ASSERT_FALSE(headings.first.isEmpty());
    type("5");
    // Saved, without a look at the error list the checks offer.
    for (MsgResult answer : {MsgResult::Yes, MsgResult::Ok, MsgResult::No})
        messages.answer(answer);
    showEachAsModalBox(messages);
    QTest::mouseClick(table->cmdbutton(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !table->cmdbutton(0)->isEnabled() && !QApplication::activeModalWidget(); }, 5000))
        << messages.texts().join('|').toStdString();
    messages.onShow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
    QTest::qWait(50);
    for (const std::string way : {"saved", "its title bar", "its frame's buttons", "the window menu"}) {
        if (way == "its title bar" || way == "the window menu")
            leaveWindow(main, table, sheet, kWaysLeft[0]);
        if (way == "its title bar")
            clickTitleBar(main, table->subWindow(), QStyle::SC_TitleBarLabel);
        else if (way == "the window menu")
            chooseFromWindowMenu(main, table);
        else if (way == "its frame's buttons")
            goAwayAndBack(main, table, kWaysBack[0]);
        expectBackInFront(main, table, way);
        EXPECT_TRUE(cell->hasFocus()) << way << ": " << focusedName();
        EXPECT_EQ(emphasisedHeadings(table), headings) << way;
    }
    QPushButton* next = table->cmdbutton(1);
    for (int tabs = 0; tabs < 10 && !next->hasFocus(); ++tabs)
        press(Qt::Key_Backtab);
    QTest::qWait(50);
    EXPECT_TRUE(next->hasFocus()) << focusedName();
}

// A table opened from a sheet scrolled down to its button: the focus the
// button hands back while the table loads is no entry into the box typed in
// last, which the sheet does not scroll back to, whose text is not
// selected, and whose status the status line never shows.
TEST_F(ManagedDisplay, ATableButtonHandsTheFocusBackWithoutAnEntry)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openSheet(main, 3, "sta3kep");
    ASSERT_NE(sheet, nullptr);
    QLineEdit* town = sheet->tbx("a03g02", 3);
    clickOn(main, town);
    ASSERT_TRUE(QTest::qWaitFor([&] { return town->hasFocus(); }, 5000));
    type("Pécs");
    sheet->subWindow()->resize(sheet->subWindow()->width(), 260);
    QApplication::processEvents();
    QScrollBar* scroll = sheet->scrVertical;
    ASSERT_TRUE(scroll->isVisible());
    QPushButton* button = sheet->tableButton("a03t15");
    const auto shows = [](QWidget* control) {
        return QApplication::widgetAt(control->mapToGlobal(control->rect().center())) == control;
    };
    for (int value = 0; value <= scroll->maximum() && !(shows(button) && !shows(town)); value += scroll->singleStep()) {
        scroll->setValue(value);
        QApplication::processEvents();
    }
    ASSERT_TRUE(shows(button) && !shows(town));
    const int scrolled = scroll->value();
    RecordingStatus status;
    clickOn(main, button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->findChild<TableWindow*>("f_a03t15") != nullptr; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(scroll->value(), scrolled);
    EXPECT_EQ(town->selectedText().toStdString(), "");
    QStringList shown = status.texts;
    shown.removeAll(QString());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().endsWith("' betöltése folyamatban...")) << shown.join('|').toStdString();
}

// The division sheet's "Tagozat" box, which had the focus and a new choice,
// is locked as the sheet comes back from the register, where a
// division-graduates sheet was hung under it, and a real box tells that the
// stored division is back: back on the sheet as `way` says, a control of it
// has the focus and a typed key reaches that control.
void expectFocusAfterTheLock(MainWindow* main, ScriptedMessages& messages, const std::string& way)
{
    ASSERT_EQ(DeleteSTA(5, 4, "STA4TAGokl"), DeleteOutcome::Deleted);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    reg->Load_fxgLajstrom();
    SheetWindow* division = openSheet(main, 4, "sta4tag");
    ASSERT_NE(division, nullptr);
    ChoiceBox* unit = division->cbx("a04g02", 0);
    ASSERT_TRUE(unit->isEnabled());
    const auto focusUnit = [&] {
        clickOn(main, unit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return unit->hasFocus(); }, 5000)) << focusedName();
        if (unit->view()->isVisible())
            press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible() && unit->hasFocus(); }, 5000));
    };
    focusUnit();
    const int stored = unit->listIndex();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    focusUnit();
    ASSERT_NE(unit->listIndex(), stored);

    clickTitleBar(main, reg->subWindow(), QStyle::SC_TitleBarLabel);
    expectBackInFront(main, reg, "the register");
    reg->InsertSTA("STA4TAGokl", CurrentInstitutionID, 4, 3);
    ASSERT_TRUE(messages.texts().contains("A lap beszúrása sikerült !")) << messages.texts().join('|').toStdString();
    messages.clear();
    showEachAsModalBox(messages);
    RecordingStatus status;
    if (way == "the window menu")
        chooseFromWindowMenu(main, division);
    else
        clickTitleBar(main, division->subWindow(), QStyle::SC_TitleBarLabel);
    expectBackInFront(main, division, way);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty() && !QApplication::activeModalWidget(); }, 5000));
    messages.onShow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
    QTest::qWait(50);
    EXPECT_FALSE(unit->isEnabled());
    EXPECT_EQ(unit->listIndex(), stored);
    EXPECT_FALSE(status.last().contains("a04g02c01")) << status.texts.join('|').toStdString();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && division->isAncestorOf(focused) && focused->isEnabled()) << focusedName();
    EventCounter keys(QEvent::KeyPress);
    focused->installEventFilter(&keys);
    type("7");
    EXPECT_EQ(keys.count, 1) << focusedName();
}

TEST_F(ManagedDisplay, ADivisionSheetLockedWhileBehindComesBackByItsTitleBarWithAControlFocused)
{
    ASSERT_NE(main, nullptr);
    expectFocusAfterTheLock(main, messages, "a click on its title bar");
}

TEST_F(ManagedDisplay, ADivisionSheetLockedWhileBehindComesBackFromTheWindowMenuWithAControlFocused)
{
    ASSERT_NE(main, nullptr);
    expectFocusAfterTheLock(main, messages, "the window menu");
}

} // namespace
