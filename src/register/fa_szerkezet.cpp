/*
 * Builds the structure window, which shows the current institution's sheets as a tree, and opens
 * it as a child of a window parent. The constructor lays out the caption, the tree and the name
 * checkbox in twips. BuildSheetTree fills the tree from SheetTreeNodes, and both activation and a
 * click on the checkbox rebuild it. ShowStructureWindow brings an open window of this kind forward
 * instead of creating a second one.
 */
#include "register/fa_szerkezet.h"

#include "core/globals.h"
#include "engine/child_registry.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/twips_widgets.h"
#include "register/register_queries.h"

#include <QCheckBox>
#include <QHash>
#include <QTreeWidget>

fa_szerkezet::fa_szerkezet(QWidget* parent) : PanelWindow(QStringLiteral("fa_szerkezet"), parent)
{
    setWindowTitle(QStringLiteral("Adatlapok kapcsolatai"));
    designPages(7965, 1290, 4005);
    felirat(1)->setText(QStringLiteral("Adatlapok logikai kapcsolatai"));
    setTwipsGeometry(felirat(1), QRect(0, 360, 7875, 465));
    setTwipsGeometry(felirat(2), QRect(0, 0, 6060, 315));
    fa = new QTreeWidget(pbxMainFront);
    fa->setObjectName(QStringLiteral("fa"));
    fa->setHeaderHidden(true);
    setTwipsGeometry(fa, QRect(0, 0, 7965, 3975));
    lapnevvel = new QCheckBox(QStringLiteral("Lapnevek"), this);
    lapnevvel->setObjectName(QStringLiteral("lapnevvel"));
    setTwipsGeometry(lapnevvel, QRect(180, 5820, 1605, 198));
    lapnevvel->setChecked(true);
    addButton(0, QStringLiteral("OK"));
    connect(cmdbutton(0), &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(lapnevvel, &QCheckBox::clicked, this, [this] { BuildSheetTree(lapnevvel->isChecked()); });
}

void fa_szerkezet::BuildSheetTree(bool withNames)
{
    ShowStatusText(QStringLiteral("Fa nézet kialakítása"));
    fa->clear();
    bool ok = false;
    const std::vector<TreeNode> nodes = SheetTreeNodes(CurrentInstitutionID, withNames, &ok);
    // A failed query and an empty result are both reported, but the tree is still built from
    // whatever nodes came back.
    if (!ok) {
        MsgBox(QStringLiteral("Hiba történt a lajstrom feltöltésekor!"), MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("Betöltési hiba"));
    } else if (nodes.empty()) {
        MsgBox(QStringLiteral("A lajstrom üres!"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Betöltés eredménye"));
    }
    // Each node is attached by its parentKey. A parent that is not yet in the map, including one
    // listed later, makes the node top-level, so parents must come before their children. A
    // duplicate key replaces the earlier item for later lookups.
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const TreeNode& node : nodes) {
        QTreeWidgetItem* parent = byKey.value(node.parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(fa);
        item->setText(0, node.text);
        byKey.insert(node.key, item);
    }
    fa->expandAll();
    ShowStatusText(QString());
}

void fa_szerkezet::Form_Activate()
{
    // Any state other than unchecked, including a partial one, counts as showing names.
    BuildSheetTree(lapnevvel->checkState() != Qt::Unchecked);
    PanelWindow::Form_Activate();
}

void fa_szerkezet::Form_Resize()
{
    if (!ResizeEnabled)
        return;
    PanelWindow::Form_Resize();
    QRect box = twipsGeometry(lapnevvel);
    const QRect button = twipsGeometry(cmdbutton(0));
    // The checkbox is aligned to the back panel's left edge and centred on the OK button. For
    // example, a button at top 5700 with height 375 and a box of height 198 give a box top of 5700
    // + 187 - 99 = 5788.
    box.moveLeft(twipsGeometry(pbxMainBack).left());
    box.moveTop(button.top() + button.height() / 2 - box.height() / 2);
    setTwipsGeometry(lapnevvel, box);
}

void ShowStructureWindow(WindowParent& parent)
{
    if (ActivateOpenChild(parent, QStringLiteral("fa_szerkezet")))
        return;
    ShowStatusText(QStringLiteral("Szerkezet betöltése folyamatban..."));
    auto* window = new fa_szerkezet;
    parent.frmChild = window;
    window->setFrmParent(&parent);
    window->setTag(QString());
    window->setWindowIcon(parent.parentWindow()->windowIcon());
    InitPanelFormLayout(*window);
    RegisterAndShowChild(parent, window);
}
