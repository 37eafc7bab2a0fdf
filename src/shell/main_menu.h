#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

// The main window's menu tree, in order. A row with an empty parent is a menu
// of the bar; a row whose caption is "-" is a separator line.
struct MenuItemDef {
    const char* parent;
    const char* control;
    QString caption;
    QKeySequence shortcut;
};

const std::vector<MenuItemDef>& mainMenuTree();
