#pragma once

#include "engine/child_window.h"

#include <QMap>
#include <QPointer>

class DriveList;
class FileList;
class FolderList;
class QLineEdit;
class QPushButton;

// The file chooser: a drive, a folder and a file in it for one of four jobs
// (alltip): 1 restore from a transfer file, 2 restore from a backup, 3 hand a
// package over to the attach window, 4 export the summary window `forma`
// into the chosen folder. One instance, an MDI child without modality.
class utkiv : public ChildWindow {
    Q_OBJECT
public:
    explicit utkiv(QWidget* parent = nullptr);

    // Sets the job and runs the window's Load.
    void start(int job, const QString& pattern, ChildWindow* summaryWindow);

    int alltip = 0;
    QString kiterj;
    QPointer<ChildWindow> forma;

    DriveList* Drive1;
    FolderList* Dir1;
    FileList* File1;
    QLineEdit* Text1;
    QPushButton* okbtn;
    QPushButton* megsem;

private:
    void Drive1_Change(const QString& root);
    void Dir1_Change(const QString& folder);
    void okbtn_Click();
    void restoreInstitution(int32_t institutionId, const QString& path);
    void handOverPackage(uint8_t level, int32_t nodeId, uint8_t divisionCode, const QString& path);

    QString lastGoodDrive_;
    QMap<QString, QString> driveFolders_; // the folder last shown on each drive
};

// Opens the chooser (or brings the open one forward) for a job.
utkiv* ShowFileChooser(int alltip, const QString& kiterj, const QString& caption, ChildWindow* forma,
                       const QString& okCaption);
