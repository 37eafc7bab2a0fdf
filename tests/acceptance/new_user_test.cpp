#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "shell/main_window.h"
#include "platform/database.h"
#include "exchange/data_file_writer.h"
#include "platform/scripted_messages.h"
#include "platform/whole_file.h"
#include "calc/formula.h"
#include "engine/choice_box.h"
#include "engine/table_window.h"
#include "errorlist/hibalista.h"
#include "errorlist/jelszo.h"
#include "grids/grid_store.h"
#include "register/agfuresz.h"
#include "register/f_lajstrom.h"
#include "register/fa_szerkezet.h"
#include "register/sheet_hierarchy.h"
#include "sheets/sheet_store.h"
#include "sheets/sheet_window.h"
#include "support/running_program.h"
#include "support/failing_vfs.h"
#include "support/file_size_limit.h"
#include "transfer/drydock.h"
#include "transfer/emilezz.h"
#include "transfer/f_db.h"
#include "transfer/file_lists.h"
#include "transfer/koztesfelad.h"
#include "transfer/utkiv.h"
#include "support/keyboard.h"
#include "support/program_folder.h"
#include "support/smtp_server.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <cerrno>
#include <map>
#include <memory>
#include <ostream>

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Clicks into a text box and types its text over what it holds.
void fill(QLineEdit* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    box->selectAll();
    type(text);
    EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
}

// Fills the group's text boxes from `first` on, one text each.
void fillFrom(SheetWindow* sheet, const QString& group, int first, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        fill(sheet->tbx(group, first + i), texts[i]);
}

// Opens the box's list with the mouse and clicks the entry showing `text`.
void choose(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    // An editable box opens its list by its drop button at the right end.
    if (!box->view()->isVisible())
        QTest::mouseClick(box, Qt::LeftButton, {},
                          box->isEditable() ? QPoint(box->width() - 4, box->height() / 2) : box->rect().center());
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << box->objectName().toStdString();
    int row = -1;
    for (int r = 0; r < box->count() && row < 0; ++r)
        if (box->itemText(r) == text)
            row = r;
    ASSERT_GE(row, 0) << text.toStdString();
    const QPoint at = list->visualRect(list->model()->index(row, box->modelColumn())).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->currentText(), text);
}

QStringList treeRows(const QTreeWidget* tree)
{
    QStringList rows;
    std::function<void(const QTreeWidgetItem*, const QString&)> walk = [&](const QTreeWidgetItem* item,
                                                                            const QString& indent) {
        rows << indent + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), indent + "  ");
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), QString());
    return rows;
}

// The whole program on a fresh copy of the shipped database, used as a new
// user would: through the register's and the sheets' own controls.
class NewUser : public ::testing::Test {
protected:
    NewUser()
    {
        main = StartActiveProgram(folder.path(), &messages);
    }
    ~NewUser() override
    {
        StopProgram(main);
    }

    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }
    SheetWindow* sheet(const QString& name) const { return main->findChild<SheetWindow*>(name); }
    QString cell(int row, int column) const
    {
        return reg()->fxgLajstrom->model()->index(row, column).data().toString();
    }
    QStringList registerTypes() const
    {
        QStringList types;
        for (int r = 0; r < reg()->fxgLajstrom->model()->rowCount(); ++r)
            for (int c = 4; c <= 8; ++c)
                if (cell(r, c) == "X")
                    types << reg()->fxgLajstrom->model()->headerData(c, Qt::Horizontal).toString().remove('\n');
        return types;
    }

    // Chooses the type in the register's insert box and inserts the sheet,
    // choosing the parent when more than one is offered.
    void insert(const QString& type, const QString& parent = QString())
    {
        f_lajstrom* r = reg();
        ASSERT_NE(r, nullptr);
        choose(r->cbxTip, type);
        if (!parent.isEmpty())
            choose(r->cbxKapcs, parent);
        messages.clear();
        click(r->cmdBeszuras);
        EXPECT_EQ(messages.texts(), QStringList{"A lap beszúrása sikerült !"});
    }

    // Double-clicks the sheet's "X" in the register's grid.
    SheetWindow* openByGrid(int row, const QString& windowName)
    {
        QTableView* grid = reg()->fxgLajstrom;
        int column = 4;
        while (column <= 8 && cell(row, column) != "X")
            ++column;
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        SheetWindow* w = sheet(windowName);
        EXPECT_NE(w, nullptr) << windowName.toStdString();
        return w;
    }

    // The user goes over to a window by its caption.
    void activate(ChildWindow* window)
    {
        QMdiSubWindow* frame = window->subWindow();
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 4));
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame) << window->objectName().toStdString();
    }

    // Saves the sheet through its save button, answering its question.
    void save(SheetWindow* w)
    {
        messages.clear();
        messages.answer(MsgResult::Yes);
        click(w->cmdbutton(0));
        EXPECT_EQ(messages.texts(),
                  (QStringList{"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"}));
        EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    }

    void closeSheet(SheetWindow* w)
    {
        QPointer<SheetWindow> alive(w);
        click(w->cmdbutton(w->cmdbutton.upperBound()));
        QApplication::processEvents();
        EXPECT_TRUE(!alive || !alive->isVisible());
    }

    // One sheet of each level, each with its unit and its required header
    // fields, through the register.
    void buildInstitution()
    {
        click(reg()->cmdBeszuras);
        click(reg()->cmdMegnyitas);
        SheetWindow* w = sheet("f_sta1int");
        ASSERT_NE(w, nullptr);
        choose(w->cbx("a01g01", 0), "Dunamenti Tudományegyetem");
        press(Qt::Key_Return);
        type("rek");
        press(Qt::Key_Return);
        type("06(96)503-100");
        fillFrom(w, "a01g02", 3, {"Bódi Ágnes", "gazdasági igazgató", "06(96)503-110"});
        save(w);
        closeSheet(w);

        insert("STA2KAR");
        w = openByGrid(1, "f_sta2kar");
        ASSERT_NE(w, nullptr);
        choose(w->cbx("a02g01", 0), "Állam- és Jogtudományi Kar");
        press(Qt::Key_Return);
        type("dék");
        press(Qt::Key_Return);
        type("06(96)503-200");
        fillFrom(w, "a02g02", 3, {"Kovács Ede", "előadó", "06(96)503-201"});
        save(w);
        closeSheet(w);

        insert("STA3KEP");
        w = openByGrid(2, "f_sta3kep");
        ASSERT_NE(w, nullptr);
        choose(w->cbx("a03g02", 0), "Állam- és Jogtudományi Kar, győri képzési hely");
        click(w->cmdLoadAddress);
        fillFrom(w, "a03g03", 1, {"igazgató", "06(96)503-210", "Kiss Anna", "előadó", "06(96)503-211"});
        save(w);
        closeSheet(w);

        insert("STA4TAG");
        w = openByGrid(3, "f_sta4tag");
        ASSERT_NE(w, nullptr);
        choose(w->cbx("a04g02", 0), "nappali");
        save(w);
        closeSheet(w);

        insert("STA4TAGokl");
    }

    // Types the division's teacher-training figures (all in row 1 column 1,
    // of which in column 2) in the a04t09 window and saves them, which checks
    // the table; `report` is the check's message, whose list stays closed.
    void typeTeacherTraining(const std::vector<std::pair<int, QString>>& cells, const QString& report)
    {
        SheetWindow* division = openByGrid(3, "f_sta4tag");
        ASSERT_NE(division, nullptr);
        click(division->tableButton("a04t09"));
        TableWindow* window = table("f_a04t09");
        ASSERT_NE(window, nullptr);
        for (const auto& [column, text] : cells) {
            QLineEdit* cell = window->cell(1, column);
            QTest::mouseClick(cell, Qt::LeftButton);
            cell->selectAll();
            type(text);
            EXPECT_EQ(cell->text(), text);
            press(Qt::Key_Tab);
        }
        EXPECT_EQ(window->cell(11, 1)->text(), cells.back().second);
        messages.clear();
        messages.answer(MsgResult::Yes);
        messages.answer(MsgResult::No);
        click(window->cmdbutton(0));
        EXPECT_EQ(messages.texts(),
                  (QStringList{"Biztos benne, hogy menti a táblázat adatait ?", "Az adattábla mentése sikerült !", report}));
        click(window->cmdbutton(window->cmdbutton.count() - 1));
        QApplication::processEvents();
        closeSheet(division);
    }

    TableWindow* table(const QString& name) const { return main->findChild<TableWindow*>(name); }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

