/*
 * Builds and runs an editor that stores one row or a pair of rows of a code table. Each half has
 * its own search combos, result grid, kind options, teacher marks and number boxes. Committing a
 * combo reruns LoadQuery for that half, which fills results_ and the grid, and a double click on a
 * result copies its cells back into the combos. Saving checks half 0, and checks half 1 only in
 * pair mode, then writes the used halves and updates totals, flags and stamp in one transaction
 * before refreshing the parent list and closing. ComboCommitted and CheckClickArmed are cleared
 * while code sets combos and marks itself.
 */
#include "editors/pair_editor.h"

#include "checking/cell_type_widgets.h"
#include "calc/list_totals.h"
#include "core/bookkeeping.h"
#include "core/form_def.h"
#include "core/globals.h"
#include "engine/cell_navigation.h"
#include "engine/table_helper_widgets.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/twips_widgets.h"

#include <QLabel>

namespace {

// Entry put at index 0 of the search combos; LoadQuery adds a filter only for a list index above
// 0.
const QString kAny = QStringLiteral(" - bármely - ");
// Design measures of a half's search row, in twips.
constexpr int kGridLeft = 120;
// Full width of each result grid; loadStep and layoutResultColumns split it into three columns.
constexpr int kGridWidth = 8055;
// The duration combo's left edge and width also size the grid columns, so column 0 ends under the
// start of the duration combo.
constexpr int kDurationLeft = 6720;
constexpr int kDurationWidth = 1455;
// Subtracted from the last grid column in layoutResultColumns, together with kGridBar when the
// scroll bar shows.
constexpr int kGridMargin = 80;
constexpr int kGridBar = 230;

// Empty text passes, because storeAndClose later writes "0" into blank boxes; text that toInt
// cannot read, such as "2.5" or a value beyond int range, fails.
bool fitsWholeNumber(const QString& text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

// The object names of halfFrame and frameKind follow spec.kind. chkSameData stays null until
// buildTitle runs, so buildTitle must come before any handler that reads it.
PairEditor::PairEditor(const PairEditorSpec& spec, QWidget* parent)
    : RowEditorFrame(spec.name, parent), halfFrame(spec.kind == CodeKind::Majors ? QStringLiteral("frameSzak")
                                                                                 : QStringLiteral("frameVegzettseg")),
      cbxName(spec.nameCombo), chkSameData(nullptr),
      frameKind(spec.kind == CodeKind::Majors ? QStringLiteral("frameProgramTipus") : QStringLiteral("frameHonositott")),
      optKind(spec.kindOptions), spec_(spec)
{
}

QLabel* PairEditor::addLabel(QWidget* container, const QString& text, const QRect& twips)
{
    auto* label = new QLabel(text, container);
    setTwipsGeometry(label, twips);
    return label;
}

QLabel* PairEditor::addBoxLabel(QWidget* container, const QString& text, const QRect& twips, bool wraps)
{
    // Shares addLabel's twips placement and only adds the wrap choice.
    QLabel* label = addLabel(container, text, twips);
    // A wrapping label grows down to its lines instead of across, under its box.
    label->setWordWrap(wraps);
    return label;
}

// Option 0 is single-row mode and option 1 is pair mode; chkSameData is created here.
void PairEditor::buildTitle(const QString& subtitle)
{
    felirat.add(5, pbxTitleFront)->setText(subtitle);
    setTwipsGeometry(felirat(5), QRect(0, 840, 5000, 225));
    for (int i : {0, 1}) {
        QRadioButton* option = optSorpar.add(i, pbxTitleFront);
        setTwipsGeometry(option, QRect(i == 0 ? 120 : 2160, 1200, 1935, 255));
        // toggled also fires for the button turning off, and only the one turning on is passed on,
        // so optSorparClick runs once per switch.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSorparClick(i);
        });
    }
    optSorpar(0)->setText(QStringLiteral("Sor beszúrás"));
    optSorpar(1)->setText(QStringLiteral("Sorpár beszúrás"));
    chkSameData = new QCheckBox(QStringLiteral("A 2.sor összes adata egyezzen meg az 1.sor adataival"), pbxTitleFront);
    chkSameData->setObjectName(QStringLiteral("chkSameData"));
    setTwipsGeometry(chkSameData, QRect(4080, 1200, 4215, 255));
    connect(chkSameData, &QCheckBox::toggled, this, [this] { chkSameDataClick(); });
}

