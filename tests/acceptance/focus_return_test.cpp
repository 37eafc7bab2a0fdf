// Another window in front and back is no leave and no entry of the control
// typed in: what was typed stays as typed, and the next key continues it.
#include "acceptance/managed_display.h"
#include "editors/row_editor_frame.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>

#include <functional>

namespace {

// The ways the activation goes to another top-level window and comes back.
const char* const kWaysAway[] = {"another program", "a message box"};

// Another program's window in front with the focus, then closed; or a real
// modal message box of the program, answered.
void awayAndBack(MainWindow* main, ScriptedMessages& messages, const std::string& way)
{
    if (way == kWaysAway[0]) {
        QWidget other;
        other.setWindowTitle("Jegyzettömb");
        auto* edit = new QLineEdit(&other);
        other.resize(300, 80);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000)) << way;
        other.close();
    } else {
        showEachAsModalBox(messages);
        MsgBox(QStringLiteral("Figyelem"));
        messages.onShow = nullptr;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000)) << way;
    QTest::qWait(50);
}

// A box typed into, another window in front and back, and typed into once
// more: the box keeps the focus, its text untouched and nothing selected,
// and the keys continue it; boxes that derive from it are unchanged while
// the focus is away.
void expectTypingContinues(MainWindow* main, ScriptedMessages& messages, QLineEdit* box, const QString& first,
                           const QString& second, const std::function<QStringList()>& derived = {})
{
    for (const char* way : kWaysAway) {
        SCOPED_TRACE(way);
        clickOn(main, box);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
        box->selectAll();
        press(Qt::Key_Delete);
        type(first);
        const QStringList before = derived ? derived() : QStringList();
        awayAndBack(main, messages, way);
        EXPECT_TRUE(box->hasFocus()) << focusedName();
        EXPECT_EQ(box->text().toStdString(), first.toStdString());
        EXPECT_EQ(box->selectedText().toStdString(), "");
        if (derived) {
            EXPECT_EQ(derived().join('|').toStdString(), before.join('|').toStdString());
        }
        type(second);
        EXPECT_EQ(box->text().toStdString(), (first + second).toStdString());
    }
}

SheetWindow* openSheet(MainWindow* main, int32_t lapId, const QString& sheetTable)
{
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(lapId, sheetTable, lapId - 1);
    auto* sheet = main->findChild<SheetWindow*>("f_" + sheetTable);
    return sheet && QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
}

TEST_F(ManagedDisplay, HeaderBoxesKeepWhatWasTypedWhileAway)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c02 = 'dékán', a02g02c03 = '1234', a02g02c04 = 'Kovács Ede', "
                           "a02g02c05 = 'előadó', a02g02c06 = '5678' WHERE l_id = 2"));
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* group;
        int index;
    };
    for (const Case& c : {Case{1, "sta1int", "a01g02", 0}, Case{3, "sta3kep", "a03g02", 3}, Case{2, "sta2kar", "a02g02", 0}}) {
        SCOPED_TRACE(c.sheetTable);
        SheetWindow* sheet = openSheet(main, c.lapId, c.sheetTable);
        ASSERT_NE(sheet, nullptr);
        placeBesideRegister(main, sheet);
        expectTypingContinues(main, messages, sheet->tbx(c.group, c.index), "Kiss ", "Ede");
    }
    auto* faculty = main->findChild<SheetWindow*>("f_sta2kar");
    messages.clear();
    clickOn(main, faculty->cmdbutton(0));
    EXPECT_TRUE(messages.texts().contains("Az adatlap mentése sikerült !")) << messages.texts().join('|').toStdString();
    EXPECT_EQ(sql::scalar("SELECT a02g02c01 FROM sta2kar WHERE l_id = 2").toString(), "Kiss Ede");
}

// A row editor opened by the list's "Új sor".
RowEditorFrame* openRowEditor(MainWindow* main, ListWindow* list)
{
    clickOn(main, list->cmdbutton(0));
    RowEditorFrame* editor = nullptr;
    const QString name = list->objectName() + "_seged";
    EXPECT_TRUE(QTest::qWaitFor([&] { return (editor = main->findChild<RowEditorFrame*>(name)) != nullptr; }, 5000));
    return editor && QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
}

QStringList boxTexts(const RowEditorFrame* editor)
{
    QStringList texts;
    for (const auto& [index, box] : editor->tbxAdatok.elements())
        texts << box->text();
    return texts;
}

TEST_F(ManagedDisplay, RowEditorBoxesAndCellsKeepWhatWasTypedWhileAway)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
        int box;
    };
    for (const Case& c : {Case{4, "sta4tag", "a04t01", 0}, Case{5, "sta4tagokl", "a04t13", 0}, Case{3, "sta3kep", "a03t19", 2}}) {
        SCOPED_TRACE(c.table);
        auto* list = openTable<ListWindow>(c.lapId, c.sheetTable, c.table);
        ASSERT_NE(list, nullptr);
        RowEditorFrame* editor = openRowEditor(main, list);
        ASSERT_NE(editor, nullptr);
        expectTypingContinues(main, messages, editor->tbxAdatok(c.box), "1", "2", [editor] { return boxTexts(editor); });
    }
    auto* table = openTable<TableWindow>(3, "sta3kep", "a03t15");
    ASSERT_NE(table, nullptr);
    expectTypingContinues(main, messages, table->cell(1, 1), "12", "3");
}

} // namespace
