#include "exchange/data_file_loader.h"

#include "core/bookkeeping.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/sheet_tables.h"
#include "core/unit_id.h"
#include "exchange/data_file.h"
#include "exchange/data_file_reader.h"
#include "exchange/load_checks.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/status.h"

#include <QFileInfo>
#include <QStringList>

#include <map>

namespace {

// Rows go into the database a batch at a time: one statement per batch
// instead of one per row.
constexpr int kBatchRows = 64;

BranchDeleter& branchDeleter()
{
    static BranchDeleter deleter;
    return deleter;
}

struct TableEntry {
    QString name;
    int szerk = 0;
};

// The section being read: its table, whether its rows are loaded, and how.
struct Section {
    QString table;
    int szerk = 0;
    bool loaded = false;
    bool sheetTable = false;
    QStringList columns;
    std::vector<ColumnKind> kinds;
    QString insertHead; // "INSERT INTO t (c1, …) VALUES "
    QString rowPlaceholders; // "(?,?,…)"
    QString fullBatch; // the statement of kBatchRows rows
    QVariantList pending; // values of rows not inserted yet
    int pendingRows = 0;
    int intIdColumn = -1;
    int sheetIdColumn = -1;
    int parentColumn = -1;
    std::vector<int> flagColumns; // Ellenorizve, Hiba of a sheet table
    int rnintColumn = -1;
    int addedColumn = -1;
};

int columnOf(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A merge never loads the sheets and data tables of the levels above the
// package's top sheet: "sta1…", "a01t…" for level 2, and so on.
bool skippedByMerge(const QString& table, int level)
{
    for (int upper = 1; upper < level; ++upper)
        if (table.startsWith(QStringLiteral("sta%1").arg(upper), Qt::CaseInsensitive)
            || table.startsWith(QStringLiteral("a0%1t").arg(upper), Qt::CaseInsensitive))
            return true;
    return false;
}

class Loader {
public:
    Loader(int32_t institutionId, int level, int32_t firstNewSheetId, int32_t parentSheetId, bool fullLoad)
        : institution_(institutionId), level_(level), nextSheetId_(firstNewSheetId), parentSheetId_(parentSheetId),
          fullLoad_(fullLoad)
    {
    }

    // False on the first fault; failedTable() then names the table.
    bool run(DataFileReader& reader);
    QString failedTable() const { return failed_; }

private:
    bool prepare();
    bool openSection(const QString& header);
    bool loadRow(const QString& line);
    bool keepUnit(const QVariantList& values, bool& insert);
    bool insertRow(const QVariantList& values);
    bool flush();
    bool fail(const QString& table)
    {
        failed_ = table.isEmpty() ? QStringLiteral(" ") : table;
        return false;
    }

    int32_t institution_;
    int level_;
    int32_t nextSheetId_;
    int32_t parentSheetId_;
    bool fullLoad_;
    std::vector<TableEntry> tables_;
    size_t expected_ = 0;
    Section section_;
    std::map<qlonglong, qlonglong> newSheetIds_;
    qlonglong nextNoteId_ = 1;
    QString institutionRnint_;
    QString failed_;
};

bool Loader::prepare()
{
    SqlResult result;
    const Recordset rows = sql::query(QStringLiteral("SELECT tablanev, szerk FROM tablak ORDER BY poz"), {}, &result);
    if (!result.ok)
        return fail(QString());
    for (const QVariantList& row : rows.rows())
        tables_.push_back({row.value(0).toString().trimmed(), row.value(1).toInt()});
    if (!sql::exec(QStringLiteral("DELETE FROM stbl")).ok)
        return fail(QStringLiteral("stbl"));
    const Recordset lastNote = sql::query(QStringLiteral("SELECT ifnull(max(id), 0) + 1 FROM megjegyzes"), {}, &result);
    if (!result.ok || lastNote.eof())
        return fail(QStringLiteral("megjegyzes"));
    nextNoteId_ = lastNote.value(0).toLongLong();
    const Recordset institution =
        sql::query(QStringLiteral("SELECT Rnint FROM Intezmenyek WHERE Azonosito = ?"), {institution_}, &result);
    if (!result.ok)
        return fail(QStringLiteral("Intezmenyek"));
    institutionRnint_ = institution.eof() ? QString() : institution.value(0).toString();
    return true;
}

bool Loader::flush()
{
    if (section_.pendingRows == 0)
        return true;
    const QString statement = section_.pendingRows == kBatchRows
        ? section_.fullBatch
        : section_.insertHead + QStringList(section_.pendingRows, section_.rowPlaceholders).join(QLatin1Char(','));
    const bool inserted = sql::exec(statement, section_.pending).ok;
    section_.pending.clear();
    section_.pendingRows = 0;
    return inserted || fail(section_.table);
}

bool Loader::insertRow(const QVariantList& values)
{
    section_.pending += values;
    return ++section_.pendingRows < kBatchRows || flush();
}

bool Loader::openSection(const QString& header)
{
    if (!flush())
        return false;
    const QString name = header.mid(3).trimmed();
    // Only the listed tables, in their order: the name reaches SQL text.
    if (expected_ >= tables_.size() || name != tables_[expected_].name || !IsWorkTable(name.toLower()))
        return fail(name);
    section_ = Section{};
    section_.table = name;
    section_.szerk = tables_[expected_].szerk;
    ++expected_;
    section_.loaded = fullLoad_ || !skippedByMerge(name, level_);
    if (!section_.loaded)
        return true;
    ShowStatusText(QStringLiteral("A(z) ") + name + QStringLiteral(" tábla betöltése folyamatban..."));
    SqlResult result;
    const Recordset shape = sql::query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(name), {}, &result);
    if (!result.ok || shape.fieldCount() == 0)
        return fail(name);
    QStringList quoted;
    for (int c = 0; c < shape.fieldCount(); ++c) {
        section_.columns << shape.fieldName(c);
        section_.kinds.push_back(ColumnKindOf(shape.declaredType(c)));
        quoted << QLatin1Char('"') + shape.fieldName(c) + QLatin1Char('"');
    }
    section_.insertHead = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(name, quoted.join(QLatin1Char(',')));
    section_.rowPlaceholders = QStringLiteral("(?%1)").arg(QStringLiteral(",?").repeated(shape.fieldCount() - 1));
    section_.fullBatch = section_.insertHead
        + QStringList(kBatchRows, section_.rowPlaceholders).join(QLatin1Char(','));
    section_.intIdColumn = columnOf(section_.columns, QStringLiteral("int_id"));
    section_.sheetIdColumn = columnOf(section_.columns, QStringLiteral("l_id"));
    section_.sheetTable = IsSheetTable(name.toLower());
    if (section_.sheetTable) {
        section_.parentColumn = columnOf(section_.columns, QStringLiteral("kapcs1"));
        section_.flagColumns = {columnOf(section_.columns, QStringLiteral("Ellenorizve")),
                                columnOf(section_.columns, QStringLiteral("Hiba"))};
    }
    section_.rnintColumn = columnOf(section_.columns, QStringLiteral("Rnint"));
    section_.addedColumn = columnOf(section_.columns, QStringLiteral("UtolagFelvett"));
    return true;
}

// A user-added unit of the institution already present: the user decides
// whether the file's row replaces it.
bool Loader::keepUnit(const QVariantList& values, bool& insert)
{
    SqlResult result;
    const Recordset present =
        sql::query(QStringLiteral("SELECT * FROM Intezmenyek WHERE Azonosito = ? AND UtolagFelvett = 1"), {values[0]}, &result);
    if (!result.ok)
        return fail(section_.table);
    if (present.eof())
        return true;
    const QString cr2 = QStringLiteral("\r\r");
    const QString question = QStringLiteral("Az intézménytörzsben már létezik a következő kód: ") + cr2
        + formatUnitId(present.value(0).toInt()) + QStringLiteral(", ") + present.value(11).toString() + cr2
        + QStringLiteral("lecseréli ezzel : ") + cr2 + formatUnitId(values[0].toInt()) + QStringLiteral(", ")
        + values.value(11).toString();
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Intézménytörzs módosítás")) != MsgResult::Yes) {
        insert = false;
        return true;
    }
    if (!sql::exec(QStringLiteral("DELETE FROM Intezmenyek WHERE Azonosito = ? AND UtolagFelvett = 1"), {values[0]}).ok)
        return fail(section_.table);
    return true;
}

