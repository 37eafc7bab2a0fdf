/*
 * Builds table windows from the TinyTable fixture's definition tables with BuildTableForm and
 * checks the controls it creates: counters, heading labels, titles, buttons and the grid of cell
 * boxes. Cells are addressed as cell(row, column), with 1-based rows and 0-based columns, and are
 * named "mRR(c)" with a two-digit row. A cell's tag holds three ';'-separated fields: the middle
 * one is the cell type's name and the last a type number. Some tests change the fixture database
 * with SQL before building, to set a start row or remove catalogue entries, and failures appear
 * both in the return value and in the fixture's recorded messages.
 */
#include "engine/form_build.h"

#include "checking/cell_entry_filter.h"
#include "core/globals.h"
#include "engine/table_definitions.h"
#include "engine/table_window.h"
#include "platform/colors.h"
#include "platform/twips.h"
#include "table_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(BuildTableForm, TinyTableControlsNamesAndCaptions)
{
    TinyTable table;
    // Records status-line texts so the loading message can be checked.
    RecordingStatus status;
    TableWindow window(QStringLiteral("a03t17"));
    ASSERT_TRUE(BuildTableForm(window));
    EXPECT_TRUE(table.messages.texts().isEmpty());
    // The table's caption from its definition, shown in quotes.
    EXPECT_EQ(status.last(), QStringLiteral("'Próba tábla' betöltése folyamatban..."));

    ASSERT_EQ(window.LeftCounter.count(), 3);
    // Counters are 0-indexed controls showing 1-based numbers: LeftCounter(2) shows "3".
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LeftCounter(2)"))->text(), QStringLiteral("3"));
    EXPECT_EQ(window.TopCounter.count(), 2);
    ASSERT_EQ(window.cellRows.size(), 3u);
    EXPECT_EQ(window.cellRows[2].count(), 2);
    EXPECT_NE(window.findChild<QLineEdit*>(QStringLiteral("m03(1)")), nullptr);
    // The table has only three rows, so no fourth-row cell exists.
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("m04(0)")), nullptr);
    ASSERT_EQ(window.cmdbutton.count(), 2);
    // Button 1 is the close button, with its caption and tooltip.
    auto* close = window.findChild<QPushButton*>(QStringLiteral("cmdbutton(1)"));
    EXPECT_EQ(close->text(), QStringLiteral("Bezárás"));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Ablak bezárása"));

    // Front labels keep the line breaks in their captions; the back labels' tooltips carry the
    // same text on one line.
    EXPECT_EQ(window.LeftLabelFront(1)->text(), QStringLiteral("Második\nsor"));
    EXPECT_EQ(window.LeftLabelBack(1)->toolTip(), QStringLiteral("Második sor"));
    EXPECT_EQ(window.TopLabelFront(1)->toolTip(), QStringLiteral("Hoszszú"));
    EXPECT_EQ(window.TopLabelBack(0)->toolTip(), QStringLiteral("Csoport neve"));
    EXPECT_EQ(window.TopLabelFront(2)->text(), QString());
    EXPECT_EQ(window.FormTitle(1)->text(), QStringLiteral("a03t17"));
    // Title 1 is the table's short name; title 2 is its caption broken over two lines.
    EXPECT_EQ(window.FormTitle(2)->text(), QStringLiteral("Próba\ntábla"));
    EXPECT_FALSE(window.TitleLabelBack(0)->isVisibleTo(&window));

    EXPECT_EQ(window.def.LeftUnitRows, 3);
    EXPECT_EQ(window.def.TopUnitRows, 2);
    EXPECT_EQ(window.def.TopUnitCols, 2);
    // Unit sizes come out as whole 15-twip pixels.
    EXPECT_EQ(window.def.RowUnitHeight % 15, 0);
}

