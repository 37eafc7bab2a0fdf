#pragma once

#include "engine/child_window.h"
#include "platform/status.h"

#include <QMainWindow>

class QLabel;
class QMdiArea;

// The main window f_MDIForm: the multiple-document frame every other window
// lives in, with the five-panel status bar sbrMDIForm.
class MainWindow : public QMainWindow, public StatusSink, public WindowParent {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* parentWindow() override { return this; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QLabel* statusPanel(int panel) const; // 1 to 5

    void setStatusText(const QString& text) override;
    void setBusy(bool busy) override;

private:
    QMdiArea* mdiArea_;
    QLabel* panels_[5];
};
