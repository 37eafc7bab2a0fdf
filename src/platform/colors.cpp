/*
 * Converts between stored colour numbers and QColor, and picks a legible text colour. A number
 * with its top bit set names a system colour, looked up in the application palette in force when
 * it is read. Otherwise its low three bytes are red, green and blue. colorToVb only ever writes
 * the plain RGB form.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>

namespace {

// Any index not listed falls back to the button role.
QPalette::ColorRole roleForSystemIndex(int index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
    case 18: // button text
        return QPalette::WindowText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 15: // button face
    default:
        return QPalette::Button;
    }
}

// Lightness as the eye weighs the three primaries.
bool isLight(const QColor& color) { return 299 * color.red() + 587 * color.green() + 114 * color.blue() >= 128 * 1000; }

} // namespace

QColor colorFromVb(int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    if (bits & 0x80000000u)
        return QApplication::palette().color(roleForSystemIndex(static_cast<int>(bits & 0xFFu)));
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

int32_t colorToVb(const QColor& color)
{
    return static_cast<int32_t>(static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8)
                                | (static_cast<uint32_t>(color.blue()) << 16));
}

// When background and text are equally light, black goes on light and white on dark.
QColor readableTextColor(const QColor& back, const QColor& text)
{
    if (isLight(back) != isLight(text))
        return text;
    return isLight(back) ? QColor(Qt::black) : QColor(Qt::white);
}
