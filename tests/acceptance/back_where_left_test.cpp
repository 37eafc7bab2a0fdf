// Back where the user left it, by the keys a keyboard gives the X server: an
// empty list's keys on its new-row button once its editor closes or its last
// row goes, every way back to a sheet the same entry, a refused close (the
// exit, a sheet's, a list's, a row editor's, at whatever question) leaving
// the box's caret and selection, Alt held through a composed character, and
// the status line after a save.
#include "acceptance/managed_display.h"
#include "platform/database.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QThread>

#include <functional>
#include <string>
#include <vector>

namespace {

// Tab pressed on the X server's keyboard until `target` has the focus.
void xTabTo(QWidget* target)
{
    for (int tabs = 0; tabs < 40 && !target->hasFocus(); ++tabs)
        xKeysHandled({"key", "Tab"}, Qt::Key_Tab);
    ASSERT_TRUE(target->hasFocus()) << target->objectName().toStdString() << " never takes the focus: " << focusedName();
}

// What a one-line box shows the user: its text, caret and selection.
struct BoxState {
    std::string text;
    int caret;
    std::string selected;
    bool operator==(const BoxState&) const = default;
};
void PrintTo(const BoxState& s, std::ostream* out)
{
    *out << '"' << s.text << "\" caret " << s.caret << " selected \"" << s.selected << '"';
}
BoxState stateOf(const QLineEdit* box)
{
    return {box->text().toStdString(), box->cursorPosition(), box->selectedText().toStdString()};
}

// Stores a row of the sheet's list, as many as `rows` in all.
bool storeListRows(const char* table, int32_t lapId, int rows)
{
    for (int i = 0; i < rows; ++i) {
        if (!ExecuteSql(QStringLiteral("INSERT INTO %1 (int_id, l_id, s_id, o02, o05) "
                                       "SELECT 1010000, %2, count(*) + 1, 1, 1 FROM %1 WHERE l_id = %2")
                            .arg(table)
                            .arg(lapId))
            || !ExecuteSql(QStringLiteral("UPDATE Forms SET \"Rows\" = \"Rows\" + 1 WHERE l_id = %1 AND FormName = '%2'")
                               .arg(lapId)
                               .arg(table)))
            return false;
    }
    return true;
}

ListWindow* openList(MainWindow* main, int32_t lapId, const QString& sheetTable, const QString& table)
{
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(lapId, sheetTable, lapId - 1);
    auto* sheet = main->findChild<SheetWindow*>("f_" + sheetTable);
    if (!sheet)
        return nullptr;
    xTabTo(sheet->tableButton(table));
    xKeysHandled({"key", "space"}, Qt::Key_Space);
    ListWindow* list = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (list = main->findChild<ListWindow*>("f_" + table)) && activeChildWindow() == list; }, 5000));
    QTest::qWait(50);
    return list;
}

void closeAndWait(ChildWindow* window)
{
    QPointer<ChildWindow> closing = window;
    window->closeWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 5000)) << window->objectName().toStdString();
}

// Space on the focused "Új sor" opens the list's row editor.
RowEditorFrame* newRowBySpace(MainWindow* main, ListWindow* list)
{
    EXPECT_TRUE(list->cmdbutton(0)->hasFocus()) << focusedName();
    xKeysHandled({"key", "space"}, Qt::Key_Space);
    RowEditorFrame* editor = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (editor = main->findChild<RowEditorFrame*>(list->objectName() + "_seged")) && activeChildWindow() == editor; },
        5000));
    QTest::qWait(50);
    return editor;
}

// Escape closes a choice box's open list, where one is open.
void closeOpenList()
{
    if (QApplication::activePopupWidget())
        xKeysHandled({"key", "Escape"}, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
}

// A value chosen by keys in the choice box the editor opens on, or typed
// into its first free text box.
void changeRowEditor(MainWindow* main, RowEditorFrame* editor)
{
    closeOpenList();
    if (qobject_cast<ChoiceBox*>(QApplication::focusWidget())) {
        xKeysHandled({"key", "Down", "key", "Return"}, Qt::Key_Return);
    } else {
        QLineEdit* box = nullptr;
        for (const auto& [i, each] : editor->tbxAdatok.elements())
            if (!box && each->isEnabled() && each->isVisible() && !each->isReadOnly())
                box = each;
        ASSERT_NE(box, nullptr);
        clickOn(main, box);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
        xKeysHandled({"key", "1"}, Qt::Key_1);
    }
    closeOpenList();
}

const char* const kEditorQuestion = "A segédűrlap tartalma megváltozott, menti az adatokat mielőtt bezárja ?";
const char* const kListQuestion =
    "Az táblázat segédűrlapja meg van nyitva és módosult. Menti a segédűrlap adatait mielőtt bezárja a táblázatot ?";
const char* const kTableQuestion = "A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?";
const char* const kTablesLeftQuestion =
    "Az adatlapnak 1  megnyitott és módosult adattáblája van. Menti az adattáblákat mielőtt bezárja az adatlapot ?";
const char* const kHeaderQuestion = "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?";

// The close a user asks for: the program's exit by Alt+T, K, or the
// window's own by Escape or by its frame's close button.
void askToClose(MainWindow* main, const std::string& how, ChildWindow* window)
{
    if (how == "the exit") {
        auto* staMenu = main->findChild<QMenu*>("mnuSta");
        xKeys({"keydown", "alt", "key", "t", "keyup", "alt"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return staMenu->isVisible(); }, 5000));
        xKeys({"key", "k"});
    } else if (how == "Escape") {
        xKeys({"key", "Escape"});
    } else {
        clickTitleBar(main, window->subWindow(), QStyle::SC_TitleBarCloseButton);
    }
}

