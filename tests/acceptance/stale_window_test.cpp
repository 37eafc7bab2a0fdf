// Windows that stand open while the sheet ids change under them. A window
// writes by the id its sheet had when it opened: a delete or a restore beside
// it would make its next save write into another sheet, or into no sheet.

#include "core/globals.h"
#include "engine/choice_box.h"
#include "engine/table_window.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/agfuresz.h"
#include "register/f_lajstrom.h"
#include "register/sheet_hierarchy.h"
#include "shell/main_window.h"
#include "sheets/sheet_window.h"
#include "support/keyboard.h"
#include "support/program_folder.h"
#include "support/running_program.h"
#include "transfer/file_lists.h"
#include "transfer/utkiv.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <ostream>

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

constexpr int32_t kInstitution = 1010000;

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Opens the box's list with the mouse and clicks its entry at `row`.
void choose(QComboBox* box, int row)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    ASSERT_LT(row, box->count());
    // An editable box opens its list by its drop button at the right end.
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->isEditable() ? QPoint(box->width() - 4, box->height() / 2) : box->rect().center());
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << box->objectName().toStdString();
    const QPoint at = list->visualRect(list->model()->index(row, box->modelColumn())).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(box->currentIndex(), row);
}

// Every row of every table, to prove that a refused work changed nothing.
QString databaseDump()
{
    QString dump;
    const Recordset tables =
        sql::query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (const QVariantList& table : tables.rows()) {
        dump += table.value(0).toString() + '\n';
        const Recordset rows = sql::query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.value(0).toString()));
        for (const QVariantList& row : rows.rows()) {
            QStringList values;
            for (const QVariant& value : row)
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            dump += values.join('|') + '\n';
        }
    }
    return dump;
}

// Public: the cases of a table reach it from lambdas.
class StaleWindows : public ::testing::Test {
public:
    StaleWindows() { main = StartActiveProgram(folder.path(), &messages); }
    ~StaleWindows() override { StopProgram(main); }

    // Institution 1, faculty 2, site 3, division A 4 with its graduates sheet
    // 5, divisions B 6 and C 7; C's a04t09 holds figures, B and C a note each.
    void buildTree()
    {
        ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
        ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET int_id = ?", {kInstitution}));
        CurrentInstitutionID = kInstitution;
        ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 2);
        ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g01c01 = 1010100"));
        ASSERT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 3);
        ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET a03g02c01 = 1010101"));
        for (int32_t division = 4; division <= 7; ++division) {
            const bool graduates = division == 5;
            ASSERT_EQ(InsertSTA(graduates ? "STA4TAGokl" : "STA4TAG", kInstitution, graduates ? 4 : 3, graduates ? 3 : 2),
                      division);
        }
        ASSERT_TRUE(ExecuteSql("UPDATE sta4tag SET a04g02c01 = CASE l_id WHEN 4 THEN 1 WHEN 6 THEN 2 ELSE 3 END"));
        ASSERT_TRUE(ExecuteSql("UPDATE a04t09 SET o01 = 70 + s_id WHERE l_id = 7"));
        ASSERT_TRUE(ExecuteSql("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
                               "(1, ?, 6, 'a04t09', '-', 'B'), (2, ?, 7, 'a04t09', '-', 'C')",
                               {kInstitution, kInstitution}));
        reg()->Load_fxgLajstrom();
    }

    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }

    void clickRegisterCell(int row, int column, bool twice)
    {
        QTableView* grid = reg()->fxgLajstrom;
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Opens the division sheet from its "X" in the register, and its a04t09.
    TableWindow* openDivisionTable(int32_t sheetId)
    {
        clickRegisterCell(sheetId - 1, 7, true);
        auto* division = main->findChild<SheetWindow*>("f_sta4tag");
        EXPECT_NE(division, nullptr);
        if (!division)
            return nullptr;
        EXPECT_EQ(division->LapID, sheetId);
        click(division->tableButton("a04t09"));
        return main->findChild<TableWindow*>("f_a04t09");
    }

    // Chooses the sheet in the register and presses its delete button.
    void deleteInRegister(int32_t sheetId)
    {
        clickRegisterCell(sheetId - 1, 0, false);
        ASSERT_EQ(reg()->cbxLap->column(0).toInt(), sheetId);
        messages.answer(MsgResult::Yes);
        click(reg()->cmdTorles);
    }

    // Closes every window but the register.
    void closeAllButRegister()
    {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            auto* window = qobject_cast<ChildWindow*>(sub->widget());
            if (window && window != reg() && sub->isVisible())
                window->closeWindow();
        }
        QApplication::processEvents();
    }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

