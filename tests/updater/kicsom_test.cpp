// The updater driven through its real windows in a temporary current folder,
// with real archives unpacked by the real unzip tool.
#include "kicsom.h"
#include "scripted_messages.h"
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString ToolMissing = QStringLiteral("Hiányzó állomány : unzip");
const QString ArchiveMissing = QStringLiteral("Hiányzó állomány : s_u127.zip");
const QString Success = QStringLiteral("A frissítés sikeresen befejeződött !");
const QString Failure = QStringLiteral("A frissítés nem sikerült !");
const QByteArray OldText = "régi változat\n";
const QByteArray NewText = "új változat\n";

// Notes every showing of the wait box and where it appeared.
class TuriWatch : public QObject {
public:
    QList<QPoint> shownAt;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->objectName() == QLatin1String("turi"))
            shownAt << static_cast<QWidget*>(object)->pos();
        return false;
    }
};

bool turiOnScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("turi") && window->isVisible())
            return true;
    }
    return false;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Every path below `dir`, with the content of each file.
QStringList snapshot(const QString& dir)
{
    QStringList result;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        result << QDir(dir).relativeFilePath(path) + QLatin1Char('=') + QString::fromUtf8(readFile(path));
    }
    result.sort();
    return result;
}

class KicsomTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString outside; // the folder that holds the current folder
    QString work;    // the current folder
    ScriptedMessages messages;
    TuriWatch turiWatch;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        outside = root.path();
        ASSERT_TRUE(QDir(outside).mkdir(QStringLiteral("work")));
        work = QDir(outside).filePath(QStringLiteral("work"));
        savedCurrent_ = QDir::currentPath();
        savedPath_ = qgetenv("PATH");
        ASSERT_TRUE(QDir::setCurrent(work));
        writeFile(inWork("a.txt"), OldText);
        qApp->installEventFilter(&turiWatch);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&turiWatch);
        QDir::setCurrent(savedCurrent_);
        qputenv("PATH", savedPath_);
    }

    QString inWork(const char* name) const { return QDir(work).filePath(QString::fromUtf8(name)); }

    void writeArchive(const QByteArray& archive) { writeFile(inWork("s_u127.zip"), archive); }

    // A search path that leads to no unzip tool outside the current folder.
    void hideToolFromPath(const QString& searchPath) { qputenv("PATH", QFile::encodeName(searchPath)); }

    // Presses "&Ok" and expects just `text` while nothing on disk changes.
    void pressOkExpectingOnly(const QString& text)
    {
        const QStringList before = snapshot(outside);
        duzedozir::Kicsom kicsom(messages);
        kicsom.show();

        QTest::mouseClick(kicsom.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

        EXPECT_EQ(messages.texts, QStringList{text});
        EXPECT_EQ(snapshot(outside), before);
        EXPECT_FALSE(kicsom.isVisible());
    }

private:
    QString savedCurrent_;
    QByteArray savedPath_;
};

TEST_F(KicsomTest, EnterUnpacksACleanArchiveBeforeReporting)
{
    writeArchive(buildZip({{"a.txt", NewText},
                           {"adat/", {}, ZipEntry::Kind::Folder},
                           {"adat/b.txt", "b\n"}}));
    duzedozir::Kicsom kicsom(messages);
    kicsom.show();
    QByteArray aWhileReported;
    bool turiUpWhileReported = true;
    messages.whileShown = [&] {
        aWhileReported = readFile(inWork("a.txt"));
        turiUpWhileReported = turiOnScreen();
    };

    QTest::keyClick(&kicsom, Qt::Key_Return);

    EXPECT_EQ(messages.texts, QStringList{Success});
    EXPECT_EQ(aWhileReported, NewText);
    EXPECT_FALSE(turiUpWhileReported);
    EXPECT_EQ(readFile(inWork("adat/b.txt")), "b\n");
    ASSERT_EQ(turiWatch.shownAt.size(), 1);
    EXPECT_EQ(turiWatch.shownAt.front(), kicsom.pos() + QPoint(20, 20));
    EXPECT_FALSE(kicsom.isVisible());
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("adat"), QStringLiteral("s_u127.zip")}));
}

