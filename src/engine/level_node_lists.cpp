/*
 * Builds the two drop-down lists of LevelNodeLists on a window and links them. The level list gets
 * one entry per sheet table. Each change of the level list refills the node list from
 * SheetsOfLevel. level() and node() read the current text of a list and answer 0 while that list
 * has no index.
 */
#include "engine/level_node_lists.h"

#include "core/sheet_ids.h"
#include "engine/choice_box.h"

#include <QStringList>

namespace {

ChoiceBox* makeList(const QString& name, QWidget* parent)
{
    auto* box = new ChoiceBox(ChoiceBox::Kind::DropDownList, parent);
    box->setObjectName(name);
    // Two columns of 40 pt and 200 pt. Column 1 serves as both the shown text and the bound
    // column.
    box->setColumnWidths(QStringLiteral("40 pt;200 pt"), 2);
    box->setTextColumn(1);
    box->setBoundColumn(1);
    return box;
}

void fillNodes(ChoiceBox& nodes, int level)
{
    nodes.clearEntries();
    // The node list is emptied first, so level 0 (nothing chosen) leaves it empty.
    if (level == 0)
        return;
    std::vector<QVariantList> entries;
    for (const LevelSheet& sheet : SheetsOfLevel(level))
        entries.push_back({QString::number(sheet.lapId), sheet.name});
    nodes.addEntries(entries);
    // Index -1 leaves the refilled list without a selection, so node() answers 0 until the user
    // picks a node.
    nodes.setListIndex(-1);
}

} // namespace

// A negative list index means nothing is chosen, so the text is not read.
int LevelNodeLists::level() const { return szintlista->listIndex() < 0 ? 0 : szintlista->currentText().toInt(); }

int LevelNodeLists::node() const { return csplista->listIndex() < 0 ? 0 : csplista->currentText().toInt(); }

LevelNodeLists MakeLevelNodeLists(QWidget* window)
{
    LevelNodeLists lists{makeList(QStringLiteral("szintlista"), window), makeList(QStringLiteral("csplista"), window)};
    const QStringList tables{"sta1int", "sta2kar", "sta3kep", "sta4tag"};
    // Levels are numbered 1 to 4 by position in tables; for example, level 3 gets "sta3kep" in
    // column 1.
    for (int level = 1; level <= int(tables.size()); ++level) {
        lists.szintlista->addEntry(QString::number(level));
        lists.szintlista->setColumn(1, level - 1, tables[level - 1]);
    }
    lists.szintlista->setListIndex(-1);
    // The lambda captures the two pointers by copy, so it does not depend on the returned struct.
    // Using csplista as the context object ends the connection when the node list is destroyed.
    QObject::connect(lists.szintlista, &ChoiceBox::Change, lists.csplista,
                     [lists] { fillNodes(*lists.csplista, lists.level()); });
    return lists;
}
