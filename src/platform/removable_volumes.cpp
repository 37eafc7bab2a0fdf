#include "platform/removable_volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString& tablesRoot()
{
    static QString root = QStringLiteral("/");
    return root;
}

// An absolute path of the system's tables, under the tables' root.
QString rooted(const QString& path)
{
    const QString& root = tablesRoot();
    return root == QLatin1String("/") ? path : QDir::cleanPath(root + path);
}

// The mount table writes a blank, a tab, a line break and a backslash in a
// name as a backslash and three octal digits.
QString decodeMountField(const QByteArray& field)
{
    QByteArray decoded;
    decoded.reserve(field.size());
    const auto octal = [&](qsizetype at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            decoded += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return QFile::decodeName(decoded);
}

QByteArray mountTable()
{
    for (const char* table : {"/proc/self/mounts", "/proc/mounts"}) {
        QFile file(rooted(QString::fromLatin1(table)));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

// The disk under /sys/block a device node belongs to: the node's own name
// for a whole disk, the disk holding it for a partition (sdb1 on sdb,
// mmcblk0p1 on mmcblk0); empty for none.
QString diskOf(const QString& device)
{
    const QFileInfo node(rooted(device));
    const QString name = node.exists() ? QFileInfo(node.canonicalFilePath()).fileName() : node.fileName();
    if (name.isEmpty())
        return {};
    const QDir disks(rooted(QStringLiteral("/sys/block")));
    if (disks.exists(name))
        return name;
    for (const QString& disk : disks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(disks.filePath(disk + QLatin1Char('/') + name)))
            return disk;
    return {};
}

// The device link of a disk on USB leads through the USB host's folder
// under /sys/devices.
bool onUsb(const QString& disk)
{
    const QString root = QFileInfo(rooted(QStringLiteral("/"))).canonicalFilePath();
    const QString device
        = QFileInfo(rooted(QStringLiteral("/sys/block/") + disk + QStringLiteral("/device"))).canonicalFilePath();
    const QString inTables = device.mid(root == QLatin1String("/") ? 0 : root.size());
    return !device.isEmpty() && inTables.contains(QLatin1String("/usb"));
}

bool isRemovableDisk(const QString& disk)
{
    QFile flag(rooted(QStringLiteral("/sys/block/") + disk + QStringLiteral("/removable")));
    return (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1") || onUsb(disk);
}

} // namespace

QStringList RemovableVolumes()
{
    QStringList volumes;
    for (const QByteArray& line : mountTable().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2 || !fields[0].startsWith("/dev/"))
            continue;
        const QString disk = diskOf(decodeMountField(fields[0]));
        const QString mountPoint = decodeMountField(fields[1]);
        if (!disk.isEmpty() && !volumes.contains(mountPoint) && isRemovableDisk(disk))
            volumes << mountPoint;
    }
    return volumes;
}

void setSystemTablesRoot(const QString& root) { tablesRoot() = root; }
