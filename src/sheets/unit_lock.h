#pragma once

#include "sheets/sheet_kinds.h"
#include "sheets/sheet_store.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// A sheet with sheets under it keeps its unit: every sheet below carries a
// copy of the unit's id, and a unit of the kind is offered to one sheet only.
// What differs between the four kinds whose unit can be chosen is this table.
struct UnitLock {
    QStringList beside; // the controls locked with the unit box
    QString refusal; // a save that would give the sheet another unit
    QString putBack; // the stored unit shown again in place of an unsaved choice
};

// Null for a kind whose window chooses no unit (the graduates sheet).
const UnitLock* unitLockOf(SheetKind kind);

// The header field that holds the sheet's unit; null for the graduates sheet.
const FieldBinding* unitFieldOf(SheetKind kind);

// Whether a header save must keep the stored unit because sheets hang under
// the sheet and `values` name another unit; the refusal has then been shown.
bool UnitChangeRefused(SheetKind kind, int32_t lapId, const HeaderValues& values);
