// The built working database keeps every promise the program relies on, and
// the checks catch a copy that breaks one.
#include "wtb_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using Check = std::function<wtbcheck::Problems(sqlite3*)>;

// Joins the problem texts one per line for a failure message. An empty list gives an empty string.
std::string joined(const wtbcheck::Problems& problems)
{
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

// A private copy of the built file, optionally changed by some SQL.
class WtbCopy {
public:
    explicit WtbCopy(const std::string& change = {})
    {
        // The process id plus a per-process counter keeps parallel test processes, and several
        // copies in one test, from sharing a file.
        path_ = std::filesystem::temp_directory_path() /
                ("wtb_check_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".wtb");
        // Without overwrite_existing, copy_file throws if a file left over from an earlier run has
        // the same name.
        std::filesystem::copy_file(VORKELA_TEST_WTB, path_, std::filesystem::copy_options::overwrite_existing);
        // Failures are recorded with ADD_FAILURE rather than thrown, so the test keeps running and
        // reports them.
        if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path_;
        if (!change.empty()) {
            char* error = nullptr;
            // sqlite3_exec runs the statements of change in order and stops at the first error.
            // The error text SQLite allocates must be released with sqlite3_free.
            if (sqlite3_exec(db_, change.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
                ADD_FAILURE() << "fixture change failed: " << (error ? error : "");
                sqlite3_free(error);
            }
        }
    }
    // The handle is closed before the file is removed.
    ~WtbCopy()
    {
        sqlite3_close(db_);
        std::filesystem::remove(path_);
    }
    sqlite3* db() const { return db_; }

private:
    // An inline static counter is shared by every WtbCopy without a separate definition.
    static inline int counter_ = 0;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

struct NamedCheck {
    const char* name;
    Check check;
};

// Pairs each check with its name so a failure says which promise broke. All of them run, in this
// order, against one unchanged copy.
const NamedCheck kChecks[] = {
    {"declaredTypes", wtbcheck::declaredTypes},
    {"collationsAndFunctions", wtbcheck::collationsAndFunctions},
    {"keysAndIndexes", wtbcheck::keysAndIndexes},
    {"settingsRow", wtbcheck::settingsRow},
    {"dataTableShapes", wtbcheck::dataTableShapes},
    {"formsTemplates", wtbcheck::formsTemplates},
    {"workTableList", wtbcheck::workTableList},
    {"catalogues", wtbcheck::catalogues},
    {"cellTypeRules", wtbcheck::cellTypeRules},
    {"headerAndEditorTypes", wtbcheck::headerAndEditorTypes},
    {"labels", wtbcheck::labels},
    {"buttons", wtbcheck::buttons},
    {"formulas", wtbcheck::formulas},
    {"formulaOrder", wtbcheck::formulaOrder},
    {"tableRules", wtbcheck::tableRules},
    {"crossTableRules", wtbcheck::crossTableRules},
    {"tableRelations", wtbcheck::tableRelations},
    {"codeTables", wtbcheck::codeTables},
    {"shippedEmpty", wtbcheck::shippedEmpty},
};

// fileStamp is kept out of kChecks and reads the built file itself rather than a copy.
TEST(WorkingDatabase, BuiltFileIsStampedAndIntact)
{
    sqlite3* db = nullptr;
    // The file is opened read-only, so this test cannot change the file that the copies start
    // from.
    ASSERT_EQ(sqlite3_open_v2(VORKELA_TEST_WTB, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto problems = wtbcheck::fileStamp(db);
    sqlite3_close(db);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(WorkingDatabase, BuiltFileKeepsEveryPromise)
{
    // A single copy serves every check, because none of them is given a changed file.
    WtbCopy copy;
    for (const auto& c : kChecks) {
        const auto problems = c.check(copy.db());
        EXPECT_TRUE(problems.empty()) << c.name << ":\n" << joined(problems);
    }
}

// Each broken copy must be reported by the check that guards the promise.
struct Breakage {
    const char* what;
    const char* change;
    Check check;
};

const Breakage kBreakages[] = {
    {"missing catalogue entry", "DELETE FROM tip_sta4tag WHERE Nev = 'a04t05s07o02'", wtbcheck::catalogues},
    {"stray catalogue entry", "INSERT INTO tip_sta3kep (Nev, Tipus) VALUES ('a03t16s07o01', 0)", wtbcheck::catalogues},
    {"formula naming a missing cell", "UPDATE calc_mezok SET keplet = keplet || '+m21(0),' WHERE t_nev = 'a04t09' AND mezo = 'm11(0)'", wtbcheck::formulas},
    {"formula targeting a carried cell", "UPDATE calc_mezok SET mezo = 'm19(0)' WHERE t_nev = 'a04t05' AND mezo = 'm20(0)'", wtbcheck::formulas},
    {"formulas out of dependency order", "UPDATE calc_mezok SET id = 990000 WHERE t_nev = 'a04t04' AND mezo = 'm18(0)'", wtbcheck::formulaOrder},
    {"tablak column count off by one", "UPDATE tablak SET oszlop = oszlop + 1 WHERE tablanev = 'a03t16'", wtbcheck::workTableList},
    {"tablak order changed", "UPDATE tablak SET poz = 99 WHERE tablanev = 'mentve'", wtbcheck::workTableList},
    {"template size off", "UPDATE Forms SET \"Rows\" = 21 WHERE FormName = 'a04t05'", wtbcheck::formsTemplates},
    {"missing row heading", "DELETE FROM Labels WHERE FormName = 'a04t09' AND Container = 0 AND StartRow = 4", wtbcheck::labels},
    {"list total caption changed", "UPDATE Labels SET Caption = 'Összes', FullCaption = 'Összes' WHERE FormName = 'a04t10' AND Container = 0 AND StartRow = 0", wtbcheck::labels},
    {"save button renamed", "UPDATE Buttons SET ButtonCaption = 'Mentés ' WHERE FormName = 'a03t15' AND ButtonIndex = 0", wtbcheck::buttons},
    {"carried cell typed as input", "UPDATE tip_sta4tag SET Tipus = 8 WHERE Nev = 'a04t12s01o02'", wtbcheck::cellTypeRules},
    {"table rule outside its matrix", "INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet) VALUES ('a04t10', 999, '=m02(1),', '=', '0,')", wtbcheck::tableRules},
    {"cross-table rule in another dialect", "INSERT INTO hdef_glob (id, lapnev, allitas, hibaleiras, tabla, sql_utas) VALUES ('099d', 'a03t15', 0, 'x', 'a03t15', 'SELECT a03t15.o01, a03t15.l_id, Nz(a03t15.o02, 0) AS soridk FROM a03t15 WHERE a03t15.o01 < 0')", wtbcheck::crossTableRules},
    {"unit without its parent", "DELETE FROM Intezmenyek WHERE Azonosito = 3150200", wtbcheck::codeTables},
    {"name column compared case-sensitively",
     "ALTER TABLE TableRelations RENAME TO old_relations;"
     "CREATE TABLE TableRelations (Table_01 VARCHAR(6) NOT NULL COLLATE NOCASE, Table_02 VARCHAR(6) NOT NULL, PRIMARY KEY (Table_01, Table_02));"
     "INSERT INTO TableRelations SELECT * FROM old_relations; DROP TABLE old_relations;",
     wtbcheck::collationsAndFunctions},
    {"view calling a function of ours", "CREATE VIEW kerekitett AS SELECT round_half_even(ZoomPercent / 3.0) FROM parameterek", wtbcheck::collationsAndFunctions},
    {"rule index missing", "DROP INDEX hdef_glob_sheet", wtbcheck::keysAndIndexes},
    {"sheet-id map without its unique key",
     "ALTER TABLE stbl RENAME TO old_stbl; CREATE TABLE stbl (old_l_id INTEGER NOT NULL, new_l_id INTEGER NOT NULL); DROP TABLE old_stbl;",
     wtbcheck::keysAndIndexes},
    {"answer-code key not hexadecimal",
     "PRAGMA ignore_check_constraints = ON; UPDATE parameterek SET valaszkod_kulcs = substr(valaszkod_kulcs, 1, 63) || 'g'",
     wtbcheck::settingsRow},
    {"print scale out of range", "PRAGMA ignore_check_constraints = ON; UPDATE parameterek SET ZoomPercent = 120", wtbcheck::settingsRow},
    {"cross-table rule pointing outside its table", "UPDATE hdef_glob SET sql_utas = replace(sql_utas, '(18,11,1);', '(18,14,1);') WHERE id = '006d'", wtbcheck::crossTableRules},
    {"cross-table rule with a malformed reference", "UPDATE hdef_glob SET sql_utas = replace(sql_utas, ',8);', ',8)') WHERE id = '009d'", wtbcheck::crossTableRules},
    {"cross-table rule without its sheet id", "UPDATE hdef_glob SET sql_utas = replace(sql_utas, 'sta2kar.l_id', 'NULL') WHERE id = '003d'", wtbcheck::crossTableRules},
    {"work table shipped with a row", "INSERT INTO hibalista (int_id, hibakod) VALUES (1010000, 'a1')", wtbcheck::shippedEmpty},
};

TEST(WorkingDatabase, ChecksCatchBrokenCopies)
{
    for (const auto& b : kBreakages) {
        // A fresh copy per breakage keeps one case's changes out of the next. The destructor
        // deletes the copy.
        WtbCopy copy(b.change);
        EXPECT_FALSE(b.check(copy.db()).empty()) << "not caught: " << b.what;
    }
}

// The register's views on a small institution: one sheet of each level and a
// division whose division is not chosen yet.
TEST(WorkingDatabase, ViewsGiveOneRowPerSheet)
{
    // Six sheets are linked through kapcs1, each naming an earlier l_id. Sheet 6 is a second
    // sta4tag sheet whose a04g02c01 is 0 and which has no Kapcsolatok value.
    WtbCopy copy(
        "INSERT INTO sta1int (int_id, l_id, kapcs1, Kapcsolatok) VALUES (1010000, 1, 0, 1);"
        "INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01, Kapcsolatok) VALUES (1010000, 2, 1, 1010100, 1);"
        "INSERT INTO sta3kep (int_id, l_id, kapcs1, a03g01c01, a03g02c01, Kapcsolatok) VALUES (1010000, 3, 2, 1010100, 1010101, 2);"
        "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01, Kapcsolatok) VALUES (1010000, 4, 3, 1010100, 1010101, 1, 1);"
        "INSERT INTO sta4tagokl (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01) VALUES (1010000, 5, 4, 1010100, 1010101, 1);"
        "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g01c01, a04g01c02, a04g02c01) VALUES (1010000, 6, 3, 1010100, 1010101, 0);");
    // Renders every result row as its column texts joined by '|', with NULL written as "NULL" and
    // one line per row. This makes a whole view comparable as one string.
    auto text = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        EXPECT_EQ(sqlite3_prepare_v2(copy.db(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* v = sqlite3_column_text(st, c);
                if (c)
                    out += '|';
                out += v ? reinterpret_cast<const char*>(v) : "NULL";
            }
            out += "\n";
        }
        sqlite3_finalize(st);
        return out;
    };
    // Sheet 6 shows Azonosito 0 and a fixed text in Nev_02, while the other sheets take their
    // names through the unit code they carry.
    EXPECT_EQ(text("SELECT l_id, lap_tip, Azonosito, Nev_01, ifnull(Nev_02, '') FROM LajstromUnion ORDER BY l_id"),
              "1|sta1int|1010000|Dunamenti Tudományegyetem|\n"
              "2|sta2kar|1010100|Állam- és Jogtudományi Kar|\n"
              "3|sta3kep|1010101|Állam- és Jogtudományi Kar, győri képzési hely|\n"
              "4|sta4tag|1010101|Állam- és Jogtudományi Kar, győri képzési hely|nappali\n"
              "5|sta4tagokl|1010101|Állam- és Jogtudományi Kar, győri képzési hely|nappali\n"
              "6|sta4tag|0|Állam- és Jogtudományi Kar, győri képzési hely|Kitöltetlen tagozati adatlap\n");
    // lap_tip matches the upper-case 'STA3KEP' to the sheet stored as sta3kep.
    EXPECT_EQ(text("SELECT l_id FROM LajstromUnion WHERE lap_tip = 'STA3KEP'"), "3\n");
    // Each of the views lajstrom1 to lajstrom5 must return at least one row for this data.
    for (int level = 1; level <= 5; ++level)
        EXPECT_FALSE(text("SELECT l_id FROM lajstrom" + std::to_string(level)).empty()) << level;
    // lajstrom4 lists both sta4tag sheets, 4 and 6, but not sheet 5 from sta4tagokl.
    EXPECT_EQ(text("SELECT l_id FROM lajstrom4 ORDER BY l_id"), "4\n6\n");
    // Of the sheets from 4 upward, only 4 and 5 appear here. Sheet 4 has 'x' in t_sta4tag and
    // sheet 5 has NULL.
    EXPECT_EQ(text("SELECT lapszam, azonosito, t_sta4tag FROM lajstrom_report WHERE l_id >= 4 ORDER BY l_id"),
              "4|101-01-01|x\n5|101-01-01|NULL\n");
}

} // namespace