// Fills one half with three labelled combos, a results label and a grid. Index half of each
// control array belongs to this half.
void PairEditor::buildSearchRow(int half, const QString& nameLabel, const QString& resultsLabel)
{
    QGroupBox* frame = halfFrame(half);
    const struct {
        ControlArray<ChoiceBox>& array;
        QString label;
        QRect place;
        QString widths;
        int columns;
        int bound;
    } combos[] = {
        {cbxName, nameLabel, QRect(120, 600, 4695, 315), spec_.nameComboWidth, 1, 1},
        {cbxKepzesSzint, QStringLiteral("Képzés szintje : "), QRect(4920, 600, 1695, 315), QStringLiteral("200 pt;0 pt;0 pt"), 3, 2},
        {cbxKepzesIdo, QStringLiteral("Képzés ideje : "), QRect(kDurationLeft, 600, kDurationWidth, 315), QStringLiteral("60 pt;0 pt"), 2, 2},
    };
    for (const auto& combo : combos) {
        // Each label sits 240 twips above its combo and is 75 twips shorter; the name label, for
        // example, becomes (120, 360, 4695, 240).
        addLabel(frame, combo.label, combo.place.translated(0, -240).adjusted(0, 0, 0, -75));
        auto* box = new ChoiceBox(ChoiceBox::Kind::DropDownList, frame);
        combo.array.adopt(half, box);
        setTwipsGeometry(box, combo.place);
        box->setColumnWidths(combo.widths, combo.columns);
        box->setTextColumn(1);
        box->setBoundColumn(combo.bound);
        // Any committed combo marks the editor modified and reruns this half's search with the new
        // filters.
        wireCommitCombo(box, [this, half] {
            markModified();
            LoadQuery(half);
        });
    }
    addLabel(frame, resultsLabel, QRect(120, 1080, 6000, 225));
    ResultGrid* grid = new ResultGrid(frame);
    fxgResults.adopt(half, grid);
    setTwipsGeometry(grid, QRect(kGridLeft, 1320, kGridWidth, 1260));
    connect(grid, &ResultGrid::DblClick, this, [this, half] { resultDblClick(half); });
    // Scrolls the whole editor so that a focused grid is in view.
    connect(grid, &ResultGrid::gotFocus, this, [this] { ScrollControlIntoView(this); });
    setOwnEnter(grid, [this, half] { resultEnter(half); });
}

void PairEditor::buildKindOptions(int half, const QString& caption, const QRect& place,
                                  const QString& first, const QString& second)
{
    auto* frame = new QGroupBox(caption, halfFrame(half));
    frameKind.adopt(half, frame);
    setTwipsGeometry(frame, place);
    for (int k : {0, 1}) {
        // Half 0 owns options 0 and 1 and half 1 owns 2 and 3; optKindClick and chkSameDataClick
        // find the half-1 twin by adding 2.
        const int index = 2 * half + k;
        QRadioButton* option = optKind.add(index, frame);
        option->setText(k == 0 ? first : second);
        setTwipsGeometry(option, QRect(120, k == 0 ? 240 : 600, place.width() - 240, 255));
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                optKindClick(index);
        });
        markKeysAsChange(option);
    }
}

