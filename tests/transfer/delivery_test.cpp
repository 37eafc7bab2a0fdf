/*
 * Runs the whole program against a program folder for institution 2710000 and checks the two ways
 * of handing in its transfer file: mail through a local SMTP test server, and a copy onto a
 * removable folder chosen in the floppy window. DeliveryTest builds the folder, starts the program
 * with ScriptedMessages recording and answering every message box, and resets the program's hooks
 * afterwards. Tests trigger menu actions or call the send directly, click buttons, then compare
 * message texts, titles and icons, the status panel, what the server received, and hashed folder
 * states. Failure cases come from parameter tables, and injected rename, sync, file-size and stall
 * limits are restored before the checks.
 */
#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/transfer_hooks.h"
#include "exchange/data_file_writer.h"
#include "exchange/mail_delivery.h"
#include "exchange/mail_sender.h"
#include "exchange/removable_copy.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "platform/whole_file.h"
#include "register/sheet_hierarchy.h"
#include "shell/main_window.h"
#include "support/program_folder.h"
#include "support/smtp_server.h"
#include "support/system_tables.h"
#include "transfer/drive_list.h"
#include "transfer/emilezz.h"
#include "transfer/f_db.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/resource.h>

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The transfer file's name is built from this id, "s" plus the seven digits, hence kSender and
// data/s2710000.sta.
constexpr int32_t kInstitution = 2710000;
const QString kSender = QStringLiteral("s2710000");
const QString kFrom = QStringLiteral("adatszolgaltato@intezmeny.example");
const QString kRecipient = QStringLiteral("gyujto@velmar.example");

// Joining with '|' lets one comparison check every message in order; an empty list gives "".
std::string joined(const QStringList& texts) { return texts.join('|').toStdString(); }

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields empty bytes, so it compares equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncates, so a shorter write leaves no old tail behind. An ASSERT here ends only this
    // helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry below a folder with the bytes of its files and the targets of
// its links, so that a test can see that nothing changed.
QStringList folderState(const QString& root)
{
    QStringList state;
    // Hidden and System bring in dot files such as the leftover ".masolas." files and broken
    // links. Without FollowSymlinks the walk does not descend into linked folders, so the "kint"
    // folder is never walked through "mappalink".
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(root).relativeFilePath(entry.absoluteFilePath());
        // Links are checked first because isFile follows a link; a link to a file is recorded by
        // its target, not by the target's hash.
        if (entry.isSymLink())
            state << name + " -> " + entry.symLinkTarget();
        else if (entry.isFile())
            state << name + " " + QCryptographicHash::hash(fileBytes(entry.filePath()), QCryptographicHash::Sha256).toHex();
        else
            state << name + "/";
    }
    // Iteration order is not fixed, so the lines are sorted before two states are compared.
    state.sort();
    return state;
}

// The whole program on a program folder with institution 2710000, whose mail
// settings point at a loopback server.
class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The institution row is written while the building session is open and before the
            // program starts, so the program reads it on start.
            ProgramFolderSession building(folder);
            setMessages(&messages);
            InsertSTA("STA1INT", 0, 0, 0);
            ExecuteSql("UPDATE sta1int SET int_id = ?", {kInstitution});
        }
        CurrentInstitutionID = kInstitution;
        main = StartProgram(folder.path(), &messages);
        ASSERT_NE(main, nullptr);
        QApplication::setActiveWindow(main);
        // Drops the messages shown while starting, so each test sees only the ones its own steps
        // cause.
        messages.clear();
    }

    void TearDown() override
    {
        // main is a QPointer, so if a test has already deleted the window (as MailLogin... does)
        // or it went with the program quitting, this deletes a null pointer and does nothing.
        delete main.data();
        // Resetting the hook sets to defaults keeps one test's overrides out of the next.
        mainWindowHooks() = MainWindowHooks();
        transferHooks() = TransferHooks();
        CurrentInstitutionID = 0;
    }

    void setMailServer(int port, const QString& security = "nincs", const QString& user = QString())
    {
        // Updates every row of parameterek. The security values the tests use are "nincs" with a
        // plain server, "starttls" and "tls"; an empty user means no login is attempted.
        ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET smtp_kiszolgalo = '127.0.0.1', smtp_port = ?, smtp_tls = ?, "
                               "smtp_felado = ?, smtp_cimzett = ?, smtp_felhasznalo = ?",
                               {port, security, kFrom, kRecipient, user}));
    }

    void writeTransferFile() { ASSERT_TRUE(WriteDataFile(kInstitution, EnteringParty, true, false, 0, QString(), 0)); }
    QString transferPath() const { return folder.file("data/s2710000.sta"); }

    emilezz* openMail()
    {
        // The window is found by object name, so this is null when the action opened nothing.
        main->menuAction("mnuemil")->trigger();
        return main->findChild<emilezz*>("emilezz");
    }

    f_db* openFloppy()
    {
        main->menuAction("mnuflopi")->trigger();
        return main->findChild<f_db*>("f_db");
    }

    QString statusText() const { return main->statusPanel(1)->text(); }

    ProgramFolder folder;
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

