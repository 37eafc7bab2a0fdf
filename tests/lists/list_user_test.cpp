#include "list_fixture.h"

#include "app/program.h"
#include "core/main_hooks.h"
#include "lists/list_window.h"
#include "register/f_lajstrom.h"
#include "register/sheet_hierarchy.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/running_program.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

namespace {

using Strings = QStringList;

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
}

// One notch of the wheel over the middle of `under`; whether it was taken.
bool turnWheel(QWidget* under, int delta)
{
    const QPointF at = QRectF(under->rect()).center();
    QWheelEvent wheel(at, under->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
    return wheel.isAccepted();
}

// What a user could change in the window: every box's and cell's text, every
// list's choice, the list grid's row, whether it holds unsaved changes.
QStringList userValues(const ChildWindow* window)
{
    QStringList values;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        values << box->objectName() + '=' + box->text();
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        values << list->objectName() + '#' + QString::number(list->currentIndex());
    if (const auto* list = qobject_cast<const ListWindow*>(window))
        values << QStringLiteral("row %1").arg(list->gridRow());
    if (const QAbstractButton* save = window->firstButton())
        values << QStringLiteral("save %1").arg(save->isEnabled());
    return values;
}

// The whole program over an institution whose sheets hold list rows: the
// sheets open from the register, the lists from the sheets' table buttons.
class ListUser : public ::testing::Test {
protected:
    static constexpr int32_t kInstitution = 1010000;

    ListUser() : rows(folder)
    {
        setMessages(&messages);
        buildTree();
        main = StartActiveProgram(folder.path(), &messages);
        messages.clear();
    }
    ~ListUser() override
    {
        StopProgram(main);
    }

    void buildTree()
    {
        ASSERT_TRUE(InsertSheetOfEachLevel(kInstitution));
        appendAs(kInstitution, "a03t19", 3, {{"o01='Petőfi Kollégium'", "o03=120", "o04=100"},
                                             {"o01='Arany Kollégium'", "o03=80", "o04=60"}});
        appendAs(kInstitution, "a04t10", 4, {{"o01=2", "o02=30"}, {"o01=3", "o02=12"}, {"o01=4", "o02=7"}});
    }
    // Records of this institution, which the fixture's rows are not.
    void appendAs(int32_t institution, const QString& table, int sheet, const std::vector<QStringList>& records)
    {
        rows.append(table, sheet, records);
        rows.sql(QStringLiteral("UPDATE %1 SET int_id = %2 WHERE l_id = %3;").arg(table).arg(institution).arg(sheet));
    }

    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }

    // Double-clicks the sheet's row in the register.
    SheetWindow* openSheet(int row, const QString& windowName)
    {
        QTableView* grid = reg()->fxgLajstrom;
        int column = 4;
        while (column <= 8 && (grid->model()->index(row, column).data().toString() != "X"))
            ++column;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
        auto* sheet = main->findChild<SheetWindow*>(windowName);
        EXPECT_NE(sheet, nullptr) << windowName.toStdString();
        return sheet;
    }

    ListWindow* openList(SheetWindow* sheet, const QString& button, const QString& windowName)
    {
        click(sheet->findChild<QPushButton*>(button));
        QApplication::processEvents();
        auto* list = main->findChild<ListWindow*>(windowName);
        EXPECT_NE(list, nullptr) << windowName.toStdString();
        return list;
    }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    ListRows rows;
    QPointer<MainWindow> main;
};