void PairEditor::buildTeacherMarks(int half, const QRect& place)
{
    QGroupBox* frame = frameTanariSzak.add(half, halfFrame(half));
    frame->setTitle(QStringLiteral("Tanári szak"));
    setTwipsGeometry(frame, place);
    for (int k : {0, 1}) {
        // Same 2*half+k numbering as the kind options; chkTanariSzakClick pairs 0 with 1 and 2
        // with 3.
        const int index = 2 * half + k;
        QCheckBox* mark = chkTanariSzak.add(index, frame);
        mark->setText(k == 0 ? QStringLiteral("Tanári szak") : QStringLiteral("Nemzetiségi tanári szak"));
        setTwipsGeometry(mark, QRect(120, k == 0 ? 240 : 600, place.width() - 240, 255));
        connect(mark, &QCheckBox::toggled, this, [this, index] { chkTanariSzakClick(index); });
        markKeysAsChange(mark);
    }
}

// Cell types, the single row, the first option of each half, no marks, and
// the result lists' first layout.
void PairEditor::loadStep()
{
    QList<QWidget*> boxes;
    // Boxes 0 to boxesPerHalf-1 belong to half 0 and the rest to half 1.
    for (int i = 0; i < 2 * spec_.boxesPerHalf; ++i)
        boxes << tbxAdatok(i);
    ApplyCellTypesToRowEditor(objectName(), QStringLiteral("tip_GumiMezok"), boxes);
    optSorpar(0)->setChecked(true);
    // Majors start on the first option of each half and other kinds start on the second; +2
    // selects the same option in half 1.
    const int firstOption = spec_.kind == CodeKind::Majors ? 0 : 1;
    optKind(firstOption)->setChecked(true);
    optKind(firstOption + 2)->setChecked(true);
    // Disarmed so that chkTanariSzakClick skips its partner and copy logic while marks are reset.
    CheckClickArmed = false;
    for (int i = 0; i < 4; ++i)
        chkTanariSzak(i)->setChecked(false);
    CheckClickArmed = true;
    for (int half : {0, 1}) {
        ResultGrid* grid = fxgResults(half);
        grid->setResults({}, {});
        // Column 0 gets 6720-120 = 6600 twips, column 1 gets 1455/3 = 485, and column 2 gets the
        // remaining 8055-6600-485 = 970.
        grid->setColWidthTwips(0, kDurationLeft - kGridLeft);
        grid->setColWidthTwips(1, kDurationWidth / 3);
        grid->setColWidthTwips(2, kGridWidth - grid->colWidthTwips(0) - grid->colWidthTwips(1));
        grid->setVerticalBar(false);
    }
}

void PairEditor::LoadComboBoxes()
{
    // Commits stay off while lists are rebuilt and reset, so the two searches run only once, at
    // the end.
    ComboCommitted = false;
    const std::vector<CodeListEntry> levels = TrainingLevels(spec_.kind);
    const std::vector<int> durations = TrainingDurations(spec_.kind);
    const std::vector<QString> names = CodeNames(spec_.kind);
    for (int half : {0, 1}) {
        // An empty code list leaves that combo's current entries in place.
        if (!levels.empty()) {
            ChoiceBox* box = cbxKepzesSzint(half);
            box->clearEntries();
            box->addEntry(kAny);
            // The kAny row carries an empty letter and code 0.
            box->setColumn(1, 0, QString());
            box->setColumn(2, 0, 0);
            for (const CodeListEntry& level : levels) {
                box->addEntry(level.name);
                // Column 1 holds the lowercase first letter of the level name, which levelCode
                // compares with resultLevel; column 2 holds the level code.
                box->setColumn(1, box->count() - 1, level.name.left(1).toLower());
                box->setColumn(2, box->count() - 1, level.code);
            }
        }
        if (!durations.empty()) {
            ChoiceBox* box = cbxKepzesIdo(half);
            box->clearEntries();
            box->addEntry(kAny);
            // For the kAny row, the duration value comes from spec_.anyDuration.
            box->setColumn(1, 0, spec_.anyDuration);
            for (int years : durations) {
                box->addEntry(QString::number(years) + QStringLiteral(" év"));
                box->setColumn(1, box->count() - 1, years);
            }
        }
        if (!names.empty()) {
            ChoiceBox* box = cbxName(half);
            box->clearEntries();
            box->addEntry(kAny);
            for (const QString& name : names)
                box->addEntry(name);
        }
    }
    loadOwnLists();
    // All combos go back to kAny before selectOwnDefaults, so those defaults take effect last.
    for (int half : {0, 1})
        for (ChoiceBox* box : {cbxName(half), cbxKepzesSzint(half), cbxKepzesIdo(half)})
            box->setListIndex(0);
    selectOwnDefaults();
    ComboCommitted = true;
    LoadQuery(0);
    LoadQuery(1);
}

