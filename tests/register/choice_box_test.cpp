#include "engine/choice_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// A window with one choice box and a button after it, the box's commit flag
// owned by the window as the register and the sheet windows own theirs.
class ChoiceBoxTest : public ::testing::Test {
protected:
    explicit ChoiceBoxTest(ChoiceBox::Kind kind = ChoiceBox::Kind::DropDownList)
    {
        box = new ChoiceBox(kind, &window);
        button = new QPushButton("&Megnyitás", &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(button);
        box->setColumnWidths("20 pt;60 pt;400 pt;0 pt", 4);
        box->setTextColumn(3);
        box->setBoundColumn(1);
        box->setCommitFlag(&committed);
        box->setClearingKeys({Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down});
        const char* names[] = {"Dunamenti Tudományegyetem", "Állam- és Jogtudományi Kar", "Állami képzési hely",
                               "Bölcsészettudományi Kar"};
        for (int i = 0; i < 4; ++i) {
            box->addEntry(i + 1);
            box->setColumn(1, i, "STA" + QString::number(i + 1));
            box->setColumn(2, i, QString::fromUtf8(names[i]));
            box->setColumn(3, i, (i + 1) * 100);
        }
        EXPECT_EQ(box->listIndex(), -1) << "adding entries selects nothing";
        box->setListIndex(0);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        committed = true;
        changes = std::make_unique<QSignalSpy>(box, &ChoiceBox::Change);
        connect();
    }

    void connect()
    {
        QObject::connect(box, &ChoiceBox::Change, box, [this] { flagAtChange << committed; });
    }

    QWidget window;
    ChoiceBox* box;
    QPushButton* button;
    bool committed = false;
    std::unique_ptr<QSignalSpy> changes;
    QList<bool> flagAtChange;
};

// Typed text with accented letters: QTest's key clicks know ASCII only. A Latin-1
// letter's key code is its capital's code point.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

class EditableChoiceBoxTest : public ChoiceBoxTest {
protected:
    EditableChoiceBoxTest() : ChoiceBoxTest(ChoiceBox::Kind::Editable) {}
};

} // namespace

TEST_F(ChoiceBoxTest, ColumnsTextAndValue)
{
    auto* list = static_cast<QTreeView*>(box->view());
    EXPECT_FALSE(list->isColumnHidden(0));
    EXPECT_FALSE(list->isColumnHidden(2));
    EXPECT_TRUE(list->isColumnHidden(3));
    EXPECT_EQ(box->listIndex(), 0);
    EXPECT_EQ(box->currentText(), "Dunamenti Tudományegyetem");
    EXPECT_EQ(box->value().toInt(), 1);
    EXPECT_EQ(box->column(3, 2).toInt(), 300);
    EXPECT_EQ(box->column(1).toString(), "STA1");
    box->setListIndex(-1);
    EXPECT_EQ(box->listIndex(), -1);
    EXPECT_FALSE(box->value().isValid());
}

