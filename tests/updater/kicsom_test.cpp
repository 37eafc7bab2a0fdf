// The updater driven through its real windows in a temporary current folder,
// with real archives unpacked by the real unzip tool.
#include "child_update.h"
#include "installation.h"
#include "kicsom.h"
#include "scripted_messages.h"
#include "unzip_tool.h"
#include "update_lock.h"
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <pwd.h>
#include <unistd.h>

// Test failures show texts as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString ToolMissing = QStringLiteral("Hiányzó állomány : unzip");
const QString ArchiveMissing = QStringLiteral("Hiányzó állomány : s_u127.zip");
const QString Success = QStringLiteral("A frissítés sikeresen befejeződött !");
const QString Failure = QStringLiteral("A frissítés nem sikerült ! A program korábbi változata változatlanul megmaradt.");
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
        duzedozir::beforeMovingIn() = {};
        qApp->removeEventFilter(&turiWatch);
        QDir::setCurrent(savedCurrent_);
        qputenv("PATH", savedPath_);
    }

    QString inWork(const char* name) const { return QDir(work).filePath(QString::fromUtf8(name)); }

    void writeArchive(const QByteArray& archive) { writeFile(inWork("s_u127.zip"), archive); }

    static void giveToNobody(const QStringList& paths)
    {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        for (const QString& path : paths) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0)
                << path.toStdString();
        }
    }

    // Runs the update in the current folder as nobody, who cannot read or
    // write through modes as root can; the message it showed (its error
    // output goes to childErrors).
    QString runUpdateAsNobody()
    {
        QProcess update;
        update.setWorkingDirectory(work);
        update.start(QStringLiteral("/usr/bin/setpriv"),
                     {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                      QCoreApplication::applicationFilePath(), QString::fromLatin1(RunUpdateArgument)});
        if (!update.waitForFinished(60000))
            return {};
        childErrors = update.readAllStandardError().toStdString();
        return QString::fromUtf8(update.readAllStandardOutput()).trimmed();
    }
    std::string childErrors;

    QStringList scratchFolders() const
    {
        return QDir(work).entryList({QStringLiteral(".duzedozir-*")}, QDir::AllEntries | QDir::Hidden);
    }

    // Where the update's unpacked files wait, while it runs.
    QString unpackedFile(const QString& path) const
    {
        const QStringList scratch = scratchFolders();
        return scratch.size() == 1 ? QDir(work).filePath(scratch.front() + QStringLiteral("/uj/") + path) : QString();
    }

    // The program's own start: an interrupted update is taken back first.
    void startUpdater()
    {
        duzedozir::Kicsom kicsom(messages);
        kicsom.RecoverInterruptedUpdate();
    }

    // A search path that leads to no unzip tool outside the current folder.
    void hideToolFromPath(const QString& searchPath) { qputenv("PATH", QFile::encodeName(searchPath)); }
    void wrapUnzipTool(const QByteArray& unpacking);
    QTemporaryDir toolDir;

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

unsigned modeOf(const QString& path)
{
    return unsigned(std::filesystem::status(QFile::encodeName(path).toStdString()).permissions()
                    & std::filesystem::perms::mask);
}

// The archive's modes are not kept: files land 0644 and programs 0755, never
// writable by others nor set-user.
TEST_F(KicsomTest, UnpackedFilesGetTheProgramsModes)
{
    const QByteArray program = QByteArrayLiteral("\x7f" "ELF\x02\x01\x01");
    struct Case {
        const char* name;
        QByteArray data;
        std::uint32_t mode;
        unsigned expected;
    };
    const Case cases[] = {{"a.txt", NewText, 0100777, 0644},
                          {"vorkela", program, 0104755, 0755},
                          {"indit.sh", "#!/bin/sh\nexit 0\n", 0100700, 0755},
                          {"adat.txt", "adat\n", 0102755, 0644}};
    std::vector<ZipEntry> entries;
    for (const Case& c : cases)
        entries.push_back({c.name, c.data, ZipEntry::Kind::File, false, c.mode});
    writeArchive(buildZip(entries));
    duzedozir::Kicsom kicsom(messages);
    kicsom.show();

    QTest::keyClick(&kicsom, Qt::Key_Return);

    EXPECT_EQ(messages.texts, QStringList{Success});
    for (const Case& c : cases) {
        EXPECT_EQ(readFile(inWork(c.name)), c.data) << c.name;
        EXPECT_EQ(modeOf(inWork(c.name)), c.expected) << c.name << " " << std::oct << modeOf(inWork(c.name));
    }
}

