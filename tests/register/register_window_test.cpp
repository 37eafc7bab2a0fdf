/*
 * Drives the register window (f_lajstrom), the structure tree (fa_szerkezet) and the branch-delete
 * window (agfuresz) through a shown main window, with QTest mouse and key events, and checks what
 * they display, which messages they raise and what they store. The fixture shows the main window,
 * hands its MDI area to the child registry and installs a sheet-window kit that builds FakeSheet
 * objects and counts their loads. Its destructor deletes the subwindows and then clears both
 * hooks, so no later test reaches a destroyed area. open() repeats the main window's steps in
 * order: parent, grid load, panel layout, registration and show, then column sizing. Sheets come
 * from SheetTreeTest helpers such as buildSevenSheets, and messages records the texts shown and
 * hands out answers queued with answer().
 */
#include "sheet_tree_fixture.h"

#include "core/globals.h"
#include "shell/main_window.h"
#include "engine/child_registry.h"
#include "engine/window_kinds.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "register/agfuresz.h"
#include "engine/choice_box.h"
#include "register/f_lajstrom.h"
#include "register/fa_szerkezet.h"
#include "register/register_hooks.h"
#include "register/sheet_hierarchy.h"
#include "support/cell_tips.h"

#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A sheet window as the register sees one: the protocol and nothing else.
class FakeSheet : public SheetWindowBase {
public:
    using SheetWindowBase::SheetWindowBase;
    // Both checks always pass, so validation and saving never hold a fake sheet open or closed.
    bool ValidContents() override { return true; }
    bool SaveSTAFormData() override { return true; }
    // Raised by the kit's load callback; one double click on a sheet cell is expected to leave it
    // at 1.
    int loads = 0;
};

// The register opened as the main window opens it.
class RegisterWindowTest : public SheetTreeTest {
protected:
    // The window is sized and shown before anything is registered, so cells have on-screen
    // rectangles when clickCell asks for them.
    RegisterWindowTest()
    {
        main.resize(1200, 900);
        main.show();
        setMdiHost(main.mdiArea());
        // The static_cast in the load callback holds only because the factory beside it builds
        // every sheet as a FakeSheet.
        setSheetWindowKit({[](const QString& name) { return new FakeSheet(name); },
                           [](SheetWindowBase& sheet) { ++static_cast<FakeSheet&>(sheet).loads; }});
    }
    ~RegisterWindowTest() override
    {
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            delete sub;
        // The hooks are process-wide, so they are cleared after the subwindows are gone; otherwise
        // the next test would place children into a deleted area.
        setMdiHost(nullptr);
        setSheetWindowKit({});
    }

    // Column sizing comes last, once the window is registered and shown; the window is owned by
    // its subwindow, so callers get a reference and never delete it.
    f_lajstrom& open()
    {
        auto* w = new f_lajstrom;
        w->setFrmParent(&main);
        w->Load_fxgLajstrom();
        InitPanelFormLayout(*w);
        RegisterAndShowChild(main, w);
        w->SetFlexGridColSize();
        return *w;
    }

    // Reads display text through the model, so a cell with no data compares equal to "".
    QString cell(f_lajstrom& w, int row, int column) { return w.fxgLajstrom->model()->index(row, column).data().toString(); }

    // Mouse events go to the viewport at the centre of the cell's visual rectangle, so the cell
    // must be scrolled into view; twice sends a double click instead of a single one.
    void clickCell(f_lajstrom& w, int row, int column, bool twice = false)
    {
        QTableView* grid = w.fxgLajstrom;
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    MainWindow main;
};

} // namespace

