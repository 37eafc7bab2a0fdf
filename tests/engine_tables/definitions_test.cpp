/*
 * Tests the loaders that fill the global definition tables from the TinyTable fixture's database:
 * LoadFormDefinition into a TableDescriptors slot, LoadFormLabels into the heading, title and
 * button lists, and LoadCellTypes into CellTypeDefs, along with LookupField. The slot index is the
 * table number in the name, so "a03t17" fills slot 17. Loaders report through the fixture's
 * recorded messages and the status line. Several tests first change the fixture data or a slot and
 * then call a loader, to see what it replaces and what it keeps.
 */
#include "engine/table_definitions.h"

#include "core/globals.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadFormDefinition, FillsTheSlotAndShowsTheLoadingText)
{
    TinyTable table;
    RecordingStatus status;
    TableDescriptors[17] = FormDef{};
    // Values placed in the slot beforehand, to see which ones the loader replaces.
    TableDescriptors[17].ShowVScroll = true;
    TableDescriptors[17].ColUnitWidth = 777;
    EXPECT_TRUE(LoadFormDefinition(QStringLiteral("a03t17")));
    const FormDef& def = TableDescriptors[17];
    EXPECT_EQ(def.FormName, QStringLiteral("a03t17"));
    EXPECT_EQ(def.Rows, 3);
    EXPECT_EQ(def.Cols, 2);
    EXPECT_TRUE(def.LeftCounter);
    // The load resets ShowVScroll but leaves the measure below as it was.
    EXPECT_FALSE(def.ShowVScroll);
    EXPECT_EQ(def.ColUnitWidth, 777); // measures are the layout's, not the loader's
    EXPECT_EQ(status.last(), QStringLiteral("'Próba tábla' betöltése folyamatban..."));
}

TEST(LoadFormDefinition, ShippedTableAndMissingRow)
{
    TinyTable table;
    RecordingStatus status;
    EXPECT_TRUE(LoadFormDefinition(QStringLiteral("a03t15")));
    EXPECT_EQ(TableDescriptors[15].Rows, 22);
    EXPECT_EQ(TableDescriptors[15].Cols, 13);
    // Slot cleared first so nothing already in it can supply a caption.
    TableDescriptors[7] = FormDef{};
    // There is no row for a03t07: the call returns false and the status text shows an empty
    // caption.
    EXPECT_FALSE(LoadFormDefinition(QStringLiteral("a03t07")));
    EXPECT_EQ(status.last(), QStringLiteral("'' betöltése folyamatban..."));
}

TEST(LoadFormLabels, CaptionsXAndFixedColsAndButtons)
{
    TinyTable table;
    // Two labels with container 2, read back as title labels.
    table.folder.sql(QStringLiteral(
        "INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption, MergeCol, MergeRow, DivCol, DivRow) VALUES"
        " ('a03t17', 2, 0, 0, 0, 'x ', 'xx', 1, 1, 1, 1), ('a03t17', 2, 0, 1, 0, '', 'X', 1, 1, 1, 1);"));
    LoadFormDefinition(QStringLiteral("a03t17"));
    // Takes the window name with its "f_" prefix, unlike LoadFormDefinition.
    LoadFormLabels(QStringLiteral("f_a03t17"));
    // Three column heading entries for the two-column table; entry 2 has empty captions.
    ASSERT_EQ(ColumnHeadingDefs.size(), 3u);
    EXPECT_EQ(ColumnHeadingDefs[1].Caption, QStringLiteral("Hosz-&szú"));
    EXPECT_EQ(ColumnHeadingDefs[2].Caption, QString());
    EXPECT_EQ(ColumnHeadingDefs[2].FullCaption, QString());
    ASSERT_EQ(TitleLabelDefs.size(), 2u);
    // The caption keeps its trailing space.
    EXPECT_EQ(TitleLabelDefs[0].Caption, QStringLiteral("x "));
    EXPECT_EQ(TitleLabelDefs[0].FullCaption, QStringLiteral("xx"));
    // The second title's full caption comes back empty although its row holds 'X'.
    EXPECT_EQ(TitleLabelDefs[1].FullCaption, QString());
    EXPECT_EQ(TitleLabelDefs[1].Container, 2);
    ASSERT_EQ(ButtonDefs.size(), 2u);
    EXPECT_EQ(ButtonDefs[1].ButtonCaption, QStringLiteral("Bezárás"));

    // FixedCols changes which row headings are loaded, so the labels are loaded again after each
    // change.
    TableDescriptors[17].FixedCols = 1;
    LoadFormLabels(QStringLiteral("f_a03t17"));
    ASSERT_EQ(RowHeadingDefs.size(), 2u);
    EXPECT_EQ(RowHeadingDefs[0].Caption, QStringLiteral("Első sor"));
    EXPECT_EQ(RowHeadingDefs[1].Caption, QString());
    // The empty second heading also gets DivCol zero.
    EXPECT_EQ(RowHeadingDefs[1].DivCol, 0.0f);
    TableDescriptors[17].FixedCols = 10;
    LoadFormLabels(QStringLiteral("f_a03t17"));
    // With FixedCols 10 the first heading's caption is empty as well.
    EXPECT_EQ(RowHeadingDefs[0].Caption, QString());
}