// A formula of the table that only adds and subtracts cells, the first of
// whose sources the user can type into.
struct AddingFormula {
    CellRef target;
    std::vector<FormulaTerm> terms;
    CellRef typed() const { return terms[0].source; }
    double value(const TableWindow* window) const
    {
        double sum = 0;
        for (const FormulaTerm& term : terms)
            sum += (term.op == QLatin1Char('-') ? -1 : 1)
                * cellNumber(window->cell(term.source.row, term.source.column)->text());
        return sum;
    }
};
std::optional<AddingFormula> typableSum(const TableWindow* window)
{
    Recordset rows = sql::query("SELECT mezo, keplet FROM calc_mezok WHERE t_nev = ? ORDER BY id", {window->tableName()});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const auto formula = parseFormula(0, rows.value(0).toString(), rows.value(1).toString());
        if (!formula || formula->terms.empty())
            continue;
        AddingFormula sum{formula->target, {}};
        for (const FormulaTerm& term : formula->terms)
            if (term.op == QLatin1Char('+') || term.op == QLatin1Char('-'))
                sum.terms.push_back(term);
        const QLineEdit* first = window->cell(sum.typed().row, sum.typed().column);
        if (sum.terms.size() == formula->terms.size() && formula->terms[0].op == QLatin1Char('+') && first
            && first->isEnabled() && !first->isReadOnly())
            return sum;
    }
    return std::nullopt;
}

} // namespace

