// The collector's answer-code generator: prints the answer that allows
// <count> critical errors for a question code read out by an institution.
//
//   valaszkod <question> <count> [--db <file> | --key-file <file>]
//
// The key is valaszkod_kulcs of the given working database (vorkela.wtb in
// the current folder when neither option is given), or the 64 hexadecimal
// digits that the first line of the --key-file holds ("-": standard input).
// The key is never taken from the command line, where the process list and
// the shell's history would show it, and never printed.

#include "checking/answer_code.h"

#include <sqlite3.h>

#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

int usage()
{
    std::fputs("Használat: valaszkod <kérdéskód> <darabszám 0-255> [--db <adatbázis> | --key-file <fájl>]\n"
               "A kulcsfájl első sora a 64 hexa számjegyű kulcs; a - fájlnév a szabványos bemenetet jelenti.\n",
               stderr);
    return 2;
}

std::optional<QByteArray> keyOfDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    std::optional<QByteArray> key;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT valaszkod_kulcs FROM parameterek", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            key = AnswerKeyFromHex(QString::fromUtf8(text ? text : ""));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return key;
}

std::optional<QByteArray> keyOfFile(const QString& path)
{
    QFile file(path);
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        return std::nullopt;
    QByteArray line = file.readLine(256);
    const std::optional<QByteArray> key = AnswerKeyFromHex(QString::fromLatin1(line.trimmed()));
    line.fill('\0');
    return key;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return usage();
    const QString question = QString::fromUtf8(argv[1]).trimmed().toUpper();
    bool number = false;
    const int count = QString::fromUtf8(argv[2]).toInt(&number);
    if (question.isEmpty() || !number || count < 0 || count > 255)
        return usage();

    std::optional<QByteArray> key;
    if (argc == 3) {
        key = keyOfDatabase(QStringLiteral("vorkela.wtb"));
    } else if (QByteArrayView(argv[3]) == "--db") {
        key = keyOfDatabase(QString::fromLocal8Bit(argv[4]));
    } else if (QByteArrayView(argv[3]) == "--key-file") {
        key = keyOfFile(QString::fromLocal8Bit(argv[4]));
    } else {
        return usage();
    }
    if (!key) {
        std::fputs("Nincs használható válaszkód-kulcs.\n", stderr);
        return 1;
    }
    std::printf("%s\n", MakeAnswerCode(question, uint8_t(count), *key).toLatin1().constData());
    return 0;
}
