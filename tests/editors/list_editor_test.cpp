/*
 * Tests the single-row list editors of tables a03t19, a03t20, a04t02, a04t03 and a04t10 by driving
 * them with QTest keys, pastes and clicks, then checking focus, box texts, captured messages and
 * the database rows. The fixture's list() builds a FakePairList owner, and open() repeats the
 * owner's insert and modify buttons: factory lookup, parent and child wiring, layout, combo and
 * text loading, disabling the owner's buttons, registration. store(), values(), row(), records()
 * and formRows() read and write the tables through SQL. A Modify test must store its record before
 * listing the owner and must set selectedRow before open(). messages_ collects message texts and
 * feeds queued answers to questions in order.
 */
#include "editor_fixture.h"

#include "checking/cell_entry_filter.h"
#include "core/globals.h"
#include "core/new_sheet.h"
#include "editors/editor_records.h"
#include "editors/list_row_editor.h"
#include "engine/child_registry.h"
#include "engine/table_routes.h"
#include "platform/line_entry.h"
#include "support/whole_text.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>

#include <utility>
#include <vector>

namespace {

// Exact text of the question asked when a changed editor is closed; the close tests compare the
// first captured message with it.
const QString kQuestion = "A segédűrlap tartalma megváltozott, menti az adatokat mielőtt bezárja ?";

// The single-row lists: a03t19 and a03t20 on the training-site sheet 3,
// a04t02, a04t03 and a04t10 on the division sheet 4.
class ListEditorTest : public EditorTest {
protected:
    ListEditorTest()
    {
        // The training-site tables must exist before any a03 editor opens.
        EXPECT_TRUE(CreateSheetTables(QStringLiteral("sta3kep"), 3));
        // Every level's row starts as checked (1), so a save can be seen resetting a flag to 0.
        // The extra division (l_id 6, kapcs1 3) is a sibling whose flag must stay 1.
        folder_.sql("UPDATE sta1int SET Ellenorizve = 1; UPDATE sta2kar SET Ellenorizve = 1;"
                    "UPDATE sta3kep SET Ellenorizve = 1; UPDATE sta4tag SET Ellenorizve = 1;"
                    "INSERT INTO sta4tag (int_id, l_id, kapcs1, Ellenorizve) VALUES (1230000, 6, 3, 1);");
    }

    // Gives the l_id every helper query filters on: 3 for a03 tables, 4 for all others.
    static int sheetOf(const QString& table) { return table.startsWith("a03") ? 3 : 4; }

    FakePairList* list(const QString& table)
    {
        // FixedRows comes from the form's l_id 0 row and is handed to the owner window.
        const int fixed = scalar(QString("SELECT FixedRows FROM Forms WHERE FormName = '%1' AND l_id = 0").arg(table)).toInt();
        // Each window is kept in windows_, so the fixture can reach every opened window after the
        // test.
        auto* window = new FakePairList(table, sheetOf(table), fixed);
        windows_.append(window);
        window->showWindow();
        return window;
    }

    // Opens the editor as a list window's insert and modify buttons do.
    ListRowEditor* open(FakePairList* owner, RowEditorMode mode)
    {
        // Decides the window title and the button texts, and whether stored texts are loaded.
        const bool modify = mode == RowEditorMode::Modify;
        // The owner's objectName carries a two-character prefix. With an owner named f_a03t19 this
        // yields a03t19, and the factory key below becomes f_a03t19_seged, the name
        // IsChildFormOpen checks.
        const QString table = owner->objectName().mid(2);
        // The factory keyed by the owner's name plus "_seged" creates the editor. Only a table
        // registered there can be opened.
        RowEditorBase* editor = rowEditorFactories().at(owner->objectName() + "_seged")();
        // The owner and the editor are linked both ways before anything loads, so loading and
        // saving can reach the owner's selected row and refresh.
        owner->frmChild = editor;
        editor->setFrmParent(owner);
        // The tag chains the owner's own tag and its name with ';'.
        editor->setTag(owner->Tag() + ';' + owner->objectName());
        // Layout first, then titles, texts and loading, the order the owner's buttons follow.
        InitPanelFormLayout(*editor);
        editor->setWindowTitle(table + (modify ? " - Sor módosítás" : " - Sor felvitel"));
        if (modify) {
            editor->felirat(1)->setText("Sor módosítás");
            editor->cmdbutton(0)->setText("Módosítás");
        }
        // Only sheet-4 editors have combos to fill. The a03 editors have none and put the first
        // focus on tbxAdatok(0).
        if (table.startsWith("a04"))
            editor->LoadComboBoxes();
        // The record loaded is the owner's selectedRow plus one as s_id. In the tests, selectedRow
        // 1 opens s_id 2 of a04t10, and selectedRow 2 opens s_id 3 of a03t20.
        if (modify)
            editor->LoadTextBoxes();
        // The owner's three buttons stay disabled while the editor is open. A successful save
        // enables them again.
        for (int i : {0, 1, 2})
            owner->button(i)->setEnabled(false);
        // Registration is what IsChildFormOpen later finds and what closing the owner consults.
        RegisterAndShowChild(*owner, editor);
        windows_.append(editor);
        // Lets the initial focus settle, so tests can assert focused() right after opening.
        QApplication::processEvents();
        // Yields null if the factory made another RowEditorBase type; the first test asserts it is
        // not null.
        return dynamic_cast<ListRowEditor*>(editor);
    }
    // Shorthand that opens a fresh owner with no row selected, so Modify through it has no chosen
    // record.
    ListRowEditor* open(const QString& table, RowEditorMode mode = RowEditorMode::Insert)
    {
        return open(list(table), mode);
    }

