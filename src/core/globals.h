#pragma once

#include "core/form_def.h"
#include "platform/program_globals.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The shared run-time globals. They live for the whole run and are set and
// read from the one GUI thread.

extern QString VersionText;
extern int32_t CurrentInstitutionID;
extern TableDescriptorArray TableDescriptors;
extern std::array<QString, 2> YesNoText;
extern QString TodayText;
extern QString EnteringParty;
extern std::array<QString, 3> MarkerStrings;
extern QString DatabaseVersion;
extern bool RegisterReloadNeeded;
// Set by the open register: reloads its rows.
extern std::function<void()> RegisterReloader;
// Marks the register's rows stale after a committed change; an open register
// reloads them at once, so it never offers a sheet that is gone.
void RequestRegisterReload();
extern bool ResizeEnabled;
// The summary window shown by the register: the level (1 to 3) and sheet of
// the summed branch and the division (0: all); its print button reads them.
extern int32_t SummaryStartLevel;
extern int32_t SummaryLapID;
extern uint8_t SummaryTagozatID;

// Settings globals, stored in table parameterek.
extern bool CheckAfterSave;
extern bool AutoBackup;
extern uint8_t PrintScalePercent;
extern int32_t defBGColor;
extern int32_t defTitleTextColor;
extern int32_t defCellBColor;
extern int32_t defSumCellBColor;
extern int32_t defDisCellBColor;
extern int32_t defFlexHasFocusBColor;

// Sets the globals to their start values, in the program's fixed order.
// `programFolder` is the folder that holds the program and its database.
void InitGlobals(const QString& programFolder);
void InitSharedFont();
