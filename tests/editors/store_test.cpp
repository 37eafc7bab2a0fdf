/*
 * Exercises how the pair editor writes and loads rows: single and paired inserts into a04t01,
 * graduate rows in a04t13, failed writes, modifying a stored pair, load errors, and when a name
 * shown in the name combo counts as chosen. Each test opens a list with openList and an editor
 * over it with openEditor, fills boxes, clicks the save button and reads the tables back with
 * scalar and column. messages_ records message boxes and can answer them, and list->refreshedRows
 * records which list rows the editor asked the list to refresh.
 */
#include "editor_fixture.h"

#include "core/globals.h"
#include "engine/child_registry.h"

#include <QApplication>

namespace {

// a04t01 o03 … o24 of a stored jogász (e, 5) record with years 1, 2, 3.
const QString kJogasz = "1, 2, 10, 'n', 3, 2, 1, 2, 3, 0, 0, 0, 6, 1, 0, 5, 0, 0, 0, 0, 0, 0";
// a04t13 o03 … o13 of a stored tanító (f, 4) record.
const QString kTanito = "13, 2, 'igen', 't', 9, 8, 3, 0, 0, 2, 6";

class StoreTest : public EditorTest {
protected:
    // Flags all five sheet tables as checked, so a save that clears a sheet's flag shows up in
    // checkedSheets.
    void checkAll() { folder_.sql("UPDATE sta1int SET Ellenorizve = 1; UPDATE sta2kar SET Ellenorizve = 1;"
                                  "UPDATE sta3kep SET Ellenorizve = 1; UPDATE sta4tag SET Ellenorizve = 1;"
                                  "UPDATE sta4tagokl SET Ellenorizve = 1;"); }
    // Returns the numbers of the sheets still flagged, joined by commas. An a04t01 save leaves "5"
    // and an a04t13 save leaves "1,2,3,4".
    QString checkedSheets() const
    {
        return column("SELECT 1 FROM sta1int WHERE Ellenorizve = 1 UNION ALL SELECT 2 FROM sta2kar WHERE Ellenorizve = 1 "
                      "UNION ALL SELECT 3 FROM sta3kep WHERE Ellenorizve = 1 UNION ALL SELECT 4 FROM sta4tag WHERE "
                      "Ellenorizve = 1 UNION ALL SELECT 5 FROM sta4tagokl WHERE Ellenorizve = 1")
            .join(",");
    }
    // A name not found in the list passes -1, which leaves the combo unselected.
    void choose(PairEditor* e, int half, const QString& name)
    {
        e->cbxName(half)->setListIndex(e->cbxName(half)->findText(name));
    }
};

// Each case appends after a stored jogász record at s_id 6. New rows take s_id 7 (and 8), continue
// o01 and o02 from 1 upward, and share SorparID 7 when paired. Forms.Rows is reset to 5 beforehand
// and ends at the last s_id written. The major, option and mark set o04, o05 and o06 as listed in
// each case's expected row.
TEST_F(StoreTest, InsertAppendsASingleRowOrAPairAfterTheLastRecord)
{
    struct Case {
        bool pair;
        QString major;
        bool extraOption;
        int mark; // -1 none, 0 Tanári, 1 Nemzetiségi
        QString rows; // s_id o01 o02 o04 o05 o06 o07 SorparID o09 o15 o16
        int formsRows;
    };
    const Case cases[] = {
        {false, "tanító", true, 1, "7 2 1 2 13 n 2 7 4 4 0", 7},
        {false, "jogász", false, -1, "7 2 1 1 10 - 3 7 4 4 0", 7},
        {false, "minőségügyi szakirány", true, 0, "7 2 1 3 14 t 4 7 4 4 0", 7},
        {true, "tanító", false, 0, "7 2 1 1 13 t 2 7 4 4 0;8 3 2 1 13 t 2 7 4 4 0", 8},
    };
    for (const Case& c : cases) {
        // Resets the state each case depends on, so cases do not see each other's rows, save log
        // entries or Forms counts.
        folder_.sql("DELETE FROM a04t01 WHERE s_id > 5; DELETE FROM mentve;"
                    "UPDATE Forms SET Rows = 5 WHERE FormName = 'a04t01' AND l_id = 4");
        storeRecord("a04t01", 6, 1, 6, kJogasz);
        checkAll();
        FakePairList* list = openList("a04t01");
        PairEditor* e = openEditor(list, RowEditorMode::Insert);
        if (c.pair) {
            e->optSorpar(1)->setChecked(true);
            e->chkSameData->setChecked(true);
        }
        box(e, 0)->setText("4");
        choose(e, 0, c.major);
        if (c.pair)
            choose(e, 1, c.major);
        if (c.extraOption)
            e->optKind(1)->setChecked(true);
        if (c.mark >= 0)
            e->chkTanariSzak(c.mark)->setChecked(true);
        QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
        const QString stored = column("SELECT s_id || ' ' || o01 || ' ' || o02 || ' ' || o04 || ' ' || o05 || ' ' || o06 "
                                      "|| ' ' || o07 || ' ' || SorparID || ' ' || o09 || ' ' || o15 || ' ' || o16 "
                                      "FROM a04t01 WHERE l_id = 4 AND s_id > 6 ORDER BY s_id")
                                   .join(";");
        EXPECT_EQ(stored, c.rows) << c.major.toStdString();
        // o03 and o08 of the first new row are 1 in every case.
        EXPECT_EQ(scalar("SELECT o03 || '/' || o08 FROM a04t01 WHERE l_id = 4 AND s_id = 7"), "1/1");
        EXPECT_EQ(scalar("SELECT Rows FROM Forms WHERE FormName = 'a04t01' AND l_id = 4").toInt(), c.formsRows);
        EXPECT_EQ(list->refreshedRows, QList<int>{6});
        EXPECT_EQ(checkedSheets(), "5");
        // Exactly one entry is logged per save, even when a pair writes two rows.
        EXPECT_EQ(scalar("SELECT count(*) FROM mentve"), "1");
        // After a successful save the editor window, registered under this name, is gone.
        EXPECT_FALSE(IsChildFormOpen(*list, "f_a04t01_seged"));
        list->closeWindow();
    }
}

// Traced from the expected row: box 1's 9 lands in o08 and box 5's 4 in o12, and the new row at
// s_id 8 is its own SorparID. Only sheet 5 loses its checked flag.
TEST_F(StoreTest, GraduatesStoreTheirOwnColumnsAndClearTheirSheetAlone)
{
    checkAll();
    FakePairList* list = openList("a04t13");
    PairEditor* e = openEditor(list, RowEditorMode::Insert);
    choose(e, 0, "tanító");
    e->optKind(0)->setChecked(true);
    box(e, 1)->setText("9");
    box(e, 5)->setText("4");
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(scalar("SELECT s_id || ' ' || o01 || ' ' || o02 || ' ' || o03 || ' ' || o04 || ' ' || o05 || ' ' || o06 "
                     "|| ' ' || o07 || ' ' || o08 || ' ' || o12 || ' ' || o13 || ' ' || SorparID FROM a04t13 "
                     "WHERE l_id = 5 AND s_id > 7"),
              "8 1 1 13 2 igen - 0 9 4 5 8");
    EXPECT_EQ(checkedSheets(), "1,2,3,4");
}

// Each case makes the paired insert fail in a different way. The trigger aborts the second row
// after the first was accepted. A row at s_id 7 already exists. The Forms entry is missing. In
// every case the row count, the s_id sum and the Forms Rows total must match the snapshot, so no
// partial write remains. The editor stays open with its button enabled and the list is not
// refreshed.
TEST_F(StoreTest, AFailedWriteLeavesTheDatabaseAndKeepsTheEditorOpen)
{
    struct Case {
        QString setup;
        QString message;
    };
    const Case cases[] = {
        {"CREATE TRIGGER no_second BEFORE INSERT ON a04t01 WHEN NEW.o02 = 2 BEGIN SELECT RAISE(ABORT, 'no'); END;",
         "Error : Execute ADODB command Err:["},
        {"INSERT INTO a04t01 (int_id, l_id, s_id, o02, SorparID) VALUES (1230000, 4, 7, 1, 7);", // written behind the list's back
         "Error : Execute ADODB command Err:["},
        {"DELETE FROM Forms WHERE FormName = 'a04t01' AND l_id = 4;",
         "Az a04t01 form tulajdonságai hiányoznak az adatbázisból !"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        FakePairList* list = openList("a04t01");
        PairEditor* e = openEditor(list, RowEditorMode::Insert);
        // The setup runs after the editor has opened, so only the save meets the failure.
        folder_.sql(c.setup);
        const QString before = column("SELECT count(*) || '/' || ifnull(sum(s_id), 0) FROM a04t01").join("")
            + scalar("SELECT ifnull(sum(Rows), 0) FROM Forms");
        e->optSorpar(1)->setChecked(true);
        choose(e, 0, "jogász");
        choose(e, 1, "tanító");
        QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
        ASSERT_EQ(messages_.texts().size(), 1) << c.setup.toStdString();
        EXPECT_TRUE(messages_.texts().first().startsWith(c.message)) << messages_.texts().first().toStdString();
        EXPECT_EQ(column("SELECT count(*) || '/' || ifnull(sum(s_id), 0) FROM a04t01").join("")
                      + scalar("SELECT ifnull(sum(Rows), 0) FROM Forms"),
                  before);
        EXPECT_TRUE(IsChildFormOpen(*list, "f_a04t01_seged"));
        EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
        EXPECT_TRUE(list->refreshedRows.isEmpty());
        e->cmdbutton(0)->setEnabled(false);
        list->closeWindow();
        // Drops the trigger and the extra rows so the next case starts from the fixture's rows.
        folder_.sql("DROP TRIGGER IF EXISTS no_second; DELETE FROM a04t01 WHERE s_id > 5;");
    }
}

// Rows 8 and 9 form one pair and row 10 is a separate record. Opening row 8 for modify loads both
// halves with their options and boxes, and fixes the pair mode. Typing into box 8 and saving
// rewrites the second row's o08 from 1 to 7. Row 8 keeps its values and row 10's o07 is left as it
// was, while the list is asked to refresh row 7.
TEST_F(StoreTest, ModifyLoadsThePairUnchangedAndRewritesOnlyItsValues)
{
    storeRecord("a04t13", 8, 1, 8, kTanito);
    storeRecord("a04t13", 9, 2, 8, "10, 3, 'nem', 'n', 1, 1, 0, 0, 0, 0, 1");
    storeRecord("a04t13", 10, 1, 10, kTanito);
    FakePairList* list = openList("a04t13");
    PairEditor* e = openEditor(list, RowEditorMode::Modify, 8);
    EXPECT_EQ(e->windowTitle(), "a04t13 - Sorpár módosítás");
    EXPECT_EQ(e->cmdbutton(0)->text(), "Módosítás");
    EXPECT_TRUE(e->optSorpar(1)->isChecked());
    EXPECT_FALSE(e->optSorpar(0)->isEnabled());
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
    EXPECT_EQ(gridRows(e->fxgResults(0)), QStringList({"tanító|f|4"}));
    EXPECT_EQ(gridRows(e->fxgResults(1)), QStringList({"jogász|e|5"}));
    EXPECT_TRUE(e->optKind(0)->isChecked());
    EXPECT_TRUE(e->chkTanariSzak(0)->isChecked());
    EXPECT_TRUE(e->optKind(3)->isChecked());
    EXPECT_TRUE(e->chkTanariSzak(3)->isChecked());
    EXPECT_EQ(box(e, 1)->text(), "8");
    EXPECT_EQ(box(e, 6)->text(), "6");
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();

    // Snapshot of the record outside the pair, compared after the save.
    const QString untouched = column("SELECT group_concat(o07) FROM a04t13 WHERE s_id = 10").join("");
    typeInto(box(e, 8), "7");
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(column("SELECT s_id || ':' || o01 || ':' || o02 || ':' || SorparID || ':' || o08 FROM a04t13 "
                     "WHERE l_id = 5 AND s_id > 7 ORDER BY s_id"),
              QStringList({"8:1:1:8:8", "9:2:2:8:7", "10:3:1:10:8"}));
    EXPECT_EQ(column("SELECT group_concat(o07) FROM a04t13 WHERE s_id = 10").join(""), untouched);
    EXPECT_EQ(list->refreshedRows, QList<int>{7});
}

// Each load failure shows its own message and leaves the editor in the single mode, with the pair
// option and the save button disabled. The third record carries 77 in place of a stored code, and
// the language combo is left at -1.
TEST_F(StoreTest, LoadReportsMissingOrDoubleRecordsAndUnknownCodes)
{
    struct Case {
        QString rows; // statements
        QString message;
        bool pair;
    };
    const Case cases[] = {
        {"", "Nem találtam meg a betöltésnél a rekordot !", false},
        {"INSERT INTO a04t01 VALUES (1230000, 4, 6, 1, 1, " + kJogasz + ", 6);"
         "INSERT INTO a04t01 VALUES (1230000, 4, 6, 1, 1, " + kJogasz + ", 6);",
         "Több rekordot találtam meg a betöltésnél !", false},
        {"INSERT INTO a04t01 VALUES (1230000, 4, 6, 1, 1, 1, 2, 10, '-', 3, 77, 1, 2, 3, 0, 0, 0, 6, 1, 0, 5, 0, 0, 0, 0, 0, 0, 6);",
         "Nem találom a megfelelő elemet a listában !", false},
    };
    for (const Case& c : cases) {
        messages_.clear();
        folder_.sql("DELETE FROM a04t01 WHERE s_id > 5;");
        if (c.message.startsWith("Több")) {
            // The unique key has to go before a second copy can be stored.
            folder_.sql("CREATE TABLE t01 AS SELECT * FROM a04t01; DROP TABLE a04t01; ALTER TABLE t01 RENAME TO a04t01;");
        }
        // In SQLite, CREATE TABLE AS copies only columns and rows, not the table's keys, so the
        // two identical inserts both succeed.
        folder_.sql(c.rows);
        FakePairList* list = openList("a04t01");
        PairEditor* e = openEditor(list, RowEditorMode::Modify, 6);
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        EXPECT_TRUE(e->optSorpar(0)->isChecked());
        EXPECT_FALSE(e->optSorpar(1)->isEnabled());
        EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
        if (c.message.startsWith("Nem találom")) {
            EXPECT_EQ(e->findChild<ChoiceBox*>("cbxNyelv(0)")->listIndex(), -1);
        }
        list->closeWindow();
    }
}

// Row 7 pairs with row 6 and names major 99, which no list holds. The editor is opened by the
// pair's first row, 6, and the missing major leaves the second name combo at -1. Saving then warns
// and focuses the second grid. Once jogász is chosen, row 7 gets o05 10 while o09 keeps its stored
// 5.
TEST_F(StoreTest, ARecordWhoseMajorIsGoneLoadsInItsPairShapeAndSavesOnceChosen)
{
    storeRecord("a04t01", 6, 1, 6, kJogasz);
    storeRecord("a04t01", 7, 2, 6, "1, 1, 99, '-', 3, 1, 5, 0, 0, 0, 0, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0, 0");
    FakePairList* list = openList("a04t01");
    PairEditor* e = openEditor(list, RowEditorMode::Modify, 7 - 1);
    EXPECT_TRUE(e->optSorpar(1)->isChecked());
    EXPECT_EQ(e->cbxName(1)->listIndex(), -1);
    EXPECT_EQ(box(e, 16)->text(), "5");
    e->cmdbutton(0)->setEnabled(true);
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    // Only the shared start of the not-one-row warning is compared, since its ending depends on
    // the kind.
    EXPECT_EQ(messages_.texts().last().left(40), QString("Csak akkor mentheti az adatokat, ha az e"));
    EXPECT_EQ(QApplication::focusWidget(), e->fxgResults(1));
    choose(e, 1, "jogász");
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT o05 || '/' || o09 FROM a04t01 WHERE l_id = 4 AND s_id = 7"), "10/5");
}

// A name browsed to after the search is no choice: the name box, left for
// the save's button or by the close answered "Igen", shows again the name
// the results follow, and the row stores that name's major.
TEST_F(StoreTest, ANameBrowsedToAfterTheSearchIsNotStored)
{
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "Escape, Igen" : "Felvitel");
        folder_.sql("DELETE FROM a04t01 WHERE s_id > 5; UPDATE Forms SET Rows = 5 WHERE FormName = 'a04t01' AND l_id = 4");
        FakePairList* list = openList("a04t01");
        QPointer<PairEditor> e = openEditor(list, RowEditorMode::Insert);
        box(e, 0)->setText("4");
        choose(e, 0, "tanító");
        ChoiceBox* name = e->cbxName(0);
        name->setFocus();
        // The up key moves the shown name without committing it, and the assertion makes sure it
        // really moved.
        QTest::keyClick(name, Qt::Key_Up);
        ASSERT_NE(name->currentText(), "tanító");
        messages_.clear();
        if (byClose) {
            // The close question is answered Yes before Escape asks it.
            messages_.answer(MsgResult::Yes);
            QTest::keyClick(name, Qt::Key_Escape);
        } else {
            e->cmdbutton(0)->setFocus();
            // Moving focus to the button already puts the committed name back.
            EXPECT_EQ(name->currentText(), "tanító");
            QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
        }
        // Lets the editor's closing finish so the QPointer turns null.
        QApplication::processEvents();
        EXPECT_TRUE(e.isNull()) << messages_.texts().join("|").toStdString();
        // 13 is tanító's major, as stored in the insert cases.
        EXPECT_EQ(scalar("SELECT o05 FROM a04t01 WHERE l_id = 4 AND s_id = 6"), "13");
        list->closeWindow();
    }
}

} // namespace

