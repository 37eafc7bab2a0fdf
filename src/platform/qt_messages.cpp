#include "platform/qt_messages.h"

#include "platform/access_key_press.h"
#include "platform/colors.h"
#include "platform/own_dialog.h"
#include "platform/program_globals.h"
#include "platform/server_focus.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

#include <utility>
#include <vector>

namespace {

// The window a box is kept over, and hands the keyboard back to as it
// closes. Where the toolkit knows of no active window (another program has
// the keyboard, or the toolkit has not yet read where a closing box handed
// it), the window of the program's that has the keyboard, else the main
// window.
QWidget* dialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QWindow* withKeyboard = windowWithServerFocus();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (withKeyboard && window->windowHandle() == withKeyboard)
            return window;
    for (QWidget* window : windows)
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

QString captionFor(const QString& title) { return title.isEmpty() ? ProgramTitle : title; }

struct BoxButton {
    QMessageBox::StandardButton button;
    MsgResult result;
    // UTF-8; "&" marks the access key: the letter alone or with Alt answers
    // the box. OK and Mégse have none, Enter and Escape are theirs.
    const char* caption;
};

std::vector<BoxButton> buttonsFor(MsgButtons buttons)
{
    const BoxButton ok{QMessageBox::Ok, MsgResult::Ok, "OK"};
    const BoxButton cancel{QMessageBox::Cancel, MsgResult::Cancel, "Mégse"};
    const BoxButton yes{QMessageBox::Yes, MsgResult::Yes, "&Igen"};
    const BoxButton no{QMessageBox::No, MsgResult::No, "&Nem"};
    const BoxButton retry{QMessageBox::Retry, MsgResult::Retry, "Ú&jra"};
    switch (buttons) {
    case MsgButtons::Ok:
        return {ok};
    case MsgButtons::OkCancel:
        return {ok, cancel};
    case MsgButtons::YesNo:
        return {yes, no};
    case MsgButtons::YesNoCancel:
        return {yes, no, cancel};
    case MsgButtons::RetryCancel:
        return {retry, cancel};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgResult::Abort, "&Megszakítás"}, retry,
                {QMessageBox::Ignore, MsgResult::Ignore, "&Kihagyás"}};
    }
    return {ok};
}

// Line breaks as the system's boxes make them, and a question's closing "?"
// kept on the line of the word before it.
QString displayedText(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    static const QRegularExpression spaceBeforeMark(QStringLiteral(" (?=\\?(\n|$))"));
    return text.replace(spaceBeforeMark, QString(QChar(0x00A0)));
}

QMessageBox::Icon iconFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A button's access key answers the box as the key goes down, with Alt as
// every button's does (see pressAccessKeysAtOnce) and also alone, which the
// toolkit's box would answer only after its pressed look a moment later: a
// key typed right after it is no answer to the same box.
class LettersAnswerAtOnce : public QObject {
public:
    explicit LettersAnswerAtOnce(QMessageBox& box) : box_(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        for (QAbstractButton* button : box_.buttons()) {
            const QKeySequence access = button->shortcut();
            if (!access.isEmpty() && access[0].key() == Qt::Key(key->key())) {
                pressByAccessKey(*button);
                return true;
            }
        }
        return false;
    }

private:
    QMessageBox& box_;
};

} // namespace

MsgResult QtMessages::show(const MessageRequest& request)
{
    QMessageBox box(iconFor(request.icon), captionFor(request.title), QString(), QMessageBox::NoButton,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setText(displayedText(request.text));
    const auto buttons = buttonsFor(request.buttons);
    QMessageBox::StandardButtons flags = QMessageBox::NoButton;
    for (const BoxButton& b : buttons)
        flags |= b.button;
    box.setStandardButtons(flags);
    for (const BoxButton& b : buttons)
        box.button(b.button)->setText(QString::fromUtf8(b.caption));
    pressAccessKeysAtOnce();
    LettersAnswerAtOnce letters(box);
    const size_t defaultIndex = static_cast<size_t>(std::max(0, request.defaultButton));
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].button);
    const auto answer = static_cast<QMessageBox::StandardButton>(execOwnDialog(box));
    for (const BoxButton& b : buttons)
        if (b.button == answer)
            return b.result;
    // Closing the box with Escape or its close box.
    for (const BoxButton& b : buttons)
        if (b.result == MsgResult::Cancel)
            return b.result;
    return buttons.back().result;
}

std::optional<QString> QtMessages::inputText(const QString& prompt, const QString& title, bool password)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(captionFor(title));
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Mégse"));
    if (execOwnDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtMessages::chooseColor(int initial)
{
    QColorDialog dialog(colorFromVb(initial), dialogParent());
    if (execOwnDialog(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return colorToVb(dialog.selectedColor());
}

std::optional<QString> QtMessages::chooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent(), request.title, request.folder, request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (execOwnDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
