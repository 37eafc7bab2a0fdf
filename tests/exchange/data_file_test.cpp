/*
 * Tests for the data file writer, the file probe and the per-field text rule, run against a
 * scratch program folder whose database the fixture seeds with two institutions' rows. Each
 * written file is read back as UTF-16LE with one leading byte order mark and CR LF line ends.
 * Sections are checked in the table order of tablak, each under a "***" header, and the file ends
 * in a trailer: a marker followed by the level. Backups go to sysd, transfers and branch packages
 * to data. The probe tests then hand written and deliberately damaged files to ProbeDataFile and
 * compare the expected level, node and division code.
 */
#include "core/globals.h"
#include "exchange/data_file.h"
#include "exchange/data_file_probe.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"
#include "support/recording_status.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

// Institution 1010000 (a shipped unit): institution sheet 1, faculty 2, site
// 3 under 2, division 4 (day division, site 1010101) under 3; a second
// institution with a sheet 1; one user-added unit of each institution.
class DataFileTest : public ::testing::Test {
protected:
    static constexpr int32_t kInstitution = 1010000;

    // session_ is built from folder_, which works only because folder_ is declared before it and
    // so is constructed first.
    DataFileTest() : session_(folder_)
    {
        setMessages(&messages_);
        InitGlobals(folder_.path());
        // Globals are set before the rows are seeded; the stamp test later matches DatabaseVersion
        // inside the written mentve row.
        CurrentInstitutionID = kInstitution;
        DatabaseVersion = QStringLiteral("db-2001.02-01");
        folder_.sql(QStringLiteral(
            "INSERT INTO sta1int (int_id, l_id, kapcs1, a01g02c01, a01g02c03, Ellenorizve)"
            " VALUES (1010000, 1, 0, 'Dr. Kerekes' || char(9) || 'Albin', NULL, 1), (4560000, 1, 0, 'Más', '', 0);"
            "INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01) VALUES (1010000, 2, 1, 1010100);"
            "INSERT INTO sta3kep (int_id, l_id, kapcs1, a03g01c01, a03g02c01) VALUES (1010000, 3, 2, 1010100, 1010101);"
            "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01)"
            " VALUES (1010000, 4, 3, 1010100, 1010101, 1);"
            "INSERT INTO a03t16 (int_id, l_id, s_id, o01, o02) VALUES (1010000, 3, 1, 5.0, 2.5), (4560000, 3, 1, 7.0, 0.0);"
            "INSERT INTO a02t23 (int_id, l_id, s_id, o01) VALUES (1010000, 2, 1, 12.0);"
            "INSERT INTO mentve VALUES (4560000, '2001-01-01 10:00:00', 'oktint', 'v1.0.0', 'x');"
            "INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev, UtolagFelvett)"
            " VALUES (1010199, 'H', 'DTE', 'Új képzési hely', 1);"));
    }

