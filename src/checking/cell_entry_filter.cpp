#include "checking/cell_entry_filter.h"

#include "checking/cell_types.h"
#include "platform/control_array.h"
#include "platform/line_entry.h"
#include "platform/line_text.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace {

constexpr const char* kTypingLength = "typingLength";

// Blanks around a pasted value are ones typing it would not have put there
// where the box's type refuses the blank key; a blank inside stays, to be
// refused: it parts several values.
void dropRefusedBlanks(int code, const QString& before, QString& after, int& caret)
{
    if (cellKeyPasses(code, ' ', QString(), DecimalSeparator))
        return;
    const AddedSpan span = addedSpan(before, after, caret);
    qsizetype start = span.start;
    qsizetype end = span.end;
    while (start < end && after.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && after.at(end - 1) == QLatin1Char(' '))
        --end;
    const qsizetype head = start - span.start;
    const qsizetype tail = span.end - end;
    after.remove(end, tail);
    after.remove(span.start, head);
    const qsizetype moved = caret >= span.end ? caret - head - tail : caret - head;
    caret = int(std::clamp<qsizetype>(moved, span.start, after.size()));
}

void tellRefusedPaste(const QLineEdit* edit)
{
    MsgBox(QStringLiteral("A beillesztett szöveg nem megfelelő érték, a mező nem változott !\n\nTipus      : %1")
               .arg(tagTypeName(tagOf(edit))),
           MsgButtons::Ok, MsgIcon::Warning);
}

} // namespace

void filterCellEntry(QLineEdit* edit, int typingLength)
{
    edit->setProperty(kTypingLength, typingLength);
    judgeLineEntry(
        edit,
        [edit](const QString& before, QString& after, int& caret) {
            dropRefusedBlanks(parseTag(tagOf(edit)).code, before, after, caret);
            return cellEntryPasses(edit, before, after);
        },
        [edit] { tellRefusedPaste(edit); });
}

int typingLength(const QLineEdit* edit) { return edit ? edit->property(kTypingLength).toInt() : 0; }

bool cellEntryPasses(const QWidget* box, const QString& before, const QString& after)
{
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    // The Tag is the box's: a combo box's text is in its line edit.
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        edit = combo->lineEdit();
    const int code = parseTag(tagOf(box)).code;
    if (code == celltype::Decimal)
        DetectDecimalSeparator();
    return cellEntryPasses(code, before, after, typingLength(edit), DecimalSeparator);
}
