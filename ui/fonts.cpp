/*
 * Builds fonts under their requested family names, leaving Qt's substitution table to supply
 * Liberation Sans where a family is missing.
 */
#include "ui/fonts.h"

#include <QWidget>

namespace preop {

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Franklin Gothic Medium"),
                              QStringLiteral("Liberation Sans"));
}

static QFont makeFont(const QString& family, qreal pointSize, bool bold)
{
    QFont font(family);
    // Takes a qreal, so sizes such as 8.25 keep their fraction.
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont msSansSerif(qreal pointSize, bool bold)
{
    return makeFont(QStringLiteral("MS Sans Serif"), pointSize, bold);
}

QFont franklinGothicMedium(qreal pointSize, bool bold)
{
    return makeFont(QStringLiteral("Franklin Gothic Medium"), pointSize, bold);
}

void setLightGrey(QWidget* widget, QPalette::ColorRole role)
{
    // Changes a copy of the widget's own palette, so its other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(role, kLightGrey);
    widget->setPalette(palette);
}

} // namespace preop