    QByteArray fileBytes(const QString& relative) const
    {
        QFile file(folder_.file(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's lines without their CR LF; fails the test when a line ends otherwise.
    QStringList fileLines(const QString& relative) const
    {
        // Returns an empty array when the file cannot be opened, so the checks below then fail
        // instead of crashing.
        const QByteArray bytes = fileBytes(relative);
        // A single BOM at offset 0 and none later; a second BOM would show up if one were written
        // per chunk.
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        EXPECT_EQ(bytes.indexOf("\xFF\xFE", 2), -1);
        QStringDecoder decoder(QStringConverter::Utf16LE);
        QString text = decoder.decode(bytes.mid(2));
        // The last line must end in CR LF; chopping it first keeps split from yielding a trailing
        // empty line.
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        const QStringList lines = text.split("\r\n");
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << line.toStdString();
        return lines;
    }

    // The lines of one section, without its header.
    static QStringList section(const QStringList& lines, const QString& table)
    {
        QStringList rows;
        // An absent header gives -1, which the header >= 0 test in the loop turns into an empty
        // result.
        const qsizetype header = lines.indexOf("***" + table);
        for (qsizetype i = header + 1; header >= 0 && i < lines.size() && !lines[i].startsWith("***"); ++i)
            rows << lines[i];
        // When the section is the file's last one, the next line is the "@" trailer rather than a
        // header, so it is dropped here.
        if (!rows.isEmpty() && rows.last().startsWith('@'))
            rows.removeLast();
        return rows;
    }

    QStringList tablak() const
    {
        QStringList names;
        // Table names in poz order, the order in which the file's section headers are expected.
        const Recordset rows = sql::query("SELECT tablanev FROM tablak ORDER BY poz");
        for (const QVariantList& row : rows.rows())
            names << row.value(0).toString();
        return names;
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
    RecordingStatus status_;
};

TEST_F(DataFileTest, BackupCarriesTheInstitutionsRowsInTheFileLayout)
{
    // Third argument false writes a backup to sysd/s<institution>.sav; the fourth being true lets
    // the result box be shown.
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0));
    const QStringList lines = fileLines("sysd/s1010000.sav");

    QStringList headers;
    for (const QString& line : lines)
        if (line.startsWith("***"))
            headers << line.mid(3);
    // Every table gets a header even when it has no rows, and in tablak order, which begins with
    // mentve.
    EXPECT_EQ(headers, tablak());
    EXPECT_EQ(lines.first(), "***mentve");
    EXPECT_EQ(lines.last(), "@#@1");
    // The database's only mentve row belongs to institution 4560000, so this section stays empty
    // and the backup adds no stamp.
    EXPECT_EQ(section(lines, "mentve"), QStringList{}); // a backup keeps the stamp as it was
    // The tab inside the name became a space, NULL became an empty field and Ellenorizve 1 became
    // True, as the field rule gives.
    EXPECT_EQ(section(lines, "sta1int"), QStringList{"1010000\t1\t0\tDr. Kerekes Albin\t\t\t\t\t\t0\tTrue\tFalse"});
    // Only institution 1010000's row appears; 5.0 is written as 5 and the empty columns as empty
    // fields.
    EXPECT_EQ(section(lines, "a03t16"), QStringList{"1010000\t3\t1\t5\t2.5\t\t"});
    // Only the one user-added unit row is expected in this section.
    EXPECT_EQ(section(lines, "intezmenyek").size(), 1);
    EXPECT_TRUE(section(lines, "intezmenyek").first().startsWith("1010199\tH\tDTE\t"));

    EXPECT_EQ(messages_.texts(), QStringList{"A biztonsági mentés sikeresen befejeződött!"});
    EXPECT_EQ(messages_.shown().front().title, "Biztonsági mentés");
    EXPECT_TRUE(status_.texts.contains("A(z) sta1int tábla  biztonsági mentése folyamatban..."));
    // The status line is cleared once the write is over.
    EXPECT_EQ(status_.texts.last(), "");
    // The test expects the shared connection count to be back at zero after the write.
    EXPECT_EQ(SharedConnectionUses, 0);
}

// The tables' progress texts are gone when the box tells how the backup went.
TEST_F(DataFileTest, NoProgressTextStandsBehindTheResultBox)
{
    QStringList statusUnderBoxes;
    // Records the status text in force at the moment each message box opens.
    messages_.onShow = [this, &statusUnderBoxes](const MessageRequest&) { statusUnderBoxes << status_.last(); };
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0));
    // A folder where the finished file goes: the last step fails.
    ASSERT_TRUE(QFile::remove(folder_.file("sysd/s1010000.sav")));
    // A directory now stands at the target path, so the second write fails only at its last step.
    ASSERT_TRUE(QDir(folder_.path()).mkpath("sysd/s1010000.sav"));
    EXPECT_FALSE(WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0));
    // One box for the first write's success and one for the second's failure.
    ASSERT_EQ(messages_.texts().size(), 2) << messages_.texts().join('|').toStdString();
    // Both boxes must have opened over an empty status line.
    EXPECT_EQ(statusUnderBoxes, (QStringList{"", ""}));
}

TEST_F(DataFileTest, LargeSectionIsWrittenWholeAndFieldByFieldAsTheFieldRuleSays)
{
    // Far more than one written chunk, with every kind of stored value.
    folder_.sql("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 5999) "
                "INSERT INTO a03t16 (int_id, l_id, s_id, o01, o02, o03) SELECT 1010000, 10 + k / 6, 1 + k % 6, "
                "CASE k % 5 WHEN 0 THEN NULL WHEN 1 THEN k * 0.1 WHEN 2 THEN -k * 1.0 WHEN 3 THEN 1e-7 * k "
                "ELSE 1e15 + k END, (k % 7) * 1.0, 0.0 FROM n;"
                "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3000) "
                "INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) SELECT k, 1010000, 1, 'm01', "
                "'jegyzet' || char(9) || k || char(13, 10) || 'ő', '' FROM n;");
    // The expected text is built with DataFileFieldText from each row and its declared column
    // type, so the file must apply the same rule field by field.
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, false, 0, QString(), 0));

    const QStringList lines = fileLines("sysd/s1010000.sav");
    // 3000 notes, each holding a tab, a CR LF and a non-ASCII letter, all of which the rule has to
    // flatten.
    for (const auto& [table, count] : {std::pair{"a03t16", 6001}, std::pair{"megjegyzes", 3000}}) {
        QStringList expected;
        const Recordset rows = sql::query(QStringLiteral("SELECT * FROM %1 WHERE int_id = ?").arg(table), {kInstitution});
        for (const QVariantList& row : rows.rows()) {
            QStringList fields;
            for (int c = 0; c < row.size(); ++c)
                fields << DataFileFieldText(row[c], rows.declaredType(c));
            expected << fields.join('\t');
        }
        EXPECT_EQ(expected.size(), count);
        EXPECT_EQ(section(lines, table), expected) << table;
    }
    EXPECT_EQ(lines.last(), "@#@1");
}

