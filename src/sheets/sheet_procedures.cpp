/*
 * Loads a sheet window's header from its stored row, checks it and saves it back, driven by the
 * kind's SheetKindInfo. LoadSTAFormData resets the per-load state, disables saving and dispatches
 * to one loader per kind. Each loader fills the unit and position choice boxes, reads the stored
 * row, shows the stored unit and texts, and enables or locks controls; the chosen faculty and site
 * ids stay on the window for later steps. ValidContents walks the kind's checks in order, and
 * SaveSTAFormData collects one value per field binding in field order.
 */
#include "sheets/sheet_window.h"

#include "checking/cell_type_widgets.h"
#include "core/globals.h"
#include "core/unit_id.h"
#include "core/values.h"
#include "engine/table_helper_widgets.h"
#include "engine/table_helpers.h"
#include "platform/line_entry.h"
#include "platform/messages.h"
#include "engine/choice_box.h"
#include "sheets/sheet_store.h"

namespace {

// Column settings of the unit and position boxes.
struct BoxColumns {
    // Passed to a choice box as the column widths with their count, the text column and the bound
    // column.
    QString widths;
    int count;
    int textColumn;
    int boundColumn;
};
// The institution list has four columns and the other unit lists five; the fifth holds the
// user-added flag, which fillUnitBox writes only when the box has more than four columns.
const BoxColumns kInstitutionColumns{QStringLiteral("50 pt;300 pt;0 pt;0 pt"), 4, 2, 3};
const BoxColumns kUnitColumns{QStringLiteral("80 pt;300 pt;0 pt;0 pt;0 pt"), 5, 2, 3};
const BoxColumns kInstitutionPositionColumns{QStringLiteral("100 pt;0 pt"), 1, 1, 1};
const BoxColumns kFacultyPositionColumns{QStringLiteral("100 pt;0 pt"), 2, 1, 2};
const BoxColumns kDivisionColumns{QStringLiteral("60 pt;0 pt"), 2, 1, 2};

// The faculty list leaves room for the seat site's suffix in a new faculty's name.
const int kFacultyNameLength = 150 - int(QStringLiteral(", képzési hely székhelyen").size());
constexpr int kSiteNameLength = 150;

void applyColumns(ChoiceBox* box, const BoxColumns& columns)
{
    box->setColumnWidths(columns.widths, columns.count);
    box->setTextColumn(columns.textColumn);
    box->setBoundColumn(columns.boundColumn);
}

// With keepWhenEmpty set, an empty list leaves the box's entries and columns untouched; otherwise
// the box is cleared and refilled with the name in column 0 and the id in column 1.
void fillCodes(ChoiceBox* box, const std::vector<CodeEntry>& codes, bool keepWhenEmpty, const BoxColumns& columns)
{
    if (codes.empty() && keepWhenEmpty)
        return;
    box->clearEntries();
    applyColumns(box, columns);
    for (const CodeEntry& code : codes) {
        box->addEntry(code.name);
        box->setColumn(1, box->count() - 1, code.id);
    }
}

// Puts a stored text into a position box; an entry with that text becomes
// the selected one, as the box's completion would make it.
void setChoiceText(ChoiceBox* box, const QString& text)
{
    // The first entry whose column 0 equals the text, ignoring case, wins; no match leaves -1, so
    // no entry is selected. The text is set afterwards, so the box shows the stored text even when
    // nothing matched.
    int match = -1;
    for (int row = 0; row < box->count() && match < 0; ++row)
        if (box->column(0, row).toString().compare(text, Qt::CaseInsensitive) == 0)
            match = row;
    box->setListIndex(match);
    if (box->lineEdit())
        box->lineEdit()->setText(text);
}

// The entry whose key column holds the stored id becomes the selected one.
void selectStored(ChoiceBox* box, int keyColumn, int32_t id)
{
    // An invalid result means the id is not in the list, and the box ends with no selection.
    const QVariant row = LookupListColumn(box, keyColumn, id, -1);
    box->setListIndex(row.isValid() ? row.toInt() : -1);
}

QString columnText(const Recordset& row, const QString& column) { return NullToEmpty(row.value(column)); }

} // namespace

