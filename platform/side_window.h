// Placing and closing the program's windows beside the wizard: centring a window on the screen
// as the window manager frames it, and the closing rule of the transient reference windows.
#pragma once

class QWidget;

namespace preop {

// Centres a top-level window on the primary screen's available area as a whole, frame
// included, as the window manager places it.
void centreOnScreen(QWidget* window);

// Shows a side window the way every one of them opens: centred on the screen, without owner,
// not modal, and the active window.
void showCentredAndActive(QWidget* window);

// The closing rule of the program's side windows: closes the window on Escape, and when
// another window of the program becomes the focus window; stays open when the focus goes to
// another program.
void closeWhenLeft(QWidget* window);

} // namespace preop
