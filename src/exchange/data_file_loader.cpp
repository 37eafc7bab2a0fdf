/*
 * Loads a data file into the working database, either as a full restore of one institution or as a
 * merge of a sheet package under an existing sheet. LoadDataFile, RestoreInstitution and
 * AttachPackage each open a transaction and call loadRows, which opens a DataFileReader and passes
 * its lines to a Loader. The Loader first reads the tablak list, then works through the file line
 * by line. Trailer lines are skipped, each "***" header opens the next expected section and
 * prepares one INSERT for it, and every other line becomes a row that is checked, renumbered on a
 * merge, and inserted. The first fault stops the load, and its LoadFailure is shown only after the
 * transaction scope has closed without a commit.
 */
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

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

// Empty until setBranchDeleter installs a routine; while it is empty, AttachPackage gives up on
// any replacement.
BranchDeleter& branchDeleter()
{
    static BranchDeleter deleter;
    return deleter;
}

// One row of tablak: a table name and its szerk value, which decides how rows of that table may be
// loaded.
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
    // One statement for every row of the section: prepared once, each row's
    // values bound straight from the line.
    std::unique_ptr<sql::Cursor> inserter;
    std::vector<DataFileValue> values; // the row being loaded, one per column
    int intIdColumn = -1;
    int sheetIdColumn = -1;
    int parentColumn = -1;
    std::vector<int> flagColumns; // Ellenorizve, Hiba of a sheet table
    int rnintColumn = -1;
    int addedColumn = -1;
};

// Why a load stopped: the table of the open section, or, before any table
// is known, the reason in the user's words.
struct LoadFailure {
    QString table;
    QString reason;
};

// Column names match case-insensitively; the result is -1 when the table has no such column.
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
    // For level 3, upper runs over 1 and 2, so tables starting with sta1, a01t, sta2 or a02t are
    // skipped. Level 2 skips only sta1 and a01t, and level 1 skips nothing.
    for (int upper = 1; upper < level; ++upper)
        if (table.startsWith(QStringLiteral("sta%1").arg(upper), Qt::CaseInsensitive)
            || table.startsWith(QStringLiteral("a0%1t").arg(upper), Qt::CaseInsensitive))
            return true;
    return false;
}

// Holds the state of one load: the table list and how far the file has got through it, the open
// section, the sheet-id counter and the next note id. run() calls the other methods in order, and
// each one returns false after recording a LoadFailure.
class Loader {
public:
    Loader(int32_t institutionId, int level, int32_t firstNewSheetId, int32_t parentSheetId, bool fullLoad)
        : institution_(institutionId), level_(level), nextSheetId_(firstNewSheetId), parentSheetId_(parentSheetId),
          fullLoad_(fullLoad)
    {
    }

    // False on the first fault; failure() then says where or why.
    bool run(DataFileReader& reader);
    const LoadFailure& failure() const { return failure_; }

private:
    bool prepare();
    bool openSection(QStringView header);
    bool loadRow(QStringView line);
    bool readFields(QStringView line);
    bool keepUnit(bool& insert);
    bool renumber();
    bool newSheetIdOf(qint64 oldId, qint64& newId);
    bool insertRow();
    // Records the table where the load stopped. An empty name, which comes from a header without
    // one, is turned into a reason instead, so a failure carries either a table or a reason.
    bool fail(const QString& table)
    {
        if (table.isEmpty())
            return refuse(QStringLiteral("Az állomány egyik szakaszának fejsorából hiányzik a tábla neve."));
        failure_.table = table;
        return false;
    }
    bool refuse(const QString& reason)
    {
        failure_.reason = reason;
        return false;
    }
    // No bounds check: column must be a valid index into the current section's values.
    DataFileValue& value(int column) { return section_.values[size_t(column)]; }

