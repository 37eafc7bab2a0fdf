/*
 * Helpers for acceptance tests of the Qt MDI program. A fixture seeds one sheet of each level,
 * starts the program and stops it. Free functions drive the program with synthetic mouse and key
 * events sent to native window handles, and with real X input from xdotool and setxkbmap. Before
 * each title-bar click they check by hit test that the part is still under the pointer. SQL
 * helpers read and write the sheet rows, and several classes swap the active message sink with
 * setMessages, answer the boxes it raises, and restore the previous sink when they are destroyed.
 */
#include "acceptance/managed_display.h"

#include "core/unit_id.h"
#include "platform/database.h"
#include "platform/own_dialog.h"
#include "register/sheet_hierarchy.h"
#include "support/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <map>
#include <set>

namespace {
// Passed to InsertSheetOfEachLevel when the fixture seeds its data.
constexpr int32_t kInstitution = 1010000;
} // namespace

// The sink is installed before seeding and start-up so their messages are captured. The sink is
// cleared afterwards, so a test sees only the messages its own steps raise.
ManagedDisplay::ManagedDisplay()
{
    setMessages(&messages);
    EXPECT_TRUE(InsertSheetOfEachLevel(kInstitution));
    main = StartActiveProgram(folder.path(), &messages);
    messages.clear();
}

ManagedDisplay::~ManagedDisplay() { StopProgram(main); }

// Returns null when the table does not open, and then skips placement. Otherwise the table sits 60
// px below the sheet f_sta3kep, so both windows keep a clickable strip.
TableWindow* ManagedDisplay::openSiteTable()
{
    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    if (table)
        placeBelowCaptionOf(table, main->findChild<SheetWindow*>("f_sta3kep"));
    return table;
}