TEST_F(NewUser, BuildsAnInstitutionsSheetsThroughTheRegisterAndSeesTheTree)
{
    ASSERT_NE(main, nullptr);
    ASSERT_NE(reg(), nullptr);
    EXPECT_EQ(messages.texts(),
              QStringList{"Az intézmény kiválasztásához szúrjon be egy STA1INT típusú adatlapot,\r"
                          "nyissa meg, majd a megjelenő lapon válassza ki a megfelelő intézményt!"});

    // The institution sheet: inserted, opened, its institution chosen and saved.
    messages.clear();
    click(reg()->cmdBeszuras);
    EXPECT_EQ(messages.texts(), QStringList{"A lap beszúrása sikerült !"});
    EXPECT_EQ(registerTypes(), QStringList{"STA1INT"});
    click(reg()->cmdMegnyitas);
    SheetWindow* institution = sheet("f_sta1int");
    ASSERT_NE(institution, nullptr);
    EXPECT_TRUE(institution->isVisible());
    choose(institution->cbx("a01g01", 0), "Dunamenti Tudományegyetem");
    EXPECT_EQ(institution->tbx("a01g01", 0)->text(), "101-00-00");
    EXPECT_EQ(institution->tbx("a01g02", 0)->text(), "Dr. Kerekes Albin");
    EXPECT_TRUE(institution->tbx("a01g02", 0)->hasFocus());
    // Enter moves on to the position box, whose list opens; typing goes to its text.
    press(Qt::Key_Return);
    ChoiceBox* position = institution->cbx("a01g02", 1);
    EXPECT_TRUE(position->view()->isVisible());
    type("rek");
    EXPECT_EQ(position->currentText(), "rektor");
    press(Qt::Key_Return);
    EXPECT_FALSE(position->view()->isVisible());
    EXPECT_TRUE(institution->tbx("a01g02", 2)->hasFocus());
    type("06(96)503-100");
    fillFrom(institution, "a01g02", 3, {"Bódi Ágnes", "gazdasági igazgató", "06(96)503-110"});
    save(institution);
    EXPECT_EQ(CurrentInstitutionID, 1010000);
    closeSheet(institution);
    EXPECT_EQ(reg()->windowTitle(), "Lajstrom - Dunamenti Tudományegyetem [Azonosító : 101-00-00]");

    // The faculty.
    insert("STA2KAR");
    EXPECT_EQ(registerTypes(), (QStringList{"STA1INT", "STA2KAR"}));
    SheetWindow* faculty = openByGrid(1, "f_sta2kar");
    ASSERT_NE(faculty, nullptr);
    choose(faculty->cbx("a02g01", 0), "Állam- és Jogtudományi Kar");
    EXPECT_EQ(faculty->tbx("a02g01", 0)->text(), "101-01-00");
    EXPECT_EQ(faculty->tbx("a02g02", 0)->text(), "Dr. Szalontai Ildikó");
    press(Qt::Key_Return);
    ChoiceBox* facultyPosition = faculty->cbx("a02g02", 1);
    EXPECT_TRUE(facultyPosition->view()->isVisible());
    type("dék");
    EXPECT_EQ(facultyPosition->currentText(), "dékán");
    press(Qt::Key_Return);
    EXPECT_TRUE(faculty->tbx("a02g02", 2)->hasFocus());
    type("06(96)503-200");
    fillFrom(faculty, "a02g02", 3, {"Kovács Ede", "előadó", "06(96)503-201"});
    save(faculty);
    closeSheet(faculty);

    // The training site, its address taken over from the faculty.
    insert("STA3KEP");
    SheetWindow* site = openByGrid(2, "f_sta3kep");
    ASSERT_NE(site, nullptr);
    choose(site->cbx("a03g02", 0), "Állam- és Jogtudományi Kar, győri képzési hely");
    EXPECT_EQ(site->tbx("a03g02", 0)->text(), "101-01-01");
    click(site->cmdLoadAddress);
    EXPECT_EQ(site->tbx("a03g02", 3)->text(), "Győr");
    fillFrom(site, "a03g03", 1, {"igazgató", "06(96)503-210", "Kiss Anna", "előadó", "06(96)503-211"});
    save(site);
    closeSheet(site);

    // The division.
    insert("STA4TAG");
    SheetWindow* division = openByGrid(3, "f_sta4tag");
    ASSERT_NE(division, nullptr);
    choose(division->cbx("a04g02", 0), "nappali");
    save(division);
    EXPECT_EQ(division->windowTitle(), "[STA4TAG] - Állam- és Jogtudományi Kar, győri képzési hely - nappali tagozat");
    EXPECT_TRUE(division->cmdbutton(1)->isEnabled());
    EXPECT_TRUE(division->cmdbutton(2)->isEnabled());
    // Its parent-number label opens the training-site sheet beside it.
    QTest::mouseDClick(division->kapcs_id, Qt::LeftButton);
    site = sheet("f_sta3kep");
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ(site->tbx("a03g02", 0)->text(), "101-01-01");
    closeSheet(site);
    closeSheet(division);

    // The division-graduates sheet takes everything from its division.
    insert("STA4TAGokl");
    EXPECT_EQ(registerTypes(), (QStringList{"STA1INT", "STA2KAR", "STA3KEP", "STA4TAG", "STA4TAGokl"}));
    SheetWindow* graduates = openByGrid(4, "f_sta4tagokl");
    ASSERT_NE(graduates, nullptr);
    EXPECT_EQ(graduates->windowTitle(),
              "[STA4TAGokl] - Állam- és Jogtudományi Kar, győri képzési hel... - nappali tagozat (oklevelesek)");
    EXPECT_EQ(graduates->tbx_a04g02->text(), "nappali");
    closeSheet(graduates);
    EXPECT_EQ(sql::scalar("SELECT a04g02c01 || ' ' || a04g01c02 FROM sta4tagokl WHERE l_id = 5").toString(),
              "1 1010101");

    // Reopened, a sheet shows what was saved.
    f_lajstrom* r = reg();
    choose(r->cbxLap, "Állam- és Jogtudományi Kar");
    click(r->cmdMegnyitas);
    faculty = sheet("f_sta2kar");
    ASSERT_NE(faculty, nullptr);
    EXPECT_EQ(faculty->cbx("a02g01", 0)->currentText(), "Állam- és Jogtudományi Kar");
    EXPECT_EQ(faculty->tbx("a02g01", 0)->text(), "101-01-00");
    EXPECT_EQ(faculty->cbx("a02g02", 1)->currentText(), "dékán");
    EXPECT_EQ(faculty->tbx("a02g02", 2)->text(), "06(96)503-200");
    EXPECT_EQ(faculty->tbx("a02g02", 3)->text(), "Kovács Ede");
    EXPECT_FALSE(faculty->cmdbutton(0)->isEnabled());
    // A second sheet of the same type is not opened beside it.
    messages.clear();
    openByGrid(0, "f_sta1int");
    QTableView* grid = r->fxgLajstrom;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    EXPECT_EQ(messages.texts(), QStringList{"Ez a tipusú adatlap már nyitva van !"});
    closeSheet(sheet("f_sta1int"));
    closeSheet(faculty);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    // The graduates sheet deleted through the register.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(4, 0)).center());
    EXPECT_EQ(r->cbxLap->listIndex(), 4);
    messages.clear();
    messages.answer(MsgResult::Yes);
    click(r->cmdTorles);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].startsWith("Biztos benne, hogy törli az alábbi adatlapot ?\n\nAz adatlap lapszáma : 5\n"
                                               "Az adatlap típusa      : STA4TAGokl\n"));
    EXPECT_EQ(messages.texts()[1], "A lap sikeresen törölve !");
    EXPECT_EQ(registerTypes(), (QStringList{"STA1INT", "STA2KAR", "STA3KEP", "STA4TAG"}));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM sta4tagokl").toInt(), 0);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM a04t13").toInt(), 0);
    EXPECT_EQ(sql::scalar("SELECT Kapcsolatok FROM sta4tag WHERE l_id = 4").toInt(), 0);

    // The structure tree from the main window's command.
    main->menuAction("mnuSzerkezet")->trigger();
    auto* structure = main->findChild<fa_szerkezet*>("fa_szerkezet");
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(treeRows(structure->fa),
              (QStringList{"(1) - STA1INT - Dunamenti Tudományegyetem",
                           "  (2) - STA2KAR - Állam- és Jogtudományi Kar",
                           "    (3) - STA3KEP - Állam- és Jogtudományi Kar, győri képzési hely",
                           "      (4) - STA4TAG - Állam- és Jogtudományi Kar, győri képzési hely"}));
    click(structure->lapnevvel);
    EXPECT_EQ(treeRows(structure->fa),
              (QStringList{"(1) - STA1INT", "  (2) - STA2KAR", "    (3) - STA3KEP", "      (4) - STA4TAG"}));
}

// A sheet with its persons stored stands open beside the register while a
// sheet is inserted under it. Its unit had been changed there, not saved,
// which wrote the other unit's head into the name and emptied the fields
// beside it; one field was typed after that.
struct UnitLockCase {
    const char* window;
    int32_t lapId;
    const char* unitGroup;
    const char* otherUnit;
    const char* storedUnit;
    const char* child;
    // Typed after the choice; none for the division.
    const char* typedBox;
    const char* typedText;
    // Locked beside the unit box; a check box among them is ticked after the choice.
    std::vector<const char*> locked;
    const char* putBack;
    // The sheet's unit and its child's (the institution's: every table's), and what the save stores.
    const char* unitsSql;
    const char* storedSql;
    const char* stored;
};

void PrintTo(const UnitLockCase& c, std::ostream* out) { *out << c.window; }

