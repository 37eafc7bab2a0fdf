/*
 * Builds a large institution in one program folder, counts the rows of every table listed in
 * tablak, writes a backup, copies it into a second folder's data directory, probes and restores it
 * there, and expects no message and identical counts. A backup is then written from the restored
 * database and compared line by line with the first, skipping the lines inside the ***mentve
 * section while still comparing its header line. SetUp installs the scripted messages and fixes
 * the global version texts and entering party before each test; TearDown detaches the messages.
 */
#include "synthetic_institution.h"

#include "core/globals.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_probe.h"
#include "exchange/data_file_reader.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace {

constexpr int32_t kInstitution = 1230000;

// Counts rows with count(*) for each table named in tablak, keyed by name; because the map is
// ordered by name, two snapshots compare with == whatever order the query returned.
std::map<QString, qint64> rowCounts()
{
    std::map<QString, qint64> counts;
    const Recordset tables = sql::query(QStringLiteral("SELECT tablanev FROM tablak"));
    for (const QVariantList& table : tables.rows()) {
        const QString name = table.value(0).toString();
        counts[name] = sql::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(name)).toLongLong();
    }
    return counts;
}

// The place within a folder where the test expects the written backup of institution 1230000.
QString backupIn(const ProgramFolder& folder) { return folder.file(QStringLiteral("sysd/s1230000.sav")); }

// Writes institution kInstitution's backup for party "oktint"; the callers treat true as success.
bool writeBackup() { return WriteDataFile(kInstitution, QStringLiteral("oktint"), false, false, 0, QString(), 0); }

// A backup of a large institution, far above the 50 MiB the loader once
// refused, written from one working database and restored into a fresh one.
class LargeRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setMessages(&messages);
        VersionText = QStringLiteral("v1.2.7");
        DatabaseVersion = QStringLiteral("db-2001.02-01");
        EnteringParty = QStringLiteral("oktint");
    }
    void TearDown() override { setMessages(nullptr); }

    ScriptedMessages messages;
};

TEST_F(LargeRestoreTest, FourThousandDivisionsComeBackWholeAndBackUpTheSame)
{
    ProgramFolder source;
    ProgramFolder target;
    std::map<QString, qint64> written;
    {
        // The session ends at the closing brace, so the source folder is no longer active when the
        // file is measured and copied and the target session opens.
        ProgramFolderSession session(source);
        InstitutionShape shape;
        shape.divisions = 4000;
        GenerateInstitution(kInstitution, shape);
        written = rowCounts();
        ASSERT_TRUE(writeBackup());
    }
    // 50 MiB is 50 × 1024 × 1024 = 52,428,800 bytes; the generated backup must be strictly larger
    // for the test to exercise a large restore.
    ASSERT_GT(QFileInfo(backupIn(source)).size(), 50LL * 1024 * 1024);
    const QString restored = target.file(QStringLiteral("data/s1230000.sta"));
    ASSERT_TRUE(QFile::copy(backupIn(source), restored));

    ProgramFolderSession session(target);
    // Before restoring, the probe must read the copied file as institution kInstitution's and
    // return exactly {1, kInstitution, 0}.
    EXPECT_EQ(ProbeDataFile(target.file(QStringLiteral("data")), QStringLiteral("s1230000.sta"), QStringLiteral("@#@")),
              (DataFileProbe{1, kInstitution, 0}));
    ASSERT_TRUE(RestoreInstitution(kInstitution, restored));
    // Joining every text with '|' gives an empty string only when no message came up, and it shows
    // all of them when one did.
    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
    EXPECT_EQ(rowCounts(), written);

    // Backup, restore, backup: the same file but for the save stamp.
    ASSERT_TRUE(writeBackup());
    // The second backup went to the target folder, since the target session is active; the source
    // file is the first backup.
    DataFileReader first(backupIn(source));
    DataFileReader second(backupIn(target));
    ASSERT_TRUE(first.open() && second.open());
    QStringView a;
    QStringView b;
    QString section;
    qint64 lines = 0;
    while (first.next(a)) {
        ASSERT_TRUE(second.next(b)) << "line " << lines;
        // A line starting with *** opens a new section and stays current until the next such line.
        if (a.startsWith(u"***"))
            section = a.toString();
        // A ***mentve header is compared; every following line is skipped until the next ***
        // header begins another section.
        if (section != QLatin1String("***mentve") || a.startsWith(u"***")) {
            ASSERT_EQ(a.toString().toStdString(), b.toString().toStdString()) << "line " << lines;
        }
        ++lines;
    }
    // Once the first file ends, the second must end too, so both files hold the same number of
    // lines.
    EXPECT_FALSE(second.next(b));
    // Checks for a read error, so a file that stopped early does not pass as a normal end.
    EXPECT_FALSE(first.failed() || second.failed());
}

} // namespace
