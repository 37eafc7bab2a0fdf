/*
 * Checks the pair editor's own rules without the running program: editors open over the fixture's
 * list windows, and the tests drive the combos, boxes, options and marks directly with keys,
 * clicks or setters. The cases cover how a search combo commits, which keys count as a change, the
 * totals boxes, mirroring of the first half into the second, the pairs of teacher marks, and the
 * save question on close with its effect on the list's buttons and refresh. Enter navigation
 * between controls and the shrinking of an entry box's font to show its whole value are also
 * covered.
 */
#include "editor_fixture.h"

#include "core/globals.h"
#include "engine/child_registry.h"
#include "engine/choice_box.h"
#include "support/keyboard.h"
#include "support/whole_text.h"

#include <QApplication>

namespace {

// The exact text the editor must show when a modified editor is closed.
const QString kQuestion = "A segédűrlap tartalma megváltozott, menti az adatokat mielőtt bezárja ?";

class FrameTest : public EditorTest {};

// The grid stays at its eight unfiltered rows until a commit.
TEST_F(FrameTest, ASearchComboCommitsOnlyByEnterTheListOrTheMouse)
{
    PairEditor* e = openInsert("a04t01");
    ChoiceBox* name = e->cbxName(0);
    ResultGrid* grid = e->fxgResults(0);
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, "jo");
    EXPECT_EQ(name->currentText(), "jogász");
    // The first Tab after typing is refused and the focus stays. The second Tab leaves the box,
    // and the box goes back to the entry its results follow.
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(grid->Rows(), 8) << "typing and the refused Tab search nothing";
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), name);
    EXPECT_EQ(name->currentText(), " - bármely - ") << "the box left shows the entry its results follow";

    name->setFocus(Qt::OtherFocusReason);
    // The loop is bounded by the entry count, so it ends even if the entry is absent. Moving with
    // Down neither searches nor enables save.
    for (int i = 0; i < name->count() && name->currentText() != "O'Brien-tanulmányok"; ++i)
        QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(name->currentText(), "O'Brien-tanulmányok");
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(gridRows(grid), QStringList({"O'Brien-tanulmányok|e|5"}));
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(FrameTest, OnlyKeysThatChangeABoxMarkTheEditorModified)
{
    struct Case {
        Qt::Key key;
        bool onOption;
        bool modifies;
    };
    // In the whole-number box a letter is dropped, while digits, Backspace and Delete change the
    // text. Left and Return do not change it, but Left on an option changes the choice.
    const Case cases[] = {{Qt::Key_A, false, false}, {Qt::Key_5, false, true}, {Qt::Key_Backspace, false, true},
                          {Qt::Key_Delete, false, true}, {Qt::Key_Left, false, false}, {Qt::Key_Return, false, false},
                          {Qt::Key_Left, true, true}};
    for (const Case& c : cases) {
        PairEditor* e = openInsert("a04t01");
        QWidget* target = c.onOption ? static_cast<QWidget*>(e->chkTanariSzak(0)) : box(e, 1);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, c.key);
        EXPECT_EQ(e->cmdbutton(0)->isEnabled(), c.modifies) << int(c.key);
        if (c.key == Qt::Key_A) {
            EXPECT_EQ(box(e, 1)->text(), "") << "the whole-number box swallows a letter";
        }
        if (c.key == Qt::Key_Return) {
            // Return in a box moves the focus to the next box.
            EXPECT_EQ(QApplication::focusWidget(), box(e, 2));
        }
        // Save is disabled before closing so the editor closes without the save question.
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
    }
}