// The answer to one of the program's own boxes: keys, or a click on the
// button with the caption `clicked` where there are none.
struct BoxAnswer {
    QStringList keys;
    const char* clicked = nullptr;
};
const BoxAnswer kCancelByEscape{{"key", "Escape"}};
const BoxAnswer kCancelClicked{{}, "Mégse"};
const BoxAnswer kYesByKey{{"key", "i"}};
const BoxAnswer kYesClicked{{}, "&Igen"};

// The close asked for as `how` says, its boxes answered in turn: the boxes'
// texts once the last has gone and the focus is back in `box`.
QStringList refuseClose(MainWindow* main, ScriptedMessages& messages, const std::string& how, ChildWindow* window,
                        const std::vector<BoxAnswer>& answers, const QLineEdit* box)
{
    OwnBoxes boxes(messages);
    for (const BoxAnswer& answer : answers) {
        if (answer.keys.isEmpty())
            boxes.answerByClick(answer.clicked);
        else
            boxes.answerByKeys(answer.keys);
    }
    askToClose(main, how, window);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return boxes.texts.size() >= qsizetype(answers.size()) && !QApplication::activeModalWidget() && box->hasFocus(); },
        10000))
        << focusedName();
    return boxes.texts;
}

// a03t20's editor filled by keys from its first box on: a name in the two
// text boxes, 1 in every count.
void fillDormitoryEditor(MainWindow* main, RowEditorFrame* editor)
{
    closeOpenList();
    clickOn(main, editor->tbxAdatok(0));
    for (const auto& [index, box] : editor->tbxAdatok.elements()) {
        if (!box->isEnabled() || !box->isVisible() || box->isReadOnly())
            continue;
        xTabTo(box);
        xKeysHandled({"key", "End", "key", "shift+Home", "type", index < 2 ? "Arany" : "1"}, index < 2 ? Qt::Key_Y : Qt::Key_1);
    }
}

// The editor closed by Escape or by its frame's close button.
void closeRowEditor(MainWindow* main, RowEditorFrame* editor, bool byFrame)
{
    if (byFrame)
        clickTitleBar(main, editor->subWindow(), QStyle::SC_TitleBarCloseButton);
    else
        xKeys({"key", "Escape"}); // its release goes to the question's box
}

// The faculty head's name clicked into; null where it takes no focus.
QLineEdit* clickIntoHeadName(MainWindow* main, SheetWindow* faculty)
{
    QLineEdit* name = faculty->tbx("a02g02", 0);
    clickOn(main, name);
    const bool focused = QTest::qWaitFor([&] { return name->hasFocus(); }, 5000);
    EXPECT_TRUE(focused) << focusedName();
    return focused ? name : nullptr;
}

const QStringList kNByKey = {"key", "n"};
const QStringList kNByAlt = {"keydown", "alt", "key", "n", "keyup", "alt"};

} // namespace

