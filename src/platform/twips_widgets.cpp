/*
 * Converts widget geometry between twips and pixels through twips.h, and measures how wide a
 * button's caption needs to be in twips.
 */
#include "platform/twips_widgets.h"

#include "platform/twips.h"

#include <QAbstractButton>
#include <QStyle>
#include <QWidget>

void setTwipsGeometry(QWidget* widget, const QRect& twips)
{
    // Each of left, top, width and height is rounded on its own. A width of 1000 twips becomes
    // (1000+7)/15 = 67 pixels, and reads back as 1005.
    widget->setGeometry(twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
}

QRect twipsGeometry(const QWidget* widget)
{
    const QRect g = widget->geometry();
    return {pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height())};
}

int captionWidthTwips(const QAbstractButton& button)
{
    const QStyle* style = button.style();
    const int padding = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button)
                             + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
    // The ampersand marks an access key and is not drawn, so it is removed before measuring.
    // Padding is margin plus frame, counted on both sides.
    return pixelsToTwips(button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&'))) + padding);
}
