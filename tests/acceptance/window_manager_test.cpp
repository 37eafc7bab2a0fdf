#include "acceptance/managed_display.h"
#include "editors/pair_editor.h"
#include "lists/list_grid.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "support/keyboard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

#include <string>

namespace {

// Each row and each column of the grid is either whole in view or reachable
// through a scroll bar shown beside it.
void expectEveryCellReachable(ListGridView* grid, const std::string& step)
{
    const QRect visible = grid->viewport()->visibleRegion().boundingRect();
    const auto barShown = [](const QScrollBar* bar) { return bar->isVisible() && bar->maximum() > 0; };
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const int top = grid->rowViewportPosition(r);
        const bool inView = grid->rowHeight(r) > 0 && top >= visible.top() && top + grid->rowHeight(r) <= visible.bottom() + 1;
        EXPECT_TRUE(inView || barShown(grid->verticalScrollBar()))
            << step << ": row " << r << " \"" << model->index(r, 1).data().toString().toStdString()
            << "\" is out of view, height " << grid->rowHeight(r);
    }
    for (int c = 0; c < model->columnCount(); ++c) {
        const int left = grid->columnViewportPosition(c);
        const bool inView = grid->columnWidth(c) > 0 && left >= visible.left() && left + grid->columnWidth(c) <= visible.right() + 1;
        EXPECT_TRUE(inView || barShown(grid->horizontalScrollBar())) << step << ": column " << c << " is out of view";
    }
}

// Rows added one after another in the editor, then one deleted: the list
// shows the total row and every data row after each change.
TEST_F(ManagedDisplay, AListShowsEveryRowAfterEachAddAndDelete)
{
    ASSERT_NE(main, nullptr);
    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t10");
    ASSERT_NE(list, nullptr);
    ListGridView* grid = list->fxgMain;
    expectEveryCellReachable(grid, "opened");

    const QStringList languages{"angol", "német", "arab"};
    for (int added = 1; added <= int(languages.size()); ++added) {
        QTest::mouseClick(list->cmdbutton(0), Qt::LeftButton);
        QPointer<QWidget> editor = main->findChild<QWidget*>("f_a04t10_seged");
        ASSERT_NE(editor, nullptr);
        auto* language = editor->findChild<ChoiceBox*>("cbxNyelv");
        ASSERT_NE(language, nullptr);
        language->setFocus();
        language->setListIndex(language->findText(languages[added - 1]));
        auto* learners = editor->findChild<QLineEdit*>("tbxAdatok(0)");
        ASSERT_NE(learners, nullptr);
        learners->setFocus();
        QTest::keyClicks(learners, "12");
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdbutton(0)"), Qt::LeftButton);
        ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }, 5000));
        ASSERT_EQ(grid->model()->rowCount(), 1 + added);
        EXPECT_EQ(grid->model()->index(added, 1).data().toString(), languages[added - 1]);
        QApplication::processEvents();
        expectEveryCellReachable(grid, "after add " + std::to_string(added));
    }

    messages.answer(MsgResult::Yes);
    QTest::mouseClick(list->cmdbutton(1), Qt::LeftButton);
    ASSERT_EQ(grid->model()->rowCount(), int(languages.size()));
    QApplication::processEvents();
    expectEveryCellReachable(grid, "after a delete");
}

// Clicks where no control is (an empty part of the sheet, its title bar) move
// no focus: the position box keeps its list closed and its typed text, and
// nothing is chosen.
TEST_F(ManagedDisplay, ClicksBesideAPositionBoxLeaveItsListClosed)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openFacultyWithoutPosition(main);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = typeUnlistedPosition(main, sheet);
    QPushButton* save = sheet->cmdbutton(0);
    ASSERT_TRUE(save->isEnabled()) << "the text typed is a change of the sheet";

    QMdiSubWindow* frame = sheet->subWindow();
    const QPoint empty = sheet->mapToGlobal(QPoint(sheet->width() - 8, sheet->height() - 8));
    ASSERT_EQ(QApplication::widgetAt(empty)->focusPolicy(), Qt::NoFocus);
    const struct {
        const char* click;
        QPoint at;
        bool twice;
    } clicks[] = {
        {"a click on an empty part", empty, false},
        {"a double click on an empty part", empty, true},
        {"a click on the title bar", titleBarPoint(frame, QStyle::SC_TitleBarLabel), false},
    };
    for (const auto& c : clicks) {
        clickAt(main, c.at, c.twice);
        EXPECT_FALSE(position->view()->isVisible()) << c.click;
        EXPECT_EQ(position->currentText(), "dekan") << c.click;
        EXPECT_TRUE(save->isEnabled()) << c.click;
        EXPECT_TRUE(position->hasFocus()) << c.click;
    }
}