    // Appends a record after the sum rows, counted in Forms.
    void store(const QString& table, const QString& values)
    {
        // sheetOf gives the l_id of the record.
        const int sheet = sheetOf(table);
        // The new s_id is one past the sheet's record count. a03t20 has two sum rows, so the first
        // record stored there gets s_id 3.
        const int sId = scalar(QString("SELECT count(*) + 1 FROM %1 WHERE l_id = %2").arg(table).arg(sheet)).toInt();
        // values is pasted verbatim after int_id, l_id and s_id. It must list the remaining
        // columns in order, with texts quoted. Rows in Forms is raised so the list counts the new
        // record.
        folder_.sql(QString("INSERT INTO %1 VALUES (1230000, %2, %3, %4);"
                            "UPDATE Forms SET Rows = Rows + 1 WHERE FormName = '%1' AND l_id = %2;")
                        .arg(table)
                        .arg(sheet)
                        .arg(sId)
                        .arg(values));
    }
    QString row(const QString& table, int sId)
    {
        // All columns are joined with no separator, so the result is only fit for equality checks.
        return column(QString("SELECT * FROM %1 WHERE l_id = %2 AND s_id = %3").arg(table).arg(sheetOf(table)).arg(sId))
            .join("");
    }
    QString values(const QString& table, int sId, const QString& columns)
    {
        // columns is a raw SQL expression, often columns joined with '|', and its one value comes
        // back as text.
        return scalar(QString("SELECT %4 FROM %1 WHERE l_id = %2 AND s_id = %3")
                          .arg(table)
                          .arg(sheetOf(table))
                          .arg(sId)
                          .arg(columns));
    }
    // Counts records of every l_id, not only the editor's sheet.
    int records(const QString& table) { return scalar("SELECT count(*) FROM " + table).toInt(); }
    // Rows of the form's sheet row, the counter that store() and a successful insert raise.
    int formRows(const QString& table)
    {
        return scalar(QString("SELECT Rows FROM Forms WHERE FormName = '%1' AND l_id = %2").arg(table).arg(sheetOf(table)))
            .toInt();
    }

