#include "core/bookkeeping.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/status.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <map>

namespace {

// The saves whose table rolls up into every upper sheet.
bool rollsUp(const QString& windowName)
{
    static const QStringList windows{"f_a02t22", "f_a03t15", "f_a04t01", "f_a04t01_seged",
                                     "f_a04t02", "f_a04t02_seged", "f_a04t08"};
    return windows.contains(windowName);
}

// The level of the sheet whose window saves: a sheet window names it in its
// sixth character, a table window or row editor in its fifth, where tables
// numbered 13 and above of level 4 belong to the graduates sheet.
int savedLevel(const QString& windowName)
{
    if (windowName.startsWith(QLatin1String("f_s")))
        return windowName.mid(5, 1).toInt();
    const int level = windowName.mid(4, 1).toInt();
    if (level == 4 && windowName.mid(6, 2).toInt() >= 13)
        return 5;
    return level;
}

// Set while a SaveStampBatch lives; `noted` once a save happened in it.
struct PendingStamp {
    bool batching = false;
    bool noted = false;
};
PendingStamp pendingStamp;

} // namespace

SaveStampBatch::SaveStampBatch() : outer_(!pendingStamp.batching) { pendingStamp.batching = true; }

SaveStampBatch::~SaveStampBatch()
{
    if (outer_)
        pendingStamp = {};
}

bool SaveStampBatch::finish()
{
    if (!outer_)
        return true;
    const bool noted = pendingStamp.noted;
    pendingStamp = {};
    return !noted || RecordSaveStamp();
}

bool ClearCheckedFlag(const QString& windowName, const QVariant& sheetReference)
{
    const QString name = windowName.toLower();
    const bool rowEditor = !name.startsWith(QLatin1String("f_s")) && name.endsWith(QLatin1String("_seged"));
    QString idText = sheetReference.toString();
    if (rowEditor)
        idText = idText.section(QLatin1Char(';'), 0, 0);
    bool isNumber = false;
    const int sheetId = idText.trimmed().toInt(&isNumber);
    const int level = savedLevel(name);
    const QString ownTable = SheetTableOfLevel(level);
    if (!isNumber || ownTable.isEmpty())
        return true;

    Transaction tx;
    const SqlResult own = sql::exec(
        QStringLiteral("UPDATE %1 SET Ellenorizve = 0 WHERE int_id = ? AND l_id = ?").arg(ownTable),
        {CurrentInstitutionID, sheetId});
    if (!own.ok) {
        ShowExecuteFailure(own);
        return false;
    }
    // A window keeps the id its sheet had when it opened; a sheet deleted
    // since then leaves the id to no sheet, and what the save wrote by it
    // must roll back with the caller's transaction.
    if (own.changes == 0) {
        MsgBox(QStringLiteral("Az adatlap, amelyhez az ablak tartozik, már nem létezik, ezért semmi sem lett mentve!"),
               MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("Hiba"));
        return false;
    }
    bool written = true;
    if (rollsUp(name)) {
        // An empty list (sheet not found, or an error already reported) clears no ancestors.
        const QString ancestors = ListAncestorSheetIds(CurrentInstitutionID, sheetId);
        for (int upper = 1; written && !ancestors.isEmpty() && upper < level; ++upper)
            written = ExecuteSql(QStringLiteral("UPDATE %1 SET Ellenorizve = 0 WHERE int_id = ? AND l_id IN (%2)")
                                     .arg(SheetTableOfLevel(upper), ancestors),
                                 {CurrentInstitutionID});
    }
    return written && tx.commit();
}

bool RecordSaveStamp()
{
    if (pendingStamp.batching) {
        pendingStamp.noted = true;
        return true;
    }
    BusyScope busy(QStringLiteral("Adatbázis frissítése folyamatban..."));
    Transaction tx;
    if (!tx.active())
        return false;
    // Deleted and inserted together, so a failed insert keeps the previous stamp.
    return ExecuteSql(QStringLiteral("DELETE FROM mentve"))
        && ExecuteSql(QStringLiteral("INSERT INTO mentve (int_id, ment_dat, beiro, ver, wtb_ver) VALUES (?, ?, ?, ?, ?)"),
                      {CurrentInstitutionID, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       EnteringParty, VersionText, DatabaseVersion})
        && tx.commit();
}

