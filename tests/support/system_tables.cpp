#include "support/system_tables.h"

#include "platform/removable_volumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(mode)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

FakeSystemTables::FakeSystemTables() { setSystemTablesRoot(root()); }

FakeSystemTables::~FakeSystemTables() { setSystemTablesRoot(QStringLiteral("/")); }

void FakeSystemTables::addDisk(const QString& name, bool removable, const QStringList& partitions, const QString& bus)
{
    const QDir block(root() + QStringLiteral("/sys/block"));
    const QString device = root() + QStringLiteral("/sys/devices/") + bus + QStringLiteral("/") + name;
    ASSERT_TRUE(QDir().mkpath(device));
    ASSERT_TRUE(QDir().mkpath(block.filePath(name)));
    ASSERT_TRUE(QFile::link(device, block.filePath(name + QStringLiteral("/device"))));
    writeFile(block.filePath(name + QStringLiteral("/removable")), removable ? "1\n" : "0\n");
    for (const QString& partition : partitions)
        ASSERT_TRUE(QDir().mkpath(block.filePath(name + QLatin1Char('/') + partition)));
}

void FakeSystemTables::addMountLine(const QByteArray& line)
{
    writeFile(root() + QStringLiteral("/proc/self/mounts"), line + '\n', QIODevice::Append);
}

void FakeSystemTables::addMount(const QString& device, const QString& mountPoint)
{
    addMountLine(QFile::encodeName(device) + ' ' + QFile::encodeName(mountPoint).replace(" ", "\\040")
                 + " vfat rw,nosuid,nodev,relatime 0 0");
}