const UnitLockCase kUnitLockCases[] = {
    {"f_sta1int", 1, "a01g01", "Alföldi Agrártudományi Egyetem", "Dunamenti Tudományegyetem", "STA2KAR",
     "tbx_a01g02(2)", "06(96)503-999", {},
     "Az adatlaphoz közben kari adatlap került, ezért az intézmény már nem módosítható. "
     "Az adatlapon újra a mentett intézmény áll; a beírt adatok megmaradtak.",
     "SELECT p.int_id || ' ' || (SELECT group_concat(DISTINCT int_id) FROM (SELECT int_id FROM LajstromUnion "
     "UNION ALL SELECT int_id FROM a01t24 UNION ALL SELECT int_id FROM a02t22 UNION ALL SELECT int_id FROM mentve)) "
     "FROM sta1int p",
     "SELECT int_id || '|' || a01g02c01 || '|' || a01g02c02 || '|' || a01g02c03 || '|' || a01g02c04 || '|' || "
     "a01g02c05 || '|' || a01g02c06 FROM sta1int",
     "1010000|Dr. Szalontai Ildikó|rektor|06(96)503-999|Bódi Ágnes|gazdasági igazgató|06(96)503-110"},
    {"f_sta2kar", 2, "a02g01", "Bölcsészettudományi Kar", "Állam- és Jogtudományi Kar", "STA3KEP", "tbx_a02g02(2)",
     "06(96)503-999", {"chkKvazi", "cmdKarCombo(0)", "cmdKarCombo(1)", "cmdKarCombo(2)"},
     "Az adatlaphoz közben képzési hely adatlap került, ezért a kar már nem módosítható. "
     "Az adatlapon újra a mentett kar áll; a beírt adatok megmaradtak.",
     "SELECT p.a02g01c01 || ' ' || c.a03g01c01 FROM sta2kar p JOIN sta3kep c ON c.kapcs1 = p.l_id",
     "SELECT a02g01c01 || '|' || a02g02c01 || '|' || a02g02c02 || '|' || a02g02c03 || '|' || a02g02c04 || '|' || "
     "a02g02c05 || '|' || a02g02c06 || '|' || Kvazi FROM sta2kar",
     "1010100|Dr. Szalontai Ildikó|dékán|06(96)503-999|Kovács Ede|előadó|06(96)503-201|0"},
    {"f_sta3kep", 3, "a03g02", "Állam- és Jogtudományi Kar, tatabányai képzési hely",
     "Állam- és Jogtudományi Kar, győri képzési hely", "STA4TAG", "tbx_a03g03(4)", "tanulmányi előadó",
     {"chkKvazi", "cmdKepCombo(0)", "cmdKepCombo(1)", "cmdKepCombo(2)"},
     "Az adatlaphoz közben tagozati adatlap került, ezért a képzési hely már nem módosítható. "
     "Az adatlapon újra a mentett képzési hely áll; a beírt adatok megmaradtak.",
     "SELECT p.a03g02c01 || ' ' || c.a04g01c02 FROM sta3kep p JOIN sta4tag c ON c.kapcs1 = p.l_id",
     "SELECT a03g02c01 || '|' || a03g02c03 || '|' || a03g03c01 || '|' || a03g03c02 || '|' || a03g03c03 || '|' || "
     "a03g03c04 || '|' || a03g03c05 || '|' || a03g03c06 || '|' || Kvazi FROM sta3kep",
     "1010101|Győr|Dr. Szalontai Ildikó|igazgató|06(96)503-210|Kiss Anna|tanulmányi előadó|06(96)503-211|0"},
    {"f_sta4tag", 4, "a04g02", "levelező", "nappali", "STA4TAGokl", nullptr, nullptr, {},
     "Az adatlaphoz közben okleveles tagozati adatlap került, ezért a tagozat már nem módosítható. "
     "Az adatlapon újra a mentett tagozat áll.",
     "SELECT p.a04g02c01 || ' ' || c.a04g02c01 FROM sta4tag p JOIN sta4tagokl c ON c.kapcs1 = p.l_id",
     "SELECT a04g02c01 FROM sta4tag", "1"},
};

class UnitLockFixture : public NewUser {
protected:
    // What the sheet's header shows, box by box.
    static std::map<QString, QString> shownHeader(const SheetWindow* w)
    {
        std::map<QString, QString> shown;
        for (const QLineEdit* box : w->findChildren<QLineEdit*>())
            if (box->objectName().startsWith("tbx_"))
                shown[box->objectName()] = box->text();
        for (const ChoiceBox* box : w->findChildren<ChoiceBox*>())
            shown[box->objectName()] = box->currentText();
        for (const QCheckBox* box : w->findChildren<QCheckBox*>())
            shown[box->objectName()] = box->isChecked() ? "X" : "";
        return shown;
    }

    // The sheets from the institution down to the case's, each with its unit
    // and its persons stored; the case's sheet opened from the register.
    SheetWindow* openStoredSheet(const UnitLockCase& c)
    {
        if (!InsertSheetOfEachLevel(1010000))
            return nullptr;
        const QStringList tables{"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"};
        for (int32_t lapId = 5; lapId > c.lapId; --lapId)
            if (DeleteSTA(lapId, lapId - 1, tables[lapId - 1]) != DeleteOutcome::Deleted)
                return nullptr;
        const bool stored =
            ExecuteSql("UPDATE sta1int SET a01g02c01 = 'Dr. Szalontai Ildikó', a01g02c02 = 'rektor', "
                       "a01g02c03 = '06(96)503-100', a01g02c04 = 'Bódi Ágnes', "
                       "a01g02c05 = 'gazdasági igazgató', a01g02c06 = '06(96)503-110'")
            && ExecuteSql("UPDATE sta2kar SET a02g02c01 = 'Dr. Szalontai Ildikó', a02g02c02 = 'dékán', "
                          "a02g02c03 = '06(96)503-200', a02g02c04 = 'Kovács Ede', a02g02c05 = 'előadó', "
                          "a02g02c06 = '06(96)503-201'")
            && ExecuteSql("UPDATE sta3kep SET a03g02c02 = '9026', a03g02c03 = 'Győr', a03g02c04 = 'Rábaparti sétány', "
                          "a03g02c05 = '14.', a03g02c06 = '06(96)503-200', a03g03c01 = 'Dr. Szalontai Ildikó', "
                          "a03g03c02 = 'igazgató', a03g03c03 = '06(96)503-210', a03g03c04 = 'Kiss Anna', "
                          "a03g03c05 = 'előadó', a03g03c06 = '06(96)503-211'");
        if (!stored)
            return nullptr;
        reg()->Load_fxgLajstrom();
        return openByGrid(c.lapId - 1, c.window);
    }

    // The case's child inserted from the register, and the user back at the
    // sheet: its unit locked and the put-back said once, also when the user
    // comes back a second time.
    void comeBackAfterInsertingChild(SheetWindow* w, const UnitLockCase& c)
    {
        activate(reg());
        insert(c.child);
        messages.clear();
        activate(w);
        EXPECT_EQ(messages.texts(), QStringList{c.putBack});
        EXPECT_FALSE(w->cbx(c.unitGroup, 0)->isEnabled());
        for (const char* name : c.locked)
            EXPECT_FALSE(w->control(name)->isEnabled()) << name;
        activate(reg());
        activate(w);
        EXPECT_EQ(messages.texts().size(), 1);
    }
};