bool RecountSheetLinks(int32_t institutionId)
{
    BusyScope busy(QStringLiteral("Lapok közötti kapcsolatok helyreállítása folyamatban..."));
    Transaction tx;
    if (!tx.active())
        return false;
    // A sheet's children are the sheets of any table that name it as parent;
    // each count reads the (int_id, kapcs1) index of one sheet table.
    QStringList counts;
    for (int level = 2; level <= 5; ++level)
        counts << QStringLiteral("(SELECT count(*) FROM %1 AS c WHERE c.int_id = p.int_id AND c.kapcs1 = p.l_id)")
                      .arg(SheetTableOfLevel(level));
    // The graduates sheet never has children; its count stays as it is.
    for (int level = 1; level <= 4; ++level)
        if (!ExecuteSql(QStringLiteral("UPDATE %1 AS p SET Kapcsolatok = %2 WHERE p.int_id = ?")
                            .arg(SheetTableOfLevel(level), counts.join(QLatin1String(" + "))),
                        {institutionId}))
            return false;
    return tx.commit();
}

bool ClearWorkTables()
{
    BusyScope busy(QStringLiteral("Adatbázis teljes tartalmának törlése folyamatban..."));
    Transaction tx;
    if (!tx.active())
        return false;
    ModuleConnectionScope connection;
    Recordset tables = OpenRecordset(QStringLiteral("SELECT tablanev FROM tablak"));
    if (!tables.isOpen())
        return false;
    for (; !tables.eof(); tables.moveNext()) {
        const QString name = tables.value(0).toString().trimmed().toLower();
        if (name == QLatin1String("intezmenyek"))
            continue;
        if (!IsWorkTable(name)) {
            MsgBox(QStringLiteral("A(z) ") + name + QStringLiteral(" tábla nem munkatábla, ezért nem törölhető."),
                   MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Hiba"));
            continue;
        }
        const QString statement = name == QLatin1String("forms")
            ? QStringLiteral("DELETE FROM Forms WHERE int_id <> 0 AND l_id <> 0")
            : QStringLiteral("DELETE FROM ") + name;
        if (!ExecuteSql(statement))
            return false;
    }
    return tx.commit();
}

bool ResetReadOnlyCells(int32_t institutionId)
{
    static const QRegularExpression cellName(QStringLiteral("^(a0[1-4]t[0-3][0-9])s([0-9][0-9])(o[0-9][0-9])$"));
    // Many cells share a table: its definition is read once.
    std::map<QString, qlonglong> lastRows;
    const auto lastResetRow = [&lastRows](const QString& table) {
        auto known = lastRows.find(table);
        if (known == lastRows.end()) {
            const Recordset form = OpenRecordset(
                QStringLiteral("SELECT Appendable, FixedRows FROM Forms WHERE FormName = ? AND l_id = 0 AND int_id = 0"),
                {table});
            const bool list = !form.eof() && form.value(0).toLongLong() != 0;
            known = lastRows.emplace(table, list ? form.value(1).toLongLong() : std::numeric_limits<qlonglong>::max()).first;
        }
        return known->second;
    };
    Transaction tx;
    if (!tx.active())
        return false;
    ModuleConnectionScope connection;
    for (int level = 1; level <= 5; ++level) {
        Recordset cells =
            OpenRecordset(QStringLiteral("SELECT Nev FROM tip_%1 WHERE Tipus = 2 ORDER BY Nev").arg(SheetTableOfLevel(level)));
        if (!cells.isOpen())
            return false;
        for (; !cells.eof(); cells.moveNext()) {
            const QRegularExpressionMatch parts = cellName.match(cells.value(0).toString().toLower());
            if (!parts.hasMatch() || !IsDataTable(parts.captured(1)))
                continue;
            const QString table = parts.captured(1);
            const int row = parts.captured(2).toInt();
            const QString column = parts.captured(3);
            // A list table's catalogue ends with a template row that stands for
            // every data record; typed records are never reset, only total rows.
            if (row > lastResetRow(table))
                continue;
            const QString statement = QStringLiteral(
                "UPDATE %1 SET %2 = 0 WHERE int_id = ? AND s_id = ? AND %2 IS NOT NULL AND "
                "((typeof(%2) IN ('integer', 'real') AND %2 <> 0) OR (typeof(%2) = 'text' AND %2 NOT IN ('-', 'x', '0')))")
                                          .arg(table, column);
            if (!ExecuteSql(statement, {institutionId, row}))
                return false;
        }
    }
    return tx.commit();
}
