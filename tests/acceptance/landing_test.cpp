// The user lands where they came from: the sheet's button of a table after
// its close and after coming back to the sheet, the error list they asked
// for in front, the window they opened it from after its close.
#include "acceptance/managed_display.h"
#include "errorlist/hibalista.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "support/keyboard.h"
#include "support/recording_status.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

#include <utility>

namespace {

bool isActive(MainWindow* main, ChildWindow* window)
{
    return QApplication::activeWindow() == main && main->mdiArea()->activeSubWindow() == window->subWindow();
}

// The sheet active again, with the focus on `control`, once the window
// manager has handed the activation back.
void expectLandedOn(MainWindow* main, ChildWindow* window, QWidget* control)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return isActive(main, window) && control->hasFocus(); }, 5000))
        << "active: " << (main->mdiArea()->activeSubWindow() ? main->mdiArea()->activeSubWindow()->widget()->objectName().toStdString() : "none")
        << ", focus: " << focusedName();
    QTest::qWait(50);
}

// Closed, and gone before the next window of its name opens.
void closeAndWait(ChildWindow* window)
{
    QPointer<ChildWindow> alive(window);
    window->closeWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000)) << window->objectName().toStdString();
}

QString selectedTextOf(const SheetWindow* sheet)
{
    QString selected;
    for (const QLineEdit* box : sheet->findChildren<QLineEdit*>())
        selected += box->selectedText();
    return selected;
}

// A digit typed into the first cell of the table, Escape, and the question
// answered by its key with `answer`: the sheet the table was opened from is
// active with the focus on the table's button, which opens the table again.
TEST_F(ManagedDisplay, ATableClosedByEscapeLandsOnItsSheetsButtonWhateverTheAnswer)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
        MsgResult answer;
    };
    for (const Case& c : {Case{3, "sta3kep", "a03t15", MsgResult::No}, Case{4, "sta4tag", "a04t08", MsgResult::No},
                          Case{3, "sta3kep", "a03t15", MsgResult::Yes}}) {
        SCOPED_TRACE(std::string(c.table) + (c.answer == MsgResult::No ? " Nem" : " Igen"));
        QPointer<TableWindow> table = openTable<TableWindow>(c.lapId, c.sheetTable, c.table);
        ASSERT_NE(table, nullptr);
        auto* sheet = main->findChild<SheetWindow*>(QString("f_") + c.sheetTable);
        placeBelowCaptionOf(table, sheet);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }, 5000));
        type("5");
        messages.clear();
        messages.answer(c.answer);
        messages.answer(MsgResult::No);
        {
            SlowDesktop desktop(messages, main);
            press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return table.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        }
        QPushButton* button = sheet->tableButton(c.table);
        expectLandedOn(main, sheet, button);
        press(Qt::Key_Space);
        table = main->findChild<TableWindow*>(QString("f_") + c.table);
        ASSERT_TRUE(table && QTest::qWaitForWindowExposed(table->window()));
        messages.answer(MsgResult::No);
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table.isNull(); }, 5000));
        closeAndWait(sheet);
    }
}

// Tab to a table's button and Space, then back to the sheet by Ctrl+Tab or
// from the "Ablak" menu by keys: the focus is on the button left, no box's
// text is selected, and Space brings the table forward again; nothing of the
// sheet changed.
TEST_F(ManagedDisplay, BackOnASheetAfterOpeningATableTheFocusIsOnItsButton)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
    };
    for (const Case& c : {Case{3, "sta3kep", "a03t15"}, Case{4, "sta4tag", "a04t12"}}) {
        for (const char* way : {"Ctrl+Tab", "the window menu"}) {
            SCOPED_TRACE(std::string(c.table) + " " + way);
            SheetWindow* sheet = openSheet(main, c.lapId, c.sheetTable);
            ASSERT_NE(sheet, nullptr);
            QPushButton* button = sheet->tableButton(c.table);
            tabTo(button);
            press(Qt::Key_Space);
            QPointer<TableWindow> table = main->findChild<TableWindow*>(QString("f_") + c.table);
            ASSERT_TRUE(table && QTest::qWaitForWindowExposed(table->window()));
            placeBelowCaptionOf(table, sheet);
            ASSERT_TRUE(QTest::qWaitFor([&] { return isActive(main, table); }, 5000));
            if (std::string(way) == "Ctrl+Tab") {
                for (int presses = 0; presses < 3 && !isActive(main, sheet); ++presses)
                    ctrlTab(main);
            } else {
                chooseByKeysFromWindowMenu(main, windowMenuNumber(main, sheet));
            }
            expectLandedOn(main, sheet, button);
            EXPECT_EQ(selectedTextOf(sheet).toStdString(), "");
            press(Qt::Key_Space);
            EXPECT_TRUE(QTest::qWaitFor([&] { return isActive(main, table); }, 5000)) << focusedName();
            EXPECT_FALSE(sheet->cmdbutton(0)->isEnabled());
            closeAndWait(table);
            closeAndWait(sheet);
            ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        }
    }
}

