#pragma once

#include "engine/child_window.h"

// The services every opener and every closing window uses on a parent's
// registry of open children.

bool IsChildFormOpen(WindowParent& parent, const QString& name);
// Looks the name up; when it is open, restores and focuses that window.
// True when it was open (the opener then opens nothing).
bool ActivateOpenChild(WindowParent& parent, const QString& name);
void RemoveChildForm(WindowParent& parent, const QString& name);
void ClearChildCollection(WindowParent& parent);
bool HasModifiedChildForms(WindowParent& parent);
void DisableChildSaveButtons(WindowParent& parent);
// Sends every registered child its close request; true when a child refused.
bool UnloadChildForms(WindowParent& parent);
// Registers the child under its name and shows it; ends the opening.
void RegisterAndShowChild(WindowParent& parent, ChildWindow* child);

// The register's summary controls, re-enabled when a summary window closes.
class SummaryHost {
public:
    virtual ~SummaryHost() = default;
    virtual void EnableSummary() = 0;
};