void PairEditor::LoadQuery(int half)
{
    // A combo still on kAny adds no filter. The name filter is column 0's text, and level and
    // duration use the combo's bound value.
    CodeFilters filters;
    if (cbxName(half)->listIndex() > 0)
        filters.name = cbxName(half)->column(0).toString();
    if (cbxKepzesSzint(half)->listIndex() > 0)
        filters.level = cbxKepzesSzint(half)->value().toString();
    if (cbxKepzesIdo(half)->listIndex() > 0)
        filters.duration = cbxKepzesIdo(half)->value().toInt();
    // Kept per half for resultLevel, FindSelectedCodeId and ValidateFormData.
    results_[std::size_t(half)] = SearchCodeTable(spec_.kind, filters);
    std::vector<QStringList> rows;
    for (const CodeTriple& triple : results_[std::size_t(half)])
        rows.push_back({triple.name, triple.level, triple.duration.toString()});
    ResultGrid* grid = fxgResults(half);
    grid->setResults({codeKindInfo(spec_.kind).nameHeading, QStringLiteral("Szint"), QStringLiteral("Idő")}, rows);
    afterSearch(half);
    layoutResultColumns(half);
    // Rows counts the header, so this selects rows only when at least one result exists.
    if (grid->Rows() > 1) {
        grid->SelectResultsRow(0);
        grid->SelectResultsRow(1);
    }
    if (isVisible() && grid->isEnabled()) {
        if (modified())
            cmdbutton(0)->setFocus(Qt::OtherFocusReason);
        grid->setFocus(Qt::OtherFocusReason);
    }
}

// More than four results need the scroll bar, which takes its width from the last column.
void PairEditor::layoutResultColumns(int half)
{
    ResultGrid* grid = fxgResults(half);
    // The header plus more than four results needs the bar. With five results Rows is 6, and
    // column 2 becomes 8055-6600-485-230-80 = 660 instead of 890.
    const bool bar = grid->Rows() > 1 + 4;
    grid->setColWidthTwips(2, kGridWidth - grid->colWidthTwips(0) - grid->colWidthTwips(1) - (bar ? kGridBar : 0)
                                  - kGridMargin);
    grid->setVerticalBar(bar);
}

void PairEditor::resultDblClick(int half)
{
    ResultGrid* grid = fxgResults(half);
    // A grid with only its header has nothing to copy.
    if (grid->Rows() <= 1)
        return;
    // A current row on the header (0) is treated as the first result.
    const int row = std::max(grid->Row(), 1);
    // Commits are off while the three cells are matched exactly, so the search runs once
    // afterwards; a cell with no matching entry leaves its combo at index -1.
    ComboCommitted = false;
    selectExact(cbxName(half), 0, grid->TextMatrix(row, 0));
    selectExact(cbxKepzesSzint(half), 1, grid->TextMatrix(row, 1));
    selectExact(cbxKepzesIdo(half), 1, grid->TextMatrix(row, 2));
    ComboCommitted = true;
    LoadQuery(half);
    markModified();
}

void PairEditor::selectExact(ChoiceBox* box, int keyColumn, const QVariant& value)
{
    const QVariant found = LookupListColumnExact(box, keyColumn, value, -1);
    // A value not found leaves the box with no selection.
    box->setListIndex(found.isValid() ? found.toInt() : -1);
}