namespace {

// A name committed by Enter, another browsed to, the leave refused once
// (which sets the window's commit flag), then Enter: the Enter commits the
// name shown and searches it, and the row stores that name's major.
TEST_F(StoreTest, AnEnterAfterARefusedLeaveCommitsTheNameShown)
{
    struct Case {
        const char* table;
        const char* codeColumn;
        int sheet;
    };
    // The same steps run on both tables. The code column and the l_id sheet differ per table: o05
    // with sheet 4 for a04t01, o03 with sheet 5 for a04t13.
    for (const Case& c : {Case{"a04t01", "o05", 4}, Case{"a04t13", "o03", 5}}) {
        SCOPED_TRACE(c.table);
        FakePairList* list = openList(c.table);
        QPointer<PairEditor> e = openEditor(list, RowEditorMode::Insert);
        ChoiceBox* name = e->cbxName(0);
        name->setFocus();
        name->setListIndex(name->findText("jogász"));
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(gridRows(e->fxgResults(0)).size(), 1);
        name->setFocus();
        // The loop is bounded by the entry count, so a missing name cannot loop forever. The
        // assertion that follows reports the miss.
        for (int i = 0; i < name->count() && name->currentText() != "tanító"; ++i)
            QTest::keyClick(name, Qt::Key_Down);
        ASSERT_EQ(name->currentText(), "tanító");
        // The first Tab away from a browsed name is refused and focus stays on the combo.
        QTest::keyClick(name, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), name) << "the first leave is refused";
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(name->currentText(), "tanító");
        ASSERT_EQ(gridRows(e->fxgResults(0)).size(), 1);
        EXPECT_TRUE(gridRows(e->fxgResults(0)).front().startsWith("tanító")) << gridRows(e->fxgResults(0)).front().toStdString();
        e->optKind(0)->setChecked(true);
        box(e, 1)->setText("9");
        box(e, 5)->setText("4");
        messages_.clear();
        QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(e.isNull()) << messages_.texts().join("|").toStdString();
        // The newest row by s_id in each table stores tanító's code 13.
        EXPECT_EQ(scalar(QString("SELECT %1 FROM %2 WHERE l_id = %3 ORDER BY s_id DESC LIMIT 1").arg(c.codeColumn, c.table).arg(c.sheet)), "13");
        list->closeWindow();
    }
}

} // namespace
