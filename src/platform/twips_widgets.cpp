#include "platform/twips_widgets.h"

#include "platform/twips.h"

#include <QLabel>
#include <QPushButton>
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

QLabel* addTwipsLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setTwipsGeometry(label, twips);
    return label;
}

QPushButton* addTwipsButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    setTwipsGeometry(button, twips);
    return button;
}
