#include "exchange/data_file_writer.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "exchange/data_file.h"
#include "exchange/data_file_reader.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

// The line end the reader splits on; every header, row and trailer line ends with it.
const QString kLineEnd = QStringLiteral("\r\n");

struct Failure {
    int code = 0;
    QString description;
};

// Messages shown to the user put the SQL or I/O code before its description.
QString failureText(const Failure& failure) { return QString::number(failure.code) + QLatin1Char(' ') + failure.description; }

Failure fromSql(const SqlResult& result) { return {result.code, result.message}; }

// The ids of a branch list ("5,7,8,") for an IN clause; empty when one is not a number.
QString branchIds(const QString& branchList)
{
    // Each id is written back from its parsed number, so only digits and commas reach the IN
    // clause. " 5, 7,8," gives "5,7,8"; "5,x," gives an empty result, and so does a list of commas
    // only.
    QStringList ids;
    for (const QString& piece : branchList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const qlonglong id = piece.trimmed().toLongLong(&isNumber);
        if (!isNumber)
            return {};
        ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

// Shows its failure itself: a failed commit has already been shown.
bool rewriteSaveStamp(int32_t institutionId, const QString& enteringParty)
{
    // The old stamp is deleted and the new one inserted in one transaction. A failing statement
    // returns before commit, and the message is shown here because the caller only sees false.
    Transaction tx;
    SqlResult result = sql::exec(QStringLiteral("DELETE FROM mentve WHERE int_id = ?"), {institutionId});
    if (result.ok)
        result = sql::exec(QStringLiteral("INSERT INTO mentve (int_id, ment_dat, beiro, ver, wtb_ver) VALUES (?, ?, ?, ?, ?)"),
                           {institutionId, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            enteringParty, VersionText, DatabaseVersion});
    if (!result.ok) {
        MsgBox(failureText(fromSql(result)));
        return false;
    }
    return tx.commit();
}

enum class NameOutcome { Named, NoUnit, Failed };

// The package's file name without extension: "s" + the top sheet's unit id,
// or for a division the first letter of its name + the training site's id.
NameOutcome packageName(int32_t institutionId, int16_t level, int32_t nodeSheetId, QString& name, Failure& failure)
{
    SqlResult result;
    const Recordset node = sql::query(
        QStringLiteral("SELECT Azonosito FROM LajstromUnion WHERE int_id = ? AND l_id = ?"),
        {institutionId, nodeSheetId}, &result);
    if (!result.ok) {
        failure = fromSql(result);
        return NameOutcome::Failed;
    }
    if (node.eof()) {
        failure = {SQLITE_NOTFOUND, QStringLiteral("a csomópont adatlapja nem található")};
        return NameOutcome::Failed;
    }
    // A top sheet whose unit id is 0 has not been filled in; the caller tells the user so rather
    // than reporting a failure.
    if (node.value(0).toLongLong() == 0)
        return NameOutcome::NoUnit;
    // Levels other than 4 name the file after the top sheet's unit; only a division sheet takes
    // its name from its sta4tag row.
    if (level != 4) {
        name = QLatin1Char('s') + DataFileId7(node.value(0).toLongLong());
        return NameOutcome::Named;
    }
    const Recordset division = sql::query(
        QStringLiteral("SELECT t.Megnevezes, s.a04g01c02 FROM sta4tag AS s INNER JOIN Tagozatok AS t "
                       "ON t.Azonosito = s.a04g02c01 WHERE s.int_id = ? AND s.l_id = ?"),
        {institutionId, nodeSheetId}, &result);
    if (!result.ok) {
        failure = fromSql(result);
        return NameOutcome::Failed;
    }
    const QString divisionName = division.eof() ? QString() : division.value(0).toString().trimmed();
    // The first letter becomes part of a path: nothing but a letter or digit may.
    if (divisionName.isEmpty() || !divisionName.at(0).isLetterOrNumber()) {
        failure = {SQLITE_NOTFOUND, QStringLiteral("a csomópont tagozata nem található")};
        return NameOutcome::Failed;
    }
    // Example: a division named "Nappali" gives "n" followed by DataFileId7 of the a04g01c02
    // value.
    name = divisionName.left(1).toLower() + DataFileId7(division.value(1).toLongLong());
    return NameOutcome::Named;
}

// The statement that selects the rows a file of this kind carries from one
// table; empty, with `failure` set, for a branch list that is not one.
struct SectionQuery {
    QString sql;
    QVariantList params;
};
SectionQuery sectionQuery(const QString& table, int szerk, int32_t institutionId, const QString& branchList,
                          Failure& failure)
{
    // A branch list limits the rows to those sheets of the institution, whatever the table's
    // szerk.
    if (!branchList.isEmpty()) {
        const QString ids = branchIds(branchList);
        if (ids.isEmpty()) {
            failure = {SQLITE_MISMATCH, QStringLiteral("hibás lapazonosító-lista")};
            return {};
        }
        return {QStringLiteral("SELECT * FROM %1 WHERE int_id = ? AND l_id IN (%2)").arg(table, ids), {institutionId}};
    }
    // szerk 6 takes the rows that share the Rnint of the row whose Azonosito is the institution id
    // and that have UtolagFelvett = 1, instead of the institution's own rows.
    if (szerk == 6)
        return {QStringLiteral("SELECT * FROM %1 WHERE Rnint = (SELECT Rnint FROM %1 WHERE Azonosito = ?) "
                               "AND UtolagFelvett = 1").arg(table),
                {institutionId}};
    return {QStringLiteral("SELECT * FROM %1 WHERE int_id = ?").arg(table), {institutionId}};
}

// Lines gather in one reused buffer that goes out whenever it holds this many
// characters, so memory stays flat whatever the table's size.
constexpr qsizetype kChunkChars = 64 * 1024;

bool writeChunk(QIODevice& out, std::u16string& lines)
{
    bool written = false;
    // Decided at compile time: only a big-endian host pays for a conversion through DataFileBytes.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The text in memory already is the file's encoding.
        const qint64 size = qint64(lines.size()) * qint64(sizeof(char16_t));
        written = out.write(reinterpret_cast<const char*>(lines.data()), size) == size;
    } else {
        const QByteArray bytes = DataFileBytes(QString::fromStdU16String(lines), false);
        written = out.write(bytes) == bytes.size();
    }
    lines.clear(); // keeps the capacity
    return written;
}

// Where in a section a row stands, in the user's terms: the sheet and the
// row when the table has those columns, otherwise the row's place among the
// rows written.
QString rowPlace(const sql::Cursor& rows, int sheetColumn, int rowColumn, qint64 rowNumber)
{
    QStringList parts;
    if (sheetColumn >= 0)
        parts << QStringLiteral("lap: ") + rows.value(sheetColumn).toString();
    // Example: a row of sheet 12 with s_id 3 reads "lap: 12, sor: 3"; in a table with neither
    // column, the 57th row reads "sor: 57".
    parts << QStringLiteral("sor: ") + (rowColumn >= 0 ? rows.value(rowColumn).toString() : QString::number(rowNumber));
    return parts.join(QStringLiteral(", "));
}

// A file its reader would refuse is no backup: it is not written at all.
QString unreadableRowText(const QString& table, const QString& what, const QString& remedy)
{
    // The text is returned, not shown: WriteTableSection hands it to its caller through failure.
    return QStringLiteral("Hiba történt a ") + table.toUpper() + QStringLiteral(" táblázat mentése során!\r\r") + what
        + QStringLiteral("\r\rAz állomány nem készült el, a korábbi változata megmaradt. ") + remedy
        + QStringLiteral(", majd ismételje meg a mentést!");
}

QString shownValue(QStringView field)
{
    constexpr qsizetype kShownChars = 40;
    // Example: a 100-character value shows as its first 40 characters followed by "...", which
    // keeps the message short.
    return field.size() <= kShownChars ? field.toString() : field.left(kShownChars).toString() + QStringLiteral("...");
}

} // namespace

