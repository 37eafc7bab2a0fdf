#pragma once

class ChoiceBox;
class QWidget;

// The level list szintlista and the node list csplista that the branch-delete
// and the package-send windows share: the level list holds the four levels
// (column 0 the digit, column 1 the sheet table); choosing a level empties
// the node list and fills it with that level's sheets (column 0 l_id, column
// 1 nev_01). Neither list has a selection at first.
struct LevelNodeLists {
    ChoiceBox* szintlista = nullptr;
    ChoiceBox* csplista = nullptr;

    // The chosen level (1-4) and node (l_id); 0 when none is chosen.
    int level() const;
    int node() const;
};

LevelNodeLists MakeLevelNodeLists(QWidget* window);
