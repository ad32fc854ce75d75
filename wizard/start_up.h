// What the program does ahead, at its start, so that its first windows appear without waiting on
// work that could be done earlier: none of it changes what is shown.
#pragma once

class QWidget;

namespace preop {

// Registers the embedded pictures (the resource lives in a static library) and reads the style's
// group-box frame picture ahead, which every page's frame draws.
void preparePictures();

// The window manager takes some milliseconds to map the first window, in which the program would
// only wait. The window just shown is painted in them once, into an image of one pixel: nothing
// of it is drawn there, but every font it uses is opened and every picture decoded, so that the
// paint the window waits for to appear (and to become active) has only to draw.
void warmUpFirstPaint(QWidget* window);

} // namespace preop