// a04t02, a04t01 and a03t20 with only their total rows: the row editor
// opened by Space on "Új sor" and closed by Escape or its frame's close
// button, unchanged, or after a value was typed and "Nem" given to its
// question on the program's own box, by N, Alt+N or a click: the list's keys
// are on "Új sor" again, and Space opens the editor once more. "Igen" with a
// whole row stores it and brings the grid the keys.
TEST_F(ManagedDisplay, AnEmptyListsKeysAreOnNewRowOnceItsEditorCloses)
{
    ASSERT_NE(main, nullptr);
    struct Table {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
    };
    const Table tables[] = {{4, "sta4tag", "a04t02"}, {4, "sta4tag", "a04t01"}, {3, "sta3kep", "a03t20"}};
    struct Way {
        const char* what;
        bool changed;
        bool byFrame;
        QStringList keys; // "Nem" by keys, or else by a click
        bool spaceAtOnce = false; // typed with the answer's keys
    };
    const Way ways[] = {
        {"Escape unchanged", false, false, {}},
        {"the frame unchanged", false, true, {}},
        {"Escape, N", true, false, kNByKey},
        {"the frame, Alt+N", true, true, kNByAlt},
        {"Escape, Nem clicked", true, false, {}},
        {"the frame, Nem clicked", true, true, {}},
        {"Escape, N and Space at once", true, false, kNByKey + QStringList{"key", "space"}, true},
        {"Escape, Alt+N and Space at once", true, false, kNByAlt + QStringList{"key", "space"}, true},
    };
    for (const Table& t : tables) {
        ListWindow* list = openList(main, t.lapId, t.sheetTable, t.table);
        ASSERT_NE(list, nullptr) << t.table;
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << t.table << ", " << way.what);
            QPointer<RowEditorFrame> editor = newRowBySpace(main, list);
            ASSERT_NE(editor, nullptr);
            OwnBoxes boxes(messages);
            if (way.changed) {
                changeRowEditor(main, editor);
                ASSERT_TRUE(editor->firstButton()->isEnabled());
                if (way.keys.isEmpty())
                    boxes.answerByClick("&Nem");
                else
                    boxes.answerByKeys(way.keys);
            }
            closeRowEditor(main, editor, way.byFrame);
            if (way.spaceAtOnce) {
                // The Space typed right after the answer reaches "Új sor".
                ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000));
                ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = main->findChild<RowEditorFrame*>(list->objectName() + "_seged")); },
                                            5000))
                    << focusedName();
                EXPECT_EQ(boxes.texts.join('|').toStdString(), kEditorQuestion);
                closeAndWait(editor);
                continue;
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull() && activeChildWindow() == list; }, 5000)) << focusedName();
            QTest::qWait(300);
            EXPECT_EQ(boxes.texts.join('|').toStdString(), way.changed ? kEditorQuestion : "");
            EXPECT_TRUE(list->cmdbutton(0)->hasFocus()) << focusedName();
            editor = newRowBySpace(main, list);
            ASSERT_NE(editor, nullptr);
            closeAndWait(editor);
        }
        closeAndWait(list);
    }

    SCOPED_TRACE("a03t20, Igen with a whole row");
    ListWindow* list = openList(main, 3, "sta3kep", "a03t20");
    ASSERT_NE(list, nullptr);
    QPointer<RowEditorFrame> editor = newRowBySpace(main, list);
    ASSERT_NE(editor, nullptr);
    {
        OwnBoxes boxes(messages);
        fillDormitoryEditor(main, editor);
        boxes.answerByKeys({"key", "Return"});
        xKeys({"key", "Escape"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull() && activeChildWindow() == list; }, 5000)) << focusedName();
        QTest::qWait(300);
        EXPECT_EQ(boxes.texts.join('|').toStdString(), kEditorQuestion);
    }
    EXPECT_TRUE(list->hasDataRows());
    EXPECT_TRUE(list->fxgMain->hasFocus()) << focusedName();

    SCOPED_TRACE("a04t02 with a stored row");
    closeAndWait(list);
    ASSERT_TRUE(storeListRows("a04t02", 4, 1));
    list = openList(main, 4, "sta4tag", "a04t02");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->fxgMain->hasFocus()) << focusedName();
    xTabTo(list->cmdbutton(0));
    editor = newRowBySpace(main, list);
    ASSERT_NE(editor, nullptr);
    xKeysHandled({"key", "Escape"}, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull() && activeChildWindow() == list; }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(list->fxgMain->hasFocus()) << focusedName();
}