TEST_F(DeliveryTest, MailSendsTheTransferFileAsTheOnlyAttachment)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Kind::Plain));
    setMailServer(server.port());
    writeTransferFile();
    QStringList statusWhileShown;
    // Records the status panel at every message box, so the test can see it during the preview and
    // again before the result.
    messages.onShow = [&](const MessageRequest&) { statusWhileShown << statusText(); };

    QPointer<emilezz> window = openMail();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Adatok továbbítása e-mail-ben");
    ASSERT_EQ(window->intezmeny->count(), 1);
    // No entry is chosen when the window opens; the send only goes ahead once the test picks the
    // one listed file.
    EXPECT_EQ(window->intezmeny->currentIndex(), -1);
    window->intezmeny->setCurrentIndex(0);
    QTest::mouseClick(window->mehet, Qt::LeftButton);

    const QString path = transferPath();
    // The first message is the preview of sender, recipient, attachment path and subject,
    // separated by carriage returns; the second reports success.
    ASSERT_EQ(messages.texts(), QStringList({"from> \ts2710000\raddr> \t" + kRecipient + "\ratt> \t" + path
                                                 + "\rsubj> \ts2710000_Brennoval",
                                             "A feladat sikeresen befejeződött!"}));
    EXPECT_EQ(messages.shown()[0].title, "");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown()[1].title, "Adatfeladás e-mail ben");
    EXPECT_EQ(messages.shown()[1].icon, MsgIcon::Information);
    // The status reads the sending text while the preview is shown and is already cleared when the
    // success message appears.
    EXPECT_EQ(statusWhileShown, QStringList({"Levélküldés folyamatban...", ""}));
    EXPECT_EQ(statusText(), "");
    const QString digest = QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256).toHex();
    // The attachment's hash is compared with the file on disk, so the file arrived byte for byte
    // and was the only attachment.
    EXPECT_EQ(server.received(),
              QStringList({kRecipient + "|s2710000_Brennoval|s2710000|" + kFrom + "|body=0|s2710000.sta:" + digest}));
    QApplication::processEvents();
    // After success the window is either deleted or hidden.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// None starts no server and points the settings at a free port, so the connection is refused.
enum class Server { None, Plain, StartTls, Tls };
// BackupRenamed replaces the transfer file with a copy of the backup under its name; Direct sends
// without the window, for an id given in the test.
enum class Source { Transfer, BackupRenamed, Direct };

struct MailFailure {
    const char* name;
    Server server;
    const char* security;
    Source source;
    // Run as one more statement after setMailServer, so it overrides the defaults, for example
    // emptying the host.
    const char* settings; // an extra UPDATE of parameterek; empty: none
    bool choose;
    // With a null text the expected message is built from libcurl's own text for the code.
    const char* text; // null: "Hiba történt: " with libcurl's text and code
    CURLcode code;
    const char* title;
    MsgIcon icon;
    // Whether the mail window is still visible afterwards; only the case with no entry chosen
    // keeps it.
    bool stays;
};

class MailFailureTest : public DeliveryTest, public ::testing::WithParamInterface<MailFailure> {};

TEST_P(MailFailureTest, NothingIsReceived)
{
    const MailFailure& c = GetParam();
    SmtpTestServer server;
    if (c.server != Server::None) {
        ASSERT_TRUE(server.start(c.server == Server::Plain      ? SmtpTestServer::Kind::Plain
                                 : c.server == Server::StartTls ? SmtpTestServer::Kind::StartTls
                                                                : SmtpTestServer::Kind::Tls));
    }
    setMailServer(c.server == Server::None ? SmtpTestServer::freePort() : server.port(), c.security);
    // An empty string means no extra update.
    if (*c.settings) {
        ASSERT_TRUE(ExecuteSql(QString::fromUtf8(c.settings)));
    }
    writeTransferFile();
    if (c.source == Source::BackupRenamed) {
        ASSERT_TRUE(WriteDataFile(kInstitution, EnteringParty, false, false, 0, QString(), 0));
        QFile::remove(transferPath());
        // The backup copied over the transfer name must be rejected as a bad data file, not sent.
        ASSERT_TRUE(QFile::copy(folder.file("sysd/s2710000.sav"), transferPath()));
    }
    // A marker status: a failure before the send begins leaves it, while a send that started
    // clears it.
    main->setStatusText("előtte");

    QPointer<emilezz> window;
    if (c.source == Source::Direct) {
        // No file exists for id 2710001, which gives the "not found" message.
        SendDataFileByMail(kInstitution + 1);
    } else {
        window = openMail();
        ASSERT_NE(window, nullptr);
        if (c.choose)
            window->intezmeny->setCurrentIndex(0);
        QTest::mouseClick(window->mehet, Qt::LeftButton);
    }

    // For CURLE_PEER_FAILED_VERIFICATION, code 60, this gives "Hiba történt: " followed by
    // libcurl's text and "(60)".
    const QString expected = c.text ? QString::fromUtf8(c.text)
                                    : QStringLiteral("Hiba történt: %1(%2)")
                                          .arg(QString::fromUtf8(curl_easy_strerror(c.code)))
                                          .arg(int(c.code));
    const QStringList texts = messages.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), expected);
    EXPECT_EQ(messages.shown().back().title, c.title);
    EXPECT_EQ(messages.shown().back().icon, c.icon);
    // More than one message means the preview was shown first, so the send had started and must
    // have cleared the status; a single message is a refusal before that point.
    const bool sent = texts.size() > 1;
    EXPECT_EQ(statusText(), sent ? "" : "előtte");
    if (c.server != Server::None) {
        // Whatever the case, a running server must have received no message.
        EXPECT_EQ(server.received(), QStringList());
    }
    if (c.source != Source::Direct) {
        QApplication::processEvents();
        EXPECT_EQ(!window.isNull() && window->isVisible(), c.stays);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailFailureTest,
    ::testing::Values(
        MailFailure{"NoEntryChosen", Server::Plain, "nincs", Source::Transfer, "", false,
                    "Nincs kiválasztott intézmény azonosító!", CURLE_OK, "", MsgIcon::Critical, true},
        MailFailure{"BackupRenamedSta", Server::Plain, "nincs", Source::BackupRenamed, "", true, "Hibás adatfájl!", CURLE_OK, "",
                    MsgIcon::Critical, false},
        MailFailure{"NoFileForTheId", Server::Plain, "nincs", Source::Direct, "", true,
                    "Nem található a kijelölt adatfájl!", CURLE_OK, "", MsgIcon::Critical, false},
        MailFailure{"NoServerOnThePort", Server::None, "nincs", Source::Transfer, "", true,
                    "Hiba történt a kapcsolatfelvétel során. Kérem csatlakozzon az internethez és próbálja újra!",
                    CURLE_OK, "Levélküldés", MsgIcon::Warning, false},
        MailFailure{"SelfSignedStartTls", Server::StartTls, "starttls", Source::Transfer, "", true, nullptr,
                    CURLE_PEER_FAILED_VERIFICATION, "", MsgIcon::None, false},
        MailFailure{"SelfSignedImplicitTls", Server::Tls, "tls", Source::Transfer, "", true, nullptr,
                    CURLE_PEER_FAILED_VERIFICATION, "", MsgIcon::None, false},
        MailFailure{"StartTlsNotOffered", Server::Plain, "starttls", Source::Transfer, "", true, nullptr,
                    CURLE_USE_SSL_FAILED, "", MsgIcon::None, false},
        MailFailure{"NoHost", Server::Plain, "nincs", Source::Transfer, "UPDATE parameterek SET smtp_kiszolgalo = ''",
                    true, "Az e-mail küldés beállításai hiányosak vagy hibásak!", CURLE_OK, "Levélküldés", MsgIcon::Critical,
                    false},
        MailFailure{"RecipientBreaksTheHeader", Server::Plain, "nincs", Source::Transfer,
                    "UPDATE parameterek SET smtp_cimzett = 'gyujto@velmar.example>' || char(13, 10) || 'Bcc: <x@y.z'",
                    true, "Az e-mail küldés beállításai hiányosak vagy hibásak!", CURLE_OK, "Levélküldés", MsgIcon::Critical,
                    false}),
    [](const ::testing::TestParamInfo<MailFailure>& info) { return std::string(info.param.name); });

