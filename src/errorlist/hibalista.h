#pragma once

#include "engine/error_list_opener.h"

class QGroupBox;
class QLineEdit;
class QTableWidget;
class jelszo;

// The error list window: the current institution's rows of table hibalista.
// In view mode (1) a list with a print button; in submission mode (3) the
// gate of the data delivery, whose button felad writes the transfer file
// only when the number of error rows equals the number of critical errors
// allowed (krihidb: 0 unless an answer code allowed more).
class hibalista : public ErrorListWindow {
    Q_OBJECT
public:
    hibalista();

    void reload(int um, bool vetit = false) override;
    bool QueryUnload() override;

    // Ctrl+Alt+NumLock: the answer-code dialog, modal over this window.
    jelszo* showAnswerDialog();

    int ListMode = 0;
    bool KeepFocus = false;

    QTableWidget* hiblist;
    QFrame* hibaframe;
    QPushButton* nyomtat;
    QPushButton* bezar;
    QFrame* feladframe;
    QPushButton* felad;
    QPushButton* megsem3;
    QGroupBox* kritframe;
    QLineEdit* hibacount;
    QLabel* szov_magyaraz;
    QLineEdit* krihidb;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColumns(int descriptionWidth, bool submission);
    void fillRows(bool submission);
    void felad_Click();
    void nyomtat_Click();
    void takeFocusBack();
};

// Makes hibalista the window the engine's OpenErrorList opens.
void InstallErrorListWindow();