void SheetWindow::fillUnitBox(ChoiceBox* box, const std::vector<UnitEntry>& units, bool keepWhenEmpty)
{
    // Each entry holds the short code, name, id and head in columns 0 to 3.
    if (units.empty() && keepWhenEmpty)
        return;
    box->clearEntries();
    applyColumns(box, kind_ == SheetKind::Institution ? kInstitutionColumns : kUnitColumns);
    for (const UnitEntry& unit : units) {
        box->addEntry(unit.shortCode);
        const int row = box->count() - 1;
        box->setColumn(1, row, unit.name);
        box->setColumn(2, row, unit.id);
        box->setColumn(3, row, unit.head);
        if (box->columnCount() > 4)
            box->setColumn(4, row, unit.userAdded);
    }
}

void SheetWindow::setEnabled(const QStringList& controls, bool enabled)
{
    // Names with no matching control are skipped.
    for (const QString& name : controls)
        if (QWidget* widget = control(name))
            widget->setEnabled(enabled);
}

void SheetWindow::setSheetWorkEnabled(bool enabled)
{
    // For editable kinds, cmdbutton(1) and (2) carry the check and print captions from the kind
    // table, so they follow the table buttons.
    for (const QString& table : info().tables)
        tableButton(table)->setEnabled(enabled);
    setEnabled({"cmdbutton(1)", "cmdbutton(2)"}, enabled);
}

void SheetWindow::applyCellTypes()
{
    QList<QWidget*> boxes;
    // Boxes are passed in field order, and the check box is left out.
    for (const FieldBinding& field : info().fields)
        if (field.kind != FieldKind::Check)
            boxes << control(field.control);
    ApplyCellTypesToSheet(QStringLiteral("tip_STAmezok"), boxes);
}

void SheetWindow::setMaxLengths(const Recordset& row)
{
    for (const FieldBinding& field : info().fields) {
        // A declared size of zero or less leaves the box unlimited; choice boxes are limited
        // through their line edit.
        const int size = DeclaredTextSize(row, field.column);
        if (size <= 0)
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control(field.control)))
            limitLineLength(edit, size);
        else if (auto* box = qobject_cast<ChoiceBox*>(control(field.control)); box && box->lineEdit())
            limitLineLength(box->lineEdit(), size);
    }
}

void SheetWindow::showUnitCaption()
{
    RegisterEntry entry = ReadRegisterEntry(LapID);
    setWindowTitle(MakeSheetCaption(objectName(), entry.name, entry.unitId));
}

void SheetWindow::LoadSTAFormData()
{
    // SelectionCommitted stays false until the loader and showTextStarts have finished. The held
    // unit, positions and fill state are cleared so nothing from a previous load carries over.
    SelectionCommitted = false;
    choiceFilled_.clear();
    unitChosen_ = false;
    heldUnitId_ = 0;
    heldPositions_.clear();
    if (info().editable)
        cmdbutton(0)->setEnabled(false);
    switch (kind_) {
    case SheetKind::Institution: loadInstitution(); break;
    case SheetKind::Faculty: loadFaculty(); break;
    case SheetKind::Site: loadSite(); break;
    case SheetKind::Division: loadDivision(); break;
    case SheetKind::Graduates: loadGraduates(); break;
    }
    showTextStarts();
    SelectionCommitted = true;
}

// The stored unit chosen in its box, its id and short code beside it, and
// the header boxes' texts from the stored row.
ChoiceBox* SheetWindow::showStoredUnit(const QString& group, int32_t id, const Recordset& row)
{
    ChoiceBox* unit = cbx(group, 0);
    selectStoredUnit(unit, id);
    // Box 0 shows the stored id, formatted, and box 1 shows the short code from column 0 of the
    // entry just selected.
    tbx(group, 0)->setText(formatUnitId(id));
    tbx(group, 1)->setText(unit->column(0).toString());
    // Every binding is written: the check field sets chkKvazi from a non-zero column value, and
    // the others go through setHeaderText, which ignores UnitId fields.
    for (const FieldBinding& field : info().fields) {
        if (field.kind == FieldKind::Check)
            chkKvazi->setChecked(row.value(field.column).toLongLong() != 0);
        else
            setHeaderText(field, columnText(row, field.column));
    }
    return unit;
}

