/*
 * Checks the data-sheet printing path. BuildSheetPage turns a sheet form, its sheet id, a parent
 * id and a page total into a PrintPage of named items read from the fixture database.
 * PrintDataSheet renders such a page to a PDF in the print folder. Page tests compare item texts
 * looked up through textOf, and print tests read the fixture's recorded messages, status texts and
 * written PDFs.
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "printing/sheet_print.h"

namespace {

QString textOf(const PrintPage& page, const QString& name)
{
    const PrintItem* item = page.find(name);
    return item ? item->text : QStringLiteral("<none>");
}

} // namespace

TEST_F(PrintTest, EverySheetPageHasItsTitleTheHeaderAndThePageLine)
{
    // Each row holds a sheet form, the sheet id and parent id passed to BuildSheetPage, and the
    // title expected in felirat(1); every page here is built with a page total of 1.
    const struct {
        const char* form;
        int lapId;
        int kapcsId;
        const char* title;
    } sheets[] = {
        {"p_sta1int", 1, 0, "Intézményi adatlap"},
        {"p_sta2kar", 2, 1, "Kari adatlap"},
        {"p_sta3kep", 4, 2, "Képzési hely adatlap"},
        {"p_sta4tag", 5, 4, "Tagozati adatlap"},
        {"p_sta4tagokl", 6, 5, "Tagozati adatlap (oklevelesek)"},
    };
    for (const auto& sheet : sheets) {
        const PrintPage page = BuildSheetPage(QString::fromLatin1(sheet.form), sheet.lapId, sheet.kapcsId, 1);
        EXPECT_EQ(textOf(page, QStringLiteral("felirat(1)")), QString::fromUtf8(sheet.title)) << sheet.form;
        EXPECT_EQ(textOf(page, QStringLiteral("HeaderVelmar")), QStringLiteral("Velmar Dravon"));
        EXPECT_EQ(textOf(page, QStringLiteral("labPageNumber")), QStringLiteral("1/1 oldal - ") + today());
        EXPECT_EQ(textOf(page, QStringLiteral("int_id")), QStringLiteral("271-00-00"));
        EXPECT_EQ(textOf(page, QStringLiteral("l_id")), QString::number(sheet.lapId));
        EXPECT_FALSE(page.landscape);
    }
    // A total of 5 changes only the second number of the page line, giving 1/5; the first number
    // stays 1.
    EXPECT_EQ(textOf(BuildSheetPage(QStringLiteral("p_sta3kep"), 4, 2, 5), QStringLiteral("labPageNumber")),
              QStringLiteral("1/5 oldal - ") + today());
}

TEST_F(PrintTest, SheetPagesShowParentsShortNamesAndStoredTexts)
{
    const PrintPage site = BuildSheetPage(QStringLiteral("p_sta3kep"), 4, 2, 1);
    EXPECT_EQ(textOf(site, QStringLiteral("kapcs_id")), QStringLiteral("2"));
    EXPECT_EQ(textOf(site, QStringLiteral("tbx_a03g01(2)")), QStringLiteral("XY-MK"));
    EXPECT_EQ(textOf(site, QStringLiteral("tbx_a03g02(2)")), QStringLiteral("gyor")) << "a site's short name as stored";
    EXPECT_EQ(textOf(site, QStringLiteral("tbx_a03g02(4)")), QStringLiteral("Győr"));
    EXPECT_EQ(textOf(site, QStringLiteral("tbx_a03g02(5)")), QString()) << "Null prints empty";
    EXPECT_EQ(textOf(site, QStringLiteral("tbx_a03g01(3)")), QStringLiteral("2002.01.31."));
    // The graduates page is built with parent id 5 yet is expected to show 4, so kapcs_id is not
    // simply the argument echoed back.
    EXPECT_EQ(textOf(BuildSheetPage(QStringLiteral("p_sta4tagokl"), 6, 5, 1), QStringLiteral("kapcs_id")), QStringLiteral("4"))
        << "the graduates page shows the training-site sheet's number";
    EXPECT_EQ(textOf(BuildSheetPage(QStringLiteral("p_sta4tag"), 5, 4, 1), QStringLiteral("tbx_a04g02")),
              QStringLiteral("nappali"));
    folder.sql(QStringLiteral("UPDATE Intezmenyek SET Rnkar = '' WHERE Azonosito = 2711400;"));
    EXPECT_EQ(textOf(BuildSheetPage(QStringLiteral("p_sta2kar"), 2, 1, 1), QStringLiteral("tbx_a02g01(2)")), QStringLiteral("XY"));
    EXPECT_EQ(textOf(BuildSheetPage(QStringLiteral("p_sta1int"), 1, 0, 1), QStringLiteral("tbx_a01g02(0)")),
              QStringLiteral("Dr. Rektor Anna"));
}

TEST_F(PrintTest, SheetPrintWritesOnePortraitPdf)
{
    // The last argument false lets the confirmation question appear; the single PDF written shows
    // that the fixture's default answer lets printing go on.
    PrintDataSheet(QStringLiteral("p_sta3kep"), 4, 2, 1, false);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja az adatlapot ?")});
    ASSERT_EQ(pdfs().size(), 1);
    EXPECT_TRUE(pdfInfo(pdfs()[0]).contains(QStringLiteral("595 x 842")));
    const QString text = pdfText(pdfs()[0]);
    for (const char* expected : {"Képzési hely adatlap", "Velmar Dravon", "Kari adatlap sorszáma :", "XY-MK"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Status moves from the preparing text through an empty text to the finished line, which names
    // the file as a six-digit counter plus the form name without its p_ prefix.
    EXPECT_EQ(status.texts, (QStringList{QStringLiteral("Az adatlap nyomtatásának előkészítése..."), QString(),
                                         QStringLiteral("Nyomtatás kész: nyomtatas/000001-sta3kep.pdf")}));
}

TEST_F(PrintTest, SheetPageFailuresLeaveNoPdf)
{
    // Each case is setup SQL, possibly empty, plus a form and a sheet id, and the parent id is
    // always 0 here. The cases run in order within one test, so an earlier case's update is still
    // in the database for the later ones.
    const struct {
        const char* setup;
        const char* form;
        int lapId;
    } failures[] = {
        {"", "p_sta3kep", 9},
        {"UPDATE Intezmenyek SET Rovid_nev = NULL WHERE Azonosito = 2711401;", "p_sta4tag", 5},
        {"UPDATE sta2kar SET a02g01c01 = 0;", "p_sta2kar", 2},
    };
    for (const auto& failure : failures) {
        if (*failure.setup)
            folder.sql(QString::fromUtf8(failure.setup));
        messages.clear();
        // With true no question is asked, so the error text is the only message expected.
        PrintDataSheet(QString::fromLatin1(failure.form), failure.lapId, 0, 1, true);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Hiba történt a nyomtatás során!")}) << failure.form;
        EXPECT_TRUE(pdfs().isEmpty());
        EXPECT_TRUE(status.last().isEmpty());
        EXPECT_FALSE(ConnectionOpen);
        EXPECT_EQ(SharedConnectionUses, 0);
    }
}
