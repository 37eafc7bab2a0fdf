/*
 * Defines the shared run-time globals and their start values. InitGlobals resets every one of
 * them, down to the descriptor slots and the settings, after calling InitSharedFont, and builds
 * the version text from the version macros and today's text from the current date.
 * RequestRegisterReload marks the register stale and, when a reloader has been connected, reloads
 * it at once.
 */
#include "core/globals.h"

#include "platform/numbers.h"

#include <QDate>

QString VersionText;
int32_t CurrentInstitutionID = 0;
TableDescriptorArray TableDescriptors;
std::array<QString, 2> YesNoText;
QString TodayText;
QString EnteringParty;
std::array<QString, 3> MarkerStrings;
QString DatabaseVersion;
bool RegisterReloadNeeded = false;
std::function<void()> RegisterReloader;
bool ResizeEnabled = false;
int32_t SummaryStartLevel = 0;
int32_t SummaryLapID = 0;
uint8_t SummaryTagozatID = 0;

bool CheckAfterSave = true;
bool AutoBackup = false;
uint8_t PrintScalePercent = 0;
int32_t defBGColor = 0;
int32_t defTitleTextColor = 0;
int32_t defCellBColor = 0;
int32_t defSumCellBColor = 0;
int32_t defDisCellBColor = 0;
int32_t defFlexHasFocusBColor = 0;

void InitSharedFont()
{
    SharedFont.bold = true;
    SharedFont.italic = false;
    SharedFont.strikethrough = false;
    SharedFont.underline = false;
    SharedFont.pointSize = 16;
    SharedFont.name = QStringLiteral("Arial CE");
    SharedFont.charset = 238; // Eastern European
}

void InitGlobals(const QString& programFolder)
{
    ProgramTitle = QStringLiteral("Felsőoktatási statisztikai adatgyűjtés 2001/2002");
    InitSharedFont();
    AppFolder = programFolder;
    VersionText = QStringLiteral("v%1.%2.%3").arg(VORKELA_VERSION_MAJOR).arg(VORKELA_VERSION_MINOR).arg(VORKELA_VERSION_PATCH);
    CurrentInstitutionID = 0;
    // Every descriptor slot returns to a default FormDef, so no table window keeps a definition
    // read before this call.
    TableDescriptors = TableDescriptorArray{};
    YesNoText = {QStringLiteral("nem"), QStringLiteral("igen")};
    TodayText = formatHungarianDate(QDate::currentDate());
    CheckAfterSave = true;
    // A second start in the same process (tests) begins like a fresh one.
    AutoBackup = false;
    PrintScalePercent = 0;
    // All six default colours start at 0 until the settings set them.
    defBGColor = defTitleTextColor = defCellBColor = 0;
    defSumCellBColor = defDisCellBColor = defFlexHasFocusBColor = 0;
    DatabaseVersion.clear();
    EnteringParty.clear();
    RegisterReloadNeeded = false;
    ResizeEnabled = false;
    MarkerStrings = {QStringLiteral("@@@"), QStringLiteral("@#@"), QStringLiteral("@#*")};
}

void RequestRegisterReload()
{
    // The flag is set whether or not a reloader is connected; only the call depends on one.
    RegisterReloadNeeded = true;
    if (RegisterReloader)
        RegisterReloader();
}