QString PairEditor::resultLevel(int half) const
{
    const auto& results = results_[std::size_t(half)];
    // Gives a level only when the search left exactly one result; otherwise an empty QString.
    return results.size() == 1 ? results.front().level.toLower() : QString();
}

int32_t PairEditor::FindSelectedCodeId(int half)
{
    const auto& results = results_[std::size_t(half)];
    if (results.empty())
        return 0;
    // Looks up only the first result. Several matches show a warning but still return
    // found.sorszam, and no match returns 0.
    const CodeRowsFound found = FindCodeRows(spec_.kind, results.front());
    if (found.count > 1)
        MsgBox(codeKindInfo(spec_.kind).severalFound);
    else if (found.count == 0)
        MsgBox(codeKindInfo(spec_.kind).noneFound);
    return found.count > 0 ? found.sorszam : 0;
}

bool PairEditor::ValidateFormData(int half)
{
    // Cleared first so that a failed check leaves 0, and storeAndClose then looks the id up again.
    foundIds_[std::size_t(half)] = 0;
    if (results_[std::size_t(half)].size() != 1) {
        MsgBox(codeKindInfo(spec_.kind).notExactlyOne, MsgButtons::Ok, MsgIcon::Warning);
        focusIfEnabled(fxgResults(half));
        return false;
    }
    const int32_t id = FindSelectedCodeId(half);
    if (id <= 0) {
        focusIfEnabled(fxgResults(half));
        return false;
    }
    foundIds_[std::size_t(half)] = id;
    // The half's boxes start at boxesPerHalf*half; with 6 boxes per half, half 1 checks boxes 6 to
    // 11.
    return ValidContents(spec_.boxesPerHalf * half);
}

// Boxes that cannot be edited (greyed by a rule, or copies of half 0) are not tested.
bool PairEditor::ValidContents(int base)
{
    // Each entry pairs a box offset within the half with its message. The first box that fails its
    // cell rule or the whole-number test shows its message and takes focus.
    for (const auto& [k, message] : spec_.boxChecks) {
        QLineEdit* box = tbxAdatok(base + k);
        if (!box->isEnabled())
            continue;
        if (ValidateCellText(box) && fitsWholeNumber(box->text().trimmed()))
            continue;
        MsgBox(message, MsgButtons::Ok, MsgIcon::Warning);
        focusIfEnabled(box);
        return false;
    }
    return true;
}

// Half 1 is checked only in pair mode, and never after half 0 fails.
bool PairEditor::validateForSave() { return ValidateFormData(0) && (!optSorpar(1)->isChecked() || ValidateFormData(1)); }

bool PairEditor::isDerived(int index) const
{
    // Works on the offset inside the half; with 6 boxes per half, index 8 is offset 2.
    const int k = index % spec_.boxesPerHalf;
    return std::find(spec_.derivedBoxes.begin(), spec_.derivedBoxes.end(), k) != spec_.derivedBoxes.end();
}

QVariant PairEditor::levelCode(int half)
{
    // Finds the row whose column 1 equals the lowercase result level and returns its column 2 as
    // an int, or a null QVariant when there is no match.
    const QVariant code = LookupListColumnExact(cbxKepzesSzint(half), 1, resultLevel(half), 2);
    return code.isValid() ? QVariant(code.toInt()) : QVariant();
}

QString PairEditor::teacherMark(int half) const
{
    // The first mark wins: "t" for it, "n" for the second one, "-" for neither.
    if (chkTanariSzak(2 * half)->isChecked())
        return QStringLiteral("t");
    return chkTanariSzak(2 * half + 1)->isChecked() ? QStringLiteral("n") : QStringLiteral("-");
}

QVariantList PairEditor::boxValues(int half) const
{
    QVariantList values;
    for (int k = 0; k < spec_.boxesPerHalf; ++k)
        values << tbxAdatok(spec_.boxesPerHalf * half + k)->text().trimmed().toInt();
    return values;
}