// A window the user comes back to has the focus where it was left: the
// position box keeps it with its list closed and its text, and nothing is
// chosen.
TEST_F(ManagedDisplay, ASheetComesBackWithTheFocusInItsPositionBox)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openFacultyWithoutPosition(main);
    ASSERT_NE(sheet, nullptr);
    placeBesideRegister(main, sheet);
    ChoiceBox* position = typeUnlistedPosition(main, sheet);
    for (const char* way : kWaysBack) {
        goAwayAndBack(main, sheet, way);
        expectPositionBoxKept(sheet, position, way);
    }
}

// The current cell of a grid table stays current: what is typed next lands in it.
TEST_F(ManagedDisplay, AGridTableComesBackWithItsCurrentCell)
{
    ASSERT_NE(main, nullptr);
    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    ASSERT_NE(table, nullptr);
    placeBesideRegister(main, table);
    QLineEdit* current = table->cell(1, 1);
    QLineEdit* next = table->cell(1, 2);
    ASSERT_TRUE(current && next && current->isEnabled());
    clickAt(main, current->mapToGlobal(current->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return current->hasFocus(); }, 5000));
    for (const char* way : kWaysBack) {
        goAwayAndBack(main, table, way);
        EXPECT_EQ(table->activeCell(), current) << way;
    }
    current->selectAll();
    const QString nextText = next->text();
    type("7");
    EXPECT_EQ(current->text(), "7");
    EXPECT_EQ(next->text(), nextText);
}

// Tab, Shift+Tab and a click bring the focus into the empty position box
// from a control beside it: its list opens each time, and the click chooses
// nothing.
TEST_F(ManagedDisplay, APositionListOpensWhenTheFocusComesFromAnotherControl)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openFacultyWithoutPosition(main);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = sheet->cbx("a02g02", 1);
    QLineEdit* name = sheet->tbx("a02g02", 0);
    QLineEdit* phone = sheet->tbx("a02g02", 2);
    const struct {
        const char* way;
        QLineEdit* from;
        Qt::Key key; // none: a click into the box
        Qt::KeyboardModifiers modifiers;
    } ways[] = {
        {"Tab", name, Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", phone, Qt::Key_Backtab, Qt::ShiftModifier},
        {"a click", phone, Qt::Key_unknown, Qt::NoModifier},
    };
    for (const auto& w : ways) {
        clickAt(main, w.from->mapToGlobal(w.from->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.from->hasFocus(); }, 5000)) << w.way;
        if (w.key == Qt::Key_unknown)
            clickAt(main, position->lineEdit()->mapToGlobal(position->lineEdit()->rect().center()));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::activeWindow()->windowHandle(), w.key, QString(), w.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000)) << w.way;
        press(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000)) << w.way;
        EXPECT_EQ(position->currentText(), "") << w.way;
        EXPECT_FALSE(sheet->cmdbutton(0)->isEnabled()) << w.way;
    }
}