bool Loader::loadRow(const QString& line)
{
    if (section_.table.isEmpty() || !section_.loaded)
        return true;
    const QStringList fields = line.split(QLatin1Char('\t'));
    const int columns = int(section_.columns.size());
    if (fields.size() < columns)
        return fail(section_.table);
    // A merge carries rows only of the tables that travel in packages.
    if (!fullLoad_ && section_.szerk >= 4)
        return fail(section_.table);
    QVariantList values;
    values.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        QVariant value;
        if (!DataFileFieldValue(fields[c], section_.kinds[size_t(c)], value))
            return fail(section_.table);
        values << value;
    }
    if (section_.intIdColumn >= 0 && values[section_.intIdColumn] != QVariant(qlonglong(institution_)))
        return fail(section_.table);

    bool insert = true;
    if (section_.szerk == 6) {
        const bool ownAddedUnit = section_.rnintColumn >= 0 && section_.addedColumn >= 0
            && values[section_.addedColumn].toLongLong() == 1 && !institutionRnint_.isEmpty()
            && values[section_.rnintColumn].toString().compare(institutionRnint_, Qt::CaseInsensitive) == 0;
        if (!ownAddedUnit || !keepUnit(values, insert))
            return fail(section_.table);
    }
    if (!fullLoad_ && section_.sheetIdColumn >= 0) {
        const qlonglong oldId = values[section_.sheetIdColumn].toLongLong();
        if (section_.sheetTable) {
            const bool top = newSheetIds_.empty();
            const qlonglong newId = nextSheetId_++;
            if (!newSheetIds_.emplace(oldId, newId).second
                || !sql::exec(QStringLiteral("INSERT INTO stbl (old_l_id, new_l_id) VALUES (?, ?)"), {oldId, newId}).ok)
                return fail(section_.table);
            values[section_.sheetIdColumn] = newId;
            // The top sheet hangs under the chosen parent, the others under
            // their parents' new ids; all of them unchecked.
            if (top) {
                values[section_.parentColumn] = qlonglong(parentSheetId_);
            } else {
                const auto parent = newSheetIds_.find(values[section_.parentColumn].toLongLong());
                if (parent == newSheetIds_.end())
                    return fail(section_.table);
                values[section_.parentColumn] = parent->second;
            }
            for (const int flag : section_.flagColumns)
                if (flag >= 0)
                    values[flag] = qlonglong(0);
        } else {
            const auto mapped = newSheetIds_.find(oldId);
            if (mapped == newSheetIds_.end())
                return fail(section_.table);
            values[section_.sheetIdColumn] = mapped->second;
            if (section_.table.compare(QLatin1String("megjegyzes"), Qt::CaseInsensitive) == 0)
                values[0] = nextNoteId_++;
        }
    }
    // A unit is inserted at once: the next unit's question reads the table.
    if (section_.szerk == 6)
        return !insert || sql::exec(section_.insertHead + section_.rowPlaceholders, values).ok || fail(section_.table);
    return insertRow(values);
}