// A division sheet whose header is locked (it has its graduates sheet)
// opens with a control of its own focused, and Tab stays within it.
TEST_F(ManagedDisplay, ALockedSheetOpensWithAControlFocusedAndTabStaysInIt)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openSheet(main, 4, "sta4tag");
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(sheet->cbx("a04g02", 0)->isEnabled());
    QTest::qWait(50);
    for (int tabs = 0; tabs <= 3; ++tabs) {
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && sheet->isAncestorOf(focused)) << tabs << " tabs: " << focusedName();
        press(Qt::Key_Tab);
    }
}

// A new faculty sheet and a new training-site sheet, opened from the
// register, show the status of their focused unit box.
TEST_F(ManagedDisplay, ANewSheetOpensWithTheStatusOfItsFocusedBox)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        const char* sheetType;
        int32_t parent;
        int32_t parentsParent;
        const char* status;
    };
    for (const Case& c : {Case{"STA3KEP", 2, 1, "Mező : a03g02c01 (Választólista)"},
                          Case{"STA2KAR", 1, 0, "Mező : a02g01c01 (Választólista)"}}) {
        SCOPED_TRACE(c.sheetType);
        const int32_t lapId = InsertSTA(c.sheetType, CurrentInstitutionID, c.parent, c.parentsParent);
        ASSERT_GT(lapId, 0);
        auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
        reg->Load_fxgLajstrom();
        RecordingStatus status;
        reg->LoadSTA(lapId, c.sheetType, c.parent);
        auto* sheet = main->findChild<SheetWindow*>("f_" + QString(c.sheetType).toLower());
        ASSERT_TRUE(sheet && QTest::qWaitForWindowExposed(sheet));
        QTest::qWait(50);
        const ChoiceBox* unit = sheet->cbx(QString(c.status).mid(7, 6), 0);
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && (focused == unit || unit->isAncestorOf(focused))) << focusedName();
        EXPECT_EQ(status.last().toStdString(), c.status) << status.texts.join('|').toStdString();
        closeAndWait(sheet);
    }
}

} // namespace

namespace {

// A figure the shipped rules refuse typed into a table's cell, the table
// closed by Escape, its save and the look at the error list answered Yes,
// each box by its key: the error list is the active window, in front, with
// its grid focused.
// The figure goes into the first cell of `row` that takes one among the
// columns `first` to `last` (by index).
hibalista* errorListAfterTheClose(MainWindow* main, ScriptedMessages& messages, TableWindow* table, int row, int first,
                                  int last)
{
    QPointer<TableWindow> window = table;
    EXPECT_NE(window, nullptr);
    if (!window)
        return nullptr;
    QLineEdit* cell = nullptr;
    for (int column = first; column <= last && !(cell && cell->isEnabled()); ++column)
        cell = window->cell(row, column);
    EXPECT_TRUE(cell && cell->isEnabled());
    if (!cell)
        return nullptr;
    clickOn(main, cell);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000)) << focusedName();
    cell->selectAll();
    type("9");
    messages.clear();
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::Yes);
    {
        SlowDesktop desktop(messages, main);
        press(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 10000)) << messages.texts().join('|').toStdString();
    }
    EXPECT_TRUE(messages.texts().contains("Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"))
        << messages.texts().join('|').toStdString();
    auto* list = main->findChild<hibalista*>("hibalista");
    EXPECT_NE(list, nullptr);
    return list;
}

void expectErrorListInFront(MainWindow* main, hibalista* list)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return isActive(main, list) && list->hiblist->hasFocus(); }, 5000))
        << "focus: " << focusedName();
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), list->subWindow());
}

TEST_F(ManagedDisplay, TheErrorListAskedForAtATablesCloseIsInFront)
{
    ASSERT_NE(main, nullptr);
    auto* list = errorListAfterTheClose(main, messages, openSiteTable(), 2, 0, 11);
    ASSERT_NE(list, nullptr);
    expectErrorListInFront(main, list);
}