TEST_F(RegisterWindowTest, LabelsAndButtonsTakeTheirDesignedLooks)
{
    // Substitutions are installed first so the designed families resolve to fonts present on the
    // test machine.
    installFontSubstitutions();
    f_lajstrom& w = open();
    const QColor brown(125, 32, 30);
    struct Case {
        const char* name;
        const char* family;
        double points;
        bool bold;
        QColor text;
    };
    // An invalid default QColor in a case means its text colour is not checked.
    const Case cases[] = {
        {"felirat(1)", "Times New Roman", 18, true, brown},   {"felirat(2)", "Times New Roman", 9.6, true, brown},
        {"cmdMegnyitas", "MS Sans Serif", 7.8, true, {}},     {"cmdbutton(0)", "MS Sans Serif", 7.8, true, {}},
        {"TipLabel", "MS Sans Serif", 8, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = w.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        // QFontInfo gives the family actually used, which is compared against the substitutes of
        // the designed family rather than the family name itself.
        const QString resolved = QFontInfo(widget->font()).family();
        EXPECT_TRUE(QFont::substitutes(QString::fromLatin1(c.family)).contains(resolved, Qt::CaseInsensitive))
            << resolved.toStdString();
        EXPECT_EQ(widget->font().bold(), c.bold);
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), c.points);
        if (c.text.isValid()) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), c.text);
        }
    }
    // Auto-size labels show their whole text; the word-wrapping hint grows in height.
    for (const char* name : {"felirat(1)", "felirat(3)", "Label1", "TipLabel", "KapcsLabel"}) {
        SCOPED_TRACE(name);
        auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        // Labels must not fill their background, so the window's own background shows through.
        EXPECT_FALSE(label->autoFillBackground());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
        }
    }
}

// The rows keep the window's type through every reload, so names that fit
// at the start still fit after a sheet is inserted.
TEST_F(RegisterWindowTest, TheRowsKeepTheirFontThroughAReload)
{
    // The first load happens in open(); the loop then reloads twice more, and each time both the
    // requested font and the resolved point size must match the first.
    installFontSubstitutions();
    buildSevenSheets();
    f_lajstrom& w = open();
    const QFont rows = w.fxgLajstrom->font();
    EXPECT_EQ(rows.family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(rows.pointSizeF(), 8);
    for (int reload = 0; reload < 2; ++reload) {
        w.Load_fxgLajstrom();
        EXPECT_EQ(w.fxgLajstrom->font(), rows) << w.fxgLajstrom->font().toString().toStdString();
        EXPECT_EQ(QFontInfo(w.fxgLajstrom->font()).pointSizeF(), QFontInfo(rows).pointSizeF());
    }
}

TEST_F(RegisterWindowTest, AnEmptyRegisterOffersTheInstitutionSheetAndInsertsIt)
{
    // With no sheets no institution is chosen, so CurrentInstitutionID stays 0 and the only type
    // offered is the institution sheet.
    f_lajstrom& w = open();
    EXPECT_EQ(w.windowTitle(), "Lajstrom");
    EXPECT_EQ(CurrentInstitutionID, 0);
    // gridRowCount is one more than the number of sheets: 1 here, 2 after the insert, 8 for the
    // seven-sheet register.
    EXPECT_EQ(w.gridRowCount(), 1);
    EXPECT_FALSE(w.cbxLap->isEnabled());
    EXPECT_TRUE(w.cbxTip->isEnabled());
    EXPECT_EQ(w.cbxTip->currentText(), "STA1INT");
    EXPECT_EQ(w.cbxTip->count(), 1);
    ASSERT_TRUE(w.cmdBeszuras->isEnabled());

    QTest::mouseClick(w.cmdBeszuras, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"A lap beszúrása sikerült !"});
    EXPECT_EQ(w.gridRowCount(), 2);
    // Column 4 is the STA1INT column, so its X marks the new sheet's type.
    EXPECT_EQ(cell(w, 0, 4), "X");
    // No institution is chosen yet: nothing more can be inserted.
    EXPECT_FALSE(w.cbxTip->isEnabled());
    EXPECT_EQ(w.cbxTip->count(), 0);
    EXPECT_TRUE(w.cmdMegnyitas->isEnabled());
    EXPECT_TRUE(w.cmdTorles->isEnabled());
}

