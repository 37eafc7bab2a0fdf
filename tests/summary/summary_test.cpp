/*
 * Drives the register's summary feature through the real program window. Each fixture starts the
 * program in a temporary folder, builds one institution's sheet tree with InsertSTA and codes set
 * by SQL, creates the "ossz" export folder and opens and loads the register. The helpers choose a
 * sheet, a table and, for a division table, a division with the keyboard, then press Enter on the
 * summary button. The tests check which tables and divisions are offered, the sums shown in the
 * summary window and how the register is locked and then restored. They also check the export of
 * the shown grid to a UTF-16 .sum file, including the overwrite question and failed writes.
 */
#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/choice_box.h"
#include "engine/table_window.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "register/sheet_hierarchy.h"
#include "register/summary_export.h"
#include "shell/main_window.h"
#include "support/keyboard.h"
#include "support/program_folder.h"
#include "transfer/utkiv.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <ostream>
#include <sys/resource.h>

// Lets GoogleTest print QString values in quotes in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The first institution sheet is created with id 0 and then moved to this id by buildTree.
constexpr int32_t kInstitution = 2710000;

// Sheet ids of the tree the fixture builds.
enum Sheet : int32_t {
    Institution = 1,
    Faculty = 2, // 271-14-00
    Site = 3, // 271-14-02
    Daytime = 4, // nappali under Site
    Correspondence = 5, // levelező under Site
    PlainFaculty = 6, // 271-15-00, with a site and no divisions
    PlainSite = 7,
    BareFaculty = 8, // its site has no unit yet
    BareSite = 9,
    Graduates = 10, // only when added, under Daytime
};

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's text lines, each with its TAB-terminated cells.
QStringList fileLines(const QByteArray& bytes)
{
    // Skips the two-byte byte-order mark and reads the rest as 16-bit units. For example, 14 bytes
    // give 6 characters.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    // Every line ends in CRLF, so the split leaves an empty last element, which is dropped.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class Summary : public ::testing::Test {
protected:
    Summary()
    {
        // Messages go to the scripted recorder, so questions are answered from its queue and texts
        // can be checked.
        main = StartProgram(folder.path(), &messages);
        EXPECT_NE(main, nullptr);
        QApplication::setActiveWindow(main);
        buildTree();
        QDir(folder.path()).mkpath("ossz");
        // The register is opened through its menu only when it is not already open. It is then
        // reloaded so it lists the sheets that buildTree has just added.
        if (!reg())
            main->menuAction("mnuLajstrom")->trigger();
        reg()->Load_fxgLajstrom();
        QApplication::setActiveWindow(main);
        // Messages from startup and loading are cleared, so each test sees only its own.
        messages.clear();
    }
    ~Summary() override
    {
        // QPointer gives null if the window is already gone, and deleting null does nothing. The
        // global hooks, messages and institution are then reset for the next test.
        delete main.data();
        mainWindowHooks() = MainWindowHooks();
        setMessages(nullptr);
        CurrentInstitutionID = 0;
    }

    static void buildTree()
    {
        // The first insert must yield sheet 1. Because it is the only sta1int row, the UPDATE
        // moves just that row to kInstitution.
        ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), Institution);
        ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET int_id = ?", {kInstitution}));
        CurrentInstitutionID = kInstitution;
        struct Step {
            const char* type;
            int32_t parent;
            int32_t grandparent;
            const char* sql;
        };
        // Each step inserts a sheet under its parent and grandparent and then sets its code. The
        // a04g02c01 values 1 and 3 are the division codes that the division summaries later report
        // as SummaryTagozatID. The BareFaculty site gets no code, so its step has no SQL.
        const Step steps[] = {
            {"STA2KAR", Institution, 0, "UPDATE sta2kar SET a02g01c01 = 2711400 WHERE l_id = 2"},
            {"STA3KEP", Faculty, Institution, "UPDATE sta3kep SET a03g02c01 = 2711402 WHERE l_id = 3"},
            {"STA4TAG", Site, Faculty, "UPDATE sta4tag SET a04g01c02 = 2711402, a04g02c01 = 1 WHERE l_id = 4"},
            {"STA4TAG", Site, Faculty, "UPDATE sta4tag SET a04g01c02 = 2711402, a04g02c01 = 3 WHERE l_id = 5"},
            {"STA2KAR", Institution, 0, "UPDATE sta2kar SET a02g01c01 = 2711500 WHERE l_id = 6"},
            {"STA3KEP", PlainFaculty, Institution, "UPDATE sta3kep SET a03g02c01 = 2711501 WHERE l_id = 7"},
            {"STA2KAR", Institution, 0, "UPDATE sta2kar SET a02g01c01 = 2711600 WHERE l_id = 8"},
            {"STA3KEP", BareFaculty, Institution, ""},
        };
        // Sheets get consecutive ids from 2 upwards, so the steps must stay in the order of the
        // Sheet enum.
        int32_t expected = Faculty;
        for (const Step& step : steps) {
            ASSERT_EQ(InsertSTA(step.type, kInstitution, step.parent, step.grandparent), expected++) << step.type;
            if (*step.sql) {
                ASSERT_TRUE(ExecuteSql(step.sql));
            }
        }
    }

    static void addGraduates()
    {
        // Adds the graduates sheet under Daytime. It gets id 10 only after buildTree's nine
        // sheets.
        ASSERT_EQ(InsertSTA("STA4TAGokl", kInstitution, Daytime, Site), Graduates);
        ASSERT_TRUE(ExecuteSql("UPDATE sta4tagokl SET a04g01c02 = 2711402, a04g02c01 = 1 WHERE l_id = 10"));
    }

    // The register is found by its object name; before it is open there is none to find.
    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }

    // Chooses the sheet in cbxLap as a click in the list does.
    void chooseSheet(int32_t lapId)
    {
        f_lajstrom* r = reg();
        // Column 0 of the sheet list holds the sheet id. Setting the list index acts like a click,
        // without moving focus.
        for (int i = 0; i < r->cbxLap->count(); ++i)
            if (r->cbxLap->column(0, i).toInt() == lapId) {
                r->cbxLap->setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no sheet " << lapId;
    }

    static QStringList entries(const ChoiceBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // Moves down the box's list to the entry with the keyboard and takes it with Enter.
    static void keyChoose(ChoiceBox* box, const QString& text)
    {
        // The box must be enabled and focused for the key presses to reach it. Only Down is
        // pressed, so the entry must lie at or below the current index.
        ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        while (box->currentIndex() < target)
            press(Qt::Key_Down);
        ASSERT_EQ(box->currentText(), text);
        press(Qt::Key_Return);
    }

    // Moves through the sheet list to the sheet with the arrow keys and takes it with Enter.
    void keySheet(int32_t lapId)
    {
        ChoiceBox* box = reg()->cbxLap;
        box->setFocus();
        int target = -1;
        // The last matching index is taken. Up or Down is then pressed until the box reaches it,
        // and Enter confirms it, which the final check verifies.
        for (int i = 0; i < box->count(); ++i)
            if (box->column(0, i).toInt() == lapId)
                target = i;
        ASSERT_GE(target, 0) << lapId;
        while (box->currentIndex() < target)
            press(Qt::Key_Down);
        while (box->currentIndex() > target)
            press(Qt::Key_Up);
        press(Qt::Key_Return);
        EXPECT_EQ(box->column(0).toInt(), lapId);
    }

    // With the keyboard: the sheet, the table and (for a division
    // table) the division, and presses Enter on the summary button; the window opened.
    ChildWindow* openSummary(int32_t lapId, const QString& table, const QString& division = QString())
    {
        f_lajstrom* r = reg();
        keySheet(lapId);
        r->cbxTablak->setFocus();
        keyChoose(r->cbxTablak, table);
        // After a division table is taken, focus moves to the division box, and the summary button
        // stays off until a division is chosen. For a plain table, the division box stays
        // disabled.
        if (!division.isEmpty()) {
            EXPECT_TRUE(r->cbxTagozatok->hasFocus());
            EXPECT_FALSE(r->cmdOsszesites->isEnabled()) << table.toStdString() << " " << division.toStdString();
            keyChoose(r->cbxTagozatok, division);
        } else {
            EXPECT_FALSE(r->cbxTagozatok->isEnabled());
        }
        EXPECT_TRUE(r->cmdOsszesites->isEnabled());
        EXPECT_TRUE(r->cmdOsszesites->hasFocus());
        press(Qt::Key_Return);
        // The summary window is registered in the register's child collection under "f_" followed
        // by the table name.
        return r->frmChildCollection.find(QStringLiteral("f_") + table);
    }

    // Exports the active summary through the menu and the chooser's save button.
    // The answers to its questions are queued by the caller.
    void exportThroughMenu()
    {
        main->menuAction("mnuOsszExport")->trigger();
        // The export chooser must open on the export folder and show the save button's caption
        // before it is clicked.
        auto* chooser = main->findChild<utkiv*>("utkiv");
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(QDir(QDir::fromNativeSeparators(chooser->Text1->text())).canonicalPath(), exportFolder());
        EXPECT_EQ(chooser->okbtn->text(), "Menté&s");
        QTest::mouseClick(chooser->okbtn, Qt::LeftButton);
        // Lets the export's queued work and messages finish before the caller checks them.
        QApplication::processEvents();
    }

    // canonicalPath resolves links, so it matches the chooser's path as shown. It is empty if the
    // folder does not exist.
    QString exportFolder() const { return QDir(folder.path() + "/ossz").canonicalPath(); }

    // The session is built from the folder, so the folder must be declared first. main is a
    // QPointer, so it becomes null once the window is destroyed.
    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

} // namespace

TEST_F(Summary, OffersTheTablesOfTheTypesBelowTheChosenSheet)
{
    const QStringList divisionTables{"a04t01", "a04t02", "a04t03", "a04t04", "a04t05", "a04t06",
                                     "a04t08", "a04t09", "a04t10", "a04t11", "a04t12"};
    const QStringList graduateTables{"a04t13", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"};
    const QStringList siteTables{"a03t15", "a03t16", "a03t18", "a03t19", "a03t20", "a03t21", "a03t26", "a03t27"};
    struct Case {
        const char* name;
        int32_t sheet;
        bool graduates;
        QStringList tables;
        QStringList divisions;
    };
    // A site with divisions offers the division tables and its divisions. A faculty whose site has
    // none offers the site tables and only the "all divisions" entry. A faculty whose site has no
    // unit, and a division sheet, offer nothing.
    const Case cases[] = {
        {"site with divisions", Site, false, divisionTables, {"minden tagozat", "nappali", "levelező"}},
        {"faculty without divisions", PlainFaculty, false, siteTables, {"minden tagozat"}},
        {"faculty whose site has no unit", BareFaculty, false, {}, {}},
        {"division", Daytime, false, {}, {}},
        {"site with graduates too", Site, true, divisionTables + graduateTables,
         {"minden tagozat", "nappali", "levelező"}},
    };
    for (const Case& c : cases) {
        // The graduates case comes last because it changes the tree for any later case. The
        // register is reloaded so the new sheet's tables appear.
        if (c.graduates) {
            addGraduates();
            reg()->Load_fxgLajstrom();
        }
        chooseSheet(c.sheet);
        QStringList expected = c.tables;
        // The expected tables are sorted because the box lists them in sorted order.
        expected.sort();
        EXPECT_EQ(entries(reg()->cbxTablak), expected) << c.name;
        EXPECT_EQ(entries(reg()->cbxTagozatok), c.divisions) << c.name;
        // The table box is enabled only when it has entries. The division box and the button stay
        // off until a table is taken.
        EXPECT_EQ(reg()->cbxTablak->isEnabled(), !c.tables.isEmpty()) << c.name;
        EXPECT_FALSE(reg()->cbxTagozatok->isEnabled()) << c.name;
        EXPECT_FALSE(reg()->cmdOsszesites->isEnabled()) << c.name;
    }
}

TEST_F(Summary, NothingIsOfferedWhileAChildOfTheRegisterIsOpen)
{
    keySheet(Faculty);
    // While the faculty sheet's own window is open, choosing another sheet offers no tables and no
    // divisions.
    QTest::mouseClick(reg()->cmdMegnyitas, Qt::LeftButton);
    ASSERT_TRUE(reg()->frmChildCollection.contains("f_sta2kar"));
    chooseSheet(Site);
    EXPECT_TRUE(entries(reg()->cbxTablak).isEmpty());
    EXPECT_TRUE(entries(reg()->cbxTagozatok).isEmpty());
    EXPECT_FALSE(reg()->cbxTablak->isEnabled());
    EXPECT_FALSE(reg()->cmdOsszesites->isEnabled());
}

// The window shows the column sums over the branch, read-only, and its close
// gives the register back with the same choice ready again.
TEST_F(Summary, ShowsTheBranchSumsAndGivesTheRegisterBackOnClose)
{
    // Site 3, PlainSite 7 and BareSite 9 are all in the institution's branch, so column 0 sums to
    // 3 + 4 + 100 = 107. Column 1 holds only 2, and column 2 sums to zero and shows empty.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 3, o03 = 0 WHERE l_id = 3 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 4, o02 = 2 WHERE l_id = 7 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 100 WHERE l_id = 9 AND s_id = 1")); // outside PlainFaculty
    auto* window = qobject_cast<TableWindow*>(openSummary(Institution, "a03t16"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "[271-00-00] Intézmény szintű összesítés");
    EXPECT_EQ(window->Tag(), "0");
    EXPECT_EQ(window->cell(1, 0)->text(), "107");
    EXPECT_EQ(window->cell(1, 1)->text(), "2");
    EXPECT_EQ(window->cell(1, 2)->text(), ""); // a zero sum is empty
    // Every cell of the summary is disabled, so it cannot be edited.
    for (const auto& row : window->cellRows)
        for (const auto& [c, cell] : row.elements())
            EXPECT_FALSE(cell->isEnabled());
    // The globals record the summary's level, sheet and division code, where 0 means no division.
    EXPECT_EQ(SummaryStartLevel, 1);
    EXPECT_EQ(SummaryLapID, Institution);
    EXPECT_EQ(SummaryTagozatID, 0);
    f_lajstrom* r = reg();
    for (QWidget* control : std::initializer_list<QWidget*>{r->fxgLajstrom, r->cbxLap, r->cbxTip, r->cmdMegnyitas,
                                                           r->cmdTorles, r->cbxTablak, r->cmdOsszesites})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    QPointer<TableWindow> alive(window);
    // The close button is the last one in cmdbutton. Closing may destroy the window, so the
    // QPointer accepts either a destroyed window or a hidden one.
    QTest::mouseClick(window->cmdbutton(window->cmdbutton.upperBound()), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(r->frmChildCollection.contains("f_a03t16"));
    for (QWidget* control : std::initializer_list<QWidget*>{r->fxgLajstrom, r->cbxLap, r->cbxTip, r->cmdMegnyitas,
                                                           r->cbxTablak, r->cmdOsszesites})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(r->cmdTorles->isEnabled()); // the institution has sheets below it
    // The register comes back with the same table chosen and the summary button focused, ready for
    // another summary.
    EXPECT_TRUE(r->cmdOsszesites->hasFocus());
    EXPECT_EQ(r->cbxTablak->currentText(), "a03t16");
}

// A division table browsed to after a plain table was chosen is no choice:
// the table box, left for "Összesítés", shows the chosen table again, and
// the second click (the first is the refused leave) opens its summary.
TEST_F(Summary, ATableBrowsedToAfterAChoiceIsNotSummed)
{
    f_lajstrom* r = reg();
    keySheet(Institution);
    r->cbxTablak->setFocus();
    keyChoose(r->cbxTablak, "a03t16");
    ASSERT_TRUE(r->cmdOsszesites->hasFocus());
    r->cbxTablak->setFocus();
    // Down is pressed until an a04 table is shown or the list ends, without taking it with Enter.
    while (!r->cbxTablak->currentText().startsWith("a04") && r->cbxTablak->currentIndex() + 1 < r->cbxTablak->count())
        press(Qt::Key_Down);
    ASSERT_TRUE(r->cbxTablak->currentText().startsWith("a04"));
    QTest::mouseClick(r->cmdOsszesites, Qt::LeftButton);
    QTest::mouseClick(r->cmdOsszesites, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(r->cbxTablak->currentText(), "a03t16");
    EXPECT_TRUE(r->frmChildCollection.contains("f_a03t16")) << messages.texts().join('|').toStdString();
}

// Rows of another institution under this institution's sheet ids (as a save
// that changed the institution of a sheet with faculties under it once left
// them) are neither summed nor given rows of this institution.
TEST_F(Summary, SumsAndRederivesOnlyTheInstitutionsOwnRows)
{
    constexpr int32_t kOther = 1010000;
    // Only the institution's own rows count: 3 at site 3 plus 4 at PlainSite gives 7. The other
    // institution's 1000 and 500 are left out.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 3 WHERE l_id = 3 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 4 WHERE l_id = 7 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("INSERT INTO a03t16 (int_id, l_id, s_id, o01) VALUES (?, 3, 1, 1000), (?, 4, 1, 500)",
                           {kOther, kOther}));
    auto* window = qobject_cast<TableWindow*>(openSummary(Institution, "a03t16"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cell(1, 0)->text(), "7");
    EXPECT_EQ(window->cell(6, 0)->text(), "7"); // the stored column total, re-derived
    // Sheet 4 is a division, and a03t16 is a site table, so re-deriving must not create rows for
    // it under kInstitution.
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM a03t16 WHERE int_id = ? AND l_id = 4", {kInstitution}).toInt(), 0);
    // The other institution's rows stay as they were and show as REAL values, for example 1000.0.
    EXPECT_EQ(sql::scalar("SELECT group_concat(r, ' ') FROM (SELECT l_id || ':' || s_id || ':' || o01 AS r "
                          "FROM a03t16 WHERE int_id = ? ORDER BY l_id)",
                          {kOther})
                  .toString(),
              "3:1:1000.0 4:1:500.0"); // REAL columns
}

TEST_F(Summary, DivisionTablesAreLimitedToTheChosenDivision)
{
    // Daytime (code 1) holds o01 = 5, and Correspondence (code 3) holds o01 = 2 and o02 = 1. The
    // Faculty case with the correspondence division gives 2 and 1 with code 3. The Site case with
    // all divisions gives 5 + 2 = 7 and 1 with code 0. The Institution case with the daytime
    // division gives 5, an empty cell for zero, and code 1.
    ASSERT_TRUE(ExecuteSql("UPDATE a04t05 SET o01 = 5 WHERE l_id = 4 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a04t05 SET o01 = 2, o02 = 1 WHERE l_id = 5 AND s_id = 1"));
    struct Case {
        int32_t sheet;
        QString division;
        QString caption;
        QString first;
        QString second;
        int code;
    };
    const Case cases[] = {
        {Faculty, "levelező", "[271-14-00] Kar szintű összesítés - levelező tagozatra", "2", "1", 3},
        {Site, "minden tagozat", "[271-14-02] Képzési hely szintű összesítés - Minden tagozatra", "7", "1", 0},
        {Institution, "nappali", "[271-00-00] Intézmény szintű összesítés - nappali tagozatra", "5", "", 1},
    };
    for (const Case& c : cases) {
        auto* window = qobject_cast<TableWindow*>(openSummary(c.sheet, "a04t05", c.division));
        ASSERT_NE(window, nullptr) << c.caption.toStdString();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->cell(1, 0)->text(), c.first) << c.caption.toStdString();
        EXPECT_EQ(window->cell(1, 1)->text(), c.second) << c.caption.toStdString();
        EXPECT_EQ(SummaryTagozatID, c.code) << c.caption.toStdString();
        EXPECT_EQ(SummaryLapID, c.sheet);
        window->closeWindow();
        QApplication::processEvents();
        // The register comes back with the division still chosen.
        EXPECT_TRUE(reg()->cbxTagozatok->isEnabled());
        EXPECT_EQ(reg()->cbxTagozatok->currentText(), c.division);
    }
}

TEST_F(Summary, ExportsTheShownGridAndAsksBeforeReplacingAFile)
{
    // 12.5 is stored in row 2 of site 3, and the Faculty summary shows it as "12,5". The exported
    // line matches the grid, with empty cells for zeros and 1 in o04.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 12.5, o04 = 1 WHERE l_id = 3 AND s_id = 2"));
    auto* window = qobject_cast<TableWindow*>(openSummary(Faculty, "a03t16"));
    ASSERT_NE(window, nullptr);
    // Yes answers the start question. With no file yet, there is no overwrite question, and a
    // success message follows.
    messages.answer(MsgResult::Yes);
    exportThroughMenu();
    EXPECT_EQ(messages.texts(),
              (QStringList{"Biztosan elindítja a kimentést ?", "A mentés sikeresen befejeződött !"}));
    const QString path = exportFolder() + "/a03t16.sum";
    const QByteArray bytes = readFile(path);
    // The file must begin with the little-endian UTF-16 byte-order mark, which fileLines skips.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QStringList lines = fileLines(bytes);
    ASSERT_EQ(lines.size(), 6);
    for (int r = 1; r <= 6; ++r) {
        QString expected;
        for (int c = 0; c < 4; ++c)
            expected += window->cell(r, c)->text() + "\t";
        EXPECT_EQ(lines[r - 1], expected) << r;
    }
    EXPECT_EQ(lines[1], window->cell(2, 0)->text() + "\t\t\t1\t");
    EXPECT_EQ(window->cell(2, 0)->text(), "12,5");

    // No keeps the file as it was; Yes replaces it.
    QFile::remove(path);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    messages.clear();
    // Makes the summary the active window again, so the menu export works on it.
    window->restoreAndFocus();
    messages.answer(MsgResult::Yes);
    // Yes starts the export and No refuses the overwrite, so the old content stays and no success
    // message follows.
    messages.answer(MsgResult::No);
    exportThroughMenu();
    EXPECT_EQ(messages.texts(),
              (QStringList{"Biztosan elindítja a kimentést ?", "A fájl már létezik !  Felülírjam ?"}));
    EXPECT_EQ(readFile(path), QByteArray("old"));

    messages.clear();
    window->restoreAndFocus();
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::Yes);
    exportThroughMenu();
    EXPECT_EQ(messages.texts(), (QStringList{"Biztosan elindítja a kimentést ?", "A fájl már létezik !  Felülírjam ?",
                                             "A mentés sikeresen befejeződött !"}));
    // Replacing the file writes exactly the bytes of the first export.
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(Summary, ExportsTheLinesOfAListGrid)
{
    // A list table's grid is exported row by row from its model. Each cell's display text ends in
    // a TAB, with one line for each model row.
    ChildWindow* window = openSummary(Faculty, "a04t10", "minden tagozat");
    ASSERT_NE(window, nullptr);
    const auto* grid = window->findChild<QAbstractItemView*>("fxgMain(0)");
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel* model = grid->model();
    ASSERT_GT(model->rowCount(), 0);
    // Called directly with a folder, this export skips the menu's chooser and its start question.
    ASSERT_TRUE(ExportSummaryTable(folder.path() + "/ossz", window));
    const QStringList lines = fileLines(readFile(exportFolder() + "/a04t10.sum"));
    ASSERT_EQ(lines.size(), model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        QString expected;
        for (int c = 0; c < model->columnCount(); ++c)
            expected += model->index(r, c).data().toString() + "\t";
        EXPECT_EQ(lines[r], expected) << r;
    }
}

// A write that fails half-way shows why and keeps the old file.
TEST_F(Summary, AFailedWriteKeepsTheOldFile)
{
    ChildWindow* window = openSummary(Faculty, "a03t16");
    ASSERT_NE(window, nullptr);
    const QString path = exportFolder() + "/a03t16.sum";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // This queued Yes answers the question that comes before the write, because the old file
    // already exists.
    messages.answer(MsgResult::Yes);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so exceeding the size limit makes the write fail instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    // A 16-byte limit lets the write start and fail partway.
    low.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool written = ExportSummaryTable(exportFolder(), window);
    // The limit and the signal handler are restored right after the call, before any assertion can
    // leave the test early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith("A fájl írása nem sikerült !\n\n")) << messages.texts()[1].toStdString();
    EXPECT_EQ(readFile(path), QByteArray("old"));
    // Only the old file remains in the folder, and the failed write leaves no other file behind.
    EXPECT_EQ(QDir(exportFolder()).entryList(QDir::Files), QStringList{"a03t16.sum"});
}

TEST_F(Summary, AMissingFolderIsReportedAndWritesNothing)
{
    ChildWindow* window = openSummary(Faculty, "a03t16");
    ASSERT_NE(window, nullptr);
    // A folder that does not exist gives one failure message, and the export does not create the
    // folder.
    EXPECT_FALSE(ExportSummaryTable(folder.path() + "/nincs", window));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("A fájl írása nem sikerült !"));
    EXPECT_FALSE(QDir(folder.path() + "/nincs").exists());
}

// A computed table is derived again before it is summed: figures stored
// before its sources changed do not reach the summary.
TEST_F(Summary, AComputedTableShowsTheRederivedSums)
{
    // The stored 999 is replaced when site 3's figures are derived again, so no summary cell may
    // show it.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t26 SET o01 = 999 WHERE l_id = 3"));
    auto* window = qobject_cast<TableWindow*>(openSummary(Faculty, "a03t26"));
    ASSERT_NE(window, nullptr);
    for (const auto& row : window->cellRows)
        for (const auto& [c, cell] : row.elements())
            EXPECT_NE(cell->text(), "999") << cell->objectName().toStdString();
}

// A register reloaded while the summary was open has nothing chosen: its
// close leaves the summary button off.
TEST_F(Summary, AnEmptyChoiceOpensNothing)
{
    ChildWindow* window = openSummary(Faculty, "a03t16");
    ASSERT_NE(window, nullptr);
    // Reloading the register while the summary is open clears the chosen sheet and table. The
    // close then finds no choice to restore, leaving the table box at index -1 and no child window
    // open.
    reg()->Load_fxgLajstrom();
    window->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(reg()->cbxTablak->listIndex(), -1);
    EXPECT_FALSE(reg()->cmdOsszesites->isEnabled());
    EXPECT_TRUE(reg()->frmChildCollection.isEmpty());
}