TEST_F(DeliveryTest, MailListsOnlyTransferFileNames)
{
    // Near misses of a transfer name: too few digits, another first letter, a letter among the
    // digits and a backup extension. None of them may be listed.
    for (const char* name : {"s12345.sta", "x2710000.sta", "s271000a.sta", "s2710000.sav"})
        writeBytes(folder.file(QString("data/") + name), "x");

    QPointer<emilezz> window = openMail();
    ASSERT_NE(window, nullptr);
    // With nothing to choose, the list and the send button are disabled and cancel is the default
    // button.
    EXPECT_EQ(window->intezmeny->count(), 0);
    EXPECT_FALSE(window->intezmeny->isEnabled());
    EXPECT_FALSE(window->mehet->isEnabled());
    EXPECT_TRUE(window->megsem->isDefault());
    QTest::mouseClick(window->megsem, Qt::LeftButton);
    // Runs the deferred deletes, so a window closed with deleteLater is gone and the QPointer
    // reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());

    writeTransferFile();
    // An upper-case name is listed as well, so the name match ignores case; the listing is sorted
    // because its order is not fixed.
    writeBytes(folder.file("data/S2710001.STA"), "x");
    window = openMail();
    ASSERT_NE(window, nullptr);
    QStringList listed;
    for (int i = 0; i < window->intezmeny->count(); ++i)
        listed << window->intezmeny->itemText(i);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"2710000", "2710001"}));
    EXPECT_TRUE(window->mehet->isEnabled());
    window->close();
}

TEST_F(DeliveryTest, MailLoginUsesTheTypedPasswordOverTlsAndKeepsItNowhere)
{
    const QString password = QStringLiteral("Titkos-jelszó-42");
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Kind::LoginStartTls, "gyujtes", password));
    setMailServer(server.port(), "starttls", "gyujtes");
    // Trusts the server's self-signed certificate for this send only; it is cleared right after so
    // later tests trust nothing extra.
    MailExtraTrustedCertificates() = server.certificate();
    writeTransferFile();
    // The password is answered at the prompt, never stored in the settings.
    messages.answerText(password);

    SendDataFileByMail(kInstitution);
    MailExtraTrustedCertificates().clear();

    EXPECT_EQ(messages.prompts(), QStringList({"SMTP jelszó:"}));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().last(), "A feladat sikeresen befejeződött!");
    for (const QString& text : messages.texts())
        EXPECT_FALSE(text.contains(password));
    EXPECT_EQ(server.received().size(), 1);
    // Deleting the program first makes it write whatever it keeps at exit, so the scan below sees
    // the folder's final state.
    delete main.data();
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QByteArray bytes = fileBytes(files.next());
        EXPECT_FALSE(bytes.contains(password.toUtf8())) << files.filePath().toStdString();
        // Also looks for the password as UTF-16 in host byte order, the form QString holds in
        // memory, two bytes per character.
        EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)))
            << files.filePath().toStdString();
    }
}

// A login name over a plain connection would send the password in the
// clear: the settings are refused before the password is asked for.
TEST_F(DeliveryTest, MailLoginOverAPlainConnectionIsRefusedBeforeConnecting)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Kind::Login, "gyujtes", "jelszo"));
    setMailServer(server.port(), "nincs", "gyujtes");
    writeTransferFile();
    main->setStatusText("előtte");

    SendDataFileByMail(kInstitution);

    EXPECT_TRUE(messages.prompts().isEmpty());
    EXPECT_EQ(joined(messages.texts()), "Az e-mail küldés beállításai hiányosak vagy hibásak!");
    EXPECT_EQ(messages.shown().back().title, "Levélküldés");
    EXPECT_EQ(statusText(), "előtte");
    EXPECT_EQ(server.received(), QStringList());
}

TEST_F(DeliveryTest, MailLoginCancelledSendsNothing)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Kind::LoginStartTls, "gyujtes", "jelszo"));
    setMailServer(server.port(), "starttls", "gyujtes");
    writeTransferFile();
    // A null answer stands for a cancelled prompt.
    messages.answerText(std::nullopt);
    main->setStatusText("előtte");

    SendDataFileByMail(kInstitution);

    EXPECT_EQ(messages.prompts().size(), 1);
    // Neither a preview nor an error message follows the cancelled prompt.
    EXPECT_EQ(joined(messages.texts()), "");
    EXPECT_EQ(statusText(), "előtte");
    EXPECT_EQ(server.received(), QStringList());
}

