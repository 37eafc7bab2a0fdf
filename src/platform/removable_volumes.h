#pragma once

#include <QString>
#include <QStringList>

// The drive type the floppy delivery asks for, read from the system's own
// tables: the mount table and the block devices' flags under /sys.

// The mount points of the mounted volumes on removable disks, in the order
// of the mount table. Only the mounts the folders show count: a mount is
// hidden, and not offered, once a later one is mounted on its folder or on a
// folder holding it (not on one beside it or inside it). A disk is
// removable when the system marks it so or finds it on USB. A partition
// counts by its disk; an encrypted, logical or RAID volume by the disks it
// is built on, and a loop device by the disk holding its image file (the
// disk of the volume shown where that file lies), every one of which must be
// removable (one whose disks cannot be found counts by itself). No volume is
// offered that lies or is built on a disk holding one of `systemFolders`,
// each taken on the volume it lies in (the one shown on the longest mount
// point that holds it) and on every disk that volume is built on. A volume
// is found by the device numbers the system gives for it, or by its device's
// name where it gives none. Where the disk under one of `systemFolders`
// cannot be found (an overlay, network or memory file system), a disk found
// only on USB may be the system's own and does not count.
QStringList RemovableVolumes(const QStringList& systemFolders = {});

// The folder the system's tables are read under: "/" in the program; tests
// put a tree of their own there.
void setSystemTablesRoot(const QString& root);