    int32_t institution_;
    int level_;
    int32_t nextSheetId_;
    int32_t parentSheetId_;
    bool fullLoad_;
    std::vector<TableEntry> tables_;
    // The index into tables_ of the entry the next header must name.
    size_t expected_ = 0;
    Section section_;
    // The sheet-id map lives in stbl, not in memory: a package of any size
    // costs the same memory.
    std::unique_ptr<sql::Cursor> mapped_;
    bool topSheetLoaded_ = false;
    // Replacement ids for megjegyzes rows during a merge, counting up from one above the highest
    // id already stored.
    qlonglong nextNoteId_ = 1;
    QString institutionRnint_;
    LoadFailure failure_;
};

QVariant variantOf(const DataFileValue& value)
{
    switch (value.type) {
    case DataFileValue::Type::Integer: return qlonglong(value.integer);
    case DataFileValue::Type::Real: return value.real;
    case DataFileValue::Type::Text: return value.text.toString();
    case DataFileValue::Type::Null: break;
    }
    return {};
}

bool Loader::prepare()
{
    SqlResult result;
    // The tablak order is the order the file's sections must follow, and each table's szerk is
    // kept for loadRow.
    const Recordset rows = sql::query(QStringLiteral("SELECT tablanev, szerk FROM tablak ORDER BY poz"), {}, &result);
    if (!result.ok)
        return refuse(QStringLiteral("A táblák listája nem olvasható a munkaadatbázisból."));
    for (const QVariantList& row : rows.rows())
        tables_.push_back({row.value(0).toString().trimmed(), row.value(1).toInt()});
    // The sheet-id map left by an earlier load is cleared, so newSheetIdOf finds only ids from
    // this file.
    if (!sql::exec(QStringLiteral("DELETE FROM stbl")).ok)
        return fail(QStringLiteral("stbl"));
    // ifnull makes new notes start at id 1 when megjegyzes is empty.
    const Recordset lastNote = sql::query(QStringLiteral("SELECT ifnull(max(id), 0) + 1 FROM megjegyzes"), {}, &result);
    if (!result.ok || lastNote.eof())
        return fail(QStringLiteral("megjegyzes"));
    nextNoteId_ = lastNote.value(0).toLongLong();
    const Recordset institution =
        sql::query(QStringLiteral("SELECT Rnint FROM Intezmenyek WHERE Azonosito = ?"), {institution_}, &result);
    if (!result.ok)
        return fail(QStringLiteral("Intezmenyek"));
    // If the institution has no row, Rnint stays empty, and every szerk 6 row of the file then
    // fails in loadRow.
    institutionRnint_ = institution.eof() ? QString() : institution.value(0).toString();
    return true;
}

