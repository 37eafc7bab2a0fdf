// wtbbuild <output.wtb> <source.sql>...
// Builds a fresh working database from SQL sources applied in the given order.
// Any failing statement fails the build, naming the file and SQLite's message.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool exec(sqlite3* db, const std::string& sql, const char* where)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "wtbbuild: %s: %s\n", where, error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: wtbbuild <output.wtb> <source.sql>...\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::filesystem::path partial = output.string() + ".part";
    std::filesystem::remove(partial);

    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "wtbbuild: cannot create %s\n", partial.c_str());
        return 1;
    }
    bool ok = exec(db, "PRAGMA page_size=4096; PRAGMA encoding='UTF-8';", "pragmas");
    ok = ok && exec(db, "BEGIN", "begin");
    for (int i = 2; ok && i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "wtbbuild: cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        std::stringstream text;
        text << in.rdbuf();
        ok = exec(db, text.str(), argv[i]);
    }
    // Schema version 1; application id "VKLA" lets the program refuse other files.
    ok = ok && exec(db, "PRAGMA user_version=1; PRAGMA application_id=1447775297;", "stamp");
    ok = ok && exec(db, "COMMIT", "commit");
    ok = ok && exec(db, "PRAGMA journal_mode=DELETE; VACUUM;", "vacuum");
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(partial);
        return 1;
    }
    std::filesystem::rename(partial, output);
    return 0;
}
