/*
 * Tests the pairing of question and answer codes: random question codes, answer codes that carry
 * an allowed count under a key, and reading the key from hex or from a program folder's database.
 * It also runs the separate answer-code tool as a process. The tool tests check the output under
 * each key source, and check that every refused command line exits with an error, prints nothing
 * and never shows the stored key.
 */
#include "checking/answer_code.h"
#include "support/program_folder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A fixed 32-byte test key; it differs from the key stored in a program folder, which the
// database-key test relies on.
const QByteArray kKey = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
// A fixed ten-character question in the code alphabet.
const QString kQuestion = QStringLiteral("K3QZ0MX9BV");

TEST(QuestionCode, IsTenDigitsAndCapitalsAndNewEachTime)
{
    // With the second argument true, codes are ten characters from 0-9 and A-Z; fifty draws must
    // all differ and use more than 30 distinct characters.
    const QRegularExpression shape(QStringLiteral("^[0-9A-Z]{10}$"));
    QSet<QString> codes;
    QSet<QChar> used;
    for (int i = 0; i < 50; ++i) {
        int16_t length = 10;
        const QString code = MakeQuestionCode(length, true);
        EXPECT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
        codes.insert(code);
        for (const QChar ch : code)
            used.insert(ch);
    }
    EXPECT_EQ(codes.size(), 50);
    EXPECT_GT(used.size(), 30); // the whole alphabet is drawn from

    // length is written back: asked with 0 and false, it comes back as 8, and the codes use only
    // 10 distinct characters across fifty draws.
    int16_t length = 0;
    QSet<QChar> narrow;
    for (int i = 0; i < 50; ++i)
        for (const QChar ch : MakeQuestionCode(length, false))
            narrow.insert(ch);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(narrow.size(), 10);
}

TEST(AnswerCode, CarriesTheAllowedCountOfItsOwnQuestionOnly)
{
    // 0 and 255 are the ends of the uint8_t range the count travels in.
    for (const int count : {0, 3, 255}) {
        const QString answer = MakeAnswerCode(kQuestion, uint8_t(count), kKey);
        const AnswerCheck check = CheckAnswerCode(kQuestion, answer, kKey);
        EXPECT_TRUE(check.accepted) << count;
        EXPECT_EQ(check.allowedCount, count);
    }
    // The answer is itself ten characters of 0-9 and A-Z, and it changes with the count.
    const QString three = MakeAnswerCode(kQuestion, 3, kKey);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Z]{10}$")).match(three).hasMatch());
    EXPECT_NE(three, MakeAnswerCode(kQuestion, 2, kKey));

    // The check ignores case and surrounding blanks but is bound to the exact question and key,
    // and a blank input or a 16-byte key is refused. The one-character case replaces the last
    // character with 7, or with K if it already ends in 7, so it always differs.
    const struct {
        const char* what;
        QString question;
        QString answer;
        QByteArray key;
        bool accepted;
    } cases[] = {
        {"lower case, blanks around", kQuestion, "  " + three.toLower() + " ", kKey, true},
        {"another question", QStringLiteral("K3QZ0MX9BW"), three, kKey, false},
        {"another key", kQuestion, three, QByteArray(32, 'x'), false},
        {"one character off", kQuestion, three.left(9) + (three.endsWith('7') ? "K" : "7"), kKey, false},
        {"blank answer", kQuestion, "   ", kKey, false},
        {"blank question", "  ", three, kKey, false},
        {"short key", kQuestion, three, kKey.left(16), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAnswerCode(c.question, c.answer, c.key).accepted, c.accepted) << c.what;
}

TEST(AnswerCode, KeyIsReadFromTheWorkingDatabase)
{
    // A hex key must have exactly 64 hex digits: 63 digits, or 63 plus a non-hex g, give no key.
    EXPECT_FALSE(AnswerKeyFromHex(QString(63, '0')));
    EXPECT_FALSE(AnswerKeyFromHex(QString(63, '0') + 'g'));
    EXPECT_EQ(*AnswerKeyFromHex(kKey.toHex()), kKey);

    ProgramFolder folder;
    ProgramFolderSession session(folder);
    // A program folder's database holds its own key; the two-argument CheckAnswerCode accepts
    // under it and refuses a code made under kKey.
    const std::optional<QByteArray> stored = StoredAnswerKey();
    ASSERT_TRUE(stored);
    const AnswerCheck check = CheckAnswerCode(kQuestion, MakeAnswerCode(kQuestion, 4, *stored));
    EXPECT_TRUE(check.accepted);
    EXPECT_EQ(check.allowedCount, 4);
    EXPECT_FALSE(CheckAnswerCode(kQuestion, MakeAnswerCode(kQuestion, 4, kKey)).accepted);
}

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};
// Runs the tool built at VALASZKOD_TOOL, optionally in folder. It feeds input to standard input
// and closes it, so a tool reading the key from - sees the end. A run longer than ten seconds
// fails the test.
ToolRun valaszkod(const QStringList& arguments, const QString& folder = QString(), const QByteArray& input = {})
{
    QProcess tool;
    if (!folder.isEmpty())
        tool.setWorkingDirectory(folder);
    tool.start(QStringLiteral(VALASZKOD_TOOL), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(10000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// The key comes from a database, a key file or standard input; the command
// line, which any user of the machine can read, never carries it.
TEST(AnswerCodeTool, PrintsTheAnswerUnderTheKeyOfADatabaseOrAKeyFile)
{
    ProgramFolder folder;
    ProgramFolderSession session(folder);
    const QByteArray key = *StoredAnswerKey();
    // Every key source must print the answer followed by one newline.
    const QString expected = MakeAnswerCode(kQuestion, 3, key) + '\n';
    const QString keyFile = folder.file("kulcs.txt");
    {
        QFile file(keyFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kKey.toHex() + "\n");
    }

    EXPECT_EQ(valaszkod({kQuestion.toLower(), "3", "--db", folder.databasePath()}).out, expected);
    EXPECT_EQ(valaszkod({kQuestion, "3"}, folder.path()).out, expected); // vorkela.wtb of the current folder
    EXPECT_EQ(valaszkod({kQuestion, "3", "--key-file", keyFile}).out, MakeAnswerCode(kQuestion, 3, kKey) + '\n');
    EXPECT_EQ(valaszkod({kQuestion, "3", "--key-file", "-"}, QString(), kKey.toHex() + "\n").out,
              MakeAnswerCode(kQuestion, 3, kKey) + '\n');

    // Refused: no count, counts outside 0..255 or not a number, an empty question, the key on the
    // command line, an unknown option, a key file that is missing or holds no hex key, empty
    // standard input, and a missing database.
    const QStringList refused[] = {{kQuestion},
                                   {kQuestion, "256"},
                                   {kQuestion, "-1"},
                                   {kQuestion, "x"},
                                   {"", "3"},
                                   {kQuestion, "3", "--key", kKey.toHex()},
                                   {kQuestion, "3", "--key-file", folder.file("nincs.txt")},
                                   {kQuestion, "3", "--key-file", "-"},
                                   {kQuestion, "3", "--key-file", folder.databasePath()},
                                   {kQuestion, "3", "--db", folder.file("nincs.wtb")},
                                   {kQuestion, "3", "--kulcs", kKey.toHex()}};
    // Each refusal must exit non-zero with no answer on standard output, and its error text must
    // never contain the stored key in hex, in either case.
    for (const QStringList& arguments : refused) {
        const ToolRun run = valaszkod(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.contains(QString::fromLatin1(key.toHex()), Qt::CaseInsensitive));
    }
}

} // namespace