bool Loader::openSection(QStringView header)
{
    // mid(3) drops the three asterisks of the header.
    const QString name = header.mid(3).trimmed().toString();
    // Only the listed tables, in their order: the name reaches SQL text.
    if (expected_ >= tables_.size() || name != tables_[expected_].name || !IsWorkTable(name.toLower()))
        return fail(name);
    // Every header must name the next tablak entry exactly, so a missing, repeated or reordered
    // section fails before the Section is reset.
    section_ = Section{};
    section_.table = name;
    section_.szerk = tables_[expected_].szerk;
    // A skipped section still uses up its place in the order.
    ++expected_;
    section_.loaded = fullLoad_ || !skippedByMerge(name, level_);
    if (!section_.loaded)
        return true;
    ShowStatusText(QStringLiteral("A(z) ") + name + QStringLiteral(" tábla betöltése folyamatban..."));
    SqlResult result;
    // A query with no rows still gives the table's columns and their declared types in table
    // order, which is the order fields are read in.
    const Recordset shape = sql::query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(name), {}, &result);
    if (!result.ok || shape.fieldCount() == 0)
        return fail(name);
    QStringList quoted;
    for (int c = 0; c < shape.fieldCount(); ++c) {
        section_.columns << shape.fieldName(c);
        section_.kinds.push_back(ColumnKindOf(shape.declaredType(c)));
        quoted << QLatin1Char('"') + shape.fieldName(c) + QLatin1Char('"');
    }
    section_.values.resize(section_.kinds.size());
    // With three columns the placeholders are "?" followed by ",?" twice, giving "?,?,?". The
    // zero-column case has already failed, so the repeat count is never negative.
    section_.inserter = std::make_unique<sql::Cursor>(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
            .arg(name, quoted.join(QLatin1Char(',')), QStringLiteral(",?").repeated(shape.fieldCount() - 1)));
    if (!section_.inserter->result().ok)
        return fail(name);
    // Indexes of the columns the row checks need; each is -1 when the table lacks that column,
    // which turns the matching check off.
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
bool Loader::keepUnit(bool& insert)
{
    // Column 0 of the row is taken as the unit id, and column 11, when present, as the text shown
    // for the file's unit.
    const QVariant unit = variantOf(value(0));
    SqlResult result;
    const Recordset present =
        sql::query(QStringLiteral("SELECT * FROM Intezmenyek WHERE Azonosito = ? AND UtolagFelvett = 1"), {unit}, &result);
    if (!result.ok)
        return fail(section_.table);
    // No user-added unit has this id, so the row is inserted without asking.
    if (present.eof())
        return true;
    const QString cr2 = QStringLiteral("\r\r");
    const QString fileName = section_.values.size() > 11 ? variantOf(value(11)).toString() : QString();
    const QString question = QStringLiteral("Az intézménytörzsben már létezik a következő kód: ") + cr2
        + formatUnitId(present.value(0).toInt()) + QStringLiteral(", ") + present.value(11).toString() + cr2
        + QStringLiteral("lecseréli ezzel : ") + cr2 + formatUnitId(unit.toInt()) + QStringLiteral(", ") + fileName;
    // Answering No keeps the present unit and drops the file's row. Answering Yes deletes the
    // present unit so the insert cannot clash with it.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Intézménytörzs módosítás")) != MsgResult::Yes) {
        insert = false;
        return true;
    }
    if (!sql::exec(QStringLiteral("DELETE FROM Intezmenyek WHERE Azonosito = ? AND UtolagFelvett = 1"), {unit}).ok)
        return fail(section_.table);
    return true;
}

// Splits the line at its TABs in place and reads one field per column;
// fields beyond the columns are ignored.
bool Loader::readFields(QStringView line)
{
    const QChar* from = line.begin();
    const QChar* const end = line.end();
    bool more = true;
    // With three columns, "a\tb" fails at the third column because no TAB follows b, while
    // "a\tb\t" gives a Null third field.
    for (size_t c = 0; c < section_.kinds.size(); ++c) {
        if (!more)
            return fail(section_.table);
        const QChar* tab = from;
        while (tab != end && *tab != QLatin1Char('\t'))
            ++tab;
        // A field that does not read as its column's kind fails the whole load, not just the row.
        if (!ReadDataFileField(QStringView(from, tab), section_.kinds[c], section_.values[c]))
            return fail(section_.table);
        more = tab != end;
        from = more ? tab + 1 : end;
    }
    return true;
}

bool Loader::newSheetIdOf(qint64 oldId, qint64& newId)
{
    // Prepared on first use and reused for every later lookup in the load.
    if (!mapped_)
        mapped_ = std::make_unique<sql::Cursor>(QStringLiteral("SELECT new_l_id FROM stbl WHERE old_l_id = ?"));
    // An old id never entered in stbl has no row, so the lookup fails.
    if (!mapped_->restart({oldId}) || !mapped_->next())
        return false;
    newId = mapped_->integer(0);
    // old_l_id is unique: this step ends the statement.
    return !mapped_->next() && mapped_->result().ok;
}