class NewUserUnitLock : public UnitLockFixture, public ::testing::WithParamInterface<UnitLockCase> {};

// The register's insert comes with the register's activation and the
// sheet's when the user goes back, which locks the sheet's unit box and the
// controls beside it on the stored unit and tells the user once. The header
// shows again what the sheet has stored, but for the field typed after the
// choice, and the save stores that under the stored unit with nothing more
// to type.
TEST_P(NewUserUnitLock, ASheetInsertedUnderTheOpenSheetLocksItsUnitAndShowsWhatItStored)
{
    const UnitLockCase& c = GetParam();
    ASSERT_NE(main, nullptr);
    SheetWindow* w = openStoredSheet(c);
    ASSERT_NE(w, nullptr);
    std::map<QString, QString> expected = shownHeader(w);
    ChoiceBox* unit = w->cbx(c.unitGroup, 0);
    choose(unit, c.otherUnit);
    if (c.typedBox) {
        fill(qobject_cast<QLineEdit*>(w->control(c.typedBox)), c.typedText);
        expected[c.typedBox] = c.typedText;
    }
    if (auto* flag = qobject_cast<QCheckBox*>(w->control("chkKvazi")); flag && !c.locked.empty())
        click(flag);
    const QString storedUnit = QString(c.stored).section('|', 0, 0);

    comeBackAfterInsertingChild(w, c);
    EXPECT_EQ(unit->currentText(), c.storedUnit);
    EXPECT_EQ(shownHeader(w), expected);

    save(w);
    EXPECT_EQ(sql::scalar(c.storedSql).toString(), c.stored);
    EXPECT_EQ(sql::scalar(c.unitsSql).toString(), storedUnit + ' ' + storedUnit);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewUserUnitLock, ::testing::ValuesIn(kUnitLockCases));

// Another unit chosen, then the start of the stored unit's name typed into
// the unit box: the completion shows the stored unit again but commits
// nothing, so the header still holds the other unit's fill.
struct UnitTypedBackCase {
    const UnitLockCase* lock;
    const char* typed;
    int32_t SheetWindow::*unitId;
};

void PrintTo(const UnitTypedBackCase& c, std::ostream* out) { *out << c.lock->window; }

const UnitTypedBackCase kUnitTypedBackCases[] = {
    {&kUnitLockCases[1], "Állam", &SheetWindow::FacultyID},
    {&kUnitLockCases[2], "Állam- és Jogtudományi Kar, gy", &SheetWindow::SiteID},
};

class NewUserUnitTypedBack : public UnitLockFixture, public ::testing::WithParamInterface<UnitTypedBackCase> {};

// Coming back after the insert, the user finds the sheet as the load showed
// it, is told so once, and saves the stored row unchanged.
TEST_P(NewUserUnitTypedBack, TheLockPutsBackWhatTheChoiceFilledThoughTheBoxShowsTheStoredUnit)
{
    const UnitLockCase& c = *GetParam().lock;
    ASSERT_NE(main, nullptr);
    SheetWindow* w = openStoredSheet(c);
    ASSERT_NE(w, nullptr);
    const std::map<QString, QString> loaded = shownHeader(w);
    const QString storedRow = sql::scalar(c.storedSql).toString();
    ChoiceBox* unit = w->cbx(c.unitGroup, 0);
    choose(unit, c.otherUnit);
    std::map<QString, QString> chosen = shownHeader(w);
    const QString code = QStringLiteral("tbx_%1(0)").arg(c.unitGroup);
    ASSERT_NE(chosen[code], loaded.at(code));

    QTest::mouseClick(unit->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(unit->lineEdit()->hasFocus());
    unit->lineEdit()->selectAll();
    type(QString::fromUtf8(GetParam().typed));
    ASSERT_EQ(unit->currentText(), c.storedUnit);
    chosen[unit->objectName()] = c.storedUnit;
    ASSERT_EQ(shownHeader(w), chosen);

    comeBackAfterInsertingChild(w, c);
    EXPECT_EQ(shownHeader(w), loaded);
    EXPECT_EQ(w->*GetParam().unitId, QString(c.stored).section('|', 0, 0).toInt());

    save(w);
    EXPECT_EQ(sql::scalar(c.storedSql).toString(), storedRow);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewUserUnitTypedBack, ::testing::ValuesIn(kUnitTypedBackCases));

// The figures of one table typed in its window from the division sheet and
// saved, which checks the table; then the full check from the menu. Once the
// figures are fixed neither finds anything.
// The institution chosen in its open list with Down and Enter: the focus is on
// the head's name, and what is typed next lands there, not in the position box.
TEST_F(NewUser, ANameTypedAfterChoosingTheInstitutionFromItsOpenListIsTheHeadsName)
{
    ASSERT_NE(main, nullptr);
    click(reg()->cmdBeszuras);
    click(reg()->cmdMegnyitas);
    SheetWindow* institution = sheet("f_sta1int");
    ASSERT_NE(institution, nullptr);
    ChoiceBox* unit = institution->cbx("a01g01", 0);
    ASSERT_TRUE(unit->hasFocus());
    // Until the institution is chosen the head's boxes are locked, and look it.
    QLineEdit* name = institution->tbx("a01g02", 0);
    ASSERT_FALSE(name->isEnabled());
    EXPECT_NE(name->palette().color(QPalette::Disabled, QPalette::Base),
              name->palette().color(QPalette::Active, QPalette::Base));
    press(Qt::Key_F4);
    ASSERT_TRUE(unit->view()->isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_FALSE(institution->tbx("a01g01", 0)->text().isEmpty());
    ChoiceBox* position = institution->cbx("a01g02", 1);
    EXPECT_FALSE(position->view()->isVisible());
    EXPECT_TRUE(name->hasFocus());
    type("Dr. Kiss Éva");
    EXPECT_EQ(name->text(), "Dr. Kiss Éva");
    EXPECT_EQ(position->currentText(), "");
    EXPECT_EQ(position->listIndex(), -1);
    EXPECT_FALSE(position->view()->isVisible());
}

TEST_F(NewUser, ChecksTypedFiguresAfterSavingAndInTheFullCheck)
{
    ASSERT_NE(main, nullptr);
    buildInstitution();
    const QString found = "Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?";
    const QString clean = "Az ellenőrzés nem talált hibát.";
    const auto fullCheck = [&](const QString& report) {
        messages.clear();
        messages.answer(MsgResult::No);
        main->menuAction("mnuVizsgTelj")->trigger();
        EXPECT_EQ(messages.texts(), QStringList{report});
    };

    typeTeacherTraining({{0, "10"}, {1, "12"}}, found);
    EXPECT_EQ(sql::scalar("SELECT group_concat(hibakod || ' ' || lap_idk || ' ' || hiba, '; ') FROM hibalista").toString(),
              "a47 4 s11o02 <= s11o01 feltétel nem teljesül.");
    fullCheck(found);
    EXPECT_EQ(sql::scalar("SELECT group_concat(hibakod || ' ' || lap_idk, '; ') FROM hibalista").toString(), "a47 4");
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM lajstromunion WHERE ellenorizve = 1 AND hiba = 1").toInt(), 1);

    // Typed again over the stored figure: every key arrives.
    typeTeacherTraining({{0, "10"}, {1, "8"}}, clean);
    fullCheck(clean);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM lajstromunion WHERE ellenorizve = 1 AND hiba = 0").toInt(), 5);
}

// The delivery from the main menu: the full check finds the broken figures
// and the error list keeps the delivery closed; once they are fixed the
// delivery writes the transfer file. Broken again, the collector's answer
// code for the number of errors lets the delivery through.
TEST_F(NewUser, DeliversTheTransferFileOnceCleanOrWithAnAnswerCode)
{
    ASSERT_NE(main, nullptr);
    buildInstitution();
    const QString found = "Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?";
    const QString clean = "Az ellenőrzés nem talált hibát.";
    const QString transfer = folder.file("data/s1010000.sta");
    const auto startTransfer = [&]() -> hibalista* {
        messages.clear();
        main->menuAction("mnuAtadasIndit")->trigger();
        EXPECT_EQ(messages.texts(), QStringList{"Biztosan elindítja az adatátadást? (Először egy globális ellenőrzés keződik)"});
        auto* list = main->findChild<hibalista*>("hibalista");
        EXPECT_TRUE(list && list->isVisible() && list->feladframe->isVisible());
        return list;
    };
    const auto deliver = [&](hibalista* list) {
        QPointer<hibalista> alive(list);
        messages.clear();
        click(list->felad);
        QApplication::processEvents();
        const QStringList texts = messages.texts();
        ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        EXPECT_EQ(texts[0], "Biztosan elindítja az adatátadást?");
        EXPECT_TRUE(texts[1].startsWith("Az adatátadás sikeresen befejeződött!"));
        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(QFile::exists(transfer));
    };

    typeTeacherTraining({{0, "10"}, {1, "12"}}, found);
    hibalista* list = startTransfer();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->hiblist->rowCount(), 1);
    EXPECT_EQ(list->hiblist->item(0, 1)->text(), "a47");
    EXPECT_EQ(list->hibacount->text(), "1");
    EXPECT_FALSE(list->felad->isEnabled());
    click(list->megsem3);
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(transfer));

    typeTeacherTraining({{1, "8"}}, clean);
    list = startTransfer();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->hiblist->rowCount(), 0);
    EXPECT_EQ(list->hibacount->text(), "0");
    deliver(list);

    ASSERT_TRUE(QFile::remove(transfer));
    typeTeacherTraining({{1, "12"}}, found);
    list = startTransfer();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->hibacount->text(), "1");
    QTest::keyClick(list->hiblist, Qt::Key_NumLock, Qt::ControlModifier | Qt::AltModifier);
    auto* dialog = list->findChild<jelszo*>("jelszo");
    ASSERT_NE(dialog, nullptr);
    // The user reads the question out; the collector's generator answers.
    QProcess generator;
    generator.start(VALASZKOD_TOOL, {dialog->azkod_mezo->text(), list->hibacount->text(), "--db", folder.databasePath()});
    ASSERT_TRUE(generator.waitForFinished(10000));
    const QString answer = QString::fromLatin1(generator.readAllStandardOutput()).trimmed();
    ASSERT_EQ(answer.size(), 10);
    QTest::mouseClick(dialog->vkod_edit, Qt::LeftButton);
    QTest::keyClicks(dialog->vkod_edit, answer.toLower());
    click(dialog->okibtn);
    QApplication::processEvents();
    EXPECT_EQ(list->krihidb->text(), "1");
    deliver(list);
}

