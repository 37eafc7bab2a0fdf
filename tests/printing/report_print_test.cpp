/*
 * Tests the error list, register and abbreviation printouts against the fixture's folder. The
 * helpers insert extra database rows to push each printout past a page boundary. Each test checks
 * the page models from the Build…Pages functions as well as the PDFs the Print… functions write.
 * Error list pages hold 20 rows and register pages hold 30, and a scripted No answer must stop a
 * printout.
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "printing/abbreviations_print.h"
#include "printing/report_print.h"

namespace {

QString errorRows(int count, int institution)
{
    QString values;
    for (int i = 0; i < count; ++i)
        values += QStringLiteral("%1(%2, 'H%3', '4', 'a03t%4', 'Hibás sor %3', NULL)")
                      .arg(i ? "," : "").arg(institution).arg(i).arg(10 + i % 5);
    return QStringLiteral("INSERT INTO hibalista (int_id, hibakod, lap_idk, tbl_nevek, hiba, sor_idk) VALUES ") + values + ';';
}

// Faculty sheets from l_id 7 on, so that the register has `count` rows.
void registerRows(const ProgramFolder& folder, int count)
{
    QString values;
    // The fixture already has 6 register rows, so count 30 adds l_id 7 to 30, which is 24 faculty
    // rows. A count of 6 or less adds nothing.
    for (int l = 7; l < 7 + count - 6; ++l)
        values += QStringLiteral("%1(2710000, %2, 1, 2711400)").arg(l > 7 ? "," : "").arg(l);
    if (!values.isEmpty())
        folder.sql(QStringLiteral("INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01) VALUES ") + values + ';');
}

} // namespace

TEST_F(PrintTest, ErrorListPagesOfTwentyRows)
{
    PrintErrorList(kInstitution);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("A hibalista üres!")});
    EXPECT_TRUE(pdfs().isEmpty());
    // The status text is set while printing and cleared afterwards, even when the list turns out
    // empty.
    EXPECT_EQ(status.texts, (QStringList{QStringLiteral("Hibalista nyomtatása folyamatban.."), QString()}));

    folder.sql(errorRows(20, kInstitution) + errorRows(3, kOtherInstitution));
    messages.clear();
    PrintErrorList(kInstitution);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(pdfs().size(), 1);
    // 842 by 595 points is A4 landscape.
    EXPECT_TRUE(pdfInfo(pdfs()[0]).contains(QStringLiteral("842 x 595")));
    const QString one = pdfText(pdfs()[0]);
    EXPECT_TRUE(one.contains(QStringLiteral("1/1. oldal")));
    EXPECT_TRUE(one.contains(QStringLiteral("271-00-00")));
    // Exactly 20 rows show that the other institution's 3 errors are left out.
    EXPECT_EQ(one.count(QStringLiteral("Hibás sor")), 20);

    folder.sql(errorRows(1, kInstitution));
    // The 21st row spills onto a second page of its own, numbered in the form page/total.
    const std::vector<PrintPage> pages = BuildErrorListPages(kInstitution);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].find(QStringLiteral("lbloldal"))->text, QStringLiteral("1/2. oldal"));
    EXPECT_EQ(pages[1].find(QStringLiteral("lbloldal"))->text, QStringLiteral("2/2. oldal"));
    EXPECT_NE(pages[1].find(QStringLiteral("hiba(0)")), nullptr);
    EXPECT_EQ(pages[1].find(QStringLiteral("hiba(1)")), nullptr);
}

TEST_F(PrintTest, RegisterOfThirtyRowsIsOnePageWithTotals)
{
    registerRows(folder, 30);
    PrintRegisterPrintout();
    EXPECT_EQ(status.texts.first(), QStringLiteral("Lajstrom nyomtatása folyamatban... (int.kód:2710000)"));
    ASSERT_EQ(pdfs().size(), 1);
    const QString text = pdfText(pdfs()[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("[271-00-00] STA1INT (lapszám : 1) - Velmari Egyetem"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen db")));
    EXPECT_FALSE(text.contains(QStringLiteral("Folytatás következik")));
}

TEST_F(PrintTest, RegisterOfThirtyOneRowsContinuesWithTheTotalsOnPageTwo)
{
    registerRows(folder, 31);
    const std::vector<PrintPage> pages = BuildRegisterPages(kInstitution);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find(QStringLiteral("m32")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("m31(0)")), nullptr);
    EXPECT_EQ(pages[1].find(QStringLiteral("Label6(1)"))->text, QStringLiteral("STA1INT"));
    const PrintItem* total = pages[1].find(QStringLiteral("m31(0)"));
    ASSERT_NE(total, nullptr);
    // The totals row sits at 14370 - 29 × 285 = 6105 twips on page 2.
    EXPECT_EQ(total->rect.top(), 14370 - 29 * 285);
    const QStringList counts{pages[1].find(QStringLiteral("m31(1)"))->text, pages[1].find(QStringLiteral("m31(2)"))->text,
                             pages[1].find(QStringLiteral("m31(3)"))->text, pages[1].find(QStringLiteral("m31(4)"))->text,
                             pages[1].find(QStringLiteral("m31(5)"))->text};
    // The counts are 1 sta1int, 1 + 25 sta2kar, 2 sta3kep, and one each of sta4tag and sta4tagokl,
    // which together make the 31 rows.
    EXPECT_EQ(counts, (QStringList{"1", "26", "2", "1", "1"}));
    PrintRegisterPrintout();
    EXPECT_EQ(pdfs().size(), 2);
}

TEST_F(PrintTest, AbbreviationsJoinHyphenatedBreaksAndNumberEveryPage)
{
    folder.sql(QStringLiteral("INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption, "
                              "MergeCol, MergeRow, DivCol, DivRow) VALUES "
                              "('a01t24', 1, 90, 90, 0, 'tanár-&képz.', 'Tanár-&képzés&nappali', 1, 1, 1, 1);"));
    const std::vector<PrintPage> pages = BuildAbbreviationPages();
    ASSERT_GE(pages.size(), 2u);
    const int n = int(pages.size());
    bool found = false;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(pages[i].find(QStringLiteral("labPageNumber"))->text, QStringLiteral("%1/%2 oldal").arg(i + 1).arg(n));
        const QStringList texts = pages[i].texts();
        // The joined captions may land on any page, so each page is searched.
        found = found || (texts.contains(QStringLiteral("tanárképz.")) && texts.contains(QStringLiteral("Tanárképzés nappali")));
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(pages.back().texts().contains(QStringLiteral("Képzési nyelvek rövidítései")));

    messages.answer(MsgResult::No);
    // The scripted No refuses the confirmation, so nothing is written. The next call is expected
    // to write one PDF per page.
    PrintAbbreviations();
    EXPECT_TRUE(pdfs().isEmpty());
    PrintAbbreviations();
    EXPECT_EQ(pdfs().size(), n);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Biztos benne, hogy kinyomtatja a táblázatok rövidítéseinek magyarázatát ?"));
}
