#include "wtb_checks.h"

#include "platform/sqlite_functions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace wtbcheck {
namespace {

// ---- What the program's behaviour binds (written from the rules, not read
// from the file, so a wrong file cannot vouch for itself). ----

struct GridTable {
    // Exact, case-sensitive name, matched by `findGrid` and used as the prefix of the table's
    // catalogue cell names.
    const char* name;
    // Number of data rows; the catalogue, the `Forms` template's `Rows`, `tablak.sor` and the
    // label extents are all compared to it, and `fixtureSql` inserts this many rows.
    int rows;
    // Number of value columns `o01`..; the table must have exactly `3 + cols` columns after
    // `int_id`, `l_id` and `s_id`.
    int cols;
    // When set, the `Forms` template must be `ReadOnly = 1`, and `cellTypeRules` allows only cell
    // types 1, 2 and 7.
    bool computed;
};

// Every grid number (the digits after "t") differs from every other grid and list number, so
// `referenceInside` can pick a table from the number alone.
const GridTable kGrids[] = {
    {"a01t24", 31, 6, true},  {"a01t25", 4, 1, true},   {"a02t22", 31, 6, true},
    {"a02t23", 4, 1, true},   {"a03t15", 22, 13, false}, {"a03t16", 6, 4, false},
    {"a03t18", 13, 3, false}, {"a03t21", 5, 1, true},   {"a03t26", 31, 6, true},
    {"a03t27", 4, 1, true},   {"a04t04", 20, 17, false}, {"a04t05", 20, 3, false},
    {"a04t06", 26, 9, false}, {"a04t08", 9, 6, false},  {"a04t09", 11, 2, false},
    {"a04t11", 18, 7, false}, {"a04t12", 31, 8, false}, {"a04t14", 19, 5, false},
    {"a04t28", 19, 9, false}, {"a04t29", 19, 9, false}, {"a04t30", 19, 6, false},
    {"a04t31", 19, 4, false},
};

// A table with a block of stored total rows and heading columns, followed by rows the user
// appends; its template row sits at `fixedRows + 1`.
struct ListTable {
    const char* name;
    // Count of stored total rows; for example a04t01 with 5 has its template row at row 6 in the
    // catalogue and on label row 5 (0-based).
    int fixedRows;
    // Heading columns to the left; the template's `StartCol` must be `fixedCols + 1`, and each
    // label row holds this many row headings.
    int fixedCols;
    // Value columns `o01`..; the table has `3 + cols` columns, plus one more when `pairs` is set.
    int cols;
    // Expected integer part of the summed `MergeCol` of the template row's headings in `labels`.
    int titleUnits;
    // Exact number of `Container = 2` labels that `labels` requires.
    int titleLabels;
    // The table ends with an extra `SorparID` column, which `fixtureSql` leaves unset.
    bool pairs;
};

// Seven list tables; with the 22 grids they make the 29 templates `formsTemplates` expects in
// `Forms`.
const ListTable kLists[] = {
    {"a03t19", 2, 4, 12, 8, 5, false}, {"a03t20", 2, 2, 6, 8, 3, false},
    {"a04t01", 5, 8, 24, 12, 8, true}, {"a04t02", 4, 2, 13, 5, 2, false},
    {"a04t03", 3, 2, 17, 4, 2, false}, {"a04t10", 1, 1, 6, 1, 1, false},
    {"a04t13", 7, 3, 13, 8, 3, true},
};

// The stored captions of the list tables' total rows: heading column (0-based)
// and the captions of rows 1..FixedRows.
const std::map<std::string, std::pair<int, std::string>> kTotalRowCaptions = {
    {"a03t19", {0, "Összesen|Átlagos térítési díj (súlyozott átlag)"}},
    {"a03t20", {0, "Összesen|Átlagos térítési díj (súlyozott átlag)"}},
    {"a04t01", {4, "Összes hallgató száma|Akkred.képzés létszáma|Főiskolai képzés létszáma|Egyetemi képzés létszáma|Szakir.képzés létszáma"}},
    {"a04t02", {0, "Összes PhD-DLA hallgató|. ebből állami ösztöndíjas|. ebből egyéb ösztöndíjas|. ebből költségtérítéses"}},
    {"a04t03", {1, "Összesen|Összes külföldi (t01, t02)|Eltérés (= 1 - 2.sor)"}},
    {"a04t10", {0, "Összesen"}},
    {"a04t13", {2, "Összesen|Akkred.rendszerű szakképz.|Főiskolai végzettség|Egyetemi végzettség|Szakir./szakosító végzettség|PhD,DLA|Habilitált"}},
};

// Section order of the data files and each table's class.
const std::pair<const char*, int> kWorkTables[] = {
    {"mentve", 4},  {"sta1int", 1}, {"sta2kar", 1}, {"sta3kep", 1}, {"sta4tag", 1},
    {"sta4tagokl", 1}, {"a01t24", 2}, {"a01t25", 2}, {"a02t22", 2}, {"a02t23", 2},
    {"a03t15", 1}, {"a03t16", 1}, {"a03t18", 2}, {"a03t19", 1}, {"a03t20", 1},
    {"a03t21", 2}, {"a03t26", 2}, {"a03t27", 2}, {"a04t01", 1}, {"a04t02", 1},
    {"a04t03", 1}, {"a04t04", 2}, {"a04t05", 2}, {"a04t06", 2}, {"a04t08", 2},
    {"a04t09", 1}, {"a04t10", 1}, {"a04t11", 1}, {"a04t12", 2}, {"a04t13", 1},
    {"a04t14", 2}, {"a04t28", 2}, {"a04t29", 2}, {"a04t30", 2}, {"a04t31", 2},
    {"megjegyzes", 3}, {"forms", 3}, {"hibalista", 5}, {"intezmenyek", 6},
};

// Cells written by carry-overs and roll-ups: rows r1..r2, columns c1..c2 (1-based).
struct Rect {
    // Grid table the rectangle belongs to; a table may own several rectangles.
    const char* table;
    // Inclusive, 1-based bounds, so {"a03t21", 1, 2, 1, 1} covers the two cells (1,1) and (2,1).
    int r1, r2, c1, c2;
};

// `cellTypeRules` requires type 7 on exactly these cells and nowhere else in the same grid; for
// example a04t04 row 19 leaves columns 4, 8 and 12 uncarried.
const Rect kCarried[] = {
    {"a01t24", 7, 31, 1, 5}, {"a02t22", 7, 31, 1, 5}, {"a03t26", 7, 31, 1, 5},
    {"a01t25", 2, 4, 1, 1},  {"a02t23", 2, 4, 1, 1},  {"a03t27", 2, 4, 1, 1},
    {"a03t18", 12, 12, 1, 3}, {"a03t21", 1, 2, 1, 1}, {"a03t21", 4, 4, 1, 1},
    {"a04t04", 19, 19, 1, 3}, {"a04t04", 19, 19, 5, 7}, {"a04t04", 19, 19, 9, 11},
    {"a04t04", 19, 19, 13, 17}, {"a04t05", 19, 19, 1, 3}, {"a04t06", 23, 23, 1, 8},
    {"a04t06", 25, 25, 1, 9}, {"a04t08", 1, 1, 1, 5}, {"a04t08", 6, 7, 1, 5},
    {"a04t12", 1, 2, 2, 6}, {"a04t14", 18, 18, 1, 1}, {"a04t14", 18, 18, 5, 5},
    {"a04t28", 18, 18, 1, 1}, {"a04t28", 18, 18, 9, 9}, {"a04t29", 18, 18, 1, 1},
    {"a04t29", 18, 18, 9, 9}, {"a04t30", 18, 18, 1, 1}, {"a04t30", 18, 18, 6, 6},
    {"a04t31", 18, 18, 1, 1}, {"a04t31", 18, 18, 3, 4},
};

// ---- Small SQLite helpers. ----

struct Value {
    // True for SQL NULL; `text` then stays empty, so callers reading `.text` cannot tell NULL from
    // ''.
    bool null = true;
    std::string text;
    // NULL reads as 0 here and in `d()`, so a missing value compares equal to a stored zero.
    long long i() const { return null ? 0 : std::stoll(text); }
    double d() const { return null ? 0 : std::stod(text); }
};
using Row = std::vector<Value>;

// Prepares one statement, steps it to the end and copies every column as text. On a prepare error
// it returns no rows. On a step error it keeps the rows read so far. Either error is recorded only
// when `problems` is given.
std::vector<Row> query(sqlite3* db, const std::string& sql, Problems* problems = nullptr)
{
    std::vector<Row> rows;
    sqlite3_stmt* st = nullptr;
    // Length -1 reads the SQL up to its terminator; text after the first statement is ignored
    // because the tail pointer is not requested.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        if (problems)
            problems->push_back("cannot prepare [" + sql + "]: " + sqlite3_errmsg(db));
        return rows;
    }
    int rc;
    // Stops on `SQLITE_DONE` or on the first error code.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            Value v;
            // SQLite renders numbers as text here, so a REAL 15 arrives as "15.0" and is parsed
            // back by `Value::d`.
            if (sqlite3_column_type(st, c) != SQLITE_NULL) {
                v.null = false;
                v.text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            }
            row.push_back(v);
        }
        rows.push_back(row);
    }
    // The rows gathered before the error are still returned to the caller.
    if (rc != SQLITE_DONE && problems)
        problems->push_back("cannot run [" + sql + "]: " + sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return rows;
}

// First column of the first row as an integer; -1 when the statement yields no row (for example
// when it fails to prepare), and 0 when that value is NULL.
long long scalar(sqlite3* db, const std::string& sql)
{
    auto rows = query(db, sql);
    // Aggregates such as `count(*)` always yield a row, so -1 from them only means the query
    // itself failed.
    return rows.empty() || rows[0].empty() ? -1 : rows[0][0].i();
}

// Lowers bytes one at a time; the cast to unsigned char keeps UTF-8 bytes from reaching `tolower`
// as negative values.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Pads to at least two digits: 5 gives "05", 12 gives "12", 123 stays "123".
std::string two(int n)
{
    std::string text = std::to_string(n);
    return text.size() < 2 ? '0' + text : text;
}

// Builds catalogue names such as ("a04t12", 5, 3) → "a04t12s05o03", the layout whose fixed offsets
// `cellTypes` reads back.
std::string cellName(const std::string& table, int row, int col)
{
    return table + "s" + two(row) + "o" + two(col);
}

