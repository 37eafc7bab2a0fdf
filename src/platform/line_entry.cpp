#include "platform/line_entry.h"

#include "platform/attached.h"
#include "platform/line_text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include <utility>

namespace {

// The box's own maximum length counts UTF-16 units and cuts before any
// filter sees the text: the filter keeps the limit instead.
constexpr int kUnlimited = 32767;

class LineEntryFilter : public QValidator {
public:
    explicit LineEntryFilter(QLineEdit* edit) : QValidator(edit), edit_(edit), before_(edit->text())
    {
        // Read back from the box: a slot that sets another text while the
        // change is announced has the last word.
        connect(edit, &QLineEdit::textChanged, this, [this] { before_ = edit_->text(); });
        edit->installEventFilter(this);
    }

    // A key's character is typed, and so is what the input method commits (a
    // dead key's composition); the paste keys, the mouse and a drop put in
    // what they carry.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            typed_ = key->matches(QKeySequence::Paste) ? QString() : key->text();
        } else if (event->type() == QEvent::InputMethod) {
            typed_ = static_cast<QInputMethodEvent*>(event)->commitString();
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Drop) {
            typed_.clear();
        }
        return false;
    }

    void setLimit(int characters) { limit_ = characters; }
    int limit() const { return limit_; }
    void setJudge(LineEntryJudge judge, std::function<void()> refusedPaste)
    {
        judge_ = std::move(judge);
        refusedPaste_ = std::move(refusedPaste);
    }

    State validate(QString& input, int& caret) const override
    {
        // Setting a text clears the box's undo history, and every change of
        // the user's is in it by the time it is validated: a text the
        // program set is taken as it is.
        if (!edit_->isUndoAvailable() || input == before_)
            return Acceptable;
        const AddedSpan put = addedSpan(before_, input, caret);
        QString kept = input;
        int keptCaret = caret;
        dropTrailingBreaks(before_, kept, keptCaret);
        blankLineBreaks(kept, keptCaret);
        const QString typed = std::exchange(typed_, QString());
        if (judge_ && !judge_(before_, kept, keptCaret)) {
            // A refused key is silent, as the typing filter is; a paste of
            // even one character is told.
            if (refusedPaste_ && input.sliced(put.start, put.end - put.start) != typed)
                QTimer::singleShot(0, edit_, refusedPaste_);
            return Invalid;
        }
        // Nothing left to put in is no change: the box stays as it was, unedited.
        if ((limit_ > 0 && !cutToLimit(before_, kept, keptCaret, limit_)) || kept == before_)
            return Invalid;
        input = kept;
        caret = keptCaret;
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    QString before_;
    int limit_ = 0;
    LineEntryJudge judge_;
    std::function<void()> refusedPaste_;
    mutable QString typed_; // the character the key being handled types
};

LineEntryFilter* filterOf(QLineEdit* edit)
{
    auto* filter = attachedOf<LineEntryFilter>(edit);
    if (!filter) {
        filter = new LineEntryFilter(edit);
        edit->setMaxLength(kUnlimited);
        edit->setValidator(filter);
    }
    return filter;
}

} // namespace

void keepOneLine(QLineEdit* edit) { filterOf(edit); }

void limitLineLength(QLineEdit* edit, int characters)
{
    filterOf(edit)->setLimit(characters);
    QString text = edit->text();
    int caret = edit->cursorPosition();
    if (characters > 0 && cutToLimit(QString(), text, caret, characters) && text != edit->text())
        edit->setText(text);
}

int lineLengthLimit(const QLineEdit* edit)
{
    const auto* filter = attachedOf<LineEntryFilter>(edit);
    return filter ? filter->limit() : 0;
}

void judgeLineEntry(QLineEdit* edit, LineEntryJudge judge, std::function<void()> refusedPaste)
{
    filterOf(edit)->setJudge(std::move(judge), std::move(refusedPaste));
}
