#include "checking/cell_entry_filter.h"

#include "checking/cell_types.h"
#include "platform/attached.h"
#include "platform/control_array.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

class CellEntryFilter : public QValidator {
public:
    CellEntryFilter(QLineEdit* edit, int length) : QValidator(edit), edit_(edit), length_(length), before_(edit->text())
    {
        // Read back from the box: a slot that sets another text while the
        // change is announced has the last word.
        connect(edit, &QLineEdit::textChanged, this, [this] { before_ = edit_->text(); });
    }

    int length() const { return length_; }

    State validate(QString& input, int& caret) const override
    {
        // Setting a text clears the box's undo history, and every change of
        // the user's is in it by the time it is validated: a text the
        // program set is taken as it is.
        if (!edit_->isUndoAvailable())
            return Acceptable;
        QString kept = input;
        int keptCaret = caret;
        dropTrailingBreaks(before_, kept, keptCaret);
        if (!cellEntryPasses(edit_, before_, kept))
            return Invalid;
        input = kept;
        caret = keptCaret;
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    int length_;
    QString before_;
};

CellEntryFilter* filterOf(const QLineEdit* edit) { return attachedOf<CellEntryFilter>(edit); }

} // namespace

void filterCellEntry(QLineEdit* edit, int typingLength)
{
    delete filterOf(edit);
    edit->setMaxLength(32767);
    edit->setValidator(new CellEntryFilter(edit, typingLength));
}

int typingLength(const QLineEdit* edit)
{
    const CellEntryFilter* filter = filterOf(edit);
    return filter ? filter->length() : 0;
}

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
