#include "sheets/sheet_window.h"

#include "checking/cell_type_widgets.h"
#include "core/unit_id.h"
#include "engine/cell_navigation.h"
#include "engine/cell_status.h"
#include "engine/choice_box.h"
#include "platform/status.h"
#include "sheets/unit_lock.h"

#include <QLineEdit>

namespace {

QList<int> clearingKeys(bool withBackspace, bool withDelete)
{
    QList<int> keys{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down};
    if (withBackspace)
        keys << Qt::Key_Backspace;
    if (withDelete)
        keys << Qt::Key_Delete;
    return keys;
}

// Shows the chosen unit's id and short code beside its box and the unit's
// head in `head`; gives the unit's id.
int32_t showChosenUnit(SheetWindow& w, const QString& group, QLineEdit* head)
{
    const ChoiceBox* unit = w.cbx(group, 0);
    const int32_t id = int32_t(unit->column(2).toLongLong());
    w.tbx(group, 0)->setText(formatUnitId(id));
    w.tbx(group, 1)->setText(unit->column(0).toString());
    head->setText(unit->column(3).toString());
    return id;
}

// The box the user types in next after a unit was chosen. A second commit of
// the same choice (its Change and its Enter) writes the texts again, which
// would drop the selection that the box's focus gave them.
void focusToType(QLineEdit* box)
{
    box->setFocus(Qt::OtherFocusReason);
    if (box->hasFocus() && !box->text().isEmpty())
        box->selectAll();
}

} // namespace

bool SheetWindow::isPositionBox(const ChoiceBox* box) const
{
    const ControlName name = parseControlName(box->objectName());
    return name.index == 1 && (name.name == QLatin1String("cbx_a01g02") || name.name == QLatin1String("cbx_a02g02"));
}

void SheetWindow::wireChoiceBox(ChoiceBox* box)
{
    box->setCommitFlag(&SelectionCommitted);
    const bool position = isPositionBox(box);
    // A unit's commit fills the header, and the save stores the unit the box
    // holds; a position is a value of its own, typed or chosen.
    box->setKeepsCommittedEntry(!position);
    if (position)
        connect(box, &ChoiceBox::edited, this, &SheetWindow::markChanged);
    const bool unitWithUpkeep = !position && (kind_ == SheetKind::Faculty || kind_ == SheetKind::Site);
    box->setClearingKeys(clearingKeys(position || kind_ == SheetKind::Site, position || unitWithUpkeep));
    connect(box, &ChoiceBox::Change, this, [this, box] { choiceChange(box); });
    connect(box, &ChoiceBox::enterPressed, this, [this, box] { choiceEnter(box); });
    if (unitWithUpkeep) {
        connect(box, &ChoiceBox::characterTyped, this, [this](const QString& textBefore) {
            QPushButton* add = kind_ == SheetKind::Faculty ? cmdKarCombo(0) : cmdKepCombo(0);
            add->setEnabled(!textBefore.trimmed().isEmpty());
        });
    }
    if (kind_ == SheetKind::Division)
        connect(box, &ChoiceBox::mouseMovedOver, this, [this] { SelectionCommitted = true; });
    connect(box, &ChoiceBox::gotFocus, this, [this, box, position](bool arrived) {
        // Only a box the focus moves into opens its list; one the focus comes
        // back to (its list closed, its window activated again) stays closed.
        if (position && arrived && box->listIndex() < 0)
            box->showPopup();
        ShowFieldStatus(this, true);
        if (kind_ != SheetKind::Institution)
            ScrollControlIntoView(this);
    });
    // The box's leave empties the status line wherever the focus goes: a
    // field that comes in shows its own after it.
    connect(box, &ChoiceBox::lostFocus, this, [box, position](FocusStep step) {
        if (position && box->lineEdit())
            TrimCellText(box->lineEdit());
        if (step == FocusStep::Move)
            ShowStatusText(QString());
    });
}

void SheetWindow::choiceChange(ChoiceBox* box)
{
    if (!SelectionCommitted)
        return;
    if (isPositionBox(box)) {
        if (!box->currentText().isEmpty())
            commitPosition(box);
    } else if (box->listIndex() >= 0) {
        commitUnitChoice();
    }
}

void SheetWindow::choiceEnter(ChoiceBox* box)
{
    if (isPositionBox(box)) {
        if (box->lineEdit())
            box->lineEdit()->setText(box->currentText().trimmed());
        if (!box->currentText().isEmpty())
            commitPosition(box);
        return;
    }
    if (box->listIndex() >= 0) {
        commitUnitChoice();
        return;
    }
    if (kind_ == SheetKind::Faculty || kind_ == SheetKind::Site) {
        QPushButton* add = kind_ == SheetKind::Faculty ? cmdKarCombo(0) : cmdKepCombo(0);
        add->setEnabled(true);
        add->setFocus(Qt::OtherFocusReason);
    }
}

