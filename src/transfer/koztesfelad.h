#pragma once

#include "engine/level_node_lists.h"

#include <QWidget>

class QPushButton;

// The package-send window: a level and a sheet of that level, whose branch is
// written as a package file. A window of its own (not an MDI child), centred
// on the screen, without modality.
class koztesfelad : public QWidget {
    Q_OBJECT
public:
    explicit koztesfelad(QWidget* parent = nullptr);

    LevelNodeLists lists;
    QPushButton* mehet;
    QPushButton* megsem;

private:
    void mehet_Click();
};

koztesfelad* ShowPackageSendWindow();
