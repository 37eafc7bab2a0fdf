/*
 * Test fixture for row editors: it builds a seeded database folder, an MDI host, and fake list
 * windows that open pair editors the way a real list window would. EditorTest seeds institution
 * 1230000 with five sheet rows and a small Szakok catalogue, creates sheet tables for sta4tag and
 * sta4tagokl, and installs the editor factories. A test calls openList first, then openEditor,
 * which routes through the list to the registered factory and returns the PairEditor. storeRecord
 * writes rows straight into the table, and the destructor removes every tracked subwindow before
 * detaching the host and clearing the globals.
 */
#include "editor_fixture.h"

#include "core/globals.h"
#include "core/new_sheet.h"
#include "editors/row_editors.h"
#include "engine/child_registry.h"
#include "engine/child_window.h"
#include "engine/close_prompts.h"
#include "engine/table_routes.h"
#include "platform/database.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>

// Replaces the whole Szakok catalogue with eight rows. Rows 11 and 12 share both text columns and
// differ only in the fourth column, row 16 has NULLs, and row 17 has a doubled-quote apostrophe.
const char* const kSmallSzakok =
    "DELETE FROM Szakok;"
    "INSERT INTO Szakok VALUES (10, 'jogász', 'jogász', 'e', 5, 'r1', 'v1');"
    "INSERT INTO Szakok VALUES (11, 'gépészmérnöki', 'okleveles gépészmérnök', 'f', 4, 'r2', 'v2');"
    "INSERT INTO Szakok VALUES (12, 'gépészmérnöki', 'okleveles gépészmérnök', 'e', 5, 'r3', 'v3');"
    "INSERT INTO Szakok VALUES (13, 'tanító', 'tanító', 'f', 4, 'r4', 'v4');"
    "INSERT INTO Szakok VALUES (14, 'minőségügyi szakirány', 'minőségügyi szakember', 's', 2, 'r5', 'v5');"
    "INSERT INTO Szakok VALUES (15, 'számítástechnikai szakképzés', 'számítástechnikus', 'a', 2, 'r6', 'v6');"
    "INSERT INTO Szakok VALUES (16, NULL, 'doktori fokozat', 'p', 3, NULL, 'v7');"
    "INSERT INTO Szakok VALUES (17, 'O''Brien-tanulmányok', 'O''Brien-szakértő', 'e', 5, 'r8', 'v8');";

// The object name "f_" + table is the key openEditor uses, with "_seged" appended, to pick the
// editor factory; for example, "a04t01" gives "f_a04t01_seged".
FakePairList::FakePairList(const QString& table, int32_t sheetId, int fixedRows)
    : ListWindowBase(QStringLiteral("f_") + table), table_(table), sheetId_(sheetId)
{
    def_.FixedRows = int16_t(fixedRows);
    // Children are named like control-array members so code that finds controls by name, such as
    // button(), can reach them.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmdbutton(%1)").arg(i));
    }
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("fxgMain(0)"));
    // The tag holds the sheet id; the editor later receives "<tag>;<objectName>", for example
    // "4;f_a04t01".
    setTag(QString::number(sheetId));
}

int FakePairList::gridRowCount() const
{
    // Counts the stored rows for the current institution and this sheet, which is what the
    // editor's row count is based on.
    return sql::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE int_id = ? AND l_id = ?").arg(table_),
                       {CurrentInstitutionID, sheetId_})
        .toInt();
}

bool FakePairList::QueryUnload() { return QueryUnloadListForm(*this); }

QWidget* FakePairList::button(int index) const
{
    return findChild<QWidget*>(QStringLiteral("cmdbutton(%1)").arg(index));
}

RowEditorBase* FakePairList::openEditor(RowEditorMode mode, int sorparId)
{
    const bool modify = mode == RowEditorMode::Modify;
    RowEditorBase* editor = rowEditorFactories().at(objectName() + QStringLiteral("_seged"))();
    frmChild = editor;
    editor->setFrmParent(this);
    editor->setTag(Tag() + QLatin1Char(';') + objectName());
    InitPanelFormLayout(*editor);
    const QString shown = modify ? QStringLiteral("Sor módosítás") : QStringLiteral("Sor felvitel");
    editor->setWindowTitle(table_ + QStringLiteral(" - ") + shown);
    editor->felirat(1)->setText(shown);
    editor->findChild<QAbstractButton*>(QStringLiteral("optSorpar(0)"))->setText(shown);
    editor->findChild<QAbstractButton*>(QStringLiteral("optSorpar(1)"))
        ->setText(modify ? QStringLiteral("Sorpár módosítás") : QStringLiteral("Sorpár felvitel"));
    if (modify)
        editor->cmdbutton(0)->setText(QStringLiteral("Módosítás"));
    editor->FlexGrid_Row = sorparId;
    // One more than the stored rows, so a newly entered pair has a slot after the last existing
    // row.
    editor->FlexGrid_RowCount = gridRowCount() + 1;
    editor->LoadComboBoxes();
    // The list's three command buttons stay disabled while the editor is open.
    for (int i : {0, 1, 2})
        button(i)->setEnabled(false);
    RegisterAndShowChild(*this, editor);
    // Only modify mode loads existing contents, and only after the editor has been registered and
    // shown.
    if (modify)
        editor->LoadContents();
    editor->findChild<QWidget*>(QStringLiteral("fxgResults(0)"))->setFocus();
    return editor;
}

