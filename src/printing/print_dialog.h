#pragma once

#include "engine/child_window.h"

#include <cstdint>

class ChoiceBox;
class QComboBox;
class QLabel;
class QPushButton;

// lapnyomta: one sheet of the current institution, then one of its tables or
// " - összes - " for the sheet with all its tables. A child window of the
// main window with a fixed border, in no parent's registry.
class PrintDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);

    void Command1_Click();

private:
    void Form_Load();
    void ComboBox1_Change();

    ChoiceBox* ComboBox1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command2;
    int32_t SelectedKapcsID = 0;
    QString SelectedSheetType;
};

// Shows the dialog among the main window's children.
void ShowPrintDialog();