TEST(LoadCellTypes, CatalogueBySheetTypeAndTableNumber)
{
    TinyTable table;
    ASSERT_TRUE(LoadCellTypes(QStringLiteral("a04t12")));
    // 31 rows × 8 columns of entries for a04t12, starting at row 1, column 1.
    EXPECT_EQ(CellTypeDefs.size(), 31u * 8u);
    EXPECT_EQ(CellTypeDefs.front().Nev, QStringLiteral("a04t12s01o01"));
    ASSERT_TRUE(LoadCellTypes(QStringLiteral("a04t13")));
    EXPECT_TRUE(CellTypeDefs.front().Nev.startsWith(QStringLiteral("a04t13s")));
    // a04t13 and a04t12 take their catalogues from different sheets, so the sheet is chosen by
    // table name.
    EXPECT_EQ(cellCatalogueSheet(QStringLiteral("a04t13")), QStringLiteral("sta4tagokl"));
    EXPECT_EQ(cellCatalogueSheet(QStringLiteral("a04t12")), QStringLiteral("sta4tag"));
    ASSERT_TRUE(LoadCellTypes(QStringLiteral("a03t17")));
    // Six entries, one for each cell of the 3 × 2 table.
    ASSERT_EQ(CellTypeDefs.size(), 6u);
    EXPECT_EQ(CellTypeDefs[1].Tipus, 2);
    EXPECT_EQ(CellTypeDefs[1].Megnevezes, QStringLiteral("Nem kitöltendő"));
    EXPECT_TRUE(table.messages.texts().isEmpty());
}

TEST(LoadCellTypes, EmptyCatalogueIsReportedAndKeepsTheArray)
{
    TinyTable table;
    table.folder.sql(QStringLiteral("DELETE FROM tip_sta3kep WHERE Nev LIKE 'a03t17%';"));
    // A marker entry that a failed load must leave in place.
    CellTypeDefs.assign(1, CellTypeDef{QStringLiteral("kept"), 0, QString()});
    EXPECT_FALSE(LoadCellTypes(QStringLiteral("a03t17")));
    EXPECT_EQ(table.messages.texts(), QStringList{QStringLiteral("Ennek az adattáblának nincs adata a TIP_sta3kep táblában !")});
    // The array is left as it was, not emptied.
    EXPECT_EQ(CellTypeDefs.front().Nev, QStringLiteral("kept"));
}

TEST(LookupField, NumericAndTextKeysAndNoMatch)
{
    TinyTable table;
    // The key "5", given as text, still matches the numeric Azonosito column.
    EXPECT_EQ(LookupField(QStringLiteral("tip_cella"), QStringLiteral("Azonosito"), QStringLiteral("5"), QStringLiteral("Megnevezes")).toString(),
              QStringLiteral("Tizedes szám"));
    EXPECT_EQ(LookupField(QStringLiteral("tip_cella"), QStringLiteral("Megnevezes"), QStringLiteral("Szöveg"), QStringLiteral("Azonosito")).toInt(), 3);
    // No row has key 99: the result is an invalid QVariant, not an error.
    EXPECT_FALSE(LookupField(QStringLiteral("tip_cella"), QStringLiteral("Azonosito"), 99, QStringLiteral("Megnevezes")).isValid());
    // A text key containing a quote finds no row and gives an invalid value.
    EXPECT_FALSE(LookupField(QStringLiteral("tip_cella"), QStringLiteral("Megnevezes"), QStringLiteral("O'Brien"), QStringLiteral("Azonosito")).isValid());
    // A table argument that is not a plain table name also gives an invalid value.
    EXPECT_FALSE(LookupField(QStringLiteral("tip_cella; DROP TABLE x"), QStringLiteral("Azonosito"), 1, QStringLiteral("Megnevezes")).isValid());
}

} // namespace
