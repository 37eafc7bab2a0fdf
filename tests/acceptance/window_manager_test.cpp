#include "engine/choice_box.h"
#include "lists/list_grid.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/keyboard.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <string>

namespace {

constexpr int32_t kInstitution = 1010000;

// The whole program over one institution with a sheet of each level, on the
// display the window manager runs on.
class ManagedDisplay : public ::testing::Test {
protected:
    ManagedDisplay()
    {
        setMessages(&messages);
        EXPECT_TRUE(InsertSheetOfEachLevel(kInstitution));
        main = StartActiveProgram(folder.path(), &messages);
        messages.clear();
    }
    ~ManagedDisplay() override { StopProgram(main); }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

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
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    ASSERT_NE(reg, nullptr);
    reg->LoadSTA(4, "sta4tag", 3);
    auto* division = main->findChild<SheetWindow*>("f_sta4tag");
    ASSERT_NE(division, nullptr);
    QTest::mouseClick(division->tableButton("a04t10"), Qt::LeftButton);
    auto* list = main->findChild<ListWindow*>("f_a04t10");
    ASSERT_TRUE(list && QTest::qWaitForWindowExposed(list->window()));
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

// Where a part of a window's title bar lies, in global coordinates.
QPoint titleBarPart(QMdiSubWindow* frame, QStyle::SubControl part)
{
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = frame->windowState();
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    return frame->mapToGlobal(frame->style()->subControlRect(QStyle::CC_TitleBar, &option, part, frame).center());
}

// Clicks once or twice at a point the pointer moved to as a hand moves it,
// passing over the last pixels: a title bar knows which of its buttons is
// under the pointer from the moves over it.
void clickAt(QWidget* window, QPoint global, bool twice = false)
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

// Clicks where no control is (an empty part of the sheet, its title bar, its
// maximise button) move no focus: the position box, whose list opened when
// the focus came and closed on Escape, keeps its list closed and its typed
// text, nothing is chosen, and the window maximises.
TEST_F(ManagedDisplay, ClicksBesideAPositionBoxLeaveItsListClosed)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    ASSERT_NE(reg, nullptr);
    // A faculty chosen, its head's position not yet given.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c02 = NULL WHERE l_id = 2"));
    reg->LoadSTA(2, "sta2kar", 1);
    auto* sheet = main->findChild<SheetWindow*>("f_sta2kar");
    ASSERT_TRUE(sheet && QTest::qWaitForWindowExposed(sheet));
    ChoiceBox* position = sheet->cbx("a02g02", 1);
    QPushButton* save = sheet->cmdbutton(0);
    ASSERT_TRUE(position->isEnabled());
    ASSERT_FALSE(save->isEnabled());

    // The click that brings the focus into the box opens its list, which
    // stays open when the button comes up.
    clickAt(main, position->lineEdit()->mapToGlobal(position->lineEdit()->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
    type("dekan");
    ASSERT_EQ(position->currentText(), "dekan");
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible() && position->hasFocus(); }, 5000));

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
        {"a click on the title bar", titleBarPart(frame, QStyle::SC_TitleBarLabel), false},
        {"a click on the maximise button", titleBarPart(frame, QStyle::SC_TitleBarMaxButton), false},
    };
    for (const auto& c : clicks) {
        clickAt(main, c.at, c.twice);
        EXPECT_FALSE(position->view()->isVisible()) << c.click;
        EXPECT_EQ(position->currentText(), "dekan") << c.click;
        EXPECT_FALSE(save->isEnabled()) << c.click;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->isMaximized(); }, 5000));
    EXPECT_FALSE(position->view()->isVisible());
    EXPECT_TRUE(position->hasFocus());
}

} // namespace