// A server that takes the connection and never answers: the send runs while
// the window's thread keeps handling events, and ends by the stall limit or
// by "Mégsem", whichever comes first.
class SilentServerTest : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        ASSERT_TRUE(server.start(SmtpTestServer::Kind::Silent));
        setMailServer(server.port());
        writeTransferFile();
        // The ticker runs only while the event loop is serviced, so the count of ticks during the
        // click shows the window's thread kept handling events during the send.
        ticker.setInterval(50);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            ++ticks;
            statusWhileSending << statusText();
            if (onTick)
                onTick();
        });
    }

    void TearDown() override
    {
        // The stall limit is a global, so it is restored before the next test can read it.
        MailStallLimit() = savedLimit;
        DeliveryTest::TearDown();
    }

    // Sends through the window; the time from the click to the end of the attempt.
    qint64 sendThroughTheWindow()
    {
        window = openMail();
        window->intezmeny->setCurrentIndex(0);
        ticker.start();
        QElapsedTimer clock;
        clock.start();
        // The click returns only when the send has ended, since the send runs inside the button's
        // handler; the elapsed time spans the whole attempt.
        QTest::mouseClick(window->mehet, Qt::LeftButton);
        ticker.stop();
        return clock.elapsed();
    }

    // Captured when the fixture is built, before any test body changes the limit.
    const std::chrono::seconds savedLimit = MailStallLimit();
    SmtpTestServer server;
    QTimer ticker;
    int ticks = 0;
    QStringList statusWhileSending;
    std::function<void()> onTick;
    QPointer<emilezz> window;
};

TEST_F(SilentServerTest, StallEndsTheAttemptWithTheConnectionMessage)
{
    MailStallLimit() = std::chrono::seconds(2);

    const qint64 elapsed = sendThroughTheWindow();

    // With a 2 second limit the attempt must end after at least 1.5 s but long before 30 s; at
    // least 10 ticks mean 500 ms or more of serviced events.
    EXPECT_GE(elapsed, 1500);
    EXPECT_LT(elapsed, 30000);
    EXPECT_GE(ticks, 10);
    EXPECT_TRUE(statusWhileSending.contains("Levélküldés folyamatban...")) << joined(statusWhileSending);
    // The preview, then the connection error, nothing else.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().last(),
              "Hiba történt a kapcsolatfelvétel során. Kérem csatlakozzon az internethez és próbálja újra!");
    EXPECT_EQ(statusText(), "");
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// Every way to stop a send ends it within a second, even while the server
// keeps the connection and says nothing; the program quitting (as the
// session's end makes it) does not wait for the server either.
enum class Stop { Escape, Button, CloseWindow, QuitProgram };

class CancelTest : public SilentServerTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(CancelTest, EndsTheAttemptWithinASecond)
{
    QElapsedTimer sinceCancel;
    bool windowClosedMeanwhile = false;
    // Waits for the sixth tick, about 300 ms into the send, so the stop arrives while the server
    // is stalling.
    onTick = [&] {
        if (ticks != 6)
            return;
        sinceCancel.start();
        switch (GetParam()) {
        case Stop::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Stop::Button:
            QTest::mouseClick(window->megsem, Qt::LeftButton);
            break;
        case Stop::CloseWindow:
            window->close();
            break;
        case Stop::QuitProgram:
            // Exit leaves the current event loop and marks the application to quit, as a session
            // ending would.
            QCoreApplication::exit(0);
            break;
        }
        // The send runs inside the window's own handler: the window must not go before it ends.
        windowClosedMeanwhile = !window || !window->isVisible();
    };

    sendThroughTheWindow();
    if (GetParam() == Stop::QuitProgram) {
        // The quit holds for every event loop until the application's own has run again.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1000);
    EXPECT_FALSE(windowClosedMeanwhile);
    EXPECT_EQ(statusWhileSending.first(), "Levélküldés folyamatban...");
    EXPECT_EQ(messages.texts().size(), 1); // the preview, and nothing after the cancel
    // The main window may be gone after a quit, so the status panel is checked only while it
    // exists.
    if (main) {
        EXPECT_EQ(statusText(), "");
    }
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

std::string stopName(const ::testing::TestParamInfo<Stop>& info)
{
    static const char* const names[] = {"Escape", "Button", "CloseWindow", "QuitProgram"};
    // Listed in the enum's order, so the value indexes its own name.
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelTest,
                         ::testing::Values(Stop::Escape, Stop::Button, Stop::CloseWindow, Stop::QuitProgram), stopName);

// The removable disk: a configured folder holding older transfer files and
// what an unfinished copy left, beside somebody else's file, a sub-folder,
// near misses of a transfer file's name and of a leftover's, and links to a
// file and a folder outside it.
class FloppyTest : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(disk() + "/al/mely"));
        ASSERT_TRUE(QDir().mkpath(outside()));
        // Files the program counts as its own in the removable folder: a copy replaces them and
        // leaves everything else.
        for (const char* own : kOwnFiles)
            writeBytes(disk() + "/" + own, "régi adat");
        // Near misses of a transfer name and of a leftover's name, each holding bytes of its own;
        // every one must survive a copy untouched.
        for (const char* other : {"s2710000.sta.bak", "masolat.sta", "s271000.sta", "s27100000.sta", "s1111111.sta\n",
                                  "ſ2222222.sta", ".masolas.ABCDEF"})
            writeBytes(disk() + "/" + QString::fromUtf8(other), "másé");
        writeBytes(disk() + "/regi.txt", "régi");
        writeBytes(disk() + "/al/mely/x.txt", "x");
        writeBytes(outside() + "/kulso.txt", "kint");
        // Links to a file and a folder outside the disk; folderState records only their targets,
        // so any change through them would show in the outside files.
        ASSERT_TRUE(QFile::link(outside(), disk() + "/mappalink"));
        ASSERT_TRUE(QFile::link(outside() + "/kulso.txt", disk() + "/al/fajllink"));
        ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ?", {disk()}));
    }

    // The names the copy test removes from the expected state before adding the new transfer file.
    static constexpr const char* kOwnFiles[] = {"s2710000.sta", "S1234567.STA", ".masolas.ab12cd"};

    QString disk() const { return scratch.filePath("lemez"); }
    QString outside() const { return scratch.filePath("kint"); }

    // A transfer file of `size` bytes (the floppy window does not probe it).
    void writeSized(qint64 size) { writeBytes(transferPath(), QByteArray(size, 'a')); }

    // Opens the window with the institution chosen and confirms the copy.
    QPointer<f_db> openToCopy()
    {
        QPointer<f_db> window = openFloppy();
        if (window)
            window->Combo1->setCurrentIndex(0);
        // Drops the notice shown at opening, so tests see only the copy's messages.
        messages.clear();
        return window;
    }

    // Confirms the copy onto the chosen drive: the transfer file is its only
    // file and the window closes.
    void expectCopiedOnto(QPointer<f_db> window, const QString& root)
    {
        // Answers the confirmation with yes.
        messages.answer(MsgResult::Yes);

        QTest::mouseClick(window->masol, Qt::LeftButton);

        EXPECT_EQ(joined(messages.texts()), "Biztosan átmásolja az intézmény feladott adatállományát floppy lemezre?");
        // Lists files only, so on an empty stick the copy must be its one file.
        EXPECT_EQ(QDir(root).entryList(QDir::Files), QStringList({"s2710000.sta"}));
        EXPECT_EQ(fileBytes(root + "/s2710000.sta"), fileBytes(transferPath()));
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull() || !window->isVisible());
    }

    QTemporaryDir scratch;
    // No removable volume is mounted unless a test mounts one.
    FakeSystemTables system;
};

