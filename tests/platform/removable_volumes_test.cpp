#include "platform/removable_volumes.h"
#include "support/system_tables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QString kUsbBus = QStringLiteral("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6");

// A machine with a fixed disk, a stick, a USB disk that does not call itself
// removable, a memory card, a floppy and a stick mounted by its label, among
// the file systems that lie on no disk.
TEST(RemovableVolumes, FindsTheRemovableAndUsbVolumesInTheMountTablesOrder)
{
    FakeSystemTables system;
    system.addDisk("sda", false, {"sda1", "sda2"});
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", false, {"sdc1"}, kUsbBus);
    system.addDisk("mmcblk0", true, {"mmcblk0p1"});
    system.addDisk("fd0", true);
    system.addDisk("sde", true, {"sde1"});
    QDir dev(system.root() + "/dev");
    ASSERT_TRUE(dev.mkpath("disk/by-label"));
    ASSERT_TRUE(QFile(dev.filePath("sde1")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link("../../sde1", dev.filePath("disk/by-label/KULCS")));

    system.addMountLine("proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0");
    system.addMount("/dev/sda1", "/");
    system.addMountLine("tmpfs /run tmpfs rw,nosuid,nodev 0 0");
    system.addMount("/dev/sda2", "/home");
    system.addMount("/dev/sdb1", "/media/anna/MY STICK");
    system.addMount("/dev/sdc1", "/run/media/anna/USB-LEMEZ");
    system.addMountLine("/dev/mmcblk0p1 /media/anna/K\\134\\011T vfat rw 0 0");
    system.addMount("/dev/fd0", "/media/floppy");
    system.addMount("/dev/loop3", "/snap/csomag");
    system.addMount("/dev/disk/by-label/KULCS", "/media/kulcs");

    EXPECT_EQ(RemovableVolumes(), QStringList({"/media/anna/MY STICK", "/run/media/anna/USB-LEMEZ",
                                               "/media/anna/K\\\tT", "/media/floppy", "/media/kulcs"}));
}

TEST(RemovableVolumes, ReadsTheSystemsMountTableWhereTheProcessHasNone)
{
    FakeSystemTables system;
    system.addDisk("sdb", true, {"sdb1"});
    system.addMount("/dev/sdb1", "/media/pendrive");
    ASSERT_TRUE(QDir(system.root() + "/proc").rename("self/mounts", "mounts"));

    EXPECT_EQ(RemovableVolumes(), QStringList({"/media/pendrive"}));
}

TEST(RemovableVolumes, NoTablesNoVolumes)
{
    FakeSystemTables system;
    EXPECT_EQ(RemovableVolumes(), QStringList());
}

} // namespace
