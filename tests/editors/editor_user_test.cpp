/*
 * Drives the whole running program through its widgets to check the row editors from end to end.
 * The fixture fills a program folder with one institution and its chain of sheet records, then
 * starts the program. Each test opens a sheet by double-clicking its marked cell in the register
 * grid, opens a list from the sheet's table button and an editor from the list's buttons. It then
 * types and clicks as a user would and checks titles, totals, grid row counts and the stored rows
 * through SQL. The helpers process events after each action so that focus changes and opened or
 * closed windows settle before the next check.
 */
#include "editor_fixture.h"

#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "platform/database.h"
#include "lists/list_window.h"
#include "register/f_lajstrom.h"
#include "register/sheet_hierarchy.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/running_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

void click(QWidget* widget)
{
    // A click on a null or disabled widget would do nothing, so both cases fail the test here
    // instead of letting a later check fail for no visible reason.
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    // Options and check boxes take a click on their mark.
    const bool mark = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
    // Radio and check boxes are clicked 8 pixels in from the left at mid-height, where their mark
    // is drawn. Other widgets get the default point, their centre.
    QTest::mouseClick(widget, Qt::LeftButton, {}, mark ? QPoint(8, widget->height() / 2) : QPoint());
    // Slots run and windows open or close only once events are processed, so the next findChild
    // sees the result of the click.
    QApplication::processEvents();
}

// Types into a search combo and commits with Enter.
void chooseByTyping(QWidget* combo, const QString& prefix)
{
    // Focus comes first so the keys reach the combo. Typing alone does not search; the Enter
    // commits the entry and fills the results grid.
    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(combo, prefix);
    QTest::keyClick(combo, Qt::Key_Return);
}

void typeInBox(QWidget* box, const QString& text)
{
    // The box is focused and events are run before typing, so the focus-in handling (such as
    // selecting the text) is done before the keys arrive.
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(box, text);
    // Tab leaves the box as a user would, so the next box is typed only after this one has been
    // left.
    QTest::keyClick(box, Qt::Key_Tab);
}

// The whole program over one institution whose division and division-graduates
// sheets open from the register, the lists from the sheets' table buttons and
// the editors from the lists' buttons.
class EditorUser : public ::testing::Test {
protected:
    // Written into sta1int, made the current institution and given as owner to every sheet record
    // below.
    static constexpr int32_t kInstitution = 1230000;

    EditorUser()
    {
        // Messages go to the scripted object before anything is built, so no real dialog can block
        // the test.
        setMessages(&messages);
        folder.sql(QString::fromUtf8(kSmallSzakok));
        // Each InsertSTA is expected to return the next l_id, 1 to 5. Tests rely on these ids:
        // register row 2 opens l_id 3 (STA3KEP), row 3 opens l_id 4 (STA4TAG) and row 4 opens l_id
        // 5 (STA4TAGokl).
        EXPECT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
        EXPECT_TRUE(ExecuteSql("UPDATE sta1int SET int_id = ?", {kInstitution}));
        CurrentInstitutionID = kInstitution;
        EXPECT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 2);
        EXPECT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 3);
        EXPECT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 4);
        EXPECT_TRUE(ExecuteSql("UPDATE sta4tag SET a04g02c01 = 1 WHERE l_id = 4"));
        EXPECT_EQ(InsertSTA("STA4TAGokl", kInstitution, 4, 3), 5);
        // Started only after all records exist. The messages raised while starting are cleared so
        // that each test sees only its own.
        main = StartActiveProgram(folder.path(), &messages);
        messages.clear();
    }
    ~EditorUser() override
    {
        // main is a QPointer, so it is null here if the window was already destroyed.
        StopProgram(main);
    }

    // Finds the first column from 4 to 8 whose cell in the register row reads "X" and
    // double-clicks it. If none does, the loop stops at column 9 and that cell is clicked.
    ListWindow* openList(int registerRow, const QString& sheetName, const QString& button, const QString& listName)
    {
        QTableView* grid = main->findChild<f_lajstrom*>("f_lajstrom")->fxgLajstrom;
        int column = 4;
        while (column <= 8 && (grid->model()->index(registerRow, column).data().toString() != "X"))
            ++column;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(registerRow, column)).center());
        auto* sheet = main->findChild<SheetWindow*>(sheetName);
        // EXPECT rather than ASSERT because the method returns a value; it returns null instead,
        // and every caller asserts on that.
        EXPECT_NE(sheet, nullptr) << sheetName.toStdString();
        if (!sheet)
            return nullptr;
        click(sheet->findChild<QPushButton*>(button));
        auto* list = main->findChild<ListWindow*>(listName);
        // The collected message texts are printed on failure, since a refused list usually shows a
        // message.
        EXPECT_NE(list, nullptr) << messages.texts().join("|").toStdString();
        return list;
    }

    // The editor is searched under the list first, then anywhere under the main window.
    PairEditor* editorOf(ListWindow* list) { return list->findChild<PairEditor*>() ? list->findChild<PairEditor*>() : main->findChild<PairEditor*>(); }

    QString scalar(const QString& sqlText) { return sql::scalar(sqlText).toString(); }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