TEST_F(FloppyTest, NoticeFirstAndNothingToChooseWithoutATransferFile)
{
    // No transfer file is written, so nothing can be chosen.
    QPointer<f_db> window = openFloppy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(joined(messages.texts()), "A következő ablakban csak olyan intézmény kódja választható ki, amelyről már "
                                        "készült sikeres adatfeladás!");
    EXPECT_EQ(messages.shown()[0].title, "FIGYELEM !!!");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(window->Combo1->isEnabled());
    EXPECT_FALSE(window->Drive1->isEnabled());
    EXPECT_FALSE(window->masol->isEnabled());
    EXPECT_NE(window->subWindow(), nullptr);
    // The drive box still shows the configured folder in cleaned form, even with nothing to copy.
    EXPECT_EQ(window->Drive1->drive(), QDir::cleanPath(disk()));
}

enum class Target { Disk, MissingFolder, OtherVolume };

struct FloppyCase {
    const char* name;
    // Sizes are bytes; 1258000 is refused and 1257999 copied, per the cases below.
    qint64 size; // of the transfer file; -1: removed after the window listed it
    bool choose;
    Target target;
    MsgResult answer;
    const char* text; // the last message; empty: none after the question
    const char* title;
    bool stays;
    bool copied;
};

class FloppyCheckTest : public FloppyTest, public ::testing::WithParamInterface<FloppyCase> {};

