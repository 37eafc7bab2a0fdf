/*
 * Builds and drives one sheet window of any of the five kinds, taking names, buttons and per-kind
 * behaviour from sheetKindInfo. The constructor builds the layout and wires the command, upkeep
 * and address buttons to cmdButton_Click or to the hooks. It also installs the window as event
 * filter on its focusable controls. eventFilter sends each key first through previewKey, then
 * events of the four framed header text arrays through headerBoxEvent, and only then to the base
 * class. Edits call markChanged, which enables save and disables print.
 */
#include "sheets/sheet_window.h"

#include "checking/cell_type_widgets.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "core/unit_id.h"
#include "engine/cell_navigation.h"
#include "engine/cell_status.h"
#include "engine/close_prompts.h"
#include "engine/focus_steps.h"
#include "platform/colors.h"
#include "platform/line_entry.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "engine/choice_box.h"
#include "sheets/sheet_layout.h"

#include <QKeyEvent>
#include <QPointer>


SheetWindowHooks& sheetWindowHooks()
{
    // One hooks object serves all windows and is made on the first call; other subsystems fill in
    // its functions.
    static SheetWindowHooks hooks;
    return hooks;
}

SheetWindow* createSheetWindow(const QString& sheetTable)
{
    // Null when the table is not a sheet table, so the caller must check.
    const std::optional<SheetKind> kind = sheetKindOf(sheetTable);
    return kind ? new SheetWindow(*kind) : nullptr;
}

