/*
 * Tests the data files that WriteDataFile writes and that RestoreInstitution and AttachPackage
 * read back. RestoreTest builds the seven-sheet tree and seeds awkward texts, extreme numbers, a
 * note and a user-added unit. It then writes a backup into sysd and deletes the unit, so each
 * restore can show what comes back. Helpers edit the file's lines, found by their '***' section
 * headers, to make files the loader must refuse whole, leaving the database dump unchanged.
 * AttachTest writes a level-3 package in one folder and attaches it in a second folder with a
 * smaller tree of its own, then checks the new sheet ids, the parent links and the check flags.
 */
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "exchange/data_file.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_reader.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "register/sheet_tree_fixture.h"
#include "support/data_file_edit.h"
#include "support/recording_status.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include <bit>
#include <functional>
#include <limits>
#include <ostream>
#include <utility>

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The tail of the load-failure message; loadFailure puts "Hiba történt a " and the table name in
// front of it.
const QString kLoadFailure = QStringLiteral(" táblázat betöltése során!\r\rAz adatbázis valószínűleg inkonzisztens lett!");

// The index of the `nth` row line of a section (from 0), or -1.
qsizetype rowOf(const QStringList& lines, const QString& table, int nth = 0)
{
    // A section starts at a line made of '***' and the table name. Lines starting with @ inside a
    // section are not rows and are skipped.
    const qsizetype header = lines.indexOf(QStringLiteral("***") + table);
    // A missing header gives -1 at once through the header >= 0 condition; the scan stops at the
    // next section header.
    for (qsizetype i = header + 1; header >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("***")); ++i)
        if (!lines[i].startsWith(QLatin1Char('@')) && nth-- == 0)
            return i;
    return -1;
}

// Sets field `field` (from 1) of a section's first row.
void setField(QStringList& lines, const QString& table, int field, const QString& value)
{
    const qsizetype row = rowOf(lines, table);
    ASSERT_GE(row, 0) << table.toStdString();
    // Fields are tab-separated and numbered from 1, so field 4 is index 3.
    QStringList fields = lines[row].split(QLatin1Char('\t'));
    fields[field - 1] = value;
    lines[row] = fields.join(QLatin1Char('\t'));
}

// Moves sheet `from` to the unused id `to` with everything that names it: its
// own row, its data, note and template rows, and its children's parent links.
void moveSheet(QStringList& lines, int from, int to)
{
    const QString old = QString::number(from);
    QList<int> sheetFields; // the l_id and kapcs1 fields of the current section
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("***"))) {
            sheetFields.clear();
            // The positions of l_id and kapcs1 are looked up in the live schema for each section,
            // so the same edit reaches every table that names sheets, at whatever column it keeps
            // them.
            const Recordset columns = sql::query(QStringLiteral("SELECT cid FROM pragma_table_info(?) "
                                                                "WHERE lower(name) IN ('l_id', 'kapcs1')"),
                                                 {line.mid(3)});
            for (const QVariantList& column : columns.rows())
                sheetFields << column[0].toInt();
            continue;
        }
        QStringList fields = line.split(QLatin1Char('\t'));
        // Only those columns are rewritten; equal values in other columns stay as they are.
        for (const int field : sheetFields)
            if (field < fields.size() && fields[field] == old)
                fields[field] = QString::number(to);
        line = fields.join(QLatin1Char('\t'));
    }
}

QString loadFailure(const QString& table) { return QStringLiteral("Hiba történt a ") + table + kLoadFailure; }

// The stamp's texts are never empty in a running program.
void setVersions()
{
    VersionText = QStringLiteral("v1.2.7");
    DatabaseVersion = QStringLiteral("db-2001.02-01");
    EnteringParty = QStringLiteral("oktint");
}