// Every grid table opened from its sheet's button: typed values move the
// totals, are saved, and come back when the table is opened again; a
// computed table closes on Escape at once.
TEST_F(NewUser, OpensEveryGridTableFromItsSheetTypesSavesAndReopens)
{
    ASSERT_NE(main, nullptr);
    messages.clear();
    buildInstitution();
    const struct {
        int row;
        const char* window;
    } sheets[] = {{0, "f_sta1int"}, {1, "f_sta2kar"}, {2, "f_sta3kep"}, {3, "f_sta4tag"}, {4, "f_sta4tagokl"}};
    int opened = 0;
    for (const auto& s : sheets) {
        SheetWindow* w = openByGrid(s.row, s.window);
        ASSERT_NE(w, nullptr);
        for (const QString& name : w->info().tables) {
            if (!gridTables().contains(name))
                continue;
            SCOPED_TRACE(name.toStdString());
            QPushButton* button = w->tableButton(name);
            click(button);
            QPointer<TableWindow> window = table("f_" + name);
            ASSERT_TRUE(window);
            ++opened;
            messages.clear();
            if (window->computed) {
                QTest::mouseClick(window->cmdbutton(0), Qt::LeftButton);
                press(Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_FALSE(window && window->isVisible());
                EXPECT_TRUE(messages.texts().isEmpty());
                continue;
            }
            const auto sum = typableSum(window);
            ASSERT_TRUE(sum.has_value());
            QLineEdit* cell = window->cell(sum->typed().row, sum->typed().column);
            QTest::mouseClick(cell, Qt::LeftButton);
            ASSERT_TRUE(cell->hasFocus());
            cell->selectAll();
            type("7");
            press(Qt::Key_Tab);
            const double expected = sum->value(window);
            EXPECT_EQ(window->cell(sum->target.row, sum->target.column)->text(), cellText(expected));

            messages.answer(MsgResult::Yes);
            // The save is followed by the table's check, whose list stays closed.
            messages.answer(MsgResult::No);
            click(window->cmdbutton(0));
            const QStringList texts = messages.texts();
            EXPECT_EQ(texts.mid(0, 2), (QStringList{"Biztos benne, hogy menti a táblázat adatait ?",
                                                    "Az adattábla mentése sikerült !"}));
            EXPECT_EQ(texts.size(), 3);
            if (texts.size() == 3) {
                EXPECT_TRUE(texts[2] == "Az ellenőrzés nem talált hibát."
                            || texts[2] == "Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?")
                    << texts[2].toStdString();
            }
            click(window->cmdbutton(window->cmdbutton.count() - 1));
            QApplication::processEvents();
            EXPECT_FALSE(window && window->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), button);

            click(button);
            window = table("f_" + name);
            ASSERT_TRUE(window);
            EXPECT_EQ(window->cell(sum->typed().row, sum->typed().column)->text(), "7");
            EXPECT_EQ(window->cell(sum->target.row, sum->target.column)->text(), cellText(expected));
            click(window->cmdbutton(window->cmdbutton.count() - 1));
            QApplication::processEvents();
        }
        closeSheet(w);
    }
    EXPECT_EQ(opened, 22);
}