struct Column {
    std::string name;
    std::string type;
    bool notNull;
    // Default value as written in the schema, empty when the column has none.
    std::string dflt;
};

// Columns in declaration order; a table that does not exist gives an empty vector, which callers
// use to detect a missing table.
std::vector<Column> columns(sqlite3* db, const std::string& table)
{
    std::vector<Column> out;
    for (const auto& r : query(db, "PRAGMA table_info(\"" + table + "\")"))
        out.push_back({r[1].text, r[2].text, r[3].i() != 0, r[4].text});
    return out;
}

// Stored CREATE text of a table or view, matched by name without regard to case; empty when none
// exists.
std::string createSql(sqlite3* db, const std::string& table)
{
    // The name is spliced into a quoted literal, so it must not contain a quote.
    auto rows = query(db, "SELECT sql FROM sqlite_master WHERE name = '" + table + "' COLLATE NOCASE");
    return rows.empty() ? std::string() : rows[0][0].text;
}

// Character 2 gives the level and characters 4-5 the number: "a04t13" → tip_sta4tagokl, while
// "a04t12" → tip_sta4tag. Any level other than 1-3 falls to the level-4 branch.
std::string catalogueOf(const std::string& table)
{
    // Assumes a data table name of at least six characters in the aNNtNN pattern.
    const char level = table[2];
    const int number = std::stoi(table.substr(4, 2));
    switch (level) {
    case '1': return "tip_sta1int";
    case '2': return "tip_sta2kar";
    case '3': return "tip_sta3kep";
    default: return number >= 13 ? "tip_sta4tagokl" : "tip_sta4tag";
    }
}

// Linear search over `kGrids`; returns `nullptr` for any name that is not a grid table, including
// list tables.
const GridTable* findGrid(const std::string& t)
{
    for (const auto& g : kGrids)
        if (t == g.name) return &g;
    return nullptr;
}

// Same as `findGrid`, but over `kLists`.
const ListTable* findList(const std::string& t)
{
    for (const auto& l : kLists)
        if (t == l.name) return &l;
    return nullptr;
}

// Cell types of one table from its catalogue: (row, col) -> type.
std::map<std::pair<int, int>, int> cellTypes(sqlite3* db, const std::string& table)
{
    // Keys are 1-based (row, column) read from fixed offsets of names such as "a04t12s05o03":
    // characters 7-8 give the row and 10-11 the column. A cell missing from the catalogue is
    // absent here, and `operator[]` on it in callers yields 0.
    std::map<std::pair<int, int>, int> out;
    // LIKE with the "s%" suffix keeps only this table's cells; LIKE ignores ASCII case.
    for (const auto& r : query(db, "SELECT Nev, Tipus FROM " + catalogueOf(table) + " WHERE Nev LIKE '" + table + "s%'"))
        out[{std::stoi(r[0].text.substr(7, 2)), std::stoi(r[0].text.substr(10, 2))}] = int(r[1].i());
    return out;
}

// A formula or rule side: comma-terminated terms "<op>mRR(i),"; a rule's
// right side may hold constant pieces too.
struct Term {
    // One of '-', '+', '/', '='.
    char op;
    // Row from the two digits after "m".
    int row;
    // Zero-based column, so index i names value column `o(i+1)`.
    int index;
};

// Consumes the text left to right, each piece anchored at the current position. For example
// "=m03(0),+m04(0)," gives ('=',3,0) and ('+',4,0). Constants are skipped rather than stored. Any
// unmatched text, or empty text, returns false. Terms are appended without clearing, so
// `tableRules` collects both rule sides in one vector.
bool parseSide(const std::string& text, bool allowConstants, std::vector<Term>& terms)
{
    // The row takes exactly two digits, the index has no leading zero, and every term ends with a
    // comma.
    static const std::regex term(R"(([-+/=])m(\d\d)\((0|[1-9]\d*)\),)");
    // Optional sign, digits and an optional fraction, ending in a comma, such as "-1.5,".
    static const std::regex constant(R"([-+]?\d+(\.\d+)?,)");
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::smatch m;
        // `rest` is a named copy so the `smatch` can refer to it until `pos` is advanced.
        const std::string rest = text.substr(pos);
        if (std::regex_search(rest, m, term, std::regex_constants::match_continuous)) {
            terms.push_back({m[1].str()[0], std::stoi(m[2]), std::stoi(m[3])});
        } else if (allowConstants && std::regex_search(rest, m, constant, std::regex_constants::match_continuous)) {
        } else {
            return false;
        }
        // Every accepted piece ends in a comma, so each pass advances at least one character and
        // the loop ends.
        pos += m.length(0);
    }
    return !text.empty();
}

// A second connection to the same file: plain, as any SQLite viewer opens it,
// or with the functions the program registers. Either way it sees the file
// and nothing that was done to the caller's connection.
class Sibling {
public:
    // Opens the path behind `db`'s main schema. A connection without a file name (such as an
    // in-memory one) leaves `get()` null. The plain connection is read-only. With `ourFunctions`
    // it opens read-write so `crossTableRules` can insert its fixture, and it gets the program's
    // functions registered.
    Sibling(sqlite3* db, bool ourFunctions)
    {
        const char* file = sqlite3_db_filename(db, "main");
        const int flags = ourFunctions ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (!file || !*file || sqlite3_open_v2(file, &db_, flags, nullptr) != SQLITE_OK) {
            // `sqlite3_open_v2` can hand back a handle even when it fails, so the handle is closed
            // here; closing `nullptr` does nothing.
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        if (ourFunctions) registerSqliteFunctions(db_);
    }
    // Copying is deleted, so each handle is closed exactly once.
    ~Sibling() { sqlite3_close(db_); }
    Sibling(const Sibling&) = delete;
    Sibling& operator=(const Sibling&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Reads the declared collation through SQLite's column metadata; returns an empty string when the
// table or column does not exist, which `builtInCollation` rejects.
std::string declaredCollation(sqlite3* db, const std::string& table, const std::string& column)
{
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, "main", table.c_str(), column.c_str(), nullptr, &collation, nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
        return {};
    // SQLite reports BINARY for a column without a declared collation, so only a declared
    // non-built-in name fails the checks.
    return collation ? collation : "";
}

// Case-insensitive match against SQLite's three built-in collations.
bool builtInCollation(const std::string& name)
{
    const std::string n = lower(name);
    return n == "binary" || n == "nocase" || n == "rtrim";
}

// Column lists of a table's indexes (partial indexes serve no key).
std::vector<std::vector<std::string>> indexColumns(sqlite3* db, const std::string& table, bool uniqueOnly)
{
    std::vector<std::vector<std::string>> out;
    for (const auto& ix : query(db, "PRAGMA index_list(\"" + table + "\")")) {
        if (ix[4].i() != 0 || (uniqueOnly && ix[2].i() == 0)) continue;
        std::vector<std::string> cols;
        for (const auto& c : query(db, "PRAGMA index_info(\"" + ix[1].text + "\")")) cols.push_back(lower(c[2].text));
        out.push_back(cols);
    }
    return out;
}

// The column is the table's INTEGER PRIMARY KEY, that is its rowid.
bool rowidKey(sqlite3* db, const std::string& table, const std::string& column)
{
    // Requires exactly one primary-key column, with this name in any case and a declared type of
    // exactly INTEGER (so INT does not count), in a table without WITHOUT ROWID.
    const auto pk = query(db, "SELECT name, upper(type) FROM pragma_table_info('" + table + "') WHERE pk > 0");
    return pk.size() == 1 && lower(pk[0][0].text) == lower(column) && pk[0][1].text == "INTEGER" &&
           createSql(db, table).find("WITHOUT ROWID") == std::string::npos;
}

// The fixture institution's sheet that holds a sheet or data table (0: none).
int fixtureSheet(const std::string& table)
{
    // Sheet tables map directly to 1-5. Data tables take the digit at position 2, and level 4
    // numbers from 13 up go to 5: "a03t19" → 3, "a04t12" → 4, "a04t13" → 5. Any other name gives
    // 0. The lookup is case-sensitive, so callers pass lower-case names.
    static const std::map<std::string, int> sheets = {
        {"sta1int", 1}, {"sta2kar", 2}, {"sta3kep", 3}, {"sta4tag", 4}, {"sta4tagokl", 5}};
    if (const auto s = sheets.find(table); s != sheets.end()) return s->second;
    if (!findGrid(table) && !findList(table)) return 0;
    const int level = table[2] - '0';
    return level == 4 && std::stoi(table.substr(4, 2)) >= 13 ? 5 : level;
}

// One institution with a sheet of each level, blank headers and every data
// table filled on its sheet with varied values (zeros, unknown codes and empty
// texts among them), so that the rules have something to report.
std::string fixtureSql(sqlite3* db)
{
    // Creates one header row in each of the five sheet tables, with `l_id` 1 to 5, all under the
    // same `int_id`.
    std::string sql = "INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (1010000, 1, 0);"
                      "INSERT INTO sta2kar (int_id, l_id, kapcs1) VALUES (1010000, 2, 1);"
                      "INSERT INTO sta3kep (int_id, l_id, kapcs1) VALUES (1010000, 3, 2);"
                      "INSERT INTO sta4tag (int_id, l_id, kapcs1) VALUES (1010000, 4, 3);"
                      "INSERT INTO sta4tagokl (int_id, l_id, kapcs1) VALUES (1010000, 5, 4);";
    // Inserts rows with `s_id` 1..rows for one table, under the `l_id` that `fixtureSheet` gives
    // that table.
    auto fill = [&](const std::string& table, int rows) {
        const auto cols = columns(db, table);
        for (int r = 1; r <= rows; ++r) {
            std::string names = "int_id, l_id, s_id";
            std::string values = "1010000, " + std::to_string(fixtureSheet(table)) + ", " + std::to_string(r);
            // Starts at the fourth column because the first three are `int_id`, `l_id` and `s_id`,
            // the order `dataTableShapes` requires.
            for (std::size_t c = 3; c < cols.size(); ++c) {
                if (cols[c].name == "SorparID") continue;
                // Deterministic spread: r=1, c=3 gives 70 % 23 = 1, which becomes 0; r=2, c=3
                // gives 107 % 23 = 15.
                const int spread = int((r * 37 + c * 11) % 23);
                const int v = spread < 5 ? 0 : spread;
                names += ", " + cols[c].name;
                // With v = 15, a REAL column gets 15.0, an INTEGER column gets 615, and any other
                // type gets '' because 15 % 3 is 0. A nonzero remainder gives 'x' instead.
                values += ", " + (cols[c].type == "REAL"      ? std::to_string(v) + ".0"
                                  : cols[c].type == "INTEGER" ? std::to_string(v * 41)
                                                              : std::string(v % 3 ? "'x'" : "''"));
            }
            sql += "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ");";
        }
    };
    // Grids are filled completely, and lists get six appended rows after their stored rows.
    for (const auto& g : kGrids) fill(g.name, g.rows);
    for (const auto& l : kLists) fill(l.name, l.fixedRows + 6);
    return sql;
}

// A cell reference "(table number,row,column)" names a cell of a data table.
bool referenceInside(int number, int row, int col)
{
    for (const auto& g : kGrids)
        if (std::stoi(std::string(g.name).substr(4)) == number) return row >= 1 && row <= g.rows && col >= 1 && col <= g.cols;
    for (const auto& l : kLists)
        if (std::stoi(std::string(l.name).substr(4)) == number) return row >= 1 && col >= 1 && col <= l.cols;
    return false;
}

// Runs one rule statement as the error-list writer reads it; returns the
// number of rows, or -1 when it does not run.
int runRule(sqlite3* db, const std::string& sql, const std::string& where, Problems& p)
{
    // One id or a comma-separated list, such as "3" or "3,4".
    static const std::regex sheetIds(R"(\d+(,\d+)*)");
    // Zero or more groups of up to four digits each, so an empty soridk passes while NULL does
    // not.
    static const std::regex references(R"((\(\d{1,4},\d{1,4},\d{1,4}\);)*)");
    static const std::regex reference(R"(\((\d+),(\d+),(\d+)\);)");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        p.push_back(where + ": " + sqlite3_errmsg(db));
        return -1;
    }
    int soridk = -1;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (lower(sqlite3_column_name(st, c)) == "soridk") soridk = c;
    if (soridk < 0 || sqlite3_column_count(st) < 2) {
        p.push_back(where + ": lacks the sheet or soridk column");
        sqlite3_finalize(st);
        return -1;
    }
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        auto text = [&](int c) {
            // `sqlite3_column_text` returns null for SQL NULL, so NULL stays distinct from an
            // empty text here.
            const unsigned char* v = sqlite3_column_text(st, c);
            return v ? std::optional<std::string>(reinterpret_cast<const char*>(v)) : std::nullopt;
        };
        const auto sheet = text(1);
        if (!sheet || !std::regex_match(*sheet, sheetIds)) p.push_back(where + ": second column \"" + sheet.value_or("Null") + "\" is not a sheet id");
        const auto cells = text(soridk);
        if (!cells || !std::regex_match(*cells, references)) {
            p.push_back(where + ": malformed soridk \"" + cells.value_or("Null") + "\"");
            // Skips the reference check for this row only; the row is still counted.
            continue;
        }
        // Walks each "(table,row,column);" group and looks it up with `referenceInside`.
        for (std::sregex_iterator it(cells->begin(), cells->end(), reference), end; it != end; ++it)
            if (!referenceInside(std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])))
                p.push_back(where + ": soridk names no cell of a data table: " + it->str());
    }
    if (rc != SQLITE_DONE) p.push_back(where + ": " + sqlite3_errmsg(db));
    sqlite3_finalize(st);
    // Rows are only returned when the statement ran to its end.
    return rc == SQLITE_DONE ? rows : -1;
}

} // namespace

