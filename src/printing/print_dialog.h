#pragma once

#include <QDialog>

#include <cstdint>

class ChoiceBox;
class QComboBox;
class QLabel;
class QPushButton;

// lapnyomta: one sheet of the current institution, then one of its tables or
// " - összes - " for the sheet with all its tables.
class PrintDialog : public QDialog {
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

// Shows the dialog over the main window.
void ShowPrintDialog();
