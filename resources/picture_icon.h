// The icon of a button picture that stays sharp at every display scale, and the one picture of the
// style's that the first page draws.
#pragma once

#include <QIcon>

namespace preop {

// An icon for the picture in fileName (name.png, with name@2x.png and name@3x.png beside it
// where they exist). At any device pixel ratio it is drawn from the smallest of these that has
// at least as many pixels, reduced smoothly where the ratio lies between two of them: at 1, 2
// and 3 the source's own pixels, at 1.25 and 1.5 the @2x picture made smaller. Qt 6.4's own
// icon takes the 1x picture for 1.25 and 1.5 and blows it up.
QIcon pictureIcon(const QString& fileName);

// The program's icon, the launcher's, at each of its sizes: every window's (a dock, a task list
// and a window switcher show it).
QIcon programIcon();

// Fusion draws every group box's frame from a picture of its own, which it reads by file name
// through QPixmap's file cache: without a format, which has every image-format plug-in loaded
// (and libjpeg with one) to be asked whether the file is theirs. This reads the picture as the
// PNG it is and puts it in that cache under the key QPixmap looks for, so that the frame is
// drawn without loading any plug-in. Returns the picture cached, or a null pixmap when the style
// is another one. Should a later Qt build its key otherwise, the style reads the picture itself
// as before.
QPixmap cacheGroupBoxFrame();

} // namespace preop