void SheetWindow::setHeaderText(const FieldBinding& field, const QString& text)
{
    if (field.kind == FieldKind::Text)
        static_cast<QLineEdit*>(control(field.control))->setText(text);
    else if (field.kind == FieldKind::ChoiceText) {
        auto* box = static_cast<ChoiceBox*>(control(field.control));
        setChoiceText(box, text);
        // The text now shown is recorded per box in heldPositions_.
        heldPositions_[box] = box->currentText();
    }
}

std::map<QString, QString> SheetWindow::headerTexts() const
{
    std::map<QString, QString> texts;
    for (const FieldBinding& field : info().fields) {
        // Keyed by control name; unit ids and the check box are not included.
        if (field.kind == FieldKind::Text)
            texts[field.control] = static_cast<QLineEdit*>(control(field.control))->text();
        else if (field.kind == FieldKind::ChoiceText)
            texts[field.control] = static_cast<ChoiceBox*>(control(field.control))->currentText();
    }
    return texts;
}

void SheetWindow::selectStoredUnit(ChoiceBox* unit, int32_t id)
{
    selectStored(unit, unitIdColumn(), id);
    // The id is held even when it was not found in the list.
    heldUnitId_ = id;
}

// A faculty or site that other sheets hang on keeps its unit; else its
// upkeep buttons follow the unit.
void SheetWindow::showStoredUpkeep(ChoiceBox* unit, const ControlArray<QPushButton>& upkeep, const Recordset& row)
{
    // The link count comes from the row's Kapcsolatok column, and any positive count locks the
    // unit instead of enabling it.
    if (row.value("Kapcsolatok").toLongLong() > 0) {
        lockUnit();
    } else {
        unit->setEnabled(true);
        enableUnitUpkeep(upkeep, unit);
        unit->setSelStart(0);
    }
}

void SheetWindow::loadInstitution()
{
    ChoiceBox* unit = cbx("a01g01", 0);
    // keepWhenEmpty is true here, so an empty institution or position list keeps what the boxes
    // already hold.
    fillUnitBox(unit, ListInstitutions(), true);
    fillCodes(cbx("a01g02", 1), ListHeadPositions(QStringLiteral("IntVezBeosztasok")), true, kInstitutionPositionColumns);
    const Recordset row = ReadSheetRow(kind_, LapID);
    const int32_t institution = int32_t(row.value("int_id").toLongLong());
    const QStringList persons{"cbx_a01g02(1)", "tbx_a01g02(0)", "tbx_a01g02(2)", "tbx_a01g02(3)", "tbx_a01g02(4)",
                              "tbx_a01g02(5)"};
    // A stored id of 0 means no institution has been chosen yet. In that case the person boxes are
    // disabled, the identity boxes are cleared, and the table, check and print buttons are
    // disabled.
    if (institution != 0) {
        CurrentInstitutionID = institution;
        showStoredUnit(QStringLiteral("a01g01"), institution, row);
        if (row.value("Kapcsolatok").toLongLong() > 0)
            lockUnit();
        setSheetWorkEnabled(true);
        // Cell types are applied after the stored texts are shown in this branch, and before the
        // boxes are disabled and cleared in the other.
        applyCellTypes();
    } else {
        applyCellTypes();
        setEnabled(persons, false);
        tbx("a01g01", 0)->clear();
        tbx("a01g01", 1)->clear();
        setSheetWorkEnabled(false);
    }
    setMaxLengths(row);
    showUnitCaption();
}

