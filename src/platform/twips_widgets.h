#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Places a widget by a rectangle in twips, and reads one back.
void setTwipsGeometry(QWidget* widget, const QRect& twips);
QRect twipsGeometry(const QWidget* widget);

// A new control of a window (a label, a button: any widget made from a text
// and a parent), named with its system name and placed in twips.
template <typename Control>
Control* addTwipsControl(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* control = new Control(text, parent);
    control->setObjectName(name);
    setTwipsGeometry(control, twips);
    return control;
}
