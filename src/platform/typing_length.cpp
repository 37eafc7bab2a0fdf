#include "platform/typing_length.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Refuses an edit that makes the text longer than the limit. The length of
// the text before the edit comes from the box's last change, because the
// validator only sees the text the edit would leave.
class TypingLengthValidator : public QValidator {
public:
    TypingLengthValidator(QLineEdit* edit, int length) : QValidator(edit), length_(length), before_(int(edit->text().size()))
    {
        setObjectName(QStringLiteral("typingLength"));
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = int(text.size()); });
    }

    State validate(QString& input, int&) const override
    {
        const int size = int(input.size());
        return size > length_ && size > before_ ? Invalid : Acceptable;
    }

    int length() const { return length_; }

private:
    int length_;
    int before_;
};

} // namespace

void setTypingLength(QLineEdit* edit, int length)
{
    const QValidator* old = edit->validator();
    if (old && old->objectName() == QLatin1String("typingLength")) {
        edit->setValidator(nullptr);
        delete old;
    }
    edit->setMaxLength(32767);
    if (length > 0)
        edit->setValidator(new TypingLengthValidator(edit, length));
}

int typingLength(const QLineEdit* edit)
{
    const auto* limit = dynamic_cast<const TypingLengthValidator*>(edit->validator());
    return limit ? limit->length() : 0;
}