void SheetWindow::loadFaculty()
{
    // The three upkeep buttons start disabled; only showStoredUpkeep enables them, for a stored
    // faculty with no links.
    for (int i = 0; i < 3; ++i)
        cmdKarCombo(i)->setEnabled(false);
    ChoiceBox* unit = cbx("a02g01", 0);
    // keepWhenEmpty is false, so an empty result still clears the faculty and position boxes.
    fillUnitBox(unit, ListFaculties(LapID, CurrentInstitutionID), false);
    fillCodes(cbx("a02g02", 1), ListHeadPositions(QStringLiteral("KariVezBeosztasok")), false, kFacultyPositionColumns);
    const Recordset row = ReadSheetRow(kind_, LapID);
    const int32_t faculty = int32_t(row.value("a02g01c01").toLongLong());
    if (faculty != 0) {
        showStoredUpkeep(showStoredUnit(QStringLiteral("a02g01"), faculty, row), cmdKarCombo, row);
        FacultyID = faculty;
        setSheetWorkEnabled(true);
        applyCellTypes();
    } else {
        applyCellTypes();
        const QStringList persons{"tbx_a02g02(0)", "tbx_a02g02(2)", "tbx_a02g02(3)", "tbx_a02g02(4)", "tbx_a02g02(5)"};
        setEnabled(persons + QStringList{"cbx_a02g02(1)"}, false);
        // The position choice box is disabled but, unlike the text boxes, not cleared.
        for (const QString& name : persons + QStringList{"tbx_a02g01(0)", "tbx_a02g01(1)"})
            static_cast<QLineEdit*>(control(name))->clear();
        setSheetWorkEnabled(false);
    }
    // The faculty name box gets the shortened limit from kFacultyNameLength.
    limitLineLength(unit->lineEdit(), kFacultyNameLength);
    setMaxLengths(row);
    showUnitCaption();
}

void SheetWindow::loadSite()
{
    for (int i = 0; i < 3; ++i)
        cmdKepCombo(i)->setEnabled(false);
    const Recordset row = ReadSheetRow(kind_, LapID);
    // FacultyID is read from the row before listing sites, because ListSites is called with it.
    FacultyID = int32_t(row.value("a03g01c01").toLongLong());
    ChoiceBox* unit = cbx("a03g02", 0);
    fillUnitBox(unit, ListSites(LapID, FacultyID), false);
    const int32_t site = int32_t(row.value("a03g02c01").toLongLong());
    if (site != 0) {
        showStoredUpkeep(showStoredUnit(QStringLiteral("a03g02"), site, row), cmdKepCombo, row);
        SiteID = site;
        setSheetWorkEnabled(true);
        applyCellTypes();
    } else {
        applyCellTypes();
        cmdLoadAddress->setEnabled(false);
        // With no stored site, every address and person text box is disabled and emptied, and the
        // address button is disabled too.
        for (const QString& group : {QStringLiteral("a03g02"), QStringLiteral("a03g03")})
            for (const auto& [index, box] : textBoxes_.at(group).elements()) {
                box->setEnabled(false);
                box->clear();
            }
        setSheetWorkEnabled(false);
    }
    limitLineLength(unit->lineEdit(), kSiteNameLength);
    setMaxLengths(row);
    showFaculty(QStringLiteral("a03g01"));
    showUnitCaption();
}

// The faculty's name, id and short code in the group's first three boxes.
void SheetWindow::showFaculty(const QString& group)
{
    // If the faculty is not found, the name and short code are emptied, but box 1 still shows the
    // formatted FacultyID.
    const std::optional<UnitRow> faculty = ReadUnit(FacultyID);
    tbx(group, 0)->setText(faculty ? faculty->name : QString());
    tbx(group, 1)->setText(formatUnitId(FacultyID));
    tbx(group, 2)->setText(faculty ? FacultyShortCode(faculty->rnint, faculty->rnkar) : QString());
}

void SheetWindow::showFacultyAndSite()
{
    showFaculty(QStringLiteral("a04g01"));
    const std::optional<UnitRow> site = ReadUnit(SiteID);
    tbx("a04g01", 3)->setText(site ? site->name : QString());
    tbx("a04g01", 4)->setText(formatUnitId(SiteID));
    tbx("a04g01", 5)->setText(site ? site->shortName : QString());
}

void SheetWindow::loadDivision()
{
    const Recordset row = ReadSheetRow(kind_, LapID);
    // Divisions are listed for KapcsID and the stored code; because keepWhenEmpty is true, the
    // previous entries stay when none come back.
    const int32_t code = int32_t(row.value("a04g02c01").toLongLong());
    ChoiceBox* division = cbx("a04g02", 0);
    fillCodes(division, ListDivisions(KapcsID, code), true, kDivisionColumns);
    FacultyID = int32_t(row.value("a04g01c01").toLongLong());
    SiteID = int32_t(row.value("a04g01c02").toLongLong());
    if (code != 0) {
        selectStoredUnit(division, code);
        if (row.value("Kapcsolatok").toLongLong() > 0)
            lockUnit();
    }
    // Check and print follow the stored division, so a saved choice can be
    // checked and printed at once.
    setSheetWorkEnabled(code != 0);
    showFacultyAndSite();
    // FacultyLapID is the site sheet's parent, looked up from KapcsID.
    FacultyLapID = ParentSheetOf(SheetKind::Site, KapcsID);
    // The caption names the division only when one is selected; otherwise it marks the sheet as
    // unfilled.
    setWindowTitle(division->listIndex() >= 0
                       ? DivisionCaption(QStringLiteral("[STA4TAG] - "), tbx("a04g01", 3)->text(), division->currentText(),
                                         QStringLiteral(" tagozat"))
                       : QStringLiteral("[STA4TAG] - Kitöltetlen tagozati adatlap"));
    applyCellTypes();
}

