/*
 * Moves the user's settings between globals and table parameterek. LoadSettings first sets
 * EnteringParty and the three marker strings, which never come from the table, then fills the
 * colour, check, backup, zoom and version globals from the first row it reads. SaveSettings writes
 * the same globals, except the version, back in one update. Each function works inside a
 * SharedConnectionScope and stops when it holds no connection: LoadSettings then leaves the other
 * globals unchanged, SaveSettings answers false and RemovableMediaFolder gives empty text.
 */
#include "core/settings.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"

#include <QStringList>

void LoadSettings()
{
    // These two are set before the connection check, so they hold even when the table cannot be
    // read.
    EnteringParty = QStringLiteral("oktint");
    MarkerStrings = {QStringLiteral("@@@"), QStringLiteral("@#@"), QStringLiteral("@#*")};
    SharedConnectionScope connection;
    if (!connection.held())
        return;
    Recordset row = sql::query(QStringLiteral("select * from parameterek"));
    if (row.isOpen() && !row.eof()) {
        defBGColor = static_cast<int32_t>(row.value("defBGColor").toLongLong());
        defTitleTextColor = static_cast<int32_t>(row.value("defTitleTextColor").toLongLong());
        defCellBColor = static_cast<int32_t>(row.value("defCellBColor").toLongLong());
        defSumCellBColor = static_cast<int32_t>(row.value("defSumCellBColor").toLongLong());
        defDisCellBColor = static_cast<int32_t>(row.value("defDisCellBColor").toLongLong());
        defFlexHasFocusBColor = static_cast<int32_t>(row.value("defFlexHasFocusBColor").toLongLong());
        CheckAfterSave = row.value("vizsla").toLongLong() != 0;
        AutoBackup = row.value("automentes").toLongLong() != 0;
        // The value is narrowed to 8 bits, so a stored 300 would wrap to 44.
        PrintScalePercent = static_cast<uint8_t>(row.value("ZoomPercent").toLongLong());
        DatabaseVersion = row.value("ver").toString();
    }
}

bool SaveSettings()
{
    SharedConnectionScope connection;
    if (!connection.held())
        return false;
    // Flags are written as the words True and False, not as 1 and 0.
    const auto word = [](bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); };
    const QStringList assignments{
        QStringLiteral("defBGColor=%1").arg(defBGColor),
        QStringLiteral("defTitleTextColor=%1").arg(defTitleTextColor),
        QStringLiteral("defCellBColor=%1").arg(defCellBColor),
        QStringLiteral("defSumCellBColor=%1").arg(defSumCellBColor),
        QStringLiteral("defDisCellBColor=%1").arg(defDisCellBColor),
        QStringLiteral("defFlexHasFocusBColor=%1").arg(defFlexHasFocusBColor),
        QStringLiteral("vizsla=") + word(CheckAfterSave),
        QStringLiteral("automentes=") + word(AutoBackup),
        QStringLiteral("ZoomPercent=%1").arg(PrintScalePercent),
    };
    // There is no where clause, so every row of the table is updated.
    return ExecuteSql(QStringLiteral("update parameterek set ") + assignments.join(QLatin1Char(',')));
}

QString RemovableMediaFolder()
{
    SharedConnectionScope connection;
    if (!connection.held())
        return {};
    return sql::scalar(QStringLiteral("SELECT cserelheto_mappa FROM parameterek")).toString().trimmed();
}
