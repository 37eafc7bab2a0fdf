// What a clerk pastes from a spreadsheet or a mail, by the real paste keys,
// is what typing it would give: one line in a one-line box, a list's name
// matched as typed, and a value a box refuses refused with a word.
#include "acceptance/managed_display.h"
#include "platform/database.h"
#include "support/keyboard.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

void pasteWith(Qt::Key key, const QString& text)
{
    QApplication::clipboard()->setText(text);
    press(key, QString(), key == Qt::Key_V ? Qt::ControlModifier : Qt::ShiftModifier);
}

// The box's text selected by keys, as a clerk replaces it.
void selectTheText()
{
    press(Qt::Key_Home);
    press(Qt::Key_End, QString(), Qt::ShiftModifier);
}

QString stored(const HeadOfSheet& head, int column)
{
    return sql::scalar(QString("SELECT %1c0%2 FROM %3 WHERE l_id = %4").arg(head.group).arg(column).arg(head.sheetTable).arg(head.lapId))
        .toString();
}

} // namespace

// A spreadsheet row's cells or a cell with its line end pasted over a head's
// name and telephone: the box shows one line, its leave trims it, and the
// save stores what it shows.
TEST_F(ManagedDisplay, APastedTabOrLineBreakIsABlankInAOneLineBox)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        const char* name;
        const char* phone;
        Qt::Key key;
    };
    const Case cases[] = {
        {" Kiss\tAnna ", "06(1)\t411-2000\n", Qt::Key_V},
        {"Kiss\nAnna", "06(1) 411\r\n2000", Qt::Key_Insert},
        {"Kiss\r\nAnna\r\n", "06(1)411-2000\r\n", Qt::Key_V},
    };
    const char* phones[] = {"06(1) 411-2000", "06(1) 411 2000", "06(1)411-2000"};
    for (const HeadOfSheet& head : kHeads)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(testing::Message() << head.sheetTable << ", " << c.name);
            ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.completed)));
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
            ASSERT_NE(sheet, nullptr);
            QLineEdit* name = sheet->tbx(head.group, 0);
            QLineEdit* phone = sheet->tbx(head.group, 2);
            clickOn(main, name);
            ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
            selectTheText();
            pasteWith(c.key, QString::fromUtf8(c.name));
            EXPECT_EQ(name->text().trimmed(), "Kiss Anna");
            clickOn(main, phone);
            ASSERT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
            EXPECT_EQ(name->text(), "Kiss Anna");
            selectTheText();
            pasteWith(c.key, QString::fromUtf8(c.phone));
            EXPECT_EQ(phone->text(), phones[i]);
            closeAnswering(main, messages, sheet, MsgResult::Yes);
            EXPECT_EQ(stored(head, 1), "Kiss Anna");
            EXPECT_EQ(stored(head, 3), phones[i]);
        }
}

// The head's position not yet given: the list the focus opened takes a
// paste by either key, matched as typed text, and Enter or Tab chooses it.
TEST_F(ManagedDisplay, APasteReachesThePositionBoxWithItsListOpen)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads)
        for (const Qt::Key key : {Qt::Key_V, Qt::Key_Insert}) {
            const Qt::Key choose = key == Qt::Key_V ? Qt::Key_Return : Qt::Key_Tab;
            SCOPED_TRACE(testing::Message() << head.sheetTable << ", key " << key);
            ASSERT_TRUE(storePosition(head, QString()));
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* position = tabIntoPosition(main, sheet, head);
            ASSERT_TRUE(position->view()->isVisible());
            pasteWith(key, QString::fromUtf8(head.completed) + "\r\n");
            EXPECT_TRUE(position->view()->isVisible());
            EXPECT_EQ(position->currentText().toStdString(), head.completed);
            EXPECT_EQ(position->view()->currentIndex().row(), position->findText(QString::fromUtf8(head.completed)));
            press(choose);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
            EXPECT_EQ(position->currentText().toStdString(), head.completed);
            EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
            closeAnswering(main, messages, sheet, MsgResult::Yes);
            EXPECT_EQ(storedPosition(head).toString().toStdString(), head.completed);
        }
}

