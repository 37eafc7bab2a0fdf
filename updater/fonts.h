#pragma once

#include <QFont>

namespace duzedozir {

// The windows name the fonts they were designed with; these map them onto
// fonts a Linux desktop has.
void substituteFonts();

// The font the windows were designed with, in the given size.
QFont designFont(qreal points, bool bold);

} // namespace duzedozir
