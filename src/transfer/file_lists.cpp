#include "transfer/file_lists.h"

#include <QDir>

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setPath(QDir::currentPath());
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setPath(QDir(path_).absoluteFilePath(item->text()));
    });
}

bool FolderList::setPath(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    const QString clean = QDir::cleanPath(dir.absolutePath());
    if (clean == path_)
        return true;
    path_ = clean;
    fill();
    emit pathChanged(path_);
    return true;
}

void FolderList::fill()
{
    clear();
    const QDir dir(path_);
    if (!dir.isRoot())
        addItem(QStringLiteral(".."));
    addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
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
    const QStringList patterns = pattern_.isEmpty() ? QStringList() : QStringList{pattern_};
    addItems(QDir(folder_).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}