class RestoreTest : public SheetTreeTest {
protected:
    void SetUp() override
    {
        // The writer stamps these texts into the file, and they must not be empty.
        setVersions();
        buildSevenSheets();
        // A tab inside a value, an empty text and a name with blanks around it. The restore test
        // expects the tab as a space, the empty text as NULL and the blanks trimmed.
        ASSERT_TRUE(ExecuteSql(
            "UPDATE sta1int SET a01g02c01 = 'Dr.' || char(9) || 'Kiss Péter', a01g02c03 = '', a01g02c04 = '  Nagy Anna  '"));
        // Quotes and SQL text in values must come back as plain text.
        ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET a03g02c03 = 'O''Brien \"utca\"', "
                               "a03g02c04 = '''); DROP TABLE sta2kar; --' WHERE l_id = 3"));
        // 5.0 and 2.5 let the restore test check that both values come back as reals.
        ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 5.0, o02 = 2.5 WHERE l_id = 3 AND s_id = 1"));
        ASSERT_TRUE(ExecuteSql("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
                               "(1, 1010000, 3, 'a03t16s01o01', '5', 'ellenőrzött érték')"));
        // This unit, with UtolagFelvett = 1, goes into the backup. It is deleted right after
        // writing, so only the restore can bring it back.
        ASSERT_TRUE(ExecuteSql("INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev, UtolagFelvett) "
                               "VALUES (1010199, 'H', 'DTE', 'Új képzési hely', 1)"));
        // Writes the backup to sysd/s1010000.sav, which every RestoreTest restores from.
        ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, false, 0, QString(), 0));
        backup = folder.file("sysd/s1010000.sav");
        ASSERT_TRUE(QFile::exists(backup));
        ASSERT_TRUE(ExecuteSql("DELETE FROM Intezmenyek WHERE Azonosito = 1010199"));
    }

    QString backup;
};

TEST_F(RestoreTest, RestoreBringsBackEveryValueAsTheBackupHadIt)
{
    // Three changes made after the backup (a number, every note, and Kapcsolatok) must all be
    // undone.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 99 WHERE l_id = 3 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("DELETE FROM megjegyzes"));
    ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET Kapcsolatok = 7"));
    // The restore must select the institution again.
    CurrentInstitutionID = 0;

    EXPECT_TRUE(RestoreInstitution(kInstitution, backup));

    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
    EXPECT_EQ(CurrentInstitutionID, kInstitution);
    // Only the backup remains in sysd after the restore.
    EXPECT_EQ(QDir(folder.file("sysd")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(sql::scalar("SELECT o01 FROM a03t16 WHERE l_id = 3 AND s_id = 1"), QVariant(5.0));
    EXPECT_EQ(sql::scalar("SELECT typeof(o02) FROM a03t16 WHERE l_id = 3 AND s_id = 1").toString(), "real");
    EXPECT_EQ(sql::scalar("SELECT a01g02c01 FROM sta1int").toString(), "Dr. Kiss Péter");
    EXPECT_TRUE(sql::scalar("SELECT a01g02c03 FROM sta1int").isNull());
    EXPECT_EQ(sql::scalar("SELECT a01g02c04 FROM sta1int").toString(), "Nagy Anna");
    EXPECT_EQ(sql::scalar("SELECT a03g02c03 FROM sta3kep WHERE l_id = 3").toString(), "O'Brien \"utca\"");
    EXPECT_EQ(sql::scalar("SELECT a03g02c04 FROM sta3kep WHERE l_id = 3").toString(), "'); DROP TABLE sta2kar; --");
    EXPECT_EQ(sql::scalar("SELECT kieg FROM megjegyzes WHERE id = 1").toString(), "ellenőrzött érték");
    EXPECT_EQ(sql::scalar("SELECT Nev FROM Intezmenyek WHERE Azonosito = 1010199 AND UtolagFelvett = 1").toString(),
              "Új képzési hely");
    EXPECT_EQ(scalarInt("SELECT Kapcsolatok FROM sta1int"), 1);
    // The restored sheet tree keeps its parent links whole.
    EXPECT_TRUE(treeViolations().isEmpty()) << treeViolations().join('\n').toStdString();
}

// The stored numbers of the columns, each as its type and exact bits.
QStringList storedNumbers(const QString& query)
{
    // Each value becomes "type:bits" with the bits in 16 hex digits.
    QStringList numbers;
    const Recordset rows = sql::query(query);
    for (const QVariantList& row : rows.rows()) {
        for (const QVariant& value : row) {
            // A double is shown by its raw bits, so -0.0 and the last bit of each value count. A
            // whole number is shown by its 64-bit value, so -1 gives ffffffffffffffff.
            const quint64 bits = value.typeId() == QMetaType::Double ? std::bit_cast<quint64>(value.toDouble())
                                                                      : quint64(value.toLongLong());
            // For example, the real 1.0 gives "double:3ff0000000000000".
            numbers << QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName())).arg(bits, 16, 16, QLatin1Char('0'));
        }
    }
    return numbers;
}