namespace {

// The program started with a disk that can be made to fail.
class NewUserOnAFailingDisk : public NewUser {
protected:
    // Inserts and saves the institution sheet as a user would; leaves it open.
    SheetWindow* enterInstitution()
    {
        messages.clear();
        click(reg()->cmdBeszuras);
        click(reg()->cmdMegnyitas);
        SheetWindow* w = sheet("f_sta1int");
        if (!w)
            return nullptr;
        // The institution's list has the focus: typing chooses from it.
        type("Dunamenti");
        press(Qt::Key_Return);
        EXPECT_EQ(w->tbx("a01g01", 0)->text(), "101-00-00");
        press(Qt::Key_Return);
        type("rek");
        press(Qt::Key_Return);
        type("06(96)503-100");
        fillFrom(w, "a01g02", 3, {"Bódi Ágnes", "gazdasági igazgató", "06(96)503-110"});
        return w;
    }
    void saveAnswering(SheetWindow* w)
    {
        messages.clear();
        messages.answer(MsgResult::Yes);
        click(w->cmdbutton(0));
    }

    static inline FailingVfs* disk = nullptr;
    static void SetUpTestSuite() { disk = new FailingVfs; }
    static void TearDownTestSuite()
    {
        delete disk;
        disk = nullptr;
    }
};

const QString kDiskError = "Error : Execute ADODB command Err:[778] disk I/O error";

} // namespace

TEST_F(NewUserOnAFailingDisk, ASaveWhoseCommitFailsIsShownAndTheSheetStaysModified)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* w = enterInstitution();
    ASSERT_NE(w, nullptr);
    disk->arm(1, FailMode::FromNth);
    saveAnswering(w);
    disk->disarm();
    EXPECT_EQ(messages.texts(), (QStringList{"Biztos benne, hogy menti az adatlapot ?", kDiskError}));
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());
    EXPECT_EQ(sql::scalar("SELECT int_id FROM sta1int WHERE l_id = 1").toInt(), 0);

    // Once the disk is back, the same save goes through.
    saveAnswering(w);
    EXPECT_EQ(messages.texts(), (QStringList{"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"}));
    EXPECT_EQ(sql::scalar("SELECT int_id FROM sta1int WHERE l_id = 1").toInt(), 1010000);
}

TEST_F(NewUserOnAFailingDisk, ARegisterDeleteWhoseCommitFailsIsShownAndTheSheetStays)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* w = enterInstitution();
    ASSERT_NE(w, nullptr);
    saveAnswering(w);
    closeSheet(w);
    insert("STA2KAR");
    ASSERT_EQ(registerTypes(), (QStringList{"STA1INT", "STA2KAR"}));

    QTableView* grid = reg()->fxgLajstrom;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    messages.clear();
    messages.answer(MsgResult::Yes);
    disk->arm(1, FailMode::FromNth);
    click(reg()->cmdTorles);
    disk->disarm();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], kDiskError);
    EXPECT_EQ(registerTypes(), (QStringList{"STA1INT", "STA2KAR"}));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM sta2kar").toInt(), 1);
}

TEST_F(NewUser, AfterABranchDeleteTheRegisterShowsOnlyTheSheetsLeft)
{
    ASSERT_NE(main, nullptr);
    // An institution with two faculties, each with a training site.
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, {{"int_id", 1010000}}));
    ASSERT_EQ(InsertSTA("STA2KAR", 1010000, 1, 0), 2);
    ASSERT_EQ(InsertSTA("STA3KEP", 1010000, 2, 1), 3);
    ASSERT_EQ(InsertSTA("STA2KAR", 1010000, 1, 0), 4);
    ASSERT_EQ(InsertSTA("STA3KEP", 1010000, 4, 1), 5);
    reg()->Load_fxgLajstrom();
    ASSERT_EQ(reg()->fxgLajstrom->model()->rowCount(), 5);

    main->menuAction("mnuAgTorl")->trigger();
    auto* window = main->findChild<agfuresz*>("agfuresz");
    ASSERT_NE(window, nullptr);
    choose(window->szintlista, "2");
    window->csplista->setListIndex(0); // the first faculty, sheet 2
    ASSERT_EQ(window->csplista->currentText(), "2");
    messages.clear();
    messages.answer(MsgResult::Yes); // delete the branch
    messages.answer(MsgResult::No);  // no backup
    click(window->Command1);

    // Before anything else is activated, the register lists what the database holds.
    QStringList stored;
    Recordset sheets = sql::query("SELECT l_id FROM LajstromUnion ORDER BY l_id");
    for (const QVariantList& row : sheets.rows())
        stored << row.value(0).toString();
    EXPECT_EQ(stored, (QStringList{"1", "2", "3"}));
    QStringList shown;
    for (int r = 0; r < reg()->fxgLajstrom->model()->rowCount(); ++r)
        if (!cell(r, 0).isEmpty())
            shown << cell(r, 0);
    EXPECT_EQ(shown, stored);
}

namespace {

// The institution DTE with its ÁJK faculty and, when asked, the Győr site, in
// the register of the running program.
void buildDte(bool withSite)
{
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET int_id = 1010000"));
    CurrentInstitutionID = 1010000;
    ASSERT_EQ(InsertSTA("STA2KAR", 1010000, 1, 0), 2);
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g01c01 = 1010100"));
    if (withSite) {
        ASSERT_EQ(InsertSTA("STA3KEP", 1010000, 2, 1), 3);
        ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET a03g02c01 = 1010101"));
    }
}

// Clicks a file of the chooser's list and the chooser's OK button.
void loadFile(utkiv* chooser, const QString& name)
{
    ASSERT_NE(chooser, nullptr);
    QListWidget* files = chooser->File1;
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
    EXPECT_EQ(chooser->okbtn->text(), "&Betöltés");
    click(chooser->okbtn);
}

} // namespace

