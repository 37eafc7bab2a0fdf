#pragma once

#include <QColor>

#include <cstdint>

// Colours are stored the traditional way: &H00BBGGRR for an RGB value, or
// &H80000000 plus a system-colour index, as a signed 32-bit number.
QColor colorFromVb(int32_t value);
int32_t colorToVb(const QColor& color);

// The colour to write on `back`: `text` when it stands out from it (dark on a
// light background, light on a dark one), otherwise black or white, whichever
// stands out.
QColor readableTextColor(const QColor& back, const QColor& text);