TEST_F(DataFileTest, TransferRewritesTheStampAndNamesWhereTheFileIs)
{
    // Third argument true makes a transfer: the file goes to data/s<institution>.sta and its
    // trailer marker is @@@.
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, true, 0, QString(), 0));
    const QStringList lines = fileLines("data/s1010000.sta");
    EXPECT_EQ(lines.last(), "@@@1");
    const QStringList stamp = section(lines, "mentve");
    ASSERT_EQ(stamp.size(), 1);
    // Stamp fields: institution, date in the yyyy.MM.d HH:mm form, the second argument,
    // VersionText and DatabaseVersion.
    EXPECT_TRUE(QRegularExpression("^1010000\t\\d{4}\\.\\d\\d\\.\\d{1,2} \\d\\d:\\d\\d\toktint\t" + QRegularExpression::escape(VersionText)
                                   + "\tdb-2001.02-01$")
                    .match(stamp.first())
                    .hasMatch())
        << stamp.first().toStdString();
    // The transfer also stores its stamp in mentve, beside the other institution's row.
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 2);

    const QString path = QDir::toNativeSeparators(folder_.file("data/s1010000.sta"));
    // The message embeds the file's native path between pairs of CR.
    EXPECT_EQ(messages_.texts(),
              QStringList{"Az adatátadás sikeresen befejeződött! A beküldendő adatfájl a\r\r" + path
                          + "\r\rhelyen található meg."});
    EXPECT_TRUE(status_.texts.contains("A(z) sta1int tábla mentése folyamatban..."));
}

TEST_F(DataFileTest, PackageCarriesTheBranchRowsOfSheetTablesOnly)
{
    // A level 3 package over sheets 3 and 4; the file is named after sheet 3's site 1010101, not
    // after the institution.
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 3, "3,4,", 3));
    const QStringList lines = fileLines("data/s1010101.trn");
    EXPECT_EQ(lines.last(), "@#*3");
    // Sheets 1 and 2 lie outside the listed branch, so their tables, a02t23 included, stay empty.
    EXPECT_EQ(section(lines, "sta1int"), QStringList{});
    EXPECT_EQ(section(lines, "a02t23"), QStringList{});
    EXPECT_EQ(section(lines, "sta3kep").size(), 1);
    EXPECT_EQ(section(lines, "sta4tag").size(), 1);
    // Only the branch institution's a03t16 row goes in; 4560000's is left out.
    EXPECT_EQ(section(lines, "a03t16"), QStringList{"1010000\t3\t1\t5\t2.5\t\t"});
    EXPECT_EQ(section(lines, "mentve"), QStringList{});
    EXPECT_EQ(section(lines, "intezmenyek"), QStringList{});
    // With the fourth argument false, no message box is expected.
    EXPECT_TRUE(messages_.texts().isEmpty());

    // A level 4 package over sheet 4 alone goes under an n-prefixed name with trailer @#*4.
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 4, "4,", 4));
    EXPECT_EQ(fileLines("data/n1010101.trn").last(), "@#*4");
}

TEST_F(DataFileTest, PackageOfASheetWithoutUnitIsNotWritten)
{
    // Zeroing the site field leaves sheet 3 without a unit.
    folder_.sql("UPDATE sta3kep SET a03g02c01 = 0");
    EXPECT_FALSE(WriteDataFile(kInstitution, "oktint", true, true, 3, "3,4,", 3));
    EXPECT_EQ(messages_.texts(), QStringList{"Nincs kitöltve a csomópontnak választott adatlap!"});
    EXPECT_EQ(messages_.shown().front().icon, MsgIcon::Critical);
    // The refusal comes before any file is created in data.
    EXPECT_TRUE(QDir(folder_.file("data")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(DataFileTest, FailedWriteLeavesThePreviousFileByteIdentical)
{
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, false, 0, QString(), 0));
    const QByteArray before = fileBytes("sysd/s1010000.sav");
    // The extra tablak entry makes this backup fail, after an extra a03t16 row that would have
    // changed the file.
    folder_.sql("INSERT INTO a03t16 (int_id, l_id, s_id, o01) VALUES (1010000, 3, 2, 1.0);"
                "INSERT INTO tablak (tablanev, poz, szerk, sor, oszlop) VALUES ('tip_cella', 99, 4, 0, 0)");

    EXPECT_FALSE(WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0));
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_FALSE(messages_.texts().first().contains("sikeresen"));
    // The previous file must survive byte for byte, and no leftover file may remain beside it in
    // sysd.
    EXPECT_EQ(fileBytes("sysd/s1010000.sav"), before);
    EXPECT_EQ(QDir(folder_.file("sysd")).entryList(QDir::Files), QStringList{"s1010000.sav"});
    EXPECT_EQ(SharedConnectionUses, 0);
}