// Loads sheet lapId with lapId - 1 as its parent, then presses its button for the table. With
// byKeys, focus is tabbed onto the button and Space is pressed; otherwise the mouse clicks it.
// Returns null if the button is missing (a failure is recorded) or if the table window is never
// exposed.
TableWindow* openByButton(MainWindow* main, int32_t lapId, const QString& sheetTable, const QString& table, bool byKeys)
{
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(lapId, sheetTable, lapId - 1);
    auto* sheet = main->findChild<SheetWindow*>("f_" + sheetTable);
    QPushButton* button = sheet ? sheet->tableButton(table) : nullptr;
    EXPECT_NE(button, nullptr);
    if (!button)
        return nullptr;
    if (byKeys) {
        tabTo(button);
        press(Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    auto* window = main->findChild<TableWindow*>("f_" + table);
    return window && QTest::qWaitForWindowExposed(window->window()) ? window : nullptr;
}

namespace {

// Copies the frame's current flags and state so that hit tests and sub-control rects match what
// the style paints. The rect covers only the title-bar strip: the full frame width, and
// PM_TitleBarHeight tall.
QStyleOptionTitleBar titleBarOption(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = frame->windowState();
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    return option;
}

// The pixels a hand's last moves pass over before a click, left of it.
constexpr int kApproach = 4;

// The point and the approach before it are on the part, and no other
// window covers them.
bool onPart(QMdiSubWindow* frame, QStyle::SubControl part, QPoint global)
{
    const QStyleOptionTitleBar option = titleBarOption(frame);
    // Checks kApproach + 1 points up to the target. For a target at (100, 10) they are x = 96…100.
    // Each point must resolve to the frame itself, so a covering window or child fails the test.
    for (int dx = kApproach; dx >= 0; --dx) {
        const QPoint at = global - QPoint(dx, 0);
        if (QApplication::widgetAt(at) != frame
            || frame->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, frame->mapFromGlobal(at), frame) != part)
            return false;
    }
    return true;
}

} // namespace

// The style reports the rect in frame coordinates. Only its top-left is mapped to global
// coordinates, and the size is kept.
QRect titleBarRect(QMdiSubWindow* frame, QStyle::SubControl part)
{
    const QStyleOptionTitleBar option = titleBarOption(frame);
    const QRect local = frame->style()->subControlRect(QStyle::CC_TitleBar, &option, part, frame);
    return QRect(frame->mapToGlobal(local.topLeft()), local.size());
}

QPoint titleBarPoint(QMdiSubWindow* frame, QStyle::SubControl part)
{
    const QRect rect = titleBarRect(frame, part);
    // A button's middle first; the caption from its left, where its text begins.
    if (part != QStyle::SC_TitleBarLabel && onPart(frame, part, rect.center()))
        return rect.center();
    // Starts kApproach + 2 px in, so the approach pixels also fall inside the rect, and steps 4
    // px. For a left edge of 10 the candidates are x = 16, 20, 24… up to right - 2.
    for (int x = rect.left() + kApproach + 2; x < rect.right() - 2; x += 4) {
        const QPoint at(x, rect.center().y());
        if (onPart(frame, part, at))
            return at;
    }
    // The failure is not fatal and the centre is returned, so the caller still runs and its own
    // assertion shows what went wrong.
    ADD_FAILURE() << "title bar part " << part << " of " << frame->widget()->objectName().toStdString() << " shows nowhere";
    return rect.center();
}

void clickTitleBar(MainWindow* main, QMdiSubWindow* frame, QStyle::SubControl part, bool twice)
{
    // Events go to the main window's native handle in main-window coordinates, because the frame
    // is a child widget inside it.
    const QPoint global = titleBarPoint(frame, part);
    QWindow* handle = main->windowHandle();
    const QPoint at = main->mapFromGlobal(global);
    // Moves one pixel at a time across the approach, the way a hand arrives, so hover state is set
    // before the click.
    for (int dx = kApproach; dx > 0; --dx)
        QTest::mouseMove(handle, at - QPoint(dx, 0));
    QTest::mouseMove(handle, at);
    // Checked again after the moves: a layout change since titleBarPoint would otherwise make the
    // click land on a different part.
    ASSERT_TRUE(onPart(frame, part, global)) << "the title bar moved under the pointer";
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
}

// A shorter, two-step approach. No hit test is done, so the caller must know the point is
// uncovered.
void clickAt(QWidget* window, QPoint global, bool twice)
{
    QWindow* handle = window->windowHandle();
    const QPoint at = window->mapFromGlobal(global);
    QTest::mouseMove(handle, at - QPoint(2, 0));
    QTest::mouseMove(handle, at);
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
}

void tabTo(QWidget* target)
{
    // Stops after 40 Tabs. The fatal assertion returns only from this helper, so callers go on
    // even when focus never arrives.
    for (int tabs = 0; tabs < 40 && !target->hasFocus(); ++tabs)
        press(Qt::Key_Tab);
    ASSERT_TRUE(target->hasFocus()) << target->objectName().toStdString() << " never takes the focus";
}

// Sends the Alt press, then a key click whose text is the lowercased key (Qt::Key_A gives "a"),
// then the Alt release with no modifier. Passing Qt::Key_Alt itself sends only a bare Alt tap.
void pressWithAlt(MainWindow* main, Qt::Key key)
{
    QWindow* handle = main->windowHandle();
    QTest::sendKeyEvent(QTest::Press, handle, Qt::Key_Alt, QString(), Qt::AltModifier);
    if (key != Qt::Key_Alt)
        QTest::sendKeyEvent(QTest::Click, handle, key, QString(QChar(key).toLower()), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, handle, Qt::Key_Alt, QString(), Qt::NoModifier);
}

void clickOn(MainWindow* main, QWidget* control) { clickAt(main, control->mapToGlobal(control->rect().center())); }

// Puts the register at the top right and the window at the top left. The window's width is capped
// at the viewport width minus 240: with a 1000 px viewport, a 900 px window becomes 760.
// processEvents applies the moves before callers read the geometry.
void placeBesideRegister(MainWindow* main, ChildWindow* window)
{
    const int area = main->mdiArea()->viewport()->width();
    QMdiSubWindow* reg = main->findChild<f_lajstrom*>("f_lajstrom")->subWindow();
    reg->move(area - reg->width(), 0);
    QMdiSubWindow* frame = window->subWindow();
    frame->setGeometry(0, 0, std::min(frame->width(), area - 240), frame->height());
    QApplication::processEvents();
}

// Returns null when the sheet is not found or never exposed; otherwise it is placed beside the
// register.
SheetWindow* openSheet(MainWindow* main, int32_t lapId, const QString& sheetTable)
{
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(lapId, sheetTable, lapId - 1);
    auto* sheet = main->findChild<SheetWindow*>("f_" + sheetTable);
    if (!sheet || !QTest::qWaitForWindowExposed(sheet))
        return nullptr;
    placeBesideRegister(main, sheet);
    return sheet;
}

void placeBelowCaptionOf(ChildWindow* window, ChildWindow* above)
{
    above->subWindow()->move(0, 0);
    // The 60 px offset keeps the upper frame's top strip, where its caption is, uncovered.
    window->subWindow()->move(0, 60);
    QApplication::processEvents();
}

// Walks along the row's vertical centre every 8 px from x = 2 and returns the first point where
// the viewport itself is topmost. If no such point exists, it records a failure and returns an
// empty point.
QPoint visibleRowPart(QTableView* grid, int row)
{
    const QRect rect = grid->visualRect(grid->model()->index(row, 0));
    for (int x = 2; x < grid->viewport()->width(); x += 8) {
        const QPoint at = grid->viewport()->mapToGlobal(QPoint(x, rect.center().y()));
        if (QApplication::widgetAt(at) == grid->viewport())
            return at;
    }
    ADD_FAILURE() << "row " << row << " of the grid is covered";
    return {};
}

void leaveWindow(MainWindow* main, ChildWindow* window, ChildWindow* behind, const std::string& way)
{
    QMdiSubWindow* frame = window->subWindow();
    // kWaysLeft[1] leaves through the minimise button. Any other way activates `behind` by
    // clicking its caption. Both wait up to 5 s for the result.
    if (way == kWaysLeft[1]) {
        clickTitleBar(main, frame, QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMinimized(); }, 5000));
    } else {
        clickTitleBar(main, behind->subWindow(), QStyle::SC_TitleBarLabel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == behind->subWindow(); }, 5000));
    }
}

