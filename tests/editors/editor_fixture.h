#pragma once

#include "core/form_def.h"
#include "editors/pair_editor.h"
#include "engine/window_kinds.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

enum class RowEditorMode { Insert, Modify };

// A list window of a row-pair table, enough for its editor: the three
// buttons, the grid, the definition and the refresh the editor calls.
class FakePairList : public ListWindowBase {
    Q_OBJECT
public:
    FakePairList(const QString& table, int32_t sheetId, int fixedRows);
    int gridRowCount() const override;
    int gridRow() const override { return selectedRow; }
    const FormDef* tableDefinition() const override { return &def_; }
    void RefreshForm(int row) override { refreshedRows.append(row); }
    bool QueryUnload() override;
    QWidget* button(int index) const;
    // Opens the editor as the list window's insert and modify buttons do.
    RowEditorBase* openEditor(RowEditorMode mode, int sorparId);

    QList<int> refreshedRows;
    int selectedRow = 0;

private:
    QString table_;
    int32_t sheetId_;
    FormDef def_;
};

// A program folder with one institution whose division sheet 4 and
// division-graduates sheet 5 have their list tables, a small Szakok table,
// and an MDI area the editors open in.
class EditorTest : public ::testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    // Opens the list window of a04t01 (sheet 4) or a04t13 (sheet 5).
    FakePairList* openList(const QString& table);
    PairEditor* openEditor(FakePairList* list, RowEditorMode mode, int sorparId = 0);
    PairEditor* openInsert(const QString& table) { return openEditor(openList(table), RowEditorMode::Insert); }

    // Adds a stored record the way the editor writes it.
    void storeRecord(const QString& table, int sId, int o02, int sorparId, const QString& values);

    QString scalar(const QString& sqlText) const;
    QStringList column(const QString& sqlText) const;

    static QLineEdit* box(PairEditor* e, int index) { return e->tbxAdatok(index); }
    // Focuses the control (a box selects its text) and types.
    static void typeInto(QWidget* control, const QString& text);
    static QStringList gridRows(ResultGrid* grid);
    static bool ownEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_Disabled); }

    ProgramFolder folder_;
    ProgramFolderSession session_{folder_};
    ScriptedMessages messages_;
    QMdiArea* mdi_ = nullptr;
    QList<QPointer<ChildWindow>> windows_;
};

// The Szakok rows of the fixture: Sorszam, Szak, Vegzettseg, level, duration, SzakHiv, VegzHiv.
extern const char* const kSmallSzakok;