// Every finite number the tables allow comes back from a backup exactly,
// however long its plain decimal text.
TEST_F(RestoreTest, BackupOfExtremeNumbersRestoresThemExactly)
{
    using real = std::numeric_limits<double>;
    using whole = std::numeric_limits<qint64>;
    // Sixteen values fill four rows of four columns. They include the largest and smallest normal
    // and subnormal magnitudes, negative zero, values with long decimal forms, and values next to
    // the 64-bit integer limits.
    const double reals[] = {real::max(), -real::max(), real::min(), -real::denorm_min(), real::denorm_min(), 1e64,
                            1.2345678901234567e-50, -0.0, 0.1 + 0.2, 9223372036854775807.0, -9223372036854775808.0,
                            9223372036854774784.0, -1.7976931348623155e308, 4.9406564584124654e-320, 1.0 / 3, 123456.789};
    ASSERT_TRUE(ExecuteSql("DELETE FROM a03t16 WHERE l_id = 3"));
    for (int row = 0; row < 4; ++row) {
        const SqlResult stored = sql::exec("INSERT INTO a03t16 (int_id, l_id, s_id, o01, o02, o03, o04) VALUES (?, 3, ?, ?, ?, ?, ?)",
                                           {kInstitution, row + 1, reals[4 * row], reals[4 * row + 1], reals[4 * row + 2],
                                            reals[4 * row + 3]});
        ASSERT_TRUE(stored.ok) << stored.message.toStdString();
    }
    // The integer columns of a single a03t19 row get the qint64 extremes, their neighbours and -1.
    const SqlResult stored = sql::exec("UPDATE a03t19 SET o03 = ?, o04 = ?, o05 = ?, o06 = ?, o07 = ? "
                                       "WHERE rowid = (SELECT min(rowid) FROM a03t19)",
                                       {whole::max(), whole::min(), whole::max() - 1, whole::min() + 1, qint64(-1)});
    ASSERT_EQ(stored.changes, 1) << stored.message.toStdString();
    const QString realsQuery = "SELECT o01, o02, o03, o04 FROM a03t16 WHERE l_id = 3 ORDER BY s_id";
    const QString wholesQuery = "SELECT o03, o04, o05, o06, o07 FROM a03t19 ORDER BY l_id, s_id";
    const QStringList realsBefore = storedNumbers(realsQuery);
    const QStringList wholesBefore = storedNumbers(wholesQuery);
    // Checks that all 16 reals were stored before comparing them.
    ASSERT_EQ(realsBefore.size(), 16);
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, false, 0, QString(), 0));
    // Zeroing both tables makes any value that is not restored show up as a difference.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 0, o02 = 0, o03 = 0, o04 = 0"));
    ASSERT_TRUE(ExecuteSql("UPDATE a03t19 SET o03 = 0, o04 = 0, o05 = 0, o06 = 0, o07 = 0"));

    EXPECT_TRUE(RestoreInstitution(kInstitution, backup));

    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
    EXPECT_EQ(storedNumbers(realsQuery), realsBefore);
    EXPECT_EQ(storedNumbers(wholesQuery), wholesBefore);
}

// An infinite number could not come back from a file: the tables keep it out.
TEST_F(RestoreTest, InfiniteNumbersAreNotStored)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // The third statement overflows inside SQL: o01 is 5.0, and 5.0 times 1e308 is beyond the
    // largest double, so the result is infinite and is refused like the first two.
    const std::pair<QString, double> attempts[] = {
        {"UPDATE a03t16 SET o02 = ? WHERE l_id = 3 AND s_id = 1", infinity},
        {"UPDATE a03t16 SET o02 = ? WHERE l_id = 3 AND s_id = 1", -infinity},
        {"UPDATE a03t16 SET o02 = o01 * ? WHERE l_id = 3 AND s_id = 1", 1e308},
    };
    for (const auto& [statement, number] : attempts) {
        messages.clear();
        EXPECT_FALSE(ExecuteSql(statement, {number})) << number;
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains("CHECK constraint failed: o02")) << messages.texts()[0].toStdString();
    }
    // The stored 2.5 survives all three attempts.
    EXPECT_EQ(sql::scalar("SELECT o02 FROM a03t16 WHERE l_id = 3 AND s_id = 1"), QVariant(2.5));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which still compare.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A working database made before the grid tables refused infinite values:
// the table's value CHECKs as they were then, without the bound.
void allowInfiniteValues(const QString& table)
{
    const QString current = sql::scalar("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?", {table}).toString();
    QString old = current;
    // Removes the abs bound from every o-column CHECK in the table's stored SQL.
    old.replace(QRegularExpression(" AND abs\\(o\\d\\d\\) <= 1\\.7976931348623157e308"), QString());
    // The table must have had such a bound, or the setup would change nothing.
    ASSERT_NE(old, current);
    // With legacy_alter_table on, SQLite renames the table without rewriting references to it in
    // other schema objects.
    ASSERT_TRUE(ExecuteSql("PRAGMA legacy_alter_table = ON"));
    ASSERT_TRUE(ExecuteSql("ALTER TABLE " + table + " RENAME TO regi_tabla"));
    ASSERT_TRUE(ExecuteSql(old));
    // The column order is unchanged, so SELECT * copies the rows as they were.
    ASSERT_TRUE(ExecuteSql("INSERT INTO " + table + " SELECT * FROM regi_tabla"));
    ASSERT_TRUE(ExecuteSql("DROP TABLE regi_tabla"));
    ASSERT_TRUE(ExecuteSql("PRAGMA legacy_alter_table = OFF"));
}

