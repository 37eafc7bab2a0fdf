/*
 * Drives the close protocol of sheet, table, list and row-editor windows through fake windows and
 * a scripted message box, then checks which prompts appeared, in what order, and what was saved or
 * left open. Each test builds a Fixture that installs the scripted messages and opens a register
 * inside the main window, then opens sheets under the register and tables, lists or editors under
 * those. Answers are queued with answer() before closeWindow() and are used in order, one for each
 * prompt shown. Captured prompt texts are compared against the constants below, and Qt warnings
 * are collected while a ListFixture lives.
 */
#include "fakes.h"

#include "core/globals.h"
#include "platform/scripted_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Expected prompt texts, compared exactly, spacing included, with what the scripted messages
// record.
const QString kTableQuestion = "A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?";
const QString kTablesLeftQuestion =
    "Az adatlapnak 1  megnyitott és módosult adattáblája van. Menti az adattáblákat mielőtt bezárja az adatlapot ?";
const QString kHeaderQuestion = "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?";
const QString kSaved = "Az adatlap mentése sikerült !";
const QString kEditorQuestion = "A segédűrlap tartalma megváltozott, menti az adatokat mielőtt bezárja ?";
const QString kListQuestion =
    "Az táblázat segédűrlapja meg van nyitva és módosult. Menti a segédűrlap adatait mielőtt bezárja a táblázatot ?";

// Member order matters: mdi is built first and destroyed last, so the main window and its
// sub-windows outlive the scripted messages.
struct Fixture {
    Fixture()
    {
        // Routed before any window opens, so every prompt raised by a close lands in the script.
        setMessages(&messages);
        reg = new FakeRegister;
        openChild(mdi.main, reg);
    }
    // Clears the global message hook before messages is destroyed, so no later prompt reaches a
    // dead object.
    ~Fixture() { setMessages(nullptr); }
    // Opens the sheet as a child of the register with the tag "0"; headerChanged enables the
    // sheet's first button.
    FakeSheetWindow* openSheet(const QString& name, bool headerChanged)
    {
        auto* sheet = new FakeSheetWindow(name, headerChanged);
        openChild(*reg, sheet, "0");
        return sheet;
    }
    MdiFixture mdi;
    ScriptedMessages messages;
    FakeRegister* reg;
};

// Answers, in order: Cancel to the table's own question, No to the sheet's question about tables
// left open, Yes to the header question, which is followed by the saved notice.
TEST(SheetClose, CancelledTableThenNoClosesItUnsavedAndAsksAboutTheHeader)
{
    Fixture f;
    FakeSheetWindow* sheet = f.openSheet("f_sta2kar", true);
    auto* table = new FakeTableWindow("f_a02t05", true);
    openChild(*sheet, table, "4");
    QPointer<FakeTableWindow> tableAlive(table);
    f.messages.answer(MsgResult::Cancel);
    f.messages.answer(MsgResult::No);
    f.messages.answer(MsgResult::Yes);
    // A true result means the sheet closed even though the table refused at first.
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_EQ(f.messages.texts(), QStringList({kTableQuestion, kTablesLeftQuestion, kHeaderQuestion, kSaved}));
    // Only the three questions are checked for buttons, icon and empty title; the fourth text is
    // the saved notice.
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(f.messages.shown()[std::size_t(i)].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(f.messages.shown()[std::size_t(i)].icon, MsgIcon::Information);
        EXPECT_TRUE(f.messages.shown()[std::size_t(i)].title.isEmpty());
    }
    // The No answer closed the table without a save, while the header's Yes saved the sheet once.
    EXPECT_EQ(table->saves, 0);
    EXPECT_EQ(sheet->saves, 1);
    // A closed sheet is gone from the register's children and has no parent left.
    EXPECT_FALSE(IsChildFormOpen(*f.reg, "f_sta2kar"));
    EXPECT_EQ(sheet->frmParent(), nullptr);
}