// The id is the first ';'-separated field of Tag; text that is not a number gives 0.
int32_t PairEditor::sheetId() const { return Tag().section(QLatin1Char(';'), 0, 0).toInt(); }

bool PairEditor::InsertRow() { return storeAndClose(true); }

bool PairEditor::ModifyRow() { return storeAndClose(false); }

// Writes the halves in use; a failure keeps the editor open with its values.
bool PairEditor::storeAndClose(bool insert)
{
    // Blank boxes become "0" before storing, and they keep that text even if the save fails.
    for (int i = 0; i < 2 * spec_.boxesPerHalf; ++i)
        if (tbxAdatok(i)->text().trimmed().isEmpty())
            tbxAdatok(i)->setText(QStringLiteral("0"));
    std::vector<QVariantList> halves;
    for (int half : {0, 1}) {
        if (!halfUsed(half))
            continue;
        // Reuses the id found during validation and looks it up again only when none was kept.
        int32_t id = foundIds_[std::size_t(half)];
        if (id <= 0)
            id = FindSelectedCodeId(half);
        halves.push_back(halfValues(half, id));
    }
    // When opened from a list window, that window's table definition sets the fixed rows;
    // otherwise the editor's own definition does, or 0.
    auto* list = frmParent() ? dynamic_cast<ListWindowBase*>(frmParent()->parentWindow()) : nullptr;
    const FormDef* def = list ? list->tableDefinition() : tableDefinition();
    const int fixedRows = def ? def->FixedRows : 0;
    {
        // The pair, the totals it changes and what a save leaves behind land
        // together or not at all.
        Transaction transaction;
        // An insert places the pair using the row count and fixed rows; a modify rewrites it at
        // the current row.
        const bool stored = insert ? InsertPairRecords(spec_.table, sheetId(), FlexGrid_RowCount, fixedRows, halves)
                                   : ModifyPairRecords(spec_.table, sheetId(), FlexGrid_Row, halves);
        // Any step returning false leaves the block before commit.
        if (!stored || !RecalcListTotals(spec_.table.table, sheetId()) || !ClearCheckedFlag(objectName(), Tag())
            || !RecordSaveStamp() || !transaction.commit())
            return false;
    }
    // The list row to show after refresh; inserting with FlexGrid_RowCount 10 refreshes row 9.
    const int row = (insert ? FlexGrid_RowCount : FlexGrid_Row) - 1;
    if (list) {
        list->restoreAndFocus();
        list->RefreshForm(row);
    }
    cmdbutton(0)->setEnabled(false);
    RequestRegisterReload();
    closeWindow();
    return true;
}

void PairEditor::LoadContents()
{
    // Both row options are cleared through setChecked, which can uncheck auto-exclusive buttons.
    for (QRadioButton* option : {optSorpar(0), optSorpar(1)})
        setChecked(option, false);
    const QString nameColumn = codeKindInfo(spec_.kind).nameColumn;
    for (int half : {0, 1}) {
        // Half 0 reads the record at FlexGrid_Row and half 1 the one after it.
        Recordset record = LoadPairRecord(spec_.table, nameColumn, sheetId(), FlexGrid_Row + half, FlexGrid_Row);
        const int count = record.isOpen() ? record.recordCount() : 0;
        // Half 0 needs exactly one record; otherwise a message is shown and loading goes on with
        // half 1.
        if (half == 0 && count != 1) {
            MsgBox(count == 0 ? QStringLiteral("Nem találtam meg a betöltésnél a rekordot !")
                              : QStringLiteral("Több rekordot találtam meg a betöltésnél !"));
            continue;
        }
        // No second record puts the editor in single-row mode with pair mode locked, and stops
        // loading.
        if (half == 1 && count == 0) {
            optSorpar(0)->setChecked(true);
            optSorpar(1)->setEnabled(false);
            break;
        }
        ComboCommitted = false;
        // The stored level is matched against the code column, the duration against its value
        // column and the name against column 0, with commits off.
        selectExact(cbxKepzesSzint(half), 2, storedLevel(record));
        selectExact(cbxKepzesIdo(half), 1, record.value(QStringLiteral("Ido")));
        selectExact(cbxName(half), 0, record.value(QStringLiteral("Nev")));
        ComboCommitted = true;
        markModified();
        LoadQuery(half);
        fillOwnControls(half, record);
        for (int k = 0; k < spec_.boxesPerHalf; ++k)
            tbxAdatok(spec_.boxesPerHalf * half + k)
                ->setText(record.value(QStringLiteral("o%1").arg(spec_.firstBoxColumn + k, 2, 10, QLatin1Char('0'))).toString());
        // A second record puts the editor in pair mode with single-row mode locked.
        if (half == 1) {
            optSorpar(1)->setChecked(true);
            optSorpar(0)->setEnabled(false);
        }
    }
    // The save button is left disabled right after loading.
    cmdbutton(0)->setEnabled(false);
}