TEST_F(FrameTest, TotalsFollowEveryBoxChange)
{
    PairEditor* students = openInsert("a04t01");
    struct Step {
        int box;
        QString text;
        QString total;
        QString continuing;
    };
    // Box 6 is the sum of boxes 0 to 2, and box 9 is box 6 minus boxes 7 and 8. For example 24 − 4
    // − 2 = 18, and with box 7 at 30 the result is 24 − 30 − 2 = −8; negatives are kept.
    const Step steps[] = {{0, "7", "7", "7"}, {1, "8", "15", "15"}, {2, "9", "24", "24"},
                          {7, "4", "24", "20"}, {8, "2", "24", "18"}, {7, "30", "24", "-8"}};
    for (const Step& s : steps) {
        box(students, s.box)->setText(s.text);
        EXPECT_EQ(box(students, 6)->text(), s.total);
        EXPECT_EQ(box(students, 9)->text(), s.continuing);
    }
    EXPECT_EQ(box(students, 22)->text(), "0");
    EXPECT_EQ(box(students, 25)->text(), "0");

    PairEditor* graduates = openInsert("a04t13");
    // Box 6 is box 1 minus box 5: 50 − 45 = 5, and 50 − 60 = −10.
    const Step gsteps[] = {{1, "50", "50", ""}, {5, "45", "5", ""}, {5, "60", "-10", ""}};
    for (const Step& s : gsteps) {
        box(graduates, s.box)->setText(s.text);
        EXPECT_EQ(box(graduates, 6)->text(), s.total);
    }
    EXPECT_EQ(box(graduates, 13)->text(), "0");
}

TEST_F(FrameTest, PairWithSameDataMirrorsHalfOneAndUntickingFreesIt)
{
    PairEditor* e = openInsert("a04t01");
    // Half 1 finds a major of level s: its new-entrant box stays greyed.
    e->cbxName(1)->setListIndex(e->cbxName(1)->findText("minőségügyi szakirány"));
    QTest::mouseClick(e->optSorpar(1), Qt::LeftButton);
    EXPECT_EQ(e->windowTitle(), "a04t01 - Sorpár felvitel");
    EXPECT_TRUE(e->chkSameData->isEnabled());
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(box(e, i)->isEnabled(), i != 22 && i != 25 && i != 23) << i;

    box(e, 3)->setText("11");
    e->chkTanariSzak(1)->setChecked(true);
    // Ticking copies box 3 to box 19 and mark 1 to mark 3, and locks box 19. Later edits of box 3
    // keep being copied.
    QTest::mouseClick(e->chkSameData, Qt::LeftButton);
    EXPECT_EQ(box(e, 19)->text(), "11");
    EXPECT_FALSE(box(e, 19)->isEnabled());
    EXPECT_TRUE(e->chkTanariSzak(3)->isChecked());
    typeInto(box(e, 3), "5");
    EXPECT_EQ(box(e, 19)->text(), "5");
    box(e, 19)->setText("7");
    EXPECT_EQ(box(e, 3)->text(), "5") << "half 1 is never copied back";

    // Unticking frees box 19, but boxes 22 and 23 stay greyed for the level-s major. Mark 2 stays
    // disabled because its partner, mark 3, is ticked.
    QTest::mouseClick(e->chkSameData, Qt::LeftButton);
    EXPECT_TRUE(box(e, 19)->isEnabled());
    EXPECT_FALSE(box(e, 22)->isEnabled());
    EXPECT_FALSE(box(e, 23)->isEnabled());
    EXPECT_TRUE(e->chkTanariSzak(3)->isChecked());
    EXPECT_FALSE(e->chkTanariSzak(2)->isEnabled());

    e->chkSameData->setChecked(true);
    // Going back to a single row unticks and disables the same-data box but leaves the copied
    // value.
    QTest::mouseClick(e->optSorpar(0), Qt::LeftButton);
    EXPECT_FALSE(e->chkSameData->isChecked());
    EXPECT_FALSE(e->chkSameData->isEnabled());
    EXPECT_EQ(box(e, 19)->text(), "5");
}

