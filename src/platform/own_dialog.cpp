#include "platform/own_dialog.h"

#include "platform/keyboard_hand_over.h"
#include "platform/server_focus.h"
#include "platform/typed_keys.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// Long enough for a window manager busy with other work; the user's input
// arriving meanwhile only waits, nothing is lost.
constexpr int kActivationBoundMs = 10000;

bool activeAgain(const QDialog& dialog, const QPointer<QWidget>& owner)
{
    if (!owner || !owner->isVisible())
        return true;
    // Another window of the program the user went to ends the wait too.
    const QWidget* active = QApplication::activeWindow();
    return active && active != &dialog && active->isVisible();
}

// The window the dialog came up over, where that one was active.
QWidget* activeOwnerOf(const QDialog& dialog)
{
    QWidget* active = QApplication::activeWindow();
    const QWidget* parent = dialog.parentWidget();
    return active && (!parent || parent->window() == active) ? active : nullptr;
}

void awaitActivation(QDialog& dialog, const QPointer<QWidget>& owner)
{
    // A user gone to another program meanwhile keeps the keyboard there.
    if (activeAgain(dialog, owner) || keyboardWithAnotherProgram())
        return;
    // Where the dialog's close left no window active, the owner asks for the
    // activation, as a window whose modal box closed gets it back.
    owner->activateWindow();
    QEventLoop waiting;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &waiting, [&] {
        if (activeAgain(dialog, owner) || waited.elapsed() > kActivationBoundMs)
            waiting.quit();
    });
    poll.start(5);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int execOwnDialog(QDialog& dialog)
{
    passKeyboardOnClose();
    const QPointer<QWidget> owner = activeOwnerOf(dialog);
    const KeysForDialog keys(dialog);
    const int result = dialog.exec();
    if (owner)
        awaitActivation(dialog, owner);
    return result;
}
