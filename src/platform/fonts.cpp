/*
 * Registers installed fallback families for the font names the program's definitions use, and
 * turns a FontSpec into a QFont. toQFont asks only for spec.name, so the substitutions decide
 * which installed family is used when that name is missing.
 */
#include "platform/fonts.h"

#include <QStringList>

void installFontSubstitutions()
{
    // Qt tries the families in the order listed, so DejaVu is used only where Liberation is
    // missing.
    QFont::insertSubstitutions(QStringLiteral("Arial CE"), QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont toQFont(const FontSpec& spec)
{
    QFont font(spec.name);
    // A size of 0 or less keeps QFont's default point size.
    if (spec.pointSize > 0)
        font.setPointSize(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStrikeOut(spec.strikethrough);
    font.setUnderline(spec.underline);
    return font;
}