SheetWindow::SheetWindow(SheetKind kind, QWidget* parent) : SheetWindowBase(sheetKindInfo(kind).windowName, parent), kind_(kind)
{
    setSizableBorder(true);
    BuildSheetWindow(*this);
    // The index is captured by value, so each button reports its own slot.
    for (const auto& [index, button] : cmdbutton.elements())
        connect(button, &QPushButton::clicked, this, [this, i = index] { cmdButton_Click(i); });
    for (auto* upkeep : {&cmdKarCombo, &cmdKepCombo})
        for (const auto& [index, button] : upkeep->elements())
            connect(button, &QPushButton::clicked, this, [this, i = index] {
                if (sheetWindowHooks().unitUpkeep)
                    sheetWindowHooks().unitUpkeep(*this, i);
            });
    if (cmdLoadAddress)
        connect(cmdLoadAddress, &QPushButton::clicked, this, [this] {
            if (sheetWindowHooks().loadAddress)
                sheetWindowHooks().loadAddress(*this);
        });
    // Key preview: the window sees every key before the control. A choice
    // box's own parts are left to the box.
    for (QWidget* child : findChildren<QWidget*>()) {
        bool insideChoice = false;
        // Walks up to the window. Any ChoiceBox ancestor marks the child as part of a choice box,
        // whose inner parts handle their own keys.
        for (QWidget* up = child->parentWidget(); up && up != this; up = up->parentWidget())
            insideChoice = insideChoice || qobject_cast<ChoiceBox*>(up);
        // Controls that take no focus get no keys, so they are not filtered.
        if (child->focusPolicy() != Qt::NoFocus && !insideChoice)
            child->installEventFilter(this);
        // A paste or a drop changes a box without a key the window sees.
        if (auto* box = qobject_cast<QLineEdit*>(child); box && !insideChoice && hasFrameHandlers(box))
            connect(box, &QLineEdit::textEdited, this, &SheetWindow::markChanged);
    }
    if (kapcs_id) {
        // Mouse tracking lets MouseMove arrive without a pressed button, so eventFilter can
        // recolour the parent-number label as the pointer enters or leaves it.
        for (QWidget* surface : QList<QWidget*>{this, pbxTitleFront, pbxMainFront, kapcs_id}) {
            surface->setMouseTracking(true);
            surface->installEventFilter(this);
        }
        for (const auto& [index, label] : felirat.elements()) {
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
    }
}

QLineEdit* SheetWindow::tbx(const QString& group, int index) const
{
    const auto it = textBoxes_.find(group);
    // Null for an unknown group; the index is looked up within the group's array.
    return it == textBoxes_.end() ? nullptr : it->second.at(index);
}

ChoiceBox* SheetWindow::cbx(const QString& group, int index) const
{
    const auto it = choiceBoxes_.find(group);
    return it == choiceBoxes_.end() ? nullptr : it->second.at(index);
}

QWidget* SheetWindow::control(const QString& name) const
{
    // "tbx_a03g02(4)" gives group "a03g02", since mid(4) drops the prefix, and index 4. Other
    // names are searched among the children by their full name.
    const ControlName parsed = parseControlName(name);
    if (parsed.name.startsWith(QLatin1String("tbx_")))
        return tbx(parsed.name.mid(4), parsed.index);
    if (parsed.name.startsWith(QLatin1String("cbx_")))
        return cbx(parsed.name.mid(4), parsed.index);
    return findChild<QWidget*>(name);
}

QPushButton* SheetWindow::tableButton(const QString& table) const
{
    return findChild<QPushButton*>(tableButtonName(info(), table));
}

QLineEdit* SheetWindow::addTextBox(const QString& group, int index, QWidget* frame)
{
    // The first box of a group creates its array, named "tbx_" plus the group; later boxes join
    // that array.
    auto& array = textBoxes_.try_emplace(group, QStringLiteral("tbx_") + group).first->second;
    QLineEdit* box = array.add(index, frame);
    keepOneLine(box);
    return box;
}

ChoiceBox* SheetWindow::addChoiceBox(const QString& group, int index, bool editable, QWidget* frame)
{
    auto& array = choiceBoxes_.try_emplace(group, QStringLiteral("cbx_") + group).first->second;
    // An editable box accepts typed text; a drop-down list box only offers its list.
    auto* box = new ChoiceBox(editable ? ChoiceBox::Kind::Editable : ChoiceBox::Kind::DropDownList, frame);
    array.adopt(index, box);
    wireChoiceBox(box);
    return box;
}

void SheetWindow::addTableButton(const QString& table, const QString& caption, QWidget* page)
{
    auto* button = new QPushButton(table, page);
    button->setObjectName(tableButtonName(info(), table));
    auto* label = new QLabel(caption, page);
    label->setObjectName(QStringLiteral("lab_") + button->objectName());
    // The table is captured by value; its window name is "f_" plus the table, as in "f_a03t15".
    connect(button, &QPushButton::clicked, this, [this, table] { LoadTableForm(QStringLiteral("f_") + table); });
}

// The header's controls as they stand on the sheet, then the command buttons,
// then the table buttons: Enter from the last header field reaches "Mentés".
void SheetWindow::arrangeTabOrder(const QList<QWidget*>& header)
{
    QList<QWidget*> order = header;
    for (const auto& [index, button] : cmdbutton.elements())
        order << button;
    for (const QString& table : info().tables)
        order << tableButton(table);
    // Chains neighbours pairwise: for A, B, C it sets A→B, then B→C.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void SheetWindow::markChanged()
{
    // Button 0 is "Mentés" and button 2 is print; a kind that is not editable leaves both as they
    // are.
    if (QPushButton* save = cmdbutton(0); save && info().editable)
        save->setEnabled(true);
    if (QPushButton* print = cmdbutton(2); print && info().editable)
        print->setEnabled(false);
}

void SheetWindow::LoadTableForm(const QString& strFormName)
{
    if (sheetWindowHooks().openTable)
        sheetWindowHooks().openTable(*this, strFormName);
}

bool SheetWindow::QueryUnload() { return QueryUnloadSheetForm(*this); }

void SheetWindow::cmdButton_Click(int index)
{
    // The graduates window has no save: its buttons are check, print, close.
    const int command = info().editable ? index : index + 1;
    // In the graduates window, button 0 runs command 1 (check) and button 1 prints. Button 2 falls
    // to default, which closes only when it is the last button.
    switch (command) {
    case 0: {
        if (messages().show({QStringLiteral("Biztos benne, hogy menti az adatlapot ?"), QString(), MsgButtons::YesNo,
                             MsgIcon::Information, 1})
            != MsgResult::Yes)
            return;
        // Declining the question or failing validation returns before the status line changes.
        if (!ValidContents())
            return;
        ShowStatusText(QStringLiteral("Az adatlap mentése folyamatban..."));
        if (!SaveSTAFormData()) {
            ShowStatusText(QString());
            return;
        }
        // The sheet is read back after a successful save; the institution window's id label then
        // shows the institution that is now current.
        LoadSTAFormData();
        if (kind_ == SheetKind::Institution)
            int_id->setText(formatUnitId(CurrentInstitutionID));
        ShowStatusText(QString());
        MsgBox(QStringLiteral("Az adatlap mentése sikerült !"));
        // "Mentés", disabled by the save, passed the focus on to the box the
        // user worked in, whose field the line names once the save has ended.
        showFieldOfControlInWork();
        return;
    }
    case 1:
        if (mainWindowHooks().checkDataSheet)
            mainWindowHooks().checkDataSheet(objectName(), LapID);
        return;
    case 2:
        if (sheetWindowHooks().printDataSheet)
            sheetWindowHooks().printDataSheet(info().printForm, LapID, KapcsID, 1, false);
        return;
    default:
        if (index == cmdbutton.upperBound())
            closeWindow();
    }
}

bool SheetWindow::previewKey(QObject* watched, QKeyEvent* event)
{
    // Escape closes the window from any control, and the key goes no further.
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // In the graduates window Enter moves no focus, but it is still swallowed outside choice
    // boxes.
    if (kind_ != SheetKind::Graduates) {
        // Enter commits in a choice box, so leaving it is never refused.
        if (auto* box = qobject_cast<ChoiceBox*>(watched))
            box->acceptShownEntry();
        if (auto* control = qobject_cast<QWidget*>(watched))
            FocusNextControl(this, control);
    }
    // A choice box goes on with its own Enter step.
    return !qobject_cast<ChoiceBox*>(watched);
}

bool SheetWindow::hasFrameHandlers(const QLineEdit* box) const
{
    const QString array = parseControlName(box->objectName()).name;
    // Only these four text arrays get headerBoxEvent's focus, trim and key handling and the change
    // marking on edits.
    return array == QLatin1String("tbx_a01g02") || array == QLatin1String("tbx_a02g02")
        || array == QLatin1String("tbx_a03g02") || array == QLatin1String("tbx_a03g03");
}

void SheetWindow::headerBoxEvent(QLineEdit* box, QEvent* event, bool& consumed)
{
    const FocusStep step = focusStepOf(box, event);
    // Focus steps for which tidiesValue is false leave the box untouched.
    if (!tidiesValue(step))
        return;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!box->text().isEmpty())
            box->selectAll();
        ShowFieldStatus(this, true);
        if (kind_ != SheetKind::Institution)
            ScrollControlIntoView(this);
        break;
    case QEvent::FocusOut:
        TrimCellText(box);
        // A box that is hiding is trimmed but leaves the status line as it is.
        if (step == FocusStep::Hiding)
            break;
        if (box->hasFocus() || focusWidget() == box)
            ShowFieldStatus(this, false);
        else
            ShowStatusText(QString());
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete marks the change itself, before the character filter sees the key.
        if (key->key() == Qt::Key_Delete) {
            markChanged();
            break;
        }
        int keyAscii = keyAsciiOf(key);
        if (keyAscii == 0)
            break;
        // The filter may zero the key, and then the event is swallowed; Enter (13) passes without
        // marking a change.
        FilterCellKeyPress(box, keyAscii);
        if (keyAscii == 0)
            consumed = true;
        else if (keyAscii != 13)
            markChanged();
        break;
    }
    default: break;
    }
}

