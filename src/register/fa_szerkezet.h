#pragma once

#include "engine/panel_window.h"

class QCheckBox;
class QTreeWidget;

// The structure window: the institution's sheets as a tree, each under the
// sheet it belongs to. It only reads.
class fa_szerkezet : public PanelWindow {
    Q_OBJECT
public:
    explicit fa_szerkezet(QWidget* parent = nullptr);

    // Rebuilds the tree from the database, fully expanded.
    void BuildSheetTree(bool withNames);

    void Form_Activate() override;
    void Form_Resize() override;

    QTreeWidget* fa;
    QCheckBox* lapnevvel;
};

// Opens the structure window as the parent's child, or brings the open one forward.
void ShowStructureWindow(WindowParent& parent);
