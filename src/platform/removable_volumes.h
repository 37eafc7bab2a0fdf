#pragma once

#include <QString>
#include <QStringList>

// The drive type the floppy delivery asks for, read from the system's own
// tables: the mount table and the block devices' flags under /sys.

// The mount points of the mounted volumes whose disk the system marks
// removable or finds on USB, in the order of the mount table, but none on a
// disk that also holds one of `systemFolders`, each taken on the volume it
// lies in (the one mounted on the longest mount point that holds it). A
// volume is found by the device numbers the system gives for it, or by its
// device's name where it gives none; a partition counts by its disk, an
// encrypted, logical or RAID volume by the disks it is built on. Where the
// disk under one of `systemFolders` cannot be found (an overlay, network or
// memory file system), a disk found only on USB may be the system's own and
// is left out.
QStringList RemovableVolumes(const QStringList& systemFolders = {});

// The folder the system's tables are read under: "/" in the program; tests
// put a tree of their own there.
void setSystemTablesRoot(const QString& root);
