/*
 * Handles the upkeep buttons of the faculty and training-site sheets: index 0 adds, 1 renames and
 * 2 deletes a unit. UnitUpkeepClick picks the texts for the sheet kind, reads the name or selected
 * id from the unit list cbx_<group>(0), asks for confirmation and shows a status text. It then
 * runs addUnitOf, renameUnitOf or deleteUnitOf. Those call the unit_upkeep operations, report
 * refusals through done, reload the sheet's data and select the affected unit. LoadUnitAddress
 * copies the faculty's address into a site sheet's boxes, and InstallUnitUpkeep registers both
 * handlers in the sheet window hooks.
 */
#include "sheets/unit_upkeep_buttons.h"

#include "core/globals.h"
#include "core/unit_id.h"
#include "engine/table_helper_widgets.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "engine/choice_box.h"
#include "sheets/sheet_window.h"
#include "sheets/unit_upkeep.h"

namespace {

struct UpkeepTexts {
    UnitKind kind;
    const char* group; // the unit list cbx_<group>(0), its id box and short-name box
    const char* addQuestion;
    const char* blankName;
    const char* addStatus;
    const char* renameQuestion;
    const char* renameStatus;
    const char* deleteQuestion;
    const char* deleteStatus;
    const char* duplicate;
    const char* limit;
    const char* addSuccess;
    const char* duplicateRename;
    const char* renameSuccess;
    const char* deleteSuccess;
};

const UpkeepTexts kFaculty{
    UnitKind::Faculty,
    "a02g01",
    "Kar felvitele előtt egyeztessen az intézménnyel! Biztosan folytatja?",
    "Irja be a kar nevét !",
    "Új kar mentése folyamatban...",
    "Biztos benne, hogy módosítja a kiválasztott kar nevét? (Módosítás előtt egyeztessen az intézménnyel!)",
    "Felvett kar módosítása folyamatban...",
    "Biztos benne, hogy törli a kiválasztott kart? (Törlés előtt egyeztessen az intézménnyel!)",
    "Felvett kar törlése folyamatban...",
    "Ilyen nevű kar már tartozik az intézményhez, nem veheti fel !",
    "Nem vehet fel több kart az intézményhez !",
    "Az új kar felvétele sikerült !",
    "Ilyen nevű kar már tartozik az intézményhez más azonosítóval !",
    "A kar nevének módosítása sikerült !",
    "A kar törölve !",
};

const UpkeepTexts kSite{
    UnitKind::Site,
    "a03g02",
    "Képzési hely felvitele előtt egyeztessen a karral! Biztosan folytatja? ",
    "Irja be a képzési hely nevét !",
    "Új képzési hely mentése folyamatban...",
    "Biztos benne, hogy módosítja a kiválasztott képzési hely nevét? (Módosítás előtt egyeztessen a karral!)",
    "Felvett képzési hely módosítása folyamatban...",
    "Biztos benne, hogy törli a kiválasztott képzési helyet? (Törlés előtt egyeztessen a karral!)",
    "Felvett képzési hely törlése folyamatban...",
    "Ilyen nevű képzési hely már tartozik az adott karhoz, nem veheti fel !",
    "Nem vehet fel több képzési helyet az adott karhoz !",
    "Az új képzési hely felvétele sikerült !",
    "Ilyen nevű képzési hely már tartozik az adott karhoz más azonosítóval !",
    "A képzési hely nevének módosítása sikerült !",
    "A képzési hely törölve !",
};

// The unit id is in column 2 of the unit list's rows.
constexpr int kIdColumn = 2;

// The message texts are stored as UTF-8 byte literals and decoded here.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

bool confirmed(const char* question)
{
    return MsgBox(text(question), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

void inform(const char* message) { MsgBox(text(message)); }
void warn(const char* message) { MsgBox(text(message), MsgButtons::Ok, MsgIcon::Warning); }

// Selects the list's entry of the unit, which runs the list's choice handling
// as a committed choice, and shows the entry's id and short name.
void selectUnit(SheetWindow& sheet, const UpkeepTexts& t, int32_t unitId)
{
    ChoiceBox* list = sheet.cbx(text(t.group), 0);
    // The lookup finds the row whose id column equals unitId. When no row matches, nothing is
    // selected and the boxes keep their text.
    const QVariant row = LookupListColumn(list, kIdColumn, unitId, -1);
    if (!row.isValid())
        return;
    list->setListIndex(row.toInt());
    // The id box shows the id read back from the selected row, formatted by formatUnitId; the
    // short-name box shows column 0.
    sheet.tbx(text(t.group), 0)->setText(formatUnitId(int32_t(list->column(kIdColumn).toLongLong())));
    sheet.tbx(text(t.group), 1)->setText(list->column(0).toString());
}

// Shows the refusals; true when the change stood.
bool done(UnitOutcome outcome, const UpkeepTexts& t, const char* duplicate = nullptr)
{
    switch (outcome) {
    case UnitOutcome::Done: return true;
    // A rename passes its own duplicate text; add uses the default one.
    case UnitOutcome::Duplicate: warn(duplicate ? duplicate : t.duplicate); break;
    case UnitOutcome::LimitReached: inform(t.limit); break;
    case UnitOutcome::HasSites: warn("Ezt a kart nem törölheti, amíg tartozik hozzá képzési hely !"); break;
    // Failed shows no message here.
    case UnitOutcome::Failed: break;
    }
    return false;
}

void addUnitOf(SheetWindow& sheet, const UpkeepTexts& t, const QString& name)
{
    // A faculty's parent is the current institution, and a site's parent is the sheet's faculty.
    const int32_t parent = t.kind == UnitKind::Faculty ? CurrentInstitutionID : sheet.FacultyID;
    const UnitAddResult added = addUnit(t.kind, parent, name, {sheet.objectName(), sheet.LapID});
    if (!done(added.outcome, t))
        return;
    sheet.LoadSTAFormData();
    // The selection is cleared first, so if the new id is missing from the reloaded list, no stale
    // entry stays selected.
    sheet.cbx(text(t.group), 0)->setListIndex(-1);
    selectUnit(sheet, t, added.newId);
    inform(t.addSuccess);
}

void renameUnitOf(SheetWindow& sheet, const UpkeepTexts& t, const QString& name)
{
    const bool faculty = t.kind == UnitKind::Faculty;
    const int32_t unitId = faculty ? sheet.FacultyID : sheet.SiteID;
    const int32_t parent = faculty ? CurrentInstitutionID : sheet.FacultyID;
    // A sheet with no unit chosen, where the id is 0, skips the rename without any message.
    if (unitId == 0 || !done(renameUnit(t.kind, parent, unitId, name, {sheet.objectName(), sheet.LapID}), t, t.duplicateRename))
        return;
    sheet.LoadSTAFormData();
    selectUnit(sheet, t, unitId);
    inform(t.renameSuccess);
}

void deleteUnitOf(SheetWindow& sheet, const UpkeepTexts& t, int32_t unitId)
{
    if (!done(deleteUnit(t.kind, unitId, {sheet.objectName(), sheet.LapID}), t))
        return;
    // The sheet data is reloaded so the list no longer offers the deleted unit.
    sheet.LoadSTAFormData();
    inform(t.deleteSuccess);
}

} // namespace

void UnitUpkeepClick(SheetWindow& sheet, int index)
{
    // Sheets of any other kind ignore these buttons.
    if (sheet.kind() != SheetKind::Faculty && sheet.kind() != SheetKind::Site)
        return;
    const UpkeepTexts& t = sheet.kind() == SheetKind::Faculty ? kFaculty : kSite;
    ChoiceBox* list = sheet.cbx(text(t.group), 0);
    const QString name = list->currentText().trimmed();
    switch (index) {
    case 0:
    case 1: {
        const bool adding = index == 0;
        if (!confirmed(adding ? t.addQuestion : t.renameQuestion))
            return;
        // The blank-name check comes after the question. Focus returns to the list so the user can
        // type a name.
        if (name.isEmpty()) {
            warn(t.blankName);
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
        ShowStatusText(text(adding ? t.addStatus : t.renameStatus));
        if (adding)
            addUnitOf(sheet, t, name);
        else
            renameUnitOf(sheet, t, name);
        break;
    }
    case 2: {
        // A name typed over the chosen unit leaves no entry to delete.
        const int32_t unitId = list->listIndex() < 0 ? 0 : int32_t(list->column(kIdColumn).toLongLong());
        if (unitId == 0 || !confirmed(t.deleteQuestion))
            return;
        ShowStatusText(text(t.deleteStatus));
        deleteUnitOf(sheet, t, unitId);
        break;
    }
    // Unknown button indexes return here and leave the status text untouched.
    default: return;
    }
    // The status text is cleared after every handled add, rename or delete, whether it succeeded
    // or was refused.
    ShowStatusText(QString());
}

void LoadUnitAddress(SheetWindow& sheet)
{
    // The address is read from the sheet's FacultyID. Its eight values go to the a03g02 boxes 2 to
    // 9, in the order unitAddress returns them.
    const QStringList address = unitAddress(sheet.FacultyID);
    for (int i = 0; i < address.size(); ++i)
        sheet.tbx(QStringLiteral("a03g02"), i + 2)->setText(address[i]);
    // Focus moves to the first address box only while the sheet is visible.
    if (sheet.isVisible())
        sheet.tbx(QStringLiteral("a03g02"), 2)->setFocus(Qt::OtherFocusReason);
    // The sheet is marked changed because the boxes were filled by code rather than typed.
    sheet.markChanged();
}

void InstallUnitUpkeep()
{
    sheetWindowHooks().unitUpkeep = UnitUpkeepClick;
    sheetWindowHooks().loadAddress = LoadUnitAddress;
}
