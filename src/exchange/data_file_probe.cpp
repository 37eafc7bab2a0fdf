#include "exchange/data_file_probe.h"

#include "core/connection_scope.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>

namespace {

const QString kFirstLine = QStringLiteral("***mentve");

// The field of a sheet row that names the branch's top unit, by sheet digit.
int nodeField(int digit)
{
    switch (digit) {
    case 1: return 1;
    case 2: return 4;
    case 3:
    case 4: return 5;
    default: return 0;
    }
}

bool readNumber(const QString& text, int minimum, int maximum, int& value)
{
    bool isNumber = false;
    const qlonglong number = text.trimmed().toLongLong(&isNumber);
    if (!isNumber || number < minimum || number > maximum)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

DataFileProbe ProbeDataFileBytes(const QByteArray& bytes, const QStringList& tables, const QString& marker)
{
    DataFileProbe probe;
    if (bytes.isEmpty())
        return probe;
    const QStringList lines = DataFileLines(bytes);
    if (lines.first() != kFirstLine) {
        probe.NodeID = 1;
        return probe;
    }
    // A fault zeroes the result and stops recording; the scan still runs on.
    bool stopped = false;
    const auto fault = [&probe, &stopped] {
        probe = DataFileProbe{};
        stopped = true;
    };
    int expected = 1; // the first table is the "***mentve" line already matched
    int node = 0;
    int division = 0;
    int pendingDigit = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("***"))) {
            if (expected >= tables.size() || line.mid(3) != tables[expected])
                stopped = true;
            else
                ++expected;
            if (line.mid(3, 3).compare(QLatin1String("sta"), Qt::CaseInsensitive) == 0 && !stopped) {
                int digit = 0;
                if (!readNumber(line.mid(6, 1), 0, 9, digit))
                    fault();
                else if (node == 0)
                    pendingDigit = digit;
            }
        } else if (pendingDigit != 0) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            const int field = nodeField(pendingDigit);
            if (field == 0 || fields.size() < field || (pendingDigit == 4 && fields.size() < 6)
                || !readNumber(fields[field - 1], INT32_MIN, INT32_MAX, node)
                || (pendingDigit == 4 && !readNumber(fields[5], 0, 255, division)))
                fault();
            pendingDigit = 0;
        }
        if (i == lines.size() - 1) {
            if (expected < tables.size())
                stopped = true;
            if (!stopped) {
                int level = 0;
                if (!marker.isEmpty() && line.left(3) != marker)
                    stopped = true;
                else if (!readNumber(line.mid(3), 0, 255, level))
                    fault();
                else
                    probe = {static_cast<uint8_t>(level), node, static_cast<uint8_t>(division)};
            }
        }
    }
    return probe;
}

DataFileProbe ProbeDataFile(const QString& folder, const QString& fileName, const QString& marker)
{
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    // Only a file that begins like a data file needs the table list.
    const DataFileProbe start = ProbeDataFileBytes(bytes, {}, marker);
    if (bytes.isEmpty() || start.NodeID == 1)
        return start;

    SharedConnectionScope connection;
    if (!connection.held())
        return {};
    SqlResult result;
    const Recordset rows = sql::query(QStringLiteral("SELECT tablanev FROM tablak ORDER BY poz"), {}, &result);
    if (!result.ok)
        return {};
    QStringList tables;
    for (const QVariantList& row : rows.rows())
        tables << row.value(0).toString();
    return ProbeDataFileBytes(bytes, tables, marker);
}