// Modes that hide an entry from its owner: programs the updater could not
// read to see that they are programs, and a folder it could not list. The
// update runs as nobody, who cannot read through them as root can.
TEST_F(KicsomTest, EntriesHiddenByTheirModesAreInstalled)
{
    const QByteArray program = QByteArrayLiteral("\x7f" "ELF\x02\x01\x01");
    const char* const programs[] = {"prog0000", "prog0111", "prog0200"};
    const std::uint32_t modes[] = {0100000, 0100111, 0100200};
    std::vector<ZipEntry> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back({programs[i], program + programs[i], ZipEntry::Kind::File, false, modes[i]});
    entries.push_back({"rejtett/", {}, ZipEntry::Kind::Folder, false, 0040000});
    entries.push_back({"rejtett/adat.txt", NewText});
    writeArchive(buildZip(entries));
    giveToNobody({outside, work, inWork("a.txt")});

    EXPECT_EQ(runUpdateAsNobody(), Success) << childErrors;
    for (const char* name : programs) {
        EXPECT_EQ(readFile(inWork(name)), program + name) << name;
        EXPECT_EQ(modeOf(inWork(name)), 0755u) << name << " " << std::oct << modeOf(inWork(name));
    }
    EXPECT_EQ(readFile(inWork("rejtett/adat.txt")), NewText);
    EXPECT_EQ(modeOf(inWork("rejtett/adat.txt")), 0644u);
    EXPECT_EQ(scratchFolders(), QStringList());
}

struct LockedFolderCase {
    const char* what;
    const char* entry; // the archive's entry in the folder the update cannot write
    friend void PrintTo(const LockedFolderCase& c, std::ostream* out) { *out << c.what; }
};

class LockedFolderTest : public KicsomTest, public ::testing::WithParamInterface<LockedFolderCase> {};