TEST_F(NewUser, BacksUpRestoresAndMovesABranchToAnotherProgramFolder)
{
    buildDte(true);
    reg()->Load_fxgLajstrom();
    ASSERT_EQ(reg()->fxgLajstrom->model()->rowCount(), 3);
    // The backup wants every window closed; the restore opens the register again.
    ASSERT_TRUE(reg()->closeWindow());
    QApplication::processEvents();
    messages.answer(MsgResult::Yes);
    main->menuAction("mnuBiztMentIndit")->trigger();
    EXPECT_EQ(messages.texts().last(), "A biztonsági mentés sikeresen befejeződött!");
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 42 WHERE l_id = 3 AND s_id = 1"));

    messages.clear();
    main->menuAction("mnuBiztMentVissza")->trigger();
    loadFile(main->findChild<utkiv*>("utkiv"), "s1010000.sav");

    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(sql::scalar("SELECT o01 FROM a03t16 WHERE l_id = 3 AND s_id = 1"), QVariant(0.0));
    QApplication::processEvents();
    EXPECT_EQ(main->findChild<utkiv*>("utkiv"), nullptr);
    ASSERT_NE(reg(), nullptr);
    EXPECT_EQ(reg()->fxgLajstrom->model()->rowCount(), 3);

    main->menuAction("mnuCsomagFelad")->trigger();
    QPointer<koztesfelad> send;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<koztesfelad*>(top))
            send = window;
    ASSERT_NE(send, nullptr);
    choose(send->lists.szintlista, "3");
    choose(send->lists.csplista, "3");
    messages.clear();
    click(send->mehet);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Az adatátadás sikeresen befejeződött!"));
    QApplication::processEvents();
    EXPECT_TRUE(send.isNull());

    ProgramFolder receiving;
    ASSERT_TRUE(QFile::copy(folder.file("data/s1010101.trn"), receiving.file("data/s1010101.trn")));
    delete main.data();
    mainWindowHooks() = MainWindowHooks();
    main = StartProgram(receiving.path(), &messages);
    ASSERT_NE(main, nullptr);
    QApplication::setActiveWindow(main);
    buildDte(false);
    reg()->Load_fxgLajstrom();
    messages.clear();

    main->menuAction("mnuCsomagFogad")->trigger();
    loadFile(main->findChild<utkiv*>("utkiv"), "s1010101.trn");
    drydock* attach = main->findChild<drydock*>("drydock");
    ASSERT_NE(attach, nullptr);
    choose(attach->Combo1, "101-01-00");
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::No);
    click(attach->Command1);

    EXPECT_EQ(messages.texts(), (QStringList{"Valóban csatlakoztatja az adatokat a(z) 101-01-00 -hoz ?",
                                             "Készít biztonsági másolatot a(z) 101-00-00 azonosítójú intézményről?",
                                             "A betöltés sikeresen végrehajtva !"}));
    EXPECT_EQ(sql::scalar("SELECT kapcs1 FROM sta3kep WHERE l_id = 3"), QVariant(qlonglong(2)));
    QApplication::processEvents();
    EXPECT_EQ(main->findChild<drydock*>("drydock"), nullptr);
    reg()->Load_fxgLajstrom();
    EXPECT_EQ(reg()->fxgLajstrom->model()->rowCount(), 3);
}

// The disk fills up half-way through a new backup: the previous backup is
// kept as it was and the user is told why the new one failed.
TEST_F(NewUser, ABackupOntoAFillingDiskKeepsThePreviousBackupAndSaysWhy)
{
    buildDte(true);
    ASSERT_TRUE(reg()->closeWindow());
    QApplication::processEvents();
    messages.answer(MsgResult::Yes);
    main->menuAction("mnuBiztMentIndit")->trigger();
    ASSERT_EQ(messages.texts().last(), "A biztonsági mentés sikeresen befejeződött!");
    QFile backup(folder.file("sysd/s1010000.sav"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray previous = backup.readAll();
    backup.close();
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 42 WHERE l_id = 3 AND s_id = 1"));

    // Once the question is answered, no file may grow past half the backup's
    // size; the disk has room again when the next message shows. The database
    // stays open meanwhile, so the disk fills up under the backup.
    ASSERT_TRUE(RefSharedConnection(true));
    std::unique_ptr<FileSizeLimit> full;
    messages.onShow = [&](const MessageRequest& request) {
        full.reset();
        if (request.buttons == MsgButtons::YesNo)
            full = std::make_unique<FileSizeLimit>(previous.size() / 2);
    };
    messages.clear();
    messages.answer(MsgResult::Yes);
    main->menuAction("mnuBiztMentIndit")->trigger();
    messages.onShow = nullptr;
    full.reset();
    RefSharedConnection(false);

    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], "10 " + FileFailureReason(EFBIG));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), previous);
    EXPECT_EQ(QDir(folder.file("sysd")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"s1010000.sav"});
}

// The transfer file goes out both ways: mailed to a server on loopback, then
// copied onto the removable disk.
TEST_F(NewUser, DeliversTheTransferFileByMailAndOnTheRemovableDisk)
{
    buildDte(false);
    ASSERT_TRUE(WriteDataFile(1010000, EnteringParty, true, false, 0, QString(), 0));
    SmtpTestServer server;
    ASSERT_TRUE(server.start(SmtpTestServer::Kind::Plain));
    QTemporaryDir disk;
    ASSERT_TRUE(ExecuteSql("UPDATE parameterek SET smtp_kiszolgalo = '127.0.0.1', smtp_port = ?, smtp_tls = 'nincs', "
                           "smtp_felado = 'adatszolgaltato@intezmeny.example', smtp_cimzett = 'gyujto@velmar.example', "
                           "cserelheto_mappa = ?",
                           {server.port(), disk.path()}));
    messages.clear();

    QAction* mail = main->menuAction("mnuemil");
    EXPECT_EQ(mail->text(), "&E-mail");
    mail->trigger();
    QPointer<emilezz> window = main->findChild<emilezz*>("emilezz");
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window); // the window manager's part
    choose(window->intezmeny, "1010000");
    EXPECT_EQ(window->mehet->text(), "Mehet!");
    press(Qt::Key_Return);

    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().last(), "A feladat sikeresen befejeződött!");
    ASSERT_EQ(server.received().size(), 1);
    EXPECT_TRUE(server.received()[0].startsWith("gyujto@velmar.example|s1010000_Brennoval|s1010000|"));
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());

    messages.clear();
    QApplication::setActiveWindow(main);
    QAction* floppy = main->menuAction("mnuflopi");
    EXPECT_EQ(floppy->text(), "&Floppy");
    floppy->trigger();
    QPointer<f_db> copy = main->findChild<f_db*>("f_db");
    ASSERT_NE(copy, nullptr);
    choose(copy->Combo1, "1010000");
    EXPECT_EQ(copy->masol->text(), "Másolá&s");
    messages.answer(MsgResult::Yes);
    // From the list the user tabs on to the copy button.
    for (int i = 0; i < 3 && QApplication::focusWidget() != copy->masol; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), copy->masol);
    press(Qt::Key_Space, " ");

    EXPECT_EQ(messages.texts().last(), "Biztosan átmásolja az intézmény feladott adatállományát floppy lemezre?");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"s1010000.sta"});
    QApplication::processEvents();
    EXPECT_TRUE(copy.isNull());
}
