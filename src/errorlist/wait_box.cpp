#include "errorlist/wait_box.h"

#include "platform/server_focus.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<WaitBox>& current()
{
    static QPointer<WaitBox> box;
    return box;
}

// The window that was active when the box came up gets the focus back,
// unless the user has gone to another program meanwhile.
QPointer<QWidget>& activeBefore()
{
    static QPointer<QWidget> window;
    return window;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Palatino Linotype"));
    font.setPointSizeF(14.4);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    label->setPalette(palette);
    setTwipsGeometry(label, QRect(390, top, 4095, 585));
    return label;
}

} // namespace

WaitBox::WaitBox() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("turelem"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    setPalette(palette);
    resize(twipsSize(4992, 3000));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(frame, QRect(120, 60, 4800, 2805));
    makeLabel(frame, QStringLiteral("Label1"), QStringLiteral("Kérjük várjon..."), 540);
    makeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Türelmét köszönjük !"), 1320);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void ShowWaitBox()
{
    if (!current()) {
        activeBefore() = QApplication::activeWindow();
        current() = new WaitBox;
    }
    current()->show();
    // Given the focus, the box has the keyboard too, which a window manager
    // need not give a tool window as it comes up.
    current()->activateWindow();
    current()->setFocus();
    current()->repaint();
}

void CloseWaitBox()
{
    // A box closed here is deleted later; the next run shows a new one.
    if (WaitBox* box = current()) {
        current() = nullptr;
        box->close();
        QWidget* window = activeBefore();
        if (window && !keyboardWithAnotherProgram())
            window->activateWindow();
    }
}

WaitBox* openWaitBox() { return current(); }