// A merge gives the package's sheets new ids in file order and moves every
// other row onto its sheet's new id.
bool Loader::renumber()
{
    // Sheet ids must be integers; a Null or text l_id fails the section.
    DataFileValue& sheetId = value(section_.sheetIdColumn);
    if (sheetId.type != DataFileValue::Type::Integer)
        return fail(section_.table);
    const qint64 oldId = sheetId.integer;
    if (section_.sheetTable) {
        // New sheet ids count up from firstNewSheetId in the order sheets appear in the file, so a
        // parent sheet must come before its children.
        const qint64 newId = nextSheetId_++;
        if (!sql::exec(QStringLiteral("INSERT INTO stbl (old_l_id, new_l_id) VALUES (?, ?)"), {oldId, newId}).ok)
            return fail(section_.table);
        sheetId.integer = newId;
        // The top sheet hangs under the chosen parent, the others under
        // their parents' new ids; all of them unchecked.
        DataFileValue& parent = value(section_.parentColumn);
        if (!topSheetLoaded_) {
            topSheetLoaded_ = true;
            parent.type = DataFileValue::Type::Integer;
            parent.integer = parentSheetId_;
        } else if (parent.type != DataFileValue::Type::Integer || !newSheetIdOf(parent.integer, parent.integer)) {
            return fail(section_.table);
        }
        for (const int flag : section_.flagColumns) {
            if (flag >= 0) {
                value(flag).type = DataFileValue::Type::Integer;
                value(flag).integer = 0;
            }
        }
        return true;
    }
    // Rows of other tables must point to a sheet already renumbered from this file.
    if (!newSheetIdOf(oldId, sheetId.integer))
        return fail(section_.table);
    if (section_.table.compare(QLatin1String("megjegyzes"), Qt::CaseInsensitive) == 0) {
        // Notes get fresh ids because the file's ids may already be taken in this database.
        value(0).type = DataFileValue::Type::Integer;
        value(0).integer = nextNoteId_++;
    }
    return true;
}

bool Loader::insertRow()
{
    // Parameters are numbered from 1, one per column, in the order of the INSERT's column list.
    sql::Cursor& inserter = *section_.inserter;
    for (size_t c = 0; c < section_.values.size(); ++c) {
        const DataFileValue& v = section_.values[c];
        const int parameter = int(c) + 1;
        const bool bound = v.type == DataFileValue::Type::Integer ? inserter.bindInteger(parameter, v.integer)
            : v.type == DataFileValue::Type::Real                 ? inserter.bindReal(parameter, v.real)
            : v.type == DataFileValue::Type::Text                 ? inserter.bindText(parameter, v.text)
                                                                  : inserter.bindNull(parameter);
        if (!bound)
            return fail(section_.table);
    }
    // fail() returns false, so a failed run reports the table and ends the load.
    return inserter.run() || fail(section_.table);
}

bool Loader::loadRow(QStringView line)
{
    // Lines before the first header and rows of skipped sections are passed over unread. On a
    // merge, a table with szerk 4 or more may have a header but no rows.
    if (section_.table.isEmpty() || !section_.loaded)
        return true;
    // A merge carries rows only of the tables that travel in packages.
    if (!readFields(line) || (!fullLoad_ && section_.szerk >= 4))
        return fail(section_.table);
    // A row with an int_id column must belong to the institution being loaded; a row of another
    // institution or with an empty int_id fails the load.
    if (section_.intIdColumn >= 0) {
        const DataFileValue& owner = value(section_.intIdColumn);
        if (owner.type != DataFileValue::Type::Integer || owner.integer != institution_)
            return fail(section_.table);
    }
    // szerk 6 rows are units. Only a user-added unit whose Rnint matches the institution's,
    // case-insensitively, is accepted, and keepUnit may still drop it if the user says so.
    if (section_.szerk == 6) {
        const bool ownAddedUnit = section_.rnintColumn >= 0 && section_.addedColumn >= 0
            && value(section_.addedColumn).type == DataFileValue::Type::Integer && value(section_.addedColumn).integer == 1
            && !institutionRnint_.isEmpty() && value(section_.rnintColumn).type == DataFileValue::Type::Text
            && value(section_.rnintColumn).text.compare(institutionRnint_, Qt::CaseInsensitive) == 0;
        bool insert = true;
        if (!ownAddedUnit || !keepUnit(insert))
            return fail(section_.table);
        if (!insert)
            return true;
    }
    // Only a merge renumbers, and only rows of tables with an l_id column; a full load keeps the
    // file's ids.
    if (!fullLoad_ && section_.sheetIdColumn >= 0 && !renumber())
        return false;
    return insertRow();
}

