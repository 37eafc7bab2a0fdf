#include "platform/menu_bar_keys_look.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// The style draws a menu bar item as current only when it is both selected
// and sunken, as its menu is open; the bar holding the keys with its menu
// closed marks the item selected only. The bar has the focus only while it
// holds the keys: the pointer's hover, which selects an item too, gives it none.
class MenuBarKeysStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected)
            && qobject_cast<const QMenuBar*>(widget) && widget->hasFocus()) {
            QStyleOptionMenuItem current = *item;
            current.state |= State_Sunken;
            QProxyStyle::drawControl(element, &current, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void installMenuBarKeysLook()
{
    if (dynamic_cast<MenuBarKeysStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new MenuBarKeysStyle(QApplication::style()->name()));
}
