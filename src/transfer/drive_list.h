#pragma once

#include <QComboBox>
#include <QString>

// The drive list Drive1: the removable-disk folder of the settings
// (cserelheto_mappa) when one is set, then one entry per mounted volume,
// removable ones included. Each entry stands for a root folder. A volume
// that is not ready, or a configured folder that does not exist, is not ready.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Reads the volumes and the setting again; keeps the chosen root when it is still listed.
    void refresh();
    // The chosen entry's root folder; empty while the list is empty.
    QString drive() const;
    // Chooses the entry whose root holds `path` (the longest such root);
    // false when none does. Emits driveChanged when the choice changes.
    bool chooseDriveOf(const QString& path);
    static bool isReady(const QString& root);

signals:
    // The user or the program chose another entry.
    void driveChanged(const QString& root);
};