// Adding stays open; only a unit the user added may be renamed or deleted.
void SheetWindow::enableUnitUpkeep(const ControlArray<QPushButton>& buttons, const ChoiceBox* unit)
{
    const bool userAdded = unit->column(4).toBool();
    buttons(0)->setEnabled(true);
    buttons(1)->setEnabled(userAdded);
    buttons(2)->setEnabled(userAdded);
}

// The position the box held, chosen again, changes nothing; the user still
// moves on.
void SheetWindow::commitPosition(ChoiceBox* box)
{
    QString& held = heldPositions_[box];
    if (box->currentText() != held) {
        held = box->currentText();
        cmdbutton(0)->setEnabled(true);
    }
    if (isVisible())
        tbx(parseControlName(box->objectName()).name.mid(4), 2)->setFocus(Qt::OtherFocusReason);
}

// The unit the header holds, chosen again, keeps every field as it stands:
// its head, position and the rest are what the stored sheet or the user put
// there, not the unit list's. The user still moves on as from a new unit.
void SheetWindow::commitUnitChoice()
{
    const auto* unit = static_cast<const ChoiceBox*>(control(unitFieldOf(kind_)->control));
    const auto id = int32_t(unit->column(unitIdColumn()).toLongLong());
    if (id != heldUnitId_) {
        const std::map<QString, QString> before = headerTexts();
        const std::map<QString, QString> shownBefore = shownHeader();
        takeUnitChoice();
        heldUnitId_ = id;
        unitChosen_ = true;
        noteChoiceFills(before);
        showTextStarts(shownBefore);
    }
    QWidget* next = nextAfterUnitChoice();
    if (auto* box = qobject_cast<QLineEdit*>(next); box && isVisible())
        focusToType(box);
    else if (next && !box)
        next->setFocus(Qt::OtherFocusReason);
}

// A field the choice changed comes in; one the user changed since an earlier
// choice filled it drops out.
void SheetWindow::noteChoiceFills(const std::map<QString, QString>& before)
{
    for (const auto& [name, text] : headerTexts()) {
        const QString& earlier = before.at(name);
        if (text != earlier)
            choiceFilled_[name] = text;
        else if (const auto filled = choiceFilled_.find(name); filled != choiceFilled_.end() && filled->second != earlier)
            choiceFilled_.erase(filled);
    }
}

void SheetWindow::takeUnitChoice()
{
    switch (kind_) {
    case SheetKind::Institution: takeInstitution(); break;
    case SheetKind::Faculty: takeFaculty(); break;
    case SheetKind::Site: takeSite(); break;
    case SheetKind::Division: markChanged(); break;
    case SheetKind::Graduates: break;
    }
}

QWidget* SheetWindow::nextAfterUnitChoice() const
{
    switch (kind_) {
    case SheetKind::Institution: return tbx("a01g02", 0);
    case SheetKind::Faculty: return tbx("a02g02", 0);
    case SheetKind::Site: return tbx("a03g02", 2);
    case SheetKind::Division: return cmdbutton(0);
    case SheetKind::Graduates: break;
    }
    return nullptr;
}

int SheetWindow::unitIdColumn() const { return kind_ == SheetKind::Division ? 1 : 2; }

void SheetWindow::takeInstitution()
{
    cbx("a01g01", 0)->setSelStart(0);
    markChanged();
    setEnabled({"cbx_a01g02(1)", "tbx_a01g02(0)", "tbx_a01g02(2)", "tbx_a01g02(3)", "tbx_a01g02(4)", "tbx_a01g02(5)"}, true);
    showChosenUnit(*this, QStringLiteral("a01g01"), tbx("a01g02", 0));
    cbx("a01g02", 1)->setListIndex(-1);
    for (int i = 2; i <= 5; ++i)
        tbx("a01g02", i)->clear();
}

void SheetWindow::takeFaculty()
{
    markChanged();
    setEnabled({"cbx_a02g02(1)", "tbx_a02g02(0)", "tbx_a02g02(2)", "tbx_a02g02(3)", "tbx_a02g02(4)", "tbx_a02g02(5)"}, true);
    FacultyID = showChosenUnit(*this, QStringLiteral("a02g01"), tbx("a02g02", 0));
    cbx("a02g02", 1)->setListIndex(-1);
    for (int i = 2; i <= 5; ++i)
        tbx("a02g02", i)->clear();
    enableUnitUpkeep(cmdKarCombo, cbx("a02g01", 0));
}

void SheetWindow::takeSite()
{
    markChanged();
    cmdLoadAddress->setEnabled(true);
    for (int i = 2; i <= 9; ++i)
        tbx("a03g02", i)->setEnabled(true);
    for (int i = 0; i <= 5; ++i)
        tbx("a03g03", i)->setEnabled(true);
    SiteID = showChosenUnit(*this, QStringLiteral("a03g02"), tbx("a03g03", 0));
    for (int i = 1; i <= 5; ++i)
        tbx("a03g03", i)->clear();
    enableUnitUpkeep(cmdKepCombo, cbx("a03g02", 0));
}
