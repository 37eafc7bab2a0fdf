/*
 * Tests for the list window that shows one table of a sheet. The window is built from the Buttons,
 * Labels and Forms definitions, and each table's rows are bound with names, captions, alignments
 * and cell colours. Deleting rows renumbers the rest, unchecks the sheets concerned and reloads
 * the register. Further tests cover selection and focus colours, scrolling with the total rows
 * kept in view, and the print and close buttons. Each fixture test seeds a sheet through rows,
 * opens the parent sheet window and then the list under it. It then drives the list with QTest,
 * answering message boxes in advance through app.messages. readableTextColor and ListGridModel
 * alignment are tested on their own.
 */
#include "list_window_fixture.h"

#include "calc/list_totals.h"
#include "platform/colors.h"
#include "platform/twips_widgets.h"

#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

using Strings = QStringList;

// Collects the text of every column of one grid row, in column order.
QStringList gridRow(ListWindow* window, int row)
{
    QStringList texts;
    for (int c = 0; c < window->fxgMain->gridModel()->columnCount(); ++c)
        texts << window->fxgMain->gridModel()->text(row, c);
    return texts;
}

// Counts rows in mentve; the delete tests expect exactly one after a single deletion.
int mentveRows() { return sql::scalar("SELECT count(*) FROM mentve").toInt(); }

TEST_F(ListWindowTest, BuildTakesButtonsAndHeadingsFromTheDefinitionTables)
{
    // The stored button numbers 0, 1, 2, 5 and 9 are not contiguous, yet the buttons come out at
    // positions 0 to 4 in that order. button(window, i) is therefore the position, not the stored
    // number.
    rows.sql("DELETE FROM Buttons WHERE FormName = 'a04t10';"
             "INSERT INTO Buttons VALUES ('a04t10', 0, 'Új', 'egy'), ('a04t10', 1, 'Töröl', 'kettő'), "
             "('a04t10', 2, 'Módosít', 'három'), ('a04t10', 5, 'Nyomtat', 'négy'), ('a04t10', 9, 'Bezár', 'öt');"
             "UPDATE Labels SET Caption = 'Lét-&szám', FullCaption = 'Lét-&szám' WHERE FormName = 'a04t10' AND Container = 1 AND StartCol = 0 AND StartRow = 0;"
             "UPDATE Labels SET Caption = 'x', FullCaption = 'x' WHERE FormName = 'a04t10' AND Container = 1 AND StartCol = 1 AND StartRow = 1;"
             "UPDATE Labels SET Caption = 'X' WHERE FormName = 'a04t10' AND Container = 1 AND StartCol = 2 AND StartRow = 1;"
             "UPDATE Labels SET Caption = '' WHERE FormName = 'a04t10' AND Container = 1 AND StartCol = 3 AND StartRow = 1;");
    rows.createSheet("a04t10", 5);
    auto* sheet = openSheet("f_sta4tag", "cmd_a04t10", 5);
    RecordingStatus status;
    ListWindow* window = openList("a04t10", 5, sheet);
    EXPECT_TRUE(status.texts.contains("'Idegennyelv-oktatás a nem nyelvszakos hallgatók körében' betöltése folyamatban..."));

    const Strings captions{"Új", "Töröl", "Módosít", "Nyomtat", "Bezár"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(button(window, i)->text(), captions[i]);
    EXPECT_EQ(button(window, 4)->toolTip(), "öt");

    const auto labelWith = [window](const QString& caption) -> QLabel* {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->objectName().startsWith("TopLabelFront") && label->text() == caption)
                return label;
        return nullptr;
    };
    // An & in a caption becomes a line break on the label, and the tool tip drops it, so
    // 'Lét-&szám' shows as two lines with the tip "Létszám".
    QLabel* twoLines = labelWith("Lét-\nszám");
    ASSERT_NE(twoLines, nullptr);
    EXPECT_EQ(twoLines->toolTip(), "Létszám");
    int blanks = 0;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->objectName().startsWith("TopLabelFront") && label->text().isEmpty())
            ++blanks;
    EXPECT_EQ(blanks, 3) << "x, X and the empty caption show nothing";

    // Counting every child widget before and after RefreshForm(0) proves that a rebuild reuses the
    // existing controls instead of adding new ones.
    const int controls = int(window->findChildren<QWidget*>().size());
    window->RefreshForm(0);
    EXPECT_EQ(int(window->findChildren<QWidget*>().size()), controls) << "a rebuild adds no element";
}