// a04t02's only row deleted by Tab to "Törlés", Space and "Igen" on a real
// box: the grid and "Törlés" are disabled and the keys are on "Új sor". With
// a row left, a control of the list has them, the grid.
TEST_F(ManagedDisplay, TheDeleteOfAListsLastRowLeavesItsKeysOnNewRow)
{
    ASSERT_NE(main, nullptr);
    for (const int rows : {1, 2}) {
        SCOPED_TRACE(testing::Message() << rows << " stored rows");
        ASSERT_TRUE(ExecuteSql("DELETE FROM a04t02 WHERE l_id = 4 AND s_id > (SELECT FixedRows FROM Forms "
                               "WHERE l_id = 4 AND FormName = 'a04t02')")
                    && ExecuteSql("UPDATE Forms SET \"Rows\" = FixedRows WHERE l_id = 4 AND FormName = 'a04t02'"));
        ASSERT_TRUE(storeListRows("a04t02", 4, rows));
        ListWindow* list = openList(main, 4, "sta4tag", "a04t02");
        ASSERT_NE(list, nullptr);
        xTabTo(list->cmdbutton(1));
        messages.clear();
        messages.answer(MsgResult::Yes);
        answerEachRealBoxBy(messages, "Return");
        xKeysHandled({"key", "space"}, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty() && !QApplication::activeModalWidget(); }, 5000));
        messages.onShow = nullptr;
        QTest::qWait(50);
        EXPECT_EQ(messages.texts().join('|'), QString("Biztos benne, hogy törli a %1. sort ?").arg(list->def.FixedRows + 1));
        EXPECT_EQ(list->hasDataRows(), rows > 1);
        EXPECT_EQ(list->cmdbutton(1)->isEnabled(), rows > 1);
        EXPECT_TRUE((rows > 1 ? static_cast<QWidget*>(list->fxgMain) : list->cmdbutton(0))->hasFocus()) << focusedName();
        closeAndWait(list);
    }
}

// The faculty sheet with the focus in its faculty box; Ctrl+L, and a
// training site inserted under the faculty in the register, which locks the
// box as the sheet comes back: by Ctrl+Tab, by Alt+A and the sheet's digit,
// by Alt+A and a click on its entry, or by the "Ablak" menu clicked open and
// its entry clicked, the head's name is entered with its text selected, and
// a typed "q" replaces it. Without the lock, left from the head's name, each
// way back enters that box the same.
TEST_F(ManagedDisplay, EveryWayBackToASheetIsTheSameEntryAlsoAfterALock)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    auto* windowMenu = main->findChild<QMenu*>("mnuAblakok");
    const std::pair<const char*, std::function<void(ChildWindow*)>> waysBack[] = {
        {"Ctrl+Tab", [](ChildWindow*) { xKeys({"keydown", "ctrl", "key", "Tab", "keyup", "ctrl"}); }},
        {"Alt+A and the digit",
         [&](ChildWindow* sheet) {
             const QString digit = QString::number(windowMenuNumber(main, sheet));
             xKeys({"keydown", "alt", "key", "a", "keyup", "alt"});
             ASSERT_TRUE(QTest::qWaitFor([&] { return windowMenu->isVisible(); }, 5000));
             xKeys({"key", digit});
         }},
        {"Alt+A and a click",
         [&](ChildWindow* sheet) {
             xKeys({"keydown", "alt", "key", "a", "keyup", "alt"});
             clickWindowMenuEntry(main, sheet);
         }},
        {"the menu clicked",
         [&](ChildWindow* sheet) {
             QMenuBar* bar = main->menuBar();
             clickAt(main, bar->mapToGlobal(bar->actionGeometry(windowMenu->menuAction()).center()));
             clickWindowMenuEntry(main, sheet);
         }},
    };
    for (const bool locked : {true, false}) {
        for (const auto& [way, back] : waysBack) {
            SCOPED_TRACE(testing::Message() << way << (locked ? ", the faculty locked meanwhile" : ", no lock"));
            ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
            ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c01 = 'Kiss Anna' WHERE l_id = 2"));
            reg->Load_fxgLajstrom();
            QPointer<SheetWindow> faculty = openSheet(main, 2, "sta2kar");
            ASSERT_NE(faculty, nullptr);
            ChoiceBox* unit = faculty->cbx("a02g01", 0);
            QLineEdit* name = faculty->tbx("a02g02", 0);
            ASSERT_TRUE(unit->isEnabled());
            focusUnitBox(main, unit);
            if (!locked)
                xTabTo(name);
            xKeysHandled({"key", "ctrl+l"}, Qt::Key_L);
            expectBackInFront(main, reg, "Ctrl+L");
            if (locked) {
                reg->InsertSTA("STA3KEP", CurrentInstitutionID, 2, 1);
                ASSERT_TRUE(messages.texts().contains("A lap beszúrása sikerült !")) << messages.texts().join('|').toStdString();
            }
            back(faculty);
            expectBackInFront(main, faculty, way);
            EXPECT_EQ(unit->isEnabled(), !locked);
            ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
            EXPECT_EQ(name->selectedText().toStdString(), "Kiss Anna");
            xKeysHandled({"key", "q"}, Qt::Key_Q);
            EXPECT_EQ(name->text().toStdString(), "q");
            messages.answer(MsgResult::No);
            closeAndWait(faculty);
        }
    }
}