Problems fileStamp(sqlite3* db)
{
    Problems p;
    // `integrity_check` returns a single "ok" row when it finds nothing, otherwise one row per
    // problem.
    auto integrity = query(db, "PRAGMA integrity_check");
    if (integrity.empty() || integrity[0][0].text != "ok") p.push_back("integrity_check is not ok");
    if (scalar(db, "PRAGMA user_version") != 1) p.push_back("user_version is not 1");
    if (scalar(db, "PRAGMA application_id") != 0x564B4C41) p.push_back("application_id is not VKLA");
    auto mode = query(db, "PRAGMA journal_mode");
    // `journal_mode` without an argument reports this connection's current mode, compared without
    // regard to case.
    if (mode.empty() || lower(mode[0][0].text) != "delete") p.push_back("journal mode is not DELETE");
    return p;
}

// Inspects every table in `sqlite_master`. VARCHAR(n) columns need a bound in the CREATE text, and
// BOOLEAN columns need NOT NULL, DEFAULT 0, a CHECK on (0, 1) and data of only 0 or 1. Any other
// type must be INTEGER, REAL or TEXT, with DATETIME allowed only for `mentve.ment_dat`. All
// searches in the CREATE text are case-sensitive substring tests, so spacing must match exactly.
Problems declaredTypes(sqlite3* db)
{
    Problems p;
    static const std::regex varchar(R"(VARCHAR\((\d+)\))");
    for (const auto& t : query(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'")) {
        const std::string& table = t[0].text;
        const std::string& sql = t[1].text;
        if (sql.find("AUTOINCREMENT") != std::string::npos) p.push_back(table + " uses AUTOINCREMENT");
        for (const auto& c : columns(db, table)) {
            std::smatch m;
            const std::string where = table + "." + c.name;
            // `regex_match` takes the whole declared type, so "VARCHAR(20)" matches but
            // "varchar(20)" falls through to the declared-type message.
            if (std::regex_match(c.type, m, varchar)) {
                // A fixed length or a closed list of values bounds the size as well.
                if (sql.find("length(" + c.name + ") <= " + m[1].str()) == std::string::npos &&
                    sql.find("length(" + c.name + ") = ") == std::string::npos &&
                    sql.find(c.name + " IN (") == std::string::npos)
                    p.push_back(where + " lacks its length check");
            } else if (c.type == "BOOLEAN") {
                // The default must be written exactly as 0, since `dflt` is the schema text.
                if (!c.notNull || c.dflt != "0" || sql.find(c.name + " IN (0, 1)") == std::string::npos)
                    p.push_back(where + " is not a NOT NULL DEFAULT 0 CHECK IN (0, 1) Boolean");
                // NULL NOT IN (0, 1) is NULL, so NULL rows are not counted here; the NOT NULL test
                // above covers them.
                if (scalar(db, "SELECT count(*) FROM \"" + table + "\" WHERE " + c.name + " NOT IN (0, 1)") != 0)
                    p.push_back(where + " holds a value other than 0 or 1");
            } else if (c.type != "INTEGER" && c.type != "REAL" && c.type != "TEXT" &&
                       !(c.type == "DATETIME" && where == "mentve.ment_dat")) {
                p.push_back(where + " has declared type " + c.type);
            }
        }
    }
    // LIKE ignores case and scans every object's SQL, including indexes, views and triggers.
    for (const auto& r : query(db, "SELECT name FROM sqlite_master WHERE sql LIKE '%COLLATE HU%'"))
        p.push_back(r[0].text + " uses the HU collation");
    return p;
}

// Runs on a plain read-only second connection, so only what the file itself declares counts, not
// collations registered on `db`. It checks the columns compared without case, every column's and
// index key's collation, the arms of `LajstromUnion`, and that each view runs.
Problems collationsAndFunctions(sqlite3* db)
{
    Problems p;
    const Sibling plain(db, false);
    // Without the plain connection no other part of this check can run, so it returns this single
    // message.
    if (!plain.get()) return {"cannot open the file on a plain connection"};
    // Names and codes the program compares without regard to letter case.
    const std::pair<const char*, const char*> noCase[] = {
        {"Forms", "FormName"},        {"Labels", "FormName"},         {"Buttons", "FormName"},
        {"tip_sta1int", "Nev"},       {"tip_sta2kar", "Nev"},         {"tip_sta3kep", "Nev"},
        {"tip_sta4tag", "Nev"},       {"tip_sta4tagokl", "Nev"},      {"tip_STAmezok", "Nev"},
        {"tip_STAmezok", "valodinev"}, {"tip_GumiMezok", "Nev"},      {"calc_mezok", "t_nev"},
        {"calc_mezok", "mezo"},       {"hdef_tbl", "t_nev"},          {"hdef_glob", "lapnev"},
        {"tablak", "tablanev"},       {"TableRelations", "Table_01"}, {"TableRelations", "Table_02"},
        {"Intezmenyek", "Tipus"},     {"Intezmenyek", "Rnint"},       {"Intezmenyek", "Nev"},
        {"Szakok", "KepzesSzint"},
    };
    // A missing table or column gives an empty collation and is reported as not NOCASE.
    for (const auto& [table, column] : noCase)
        if (lower(declaredCollation(plain.get(), table, column)) != "nocase")
            p.push_back(std::string(table) + "." + column + " is not COLLATE NOCASE");
    // The file must be usable by a library that knows none of our collations.
    for (const auto& t : query(plain.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
        for (const auto& c : columns(plain.get(), t[0].text))
            if (!builtInCollation(declaredCollation(plain.get(), t[0].text, c.name)))
                p.push_back(t[0].text + "." + c.name + " declares a collation SQLite does not have");
    // `index_xinfo` rows are seqno, cid, name, desc, coll, key; key = 1 skips the rowid and other
    // auxiliary entries.
    for (const auto& ix : query(plain.get(), "SELECT name FROM sqlite_master WHERE type = 'index'"))
        for (const auto& c : query(plain.get(), "PRAGMA index_xinfo(\"" + ix[0].text + "\")"))
            if (c[5].i() == 1 && !builtInCollation(c[4].text)) p.push_back("index " + ix[0].text + " uses collation " + c[4].text);
    // Depending on the plan, a condition on the union's lap_tip is tested
    // against each arm with that arm's collation, so every arm declares it.
    std::string rest = createSql(plain.get(), "LajstromUnion");
    // Arms are numbered from 0 in the order they appear in the view text.
    int arm = 0;
    // Splits the view text at each "UNION ALL" (case-sensitive); the first piece includes the
    // CREATE VIEW head. For "A UNION ALL B" the arms are "A " and " B". A missing view gives empty
    // text, and nothing is checked.
    while (!rest.empty()) {
        const std::size_t next = rest.find("UNION ALL");
        if (rest.substr(0, next).find("COLLATE NOCASE") == std::string::npos)
            p.push_back("LajstromUnion arm " + std::to_string(arm) + " gives lap_tip without COLLATE NOCASE");
        // 9 is the length of "UNION ALL".
        rest = next == std::string::npos ? std::string() : rest.substr(next + 9);
        ++arm;
    }
    // On this plain connection a view that needs a function or collation the program registers
    // fails to prepare, and `query` records the error.
    for (const auto& v : query(plain.get(), "SELECT name FROM sqlite_master WHERE type = 'view'"))
        query(plain.get(), "SELECT * FROM \"" + v[0].text + "\"", &p);
    return p;
}

// Builds the list of required keys: fixed ones, the catalogues, the code tables, the sheet tables
// and every data table. A unique key needs a unique, non-partial index with exactly these columns
// in this order. A plain key needs any non-partial index, unique or not, that begins with them.
// Names are compared lower-cased, and order matters: (int_id, l_id, s_id) does not serve (l_id,
// s_id, int_id).
Problems keysAndIndexes(sqlite3* db)
{
    Problems p;
    struct Key {
        std::string table;
        std::vector<std::string> columns;
        bool unique;
    };
    std::vector<Key> keys = {
        {"parameterek", {"egysor"}, true},
        {"megjegyzes", {"id"}, true},
        {"megjegyzes", {"int_id", "l_id"}, false},
        {"hibalista", {"int_id"}, false},
        {"stbl", {"old_l_id"}, true},
        {"Forms", {"FormName", "l_id", "int_id"}, true},
        {"Labels", {"FormName", "Container", "StartRow", "StartCol"}, true},
        {"Buttons", {"FormName", "ButtonIndex"}, true},
        {"tip_cella", {"Azonosito"}, true},
        {"tip_STAmezok", {"Nev"}, true},
        {"tip_GumiMezok", {"Nev"}, true},
        {"calc_mezok", {"id"}, true},
        {"calc_mezok", {"t_nev", "mezo"}, true},
        {"calc_mezok", {"t_nev", "id"}, false},
        {"hdef_tbl", {"id"}, true},
        {"hdef_tbl", {"t_nev"}, false},
        {"hdef_glob", {"id"}, true},
        {"hdef_glob", {"lapnev"}, false},
        {"tablak", {"tablanev"}, true},
        {"tablak", {"poz"}, true},
        {"TableRelations", {"Table_01", "Table_02"}, true},
        {"Intezmenyek", {"Azonosito"}, true},
        {"Intezmenyek", {"Tipus", "Azonosito"}, false},
        {"Szakok", {"Sorszam"}, true},
        {"Szakok", {"Szak"}, false},
        {"Szakok", {"Vegzettseg"}, false},
        {"Orszagok", {"OECDkod"}, true},
        {"Orszagok", {"OrszagNev"}, true},
    };
    for (const char* t : {"tip_sta1int", "tip_sta2kar", "tip_sta3kep", "tip_sta4tag", "tip_sta4tagokl"})
        keys.push_back({t, {"Nev"}, true});
    for (const char* t : {"Tagozatok", "KepzesSzintek", "KepzesTipusok", "ProgramTipusok", "IdegenNyelvek", "Tudomanyagak",
                          "PHDfinanszirozasModok", "IntVezBeosztasok", "KariVezBeosztasok"})
        keys.push_back({t, {"Azonosito"}, true});
    for (const char* t : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"}) {
        keys.push_back({t, {"l_id", "int_id"}, true});
        keys.push_back({t, {"int_id", "kapcs1"}, false});
    }
    for (const auto& g : kGrids) keys.push_back({g.name, {"l_id", "s_id", "int_id"}, true});
    for (const auto& l : kLists) keys.push_back({l.name, {"l_id", "s_id", "int_id"}, true});

    for (const auto& k : keys) {
        std::vector<std::string> wanted;
        for (const auto& c : k.columns) wanted.push_back(lower(c));
        // A single-column key is also served by the table's rowid alias.
        bool found = k.columns.size() == 1 && rowidKey(db, k.table, k.columns[0]);
        for (const auto& cols : indexColumns(db, k.table, k.unique)) {
            // A unique key is exactly these columns; an index only has to lead with them.
            const bool leads = cols.size() >= wanted.size() && std::equal(wanted.begin(), wanted.end(), cols.begin());
            // A missing table has no indexes, so its keys are all reported.
            found = found || (k.unique ? cols == wanted : leads);
        }
        if (!found) {
            std::string list;
            for (const auto& c : k.columns) list += (list.empty() ? "" : ", ") + c;
            p.push_back(k.table + (k.unique ? " lacks the unique key (" : " lacks an index on (") + list + ")");
        }
    }
    // Any AUTOINCREMENT, in whatever spelling, leaves this table behind.
    if (scalar(db, "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'") != 0)
        p.push_back("a table uses AUTOINCREMENT");
    // Each missing key produces one message naming the table and the columns in the order listed.
    return p;
}

// Each entry is a WHERE condition that must select the single row, so its count must be exactly 1.
// NULL fails every `typeof`, IN and BETWEEN test. A condition naming a column that does not exist
// fails to prepare; `scalar` then gives -1, reported as out of range.
Problems settingsRow(sqlite3* db)
{
    Problems p;
    // Returns at once, because every later test assumes exactly one row.
    if (scalar(db, "SELECT count(*) FROM parameterek") != 1) return {"parameterek does not hold exactly one row"};
    // Plain values go from 0 to 16777215, and flagged values from -2147483648 up to 30 above it;
    // the flag is the sign bit of a 32-bit integer.
    const auto colour = [](const std::string& c) {
        // &H00BBGGRR, or &H80000000 plus a system-colour index.
        return "typeof(" + c + ") = 'integer' AND (" + c + " BETWEEN 0 AND 16777215 OR " + c +
               " BETWEEN -2147483648 AND -2147483648 + 30)";
    };
    // SQLite's `length` counts characters of text, and `trim` with one argument strips spaces
    // only.
    const auto text = [](const std::string& c, int size) {
        return "typeof(" + c + ") = 'text' AND length(" + c + ") <= " + std::to_string(size) + " AND " + c + " = trim(" + c + ")";
    };
    const auto mailbox = [&](const std::string& c) { return text(c, 255) + " AND (" + c + " = '' OR " + c + " GLOB '?*@?*.?*')"; };
    const std::pair<std::string, std::string> ranges[] = {
        {"egysor", "egysor = 1"},
        {"defBGColor", colour("defBGColor")},
        {"defTitleTextColor", colour("defTitleTextColor")},
        {"defCellBColor", colour("defCellBColor")},
        {"defSumCellBColor", colour("defSumCellBColor")},
        {"defDisCellBColor", colour("defDisCellBColor")},
        {"defFlexHasFocusBColor", colour("defFlexHasFocusBColor")},
        {"vizsla", "vizsla IN (0, 1)"},
        {"automentes", "automentes IN (0, 1)"},
        {"ZoomPercent", "typeof(ZoomPercent) = 'integer' AND ZoomPercent BETWEEN 80 AND 100"},
        // Written into every save stamp; a text that reads as a number would come back changed.
        {"ver", text("ver", 20) + " AND ver <> '' AND ver GLOB '*[^0-9.]*'"},
        {"teszt", "teszt = 0"},
        {"smtp_kiszolgalo", text("smtp_kiszolgalo", 255) + " AND instr(smtp_kiszolgalo, ' ') = 0"},
        {"smtp_port", "typeof(smtp_port) = 'integer' AND smtp_port BETWEEN 1 AND 65535"},
        {"smtp_tls", "smtp_tls IN ('nincs', 'starttls', 'tls')"},
        {"smtp_felado", mailbox("smtp_felado")},
        {"smtp_cimzett", mailbox("smtp_cimzett")},
        {"smtp_felhasznalo", text("smtp_felhasznalo", 255)},
        {"cserelheto_mappa", text("cserelheto_mappa", 260)},
        {"valaszkod_kulcs", "typeof(valaszkod_kulcs) = 'text' AND length(valaszkod_kulcs) = 64 AND "
                            "NOT valaszkod_kulcs GLOB '*[^0-9a-fA-F]*'"},
    };
    // Twenty ranges in all, one per expected column.
    for (const auto& [column, range] : ranges)
        if (scalar(db, "SELECT count(*) FROM parameterek WHERE " + range) != 1) p.push_back("parameterek." + column + " is out of range");
    // Catches a column added without a range, because the count must equal the number of ranges.
    if (columns(db, "parameterek").size() != std::size(ranges)) p.push_back("parameterek has a column without a range");
    return p;
}

// Grid tables must be int_id, l_id, s_id, then `o01`..`oNN` as REAL with a `typeof` CHECK. List
// tables must have the same start, then value columns that are INTEGER with a `typeof` CHECK or
// VARCHAR, plus `SorparID` when `pairs` is set. Outside the data-table names, no table may use
// value-like or `s_id` column names, with `Forms` excepted.
Problems dataTableShapes(sqlite3* db)
{
    Problems p;
    auto expectStart = [&](const std::string& t, const std::vector<Column>& cols) {
        if (cols.size() < 3 || cols[0].name != "int_id" || cols[1].name != "l_id" || cols[2].name != "s_id")
            p.push_back(t + " does not begin int_id, l_id, s_id");
    };
    for (const auto& g : kGrids) {
        auto cols = columns(db, g.name);
        expectStart(g.name, cols);
        if (int(cols.size()) != 3 + g.cols) {
            p.push_back(std::string(g.name) + " has " + std::to_string(cols.size()) + " columns");
            continue;
        }
        const std::string sql = createSql(db, g.name);
        for (int c = 1; c <= g.cols; ++c) {
            // `cols[2 + c]` is the fourth column for c = 1, the expected `o01`; the message gives
            // the 1-based position `3 + c`.
            const auto& col = cols[2 + c];
            if (col.name != std::string("o").append(two(c)) || col.type != "REAL" ||
                sql.find("typeof(" + col.name + ") = 'real'") == std::string::npos)
                p.push_back(std::string(g.name) + " column " + std::to_string(3 + c) + " is not a checked REAL o" + two(c));
        }
    }
    for (const auto& l : kLists) {
        auto cols = columns(db, l.name);
        expectStart(l.name, cols);
        // For example a04t01: 3 + 24 + 1 = 28 columns.
        const std::size_t expected = 3 + l.cols + (l.pairs ? 1 : 0);
        if (cols.size() != expected) {
            p.push_back(std::string(l.name) + " has " + std::to_string(cols.size()) + " columns");
            continue;
        }
        const std::string sql = createSql(db, l.name);
        for (int c = 1; c <= l.cols; ++c) {
            const auto& col = cols[2 + c];
            if (col.name != "o" + two(c)) p.push_back(std::string(l.name) + " column o" + two(c) + " misplaced");
            if (col.type == "INTEGER" && sql.find("typeof(" + col.name + ") = 'integer'") == std::string::npos)
                p.push_back(std::string(l.name) + "." + col.name + " lacks its integer check");
            if (col.type != "INTEGER" && col.type.rfind("VARCHAR(", 0) != 0)
                p.push_back(std::string(l.name) + "." + col.name + " is neither INTEGER nor VARCHAR");
        }
        // `SorparID` must be the last column, after all value columns.
        if (l.pairs && cols.back().name != "SorparID") p.push_back(std::string(l.name) + " lacks SorparID");
    }
    // Code and sheet tables are joined with the data tables by bare names.
    for (const auto& t : query(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT GLOB 'a0[1-4]t[0-3][0-9]'")) {
        for (const auto& c : columns(db, t[0].text)) {
            // Three characters, "o" and a digit first, such as "o12" or "o1x".
            const bool valueName = c.name.size() == 3 && c.name[0] == 'o' && std::isdigit((unsigned char)c.name[1]);
            if ((valueName || c.name == "s_id") && t[0].text != "Forms")
                p.push_back(t[0].text + " has a column named " + c.name);
        }
    }
    return p;
}

// `Forms` must hold only the 29 templates (`int_id` and `l_id` 0), one per data table. Grid
// templates need Appendable 0, ReadOnly from `computed`, StartCol 1, Rows and Cols from the grid,
// no fixed rows or columns, and TopCounter and StartRow 1. List templates need Appendable 1,
// StartCol `fixedCols + 1`, and Rows and FixedRows both `fixedRows`: a04t13 gives StartCol 4 and
// Rows 7.
Problems formsTemplates(sqlite3* db)
{
    Problems p;
    if (scalar(db, "SELECT count(*) FROM Forms") != 29) p.push_back("Forms does not hold exactly 29 rows");
    if (scalar(db, "SELECT count(*) FROM Forms WHERE int_id <> 0 OR l_id <> 0") != 0)
        p.push_back("Forms holds a per-sheet copy");
    // "Rows" is quoted because ROWS is an SQLite keyword.
    const std::string cols = "SELECT Appendable, ReadOnly, StartCol, \"Rows\", Cols, FixedRows, FixedCols, "
                             "TopCounter, StartRow FROM Forms WHERE l_id = 0 AND FormName = '";
    for (const auto& g : kGrids) {
        auto r = query(db, cols + g.name + "'");
        // A missing or duplicated template skips the shape comparison for that table.
        if (r.size() != 1) { p.push_back(std::string("no template for ") + g.name); continue; }
        const auto& f = r[0];
        if (f[0].i() != 0 || f[1].i() != (g.computed ? 1 : 0) || f[2].i() != 1 || f[3].i() != g.rows ||
            f[4].i() != g.cols || f[5].i() != 0 || f[6].i() != 0 || f[7].i() != 1 || f[8].i() != 1)
            p.push_back(std::string("template of ") + g.name + " disagrees with the grid table's shape");
    }
    for (const auto& l : kLists) {
        auto r = query(db, cols + l.name + "'");
        if (r.size() != 1) { p.push_back(std::string("no template for ") + l.name); continue; }
        const auto& f = r[0];
        if (f[0].i() != 1 || f[1].i() != 0 || f[2].i() != l.fixedCols + 1 || f[3].i() != l.fixedRows ||
            f[4].i() != l.cols || f[5].i() != l.fixedRows || f[6].i() != l.fixedCols || f[7].i() != 1 || f[8].i() != 1)
            p.push_back(std::string("template of ") + l.name + " disagrees with the list table's shape");
        // List table numbers must not exceed 20; the name's digits after position 4 give the
        // number.
        if (std::stoi(std::string(l.name).substr(4)) > 20) p.push_back(std::string(l.name) + " numbered above 20");
    }
    return p;
}

// `tablak` ordered by `poz` must list the 39 names of `kWorkTables` in order, each with its class
// in `szerk` and `poz = i + 1`. `sor`/`oszlop` must be the grid's rows/cols or the list's
// fixedRows/cols, and 0 for other tables. Every named table must exist and begin with an INTEGER
// column. Classes 1-3 must also place int_id, l_id at the start.
Problems workTableList(sqlite3* db)
{
    Problems p;
    auto rows = query(db, "SELECT tablanev, poz, szerk, sor, oszlop FROM tablak ORDER BY poz");
    const std::size_t n = std::size(kWorkTables);
    if (rows.size() != n) p.push_back("tablak holds " + std::to_string(rows.size()) + " rows");
    // Compares only the common prefix, so an extra or missing row is reported once by the count
    // above, plus per-row mismatches.
    for (std::size_t i = 0; i < std::min(n, rows.size()); ++i) {
        const auto& r = rows[i];
        const std::string name = r[0].text;
        if (name != kWorkTables[i].first || r[2].i() != kWorkTables[i].second || r[1].i() != long(i + 1))
            p.push_back("tablak row " + std::to_string(i + 1) + " is " + name);
        int sor = 0, oszlop = 0;
        if (auto g = findGrid(name)) { sor = g->rows; oszlop = g->cols; }
        if (auto l = findList(name)) { sor = l->fixedRows; oszlop = l->cols; }
        if (r[3].i() != sor || r[4].i() != oszlop) p.push_back("tablak size of " + name + " is wrong");
        // For grids, `oszlop` must equal the number of columns named "o" followed by two digits.
        if (findGrid(name) && scalar(db, "SELECT count(*) FROM pragma_table_info('" + name + "') WHERE name GLOB 'o[0-9][0-9]'") != r[4].i())
            p.push_back("tablak.oszlop of " + name + " differs from its value columns");
        auto cols = columns(db, name);
        // `columns` of a missing table is empty, so the remaining checks for this row are skipped.
        if (cols.empty()) { p.push_back("tablak names missing table " + name); continue; }
        if (cols[0].type != "INTEGER") p.push_back(name + " does not begin with a number");
        if (r[2].i() < 4) {
            const bool notes = name == "megjegyzes";
            // megjegyzes has one column before int_id, so its pair starts at index 1 instead of 0.
            const std::size_t at = notes ? 2 : 1;
            if (cols.size() <= at || cols[at].name != "l_id" || cols[at - 1].name != "int_id")
                p.push_back(name + " has int_id, l_id out of place");
        }
    }
    return p;
}

// Builds the expected cell names per catalogue: every grid cell, and for lists the stored rows
// plus the template row. Each catalogue must hold exactly those names, compared case-sensitively
// in both directions. Every entry's `Tipus` must exist in `tip_cella`.
Problems catalogues(sqlite3* db)
{
    Problems p;
    std::map<std::string, std::set<std::string>> expected;
    for (const auto& g : kGrids)
        for (int r = 1; r <= g.rows; ++r)
            for (int c = 1; c <= g.cols; ++c) expected[catalogueOf(g.name)].insert(cellName(g.name, r, c));
    for (const auto& l : kLists)
        for (int r = 1; r <= l.fixedRows + 1; ++r)
            for (int c = 1; c <= l.cols; ++c) expected[catalogueOf(l.name)].insert(cellName(l.name, r, c));
    for (const auto& [catalogue, names] : expected) {
        std::set<std::string> actual;
        for (const auto& r : query(db, "SELECT Nev FROM " + catalogue)) actual.insert(r[0].text);
        for (const auto& name : names)
            if (!actual.count(name)) p.push_back(catalogue + " lacks " + name);
        for (const auto& name : actual)
            if (!names.count(name)) p.push_back(catalogue + " has stray entry " + name);
        // The LEFT JOIN keeps catalogue rows with no matching type, including a NULL `Tipus`.
        for (const auto& r : query(db, "SELECT c.Nev FROM " + catalogue + " AS c LEFT JOIN tip_cella AS t ON t.Azonosito = c.Tipus WHERE t.Azonosito IS NULL"))
            p.push_back(r[0].text + " has an unknown type");
    }
    // Thirteen rows with codes 0-12 and thirteen rows in all; with the unique key that
    // `keysAndIndexes` requires on `Azonosito`, these are exactly the codes 0 to 12.
    if (scalar(db, "SELECT count(*) FROM tip_cella WHERE Azonosito BETWEEN 0 AND 12 AND instr(Megnevezes, ';') = 0") != 13 ||
        scalar(db, "SELECT count(*) FROM tip_cella") != 13)
        p.push_back("tip_cella does not hold exactly the codes 0-12");
    return p;
}

// Grids need type 7 exactly on `kCarried` cells, and computed grids only types 1, 2 and 7. In
// lists, stored rows must not give type 2 to a caption column, and the template row has type 2
// exactly in a04t10 columns 3 and 5. Two single cells are also pinned.
Problems cellTypeRules(sqlite3* db)
{
    Problems p;
    for (const auto& g : kGrids) {
        auto types = cellTypes(db, g.name);
        // The set holds 1-based (row, column) pairs, the same keys `cellTypes` returns.
        std::set<std::pair<int, int>> carried;
        for (const auto& rect : kCarried)
            if (g.name == std::string(rect.table))
                for (int r = rect.r1; r <= rect.r2; ++r)
                    for (int c = rect.c1; c <= rect.c2; ++c) carried.insert({r, c});
        for (const auto& [cell, type] : types) {
            const std::string name = cellName(g.name, cell.first, cell.second);
            if (carried.count(cell) && type != 7) p.push_back(name + " is carried but not type 7");
            if (!carried.count(cell) && type == 7) p.push_back(name + " is type 7 but nothing carries it");
            if (g.computed && type != 1 && type != 2 && type != 7) p.push_back(name + " of a computed table is type " + std::to_string(type));
        }
    }
    // List tables: captions are never blanked; only a04t10 blanks template cells.
    const std::set<std::string> captionCells = {"a04t01o05", "a04t01o07", "a04t13o03", "a04t13o04",
                                                "a04t02o01", "a04t02o02", "a04t03o02", "a04t10o01"};
    for (const auto& l : kLists) {
        auto types = cellTypes(db, l.name);
        for (const auto& [cell, type] : types) {
            const std::string name = cellName(l.name, cell.first, cell.second);
            // The template row follows the stored total rows.
            const bool templateRow = cell.first == l.fixedRows + 1;
            if (!templateRow && type == 2 && captionCells.count(std::string(l.name) + "o" + two(cell.second)))
                p.push_back(name + " is a caption cell typed 2");
            const bool nationality = std::string(l.name) == "a04t10" && (cell.second == 3 || cell.second == 5);
            if (templateRow && (type == 2) != nationality) p.push_back(name + " template type 2 rule broken");
        }
    }
    // `operator[]` yields 0 for a cell missing from the catalogue, so this test passes then;
    // `catalogues` reports the missing entry.
    if (cellTypes(db, "a04t01")[{6, 16}] != 0) p.push_back("a04t01 template o16 is not type 0");
    // Column 2-6 here are indexes 1-5 in formula terms, the cells `formulas` forbids as targets.
    for (int c = 2; c <= 6; ++c)
        if (cellTypes(db, "a04t12")[{5, c}] != 1) p.push_back("a04t12 rule cell r5 o" + two(c) + " is not computed");
    return p;
}

// `tip_STAmezok` must hold 33 boxes, and six combo boxes must have type 9 or 10. Each box's
// `valodinev` must be a column of the sheet table picked by its third character, except a01g01c01.
// `tip_GumiMezok` must hold the `tbxAdatok(i)` boxes per list table; 12+6+32+11+15+5+14 = 95, so
// no other box is allowed.
Problems headerAndEditorTypes(sqlite3* db)
{
    Problems p;
    if (scalar(db, "SELECT count(*) FROM tip_STAmezok") != 33) p.push_back("tip_STAmezok does not hold 33 boxes");
    // A missing combo makes `scalar` return -1, below 9, so it is reported.
    for (const char* combo : {"a01g01(0)", "a01g02(1)", "a02g01(0)", "a02g02(1)", "a03g02(0)", "a04g02(0)"})
        if (scalar(db, std::string("SELECT Tipus FROM tip_STAmezok WHERE Nev = '") + combo + "'") < 9 ||
            scalar(db, std::string("SELECT Tipus FROM tip_STAmezok WHERE Nev = '") + combo + "'") > 10)
            p.push_back(std::string("combo ") + combo + " is not type 9 or 10");
    const std::map<char, std::string> sheet = {{'1', "sta1int"}, {'2', "sta2kar"}, {'3', "sta3kep"}, {'4', "sta4tag"}};
    for (const auto& r : query(db, "SELECT Nev, valodinev FROM tip_STAmezok")) {
        const std::string field = r[1].text;
        if (field == "a01g01c01") continue;
        // The character at index 2 picks the table: a name starting "a03" is looked up in sta3kep.
        // Any other character makes `sheet.at` throw.
        if (scalar(db, "SELECT count(*) FROM pragma_table_info('" + sheet.at(field[2]) + "') WHERE name = '" + field + "'") != 1)
            p.push_back(r[0].text + " stands for no header column");
    }
    const std::map<std::string, int> boxes = {{"a03t19", 12}, {"a03t20", 6}, {"a04t01", 32}, {"a04t02", 11},
                                              {"a04t03", 15}, {"a04t10", 5}, {"a04t13", 14}};
    for (const auto& [t, n] : boxes)
        for (int i = 0; i < n; ++i)
            if (scalar(db, "SELECT count(*) FROM tip_GumiMezok WHERE Nev = '" + t + "tbxAdatok(" + std::to_string(i) + ")'") != 1)
                p.push_back("no editor box " + t + "tbxAdatok(" + std::to_string(i) + ")");
    // The count must equal the 95 required names, so any extra box fails.
    if (scalar(db, "SELECT count(*) FROM tip_GumiMezok") != 95) p.push_back("tip_GumiMezok holds stray boxes");
    // Only the dormitory editors' name, address and places boxes are mandatory.
    for (const auto& r : query(db, "SELECT g.Nev FROM tip_GumiMezok AS g JOIN tip_cella AS t ON t.Azonosito = g.Tipus "
                                   "WHERE t.Kotelezo = 1 AND g.Nev NOT IN ('a03t19tbxAdatok(0)', 'a03t19tbxAdatok(1)', "
                                   "'a03t19tbxAdatok(2)', 'a03t20tbxAdatok(0)', 'a03t20tbxAdatok(1)')"))
        p.push_back(r[0].text + " is a count box of a mandatory type");
    return p;
}

// Labels must belong to a lower-case template name. Container 0 holds row headings, 1 column
// headings and 2 title labels. Grids need headings reaching the last row and column, every row
// covered and every column under one lowest heading. Lists need fixed heading counts, template
// labels last, aligned columns, fitting captions, `kTotalRowCaptions` and `titleUnits`.
Problems labels(sqlite3* db)
{
    Problems p;
    for (const auto& r : query(db, "SELECT DISTINCT l.FormName FROM Labels AS l LEFT JOIN Forms AS f ON f.FormName = l.FormName "
                                   "AND f.l_id = 0 WHERE f.FormName IS NULL OR l.FormName <> lower(l.FormName)"))
        p.push_back("labels of unknown table " + r[0].text);
    if (scalar(db, "SELECT count(*) FROM Labels WHERE Container = 0 AND Caption <> FullCaption") != 0)
        p.push_back("a row heading's full caption differs from its caption");
    // `round` catches fractional divisors too: a `DivCol` of 0.4 rounds to 0 and is reported.
    if (scalar(db, "SELECT count(*) FROM Labels WHERE round(DivCol) < 1 OR round(DivRow) < 1") != 0)
        p.push_back("a label divides by less than one unit");
    auto count = [&](const std::string& t, int container) {
        return scalar(db, "SELECT count(*) FROM Labels WHERE FormName = '" + t + "' AND Container = " + std::to_string(container));
    };
    // Largest value of `what` among the labels, as an integer; with no matching labels `max` is
    // NULL, which reads as 0.
    auto extent = [&](const std::string& t, int container, const char* what) {
        return scalar(db, "SELECT CAST(max(" + std::string(what) + ") AS INTEGER) FROM Labels WHERE FormName = '" + t +
                              "' AND Container = " + std::to_string(container));
    };
    // `TitleLabel` must be 1 exactly when the table has title labels.
    for (const auto& r : query(db, "SELECT FormName, TitleLabel FROM Forms WHERE l_id = 0")) {
        const std::string t = r[0].text;
        if (count(t, 0) < 1 || count(t, 1) < 1) p.push_back(t + " lacks row or column headings");
        if ((count(t, 2) > 0) != (r[1].i() == 1)) p.push_back(t + " TitleLabel disagrees with its title labels");
    }
    for (const auto& g : kGrids) {
        const std::string t = g.name;
        if (extent(t, 0, "StartRow + MergeRow") != g.rows) p.push_back(t + " row headings do not end at the last row");
        if (extent(t, 1, "StartCol + MergeCol") != g.cols) p.push_back(t + " column headings do not end at the last column");
        // Bottom edge of the lowest column heading; every column must have exactly one heading
        // ending there.
        const long long lowest = extent(t, 1, "StartRow + MergeRow");
        // Label rows are 0-based, so 1-based row r is covered when StartRow ≤ r-1 < StartRow +
        // MergeRow: StartRow 2 with MergeRow 3 covers rows 3, 4 and 5.
        for (int row = 1; row <= g.rows; ++row)
            if (scalar(db, "SELECT count(*) FROM Labels WHERE FormName = '" + t + "' AND Container = 0 AND StartRow <= " +
                               std::to_string(row - 1) + " AND StartRow + MergeRow > " + std::to_string(row - 1)) < 1)
                p.push_back(t + " row " + std::to_string(row) + " has no heading");
        for (int col = 1; col <= g.cols; ++col)
            if (scalar(db, "SELECT count(*) FROM Labels WHERE FormName = '" + t + "' AND Container = 1 AND StartRow + MergeRow = " +
                               std::to_string(lowest) + " AND StartCol <= " + std::to_string(col - 1) +
                               " AND StartCol + MergeCol > " + std::to_string(col - 1)) != 1)
                p.push_back(t + " column " + std::to_string(col) + " has no heading on the lowest row");
    }
    for (const auto& l : kLists) {
        const std::string t = l.name;
        // For example a04t13: (7 + 1) × 3 = 24 row headings.
        if (count(t, 0) != (l.fixedRows + 1) * l.fixedCols) p.push_back(t + " has the wrong number of row headings");
        auto rows = query(db, "SELECT StartRow, StartCol, MergeCol, Caption FROM Labels WHERE FormName = '" + t +
                                  "' AND Container = 0 ORDER BY StartRow, StartCol");
        double units = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Position within a label row, which is right only when each row holds exactly
            // `fixedCols` labels in StartCol order.
            const int k = int(i % l.fixedCols);
            // The last `fixedCols` labels in this order form the template row, which must sit on
            // 0-based row `fixedRows`.
            if (i + l.fixedCols >= rows.size()) {
                if (rows[i][0].i() != l.fixedRows) p.push_back(t + " template labels are not last");
                units += rows[i][2].d();
            } else if (rows[i][1].text != rows[rows.size() - l.fixedCols + k][1].text) {
                p.push_back(t + " total-row heading off its template column");
            }
            // Heading k is measured against value column `o(k+1)`, the fourth column onward.
            auto col = columns(db, t)[3 + k];
            static const std::regex varchar(R"(VARCHAR\((\d+)\))");
            std::smatch m;
            const bool stored = i + l.fixedCols < rows.size();
            // Length is measured by SQLite, in characters rather than bytes, so accented captions
            // are not overcounted. The caption is spliced into a quoted literal.
            if (stored && std::regex_match(col.type, m, varchar) &&
                long(scalar(db, "SELECT length('" + rows[i][3].text + "')")) > std::stol(m[1]))
                p.push_back(t + " heading \"" + rows[i][3].text + "\" does not fit " + col.name);
        }
        const auto caption = kTotalRowCaptions.find(t);
        // Only run when the label count is complete, so the index `row * fixedCols + column` stays
        // in range: a04t01 row 2 gives 2 × 8 + 4 = 20.
        if (caption != kTotalRowCaptions.end() && int(rows.size()) == (l.fixedRows + 1) * l.fixedCols) {
            std::string joined;
            for (int row = 0; row < l.fixedRows; ++row)
                joined += (row ? "|" : "") + rows[row * l.fixedCols + caption->second.first][3].text;
            if (joined != caption->second.second) p.push_back(t + " total-row captions are \"" + joined + "\"");
        }
        // The sum is truncated, so widths of 11.9 units fail against 12.
        if (int(units) != l.titleUnits) p.push_back(t + " template widths do not add up to the title pane");
        if (extent(t, 1, "StartCol + MergeCol") != l.cols - l.fixedCols) p.push_back(t + " column headings do not span the data columns");
        if (count(t, 2) != l.titleLabels) p.push_back(t + " has the wrong number of title labels");
    }
    return p;
}

// Appendable templates need 5 buttons, read-only non-appendable ones 3, and the rest 4, with
// Appendable taking precedence. Indexes must run 0..n-1 and captions must not contain '&'.
// Four-button forms must begin with "Mentés", and no other form may begin with the three listed
// words.
Problems buttons(sqlite3* db)
{
    Problems p;
    for (const auto& r : query(db, "SELECT FormName, Appendable, ReadOnly FROM Forms WHERE l_id = 0")) {
        const std::string t = r[0].text;
        const int expected = r[1].i() ? 5 : r[2].i() ? 3 : 4;
        auto b = query(db, "SELECT ButtonIndex, ButtonCaption FROM Buttons WHERE FormName = '" + t + "' ORDER BY ButtonIndex");
        // A wrong count skips the per-button tests, which index up to `expected`.
        if (int(b.size()) != expected) { p.push_back(t + " has " + std::to_string(b.size()) + " buttons"); continue; }
        for (int i = 0; i < expected; ++i)
            if (b[i][0].i() != i || b[i][1].text.find('&') != std::string::npos) p.push_back(t + " button " + std::to_string(i) + " is malformed");
        const std::string first = b[0][1].text;
        const bool unsavedWord = first == "Felvitel" || first == "Mentés" || first == "Módosítás";
        if (expected == 4 && first != "Mentés") p.push_back(t + " button 0 is not \"Mentés\"");
        if (expected != 4 && unsavedWord) p.push_back(t + " button 0 would read as unsaved changes");
    }
    return p;
}

// Each `calc_mezok` row must target a grid. Its `mezo` must be "mRR(i)" and its `keplet` must
// parse without constants, with target and terms inside rows × cols (index 0-based). No formula
// may read its own target or target an a04t12 rule cell, and each target's cell type must be 1.
// Afterwards every type-1 grid cell must be some formula's target.
Problems formulas(sqlite3* db)
{
    Problems p;
    static const std::regex target(R"(m(\d\d)\((0|[1-9]\d*)\))");
    std::map<std::string, std::set<std::pair<int, int>>> targets;
    for (const auto& r : query(db, "SELECT id, t_nev, mezo, keplet FROM calc_mezok ORDER BY id")) {
        const std::string where = r[1].text + " " + r[2].text + " (id " + r[0].text + ")";
        const GridTable* g = findGrid(r[1].text);
        std::smatch m;
        std::vector<Term> terms;
        if (!g) { p.push_back(where + ": not a grid table"); continue; }
        if (!std::regex_match(r[2].text, m, target) || !parseSide(r[3].text, false, terms)) {
            p.push_back(where + ": does not parse"); continue;
        }
        const int row = std::stoi(m[1]), index = std::stoi(m[2]);
        // Rows run 1..rows while indexes run 0..cols-1.
        auto inside = [&](int rr, int i) { return rr >= 1 && rr <= g->rows && i >= 0 && i < g->cols; };
        if (!inside(row, index)) p.push_back(where + ": target outside the table");
        for (const auto& t : terms) {
            if (!inside(t.row, t.index)) p.push_back(where + ": names m" + two(t.row) + "(" + std::to_string(t.index) + ") outside the table");
            if (t.row == row && t.index == index) p.push_back(where + ": reads its own target");
        }
        // Indexes 1-5 are columns 2-6, the cells `cellTypeRules` reserves for the rule.
        if (g->name == std::string("a04t12") && row == 5 && index >= 1 && index <= 5) p.push_back(where + ": targets a rule cell");
        // The catalogue column is `index + 1`; a missing catalogue entry reads as type 0 and is
        // reported.
        if (cellTypes(db, g->name)[{row, index + 1}] != 1) p.push_back(where + ": target is not typed computed");
        targets[g->name].insert({row, index + 1});
    }
    // Every computed cell of a grid table shows something: a formula or the a04t12 rule fills it.
    for (const auto& g : kGrids)
        for (const auto& [cell, type] : cellTypes(db, g.name)) {
            // Row 5, columns 2-6 of a04t12 are typed computed but filled by the rule, not by a
            // formula.
            const bool ruleCell = g.name == std::string("a04t12") && cell.first == 5 && cell.second >= 2 && cell.second <= 6;
            if (type == 1 && !ruleCell && !targets[g.name].count(cell))
                p.push_back(cellName(g.name, cell.first, cell.second) + " is typed computed but nothing computes it");
        }
    // m14(5) targets row 14, column 6 in catalogue terms.
    if (!targets["a03t26"].count({14, 6})) p.push_back("a03t26 lacks the formula m14(5)");
    return p;
}

// For each grid, formulas that parse are evaluated once in id order and, separately, repeated
// until nothing changes, both from the same seeded values. A difference means a formula read a
// cell that a later formula in id order still changes.
Problems formulaOrder(sqlite3* db)
{
    Problems p;
    // One pass in id order must be final: evaluate once, then to a fixed point,
    // over arbitrary input values, and compare.
    for (const auto& g : kGrids) {
        auto rows = query(db, "SELECT mezo, keplet FROM calc_mezok WHERE t_nev = '" + std::string(g.name) + "' ORDER BY id");
        struct F { int row, index; std::vector<Term> terms; };
        std::vector<F> fs;
        for (const auto& r : rows) {
            // "m14(5)" gives row "14" from characters 1-2, and `stoi` of "5)" stops at ")" to give
            // 5.
            F f{std::stoi(r[0].text.substr(1, 2)), std::stoi(r[0].text.substr(4)), {}};
            if (!parseSide(r[1].text, false, f.terms)) continue;
            fs.push_back(f);
        }
        auto seed = [&](std::map<std::pair<int, int>, double>& cells) {
            for (int rr = 1; rr <= g.rows; ++rr)
                for (int c = 0; c < g.cols; ++c) cells[{rr, c}] = double((rr * 37 + c * 11) % 23 + 1);
        };
        auto pass = [&](std::map<std::pair<int, int>, double>& cells) {
            bool changed = false;
            for (const auto& f : fs) {
                double acc = 0;
                for (const auto& t : f.terms) {
                    // A term outside the table is created as 0 by `operator[]`, the same in both
                    // maps.
                    const double v = cells[{t.row, t.index}];
                    if (t.op == '+') acc += v;
                    else if (t.op == '-') acc -= v;
                    else if (t.op == '/') acc = v == 0 ? 0 : acc / v;
                    else acc = v;
                }
                // Rounds to two decimals, as 1/3 becomes 0.33; both maps go through the same
                // rounding, so exact comparison is meaningful.
                acc = std::round(acc * 100) / 100;
                if (cells[{f.row, f.index}] != acc) { cells[{f.row, f.index}] = acc; changed = true; }
            }
            return changed;
        };
        std::map<std::pair<int, int>, double> once, fixed;
        seed(once);
        seed(fixed);
        pass(once);
        // At most 100 passes, stopping at the first pass that changes nothing.
        for (int i = 0; i < 100 && pass(fixed); ++i) {}
        // Map equality compares every key and value; both maps were seeded identically.
        if (once != fixed) p.push_back(std::string(g.name) + " formulas are not in dependency order");
    }
    return p;
}

// Each `hdef_tbl` rule must belong to a data table. Its `mezo` side must parse without constants
// and its `keplet` side may include them. Every term must lie in rows 1..`tablak.sor` and indexes
// 0..`oszlop`-1. Without a `tablak` row the joined sizes are NULL, read as 0, so every term is
// reported.
Problems tableRules(sqlite3* db)
{
    Problems p;
    for (const auto& r : query(db, "SELECT h.id, h.t_nev, h.mezo, h.keplet, t.sor, t.oszlop FROM hdef_tbl AS h "
                                   "LEFT JOIN tablak AS t ON t.tablanev = h.t_nev")) {
        const std::string where = "rule " + r[0].text + " of " + r[1].text;
        if (!findGrid(r[1].text) && !findList(r[1].text)) { p.push_back(where + ": not a data table"); continue; }
        std::vector<Term> terms;
        if (!parseSide(r[2].text, false, terms) || !parseSide(r[3].text, true, terms)) { p.push_back(where + ": does not parse"); continue; }
        for (const auto& t : terms)
            if (t.row < 1 || t.row > r[4].i() || t.index < 0 || t.index >= r[5].i())
                p.push_back(where + ": names a cell outside the rule matrix");
    }
    return p;
}

Problems crossTableRules(sqlite3* db)
{
    Problems p;
    // The rules run as the program runs them: with our functions registered,
    // on a small institution that is rolled back afterwards.
    const Sibling program(db, true);
    if (!program.get()) return {"cannot open the file on a second connection"};
    // Rules are read before the fixture exists; a query error is recorded and leaves `rules`
    // empty.
    const auto rules = query(program.get(), "SELECT id, lapnev, sql_utas FROM hdef_glob ORDER BY id", &p);
    char* error = nullptr;
    // `sqlite3_exec` runs the statements in order and stops at the first error; rows inserted
    // before it stay until the rollback below.
    if (sqlite3_exec(program.get(), ("SAVEPOINT rule_fixture;" + fixtureSql(program.get())).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        p.push_back(std::string("the rule fixture does not load: ") + (error ? error : ""));
        // The message is allocated by SQLite and freed here; `sqlite3_free` also accepts null.
        sqlite3_free(error);
    }
    for (const auto& r : rules) {
        const std::string where = "rule " + r[0].text;
        // `lapnev` must name a sheet or data table known to `fixtureSheet`.
        if (!fixtureSheet(r[1].text)) p.push_back(where + ": belongs to no sheet or table");
        std::string sql = r[2].text;
        if (!sql.empty() && sql.back() == ';') sql.pop_back();
        std::size_t wheres = 0;
        // Counts every "WHERE " occurrence, case-sensitively and including ones inside string
        // literals, moving one character past each hit.
        for (std::size_t at = sql.find("WHERE "); at != std::string::npos; at = sql.find("WHERE ", at + 1)) ++wheres;
        if (wheres != 1) { p.push_back(where + ": not exactly one WHERE"); continue; }
        // The narrowing takes the table from the text before the first ".".
        std::string head = sql.substr(0, sql.find('.'));
        // Erases every occurrence of each word in turn: "SELECT DISTINCT [a04t01]" becomes
        // "a04t01".
        for (const char* word : {"SELECT", "DISTINCT", " ", "[", "]"})
            for (std::size_t at; (at = head.find(word)) != std::string::npos;) head.erase(at, std::string(word).size());
        const std::string table = lower(head);
        const int sheet = fixtureSheet(table);
        // Sheet 0 means the text before the first dot names no known table.
        if (!sheet) { p.push_back(where + ": its first column is not read from a sheet or data table"); continue; }
        std::string narrowed = sql;
        // "WHERE " is six characters; wrapping the condition keeps its OR terms from escaping the
        // added test.
        narrowed.replace(narrowed.find("WHERE "), 6, "WHERE (");
        // For example "... WHERE x > 0" on a04t01 becomes "... WHERE (x > 0) AND (a04t01.l_id=4)".
        narrowed += ") AND (" + table + ".l_id=" + std::to_string(sheet) + ")";
        const int all = runRule(program.get(), sql, where, p);
        const int one = runRule(program.get(), narrowed, where + " narrowed", p);
        // The fixture has one sheet of each kind, so narrowing to it keeps every row.
        if (all >= 0 && one >= 0 && all != one) p.push_back(where + ": narrowed to its sheet it finds something else");
    }
    // Undoes the fixture whether or not it loaded; results are not checked because nothing else
    // follows on this connection.
    sqlite3_exec(program.get(), "ROLLBACK TO rule_fixture; RELEASE rule_fixture;", nullptr, nullptr, nullptr);
    return p;
}

// Every table named in `TableRelations` must be a data table. Each derived-source pair below must
// appear exactly once, with the derived table in `Table_01`: the first group alone expands to 3 ×
// 3 = 9 required pairs.
Problems tableRelations(sqlite3* db)
{
    Problems p;
    for (const auto& r : query(db, "SELECT Table_01, Table_02 FROM TableRelations"))
        for (const auto& t : {r[0].text, r[1].text})
            if (!findGrid(t) && !findList(t)) p.push_back("TableRelations names " + t);
    const std::pair<std::vector<const char*>, std::vector<const char*>> pairs[] = {
        {{"a01t24", "a02t22", "a03t26"}, {"a04t01", "a04t02", "a04t08"}},
        {{"a01t25", "a02t23", "a03t27", "a03t18"}, {"a03t15"}},
        {{"a03t21"}, {"a03t19", "a03t20", "a04t01", "a04t02", "a04t08"}},
        {{"a04t04", "a04t08"}, {"a04t01", "a04t02"}},
        {{"a04t05"}, {"a04t01"}},
        {{"a04t06"}, {"a04t01", "a04t02", "a04t05"}},
        {{"a04t12"}, {"a04t01", "a04t02", "a04t03"}},
        {{"a04t14", "a04t28", "a04t29", "a04t30", "a04t31"}, {"a04t13"}},
    };
    for (const auto& [derived, sources] : pairs)
        for (const char* d : derived)
            for (const char* s : sources)
                if (scalar(db, std::string("SELECT count(*) FROM TableRelations WHERE Table_01 = '") + d + "' AND Table_02 = '" + s + "'") != 1)
                    p.push_back(std::string("TableRelations lacks ") + d + "-" + s);
    return p;
}

// `none` reports each returned row's first column as a problem, and `query` records statements
// that fail. The other tests pin the code values, their initial letters and some single entries of
// the code tables.
Problems codeTables(sqlite3* db)
{
    Problems p;
    auto none = [&](const std::string& what, const std::string& sql) {
        for (const auto& r : query(db, sql, &p)) p.push_back(what + ": " + (r.empty() ? "" : r[0].text));
    };
    // `scalar` gives -1 only when the query yields no row, such as a missing table; the `||`
    // short-circuits so `[0]` is not taken on an empty result.
    if (scalar(db, "SELECT group_concat(Azonosito) FROM (SELECT Azonosito FROM Tagozatok ORDER BY 1)") == -1 ||
        query(db, "SELECT group_concat(Azonosito) FROM (SELECT Azonosito FROM Tagozatok ORDER BY 1)")[0][0].text != "0,1,2,3,4")
        p.push_back("Tagozatok codes are not 0-4");
    // GLOB is case-sensitive, so each name of codes 1-4 must start with a lower-case ASCII letter,
    // and the four letters must differ.
    if (scalar(db, "SELECT count(DISTINCT lower(substr(Megnevezes, 1, 1))) FROM Tagozatok WHERE Azonosito BETWEEN 1 AND 4 "
                   "AND substr(Megnevezes, 1, 1) GLOB '[a-z]'") != 4)
        p.push_back("division names do not start with distinct ASCII letters");
    const char* letters[] = {"-", "a", "f", "e", "s", "p", "h"};
    // The size test guards the `[0]` of the second, identical query.
    for (int code = 0; code <= 6; ++code)
        if (query(db, "SELECT lower(substr(Megnevezes, 1, 1)) FROM KepzesSzintek WHERE Azonosito = " + std::to_string(code)).size() != 1 ||
            query(db, "SELECT lower(substr(Megnevezes, 1, 1)) FROM KepzesSzintek WHERE Azonosito = " + std::to_string(code))[0][0].text != letters[code])
            p.push_back("KepzesSzintek code " + std::to_string(code) + " has the wrong letter");
    if (scalar(db, "SELECT count(*) FROM ProgramTipusok WHERE Azonosito = 3 AND Megnevezes = '-'") != 1) p.push_back("ProgramTipusok 3 is not \"-\"");
    if (scalar(db, "SELECT count(*) FROM PHDfinanszirozasModok") != 3) p.push_back("PHDfinanszirozasModok is not 1-3");
    if (scalar(db, "SELECT count(*) FROM IdegenNyelvek WHERE Megnevezes = 'magyar' AND Kepzesi = 1") != 1) p.push_back("no instruction language \"magyar\"");
    // The two counts together may not exceed 25.
    if (scalar(db, "SELECT (SELECT count(*) FROM IdegenNyelvek WHERE Kepzesi = 1) + (SELECT count(*) FROM KepzesTipusok)") > 25)
        p.push_back("instruction languages and training types overflow the abbreviations page");
    none("major at a doctoral level", "SELECT Sorszam FROM Szakok WHERE SzakHiv IS NOT NULL AND (KepzesSzint NOT IN ('a','f','e','s') OR KepzesIdoOECD IS NULL)");
    none("duplicate major", "SELECT Szak FROM Szakok WHERE SzakHiv IS NOT NULL GROUP BY Szak, KepzesSzint, KepzesIdoOECD HAVING count(*) > 1");
    none("duplicate qualification", "SELECT Vegzettseg FROM Szakok WHERE VegzHiv IS NOT NULL GROUP BY Vegzettseg, KepzesSzint, KepzesIdoOECD HAVING count(*) > 1");
    none("untrimmed major", "SELECT Sorszam FROM Szakok WHERE Szak <> trim(Szak) OR Vegzettseg <> trim(Vegzettseg)");
    // `Sorrend` must be the two parts of `Sorszam` around the dot, each padded to three digits:
    // "2.15" gives "002015".
    none("discipline sort key", "SELECT Sorszam FROM Tudomanyagak WHERE Sorrend <> printf('%03d%03d', CAST(substr(Sorszam, 1, instr(Sorszam, '.') - 1) AS INTEGER), "
                                "CAST(substr(Sorszam, instr(Sorszam, '.') + 1) AS INTEGER))");
    // Each row's successor by rowid must have a strictly larger `Sorrend`.
    none("disciplines out of order", "SELECT a.Sorszam FROM Tudomanyagak AS a JOIN Tudomanyagak AS b ON b.rowid = a.rowid + 1 WHERE b.Sorrend <= a.Sorrend");
    none("country code", "SELECT OECDkod FROM Orszagok WHERE OECDkod = 'HUN' OR OECDkod NOT GLOB '[A-Z][A-Z][A-Z]'");
    // The id's trailing digits fix the kind: 2030000 must be I, 2030500 K, and 2030507 H.
    none("unit kind disagrees with its id", "SELECT Azonosito FROM Intezmenyek WHERE NOT ((Tipus = 'I' AND Azonosito % 10000 = 0) OR "
                                            "(Tipus = 'K' AND Azonosito % 100 = 0 AND Azonosito % 10000 <> 0) OR (Tipus = 'H' AND Azonosito % 100 <> 0))");
    // The parent of a K is its id rounded down to 10000, and the parent of an H its id rounded
    // down to 100: 2030507 → 2030500 → 2030000.
    none("unit without parent", "SELECT u.Azonosito FROM Intezmenyek AS u LEFT JOIN Intezmenyek AS parent ON parent.Azonosito = "
                                "CASE u.Tipus WHEN 'K' THEN u.Azonosito / 10000 * 10000 ELSE u.Azonosito / 100 * 100 END "
                                "WHERE u.Tipus <> 'I' AND parent.Azonosito IS NULL");
    none("unit without children", "SELECT u.Azonosito FROM Intezmenyek AS u WHERE u.Tipus IN ('I', 'K') AND NOT EXISTS (SELECT 1 FROM Intezmenyek AS c "
                                  "WHERE c.Azonosito > u.Azonosito AND c.Azonosito < u.Azonosito + CASE u.Tipus WHEN 'I' THEN 10000 ELSE 100 END)");
    none("unit codes not in capitals", "SELECT Azonosito FROM Intezmenyek WHERE Rnint <> upper(Rnint) OR UtolagFelvett <> 0");
    // Index 11 is the twelfth column in declaration order.
    if (columns(db, "Intezmenyek").size() < 12 || columns(db, "Intezmenyek")[11].name != "Nev") p.push_back("Intezmenyek.Nev is not the twelfth column");
    return p;
}

// Every table listed in `tablak`, except the two named, must have no rows, and so must `stbl`; a
// missing table gives -1 from `scalar` and is reported as not empty.
Problems shippedEmpty(sqlite3* db)
{
    Problems p;
    for (const auto& r : query(db, "SELECT tablanev FROM tablak WHERE tablanev NOT IN ('forms', 'intezmenyek')"))
        if (scalar(db, "SELECT count(*) FROM \"" + r[0].text + "\"") != 0) p.push_back(r[0].text + " is not shipped empty");
    if (scalar(db, "SELECT count(*) FROM stbl") != 0) p.push_back("stbl is not shipped empty");
    return p;
}

} // namespace wtbcheck
