#include "core/globals.h"
#include "exchange/data_file.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_writer.h"
#include "fuzz_check.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/sheet_hierarchy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The loader on a scratch working database: a sound backup of a small
// institution is written once; each input changes one of its sections (its
// first byte picks the section, the second whether the section's own rows
// stay and whether the file is restored or attached as a package, the rest
// is UTF-16LE text of extra row lines), or, with a first byte of 0xFF, is the
// whole file. Every load runs inside a transaction that is rolled back, so
// each input meets the same database; a load must neither crash nor leave a
// change behind.

namespace {

constexpr int32_t kInstitution = 1010000;

struct Scratch {
    QTemporaryDir dir;
    ScriptedMessages messages;
    QList<QStringList> sections; // header line first
    QString trailer;
    QString file;
    int sheets = 0;

    Scratch()
    {
        QDir(dir.path()).mkpath(QStringLiteral("sysd"));
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        if (!QFile::copy(QStringLiteral(VORKELA_FUZZ_WTB), dir.filePath(QStringLiteral("vorkela.wtb"))))
            std::abort();
        setMessages(&messages);
        AppFolder = dir.path();
        VersionText = QStringLiteral("v1.0.0");
        DatabaseVersion = QStringLiteral("db");
        EnteringParty = QStringLiteral("oktint");
        InsertSTA(QStringLiteral("STA1INT"), 0, 0, 0);
        ExecuteSql(QStringLiteral("UPDATE sta1int SET int_id = ?"), {kInstitution});
        CurrentInstitutionID = kInstitution;
        InsertSTA(QStringLiteral("STA2KAR"), kInstitution, 1, 0);
        ExecuteSql(QStringLiteral("UPDATE sta2kar SET a02g01c01 = 1010100"));
        InsertSTA(QStringLiteral("STA3KEP"), kInstitution, 2, 1);
        ExecuteSql(QStringLiteral("UPDATE sta3kep SET a03g02c01 = 1010101"));
        InsertSTA(QStringLiteral("STA4TAG"), kInstitution, 3, 2);
        InsertSTA(QStringLiteral("STA4TAGokl"), kInstitution, 4, 3);
        ExecuteSql(QStringLiteral("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) "
                                  "VALUES (1, 1010000, 3, 'a03', '-', 'jegyzet')"));
        if (!WriteDataFile(kInstitution, EnteringParty, false, false, 0, QString(), 0))
            std::abort();
        QFile backup(dir.filePath(QStringLiteral("sysd/s1010000.sav")));
        if (!backup.open(QIODevice::ReadOnly))
            std::abort();
        const QStringList lines = DataFileLines(backup.readAll());
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("***")))
                sections.append(QStringList{line});
            else if (line.startsWith(QLatin1Char('@')))
                trailer = line;
            else
                sections.last().append(line);
        }
        file = dir.filePath(QStringLiteral("data/fuzz.trn"));
        sheets = sql::scalar(QStringLiteral("SELECT count(*) FROM LajstromUnion")).toInt();
    }
};

Scratch& scratch()
{
    static Scratch made;
    return made;
}

QByteArray fileOf(const Scratch& s, const uint8_t* data, size_t size)
{
    const QByteArray rest(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));
    const qsizetype chosen = data[0] % s.sections.size();
    QString text;
    for (qsizetype i = 0; i < s.sections.size(); ++i) {
        const QStringList& section = s.sections[i];
        const bool dropRows = i == chosen && (data[1] & 1) != 0;
        for (qsizetype l = 0; l < (dropRows ? 1 : section.size()); ++l)
            text += section[l] + QStringLiteral("\r\n");
        if (i == chosen)
            text += DataFileLines(rest).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    return DataFileBytes(text + s.trailer + QStringLiteral("\r\n"), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scratch& s = scratch();
    if (size < 2)
        return 0;
    const QByteArray bytes = data[0] == 0xFF
        ? QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1))
        : fileOf(s, data, size);
    QFile file(s.file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    {
        Transaction kept;
        if ((data[1] & 2) != 0)
            AttachPackage(3, 1010101, s.file, 2, 0);
        else
            RestoreInstitution(kInstitution, s.file);
    }
    CurrentInstitutionID = kInstitution;
    RegisterReloadNeeded = false;
    s.messages.clear();
    FuzzRequire(sql::scalar(QStringLiteral("SELECT count(*) FROM LajstromUnion")).toInt() == s.sheets);
    return 0;
}
