/*
 * Is the main MDI window: it builds a five-panel status bar and the menu bar from mainMenuTree,
 * connects items to mainCommand handlers, and registers itself as status sink and its MDI area as
 * host. The destructor undoes either registration only if it still points here. An
 * application-wide event filter reserves Ctrl+A and Ctrl+L for the menu shortcuts and tracks the
 * Caps, Num and Insert toggles, which it shows as enabled or disabled panels. closeEvent first
 * lets open child windows refuse the exit, then closes everything. resizeEvent keeps the outer
 * frame from shrinking below a minimum in twips.
 */
#include "shell/main_window.h"

#include "shell/about_box.h"
#include "core/globals.h"
#include "shell/main_commands.h"
#include "core/main_hooks.h"
#include "shell/main_menu.h"
#include "shell/settings_dialog.h"
#include "engine/child_registry.h"
#include "engine/place_before_close.h"
#include "engine/open_windows.h"
#include "engine/panel_window.h"
#include "engine/window_kinds.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QUrl>

#include <map>

namespace {

// The minimums are in twips and apply to the outer frame, border included.
constexpr int kSmallestWidth = 6180;
constexpr int kSmallestHeight = 6070;

bool isMainShortcut(const QKeyEvent* key)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+A does not match.
    return key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_L || key->key() == Qt::Key_A);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("f_MDIForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    setMdiHost(mdiArea_);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrMDIForm"));
    // Panel 0 stretches on the left for messages; the other four sit permanently on the right.
    // statusPanel numbers them from 1.
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("sbrMDIForm(%1)").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            bar->addWidget(panels_[i], 1);
        else
            bar->addPermanentWidget(panels_[i]);
    }
    panels_[1]->setText(TodayText);
    panels_[2]->setText(QStringLiteral("CAPS"));
    panels_[3]->setText(QStringLiteral("NUM"));
    panels_[4]->setText(QStringLiteral("INS"));
    // The three toggle flags start from their member values; the real keyboard state is never
    // read.
    showKeyboardState();
    setStatusSink(this);
    buildMenus();
    // The filter sees events for every object of the application, other top-level windows
    // included, until the destructor removes it.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // Cleared only while still pointing here, so a registration made by another window is kept.
    if (statusSink() == this)
        setStatusSink(nullptr);
    if (mdiHost() == mdiArea_)
        setMdiHost(nullptr);
}

// Panel numbers run from 1 to 5; any other number gives nullptr.
QLabel* MainWindow::statusPanel(int panel) const { return panel >= 1 && panel <= 5 ? panels_[panel - 1] : nullptr; }

QAction* MainWindow::menuAction(const QString& control) const { return findChild<QAction*>(control); }

void MainWindow::setStatusText(const QString& text) { panels_[0]->setText(text); }

// repaint paints at once, so the text shows during long work that does not return to the event
// loop.
void MainWindow::showNow() { panels_[0]->repaint(); }

// Override cursors stack, so each setBusy(true) needs its own setBusy(false).
void MainWindow::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    std::map<QString, QMenu*> menus;
    const auto& tree = mainMenuTree();
    // A row becomes a menu when any row names its control as parent; every row does a linear scan
    // of the whole tree.
    const auto hasItems = [&](const char* control) {
        return std::any_of(tree.begin(), tree.end(), [&](const MenuItemDef& item) { return qstrcmp(item.parent, control) == 0; });
    };
    for (const MenuItemDef& item : tree) {
        const QString control = QString::fromLatin1(item.control);
        // A parent must come before its children in the tree, or at() throws std::out_of_range.
        QMenu* parentMenu = *item.parent ? menus.at(QString::fromLatin1(item.parent)) : nullptr;
        if (hasItems(item.control)) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(item.caption) : menuBar()->addMenu(item.caption);
            menu->setObjectName(control);
            menu->menuAction()->setObjectName(control);
            menus[control] = menu;
            continue;
        }
        QAction* action = item.caption == QLatin1String("-") ? parentMenu->addSeparator()
                                                              : parentMenu->addAction(item.caption);
        action->setObjectName(control);
        // Reparenting makes the main window the owner of the action, rather than its menu.
        action->setParent(this);
        if (!item.shortcut.isEmpty()) {
            action->setShortcut(item.shortcut);
            // An application shortcut fires from any window of the program, not only when the main
            // window is active.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        // An item with no handler is still shown and enabled but does nothing when chosen.
        if (const auto handler = mainCommand(control))
            connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
    }
    // The window list is rebuilt every time this menu opens; the tree must define "mnuAblakok" as
    // a menu, or at() throws.
    QMenu* windows = menus.at(QStringLiteral("mnuAblakok"));
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { fillWindowMenu(windows); });
}

// The window system's list of open child windows under the cascade item.
void MainWindow::fillWindowMenu(QMenu* menu)
{
    // actions() returns a copy, so deleting the previous opening's entries, the separator
    // included, does not upset the loop.
    for (QAction* action : menu->actions()) {
        if (action->property("windowListEntry").toBool())
            delete action;
    }
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    int number = 0;
    // Hidden windows are skipped and get no number, and the separator comes only before the first
    // visible one; for example, two visible windows give "&1 …" and "&2 …".
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible())
            continue;
        if (number == 0)
            menu->addSeparator()->setProperty("windowListEntry", true);
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(sub->windowTitle()));
        entry->setProperty("windowListEntry", true);
        entry->setCheckable(true);
        entry->setChecked(sub == mdiArea_->activeSubWindow());
        // As the window system's own list does, a minimised window chosen
        // comes back restored.
        QPointer<ChildWindow> child = qobject_cast<ChildWindow*>(sub->widget());
        // Through the QPointer, a window destroyed before its entry is chosen is simply ignored.
        connect(entry, &QAction::triggered, this, [child] {
            if (child)
                child->restoreAndFocus();
        });
    }
}