// The training-site sheet, alone or with a03t15 or a03t20 open and
// unchanged under it: "2" typed at the end of the contact person's
// telephone, or the position box entered by Tab with its text selected after
// "x" was typed in the name before it; then the program's exit by Alt+T, K,
// or the sheet's own close by Escape or its frame's close button, refused by
// "Mégse" on the program's own box: the windows under the sheet have closed,
// and the box has the focus with its text, caret and selection as they were:
// the next key follows the "2" or replaces the selection.
TEST_F(ManagedDisplay, ARefusedCloseLeavesTheBoxsCaretAndSelectionAsTheyWere)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql(QString("UPDATE sta3kep SET %1, a03g03c06 = '06(1)234-567' WHERE l_id = 3").arg(kUnitSheets[1].fill)));
    struct Case {
        const char* close;
        const char* under; // the window open under the sheet, or null
        int index; // of the box in a03g03
    };
    const Case cases[] = {
        {"the exit", "a03t15", 5}, {"the exit", "a03t15", 4}, {"the exit", nullptr, 5}, {"the exit", nullptr, 4},
        {"Escape", "a03t15", 5},   {"Escape", "a03t20", 5},   {"Escape", "a03t15", 4}, {"Escape", nullptr, 5},
        {"the frame", "a03t15", 5}, {"the frame", "a03t20", 4}, {"the frame", nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.close << ", a03g03 box " << c.index << ", under it: " << (c.under ? c.under : "none"));
        QPointer<ChildWindow> under;
        if (c.under && c.under == std::string("a03t15"))
            under = openSiteTable();
        else if (c.under)
            under = openList(main, 3, "sta3kep", c.under);
        ASSERT_EQ(under.isNull(), c.under == nullptr);
        QPointer<SheetWindow> sheet = openSheet(main, 3, "sta3kep");
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(activeChildWindow(), sheet);
        QLineEdit* box = sheet->tbx("a03g03", c.index);
        QLineEdit* typedInto = c.index == 5 ? box : sheet->tbx("a03g03", c.index - 1);
        clickOn(main, typedInto);
        ASSERT_TRUE(QTest::qWaitFor([&] { return typedInto->hasFocus(); }, 5000)) << focusedName();
        xKeysHandled({"key", "End", "key", c.index == 5 ? "2" : "x"}, c.index == 5 ? Qt::Key_2 : Qt::Key_X);
        if (box != typedInto)
            xKeysHandled({"key", "Tab"}, Qt::Key_Tab);
        ASSERT_TRUE(box->hasFocus()) << focusedName();
        ASSERT_TRUE(sheet->cmdbutton(0)->isEnabled());
        const BoxState before = stateOf(box);
        ASSERT_EQ(before.selected.empty(), c.index == 5) << testing::PrintToString(before);

        {
            OwnBoxes boxes(messages);
            boxes.answerByKeys({"key", "Escape"});
            askToClose(main, c.close, sheet);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty() && !QApplication::activeModalWidget(); }, 10000))
                << focusedName();
            QTest::qWait(300);
            EXPECT_EQ(boxes.texts.join('|').toStdString(), kHeaderQuestion);
        }
        EXPECT_TRUE(under.isNull());
        EXPECT_TRUE(box->hasFocus()) << focusedName();
        EXPECT_EQ(stateOf(box), before);
        xKeysHandled({"key", c.index == 5 ? "3" : "X"}, c.index == 5 ? Qt::Key_3 : Qt::Key_X);
        EXPECT_EQ(box->text().toStdString(), c.index == 5 ? "06(1)234-56723" : "X");
        messages.answer(MsgResult::No);
        closeAndWait(sheet);
    }
}