// No writer makes a file its reader would refuse: the old file stays as it
// was, and the user learns which value to correct.
TEST_F(RestoreTest, ValueTheLoaderWouldRefuseKeepsThePreviousFile)
{
    // The three writers differ in the transfer flag and, for the package, in writing the level-3
    // subtree of sheet 3; each writes its own file.
    const struct {
        const char* kind;
        QString file;
        std::function<bool()> write;
    } writers[] = {
        {"backup", "sysd/s1010000.sav", [] { return WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0); }},
        {"transfer", "data/s1010000.sta", [] { return WriteDataFile(kInstitution, "oktint", true, true, 0, QString(), 0); }},
        {"package", "data/s1010101.trn",
         [] { return WriteDataFile(kInstitution, "oktint", true, true, 3, ListSubtreeSheetIds(kInstitution, 3, 3, false), 3); }},
    };
    // Lets a04t11 hold an infinite value, which the writers must still refuse.
    allowInfiniteValues("a04t11");
    ASSERT_TRUE(ExecuteSql("INSERT OR REPLACE INTO a04t11 (int_id, l_id, s_id, o03) VALUES (?, 5, 4, 12.5)", {kInstitution}));
    // Each writer first succeeds with a finite value, giving the file it must later leave
    // untouched.
    QList<QByteArray> before;
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer.write()) << writer.kind;
        before << readFile(folder.file(writer.file));
    }
    // The listings include hidden files, so any leftover file from a failed write would show.
    const QStringList sysd = QDir(folder.file("sysd")).entryList(QDir::Files | QDir::Hidden);
    const QStringList data = QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden);

    for (const double infinity : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        ASSERT_TRUE(ExecuteSql("UPDATE a04t11 SET o03 = ? WHERE l_id = 5 AND s_id = 4", {infinity}));
        for (std::size_t i = 0; i < std::size(writers); ++i) {
            SCOPED_TRACE(writers[i].kind);
            messages.clear();

            EXPECT_FALSE(writers[i].write());

            EXPECT_EQ(messages.texts(),
                      QStringList{"Hiba történt a A04T11 táblázat mentése során!\r\r"
                                  "Egy érték az állományból nem volna visszatölthető:\r"
                                  "lap: 5, sor: 4, oszlop: o03, érték: "
                                  + QString(infinity > 0 ? "inf" : "-inf")
                                  + "\r\rAz állomány nem készült el, a korábbi változata megmaradt. "
                                    "Javítsa ki az értéket, majd ismételje meg a mentést!"});
            EXPECT_EQ(readFile(folder.file(writers[i].file)), before[qsizetype(i)]);
            EXPECT_EQ(QDir(folder.file("sysd")).entryList(QDir::Files | QDir::Hidden), sysd);
            EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden), data);
        }
    }

    // 1e300 is finite and allowed; the backup written now must bring it back.
    ASSERT_TRUE(ExecuteSql("UPDATE a04t11 SET o03 = 1e300 WHERE l_id = 5 AND s_id = 4"));
    messages.clear();
    ASSERT_TRUE(writers[0].write());
    ASSERT_TRUE(ExecuteSql("UPDATE a04t11 SET o03 = 0 WHERE l_id = 5 AND s_id = 4"));
    EXPECT_TRUE(RestoreInstitution(kInstitution, backup));
    // The only message is from the successful backup write; the restore adds none.
    EXPECT_EQ(messages.texts(), QStringList{"A biztonsági mentés sikeresen befejeződött!"});
    EXPECT_EQ(sql::scalar("SELECT o03 FROM a04t11 WHERE l_id = 5 AND s_id = 4"), QVariant(1e300));
}

