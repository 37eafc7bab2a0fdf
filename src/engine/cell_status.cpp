/*
 * Puts a description of the focused input box and its type on the status line. For table cells, it
 * also marks the cell's row and column counters in bold blue. inputBox limits every service to
 * line edits, and to combo boxes where allowed. The row and column are derived from the control's
 * parsed object name and the table's StartCol.
 */
#include "engine/cell_status.h"

#include "checking/cell_types.h"
#include "core/values.h"
#include "engine/table_window.h"
#include "platform/control_array.h"
#include "platform/status.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
QWidget* inputBox(QWidget* control, bool comboToo)
{
    // Controls of any other kind give null, and the caller then does nothing.
    if (qobject_cast<QLineEdit*>(control) || (comboToo && qobject_cast<QComboBox*>(control)))
        return control;
    return nullptr;
}

void markCounter(QLabel* counter, bool show)
{
    if (!counter)
        return;
    QFont font = counter->font();
    font.setBold(show);
    counter->setFont(font);
    QPalette palette = counter->palette();
    // A shown mark is bold blue; cleared, it is plain black.
    palette.setColor(QPalette::WindowText, show ? QColor(Qt::blue) : QColor(Qt::black));
    counter->setPalette(palette);
}
} // namespace

void ShowFieldStatus(QWidget* window, bool show)
{
    QWidget* box = inputBox(window->focusWidget(), true);
    if (!box)
        return;
    if (!show) {
        ShowStatusText(QString());
        return;
    }
    const ControlName name = parseControlName(box->objectName());
    ShowStatusText(QStringLiteral("Mező : %1c%2 (%3)")
                       .arg(name.name.mid(4, 6), ZeroPad(QString::number(name.index + 1)), tagTypeName(tagOf(box))));
}

void ShowFieldTypeStatus(QWidget* window, bool show)
{
    QWidget* box = inputBox(window->focusWidget(), false);
    if (!box)
        return;
    ShowStatusText(show ? QStringLiteral("Mező típusa : ") + tagTypeName(tagOf(box)) : QString());
}

void HighlightCellHeaders(TableWindow& window, bool show, QWidget* control)
{
    QWidget* box = inputBox(control ? control : window.focusWidget(), true);
    if (!box)
        return;
    const ControlName name = parseControlName(box->objectName());
    // The row is read from name characters 1 and 2. Counters are zero-based, so with row 3 and
    // StartCol 1 at index 0, LeftCounter(2) and TopCounter(0) are marked.
    const int row = name.name.mid(1, 2).toInt();
    const int col = window.def.StartCol + name.index;
    markCounter(window.LeftCounter(row - 1), show);
    markCounter(window.TopCounter(col - 1), show);
    // Hiding unmarks the counters first and then clears the status line.
    if (!show) {
        ShowStatusText(QString());
        return;
    }
    ShowStatusText(QStringLiteral("Cella : %1s%2o%3 (%4)")
                       .arg(window.tableName(), name.name.mid(1, 2), ZeroPad(QString::number(col)), tagTypeName(tagOf(box))));
}