// a04t13 and a03t19 with their row editor open and "12" typed at the end of
// a count box of it; the program's exit by Alt+T, K, the list's close by its
// frame's button, or the editor's own by Escape or its frame, refused by
// "Mégse" to every question on the program's own boxes: the editor is in
// front with the box as it was left, its field on the status line, and "3"
// typed next follows the "12".
TEST_F(ManagedDisplay, ARefusedCloseLeavesTheRowEditorsBoxAsItWas)
{
    ASSERT_NE(main, nullptr);
    struct Editor {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
        int box;
    };
    const Editor editors[] = {{5, "sta4tagokl", "a04t13", 0}, {3, "sta3kep", "a03t19", 2}};
    struct Way {
        const char* close;
        bool ofList; // else the close is the editor's, or the program's
        std::vector<BoxAnswer> answers;
        QStringList questions;
    };
    const Way ways[] = {
        {"the exit", false, {kCancelByEscape, kCancelByEscape}, {kEditorQuestion, kListQuestion}},
        {"the frame", true, {kCancelClicked, kCancelByEscape}, {kEditorQuestion, kListQuestion}},
        {"Escape", false, {kCancelByEscape}, {kEditorQuestion}},
        {"the frame", false, {kCancelClicked}, {kEditorQuestion}},
    };
    for (const Editor& e : editors) {
        ListWindow* list = openList(main, e.lapId, e.sheetTable, e.table);
        ASSERT_NE(list, nullptr) << e.table;
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << e.table << ", " << way.close << (way.ofList ? " of the list" : ""));
            QPointer<RowEditorFrame> editor = openRowEditor(main, list);
            ASSERT_NE(editor, nullptr);
            placeBelowCaptionOf(editor, list);
            QLineEdit* box = editor->tbxAdatok(e.box);
            clickOn(main, box);
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
            xKeysHandled({"key", "End", "type", "12"}, Qt::Key_2);
            const BoxState before = stateOf(box);
            ASSERT_EQ(before, (BoxState{"12", 2, ""}));
            const QString field = main->statusPanel(1)->text();
            ASSERT_TRUE(field.startsWith("Mező")) << field.toStdString();

            ChildWindow* closed = way.ofList ? static_cast<ChildWindow*>(list) : editor.data();
            const QStringList asked = refuseClose(main, messages, way.close, closed, way.answers, box);
            EXPECT_EQ(asked.join('|').toStdString(), way.questions.join('|').toStdString());
            EXPECT_EQ(activeChildWindow(), editor);
            EXPECT_EQ(stateOf(box), before);
            xKeysHandled({"key", "3"}, Qt::Key_3);
            EXPECT_EQ(box->text().toStdString(), "123");
            EXPECT_EQ(main->statusPanel(1)->text().toStdString(), field.toStdString());
            messages.clear();
            messages.answer(MsgResult::No);
            closeAndWait(editor);
        }
        closeAndWait(list);
    }
}

// The training-site sheet with a03t15 open under it and a cell of the table
// changed to "5", then back in the sheet the caret put in the middle of the
// street box; the sheet's Escape or its frame's close, refused by "Mégse" at
// the table's question and at the sheet's question about its table, or by
// "Igen" there and "Mégse" at the table's question asked again; the program's
// exit the same; and the sheet alone, "x" typed at the caret, refused at its
// own question: the sheet is in front, the street box has the focus with the
// caret where it was and its field on the status line, "8" typed next goes
// there, and the table keeps its "5".
TEST_F(ManagedDisplay, ARefusedCloseOfASheetLeavesTheCaretInTheBoxAsItWas)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql(QString("UPDATE sta3kep SET %1 WHERE l_id = 3").arg(kUnitSheets[1].fill)));
    struct Case {
        const char* close;
        const char* refusedAt;
        bool tableChanged; // else no window is open under the sheet
        std::vector<BoxAnswer> answers;
        QStringList questions;
    };
    const QStringList atTheSheets = {kTableQuestion, kTablesLeftQuestion};
    const QStringList atTheTables = {kTableQuestion, kTablesLeftQuestion, kTableQuestion};
    const Case cases[] = {
        {"Escape", "the sheet's", true, {kCancelByEscape, kCancelByEscape}, atTheSheets},
        {"the frame", "the sheet's", true, {kCancelClicked, kCancelByEscape}, atTheSheets},
        {"Escape", "the table's", true, {kCancelByEscape, kYesByKey, kCancelByEscape}, atTheTables},
        {"the frame", "the table's", true, {kCancelByEscape, kYesClicked, kCancelClicked}, atTheTables},
        {"the exit", "the sheet's", true, {kCancelByEscape, kCancelByEscape}, atTheSheets},
        {"Escape", "the sheet's own", false, {kCancelByEscape}, {kHeaderQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.close << ", refused at " << c.refusedAt << " question");
        QPointer<TableWindow> table;
        QPointer<QLineEdit> cell; // the table's first cell that takes input
        QPointer<SheetWindow> sheet;
        if (c.tableChanged) {
            table = openSiteTable();
            ASSERT_NE(table, nullptr);
            cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(cell && table->isAncestorOf(cell)) << focusedName();
            xKeysHandled({"key", "5"}, Qt::Key_5);
            ASSERT_EQ(cell->text().toStdString(), "5");
            ASSERT_TRUE(table->firstButton()->isEnabled());
            sheet = main->findChild<SheetWindow*>("f_sta3kep");
            clickTitleBar(main, sheet->subWindow(), QStyle::SC_TitleBarLabel);
            ASSERT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == sheet; }, 5000));
        } else {
            sheet = openSheet(main, 3, "sta3kep");
        }
        ASSERT_NE(sheet, nullptr);
        QLineEdit* street = sheet->tbx("a03g02", 4);
        clickOn(main, street);
        ASSERT_TRUE(QTest::qWaitFor([&] { return street->hasFocus(); }, 5000)) << focusedName();
        const QStringList typed = c.tableChanged ? QStringList() : QStringList{"key", "x"};
        xKeysHandled(QStringList{"key", "End", "key", "Left", "key", "Left", "key", "Left"} + typed,
                     c.tableChanged ? Qt::Key_Left : Qt::Key_X);
        const BoxState before = stateOf(street);
        ASSERT_EQ(before, (BoxState{c.tableChanged ? "Egyetem tér" : "Egyetem xtér", c.tableChanged ? 8 : 9, ""}));
        const QString field = main->statusPanel(1)->text();
        ASSERT_TRUE(field.startsWith("Mező")) << field.toStdString();

        const QStringList asked = refuseClose(main, messages, c.close, sheet, c.answers, street);
        EXPECT_EQ(asked.join('|').toStdString(), c.questions.join('|').toStdString());
        EXPECT_EQ(activeChildWindow(), sheet);
        EXPECT_EQ(stateOf(street), before);
        xKeysHandled({"key", "8"}, Qt::Key_8);
        EXPECT_EQ(street->text().toStdString(), c.tableChanged ? "Egyetem 8tér" : "Egyetem x8tér");
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), field.toStdString());
        EXPECT_EQ(table.isNull(), !c.tableChanged);
        if (cell) {
            EXPECT_EQ(cell->text().toStdString(), "5");
        }
        messages.clear();
        messages.answer(MsgResult::No);
        messages.answer(MsgResult::No);
        closeAndWait(sheet);
        messages.clear();
    }
}