TEST_F(ChoiceBoxTest, BrowsingKeysClearTheFlagAndEnterCommits)
{
    QSignalSpy enter(box, &ChoiceBox::enterPressed);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(box->listIndex(), 2);
    EXPECT_EQ(flagAtChange, (QList<bool>{false, false}));
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_FALSE(committed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(committed);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(box->listIndex(), 2);
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(ChoiceBoxTest, LeavingAfterBrowsingIsRefusedOnce)
{
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(committed);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(ChoiceBoxTest, ARefusedClickDoesNotReachTheOtherControl)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ChoiceBoxTest, FocusMovedByTheProgramIsNeverRefused)
{
    QTest::keyClick(box, Qt::Key_Down);
    button->setFocus();
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(committed);
}

TEST_F(ChoiceBoxTest, ASelectionSetInCodeActsAtOnceWithTheCurrentFlag)
{
    committed = false;
    box->setListIndex(3);
    EXPECT_EQ(flagAtChange, QList<bool>{false});
    box->setListIndex(3);
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(ChoiceBoxTest, TypingJumpsToAMatchingEntryAndClearsTheFlag)
{
    QSignalSpy typed(box, &ChoiceBox::characterTyped);
    QTest::keyClicks(box, "b");
    EXPECT_EQ(box->listIndex(), 3);
    EXPECT_FALSE(committed);
    ASSERT_EQ(typed.count(), 1);
    EXPECT_EQ(typed[0][0].toString(), "Dunamenti Tudományegyetem");
}

TEST_F(ChoiceBoxTest, OpeningTheListSetsTheFlag)
{
    committed = false;
    QSignalSpy drop(box, &ChoiceBox::dropButtonClicked);
    QTest::keyClick(box, Qt::Key_F4);
    EXPECT_TRUE(committed);
    EXPECT_EQ(drop.count(), 1);
    box->hidePopup();
}

// The highlight is the whole entry: every shown column of the chosen row has
// the highlight's colour, on opening and after browsing with the keys.
TEST_F(ChoiceBoxTest, TheOpenListHighlightsEveryColumnOfTheEntry)
{
    auto* list = static_cast<QTreeView*>(box->view());
    // The style shades the highlight a little.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    const auto highlightedColumns = [list, &near](int row) {
        const QImage shown = list->viewport()->grab().toImage();
        const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
        int columns = 0;
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            const QRect cell = list->visualRect(list->model()->index(row, c));
            if (list->isColumnHidden(c))
                continue;
            // The cell's right end, past its text; a cell scrolled out of the
            // list counts as not highlighted.
            const QPoint end(cell.right() - 1, cell.center().y());
            columns += shown.rect().contains(end) && near(shown.pixelColor(end), highlight) ? 1 : 0;
        }
        return columns;
    };
    box->setListIndex(1);
    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(highlightedColumns(1), 3);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(highlightedColumns(2), 3);
    EXPECT_EQ(highlightedColumns(1), 0);
    box->hidePopup();
}

// Shift+Tab, which X11 gives as Backtab, takes the highlighted entry and
// leaves backwards, as Tab does forwards.
TEST_F(ChoiceBoxTest, BacktabInTheOpenListChoosesTheHighlightedEntryAndGoesBack)
{
    auto* previous = new QLineEdit(&window);
    static_cast<QVBoxLayout*>(window.layout())->insertWidget(0, previous);
    QWidget::setTabOrder(previous, box);
    previous->show();
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 1);
    ASSERT_TRUE(changes->isEmpty()) << "browsing the open list chooses nothing";
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->listIndex(), 1);
    EXPECT_EQ(flagAtChange, QList<bool>{true});
    EXPECT_TRUE(committed);
    EXPECT_TRUE(previous->hasFocus());
}

TEST_F(EditableChoiceBoxTest, TypingCompletesToTheFirstEntryInListOrder)
{
    box->setListIndex(-1);
    typeText(box, QString::fromUtf8("áll"));
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állam- és Jogtudományi Kar"));
    EXPECT_EQ(box->listIndex(), 1);
    EXPECT_EQ(box->lineEdit()->selectedText(), QString::fromUtf8("am- és Jogtudományi Kar"));
    EXPECT_FALSE(committed);

    // The completion took the entry's own spelling; typing replaces the completed tail.
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állx"));
    EXPECT_EQ(box->listIndex(), -1);
    EXPECT_EQ(box->value().toString(), QString::fromUtf8("Állx"));

    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Áll"));
    EXPECT_EQ(box->listIndex(), -1) << "deleting never completes again";
}