bool Loader::run(DataFileReader& reader)
{
    if (!prepare())
        return false;
    QStringView line;
    while (reader.next(line)) {
        // Headers and trailer lines are recognised on the trimmed line, but a row is passed on
        // untrimmed so its first and last fields keep their places.
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("@@@")) || trimmed.startsWith(QLatin1String("@#@"))
            || trimmed.startsWith(QLatin1String("@#*")))
            continue;
        if (trimmed.startsWith(QLatin1String("***")) ? !openSection(trimmed) : !loadRow(line))
            return false;
    }
    // A read fault before any section has no table to name, so the reader's own text is given as
    // the reason.
    if (reader.failed())
        return section_.table.isEmpty() ? refuse(DataFileReader::faultText(reader.fault())) : fail(section_.table);
    // If sections are still unseen at the end, the load fails with the name of the first missing
    // table.
    if (expected_ < tables_.size())
        return fail(tables_[expected_].name);
    // Last, the loaded rows as a whole must be consistent for this institution.
    const QString inconsistent = FirstInconsistentTable(institution_, fullLoad_);
    return inconsistent.isEmpty() || fail(inconsistent);
}

void showLoadFailure(const QString& path, const LoadFailure& failure)
{
    // Without a table, the message names the file and the reason; with one, it names the table in
    // capitals and warns of an inconsistent database.
    const QString text = failure.table.isEmpty()
        ? QStringLiteral("A(z) ") + QDir::toNativeSeparators(path) + QStringLiteral(" állomány nem tölthető be.\r\r")
            + failure.reason
        : QStringLiteral("Hiba történt a ") + failure.table.trimmed().toUpper()
            + QStringLiteral(" táblázat betöltése során!\r\rAz adatbázis valószínűleg inkonzisztens lett!");
    MsgBox(text, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Betöltési hiba"));
}

QString flagWindowOfLevel(int level)
{
    // The window whose checked flag is cleared after a package of that level is attached; any
    // other level gives an empty name.
    switch (level) {
    case 2: return QStringLiteral("f_a02t22");
    case 3: return QStringLiteral("f_a03t15");
    case 4: return QStringLiteral("f_a04t01");
    default: return {};
    }
}

QString loadingText(int32_t unitId)
{
    return QStringLiteral("A(z) ") + QString::number(unitId) + QStringLiteral(" azonosítójú intézmény betöltése folyamatban...");
}

// Reads the file's rows into the working database inside the caller's
// transaction; false with the reason in `failure` when the file is refused.
bool loadRows(int32_t unitId, uint8_t level, const QString& path, int32_t firstNewSheetId, int32_t parentSheetId,
              bool fullLoad, LoadFailure& failure)
{
    DataFileReader reader(path);
    // A merge loads rows for the current institution, whatever unit the package came from; only a
    // full load uses unitId.
    Loader loader(fullLoad ? unitId : CurrentInstitutionID, level, firstNewSheetId, parentSheetId, fullLoad);
    // A file that cannot be opened fails with the reader's reason and no table.
    if (!reader.open()) {
        failure.reason = DataFileReader::faultText(reader.fault());
        return false;
    }
    if (!loader.run(reader)) {
        failure = loader.failure();
        return false;
    }
    return true;
}

} // namespace

