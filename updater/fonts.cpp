/*
 * Maps the design family onto fonts found on Linux and builds fonts of that family; main installs
 * the substitutes before any window is built.
 */
#include "fonts.h"

#include <QStringList>

namespace duzedozir {

namespace {
const QString DesignFamily = QStringLiteral("MS Sans Serif");
}

void substituteFonts()
{
    QFont::insertSubstitutions(DesignFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QFont designFont(qreal points, bool bold)
{
    QFont font(DesignFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace duzedozir
