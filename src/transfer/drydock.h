#pragma once

#include "engine/child_window.h"

#include <QPointer>

#include <cstdint>

class ChoiceBox;
class QPushButton;

// The attach window: under which sheet of the register a received package's
// branch is to hang. The file chooser sets the package's level (oszt), node
// unit id (intei), division code (tagoazo) and path (fanev), fills the parent
// list with combotolt and shows it; one instance, an MDI child.
class drydock : public ChildWindow {
    Q_OBJECT
public:
    explicit drydock(QWidget* parent = nullptr);

    // Appends the candidate parents of a package of the level (the list is
    // not emptied first): unit id "000-00-00", name, l_id.
    void combotolt(uint8_t level);

    uint8_t oszt = 0;
    int32_t intei = 0;
    uint8_t tagoazo = 0;
    QString fanev;
    int32_t csatlka = 0;
    // The chooser that handed the package over; closed after a successful attach.
    QPointer<ChildWindow> chooser;

    ChoiceBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Command1_Click();
};

// The one attach window, made when it is not open.
drydock* OpenAttachWindow();
