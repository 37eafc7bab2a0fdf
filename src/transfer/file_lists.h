#pragma once

#include <QListWidget>
#include <QString>

// The folder list Dir1: the drive's root and every folder down to the current
// one, each a step further in, then the current folder's subfolders;
// activating an entry (double click, Enter) moves there.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Moves to an existing folder; emits pathChanged when it moved.
    bool setPath(const QString& folder);
    // The root of the chosen drive, where the list of folders above starts.
    void setRoot(const QString& root);

signals:
    void pathChanged(const QString& folder);

private:
    void fill();
    QString path_;
    QString root_;
};

// The file list File1: the files of a folder that match a pattern ("*.sta"),
// by name; at most one selected.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void list(const QString& folder, const QString& pattern);
    void setPattern(const QString& pattern);
    void setFolder(const QString& folder);
    // The selected file's name; empty when none is selected.
    QString selectedName() const;

private:
    void fill();
    QString folder_;
    QString pattern_;
};