bool Loader::run(DataFileReader& reader)
{
    if (!prepare())
        return false;
    QString line;
    while (reader.next(line)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("@@@")) || trimmed.startsWith(QLatin1String("@#@"))
            || trimmed.startsWith(QLatin1String("@#*")))
            continue;
        if (trimmed.startsWith(QLatin1String("***")) ? !openSection(trimmed) : !loadRow(line))
            return false;
    }
    if (reader.failed() || !flush())
        return fail(section_.table);
    if (expected_ < tables_.size())
        return fail(tables_[expected_].name);
    const QString inconsistent = FirstInconsistentTable(institution_, fullLoad_);
    return inconsistent.isEmpty() || fail(inconsistent);
}

void showLoadFailure(const QString& table)
{
    MsgBox(QStringLiteral("Hiba történt a ") + table.trimmed().toUpper()
               + QStringLiteral(" táblázat betöltése során!\r\rAz adatbázis valószínűleg inkonzisztens lett!"),
           MsgButtons::Ok, MsgIcon::None, QStringLiteral("Betöltési hiba"));
}

QString flagWindowOfLevel(int level)
{
    switch (level) {
    case 2: return QStringLiteral("f_a02t22");
    case 3: return QStringLiteral("f_a03t15");
    case 4: return QStringLiteral("f_a04t01");
    default: return {};
    }
}

} // namespace