// Each work is asked for, or confirmed, while a window holds sheet ids it
// would renumber or replace: it is refused and nothing changes.
TEST_F(StaleWindows, ADeleteOrRestoreBesideAnOpenWindowIsRefusedAndChangesNothing)
{
    ASSERT_NE(main, nullptr);
    buildTree();
    ASSERT_EQ(reg()->gridRowCount(), 8);
    ASSERT_TRUE(WriteDataFile(kInstitution, EnteringParty, false, false, 0, QString(), 0));

    struct Case {
        const char* name;
        std::function<void(StaleWindows&)> open; // the windows that stand open
        std::function<void(StaleWindows&)> work; // the delete or restore, up to its confirmation
        QString refusal;
    };
    const QString sheetDelete = "Törléskor csak a lajstrom lehet nyitva az alkalmazáson belül!";
    const Case cases[] = {
        {"a lower sheet deleted", [](StaleWindows& t) { t.openDivisionTable(6); },
         [](StaleWindows& t) { t.deleteInRegister(5); }, sheetDelete},
        {"the sheet itself deleted", [](StaleWindows& t) { t.openDivisionTable(6); },
         [](StaleWindows& t) { t.deleteInRegister(6); }, sheetDelete},
        {"the notes window",
         [](StaleWindows& t) {
             t.main->menuAction("mnuMegj")->trigger();
             ASSERT_NE(t.main->findChild<QWidget*>("megj"), nullptr);
         },
         [](StaleWindows& t) { t.deleteInRegister(6); }, sheetDelete},
        {"a branch delete with a sheet opened after its window",
         [](StaleWindows& t) {
             t.main->menuAction("mnuAgTorl")->trigger();
             ASSERT_NE(t.main->findChild<agfuresz*>("agfuresz"), nullptr);
             t.openDivisionTable(6);
         },
         [](StaleWindows& t) {
             auto* window = t.main->findChild<agfuresz*>("agfuresz");
             ASSERT_NE(window, nullptr);
             choose(window->szintlista, 3);
             choose(window->csplista, 1);
             ASSERT_EQ(window->csplista->currentText(), "6");
             t.messages.answer(MsgResult::Yes);
             click(window->Command1);
         },
         "Ág törlésekor csak a lajstrom lehet nyitva  az alkalmazáson belül!"},
        {"a restore with a sheet opened after the file chooser",
         [](StaleWindows& t) {
             t.main->menuAction("mnuBiztMentVissza")->trigger();
             ASSERT_NE(t.main->findChild<utkiv*>("utkiv"), nullptr);
             t.openDivisionTable(6);
         },
         [](StaleWindows& t) {
             auto* chooser = t.main->findChild<utkiv*>("utkiv");
             ASSERT_NE(chooser, nullptr);
             const QList<QListWidgetItem*> found = chooser->File1->findItems("s1010000.sav", Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1);
             chooser->File1->setCurrentItem(found.first());
             click(chooser->okbtn);
         },
         "Helyreállításkor csak a lajstrom lehet nyitva az alkalmazáson belül!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this);
        const QString before = databaseDump();
        messages.clear();
        c.work(*this);
        EXPECT_EQ(messages.texts(), QStringList{c.refusal});
        EXPECT_TRUE(databaseDump() == before) << "the database changed";
        closeAllButRegister();
        EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    }
    // With the windows closed the same delete runs.
    messages.clear();
    deleteInRegister(5);
    EXPECT_EQ(messages.texts().last(), "A lap sikeresen törölve !");
    EXPECT_EQ(sql::scalar("SELECT kieg FROM megjegyzes WHERE l_id = 6").toString(), "C");
}

// The second wall: should a sheet go while its windows stand open, their
// saves store nothing, say so, and leave nothing for a later sheet of that id.
TEST_F(StaleWindows, SavesOfADeletedSheetStoreNothingAndSaySo)
{
    ASSERT_NE(main, nullptr);
    buildTree();
    TableWindow* table = openDivisionTable(7);
    ASSERT_NE(table, nullptr);
    QLineEdit* cell = table->cell(1, 1);
    QTest::mouseClick(cell, Qt::LeftButton);
    cell->selectAll();
    type("5");
    press(Qt::Key_Tab);
    auto* division = main->findChild<SheetWindow*>("f_sta4tag");
    ChoiceBox* unit = division->cbx("a04g02", 0);
    ASSERT_GT(unit->count(), 1);
    choose(unit, unit->currentIndex() == 0 ? 1 : 0);
    ASSERT_TRUE(division->cmdbutton(0)->isEnabled());

    ASSERT_EQ(DeleteSTA(7, 3, "sta4tag"), DeleteOutcome::Deleted);
    const QString gone = "Az adatlap, amelyhez az ablak tartozik, már nem létezik, ezért semmi sem lett mentve!";
    messages.clear();
    messages.answer(MsgResult::Yes);
    click(table->cmdbutton(0));
    EXPECT_EQ(messages.texts(), (QStringList{"Biztos benne, hogy menti a táblázat adatait ?", gone}));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM a04t09 WHERE l_id = 7").toInt(), 0);

    messages.clear();
    messages.answer(MsgResult::Yes);
    click(division->cmdbutton(0));
    EXPECT_EQ(messages.texts(), (QStringList{"Biztos benne, hogy menti az adatlapot ?", gone}));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM LajstromUnion WHERE l_id = 7").toInt(), 0);

    // A division inserted later takes the id and starts empty.
    ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 7);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM a04t09 WHERE l_id = 7 AND (o01 <> 0 OR o02 <> 0)").toInt(), 0);
}

} // namespace