// A folder the update cannot write stops it once the program files, which
// come first, are set aside or already in place: every old file goes back,
// and the user is told so. Once the folder can be written, the same archive
// replaces every file.
TEST_P(LockedFolderTest, KeepsEveryOldFileUntilEveryNewOneFits)
{
    std::vector<ZipEntry> entries{{"data/", {}, ZipEntry::Kind::Folder}};
    QStringList written{inWork("a.txt")};
    for (int i = 1; i <= 8; ++i) {
        const QByteArray name = "alkalmazas" + QByteArray::number(i);
        writeFile(inWork(name.constData()), OldText + name);
        written << inWork(name.constData());
        entries.push_back({name, NewText + name});
    }
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("data")));
    writeFile(inWork("data/vorkela.wtb"), OldText);
    entries.push_back({GetParam().entry, NewText});
    writeArchive(buildZip(entries));
    giveToNobody(QStringList{outside, work} + written);
    const QStringList before = snapshot(outside);

    EXPECT_EQ(runUpdateAsNobody(), Failure) << childErrors;

    EXPECT_EQ(snapshot(outside), before);
    EXPECT_EQ(scratchFolders(), QStringList());

    giveToNobody({inWork("data"), inWork("data/vorkela.wtb")});

    EXPECT_EQ(runUpdateAsNobody(), Success) << childErrors;

    for (int i = 1; i <= 8; ++i) {
        const QByteArray name = "alkalmazas" + QByteArray::number(i);
        EXPECT_EQ(readFile(inWork(name.constData())), NewText + name);
    }
    EXPECT_EQ(readFile(inWork(GetParam().entry)), NewText);
    EXPECT_EQ(scratchFolders(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Updater, LockedFolderTest,
                         ::testing::Values(LockedFolderCase{"ReplacingAFileThere", "data/vorkela.wtb"},
                                           LockedFolderCase{"AddingAFileThere", "data/uj.txt"}),
                         [](const ::testing::TestParamInfo<LockedFolderCase>& info) { return std::string(info.param.what); });

const QString NewFilesLeft = QStringLiteral(
    "A frissítés nem sikerült ! A program korábbi változata visszakerült, de az új változat alábbi állományai a "
    "program mappájában maradtak: ");
const QString OldFilesLeft = QStringLiteral(
    "A frissítés nem sikerült, és a program korábbi változatát sem sikerült teljesen visszaállítani ! A vissza nem "
    "került állományok itt találhatók: ");
const QString InterruptedUpdateTakenBack =
    QStringLiteral("Az előző frissítés félbeszakadt ! A program korábbi változata visszakerült.");

// A new file with no old version that cannot be taken out again is all that
// is left of the update: the message names it where it lies, and not the
// old version, which is back whole.
TEST_F(KicsomTest, NewFileThatCannotLeaveIsNamedWhereItLies)
{
    writeArchive(buildZip(
        {{"a.txt", NewText}, {"adat/", {}, ZipEntry::Kind::Folder}, {"adat/n.txt", "n\n"}, {"z.txt", "z\n"}}));
    duzedozir::beforeMovingIn() = [this](const QString& path) {
        if (path != QLatin1String("z.txt"))
            return;
        // adat/n.txt is in: a file where its folder was keeps it from going back,
        // and a folder where z.txt comes stops the update.
        const QString emptied = QFileInfo(unpackedFile(QStringLiteral("adat/n.txt"))).path();
        ASSERT_TRUE(QDir(emptied).removeRecursively());
        writeFile(emptied, "akadaly\n");
        ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("z.txt")));
    };
    duzedozir::Kicsom kicsom(messages);
    kicsom.show();

    QTest::keyClick(&kicsom, Qt::Key_Return);

    const QString left = QDir::toNativeSeparators(QDir::current().filePath(QStringLiteral("adat/n.txt")));
    EXPECT_EQ(messages.texts, QStringList{NewFilesLeft + left});
    EXPECT_EQ(readFile(inWork("a.txt")), OldText);
    EXPECT_EQ(readFile(inWork("adat/n.txt")), "n\n");
    EXPECT_EQ(scratchFolders(), QStringList());
}

// The folder the message names outlives the updater with the old file in
// it, and the next run takes what is left there for no interrupted update.
TEST_F(KicsomTest, OldFileThatCannotGoBackStaysInTheNamedFolder)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("data")));
    writeFile(inWork("data/vorkela.wtb"), OldText + "adatbazis");
    writeArchive(
        buildZip({{"a.txt", NewText}, {"data/", {}, ZipEntry::Kind::Folder}, {"data/vorkela.wtb", NewText}}));
    duzedozir::beforeMovingIn() = [this](const QString& path) {
        if (path == QLatin1String("data/vorkela.wtb")) {
            ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("data/vorkela.wtb")));
        }
    };
    {
        duzedozir::Kicsom kicsom(messages);
        kicsom.show();
        QTest::keyClick(&kicsom, Qt::Key_Return);
    }
    ASSERT_EQ(messages.texts.size(), 1);
    ASSERT_TRUE(messages.texts.front().startsWith(OldFilesLeft)) << messages.texts.front().toStdString();
    const QString named = QDir::fromNativeSeparators(messages.texts.front().mid(OldFilesLeft.size()));
    const QStringList left = snapshot(named);
    EXPECT_EQ(readFile(inWork("a.txt")), OldText);

    startUpdater();

    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(snapshot(named), left);
    EXPECT_EQ(readFile(QDir(named).filePath(QStringLiteral("data/vorkela.wtb"))), OldText + "adatbazis");
}

struct CutOffCase {
    const char* what;
    const char* before; // the new file the update is killed before
    friend void PrintTo(const CutOffCase& c, std::ostream* out) { *out << c.what; }
};

class CutOffTest : public KicsomTest, public ::testing::WithParamInterface<CutOffCase> {};

