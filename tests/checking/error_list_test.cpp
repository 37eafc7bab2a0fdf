/*
 * Tests ExecErrorListCommand through the CheckTest fixture. Positional calls append rows to the
 * error table, and errorRows returns those rows as formatted text. The "clear", "go" and "send"
 * commands manage the table and the dialogs around it. The scripted message box and the fixture's
 * counters (listCloses, registerRefreshes, openedModes, RegisterReloadNeeded) record each side
 * effect, so a test scripts an answer before a command and reads the counters after it.
 */
#include "check_fixture.h"

namespace {

using ErrorListCommands = CheckTest;

TEST_F(ErrorListCommands, StoreTableAndCrossTableFailures)
{
    // The references argument is both input and output. Here it starts empty and comes back as
    // "-", and the stored row keeps that "-".
    QString references;
    // For kind "a", the description is rendered the way FormatRuleDescription renders it, with a
    // fixed suffix added. The numeric code 7 is stored as "a7".
    ExecErrorListCommand(kInstitution, QStringLiteral("12"), 7, QStringLiteral("a"), QStringLiteral("a04t04"),
                         QStringLiteral("m01(2),+m03(2), >= m05(2),-m06(2),"), references);
    EXPECT_EQ(references, QStringLiteral("-"));
    // Code "7d" with kind "d" is stored as d007, with the numeric part padded to three digits. BAL
    // takes the first reference and JOBB the second. The bracketed part is dropped because no
    // VALAMI reference exists. The stored reference column always has three slots, so it reads
    // "t16s03o02;t16s05o02;;".
    references = QStringLiteral("(16,3,2);(16,5,2);");
    ExecErrorListCommand(kInstitution, QStringLiteral("4"), QStringLiteral("7d"), QStringLiteral("d"), QStringLiteral("a04t16"),
                         QStringLiteral("A 'BAL' nagyobb, mint JOBB. [Ha VALAMI,] Javítsa!"), references);
    // With "0" as references, BAL and JOBB become empty and the bracket is dropped. The result is
    // "Nincs . " with an empty reference column ";;;".
    references = QStringLiteral("0");
    ExecErrorListCommand(kInstitution, QStringLiteral("1"), QStringLiteral("12d"), QStringLiteral("d"), QStringLiteral("sta1int"),
                         QStringLiteral("Nincs BAL. [Ha VALAMI,] JOBB"), references);
    // Of the four references, BAL takes the first and VALAMI the fourth. The brackets are removed
    // but their text is kept, giving "Ha t01s04o01, t01s01o01". The stored slots hold the first,
    // second and fourth references.
    references = QStringLiteral("(1,1,1);(1,2,1);(1,3,1);(1,4,1);");
    ExecErrorListCommand(kInstitution, QStringLiteral("5,8"), QStringLiteral("12"), QStringLiteral("d"), QStringLiteral("a04t01"),
                         QStringLiteral("[Ha VALAMI,] BAL"), references);
    references = QStringLiteral("(1,1,1);");
    // An empty description is stored as null, which errorRows shows as <null>.
    ExecErrorListCommand(kInstitution, QStringLiteral("2"), QStringLiteral("3x"), QStringLiteral("b"), QStringLiteral("a04t01"),
                         QString(), references);
    // Kind "A" in upper case writes no row: six calls yield only five rows.
    ExecErrorListCommand(kInstitution, QStringLiteral("2"), QStringLiteral("3x"), QStringLiteral("A"), QStringLiteral("a04t01"),
                         QStringLiteral("x"), references);

    EXPECT_EQ(errorRows(),
              (QStringList{
                  "a7|1230000|12|a04t04|s01o03 + s03o03 >= s05o03 - s06o03 feltétel nem teljesül.|-",
                  "d007|1230000|4|a04t16|A 't16s03o02' nagyobb, mint t16s05o02. Javítsa!|t16s03o02;t16s05o02;;",
                  "d012|1230000|1|sta1int|Nincs . |;;;",
                  "d012|1230000|5,8|a04t01|Ha t01s04o01, t01s01o01|t01s01o01;t01s02o01;t01s04o01;",
                  "b3x|1230000|2|a04t01|<null>|t01s01o01;;;",
              }));
    // None of these calls may show a message.
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// "clear" removes the rows of every institution, not only kInstitution's, and writes exactly one
// row into mentve.
TEST_F(ErrorListCommands, ClearEmptiesEveryInstitutionAndStampsTheSave)
{
    sql("INSERT INTO hibalista (hibakod, int_id) VALUES ('a1', 1230000), ('a2', 4560000);");
    ExecErrorListCommand(kInstitution, QStringLiteral("clear"));
    EXPECT_TRUE(errorRows().isEmpty());
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);
}

// With no error row for kInstitution, "go" reports success, closes the list and refreshes the
// register once. It leaves RegisterReloadNeeded unset.
TEST_F(ErrorListCommands, GoReportsAndOffersTheList)
{
    const QString title = QStringLiteral("Hibaellenőrzés");
    sql("INSERT INTO hibalista (hibakod, int_id) VALUES ('a1', 4560000);");
    ExecErrorListCommand(kInstitution, QStringLiteral("go"));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Az ellenőrzés nem talált hibát."));
    EXPECT_EQ(messages_.shown()[0].title, title);
    EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(listCloses, 1);
    EXPECT_EQ(registerRefreshes, 1);
    EXPECT_FALSE(RegisterReloadNeeded);

    // Once kInstitution has a row, "go" asks a Yes/No question. Answering No sets
    // RegisterReloadNeeded, refreshes the register a second time and opens nothing.
    sql("INSERT INTO hibalista (hibakod, int_id) VALUES ('a1', 1230000);");
    messages_.clear();
    messages_.answer(MsgResult::No);
    ExecErrorListCommand(kInstitution, QStringLiteral("go"));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"));
    EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(RegisterReloadNeeded);
    EXPECT_EQ(registerRefreshes, 2);
    EXPECT_TRUE(openedModes.isEmpty());

    // The flag is reset so that the Yes branch's effect on it can be seen. Yes opens mode 1
    // without another refresh and without setting the flag.
    RegisterReloadNeeded = false;
    messages_.answer(MsgResult::Yes);
    ExecErrorListCommand(kInstitution, QStringLiteral("go"));
    EXPECT_EQ(openedModes, QList<int>{1});
    EXPECT_FALSE(RegisterReloadNeeded);
    EXPECT_EQ(registerRefreshes, 2);

    messages_.clear();
    // Together, "send" and the capitalised "Go" open mode 3 exactly once and show no message.
    ExecErrorListCommand(kInstitution, QStringLiteral("send"));
    ExecErrorListCommand(kInstitution, QStringLiteral("Go"));
    EXPECT_EQ(openedModes, (QList<int>{1, 3}));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

} // namespace