TEST_F(EditableChoiceBoxTest, TypingWhileTheListIsOpenGoesToTheText)
{
    QSignalSpy enter(box, &ChoiceBox::enterPressed);
    box->setListIndex(-1);
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    // The keyboard reaches an open list, not the box.
    typeText(list, QString::fromUtf8("áll"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állam- és Jogtudományi Kar"));
    EXPECT_EQ(box->listIndex(), 1);
    EXPECT_EQ(list->currentIndex().row(), 1) << "the highlight follows the completion";
    EXPECT_FALSE(committed);
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClicks(list, "x");
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állx"));
    EXPECT_EQ(box->listIndex(), -1);
    EXPECT_FALSE(list->currentIndex().isValid());

    // Enter closes the list and is the box's own Enter on the typed text.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(committed);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állx"));

    // An entry highlighted by browsing the open list is the one Enter takes.
    box->setListIndex(-1);
    box->showPopup();
    QTest::keyClicks(list, "b");
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->listIndex(), 2);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állami képzési hely"));
    EXPECT_EQ(enter.count(), 2);
}

// An entry browsed to in the open list of an editable box and taken by Tab is
// a choice: Change comes with the flag set, as for a click on the entry.
TEST_F(EditableChoiceBoxTest, TabInTheOpenListCommitsTheEntryBrowsedTo)
{
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->listIndex(), 1);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Állam- és Jogtudományi Kar"));
    EXPECT_EQ(flagAtChange, QList<bool>{true});
    EXPECT_TRUE(button->hasFocus());
}

// A paste into the box's text, by either paste key, with the list closed or
// opened: one line, matched and completed as the same text typed, the open
// list following it; Enter then chooses the entry.
TEST_F(EditableChoiceBoxTest, APasteIsMatchedAsTypedText)
{
    struct Case {
        const char* pasted;
        const char* shown;
        int entry;
    };
    const Case cases[] = {
        {"Bölcsészettudományi Kar\n", "Bölcsészettudományi Kar", 3},
        {"Bölcsészettudományi Kar\r\n", "Bölcsészettudományi Kar", 3},
        {"bölcs", "Bölcsészettudományi Kar", 3},
        {"Új\tkar\r\n", "Új kar", -1},
    };
    QSignalSpy enter(box, &ChoiceBox::enterPressed);
    QAbstractItemView* list = box->view();
    for (const bool open : {false, true})
        for (const QKeyCombination keys : {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.pasted << (open ? ", list open" : "") << ", key " << keys.toCombined());
                box->setListIndex(-1);
                committed = true;
                if (open)
                    box->showPopup();
                ASSERT_EQ(list->isVisible(), open);
                QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
                QTest::keyClick(open ? static_cast<QWidget*>(list) : box, keys.key(), keys.keyboardModifiers());
                EXPECT_EQ(list->isVisible(), open);
                EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown));
                EXPECT_EQ(box->listIndex(), c.entry);
                EXPECT_FALSE(committed) << "a paste is no choice until Enter";
                if (open) {
                    EXPECT_EQ(list->currentIndex().row(), c.entry) << "the highlight follows the text";
                }
                const int enters = enter.count();
                QTest::keyClick(open ? static_cast<QWidget*>(list) : box, Qt::Key_Return);
                EXPECT_FALSE(list->isVisible());
                EXPECT_EQ(enter.count(), enters + 1);
                EXPECT_TRUE(committed);
                EXPECT_EQ(box->listIndex(), c.entry);
                EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown));
            }
}

namespace {

// With nothing chosen the first Down highlights the first entry; Tab takes it.
void expectFirstDownHighlightsTheFirstEntry(ChoiceBox* box, const QList<bool>& flagAtChange)
{
    box->setListIndex(-1);
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(box->listIndex(), 0);
    EXPECT_EQ(flagAtChange.mid(1), QList<bool>{true}) << "the first change is the program's, clearing the box";
}

} // namespace

TEST_F(ChoiceBoxTest, TheFirstDownInAListWithNothingChosenHighlightsTheFirstEntry)
{
    expectFirstDownHighlightsTheFirstEntry(box, flagAtChange);
}

TEST_F(EditableChoiceBoxTest, TheFirstDownInAListWithNothingChosenHighlightsTheFirstEntry)
{
    expectFirstDownHighlightsTheFirstEntry(box, flagAtChange);
}

// A list the program opens once the box's window is active again waits for
// an activation that holds: one that another window takes back before the
// activation's steps have ended leaves it for the next.
TEST_F(ChoiceBoxTest, AListOpenedOnActivationWaitsForAnActivationThatHolds)
{
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    box->enterWithOpenList();
    QApplication::setActiveWindow(&window);
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible());
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 2000));
}
