/*
 * Tests LoadSettings and SaveSettings against the settings row of a fresh program folder. Before
 * each test the fixture sends messages to a scripted recorder and initialises the globals for that
 * folder. One test reads the shipped values, one writes every colour, flag and scale and reads
 * them back, and one deletes the row to show which start values survive.
 */
#include "core/globals.h"
#include "core/settings.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // session_ is built from folder_, which relies on folder_ being declared, and so constructed,
    // first.
    SettingsTest() : session_(folder_)
    {
        setMessages(&messages_);
        // setMessages runs first, so any message raised during InitGlobals goes to the recorder.
        InitGlobals(folder_.path());
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
};

} // namespace

TEST_F(SettingsTest, LoadsTheShippedRow)
{
    LoadSettings();
    EXPECT_EQ(EnteringParty, "oktint");
    EXPECT_EQ(defBGColor, -2147483633);
    EXPECT_EQ(defSumCellBColor, 12648447);
    EXPECT_TRUE(CheckAfterSave);
    EXPECT_FALSE(AutoBackup);
    EXPECT_EQ(PrintScalePercent, 100);
    EXPECT_EQ(DatabaseVersion, "db-2001.02-01");
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(SettingsTest, SaveThenLoadRoundTripsEverySetting)
{
    defBGColor = -2147483643;
    defTitleTextColor = 255;
    defCellBColor = 65280;
    defSumCellBColor = -2147483633;
    defDisCellBColor = 1;
    defFlexHasFocusBColor = 16711680;
    CheckAfterSave = false;
    AutoBackup = true;
    PrintScalePercent = 85;
    ASSERT_TRUE(SaveSettings());

    // Re-running InitGlobals puts the globals back to their start values, as the missing-row test
    // shows. The values that follow must therefore come from the saved row.
    InitGlobals(folder_.path());
    LoadSettings();
    EXPECT_EQ(defBGColor, -2147483643);
    EXPECT_EQ(defTitleTextColor, 255);
    EXPECT_EQ(defCellBColor, 65280);
    EXPECT_EQ(defSumCellBColor, -2147483633);
    EXPECT_EQ(defDisCellBColor, 1);
    EXPECT_EQ(defFlexHasFocusBColor, 16711680);
    EXPECT_FALSE(CheckAfterSave);
    EXPECT_TRUE(AutoBackup);
    EXPECT_EQ(PrintScalePercent, 85);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SettingsTest, MissingRowKeepsTheStartValues)
{
    // With no row, LoadSettings leaves the start values from InitGlobals in place: CheckAfterSave
    // true, zero colours and scale, an empty version, and EnteringParty unchanged.
    folder_.sql("delete from parameterek");
    LoadSettings();
    EXPECT_TRUE(CheckAfterSave);
    EXPECT_EQ(defBGColor, 0);
    EXPECT_EQ(PrintScalePercent, 0);
    EXPECT_TRUE(DatabaseVersion.isEmpty());
    EXPECT_EQ(EnteringParty, "oktint");
}
