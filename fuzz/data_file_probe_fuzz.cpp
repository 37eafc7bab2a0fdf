#include "exchange/data_file_probe.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>

namespace {

// The sheet tables in their section order and one data table: enough for
// every path of the probe.
const QStringList kTables = {QStringLiteral("mentve"),  QStringLiteral("sta1int"),    QStringLiteral("sta2kar"),
                             QStringLiteral("sta3kep"), QStringLiteral("sta4tag"),    QStringLiteral("sta4tagokl"),
                             QStringLiteral("a01t24")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DataFileProbe any = ProbeDataFileBytes(bytes, kTables, QString());
    for (const char* marker : {"@#@", "@@@", "@#*"}) {
        // A marker can only refuse a file; it never changes what a sound one says.
        const DataFileProbe probe = ProbeDataFileBytes(bytes, kTables, QString::fromLatin1(marker));
        FuzzRequire(probe == any || probe == DataFileProbe{});
    }
    return 0;
}