void expectBackInFront(MainWindow* main, ChildWindow* window, const std::string& way)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == window->subWindow(); }, 5000)) << way;
    EXPECT_FALSE(window->subWindow()->isMinimized()) << way;
    // The short wait lets events queued by the activation run before the next step.
    QTest::qWait(50);
}

void goAwayAndBack(MainWindow* main, ChildWindow* window, const std::string& way)
{
    QMdiSubWindow* frame = window->subWindow();
    // kWaysBack[0] minimises the window and then restores it with its normal button. Any other way
    // moves to the register and returns by clicking the window's caption. Both end when the frame
    // is active again.
    const bool minimise = way == kWaysBack[0];
    leaveWindow(main, window, main->findChild<f_lajstrom*>("f_lajstrom"), minimise ? kWaysLeft[1] : kWaysLeft[0]);
    if (minimise) {
        clickTitleBar(main, frame, QStyle::SC_TitleBarNormalButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isMinimized(); }, 5000));
    } else {
        clickTitleBar(main, frame, QStyle::SC_TitleBarLabel);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == frame; }, 5000));
    QTest::qWait(50);
}

// Uses the same press, click, release pattern as pressWithAlt, with Control held over a Tab.
void ctrlTab(MainWindow* main)
{
    QWindow* handle = main->windowHandle();
    QTest::sendKeyEvent(QTest::Press, handle, Qt::Key_Control, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_Tab, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, handle, Qt::Key_Control, QString(), Qt::NoModifier);
    QTest::qWait(50);
}

// Alt+A opens the menu mnuAblakok. The number typed is an entry number such as windowMenuNumber
// returns, and the menu must close afterwards.
void chooseByKeysFromWindowMenu(MainWindow* main, int entry)
{
    pressWithAlt(main, Qt::Key_A);
    auto* menu = main->findChild<QMenu*>("mnuAblakok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    type(QString::number(entry));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
    QTest::qWait(50);
}

// Counts visible sub-windows in subWindowList order, up to and including the target. For [A
// visible, B hidden, C visible], C gets 2. Returns 0 with a failure when the window is not in the
// list.
int windowMenuNumber(MainWindow* main, ChildWindow* window)
{
    int number = 0;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->isVisible())
            ++number;
        if (sub == window->subWindow())
            return number;
    }
    ADD_FAILURE() << window->objectName().toStdString() << " is not in the list";
    return 0;
}

// While a popup is open the key goes to it, because it holds the keyboard. The Control release
// always goes to the main window.
void ctrlKeyWhereTheKeysGo(MainWindow* main, Qt::Key key)
{
    QWidget* list = QApplication::activePopupWidget();
    QWindow* handle = list ? list->windowHandle() : main->windowHandle();
    QTest::sendKeyEvent(QTest::Press, handle, Qt::Key_Control, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, handle, key, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, main->windowHandle(), Qt::Key_Control, QString(), Qt::NoModifier);
    QTest::qWait(50);
}

void pressWithAltInList(Qt::Key key)
{
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::sendKeyEvent(QTest::Press, list->windowHandle(), Qt::Key_Alt, QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, list->windowHandle(), key, QString(QChar(key).toLower()), Qt::AltModifier);
    // The lookup happens after the key because the key may have closed the list; the release then
    // goes to whatever now receives keys.
    QWidget* now = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeWindow();
    QTest::sendKeyEvent(QTest::Release, now->windowHandle(), Qt::Key_Alt, QString(), Qt::NoModifier);
}

