#pragma once

#include "engine/table_window.h"
#include "platform/scripted_messages.h"
#include "sheets/sheet_window.h"
#include "support/program_folder.h"
#include "support/recording_status.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

#include <memory>

// A program folder with the grid tables installed and the sheet tree
//  1 sta1int, 2 sta2kar under 1, 3 sta3kep under 2, 4 sta4tag under 3
//  (nappali), 5 sta4tagokl under 4
// of institution 1010000, every sheet checked.
class GridsTest : public ::testing::Test {
protected:
    GridsTest();
    ~GridsTest() override;

    // The sheet window of the kind, opened as the register does.
    SheetWindow* openSheet(SheetKind kind, int32_t lapId, int32_t kapcsId);
    // Presses the sheet's button of the table; the window it opened, active.
    TableWindow* openTable(SheetWindow* sheet, const QString& table);
    // Focuses the cell and types the text over its content.
    void typeInto(TableWindow* window, int row, int col, const QString& text);
    // The cell texts of a row.
    static QStringList rowTexts(const TableWindow* window, int row);

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    RecordingStatus status;
    std::vector<std::unique_ptr<SheetWindow>> sheets;
    // (window name, institution, sheet) of every check after saving.
    QStringList afterSaveChecks;
};

constexpr int32_t kInstitution = 1010000;

int scalarInt(const QString& sql, const QVariantList& params = {});
double scalarNumber(const QString& sql, const QVariantList& params = {});
// Leaves the focused cell as Tab does.
void pressTab();

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