TEST_F(KicsomTest, LinksInTheFolderAreReplacedNotWrittenThrough)
{
    const QString elsewhere = QDir(outside).filePath("elsewhere");
    ASSERT_TRUE(QDir(outside).mkdir("elsewhere"));
    writeFile(QDir(outside).filePath("secret.txt"), OldText);
    ASSERT_TRUE(QFile::remove(inWork("a.txt")));
    ASSERT_TRUE(QFile::link(QDir(outside).filePath("secret.txt"), inWork("a.txt")));
    ASSERT_TRUE(QFile::link(elsewhere, inWork("adat")));
    writeArchive(buildZip({{"a.txt", NewText}, {"adat/", {}, ZipEntry::Kind::Folder}, {"adat/b.txt", "b\n"}}));
    duzedozir::Kicsom kicsom(messages);
    kicsom.show();

    QTest::keyClick(&kicsom, Qt::Key_Return);

    EXPECT_EQ(messages.texts, QStringList{Success});
    EXPECT_FALSE(QFileInfo(inWork("a.txt")).isSymLink());
    EXPECT_EQ(readFile(inWork("a.txt")), NewText);
    EXPECT_EQ(readFile(QDir(outside).filePath("secret.txt")), OldText);
    EXPECT_FALSE(QFileInfo(inWork("adat")).isSymLink());
    EXPECT_EQ(readFile(inWork("adat/b.txt")), "b\n");
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

struct RefusedArchive {
    const char* what;
    std::function<QByteArray(const QByteArray& outside)> archive;
    friend void PrintTo(const RefusedArchive& archive, std::ostream* out) { *out << archive.what; }
};

class RefusedArchiveTest : public KicsomTest, public ::testing::WithParamInterface<RefusedArchive> {};

// Each archive would replace a.txt if it were unpacked; none may change
// anything, inside the folder or out.
TEST_P(RefusedArchiveTest, LeavesEverythingAsItWas)
{
    writeArchive(GetParam().archive(QFile::encodeName(outside)));
    pressOkExpectingOnly(Failure);
}

INSTANTIATE_TEST_SUITE_P(
    Updater, RefusedArchiveTest,
    ::testing::Values(
        RefusedArchive{"ParentEntry",
                       [](const QByteArray&) { return buildZip({{"a.txt", NewText}, {"../kint.txt", "kint\n"}}); }},
        RefusedArchive{"AbsoluteEntry",
                       [](const QByteArray& outside) {
                           return buildZip({{"a.txt", NewText}, {outside + "/kint.txt", "kint\n"}});
                       }},
        RefusedArchive{"SymbolicLink",
                       [](const QByteArray& outside) {
                           return buildZip({{"a.txt", NewText},
                                            {"ki", outside, ZipEntry::Kind::SymLink},
                                            {"ki/kint.txt", "kint\n"}});
                       }},
        RefusedArchive{"Truncated",
                       [](const QByteArray&) {
                           const QByteArray whole = buildZip({{"a.txt", NewText}, {"b.txt", "b\n"}});
                           return whole.left(whole.size() / 2);
                       }},
        RefusedArchive{"DamagedLaterEntry",
                       [](const QByteArray&) {
                           return buildZip({{"a.txt", NewText}, {"b.txt", "b\n", ZipEntry::Kind::File, true}});
                       }}),
    [](const ::testing::TestParamInfo<RefusedArchive>& info) { return std::string(info.param.what); });

struct MissingInput {
    const char* what;
    bool toolOnPath;
    bool toolInCurrentFolder;
    bool archivePresent;
    QString expected;
    friend void PrintTo(const MissingInput& input, std::ostream* out) { *out << input.what; }
};

class MissingInputTest : public KicsomTest, public ::testing::WithParamInterface<MissingInput> {};

// A tool lying in the update folder is never run, even when the search path
// names that folder.
TEST_P(MissingInputTest, ReportsTheFirstMissingFileAndChangesNothing)
{
    QTemporaryDir emptyDir;
    if (GetParam().toolInCurrentFolder) {
        writeFile(inWork("unzip"), "#!/bin/sh\necho futott > futott.txt\n");
        QFile::setPermissions(inWork("unzip"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        hideToolFromPath(QStringList{QStringLiteral("."), emptyDir.path(), work}.join(QDir::listSeparator()));
    } else if (!GetParam().toolOnPath) {
        hideToolFromPath(emptyDir.path());
    }
    if (GetParam().archivePresent)
        writeArchive(buildZip({{"a.txt", NewText}}));

    pressOkExpectingOnly(GetParam().expected);
    EXPECT_TRUE(turiWatch.shownAt.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Updater, MissingInputTest,
                         ::testing::Values(MissingInput{"ToolMissing", false, false, true, ToolMissing},
                                           MissingInput{"ToolOnlyInCurrentFolder", false, true, true, ToolMissing},
                                           MissingInput{"BothMissing", false, false, false, ToolMissing},
                                           MissingInput{"ArchiveMissing", true, false, false, ArchiveMissing}),
                         [](const ::testing::TestParamInfo<MissingInput>& info) { return std::string(info.param.what); });

TEST_F(KicsomTest, CancelEndsWithoutCheckingAnything)
{
    QTemporaryDir emptyDir;
    hideToolFromPath(emptyDir.path());
    duzedozir::Kicsom kicsom(messages);
    kicsom.show();

    QTest::mouseClick(kicsom.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_FALSE(kicsom.isVisible());
}

} // namespace