TEST_F(EditorUser, InsertsModifiesAndDeletesAStudentPair)
{
    ASSERT_NE(main, nullptr);
    ListWindow* list = openList(3, "f_sta4tag", "cmd_a04t01", "f_a04t01");
    ASSERT_NE(list, nullptr);
    // The a04t01 list starts with its five fixed rows, so stored records begin at s_id 6.
    ASSERT_EQ(list->gridRowCount(), 5);

    click(list->cmdbutton(0));
    // An editor's object name is its list's table name followed by "_seged".
    QPointer<PairEditor> e = main->findChild<PairEditor*>("f_a04t01_seged");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "a04t01 - Sor felvitel");
    EXPECT_EQ(QApplication::focusWidget(), e->fxgResults(0));
    // While the editor is open the list's insert button stays disabled. It is enabled again at the
    // check after saving.
    EXPECT_FALSE(list->cmdbutton(0)->isEnabled());

    click(e->optSorpar(1));
    EXPECT_EQ(e->windowTitle(), "a04t01 - Sorpár felvitel");
    chooseByTyping(e->cbxName(0), "jo");
    EXPECT_EQ(e->fxgResults(0)->Rows(), 2);
    typeInBox(e->tbxAdatok(0), "10");
    typeInBox(e->tbxAdatok(1), "20");
    // Worked total: 10 + 20 gives a total of 30 for the half. Box 9 is that total minus box 7 and
    // box 8: 30 − 4 − 0 = 26.
    typeInBox(e->tbxAdatok(7), "4");
    EXPECT_EQ(e->tbxAdatok(9)->text(), "26");
    chooseByTyping(e->cbxName(1), "ta");
    EXPECT_EQ(e->fxgResults(1)->Rows(), 2);
    typeInBox(e->tbxAdatok(16), "5");
    // Saving with no message closes the editor, so the QPointer becomes null.
    click(e->cmdbutton(0));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(e.isNull());

    // A pair adds two grid rows, 5 → 7, and two records.
    ASSERT_EQ(list->gridRowCount(), 7);
    // Both halves carry SorparID 6, the s_id of the pair's first row.
    EXPECT_EQ(scalar("SELECT group_concat(s_id || ':' || o02 || ':' || SorparID || ':' || o05 || ':' || o09, ' ') FROM "
                     "a04t01 WHERE l_id = 4 AND s_id > 5"),
              "6:1:6:10:10 7:2:6:13:5");
    EXPECT_EQ(scalar("SELECT o09 FROM a04t01 WHERE l_id = 4 AND s_id = 1"), "10") << "totals count first rows";
    // The Forms table keeps the list's row count in step with the grid.
    EXPECT_EQ(scalar("SELECT Rows FROM Forms WHERE FormName = 'a04t01' AND l_id = 4"), "7");
    EXPECT_TRUE(list->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(list->cmdbutton(2)->isEnabled());

    // Modify from the pair's second row.
    list->SelectGridRow(6);
    // Row 6 is the pair's second half. Modify still opens the whole pair, with save disabled until
    // something changes.
    click(list->cmdbutton(2));
    e = main->findChild<PairEditor*>("f_a04t01_seged");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "a04t01 - Sorpár módosítás");
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
    EXPECT_EQ(e->tbxAdatok(16)->text(), "5");
    typeInBox(e->tbxAdatok(17), "3");
    click(e->cmdbutton(0));
    EXPECT_TRUE(e.isNull());
    // 8 is 5 + 3, the two boxes typed in the second half.
    EXPECT_EQ(scalar("SELECT o10 || '/' || o15 FROM a04t01 WHERE l_id = 4 AND s_id = 7"), "3/8");

    // Delete the pair.
    list->SelectGridRow(5);
    // The answer is queued before the click because deleting asks for confirmation. Deleting from
    // row 5 removes both rows of the pair, 7 → 5.
    messages.answer(MsgResult::Yes);
    click(list->cmdbutton(1));
    EXPECT_EQ(list->gridRowCount(), 5);
    EXPECT_EQ(scalar("SELECT count(*) FROM a04t01 WHERE l_id = 4"), "5");
}

