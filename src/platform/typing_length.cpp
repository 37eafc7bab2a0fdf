/*
 * Limits how many characters the user may type into a QLineEdit by watching its key presses, not
 * through the line edit's own maximum length. setTypingLength attaches at most one TypingLimit
 * child to the box, and typingLength finds it again among the box's children.
 */
#include "platform/typing_length.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Refuses the keys and pastes that would make the text longer than the
// limit; the program's own setText is never looked at.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int length) : QObject(edit), edit_(edit), length_(length)
    {
        edit->installEventFilter(this);
    }

    int length() const { return length_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QString added;
        if (key->matches(QKeySequence::Paste))
            added = QApplication::clipboard()->text();
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            added = key->text();
        if (added.isEmpty())
            return false;
        // Counts the text as it would be once the selection is replaced: with 8 characters, 2
        // selected and a limit of 10, a 5-character paste gives 8 - 2 + 5 = 11 and is refused
        // whole, not cut.
        return edit_->text().size() - edit_->selectedText().size() + added.size() > length_;
    }

private:
    QLineEdit* edit_;
    int length_;
};

TypingLimit* limitOf(const QLineEdit* edit)
{
    for (QObject* child : edit->children())
        if (auto* limit = dynamic_cast<TypingLimit*>(child))
            return limit;
    return nullptr;
}

} // namespace

void setTypingLength(QLineEdit* edit, int length)
{
    delete limitOf(edit);
    // 32767 is QLineEdit's default maximum, so any earlier maximum length is cleared.
    edit->setMaxLength(32767);
    if (length > 0)
        new TypingLimit(edit, length);
}

int typingLength(const QLineEdit* edit)
{
    const TypingLimit* limit = limitOf(edit);
    return limit ? limit->length() : 0;
}
