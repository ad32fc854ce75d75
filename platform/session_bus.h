// What the program asks of the desktop session's bus: whether there is one, and whether a
// screen reader is said to be running in the session.
#pragma once

namespace preop {

// A session bus that is there: never one that the bus library would start itself for the
// program (its X11 autolaunch), which would outlive it.
bool hasSessionBus();

// Whether a screen reader is running, as the accessibility bus's status says (the property
// ScreenReaderEnabled, which a screen reader sets as it starts), or the toolkit's accessibility
// is forced on. A bus that does not answer within half a second counts as none.
bool screenReaderExpected();

} // namespace preop
