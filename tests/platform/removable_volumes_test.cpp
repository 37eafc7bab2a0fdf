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

struct SystemCase {
    QStringList systemFolders;
    QStringList volumes;
};

void expectVolumes(std::initializer_list<SystemCase> cases)
{
    for (const SystemCase& c : cases)
        EXPECT_EQ(RemovableVolumes(c.systemFolders), c.volumes) << c.systemFolders.join(',').toStdString();
}

// A machine started from an encrypted USB disk: the root on a volume mapped
// from one of its partitions, found by its device numbers, the boot partition
// and the home folder on others; a fixed disk, a stick, and a file system on
// no disk. Beside them the volumes the desktop maps and mounts: an encrypted
// stick, an encrypted USB disk that does not call itself removable, and a
// logical volume spanning a stick and the fixed disk.
TEST(RemovableVolumes, LeavesOutTheDisksOfTheSystemsFolders)
{
    FakeSystemTables system;
    system.addDisk("sda", false, {"sda1", "sda2"});
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", false, {"sdc1", "sdc2", "sdc3"}, kUsbBus);
    system.addDisk("sdd", true, {"sdd1"});
    system.addDisk("sde", false, {"sde1"}, kUsbBus);
    system.addDisk("sdf", true, {"sdf1"});
    system.addMappedDevice("dm-0", {"sdc2"});
    system.addMappedDevice("dm-1", {"sdd1"});
    system.addMappedDevice("dm-2", {"sde1"});
    system.addMappedDevice("dm-3", {"sdf1", "sda2"});
    system.addMount("/dev/mapper/gyoker", "/", "dm-0");
    system.addMount("/dev/sdc1", "/boot/efi");
    system.addMount("/dev/sdc3", "/home");
    system.addMount("/dev/sda1", "/srv/adat");
    system.addMount("/dev/sdb1", "/media/kulcs");
    system.addMountLine("tmpfs /run/user tmpfs rw 0 0");
    system.addMount("/dev/mapper/luks-7d1e0c2a", "/run/media/anna/TITKOS", "dm-1");
    system.addMount("/dev/dm-2", "/run/media/anna/USB-TITKOS", "dm-2");
    system.addMount("/dev/mapper/kotet-adat", "/srv/kotet", "dm-3");

    const QString stick = QStringLiteral("/run/media/anna/TITKOS");
    const QString usbDisk = QStringLiteral("/run/media/anna/USB-TITKOS");
    expectVolumes({
        {{}, {"/", "/boot/efi", "/home", "/media/kulcs", stick, usbDisk}},
        {{"/"}, {"/media/kulcs", stick, usbDisk}},
        {{"/home/anna"}, {"/media/kulcs", stick, usbDisk}},
        {{"/srv/adat/program"}, {"/", "/boot/efi", "/home", "/media/kulcs", stick, usbDisk}},
        {{"/media/kulcs/al", ""}, {"/", "/boot/efi", "/home", stick, usbDisk}},
        {{stick + "/program"}, {"/", "/boot/efi", "/home", "/media/kulcs", usbDisk}},
        // A memory file system lies on no disk: the system may be on USB.
        {{"/srv/adat", "/run/user/0"}, {"/media/kulcs", stick}},
    });
}

// A kernel that mounts the root itself names it /dev/root, a node that does
// not exist: the device numbers tell its disk, a USB disk that also holds
// the boot and a data partition. Beside it a USB disk that does not call
// itself removable, a stick the mount table with numbers has no line of, and
// a stick hidden under a partition of the system's disk mounted on its
// folder later, which the folder shows.
TEST(RemovableVolumes, FindsTheDiskOfAVolumeByItsDeviceNumbers)
{
    FakeSystemTables system;
    system.addDisk("sda", false, {"sda1", "sda2", "sda3", "sda4"}, kUsbBus);
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", false, {"sdc1"}, kUsbBus);
    system.addDisk("sdd", true, {"sdd1"});
    system.addMount("/dev/root", "/", "sda2");
    system.addMount("/dev/sda1", "/boot", "sda1");
    system.addMount("/dev/sdd1", "/media/fedett", "sdd1");
    system.addMount("/dev/sda3", "/srv/adat", "sda3");
    system.addMount("/dev/sdc1", "/media/usb", "sdc1");
    system.addMount("/dev/sdb1", "/media/kulcs");
    system.addMount("/dev/sda4", "/media/fedett", "sda4");

    expectVolumes({
        {{}, {"/", "/boot", "/srv/adat", "/media/usb", "/media/kulcs", "/media/fedett"}},
        {{"/"}, {"/media/usb", "/media/kulcs"}},
        {{"/srv/adat/program"}, {"/media/usb", "/media/kulcs"}},
        {{"/media/fedett"}, {"/media/usb", "/media/kulcs"}},
        {{"/media/kulcs"}, {"/", "/boot", "/srv/adat", "/media/usb", "/media/fedett"}},
    });
}

