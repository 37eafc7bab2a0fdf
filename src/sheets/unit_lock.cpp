/*
 * Holds the per-kind UnitLock table and refuses header saves that would change a sheet's unit once
 * child sheets hang under it. unitLockOf maps four sheet kinds to their entries, and unitFieldOf
 * finds the kind's UnitId header field. UnitChangeRefused combines both with HasChildSheets and
 * the stored column value. It shows the refusal itself, so callers only need to stop the save.
 */
#include "sheets/unit_lock.h"

#include "platform/database.h"
#include "platform/messages.h"

namespace {

// The institution and division locks leave the unit box alone. The faculty and site locks also
// lock chkKvazi and three combo buttons.
const UnitLock kInstitution{
    {},
    QStringLiteral("Az intézmény nem módosítható, mert az adatlaphoz már kari adatlap tartozik !"),
    QStringLiteral("Az adatlaphoz közben kari adatlap került, ezért az intézmény már nem módosítható. "
                   "Az adatlapon újra a mentett intézmény áll; a beírt adatok megmaradtak."),
};
const UnitLock kFaculty{
    {QStringLiteral("chkKvazi"), QStringLiteral("cmdKarCombo(0)"), QStringLiteral("cmdKarCombo(1)"),
     QStringLiteral("cmdKarCombo(2)")},
    QStringLiteral("A kar nem módosítható, mert az adatlaphoz már képzési hely adatlap tartozik !"),
    QStringLiteral("Az adatlaphoz közben képzési hely adatlap került, ezért a kar már nem módosítható. "
                   "Az adatlapon újra a mentett kar áll; a beírt adatok megmaradtak."),
};
const UnitLock kSite{
    {QStringLiteral("chkKvazi"), QStringLiteral("cmdKepCombo(0)"), QStringLiteral("cmdKepCombo(1)"),
     QStringLiteral("cmdKepCombo(2)")},
    QStringLiteral("A képzési hely nem módosítható, mert az adatlaphoz már tagozati adatlap tartozik !"),
    QStringLiteral("Az adatlaphoz közben tagozati adatlap került, ezért a képzési hely már nem módosítható. "
                   "Az adatlapon újra a mentett képzési hely áll; a beírt adatok megmaradtak."),
};
const UnitLock kDivision{
    {},
    QStringLiteral("A tagozat nem módosítható, mert az adatlaphoz már okleveles tagozati adatlap tartozik !"),
    QStringLiteral("Az adatlaphoz közben okleveles tagozati adatlap került, ezért a tagozat már nem módosítható. "
                   "Az adatlapon újra a mentett tagozat áll."),
};

} // namespace

const UnitLock* unitLockOf(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Institution: return &kInstitution;
    case SheetKind::Faculty: return &kFaculty;
    case SheetKind::Site: return &kSite;
    case SheetKind::Division: return &kDivision;
    // The graduates sheet, and any value outside this switch, gets null.
    case SheetKind::Graduates: break;
    }
    return nullptr;
}

const FieldBinding* unitFieldOf(SheetKind kind)
{
    // The first UnitId field in the kind's field list is taken.
    for (const FieldBinding& field : sheetKindInfo(kind).fields)
        if (field.kind == FieldKind::UnitId)
            return &field;
    return nullptr;
}

bool UnitChangeRefused(SheetKind kind, int32_t lapId, const HeaderValues& values)
{
    const UnitLock* lock = unitLockOf(kind);
    const FieldBinding* unit = unitFieldOf(kind);
    // No refusal is given when the kind chooses no unit, has no unit field, or the sheet has no
    // child sheets.
    if (!lock || !unit || !HasChildSheets(kind, lapId))
        return false;
    QVariant chosen;
    // If the unit column appears more than once in values, the last value wins.
    for (const auto& [column, value] : values)
        if (column == unit->column)
            chosen = value;
    // A save that writes no unit leaves the stored one.
    if (!chosen.isValid())
        return false;
    // The stored unit is read from the kind's sheet table for row l_id, in the same column.
    const int64_t stored = sql::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE l_id = ?")
                                           .arg(unit->column, sheetKindInfo(kind).sheetTable),
                                       {lapId})
                               .toLongLong();
    // Both sides are compared as 64-bit integers, so a chosen "1230100" as text equals a stored
    // 1230100.
    if (chosen.toLongLong() == stored)
        return false;
    MsgBox(lock->refusal, MsgButtons::Ok, MsgIcon::Warning);
    return true;
}