TEST_P(FloppyCheckTest, ChecksInOrder)
{
    const FloppyCase& c = GetParam();
    // A removed case still needs a file for the window to list; 100 bytes are written and removed
    // after the listing.
    writeSized(c.size < 0 ? 100 : c.size);
    if (c.target == Target::MissingFolder) {
        ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ?", {scratch.filePath("nincs")}));
    }
    const QStringList before = folderState(scratch.path());
    const QByteArray source = fileBytes(transferPath());
    QPointer<f_db> window = openFloppy();
    ASSERT_NE(window, nullptr);
    if (c.choose)
        window->Combo1->setCurrentIndex(0);
    if (c.target == Target::OtherVolume) {
        // "/" is among the listed drives; choosing it must be refused.
        const int other = window->Drive1->findData(QStringLiteral("/"));
        ASSERT_GE(other, 0);
        window->Drive1->setCurrentIndex(other);
    }
    if (c.size < 0)
        QFile::remove(transferPath());
    messages.clear();
    messages.answer(c.answer);
    main->setStatusText("előtte");

    QTest::mouseClick(window->masol, Qt::LeftButton);

    QStringList texts = messages.texts();
    // The confirmation only comes once the earlier checks pass; it is dropped here so the rest
    // compares with the case's last message.
    const bool asked = !texts.isEmpty() && texts.first() == "Biztosan átmásolja az intézmény feladott adatállományát floppy lemezre?";
    if (asked) {
        EXPECT_EQ(messages.shown()[0].title, "Másolás");
        EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
        texts.removeFirst();
    }
    EXPECT_EQ(joined(texts), c.text);
    if (*c.text) {
        EXPECT_EQ(messages.shown().back().title, c.title);
        EXPECT_EQ(messages.shown().back().icon, MsgIcon::Critical);
    }
    QApplication::processEvents();
    EXPECT_EQ(!window.isNull() && window->isVisible(), c.stays);
    if (!c.stays) {
        EXPECT_EQ(statusText(), "");
    }
    if (c.copied) {
        // Only the program's own files gave way, to the new transfer file.
        QStringList expected = before;
        // Matches the name followed by a blank, so "s2710000.sta.bak" is not taken for
        // "s2710000.sta" and stays in the expected state.
        expected.removeIf([](const QString& line) {
            return std::any_of(std::begin(kOwnFiles), std::end(kOwnFiles),
                               [&](const char* own) { return line.startsWith(QString("lemez/") + own + " "); });
        });
        expected << "lemez/s2710000.sta " + QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex();
        expected.sort();
        EXPECT_EQ(folderState(scratch.path()), expected);
        // Case-sensitive, so "S1234567.STA" would also have to be gone for only the new file to
        // match.
        EXPECT_EQ(QDir(disk()).entryList({"s???????.sta"}, QDir::Files | QDir::CaseSensitive),
                  QStringList({"s2710000.sta"}));
    } else {
        EXPECT_EQ(folderState(scratch.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloppyCheckTest,
    ::testing::Values(
        FloppyCase{"NoEntry", 100, false, Target::Disk, MsgResult::Yes, "Kérem válassza ki az intézmény azonosítóját !",
                   "Intézmény azonosító hibás", true, false},
        FloppyCase{"ConfiguredFolderMissing", 100, true, Target::MissingFolder, MsgResult::Yes,
                   "Nincs lemez a meghajtóban vagy hibás meghajtó !", "Floppy meghajtó nem létezik", true, false},
        FloppyCase{"AnotherVolume", 100, true, Target::OtherVolume, MsgResult::Yes,
                   "Nem megfelelő meghajtó !  Kérem válasszon ki egy floppy meghajtót !", "Floppy meghajtó nem létezik",
                   true, false},
        FloppyCase{"AnsweredNo", 100, true, Target::Disk, MsgResult::No, "", "", true, false},
        FloppyCase{"NoFile", -1, true, Target::Disk, MsgResult::Yes, "Nincs meg az állomány !", "Kimentési hiba", false,
                   false},
        FloppyCase{"ExactlyTheLimit", 1258000, true, Target::Disk, MsgResult::Yes, "Az állomány mérete túl nagy !",
                   "Kimentési hiba", false, false},
        FloppyCase{"OneByteLess", 1257999, true, Target::Disk, MsgResult::Yes, "", "", false, true}),
    [](const ::testing::TestParamInfo<FloppyCase>& info) { return std::string(info.param.name); });

// A copy deletes transfer files in the configured folder, so folders that
// hold the system's or the program's own are never taken for the disk.
TEST_F(FloppyTest, RefusesFoldersThatMustNotBeEmptied)
{
    writeSized(100);
    // The root, the home folder, the program folder and its data folder are each refused as a
    // target, and neither the transfer file nor the database is touched.
    for (const QString& configured : {QStringLiteral("/"), QDir::homePath(), folder.path(), folder.file("data")}) {
        ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ?", {configured}));
        QPointer<f_db> window = openFloppy();
        ASSERT_NE(window, nullptr);
        window->Combo1->setCurrentIndex(0);
        messages.clear();

        QTest::mouseClick(window->masol, Qt::LeftButton);

        EXPECT_EQ(joined(messages.texts()), "Nem megfelelő meghajtó !  Kérem válasszon ki egy floppy meghajtót !")
            << configured.toStdString();
        EXPECT_TRUE(QFile::exists(transferPath()));
        EXPECT_TRUE(QFile::exists(folder.databasePath()));
        // Closes and deletes this window before the next pass opens a fresh one.
        window->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// As shipped, no folder is set: the disk is a stick the user plugs in, which
// the system's tables mark removable, beside a fixed disk and a USB disk that
// holds the home and the program folders.
class FloppyStickTest : public FloppyTest {
protected:
    void SetUp() override
    {
        FloppyTest::SetUp();
        // An empty folder setting makes the window look for a removable volume itself.
        ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ''"));
        ASSERT_TRUE(QDir().mkpath(stick()));
        ASSERT_TRUE(QDir().mkpath(fixed()));
        // sda is fixed and holds "/" and fixed(); sdb is the removable stick; sdc is on a USB bus
        // but not removable and holds the home and program folders.
        system.addDisk("sda", false, {"sda1", "sda2"});
        system.addDisk("sdb", true, {"sdb1"});
        system.addDisk("sdc", false, {"sdc1", "sdc2", "sdc3"}, "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host3");
        system.addMount("/dev/sda1", "/");
        system.addMount("/dev/sda2", fixed());
        system.addMount("/dev/sdc1", QDir::homePath());
        system.addMount("/dev/sdc2", folder.path());
        system.addMount("/dev/sdc3", folder.file("data"));
        system.addMount("/dev/sdb1", stick());
    }

    QString stick() const { return scratch.filePath("pendrive"); }
    QString fixed() const { return scratch.filePath("adatlemez"); }
};

TEST_F(FloppyStickTest, ChosenAtOpeningAndTheTransferFileCopiedThere)
{
    writeSized(1000);
    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drive1->drive(), QDir::cleanPath(stick()));
    expectCopiedOnto(window, stick());
}

TEST_F(FloppyStickTest, OnlyRemovableVolumesOutsideTheSystemAndTheProgramAreTargets)
{
    // A trailing slash is accepted; the scratch folder holding the stick, the fixed disk and an
    // empty path are not targets.
    const std::pair<QString, bool> targets[] = {
        {stick(), true},          {stick() + "/", true},       {fixed(), false},
        {"/", false},             {QDir::homePath(), false},   {folder.path(), false},
        {folder.file("data"), false}, {scratch.path(), false}, {QString(), false},
    };
    for (const auto& [target, removable] : targets)
        EXPECT_EQ(IsRemovableTarget(target), removable) << target.toStdString();
}

// A folder set in the settings was set on purpose: it comes before the stick.
TEST_F(FloppyStickTest, ConfiguredFolderComesFirst)
{
    ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ?", {disk()}));
    QPointer<f_db> window = openFloppy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drive1->drive(), QDir::cleanPath(disk()));
    EXPECT_TRUE(IsRemovableTarget(stick()));
}

// How the system names the volumes of its own disk: by their partitions; or,
// its kernel mounting the root itself, the root as /dev/root, with the
// device numbers of every volume. A system disk that calls itself removable
// is found by the numbers alone.
struct UsbSystem {
    const char* name;
    bool kernelMountedRoot;
    bool flaggedRemovable;
};

// A machine started from a USB disk: the system's root, its boot partition
// and a data partition lie on it, a stick beside it, and two more sticks
// hidden under partitions of the system's disk mounted later, one on the
// stick's folder, one on a folder holding it. The hidden folders hold a
// transfer file the system keeps there. The home and the program folders lie
// on the root.
class FloppyUsbSystemTest : public FloppyTest, public ::testing::WithParamInterface<UsbSystem> {
protected:
    void SetUp() override
    {
        FloppyTest::SetUp();
        ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ''"));
        ASSERT_TRUE(QDir().mkpath(stick()));
        ASSERT_TRUE(QDir().mkpath(boot()));
        ASSERT_TRUE(QDir().mkpath(systemData()));
        for (const QString& hidden : {covered(), coveredInside()}) {
            ASSERT_TRUE(QDir().mkpath(hidden));
            writeBytes(hidden + "/s1234567.sta", "a rendszeré");
        }
        const UsbSystem& machine = GetParam();
        // The system disk sits on a USB bus and, in one machine, calls itself removable.
        system.addDisk("sda", machine.flaggedRemovable, {"sda1", "sda2", "sda3", "sda4", "sda5"},
                       "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host4");
        system.addDisk("sdb", true, {"sdb1"});
        system.addDisk("sdc", true, {"sdc1"});
        system.addDisk("sdd", true, {"sdd1"});
        const auto mount = [&](const QString& partition, const QString& mountPoint) {
            // With the kernel mounting the root, "/" is listed as /dev/root and every mount
            // carries its device numbers, so only the numbers tie the root to sda2.
            const bool root = machine.kernelMountedRoot && mountPoint == "/";
            system.addMount(root ? "/dev/root" : "/dev/" + partition, mountPoint,
                            machine.kernelMountedRoot ? partition : QString());
        };
        // Order matters: sdc1 is mounted on covered() and sda4 later on the same folder, and sdd1
        // lies inside media, which sda5 later covers; both sticks are hidden.
        mount("sda2", "/");
        mount("sda1", boot());
        mount("sdc1", covered());
        mount("sdd1", coveredInside());
        mount("sda3", systemData());
        mount("sdb1", stick());
        mount("sda4", covered());
        mount("sda5", coveringFolder());
    }

    QString stick() const { return scratch.filePath("pendrive"); }
    QString boot() const { return scratch.filePath("boot"); }
    QString systemData() const { return scratch.filePath("rendszeradat"); }
    // Listed before the stick: a scan that took their sticks would choose one.
    QString covered() const { return scratch.filePath("fedett"); }
    QString coveringFolder() const { return scratch.filePath("media"); }
    QString coveredInside() const { return coveringFolder() + "/hallgato/KULCS"; }
};

TEST_P(FloppyUsbSystemTest, TheStickIsChosenFirstAndTakesTheCopy)
{
    writeSized(100);
    // The two hidden folders, now showing the system disk's partitions, must keep their contents.
    const auto hidden = [&] { return folderState(covered()) + folderState(coveringFolder()); };
    const QStringList before = hidden();
    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drive1->drive(), QDir::cleanPath(stick()));
    expectCopiedOnto(window, stick());
    EXPECT_EQ(hidden(), before);
}

TEST_P(FloppyUsbSystemTest, NoPartitionOfTheSystemDiskIsATarget)
{
    writeSized(100);
    const QStringList before = folderState(scratch.path());
    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);
    // Its folder lies on the partition mounted on a folder holding it.
    EXPECT_FALSE(IsRemovableTarget(coveredInside()));
    // The hidden stick's folder is not even listed.
    EXPECT_LT(window->Drive1->findData(QDir::cleanPath(coveredInside())), 0);
    // Each partition of the system disk is listed but refused on copy, with the disk unchanged.
    for (const QString& partition : {QStringLiteral("/"), boot(), systemData(), covered(), coveringFolder()}) {
        SCOPED_TRACE(partition.toStdString());
        EXPECT_FALSE(IsRemovableTarget(partition));
        const int listed = window->Drive1->findData(QDir::cleanPath(partition));
        ASSERT_GE(listed, 0);
        window->Drive1->setCurrentIndex(listed);
        messages.clear();
        messages.answer(MsgResult::Yes);

        QTest::mouseClick(window->masol, Qt::LeftButton);

        EXPECT_EQ(joined(messages.texts()), "Nem megfelelő meghajtó !  Kérem válasszon ki egy floppy meghajtót !");
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Floppy meghajtó nem létezik");
        EXPECT_EQ(folderState(scratch.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, FloppyUsbSystemTest,
                         ::testing::Values(UsbSystem{"PartitionsNamed", false, false},
                                           UsbSystem{"KernelMountedRoot", true, false},
                                           UsbSystem{"KernelMountedRootOnAStick", true, true}),
                         [](const ::testing::TestParamInfo<UsbSystem>& info) { return std::string(info.param.name); });

// A root on an overlay lies on no disk: a USB disk that does not call itself
// removable may hold the system and is not the floppy; a stick is.
TEST_F(FloppyTest, OverARootOnNoDiskOnlyAStickIsChosen)
{
    ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ''"));
    const QString usbDisk = scratch.filePath("adatlemez");
    const QString stick = scratch.filePath("pendrive");
    ASSERT_TRUE(QDir().mkpath(usbDisk));
    ASSERT_TRUE(QDir().mkpath(stick));
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", false, {"sdc1"}, "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host4");
    // An overlay root names no block device, so the system disk cannot be found from "/".
    system.addMountLine("overlay / overlay rw,lowerdir=/media/root-ro,upperdir=/media/root-rw/upper 0 0");
    system.addMount("/dev/sdc1", usbDisk, "sdc1");
    system.addMount("/dev/sdb1", stick, "sdb1");
    writeSized(100);

    QPointer<f_db> window = openFloppy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drive1->drive(), QDir::cleanPath(stick));
    EXPECT_FALSE(IsRemovableTarget(usbDisk));
    EXPECT_TRUE(IsRemovableTarget(stick));
}

// A stick formatted encrypted is mounted from the volume the desktop maps
// it to, which calls itself neither removable nor USB: the stick under it
// makes it the floppy.
TEST_F(FloppyTest, EncryptedStickIsChosenAndTakesTheCopy)
{
    ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ''"));
    const QString stick = scratch.filePath("titkos");
    ASSERT_TRUE(QDir().mkpath(stick));
    system.addDisk("sda", false, {"sda1"});
    system.addDisk("sdb", true, {"sdb1"});
    // dm-0 is built on the stick's partition; its slaves folder is what ties it to a removable
    // disk.
    system.addMappedDevice("dm-0", {"sdb1"});
    system.addMount("/dev/sda1", "/", "sda1");
    // Mounted under a mapper name; only the numbers of dm-0 lead back to the stick.
    system.addMount("/dev/mapper/luks-7d1e0c2a", stick, "dm-0");
    writeSized(100);

    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drive1->drive(), QDir::cleanPath(stick));
    expectCopiedOnto(window, stick);
}

TEST_F(FloppyTest, FailedCopyKeepsTheOldContent)
{
    writeSized(100000);
    const QStringList before = folderState(scratch.path());
    QPointer<f_db> window = openFloppy();
    ASSERT_NE(window, nullptr);
    window->Combo1->setCurrentIndex(0);
    messages.clear();

    // Files may not grow past 4 KiB from the question on, when the checks are done.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the limit only at the yes/no question, after the checks, so the 100000-byte copy
    // cannot be written.
    messages.onShow = [&saved](const MessageRequest& request) {
        if (request.buttons != MsgButtons::YesNo)
            return;
        rlimit lowered = saved;
        lowered.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &lowered);
    };
    QTest::mouseClick(window->masol, Qt::LeftButton);
    // Restored before any assertion can end the test with the low limit still set.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("A másolás nem sikerült !\r\r")) << texts[1].toStdString();
    EXPECT_GT(texts[1].size(), QString("A másolás nem sikerült !\r\r").size());
    EXPECT_EQ(messages.shown()[1].title, "Kimentési hiba");
    EXPECT_EQ(folderState(scratch.path()), before);
    EXPECT_EQ(statusText(), "");
    QApplication::processEvents();
    // A failed copy leaves the window open for another try.
    EXPECT_TRUE(window && window->isVisible());
}

const QString kCopyFailed = QStringLiteral("A másolás nem sikerült !\r\r");

// The new file's name taken by a folder: the copy cannot take its name, and
// the transfer files already taken off theirs go back.
TEST_F(FloppyTest, NameTakenByAFolderKeepsTheOldFiles)
{
    writeSized(1000);
    // Replaces the old transfer file with a folder of the same name that holds a file.
    ASSERT_TRUE(QFile::remove(disk() + "/s2710000.sta"));
    ASSERT_TRUE(QDir().mkpath(disk() + "/s2710000.sta"));
    writeBytes(disk() + "/s2710000.sta/bent.txt", "bent");
    const QStringList before = folderState(scratch.path());
    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);

    QTest::mouseClick(window->masol, Qt::LeftButton);

    ASSERT_EQ(messages.texts().size(), 2);
    // The reason given is the text for EISDIR.
    EXPECT_EQ(messages.texts()[1], kCopyFailed + FileFailureReason(EISDIR));
    EXPECT_EQ(messages.shown()[1].title, "Kimentési hiba");
    EXPECT_EQ(folderState(scratch.path()), before);
}