// The loader reads no line longer than its limit, so no writer makes one; a
// note has no length bound of its own. A table without row numbers names
// the row by its place among the table's rows.
TEST_F(RestoreTest, RowLongerThanTheLoaderReadsKeepsThePreviousBackup)
{
    const QByteArray before = readFile(backup);
    // A note of kMaxLineChars characters makes its row line longer than the limit once the other
    // fields are added.
    ASSERT_TRUE(ExecuteSql("UPDATE megjegyzes SET ertek = ? WHERE id = 1",
                           {QString(DataFileReader::kMaxLineChars, QLatin1Char('x'))}));
    messages.clear();

    EXPECT_FALSE(WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0));

    EXPECT_EQ(messages.texts(), QStringList{"Hiba történt a MEGJEGYZES táblázat mentése során!\r\r"
                                            "Egy sor hosszabb, mint amit az állomány betöltése elfogad:\r"
                                            "lap: 3, sor: 1\r\rAz állomány nem készült el, a korábbi változata megmaradt. "
                                            "Rövidítse le a sor szövegeit, majd ismételje meg a mentést!"});
    // The earlier backup is kept byte for byte.
    EXPECT_EQ(readFile(backup), before);
}

// One file edit: a name for the test, the edit made to the file's lines, and the upper-case table
// the failure message must name.
struct HostileCase {
    const char* name;
    std::function<void(QStringList&)> edit;
    const char* failingTable;
};

class HostileFileTest : public RestoreTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, RefusedWholeWithTheTableNamed)
{
    // The backup's lines are edited in memory and written back in place before the restore.
    QStringList lines = readDataFileLines(backup);
    GetParam().edit(lines);
    writeDataFileLines(backup, lines);
    const std::string before = databaseDump();

    EXPECT_FALSE(RestoreInstitution(kInstitution, backup));

    EXPECT_EQ(messages.texts().join('|').toStdString(), loadFailure(GetParam().failingTable).toStdString());
    EXPECT_EQ(messages.shown().back().title, "Betöltési hiba");
    // Nothing from the refused file is applied, and the current institution is kept.
    EXPECT_EQ(databaseDump(), before);
    EXPECT_EQ(CurrentInstitutionID, kInstitution);
}

// Each case breaks a single value or line of an otherwise valid backup, and the case name becomes
// the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFileTest,
    ::testing::Values(
        HostileCase{"SqlInANumber", [](QStringList& l) { setField(l, "a03t16", 4, "1); DELETE FROM sta2kar; --"); }, "A03T16"},
        HostileCase{"DecimalComma", [](QStringList& l) { setField(l, "a03t16", 4, "2,5"); }, "A03T16"},
        HostileCase{"ShortRow",
                    [](QStringList& l) {
                        const qsizetype row = rowOf(l, "a03t16");
                        // Keeps only the first three fields of the row.
                        l[row] = l[row].section('\t', 0, 2);
                    },
                    "A03T16"},
        HostileCase{"AnotherInstitutionsRow", [](QStringList& l) { setField(l, "a03t16", 1, "1010001"); }, "A03T16"},
        HostileCase{"DuplicateSheetId", [](QStringList& l) { setField(l, "sta3kep", 2, "2"); }, "STA3KEP"},
        HostileCase{"MissingParent", [](QStringList& l) { setField(l, "sta3kep", 3, "9"); }, "STA3KEP"},
        HostileCase{"TextInADate", [](QStringList& l) { setField(l, "mentve", 2, "tegnap"); }, "MENTVE"},
        HostileCase{"UnitOfAnotherInstitution", [](QStringList& l) { setField(l, "intezmenyek", 3, "AAE"); }, "INTEZMENYEK"},
        HostileCase{"LoneCarriageReturn", [](QStringList& l) { setField(l, "a03t16", 5, "2\r5"); }, "A03T16"},
        HostileCase{"OverlongLine",
                    [](QStringList& l) { setField(l, "sta2kar", 5, QString(DataFileReader::kMaxLineChars, 'x')); },
                    "STA2KAR"},
        HostileCase{"WholeNumberBeyondRange", [](QStringList& l) { setField(l, "a03t16", 3, "99999999999999999999"); },
                    "A03T16"},
        HostileCase{"FractionInAWholeNumber", [](QStringList& l) { setField(l, "a03t16", 3, "1.5"); }, "A03T16"},
        HostileCase{"SectionsOutOfOrder", [](QStringList& l) { l.swapItemsAt(l.indexOf("***a01t24"), l.indexOf("***a01t25")); },
                    "A01T25"},
        HostileCase{"GridRowBeyondTheTable", [](QStringList& l) { setField(l, "a03t16", 3, "7"); }, "A03T16"},
        HostileCase{"ListRowsWithAGap", [](QStringList& l) { setField(l, "a03t19", 3, "9"); }, "A03T19"},
        HostileCase{"GridRowOnASheetOfAnotherLevel", [](QStringList& l) { setField(l, "a03t16", 2, "1"); }, "A03T16"},
        HostileCase{"NoInstitutionSheet", [](QStringList& l) { l.removeAt(rowOf(l, "sta1int")); }, "STA1INT"},
        // Sound but for a gap below the highest id: only the density check sees it.
        HostileCase{"HighestSheetMovedOn", [](QStringList& l) { moveSheet(l, 7, 8); }, "STA4TAG"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A faculty sheet left under another institution id holds the database's
// highest id: the restore empties the database first, so the backup's own
// dense ids load as they are.
TEST_F(RestoreTest, LoadsWhileAnotherInstitutionsSheetHoldsTheHighestId)
{
    // Sheet 8 of another institution sits above the seven sheets of kInstitution.
    ASSERT_TRUE(ExecuteSql("INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01) VALUES (2030000, 8, 1, 2030100)"));
    const QStringList restored = sheetList().mid(0, 7);

    // After the restore only the first seven sheets remain, because the emptying also removed the
    // other institution's sheet.
    EXPECT_TRUE(RestoreInstitution(kInstitution, backup));

    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
    EXPECT_EQ(sheetList(), restored);
    EXPECT_TRUE(treeViolations().isEmpty()) << treeViolations().join('\n').toStdString();
}

TEST_F(RestoreTest, UserAddedUnitAlreadyPresentIsReplacedOnlyOnYes)
{
    // Before each restore the unit exists again under its old name.
    ASSERT_TRUE(ExecuteSql("INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev, UtolagFelvett) "
                           "VALUES (1010199, 'H', 'DTE', 'Régi név', 1)"));
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        ASSERT_TRUE(ExecuteSql("UPDATE Intezmenyek SET Nev = 'Régi név' WHERE Azonosito = 1010199"));
        messages.clear();
        // No keeps the old name and Yes takes the backup's name; both restores still succeed.
        messages.answer(answer);

        EXPECT_TRUE(RestoreInstitution(kInstitution, backup));

        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Az intézménytörzsben már létezik a következő kód: \r\r101-01-99, Régi név\r\r"
                                            "lecseréli ezzel : \r\r101-01-99, Új képzési hely");
        EXPECT_EQ(messages.shown()[0].title, "Intézménytörzs módosítás");
        EXPECT_EQ(sql::scalar("SELECT Nev FROM Intezmenyek WHERE Azonosito = 1010199").toString(),
                  answer == MsgResult::Yes ? "Új képzési hely" : "Régi név");
    }
}

