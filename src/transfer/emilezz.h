#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The mail window: one of the institutions whose transfer file waits in the
// data folder is chosen, its file probed and sent. Modal, centred on the
// screen, closed after every send attempt.
class emilezz : public QDialog {
    Q_OBJECT
public:
    explicit emilezz(QWidget* parent = nullptr);

    QComboBox* intezmeny;
    QPushButton* mehet;
    QPushButton* megsem;

private:
    void Form_Load();
    void mehet_Click();
};

emilezz* ShowMailWindow();
