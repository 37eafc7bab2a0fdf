#pragma once

#include <QString>
#include <QStringList>

// The drive type the floppy delivery asks for, read from the system's own
// tables: the mount table and the block devices' flags under /sys.

// The mount points of the mounted volumes whose disk the system marks
// removable or finds on USB, in the order of the mount table. A partition
// counts by its disk.
QStringList RemovableVolumes();

// Whether `path` lies on a disk that also holds one of `folders`, each taken
// on the volume it lies in (the one mounted on the longest mount point that
// holds it). A partition counts by its disk, an encrypted, logical or RAID
// volume by the disks it is built on; a volume on no disk shares none.
bool SharesDiskWith(const QString& path, const QStringList& folders);

// The folder the system's tables are read under: "/" in the program; tests
// put a tree of their own there.
void setSystemTablesRoot(const QString& root);
