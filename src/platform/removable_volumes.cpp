#include "platform/removable_volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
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

// The device numbers ("MAJ:MIN") the mount table with numbers gives for
// each mount point, one for each mount on it in the order of the mounts.
QHash<QString, QStringList> deviceNumbers()
{
    QHash<QString, QStringList> numbers;
    QFile file(rooted(QStringLiteral("/proc/self/mountinfo")));
    if (!file.open(QIODevice::ReadOnly))
        return numbers;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 5)
            numbers[decodeMountField(fields[4])] << QString::fromLatin1(fields[2]);
    }
    return numbers;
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
QString diskOfNode(const QString& device)
{
    const QFileInfo node(rooted(device));
    return diskNamed(node.exists() ? QFileInfo(node.canonicalFilePath()).fileName() : node.fileName());
}

// The disk of the block device with these numbers: its link under
// /sys/dev/block leads to its folder, a partition's lying in its disk's.
QString diskNumbered(const QString& numbers)
{
    static const QRegularExpression valid(QStringLiteral("^\\d+:\\d+$"));
    if (!valid.match(numbers).hasMatch())
        return {};
    const QString folder = QFileInfo(rooted(QStringLiteral("/sys/dev/block/") + numbers)).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    const QFileInfo device(folder);
    return QFileInfo::exists(folder + QStringLiteral("/partition")) ? QFileInfo(device.path()).fileName()
                                                                     : device.fileName();
}

struct Mount {
    QString device;
    QString mountPoint;
    QString numbers;
};

// Every line of the mount table, in its order, with the device numbers the
// system gives for it where it gives them. Both tables list the same mounts
// in the same order, so the n-th mount on a mount point is the n-th in both.
std::vector<Mount> mounts()
{
    const QHash<QString, QStringList> numbers = deviceNumbers();
    QHash<QString, qsizetype> seen;
    std::vector<Mount> result;
    for (const QByteArray& line : mountTable().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        const QString mountPoint = decodeMountField(fields[1]);
        result.push_back({decodeMountField(fields[0]), mountPoint, numbers.value(mountPoint).value(seen[mountPoint]++)});
    }
    return result;
}

// The disk a mounted volume lies on. A kernel that mounts the root itself
// names it /dev/root, a node that does not exist: the device numbers find
// the disk, the device's name only where the system gives no numbers of a
// block device.
QString diskOf(const Mount& mount)
{
    const QString disk = diskNumbered(mount.numbers);
    if (!disk.isEmpty() || !mount.device.startsWith(QLatin1String("/dev/")))
        return disk;
    return diskOfNode(mount.device);
}

// Whether one of `mountPoints` is `folder` or a folder holding it.
bool heldByAny(const QSet<QString>& mountPoints, QString folder)
{
    while (!mountPoints.contains(folder)) {
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || folder == QLatin1String("/"))
            return false;
        folder = slash == 0 ? QStringLiteral("/") : folder.left(slash);
    }
    return true;
}