TEST_F(RestoreTest, FileRefusedBeforeAnyTableSaysWhy)
{
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(folder.file("sysd/" + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // 51 MiB of zero bytes hold no line end at all.
    QFile zeros(folder.file("sysd/nullak.sav"));
    ASSERT_TRUE(zeros.open(QIODevice::WriteOnly));
    ASSERT_TRUE(zeros.resize(51LL * 1024 * 1024));
    zeros.close();
    // Inputs are encoded as UTF-16LE. The bytes FF FE followed by one byte leave an odd byte
    // count.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // Each case pairs a path with the reason the message must end with: a folder, an overlong
    // line, a stray line end, an odd byte count, and a header with no table name.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {folder.file("sysd"), DataFileReader::faultText(DataFileReader::Fault::Unreadable)},
        {zeros.fileName(), DataFileReader::faultText(DataFileReader::Fault::LongLine)},
        {write("sorvege.sav", encoder.encode(QStringLiteral("***mentve\n\r\n"))),
         DataFileReader::faultText(DataFileReader::Fault::BrokenLine)},
        {write("csonka.sav", QByteArray("\xFF\xFE*")), DataFileReader::faultText(DataFileReader::Fault::OddByte)},
        {write("nevtelen.sav", encoder.encode(QStringLiteral("***\r\n"))),
         "Az állomány egyik szakaszának fejsorából hiányzik a tábla neve."},
    };
    const std::string before = databaseDump();
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_FALSE(RestoreInstitution(kInstitution, c.path)) << c.path.toStdString();
        EXPECT_EQ(messages.texts().join('|').toStdString(),
                  ("A(z) " + QDir::toNativeSeparators(c.path) + " állomány nem tölthető be.\r\r" + c.reason).toStdString());
        // A refused file changes nothing.
        EXPECT_EQ(databaseDump(), before);
    }
}

TEST_F(RestoreTest, FailedEmptyingRollsTheRestoreBack)
{
    // The trigger makes every delete from a03t16 fail, so emptying the database fails part-way.
    folder.sql("CREATE TRIGGER keep_rows BEFORE DELETE ON a03t16 BEGIN SELECT RAISE(ABORT, 'zárolt'); END;");
    // A change made after the backup must survive the rolled-back restore.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c01 = 'változott'"));
    const std::string before = databaseDump();
    messages.clear();

    EXPECT_FALSE(RestoreInstitution(kInstitution, backup));

    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(databaseDump(), before);
}

