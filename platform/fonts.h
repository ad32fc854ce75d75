// The fonts the windows are laid out for, and their substitution on this platform.
#pragma once

#include <QFont>

namespace preop {

// Maps "MS Sans Serif" and "Franklin Gothic Medium" to Liberation Sans, whose metrics fit the
// fixed-width captions; call once before the first window is created.
void installFontSubstitutions();

QFont msSansSerif(qreal pointSize, bool bold = false);
QFont franklinGothicMedium(qreal pointSize, bool bold = false);

// The default dialog font (frame captions).
inline QFont dialogFont()
{
    return msSansSerif(8.25);
}

} // namespace preop