void PairEditor::setChecked(QAbstractButton* button, bool checked)
{
    // setChecked(false) is ignored on a checked auto-exclusive button, so exclusivity is turned
    // off around the change and then restored.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void PairEditor::boxChanged(int index)
{
    // Totals are recomputed on every box change.
    ComputeTotals();
    // While chkSameData is on, a half-0 box is copied to its half-1 twin; with 6 boxes per half,
    // box 2 goes to box 8.
    if (index < spec_.boxesPerHalf && chkSameData->isChecked())
        tbxAdatok(index + spec_.boxesPerHalf)->setText(tbxAdatok(index)->text());
}

// Half 1 is off for a single row and keeps its values.
void PairEditor::optSorparClick(int index)
{
    markModifiedWhileVisible();
    const bool pair = index == 1;
    // Single-row mode cannot keep mirroring, so the same-data mark is cleared and locked.
    if (!pair && chkSameData->isChecked())
        chkSameData->setChecked(false);
    chkSameData->setEnabled(pair);
    QList<QWidget*> switched{halfFrame(1),    cbxName(1),        cbxKepzesSzint(1), cbxKepzesIdo(1),   fxgResults(1),
                             frameKind(1),    frameTanariSzak(1), optKind(2),        optKind(3),        chkTanariSzak(2),
                             chkTanariSzak(3)};
    switched << ownHalfOneControls();
    for (QWidget* control : switched)
        control->setEnabled(pair);
    if (pair) {
        // Enabling half 1 enables both of its marks. Toggling a checked mark off and on again
        // reruns chkTanariSzakClick, which disables its partner again.
        for (int i : {2, 3}) {
            if (chkTanariSzak(i)->isChecked()) {
                chkTanariSzak(i)->setChecked(false);
                chkTanariSzak(i)->setChecked(true);
            }
        }
        // Half-1 boxes become editable unless they are derived or are mirroring half 0.
        if (!chkSameData->isChecked())
            for (int i = spec_.boxesPerHalf; i < 2 * spec_.boxesPerHalf; ++i)
                tbxAdatok(i)->setEnabled(!isDerived(i));
        afterSearch(1);
    }
    // The caption of button 0 picks the title text; any caption other than the two shown leaves
    // felirat(1) as it was.
    const QString caption = cmdbutton(0) ? cmdbutton(0)->text() : QStringLiteral("Felvitel");
    if (caption == QLatin1String("Felvitel"))
        felirat(1)->setText(pair ? QStringLiteral("Sorpár felvitel") : QStringLiteral("Sor felvitel"));
    else if (caption == QStringLiteral("Módosítás"))
        felirat(1)->setText(pair ? QStringLiteral("Sorpár módosítás") : QStringLiteral("Sor módosítás"));
    // The window title combines six characters of objectName, starting at index 2, with the
    // current title.
    setWindowTitle(objectName().mid(2, 6) + QStringLiteral(" - ") + felirat(1)->text());
}

void PairEditor::chkSameDataClick()
{
    markModified();
    const int n = spec_.boxesPerHalf;
    // Mirroring copies every half-0 box into half 1 and locks the copies.
    if (chkSameData->isChecked()) {
        for (int k = 0; k < n; ++k) {
            tbxAdatok(k + n)->setText(tbxAdatok(k)->text());
            tbxAdatok(k + n)->setEnabled(false);
        }
        // Half 1 takes option 2 when option 0 is on, and otherwise sets option 3 to option 1's
        // state.
        if (optKind(0)->isChecked())
            optKind(2)->setChecked(true);
        else
            optKind(3)->setChecked(optKind(1)->isChecked());
        // Marks are copied while disarmed, so no partner logic runs; the mirrored options and
        // marks are then locked.
        CheckClickArmed = false;
        chkTanariSzak(2)->setChecked(chkTanariSzak(0)->isChecked());
        chkTanariSzak(3)->setChecked(chkTanariSzak(1)->isChecked());
        CheckClickArmed = true;
        mirrorOwnCombos(true);
        for (QWidget* control : {static_cast<QWidget*>(optKind(2)), static_cast<QWidget*>(optKind(3)),
                                 static_cast<QWidget*>(chkTanariSzak(2)), static_cast<QWidget*>(chkTanariSzak(3))})
            control->setEnabled(false);
        return;
    }
    // Outside pair mode half 1 stays disabled, so there is nothing to unlock.
    if (!optSorpar(1)->isChecked())
        return;
    for (int i = n; i < 2 * n; ++i)
        tbxAdatok(i)->setEnabled(!isDerived(i));
    for (QWidget* control : {static_cast<QWidget*>(optKind(2)), static_cast<QWidget*>(optKind(3)),
                             static_cast<QWidget*>(chkTanariSzak(2)), static_cast<QWidget*>(chkTanariSzak(3))})
        control->setEnabled(true);
    // Half-1 marks are cleared while disarmed and then set again while armed, so
    // chkTanariSzakClick applies its partner locking to the copied state.
    CheckClickArmed = false;
    chkTanariSzak(2)->setChecked(false);
    chkTanariSzak(3)->setChecked(false);
    CheckClickArmed = true;
    chkTanariSzak(2)->setChecked(chkTanariSzak(0)->isChecked());
    chkTanariSzak(3)->setChecked(chkTanariSzak(1)->isChecked());
    mirrorOwnCombos(false);
    afterSearch(1);
}

void PairEditor::optKindClick(int index)
{
    markModifiedWhileVisible();
    // While mirroring, a half-0 option also selects its half-1 twin.
    if (index < 2 && chkSameData->isChecked())
        optKind(index + 2)->setChecked(true);
}

// The two marks of a row exclude each other.
void PairEditor::chkTanariSzakClick(int index)
{
    markModifiedWhileVisible();
    // Disarmed calls still mark the editor modified but skip the partner logic.
    if (!CheckClickArmed)
        return;
    // Disarmed while it changes the partner and twin marks, so their toggles do not rerun this
    // logic.
    CheckClickArmed = false;
    // Mark 0 pairs with 1 and mark 2 with 3; checking one clears and locks the other, and
    // unchecking unlocks it.
    QCheckBox* partner = chkTanariSzak(index % 2 == 0 ? index + 1 : index - 1);
    if (chkTanariSzak(index)->isChecked()) {
        partner->setChecked(false);
        partner->setEnabled(false);
    } else {
        partner->setEnabled(true);
    }
    // While mirroring, half 1's marks follow half 0's after every change.
    if (chkSameData->isChecked()) {
        chkTanariSzak(2)->setChecked(chkTanariSzak(0)->isChecked());
        chkTanariSzak(3)->setChecked(chkTanariSzak(1)->isChecked());
    }
    CheckClickArmed = true;
}
