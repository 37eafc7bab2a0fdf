#pragma once

#include <QHash>
#include <QString>
#include <QTemporaryDir>

// A tree of the system's tables of its own: mount tables and block devices
// under sys, for the removable-disk seam. The program reads the tables
// there while the object lives; an empty tree lists no mounted volume.
class FakeSystemTables {
public:
    FakeSystemTables();
    ~FakeSystemTables();
    FakeSystemTables(const FakeSystemTables&) = delete;
    FakeSystemTables& operator=(const FakeSystemTables&) = delete;

    QString root() const { return dir_.path(); }

    // A disk and its partitions under sys/block and sys/dev/block, each
    // with device numbers of its own; `removable` is its flag and `bus` the
    // path its device link leads to under sys/devices.
    void addDisk(const QString& name, bool removable, const QStringList& partitions = {},
                 const QString& bus = QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0"));
    // A mapped or combined device (an encrypted or logical volume, a RAID
    // set) built on the block devices `builtOn` added before, which the
    // system marks neither removable nor on USB.
    void addMappedDevice(const QString& name, const QStringList& builtOn);
    // A loop device over the image file at `backingFile`, a path of the
    // system, which the system marks neither removable nor on USB.
    void addLoopDevice(const QString& name, const QString& backingFile);
    // One line of the mount table, written as the system writes it.
    void addMountLine(const QByteArray& line);
    // `device` mounted on `mountPoint`, blanks escaped as the system escapes
    // them; with `numbersOf`, the mount table with device numbers gives that
    // block device's numbers for it.
    void addMount(const QString& device, const QString& mountPoint, const QString& numbersOf = {});

private:
    void addBlockDevice(const QString& name, const QString& folder);

    QTemporaryDir dir_;
    QHash<QString, QString> numbers_;
};