int16_t WriteTableSection(const QString& tableName, QIODevice& out, int32_t institutionId, bool isTransfer,
                          const QString& branchList, QString* failure)
{
    // backup changes only the status text; which rows are written depends on branchList and szerk.
    const bool backup = branchList.isEmpty() && !isTransfer;
    const QString table = tableName.trimmed();
    ShowStatusText(QStringLiteral("A(z) ") + table + QStringLiteral(" tábla ")
                   + (backup ? QStringLiteral(" biztonsági ") : QString()) + QStringLiteral("mentése folyamatban..."));
    SharedConnectionScope connection;
    // Returns 1 without setting failure; WriteDataFile then stops without a message of its own.
    if (!connection.held())
        return 1;
    // Code 2 always comes with its reason in *failure when the caller passed one.
    const auto refuse = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return int16_t(2);
    };
    const auto fail = [&refuse](const Failure& reason) { return refuse(failureText(reason)); };
    // The name reaches SQL text, so it must be one of the work tables.
    if (!IsWorkTable(table.toLower()))
        return fail({SQLITE_ERROR, QStringLiteral("ismeretlen munkatábla: ") + table});

    const QVariant szerk = sql::scalar(QStringLiteral("SELECT szerk FROM tablak WHERE tablanev = ?"), {table});
    std::u16string lines;
    // Room for a full chunk plus the row that crosses the threshold, so most rows append without
    // reallocating; a longer row simply grows the buffer.
    lines.reserve(kChunkChars + 4096);
    // This header line, "***" followed by the trimmed table name, is what the probe compares with
    // the tablak names in poz order.
    lines += (QStringLiteral("***") + table + kLineEnd).toStdU16String();
    // In a package, a table whose szerk is 4 or more gets only its header line, with no rows.
    if (branchList.isEmpty() || szerk.toInt() < 4) {
        Failure reason;
        const SectionQuery query = sectionQuery(table, szerk.toInt(), institutionId, branchList, reason);
        if (query.sql.isEmpty())
            return fail(reason);
        sql::Cursor rows(query.sql, query.params);
        std::vector<DataFileColumn> columns;
        std::vector<ColumnKind> readBackAs;
        int sheetColumn = -1;
        int rowColumn = -1;
        // For each column, both the write format and the read-back kind come from the declared
        // type. l_id and s_id are looked up only to name the place of a bad row.
        for (int c = 0; c < rows.columnCount(); ++c) {
            columns.push_back(DataFileColumnOf(rows.declaredType(c)));
            readBackAs.push_back(ColumnKindOf(rows.declaredType(c)));
            const QString name = rows.columnName(c);
            if (name.compare(QLatin1String("l_id"), Qt::CaseInsensitive) == 0)
                sheetColumn = c;
            else if (name.compare(QLatin1String("s_id"), Qt::CaseInsensitive) == 0)
                rowColumn = c;
        }
        DataFileValue readBack;
        qint64 rowNumber = 0;
        while (rows.next()) {
            ++rowNumber;
            const std::size_t rowStart = lines.size();
            for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
                if (c > 0)
                    lines += u'\t';
                const std::size_t fieldStart = lines.size();
                AppendDataFileField(lines, rows, c, columns[c]);
                // The reader's own rule decides what may be written.
                const QStringView field(lines.data() + fieldStart, qsizetype(lines.size() - fieldStart));
                // A value that would not read back refuses the whole section; WriteDataFile
                // returns without commit after any refusal.
                if (!ReadDataFileField(field, readBackAs[size_t(c)], readBack))
                    return refuse(unreadableRowText(
                        table,
                        QStringLiteral("Egy érték az állományból nem volna visszatölthető:\r")
                            + rowPlace(rows, sheetColumn, rowColumn, rowNumber) + QStringLiteral(", oszlop: ")
                            + rows.columnName(c) + QStringLiteral(", érték: ") + shownValue(field),
                        QStringLiteral("Javítsa ki az értéket")));
            }
            // The row is measured without its CR LF, the way the reader measures a line, so a row
            // of kMaxLineChars + 1 characters is refused.
            if (qsizetype(lines.size() - rowStart) > DataFileReader::kMaxLineChars)
                return refuse(unreadableRowText(
                    table,
                    QStringLiteral("Egy sor hosszabb, mint amit az állomány betöltése elfogad:\r")
                        + rowPlace(rows, sheetColumn, rowColumn, rowNumber),
                    QStringLiteral("Rövidítse le a sor szövegeit")));
            lines += u"\r\n";
            // Example: once lines holds 65,536 characters or more, it is written out and emptied,
            // so at most one chunk plus one row stays in memory.
            if (qsizetype(lines.size()) >= kChunkChars && !writeChunk(out, lines))
                return fail({SQLITE_IOERR, out.errorString()});
        }
        // Checked after the loop so that a failed step is not taken for the end of the rows.
        if (!rows.result().ok)
            return fail(fromSql(rows.result()));
    }
    // Flushes the last partial chunk. For a table with no rows, or one skipped in a package, this
    // writes the header line alone.
    if (!writeChunk(out, lines))
        return fail({SQLITE_IOERR, out.errorString()});
    return 0;
}