// A level-3 package of the Győr site (sheets 3, 5, 6, 7) written in one
// program folder and attached in another whose faculty has one site already.
class AttachTest : public SheetTreeTest {
protected:
    void SetUp() override
    {
        setVersions();
        // Installs DeleteBranch as the branch deleter; the second attach relies on it to replace
        // its earlier copy.
        setBranchDeleter(DeleteBranch);
        buildSevenSheets();
        ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 11 WHERE l_id = 3 AND s_id = 2"));
        ASSERT_TRUE(ExecuteSql("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
                               "(1, 1010000, 5, 'a04', '-', 'nappali tagozat')"));
        // The sender's sheets are checked and in error: the receiver must check them again.
        ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET Ellenorizve = 1, Hiba = 1; UPDATE sta4tag SET Ellenorizve = 1, Hiba = 1;"
                               "UPDATE sta4tagokl SET Ellenorizve = 1, Hiba = 1"));
        // Writes the level-3 package of sheet 3's subtree as data/s1010101.trn, then copies it
        // into the receiving folder.
        ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 3, ListSubtreeSheetIds(kInstitution, 3, 3, false), 3));
        package = receiving.file("data/s1010101.trn");
        ASSERT_TRUE(QFile::copy(folder.file("data/s1010101.trn"), package));

        // From here on everything works on the receiving folder's database.
        receivingSession = std::make_unique<ProgramFolderSession>(receiving);
        // Builds a three-sheet tree: institution 1, faculty 2 and site 3. InsertSTA returns each
        // new id.
        ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
        ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET int_id = ?", {kInstitution}));
        CurrentInstitutionID = kInstitution;
        ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 2);
        ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g01c01 = 1010100"));
        ASSERT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 3);
        ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET a03g02c01 = 1010102"));
        ASSERT_TRUE(ExecuteSql("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
                               "(1, 1010000, 3, 'a03', '-', 'tatabányai hely')"));
        // Checked flags on both parents, which the attach is expected to clear.
        ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET Ellenorizve = 1; UPDATE sta2kar SET Ellenorizve = 1"));
    }

    ProgramFolder receiving;
    std::unique_ptr<ProgramFolderSession> receivingSession;
    QString package;
};

TEST_F(AttachTest, PackageHangsUnderTheParentWithNewIdsAndAgainReplacesItself)
{
    // Sections above the package's level are read over even when they carry rows.
    QStringList lines = readDataFileLines(package);
    // A faculty row placed under the sta2kar header, above the package's level, must be ignored.
    lines.insert(lines.indexOf("***sta2kar") + 1, "1010000\t2\t1\t1010100\t\t\t\t\t\t\tFalse\t0\tFalse\tFalse");
    writeDataFileLines(package, lines);
    // With one reference held, SharedConnectionUses must be 1 again after the attach.
    RefSharedConnection(true);
    RecordingStatus status;

    // Returns the id given to the package's top sheet: 4, the first above the receiver's three
    // sheets. The final 0 names no earlier copy to replace.
    EXPECT_EQ(AttachPackage(3, 1010101, package, 2, 0), 4);

    EXPECT_EQ(status.texts.value(0), package + "csatlakoztatása folyamatban...");
    EXPECT_TRUE(status.texts.contains("A(z) sta3kep tábla betöltése folyamatban..."));
    EXPECT_FALSE(status.texts.contains("A(z) sta2kar tábla betöltése folyamatban..."));
    EXPECT_EQ(status.last(), "");
    EXPECT_EQ(SharedConnectionUses, 1);
    // The package's sheets 3, 5, 6 and 7 become 4, 5, 6 and 7, with their parent links remapped.
    EXPECT_EQ(sheetList().join('|').toStdString(), (QStringList{"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010102 2",
                                        "4 sta3kep 1010101 2", "5 sta4tag 1010101 4", "6 sta4tag 1010101 4",
                                        "7 sta4tagokl 1010101 5"}).join('|').toStdString());
    // Attached sheets lose the sender's check and error flags.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion WHERE l_id >= 4 AND (Ellenorizve <> 0 OR Hiba <> 0)"), 0);
    // The sum is 0 only if both flags were cleared; if both were still set it would be 1 + 2 × 1 =
    // 3.
    EXPECT_EQ(scalarInt("SELECT Ellenorizve + 2 * (SELECT Ellenorizve FROM sta1int) FROM sta2kar"), 0);
    EXPECT_EQ(scalarInt("SELECT o01 FROM a03t16 WHERE l_id = 4 AND s_id = 2"), 11);
    // The package's note takes the next free id, 2, and its sheet's new id, 5.
    EXPECT_EQ(sql::scalar("SELECT id || ' ' || l_id FROM megjegyzes WHERE kieg = 'nappali tagozat'").toString(), "2 5");
    EXPECT_EQ(scalarInt("SELECT Kapcsolatok FROM sta2kar"), 2);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM mentve WHERE int_id = ?", {kInstitution}), 1);
    EXPECT_TRUE(RegisterReloadNeeded);
    EXPECT_TRUE(treeViolations().isEmpty()) << treeViolations().join('\n').toStdString();

    // Attaching again with 4 replaces that branch, keeping the same top id and adding no duplicate
    // rows.
    EXPECT_EQ(AttachPackage(3, 1010101, package, 2, 4), 4);
    EXPECT_EQ(messages.texts().join('|').toStdString(), "");

    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 7);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM megjegyzes"), 2);
    EXPECT_TRUE(treeViolations().isEmpty()) << treeViolations().join('\n').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // Releases the reference taken above.
    RefSharedConnection(false);
}

