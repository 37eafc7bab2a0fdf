#pragma once

#include "engine/child_window.h"

class DriveList;
class QComboBox;
class QPushButton;

// The floppy window: copies an institution's transfer file onto the removable
// disk in place of the transfer files there. An MDI child that takes the focus back while it is open.
class f_db : public ChildWindow {
    Q_OBJECT
public:
    explicit f_db(QWidget* parent = nullptr);

    // Points the drive list at the first removable disk it lists, when it lists one.
    static void kismegh(DriveList* list);

    // The window's Load: the notice, the lists.
    void Form_Load();

    QComboBox* Combo1;
    DriveList* Drive1;
    QPushButton* masol;
    QPushButton* megsmbtn;

private:
    void masol_Click();
    void copyTransferFile(const QString& id, const QString& root);
    void finish();
    void keepFocus(QMdiSubWindow* activated);
};

// Opens the floppy window, or brings the open one forward.
f_db* ShowFloppyWindow();