TEST_F(ListWindowTest, EveryTableBindsItsRowsWithNamesCaptionsAndAlignments)
{
    // One table's expectations: the seeded record, the grid width, the column whose text comes
    // from a joined name, a total-row caption and one column alignment.
    struct Case {
        QString table;
        Strings record;
        int columns;          // grid columns
        int nameColumn;       // a joined name, -1 for none
        QString nameSql;      // the expected name
        // A caption with empty text means the table has no caption to check.
        TotalRowCaption caption;
        // The alignment is compared as a raw number with columnAlignment.
        int alignColumn, alignment;
    };
    const std::vector<Case> cases = {
        {"a03t19", {"o01='Kollégium'", "o03=100"}, 13, 1, "SELECT 'Kollégium'", {0, 0, ""}, 3, 7},
        {"a03t20", {"o01='Bérelt'", "o03=5"}, 7, 1, "SELECT 'Bérelt'", {0, 0, ""}, 2, 1},
        {"a04t01", {"o02=1", "o05=1", "o07=2", "SorparID=6"}, 24, 4, "SELECT Szak FROM Szakok WHERE Sorszam = 1",
         {0, 4, "Összes hallgató száma"}, 4, 1},
        {"a04t02", {"o01=1", "o02=999"}, 14, 1, "SELECT Megnevezes FROM Tudomanyagak WHERE Azonosito = 1",
         {3, 2, "költségtérítéses"}, 2, 1},
        {"a04t03", {"o01='AUT'"}, 18, 2, "SELECT 'Ausztria'", {2, 2, "Eltérés (= 1 - 2.sor)"}, 1, 4},
        {"a04t10", {"o01=3", "o02=7"}, 7, 1, "SELECT 'német'", {0, 1, "Összesen"}, 0, 1},
        {"a04t13", {"o02=1", "o03=1", "o04=2", "SorparID=8"}, 13, 2, "SELECT Vegzettseg FROM Szakok WHERE Sorszam = 1",
         {6, 3, "h"}, 2, 1},
    };
    // Each case gets its own sheet id, from 11 upwards, so the cases never share rows.
    int sheetId = 10;
    for (const Case& c : cases) {
        ++sheetId;
        rows.createSheet(c.table, sheetId);
        rows.append(c.table, sheetId, {c.record});
        // a03 tables hang under the f_sta3kep sheet window; all others under f_sta4tag.
        auto* sheet = openSheet(c.table.startsWith("a03") ? "f_sta3kep" : "f_sta4tag", "cmd_" + c.table, sheetId);
        ListWindow* window = openList(c.table, sheetId, sheet);
        ListGridModel* model = window->fxgMain->gridModel();
        const int fixedRows = window->def.FixedRows;
        EXPECT_EQ(model->columnCount(), c.columns) << c.table.toStdString();
        // One appended record gives the fixed rows plus exactly one data row.
        ASSERT_EQ(model->rowCount(), fixedRows + 1) << c.table.toStdString();
        // Column 0 shows s_id, which counts the fixed rows too. For example, with one fixed row
        // the first data row sits at row 1 and shows "2".
        EXPECT_EQ(model->text(fixedRows, 0), QString::number(fixedRows + 1)) << "s_id in column 0: " << c.table.toStdString();
        EXPECT_EQ(model->text(fixedRows, c.nameColumn), sql::scalar(c.nameSql).toString()) << c.table.toStdString();
        if (!c.caption.text.isEmpty()) {
            EXPECT_EQ(model->text(c.caption.row, c.caption.column), c.caption.text) << c.table.toStdString();
        }
        EXPECT_EQ(model->columnAlignment(c.alignColumn), c.alignment) << c.table.toStdString();
        EXPECT_TRUE(button(window, 1)->isEnabled()) << c.table.toStdString();
        // On opening, the selection starts on the first row after the fixed rows.
        EXPECT_EQ(window->gridRow(), fixedRows) << "the first data row is selected: " << c.table.toStdString();
        // Both windows are closed so the next case opens them afresh.
        window->closeWindow();
        sheet->closeWindow();
    }
    // An unknown financing code still shows its row, with an empty name.
    EXPECT_TRUE(app.messages.texts().isEmpty()) << app.messages.texts().join('|').toStdString();
}