int renameCalls = 0;
int failingRenameCall = 0;

// Counts renames and fails only the call numbered failingRenameCall with EIO; every other call is
// passed to renameat2 relative to the working folder, with its flags.
int renameFailingOnce(const char* from, const char* to, unsigned int flags)
{
    if (++renameCalls == failingRenameCall) {
        errno = EIO;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

// Every rename of a copy, made to fail one at a time (taking an old file off
// its name, or giving the new file its own), leaves the disk as it was; the
// copy goes through once no rename fails.
TEST_F(FloppyTest, EachFailingRenameKeepsTheOldFiles)
{
    writeSized(1000);
    const QStringList before = folderState(scratch.path());
    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);
    const FileRenameCall previous = setFileRenameCall(renameFailingOnce);
    int failures = 0;
    // Ends when the window closes, which a successful copy does, or after 19 passes.
    for (failingRenameCall = 1; failingRenameCall < 20 && window && window->isVisible(); ++failingRenameCall) {
        renameCalls = 0;
        messages.clear();
        QTest::mouseClick(window->masol, Qt::LeftButton);
        QApplication::processEvents();
        // When fewer renames were made than the number meant to fail, none failed and the copy
        // went through: with four renames, the fifth pass ends here.
        if (failingRenameCall > renameCalls)
            break;
        ++failures;
        EXPECT_EQ(messages.texts().value(1), kCopyFailed + FileFailureReason(EIO)) << failingRenameCall;
        EXPECT_EQ(folderState(scratch.path()), before) << failingRenameCall;
    }
    setFileRenameCall(previous);

    // Three old files to take off their names, and the new file's own.
    EXPECT_EQ(failures, 4);
    // The successful pass shows only the confirmation.
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(fileBytes(disk() + "/s2710000.sta"), fileBytes(transferPath()));
    for (const char* own : {"S1234567.STA", ".masolas.ab12cd"})
        EXPECT_FALSE(QFile::exists(disk() + "/" + own)) << own;
}

QString syncWatchedDisk;
bool ownFilesInPlaceAtSync = false;

// Notes whether the old transfer files still held their names when the new data was to be put on
// the disk, then fails that sync with EIO.
int watchedFailingSync(int)
{
    ownFilesInPlaceAtSync
        = QFile::exists(syncWatchedDisk + "/s2710000.sta") && QFile::exists(syncWatchedDisk + "/S1234567.STA");
    errno = EIO;
    return -1;
}

// The old files leave their names only once the new one is on the disk: a
// copy whose data cannot be put there never touches them.
TEST_F(FloppyTest, CopyThatCannotBeSyncedKeepsTheOldFiles)
{
    writeSized(1000);
    const QStringList before = folderState(scratch.path());
    QPointer<f_db> window = openToCopy();
    ASSERT_NE(window, nullptr);
    syncWatchedDisk = disk();
    ownFilesInPlaceAtSync = false;

    const DiskSyncCall previous = setDiskSyncCall(watchedFailingSync);
    QTest::mouseClick(window->masol, Qt::LeftButton);
    setDiskSyncCall(previous);

    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], kCopyFailed + FileFailureReason(EIO));
    EXPECT_TRUE(ownFilesInPlaceAtSync);
    EXPECT_EQ(folderState(scratch.path()), before);
}

TEST_F(FloppyTest, TakesTheFocusBackFromAnotherChild)
{
    QPointer<f_db> window = openFloppy();
    ASSERT_NE(window, nullptr);
    // Another child window takes the focus while the floppy window is open.
    QPointer<ChildWindow> other = new ChildWindow("masik");
    other->showWindow();
    other->restoreAndFocus();
    QApplication::processEvents();

    // The floppy window takes the focus back.
    EXPECT_EQ(activeChildWindow(), window.data());
    window->closeWindow();
    other->restoreAndFocus();
    QApplication::processEvents();
    // Once the floppy window is closed, the other child can keep the focus.
    EXPECT_EQ(activeChildWindow(), other.data());
    other->closeWindow();
}

} // namespace
