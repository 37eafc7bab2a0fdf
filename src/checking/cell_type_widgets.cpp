#include "checking/cell_type_widgets.h"

#include "checking/cell_entry_filter.h"
#include "checking/cell_types.h"
#include "platform/colors.h"
#include "platform/control_array.h"
#include "platform/messages.h"
#include "platform/whole_value_fit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace {

Qt::Alignment toQt(CellAlign align)
{
    switch (align) {
    case CellAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlign::Right: break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// A disabled grid cell keeps its back colour and black text: the colour is
// what tells computed, carried and not-applicable cells apart. A disabled box
// of a sheet or a row editor looks disabled, or users type into it in vain.
enum class DisabledLook { KeepColours, Platform };

// Grid cells and row-editor boxes are narrow and hold numbers, typed or
// loaded, that may be wider than the box: each shows its whole value once the
// user leaves it, so that no digit hides behind the frame. A sheet's typed
// boxes hold names, addresses and phone numbers in boxes laid out for them;
// they keep their font, and only its computed boxes fit.
enum class WholeValues { Every, Computed };

void paintBox(QWidget* box, const QColor& back, DisabledLook disabled)
{
    QPalette palette = box->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, back);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    // Set on the box itself, so that no colour the window sets comes through.
    if (disabled == DisabledLook::Platform)
        for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, QApplication::palette().color(QPalette::Disabled, role));
    box->setPalette(palette);
}

void applyCellLook(QWidget* box, int code, DisabledLook disabled, WholeValues whole)
{
    const std::optional<CellLook> look = cellLookFor(code);
    if (!look || !box)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setAlignment(toQt(look->align));
        filterCellEntry(edit, look->maxLength);
        // A computed value may be longer than any typed one: it shows whole.
        if (whole == WholeValues::Every || code == celltype::Computed)
            fitWholeValue(edit);
        else
            stopFittingWholeValue(edit);
    }
    paintBox(box, colorFromVb(look->backColor), disabled);
    box->setEnabled(look->enabled);
}

void applyTypes(const std::map<QString, BoxType>& types, const QList<QWidget*>& boxes, const QString& prefix,
                int nameFrom, const QString& missingText, WholeValues whole)
{
    for (QWidget* box : boxes) {
        const ControlName control = parseControlName(box->objectName());
        const QString key = (prefix + control.name.mid(nameFrom) + QStringLiteral("(%1)").arg(control.index)).toLower();
        const auto it = types.find(key);
        if (it == types.end()) {
            MsgBox(missingText);
            continue;
        }
        setTag(box, makeTag(it->second.mandatory, it->second.name, it->second.code));
        applyCellLook(box, it->second.code, DisabledLook::Platform, whole);
    }
}

} // namespace

void ApplyCellType(QWidget* box, int code) { applyCellLook(box, code, DisabledLook::KeepColours, WholeValues::Every); }

void ApplyPrintCellStyle(QLabel* label, int code)
{
    const PrintCellStyle style = printCellStyleFor(code);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    if (style.backColor) {
        palette.setColor(QPalette::Window, colorFromVb(*style.backColor));
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    if (style.align)
        label->setAlignment(toQt(*style.align));
}

int keyAsciiOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() ? text.at(0).unicode() : 0;
}

void FilterCellKeyPress(QWidget* box, int& keyAscii)
{
    if (keyAscii == 13 || keyAscii == 8)
        return;
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    // The key is judged by the text it would make, as the box's filter will
    // judge it: typed over the selection, else at the caret.
    const QString before = edit ? edit->text() : QString();
    QString after = before;
    if (edit && edit->hasSelectedText())
        after.replace(edit->selectionStart(), edit->selectedText().size(), QChar(keyAscii));
    else
        after.insert(edit ? edit->cursorPosition() : 0, QChar(keyAscii));
    if (!cellEntryPasses(box, before, after))
        keyAscii = 0;
}

void TrimCellText(QLineEdit* box)
{
    const QString trimmed = box->text().trimmed();
    if (trimmed != box->text())
        box->setText(trimmed);
}

bool ValidateCellText(QWidget* box)
{
    const TagParts tag = parseTag(tagOf(box));
    if (tag.code == celltype::Decimal)
        DetectDecimalSeparator();
    auto* edit = qobject_cast<QLineEdit*>(box);
    auto* combo = qobject_cast<QComboBox*>(box);
    QString text = edit ? edit->text() : combo ? combo->currentText() : QString();
    const QString before = text;
    const bool ok = checkCellText(tag.code, tag.mandatory, text, DecimalSeparator);
    if (text != before) {
        if (edit)
            edit->setText(text);
        else if (combo && combo->isEditable())
            combo->setEditText(text);
    }
    return ok;
}

void ApplyCellTypesToSheet(const QString& typeTable, const QList<QWidget*>& boxes)
{
    applyTypes(LoadBoxTypes(typeTable), boxes, QString(), 4, QStringLiteral("Nem találom a tipust !"),
               WholeValues::Computed);
}

void ApplyCellTypesToRowEditor(const QString& editorName, const QString& typeTable, const QList<QWidget*>& boxes)
{
    applyTypes(LoadBoxTypes(typeTable), boxes, editorName.mid(2, 6), 0, QStringLiteral("Nem találom a mező tipusát !"),
               WholeValues::Every);
}
