// The icon of a button picture that stays sharp at every display scale.
#pragma once

#include <QIcon>

namespace preop {

// An icon for the picture in fileName (name.png, with name@2x.png and name@3x.png beside it
// where they exist). At any device pixel ratio it is drawn from the smallest of these that has
// at least as many pixels, reduced smoothly where the ratio lies between two of them: at 1, 2
// and 3 the source's own pixels, at 1.25 and 1.5 the @2x picture made smaller. Qt 6.4's own
// icon takes the 1x picture for 1.25 and 1.5 and blows it up.
QIcon pictureIcon(const QString& fileName);

} // namespace preop