LoadOutcome LoadDataFile(int32_t unitId, uint8_t level, const QString& path, int32_t firstNewSheetId,
                         int32_t parentSheetId, bool fullLoad)
{
    // The busy indicator covers the whole call, including the existence test.
    BusyScope busy(loadingText(unitId));
    // A missing file returns Missing without a message, leaving the reaction to the caller.
    if (!QFileInfo::exists(path))
        return LoadOutcome::Missing;
    // A merge needs a package level from 2 to 4 and a positive first sheet id; level 1, for
    // example, is refused before any transaction opens.
    if (!fullLoad && (level < 2 || level > 4 || firstNewSheetId < 1)) {
        showLoadFailure(path, {QString(), QStringLiteral("Csak 2-4. szintű csomag csatolható, új lapazonosítókkal.")});
        return LoadOutcome::Failed;
    }
    LoadFailure failure;
    {
        Transaction tx;
        // Without an active transaction nothing is loaded and no message is shown from here.
        if (!tx.active())
            return LoadOutcome::Failed;
        if (loadRows(unitId, level, path, firstNewSheetId, parentSheetId, fullLoad, failure))
            return tx.commit() ? LoadOutcome::Loaded : LoadOutcome::Failed; // a failed commit has been shown
    }
    // Reached after the transaction scope has ended without a commit, so the message appears only
    // once the database work has been given up.
    showLoadFailure(path, failure);
    return LoadOutcome::Failed;
}

bool RestoreInstitution(int32_t institutionId, const QString& path)
{
    LoadFailure failure;
    {
        Transaction tx;
        // A missing file or a failure to empty the work tables returns false without a message;
        // otherwise the tables are emptied within this same transaction before the file's rows go
        // in.
        if (!tx.active() || !QFileInfo::exists(path) || !ClearWorkTables())
            return false;
        // The rows go straight into this transaction: a savepoint of their
        // own would copy every page they fill once more, and a refused file
        // rolls the whole restore back anyway.
        BusyScope busy(loadingText(institutionId));
        // Level 1 with no new ids, so the file's own ids are kept.
        if (loadRows(institutionId, 1, path, 0, 0, true, failure)) {
            // The bookkeeping and the commit show their own failures.
            if (!RecountSheetLinks(institutionId) || !tx.commit())
                return false;
            // The current institution changes only after a successful commit.
            CurrentInstitutionID = institutionId;
            return true;
        }
    }
    showLoadFailure(path, failure);
    return false;
}

// Installs the routine AttachPackage uses to delete a replaced branch.
void setBranchDeleter(BranchDeleter deleter) { branchDeleter() = std::move(deleter); }

int32_t AttachPackage(uint8_t level, int32_t nodeId, const QString& path, int32_t parentSheetId, int32_t replaceSheetId)
{
    BusyScope busy(path + QStringLiteral("csatlakoztatása folyamatban..."));
    int32_t topSheetId = 0;
    {
        Transaction tx;
        if (!tx.active())
            return 0;
        // A nonzero replaceSheetId first deletes that sheet's subtree through the installed
        // deleter.
        if (replaceSheetId != 0) {
            const QString branch = ListSubtreeSheetIds(CurrentInstitutionID, level, replaceSheetId, false);
            if (!branchDeleter() || !branchDeleter()(branch))
                return 0;
        }
        // Above every sheet of the database, not only this institution's: a
        // sheet left under another institution id still holds its id.
        SqlResult result;
        const Recordset highest = sql::query(QStringLiteral("SELECT max(l_id) FROM LajstromUnion"), {}, &result);
        if (!result.ok || highest.eof())
            return 0;
        // For example, with a highest l_id of 41 the package's top sheet becomes 42. An empty
        // LajstromUnion gives a NULL maximum, read as 0, so ids then start at 1.
        const int32_t firstNewSheetId = int32_t(highest.value(0).toLongLong() + 1);
        // Any outcome other than Loaded, including Missing, abandons the attachment.
        if (LoadDataFile(nodeId, level, path, firstNewSheetId, parentSheetId, false) != LoadOutcome::Loaded)
            return 0;
        // The bookkeeping and the commit show their own failures.
        if (!RecountSheetLinks(CurrentInstitutionID) || !RecordSaveStamp()
            || !ClearCheckedFlag(flagWindowOfLevel(level), firstNewSheetId) || !tx.commit())
            return 0;
        // The top sheet of a merge always receives the first new id, so that id is what the caller
        // gets back.
        topSheetId = firstNewSheetId;
    }
    // Requested only on success, after the transaction scope has closed.
    RequestRegisterReload();
    return topSheetId;
}