void chooseFromWindowMenu(MainWindow* main, ChildWindow* window)
{
    // The menu pops up at the main window's top-left corner, then the entry is clicked with the
    // mouse.
    main->findChild<QMenu*>("mnuAblakok")->popup(main->mapToGlobal(QPoint(0, 0)));
    clickWindowMenuEntry(main, window);
    expectBackInFront(main, window, "chosen from the menu");
}

void clickWindowMenuEntry(MainWindow* main, ChildWindow* window)
{
    auto* menu = main->findChild<QMenu*>("mnuAblakok");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QList<QAction*> actions = menu->actions();
    // Matches on a text ending so that any prefix before the title in the entry is tolerated. The
    // first match wins.
    const auto entry = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->text().endsWith(window->subWindow()->windowTitle());
    });
    ASSERT_NE(entry, actions.end());
    clickAt(menu, menu->mapToGlobal(menu->actionGeometry(*entry).center()));
}

ChoiceBox* typeUnlistedPosition(MainWindow* main, SheetWindow* sheet)
{
    // Clicks into box 1 of group a02g02, waits for its list to open, types the text and closes the
    // list with Escape. The typed text must survive with focus still on the box.
    ChoiceBox* position = sheet->cbx("a02g02", 1);
    clickOn(main, position->lineEdit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
    type("dekan");
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible() && position->hasFocus(); }, 5000));
    EXPECT_EQ(position->currentText(), "dekan");
    return position;
}

// Head rows for laps 1 and 2. storePosition writes `fill` together with the position, and both are
// keyed by lapId, sheetTable and group.
const HeadOfSheet kHeads[2] = {
    {1, "sta1int", "a01g02",
     "a01g02c01 = 'Dr. Nagy Pál', a01g02c02 = NULL, a01g02c03 = '06(1)411-1000', a01g02c04 = 'Tóth Gábor', "
     "a01g02c05 = 'gazdasági igazgató', a01g02c06 = '06(1)411-1001'",
     "Adja meg az intézmény felelős vezetőjének beosztását !", "általános rektorhelyettes", "elnök", "el", "elnök",
     "rektorhelyettes"},
    {2, "sta2kar", "a02g02",
     "a02g02c01 = 'Dr. Kis Éva', a02g02c02 = NULL, a02g02c03 = '06(1)411-2000', a02g02c04 = 'Kovács Ede', "
     "a02g02c05 = 'előadó', a02g02c06 = '06(1)411-2001'",
     "Ki kell választania az kar felelős vezetőjének beosztását !", "dékán", "dékánhelyettes", "dé", "dékán",
     "dékánhelyettes"},
};

QVariant storedPosition(const HeadOfSheet& head)
{
    // Reads column <group>c02. For kHeads[1] this gives SELECT a02g02c02 FROM sta2kar WHERE l_id =
    // 2.
    return sql::scalar(QString("SELECT %1c02 FROM %2 WHERE l_id = %3").arg(head.group, head.sheetTable).arg(head.lapId));
}

bool storePosition(const HeadOfSheet& head, const QString& position)
{
    // The position is bound as a parameter. An empty string becomes a null QVariant, which stores
    // SQL NULL, while the fill columns are set in the same statement.
    return ExecuteSql(QString("UPDATE %1 SET %2, %3c02 = ? WHERE l_id = %4").arg(head.sheetTable, head.fill, head.group).arg(head.lapId),
                      {position.isEmpty() ? QVariant() : QVariant(position)});
}

SheetWindow* openFacultyWithoutPosition(MainWindow* main)
{
    // Clears the stored position before loading, so the sheet opens with an empty position box.
    EXPECT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c02 = NULL WHERE l_id = 2"));
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(2, "sta2kar", 1);
    auto* sheet = main->findChild<SheetWindow*>("f_sta2kar");
    EXPECT_TRUE(sheet && QTest::qWaitForWindowExposed(sheet));
    return sheet;
}

void expectPositionBoxKept(SheetWindow* sheet, ChoiceBox* position, const std::string& way)
{
    EXPECT_TRUE(position->hasFocus()) << way << ": " << focusedName();
    EXPECT_FALSE(position->view()->isVisible()) << way;
    EXPECT_EQ(position->currentText(), "dekan") << way;
    // The first command button must stay enabled, so the kept text is still accepted as an edit.
    EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled()) << way;
}

