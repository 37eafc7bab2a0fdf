#include "platform/removable_volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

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

// The disk under /sys/block a block device of that name belongs to: the
// name itself for a whole disk, the disk holding it for a partition (sdb1 on
// sdb, mmcblk0p1 on mmcblk0); empty for none.
QString diskNamed(const QString& name)
{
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

// The disk a device node belongs to, through the links that name it.
QString diskOf(const QString& device)
{
    const QFileInfo node(rooted(device));
    return diskNamed(node.exists() ? QFileInfo(node.canonicalFilePath()).fileName() : node.fileName());
}

// A disk and, for a mapped or combined device (an encrypted or logical
// volume, a RAID set), every disk it is built on.
void addDisksUnder(const QString& disk, QSet<QString>& disks)
{
    if (disk.isEmpty() || disks.contains(disk))
        return;
    disks.insert(disk);
    const QDir under(rooted(QStringLiteral("/sys/block/") + disk + QStringLiteral("/slaves")));
    for (const QString& name : under.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        addDisksUnder(diskNamed(name), disks);
}

struct Mount {
    QString device;
    QString mountPoint;
};

// Every line of the mount table, in its order.
std::vector<Mount> mounts()
{
    std::vector<Mount> result;
    for (const QByteArray& line : mountTable().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 2)
            result.push_back({decodeMountField(fields[0]), decodeMountField(fields[1])});
    }
    return result;
}

bool holds(const QString& folder, const QString& path)
{
    return path == folder || folder == QLatin1String("/") || path.startsWith(folder + QLatin1Char('/'));
}

// The disks under the volume `path` lies in: the one mounted last on the
// longest mount point that holds it. None for a volume on no disk.
QSet<QString> disksHolding(const QString& path, const std::vector<Mount>& table)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString target = resolved.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : resolved;
    const Mount* volume = nullptr;
    for (const Mount& mount : table)
        if (holds(mount.mountPoint, target) && (!volume || mount.mountPoint.size() >= volume->mountPoint.size()))
            volume = &mount;
    QSet<QString> disks;
    if (volume && volume->device.startsWith(QLatin1String("/dev/")))
        addDisksUnder(diskOf(volume->device), disks);
    return disks;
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
    for (const Mount& mount : mounts()) {
        if (!mount.device.startsWith(QLatin1String("/dev/")))
            continue;
        const QString disk = diskOf(mount.device);
        if (!disk.isEmpty() && !volumes.contains(mount.mountPoint) && isRemovableDisk(disk))
            volumes << mount.mountPoint;
    }
    return volumes;
}

bool SharesDiskWith(const QString& path, const QStringList& folders)
{
    const std::vector<Mount> table = mounts();
    const QSet<QString> disks = disksHolding(path, table);
    return std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
        return !folder.isEmpty() && disksHolding(folder, table).intersects(disks);
    });
}

void setSystemTablesRoot(const QString& root) { tablesRoot() = root; }