TEST_F(FrameTest, TheTwoTeacherMarksOfARowExcludeEachOther)
{
    PairEditor* e = openInsert("a04t13");
    // Marks 0 and 1 belong to one row and exclude each other. Ticking either one disables the
    // other, and setChecked also clears it.
    QTest::mouseClick(e->chkTanariSzak(1), Qt::LeftButton);
    EXPECT_FALSE(e->chkTanariSzak(0)->isEnabled());
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
    QTest::mouseClick(e->chkTanariSzak(1), Qt::LeftButton);
    EXPECT_TRUE(e->chkTanariSzak(0)->isEnabled());
    e->chkTanariSzak(0)->setChecked(true);
    EXPECT_FALSE(e->chkTanariSzak(1)->isEnabled());
    EXPECT_FALSE(e->chkTanariSzak(1)->isChecked());
}

TEST_F(FrameTest, ClosingAsksOnlyWhenModifiedAndTheListFollowsItsRows)
{
    struct Case {
        bool modified;
        MsgResult answer;
        bool staysOpen;
        int records;
    };
    const Case cases[] = {{false, MsgResult::Ok, false, 0},
                          {true, MsgResult::Cancel, true, 0},
                          {true, MsgResult::No, false, 0},
                          {true, MsgResult::Yes, false, 1}};
    // The folder keeps its records across cases, so the expected stored count adds up.
    int stored = 0;
    for (const Case& c : cases) {
        messages_.clear();
        FakePairList* list = openList("a04t01");
        PairEditor* e = openEditor(list, RowEditorMode::Insert);
        // With an editor open, both the list's insert and modify buttons are disabled.
        EXPECT_FALSE(list->button(0)->isEnabled());
        EXPECT_FALSE(list->button(2)->isEnabled());
        if (c.modified) {
            e->cbxName(0)->setListIndex(e->cbxName(0)->findText("jogász"));
            // The answer is queued before the Escape that asks the question.
            messages_.answer(c.answer);
        }
        QPointer<PairEditor> alive(e);
        QTest::keyClick(e->fxgResults(0), Qt::Key_Escape);
        EXPECT_EQ(messages_.texts(), c.modified ? QStringList{kQuestion} : QStringList{});
        // Only Cancel leaves the editor open.
        EXPECT_EQ(bool(alive) && IsChildFormOpen(*list, "f_a04t01_seged"), c.staysOpen);
        stored += c.records;
        EXPECT_EQ(scalar("SELECT count(*) FROM a04t01 WHERE l_id = 4 AND s_id > 5").toInt(), stored);
        if (!c.staysOpen) {
            EXPECT_TRUE(list->button(0)->isEnabled());
            // Modify is enabled only once a record exists.
            EXPECT_EQ(list->button(2)->isEnabled(), stored > 0);
            // A saved record makes the list refresh at row 5, the first row after its five fixed
            // rows.
            EXPECT_EQ(list->refreshedRows, c.records ? QList<int>{5} : QList<int>{});
        } else {
            // The editor left open by Cancel is closed without a question before the next case.
            e->cmdbutton(0)->setEnabled(false);
            e->closeWindow();
        }
    }
}

} // namespace

namespace {

TEST_F(FrameTest, EnterWalksAHalfFromTheResultListToItsFirstBox)
{
    PairEditor* e = openInsert("a04t01");
    auto* type = e->findChild<ChoiceBox*>("cbxKepzesTipus(0)");
    auto* language = e->findChild<ChoiceBox*>("cbxNyelv(0)");
    e->fxgResults(0)->setFocus();
    QTest::keyClick(e->fxgResults(0), Qt::Key_Return);
    // Entering the training-type combo may open its list, so either the focus or a visible list
    // passes the check.
    EXPECT_EQ(QApplication::focusWidget() == type || type->view()->isVisible(), true);
    type->hidePopup();
    QTest::keyClick(type, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->optKind(0));
    QTest::keyClick(e->optKind(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->chkTanariSzak(0)) << "on from the program type to the teacher-training mark";
    QTest::keyClick(e->chkTanariSzak(0), Qt::Key_Return);
    EXPECT_TRUE(QApplication::focusWidget() == language || language->view()->isVisible());
    language->hidePopup();
    QTest::keyClick(language, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(e, 0));
    // Enter on the options and code combos counts as a change.
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled()) << "keys on the options and code combos count as changes";

    // With the program type switched off by a level-a major, Enter goes on to the marks.
    e->cbxName(0)->setListIndex(e->cbxName(0)->findText("számítástechnikai szakképzés"));
    // With the program type off, mark 0 is disabled by ticked mark 1, so Enter from the type goes
    // to mark 1.
    e->chkTanariSzak(1)->setChecked(true);
    type->setFocus();
    type->hidePopup();
    QTest::keyClick(type, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->chkTanariSzak(1));
}

} // namespace