LoadOutcome LoadDataFile(int32_t unitId, uint8_t level, const QString& path, int32_t firstNewSheetId,
                         int32_t parentSheetId, bool fullLoad)
{
    BusyScope busy(QStringLiteral("A(z) ") + QString::number(unitId) + QStringLiteral(" azonosítójú intézmény betöltése folyamatban..."));
    if (!QFileInfo::exists(path))
        return LoadOutcome::Missing;
    if (!fullLoad && (level < 2 || level > 4 || firstNewSheetId < 1)) {
        showLoadFailure(QString());
        return LoadOutcome::Failed;
    }
    QString failed;
    {
        Transaction tx;
        if (!tx.active())
            return LoadOutcome::Failed;
        DataFileReader reader(path);
        Loader loader(fullLoad ? unitId : CurrentInstitutionID, level, firstNewSheetId, parentSheetId, fullLoad);
        if (!reader.open())
            failed = QStringLiteral(" ");
        else if (!loader.run(reader))
            failed = loader.failedTable();
        else if (!tx.commit())
            return LoadOutcome::Failed; // a failed commit has been shown
    }
    if (failed.isEmpty())
        return LoadOutcome::Loaded;
    showLoadFailure(failed);
    return LoadOutcome::Failed;
}

bool RestoreInstitution(int32_t institutionId, const QString& path)
{
    {
        Transaction tx;
        if (!tx.active() || !ClearWorkTables())
            return false;
        if (LoadDataFile(institutionId, 1, path, 0, 0, true) != LoadOutcome::Loaded)
            return false;
        // The bookkeeping and the commit show their own failures.
        if (!RecountSheetLinks(institutionId) || !tx.commit())
            return false;
    }
    CurrentInstitutionID = institutionId;
    return true;
}

void setBranchDeleter(BranchDeleter deleter) { branchDeleter() = std::move(deleter); }

int32_t AttachPackage(uint8_t level, int32_t nodeId, const QString& path, int32_t parentSheetId, int32_t replaceSheetId)
{
    BusyScope busy(path + QStringLiteral("csatlakoztatása folyamatban..."));
    int32_t topSheetId = 0;
    {
        Transaction tx;
        if (!tx.active())
            return 0;
        if (replaceSheetId != 0) {
            const QString branch = ListSubtreeSheetIds(CurrentInstitutionID, level, replaceSheetId, false);
            if (!branchDeleter() || !branchDeleter()(branch))
                return 0;
        }
        SqlResult result;
        const Recordset highest =
            sql::query(QStringLiteral("SELECT max(l_id) FROM LajstromUnion WHERE int_id = ?"), {CurrentInstitutionID}, &result);
        if (!result.ok || highest.eof())
            return 0;
        const int32_t firstNewSheetId = int32_t(highest.value(0).toLongLong() + 1);
        if (LoadDataFile(nodeId, level, path, firstNewSheetId, parentSheetId, false) != LoadOutcome::Loaded)
            return 0;
        // The bookkeeping and the commit show their own failures.
        if (!RecountSheetLinks(CurrentInstitutionID) || !RecordSaveStamp()
            || !ClearCheckedFlag(flagWindowOfLevel(level), firstNewSheetId) || !tx.commit())
            return 0;
        topSheetId = firstNewSheetId;
    }
    RequestRegisterReload();
    return topSheetId;
}