TEST_F(RegisterWindowTest, TheGridShowsEverySheetWithItsMarks)
{
    buildSevenSheets();
    // Sheet 4, shown in row 3, gets both flags, which the Ell. and Hiba columns show as E and H.
    ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET Ellenorizve = 1, Hiba = 1 WHERE l_id = 4"));
    f_lajstrom& w = open();
    EXPECT_EQ(w.windowTitle(), "Lajstrom - Dunamenti Tudományegyetem [Azonosító : 101-00-00]");
    EXPECT_EQ(CurrentInstitutionID, kInstitution);
    QStringList headers;
    for (int c = 0; c < 11; ++c)
        headers << w.fxgLajstrom->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Lap", "Az adatlap neve", "Rövid név", "Kapcs.", "STA1\nINT", "STA2\nKAR",
                                    "STA3\nKEP", "STA4\nTAG", "STA4\nTAG\nokl", "Ell.", "Hiba"}));
    EXPECT_EQ(w.gridRowCount(), 8);
    EXPECT_EQ(cell(w, 0, 3), "");
    EXPECT_EQ(cell(w, 3, 1), "Állam- és Jogtudományi Kar, tatabányai képzési hely");
    EXPECT_EQ(cell(w, 3, 9) + cell(w, 3, 10), "EH");
    EXPECT_EQ(cell(w, 4, 1), "Állam- és Jogtudományi Kar, győri képzési hely, nappali tagozat");
    // Row 5 is sheet 6, a STA4TAGokl sheet whose parent is sheet 5, so its Kapcs. cell reads 5 and
    // is drawn in blue.
    EXPECT_EQ(cell(w, 5, 8) + cell(w, 5, 3), "X5");
    EXPECT_EQ(w.fxgLajstrom->model()->index(5, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(w.cbxLap->listIndex(), 0);
    // A sheet is preselected in cbxLap, yet delete stays disabled until the user picks one.
    EXPECT_FALSE(w.cmdTorles->isEnabled());
    EXPECT_EQ(w.cbxTip->listIndex(), -1);
    QStringList offered;
    for (int i = 0; i < w.cbxTip->count(); ++i)
        offered << w.cbxTip->itemText(i);
    // Only the four lower types are offered, with none preselected, since the institution sheet
    // already exists.
    EXPECT_EQ(offered, (QStringList{"STA2KAR", "STA3KEP", "STA4TAG", "STA4TAGokl"}));
}

// A register whose read fails part-way: the shipped view is sorted whole
// before its first row comes, so a copy read in l_id order through an index
// stands in for it, whose last column cannot be computed from sheet 5 on.
void breakTheRegisterReadFromSheetFive(ProgramFolder& folder)
{
    // The copy is read through its l_id index row by row, so the Hiba expression is evaluated per
    // row and fails only on reaching sheet 5; COLLATE NOCASE keeps lap_tip comparing without
    // regard to case, as callers pass types in either case.
    folder.sql("CREATE TABLE sheets_read AS SELECT * FROM LajstromUnion;"
               "CREATE INDEX sheets_read_order ON sheets_read (l_id);"
               "DROP VIEW LajstromUnion;"
               "CREATE VIEW LajstromUnion AS SELECT int_id, l_id, kapcs1, lap_tip COLLATE NOCASE AS lap_tip, Azonosito,"
               " Nev_01, Nev_02, rovid_nev, Kapcsolatok, Ellenorizve,"
               " CASE WHEN l_id < 5 THEN Hiba ELSE abs(-9223372036854775808) END AS Hiba FROM sheets_read;");
}

// The rows read before a failure are not shown: the sheets after them would
// look deleted.
TEST_F(RegisterWindowTest, AReadThatFailsPartWayShowsTheErrorOnceAndNoRows)
{
    buildSevenSheets();
    breakTheRegisterReadFromSheetFive(folder);
    int readBeforeTheFailure = 0;
    {
        sql::Cursor rows("SELECT l_id, Hiba FROM LajstromUnion ORDER BY l_id");
        while (rows.next())
            ++readBeforeTheFailure;
        ASSERT_FALSE(rows.result().ok);
    }
    // Proves the setup: four rows come back before the error, so the register really sees a
    // partial read.
    ASSERT_EQ(readBeforeTheFailure, 4) << "the read fails part-way";

    f_lajstrom& w = open();
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
    const QString shown = messages.texts().first();
    EXPECT_TRUE(shown.startsWith("Error : Open ADODB Recordset") && shown.contains("integer overflow"))
        << shown.toStdString();
    // No rows, no sheet choices and the bare title: the four rows read before the error are
    // dropped along with the institution.
    EXPECT_EQ(w.gridRowCount(), 1);
    EXPECT_EQ(w.cbxLap->count(), 0);
    EXPECT_EQ(w.windowTitle(), "Lajstrom");
}

// A sheet below the institution sheet is stored under the register's
// institution: while the register holds none (it could not be read, or no
// institution is chosen yet) no type is offered, whatever sheets the database
// holds, and neither the type box nor the insert button stores anything. A
// register read part-way cannot tell either whether the institution sheet is
// missing, so not even that is offered.
struct NoInstitutionCase {
    // Shown as the parameter name of each instantiated case.
    const char* name;
    void (*setup)(ProgramFolder&);
    // Messages expected while opening: 1 for a failing read, 0 when the read works but no
    // institution is chosen.
    qsizetype messagesAtOpening;
};

class NoInstitutionTest : public RegisterWindowTest, public ::testing::WithParamInterface<NoInstitutionCase> {};

TEST_P(NoInstitutionTest, NothingIsOfferedForInsert)
{
    buildSevenSheets();
    GetParam().setup(folder);
    // The dump is taken after setup and messages are cleared, so only what the window does
    // afterwards is measured.
    const std::string before = databaseDump();
    messages.clear();

    f_lajstrom& w = open();

    const qsizetype shown = GetParam().messagesAtOpening;
    EXPECT_EQ(messages.texts().size(), shown) << messages.texts().join('|').toStdString();
    EXPECT_EQ(w.cbxTip->count(), 0);
    EXPECT_FALSE(w.cbxTip->isEnabled());
    EXPECT_FALSE(w.cmdBeszuras->isEnabled());
    // The user tries to pick a type by keyboard and then presses insert; neither may add a message
    // or change the dump.
    w.cbxTip->setFocus();
    QTest::keyClick(w.cbxTip, Qt::Key_Down);
    QTest::keyClick(w.cbxTip, Qt::Key_Return);
    QTest::mouseClick(w.cmdBeszuras, Qt::LeftButton);
    EXPECT_EQ(messages.texts().size(), shown) << messages.texts().join('|').toStdString();
    EXPECT_EQ(databaseDump(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoInstitutionTest,
    ::testing::Values(NoInstitutionCase{"ReadFailedPartWay", breakTheRegisterReadFromSheetFive, 1},
                      NoInstitutionCase{"ReadFailedPartWayWithoutTheInstitutionSheet",
                                        [](ProgramFolder& folder) {
                                            // The institution sheet is removed before the view is
                                            // rebuilt, so the copied table lacks it too.
                                            folder.sql("DELETE FROM sta1int;");
                                            breakTheRegisterReadFromSheetFive(folder);
                                        },
                                        1},
                      NoInstitutionCase{"InstitutionNotChosen",
                                        [](ProgramFolder& folder) { folder.sql("UPDATE sta1int SET int_id = 0;"); }, 0}),
    [](const ::testing::TestParamInfo<NoInstitutionCase>& info) { return std::string(info.param.name); });

// A name too long for its column shows whole as the cell's tool tip, so two
// divisions of one site can be told apart; a cell that shows its whole text
// has none.
TEST_F(RegisterWindowTest, ACutNameShowsWholeAsTheCellsToolTip)
{
    buildSevenSheets();
    f_lajstrom& w = open();
    QTableView* grid = w.fxgLajstrom;
    const QString day = QStringLiteral("Állam- és Jogtudományi Kar, győri képzési hely, nappali tagozat");
    ASSERT_EQ(cell(w, 4, 1), day);
    const QModelIndex name = grid->model()->index(4, 1);
    // However the fonts fall, a third of the name's width leaves it more lines
    // than its row holds.
    grid->setColumnWidth(1, std::min(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(day) / 3));
    // Only the narrowed name cell gets a tip; the Lap cell and the STA4TAG mark in columns 0 and 7
    // still fit.
    EXPECT_EQ(cellToolTip(grid, name), day);
    EXPECT_EQ(cellToolTip(grid, grid->model()->index(4, 0)), "");
    EXPECT_EQ(cellToolTip(grid, grid->model()->index(4, 7)), "");
    // Widened to hold it, the name needs no tip.
    grid->setColumnWidth(1, grid->fontMetrics().horizontalAdvance(day) + 20);
    EXPECT_EQ(cellToolTip(grid, name), "");
}

TEST_F(RegisterWindowTest, InsertingUnderTheOnlyPossibleParent)
{
    buildSevenSheets();
    // Site 3 gets its third and fourth division and is full.
    ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 8);
    ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 9);
    f_lajstrom& w = open();
    w.cbxTip->setFocus();
    // Home then two Downs walks STA2KAR, STA3KEP, STA4TAG without committing; only Return commits
    // the type.
    QTest::keyClick(w.cbxTip, Qt::Key_Home);
    QTest::keyClick(w.cbxTip, Qt::Key_Down);
    QTest::keyClick(w.cbxTip, Qt::Key_Down);
    EXPECT_EQ(w.cbxTip->currentText(), "STA4TAG");
    EXPECT_EQ(w.cbxKapcs->count(), 0) << "browsing commits nothing";
    QTest::keyClick(w.cbxTip, Qt::Key_Return);
    // Site 3 is full, so sheet 4 is the only parent left and the parent box is disabled with it
    // chosen.
    ASSERT_EQ(w.cbxKapcs->count(), 1);
    EXPECT_EQ(w.cbxKapcs->currentText(), "4 - Állam- és Jogtudományi Kar, tatabányai képzési hely");
    EXPECT_FALSE(w.cbxKapcs->isEnabled());
    ASSERT_TRUE(w.cmdBeszuras->isEnabled());
    QTest::mouseClick(w.cmdBeszuras, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"A lap beszúrása sikerült !"});
    // Row 9 is the new sheet 10: X under STA4TAG and parent 4.
    EXPECT_EQ(cell(w, 9, 7) + cell(w, 9, 3), "X4");
    EXPECT_EQ(treeViolations(), QStringList{});
}