EditorTest::EditorTest()
{
    setMessages(&messages_);
    InstallRowEditors();
    // Must match the int_id used in every seeded row and in storeRecord's SQL.
    CurrentInstitutionID = 1230000;
    folder_.sql(QStringLiteral("INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (1230000, 1, 0);"
                               "INSERT INTO sta2kar (int_id, l_id, kapcs1) VALUES (1230000, 2, 1);"
                               "INSERT INTO sta3kep (int_id, l_id, kapcs1) VALUES (1230000, 3, 2);"
                               "INSERT INTO sta4tag (int_id, l_id, kapcs1) VALUES (1230000, 4, 3);"
                               "INSERT INTO sta4tagokl (int_id, l_id, kapcs1) VALUES (1230000, 5, 4);")
                + QString::fromUtf8(kSmallSzakok));
    EXPECT_TRUE(CreateSheetTables(QStringLiteral("sta4tag"), 4));
    EXPECT_TRUE(CreateSheetTables(QStringLiteral("sta4tagokl"), 5));
    mdi_ = new QMdiArea;
    mdi_->resize(1200, 900);
    mdi_->show();
    setMdiHost(mdi_);
}

EditorTest::~EditorTest()
{
    // The QPointer is null for windows already destroyed, so those are skipped; deleting the MDI
    // subwindow also disposes of the child it hosts.
    for (const QPointer<ChildWindow>& window : windows_)
        if (window && window->subWindow())
            delete window->subWindow();
    setMdiHost(nullptr);
    delete mdi_;
    setMessages(nullptr);
    CurrentInstitutionID = 0;
}

FakePairList* EditorTest::openList(const QString& table)
{
    // a04t01 maps to sheet 4 with 5 fixed rows; every other table maps to sheet 5 with 7 fixed
    // rows. storeRecord repeats the same mapping.
    const bool students = table == QLatin1String("a04t01");
    auto* list = new FakePairList(table, students ? 4 : 5, students ? 5 : 7);
    windows_.append(list);
    list->showWindow();
    return list;
}

PairEditor* EditorTest::openEditor(FakePairList* list, RowEditorMode mode, int sorparId)
{
    RowEditorBase* editor = list->openEditor(mode, sorparId);
    windows_.append(editor);
    // Lets the newly shown editor process pending events before the test touches it.
    QApplication::processEvents();
    return dynamic_cast<PairEditor*>(editor);
}

void EditorTest::storeRecord(const QString& table, int sId, int o02, int sorparId, const QString& values)
{
    const bool students = table == QLatin1String("a04t01");
    const int sheet = students ? 4 : 5;
    const int fixed = students ? 5 : 7;
    // The placeholders are table, sheet, sId, sId minus fixed rows, o02, the raw values fragment,
    // and sorparId. For example, sId 9 on a04t01 stores 9 - 5 = 4. The Forms row counter is bumped
    // to match the inserted row.
    folder_.sql(QStringLiteral("INSERT INTO %1 VALUES (1230000, %2, %3, %4, %5, %6, %7);"
                               "UPDATE Forms SET Rows = Rows + 1 WHERE FormName = '%1' AND l_id = %2;")
                    .arg(table)
                    .arg(sheet)
                    .arg(sId)
                    .arg(sId - fixed)
                    .arg(o02)
                    .arg(values)
                    .arg(sorparId));
}

QString EditorTest::scalar(const QString& sqlText) const { return sql::scalar(sqlText).toString(); }

QStringList EditorTest::column(const QString& sqlText) const
{
    QStringList values;
    Recordset rows = sql::query(sqlText);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        values << rows.value(0).toString();
    return values;
}

void EditorTest::typeInto(QWidget* control, const QString& text)
{
    // Pending events are processed after the focus change so that focus handlers run before the
    // keystrokes arrive.
    control->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(control, text);
}

QStringList EditorTest::gridRows(ResultGrid* grid)
{
    QStringList rows;
    // Row 0 is skipped as the header; each row is rendered as its first three cells joined by '|'.
    for (int r = 1; r < grid->Rows(); ++r)
        rows << grid->TextMatrix(r, 0) + QLatin1Char('|') + grid->TextMatrix(r, 1) + QLatin1Char('|') + grid->TextMatrix(r, 2);
    return rows;
}