bool WriteDataFile(int32_t institutionId, const QString& enteringParty, bool isTransfer, bool showMessages,
                   int16_t packageLevel, const QString& branchList, int32_t nodeSheetId)
{
    BusyScope busy{QString()};
    SharedConnectionScope connection;
    if (!connection.held())
        return false;
    const bool package = !branchList.isEmpty();
    // Packages and transfer files go to data and backups to sysd; the extension tells the three
    // kinds apart.
    const QString folderName = package || isTransfer ? QStringLiteral("data") : QStringLiteral("sysd");
    const QString extension = package ? QStringLiteral(".trn") : isTransfer ? QStringLiteral(".sta") : QStringLiteral(".sav");
    // A table's progress text must not stand behind the box that tells the result.
    const auto report = [](const QString& text) {
        ShowStatusText(QString());
        MsgBox(text);
    };
    const auto failed = [&report](const Failure& failure) {
        report(failureText(failure));
        return false;
    };

    // The stamp is committed before the file is begun, so it stays rewritten even when a later
    // step fails.
    if (isTransfer && !rewriteSaveStamp(institutionId, enteringParty))
        return false;

    Failure failure;

    // Backups and transfer files are named after the institution; for a package, packageName
    // replaces this name.
    QString name = QLatin1Char('s') + DataFileId7(institutionId);
    if (package) {
        switch (packageName(institutionId, packageLevel, nodeSheetId, name, failure)) {
        case NameOutcome::Named:
            break;
        case NameOutcome::NoUnit:
            MsgBox(QStringLiteral("Nincs kitöltve a csomópontnak választott adatlap!"), MsgButtons::Ok, MsgIcon::Critical);
            return false;
        case NameOutcome::Failed:
            return failed(failure);
        }
    }

    const QDir root(AppFolder);
    if (!root.exists(folderName) && !root.mkdir(folderName))
        return failed({SQLITE_CANTOPEN, QStringLiteral("a mappa nem hozható létre: ") + root.filePath(folderName)});
    const QString path = root.filePath(folderName + QLatin1Char('/') + name + extension);
    // The resolved file must sit directly in the folder: a name carrying a separator or ".." would
    // resolve elsewhere and is refused.
    if (QFileInfo(path).absolutePath() != QFileInfo(root.filePath(folderName)).absoluteFilePath())
        return failed({SQLITE_CANTOPEN, QStringLiteral("érvénytelen fájlnév: ") + name + extension});

    WholeFile file(root.filePath(folderName), name + extension);
    if (!file.create())
        return failed({SQLITE_CANTOPEN, file.failure()});
    // The byte-order mark goes first, as the two bytes DataFileBytes gives for an empty text with
    // its flag set.
    if (file.write(DataFileBytes(QString(), true)) != 2)
        return failed({SQLITE_IOERR, file.failure()});

    SqlResult result;
    const Recordset tables = sql::query(QStringLiteral("SELECT tablanev FROM tablak ORDER BY poz"), {}, &result);
    if (!result.ok)
        return failed(fromSql(result));
    // Sections follow poz order, the order in which the probe expects their headers.
    for (const QVariantList& row : tables.rows()) {
        QString reason;
        const int16_t code = WriteTableSection(row.value(0).toString(), file, institutionId, isTransfer, branchList, &reason);
        // Code 1 means the shared connection was not held; no reason is shown for it here.
        if (code == 1)
            return false;
        if (code != 0) {
            report(reason);
            return false;
        }
    }
    // The probe reads the trailer's first three characters as the kind and the rest as a level
    // from 0 to 255; a level-3 package ends in "@#*3".
    const QString trailer = package ? QStringLiteral("@#*") + QString::number(packageLevel)
                          : isTransfer ? QStringLiteral("@@@1")
                                       : QStringLiteral("@#@1");
    const QByteArray trailerBytes = DataFileBytes(trailer + kLineEnd, false);
    // Only a successful commit() places the written file at path.
    if (file.write(trailerBytes) != trailerBytes.size() || !file.commit(path))
        return failed({SQLITE_IOERR, file.failure()});

    ShowStatusText(QString());
    // The status line is cleared after every successful write; the closing message appears only
    // when showMessages is set.
    if (showMessages) {
        if (isTransfer)
            MsgBox(QStringLiteral("Az adatátadás sikeresen befejeződött! A beküldendő adatfájl a\r\r")
                   + QDir::toNativeSeparators(path) + QStringLiteral("\r\rhelyen található meg."));
        else
            MsgBox(QStringLiteral("A biztonsági mentés sikeresen befejeződött!"), MsgButtons::Ok, MsgIcon::None,
                   QStringLiteral("Biztonsági mentés"));
    }
    return true;
}
