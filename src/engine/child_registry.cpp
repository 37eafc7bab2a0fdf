/*
 * Provides the operations a parent window runs on its registry of open children: lookup,
 * activation, removal, clearing, registration and closing. A child counts as modified when its
 * first command button is enabled and carries a save caption, unless it belongs to a read-only
 * table. Closing works from a snapshot because each closing child removes itself from the
 * registry.
 */
#include "engine/child_registry.h"

#include "core/form_def.h"
#include "platform/status.h"

#include <QAbstractButton>

namespace {

// These are the captions that mark a first button as a save button.
const QStringList kSaveCaptions{QStringLiteral("Felvitel"), QStringLiteral("Mentés"), QStringLiteral("Módosítás")};

// Table windows and row editors of a read-only table never hold changes.
bool belongsToReadOnlyTable(const ChildWindow& child)
{
    const FormDef* def = child.tableDefinition();
    return def && def->ReadOnly;
}

// The first registered child holding unsaved changes, or null.
ChildWindow* firstModifiedChild(WindowParent& parent)
{
    for (ChildWindow* child : parent.frmChildCollection.windows()) {
        const QAbstractButton* first = child->firstButton();
        // A missing or disabled first button, or a caption that is not a save caption, means the
        // child holds nothing to save.
        if (!first || !first->isEnabled() || !kSaveCaptions.contains(first->text()))
            continue;
        if (belongsToReadOnlyTable(*child))
            continue;
        return child;
    }
    return nullptr;
}

} // namespace

bool IsChildFormOpen(WindowParent& parent, const QString& name) { return parent.frmChildCollection.contains(name); }

bool ActivateOpenChild(WindowParent& parent, const QString& name)
{
    ChildWindow* open = parent.frmChildCollection.find(name);
    if (!open)
        return false;
    open->restoreAndFocus();
    return true;
}

void RemoveChildForm(WindowParent& parent, const QString& name)
{
    if (ChildWindow* child = parent.frmChildCollection.find(name)) {
        // Closing a window whose title contains "összesítés" re-enables the summary, but only when
        // the parent implements SummaryHost.
        if (child->windowTitle().contains(QStringLiteral("összesítés"))) {
            if (auto* summaryHost = dynamic_cast<SummaryHost*>(&parent))
                summaryHost->EnableSummary();
        }
        parent.frmChildCollection.remove(name);
    }
    // The status line is cleared even when no child had that name.
    ShowStatusText(QString());
}

void ClearChildCollection(WindowParent& parent) { parent.frmChildCollection.clear(); }

bool HasModifiedChildForms(WindowParent& parent) { return firstModifiedChild(parent) != nullptr; }

void DisableChildSaveButtons(WindowParent& parent)
{
    for (ChildWindow* child : parent.frmChildCollection.windows()) {
        if (QAbstractButton* first = child->firstButton())
            first->setEnabled(false);
    }
}

bool UnloadChildForms(WindowParent& parent)
{
    // A closing child removes itself from the registry being walked, so the
    // walk goes over the children registered when it started.
    const QList<QPointer<ChildWindow>> snapshot = [&] {
        QList<QPointer<ChildWindow>> list;
        for (ChildWindow* child : parent.frmChildCollection.windows())
            list.append(child);
        return list;
    }();
    for (const QPointer<ChildWindow>& child : snapshot) {
        // Skips children that are already deleted, or no longer registered under their name after
        // an earlier close.
        if (child && parent.frmChildCollection.find(child->objectName()) == child)
            child->closeWindow();
    }
    // Any child still registered means a close was refused.
    return !parent.frmChildCollection.isEmpty();
}

void RegisterAndShowChild(WindowParent& parent, ChildWindow* child)
{
    // add keeps only the first window registered for a name, compared without case. The window is
    // shown either way.
    parent.frmChildCollection.add(child);
    child->showWindow();
    // Clearing frmChild marks the opening as finished.
    parent.frmChild = nullptr;
    ShowStatusText(QString());
}