TEST_F(RegisterWindowTest, DeletingAChosenSheetAsksAndReports)
{
    buildSevenSheets();
    f_lajstrom& w = open();
    // A click on the Lap cell of row 3 chooses sheet 4.
    clickCell(w, 3, 0);
    EXPECT_EQ(w.cbxLap->listIndex(), 3);
    ASSERT_TRUE(w.cmdTorles->isEnabled());
    // The Yes is queued before the click, so the confirmation box takes it at once.
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(w.cmdTorles, Qt::LeftButton);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0], "Biztos benne, hogy törli az alábbi adatlapot ?\n\nAz adatlap lapszáma : 4\n"
                                   "Az adatlap típusa      : STA3KEP\n"
                                   "Az adatlap neve        : Állam- és Jogtudományi Kar, tatabányai képzési hely");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.texts()[1], "A lap sikeresen törölve !");
    EXPECT_EQ(w.gridRowCount(), 7);
    // After the delete the grid has one row fewer and the next sheet moves up into row 3.
    EXPECT_EQ(cell(w, 3, 1), "Állam- és Jogtudományi Kar, győri képzési hely, nappali tagozat");
}

TEST_F(RegisterWindowTest, OpeningASheetAndAnotherOfTheSameType)
{
    buildSevenSheets();
    f_lajstrom& w = open();
    // Column 3 is the Kapcs. cell, and row 0 is the institution sheet, which has no parent.
    clickCell(w, 0, 3, true);
    EXPECT_EQ(w.frmChildCollection.count(), 0) << "the Kapcs. cell of row 1 opens nothing";
    // Row 2, column 6 opens sheet 3 as the f_sta3kep child, with its parent 2 as KapcsID and
    // loaded exactly once.
    clickCell(w, 2, 6, true);
    auto* sheet = static_cast<FakeSheet*>(w.frmChildCollection.find("f_sta3kep"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), "STA3KEP - Azonosító [3]");
    EXPECT_EQ(sheet->LapID, 3);
    EXPECT_EQ(sheet->KapcsID, 2);
    EXPECT_EQ(sheet->Tag(), "0");
    EXPECT_EQ(sheet->loads, 1);

    // Row 3 is sheet 4, also STA3KEP: only one sheet of a type may be open, so a message is shown
    // and the open one keeps sheet 3.
    clickCell(w, 3, 1, true);
    EXPECT_EQ(messages.texts(), QStringList{"Ez a tipusú adatlap már nyitva van !"});
    EXPECT_EQ(w.frmChildCollection.count(), 1);
    EXPECT_EQ(sheet->LapID, 3);
}

