#include "exchange/data_file.h"
#include "fuzz_check.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString withLineEnds(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kLineEnd;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DataFileLines(bytes);

    // The lines read, written again, read back the same.
    FuzzRequire(DataFileLines(DataFileBytes(withLineEnds(lines), true)) == lines);

    // Every field read and written again as a stored value stays one field of
    // one line, whatever its column type.
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        for (const char* type : {"VARCHAR(255)", "DATETIME", "BOOLEAN", "INTEGER"}) {
            QStringList written;
            for (const QString& field : fields)
                written << DataFileFieldText(field, QLatin1String(type));
            const QStringList back = DataFileLines(DataFileBytes(written.join(QLatin1Char('\t')) + kLineEnd, true));
            FuzzRequire(back.size() == 1 && back.first().split(QLatin1Char('\t')).size() == fields.size());
        }
    }

    // A number field reads back as the number written.
    for (size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data + at, sizeof x);
        if (!std::isfinite(x))
            continue;
        const std::optional<double> back = parseNumber(DataFileFieldText(x, QStringLiteral("REAL")));
        FuzzRequire(back.has_value() && *back == x);
    }
    return 0;
}
