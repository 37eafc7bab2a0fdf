/*
 * Backs the chooser's folder and file lists: FolderList keeps a current folder and an optional
 * drive root and rebuilds its rows from both, FileList keeps a folder and a pattern and lists the
 * matching files. Each folder row carries its absolute path in Qt::UserRole, so activating a row
 * hands that path straight to setPath. A move refills the rows before pathChanged is emitted, so a
 * listener already finds the new rows in place.
 */
#include "transfer/file_lists.h"

#include <QDir>

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    // path_ is still empty here, so this fills the list; nothing is connected yet to hear the
    // emit.
    setPath(QDir::currentPath());
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(Qt::UserRole).toString()); });
}

bool FolderList::setPath(const QString& folder)
{
    const QDir dir(folder);
    // A missing folder leaves path_ and the rows as they were and returns false.
    if (!dir.exists())
        return false;
    const QString clean = QDir::cleanPath(dir.absolutePath());
    // Only the cleaned absolute path is compared, so "D:/a/" and "D:/a" count as the same folder:
    // true is returned with no refill and no signal.
    if (clean == path_)
        return true;
    path_ = clean;
    fill();
    emit pathChanged(path_);
    return true;
}

void FolderList::setRoot(const QString& root)
{
    // An empty root sets no drive boundary, so the chain climbs to the file system's root.
    const QString clean = root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath());
    if (clean == root_)
        return;
    root_ = clean;
    fill();
}

void FolderList::fill()
{
    clear();
    // The folders from the drive's root down to the current one; a folder
    // outside the drive starts from the file system's root.
    QStringList chain;
    // Prepends while climbing, so the chain runs from the top down; for path_ "D:/a/b" and root_
    // "D:/" it holds D:/, D:/a, D:/a/b.
    for (QDir dir(path_);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || QDir::cleanPath(dir.absolutePath()) == root_ || !dir.cdUp())
            break;
    }
    const auto add = [this](const QString& text, const QString& folder) {
        auto* item = new QListWidgetItem(text, this);
        item->setData(Qt::UserRole, folder);
        return item;
    };
    QString indent;
    QListWidgetItem* current = nullptr;
    for (const QString& folder : std::as_const(chain)) {
        const QString name = QDir(folder).dirName();
        // A root's dirName is empty, so it and the chain's first entry show the full native path;
        // the others show only their name.
        current = add(indent + (name.isEmpty() || folder == chain.first() ? QDir::toNativeSeparators(folder) : name), folder);
        indent += QStringLiteral("  ");
    }
    const QDir dir(path_);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(indent + sub, dir.absoluteFilePath(sub));
    // current is the last chain entry, so the current folder itself is selected, not a subfolder.
    setCurrentItem(current);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::list(const QString& folder, const QString& pattern)
{
    folder_ = folder;
    pattern_ = pattern;
    fill();
}

void FileList::setPattern(const QString& pattern) { list(folder_, pattern); }

void FileList::setFolder(const QString& folder) { list(folder, pattern_); }

QString FileList::selectedName() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void FileList::fill()
{
    clear();
    if (folder_.isEmpty())
        return;
    // An empty pattern passes no name filter, so every file is listed; QDir::Files keeps folders
    // out.
    const QStringList patterns = pattern_.isEmpty() ? QStringList() : QStringList{pattern_};
    addItems(QDir(folder_).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}
