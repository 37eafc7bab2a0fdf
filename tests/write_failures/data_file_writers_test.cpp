// Every writer of a file the user keeps, run with the disk refusing writes
// from some point of the new file on (a size limit of the process, as a full
// disk or a quota does it): the old file stays byte for byte, nothing new is
// left in its folder, the user sees one message that says why, and the
// writer answers failure.
#include "core/globals.h"
#include "engine/child_window.h"
#include "exchange/data_file_writer.h"
#include "exchange/removable_copy.h"
#include "platform/database.h"
#include "platform/print_folder.h"
#include "platform/scripted_messages.h"
#include "platform/status.h"
#include "platform/whole_file.h"
#include "printing/print_guard.h"
#include "printing/print_output.h"
#include "register/summary_export.h"
#include "support/file_size_limit.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTableWidget>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

constexpr int32_t kInstitution = 1010000;

// A data file rewrites the save stamp in the database before its first
// section; the limit starts with the first section, so it cuts the file and
// not the database.
class LimitFromFirstSection : public StatusSink {
public:
    explicit LimitFromFirstSection(qint64 bytes) : bytes_(bytes) { setStatusSink(this); }
    ~LimitFromFirstSection() override { setStatusSink(nullptr); }
    void setStatusText(const QString& text) override
    {
        if (!limit_ && text.endsWith(QStringLiteral("mentése folyamatban...")))
            limit_ = std::make_unique<FileSizeLimit>(bytes_);
    }
    void setBusy(bool) override {}

private:
    qint64 bytes_;
    std::unique_ptr<FileSizeLimit> limit_;
};

struct Writer {
    const char* name;
    QString file;                  // what it writes, relative to the program folder
    bool dataFile;                 // writes the save stamp first
    int prompts;                   // questions asked before the write
    std::function<bool()> write;
};

class WriterFixture : public ::testing::Test {
protected:
    WriterFixture() : session_(folder_)
    {
        setMessages(&messages_);
        InitGlobals(folder_.path());
        CurrentInstitutionID = kInstitution;
        folder_.sql(QStringLiteral(
            "INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (1010000, 1, 0);"
            "INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01) VALUES (1010000, 2, 1, 1010100);"
            "INSERT INTO sta3kep (int_id, l_id, kapcs1, a03g01c01, a03g02c01) VALUES (1010000, 3, 2, 1010100, 1010101);"
            "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01)"
            " VALUES (1010000, 4, 3, 1010100, 1010101, 1);"
            "INSERT INTO a03t16 (int_id, l_id, s_id, o01, o02) VALUES (1010000, 3, 1, 5.0, 2.5), (1010000, 3, 2, 7.0, 1);"));
        EXPECT_TRUE(QDir().mkpath(folder_.file("ossz")));
        EXPECT_TRUE(QDir().mkpath(folder_.file("floppy")));
        QFile source(folder_.file("kuldendo.sta"));
        EXPECT_TRUE(source.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4000; ++i)
            source.write(QByteArray::number(i).rightJustified(8, '0') + "\r\n");
        source.close();

        summary_ = std::make_unique<ChildWindow>(QStringLiteral("f_a04t10"));
        auto* grid = new QTableWidget(60, 8, summary_.get());
        grid->setObjectName(QStringLiteral("fxgMain(0)"));
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(QString::number((r + 1) * 1000 + c)));

