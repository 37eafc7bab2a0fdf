#pragma once

#include <QDialog>

#include <atomic>

class QComboBox;
class QPushButton;

// The mail window: one of the institutions whose transfer file waits in the
// data folder is chosen, its file probed and sent. Modal, centred on the
// screen, closed after every send attempt. While a send is under way the
// window stays responsive and `megsem` (or closing it) ends the send.
class emilezz : public QDialog {
    Q_OBJECT
public:
    explicit emilezz(QWidget* parent = nullptr);

    QComboBox* intezmeny;
    QPushButton* mehet;
    QPushButton* megsem;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void mehet_Click();
    void megsem_Click();

    bool sending_ = false;
    std::atomic<bool> abortSend_{false};
};

emilezz* ShowMailWindow();