// An update killed once its old files were set aside is taken back by the
// next start: the folder is as it was before, byte for byte, with no new
// file or folder, and no scratch folder left. Not while another updater
// works in the folder, whose files may be moving.
TEST_P(CutOffTest, NextStartTakesTheUpdateBack)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("adat")));
    writeFile(inWork("adat/c.txt"), OldText + "c");
    writeFile(inWork("d.txt"), OldText + "d");
    writeArchive(buildZip({{"a.txt", NewText},
                           {"adat/", {}, ZipEntry::Kind::Folder},
                           {"adat/c.txt", NewText + "c"},
                           {"b.txt", NewText + "b"},
                           {"ujmappa/", {}, ZipEntry::Kind::Folder},
                           {"ujmappa/e.txt", NewText + "e"}}));
    const QStringList before = snapshot(outside);
    QProcess update;
    update.setWorkingDirectory(work);
    update.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(RunUpdateArgument),
                                                          QString::fromLatin1(CutOffBeforeArgument),
                                                          QString::fromLatin1(GetParam().before)});
    ASSERT_TRUE(update.waitForFinished(60000));
    ASSERT_EQ(update.exitStatus(), QProcess::CrashExit);
    EXPECT_NE(readFile(inWork("a.txt")), OldText);
    const QStringList cutOff = snapshot(scratchFolders().value(0));
    {
        const duzedozir::UpdateLock otherUpdater{QDir(work)};
        ASSERT_TRUE(otherUpdater.held());
        startUpdater();
        EXPECT_EQ(messages.texts, QStringList());
        EXPECT_EQ(snapshot(scratchFolders().value(0)), cutOff);
    }

    startUpdater();

    EXPECT_EQ(messages.texts, QStringList{InterruptedUpdateTakenBack});
    EXPECT_EQ(snapshot(outside), before);
    EXPECT_EQ(scratchFolders(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Updater, CutOffTest,
                         ::testing::Values(CutOffCase{"AfterTheOldFilesAreSetAside", "a.txt"},
                                           CutOffCase{"HalfwayThroughTheNewFiles", "ujmappa/e.txt"}),
                         [](const ::testing::TestParamInfo<CutOffCase>& info) { return std::string(info.param.what); });

// Puts an unzip tool first on the search path that runs `unpacking` (shell
// text) when asked to unpack, and the real tool for the listings.
void KicsomTest::wrapUnzipTool(const QByteArray& unpacking)
{
    const QString realTool = duzedozir::findUnzipTool();
    ASSERT_FALSE(realTool.isEmpty());
    const QString wrapper = QDir(toolDir.path()).filePath(QStringLiteral("unzip"));
    writeFile(wrapper, "#!/bin/sh\ncase \" $* \" in *\" -d \"*) " + unpacking + ";; esac\nexec "
                           + QFile::encodeName(realTool) + " \"$@\"\n");
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    hideToolFromPath(toolDir.path());
}

// An archive that would not fit beside the old files is refused before the
// tool is asked to unpack it.
TEST_F(KicsomTest, ArchiveLargerThanTheFreeSpaceIsRefused)
{
    const QString unpacked = QDir(toolDir.path()).filePath(QStringLiteral("kicsomagolva"));
    wrapUnzipTool("/usr/bin/touch '" + QFile::encodeName(unpacked) + "'");
    constexpr std::uint32_t claimed = 0xFFFFFFF0u;
    const qint64 available = QStorageInfo(work).bytesAvailable();
    ASSERT_GT(available, 0);
    std::vector<ZipEntry> entries{{"a.txt", NewText}};
    for (qint64 total = 0; total <= available; total += claimed) {
        entries.push_back({"nagy" + QByteArray::number(qulonglong(entries.size())) + ".dat", "x\n",
                           ZipEntry::Kind::File, false, 0, claimed});
    }
    writeArchive(buildZip(entries));

    pressOkExpectingOnly(Failure);
    EXPECT_FALSE(QFile::exists(unpacked));
}

// A tool that hangs while unpacking is stopped at the time limit; the update
// fails and the old files stay.
TEST_F(KicsomTest, UnpackingPastTheTimeLimitFailsAndKeepsTheOldFiles)
{
    wrapUnzipTool("exec /bin/sleep 60");
    writeArchive(buildZip({{"a.txt", NewText}}));
    const auto savedLimit = duzedozir::unzipTimeLimit();
    duzedozir::unzipTimeLimit() = std::chrono::milliseconds(1500);

    pressOkExpectingOnly(Failure);
    duzedozir::unzipTimeLimit() = savedLimit;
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