// Another account of the office reads a delivery or a backup: a written file
// has the modes the user's file mask leaves, as any new file, also when a
// second save has replaced it.
TEST_F(DataFileTest, AWrittenFileHasTheModesTheFileMaskLeaves)
{
    const auto octal = [](mode_t mode) { return QString::number(mode, 8).toStdString(); };
    const auto modeOf = [this, &octal](const QString& relative) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(folder_.file(relative)).constData(), &info), 0);
        return octal(info.st_mode & 07777);
    };
    // Two masks with expected modes 0666 & ~mask: 022 gives 644 and 007 gives 660.
    for (const mode_t mask : {mode_t(022), mode_t(007)}) {
        SCOPED_TRACE("umask " + octal(mask));
        const mode_t previous = ::umask(mask);
        const bool first = WriteDataFile(kInstitution, "oktint", true, false, 0, QString(), 0);
        const std::string firstMode = modeOf("data/s1010000.sta");
        const bool second = WriteDataFile(kInstitution, "oktint", true, false, 0, QString(), 0);
        ::umask(previous);
        ASSERT_TRUE(first && second) << messages_.texts().join('|').toStdString();
        EXPECT_EQ(firstMode, octal(0666 & ~mask));
        // The second save replaces the first file, yet the mode must still follow the mask.
        EXPECT_EQ(modeOf("data/s1010000.sta"), octal(0666 & ~mask)) << "after the second save replaced it";
        ASSERT_TRUE(QFile::remove(folder_.file("data/s1010000.sta")));
    }
}

