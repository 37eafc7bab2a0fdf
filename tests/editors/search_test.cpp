/*
 * Exercises the code-table search behind the pair editor, both directly through SearchCodeTable,
 * CodeNames, TrainingDurations and the list-row finders, and through a PairEditor opened on a04t01
 * or a04t13. Each test works on the EditorTest fixture: folder_ runs raw SQL against the test
 * database and messages_ records every message box shown. Tables are changed before the editor is
 * opened, or before LoadQuery is called again, so the search sees the changed rows. The editor
 * checks cover the defaults on a fresh insert, how the grid sizes itself, double-click copying,
 * the fields a single result switches on or off, and the checks made at save time.
 */
#include "editor_fixture.h"

#include "core/globals.h"
#include "editors/code_search.h"
#include "engine/table_helpers.h"

#include <QApplication>

namespace {

// The exact warning expected when a save finds the results grid not showing exactly one row. It is
// built from two adjacent literals and compared whole, so any change in wording or spacing fails
// the tests that use it.
const QString kNotOneMajor = "Csak akkor mentheti az adatokat, ha az eredménylistá(ko)n pontosan egy sor (a kiválasztott "
                             "szak) látható !";

// Szakok without its checks, so that rows the search must pass over can be stored.
const char* const kLooseSzakok =
    "DROP TABLE Szakok;"
    "CREATE TABLE Szakok (Sorszam INTEGER PRIMARY KEY, Szak TEXT, Vegzettseg TEXT, KepzesSzint TEXT COLLATE NOCASE,"
    " KepzesIdoOECD INTEGER, SzakHiv TEXT, VegzHiv TEXT);"
    "INSERT INTO Szakok VALUES (1, 'jó', 'jó', 'e', 5, 'r', 'v');"
    "INSERT INTO Szakok VALUES (2, 'nincs hivatkozás', 'nincs hivatkozás', 'e', 5, NULL, NULL);"
    "INSERT INTO Szakok VALUES (3, 'nagy P', 'nagy P', 'P', 3, 'r', 'v');"
    "INSERT INTO Szakok VALUES (4, 'kis p', 'kis p', 'p', 3, 'r', 'v');"
    "INSERT INTO Szakok VALUES (5, 'nulla év', 'nulla év', 'f', 0, 'r', 'v');"
    "INSERT INTO Szakok VALUES (6, 'nincs idő', 'nincs idő', 'f', NULL, 'r', 'v');"
    "INSERT INTO Szakok VALUES (7, 'nincs szint', 'nincs szint', NULL, 4, 'r', 'v');";

// Reduces search results to their names, keeping their order, so a whole result list can be
// compared with one QStringList. Empty input gives an empty list.
QStringList namesOf(const std::vector<CodeTriple>& triples)
{
    QStringList names;
    for (const CodeTriple& t : triples)
        names << t.name;
    return names;
}

// Adds nothing to EditorTest and only gives these tests their own suite name.
class SearchTest : public EditorTest {};

// Traced over the seven loose rows: the Majors search keeps only row 1, dropping the P/p level
// rows and the zero duration. The Qualifications search also keeps rows 3, 4 and 5. Rows 2, 6 and
// 7, with a NULL reference, duration or level, appear in neither search. Names come back in name
// order.
TEST_F(SearchTest, EachSearchAdmitsOnlyItsValidRows)
{
    folder_.sql(kLooseSzakok);
    EXPECT_EQ(namesOf(SearchCodeTable(CodeKind::Majors, {})), QStringList({"jó"}));
    EXPECT_EQ(namesOf(SearchCodeTable(CodeKind::Qualifications, {})),
              QStringList({"jó", "kis p", "nagy P", "nulla év"}));
    // Row 5, which the Majors search dropped, is listed here, so the name list and the search
    // apply different admission rules.
    EXPECT_EQ(CodeNames(CodeKind::Majors), std::vector<QString>({"jó", "nulla év"}));
    // Durations come back as sorted distinct values. The zero of row 5 counts for Qualifications
    // but not for Majors.
    EXPECT_EQ(TrainingDurations(CodeKind::Majors), std::vector<int>({3, 5}));
    EXPECT_EQ(TrainingDurations(CodeKind::Qualifications), std::vector<int>({0, 3, 5}));
}

// The three filter fields are name, level and duration. A name matching two stored rows yields
// both rows, with no de-duplication. A name containing an apostrophe is still found. A value that
// would change a query's meaning if pasted into SQL text matches nothing.
TEST_F(SearchTest, FiltersBindTheirValuesAndAnApostropheIsFound)
{
    struct Case {
        CodeFilters filters;
        QStringList names;
    };
    // The fourth case combines all three filters, which narrows the result to one row.
    const Case cases[] = {
        {{QStringLiteral("gépészmérnöki"), {}, {}}, {"gépészmérnöki", "gépészmérnöki"}},
        {{{}, QStringLiteral("E"), {}}, {"gépészmérnöki", "jogász", "O'Brien-tanulmányok"}},
        {{{}, {}, 4}, {"gépészmérnöki", "tanító"}},
        {{QStringLiteral("gépészmérnöki"), QStringLiteral("f"), 4}, {"gépészmérnöki"}},
        {{QStringLiteral("O'Brien-tanulmányok"), {}, {}}, {"O'Brien-tanulmányok"}},
        {{QStringLiteral("x' OR '1'='1"), {}, {}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(SearchCodeTable(CodeKind::Majors, c.filters)), c.names) << c.names.join(",").toStdString();
    // A failed query would surface as a message box, and none may appear across all cases.
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SearchTest, FreshInsertShowsDefaultsAndEveryAdmittedTriple)
{
    PairEditor* e = openInsert("a04t01");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "a04t01 - Sor felvitel");
    EXPECT_EQ(e->felirat(1)->text(), "Sor felvitel");
    // A fresh insert starts in the single-row mode, with the second half, the same-data check box
    // and the save button all disabled.
    EXPECT_TRUE(e->optSorpar(0)->isChecked());
    EXPECT_FALSE(e->halfFrame(1)->isEnabled());
    EXPECT_FALSE(e->chkSameData->isChecked());
    EXPECT_FALSE(e->chkSameData->isEnabled());
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
    // The kind options are numbered two per half, so half 0 uses options 0–1 and half 1 uses
    // options 2–3.
    for (int half : {0, 1}) {
        for (ChoiceBox* box : {e->cbxName(half), e->cbxKepzesSzint(half), e->cbxKepzesIdo(half)})
            EXPECT_EQ(box->currentText(), " - bármely - ");
        EXPECT_TRUE(e->optKind(2 * half)->isChecked());
        EXPECT_EQ(e->optKind(2 * half)->text(), "Alapképzés");
        EXPECT_EQ(e->findChild<ChoiceBox*>(QStringLiteral("cbxNyelv(%1)").arg(half))->currentText(), "magyar");
        // Rows() counts the header row too, so 8 means seven results.
        EXPECT_EQ(e->fxgResults(half)->Rows(), 8);
    }
    // gridRows renders each row as name|level|duration.
    EXPECT_EQ(gridRows(e->fxgResults(0)).first(), "gépészmérnöki|e|5");
    // Levels below code 5 only, each with its letter and code.
    ChoiceBox* levels = e->cbxKepzesSzint(0);
    // Besides its text, each level entry carries extra columns: column 1 is the letter and column
    // 2 the code.
    EXPECT_EQ(levels->count(), 5);
    EXPECT_EQ(levels->column(1, 4).toString(), "s");
    EXPECT_EQ(levels->column(2, 4).toInt(), 4);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// With rows above 14 deleted there are five results (Rows() 6 with the header). The bar is then
// forced on and column 2 shrinks by the bar's 230 twips: 8055-6600-485-230-80 = 660. With four
// results the bar is off and the width is 890.
TEST_F(SearchTest, MoreThanFourResultsTurnTheBarOnAndNarrowTheLastColumn)
{
    folder_.sql("DELETE FROM Szakok WHERE Sorszam > 14");
    PairEditor* e = openInsert("a04t01");
    ResultGrid* grid = e->fxgResults(0);
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->colWidthTwips(2), 8055 - 6600 - 485 - 230 - 80);
    // Picking a level re-runs the search at once, leaving two results plus the header.
    e->cbxKepzesSzint(0)->setListIndex(3); // egyetemi: e
    EXPECT_EQ(grid->Rows(), 3);
    e->cbxKepzesSzint(0)->setListIndex(0);
    folder_.sql("DELETE FROM Szakok WHERE Sorszam = 14");
    // LoadQuery re-reads the table for half 0 without any combo changing. The first data row is
    // then selected again.
    e->LoadQuery(0);
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->colWidthTwips(2), 8055 - 6600 - 485 - 80);
    EXPECT_EQ(grid->Row(), 1);
}

// A double-click fills all three combos from the clicked row and re-runs the search once, which
// leaves just that row. It also counts as a change, so the save button becomes enabled.
TEST_F(SearchTest, DoubleClickCopiesTheTripleSearchesOnceAndCountsAsAChange)
{
    PairEditor* e = openInsert("a04t01");
    ResultGrid* grid = e->fxgResults(0);
    grid->SelectResultsRow(3); // jogász e 5
    // The click lands in the centre of the grid item at row 2, column 0.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 0)).center());
    EXPECT_EQ(e->cbxName(0)->currentText(), "jogász");
    EXPECT_EQ(e->cbxKepzesSzint(0)->value().toString(), "e");
    EXPECT_EQ(e->cbxKepzesIdo(0)->value().toInt(), 5);
    EXPECT_EQ(gridRows(grid), QStringList({"jogász|e|5"}));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SearchTest, OneResultDecidesTheNewEntrantsAndTheProgramType)
{
    // The level letter as stored decides, in any letter case.
    folder_.sql("DROP TABLE Szakok; CREATE TABLE Szakok (Sorszam INTEGER PRIMARY KEY, Szak TEXT, Vegzettseg TEXT,"
                " KepzesSzint TEXT COLLATE NOCASE, KepzesIdoOECD INTEGER, SzakHiv TEXT, VegzHiv TEXT);"
                "INSERT INTO Szakok VALUES (1, 's kicsi', NULL, 's', 2, 'r', NULL), (2, 'S nagy', NULL, 'S', 2, 'r', NULL),"
                " (3, 'e', NULL, 'e', 5, 'r', NULL), (4, 'f', NULL, 'f', 4, 'r', NULL), (5, 'a', NULL, 'a', 2, 'r', NULL)");
    PairEditor* e = openInsert("a04t01");
    // Box 7 is the entrants box that the chosen level can grey out.
    QLineEdit* entrants = box(e, 7);
    struct Case {
        int nameIndex;
        bool entrantsOn;
        bool optionsOn;
    };
    // Index 0 is the "any" entry. Of the five names, two switch both the entrants box and the
    // options off, two switch both on, and one keeps the entrants box on but the options off.
    const Case cases[] = {{4, false, false}, {5, false, false}, {2, true, true}, {3, true, true}, {1, true, false}};
    for (const Case& c : cases) {
        // Each case first sets a value and the second option, so the reset to "0" and to option 0
        // is visible when a field is switched off.
        entrants->setText("12");
        e->optKind(1)->setChecked(true);
        e->cbxName(0)->setListIndex(c.nameIndex);
        const QString name = e->cbxName(0)->currentText();
        EXPECT_EQ(ownEnabled(entrants), c.entrantsOn) << name.toStdString();
        EXPECT_EQ(entrants->text(), c.entrantsOn ? "12" : "0") << name.toStdString();
        EXPECT_EQ(ownEnabled(e->frameKind(0)), c.optionsOn) << name.toStdString();
        EXPECT_EQ(ownEnabled(e->optKind(0)), c.optionsOn) << name.toStdString();
        EXPECT_EQ(e->optKind(0)->isChecked(), !c.optionsOn) << name.toStdString();
        // Going back to "any" must re-enable both fields every time.
        e->cbxName(0)->setListIndex(0);
        EXPECT_TRUE(ownEnabled(entrants));
        EXPECT_TRUE(ownEnabled(e->optKind(1)));
    }
}

// The extra row shares jogász's name, level and duration, so the grid shows one row and passes the
// one-row check. The save still reports that several majors matched, and then stores Sorszam 9 in
// o05 of the new row at s_id 6.
TEST_F(SearchTest, SavingNeedsExactlyOneResultAndWarnsOncePerSaveAboutSeveralRows)
{
    folder_.sql("INSERT INTO Szakok VALUES (9, 'jogász', 'jogász', 'e', 5, 'r9', 'v9')");
    FakePairList* list = openList("a04t01");
    PairEditor* e = openEditor(list, RowEditorMode::Insert);
    box(e, 0)->setText("1");
    // The button is enabled directly so the click reaches the save's checks without a counted
    // change.
    e->cmdbutton(0)->setEnabled(true);
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages_.texts(), QStringList({kNotOneMajor}));
    EXPECT_EQ(messages_.shown().back().icon, MsgIcon::Warning);
    // After the warning, focus moves to the grid that failed the check.
    EXPECT_EQ(QApplication::focusWidget(), e->fxgResults(0));

