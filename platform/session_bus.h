// What the program asks of the desktop session's bus: whether there is one that answers, and
// whether a screen reader is said to be running in the session.
#pragma once

#include <QString>
#include <optional>

namespace preop {

// A session bus that is there: never one that the bus library would start itself for the
// program (its X11 autolaunch), which would outlive it. None once leaveASilentSessionBus has
// found it silent.
bool hasSessionBus();

// The bus library waits without end for a bus that takes the connection and never speaks (a
// stopped bus daemon, a socket nobody reads), and so would every call of the program's and of
// the toolkit's own (its bridge to a screen reader) and the program would show no window for as
// long. Asks the session bus to authenticate, as every client first does, and gives it ms to
// answer; when it does not, the program runs as without a bus from here on, the toolkit
// included. Returns the line that says so, or none when the bus answered or there is none.
std::optional<QString> leaveASilentSessionBus(int ms);

// Whether a screen reader is running, as the accessibility bus's status says (the property
// ScreenReaderEnabled, which a screen reader sets as it starts), or the toolkit's accessibility
// is forced on. A bus that does not answer within half a second counts as none.
bool screenReaderExpected();

} // namespace preop