TEST_F(DataFileTest, ProbeTellsSoundFilesFromDamagedOnes)
{
    // Writes all four kinds: a backup, a transfer and level 3 and level 4 packages.
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", false, false, 0, QString(), 0));
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 0, QString(), 0));
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 3, "3,4,", 3));
    ASSERT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 4, "4,", 4));
    const QByteArray transfer = fileBytes("data/s1010000.sta");
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(folder_.file("data/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto utf16 = [](const QString& text) {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        // Prepends the BOM; the .mid(2) calls below strip it again so the replacements match bytes
        // inside the body.
        return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
    };
    write("empty.sta", QByteArray());
    write("other.sta", utf16("***mentvex\r\n@@@1\r\n"));
    write("cut.sta", transfer.left(transfer.size() / 2));
    // Only the header's letter case changes, so the probe must compare header names
    // case-sensitively.
    write("lower.sta", QByteArray(transfer).replace(utf16("***sta2kar").mid(2), utf16("***STA2KAR").mid(2)));
    // Swaps two headers through a placeholder name, so every name stays valid but the order does
    // not.
    write("swapped.sta", QByteArray(transfer)
                             .replace(utf16("***a01t24").mid(2), utf16("***zzzzzz").mid(2))
                             .replace(utf16("***a01t25").mid(2), utf16("***a01t24").mid(2))
                             .replace(utf16("***zzzzzz").mid(2), utf16("***a01t25").mid(2)));
    // One bare LF line end among the CR LF ones.
    write("broken.sta", QByteArray(transfer).replace(utf16("***a01t24\r\n").mid(2), utf16("***a01t24\n").mid(2)));
    // A gigabyte chosen by mistake (sparse: no disk used) is refused from its
    // first line, without reading it all.
    {
        QFile huge(folder_.file("data/huge.sta"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // Resizing extends the file without writing its bytes.
        ASSERT_TRUE(huge.resize(1LL << 30));
    }

    struct Case {
        const char* folder;
        const char* file;
        const char* marker;
        DataFileProbe expected;
    };
    // Expected values are {Level, NodeID, DivisionCode}; refusals give {0, 0, 0}, except other.sta
    // and huge.sta, which expect {0, 1, 0}.
    const Case cases[] = {
        {"data", "s1010000.sta", "@@@", {1, kInstitution, 0}},
        {"sysd", "s1010000.sav", "@#@", {1, kInstitution, 0}},
        {"sysd", "s1010000.sav", "", {1, kInstitution, 0}},
        {"sysd", "s1010000.sav", "@@@", {0, 0, 0}},
        {"data", "s1010101.trn", "@#*", {3, 1010101, 0}},
        {"data", "n1010101.trn", "@#*", {4, 1010101, 1}},
        // The marker is compared whole: the two that share "@#" refuse each other's files.
        {"data", "s1010101.trn", "@#@", {0, 0, 0}},
        {"sysd", "s1010000.sav", "@#*", {0, 0, 0}},
        {"data", "other.sta", "@@@", {0, 1, 0}},
        {"data", "missing.sta", "@@@", {0, 0, 0}},
        {"data", "empty.sta", "@@@", {0, 0, 0}},
        {"data", "cut.sta", "@@@", {0, 0, 0}},
        {"data", "lower.sta", "@@@", {0, 0, 0}},
        {"data", "swapped.sta", "@@@", {0, 0, 0}},
        {"data", "broken.sta", "@@@", {0, 0, 0}},
        {"data", "huge.sta", "@@@", {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const DataFileProbe probe = ProbeDataFile(folder_.file(c.folder), c.file, c.marker);
        EXPECT_EQ(probe, c.expected) << c.file << " " << c.marker << ": " << int(probe.Level) << "," << probe.NodeID
                                     << "," << int(probe.DivisionCode);
        // Each probe, damaged files included, must also leave the shared connection count at zero.
        EXPECT_EQ(SharedConnectionUses, 0);
    }
}

TEST(DataFileProbeBytes, MalformedSheetRowsAndTrailersAreFaults)
{
    const QStringList tables{"mentve", "sta1int", "a01t24"};
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // Probes in-memory bytes against a three-table list and the @@@ marker.
    const auto probe = [&](const QString& text) { return ProbeDataFileBytes(QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text)), tables, "@@@"); };
    // The node is read from the first field of the first sta1int row, 77, and the level from the
    // trailer, 1.
    EXPECT_EQ(probe("***mentve\r\n***sta1int\r\n77\t1\r\n***a01t24\r\n@@@1\r\n"), (DataFileProbe{1, 77, 0}));
    // A non-numeric first field is a fault.
    EXPECT_EQ(probe("***mentve\r\n***sta1int\r\nabc\t1\r\n***a01t24\r\n@@@1\r\n"), (DataFileProbe{0, 0, 0}));
    // A non-numeric trailer level is a fault.
    EXPECT_EQ(probe("***mentve\r\n***sta1int\r\n77\r\n***a01t24\r\n@@@x\r\n"), (DataFileProbe{0, 0, 0}));
    // A trailer level of 300 is also a fault.
    EXPECT_EQ(probe("***mentve\r\n***sta1int\r\n77\r\n***a01t24\r\n@@@300\r\n"), (DataFileProbe{0, 0, 0}));
    // A header not in the table list is a fault, even placed last.
    EXPECT_EQ(probe("***mentve\r\n***sta1int\r\n77\r\n***a01t24\r\n***extra\r\n@@@1\r\n"), (DataFileProbe{0, 0, 0}));
}

TEST(DataFileFieldText, OneFieldTextPerValueAndType)
{
    const struct {
        QVariant value;
        const char* type;
        const char* expected;
    } cases[] = {
        {QVariant(), "REAL", ""},
        {QVariant(), "VARCHAR(50)", ""},
        {5.0, "REAL", "5"},
        {2.5, "REAL", "2.5"},
        {-0.25, "REAL", "-0.25"},
        {qlonglong(1234567), "INTEGER", "1234567"},
        {qlonglong(1), "BOOLEAN", "True"},
        {qlonglong(0), "BOOLEAN", "False"},
        {QString("2001-02-03 04:05:06"), "DATETIME", "2001.02.3 04:05"},
        {QString("a\tb\r\nc"), "VARCHAR(50)", "a b  c"},
        {QString("12,5"), "VARCHAR(50)", "12,5"},
    };
    // NULL gives an empty field whatever the type; REAL drops trailing zeros; BOOLEAN gives True
    // or False; DATETIME keeps no seconds and no leading zero of the day; tab and CR LF each
    // become one space per character.
    for (const auto& c : cases)
        EXPECT_EQ(DataFileFieldText(c.value, c.type), QString(c.expected)) << c.value.toString().toStdString() << " " << c.type;
}

} // namespace