TEST(BuildTableForm, CellsTileTheMainPageTypedAndInTabOrder)
{
    TinyTable table;
    TableWindow window(QStringLiteral("a03t17"));
    ASSERT_TRUE(BuildTableForm(window));
    const FormDef& def = window.def;
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 2; ++c) {
            QLineEdit* cell = window.cell(r, c);
            // Cells sit edge to edge from the main front page's corner: row r, column c at (c ×
            // ColUnitWidth, (r − 1) × RowUnitHeight), one unit each way.
            EXPECT_EQ(cell->geometry(), twipsRect(c * def.ColUnitWidth, (r - 1) * def.RowUnitHeight, def.ColUnitWidth, def.RowUnitHeight));
            EXPECT_EQ(cell->parentWidget(), window.pbxMainFront);
        }
    QLineEdit* notApplicable = window.cell(1, 1);
    // Type 2, "Nem kitöltendő", makes a cell disabled and centred, drawn with the default disabled
    // background colour.
    EXPECT_EQ(tagOf(notApplicable), QStringLiteral("0;Nem kitöltendő;2"));
    EXPECT_FALSE(notApplicable->isEnabled());
    EXPECT_EQ(notApplicable->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(colorToVb(notApplicable->palette().color(QPalette::Disabled, QPalette::Base)), defDisCellBColor);
    EXPECT_EQ(tagOf(window.cell(2, 0)), QStringLiteral("0;Egész szám (6 jegy);8"));
    // The type's name says six digits, and the box takes six characters.
    EXPECT_EQ(typingLength(window.cell(2, 0)), 6);

    // Tab order: the cells row by row, then the buttons.
    QList<QString> order;
    // Walks the focus chain from the first cell for eight steps: the six cells, then the two
    // buttons.
    QWidget* w = window.cell(1, 0);
    for (int i = 0; i < 8; ++i, w = w->nextInFocusChain())
        order << w->objectName();
    EXPECT_EQ(order, (QList<QString>{"m01(0)", "m01(1)", "m02(0)", "m02(1)", "m03(0)", "m03(1)", "cmdbutton(0)", "cmdbutton(1)"}));
}

TEST(BuildTableForm, RowsBeforeStartRowStayHidden)
{
    TinyTable table;
    // Row 1 falls before the start row: its cell is built but hidden, and it gets no type tag.
    table.folder.sql(QStringLiteral("UPDATE Forms SET StartRow = 2 WHERE FormName = 'a03t17';"));
    TableWindow window(QStringLiteral("a03t17"));
    ASSERT_TRUE(BuildTableForm(window));
    EXPECT_FALSE(window.cell(1, 0)->isVisibleTo(&window));
    EXPECT_TRUE(window.cell(2, 0)->isVisibleTo(&window));
    EXPECT_EQ(tagOf(window.cell(1, 0)), QString());
}

TEST(BuildTableForm, MissingCatalogueEntryCostsOneCellAndOneMessage)
{
    TinyTable table;
    // Removes the entry for cell(2, 0): "s02" is the row and "o01" the 1-based column.
    table.folder.sql(QStringLiteral("DELETE FROM tip_sta3kep WHERE Nev = 'a03t17s02o01';"));
    TableWindow window(QStringLiteral("a03t17"));
    ASSERT_TRUE(BuildTableForm(window));
    // One message names the missing entry, and the build still succeeds.
    EXPECT_EQ(table.messages.texts(), QStringList{QStringLiteral("Nem találom a cella tipusát : a03t17s02o01 !")});
    EXPECT_FALSE(window.cell(2, 0)->isEnabled());
    // The other cells are still typed from their own entries.
    EXPECT_EQ(tagOf(window.cell(2, 1)), QStringLiteral("0;Egész szám (6 jegy);8"));
    EXPECT_EQ(tagOf(window.cell(3, 0)), QStringLiteral("0;Számított érték;1"));
}

