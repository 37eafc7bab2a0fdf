#pragma once

#include "engine/child_window.h"

#include <QPushButton>

// The About box nevjegy: program, version, commission; Ctrl+Alt+NumLock takes
// the "checked" state off every data sheet.
class AboutBox : public ChildWindow {
    Q_OBJECT
public:
    AboutBox();
    QPushButton* cmdOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearCheckedFlags();
};
