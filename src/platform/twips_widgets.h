#pragma once

#include <QRect>
#include <QString>

#include <algorithm>
#include <vector>

class QAbstractButton;
class QWidget;

// Places a widget by a rectangle in twips, and reads one back.
void setTwipsGeometry(QWidget* widget, const QRect& twips);
QRect twipsGeometry(const QWidget* widget);

// The width in twips a button needs to show its whole caption in its font.
int captionWidthTwips(const QAbstractButton& button);

// The caption widths of a control array's buttons, by index from 0; an index
// without a button needs nothing.
template <typename Array>
std::vector<int> captionWidthsTwips(const Array& buttons)
{
    std::vector<int> widths;
    for (const auto& [index, button] : buttons.elements()) {
        if (index < 0)
            continue;
        widths.resize(std::max(widths.size(), std::size_t(index) + 1), 0);
        if (button)
            widths[std::size_t(index)] = captionWidthTwips(*button);
    }
    return widths;
}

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
