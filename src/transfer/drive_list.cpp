/*
 * Fills a combo box with root folders from the mounted volumes, the removable volumes and the
 * configured folder, and picks entries by path. Each item shows the native form of a root and
 * carries the cleaned form as its data, which drive, chooseDriveOf and findData all compare
 * against.
 */
#include "transfer/drive_list.h"

#include "core/settings.h"
#include "platform/removable_volumes.h"

#include <QDir>
#include <QStorageInfo>

namespace {

QString cleanRoot(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

// The added slash keeps "/media/a" from holding "/media/ab"; the root "/" holds every path.
bool holds(const QString& root, const QString& path)
{
    return path == root || root == QLatin1String("/") || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("Drive1"));
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the list passes -1, which is not reported.
        if (index >= 0)
            emit driveChanged(drive());
    });
}

void DriveList::refresh()
{
    const QString kept = drive();
    // Signals stay blocked while the list is rebuilt, so refresh never emits driveChanged, even
    // when the kept root has gone.
    const QSignalBlocker quiet(this);
    clear();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << cleanRoot(volume.rootPath());
    for (const QString& removable : RemovableVolumes())
        roots << cleanRoot(removable);
    roots.sort();
    // Set on purpose, the folder of the settings goes before the volumes found.
    const QString configured = cleanRoot(RemovableMediaFolder());
    if (!configured.isEmpty())
        roots.prepend(configured);
    // removeDuplicates keeps the first occurrence, so the configured folder stays first even when
    // it is also a volume root.
    roots.removeDuplicates();
    for (const QString& root : roots)
        addItem(QDir::toNativeSeparators(root), root);
    const int again = findData(kept);
    // Falls back to the first entry, or to no choice when nothing was found.
    setCurrentIndex(again >= 0 ? again : (count() > 0 ? 0 : -1));
}

QString DriveList::drive() const { return currentData().toString(); }

bool DriveList::chooseDriveOf(const QString& path)
{
    const QString target = cleanRoot(path);
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest holding root wins: with "/" and "/media/usb" listed, "/media/usb/x" picks
        // the second.
        if (holds(root, target) && (best < 0 || root.size() > itemData(best).toString().size()))
            best = i;
    }
    if (best < 0)
        return false;
    setCurrentIndex(best);
    return true;
}

bool DriveList::isReady(const QString& root)
{
    if (root.isEmpty() || !QDir(root).exists())
        return false;
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady();
}