// Sheet ids are dense over the whole database. A faculty sheet left under
// another institution id one above the receiver's own sheets is counted, and
// the package takes its ids above it; the same sheet two above leaves a hole
// the attach would keep, and the attach is refused with nothing changed.
TEST_F(AttachTest, CountsTheSheetsOfEveryInstitutionForTheGapFreeIds)
{
    constexpr int kOther = 2030000;
    // Sheet 5 of another institution leaves id 4 unused, a gap the attach would keep, so this
    // attach is refused.
    ASSERT_TRUE(ExecuteSql("INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01) VALUES (?, 5, 1, 2030100)", {kOther}));
    const std::string before = databaseDump();

    EXPECT_EQ(AttachPackage(3, 1010101, package, 2, 0), 0);

    EXPECT_EQ(messages.texts().join('|').toStdString(), loadFailure("STA4TAGOKL").toStdString());
    EXPECT_EQ(databaseDump(), before);

    // Moving that sheet to 4 closes the gap, and the package then starts at 5.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET l_id = 4 WHERE int_id = ?", {kOther}));
    messages.clear();

    EXPECT_EQ(AttachPackage(3, 1010101, package, 2, 0), 5);

    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
    EXPECT_EQ(sheetList().join('|').toStdString(),
              (QStringList{"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010102 2", "4 sta2kar 2030100 1",
                           "5 sta3kep 1010101 2", "6 sta4tag 1010101 5", "7 sta4tag 1010101 5",
                           "8 sta4tagokl 1010101 6"})
                  .join('|')
                  .toStdString());
    // The attached site has as many a03t15 rows as the existing site 3.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM a03t15 WHERE l_id = 5 AND int_id = ?", {kInstitution}),
              scalarInt("SELECT count(*) FROM a03t15 WHERE l_id = 3"));
}

TEST_F(AttachTest, SectionOfABackupOnlyTableIsRefusedByName)
{
    // A package carrying a row in the mentve or hibalista section is refused with that table's
    // name.
    const std::pair<QString, QString> cases[] = {
        {"mentve", "1010000\t2001-09-03 12:30:00\toktint\t1.0\t1.0"},
        {"hibalista", "1010000\ta1\t4\ta04t09\thiba\ts1o01"},
    };
    const QStringList sound = readDataFileLines(package);
    for (const auto& [table, row] : cases) {
        QStringList lines = sound;
        // The row goes just under the section's header.
        lines.insert(lines.indexOf("***" + table) + 1, row);
        writeDataFileLines(package, lines);
        const std::string before = databaseDump();
        messages.clear();

        EXPECT_EQ(AttachPackage(3, 1010101, package, 2, 0), 0) << table.toStdString();

        EXPECT_EQ(messages.texts().join('|').toStdString(), loadFailure(table.toUpper()).toStdString());
        EXPECT_EQ(databaseDump(), before) << table.toStdString();
    }
}

TEST_F(AttachTest, RowOfASheetOutsideThePackageKeepsTheOldBranch)
{
    ASSERT_EQ(AttachPackage(3, 1010101, package, 2, 0), 4);
    QStringList lines = readDataFileLines(package);
    // Points an a03t15 row at sheet 2, which is not in the package.
    setField(lines, "a03t15", 2, "2");
    writeDataFileLines(package, lines);
    const std::string before = databaseDump();

    EXPECT_EQ(AttachPackage(3, 1010101, package, 2, 4), 0);

    EXPECT_EQ(messages.texts().join('|').toStdString(), loadFailure("A03T15").toStdString());
    // The branch attached first stays as it was.
    EXPECT_EQ(databaseDump(), before);
}

} // namespace