// The error list a table's close opened, closed by "Bezár": the sheet the
// table belonged to is active, with the focus on the table's button. Opened
// from the sheet's "Vizsgálat" and closed, it gives the sheet back with
// "Vizsgálat" focused.
TEST_F(ManagedDisplay, TheErrorListClosedGivesTheSheetBackWithItsFocus)
{
    ASSERT_NE(main, nullptr);
    QPointer<hibalista> list = errorListAfterTheClose(main, messages, openSiteTable(), 2, 0, 11);
    ASSERT_NE(list, nullptr);
    chooseByKeysFromWindowMenu(main, windowMenuNumber(main, list));
    expectErrorListInFront(main, list);
    clickOn(main, list->bezar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }, 5000));
    auto* sheet = main->findChild<SheetWindow*>("f_sta3kep");
    expectLandedOn(main, sheet, sheet->tableButton("a03t15"));

    QPushButton* check = sheet->cmdbutton(1);
    tabTo(check);
    messages.clear();
    messages.answer(MsgResult::Yes);
    {
        SlowDesktop desktop(messages, main);
        press(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->findChild<hibalista*>("hibalista") != nullptr; }, 10000))
            << messages.texts().join('|').toStdString();
    }
    list = main->findChild<hibalista*>("hibalista");
    expectErrorListInFront(main, list);
    clickOn(main, list->bezar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }, 5000));
    expectLandedOn(main, sheet, check);
}

// The training site saved while the program is inactive, as a window
// manager slow to hand the activation back leaves it: "Mentés", disabled
// under the focus, passes it on to "Vizsgálat" unseen. "Vizsgálat" clicked
// before the activation is back puts the focus there by the user's choice:
// once the program is active again, after the check's message too, the
// focus is on the button, not back in the box typed in.
TEST_F(ManagedDisplay, AButtonClickedWhileTheProgramIsInactiveKeepsTheFocus)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql(QString("UPDATE sta3kep SET %1 WHERE l_id = 3").arg(kUnitSheets[1].fill)));
    SheetWindow* site = openSheet(main, 3, "sta3kep");
    ASSERT_NE(site, nullptr);
    QLineEdit* phone = site->tbx("a03g03", 5);
    QPushButton* save = site->cmdbutton(0);
    QPushButton* check = site->cmdbutton(1);
    ASSERT_EQ(check->text(), "Vizsgálat");
    clickOn(main, phone);
    press(Qt::Key_End);
    press(Qt::Key_2, "2");
    tabTo(save);
    QWidget elsewhere;
    elsewhere.setWindowTitle("Jegyzettömb");
    elsewhere.resize(300, 80);
    elsewhere.show();
    ASSERT_TRUE(bringToFront(&elsewhere));
    messages.clear();
    messages.answer(MsgResult::Yes);
    QTest::keyClick(save, Qt::Key_Space);
    ASSERT_FALSE(save->isEnabled()) << messages.texts().join('|').toStdString();
    clickOn(main, check);
    EXPECT_EQ(messages.texts(), QStringList({"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !",
                                             "Az ellenőrzés nem talált hibát."}));
    elsewhere.close();
    ASSERT_TRUE(bringToFront(main));
    expectLandedOn(main, site, check);
}

// The first and the last x of the pixels within `cell` that are not its
// background: where the text drawn in it begins and ends.
std::pair<int, int> inkWithin(const QImage& drawn, const QRect& cell)
{
    const QRgb background = drawn.pixel(cell.left() + 1, cell.top() + 1);
    int first = -1;
    int last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (drawn.pixel(x, y) != background) {
                first = first < 0 ? x : first;
                last = x;
            }
    return {first, last};
}

// The training site's unit list open: in every entry the texts of two shown
// columns stand at least a character's width apart, so that they read as
// two and neither runs into the other.
TEST_F(ManagedDisplay, TheSiteListShowsEachColumnsTextApartFromTheNext)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openSheet(main, 3, "sta3kep");
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* sites = sheet->cbx("a03g02", 0);
    sites->showPopup();
    QAbstractItemView* list = sites->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    const QImage drawn = list->viewport()->grab().toImage();
    const int apart = list->fontMetrics().averageCharWidth();
    for (int row = 0; row < sites->count(); ++row) {
        int lastInk = -1;
        for (int column = 0; column < sites->columnCount(); ++column) {
            const QRect cell = list->visualRect(list->model()->index(row, column));
            if (cell.width() <= 0)
                continue;
            const auto [first, last] = inkWithin(drawn, cell);
            if (first < 0)
                continue;
            if (lastInk >= 0) {
                EXPECT_GE(first - lastInk - 1, apart) << "row " << row << ", column " << column;
            }
            lastInk = last;
        }
    }
    sites->hidePopup();
}

} // namespace