TEST_F(RegisterWindowTest, TheStructureTree)
{
    buildSevenSheets();
    ShowStructureWindow(main);
    auto* tree = static_cast<fa_szerkezet*>(main.frmChildCollection.find("fa_szerkezet"));
    ASSERT_NE(tree, nullptr);
    tree->Form_Activate();
    QTreeWidgetItem* root = tree->fa->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree->fa->topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), "(1) - STA1INT - Dunamenti Tudományegyetem");
    // The path institution, faculty (2), site (3) leads to sheet 5.
    QTreeWidgetItem* division = root->child(0)->child(0)->child(0);
    EXPECT_EQ(division->text(0), "(5) - STA4TAG - Állam- és Jogtudományi Kar, győri képzési hely");
    EXPECT_EQ(division->child(0)->text(0), "(6) - STA4TAGokl - Állam- és Jogtudományi Kar, győri képzési hely");
    EXPECT_TRUE(division->isExpanded());

    // After the toggle, items show only number and type, no name.
    QTest::mouseClick(tree->lapnevvel, Qt::LeftButton);
    EXPECT_EQ(tree->fa->topLevelItem(0)->text(0), "(1) - STA1INT");

    // A sheet whose parent is missing is shown at the root.
    ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET kapcs1 = 99 WHERE l_id = 4"));
    // Sheet 4 now points at a parent that does not exist, so it becomes a second top-level item.
    tree->BuildSheetTree(false);
    EXPECT_EQ(tree->fa->topLevelItemCount(), 2);
    EXPECT_EQ(tree->fa->topLevelItem(1)->text(0), "(4) - STA3KEP");

    // An institution that has no sheets; with true the rebuild reports the empty register in a
    // titled message.
    CurrentInstitutionID = 2030000;
    tree->BuildSheetTree(true);
    EXPECT_EQ(messages.texts(), QStringList{"A lajstrom üres!"});
    EXPECT_EQ(messages.shown()[0].title, "Betöltés eredménye");
}

