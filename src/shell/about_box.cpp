/*
 * Builds the About child window from twips-placed labels, an icon, a separator line and a default
 * OK button, and closes it on OK, Return, Enter or Escape. The constructor makes the box the event
 * filter of itself and of every child it created, so eventFilter sees key presses before a focused
 * control handles them. Ctrl+Alt+NumLock, after a yes/no question, runs one UPDATE on the sheet
 * table of each level 1 to 5 under a shared connection. It then asks for the register to be
 * reloaded.
 */
#include "shell/about_box.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "engine/panel_window.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/twips_widgets.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace {

const Look kPlainLine{{}, 0, false, {}, {}, {}, true};
const Look kBoldLine{{}, 0, true, {}, {}, {}, true};
const Look kSmallBoldLine{QStringLiteral("MS Sans Serif"), 7.8, true, {}, {}, {}, true};

// The label is owned by parent through Qt's parent ownership, placed in twips and styled with
// look, which is the plain look unless another is given.
QLabel* line(QWidget* parent, const QString& name, const QString& text, const QRect& twips, const Look& look = kPlainLine)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setTwipsGeometry(label, twips);
    applyLook(label, look);
    return label;
}

} // namespace

AboutBox::AboutBox() : ChildWindow(QStringLiteral("nevjegy"))
{
    setFont(lookFont(font(), kFormLook));
    setWindowTitle(QStringLiteral("Névjegy"));
    setSizableBorder(false);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    setTwipsGeometry(icon, QRect(240, 240, 432, 432));
    line(this, QStringLiteral("lblTitle"), ProgramTitle, QRect(1134, 240, 5669, 360), kBoldLine);
    line(this, QStringLiteral("lblVersion"), QStringLiteral("Verzió: ") + VersionText, QRect(1134, 737, 5670, 225),
         kSmallBoldLine);
    line(this, QStringLiteral("lblDescription"),
         QStringLiteral("A program működéséhez Windows 95, 98, NT vagy Windows 2000 operációs rendszer szükséges és "
                        "minimum 800x600-as képfelbontás javasolt!"),
         QRect(1134, 1200, 5670, 700));
    line(this, QStringLiteral("Label3"), QStringLiteral("A statisztikai adatgyűjtő program a Velmar megbízásából készült"),
         QRect(1140, 1984, 5670, 450), kSmallBoldLine);
    line(this, QStringLiteral("Label5"),
         QStringLiteral("A statisztikai adatgyűjtés üzemeltetője : Velmar Statisztikai Osztály"),
         QRect(1140, 2551, 5670, 450), kSmallBoldLine);
    line(this, QStringLiteral("lblCredits"),
         QStringLiteral("Adatgyűjtés: felsőoktatási intézmények, 2001/2002-es tanév"), QRect(1134, 3360, 5669, 450));
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Line1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    setTwipsGeometry(separator, QRect(1134, 3960, 5669, 113));
    line(this, QStringLiteral("lblDisclaimer"),
         QStringLiteral("A program és a begyűjtött adatok kizárólag a statisztikai adatszolgáltatás céljára "
                        "használhatók."),
         QRect(1134, 4200, 5669, 700));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    setTwipsGeometry(cmdOK, QRect(5400, 5160, 1260, 345));
    connect(cmdOK, &QPushButton::clicked, this, &AboutBox::closeWindow);
    // Key strokes reach the box before its controls.
    installEventFilter(this);
    // Only the children that exist at this point get the filter; a control added later would
    // handle its own keys without the box seeing them first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Set after every child is placed; the size is that of the client area in twips, not of the
    // outer frame.
    setClientSizeTwips(6912, 5676);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // NumLock is swallowed with any modifiers, so no control of the box ever receives it; only
        // with both Ctrl and Alt held does it lead to the clearing question.
        if (key->key() == Qt::Key_NumLock) {
            if ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier))
                clearCheckedFlags();
            return true;
        }
        // Returning true stops the key here, so Return, Enter or Escape closes the box from any
        // control, whichever one has focus.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            closeWindow();
            return true;
        }
    }
    // Every other event, key or not, goes on to the base window's filter unchanged.
    return ChildWindow::eventFilter(watched, event);
}

void AboutBox::clearCheckedFlags()
{
    // Anything but an explicit Yes, including closing the message box, leaves all sheets as they
    // are.
    if (MsgBox(QStringLiteral("Biztosan eltávolítja az összes adatlapról az 'ellenőrizve (E)' státuszt?"),
               MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;
    SharedConnectionScope connection;
    // Without the shared connection nothing is updated and no reload is requested.
    if (!connection.held())
        return;
    // SheetTableOfLevel gives the table name for each of the five levels, and that name is put
    // straight into the statement text.
    for (int level = 1; level <= 5; ++level)
        ExecuteSql(QStringLiteral("UPDATE %1 SET Ellenorizve = false").arg(SheetTableOfLevel(level)));
    // Requested once, after all five statements have run.
    RequestRegisterReload();
}
