#pragma once

#include <QRect>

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