TEST(BuildTableForm, EmptyCatalogueRefusesTheWindow)
{
    TinyTable table;
    table.folder.sql(QStringLiteral("DELETE FROM tip_sta3kep WHERE Nev LIKE 'a03t17%';"));
    TableWindow window(QStringLiteral("a03t17"));
    // With no catalogue rows at all the window is refused, with one message.
    EXPECT_FALSE(BuildTableForm(window));
    EXPECT_EQ(table.messages.texts(), QStringList{QStringLiteral("Ennek az adattáblának nincs adata a TIP_sta3kep táblában !")});
}

TEST(BuildTableForm, EachWindowKeepsItsOwnDefinition)
{
    TinyTable table;
    TableWindow editable(QStringLiteral("a03t17"));
    ASSERT_TRUE(BuildTableForm(editable));
    TableWindow summary(QStringLiteral("a03t17"));
    // Two windows of the same table, each with its own def.
    ASSERT_TRUE(BuildTableForm(summary));
    summary.def.ReadOnly = true;
    TableDescriptors[17].ReadOnly = true;
    // Changing the other window's def and the global slot afterwards leaves this window's copy
    // untouched.
    EXPECT_FALSE(editable.def.ReadOnly);
}

TEST(BuildTableForm, EveryShippedGridTableBuildsWithoutMessage)
{
    TinyTable table;
    // Every grid table shipped in the fixture's database.
    const QStringList grids = {"a01t24", "a01t25", "a02t22", "a02t23", "a03t15", "a03t16", "a03t18", "a03t21",
                               "a03t26", "a03t27", "a04t04", "a04t05", "a04t06", "a04t08", "a04t09", "a04t11",
                               "a04t12", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"};
    for (const QString& name : grids) {
        TableWindow window(name);
        EXPECT_TRUE(BuildTableForm(window)) << name.toStdString();
        const FormDef& def = window.def;
        // One cell row per definition row; the row and column heading units cover all rows and
        // columns.
        EXPECT_EQ(int(window.cellRows.size()), int(def.Rows)) << name.toStdString();
        EXPECT_GE(window.cmdbutton.count(), 3) << name.toStdString();
        EXPECT_EQ(def.LeftUnitRows, def.Rows) << name.toStdString();
        EXPECT_EQ(def.TopUnitCols, def.Cols) << name.toStdString();
        // Every cell of the last row has a type tag, so the catalogue reaches the end of the
        // table.
        for (int c = 0; c < def.Cols; ++c)
            EXPECT_FALSE(tagOf(window.cell(def.Rows, c)).isEmpty()) << name.toStdString();
    }
    // Checked once after the loop; any messages are joined with '|' in the failure text.
    EXPECT_TRUE(table.messages.texts().isEmpty()) << table.messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST(PlaceListCounters, CentresUnderTitleLabelsOnlyInListWindows)
{
    // A bare widget named like a list window; PlaceListCounters finds the title and the counter by
    // object name.
    QWidget list;
    list.setObjectName(QStringLiteral("f_a04t10"));
    QLabel title(&list);
    title.setObjectName(QStringLiteral("TitleLabelBack(0)"));
    title.setGeometry(10, 5, 100, 20);
    QLabel counter(&list);
    counter.setObjectName(QStringLiteral("TopCounter(0)"));
    counter.setGeometry(0, 40, 20, 16);
    PlaceListCounters(&list);
    // Centred under the title: its middle is 10 + 100 / 2 = 60, so a 20-wide counter starts at 50;
    // y and size are unchanged.
    EXPECT_EQ(counter.geometry(), QRect(50, 40, 20, 16));
    PlaceListCounters(&list);
    // A second call leaves the counter where it is.
    EXPECT_EQ(counter.x(), 50);
    list.setObjectName(QStringLiteral("f_a04t11"));
    counter.move(0, 40);
    PlaceListCounters(&list);
    // Under another window name the counter is not moved.
    EXPECT_EQ(counter.x(), 0);
}

} // namespace
