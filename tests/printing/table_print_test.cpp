/*
 * Checks table printing. BuildTablePrintout turns a table, a sheet and a summary level into page
 * models, each holding a PrintPage of named items, a scale and column measurements. PrintTable and
 * PrintTableForm ask first, write one PDF per model and report the result in the status line.
 * Tests fill tables with folder.sql, look up items such as m01(0), LeftLabelFront(n),
 * LeftCounter(n) and FormTitle(n) by name, and inspect written files with pdfInfo, pdfText and
 * pdfGrey; some tests set print or summary globals, which the build reads.
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "engine/child_window.h"
#include "platform/database.h"
#include "printing/print_guard.h"
#include "printing/print_output.h"
#include "printing/table_print.h"
#include "support/many_sheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Fills a TablePrintRequest with the table, the sheet, a third field left at 0, the summary level
// and the page's place in a larger set; the defaults give level 0 as page 1 of 1.
std::vector<TablePageModel> printout(const QString& table, int sheet, int level = 0, int pageNo = 1, int pageCount = 1)
{
    return BuildTablePrintout(TablePrintRequest{table, sheet, 0, level, pageNo, pageCount});
}

QString textOf(const TablePageModel& page, const QString& name)
{
    const PrintItem* item = page.page.find(name);
    return item ? item->text : QStringLiteral("<none>");
}

} // namespace

TEST_F(PrintTest, GridTableFromItsWindowPrintsOneA4PageOfStoredValues)
{
    // Only the first row belongs to the printed institution: its 3.456 is expected as 3,46, two
    // decimals with a comma, and the second row's 99.0 must not appear.
    folder.sql(QStringLiteral("INSERT INTO a03t15 (int_id, l_id, s_id, o01, o02, o03) VALUES (2710000, 4, 1, 3.456, 0.0, NULL);"
                              "INSERT INTO a03t15 (int_id, l_id, s_id, o01) VALUES (3720000, 4, 1, 99.0);"));
    // PrintTableForm takes the table from the form name without its f_ prefix and the sheet from
    // the window's tag, which is why the heading shows lapszám : 4.
    ChildWindow window(QStringLiteral("f_a03t15"));
    window.setTag(QStringLiteral("4"));
    PrintTableForm(window);

    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja a táblázatot ?")});
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(messages.shown()[0].title.isEmpty());
    ASSERT_EQ(pdfs().size(), 1);
    const QString info = pdfInfo(pdfs()[0]);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString(); // 13 columns: landscape
    const QString text = pdfText(pdfs()[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("[271-00-00] STA3KEP (lapszám : 4) - Győri képzési hely"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a03t15")));
    EXPECT_TRUE(text.contains(QStringLiteral("1/1 oldal - ") + today()));
    EXPECT_TRUE(text.contains(QStringLiteral("3,46")));
    EXPECT_FALSE(text.contains(QStringLiteral("99"))) << "a value of another institution";
    EXPECT_TRUE(status.texts.contains(QStringLiteral("A(z) a03t15 nyomtatásának előkészítése...")));
    EXPECT_TRUE(status.texts.contains(
        QStringLiteral("'Oktatók, kutatók létszáma beosztás szerint' nyomtatásának előkészítése folyamatban...")));
    EXPECT_EQ(status.last(), QStringLiteral("Nyomtatás kész: nyomtatas/") + QFileInfo(pdfs()[0]).fileName())
        << "the user learns where the printout went";
    EXPECT_TRUE(QFileInfo(pdfs()[0]).isFile());
}

TEST_F(PrintTest, StudentListHeadingsTranslateCodesAndCutLongNames)
{
    // Takes the lowest-numbered major whose name is over 20 characters, so the heading built as
    // (number) name can reach the length that cutTo25 cuts to.
    const QVariant major = sql::scalar(QStringLiteral("SELECT Sorszam FROM Szakok WHERE length(Szak) > 20 ORDER BY Sorszam LIMIT 1"));
    ASSERT_FALSE(major.isNull());
    const QString name = sql::scalar(QStringLiteral("SELECT Szak FROM Szakok WHERE Sorszam = ?"), {major}).toString();
    // s_id 6 is expected as the first heading, o05's major number as the fifth heading in (number)
    // name form, and o09's 3 as the first data cell.
    folder.sql(QStringLiteral("INSERT INTO a04t01 (int_id, l_id, s_id, o02, o05, o09) VALUES (2710000, 5, 6, 1, %1, 3);")
                   .arg(major.toInt()));
    const TablePageModel page = printout(QStringLiteral("a04t01"), 5)[0];
    // The first record is the data row: its headings are elements 0 to 7.
    EXPECT_EQ(textOf(page, QStringLiteral("LeftLabelFront(0)")), QStringLiteral("6"));
    EXPECT_EQ(textOf(page, QStringLiteral("LeftLabelFront(4)")),
              cutTo25(QStringLiteral("(%1) %2").arg(major.toInt()).arg(name)));
    EXPECT_EQ(textOf(page, QStringLiteral("m01(0)")), QStringLiteral("3"));
    EXPECT_EQ(page.page.find(QStringLiteral("LeftCounter(0)")), nullptr);
}

TEST_F(PrintTest, NoToTheQuestionLeavesNoPdf)
{
    // With the answer No nothing is built: no file and not even the preparing status text.
    messages.answer(MsgResult::No);
    PrintTable(QStringLiteral("a03t15"), 4, 0, 0, 1, 1, false);
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(status.texts.isEmpty());
}

TEST_F(PrintTest, FailureShowsTheMessageLeavesNoPdfAndReleasesEverything)
{
    // Sheet 99 makes the build fail; with true the question is skipped, so the error text is the
    // only message, and the connection is released afterwards.
    PrintTable(QStringLiteral("a03t15"), 99, 0, 0, 1, 1, true);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Hiba történt a nyomtatás során!")});
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(status.last().isEmpty());
    EXPECT_FALSE(ConnectionOpen);
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(PrintTest, PageWriteFailsWhereThePrintFolderIsAFile)
{
    // A plain file named nyomtatas takes the place of the print folder, so PrintFolderWritable is
    // false and writing the page fails with the error message.
    QFile blocker(folder.file(QStringLiteral("nyomtatas")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PrintFolderWritable());
    PrintTable(QStringLiteral("a03t16"), 4, 0, 0, 1, 1, true);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Hiba történt a nyomtatás során!")});
}

TEST_F(PrintTest, PageModelScalesAFittingTableToThePercentLessFour)
{
    // The scale is the percent less four, divided by 100: the default gives 0.96 and 80 gives (80
    // - 4) / 100 = 0.76. The global stays at 80 for the rest of this test.
    EXPECT_DOUBLE_EQ(printout(QStringLiteral("a01t25"), 1)[0].scale, 0.96);
    PrintScalePercent = 80;
    EXPECT_DOUBLE_EQ(printout(QStringLiteral("a01t25"), 1)[0].scale, 0.76);
    // a04t04 does not fit at 0.76, so its scale is lowered further, keeping layout[8] within the
    // page width in twips for the page's orientation.
    const TablePageModel wide = printout(QStringLiteral("a04t04"), 5)[0];
    EXPECT_LT(wide.scale, 0.76);
    EXPECT_LE(wide.layout[8], pageWidthTwips(wide.page.landscape));
}

TEST_F(PrintTest, HeadingUnitsAndFixedRowHeadingWidths)
{
    // The expected values fit width / divisor + 150: 460 + 150 = 610, 920 / 2 + 150 = 610, and 300
    // + 150 = 450 with the 0 divisor taken as 1. 400 gives 550, which the max lifts to 600.
    EXPECT_EQ(std::max(headingUnit(400, 1), 600), 600);
    EXPECT_EQ(std::max(headingUnit(460, 1), 600), 610);
    EXPECT_EQ(headingUnit(920, 2), 610);
    EXPECT_EQ(headingUnit(300, 0), 450) << "a 0 divisor counts as 1";
    EXPECT_EQ(printout(QStringLiteral("a04t10"), 5).size(), 0u) << "no rows: no page";
    folder.sql(QStringLiteral("INSERT INTO a04t10 (int_id, l_id, s_id, o01, o02) VALUES (2710000, 5, 1, NULL, 4), (2710000, 5, 2, 1, 3);"));
    const TablePageModel page = printout(QStringLiteral("a04t10"), 5)[0];
    EXPECT_GE(page.measured[0], 3390);
    EXPECT_FALSE(page.page.find(QStringLiteral("TitleLabelFront(0)"))->visible);
}

TEST_F(PrintTest, GraduatesAndStudentListsPrintNoRowNumbersAndPlainCentredFields)
{
    // In this graduates row, o05's N lands in m01(1) and o07's 5 in m01(3); the first cell is
    // centred while the number is right-aligned.
    folder.sql(QStringLiteral("INSERT INTO a04t13 (int_id, l_id, s_id, o02, o03, o04, o05, o06, o07) VALUES "
                              "(2710000, 6, 8, 2, 12, 1, 'N', 'M', 5);"));
    const TablePageModel page = printout(QStringLiteral("a04t13"), 6)[0];
    for (const PrintItem& item : page.page.items)
        EXPECT_FALSE(item.name.startsWith(QLatin1String("LeftCounter"))) << item.name.toStdString();
    const PrintItem* first = page.page.find(QStringLiteral("m01(0)"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->align, PrintAlign::Centre);
    EXPECT_EQ(textOf(page, QStringLiteral("m01(1)")), QStringLiteral("N"));
    EXPECT_EQ(textOf(page, QStringLiteral("m01(3)")), QStringLiteral("5"));
    EXPECT_EQ(page.page.find(QStringLiteral("m01(3)"))->align, PrintAlign::Right);
}

TEST_F(PrintTest, GridCellsTakeTheLookOfTheirType)
{
    // Type 1 cells are expected right-aligned on grey, type 2 centred on grey, and type 3
    // left-aligned on white.
    const struct {
        int type;
        PrintAlign align;
        int32_t back;
    } looks[] = {{1, PrintAlign::Right, kPrintGrey}, {2, PrintAlign::Centre, kPrintGrey}, {3, PrintAlign::Left, kPrintWhite}};
    for (const auto& look : looks) {
        QString cell;
        for (const char* sheet : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"}) {
            // Searches the sheets' tip_ tables in turn for the first cell name of this type whose
            // form, the name's first six characters, has l_id 0 and is not appendable. A type
            // found in no sheet is skipped rather than failed.
            const QVariant found = sql::scalar(
                QStringLiteral("SELECT c.Nev FROM tip_%1 c JOIN Forms f ON f.FormName = substr(c.Nev, 1, 6) AND f.l_id = 0 "
                               "WHERE c.Tipus = ? AND f.Appendable = 0 ORDER BY c.Nev LIMIT 1").arg(QLatin1String(sheet)),
                {look.type});
            if (!found.isNull()) {
                cell = found.toString();
                break;
            }
        }
        if (cell.isEmpty())
            continue;
        const QString table = cell.left(6);
        const TablePageModel page = printout(table, sheetOfTable(table))[0];
        // Characters 7–8 of the cell name give the row and characters 10–11 the 1-based column, so
        // a column of 02 becomes element 1.
        const PrintItem* item =
            page.page.find(QStringLiteral("m%1(%2)").arg(cell.mid(7, 2)).arg(cell.mid(10, 2).toInt() - 1));
        ASSERT_NE(item, nullptr) << cell.toStdString();
        EXPECT_EQ(item->align, look.align) << cell.toStdString();
        EXPECT_EQ(item->backColor, look.back) << cell.toStdString();
    }
}

TEST_F(PrintTest, ListTableIsPagedByPositionWithEveryRowOnce)
{
    const int perPage = ListRowsPerPage(QStringLiteral("a04t10"));
    ASSERT_GT(perPage, 1);
    // 2 × perPage + 1 rows need exactly three pages, and the last page holds only the final row.
    const int rows = 2 * perPage + 1;
    QString values;
    for (int s = 1; s <= rows; ++s)
        values += QStringLiteral("%1(2710000, 5, %2, %3, %4)").arg(s > 1 ? "," : "").arg(s).arg(s == 1 ? "NULL" : "1").arg(s);
    folder.sql(QStringLiteral("INSERT INTO a04t10 (int_id, l_id, s_id, o01, o02) VALUES ") + values + QLatin1Char(';'));

    const std::vector<TablePageModel> pages = printout(QStringLiteral("a04t10"), 5);
    ASSERT_EQ(pages.size(), 3u);
    QStringList numbers, cells;
    // Row numbers and first-column cells are gathered across pages in page order and must run from
    // 1 to rows once each, so no row is repeated or lost at a page break.
    for (const TablePageModel& page : pages)
        for (const PrintItem& item : page.page.items) {
            if (item.name.startsWith(QLatin1String("LeftCounter")))
                numbers << item.text;
            if (item.name.endsWith(QLatin1String("(0)")) && item.name.startsWith(QLatin1Char('m')))
                cells << item.text;
        }
    QStringList expected, expectedCells;
    for (int s = 1; s <= rows; ++s) {
        expected << QString::number(s);
        expectedCells << QString::number(s);
    }
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(cells, expectedCells);
    // The first page's first row, the one with o01 NULL, is grey, and the second page's first row
    // is white.
    EXPECT_EQ(pages[0].page.find(QStringLiteral("LeftLabelBack(0)"))->backColor, kPrintGrey);
    EXPECT_EQ(pages[1].page.find(QStringLiteral("LeftLabelBack(0)"))->backColor, kPrintWhite);
    EXPECT_EQ(pages[2].page.find(QStringLiteral("m01(0)"))->text, QString::number(rows));

    PrintTable(QStringLiteral("a04t10"), 5, 0, 0, 1, 1, true);
    const QStringList written = pdfs();
    ASSERT_EQ(written.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pdfText(written[i]).contains(QStringLiteral("%1/3 oldal - %2").arg(i + 1).arg(today())));
    const PrintItem* box = pages[0].page.find(QStringLiteral("LeftLabelBack(0)"));
    const QPoint inside = box->rect.center();
    // The model's box rectangle is used to sample the rendered PDF: the grey fill is expected near
    // 192 within 8, and the white one exactly 255.
    EXPECT_NEAR(pdfGrey(written[0], inside.x(), inside.y()), 192, 8);
    const PrintItem* later = pages[1].page.find(QStringLiteral("LeftLabelBack(0)"));
    EXPECT_EQ(pdfGrey(written[1], later->rect.center().x(), later->rect.center().y()), 255);

    // As page 4 of a 9-page set, the title gives the set position first and then the table's own
    // page: 4/9 (1/3).
    const std::vector<TablePageModel> inSet = printout(QStringLiteral("a04t10"), 5, 0, 4, 9);
    EXPECT_EQ(textOf(inSet[0], QStringLiteral("FormTitle(4)")), QStringLiteral("4/9 (1/3) oldal ") + today());
}

TEST_F(PrintTest, SummaryWindowPrintsTheSummaryOfItsBranch)
{
    folder.sql(QStringLiteral("INSERT INTO a04t04 (int_id, l_id, s_id, o01) VALUES (2710000, 5, 1, 7.0);"));
    // The globals ask for a level-2 summary of sheet 2, and tagozat 0 gives the Minden tagozatra
    // suffix; the window's tag 0 is the sheet passed.
    SummaryStartLevel = 2;
    SummaryLapID = 2;
    SummaryTagozatID = 0;
    ChildWindow window(QStringLiteral("f_a04t04"));
    window.setTag(QStringLiteral("0"));
    PrintTableForm(window);
    ASSERT_EQ(pdfs().size(), 1);
    const QString text = pdfText(pdfs()[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("[271-14-00] Kar szintű összesítés - Minden tagozatra"))) << text.toStdString();
    SummaryTagozatID = 1;
    EXPECT_EQ(textOf(printout(QStringLiteral("a03t16"), 2, 2)[0], QStringLiteral("FormTitle(3)")),
              QStringLiteral("[271-14-00] Kar szintű összesítés"));
    EXPECT_EQ(textOf(BuildTablePrintout({QStringLiteral("a04t04"), 2, 1, 2})[0], QStringLiteral("FormTitle(3)")),
              QStringLiteral("[271-14-00] Kar szintű összesítés - nappali tagozatra"));
    SummaryStartLevel = 0;
    SummaryLapID = 0;
    SummaryTagozatID = 0;
}

TEST_F(PrintTest, DormitoryWeightedAverageSpansTheSameRows)
{
    // Weighted by o05, the site's o08 averages (20 × 30000 + 20 × 10000) / 40 = 20000. At level 2
    // over sheet 2 the sheet-3 row joins in: (600000 + 200000 + 60 × 60000) / 100 = 44000. The
    // NULL Összesen rows leave both results unchanged.
    folder.sql(QStringLiteral(
        "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o05, o08) VALUES "
        "(2710000, 4, 1, 'Összesen', NULL, NULL), (2710000, 4, 3, 'Kollégium A&B', 20, 30000), (2710000, 4, 4, 'Kollégium B', 20, 10000),"
        "(2710000, 3, 1, 'Összesen', NULL, NULL), (2710000, 3, 3, 'Kollégium C', 60, 60000);"));
    // Average fee: So08, the fourth cell after the four heading columns.
    const std::vector<TablePageModel> site = printout(QStringLiteral("a03t19"), 4);
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(textOf(site[0], QStringLiteral("m02(3)")), QStringLiteral("20000"));
    EXPECT_EQ(textOf(site[0], QStringLiteral("LeftLabelFront(4)")), QStringLiteral("Átlagos térítési díj (súlyozott átlag)"));
    EXPECT_EQ(textOf(site[0], QStringLiteral("LeftLabelFront(8)")), QStringLiteral("Kollégium A&B"))
        << "data prints as it is";
    EXPECT_EQ(textOf(printout(QStringLiteral("a03t19"), 2, 2)[0], QStringLiteral("m02(3)")), QStringLiteral("44000"));
}

TEST(FinancingRatio, ShowsOnlyWhereBothOperandsShow)
{
    PrintPage page;
    // Adds eight cells, m<r>(0) to m<r>(7), with the given texts in elements 0 and 6 and empty
    // texts elsewhere.
    const auto row = [&page](int r, const char* first, const char* seventh) {
        for (int e = 0; e < 8; ++e) {
            PrintItem cell;
            cell.name = QStringLiteral("m%1(%2)").arg(r).arg(e);
            cell.text = QString::fromUtf8(e == 0 ? first : e == 6 ? seventh : "");
            page.add(cell);
        }
    };
    row(14, "4", "10");
    row(15, "4", "10");
    row(16, "", "10");
    row(17, "4", "");
    row(18, "3", "10,4");
    // FillRatioColumn writes element 6 divided by element 0 into element 7 with a decimal comma,
    // so row 15 gives 10 / 4 = 2,5; an empty operand leaves element 7 empty.
    FillRatioColumn(page);
    EXPECT_EQ(page.find(QStringLiteral("m14(7)"))->text, QString()) << "outside rows 15 to 31";
    EXPECT_EQ(page.find(QStringLiteral("m15(7)"))->text, QStringLiteral("2,5"));
    EXPECT_EQ(page.find(QStringLiteral("m16(7)"))->text, QString());
    EXPECT_EQ(page.find(QStringLiteral("m17(7)"))->text, QString());
    EXPECT_EQ(page.find(QStringLiteral("m18(7)"))->text, QStringLiteral("3,33"));
}

// An institution's summary over more division sheets than a summary reads
// ahead at a time prints from sheets that are all re-derived first.
TEST_F(PrintTest, InstitutionSummaryRederivesEveryDivisionFirst)
{
    // Builds 260 division sheets for institution 4830000 and marks sheets 255 to 258 stale; the
    // level-1 printout of a04t06 must leave none of them stale.
    CurrentInstitutionID = 4830000;
    const ManyDivisions divisions(folder, CurrentInstitutionID, 260);
    divisions.makeStale(255, 258);
    ASSERT_EQ(divisions.staleSheets().size(), 4);
    EXPECT_EQ(printout(QStringLiteral("a04t06"), 1, 1).size(), 1u);
    EXPECT_EQ(divisions.staleSheets(), QList<int32_t>{});
}
