// The fonts and the colour the windows are laid out with, and the fonts' substitution on this
// platform.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace preop {

// Maps "MS Sans Serif" and "Franklin Gothic Medium" to Liberation Sans, whose metrics fit the
// fixed-width captions; call once before the first window is created.
void installFontSubstitutions();

QFont msSansSerif(qreal pointSize, bool bold = false);
QFont franklinGothicMedium(qreal pointSize, bool bold = false);

// The two sizes of the windows' texts: frame captions and the example tables, and everything else.
inline constexpr qreal kSmallPointSize = 8.25;
inline constexpr qreal kTextPointSize = 9.75;

// The default dialog font (frame captions).
inline QFont dialogFont()
{
    return msSansSerif(kSmallPointSize);
}

// The text of the questions, options, buttons, labels and pop-ups.
inline QFont textFont(bool bold = false)
{
    return msSansSerif(kTextPointSize, bold);
}

// The light grey of the navigation buttons and the pop-ups' cells (&H00E0E0E0&).
inline constexpr QColor kLightGrey(224, 224, 224);

// The light grey as the widget's colour of the role: a button's face, a cell's or window's
// background.
void setLightGrey(QWidget* widget, QPalette::ColorRole role);

} // namespace preop
