#include "sheets/sheet_window.h"

#include "engine/choice_box.h"
#include "platform/control_array.h"
#include "platform/messages.h"
#include "sheets/sheet_store.h"
#include "sheets/unit_lock.h"

#include <QLineEdit>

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
    const int indexBefore = unit->listIndex();
    const std::map<QString, QString> shownBefore = shownHeader();
    putBackStoredUnit(unit, row, stored);
    if (chkKvazi && lock->beside.contains(chkKvazi->objectName()))
        chkKvazi->setChecked(row.value("Kvazi").toLongLong() != 0);
    lockUnit();
    showTextStarts(shownBefore);
    // The user is told only of what he sees changed.
    if (unit->listIndex() != indexBefore || shownHeader() != shownBefore)
        MsgBox(lock->putBack, MsgButtons::Ok, MsgIcon::Information);
}

std::map<QString, QString> SheetWindow::shownHeader() const
{
    std::map<QString, QString> shown;
    for (const auto& [group, boxes] : textBoxes_)
        for (const auto& [index, box] : boxes.elements())
            shown[box->objectName()] = box->text();
    for (const auto& [group, boxes] : choiceBoxes_)
        for (const auto& [index, box] : boxes.elements())
            shown[box->objectName()] = box->currentText();
    if (chkKvazi)
        shown[chkKvazi->objectName()] = chkKvazi->isChecked() ? QStringLiteral("1") : QString();
    return shown;
}

void SheetWindow::showTextStarts(const std::map<QString, QString>& shownBefore)
{
    const auto showStart = [&](const QWidget* control, QLineEdit* box) {
        const auto before = shownBefore.find(control->objectName());
        if (box && !box->hasFocus() && (before == shownBefore.end() || before->second != box->text()))
            box->setCursorPosition(0);
    };
    for (const auto& [group, boxes] : textBoxes_)
        for (const auto& [index, box] : boxes.elements())
            showStart(box, box);
    for (const auto& [group, boxes] : choiceBoxes_)
        for (const auto& [index, box] : boxes.elements())
            showStart(box, box->lineEdit());
}

// The header shows the stored row again, as the load shows it, but for what
// the user typed or changed besides the unsaved choice: that stays, to be
// saved under the stored unit.
void SheetWindow::putBackStoredUnit(ChoiceBox* unit, const Recordset& row, int32_t stored)
{
    // A box typed back to the stored unit commits nothing: the header may
    // still hold what a choice since the load filled in.
    if (!unitChosen_ && unit->listIndex() >= 0 && unit->column(unitIdColumn()).toLongLong() == stored)
        return;
    std::map<QString, QString> kept = headerTexts();
    std::erase_if(kept, [this](const auto& entry) {
        const auto filled = choiceFilled_.find(entry.first);
        return filled != choiceFilled_.end() && filled->second == entry.second;
    });
    const bool committed = SelectionCommitted;
    SelectionCommitted = false;
    if (kind_ == SheetKind::Division)
        selectStoredUnit(unit, stored);
    else
        showStoredUnit(parseControlName(unit->objectName()).name.mid(4), stored, row);
    for (const FieldBinding& field : info().fields)
        if (const auto it = kept.find(field.control); it != kept.end())
            setHeaderText(field, it->second);
    SelectionCommitted = committed;
    if (kind_ == SheetKind::Faculty)
        FacultyID = stored;
    else if (kind_ == SheetKind::Site)
        SiteID = stored;
    choiceFilled_.clear();
    unitChosen_ = false;
}
