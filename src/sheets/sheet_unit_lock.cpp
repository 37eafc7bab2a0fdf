#include "sheets/sheet_window.h"

#include "engine/choice_box.h"
#include "platform/messages.h"
#include "sheets/sheet_store.h"
#include "sheets/unit_lock.h"

void SheetWindow::lockUnit()
{
    setEnabled(QStringList{unitFieldOf(kind_)->control} + unitLockOf(kind_)->beside, false);
}

// The register beside the window may have hung a sheet under this one since
// the load; the user comes back to the window only through its activation.
void SheetWindow::Form_Activate()
{
    SheetWindowBase::Form_Activate();
    keepUnitUnderChildren();
}

void SheetWindow::keepUnitUnderChildren()
{
    const UnitLock* lock = unitLockOf(kind_);
    if (!lock)
        return;
    const FieldBinding& field = *unitFieldOf(kind_);
    const Recordset row = ReadSheetRow(kind_, LapID);
    const auto stored = int32_t(row.value(field.column).toLongLong());
    // The load locks only a sheet that stands on a unit, and so does this.
    if (stored == 0 || row.value("Kapcsolatok").toLongLong() <= 0)
        return;
    auto* unit = static_cast<ChoiceBox*>(control(field.control));
    const int shownBefore = unit->listIndex();
    const QString textBefore = unit->currentText();
    putBackStoredUnit(unit, stored);
    bool putBack = unit->listIndex() != shownBefore || unit->currentText() != textBefore;
    if (chkKvazi && lock->beside.contains(chkKvazi->objectName())) {
        const bool storedFlag = row.value("Kvazi").toLongLong() != 0;
        putBack = putBack || chkKvazi->isChecked() != storedFlag;
        chkKvazi->setChecked(storedFlag);
    }
    lockUnit();
    if (putBack)
        MsgBox(lock->putBack, MsgButtons::Ok, MsgIcon::Information);
}

// What the unsaved choice filled in becomes what a fresh choice of the stored
// unit fills in; what the user typed since stays, to be saved under it.
void SheetWindow::putBackStoredUnit(ChoiceBox* unit, int32_t stored)
{
    if (unit->listIndex() >= 0 && unit->column(unitIdColumn()).toLongLong() == stored)
        return;
    const bool committed = SelectionCommitted;
    SelectionCommitted = false;
    selectStoredUnit(unit, stored);
    SelectionCommitted = committed;
    if (!unsavedChoice_)
        return;
    std::map<QString, QString> typed = headerTexts();
    std::erase_if(typed, [this](const auto& entry) { return unsavedChoice_->at(entry.first) == entry.second; });
    takeUnitChoice();
    for (const FieldBinding& field : info().fields)
        if (const auto it = typed.find(field.control); it != typed.end())
            setHeaderText(field, it->second);
    unsavedChoice_.reset();
}