TEST_F(ListWindowTest, CellsAreColouredAndBlankedByTheirTypes)
{
    // Distinct sum and disabled colours let each cell's type be told apart by its background
    // alone.
    defSumCellBColor = 0x00AAFF;
    defDisCellBColor = 0x808080;
    rows.createSheet("a04t10", 5);
    // Hungarian 1 is no nationality language, German 3 is.
    rows.append("a04t10", 5, {{"o01=1", "o03=4", "o05=6"}, {"o01=3", "o03=5", "o05=7"}});
    auto* sheet = openSheet("f_sta4tag", "cmd_a04t10", 5);
    ListWindow* window = openList("a04t10", 5, sheet);
    ListGridModel* model = window->fxgMain->gridModel();
    // Row 0 is the total row, row 1 the Hungarian record, row 2 the German one.
    EXPECT_EQ(model->cellBackColor(0, 2), colorFromVb(defSumCellBColor)) << "total cells on the sum colour";
    EXPECT_EQ(model->cellBackColor(1, 3), colorFromVb(defDisCellBColor));
    EXPECT_EQ(model->text(1, 3), "") << "read-only cells show nothing";
    EXPECT_EQ(model->cellBackColor(2, 3), colorFromVb(defCellBColor));
    EXPECT_EQ(model->text(2, 3), "5") << "a nationality language keeps its values";
    EXPECT_EQ(model->cellBackColor(2, 0), colorFromVb(defBGColor));
    EXPECT_FALSE(window->findChild<QLabel*>("TitleLabelBack(0)")->isVisible());

    // In a04t01 the record's SorparID decides whether column 15 is editable: the row with 6 is
    // blanked and shown in the disabled colour, while the row with 7 keeps its 9.
    rows.createSheet("a04t01", 6);
    rows.append("a04t01", 6, {{"o02=1", "o07=4", "o16=9", "SorparID=6"}, {"o02=1", "o07=2", "o16=9", "SorparID=7"}});
    ListWindow* students = openList("a04t01", 6, openSheet("f_sta4tag2", "cmd_a04t01", 6));
    EXPECT_EQ(students->fxgMain->gridModel()->text(5, 15), "");
    EXPECT_EQ(students->fxgMain->gridModel()->cellBackColor(5, 15), colorFromVb(defDisCellBColor));
    EXPECT_EQ(students->fxgMain->gridModel()->text(6, 15), "9");
}

TEST_F(ListWindowTest, FormatsFollowTheRowsFetchedNotTheStoredCount)
{
    rows.createSheet("a04t10", 5);
    rows.append("a04t10", 5, {{"o01=1", "o03=4"}, {"o01=2", "o03=5"}});
    // Forms claims one row while two are stored; the cell formats must still cover both fetched
    // records.
    rows.sql("UPDATE Forms SET \"Rows\" = 1 WHERE l_id = 5 AND FormName = 'a04t10';");
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    ASSERT_EQ(window->gridRowCount(), 3);
    // o01=2 is no nationality language, so its column 3 is read-only even though the stored count
    // stops before it.
    EXPECT_EQ(window->fxgMain->gridModel()->text(2, 3), "");
    EXPECT_EQ(window->fxgMain->gridModel()->cellBackColor(2, 3), colorFromVb(defDisCellBColor));
}