void SheetWindow::loadGraduates()
{
    const Recordset row = ReadSheetRow(kind_, LapID);
    FacultyID = int32_t(row.value("a04g01c01").toLongLong());
    SiteID = int32_t(row.value("a04g01c02").toLongLong());
    tbx_a04g02->setText(DivisionName(int32_t(row.value("a04g02c01").toLongLong())));
    showFacultyAndSite();
    // Two steps up from KapcsID: first SiteLapID, which is shown in kapcs_id, then FacultyLapID
    // from it.
    SiteLapID = ParentSheetOf(SheetKind::Division, KapcsID);
    FacultyLapID = ParentSheetOf(SheetKind::Site, SiteLapID);
    kapcs_id->setText(QString::number(SiteLapID));
    setWindowTitle(DivisionCaption(QStringLiteral("[STA4TAGokl] - "), tbx("a04g01", 3)->text(), tbx_a04g02->text(),
                                   QStringLiteral(" tagozat (oklevelesek)")));
}

bool SheetWindow::ValidContents()
{
    const std::vector<HeaderCheck>& checks = info().checks;
    // A first pass trims every NotEmpty choice box's text before any check runs, so those boxes
    // end up trimmed even when an earlier check fails.
    for (const HeaderCheck& check : checks)
        if (auto* box = qobject_cast<ChoiceBox*>(control(check.control)); box && check.kind == CheckKind::NotEmpty)
            box->lineEdit()->setText(box->currentText().trimmed());
    for (const HeaderCheck& check : checks) {
        QWidget* widget = control(check.control);
        auto* box = qobject_cast<ChoiceBox*>(widget);
        bool passes = true;
        switch (check.kind) {
        case CheckKind::CellText: passes = ValidateCellText(widget); break;
        // NotEmpty and Selected fail on a control that is not a choice box.
        case CheckKind::NotEmpty: passes = box && !box->currentText().isEmpty(); break;
        case CheckKind::Selected: passes = box && box->listIndex() >= 0; break;
        }
        if (passes)
            continue;
        MsgBox(check.message, MsgButtons::Ok, check.icon);
        // The list drops open for Always, or for WhenFilled only when it has entries; otherwise,
        // or when the control is not a choice box, the control just takes focus. Example: a site
        // sheet with an empty site list shows the message and focuses cbx_a03g02(0).
        if (box && (check.drop == DropOnFail::Always || (check.drop == DropOnFail::WhenFilled && box->count() > 0)))
            box->enterWithOpenList();
        else
            widget->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool SheetWindow::SaveSTAFormData()
{
    HeaderValues values;
    // One value per binding, in field order.
    for (const FieldBinding& field : info().fields) {
        QWidget* widget = control(field.control);
        switch (field.kind) {
        case FieldKind::Text: values.emplace_back(field.column, static_cast<QLineEdit*>(widget)->text()); break;
        case FieldKind::ChoiceText:
            values.emplace_back(field.column, static_cast<ChoiceBox*>(widget)->currentText().trimmed());
            break;
        case FieldKind::UnitId: {
            auto* box = static_cast<ChoiceBox*>(widget);
            // An unselected unit box saves 0, the same value the loaders read as no unit chosen.
            values.emplace_back(field.column, box->listIndex() >= 0 ? box->column(unitIdColumn()).toLongLong() : 0);
            break;
        }
        case FieldKind::Check: values.emplace_back(field.column, chkKvazi->isChecked() ? 1 : 0); break;
        }
    }
    // Returns whatever SaveSheetHeader reports; nothing here is changed on failure.
    return SaveSheetHeader(kind_, LapID, values);
}