TEST_F(RegisterWindowTest, BranchDeleteWindow)
{
    buildSevenSheets();
    AutoBackup = false;
    agfuresz* w = ShowBranchDeleteWindow();
    // Pressing Command1 before a level, then before a node is chosen, gives the first two
    // messages; the third click asks to confirm and the queued No keeps all seven sheets.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    w->szintlista->setListIndex(2);
    ASSERT_EQ(w->csplista->count(), 2);
    EXPECT_EQ(w->csplista->column(1, 1).toString(), "Állam- és Jogtudományi Kar, tatabányai képzési hely");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    w->csplista->setListIndex(0);
    messages.answer(MsgResult::No); // delete?
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{"Nincs kitöltve a feladás szintje!", "Nincs kitöltve a csomópont!",
                                             "Biztosan törli a kiválasztott ág minden lapját?"}));
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.shown()[2].title, "Ág törlése");
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 7);

    // Yes confirms the delete and No declines the backup that AutoBackup false makes the window
    // ask about.
    messages.clear();
    messages.answer(MsgResult::Yes); // delete
    messages.answer(MsgResult::No); // no backup
    RegisterReloadNeeded = false;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{"Biztosan törli a kiválasztott ág minden lapját?",
                                             "Készít biztonsági másolatot a(z) 101-00-00 azonosítójú intézményről?"}));
    // The branch of sheet 3 (3, 5, 6, 7) is gone and the old sheet 4 is renumbered 3.
    EXPECT_EQ(sheetList(), (QStringList{"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010102 2"}));
    EXPECT_TRUE(RegisterReloadNeeded);
    // No backup file was written, since the question was answered No.
    EXPECT_FALSE(QFile::exists(folder.file("sysd/s1010000.sav")));
}

TEST_F(RegisterWindowTest, BranchDeleteBacksUpFirstAndKeepsTheBranchWhenTheBackupFails)
{
    buildSevenSheets();
    // With AutoBackup on, no backup question is asked: the backup is written before the branch is
    // deleted.
    AutoBackup = true;
    agfuresz* w = ShowBranchDeleteWindow();
    w->szintlista->setListIndex(3);
    w->csplista->setListIndex(1);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Biztosan törli a kiválasztott ág minden lapját?"});
    EXPECT_TRUE(QFile::exists(folder.file("sysd/s1010000.sav")));
    // The chosen branch held one sheet, so six remain.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 6);

    // The backup folder is unusable: the next branch stays.
    ASSERT_TRUE(QFile::remove(folder.file("sysd/s1010000.sav")));
    ASSERT_TRUE(QDir(folder.path()).rmdir("sysd"));
    // A plain file where the backup folder was makes the next backup fail.
    ASSERT_TRUE(QFile(folder.file("sysd")).open(QIODevice::WriteOnly));
    messages.clear();
    agfuresz* again = ShowBranchDeleteWindow();
    again->szintlista->setListIndex(2);
    again->csplista->setListIndex(1);
    QTest::mouseClick(again->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "A biztonsági mentés nem sikerült, ezért az ág nem törlődött!");
    // The branch stays when the backup fails.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 6);
    // AutoBackup is global and outlives the test, so it is reset here.
    AutoBackup = false;
}
