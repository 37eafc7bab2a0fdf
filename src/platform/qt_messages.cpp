#include "platform/qt_messages.h"

#include "platform/program_globals.h"
#include "platform/colors.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

QWidget* dialogParent() { return QApplication::activeWindow(); }

QString captionFor(const QString& title) { return title.isEmpty() ? ProgramTitle : title; }

std::vector<std::pair<QMessageBox::StandardButton, MsgResult>> buttonsFor(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {{QMessageBox::Ok, MsgResult::Ok}};
    case MsgButtons::OkCancel:
        return {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No},
                {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgResult::Abort}, {QMessageBox::Retry, MsgResult::Retry},
                {QMessageBox::Ignore, MsgResult::Ignore}};
    }
    return {{QMessageBox::Ok, MsgResult::Ok}};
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

} // namespace

MsgResult QtMessages::show(const MessageRequest& request)
{
    QMessageBox box(iconFor(request.icon), captionFor(request.title), request.text, QMessageBox::NoButton,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    QString text = request.text;
    box.setText(text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    const auto buttons = buttonsFor(request.buttons);
    QMessageBox::StandardButtons flags = QMessageBox::NoButton;
    for (const auto& [button, result] : buttons)
        flags |= button;
    box.setStandardButtons(flags);
    const size_t defaultIndex = static_cast<size_t>(std::max(0, request.defaultButton));
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].first);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [button, result] : buttons)
        if (button == answer)
            return result;
    // Closing the box with Escape or its close box.
    for (const auto& [button, result] : buttons)
        if (result == MsgResult::Cancel)
            return result;
    return buttons.back().second;
}

std::optional<QString> QtMessages::inputText(const QString& prompt, const QString& title, bool password)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), captionFor(title), prompt,
                                               password ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> QtMessages::chooseColor(int initial)
{
    const QColor color = QColorDialog::getColor(colorFromVb(initial), dialogParent());
    if (!color.isValid())
        return std::nullopt;
    return colorToVb(color);
}

std::optional<QString> QtMessages::chooseFile(const FileDialogRequest& request)
{
    const QString filter = request.filters.join(QStringLiteral(";;"));
    const QString path = request.save
        ? QFileDialog::getSaveFileName(dialogParent(), request.title, request.folder, filter)
        : QFileDialog::getOpenFileName(dialogParent(), request.title, request.folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