// Alt held through a dead key and its letter, on the US international and
// the Hungarian layout, and through a compose sequence: nothing typed into
// the head's name, "Mentés" as it was. Without Alt the composed character
// is typed, and AltGr+V types "@".
TEST_F(ManagedDisplay, AltHeldThroughACompositionTypesNothing)
{
    ASSERT_NE(main, nullptr);
    UsLayoutAtEnd usLayoutAtEnd;
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = clickIntoHeadName(main, faculty);
    ASSERT_NE(name, nullptr);

    struct Case {
        const char* what;
        QStringList layout;
        QStringList composing; // the keys that compose the character
        Qt::Key last; // the last key released among them
        const char* composed;
    };
    const Case cases[] = {
        {"dead acute, e", {"us", "-variant", "intl"}, {"key", "dead_acute", "key", "e"}, Qt::Key_E, "é"},
        {"dead grave, a", {"us", "-variant", "intl"}, {"key", "dead_grave", "key", "a"}, Qt::Key_A, "à"},
        {"AltGr+9, a", {"hu"}, {"keydown", "ISO_Level3_Shift", "key", "9", "keyup", "ISO_Level3_Shift", "key", "a"}, Qt::Key_A, "á"},
        {"Compose, ', e", {"us", "-option", "compose:menu"}, {"key", "Multi_key", "key", "apostrophe", "key", "e"}, Qt::Key_E, "é"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useKeyboardLayout({"-option", ""});
        useKeyboardLayout(c.layout);
        expectKeysChangeNothing(name, [name] { return name->text(); }, faculty->cmdbutton(0), [&] {
            xKeysHandled(QStringList{"keydown", "alt"} + c.composing + QStringList{"keyup", "alt"}, Qt::Key_Alt);
        });
        const QString before = name->text();
        xKeysHandled(QStringList{"key", "End"} + c.composing, c.last);
        EXPECT_EQ(name->text().toStdString(), (before + QString::fromUtf8(c.composed)).toStdString());
    }
    useKeyboardLayout({"-option", ""});
    useKeyboardLayout({"hu"});
    const QString before = name->text();
    xKeysHandled({"keydown", "ISO_Level3_Shift", "key", "v", "keyup", "ISO_Level3_Shift"}, Qt::Key_AltGr);
    EXPECT_EQ(name->text().toStdString(), (before + "@").toStdString());
}

// Keys typed while the program is busy for a second wait in its queue; on
// the US international layout "a", the dead acute, "e", "b" still read
// "aéb", Alt held through the dead key and its letter types nothing between
// "a" and "b", and "abc" stays "abc".
TEST_F(ManagedDisplay, WhatIsTypedKeepsItsOrderWhileTheProgramIsBusy)
{
    ASSERT_NE(main, nullptr);
    UsLayoutAtEnd usLayoutAtEnd;
    useKeyboardLayout({"us", "-variant", "intl"});
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = clickIntoHeadName(main, faculty);
    ASSERT_NE(name, nullptr);
    struct Case {
        QStringList keys;
        const char* typed;
    };
    const Case cases[] = {
        {{"key", "a", "key", "dead_acute", "key", "e", "key", "b"}, "aéb"},
        {{"key", "a", "keydown", "alt", "key", "dead_acute", "key", "e", "keyup", "alt", "key", "b"}, "ab"},
        {{"key", "a", "key", "b", "key", "c"}, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        xKeysHandled({"key", "End", "key", "shift+Home", "key", "BackSpace"}, Qt::Key_Backspace);
        ASSERT_TRUE(name->text().isEmpty()) << name->text().toStdString() << " " << focusedName();
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), c.keys);
        ASSERT_TRUE(xdotool.waitForStarted(5000));
        QThread::msleep(1000); // busy: the keys wait in the queue
        ASSERT_TRUE(xdotool.waitForFinished(10000));
        xKeysHandled({"key", "shift"}, Qt::Key_Shift);
        EXPECT_EQ(name->text().toStdString(), c.typed);
    }
}