// With both tables' first buttons disabled, neither the tables nor the sheet ask anything, and the
// register ends with no children.
TEST(SheetClose, UnchangedTablesCloseWithoutAQuestion)
{
    Fixture f;
    FakeSheetWindow* sheet = f.openSheet("f_sta3kep", false);
    openChild(*sheet, new FakeTableWindow("f_a03t15", false), "5");
    openChild(*sheet, new FakeTableWindow("f_a03t16", false), "5");
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_TRUE(f.messages.texts().isEmpty());
    EXPECT_TRUE(f.reg->frmChildCollection.isEmpty());
}

// Even with its first button enabled, this sheet name closes with no prompt and no save.
TEST(SheetClose, DivisionGraduatesNeverAskAboutTheHeader)
{
    Fixture f;
    FakeSheetWindow* sheet = f.openSheet("f_sta4tagokl", true);
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_TRUE(f.messages.texts().isEmpty());
    EXPECT_EQ(sheet->saves, 0);
}

// One row per header answer: the scripted reply, what ValidContents and SaveSTAFormData return,
// whether the close succeeds and the prompts expected.
struct HeaderCase {
    const char* name;
    MsgResult answer;
    bool valid;
    bool saveWorks;
    bool closes;
    QStringList texts;
};

TEST(SheetClose, HeaderAnswers)
{
    // Only the Yes row that passes both the check and the save shows the saved notice; a failed
    // check or save after Yes refuses the close like Cancel.
    const HeaderCase cases[] = {
        {"yes, saved", MsgResult::Yes, true, true, true, {kHeaderQuestion, kSaved}},
        {"yes, check fails", MsgResult::Yes, false, true, false, {kHeaderQuestion}},
        {"yes, save fails", MsgResult::Yes, true, false, false, {kHeaderQuestion}},
        {"no", MsgResult::No, true, true, true, {kHeaderQuestion}},
        {"cancel", MsgResult::Cancel, true, true, false, {kHeaderQuestion}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so no window or queued answer carries over.
        Fixture f;
        // A global read by the sheet's save path; it is reset at the end of the loop so later
        // cases and tests start from zero.
        CurrentInstitutionID = 1230000;
        FakeSheetWindow* sheet = f.openSheet("f_sta1int", true);
        // The label must be named "int_id" and live in the title's front page for the save to fill
        // it.
        auto* institution = new QLabel(sheet->pbxTitleFront);
        institution->setObjectName("int_id");
        sheet->valid = c.valid;
        sheet->saveWorks = c.saveWorks;
        // The table is unchanged, so the only question is the header one.
        openChild(*sheet, new FakeTableWindow("f_a01t24", false), "1");
        f.messages.answer(c.answer);
        EXPECT_EQ(sheet->closeWindow(), c.closes);
        EXPECT_EQ(f.messages.texts(), c.texts);
        EXPECT_EQ(IsChildFormOpen(*f.reg, "f_sta1int"), !c.closes);
        // The tables closed before the header was asked about.
        EXPECT_TRUE(sheet->frmChildCollection.isEmpty());
        if (c.closes && c.answer == MsgResult::Yes) {
            // With the global at 1230000, a saved sheet writes this text into the label.
            EXPECT_EQ(institution->text(), "123-00-00");
        }
        CurrentInstitutionID = 0;
    }
}

// The sheet's close with "x" typed in one box and the other box at fault:
// refused by "Mégse", the focus is back in the box typed in, caret after the
// "x"; refused by a failed check after "Igen", it stays in the box at fault.
TEST(SheetClose, ARefusalGivesBackTheBoxTypedInButAFailedCheckKeepsItsField)
{
    // typedInKeepsTheFocus picks which box must hold the focus after the refused close.
    struct Case {
        const char* name;
        MsgResult answer;
        bool typedInKeepsTheFocus;
    };
    const Case cases[] = {{"Mégse", MsgResult::Cancel, true}, {"Igen, check fails", MsgResult::Yes, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        FakeSheetWindow* sheet = f.openSheet("f_sta3kep", true);
        auto* typedIn = new QLineEdit("ab", sheet->pbxTitleFront);
        auto* atFault = new QLineEdit(sheet->pbxTitleFront);
        // Hidden widgets cannot take focus, so both boxes are shown before the focus checks.
        typedIn->show();
        atFault->show();
        sheet->fieldAtFault = atFault;
        sheet->valid = false;
        openChild(*sheet, new FakeTableWindow("f_a03t15", true), "5");
        // Focus changes only take effect in the active window; the ASSERT stops the case if
        // activation never comes.
        QApplication::setActiveWindow(&f.mdi.main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.mdi.main));
        sheet->restoreAndFocus();
        typedIn->setFocus();
        // Caret between "a" and "b"; typing "x" gives "axb" with the caret at 2.
        typedIn->setCursorPosition(1);
        ASSERT_TRUE(typedIn->hasFocus());
        QTest::keyClick(typedIn, Qt::Key_X);
        f.messages.answer(MsgResult::Cancel);
        f.messages.answer(MsgResult::No);
        // The first two answers refuse the table and then drop it; the third decides the header:
        // Cancel restores the saved focus, Yes runs ValidContents, which fails and moves the focus
        // to atFault.
        f.messages.answer(c.answer);
        EXPECT_FALSE(sheet->closeWindow());
        EXPECT_EQ(f.messages.texts(), QStringList({kTableQuestion, kTablesLeftQuestion, kHeaderQuestion}));
        EXPECT_EQ(activeChildWindow(), sheet);
        EXPECT_EQ(QApplication::focusWidget(), c.typedInKeepsTheFocus ? typedIn : atFault);
        if (c.typedInKeepsTheFocus) {
            // Checks the caret itself came back, not just the focus.
            EXPECT_EQ(typedIn->cursorPosition(), 2);
        }
    }
}

// The warnings Qt writes while it lives.
class WarningsWritten {
public:
    // Keeps the handler it replaces so the destructor can put it back; note never forwards to it,
    // so messages are swallowed while installed.
    WarningsWritten() { previous_ = qInstallMessageHandler(&WarningsWritten::note); }
    ~WarningsWritten()
    {
        // Clearing the shared list here keeps one test's warnings out of the next.
        qInstallMessageHandler(previous_);
        written().clear();
    }
    static QStringList& written()
    {
        // A function-local static, shared by every instance and filled by the static note.
        static QStringList list;
        return list;
    }

private:
    static void note(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info output is ignored; warnings, critical and fatal texts are kept.
        if (type != QtDebugMsg && type != QtInfoMsg)
            written() << text;
    }
    QtMessageHandler previous_;
};

struct ListFixture : Fixture {
    // Builds sheet "f_sta4tag", a list under it tagged "7" and a row editor under the list tagged
    // "7;f_a04t01"; editorCaption and editorChanged set the editor's first button.
    explicit ListFixture(int rows, const QString& editorCaption = "Felvitel", bool editorChanged = true)
    {
        // Marks two rows of this table as fixed, so only rows beyond them count as data; the
        // destructor sets it back to 0.
        TableDescriptors[1].FixedRows = 2;
        sheet = openSheet("f_sta4tag", false);
        // The sheet carries a button named after the list's table, as the list's opener expects.
        auto* tableButton = new QPushButton(sheet);
        tableButton->setObjectName("cmd_a04t01");
        list = new FakeListWindow("f_a04t01", rows);
        openChild(*sheet, list, "7");
        editor = new FakeRowEditor("f_a04t01_seged", editorCaption, editorChanged);
        openChild(*list, editor, "7;f_a04t01");
    }
    ~ListFixture() { TableDescriptors[1].FixedRows = 0; }
    FakeSheetWindow* sheet;
    FakeListWindow* list;
    FakeRowEditor* editor;
    // Declared as a member, so it is installed before the constructor body opens any window.
    WarningsWritten warnings;
};

// Answers: Cancel to the editor's question, Yes to the list's question about the open editor, Yes
// to the editor's question asked again; the row is inserted once and only half 0 is checked.
TEST(ListClose, EditorCancelledThenYesSavesTheRowOnce)
{
    ListFixture f(5);
    f.messages.answer(MsgResult::Cancel);
    f.messages.answer(MsgResult::Yes);
    f.messages.answer(MsgResult::Yes);
    EXPECT_TRUE(f.list->closeWindow());
    EXPECT_EQ(f.messages.texts(), QStringList({kEditorQuestion, kListQuestion, kEditorQuestion}));
    EXPECT_EQ(WarningsWritten::written(), QStringList());
    EXPECT_EQ(f.editor->inserts, 1);
    EXPECT_EQ(f.editor->halves, QList<int>{0});
    EXPECT_FALSE(IsChildFormOpen(*f.sheet, "f_a04t01"));
    // Lets pending events run while the fixture's windows still exist.
    QApplication::processEvents();
}

// Cancel at the list question refuses the whole close, so the list stays under the sheet and the
// editor under the list.
TEST(ListClose, CancelAtTheListKeepsBoth)
{
    ListFixture f(5);
    f.messages.answer(MsgResult::Cancel);
    f.messages.answer(MsgResult::Cancel);
    EXPECT_FALSE(f.list->closeWindow());
    EXPECT_EQ(f.messages.texts(), QStringList({kEditorQuestion, kListQuestion}));
    EXPECT_EQ(WarningsWritten::written(), QStringList());
    EXPECT_TRUE(IsChildFormOpen(*f.sheet, "f_a04t01"));
    EXPECT_TRUE(IsChildFormOpen(*f.list, "f_a04t01_seged"));
}

// No at the list question closes the editor without insert or modify, and the list then closes.
TEST(ListClose, NoAtTheListClosesTheEditorUnsaved)
{
    ListFixture f(5);
    f.messages.answer(MsgResult::Cancel);
    f.messages.answer(MsgResult::No);
    EXPECT_TRUE(f.list->closeWindow());
    EXPECT_EQ(f.messages.texts(), QStringList({kEditorQuestion, kListQuestion}));
    EXPECT_EQ(WarningsWritten::written(), QStringList());
    EXPECT_EQ(f.editor->inserts, 0);
    EXPECT_EQ(f.editor->modifies, 0);
}

// With two fixed rows, two rows mean no data and three mean one data row; the first list button is
// always enabled after the editor closes, the others and the grid only when there is data.
TEST(EditorClose, ListButtonsFollowItsDataRows)
{
    for (int rows : {2, 3}) {
        SCOPED_TRACE(rows);
        ListFixture f(rows, "Módosítás", true);
        f.messages.answer(MsgResult::No);
        EXPECT_TRUE(f.editor->closeWindow());
        const bool hasData = rows > 2;
        EXPECT_TRUE(f.list->findChild<QWidget*>("cmdbutton(0)")->isEnabled());
        EXPECT_EQ(f.list->findChild<QWidget*>("cmdbutton(1)")->isEnabled(), hasData);
        EXPECT_EQ(f.list->findChild<QWidget*>("cmdbutton(2)")->isEnabled(), hasData);
        EXPECT_EQ(f.list->findChild<QWidget*>("fxgMain(0)")->isEnabled(), hasData);
        EXPECT_FALSE(IsChildFormOpen(*f.list, "f_a04t01_seged"));
    }
}

// With optSorpar(0) unchecked, the check runs for halves 0 and 1; the "Módosítás" caption leads to
// one modify.
TEST(EditorClose, PairEditorChecksBothHalvesOfAPair)
{
    ListFixture f(5, "Módosítás", true);
    f.editor->findChild<QRadioButton*>("optSorpar(0)")->setChecked(false);
    f.messages.answer(MsgResult::Yes);
    EXPECT_TRUE(f.editor->closeWindow());
    EXPECT_EQ(f.editor->halves, QList<int>({0, 1}));
    EXPECT_EQ(f.editor->modifies, 1);
}

// A failed check after Yes refuses the close and nothing is inserted.
TEST(EditorClose, FailedCheckKeepsTheEditor)
{
    ListFixture f(5, "Felvitel", true);
    f.editor->valid = false;
    f.messages.answer(MsgResult::Yes);
    EXPECT_FALSE(f.editor->closeWindow());
    EXPECT_EQ(f.editor->inserts, 0);
    EXPECT_TRUE(IsChildFormOpen(*f.list, "f_a04t01_seged"));
}

} // namespace