// A figure pasted with blanks and a line end around it is taken as typed;
// one with letters in it, a single letter, or a column of figures, is
// refused with a word and the cell or box keeps what it had, the focus
// staying. The cells start empty, and once left their row's sum follows the
// figure; the postcode's text is selected by keys before each paste (Home
// and End move between a table's cells).
TEST_F(ManagedDisplay, APastedValueIsTakenWholeOrRefusedWithAWord)
{
    ASSERT_NE(main, nullptr);
    const char* const pastes[] = {" 12\r\n", "12abc", "1\n2\n3\n", "x"};
    const auto pasteEach = [&](QLineEdit* box, bool selectFirst) {
        for (const char* pasted : pastes) {
            SCOPED_TRACE(testing::Message() << box->objectName().toStdString() << ", " << pasted);
            if (selectFirst)
                selectTheText();
            messages.clear();
            pasteWith(Qt::Key_V, QString::fromUtf8(pasted));
            if (pasted == pastes[0]) {
                EXPECT_EQ(box->text(), "12");
                QTest::qWait(20);
                EXPECT_TRUE(messages.texts().isEmpty());
                continue;
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty(); }, 5000));
            EXPECT_TRUE(messages.texts().value(0).startsWith(
                "A beillesztett szöveg nem megfelelő érték, a mező nem változott !"));
            EXPECT_EQ(box->text(), "12");
            EXPECT_TRUE(box->hasFocus()) << focusedName();
        }
    };
    // A table's first editable cell, by its row and its column counted from
    // 0, and the column of the cell that sums its row.
    struct SummedCell {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
        int row;
        int column;
        int sumColumn;
    };
    for (const SummedCell& c : {SummedCell{3, "sta3kep", "a03t15", 1, 0, 12}, SummedCell{4, "sta4tag", "a04t12", 3, 1, 0}}) {
        SCOPED_TRACE(c.table);
        auto* table = openTable<TableWindow>(c.lapId, c.sheetTable, c.table);
        ASSERT_NE(table, nullptr);
        QLineEdit* cell = table->cell(c.row, c.column);
        ASSERT_EQ(cell->text(), QString());
        clickOn(main, cell);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000)) << focusedName();
        pasteEach(cell, false);
        press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cell->hasFocus(); }, 5000)) << focusedName();
        EXPECT_EQ(table->cell(c.row, c.sumColumn)->text().toStdString(), "12");
        messages.answer(MsgResult::No);
        table->closeWindow();
    }
    SheetWindow* site = main->findChild<SheetWindow*>("f_sta3kep");
    ASSERT_NE(site, nullptr);
    QLineEdit* postcode = site->tbx("a03g02", 2);
    chooseFromWindowMenu(main, site);
    clickOn(main, postcode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return postcode->hasFocus(); }, 5000)) << focusedName();
    pasteEach(postcode, true);
}

// A row editor's name box: a pasted row of cells is one line, and its limit
// of 100 characters keeps an emoji at its end whole or leaves it out whole.
TEST_F(ManagedDisplay, ARowEditorsNameBoxTakesAPasteAsOneLineCutAtAWholeCharacter)
{
    ASSERT_NE(main, nullptr);
    auto* list = openTable<ListWindow>(3, "sta3kep", "a03t19");
    ASSERT_NE(list, nullptr);
    RowEditorFrame* editor = openRowEditor(main, list);
    ASSERT_NE(editor, nullptr);
    QLineEdit* name = editor->tbxAdatok(0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString pasted;
        QString shown;
    };
    const Case cases[] = {
        {"Kiss Anna\tKollégium\r\n", "Kiss Anna Kollégium"},
        {QString(99, 'a') + emoji, QString(99, 'a') + emoji},
        {QString(100, 'a') + emoji, QString(100, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.left(20).toStdString());
        selectTheText();
        pasteWith(Qt::Key_Insert, c.pasted);
        EXPECT_EQ(name->text().toStdString(), c.shown.toStdString());
    }
}

// The site's and the faculty's name pasted with a spreadsheet cell's line
// end over the box's text: the entry is matched as the typed name is, and
// Enter chooses it, the header showing it.
TEST_F(ManagedDisplay, APastedUnitNameChoosesItsEntryByEnter)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[0], "elnök") && storePosition(kHeads[1], "dékán"));
    for (const UnitSheet& s : {kUnitSheets[1], kUnitSheets[2]}) {
        SCOPED_TRACE(s.sheetTable);
        ASSERT_TRUE(freeUnitSheet(s));
        QPointer<SheetWindow> sheet = openSheet(main, s.lapId, s.sheetTable);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* unit = sheet->cbx(s.group, 0);
        focusUnitBox(main, unit);
        int row = 0;
        while (row < unit->count() && idOf(unit, sheet->unitIdColumn(), row) == storedUnitId(s))
            ++row;
        ASSERT_LT(row, unit->count());
        pasteWith(Qt::Key_V, unit->itemText(row) + "\r\n");
        EXPECT_EQ(unit->currentText(), unit->itemText(row));
        EXPECT_EQ(unit->listIndex(), row);
        press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->hasFocus(); }, 5000)) << focusedName();
        expectOneUnit(sheet, s, idOf(unit, sheet->unitIdColumn(), row));
        closeAnswering(main, messages, sheet, MsgResult::No);
    }
}
