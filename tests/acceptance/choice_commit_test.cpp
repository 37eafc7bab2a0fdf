// What the user takes from a choice box is what the window keeps and stores:
// an entry taken from the open list is a choice however it was highlighted,
// a position typed freely is a change of the sheet, and a unit box left
// without a commit shows the unit its header and its save hold.
#include "acceptance/managed_display.h"
#include "core/unit_id.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "support/keyboard.h"

#include <QLineEdit>

namespace {

bool storePosition(const HeadOfSheet& head, const QString& position)
{
    return ExecuteSql(QString("UPDATE %1 SET %2, %3c02 = ? WHERE l_id = %4").arg(head.sheetTable, head.fill, head.group).arg(head.lapId),
                      {position.isEmpty() ? QVariant() : QVariant(position)});
}

// The position box clicked into: with nothing chosen its list opens.
ChoiceBox* clickIntoPosition(MainWindow* main, SheetWindow* sheet, const HeadOfSheet& head)
{
    ChoiceBox* position = sheet->cbx(head.group, 1);
    clickOn(main, position->lineEdit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return position->hasFocus() || position->view()->isVisible(); }, 5000))
        << focusedName();
    return position;
}

void clickEntry(ChoiceBox* box, int row)
{
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    const QRect entry = list->visualRect(list->model()->index(row, box->modelColumn()));
    clickAt(list->window(), list->viewport()->mapToGlobal(entry.center()));
}

// Escape on the sheet: its close asks, and `answer` is given through a real
// box answered by its key; the sheet closes.
void closeAnswering(MainWindow* main, ScriptedMessages& messages, QPointer<SheetWindow> sheet, MsgResult answer)
{
    messages.clear();
    messages.answer(answer);
    {
        SlowDesktop slow(messages, main);
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
    }
    EXPECT_EQ(messages.texts().value(0).toStdString(), "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?");
    if (answer == MsgResult::Yes) {
        EXPECT_EQ(messages.texts().value(1).toStdString(), "Az adatlap mentése sikerült !");
    }
}

// The list the focus opened over an empty position, "q" typed into it: its
// close by Escape sets the flag, so one Tab goes on to the head's telephone.
// A click on an entry after the typing, or a prefix the box completes and
// Tab, is a choice: "Mentés" enabled, the focus on the telephone, and the
// save at the close stores it.
TEST_F(ManagedDisplay, AnEntryTakenFromTheOpenListIsAChoiceHoweverItWasHighlighted)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        SCOPED_TRACE(head.sheetTable);
        const QString table = head.sheetTable;
        for (const char* way : {"Escape", "a click", "a prefix and Tab"}) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(storePosition(head, QString()));
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, table);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* position = clickIntoPosition(main, sheet, head);
            ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
            QLineEdit* phone = sheet->tbx(head.group, 2);
            QString expected;
            if (std::string(way) == "Escape") {
                type("q");
                press(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
                press(Qt::Key_Tab);
                EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
                closeAnswering(main, messages, sheet, MsgResult::No);
                continue;
            }
            if (std::string(way) == "a click") {
                type("q");
                clickEntry(position, position->findText(head.clicked));
                expected = head.clicked;
            } else {
                type(QString::fromUtf8(head.prefix));
                ASSERT_EQ(position->currentText().toStdString(), head.completed);
                press(Qt::Key_Tab);
                expected = QString::fromUtf8(head.completed);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
            EXPECT_EQ(position->currentText(), expected);
            EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
            closeAnswering(main, messages, sheet, MsgResult::Yes);
            EXPECT_EQ(storedPosition(head).toString(), expected);
        }
    }
}

// "  Kovacs titkar  " typed over the stored position: "Mentés" is enabled
// and "Nyomtatás" disabled at once, and the close asks, whether it comes
// straight away or after the refused Tab and the Tab that trims it; "Igen"
// stores the text trimmed, "Nem" keeps the stored position.
TEST_F(ManagedDisplay, APositionTypedFreelyIsAChangeOfTheSheet)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        for (const bool tabbedFirst : {false, true}) {
            for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
                SCOPED_TRACE(std::string(head.sheetTable) + (tabbedFirst ? ", Tab, Tab" : "") +
                             (answer == MsgResult::Yes ? ", Igen" : ", Nem"));
                ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.completed)));
                QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
                ASSERT_NE(sheet, nullptr);
                ChoiceBox* position = clickIntoPosition(main, sheet, head);
                ASSERT_FALSE(position->view()->isVisible());
                position->lineEdit()->selectAll();
                type("  Kovacs titkar  ");
                EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
                EXPECT_FALSE(sheet->cmdbutton(2)->isEnabled());
                if (tabbedFirst) {
                    press(Qt::Key_Tab);
                    EXPECT_TRUE(position->hasFocus()) << focusedName();
                    press(Qt::Key_Tab);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !position->hasFocus(); }, 5000));
                    EXPECT_EQ(position->currentText().toStdString(), "Kovacs titkar");
                }
                closeAnswering(main, messages, sheet, answer);
                EXPECT_EQ(storedPosition(head).toString().toStdString(), answer == MsgResult::Yes ? "Kovacs titkar" : head.completed);
            }
        }
    }
}