// A list of many columns opened beside a sheet comes up in its own size; a
// row added and the window minimised and restored, every row and every
// column can still be reached.
TEST_F(ManagedDisplay, AListKeepsEveryCellReachableAfterAnAddAndARestore)
{
    ASSERT_NE(main, nullptr);
    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t01");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->subWindow()->isMaximized());
    const int rows = list->fxgMain->model()->rowCount();

    QTest::mouseClick(list->cmdbutton(0), Qt::LeftButton);
    QPointer<PairEditor> editor = main->findChild<PairEditor*>("f_a04t01_seged");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->subWindow()->isMaximized());
    editor->cbxName(0)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(editor->cbxName(0), "jo");
    QTest::keyClick(editor->cbxName(0), Qt::Key_Return);
    editor->tbxAdatok(0)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(editor->tbxAdatok(0), "10");
    QTest::keyClick(editor->tbxAdatok(0), Qt::Key_Tab);
    QTest::mouseClick(editor->cmdbutton(0), Qt::LeftButton);
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor; }, 5000));
    ASSERT_EQ(list->fxgMain->model()->rowCount(), rows + 1);
    // The save selected the new row in the grid and left the focus there.
    EXPECT_TRUE(list->fxgMain->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();

    QMdiSubWindow* frame = list->subWindow();
    frame->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMinimized(); }, 5000));
    frame->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isMinimized() && list->fxgMain->isVisible(); }, 5000));
    QApplication::processEvents();
    expectEveryCellReachable(list->fxgMain, "added, minimised and restored");
    EXPECT_TRUE(list->fxgMain->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    for (int round = 1; round <= 3; ++round) {
        goAwayAndBack(main, list, kWaysBack[0]);
        EXPECT_TRUE(list->fxgMain->hasFocus()) << "restored by its button, round " << round << ": "
                                               << QApplication::focusWidget()->objectName().toStdString();
    }
}

// The table brought back by its sheet's button has the focus on its current
// cell, whose headings alone are emphasised: what is typed lands there.
TEST_F(ManagedDisplay, ATableBroughtBackByItsSheetsButtonTypesIntoItsCurrentCell)
{
    ASSERT_NE(main, nullptr);
    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    ASSERT_NE(table, nullptr);
    auto* sheet = main->findChild<SheetWindow*>("f_sta3kep");
    sheet->subWindow()->move(0, 0);
    // Below the sheet's caption, the frame's buttons in view.
    table->subWindow()->setGeometry(0, 60, std::min(table->subWindow()->width(), main->mdiArea()->viewport()->width()),
                                    table->subWindow()->height());
    QLineEdit* current = table->cell(1, 1);
    QLineEdit* next = table->cell(1, 2);
    ASSERT_TRUE(current && next && current->isEnabled());
    const QString nextText = next->text();
    const struct {
        const char* way;
        const char* typed;
    } ways[] = {{kWaysLeft[0], "7"}, {kWaysLeft[1], "8"}};
    for (const auto& w : ways) {
        clickAt(main, current->mapToGlobal(current->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return current->hasFocus(); }, 5000)) << w.way;
        const auto headings = emphasisedHeadings(table);
        ASSERT_EQ(headings.first.size() + headings.second.size(), 2) << w.way;
        leaveWindow(main, table, sheet, w.way);
        QTest::mouseClick(sheet->tableButton("a03t15"), Qt::LeftButton);
        expectBackInFront(main, table, w.way);
        ASSERT_EQ(table->activeCell(), current) << w.way;
        EXPECT_EQ(emphasisedHeadings(table), headings) << w.way;
        type(w.typed);
        press(Qt::Key_Tab);
        EXPECT_EQ(current->text(), w.typed) << w.way;
        EXPECT_EQ(next->text(), nextText) << w.way;
        ASSERT_TRUE(table->cmdbutton.at(0)->isEnabled()) << w.way;
        messages.clear();
        // Saved, without a look at the error list the checks offer.
        for (MsgResult answer : {MsgResult::Yes, MsgResult::Ok, MsgResult::No})
            messages.answer(answer);
        QTest::mouseClick(table->cmdbutton.at(0), Qt::LeftButton);
        EXPECT_TRUE(messages.texts().contains("Az adattábla mentése sikerült !")) << w.way;
        EXPECT_EQ(sql::scalar("SELECT o02 FROM a03t15 WHERE l_id = 3 AND s_id = 1").toString(), w.typed) << w.way;
        EXPECT_EQ(sql::scalar("SELECT o03 FROM a03t15 WHERE l_id = 3 AND s_id = 1").toInt(), nextText.toInt()) << w.way;
    }
}

