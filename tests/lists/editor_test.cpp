/*
 * Checks how a list window opens its row editor: through a factory registered under
 * f_<table>_seged, with captions, tag and button states set by the list, and with the editor's
 * load calls made in a set order. RecordingEditor is a minimal editor that logs each load call
 * together with whether it was shown at that moment. ListEditorTest's registerEditor installs a
 * factory that creates one and keeps a QPointer to the newest, so the tests can inspect the editor
 * and see it deleted. Simple lists, a pair list and a table with no registered editor are covered.
 */
#include "list_window_fixture.h"

#include "engine/close_prompts.h"

#include <QRadioButton>
#include <QTableWidget>

namespace {

using Strings = QStringList;

// A row editor that records the calls of its opening, in order, with
// whether it was shown at that moment.
class RecordingEditor : public RowEditorBase {
    Q_OBJECT
public:
    // Calls are appended to the list it is given, which must outlive the editor.
    explicit RecordingEditor(const QString& name, QStringList& calls) : RowEditorBase(name), calls_(calls)
    {
        designPages(6000, 900, 2000);
        felirat(1)->setText(QStringLiteral("Sor felvitel"));
        addButton(0, QStringLiteral("Felvitel"))->setEnabled(false);
        addButton(1, QStringLiteral("Mégse"));
        // The option buttons and the results grid are found by name, as the captions and focus the
        // opener gives them show.
        for (int i : {0, 1}) {
            auto* option = new QRadioButton(pbxMainFront);
            option->setObjectName(QStringLiteral("optSorpar(%1)").arg(i));
        }
        auto* results = new QTableWidget(2, 2, pbxMainFront);
        results->setObjectName(QStringLiteral("fxgResults(0)"));
    }
    bool ValidContents() override { return true; }
    bool InsertRow() override { return true; }
    bool ModifyRow() override { return true; }
    // Only the load calls are recorded; the row operations succeed without doing anything.
    void LoadComboBoxes() override { record("LoadComboBoxes"); }
    void LoadTextBoxes() override { record("LoadTextBoxes"); }
    void LoadContents() override { record("LoadContents"); }
    bool QueryUnload() override { return QueryUnloadRowEditor(*this); }

private:
    // The " shown" suffix marks a call made while the editor was visible, telling a load before
    // showing from one after.
    void record(const QString& call) { calls_ << call + (isVisible() ? QStringLiteral(" shown") : QString()); }
    QStringList& calls_;
};

class ListEditorTest : public ListWindowTest {
protected:
    RecordingEditor* registerEditor(const QString& table)
    {
        // The factory keeps the newest editor in editor, whose QPointer turns null once that
        // editor is deleted.
        rowEditorFactories()["f_" + table + "_seged"] = [this, table] {
            editor = new RecordingEditor("f_" + table + "_seged", calls);
            return editor.data();
        };
        return nullptr;
    }
    QStringList calls;
    QPointer<RecordingEditor> editor;
};

TEST_F(ListEditorTest, WithoutARegisteredEditorInsertAndModifyDoNothing)
{
    // The factory is taken out so that the list finds no editor for a03t19.
    rowEditorFactories().erase("f_a03t19_seged");
    rows.createSheet("a03t19", 4);
    rows.append("a03t19", 4, {{"o01='Kollégium'"}});
    auto* sheet = openSheet("f_sta3kep", "cmd_a03t19", 4);
    ListWindow* window = openList("a03t19", 4, sheet);
    QTest::mouseClick(button(window, 0), Qt::LeftButton);
    QTest::mouseClick(button(window, 2), Qt::LeftButton);
    // No child window opened, and Insert stays usable.
    EXPECT_TRUE(window->frmChildCollection.isEmpty());
    EXPECT_TRUE(button(window, 0)->isEnabled());
}

TEST_F(ListEditorTest, SimpleListsOpenTheirEditorWithCaptionsAndLoadsInOrder)
{
    struct Case {
        QString table;
        bool modify;
        Strings calls;
    };
    const std::vector<Case> cases = {
        {"a03t19", false, {}},
        {"a03t20", true, {"LoadTextBoxes"}},
        {"a04t02", false, {"LoadComboBoxes"}},
        {"a04t10", true, {"LoadComboBoxes", "LoadTextBoxes"}},
    };
    // Each case gets its own sheet id, 21 to 24, so its rows and windows stand apart.
    int sheetId = 20;
    for (const Case& c : cases) {
        ++sheetId;
        calls.clear();
        registerEditor(c.table);
        rows.createSheet(c.table, sheetId);
        rows.append(c.table, sheetId, {{"o02=1"}});
        // a03 tables are opened from the sta3kep sheet and the others from sta4tag.
        auto* sheet = openSheet(c.table.startsWith("a03") ? "f_sta3kep" : "f_sta4tag", "cmd_" + c.table, sheetId);
        ListWindow* window = openList(c.table, sheetId, sheet);
        RecordingStatus status;
        // Button 2 modifies and button 0 inserts.
        QTest::mouseClick(button(window, c.modify ? 2 : 0), Qt::LeftButton);
        ASSERT_FALSE(editor.isNull()) << c.table.toStdString();
        // The status line shows a loading text and is then emptied.
        EXPECT_EQ(status.texts, (Strings{"A segédűrlap betöltése folyamatban...", ""})) << c.table.toStdString();
        // The tag joins the sheet id and the list's window name with a semicolon.
        EXPECT_EQ(editor->Tag(), QStringLiteral("%1;f_%2").arg(sheetId).arg(c.table));
        EXPECT_EQ(editor->windowTitle(), c.table + (c.modify ? " - Sor módosítás" : " - Sor felvitel"));
        EXPECT_EQ(editor->felirat(1)->text(), c.modify ? "Sor módosítás" : "Sor felvitel");
        EXPECT_EQ(editor->cmdbutton(0)->text(), c.modify ? "Módosítás" : "Felvitel");
        // Which loads run depends on the table; LoadContents runs for none of these.
        EXPECT_EQ(calls, c.calls) << c.table.toStdString();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(window->frmChildCollection.find(editor->objectName()), editor.data());
        // While the editor is open, buttons 0 to 2 are disabled and button 4 stays usable.
        for (int i : {0, 1, 2})
            EXPECT_FALSE(button(window, i)->isEnabled()) << c.table.toStdString() << " button " << i;
        EXPECT_TRUE(button(window, 4)->isEnabled());

        editor->closeWindow();
        // Pending events run so the editor's close reaches the list and enables its buttons again.
        QApplication::processEvents();
        for (int i : {0, 1, 2})
            EXPECT_TRUE(button(window, i)->isEnabled()) << c.table.toStdString() << " button " << i;
        window->closeWindow();
        sheet->closeWindow();
    }
}

TEST_F(ListEditorTest, PairListsHandTheirEditorThePairsFirstRecord)
{
    registerEditor("a04t13");
    rows.createSheet("a04t13", 7);
    rows.appendUnits("a04t13", 7, {1, 2}); // single 8, pair 9-10
    ListWindow* window = openList("a04t13", 7, openSheet("f_sta4tagokl", "cmd_a04t13okl", 7));

    // Modify from the pair's second record.
    window->fxgMain->setCurrentCell(9, 0);
    QTest::mouseClick(button(window, 2), Qt::LeftButton);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->FlexGrid_Row, 9);
    EXPECT_EQ(editor->FlexGrid_RowCount, 11);
    EXPECT_EQ(editor->windowTitle(), "a04t13 - Sorpár módosítás");
    EXPECT_EQ(editor->felirat(1)->text(), "Sorpár módosítás");
    EXPECT_EQ(editor->findChild<QRadioButton*>("optSorpar(0)")->text(), "Sor módosítás");
    EXPECT_EQ(editor->findChild<QRadioButton*>("optSorpar(1)")->text(), "Sorpár módosítás");
    EXPECT_EQ(editor->cmdbutton(0)->text(), "Módosítás");
    // LoadComboBoxes runs before the editor is shown, and LoadContents after.
    EXPECT_EQ(calls, (Strings{"LoadComboBoxes", "LoadContents shown"}));
    // The opener puts the focus on the results grid.
    EXPECT_TRUE(editor->findChild<QWidget*>("fxgResults(0)")->hasFocus());
    editor->closeWindow();
    QApplication::processEvents();

    // Insert from the single row: its own s_id, and the next s_id to append.
    calls.clear();
    // Grid row 7 is record 8, the single row, and an insert hands the editor that row's own
    // number.
    window->fxgMain->setCurrentCell(7, 0);
    QTest::mouseClick(button(window, 0), Qt::LeftButton);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->FlexGrid_Row, 8);
    EXPECT_EQ(editor->windowTitle(), "a04t13 - Sor felvitel");
    EXPECT_EQ(editor->findChild<QRadioButton*>("optSorpar(1)")->text(), "Sorpár felvitel");
    // Only LoadComboBoxes runs for an insert.
    EXPECT_EQ(calls, Strings{"LoadComboBoxes"});
}

} // namespace

#include "editor_test.moc"