ChoiceBox* tabIntoPosition(MainWindow* main, SheetWindow* sheet, const HeadOfSheet& head)
{
    // Focus is reached by Tab from text box 0, not by clicking. The list is expected to open on
    // that focus change.
    QLineEdit* name = sheet->tbx(head.group, 0);
    ChoiceBox* position = sheet->cbx(head.group, 1);
    clickOn(main, name);
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    press(Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
    return position;
}

void expectHighlightToRightEdge(const ChoiceBox* box)
{
    QAbstractItemView* list = box->view();
    // The wait lets pending paints finish before the viewport is grabbed.
    QTest::qWait(50);
    const QImage shown = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(list->currentIndex());
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&](int x) {
        const QColor at = shown.pixelColor(x, row.center().y());
        // Counts as highlighted when the summed RGB difference is under 12. Highlight (48,140,198)
        // against pixel (50,138,200) gives 2 + 2 + 2 = 6, which passes.
        return std::abs(at.red() - highlight.red()) + std::abs(at.green() - highlight.green()) + std::abs(at.blue() - highlight.blue()) < 12;
    };
    // Samples the current row at its left edge, the middle and 2 px from the right, so a highlight
    // cut short before the right edge fails.
    for (const int x : {row.left() + 1, shown.width() / 2, shown.width() - 2})
        EXPECT_TRUE(highlighted(x)) << "x " << x << " of " << shown.width() << ": " << shown.pixelColor(x, row.center().y()).name().toStdString();
}

void clickEntry(ChoiceBox* box, int row)
{
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    // Uses the box's modelColumn, so the rect is that of the column the list shows. The click goes
    // to the popup's own top-level window.
    const QRect entry = list->visualRect(list->model()->index(row, box->modelColumn()));
    clickAt(list->window(), list->viewport()->mapToGlobal(entry.center()));
}

void closeAnswering(MainWindow* main, ScriptedMessages& messages, QPointer<SheetWindow> sheet, MsgResult answer)
{
    messages.clear();
    messages.answer(answer);
    {
        // The scope ends SlowDesktop, which removes its handler and brings the program back,
        // before the texts are checked.
        SlowDesktop slow(messages, main);
        press(Qt::Key_Escape);
        // The QPointer turns null once the sheet is deleted, which shows that Escape closed it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
    }
    EXPECT_EQ(messages.texts().value(0).toStdString(), "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?");
    if (answer == MsgResult::Yes) {
        EXPECT_EQ(messages.texts().value(1).toStdString(), "Az adatlap mentése sikerült !");
    }
}

// Unit sheets from lap 4 up to 1. freeUnitSheet deletes laps 5 down to belowFirst, the last field,
// and then applies fill when it is set.
const UnitSheet kUnitSheets[4] = {
    {4, "sta4tag", "a04g02", "a04g02c01", nullptr, nullptr, 5},
    {3, "sta3kep", "a03g02", "a03g02c01",
     "a03g02c02 = '9026', a03g02c03 = 'Győr', a03g02c04 = 'Egyetem tér', a03g02c05 = '1', a03g02c06 = '06(96)503-400', "
     "a03g03c01 = 'Kiss Anna', a03g03c02 = 'igazgató', a03g03c03 = '06(96)503-401', a03g03c04 = 'Tóth Ede', "
     "a03g03c05 = 'előadó', a03g03c06 = '06(96)503-402'",
     "a03g03", 4},
    {2, "sta2kar", "a02g01", "a02g01c01", nullptr, "a02g02", 3},
    {1, "sta1int", "a01g01", "int_id", nullptr, "a01g02", 2},
};

namespace {
// Indexed by lap id. freeUnitSheet reads only laps 2 to 5 for these sheets.
const char* const kSheetTypes[] = {"", "STA1INT", "STA2KAR", "STA3KEP", "STA4TAG", "STA4TAGokl"};

} // namespace

bool freeUnitSheet(const UnitSheet& s)
{
    // Goes deepest first, each lap with lapId - 1 as its parent. For kUnitSheets[1] (belowFirst 4)
    // it checks lap 5, then lap 4. Laps with no row in LajstromUnion are skipped, and the first
    // delete that does not report Deleted stops it with false.
    for (int32_t lapId = 5; lapId >= s.belowFirst; --lapId) {
        const bool stored = sql::scalar(QString("SELECT count(*) FROM LajstromUnion WHERE l_id = %1").arg(lapId)).toInt() > 0;
        if (stored && DeleteSTA(lapId, lapId - 1, kSheetTypes[lapId]) != DeleteOutcome::Deleted)
            return false;
    }
    return !s.fill || ExecuteSql(QString("UPDATE %1 SET %2 WHERE l_id = %3").arg(s.sheetTable, s.fill).arg(s.lapId));
}

int32_t storedUnitId(const UnitSheet& s)
{
    // Read as a 64-bit number, then narrowed to int32_t.
    return int32_t(sql::scalar(QString("SELECT %1 FROM %2 WHERE l_id = %3").arg(s.idColumn, s.sheetTable).arg(s.lapId)).toLongLong());
}