        page_.items.push_back({"cim", QRect(500, 500, 9000, 400), QStringLiteral("Hallgatói létszámok"), {}});
        for (int r = 0; r < 20; ++r)
            page_.items.push_back({QStringLiteral("sor%1").arg(r), QRect(500, 1200 + r * 300, 9000, 300),
                                   QStringLiteral("%1. sor: %2 fő").arg(r + 1).arg(r * 37), {}, PrintAlign::Left, true});
    }
    ~WriterFixture() override { CurrentInstitutionID = 0; }

    std::vector<Writer> writers()
    {
        return {
            {"backup", "sysd/s1010000.sav", true, 0,
             [] { return WriteDataFile(kInstitution, "oktint", false, true, 0, QString(), 0); }},
            {"transfer as the submission calls it", "data/s1010000.sta", true, 0,
             [] { return WriteDataFile(kInstitution, "oktint", true, true, 0, QString(), 0); }},
            {"package", "data/s1010101.trn", true, 0,
             [] { return WriteDataFile(kInstitution, "oktint", true, true, 3, QStringLiteral("3,4,"), 3); }},
            {"summary export", "ossz/a04t10.sum", false, 1,
             [this] {
                 if (QFile::exists(folder_.file("ossz/a04t10.sum")))
                     messages_.answer(MsgResult::Yes);
                 return ExportSummaryTable(folder_.file("ossz"), summary_.get());
             }},
            {"printed page", "nyomtatas/000001-a03t16.pdf", false, 0,
             [this] { return runPrintout([this] { WritePrintDocument(page_, QStringLiteral("a03t16")); }); }},
            // The floppy window shows the reason the copy answers.
            {"removable copy", "floppy/kuldendo.sta", false, 0,
             [this] {
                 QString failure;
                 const bool copied = ReplaceFolderContent(folder_.file("kuldendo.sta"), folder_.file("floppy"), &failure);
                 if (!copied)
                     MsgBox(QStringLiteral("A másolás nem sikerült !\r\r") + failure);
                 return copied;
             }},
        };
    }

    QByteArray bytes(const QString& relative) const
    {
        QFile file(folder_.file(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries(const QString& relative) const
    {
        return QDir(folder_.file(QFileInfo(relative).path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
    std::unique_ptr<ChildWindow> summary_;
    PrintPage page_;
};

const QString kSizeLimitReason = FileFailureReason(EFBIG);

} // namespace

TEST_F(WriterFixture, ADiskThatRefusesTheRestOfANewFileKeepsTheOldOne)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        messages_.clear();
        ASSERT_TRUE(writer.write()) << messages_.texts().join(" | ").toStdString();
        const QByteArray old = bytes(writer.file);
        const QStringList before = entries(writer.file);
        ASSERT_GT(old.size(), 1000);

        const qint64 size = old.size();
        for (const qint64 cut : {qint64(1), size / 4, size / 2, size * 9 / 10, size - 1}) {
            SCOPED_TRACE(cut);
            messages_.clear();
            bool written = true;
            // The data files' connection stays held, so closing it does not
            // write the database under the limit.
            ASSERT_TRUE(RefSharedConnection(true));
            if (writer.dataFile) {
                LimitFromFirstSection limit(cut);
                written = writer.write();
            } else {
                FileSizeLimit limit(cut);
                written = writer.write();
            }
            RefSharedConnection(false);

            EXPECT_FALSE(written);
            const QStringList texts = messages_.texts();
            EXPECT_EQ(texts.size(), writer.prompts + 1) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.value(writer.prompts).contains(kSizeLimitReason)) << texts.join(" | ").toStdString();
            EXPECT_EQ(bytes(writer.file), old);
            EXPECT_EQ(entries(writer.file), before);
        }
    }
}

namespace {

int failingSync(int)
{
    errno = EIO;
    return -1;
}

} // namespace

// The data that never reached the disk are no export: the old file stays.
TEST_F(WriterFixture, AnExportWhoseDataCannotBeSyncedKeepsTheOldFile)
{
    const QString path = folder_.file("ossz/a04t10.sum");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    messages_.answer(MsgResult::Yes);

    const DiskSyncCall previous = setDiskSyncCall(failingSync);
    const bool written = ExportSummaryTable(folder_.file("ossz"), summary_.get());
    setDiskSyncCall(previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(messages_.texts(), (QStringList{"A fájl már létezik !  Felülírjam ?",
                                              "A fájl írása nem sikerült !\n\n" + FileFailureReason(EIO)}));
    EXPECT_EQ(bytes("ossz/a04t10.sum"), QByteArray("old"));
    EXPECT_EQ(entries("ossz/a04t10.sum"), QStringList{"a04t10.sum"});
}