// The register's open command on the open faculty sheet brings it back with
// the focus in the position box it was left in: no list opens, nothing is
// chosen or changed.
TEST_F(ManagedDisplay, ASheetBroughtBackByTheRegisterKeepsItsPositionBox)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openFacultyWithoutPosition(main);
    ASSERT_NE(sheet, nullptr);
    placeBesideRegister(main, sheet);
    ChoiceBox* position = typeUnlistedPosition(main, sheet);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    for (const char* way : kWaysLeft) {
        leaveWindow(main, sheet, reg, way);
        messages.clear();
        reg->LoadSTA(2, "sta2kar", 1);
        EXPECT_EQ(messages.texts(), QStringList{"Ez a tipusú adatlap már nyitva van !"}) << way;
        expectBackInFront(main, sheet, way);
        expectPositionBoxKept(sheet, position, way);
    }
}

// Ctrl+L brings the register back with the focus on its grid: Down moves
// its current row.
TEST_F(ManagedDisplay, TheRegisterBroughtBackByCtrlLHasItsGridFocused)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    SheetWindow* sheet = openFacultyWithoutPosition(main);
    ASSERT_NE(sheet, nullptr);
    placeBesideRegister(main, sheet);
    QTableView* grid = reg->fxgLajstrom;
    for (const char* way : kWaysLeft) {
        // A click on a row chooses its sheet and moves on to the open
        // command; Tab comes back to the grid.
        clickAt(main, visibleRowPart(grid, 1));
        for (int tabs = 0; tabs < 20 && !grid->hasFocus(); ++tabs)
            press(Qt::Key_Tab);
        ASSERT_TRUE(grid->hasFocus()) << way;
        const int row = grid->currentIndex().row();
        leaveWindow(main, reg, sheet, way);
        QTest::sendKeyEvent(QTest::Click, main->windowHandle(), Qt::Key_L, QString(), Qt::ControlModifier);
        expectBackInFront(main, reg, way);
        EXPECT_TRUE(grid->hasFocus()) << way;
        press(Qt::Key_Down);
        EXPECT_EQ(grid->currentIndex().row(), row + 1) << way;
    }
}

// A minimised table chosen from the window menu's list comes back restored,
// its current cell focused.
TEST_F(ManagedDisplay, TheWindowMenuRestoresAMinimisedWindow)
{
    ASSERT_NE(main, nullptr);
    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    ASSERT_NE(table, nullptr);
    QLineEdit* current = table->cell(1, 1);
    clickAt(main, current->mapToGlobal(current->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return current->hasFocus(); }, 5000));
    leaveWindow(main, table, nullptr, kWaysLeft[1]);

    chooseFromWindowMenu(main, table);
    EXPECT_TRUE(current->hasFocus());
}

// The window menu's maximise entry, as the toolkit names it.
bool offersMaximise(QMdiSubWindow* frame)
{
    const QString maximise = QCoreApplication::translate("QMdiSubWindow", "Ma&ximize");
    for (const QAction* action : frame->systemMenu()->actions())
        if (action->text() == maximise && action->isVisible() && action->isEnabled())
            return true;
    return false;
}