int32_t idOf(const ChoiceBox* box, int column, int row) { return int32_t(box->column(column, row).toLongLong()); }

QString prefixOfAnotherEntry(const ChoiceBox* box)
{
    // Counts the entries that start with prefix, ignoring case.
    const auto matches = [box](const QString& prefix) {
        int count = 0;
        for (int row = 0; row < box->count(); ++row)
            count += box->itemText(row).startsWith(prefix, Qt::CaseInsensitive) ? 1 : 0;
        return count;
    };
    for (int row = 0; row < box->count(); ++row) {
        const QString text = box->itemText(row);
        // The loop condition skips the current entry. It returns the shortest prefix matching only
        // that one entry. For "Alfa", "Alma", "Béta" with entry 2 current, row 0 tries "A" (2
        // matches), "Al" (2) and "Alf" (1), so "Alf" is returned.
        for (int length = 1; row != box->currentIndex() && length <= text.size(); ++length)
            if (matches(text.left(length)) == 1)
                return text.left(length);
    }
    ADD_FAILURE() << "no other entry";
    return QString();
}

void focusUnitBox(MainWindow* main, ChoiceBox* unit)
{
    // Clicks the edit field if there is one, otherwise the box. A click may open the list, which
    // Escape then closes.
    clickOn(main, unit->lineEdit() ? static_cast<QWidget*>(unit->lineEdit()) : unit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit->hasFocus() || unit->view()->isVisible(); }, 5000)) << focusedName();
    if (unit->view()->isVisible())
        press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible() && unit->hasFocus(); }, 5000)) << focusedName();
    // Selecting all means typed text replaces the current text.
    if (unit->lineEdit())
        unit->lineEdit()->selectAll();
}

void expectOneUnit(SheetWindow* sheet, const UnitSheet& s, int32_t id)
{
    const ChoiceBox* unit = sheet->cbx(s.group, 0);
    EXPECT_EQ(idOf(unit, sheet->unitIdColumn()), id) << unit->currentText().toStdString();
    // Lap 4 is not checked for a text box showing the id.
    if (s.lapId != 4) {
        EXPECT_EQ(sheet->tbx(s.group, 0)->text(), formatUnitId(id));
    }
}

std::pair<QList<int>, QList<int>> emphasisedHeadings(const TableWindow* table)
{
    // Collects the indexes of headings whose text colour is exactly blue. The result pair is (left
    // counter, top counter).
    const auto marked = [](const ControlArray<QLabel>& headings) {
        QList<int> shown;
        for (const auto& [index, heading] : headings.elements())
            if (heading && heading->palette().color(QPalette::WindowText) == QColor(Qt::blue))
                shown << index;
        return shown;
    };
    return {marked(table->LeftCounter), marked(table->TopCounter)};
}

bool bringToFront(QWidget* window)
{
    // Ten seconds in all: a manager busy with the sanitizers' parallel runs
    // has been seen to take more than five.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Activation is asked for again on every attempt, each waiting 500 ms, since one request
        // can go unanswered.
        window->activateWindow();
        if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 500))
            return true;
    }
    return false;
}

namespace {
// Maps a way's name to the key and the text sent with it. at() throws for any other name.
const std::map<std::string, std::pair<Qt::Key, QString>> kAnswerKeys = {
    {"Return", {Qt::Key_Return, "\r"}}, {"Space", {Qt::Key_Space, " "}}, {"Escape", {Qt::Key_Escape, "\x1b"}}};

void answer(QMessageBox& box, const std::string& way)
{
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    // An empty way accepts the box without any input. "a click" clicks OK through clickAt, and any
    // other way is looked up in kAnswerKeys.
    if (way.empty())
        box.accept();
    else if (way == "a click")
        clickAt(&box, ok->mapToGlobal(ok->rect().center()));
    else
        QTest::sendKeyEvent(QTest::Click, box.windowHandle(), kAnswerKeys.at(way).first, kAnswerKeys.at(way).second,
                            Qt::NoModifier);
}
} // namespace

void showModalBox(const QString& text, const std::string& way)
{
    // The owner is held in a QPointer so that it reads as null if the active window is deleted
    // before the box is built.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, owner);
    QTimer answering;
    int ticks = 0;
    QObject::connect(&answering, &QTimer::timeout, &box, [&box, &answering, &ticks, way] {
        // Answers only once the box is active, so the input reaches it. Every 25 ticks of 20 ms
        // (500 ms) the box is activated again.
        if (box.isActiveWindow()) {
            answering.stop();
            answer(box, way);
        } else if (++ticks % 25 == 0) {
            // A box mapped and activated at once can find a window manager
            // lagging under load not ready to focus it; the user clicks it.
            box.activateWindow();
        }
    });
    answering.start(20);
    // Rejects after 5 s, so a box that is never answered cannot block the test.
    QTimer::singleShot(5000, &box, &QMessageBox::reject);
    execOwnDialog(box);
}