// Entered from another control, the training type opens its list; one Enter
// closes it and runs the box's own Enter, which moves on to the program type.
TEST_F(FrameTest, OneEnterClosesTheTrainingTypeListAndMovesOn)
{
    PairEditor* e = openInsert("a04t01");
    auto* type = e->findChild<ChoiceBox*>("cbxKepzesTipus(0)");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->isEnabled());
    box(e, 0)->setFocus(Qt::OtherFocusReason);
    type->setFocus(Qt::TabFocusReason);
    // The list opens after the focus-in, so the test waits up to two seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return type->view()->isVisible(); }, 2000));
    press(Qt::Key_Return);
    EXPECT_FALSE(type->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), e->optKind(0))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    e->closeWindow();
}

// Every entry box of both halves, typed with keys at its own font or loaded
// from a stored row, draws its whole value once the focus has left it: a
// six-digit value shrinks to the box and is its tool tip, a short one keeps
// the box's font.
TEST_F(FrameTest, AnEntryBoxShowsItsWholeValueOnceLeft)
{
    struct Case {
        QString table;
        QString value;
        bool loaded;
        bool shrinks;
    };
    // A six-digit value is expected to shrink the font and a one-digit value is not. The last case
    // loads the value from a stored row instead of typing it.
    const Case cases[] = {
        {"a04t01", "999999", false, true},
        {"a04t13", "999999", false, true},
        {"a04t01", "7", false, false},
        {"a04t13", "7", false, false},
        {"a04t13", "999999", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.table + " " + c.value + (c.loaded ? " loaded" : " typed")).toStdString());
        PairEditor* e = nullptr;
        if (c.loaded) {
            // A record at s_id 8 whose pair id is its own s_id, with six value columns holding the
            // case's value.
            storeRecord("a04t13", 8, 1, 8, QString("13, 2, 'igen', 't', %1, %1, %1, %1, %1, %1, 0").arg(c.value));
            e = openEditor(openList("a04t13"), RowEditorMode::Modify, 8);
        } else {
            e = openInsert(c.table);
            e->optSorpar(1)->setChecked(true);
        }
        // The boxes have the window's font.
        const QFont own = e->font();
        QList<QLineEdit*> entries;
        for (const auto& [index, entry] : e->tbxAdatok.elements())
            if (entry->isEnabled())
                entries << entry;
        // Expected enabled boxes: 28 for the a04t01 pair, 12 for the a04t13 pair, 6 for a loaded
        // single a04t13 row.
        ASSERT_EQ(entries.size(), c.loaded ? 6 : c.table == "a04t01" ? 28 : 12);
        if (!c.loaded)
            for (QLineEdit* entry : entries) {
                typeInto(entry, c.value);
                EXPECT_EQ(entry->font(), own) << entry->objectName().toStdString() << ": typed at the box's own font";
            }
        // Focus moves to the second button so that the last box typed has also been left before
        // the checks.
        e->cmdbutton(1)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (QLineEdit* entry : entries) {
            SCOPED_TRACE(entry->objectName().toStdString());
            ASSERT_EQ(entry->text(), c.value);
            EXPECT_TRUE(drawsWholeText(entry)) << entry->font().pointSizeF() << " pt in " << entry->width() << " px";
            EXPECT_EQ(entry->font().pointSizeF() < own.pointSizeF(), c.shrinks);
            EXPECT_EQ(entry->font().family(), own.family());
            EXPECT_EQ(entry->toolTip(), c.value);
        }
        // As elsewhere, save is disabled so the close asks nothing.
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
        QApplication::processEvents();
    }
}