TEST_F(ListUser, OpensListsFromTheSheetsMovesDeletesResizesAndClosesWithEsc)
{
    ASSERT_NE(main, nullptr);
    ASSERT_NE(reg(), nullptr);

    // The dormitories of the training site: sums and averages on top.
    SheetWindow* site = openSheet(2, "f_sta3kep");
    ASSERT_NE(site, nullptr);
    ListWindow* dormitories = openList(site, "cmd_a03t19", "f_a03t19");
    ASSERT_NE(dormitories, nullptr);
    EXPECT_EQ(dormitories->windowTitle(), "a03t19 - Kapcsolat [3]");
    ListGridModel* model = dormitories->fxgMain->gridModel();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->text(0, 3), "200");
    EXPECT_EQ(model->text(3, 1), "Arany Kollégium");
    EXPECT_EQ(dormitories->gridRow(), 2);
    EXPECT_TRUE(dormitories->fxgMain->hasFocus());
    press(Qt::Key_Down);
    EXPECT_EQ(dormitories->gridRow(), 3);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(dormitories->gridRow(), 2) << "the total rows are never current";
    press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(main->findChild<ListWindow*>("f_a03t19"), nullptr);
    EXPECT_TRUE(site->findChild<QPushButton*>("cmd_a03t19")->hasFocus());
    click(site->cmdbutton(site->cmdbutton.upperBound()));
    QApplication::processEvents();

    // The language teaching of the division: drag, delete, totals, resize.
    SheetWindow* division = openSheet(3, "f_sta4tag");
    ASSERT_NE(division, nullptr);
    ListWindow* languages = openList(division, "cmd_a04t10", "f_a04t10");
    ASSERT_NE(languages, nullptr);
    ListGridView* grid = languages->fxgMain;
    EXPECT_EQ(grid->gridModel()->text(0, 2), "49");
    const QPoint third = grid->visualRect(grid->gridModel()->index(3, 1)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->gridModel()->index(1, 1)).center());
    QMouseEvent drag(QEvent::MouseMove, third, grid->viewport()->mapToGlobal(third), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &drag);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(languages->gridRow(), 3);
    press(Qt::Key_Up);
    EXPECT_EQ(languages->gridRow(), 2);
    messages.answer(MsgResult::Yes);
    click(languages->cmdbutton(1));
    EXPECT_EQ(messages.texts(), Strings{"Biztos benne, hogy törli a 3. sort ?"});
    EXPECT_EQ(grid->gridModel()->text(0, 2), "37") << "the total follows the delete";
    EXPECT_EQ(rows.column("a04t10", 4, "o02"), (Strings{"37", "30", "7"}));
    EXPECT_EQ(languages->gridRow(), 2);

    // Dragged far too small, the window snaps back to its minimum; far too
    // large, to its natural size.
    QMdiSubWindow* frame = languages->subWindow();
    ASSERT_NE(frame, nullptr);
    frame->resize(40, 40);
    QApplication::processEvents();
    EXPECT_GT(frame->height(), 40);
    EXPECT_GT(frame->width(), 40);
    frame->resize(3000, 3000);
    QApplication::processEvents();
    EXPECT_LE(frame->width(), twipsToPixels(languages->def.FullWidth + 255) + 1);
    EXPECT_LE(frame->height(), twipsToPixels(languages->def.FullHeight + 255) + 1);

    grid->setFocus();
    press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(main->findChild<ListWindow*>("f_a04t10"), nullptr);
    EXPECT_TRUE(division->findChild<QPushButton*>("cmd_a04t10")->hasFocus());
    click(division->cmdbutton(division->cmdbutton.upperBound()));
    QApplication::processEvents();

    // The graduates' list gives the focus back to its "okl" button.
    SheetWindow* graduates = openSheet(4, "f_sta4tagokl");
    ASSERT_NE(graduates, nullptr);
    ListWindow* qualifications = openList(graduates, "cmd_a04t13okl", "f_a04t13");
    ASSERT_NE(qualifications, nullptr);
    EXPECT_EQ(qualifications->gridRowCount(), 7);
    EXPECT_FALSE(qualifications->cmdbutton(1)->isEnabled());
    press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(graduates->findChild<QPushButton*>("cmd_a04t13okl")->hasFocus());
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
}

// A grid table, a list and a row editor lower than their content: a notch of
// the wheel over a cell, a caption, a pane or a closed list moves the
// window's own vertical bar and a notch back returns it; no cell, box, list
// choice or grid row changes.
TEST_F(ListUser, TheWheelScrollsTablesListsAndRowEditorsAndChangesNoValue)
{
    struct Case {
        int sheetRow;
        QString sheet;
        QString table;
        bool editor; // the list's row editor, opened by its insert button
        Strings under;
    };
    const std::vector<Case> cases = {
        {2, "f_sta3kep", "a03t15", false, {"m01(0)", "m01(12)", "LeftLabelFront(0)", "TopLabelFront(0)", "pbxMainFront", "pbxTitle"}},
        {2, "f_sta3kep", "a03t19", false, {"pbxTitle", "pbxTopBack", "TopLabelFront(0)"}},
        {3, "f_sta4tag", "a04t02", true, {"tbxAdatok(0)", "cbxTudomanyag", "cbxFinanszirozas", "frameEvfolyam"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        SheetWindow* sheet = openSheet(c.sheetRow, c.sheet);
        ASSERT_NE(sheet, nullptr);
        click(sheet->tableButton(c.table));
        QApplication::processEvents();
        auto* window = main->findChild<ChildWindow*>("f_" + c.table);
        ASSERT_NE(window, nullptr);
        if (c.editor) {
            click(qobject_cast<ListWindow*>(window)->cmdbutton(0));
            window = main->findChild<ChildWindow*>("f_" + c.table + "_seged");
            ASSERT_NE(window, nullptr);
        }
        window->frame()->resize(window->frame()->width(), window->frame()->height() / 2);
        QApplication::processEvents();
        QScrollBar* bar = window->wheelScrollBar(Qt::Vertical);
        ASSERT_TRUE(bar->isVisibleTo(window));
        bar->setValue(0);
        const Strings before = userValues(window);
        for (const QString& name : c.under) {
            auto* under = window->findChild<QWidget*>(name);
            ASSERT_NE(under, nullptr) << name.toStdString();
            EXPECT_TRUE(turnWheel(under, -120)) << name.toStdString();
            EXPECT_GT(bar->value(), 0) << name.toStdString();
            EXPECT_TRUE(turnWheel(under, 120)) << name.toStdString();
            EXPECT_EQ(bar->value(), 0) << name.toStdString();
        }
        EXPECT_EQ(userValues(window), before);
        EXPECT_TRUE(sheet->closeWindow());
        QApplication::processEvents();
    }
}

} // namespace
