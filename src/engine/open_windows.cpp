/*
 * Counts the visible windows and guards the register-only works. openWindowCount adds the main
 * window, the visible MDI sub-windows and the other visible top-level windows, skipping any window
 * listed in besides. OnlyRegisterOpen allows at most one extra window, and only when that is the
 * register. MayRunBesideRegister adds the refusal message, which it picks from kRefusals by the
 * work's enum value.
 */
#include "engine/open_windows.h"

#include "engine/child_registry.h"
#include "platform/messages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// Windows are matched by pointer identity.
bool among(std::initializer_list<const QWidget*> windows, const QWidget* window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Answers null when there is no MDI host.
QWidget* mainWindow() { return mdiHost() ? mdiHost()->window() : nullptr; }

struct Refusal {
    const char* text;
    MsgIcon icon;
    const char* title;
};

// Indexed by RegisterOnlyWork.
constexpr Refusal kRefusals[] = {
    {"Helyreállításkor csak a lajstrom lehet nyitva az alkalmazáson belül!", MsgIcon::None, "Sikertelen helyreállítás"},
    {"Adatádatás visszatöltésekor csak a lajstrom lehet nyitva az alkalmazáson belül!", MsgIcon::None,
     "Sikertelen visszatöltés"},
    {"Adatátadáskor csak a lajstrom lehet nyitva  az alkalmazáson belül!", MsgIcon::Information, "Adatátadási hiba"},
    {"Adatcsomag fogadásakor csak a lajstrom lehet nyitva!", MsgIcon::None, "Sikertelen fogadás"},
    {"Adatcsomag átadásakor csak a lajstrom lehet nyitva!", MsgIcon::None, "Sikertelen feladás"},
    {"Törléskor csak a lajstrom lehet nyitva az alkalmazáson belül!", MsgIcon::None, "Sikertelen törlés"},
    {"Ág törlésekor csak a lajstrom lehet nyitva  az alkalmazáson belül!", MsgIcon::Information, "Törlési hiba"},
    {"Intézmény törlésekor csak a lajstrom lehet nyitva!", MsgIcon::None, "Sikertelen törlés"},
};
// The table must have exactly one row per RegisterOnlyWork value, so indexing by any work stays in
// range. A new enum value needs a new row.
static_assert(std::size(kRefusals) == std::size_t(RegisterOnlyWork::InstitutionDelete) + 1);

} // namespace

int openWindowCount(std::initializer_list<const QWidget*> besides)
{
    // Starts at 1 for the main window, which the loop below skips.
    int count = 1;
    if (QMdiArea* area = mdiHost()) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            // A sub-window is skipped when either its frame or its content widget appears in
            // besides, so callers may pass either one.
            if (sub->isVisible() && !among(besides, sub) && !among(besides, sub->widget()))
                ++count;
        }
    }
    const QWidget* main = mainWindow();
    // MDI sub-windows are not top-level, so this loop counts only dialogs and other separate
    // windows. Popups and tooltips are ignored.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != main && window->isVisible() && type != Qt::Popup && type != Qt::ToolTip && !among(besides, window))
            ++count;
    }
    return count;
}

bool OnlyRegisterOpen(std::initializer_list<const QWidget*> besides)
{
    const int count = openWindowCount(besides);
    // A count of 1 means only the main window is open.
    if (count < 2)
        return true;
    auto* main = dynamic_cast<WindowParent*>(mainWindow());
    // With exactly two windows, the second must be the register f_lajstrom. For example, the main
    // window plus any other form gives false.
    return count == 2 && main && IsChildFormOpen(*main, QStringLiteral("f_lajstrom"));
}

bool NoWindowOpen() { return openWindowCount() == 1; }

bool MayRunBesideRegister(RegisterOnlyWork work, std::initializer_list<const QWidget*> besides)
{
    if (OnlyRegisterOpen(besides))
        return true;
    // The work's enum value indexes kRefusals. The message offers only an Ok button.
    const Refusal& refusal = kRefusals[std::size_t(work)];
    MsgBox(QString::fromUtf8(refusal.text), MsgButtons::Ok, refusal.icon, QString::fromUtf8(refusal.title));
    return false;
}