    messages_.clear();
    e->cbxName(0)->setListIndex(e->cbxName(0)->findText("jogász"));
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages_.texts(), QStringList({"Több szakot is találtam a megadott feltételekkel a szaklistában !"}));
    EXPECT_EQ(scalar("SELECT o05 FROM a04t01 WHERE l_id = 4 AND s_id = 6"), "9");
}

// The minőségügyi szakirány name sets level s, so box 7 is disabled and skipped. Boxes 2 and 8 are
// both invalid, but only box 2, the first, is reported and focused. Once box 2 is fixed, box 8's
// message follows. An emptied box 8 passes.
TEST_F(SearchTest, OnlyTheFirstFailingEnabledBoxIsReported)
{
    PairEditor* e = openInsert("a04t01");
    e->cbxName(0)->setListIndex(e->cbxName(0)->findText("minőségügyi szakirány")); // level s: box 7 greyed
    // The editor has to be shown so the focus checks can see which box holds focus.
    e->show();
    box(e, 2)->setText("12a");
    box(e, 8)->setText("1x");
    EXPECT_FALSE(e->ValidateFormData(0));
    EXPECT_EQ(messages_.texts(), QStringList({"Adja meg a III.évfolyam létszámát !"}));
    EXPECT_EQ(QApplication::focusWidget(), box(e, 2));
    messages_.clear();
    box(e, 2)->setText("12");
    EXPECT_FALSE(e->ValidateFormData(0));
    EXPECT_EQ(messages_.texts(), QStringList({"Adja meg az évfolyam összesenből a visszalépők számát !"}));
    box(e, 8)->setText("");
    EXPECT_TRUE(e->ValidateFormData(0));
}