void MainWindow::mnuLajstrom_Click()
{
    // An open register is only brought forward, and without a createRegister hook the command does
    // nothing.
    if (ActivateOpenChild(*this, QStringLiteral("f_lajstrom")) || !mainWindowHooks().createRegister)
        return;
    ShowStatusText(QStringLiteral("Lajstrom betöltése folyamatban..."));
    RegisterWindowBase* reg = mainWindowHooks().createRegister();
    // frmChild points at the register only while it loads and is cleared at the end.
    frmChild = reg;
    reg->setFrmParent(this);
    reg->setTag(QString());
    reg->Load_fxgLajstrom();
    InitPanelFormLayout(*reg);
    frmChildCollection.add(reg);
    // The register has just been loaded, so no reload is pending.
    RegisterReloadNeeded = false;
    reg->showWindow();
    reg->SetFlexGridColSize();
    // A grid with a single row triggers the hint on how to choose an institution.
    if (reg->gridRowCount() == 1)
        MsgBox(QStringLiteral("Az intézmény kiválasztásához szúrjon be egy STA1INT típusú adatlapot,\r"
                              "nyissa meg, majd a megjelenő lapon válassza ki a megfelelő intézményt!"),
               MsgButtons::Ok, MsgIcon::None, QStringLiteral("Intézmény kiválasztása"));
    frmChild = nullptr;
    ShowStatusText(QString());
}

bool MainWindow::closeMainWindow()
{
    // quit is called only when the close was accepted and this window object still exists.
    QPointer<MainWindow> self(this);
    const bool closed = close();
    if (closed && !self.isNull())
        QCoreApplication::quit();
    return closed;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Each window with unsaved data comes forward to ask; a refused exit
    // leaves the user where the exit was asked from.
    PlaceBeforeClose place;
    // A true result means the exit was refused: the earlier place is given back and the close is
    // ignored.
    if (UnloadChildForms(*this)) {
        place.giveBack();
        event->ignore();
        return;
    }
    ClearChildCollection(*this);
    // The dialogs close with the main window, so the program ends with it.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        sub->close();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // No minimum is enforced while maximised, minimised or full screen.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QSize outer = frameGeometry().size();
    // resize takes the client size, so the border is subtracted again. At 96 dpi, 15 twips per
    // pixel, an outer width of 400 px is 6000 twips, below 6180, so the wanted width is 412 px.
    const QSize frameExtra = outer - size();
    QSize wanted = outer;
    if (pixelsToTwips(outer.height()) < kSmallestHeight)
        wanted.setHeight(twipsToPixels(kSmallestHeight));
    if (pixelsToTwips(outer.width()) < kSmallestWidth)
        wanted.setWidth(twipsToPixels(kSmallestWidth));
    if (wanted != outer) {
        resize(wanted - frameExtra);
        // The resize raises another resizeEvent, and that pass fits the active child.
        return;
    }
    if (ChildWindow* active = activeChildWindow())
        FitFormToMDI(*active);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // A focused text box would take Ctrl+A and Ctrl+L for itself; the
        // register and cascade commands win while a window of ours has it.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && isMainShortcut(static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock:
            capsLock_ = !capsLock_;
            showKeyboardState();
            break;
        case Qt::Key_NumLock:
            numLock_ = !numLock_;
            showKeyboardState();
            break;
        case Qt::Key_Insert:
            insertMode_ = !insertMode_;
            showKeyboardState();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showKeyboardState()
{
    // An enabled panel means the mode is on; a greyed panel means it is off.
    panels_[2]->setEnabled(capsLock_);
    panels_[3]->setEnabled(numLock_);
    panels_[4]->setEnabled(insertMode_);
}

void MainWindow::mnuLepcsozetes_Click()
{
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    // Visible windows are set back to normal size only when more than one is open; the cascade
    // happens either way.
    if (openWindowCount() > 1) {
        for (QMdiSubWindow* sub : subs) {
            if (sub->isVisible())
                sub->showNormal();
        }
    }
    mdiArea_->cascadeSubWindows();
}

void MainWindow::mnuFelhKonyv_Click()
{
    const QString helpFile = AppFolder + QStringLiteral("/vorkela.hlp");
    // The help file opens with the system's handler only if it exists; otherwise nothing happens.
    if (QFileInfo(helpFile).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void MainWindow::mnuParam_Click()
{
    // The dialog is created on first use and reused after that, then shown and brought forward.
    if (!settingsDialog_)
        settingsDialog_ = new SettingsDialog;
    settingsDialog_->showWindow();
    settingsDialog_->restoreAndFocus();
}

void MainWindow::mnuNevjegy_Click()
{
    // Like the settings dialog, the About box is created once and reused on each later call.
    if (!aboutBox_)
        aboutBox_ = new AboutBox;
    aboutBox_->showWindow();
    aboutBox_->restoreAndFocus();
}
