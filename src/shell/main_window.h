#pragma once

#include "engine/child_window.h"
#include "platform/status.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

// The main window f_MDIForm: the multiple-document frame every other window
// lives in, with its menu tree and the five-panel status bar sbrMDIForm. It is
// the parent of the register, the error list, the structure tree and the notes
// window.
class MainWindow : public QMainWindow, public StatusSink, public WindowParent {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* parentWindow() override { return this; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QLabel* statusPanel(int panel) const; // 1 to 5
    QAction* menuAction(const QString& control) const;

    void setStatusText(const QString& text) override;
    void setBusy(bool busy) override;
    void showNow() override;

    // Opens the register window or brings it forward.
    void mnuLajstrom_Click();
    // Closes the main window through every child's own close request; true
    // when it closed.
    bool closeMainWindow();

    // The unregistered dialogs: the settings dialog and the About box.
    void mnuParam_Click();
    void mnuNevjegy_Click();
    void mnuLepcsozetes_Click();
    void mnuFelhKonyv_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void fillWindowMenu(QMenu* menu);
    void showKeyboardState();

    QMdiArea* mdiArea_;
    QLabel* panels_[5];
    QPointer<ChildWindow> settingsDialog_;
    QPointer<ChildWindow> aboutBox_;
    bool capsLock_ = false;
    bool numLock_ = false;
    bool insertMode_ = true;
};
