// Windows whose native window another program destroys.
#pragma once

class QWidget;

namespace preop {

// Closes the window, as its own close button would, when its native window is destroyed from
// outside the program (an X client's DestroyWindow, as `xdotool windowclose` does). Qt 6.4
// reports nothing then: the widget would stay "visible" with no window on the screen, so that
// showing it again shows nothing and the program would run on without a window.
void closeWhenDestroyedOutside(QWidget* window);

} // namespace preop
