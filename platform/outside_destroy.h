// Windows whose native window another program destroys.
#pragma once

namespace preop {

// From now on, every top-level window of the program whose native window is destroyed from
// outside (an X client's DestroyWindow, as `xdotool windowclose` does) is closed as its own close
// button would close it. Qt 6.4 reports nothing then: the widget would stay "visible" with no
// window on the screen, so that showing it again shows nothing. One filter for the whole program;
// calling this again changes nothing.
void closeWindowsDestroyedOutside();

} // namespace preop