// The first Down in the list the focus opened over an empty position: the
// highlighted entry is drawn to the list's right edge, past its last column.
TEST_F(ManagedDisplay, TheHighlightedEntryReachesTheOpenListsRightEdge)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[1], QString()));
    SheetWindow* sheet = openSheet(main, kHeads[1].lapId, kHeads[1].sheetTable);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = clickIntoPosition(main, sheet, kHeads[1]);
    QAbstractItemView* list = position->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    press(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 0);
    QTest::qWait(50);
    const QImage shown = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(list->currentIndex());
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&](int x) {
        const QColor at = shown.pixelColor(x, row.center().y());
        return std::abs(at.red() - highlight.red()) + std::abs(at.green() - highlight.green()) + std::abs(at.blue() - highlight.blue()) < 12;
    };
    for (const int x : {row.left() + 1, shown.width() / 2, shown.width() - 2})
        EXPECT_TRUE(highlighted(x)) << "x " << x << " of " << shown.width() << ": " << shown.pixelColor(x, row.center().y()).name().toStdString();
}

} // namespace

namespace {

// A unit box with the rest of its sheet's header complete: the column of
// its list and of its sheet row that hold the unit's id, the box that shows
// the id, and a box of the header typed into to change the sheet.
struct UnitSheet {
    int32_t lapId;
    const char* sheetTable;
    const char* group;
    const char* idColumn;
    const char* fill;
    const char* typedInto; // null: the sheet has no text box of its own
    int32_t belowFirst; // the first sheet below it, all deleted before
};
const UnitSheet kUnitSheets[] = {
    {4, "sta4tag", "a04g02", "a04g02c01", nullptr, nullptr, 5},
    {3, "sta3kep", "a03g02", "a03g02c01",
     "a03g02c02 = '9026', a03g02c03 = 'Győr', a03g02c04 = 'Egyetem tér', a03g02c05 = '1', a03g02c06 = '06(96)503-400', "
     "a03g03c01 = 'Kiss Anna', a03g03c02 = 'igazgató', a03g03c03 = '06(96)503-401', a03g03c04 = 'Tóth Ede', "
     "a03g03c05 = 'előadó', a03g03c06 = '06(96)503-402'",
     "a03g03", 4},
    {2, "sta2kar", "a02g01", "a02g01c01", nullptr, "a02g02", 3},
    {1, "sta1int", "a01g01", "int_id", nullptr, "a01g02", 2},
};

const char* const kSheetTypes[] = {"", "STA1INT", "STA2KAR", "STA3KEP", "STA4TAG", "STA4TAGokl"};

int32_t idOf(const ChoiceBox* box, int column, int row = -1) { return int32_t(box->column(column, row).toLongLong()); }

// The shortest text that only one entry of the list begins with, an entry
// other than the one shown.
QString prefixOfAnotherEntry(const ChoiceBox* box)
{
    const auto matches = [box](const QString& prefix) {
        int count = 0;
        for (int row = 0; row < box->count(); ++row)
            count += box->itemText(row).startsWith(prefix, Qt::CaseInsensitive) ? 1 : 0;
        return count;
    };
    for (int row = 0; row < box->count(); ++row) {
        const QString text = box->itemText(row);
        for (int length = 1; row != box->currentIndex() && length <= text.size(); ++length)
            if (matches(text.left(length)) == 1)
                return text.left(length);
    }
    ADD_FAILURE() << "no other entry";
    return QString();
}

// The unit box has the focus, its list closed, and what is typed replaces its text.
void focusUnitBox(MainWindow* main, ChoiceBox* unit)
{
    clickOn(main, unit->lineEdit() ? static_cast<QWidget*>(unit->lineEdit()) : unit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit->hasFocus() || unit->view()->isVisible(); }, 5000)) << focusedName();
    if (unit->view()->isVisible())
        press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible() && unit->hasFocus(); }, 5000)) << focusedName();
    if (unit->lineEdit())
        unit->lineEdit()->selectAll();
}

