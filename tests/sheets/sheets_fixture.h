#pragma once

#include "platform/scripted_messages.h"
#include "sheets/sheet_window.h"
#include "support/program_folder.h"
#include "support/recording_status.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

class QWidget;

// A program folder whose register holds, when asked for, the tree
//  1 sta1int (Dunamenti Tudományegyetem 1010000)
//  2 sta2kar under 1 (ÁJK 1010100)
//  3 sta3kep under 2 (győri hely 1010101)
//  4 sta4tag under 3 (nappali), 5 sta4tagokl under 4
class SheetsTest : public ::testing::Test {
protected:
    SheetsTest();
    ~SheetsTest() override;

    void buildTree();
    // Lets every sheet of the tree change its unit, as if it had no children.
    void unlockUnits();
    // Opens the sheet as the register's LoadSTA does, shown and active.
    SheetWindow* open(SheetKind kind, int32_t lapId, int32_t kapcsId);

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    RecordingStatus status;
    std::unique_ptr<SheetWindow> window;
};

constexpr int32_t kInstitution = 1010000;

// Real key presses for every character, accented letters too.
void typeText(QWidget* widget, const QString& text);

int scalarInt(const QString& sql, const QVariantList& params = {});
QString scalarText(const QString& sql, const QVariantList& params = {});