bool SheetWindow::settleValue(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control); box && hasFrameHandlers(box))
        TrimCellText(box);
    else if (auto* choice = qobject_cast<ChoiceBox*>(control); choice && isPositionBox(choice) && choice->lineEdit())
        TrimCellText(choice->lineEdit());
    // Never holds the focus back; the value is only trimmed.
    return true;
}

// The header's boxes write their field as the focus enters them; buttons
// and the boxes without handlers write none.
void SheetWindow::showFieldOf(QWidget* control)
{
    auto* box = qobject_cast<QLineEdit*>(control);
    if ((box && hasFrameHandlers(box)) || qobject_cast<ChoiceBox*>(control))
        ShowFieldStatus(this, true);
    else
        ShowStatusText(QString());
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (kapcs_id) {
        // A mouse move on any tracked surface recolours the label: white while over it, the
        // default title colour elsewhere.
        if (event->type() == QEvent::MouseMove)
            setParentLabelHover(watched == kapcs_id);
        if (watched == kapcs_id && event->type() == QEvent::MouseButtonDblClick) {
            openParentSheet();
            return true;
        }
    }
    // Keys sent to the window itself skip the preview; a child's key that previewKey takes goes no
    // further.
    if (event->type() == QEvent::KeyPress && watched != this && previewKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && hasFrameHandlers(box)) {
        bool consumed = false;
        headerBoxEvent(box, event, consumed);
        if (consumed)
            return true;
    }
    return SheetWindowBase::eventFilter(watched, event);
}

void SheetWindow::setParentLabelHover(bool over)
{
    QPalette palette = kapcs_id->palette();
    palette.setColor(QPalette::WindowText, over ? QColor(Qt::white) : colorFromVb(defTitleTextColor));
    kapcs_id->setPalette(palette);
}

void SheetWindow::openParentSheet()
{
    if (!sheetWindowHooks().openSheet)
        return;
    switch (kind_) {
    // Each kind passes the sheet id, the sheet table and that sheet's own parent id; the other
    // kinds open nothing.
    case SheetKind::Site: sheetWindowHooks().openSheet(*this, KapcsID, QStringLiteral("sta2kar"), 1); break;
    case SheetKind::Division: sheetWindowHooks().openSheet(*this, KapcsID, QStringLiteral("sta3kep"), FacultyLapID); break;
    case SheetKind::Graduates: sheetWindowHooks().openSheet(*this, SiteLapID, QStringLiteral("sta3kep"), FacultyLapID); break;
    default: break;
    }
}
