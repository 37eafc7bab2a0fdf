/*
 * Builds a private copy of the kernel's device and mount tables under a temporary folder and
 * points the program's table root at it for the object's lifetime. addDisk lays out a disk folder
 * under its bus in sys/devices, links it from sys/block by name, and gives the disk and each
 * partition a made-up device number through addBlockDevice, which links sys/dev/block/8:N to the
 * folder. addMappedDevice and addLoopDevice are disks on a virtual bus with extra files. addMount
 * appends to proc/self/mounts and, when asked, to proc/self/mountinfo. Devices must be added
 * before any mapped device or mount that names them, since both look their numbers up in numbers_.
 */
#include "support/system_tables.h"

#include "platform/removable_volumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Creates the parent folders first, so a file can sit anywhere in the tree. An ASSERT here returns
// only from this helper: the failure is recorded and the calling step carries on.
void writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(mode)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// The tree is empty at this point, so until a test adds lines the program sees no mounted volume
// at all.
FakeSystemTables::FakeSystemTables() { setSystemTablesRoot(root()); }

// Points the program back at the real system, so tests that run later read the machine's own
// tables.
FakeSystemTables::~FakeSystemTables() { setSystemTablesRoot(QStringLiteral("/")); }

void FakeSystemTables::addDisk(const QString& name, bool removable, const QStringList& partitions, const QString& bus)
{
    // As the system lays them out: the disk's folder under its bus, its
    // partitions' inside it, and links to them by name and by numbers.
    const QString devices = root() + QStringLiteral("/sys/devices/") + bus;
    // With the default bus, disk "sda" lands at
    // root/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/block/sda.
    const QString disk = devices + QStringLiteral("/block/") + name;
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/sys/block")));
    // QFile::link fails when the link already exists, so adding the same disk name twice fails the
    // test.
    ASSERT_TRUE(QFile::link(disk, root() + QStringLiteral("/sys/block/") + name));
    // The device link leads to the bus folder, so a reader can tell from its path what the disk
    // hangs on, for example a path with usb1 in it.
    ASSERT_TRUE(QFile::link(devices, disk + QStringLiteral("/device")));
    writeFile(disk + QStringLiteral("/removable"), removable ? "1\n" : "0\n");
    // The disk takes its number before its partitions do, so on a fresh object "sda" gets 8:0 and
    // its first partition 8:1.
    addBlockDevice(name, disk);
    for (qsizetype i = 0; i < partitions.size(); ++i) {
        const QString partition = disk + QLatin1Char('/') + partitions[i];
        // Partition numbers count from 1 in list order: {"sda1", "sda2"} get "1" and "2".
        // writeFile's mkpath makes the partition folder itself.
        writeFile(partition + QStringLiteral("/partition"), QByteArray::number(i + 1) + '\n');
        addBlockDevice(partitions[i], partition);
    }
}

void FakeSystemTables::addMappedDevice(const QString& name, const QStringList& builtOn)
{
    // Not removable, no partitions and a virtual bus, so only its slaves can tie it to a stick.
    addDisk(name, false, {}, QStringLiteral("virtual"));
    // Its slaves folder links to the folders of the devices it is built on.
    const QString slaves = root() + QStringLiteral("/sys/block/") + name + QStringLiteral("/slaves/");
    ASSERT_TRUE(QDir().mkpath(slaves));
    for (const QString& part : builtOn) {
        ASSERT_TRUE(numbers_.contains(part)) << part.toStdString();
        const QFileInfo folder(root() + QStringLiteral("/sys/dev/block/") + numbers_[part]);
        // The sys/dev/block entry is a link, so symLinkTarget gives the device's own folder, such
        // as the sdb1 folder inside the sdb disk.
        ASSERT_TRUE(QFile::link(folder.symLinkTarget(), slaves + part));
    }
}

void FakeSystemTables::addLoopDevice(const QString& name, const QString& backingFile)
{
    addDisk(name, false, {}, QStringLiteral("virtual"));
    writeFile(root() + QStringLiteral("/sys/block/") + name + QStringLiteral("/loop/backing_file"),
              QFile::encodeName(backingFile) + '\n');
}

void FakeSystemTables::addBlockDevice(const QString& name, const QString& folder)
{
    // The minor number is the count of devices added so far, so every device of one object gets
    // its own number; the major is always 8.
    const QString numbers = QStringLiteral("8:%1").arg(numbers_.size());
    numbers_.insert(name, numbers);
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/sys/dev/block")));
    ASSERT_TRUE(QFile::link(folder, root() + QStringLiteral("/sys/dev/block/") + numbers));
}

void FakeSystemTables::addMountLine(const QByteArray& line)
{
    writeFile(root() + QStringLiteral("/proc/self/mounts"), line + '\n', QIODevice::Append);
}

void FakeSystemTables::addMount(const QString& device, const QString& mountPoint, const QString& numbersOf)
{
    // Only blanks are escaped, as the octal \040 the mount table uses; "/a b" becomes "/a\040b".
    const QByteArray point = QFile::encodeName(mountPoint).replace(" ", "\\040");
    // Every mount written this way is vfat with the same fixed options; addMountLine takes any
    // other form.
    addMountLine(QFile::encodeName(device) + ' ' + point + " vfat rw,nosuid,nodev,relatime 0 0");
    if (numbersOf.isEmpty())
        return;
    ASSERT_TRUE(numbers_.contains(numbersOf)) << numbersOf.toStdString();
    // A fixed mount id and parent, the device's numbers, "/" as the mounted root, the escaped
    // point, then the source after the "-" separator. The two tables are appended in the same
    // order, so their lines stay in step.
    writeFile(root() + QStringLiteral("/proc/self/mountinfo"),
              "36 1 " + numbers_[numbersOf].toLatin1() + " / " + point + " rw,relatime shared:1 - vfat "
                  + QFile::encodeName(device) + " rw\n",
              QIODevice::Append);
}