// Stands in for a user who switches away after each message. Each message first brings the program
// back. It then shows a real box owned by main, answered with Return once active, and after that
// activates the separate window elsewhere_.
SlowDesktop::SlowDesktop(ScriptedMessages& messages, MainWindow* main) : messages_(messages), main_(main)
{
    elsewhere_.setWindowTitle("Jegyzettömb");
    elsewhere_.resize(300, 80);
    messages_.onShow = [this](const MessageRequest& request) {
        comeBack();
        QMessageBox box(QMessageBox::Information, QString(), request.text, QMessageBox::Ok, main_);
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, &box, [&box] {
            if (box.isActiveWindow())
                QTest::sendKeyEvent(QTest::Click, box.windowHandle(), Qt::Key_Return, QString(), Qt::NoModifier);
        });
        answering.start(20);
        QTimer::singleShot(5000, &box, &QMessageBox::reject);
        execOwnDialog(box);
        elsewhere_.show();
        EXPECT_TRUE(bringToFront(&elsewhere_));
    };
}

SlowDesktop::~SlowDesktop()
{
    // The handler is removed before coming back, so no later message opens another box.
    messages_.onShow = nullptr;
    comeBack();
}

void SlowDesktop::comeBack()
{
    // Does nothing unless elsewhere_ is showing. After closing it, main gets 1 s to become active
    // by itself before it is forced.
    if (!elsewhere_.isVisible())
        return;
    elsewhere_.close();
    if (main_ && !QTest::qWaitFor([this] { return QApplication::activeWindow() == main_; }, 1000))
        bringToFront(main_);
    EXPECT_TRUE(QApplication::activeWindow() == main_) << "the program is not active again";
}

void answerEachRealBoxBy(ScriptedMessages& messages, const std::string& way)
{
    // Each message is shown as a real modal box and answered the given way.
    messages.onShow = [way](const MessageRequest& request) { showModalBox(request.text, way); };
}

void xKeys(const QStringList& steps)
{
    // xdotool input goes through the X server as real input. Output is forwarded to the test log,
    // and a run over 10 s or a non-zero exit is fatal.
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"), steps);
    ASSERT_TRUE(xdotool.waitForFinished(10000)) << steps.join(' ').toStdString();
    ASSERT_EQ(xdotool.exitCode(), 0) << steps.join(' ').toStdString();
}

qint64& windowManagerProcess()
{
    // A process-wide pid; 0 or less means there is no process to stop.
    static qint64 process = 0;
    return process;
}

// Stops the process at construction and resumes it at destruction, so it is frozen for the
// object's lifetime.
HeldWindowManager::HeldWindowManager()
{
    if (windowManagerProcess() > 0)
        ::kill(pid_t(windowManagerProcess()), SIGSTOP);
}

HeldWindowManager::~HeldWindowManager()
{
    if (windowManagerProcess() > 0)
        ::kill(pid_t(windowManagerProcess()), SIGCONT);
}

KeysTypedMeanwhile::~KeysTypedMeanwhile()
{
    // Waits up to 10 s for the typing to end, then kills it.
    if (started_ && !xdotool_.waitForFinished(10000))
        xdotool_.kill();
}

void KeysTypedMeanwhile::type(const QStringList& steps, bool holdManager)
{
    xdotool_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Connected before start, so even a quick finish resumes a held manager.
    QObject::connect(&xdotool_, &QProcess::finished, [this] { held_.reset(); });
    if (holdManager)
        held_.emplace();
    started_ = true;
    // Starts without waiting, so the test goes on while the keys arrive.
    xdotool_.start(QStringLiteral("xdotool"), steps);
}