// No child window can be maximised: its frame shows no maximise button, its
// window menu has no such entry, and a double click on its title bar leaves
// it as it is.
TEST_F(ManagedDisplay, NoChildWindowCanBeMaximised)
{
    ASSERT_NE(main, nullptr);
    ASSERT_NE(openTable<TableWindow>(3, "sta3kep", "a03t15"), nullptr);
    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t01");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->cmdbutton(0), Qt::LeftButton);
    for (const char* command : {"mnuSzerkezet", "mnuMegj", "mnuNevjegy"})
        main->menuAction(command)->trigger();
    QApplication::processEvents();

    const QStringList windows{"f_lajstrom", "f_sta3kep", "f_a03t15", "f_sta4tag", "f_a04t01",
                              "f_a04t01_seged", "fa_szerkezet", "megj", "nevjegy"};
    for (const QString& name : windows) {
        auto* child = main->findChild<ChildWindow*>(name);
        ASSERT_TRUE(child && child->subWindow()) << name.toStdString();
        QMdiSubWindow* frame = child->subWindow();
        main->mdiArea()->setActiveSubWindow(frame);
        frame->move(0, 0);
        QApplication::processEvents();
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << name.toStdString();
        EXPECT_FALSE(offersMaximise(frame)) << name.toStdString();
        clickTitleBar(main, frame, QStyle::SC_TitleBarLabel, true);
        QTest::qWait(50);
        EXPECT_FALSE(frame->isMaximized()) << name.toStdString();
    }
}

} // namespace

namespace {

// The error list is sized by the user: its frame has a minimise button but
// no maximise button, and a drag on its corner resizes it; made smaller than
// its content, it shows its scroll bars.
TEST_F(ManagedDisplay, TheErrorListTakesTheSizeTheUserDrags)
{
    ASSERT_NE(main, nullptr);
    main->menuAction("mnuHibalista")->trigger();
    auto* list = main->findChild<ChildWindow*>("hibalista");
    ASSERT_TRUE(list && list->subWindow());
    QMdiSubWindow* frame = list->subWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    frame->move(0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    const QSize before = frame->size();
    QWindow* handle = main->windowHandle();
    const QPoint corner = main->mapFromGlobal(frame->mapToGlobal(QPoint(frame->width() - 2, frame->height() - 2)));
    const QPoint dragged = corner - QPoint(before.width() / 3, before.height() / 3);
    QTest::mouseMove(handle, corner);
    QTest::mousePress(handle, Qt::LeftButton, {}, corner);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(handle, corner + (dragged - corner) * step / 4);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, dragged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->size() == before - QSize(before.width() / 3, before.height() / 3); }, 5000))
        << frame->width() << " x " << frame->height() << " from " << before.width() << " x " << before.height();
    EXPECT_TRUE(list->wheelScrollBar(Qt::Vertical)->isVisible());
    EXPECT_TRUE(list->wheelScrollBar(Qt::Horizontal)->isVisible());
}

// The window manager's hints a top-level window asks for: its functions and
// its decorations.
std::pair<unsigned, unsigned> motifHints(const QWidget* window)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window->winId()), "_MOTIF_WM_HINTS"});
    EXPECT_TRUE(xprop.waitForFinished(10000));
    // _MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, ...
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput());
    const QStringList fields = output.section('=', 1).split(',');
    EXPECT_GE(fields.size(), 3) << output.toStdString();
    if (fields.size() < 3)
        return {};
    return {fields[1].trimmed().toUInt(nullptr, 16), fields[2].trimmed().toUInt(nullptr, 16)};
}

// The package window and the mail window are dialogs: neither asks the
// window manager for a minimise or a maximise button or function.
TEST_F(ManagedDisplay, ThePackageAndMailWindowsCannotBeMinimisedOrMaximised)
{
    ASSERT_NE(main, nullptr);
    constexpr unsigned kMinimise = 0x08, kMaximise = 0x10;                 // functions
    constexpr unsigned kMinimiseButton = 0x20, kMaximiseButton = 0x40;     // decorations
    for (const auto& [command, name] : {std::pair{"mnuCsomagFelad", "koztesfelad"}, std::pair{"mnuemil", "emilezz"}}) {
        main->menuAction(command)->trigger();
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name) && top->isVisible())
                window = top;
        ASSERT_NE(window, nullptr) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
        const auto [functions, decorations] = motifHints(window);
        EXPECT_EQ(functions & (kMinimise | kMaximise), 0u) << name << std::hex << " functions 0x" << functions;
        EXPECT_EQ(decorations & (kMinimiseButton | kMaximiseButton), 0u) << name << std::hex << " decorations 0x" << decorations;
        delete window;
    }
}

} // namespace