// The four sheets changed in a header box ("x" typed at the end of a text
// box, the division chosen anew), then Tab to "Mentés", Space, and the
// program's own boxes answered by keys or clicks: the box the focus is back
// in has its field on the status line, as a Tab into it shows, and still a
// second later.
TEST_F(ManagedDisplay, AfterASaveTheStatusLineNamesTheFocusedBox)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* typedInto; // the text box "x" is typed into; null: the division is chosen
        QStringList yes; // "Igen" by these keys; empty: clicked
        QStringList ok; // the message's OK by these keys; empty: clicked
    };
    const Case cases[] = {
        {1, "sta1int", "a01g02", {"key", "shift+Tab", "key", "Return"}, {"key", "Return"}},
        {2, "sta2kar", "a02g02", {"keydown", "alt", "key", "i", "keyup", "alt"}, {"key", "space"}},
        {3, "sta3kep", "a03g03", {"key", "i"}, {}},
        {4, "sta4tag", nullptr, {}, {"key", "space"}},
    };
    ASSERT_TRUE(storePosition(kHeads[0], QString::fromUtf8(kHeads[0].firstEntry)));
    ASSERT_TRUE(storePosition(kHeads[1], QString::fromUtf8(kHeads[1].firstEntry)));
    ASSERT_TRUE(ExecuteSql(QString("UPDATE sta3kep SET %1 WHERE l_id = 3").arg(kUnitSheets[1].fill)));
    ASSERT_TRUE(freeUnitSheet(kUnitSheets[0]));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheetTable);
        SheetWindow* sheet = openSheet(main, c.lapId, c.sheetTable);
        ASSERT_NE(sheet, nullptr);
        if (c.typedInto) {
            QLineEdit* box = sheet->tbx(c.typedInto, 0);
            clickOn(main, box);
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
            xKeysHandled({"key", "End", "key", "x"}, Qt::Key_X);
        } else {
            ChoiceBox* unit = sheet->cbx("a04g02", 0);
            focusUnitBox(main, unit);
            xKeys({"keydown", "alt", "key", "Down", "keyup", "alt"});
            ASSERT_TRUE(QTest::qWaitFor([&] { return unit->view()->isVisible(); }, 5000));
            xKeysHandled({"key", unit->currentIndex() + 1 < unit->count() ? "Down" : "Up", "key", "Return"}, Qt::Key_Return);
            closeOpenList();
            xTabTo(unit); // Enter took the choice and moved on
        }
        QPushButton* save = sheet->cmdbutton(0);
        ASSERT_TRUE(save->isEnabled());
        // The status line as the Tab into the last box before "Mentés" shows it.
        QString shownByTab;
        QWidget* lastBox = nullptr;
        for (int tabs = 0; tabs < 40 && !save->hasFocus(); ++tabs) {
            lastBox = QApplication::focusWidget();
            shownByTab = main->statusPanel(1)->text();
            xKeysHandled({"key", "Tab"}, Qt::Key_Tab);
        }
        ASSERT_TRUE(save->hasFocus()) << focusedName();
        ASSERT_TRUE(shownByTab.startsWith("Mező : ")) << shownByTab.toStdString();

        {
            OwnBoxes boxes(messages);
            if (c.yes.isEmpty())
                boxes.answerByClick("&Igen");
            else
                boxes.answerByKeys(c.yes);
            if (c.ok.isEmpty())
                boxes.answerByClick("OK");
            else
                boxes.answerByKeys(c.ok);
            xKeys({"key", "space"});
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2 && !QApplication::activeModalWidget(); }, 10000))
                << boxes.texts.join('|').toStdString();
            QTest::qWait(100);
            EXPECT_EQ(boxes.texts.value(1).toStdString(), "Az adatlap mentése sikerült !");
        }
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), lastBox) << focusedName();
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), shownByTab.toStdString());
        QTest::qWait(1000);
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), shownByTab.toStdString()) << "a second later";
        closeAndWait(sheet);
    }
}