// A stick and a partition of the system's disk mounted before or after it:
// a mount covers its folder and all in it from then on.
struct CoverCase {
    const char* stick;
    const char* other;
    bool otherLater;
    bool offered;
};

TEST(RemovableVolumes, ALaterMountOnTheFolderOrAFolderHoldingItHidesAStick)
{
    const CoverCase cases[] = {
        {"/media/hallgato/KULCS", "/media/hallgato/KULCS", true, false},
        {"/media/hallgato/KULCS", "/media/hallgato", true, false},
        {"/media/hallgato/KULCS", "/media", true, false},
        {"/mnt/kulcs", "/mnt", true, false},
        {"/mnt/kulcs", "/", true, false},
        {"/media/hallgato/KULCS", "/media/hallgatok", true, true},
        {"/media/hallgato/KULCS", "/media/hallgato/KULCS/belso", true, true},
        {"/media/hallgato/KULCS", "/media", false, true},
    };
    for (const CoverCase& c : cases) {
        FakeSystemTables system;
        system.addDisk("sda", false, {"sda1", "sda2"});
        system.addDisk("sdb", true, {"sdb1"});
        system.addMount("/dev/sda1", "/", "sda1");
        if (!c.otherLater)
            system.addMount("/dev/sda2", c.other, "sda2");
        system.addMount("/dev/sdb1", c.stick, "sdb1");
        if (c.otherLater)
            system.addMount("/dev/sda2", c.other, "sda2");

        EXPECT_EQ(RemovableVolumes(), c.offered ? QStringList({c.stick}) : QStringList())
            << c.stick << (c.otherLater ? " under " : " over ") << c.other;
    }
}

// A program kept in the folder of a stick lies on whatever a later mount on
// a folder holding it shows there, not on the stick hidden under it.
TEST(RemovableVolumes, ASystemFolderLiesOnTheVolumeItsFolderShows)
{
    FakeSystemTables system;
    system.addDisk("sda", false, {"sda1"});
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", true, {"sdc1"});
    system.addDisk("sdd", true, {"sdd1"});
    system.addMount("/dev/sda1", "/", "sda1");
    system.addMount("/dev/sdb1", "/media/hallgato/KULCS", "sdb1");
    system.addMount("/dev/sdc1", "/media/hallgato", "sdc1");
    system.addMount("/dev/sdd1", "/media/masik", "sdd1");

    expectVolumes({
        {{}, {"/media/hallgato", "/media/masik"}},
        {{"/media/hallgato/KULCS/program"}, {"/media/masik"}},
    });
}

// A system started from a stick, its root a loop device over an image file
// on the stick; another stick, and loop devices over an image on that one
// and over one whose path leads into the loop device's own folder.
TEST(RemovableVolumes, ALoopDeviceLiesOnTheDiskHoldingItsImage)
{
    FakeSystemTables system;
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", true, {"sdc1"});
    system.addLoopDevice("loop0", "/isodevice/rendszer.img");
    system.addLoopDevice("loop1", "/media/kulcs/kep.img");
    system.addLoopDevice("loop2", "/mnt/kep/lemez.img");
    system.addMount("/dev/loop0", "/", "loop0");
    system.addMount("/dev/sdb1", "/isodevice", "sdb1");
    system.addMount("/dev/sdc1", "/media/kulcs", "sdc1");
    system.addMount("/dev/loop1", "/media/kep", "loop1");
    system.addMount("/dev/loop2", "/mnt/kep", "loop2");

    expectVolumes({
        {{}, {"/", "/isodevice", "/media/kulcs", "/media/kep"}},
        {{"/"}, {"/media/kulcs", "/media/kep"}},
        {{"/media/kep/program"}, {"/", "/isodevice"}},
    });
}

// A root on an overlay or the network lies on no disk the tables name: a USB
// disk may hold the system, a disk that calls itself removable does not.
TEST(RemovableVolumes, WithoutTheSystemsDiskOnlyDisksMarkedRemovableCount)
{
    FakeSystemTables system;
    system.addDisk("sdb", true, {"sdb1"});
    system.addDisk("sdc", false, {"sdc1"}, kUsbBus);
    system.addMountLine("overlay / overlay rw,lowerdir=/media/root-ro,upperdir=/media/root-rw/upper 0 0");
    system.addMountLine("szerver:/home /home nfs4 rw,relatime 0 0");
    system.addMount("/dev/sdc1", "/media/usb", "sdc1");
    system.addMount("/dev/sdb1", "/media/kulcs", "sdb1");

    expectVolumes({
        {{}, {"/media/usb", "/media/kulcs"}},
        {{"/"}, {"/media/kulcs"}},
        {{"/home/anna"}, {"/media/kulcs"}},
    });
}

} // namespace