    // Texts are set, not typed, so the boxes' key and paste filters never see them. Boxes past the
    // list's end are left as they are.
    static void fill(ListRowEditor* e, const QStringList& texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            e->tbxAdatok(i)->setText(texts[i]);
    }
    static void choose(ChoiceBox* box, const QString& text)
    {
        // The combo must have focus for the Return below to reach it.
        box->setFocus();
        QApplication::processEvents();
        // findText gives -1 for a text not in the list, which leaves the combo unchosen.
        box->setListIndex(box->findText(text));
        // Return commits the entry. Setting the index alone is browsing, which the combo tests
        // show is no choice.
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Presses the save button of a modified editor (the focus put there
    // first: a combo left without a choice swallows the first click).
    static void save(ListRowEditor* e)
    {
        // Puts the editor in its changed state even when boxes were only set by setText, so the
        // save button below is enabled.
        e->markModified();
        e->cmdbutton(0)->setFocus();
        // The click runs the same validation and write as a user's save.
        QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(ListEditorTest, OpensEmptyAndUnchangedWithTheFocusOnItsFirstControl)
{
    struct Case {
        QString table;
        QString first;
    };
    // Each table with the object name of the control expected to have focus on opening. Sheet-4
    // editors start on their first combo.
    const Case cases[] = {{"a03t19", "tbxAdatok(0)"}, {"a03t20", "tbxAdatok(0)"}, {"a04t02", "cbxTudomanyag"},
                          {"a04t03", "cbxOrszag"}, {"a04t10", "cbxNyelv"}};
    for (const Case& c : cases) {
        FakePairList* owner = list(c.table);
        ListRowEditor* e = open(owner, RowEditorMode::Insert);
        ASSERT_NE(e, nullptr) << c.table.toStdString();
        EXPECT_EQ(e->windowTitle(), c.table + " - Sor felvitel");
        EXPECT_EQ(e->felirat(1)->text(), "Sor felvitel");
        EXPECT_EQ(e->cmdbutton(0)->text(), "Felvitel");
        // An unchanged editor keeps its save button disabled.
        EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
        for (int i : {0, 1, 2})
            EXPECT_FALSE(owner->button(i)->isEnabled());
        // A null focus widget compares as an empty name, so the check fails visibly instead of
        // crashing.
        EXPECT_EQ(focused() ? focused()->objectName() : QString(), c.first);
        for (QLineEdit* box : e->findChildren<QLineEdit*>())
            EXPECT_EQ(box->text(), "");
        for (ChoiceBox* box : e->findChildren<ChoiceBox*>())
            EXPECT_EQ(box->listIndex(), -1);
        // Nothing was changed, so closing asks no question. The check after the loop shows no
        // message came from any of the five.
        e->closeWindow();
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ListEditorTest, OnlyKeysAndPastesThatChangeABoxMarkTheEditorChanged)
{
    struct Case {
        Qt::Key key;
        bool changes;
    };
    // tbxAdatok(2) is a count box. A letter is refused, and Return and the arrows edit nothing.
    // Backspace and Delete count as a change even on the empty box, and a digit is accepted.
    const Case cases[] = {{Qt::Key_A, false}, {Qt::Key_Return, false}, {Qt::Key_Left, false}, {Qt::Key_Down, false},
                          {Qt::Key_Backspace, true}, {Qt::Key_Delete, true}, {Qt::Key_7, true}};
    for (const Case& c : cases) {
        ListRowEditor* e = open("a03t20");
        QLineEdit* box = e->tbxAdatok(2);
        box->setFocus();
        QTest::keyClick(box, c.key);
        // The save button's enabled state is the editor's changed flag as seen from outside.
        EXPECT_EQ(e->cmdbutton(0)->isEnabled(), c.changes) << int(c.key);
        // Disabling the button before closing keeps closeWindow from asking the save question.
        // Later tests repeat this pattern.
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
    }
    ListRowEditor* e = open("a03t20");
    // Box 0 takes text, so a pasted "12" goes in as is.
    QApplication::clipboard()->setText("12");
    e->tbxAdatok(0)->setFocus();
    QTest::keyClick(e->tbxAdatok(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->tbxAdatok(0)->text(), "12");
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled()) << "a paste changes the box as keys do";
    e->cmdbutton(0)->setEnabled(false);
    // tbxAdatok(2) takes only whole numbers, so the paste of "x" leaves it empty and the editor
    // unchanged.
    QApplication::clipboard()->setText("x");
    e->tbxAdatok(2)->setFocus();
    QTest::keyClick(e->tbxAdatok(2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->tbxAdatok(2)->text(), "");
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled()) << "a refused paste changes nothing";
    // The trailing CR LF of a copied spreadsheet cell is dropped before the digits are checked.
    QApplication::clipboard()->setText("12\r\n");
    QTest::keyClick(e->tbxAdatok(2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->tbxAdatok(2)->text(), "12");
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled()) << "a spreadsheet's cell pastes without its line break";
}

// Run once on a new row and once on a stored one.
TEST_F(ListEditorTest, ACodeComboCommitsOnlyByEnterTheListOrTheMouse)
{
    for (RowEditorMode mode : {RowEditorMode::Insert, RowEditorMode::Modify}) {
        // Stores language code 2 at s_id 2 (one sum row precedes it), which selectedRow 1 opens.
        if (mode == RowEditorMode::Modify)
            store("a04t10", "2, 5, 0, 6, 0, 1");
        FakePairList* owner = list("a04t10");
        owner->selectedRow = 1;
        ListRowEditor* e = open(owner, mode);
        ChoiceBox* language = e->combo(0);
        // a04t10 opens with its language combo focused.
        ASSERT_EQ(focused(), language);
        // The first Tab on a combo with no fresh choice is swallowed, and a second Tab leaves for
        // tbxAdatok(0).
        QTest::keyClick(language, Qt::Key_Tab);
        EXPECT_EQ(focused(), language) << "the first Tab before a choice is refused";
        QTest::keyClick(language, Qt::Key_Tab);
        EXPECT_EQ(focused(), e->tbxAdatok(0));

        language->setFocus();
        const int before = language->listIndex();
        // Down, Down, Up moves the index one step from where it started, yet does not mark the
        // editor changed.
        QTest::keyClick(language, Qt::Key_Down);
        QTest::keyClick(language, Qt::Key_Down);
        QTest::keyClick(language, Qt::Key_Up);
        EXPECT_NE(language->listIndex(), before);
        EXPECT_FALSE(e->cmdbutton(0)->isEnabled()) << "browsing is no choice";
        EXPECT_EQ(focused(), language);
        // Return commits the browsed entry, marks the editor changed and moves the focus to the
        // first count box.
        QTest::keyClick(language, Qt::Key_Return);
        EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
        EXPECT_EQ(focused(), e->tbxAdatok(0));
        // Disabled before closing so no save question is asked.
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
    }

    // A left click opens the list; a choice there commits.
    ListRowEditor* e = open("a04t10");
    ChoiceBox* language = e->combo(0);
    // The click opens the popup. Setting the index and hiding the popup is the mouse choice, which
    // commits like Return.
    QTest::mouseClick(language, Qt::LeftButton);
    QApplication::processEvents();
    language->setListIndex(language->findText("német"));
    language->hidePopup();
    EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
    EXPECT_EQ(focused(), e->tbxAdatok(0));
}

// a03t19's name and address boxes take at most 100 and 150 characters.
TEST_F(ListEditorTest, OwnDormitoriesSumTheResidentsAndCheckEveryBoxInTurn)
{
    ListRowEditor* e = open("a03t19");
    EXPECT_EQ(lineLengthLimit(e->tbxAdatok(0)), 100);
    EXPECT_EQ(lineLengthLimit(e->tbxAdatok(1)), 150);
    // Box 3 (residents) sums boxes 4 and 8. It is recomputed when a box is left, so while 8 is
    // typed it still shows 20, and after the focus moves it shows 20 + 7 = 27.
    typeInto(e->tbxAdatok(4), "20");
    typeInto(e->tbxAdatok(8), "7");
    EXPECT_EQ(e->tbxAdatok(3)->text(), "20") << "the residents lag one key behind while typing";
    e->tbxAdatok(2)->setFocus();
    EXPECT_EQ(e->tbxAdatok(3)->text(), "27");

    // With no name, the click is refused with the name message and the focus goes back to box 0.
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages_.texts(), QStringList{"Adja meg a kollégium nevét !"});
    EXPECT_EQ(focused(), e->tbxAdatok(0));
    // After the refused click, the count boxes left untyped read "0".
    for (int i : {5, 6, 7, 9, 10, 11})
        EXPECT_EQ(e->tbxAdatok(i)->text(), "0") << i;
    // a03t19 holds only its two sum rows, so nothing was written.
    EXPECT_EQ(records("a03t19"), 2) << "only the sum rows";
    e->cmdbutton(0)->setEnabled(false);
    e->closeWindow();

    // Every box mandatory: each left empty in turn is named by its own message.
    folder_.sql("UPDATE tip_GumiMezok SET Tipus = 11 WHERE Nev LIKE 'a03t19tbxAdatok(%' AND Tipus <> 3;");
    const QStringList messages{"Adja meg a kollégium nevét !",
                               "Adja meg a kollégium címét !",
                               "Adja meg a férőhelyek számát !",
                               "Adja meg a kollégisták számát !",
                               "Adja meg a saját hallgatók számát !",
                               "Adja meg a nők számát a saját hallgatókból !",
                               "Adja meg a külföldiek számát a saját hallgatókból !",
                               "Adja meg a saját hallgatók átlagos térítési díját (Ft/fő) !",
                               "Adja meg a más felsőoktatási intézmény hallgatóinak számát !",
                               "Adja meg a nők számát a más felsőoktatási intézmény hallgatóiból !",
                               "Adja meg a külföldiek számát a más felsőoktatási intézmény hallgatóiból !",
                               "Adja meg a más felsőoktatási intézmény hallgatóinak átlagos térítési díját (Ft/fő) !"};
    e = open("a03t19");
    // Each pass refills all twelve boxes and then clears box i. The one empty box must be named by
    // message i, and focus must land on it.
    for (int i = 0; i < 12; ++i) {
        messages_.clear();
        fill(e, {"Rózsa", "Fő u. 1.", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"});
        // Clearing after the refill matters, since the previous pass left a different box empty.
        e->tbxAdatok(i)->clear();
        EXPECT_FALSE(e->ValidContents());
        EXPECT_EQ(messages_.texts(), QStringList{messages[i]}) << i;
        EXPECT_EQ(focused(), e->tbxAdatok(i));
    }
}

// Only box 5 becomes required here, so the other empty count boxes must not stop the save.
TEST_F(ListEditorTest, OtherDormitoriesFillZerosOnlyWhenEveryCheckPassed)
{
    folder_.sql("UPDATE tip_GumiMezok SET Tipus = 11 WHERE Nev = 'a03t20tbxAdatok(5)';");
    ListRowEditor* e = open("a03t20");
    // Surrounding spaces are given to show the stored texts are trimmed.
    fill(e, {"  Tölgy  ", "  Kő u. 2. ", "", "", "", ""});
    save(e);
    // Box 5's message is the only one, and boxes 2–4 stay empty, since zeros are filled only after
    // all checks pass.
    EXPECT_EQ(messages_.texts(), QStringList{"Adja meg a saját hallgatók átlagos térítési díját (Ft/fő) !"});
    for (int i : {2, 3, 4})
        EXPECT_EQ(e->tbxAdatok(i)->text(), "") << i;
    EXPECT_EQ(records("a03t20"), 2);

    // A letter the box's filter never saw is refused by the box's own message.
    e->tbxAdatok(5)->setText("12000");
    // ValidContents still refuses it with box 3's own message and writes nothing.
    e->tbxAdatok(3)->setText("3x");
    messages_.clear();
    save(e);
    EXPECT_EQ(messages_.texts(), QStringList{"Adja meg a nők számát a saját hallgatókból !"});
    EXPECT_EQ(records("a03t20"), 2);

    // Once box 3 is cleared, every check passes.
    e->tbxAdatok(3)->clear();
    save(e);
    // Column o(n+1) holds box n. o01 and o02 are the trimmed texts, the empty boxes 2–4 are
    // written as 0 ("000"), and o06 is box 5's 12000.
    EXPECT_EQ(values("a03t20", 3, "o01 || '|' || o02 || '|' || o03 || o04 || o05 || '|' || o06"),
              "Tölgy|Kő u. 2.|000|12000");
    // Counts are stored as SQLite integers, not as text.
    EXPECT_EQ(values("a03t20", 3, "typeof(o03)"), "integer");
}

TEST_F(ListEditorTest, EveryCountBoxRefusesPastedTextThatIsNoWholeNumber)
{
    struct Case {
        QString table;
        QString language; // a04t10: a nationality language opens every box
        int textBoxes, boxes;
        QString firstCountMessage;
    };
    // textBoxes is the number of leading text boxes and boxes the count checked. a04t10 needs a
    // nationality language before all its count boxes are enabled.
    const Case cases[] = {
        {"a03t19", {}, 2, 12, "Adja meg a férőhelyek számát !"},
        {"a03t20", {}, 2, 6, "Adja meg a saját hallgatók számát !"},
        {"a04t02", {}, 0, 11, "Adja meg az I.évfolyam létszámát !"},
        {"a04t03", {}, 0, 15, "Adja meg az akkr.isk.rendszerű felsőfokú képzésben résztvevők számát !"},
        {"a04t10", "német", 0, 5, "Adja meg az idegen nyelvet tanulók számát !"},
    };
    for (const Case& c : cases) {
        ListRowEditor* e = open(c.table);
        // Choosing by Return runs the language's effect on which boxes are enabled. The other
        // tables just get each combo's first entry.
        if (!c.language.isEmpty()) {
            choose(e->combo(0), c.language);
        } else {
            for (ChoiceBox* box : e->findChildren<ChoiceBox*>())
                box->setListIndex(0);
        }
        // The count boxes the user types into (a computed total is disabled).
        QList<int> counts;
        // Only enabled boxes past the text ones are counts to test. A computed total is disabled
        // and so skipped.
        for (int i = c.textBoxes; i < c.boxes; ++i)
            if (e->tbxAdatok(i)->isEnabled())
                counts << i;
        ASSERT_FALSE(counts.isEmpty()) << c.table.toStdString();
        bool first = true;
        for (int i : counts) {
            // Every pass refills all enabled boxes, counts with "1" and texts with "Szöveg", so
            // the only faulty box is i.
            for (int k = 0; k < c.boxes; ++k)
                if (e->tbxAdatok(k)->isEnabled())
                    e->tbxAdatok(k)->setText(counts.contains(k) ? "1" : "Szöveg");
            // The box is emptied first, so a refused paste shows as an empty box.
            e->tbxAdatok(i)->clear();
            QApplication::clipboard()->setText("3x");
            e->tbxAdatok(i)->setFocus();
            QTest::keyClick(e->tbxAdatok(i), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(e->tbxAdatok(i)->text(), "") << c.table.toStdString() << ' ' << i;
            // A text the filter never saw still meets the box's own message.
            e->tbxAdatok(i)->setText("3x");
            messages_.clear();
            EXPECT_FALSE(e->ValidContents()) << c.table.toStdString() << ' ' << i;
            ASSERT_EQ(messages_.texts().size(), 1) << c.table.toStdString() << ' ' << i;
            // Only the first count box's message text is compared. Later boxes are checked by the
            // message count and the focus.
            if (first) {
                EXPECT_EQ(messages_.texts()[0], c.firstCountMessage) << c.table.toStdString();
            }
            EXPECT_EQ(focused(), e->tbxAdatok(i)) << c.table.toStdString() << ' ' << i << " is named by its own message";
            first = false;
        }
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
    }
}

TEST_F(ListEditorTest, DisciplineSortKeysArePaddedFromTheOutlineNumber)
{
    // Each case is an outline number and its expected key. "3.14" gives "003014" and "12.5" gives
    // "012005". A bare "7" gets "000" for the missing part, the spaces around " 10.1.3 " are
    // ignored, and a first part wider than three digits, as in "1234.5", is kept whole.
    const std::pair<QString, QString> cases[] = {{"3.14", "003014"}, {"12.5", "012005"}, {" 10.1.3 ", "010013"},
                                                 {"7", "007000"}, {"1234.5", "1234005"}};
    for (const auto& [number, key] : cases)
        EXPECT_EQ(DisciplineSortKey(number), key) << number.toStdString();

    // Two disciplines get new outline numbers and deliberately wrong keys, to see that opening
    // a04t02 rewrites them.
    folder_.sql("UPDATE Tudomanyagak SET Sorszam = '3.14', Sorrend = 'x' WHERE Azonosito = 1;"
                "UPDATE Tudomanyagak SET Sorszam = '12.5', Sorrend = 'y' WHERE Azonosito = 2;");
    // Snapshot of every other key, to show opening leaves them alone.
    const QString before = scalar("SELECT group_concat(Sorrend) FROM (SELECT Sorrend FROM Tudomanyagak WHERE Azonosito > 2)");
    ListRowEditor* e = open("a04t02");
    EXPECT_EQ(scalar("SELECT Sorrend FROM Tudomanyagak WHERE Azonosito = 1"), "003014");
    EXPECT_EQ(scalar("SELECT Sorrend FROM Tudomanyagak WHERE Azonosito = 2"), "012005");
    EXPECT_EQ(scalar("SELECT group_concat(Sorrend) FROM (SELECT Sorrend FROM Tudomanyagak WHERE Azonosito > 2)"), before);
    // Column 3 of the combo's first row holds the key, so discipline 1 ("003014") sorts first in
    // the list.
    EXPECT_EQ(e->combo(0)->column(3, 0).toString(), "003014");
}

TEST_F(ListEditorTest, DoctoralStudentsNeedBothChoicesAndStoreTheirTotals)
{
    ListRowEditor* e = open("a04t02");
    // With neither choice, the message names both combos and focuses the discipline combo.
    save(e);
    EXPECT_EQ(messages_.texts(), QStringList{"A tudományágat és a finanszírozás módját is ki kell választania !"});
    EXPECT_EQ(focused(), e->combo(0));
    // With only the discipline chosen, the same message focuses the financing combo.
    e->combo(0)->setListIndex(0);
    messages_.clear();
    save(e);
    EXPECT_EQ(messages_.texts(), QStringList{"A tudományágat és a finanszírozás módját is ki kell választania !"});
    EXPECT_EQ(focused(), e->combo(1));
    e->closeWindow();
    messages_.clear();

    FakePairList* owner = list("a04t02");
    e = open(owner, RowEditorMode::Insert);
    // Clears any preselected discipline, so the Return in choose() is a fresh choice.
    e->combo(0)->setListIndex(-1);
    choose(e->combo(0), e->combo(0)->itemText(2));
    EXPECT_EQ(focused(), e->combo(1)) << "Enter commits the discipline and moves on";
    choose(e->combo(1), "költségtérítéses");
    EXPECT_EQ(focused(), e->tbxAdatok(0));
    // Each box is typed and then left, since the totals are recomputed on leaving.
    const std::pair<int, QString> typed[] = {{0, "4"}, {1, "6"}, {2, "1"}, {4, "3"}, {5, "9"}};
    for (const auto& [index, text] : typed) {
        typeInto(e->tbxAdatok(index), text);
        e->tbxAdatok(index)->clearFocus();
    }
    // Box 3 is boxes 0–2 summed: 4 + 6 + 1 = 11. Box 6 is box 3 less boxes 4 and 5: 11 − 3 − 9 =
    // −1, and it may go negative.
    EXPECT_EQ(e->tbxAdatok(3)->text(), "11");
    EXPECT_EQ(e->tbxAdatok(6)->text(), "-1");
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    // s_id 5 follows the sheet's four sum rows. o03–o05 hold the typed 4, 6, 1, and o06 and o09
    // the computed 11 and −1.
    EXPECT_EQ(values("a04t02", 5, "o02 || '|' || o03 || o04 || o05 || '|' || o06 || '|' || o09 || '|' || o10 || o13"),
              "3|461|11|-1|00");
    // o01 is the Azonosito of the third discipline in rowid order, the one at combo index 2.
    EXPECT_EQ(values("a04t02", 5, "o01"), scalar("SELECT Azonosito FROM Tudomanyagak ORDER BY rowid LIMIT 1 OFFSET 2"));
    // The owner refreshes row 4, which is s_id 5 less one.
    EXPECT_EQ(owner->refreshedRows, QList<int>{4});
    // The division, its site, faculty and institution are to be checked again; a sibling division is not.
    EXPECT_EQ(scalar("SELECT group_concat(Ellenorizve, '') FROM (SELECT Ellenorizve FROM sta1int UNION ALL "
                     "SELECT Ellenorizve FROM sta2kar UNION ALL SELECT Ellenorizve FROM sta3kep UNION ALL "
                     "SELECT Ellenorizve FROM sta4tag WHERE l_id = 4 UNION ALL SELECT Ellenorizve FROM sta4tag WHERE l_id = 6)"),
              "00001");
}

TEST_F(ListEditorTest, ForeignStudentsShowTheCodeAndKeepANegativeRemainder)
{
    ListRowEditor* e = open("a04t03");
    // The read-only code box beside the country combo.
    auto* oecd = e->findChild<QLineEdit*>("tbxOECD");
    save(e);
    EXPECT_EQ(messages_.texts(), QStringList{"Az országot ki kell választania !"});
    EXPECT_EQ(focused(), e->combo(0));

    // Choosing a country shows its code ("AUT") and moves on to the first count box.
    choose(e->combo(0), "Ausztria");
    EXPECT_EQ(oecd->text(), "AUT");
    EXPECT_EQ(focused(), e->tbxAdatok(0));
    typeInto(e->tbxAdatok(0), "12");
    typeInto(e->tbxAdatok(8), "8");
    typeInto(e->tbxAdatok(9), "7");
    // Leaving box 9 recomputes. Box 5 sums boxes 0–4 (12), and box 13 is box 5 less boxes 8–12 and
    // 14: 12 − 8 − 7 = −3.
    e->tbxAdatok(10)->setFocus();
    EXPECT_EQ(e->tbxAdatok(5)->text(), "12");
    EXPECT_EQ(e->tbxAdatok(13)->text(), "-3");
    messages_.clear();
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    // s_id 4 follows three sum rows. The code is stored in both o01 and o02, the totals in o08 and
    // o16, and the untouched box 3 as 0 in o04.
    EXPECT_EQ(values("a04t03", 4, "o01 || '|' || o02 || '|' || o08 || '|' || o16 || '|' || o04"), "AUT|AUT|12|-3|0");

    // Modify: the stored code is chosen again, and the stored totals show as stored.
    FakePairList* owner = list("a04t03");
    // Row 3 is the record just written at s_id 4.
    owner->selectedRow = 3;
    // Loading re-chooses the stored code, shows it in the code box and counts as no change.
    e = open(owner, RowEditorMode::Modify);
    EXPECT_EQ(e->combo(0)->currentText(), "Ausztria");
    EXPECT_EQ(e->findChild<QLineEdit*>("tbxOECD")->text(), "AUT");
    EXPECT_FALSE(e->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ListEditorTest, LanguageTeachingOpensTheNationalityBoxesOnlyForANationalityLanguage)
{
    ListRowEditor* e = open("a04t10");
    // A count typed before any language, to see what a language change does to it.
    e->tbxAdatok(1)->setText("4");
    choose(e->combo(0), "német");
    EXPECT_TRUE(e->tbxAdatok(1)->isEnabled());
    EXPECT_EQ(e->tbxAdatok(1)->text(), "4");
    // A language that is not a nationality one disables boxes 1 and 3 and zeroes them.
    choose(e->combo(0), "angol");
    EXPECT_FALSE(e->tbxAdatok(1)->isEnabled());
    EXPECT_FALSE(e->tbxAdatok(3)->isEnabled());
    EXPECT_EQ(e->tbxAdatok(1)->text(), "0");
    choose(e->combo(0), "német");
    EXPECT_TRUE(e->tbxAdatok(3)->isEnabled());
    // Choosing the nationality language again enables the boxes but does not bring back the lost
    // 4.
    EXPECT_EQ(e->tbxAdatok(1)->text(), "0");
    choose(e->combo(0), "angol");
    // Box 0 stays enabled under any language.
    typeInto(e->tbxAdatok(0), "15");
    QTest::mouseClick(e->cmdbutton(0), Qt::LeftButton);
    EXPECT_TRUE(messages_.texts().isEmpty());
    // o01 is the language code 2, stored as an integer. o02 is box 0's 15, and o03–o06 are zeros,
    // giving "150000".
    EXPECT_EQ(values("a04t10", 2, "typeof(o01) || o01 || '|' || o02 || o03 || o04 || o05 || o06"), "integer2|150000");

    // Counts stored under a language that is not a nationality one open as 0 and are written as 0.
    folder_.sql("UPDATE a04t10 SET o03 = 5, o05 = 6 WHERE s_id = 2;");
    // The database now holds counts in the disabled columns o03 and o05 under a non-nationality
    // language.
    FakePairList* owner = list("a04t10");
    owner->selectedRow = 1;
    e = open(owner, RowEditorMode::Modify);
    // They load as 0 and stay disabled, and the save writes the zeros back.
    EXPECT_EQ(e->tbxAdatok(1)->text(), "0");
    EXPECT_FALSE(e->tbxAdatok(3)->isEnabled());
    save(e);
    EXPECT_EQ(values("a04t10", 2, "o03 || o05"), "00");

    // A new row with no language is refused on save.
    e = open("a04t10");
    save(e);
    EXPECT_EQ(messages_.texts(), QStringList{"A nyelvet ki kell választania !"});
}

TEST_F(ListEditorTest, AStoredCodeMissingFromTheListLeavesTheComboUnchosen)
{
    // Language code 99 is not in the list. The row lands at s_id 2, which selectedRow 1 opens.
    store("a04t10", "99, 5, 3, 6, 4, 1");
    FakePairList* owner = list("a04t10");
    owner->selectedRow = 1;
    ListRowEditor* e = open(owner, RowEditorMode::Modify);
    // The missing code is reported once, while the editor loads.
    EXPECT_EQ(messages_.texts(), QStringList{"Nem találom a megfelelő elemet a listában !"});
    EXPECT_EQ(e->combo(0)->listIndex(), -1);
    // Box 1 shows its stored 3 but is disabled, since no language is chosen.
    EXPECT_EQ(e->tbxAdatok(1)->text(), "3");
    EXPECT_FALSE(e->tbxAdatok(1)->isEnabled());
    messages_.clear();
    // The save is refused for the unchosen combo, and the stored 99 is left as it was.
    save(e);
    EXPECT_EQ(messages_.texts(), QStringList{"A nyelvet ki kell választania !"});
    EXPECT_EQ(values("a04t10", 2, "o01"), "99");
}

TEST_F(ListEditorTest, InsertAppendsAfterTheGridAndModifyRewritesTheRecordFixedAtOpening)
{
    // Cleared so the next assertion shows the insert sets it.
    RegisterReloadNeeded = false;
    FakePairList* owner = list("a03t20");
    ListRowEditor* e = open(owner, RowEditorMode::Insert);
    fill(e, {"Első", "Cím 1", "1", "2", "3", "4"});
    save(e);
    // The insert lands at s_id 3, after a03t20's two sum rows, and Rows grows to 3.
    EXPECT_EQ(values("a03t20", 3, "o01 || o03"), "Első1");
    EXPECT_EQ(formRows("a03t20"), 3);
    // The owner refreshes row 2, which is s_id 3 less one.
    EXPECT_EQ(owner->refreshedRows, QList<int>{2});
    EXPECT_TRUE(RegisterReloadNeeded);
    // A save adds one mentve record. For this sheet-3 table, only the site's flag is reset; the
    // faculty stays checked.
    EXPECT_EQ(scalar("SELECT count(*) FROM mentve"), "1");
    EXPECT_EQ(scalar("SELECT Ellenorizve FROM sta3kep"), "0");
    EXPECT_EQ(scalar("SELECT Ellenorizve FROM sta2kar"), "1");
    // The owner's buttons disabled on opening come back after the save.
    EXPECT_TRUE(owner->button(0)->isEnabled());
    EXPECT_TRUE(owner->button(2)->isEnabled());

    store("a03t20", "'Második', 'Cím 2', 5, 6, 7, 8");
    // Row 2 opens s_id 3, the record inserted above.
    owner->selectedRow = 2;
    e = open(owner, RowEditorMode::Modify);
    EXPECT_EQ(e->tbxAdatok(0)->text(), "Első");
    EXPECT_EQ(e->cmdbutton(0)->text(), "Módosítás");
    // Changing the owner's selection after opening must not move the target. The save rewrites
    // s_id 3, and s_id 4 keeps its data.
    owner->selectedRow = 3;
    e->tbxAdatok(2)->setText("10");
    save(e);
    EXPECT_EQ(values("a03t20", 3, "o01 || o03"), "Első10");
    EXPECT_EQ(values("a03t20", 4, "o01 || o03"), "Második5");
    // Modify adds no row: 3 after the insert plus 1 from store().
    EXPECT_EQ(formRows("a03t20"), 4);
    EXPECT_EQ(owner->refreshedRows, (QList<int>{2, 2}));
}

TEST_F(ListEditorTest, AFailedWriteKeepsTheEditorOpenAndChanged)
{
    struct Case {
        QString setup;
        QString message;
    };
    // Each setup makes the save fail in its own way. A trigger refuses the Forms update, the
    // form's sheet row is deleted, or a record the list does not count sits at s_id 4.
    const Case cases[] = {
        {"CREATE TRIGGER refuse BEFORE UPDATE ON Forms BEGIN SELECT RAISE(ABORT, 'tiltva'); END;", "Error : Execute"},
        {"DELETE FROM Forms WHERE FormName = 'a03t19' AND l_id = 3;",
         "Az a03t19 form tulajdonságai hiányoznak az adatbázisból !"},
        // A row the list does not count yet takes the next s_id.
        {"INSERT INTO a03t19 (int_id, l_id, s_id) VALUES (1230000, 3, 4);", "Error : Execute"},
    };
    for (const Case& c : cases) {
        folder_.sql(c.setup);
        messages_.clear();
        FakePairList* owner = list("a03t19");
        owner->selectedRow = 0;
        ListRowEditor* e = open(owner, RowEditorMode::Insert);
        // Counted after opening, so any record the setup added is part of the baseline.
        const int before = records("a03t19");
        fill(e, {"Név", "Cím", "1", "", "1", "1", "1", "1", "1", "1", "1", "1"});
        save(e);
        // Exactly one message, whose start identifies the failure.
        ASSERT_EQ(messages_.texts().size(), 1) << c.setup.toStdString();
        EXPECT_TRUE(messages_.texts().front().startsWith(c.message)) << messages_.texts().front().toStdString();
        // No record is left behind, not even when only the Forms update failed.
        EXPECT_EQ(records("a03t19"), before);
        // The editor stays registered, open and changed, so the user can retry.
        EXPECT_TRUE(IsChildFormOpen(*owner, "f_a03t19_seged"));
        EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
        // The trigger is dropped each pass, so it refuses only in the first case.
        folder_.sql("DROP TRIGGER IF EXISTS refuse;");
    }
}

TEST_F(ListEditorTest, AMissingCellTypeIsReportedOnceAndLoadingGoesOn)
{
    // Box 2 of a04t10 loses its type record.
    folder_.sql("DELETE FROM tip_GumiMezok WHERE Nev = 'a04t10tbxAdatok(2)';");
    ListRowEditor* e = open("a04t10");
    // Reported once while loading, not once per box.
    EXPECT_EQ(messages_.texts(), QStringList{"Nem találom a mező tipusát !"});
    // Box 2 keeps its designed typing length of 0, while box 4 after it still gets its typed
    // length of 6.
    EXPECT_EQ(typingLength(e->tbxAdatok(2)), 0) << "the untyped box keeps its design";
    EXPECT_EQ(typingLength(e->tbxAdatok(4)), 6) << "the boxes after it are typed";
}

TEST_F(ListEditorTest, TheCloseQuestionSavesOnlyValidContents)
{
    struct Case {
        MsgResult answer;
        bool valid;
        bool staysOpen;
        int written;
    };
    // Each case gives the answer to the question, whether the name is filled, whether the editor
    // must stay open and how many records the answer writes.
    const Case cases[] = {{MsgResult::Cancel, true, true, 0}, {MsgResult::No, true, false, 0},
                          {MsgResult::Yes, false, true, 0}, {MsgResult::Yes, true, false, 1}};
    // Running total of a03t20 records, raised by each case that writes.
    int stored = records("a03t20");
    for (const Case& c : cases) {
        messages_.clear();
        FakePairList* owner = list("a03t20");
        ListRowEditor* e = open(owner, RowEditorMode::Insert);
        // An empty name makes the contents invalid.
        fill(e, {c.valid ? "Név" : "", "Cím", "1", "1", "1", "1"});
        e->markModified();
        // The first answer is for the close question. The Ok acknowledges the validation message
        // an invalid Yes raises.
        messages_.answer(c.answer);
        messages_.answer(MsgResult::Ok);
        // A QPointer shows whether the Escape deleted the editor.
        QPointer<ListRowEditor> alive(e);
        QTest::keyClick(e->tbxAdatok(1), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(messages_.texts().value(0), kQuestion);
        // Open means both alive and still registered with the owner.
        EXPECT_EQ(bool(alive) && IsChildFormOpen(*owner, "f_a03t20_seged"), c.staysOpen);
        stored += c.written;
        EXPECT_EQ(records("a03t20"), stored);
        // A refused Yes puts the focus on the empty name box.
        if (c.answer == MsgResult::Yes && !c.valid) {
            EXPECT_EQ(focused(), e->tbxAdatok(0));
        }
        // An editor still open is still changed; disabling the button closes it without a
        // question.
        if (alive) {
            EXPECT_TRUE(e->cmdbutton(0)->isEnabled());
            e->cmdbutton(0)->setEnabled(false);
            e->closeWindow();
        }
    }

    // Closing the list asks the editor's question first; Cancel keeps both.
    FakePairList* owner = list("a03t20");
    // The editor is marked changed, so closing the owner must reach its question.
    ListRowEditor* e = open(owner, RowEditorMode::Insert);
    e->markModified();
    messages_.clear();
    // One Cancel for the editor's question and one for the owner's.
    messages_.answer(MsgResult::Cancel);
    messages_.answer(MsgResult::Cancel);
    owner->closeWindow();
    EXPECT_EQ(messages_.texts().value(0), kQuestion);
    // The owner asks its own question after the editor's, and the editor stays open.
    EXPECT_EQ(messages_.texts().size(), 2) << "then the list's own question";
    EXPECT_TRUE(IsChildFormOpen(*owner, "f_a03t20_seged"));
}

// Every computed box shows the largest sums its entries make whole, at a
// font shrunk to its width where need be, and holds its value as tool tip.
TEST_F(ListEditorTest, ComputedBoxesShowTheirLargestValuesWhole)
{
    using Values = std::vector<std::pair<int, QString>>;
    struct Case {
        QString table;
        Values entries;
        Values computed;
    };
    // Six nines, the most a count box takes.
    const QString most = "999999";
    // Entries and expected computed values. For a04t01, six entries sum to 6 × 999999 = 5999994.
    // Entries that are subtracted give negatives, such as −1999998 from two.
    const Case cases[] = {
        {"a04t01", {{0, most}, {1, most}, {2, most}, {3, most}, {4, most}, {5, most}},
         {{6, "5999994"}, {9, "5999994"}, {22, "0"}, {25, "0"}}},
        {"a04t01", {{7, most}, {8, most}, {23, most}, {24, most}}, {{6, "0"}, {9, "-1999998"}, {25, "-1999998"}}},
        {"a04t13", {{5, most}, {12, most}}, {{6, "-999999"}, {13, "-999999"}}},
        {"a03t19", {{4, most}, {8, most}}, {{3, "1999998"}}},
        {"a04t02", {{0, most}, {1, most}, {2, most}}, {{3, "2999997"}, {6, "2999997"}}},
        {"a04t02", {{4, most}, {5, most}}, {{3, "0"}, {6, "-1999998"}}},
        {"a04t03", {{0, most}, {1, most}, {2, most}, {3, most}, {4, most}}, {{5, "4999995"}, {13, "4999995"}}},
        {"a04t03", {{8, most}, {9, most}, {10, most}, {11, most}, {12, most}, {14, most}}, {{5, "0"}, {13, "-5999994"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        // a04t01 and a04t13 are opened through the fixture's openInsert, the others through
        // open().
        RowEditorFrame* e = c.table == "a04t01" || c.table == "a04t13" ? static_cast<RowEditorFrame*>(openInsert(c.table))
                                                                        : open(c.table);
        ASSERT_NE(e, nullptr);
        for (const auto& [index, value] : c.entries)
            e->tbxAdatok(index)->setText(value);
        // The last entry is typed, and left, as a user does.
        typeInto(e->tbxAdatok(c.entries.back().first), c.entries.back().second);
        // Moving the focus to another button leaves the last box.
        e->cmdbutton(1)->setFocus();
        QApplication::processEvents();
        for (const auto& [index, value] : c.computed) {
            QLineEdit* box = e->tbxAdatok(index);
            SCOPED_TRACE(index);
            EXPECT_EQ(box->text(), value);
            EXPECT_EQ(box->toolTip(), value);
            // The box's font may have shrunk so the whole value draws.
            EXPECT_TRUE(drawsWholeText(box)) << box->font().pointSizeF() << " pt in " << box->width() << " px";
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // The text must fit inside the box less both frames and a 4-pixel margin.
            EXPECT_LT(QFontMetrics(box->font()).horizontalAdvance(value), box->width() - 2 * frame - 4);
        }
        // Disabled before closing so no question is asked.
        e->cmdbutton(0)->setEnabled(false);
        e->closeWindow();
        QApplication::processEvents();
    }
}

// A country or language browsed to after a choice is no choice: the box,
// left for the save's button or by the close answered "Igen", shows the
// chosen one again with the code and the nationality boxes it gives, and the
// row stores it.
TEST_F(ListEditorTest, AnEntryBrowsedToAfterAChoiceIsNotStored)
{
    // Each combo table is left once through the save button and once through Escape with Yes.
    for (const char* table : {"a04t03", "a04t10"}) {
        for (const bool byClose : {false, true}) {
            SCOPED_TRACE(std::string(table) + (byClose ? " Escape, Igen" : " Felvitel"));
            // A QPointer shows whether the editor closed after the save.
            QPointer<ListRowEditor> e = open(table);
            ChoiceBox* box = e->combo(0);
            const QString chosen = table == QString("a04t03") ? "Ausztria" : "német";
            choose(box, chosen);
            // The code of the chosen entry, which the row must store.
            const QString code = box->value().toString();
            typeInto(e->tbxAdatok(0), "12");
            // Typing moved the focus away, so the combo is focused again before browsing.
            box->setFocus();
            // Down browses to another entry without committing it.
            QTest::keyClick(box, Qt::Key_Down);
            ASSERT_NE(box->currentText(), chosen);
            if (byClose) {
                messages_.answer(MsgResult::Yes);
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                // save() also marks the editor changed so the click is taken.
                save(e);
            }
            QApplication::processEvents();
            // The editor closes, so the browsed entry did not block the save.
            EXPECT_TRUE(e.isNull()) << messages_.texts().join("|").toStdString();
            // The newest record of the sheet holds the chosen code, not the browsed one.
            EXPECT_EQ(scalar(QString("SELECT o01 FROM %1 WHERE l_id = 4 ORDER BY s_id DESC LIMIT 1").arg(table)), code);
            messages_.clear();
        }
    }
}

} // namespace
