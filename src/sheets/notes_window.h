#pragma once

#include "engine/panel_window.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

// The notes window megj: the current institution's notes in the grid
// jegyzet, and the entry fields of a new note under it.
class NotesWindow : public PanelWindow {
    Q_OBJECT
public:
    NotesWindow();
    ~NotesWindow() override;

    // Fills the caption, the notes grid and the sheet box.
    void LoadNotes();

    QTableWidget* jegyzet;
    QPushButton* torol_akt;
    QFrame* keret1;
    QComboBox* lap;
    QLabel* hiv_laptip;
    QLineEdit* cella;
    QLineEdit* ertek;
    QLineEdit* leiras;

private:
    void lap_Click();
    void cmdbutton_Click(int index);
    void storeNote();
    void torol_akt_Click();
    void resetGrid();
    void appendRow(const QStringList& texts);

    // One use of the shared connection for the window's lifetime.
    bool holdsConnection_ = false;
};

// Opens the notes window as a child of the main window, or brings it forward.
void ShowCommentsWindow(WindowParent& parent);
// Connects the main window's notes command to ShowCommentsWindow.
void InstallNotesWindow();