TEST_F(ListWindowTest, RefreshOfAMaximisedWindowKeepsItsSizeButFollowsTheRows)
{
    rows.createSheet("a04t10", 5);
    rows.append("a04t10", 5, {{"o01=1"}, {"o01=2"}});
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    // The frame is maximised before the delete so that the refresh can be shown to keep that size.
    window->frame()->showMaximized();
    QApplication::processEvents();
    const QSize maximised = window->frame()->size();
    app.messages.answer(MsgResult::Yes);
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window->frame()->size(), maximised);
    // Two records minus one leaves the total row and one data row, and that data row is selected.
    EXPECT_EQ(window->gridRowCount(), 2);
    EXPECT_EQ(window->gridRow(), 1);
    EXPECT_EQ(window->fxgMain->gridModel()->columnCount(), 7);
}

TEST_F(ListWindowTest, MissingCatalogueIsReportedAndTheWindowStillOpens)
{
    // Removing the table's catalogue entry makes opening report it once. The window still opens,
    // but deleting is disabled.
    rows.sql("DELETE FROM tip_sta4tag WHERE Nev LIKE 'a04t10%';");
    rows.createSheet("a04t10", 5);
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    EXPECT_EQ(app.messages.texts(), Strings{"Ennek az adattáblának nincs adata a TIP_sta4tag táblában !"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(button(window, 1)->isEnabled());
}

TEST_F(ListWindowTest, SelectionFollowsTheFocusAndTheLeftButtonOnly)
{
    rows.createSheet("a04t10", 5);
    rows.append("a04t10", 5, {{"o01=1"}, {"o01=2"}, {"o01=4"}});
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    ListGridView* grid = window->fxgMain;
    grid->setFocus();
    // While the grid has focus its selection uses the focus colour; with focus elsewhere it uses a
    // fixed grey with black text.
    EXPECT_EQ(grid->BackColorSel(), colorFromVb(defFlexHasFocusBColor));
    button(window, 0)->setFocus();
    EXPECT_EQ(grid->BackColorSel(), colorFromVb(0xD0D0D0));
    EXPECT_EQ(grid->ForeColorSel(), QColor(Qt::black));

    ASSERT_EQ(window->gridRow(), 1);
    const QPoint row3 = grid->visualRect(grid->gridModel()->index(3, 2)).center();
    // A right-button press followed by a drag to row 3 must leave the selection on row 1.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, row3);
    QMouseEvent rightDrag(QEvent::MouseMove, row3, grid->viewport()->mapToGlobal(row3), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(grid->viewport(), &rightDrag);
    EXPECT_EQ(window->gridRow(), 1) << "a right-button drag changes nothing";

    // The same drag with the left button held moves the current row and selects all of row 3.
    QMouseEvent leftDrag(QEvent::MouseMove, row3, grid->viewport()->mapToGlobal(row3), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &leftDrag);
    EXPECT_EQ(window->gridRow(), 3);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(3, {}));

    // Arrows keep a whole data row selected and never reach the total row.
    QTest::keyClick(grid, Qt::Key_Up);
    // Three Up presses from row 3 would reach row 0; the selection stops at row 1 because row 0 is
    // the total row.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(window->gridRow(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
}

// The darkest and the lightest pixel of a cell as the grid paints it, inside
// its grid lines.
std::pair<int, int> lightnessRange(QTableView* grid, const QModelIndex& index)
{
    // The viewport is grabbed as painted, so the test measures real pixels rather than model data.
    const QImage image = grid->viewport()->grab().toImage();
    // The rectangle is shrunk by 2 pixels at the top-left and 3 at the bottom-right to stay off
    // the grid lines.
    const QRect cell = grid->visualRect(index).adjusted(2, 2, -3, -3);
    // The starting values are the opposite extremes, so the first pixel sets both.
    int darkest = 255, lightest = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            darkest = std::min(darkest, gray);
            lightest = std::max(lightest, gray);
        }
    return {darkest, lightest};
}

// The selected row's text is dark on the light focus colour, however light
// the text colour the grid was given.
TEST_F(ListWindowTest, TheSelectedRowsTextReadsOnTheSelectionColour)
{
    rows.createSheet("a04t10", 5);
    rows.append("a04t10", 5, {{"o01=2", "o02=30"}, {"o01=3", "o02=12"}});
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    ListGridView* grid = window->fxgMain;
    grid->setFocus();
    ASSERT_EQ(window->gridRow(), 1);
    const QColor focus = colorFromVb(defFlexHasFocusBColor);
    // The text check only means something on a light background, so the shipped focus colour must
    // be light first.
    ASSERT_GT(qGray(focus.rgb()), 160) << "the shipped focus colour is light";
    const QModelIndex selected = grid->gridModel()->index(1, 1);
    // Row 1 holds the record with o01=2, whose joined name in column 1 is "angol".
    ASSERT_EQ(selected.data().toString(), "angol");
    const auto [darkest, lightest] = lightnessRange(grid, selected);
    EXPECT_LT(darkest, 80) << "the text is dark";
    EXPECT_LE(lightest, qGray(focus.rgb()) + 8) << "nothing is lighter than the background";
}

TEST(ReadableTextColor, KeepsATextColourThatStandsOutAndOtherwiseTakesBlackOrWhite)
{
    struct Case {
        QColor back, text, expected;
    };
    const Case cases[] = {
        {QColor(192, 192, 255), Qt::white, Qt::black},       // white on lavender
        {Qt::white, QColor(0, 0, 255), QColor(0, 0, 255)},   // the register's blue on white
        {QColor(0, 0, 128), Qt::white, Qt::white},           // white on navy
        {QColor(0, 0, 128), QColor(0, 0, 255), Qt::white},   // blue on navy
        {QColor(255, 255, 0), QColor(255, 255, 224), Qt::black}, // light yellow on yellow
    };
    // Each case checks whether the given text colour is kept or replaced by black or white on its
    // background.
    for (const Case& c : cases)
        EXPECT_EQ(readableTextColor(c.back, c.text), c.expected) << c.back.name().toStdString() << " / "
                                                                 << c.text.name().toStdString();
}

TEST_F(ListWindowTest, SimpleDeleteAsksRenumbersAndRefreshes)
{
    rows.createSheet("a04t10", 5);
    // Worked numbers: o02 of 10, 20 and 30; deleting the middle record leaves a recomputed total
    // of 10 + 30 = 40 in the total row.
    rows.append("a04t10", 5, {{"o01=1", "o02=10"}, {"o01=2", "o02=20"}, {"o01=4", "o02=30"}});
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    window->fxgMain->setCurrentCell(3, 0);
    ASSERT_EQ(window->gridRow(), 3);

    // Answering No must delete nothing: Forms still counts the total row plus three records, 4.
    app.messages.answer(MsgResult::No);
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    // The question names the row as its index plus one, so row 3 is "4.".
    EXPECT_EQ(app.messages.texts(), Strings{"Biztos benne, hogy törli a 4. sort ?"});
    EXPECT_EQ(app.messages.shown().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(app.messages.shown().back().icon, MsgIcon::Question);
    EXPECT_EQ(rows.formsRows("a04t10", 5), 4);

    // Yes on the middle row: the last one moves up and stays selected there.
    app.messages.clear();
    window->fxgMain->setCurrentCell(2, 0);
    RecordingStatus status;
    // The register's load counter is taken here to show the delete reloads it exactly once.
    const int registerLoads = app.reg->loads;
    app.messages.answer(MsgResult::Yes);
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    EXPECT_TRUE(status.texts.contains("Sor törlése folyamatban..."));
    EXPECT_EQ(status.last(), "");
    EXPECT_EQ(rows.column("a04t10", 5, "o02"), (Strings{"40", "10", "30"})) << "the total row was recomputed";
    EXPECT_EQ(rows.formsRows("a04t10", 5), 3);
    EXPECT_EQ(window->gridRowCount(), 3);
    EXPECT_EQ(window->gridRow(), 2);
    // The record that had s_id 4 now sits at row 2 and is renumbered to 3.
    EXPECT_EQ(gridRow(window, 2).value(0), "3");
    EXPECT_EQ(app.reg->loads, registerLoads + 1) << "the open register reloads at once";
    EXPECT_EQ(mentveRows(), 1);

    // The last row: the one above is selected; then the only row: nothing is left to delete.
    app.messages.answer(MsgResult::Yes);
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    EXPECT_EQ(window->gridRowCount(), 2);
    EXPECT_EQ(window->gridRow(), 1);
    app.messages.answer(MsgResult::Yes);
    // Deleting the only data row leaves just the total row. Delete and modify are then disabled
    // and the total falls to 0.
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    EXPECT_EQ(window->gridRowCount(), 1);
    EXPECT_FALSE(button(window, 1)->isEnabled());
    EXPECT_FALSE(button(window, 2)->isEnabled());
    EXPECT_EQ(rows.column("a04t10", 5, "o02"), Strings{"0"});
}

TEST_F(ListWindowTest, DeleteUnchecksTheSheetAndTheSheetsThatRollTheTableUp)
{
    struct Case {
        QString table;
        bool institutionUnchecked;
    };
    // a04t02 also unchecks the institution-level sheet, while a04t10 leaves it checked.
    for (const Case& c : {Case{"a04t02", true}, Case{"a04t10", false}}) {
        // All four sheet levels are reset and marked checked on each pass, so both cases start
        // from the same state.
        rows.sql(QStringLiteral("DELETE FROM sta1int; DELETE FROM sta2kar; DELETE FROM sta3kep; DELETE FROM sta4tag;"
                                "INSERT INTO sta1int (int_id, l_id, kapcs1, Ellenorizve) VALUES (%1, 1, 0, 1);"
                                "INSERT INTO sta2kar (int_id, l_id, kapcs1, Ellenorizve) VALUES (%1, 2, 1, 1);"
                                "INSERT INTO sta3kep (int_id, l_id, kapcs1, Ellenorizve) VALUES (%1, 3, 2, 1);"
                                "INSERT INTO sta4tag (int_id, l_id, kapcs1, Ellenorizve) VALUES (%1, 5, 3, 1);")
                     .arg(ListRows::kInstitution));
        rows.createSheet(c.table, 5);
        rows.append(c.table, 5, {{"o01=1", "o02=1"}});
        auto* sheet = openSheet("f_sta4tag", "cmd_" + c.table, 5);
        ListWindow* window = openList(c.table, 5, sheet);
        app.messages.answer(MsgResult::Yes);
        QTest::mouseClick(button(window, 1), Qt::LeftButton);
        EXPECT_EQ(sql::scalar("SELECT Ellenorizve FROM sta4tag WHERE l_id = 5").toInt(), 0) << c.table.toStdString();
        EXPECT_EQ(sql::scalar("SELECT Ellenorizve FROM sta1int WHERE l_id = 1").toInt(), c.institutionUnchecked ? 0 : 1)
            << c.table.toStdString();
        EXPECT_EQ(mentveRows(), 1);
        window->closeWindow();
        sheet->closeWindow();
    }
}

TEST_F(ListWindowTest, PairDeleteTakesTheWholePairAndSelectsWhatTookItsPlace)
{
    rows.createSheet("a04t13", 7);
    rows.appendUnits("a04t13", 7, {2, 1, 2}); // pair 8-9, single 10, pair 11-12
    ListWindow* window = openList("a04t13", 7, openSheet("f_sta4tagokl", "cmd_a04t13okl", 7));
    ListGridView* grid = window->fxgMain;

    grid->setCurrentCell(9, 0);
    // The current row decides the tool tips: a single row offers row actions, a pair offers pair
    // actions.
    EXPECT_EQ(button(window, 1)->toolTip(), "Sor törlés");
    EXPECT_EQ(button(window, 2)->toolTip(), "Sor módosítás");
    grid->setCurrentCell(8, 0);
    EXPECT_EQ(button(window, 1)->toolTip(), "Sorpár törlés");
    EXPECT_EQ(button(window, 2)->toolTip(), "Sorpár módosítás");

    // Either record of the pair names both.
    for (int row : {7, 8}) {
        grid->setCurrentCell(row, 0);
        app.messages.answer(MsgResult::No);
        QTest::mouseClick(button(window, 1), Qt::LeftButton);
    }
    EXPECT_EQ(app.messages.texts(), (Strings{"Biztos benne, hogy törli a kijelölt sorpárt (8.,9.sor) ?",
                                             "Biztos benne, hogy törli a kijelölt sorpárt (8.,9.sor) ?"}));

    // The second record of the first pair: the single row takes the pair's place.
    RecordingStatus status;
    // Deleting from the pair's second record still removes both records. The single row moves up
    // to row 7 and stays selected.
    grid->setCurrentCell(8, 0);
    app.messages.answer(MsgResult::Yes);
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    EXPECT_TRUE(status.texts.contains("Sorpár törlése folyamatban..."));
    // The tail of the table after the delete: o05 reads 3, 4, 5 and SorparID reads 8, 9, 9.
    EXPECT_EQ(rows.column("a04t13", 7, "o05").mid(7), (Strings{"3", "4", "5"}));
    EXPECT_EQ(rows.column("a04t13", 7, "SorparID").mid(7), (Strings{"8", "9", "9"}));
    // Twelve stored rows minus the pair leaves 10.
    EXPECT_EQ(rows.formsRows("a04t13", 7), 10);
    EXPECT_EQ(window->gridRow(), 7);

    // The last pair, from its first record: the record before it is selected.
    grid->setCurrentCell(8, 0);
    app.messages.answer(MsgResult::Yes);
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    EXPECT_EQ(rows.column("a04t13", 7, "o05").mid(7), Strings{"3"});
    EXPECT_EQ(window->gridRow(), 7);
    // Eight s_id values remain once both pairs are gone.
    EXPECT_EQ(rows.column("a04t13", 7, "s_id").size(), 8);
}

TEST_F(ListWindowTest, PrintGoesToTheSharedEntryAndTheLastButtonCloses)
{
    rows.createSheet("a04t10", 5);
    auto* sheet = openSheet("f_sta4tag", "cmd_a04t10", 5);
    // QPointer is used because closing may delete the window; the check at the end accepts either
    // a deleted or a hidden window.
    QPointer<ListWindow> window = openList("a04t10", 5, sheet);
    EXPECT_FALSE(window->subWindow()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QStringList printed;
    // The shared print entry is replaced by a recorder of the window's object name and Tag.
    tableWindowEntries().printTableForm = [&printed](ChildWindow& w) { printed << w.objectName() + ":" + w.Tag(); };
    QTest::mouseClick(button(window, 3), Qt::LeftButton);
    EXPECT_EQ(printed, QStringList{"f_a04t10:5"});
    QTest::mouseClick(button(window, 4), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(sheet->frmChildCollection.contains("f_a04t10"));
    // The entry is reset so that later tests do not call a lambda holding a dead reference.
    tableWindowEntries().printTableForm = nullptr;
}

TEST_F(ListWindowTest, EscClosesTheListAndGivesTheFocusBackToTheTableButton)
{
    rows.createSheet("a04t13", 7);
    auto* sheet = openSheet("f_sta4tagokl", "cmd_a04t13okl", 7);
    QPointer<ListWindow> window = openList("a04t13", 7, sheet);
    window->fxgMain->setFocus();
    QTest::keyClick(window->fxgMain, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(sheet->frmChildCollection.contains("f_a04t13"));
    // Focus must return to the sheet's button that opened this table.
    EXPECT_TRUE(sheet->button->hasFocus());
}

TEST_F(ListWindowTest, HeadingsFollowTheGridsHorizontalScroll)
{
    rows.createSheet("a04t01", 6);
    rows.append("a04t01", 6, {{"o02=1", "SorparID=6"}});
    ListWindow* window = openList("a04t01", 6, openSheet("f_sta4tag", "cmd_a04t01", 6));
    window->fxgMain->setScrollBars(3);
    window->fxgMain->resize(300, 200);
    // A horizontal scroll value of 2 shifts the heading strip left by two column units.
    window->fxgMain->horizontalScrollBar()->setValue(2);
    const QRect strip = twipsGeometry(window->pbxTopFront);
    EXPECT_EQ(strip.x(), -2 * window->def.ColUnitWidth);
    // The title columns stay where they are; the first two data columns went.
    EXPECT_EQ(window->fxgMain->columnViewportPosition(0), 0);
    // Scrolling hides the first data columns instead of moving them. Columns 8 and 9 are hidden
    // while columns 7 and 10 stay shown.
    EXPECT_FALSE(window->fxgMain->isColumnHidden(7));
    EXPECT_TRUE(window->fxgMain->isColumnHidden(8));
    EXPECT_TRUE(window->fxgMain->isColumnHidden(9));
    EXPECT_FALSE(window->fxgMain->isColumnHidden(10));
}

TEST_F(ListWindowTest, TotalRowsStayInViewWhileTheDataRowsScroll)
{
    rows.createSheet("a04t10", 5);
    std::vector<QStringList> records;
    for (int i = 1; i <= 12; ++i)
        records.push_back({QStringLiteral("o02=%1").arg(i)});
    rows.append("a04t10", 5, records);
    ListWindow* window = openList("a04t10", 5, openSheet("f_sta4tag", "cmd_a04t10", 5));
    ListGridView* grid = window->fxgMain;
    grid->setScrollBars(3);
    // The view is cut to five row heights so that 12 records must scroll.
    grid->resize(grid->width(), grid->rowHeight(0) * 5);
    QApplication::processEvents();
    grid->setFocus();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    // Eight Down presses from row 1 reach row 9.
    EXPECT_EQ(window->gridRow(), 9);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->rowViewportPosition(0), 0) << "the total row stays on top";
    EXPECT_GT(grid->rowAt(grid->rowHeight(0) + 1), 1) << "then the data rows still in view";
    EXPECT_LE(grid->rowViewportPosition(9) + grid->rowHeight(9), grid->viewport()->height()) << "the current one included";
    // Data rows are scrolled out by hiding them, which keeps row 0 fixed at the top.
    EXPECT_TRUE(grid->isRowHidden(1));
    // Up reaches the rows scrolled out of view again.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(window->gridRow(), 1);
    EXPECT_FALSE(grid->isRowHidden(1));
    // Returning to row 1 shows it again and brings the scroll bar back to 0.
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

} // namespace

// A column without an alignment of its own puts figures right and words left;
// a column's own alignment holds for figures too.
TEST(ListGridModelTest, FiguresStandRightWhereTheColumnHasNoAlignment)
{
    ListGridModel model;
    ListGridData data;
    data.rows = {{"1", "Kollégium", "12", "0,5", "-3", "12a", ""}};
    model.setGrid(data, 7);
    // Column 0 gets an alignment of its own, which overrides the figure rule even for "1".
    model.setColumnAlignment(0, 4);
    const auto align = [&model](int column) {
        return Qt::Alignment(model.data(model.index(0, column), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(0), Qt::AlignHCenter);
    EXPECT_EQ(align(1), Qt::AlignLeft);
    // "12", "0,5" and "-3" count as figures, so a comma decimal and a minus sign are accepted;
    // "12a" is text and stays left.
    for (int column : {2, 3, 4})
        EXPECT_EQ(align(column), Qt::AlignRight) << column;
    EXPECT_EQ(align(5), Qt::AlignLeft);
}