void xPointerAt(QPoint global)
{
    xKeys({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

void xClickOn(QWidget* control)
{
    const QPoint at = control->mapToGlobal(control->rect().center());
    xKeys({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void xKeysHandled(const QStringList& steps, Qt::Key lastReleased)
{
    // Watches key releases application-wide. It returns false, so the events are still delivered.
    struct Releases : QObject {
        std::set<int> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyRelease)
                seen.insert(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    } releases;
    qApp->installEventFilter(&releases);
    xKeys(steps);
    // Waits until the last key's release has reached the program, so everything typed before it
    // has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return releases.seen.count(lastReleased) > 0; }, 5000)) << steps.join(' ').toStdString();
    qApp->removeEventFilter(&releases);
}

void useKeyboardLayout(const QStringList& layout)
{
    QProcess setxkbmap;
    setxkbmap.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs setxkbmap with the given arguments, failing on a 10 s timeout or a non-zero exit.
    setxkbmap.start(QStringLiteral("setxkbmap"), layout);
    ASSERT_TRUE(setxkbmap.waitForFinished(10000)) << layout.join(' ').toStdString();
    ASSERT_EQ(setxkbmap.exitCode(), 0) << layout.join(' ').toStdString();
}

void showEachAsModalBox(ScriptedMessages& messages)
{
    // Each message is shown as a real modal box, answered with showModalBox's default way.
    messages.onShow = [](const MessageRequest& request) { showModalBox(request.text); };
}

void expectKeysChangeNothing(QWidget* target, const std::function<QString()>& text, QWidget* save,
                             const std::function<void()>& keys)
{
    // The text and the save button's state are recorded only once the target has focus. The keys
    // must then leave the text, the save state and the focus unchanged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }, 5000)) << focusedName();
    const QString before = text();
    const bool saveBefore = save->isEnabled();
    keys();
    EXPECT_EQ(text().toStdString(), before.toStdString());
    EXPECT_EQ(save->isEnabled(), saveBefore);
    EXPECT_TRUE(target->hasFocus()) << focusedName();
}

std::string focusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : "nothing";
}

RowEditorFrame* openRowEditor(MainWindow* main, ListWindow* list)
{
    // Clicks the list's first command button and waits up to 5 s for a RowEditorFrame named after
    // the list plus "_seged".
    clickOn(main, list->cmdbutton(0));
    RowEditorFrame* editor = nullptr;
    const QString name = list->objectName() + "_seged";
    EXPECT_TRUE(QTest::qWaitFor([&] { return (editor = main->findChild<RowEditorFrame*>(name)) != nullptr; }, 5000));
    return editor && QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
}

// Becomes the message sink. Every 20 ms the timer answers the active modal QMessageBox with the
// next queued answer. answered_ stops the same box from being answered twice. An answer with keys
// is typed through xdotool; otherwise the button whose text matches is clicked. A box with no
// answer left fails and is rejected.
OwnBoxes::OwnBoxes(ScriptedMessages& afterwards) : afterwards_(afterwards)
{
    setMessages(this);
    QObject::connect(&answering_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered_ || !box->isActiveWindow())
            return;
        answered_ = box;
        if (answers_.empty()) {
            ADD_FAILURE() << "no answer for the box \"" << box->text().toStdString() << '"';
            box->reject();
            return;
        }
        const Answer next = answers_.front();
        answers_.pop_front();
        if (!next.keys.isEmpty()) {
            xKeys(next.keys);
            return;
        }
        QAbstractButton* button = nullptr;
        for (QAbstractButton* each : box->buttons())
            if (each->text() == next.clickedButton)
                button = each;
        if (button)
            clickAt(box, button->mapToGlobal(button->rect().center()));
        else
            ADD_FAILURE() << "no button " << next.clickedButton.toStdString();
    });
    answering_.start(20);
}

OwnBoxes::~OwnBoxes()
{
    // Hands messages back to afterwards_, and expects every queued answer to have been used.
    setMessages(&afterwards_);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left";
}

MsgResult OwnBoxes::show(const MessageRequest& request)
{
    // Records the text, then shows a real box through QtMessages.
    texts << request.text;
    return QtMessages::show(request);
}

BoxesAnsweredByTyping::BoxesAnsweredByTyping(ScriptedMessages& afterwards, std::function<void()> atFirstBox)
    : afterwards_(afterwards), atFirstBox_(std::move(atFirstBox))
{
    setMessages(this);
    // atFirstBox_ runs once, when the first modal box becomes active. It is moved out and cleared
    // before the call, so ticks during a nested event loop in the step do not run it again.
    QObject::connect(&watching_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow() || !atFirstBox_)
            return;
        const auto step = std::move(atFirstBox_);
        atFirstBox_ = nullptr;
        step();
    });
    watching_.start(20);
}

BoxesAnsweredByTyping::~BoxesAnsweredByTyping() { setMessages(&afterwards_); }

MsgResult BoxesAnsweredByTyping::show(const MessageRequest& request)
{
    texts << request.text;
    // The timer lives only while this box is open. If no typed key closes the box within 8 s, a
    // failure is recorded and the box is rejected, so the test does not hang.
    QTimer unanswered;
    unanswered.setSingleShot(true);
    QObject::connect(&unanswered, &QTimer::timeout, [&request] {
        ADD_FAILURE() << "no typed key answered \"" << request.text.toStdString() << '"';
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    unanswered.start(8000);
    return QtMessages::show(request);
}
