#include "exchange/data_file_probe.h"

#include "core/connection_scope.h"
#include "exchange/data_file_reader.h"
#include "platform/database.h"

#include <QBuffer>
#include <QDir>

#include <functional>
#include <optional>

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

bool readNumber(QStringView text, int minimum, int maximum, int& value)
{
    bool isNumber = false;
    const qlonglong number = text.trimmed().toLongLong(&isNumber);
    if (!isNumber || number < minimum || number > maximum)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Field `field` (from 1) of a row; nullopt when the row has fewer fields.
std::optional<QStringView> fieldOf(QStringView line, int field)
{
    qsizetype from = 0;
    for (int f = 1; f < field; ++f) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
        if (tab < 0)
            return std::nullopt;
        from = tab + 1;
    }
    const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
    return line.mid(from, tab < 0 ? -1 : tab - from);
}

// The table names of tablak in poz order, read only once the first line has
// shown a data file; nullopt when they cannot be read.
using TableList = std::function<std::optional<QStringList>()>;

DataFileProbe probeLines(DataFileReader& reader, const TableList& tableList, const QString& marker)
{
    DataFileProbe probe;
    QStringView line;
    if (!reader.open() || !reader.next(line)) {
        // A file that holds bytes but no first line of a data file is not one.
        if (reader.fault() != DataFileReader::Fault::Unreadable && reader.fault() != DataFileReader::Fault::ReadError
            && reader.anyBytes())
            probe.NodeID = 1;
        return probe;
    }
    if (line != kFirstLine) {
        probe.NodeID = 1;
        return probe;
    }
    const std::optional<QStringList> listed = tableList();
    if (!listed)
        return probe;
    const QStringList& tables = *listed;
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
    QString held; // the line being looked at, kept while the next is read
    bool more = reader.next(line);
    while (more) {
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
            const int field = nodeField(pendingDigit);
            const std::optional<QStringView> nodeText = fieldOf(line, field);
            const std::optional<QStringView> divisionText = fieldOf(line, 6);
            if (field == 0 || !nodeText || (pendingDigit == 4 && !divisionText)
                || !readNumber(*nodeText, INT32_MIN, INT32_MAX, node)
                || (pendingDigit == 4 && !readNumber(*divisionText, 0, 255, division)))
                fault();
            pendingDigit = 0;
        }
        // The last line is known only once the next one is asked for; the
        // current line stays valid until then, so its trailer test comes first.
        held.truncate(0);
        held.append(line);
        more = reader.next(line);
        if (!more && !reader.failed()) {
            if (expected < tables.size())
                stopped = true;
            if (!stopped) {
                int level = 0;
                if (!marker.isEmpty() && QStringView(held).left(3) != marker)
                    stopped = true;
                else if (!readNumber(QStringView(held).mid(3), 0, 255, level))
                    fault();
                else
                    probe = {static_cast<uint8_t>(level), node, static_cast<uint8_t>(division)};
            }
        }
    }
    if (reader.failed())
        fault();
    return probe;
}

} // namespace

DataFileProbe ProbeDataFileBytes(const QByteArray& bytes, const QStringList& tables, const QString& marker)
{
    QByteArray data = bytes;
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    DataFileReader reader(&device);
    return probeLines(reader, [&tables] { return std::optional<QStringList>(tables); }, marker);
}

DataFileProbe ProbeDataFile(const QString& folder, const QString& fileName, const QString& marker)
{
    DataFileReader reader(QDir(folder).filePath(fileName));
    std::optional<SharedConnectionScope> connection;
    const TableList tables = [&connection]() -> std::optional<QStringList> {
        connection.emplace();
        if (!connection->held())
            return std::nullopt;
        SqlResult result;
        const Recordset rows = sql::query(QStringLiteral("SELECT tablanev FROM tablak ORDER BY poz"), {}, &result);
        if (!result.ok)
            return std::nullopt;
        QStringList names;
        for (const QVariantList& row : rows.rows())
            names << row.value(0).toString();
        return names;
    };
    return probeLines(reader, tables, marker);
}