// a04t13 defaults to option 1 labelled "Nem". It lists nine rows including the header and a
// different header text, all seven named levels, and a duration entry 99 at the top. Its warning
// ends with végzettség instead of szak.
TEST_F(SearchTest, QualificationSearchUsesItsOwnListsAndTexts)
{
    PairEditor* e = openInsert("a04t13");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "a04t13 - Sor felvitel");
    EXPECT_TRUE(e->optKind(1)->isChecked());
    EXPECT_EQ(e->optKind(1)->text(), "Nem");
    EXPECT_EQ(e->fxgResults(0)->Rows(), 9); // the doctoral row without a major counts here
    EXPECT_EQ(e->fxgResults(0)->TextMatrix(0, 0), "Végzettség neve");
    EXPECT_EQ(e->cbxKepzesSzint(0)->count(), 7); // every named level
    EXPECT_EQ(e->cbxKepzesIdo(0)->column(1, 0).toInt(), 99);
    e->cmdbutton(0)->setEnabled(true);
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages_.texts(), QStringList({"Csak akkor mentheti az adatokat, ha az eredménylistá(ko)n pontosan egy sor "
                                              "(a kiválasztott végzettség) látható !"}));
}

} // namespace

namespace {

// With both code tables emptied, the type combo stays at -1 and the level combo is empty. The
// search is still unfiltered and shows all eight rows without raising a message.
TEST_F(SearchTest, AnEmptyCodeTableLeavesItsComboUnselectedAndFiltersNothing)
{
    folder_.sql("DELETE FROM KepzesTipusok; DELETE FROM KepzesSzintek WHERE Azonosito > 0;");
    PairEditor* e = openInsert("a04t01");
    EXPECT_EQ(e->findChild<ChoiceBox*>("cbxKepzesTipus(0)")->listIndex(), -1);
    EXPECT_EQ(e->cbxKepzesSzint(0)->count(), 0);
    EXPECT_EQ(e->fxgResults(0)->Rows(), 8);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
}

// findListRowExact ignores case and surrounding spaces but needs the whole value, so both "tanító"
// and " TANÍTÓ " find row 1. findListRow matches a prefix, so "tanító" finds row 0 first, while
// the padded value finds nothing. An integer matches its text form, and a null QVariant matches no
// row.
TEST_F(SearchTest, StoredValuesAreFoundByTheirWholeValue)
{
    const std::vector<QStringList> rows{{"tanító szak", "1"}, {"Tanító", "2"}, {"4 év", "4"}};
    struct Case {
        int column;
        QVariant value;
        std::optional<int> exact;
        std::optional<int> prefix;
    };
    const Case cases[] = {
        {0, QStringLiteral("tanító"), 1, 0},
        {0, QStringLiteral(" TANÍTÓ "), 1, std::nullopt},
        {1, 4, 2, 2},
        {1, QVariant(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findListRowExact(rows, c.column, c.value), c.exact) << c.value.toString().toStdString();
        EXPECT_EQ(findListRow(rows, c.column, c.value), c.prefix) << c.value.toString().toStdString();
    }
}

} // namespace