TEST_F(EditorUser, InsertsAndModifiesAGraduateRow)
{
    ASSERT_NE(main, nullptr);
    ListWindow* list = openList(4, "f_sta4tagokl", "cmd_a04t13okl", "f_a04t13");
    ASSERT_NE(list, nullptr);
    click(list->cmdbutton(0));
    QPointer<PairEditor> e = main->findChild<PairEditor*>("f_a04t13_seged");
    ASSERT_NE(e, nullptr);
    // The a04t13 editor opens on sheet record 5; "tan" narrows the results to two rows.
    chooseByTyping(e->cbxName(0), "tan");
    EXPECT_EQ(e->fxgResults(0)->Rows(), 2);
    click(e->optKind(0));
    typeInBox(e->tbxAdatok(1), "50");
    typeInBox(e->tbxAdatok(5), "45");
    // Box 6 is box 1 minus box 5: 50 − 45 = 5.
    EXPECT_EQ(e->tbxAdatok(6)->text(), "5");
    // Escape on a modified editor asks whether to save. The Yes answer is queued before events are
    // processed, and the row is stored.
    QTest::keyClick(e->tbxAdatok(5), Qt::Key_Escape);
    messages.answer(MsgResult::Yes);
    QApplication::processEvents();
    EXPECT_TRUE(e.isNull());
    // The list has seven fixed rows (the grid goes to 8), so the new record is s_id 8.
    EXPECT_EQ(scalar("SELECT o03 || '/' || o04 || '/' || o05 || '/' || o08 || '/' || o13 FROM a04t13 WHERE l_id = 5 AND s_id = 8"),
              "13/2/igen/50/5");
    EXPECT_EQ(list->gridRowCount(), 8);

    // Grid row 7 is the new record at s_id 8. As a single row it opens with the pair option
    // disabled and its kind option restored.
    list->SelectGridRow(7);
    click(list->cmdbutton(2));
    e = main->findChild<PairEditor*>("f_a04t13_seged");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "a04t13 - Sor módosítás");
    EXPECT_FALSE(e->optSorpar(1)->isEnabled());
    EXPECT_TRUE(e->optKind(0)->isChecked());
    typeInBox(e->tbxAdatok(5), "40");
    click(e->cmdbutton(0));
    // Box 6 follows the change: 50 − 40 = 10.
    EXPECT_EQ(scalar("SELECT o12 || '/' || o13 FROM a04t13 WHERE l_id = 5 AND s_id = 8"), "40/10");
}

// Keys as a user presses them in the focused control of the editor.
void keys(const QString& text)
{
    for (const QChar ch : text) {
        // The target is looked up for every key because Enter moves the focus from control to
        // control.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (ch == QLatin1Char('v'))
            QTest::keyClick(target, Qt::Key_Down);
        else if (ch == QLatin1Char('_'))
            QTest::keyClick(target, Qt::Key_Space);
        else
            QTest::keyClicks(target, QString(ch));
        // Events are processed after each key so that the focus move done by Enter has happened
        // before the next key.
        QApplication::processEvents();
    }
}

