#include "platform/twips_widgets.h"

#include "platform/twips.h"

#include <QWidget>

void setTwipsGeometry(QWidget* widget, const QRect& twips)
{
    widget->setGeometry(twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
}

QRect twipsGeometry(const QWidget* widget)
{
    const QRect g = widget->geometry();
    return {pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height())};
}