// The mounts the folders show, in the order of the mount table. A mount
// covers its folder and everything in it, so any later mount on the same
// folder or on one holding it hides an earlier one, with what lies in it.
std::vector<Mount> shownMounts(const std::vector<Mount>& table)
{
    QSet<QString> later;
    std::vector<Mount> shown;
    for (auto mount = table.rbegin(); mount != table.rend(); ++mount) {
        if (!heldByAny(later, mount->mountPoint))
            shown.push_back(*mount);
        later.insert(mount->mountPoint);
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

bool holds(const QString& folder, const QString& path)
{
    return path == folder || folder == QLatin1String("/") || path.startsWith(folder + QLatin1Char('/'));
}

// The mount a path of the system lies in: the one shown on the longest mount
// point that holds it; none where nothing shown holds it.
const Mount* volumeHolding(const QString& path, const std::vector<Mount>& shown)
{
    const Mount* volume = nullptr;
    for (const Mount& mount : shown)
        if (holds(mount.mountPoint, path) && (!volume || mount.mountPoint.size() > volume->mountPoint.size()))
            volume = &mount;
    return volume;
}

// The disk a loop device's image file lies on. The system writes the file's
// path already resolved and ends it with a line break, so the mounts alone
// tell which volume holds it.
QString diskOfImage(QByteArray path, const std::vector<Mount>& shown)
{
    if (path.endsWith('\n'))
        path.chop(1);
    const Mount* volume = volumeHolding(QDir::cleanPath(QFile::decodeName(path)), shown);
    return volume ? diskOf(*volume) : QString();
}

// The disks a device is built on: those of the devices a mapped or combined
// device (an encrypted or logical volume, a RAID set) is made of, or the one
// a loop device's image file lies on; an empty name for one not found.
QStringList partsOf(const QString& disk, const std::vector<Mount>& shown)
{
    const QString folder = rooted(QStringLiteral("/sys/block/") + disk);
    QStringList parts;
    for (const QString& name : QDir(folder + QStringLiteral("/slaves"))
                                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        parts << diskNamed(name);
    QFile image(folder + QStringLiteral("/loop/backing_file"));
    if (image.open(QIODevice::ReadOnly))
        parts << diskOfImage(image.readAll(), shown);
    return parts;
}

// A disk and, for a device built on others (a mapped or combined device, a
// loop device), every disk it is built on (`all`); `base` holds the disks at
// the bottom, built on nothing further. A device with a part that cannot be
// found stays in `base` itself, as nothing is known of that part; so does a
// loop device whose image is found on itself or on a device built on it, a
// stale path telling nothing of where the image lies. `walking` holds the
// devices whose parts are being walked.
struct Disks {
    QSet<QString> all;
    QSet<QString> base;
    QSet<QString> walking;
};

void addDisksUnder(const QString& disk, const std::vector<Mount>& shown, Disks& disks)
{
    if (disk.isEmpty() || disks.all.contains(disk))
        return;
    disks.all.insert(disk);
    disks.walking.insert(disk);
    const QStringList parts = partsOf(disk, shown);
    bool allFound = !parts.isEmpty();
    for (const QString& part : parts) {
        allFound = allFound && !part.isEmpty() && !disks.walking.contains(part);
        addDisksUnder(part, shown, disks);
    }
    disks.walking.remove(disk);
    if (!allFound)
        disks.base.insert(disk);
}

Disks disksUnder(const QString& disk, const std::vector<Mount>& shown)
{
    Disks disks;
    addDisksUnder(disk, shown, disks);
    return disks;
}

// The disks under the volume `path` lies in, the folder taken as the files
// show it. None for a volume on no disk.
QSet<QString> disksHolding(const QString& path, const std::vector<Mount>& shown)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const Mount* volume
        = volumeHolding(resolved.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : resolved, shown);
    return volume ? disksUnder(diskOf(*volume), shown).all : QSet<QString>();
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

bool flaggedRemovable(const QString& disk)
{
    QFile flag(rooted(QStringLiteral("/sys/block/") + disk + QStringLiteral("/removable")));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

// A volume on a USB disk the system does not mark removable may be the
// system's own where the system's disks are unknown.
bool removableDisk(const QString& disk, bool usbCounts)
{
    return flaggedRemovable(disk) || (usbCounts && onUsb(disk));
}

} // namespace

QStringList RemovableVolumes(const QStringList& systemFolders)
{
    const std::vector<Mount> shown = shownMounts(mounts());
    QSet<QString> systemDisks;
    bool systemDisksKnown = true;
    for (const QString& folder : systemFolders) {
        if (folder.isEmpty())
            continue;
        const QSet<QString> disks = disksHolding(folder, shown);
        systemDisksKnown = systemDisksKnown && !disks.isEmpty();
        systemDisks.unite(disks);
    }
    QStringList volumes;
    for (const Mount& mount : shown) {
        const QString disk = diskOf(mount);
        if (disk.isEmpty())
            continue;
        // A mapped or loop device calls itself neither removable nor USB: the
        // disks it is built on tell, every one of them.
        const Disks disks = disksUnder(disk, shown);
        const auto removable = [&](const QString& base) { return removableDisk(base, systemDisksKnown); };
        if (!disks.all.intersects(systemDisks) && std::all_of(disks.base.cbegin(), disks.base.cend(), removable))
            volumes << mount.mountPoint;
    }
    return volumes;
}

void setSystemTablesRoot(const QString& root) { tablesRoot() = root; }