// Each single-row list, opened from its sheet: two rows typed in, the first
// modified, the second deleted. In the scripts "\n" is Enter, "v" Down and
// "_" Space (on the save button).
TEST_F(EditorUser, InsertsModifiesAndDeletesRowsOfTheSingleRowLists)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int registerRow;
        QString sheet;
        QString table;
        QString first;
        QString second;
        // Index into tbxAdatok whose text modify mode replaces with "77".
        int box; // the box modify mode types over
        QString column; // its column
    };
    EXPECT_TRUE(ExecuteSql("UPDATE sta3kep SET a03g02c01 = 1 WHERE l_id = 3"));
    // Builds n Enters, used to step past boxes left empty in the second scripts.
    const auto enters = [](int n) { return QString("\n").repeated(n); };
    // Each script walks the editor's controls with Enter and ends with "_", Space on the save
    // button that the last Enter reaches.
    const Case cases[] = {
        {2, "f_sta3kep", "a03t19", "Rozsa\nFo u. 1.\n50\n20\n10\n1\n9000\n7\n3\n0\n9500\n_",
         "Tolgy\nKo u. 2.\n30\n5" + enters(8) + "_", 2, "o03"},
        {2, "f_sta3kep", "a03t20", "Akac\nSor u. 3.\n12\n6\n1\n8000\n_", "Bukk\nTo u. 4.\n2" + enters(4) + "_", 2, "o03"},
        {3, "f_sta4tag", "a04t02", "v\nv\n4\n6\n1\n3\n9" + enters(5) + "_", "vv\nvv\n1" + enters(9) + "_", 0, "o03"},
        {3, "f_sta4tag", "a04t03", "vv\n3\n2\n1\n0\n0\n1\n1\n4" + enters(6) + "_", "vvv\n1" + enters(13) + "_", 0, "o03"},
        {3, "f_sta4tag", "a04t10", "v\n15\n2\n4\n_", "v\n4\n\n1\n_", 0, "o02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        messages.clear();
        ListWindow* list = openList(c.registerRow, c.sheet, "cmd_" + c.table, "f_" + c.table);
        ASSERT_NE(list, nullptr);
        // Each list starts with only its fixed rows, and stored records get s_id above them.
        const int fixed = list->def.FixedRows;
        ASSERT_EQ(list->gridRowCount(), fixed);
        for (const QString& script : {c.first, c.second}) {
            click(list->cmdbutton(0));
            QApplication::processEvents();
            // Held as a QPointer so the check after the script can see that saving destroyed the
            // editor.
            QPointer<QWidget> e = main->findChild<RowEditorBase*>("f_" + c.table + "_seged");
            ASSERT_NE(e, nullptr);
            keys(script);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_TRUE(e.isNull());
        }
        ASSERT_EQ(list->gridRowCount(), fixed + 2);
        // l_id is the register row plus one, so row 2 queries l_id 3 and row 3 queries l_id 4.
        const QString records = QString("SELECT count(*) FROM %1 WHERE l_id = %2 AND s_id > %3")
                                    .arg(c.table)
                                    .arg(c.registerRow + 1)
                                    .arg(fixed);
        EXPECT_EQ(scalar(records), "2");
        EXPECT_EQ(scalar(QString("SELECT Rows FROM Forms WHERE FormName = '%1' AND l_id = %2").arg(c.table).arg(c.registerRow + 1)),
                  QString::number(fixed + 2));

        // Modify the first row, after which the list selects it again.
        list->SelectGridRow(fixed);
        click(list->cmdbutton(2));
        QPointer<RowEditorBase> e = main->findChild<RowEditorBase*>("f_" + c.table + "_seged");
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
        QWidget* box = e->findChild<QLineEdit*>(QString("tbxAdatok(%1)").arg(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QApplication::processEvents();
        // Ctrl+A selects the box's text so "77" replaces it instead of being appended.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        keys("77");
        EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
        // Space on the focused save button saves, as the scripts do.
        e->cmdbutton(0)->setFocus();
        keys("_");
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(e.isNull());
        // After saving, the list selects the modified row again.
        EXPECT_EQ(list->gridRow(), fixed);
        EXPECT_EQ(scalar(QString("SELECT %1 FROM %2 WHERE l_id = %3 AND s_id = %4")
                             .arg(c.column, c.table)
                             .arg(c.registerRow + 1)
                             .arg(fixed + 1)),
                  "77");

        // Delete the second row; the sum row follows the one left.
        list->SelectGridRow(fixed + 1);
        messages.answer(MsgResult::Yes);
        click(list->cmdbutton(1));
        EXPECT_EQ(list->gridRowCount(), fixed + 1);
        EXPECT_EQ(scalar(records), "1");
        // SQLite gives 1 for a true comparison: the s_id 1 row must equal the sum of the stored
        // rows left.
        EXPECT_EQ(scalar(QString("SELECT (SELECT %1 FROM %2 WHERE l_id = %3 AND s_id = 1) = "
                                 "(SELECT sum(%1) FROM %2 WHERE l_id = %3 AND s_id > %4)")
                             .arg(c.column, c.table)
                             .arg(c.registerRow + 1)
                             .arg(fixed)),
                  "1");
        // Closing the list and sheet lets the next case reopen them by name; findChild would
        // otherwise find the old windows.
        list->closeWindow();
        if (auto* sheet = main->findChild<SheetWindow*>(c.sheet))
            sheet->closeWindow();
    }
}

} // namespace
