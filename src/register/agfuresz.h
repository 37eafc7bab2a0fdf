#pragma once

#include "engine/child_window.h"

class ChoiceBox;
class QPushButton;

// The branch-delete window: a level, a sheet of that level, and the sheet's
// whole branch is deleted after the institution's backup. A modeless child of
// the main window that no registry holds.
class agfuresz : public ChildWindow {
    Q_OBJECT
public:
    explicit agfuresz(QWidget* parent = nullptr);

    ChoiceBox* szintlista;
    ChoiceBox* csplista;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Command1_Click();
};

// Shows a new branch-delete window in the main window.
agfuresz* ShowBranchDeleteWindow();