// The box, the id beside it and what the window acts on name one unit.
void expectOneUnit(SheetWindow* sheet, const UnitSheet& s, int32_t id)
{
    const ChoiceBox* unit = sheet->cbx(s.group, 0);
    EXPECT_EQ(idOf(unit, sheet->unitIdColumn()), id) << unit->currentText().toStdString();
    if (s.lapId != 4) {
        EXPECT_EQ(sheet->tbx(s.group, 0)->text(), formatUnitId(id));
    }
}

// Each sheet freed of the sheets below it, so its unit can change. A
// prefix typed with the list closed browses to another unit, and the box
// left by Tab, Tab shows the stored unit again: the header keeps it and the
// save stores it. With the list open, the prefix and Tab commit the unit
// it reached; the prefix and Escape, then Tab, leave at once with the
// stored unit shown.
TEST_F(ManagedDisplay, AUnitBoxLeftWithoutACommitShowsTheUnitItsHeaderHolds)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[0], "elnök") && storePosition(kHeads[1], "dékán"));
    for (const UnitSheet& s : kUnitSheets) {
        SCOPED_TRACE(s.sheetTable);
        for (int32_t lapId = 5; lapId >= s.belowFirst; --lapId) {
            if (sql::scalar(QString("SELECT count(*) FROM LajstromUnion WHERE l_id = %1").arg(lapId)).toInt() > 0) {
                ASSERT_EQ(DeleteSTA(lapId, lapId - 1, kSheetTypes[lapId]), DeleteOutcome::Deleted);
            }
        }
        if (s.fill) {
            ASSERT_TRUE(ExecuteSql(QString("UPDATE %1 SET %2 WHERE l_id = %3").arg(s.sheetTable, s.fill).arg(s.lapId)));
        }
        const auto storedId = [&] {
            return int32_t(sql::scalar(QString("SELECT %1 FROM %2 WHERE l_id = %3").arg(s.idColumn, s.sheetTable).arg(s.lapId)).toLongLong());
        };
        const int32_t stored = storedId();
        for (const char* way : {"closed list, Tab, Tab", "open list, Tab", "open list, Escape, Tab"}) {
            SCOPED_TRACE(way);
            QPointer<SheetWindow> sheet = openSheet(main, s.lapId, s.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* unit = sheet->cbx(s.group, 0);
            ASSERT_TRUE(unit->isEnabled());
            focusUnitBox(main, unit);
            expectOneUnit(sheet, s, stored);
            const QString prefix = prefixOfAnotherEntry(unit);
            const std::string w = way;
            if (w == "closed list, Tab, Tab") {
                type(prefix);
                ASSERT_GE(unit->listIndex(), 0) << unit->currentText().toStdString();
                ASSERT_NE(idOf(unit, sheet->unitIdColumn()), stored) << "the prefix browses";
                press(Qt::Key_Tab);
                ASSERT_TRUE(unit->hasFocus()) << "the first leave is refused";
                press(Qt::Key_Tab);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->hasFocus(); }, 5000));
                expectOneUnit(sheet, s, stored);
                if (!s.typedInto) {
                    messages.clear();
                    press(Qt::Key_Escape);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
                    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
                    continue;
                }
                QLineEdit* other = sheet->tbx(s.typedInto, 0);
                clickOn(main, other);
                ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 5000)) << focusedName();
                press(Qt::Key_End);
                type("x");
                closeAnswering(main, messages, sheet, MsgResult::Yes);
                EXPECT_EQ(storedId(), stored);
                continue;
            }
            // The open list keeps the text of an editable box: it is emptied first.
            if (unit->lineEdit())
                press(Qt::Key_Backspace);
            press(Qt::Key_Down, QString(), Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return unit->view()->isVisible(); }, 5000));
            type(prefix);
            const int reached = unit->lineEdit() ? unit->listIndex() : unit->view()->currentIndex().row();
            ASSERT_GE(reached, 0) << unit->currentText().toStdString();
            const int32_t reachedId = idOf(unit, sheet->unitIdColumn(), reached);
            ASSERT_NE(reachedId, stored);
            if (w == "open list, Tab") {
                press(Qt::Key_Tab);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible() && !unit->hasFocus(); }, 5000));
                expectOneUnit(sheet, s, reachedId);
                EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
            } else {
                press(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible(); }, 5000));
                press(Qt::Key_Tab);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !unit->hasFocus(); }, 5000)) << "one Tab leaves";
                expectOneUnit(sheet, s, stored);
            }
            messages.clear();
            messages.answer(MsgResult::No);
            press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
            EXPECT_EQ(storedId(), stored);
        }
    }
}

} // namespace
