/*
 * The table-driven single-record list editor. The constructor lays out the frames, code combos and
 * boxes that its ListEditorSpec names. The base's load steps then fill the combos, find the record
 * by the parent list's grid row and show it. Committing a combo entry marks the editor modified
 * and moves the focus on, while typing in a box or leaving it recomputes the spec's totals. A save
 * writes the record, the list totals, the checked flag and the save stamp in one transaction, then
 * refreshes the parent list and closes. The table is characters 2 to 7 of the object name, so
 * "f_a03t19_seged" works on a03t19.
 */
#include "editors/list_row_editor.h"

#include "checking/cell_type_widgets.h"
#include "calc/list_totals.h"
#include "core/bookkeeping.h"
#include "core/globals.h"
#include "core/values.h"
#include "editors/derived_boxes.h"
#include "editors/editor_records.h"
#include "engine/table_helper_widgets.h"
#include "platform/database.h"
#include "platform/line_entry.h"
#include "platform/messages.h"
#include "platform/twips_widgets.h"

#include <QLabel>

#include <algorithm>
#include <QTimer>

namespace {

constexpr int kBoxHeight = 285;

// An empty box passes, because count boxes left empty are set to "0" after the checks.
bool isWholeNumber(const QString& text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

QString columnName(int number) { return QLatin1Char('o') + ZeroPad(QString::number(number)); }

} // namespace

// spec_ holds a reference, so the spec must outlive the editor; the file-level constants that the
// editors pass in do.
ListRowEditor::ListRowEditor(const ListEditorSpec& spec) : RowEditorFrame(spec.name), spec_(spec)
{
    designPages(spec.titleWidth, spec.titleHeight, spec.contentHeight);
    felirat(1)->setText(QStringLiteral("Sor felvitel"));
    felirat.add(5, pbxTitleFront)->setText(spec.title);
    felirat(5)->setWordWrap(true);
    setTwipsGeometry(felirat(5), QRect(0, 840, 5025, 450));
    for (const ListFrameDef& def : spec.frames) {
        auto* frame = new QGroupBox(def.caption, pbxMainFront);
        frame->setObjectName(def.name);
        setTwipsGeometry(frame, def.place);
        frames_.push_back(frame);
    }
    for (std::size_t c = 0; c < spec.combos.size(); ++c) {
        const ListComboDef& def = spec.combos[c];
        QGroupBox* container = frame(def.frame);
        // The label ends 60 twips before its combo: a combo at 1800 with labelLeft 120 gets a
        // label 1620 twips wide.
        addLabel(container, def.label, QRect(def.labelLeft, def.place.top(), def.place.left() - def.labelLeft - 60, kBoxHeight));
        auto* box = new ChoiceBox(ChoiceBox::Kind::DropDownList, container);
        box->setObjectName(def.name);
        setTwipsGeometry(box, def.place);
        box->setColumnWidths(def.widths, def.columnCount);
        box->setTextColumn(def.textColumn);
        box->setBoundColumn(def.boundColumn);
        combos_.push_back(box);
        // The index is copied into each lambda, so every combo commits itself rather than the
        // loop's last index.
        const int index = int(c);
        wireCommitCombo(box, [this, index] { commitChoice(index); });
        setOwnEnter(box, [this, index] { enterInCombo(index); });
    }
    for (std::size_t i = 0; i < spec.boxes.size(); ++i) {
        const ListBoxDef& def = spec.boxes[i];
        QGroupBox* container = frame(def.frame);
        QLabel* label =
            addLabel(container, def.label, QRect(def.labelLeft, def.place.top(), def.place.left() - def.labelLeft - 60, kBoxHeight));
        label->setObjectName(QStringLiteral("labAdatok(%1)").arg(i));
        addBox(int(i), container, def.place);
    }
    addSaveAndCancel(spec.buttonTop);
    // Form_Load runs only once every control exists.
    Form_Load();
}

QLabel* ListRowEditor::addLabel(QWidget* container, const QString& text, const QRect& twips)
{
    auto* label = new QLabel(text, container);
    setTwipsGeometry(label, twips);
    return label;
}

// Cell types first; a text box then takes its column's declared length.
void ListRowEditor::loadStep()
{
    QList<QWidget*> boxes;
    for (std::size_t i = 0; i < spec_.boxes.size(); ++i)
        boxes << tbxAdatok(int(i));
    // Cell types go onto the boxes in spec order, before the length limits below.
    ApplyCellTypesToRowEditor(objectName(), QStringLiteral("tip_GumiMezok"), boxes);
    const QString table = objectName().mid(2, 6);
    // Only text boxes get a limit, and only when their column is declared VARCHAR(n).
    for (int i = 0; i < spec_.textBoxes; ++i)
        if (const int length = DeclaredTextLength(table, columnName(spec_.firstBoxColumn + i)); length > 0)
            limitLineLength(tbxAdatok(i), length);
}

void ListRowEditor::showEvent(QShowEvent* event)
{
    RowEditorFrame::showEvent(event);
    // Deferred to the event loop, so the focus is set once the window has finished showing.
    QTimer::singleShot(0, this, [this] { focusIfEnabled(firstControl()); });
}

QWidget* ListRowEditor::firstControl() const
{
    if (!combos_.empty())
        return combos_.front();
    return tbxAdatok(0);
}

void ListRowEditor::LoadComboBoxes()
{
    ComboCommitted = false;
    for (std::size_t c = 0; c < spec_.combos.size(); ++c) {
        const std::vector<QVariantList> rows = ReadCodeList(spec_.combos[c].query);
        // An empty or failed list leaves the combo's earlier entries in place.
        if (rows.empty())
            continue;
        ChoiceBox* box = combo(int(c));
        box->clearEntries();
        box->addEntries(rows);
        // No entry stays selected, so ValidContents refuses a save until one is chosen.
        box->setListIndex(-1);
    }
}

// Stored codes are found again by exact value; a code the list lacks is
// reported and leaves its combo without a choice.
void ListRowEditor::LoadTextBoxes()
{
    auto* list = frmParent() ? dynamic_cast<ListWindowBase*>(frmParent()->parentWindow()) : nullptr;
    // The record is the grid row plus one, so grid row 4 loads s_id 5; without a ListWindowBase
    // parent, the global FlexGrid_Row supplies the row.
    sId_ = (list ? list->gridRow() : FlexGrid_Row) + 1;
    const Recordset record = LoadListRecord(objectName().mid(2, 6), sheetId(), sId_);
    // A missing record, or more than one, stops the load and leaves the boxes as they were.
    if (!record.isOpen() || record.recordCount() != 1) {
        MsgBox(QStringLiteral("Nem találtam meg a betöltésnél a rekordot !"));
        return;
    }
    ComboCommitted = false;
    for (std::size_t c = 0; c < combos_.size(); ++c) {
        const ListComboDef& def = spec_.combos[c];
        // A combo's stored code is the code column written from its key column; a combo without
        // such a column keeps whatever selection it has.
        const auto code = std::find_if(spec_.codeColumns.begin(), spec_.codeColumns.end(), [&](const ListCodeColumnDef& d) {
            return d.combo == int(c) && d.listColumn == def.keyColumn;
        });
        if (code == spec_.codeColumns.end())
            continue;
        // In the doctoral editor the discipline combo's keyColumn 2 is Azonosito, and o01 is
        // written from list column 2, so the value stored in o01 is looked up in Azonosito.
        const QVariant found = LookupListColumnExact(combo(int(c)), def.keyColumn, record.value(code->column), -1);
        combo(int(c))->setListIndex(found.isValid() ? found.toInt() : -1);
    }
    for (std::size_t i = 0; i < spec_.boxes.size(); ++i)
        tbxAdatok(int(i))->setText(record.value(columnName(spec_.firstBoxColumn + int(i))).toString());
    // Runs after the boxes are filled, so an override may overwrite loaded text, as the language
    // editor does.
    for (std::size_t c = 0; c < combos_.size(); ++c)
        choiceShown(int(c));
    // A freshly loaded record has nothing to save yet.
    cmdbutton(0)->setEnabled(false);
}

void ListRowEditor::commitStep(int comboIndex)
{
    choiceShown(comboIndex);
    // A hidden window gets no focus moves.
    if (!isVisible())
        return;
    if (comboIndex + 1 < int(combos_.size()))
        focusIfEnabled(combo(comboIndex + 1));
    else
        focusIfEnabled(tbxAdatok(0));
}

// A committed choice counts only with an entry selected.
void ListRowEditor::commitChoice(int comboIndex)
{
    // A commit without a selected entry neither marks the editor modified nor moves the focus.
    if (combo(comboIndex)->listIndex() < 0)
        return;
    markModified();
    commitStep(comboIndex);
}

// Enter commits the combo's entry at once.
void ListRowEditor::enterInCombo(int comboIndex)
{
    // The shown entry is taken as the choice and the caret set to the start before the commit rule
    // applies.
    combo(comboIndex)->acceptShownEntry();
    combo(comboIndex)->setSelStart(0);
    commitChoice(comboIndex);
}

void ListRowEditor::boxKeyAccepted(int index)
{
    (void)index;
    // Every accepted key recomputes all the totals, not only those that read this box.
    ComputeTotals();
}

void ListRowEditor::boxLeft(int index)
{
    (void)index;
    ComputeTotals();
}

void ListRowEditor::ComputeTotals()
{
    // Totals run in spec order and each reads the boxes as they stand, so a later total may use an
    // earlier one: in the doctoral editor box 3 = 10 + 8 + 7 = 25, then box 6 = 25 − 4 − 2 = 19.
    for (const ListTotalDef& total : spec_.totals) {
        double sum = 0;
        for (int i : total.plus)
            sum += LeadingNumber(tbxAdatok(i)->text());
        for (int i : total.minus)
            sum -= LeadingNumber(tbxAdatok(i)->text());
        tbxAdatok(total.target)->setText(PlainNumber(sum));
    }
}

bool ListRowEditor::ValidContents()
{
    // The first combo without a choice shows its message, takes the focus and ends the check.
    for (std::size_t c = 0; c < combos_.size(); ++c) {
        if (combo(int(c))->listIndex() >= 0)
            continue;
        MsgBox(spec_.combos[c].message);
        focusIfEnabled(combo(int(c)));
        return false;
    }
    bool valid = true;
    // The loop stops at the first failing box, so only one message shows.
    for (std::size_t i = 0; i < spec_.boxes.size() && valid; ++i) {
        const int index = int(i);
        QLineEdit* box = tbxAdatok(index);
        // A box without a message is computed and goes unchecked; checkSkipped lets an editor pass
        // over its greyed boxes.
        if (spec_.boxes[i].message.isEmpty() || checkSkipped(index))
            continue;
        // A text box only has to pass ValidateCellText; a count box must also be empty or hold a
        // whole number.
        if (ValidateCellText(box) && (index < spec_.textBoxes || isWholeNumber(box->text().trimmed())))
            continue;
        MsgBox(spec_.boxes[i].message, MsgButtons::Ok, MsgIcon::Warning);
        focusIfEnabled(box);
        valid = false;
    }
    // Empty count boxes become "0" after a check that passed, or after a failed one when the spec
    // asks for it; text boxes are never filled.
    if (valid || spec_.zeroFillAfterFailure)
        for (std::size_t i = std::size_t(spec_.textBoxes); i < spec_.boxes.size(); ++i)
            if (tbxAdatok(int(i))->text().trimmed().isEmpty())
                tbxAdatok(int(i))->setText(QStringLiteral("0"));
    return valid;
}

QStringList ListRowEditor::rowColumns() const
{
    QStringList columns;
    // Code columns come first and the boxes follow, the same order rowValues uses; the two lists
    // must stay aligned.
    for (const ListCodeColumnDef& code : spec_.codeColumns)
        columns << code.column;
    for (std::size_t i = 0; i < spec_.boxes.size(); ++i)
        columns << columnName(spec_.firstBoxColumn + int(i));
    return columns;
}

QVariantList ListRowEditor::rowValues() const
{
    QVariantList values;
    for (const ListCodeColumnDef& code : spec_.codeColumns) {
        const QVariant value = combo(code.combo)->column(code.listColumn);
        // A whole code is stored through toInt, so text that is not a number becomes 0; any other
        // code is stored as trimmed text.
        values << (code.whole ? QVariant(value.toInt()) : QVariant(value.toString().trimmed()));
    }
    for (std::size_t i = 0; i < spec_.boxes.size(); ++i) {
        const QString text = tbxAdatok(int(i))->text().trimmed();
        // A count box is stored through toInt, so an empty one gives 0.
        values << (int(i) < spec_.textBoxes ? QVariant(text) : QVariant(text.toInt()));
    }
    return values;
}

// A Tag of "12;…" gives sheet 12; a Tag that does not start with a number gives 0.
int32_t ListRowEditor::sheetId() const { return Tag().section(QLatin1Char(';'), 0, 0).toInt(); }

// Writes the row; a failure keeps the editor open with its values.
bool ListRowEditor::store(bool insert)
{
    auto* list = frmParent() ? dynamic_cast<ListWindowBase*>(frmParent()->parentWindow()) : nullptr;
    const QString table = objectName().mid(2, 6);
    // An insert appends after the list's last row, so with 9 rows the new record gets s_id 10. A
    // modify reuses the s_id found by LoadTextBoxes and refuses 0, meaning no record was loaded.
    const int sId = insert ? (list ? list->gridRowCount() : FlexGrid_RowCount) + 1 : sId_;
    {
        // The row, the totals it changes and what a save leaves behind land
        // together or not at all.
        Transaction transaction;
        const bool stored = insert ? InsertListRecord(table, sheetId(), sId, rowColumns(), rowValues())
                                   : sId > 0 && ModifyListRecord(table, sheetId(), sId, rowColumns(), rowValues());
        // On any failure the function returns with the transaction uncommitted and the editor
        // still open with its values.
        if (!stored || !RecalcListTotals(table, sheetId()) || !ClearCheckedFlag(objectName(), Tag())
            || !RecordSaveStamp() || !transaction.commit())
            return false;
    }
    if (list) {
        list->restoreAndFocus();
        // The list is refreshed at the grid row of the stored record, its s_id minus one.
        list->RefreshForm(sId - 1);
    }
    cmdbutton(0)->setEnabled(false);
    RequestRegisterReload();
    closeWindow();
    return true;
}
