// Placing and closing the program's windows beside the wizard: centring a window on the screen
// as the window manager frames it, and the closing rule of the transient reference windows.
#pragma once

#include <QLoggingCategory>
#include <QPoint>
#include <optional>

class QScreen;
class QWidget;

namespace preop {

// Where windows are placed, put back and in which state
// (QT_LOGGING_RULES="preop.place.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcPlace)

// Centres a top-level window on a screen's available area (when none is given, the screen
// worked on) as a whole, frame included, as the window manager places it. On Wayland the
// compositor places windows: nothing moves, and the window keeps the size it has.
void centreOnScreen(QWidget* window, QScreen* screen = nullptr);

// The monitor the user works on, where a window opened from the program goes: that of the
// program's active window other than the window given (the page or side window it is opened
// from), else the primary screen.
QScreen* screenWorkedOn(const QWidget* window = nullptr);

// The screen a window is on: the one under the middle of its frame, else the one Qt gives it.
QScreen* screenOf(const QWidget* window);

// A window that would come back where no screen shows it whole (a screen made smaller, a
// monitor unplugged) is moved, at its size, inside the available area of the screen it overlaps
// most, the primary screen's if none. On Wayland the compositor places windows: nothing moves.
void keepOnScreen(QWidget* window);

// Where a window on screen is in its normal state (for one maximised, where it was before), its
// client area's top left corner: where it is to come back after it was hidden. None where the
// compositor places the windows, or while the window is not on screen.
std::optional<QPoint> normalPlace(const QWidget* window);
// Puts a hidden window back at such a place, by its client area: window managers differ in
// where they leave a withdrawn window (mutter where its frame was, a title bar higher), and a
// place given for the frame they take differently again (KWin as the client's); a client's place
// under static gravity every one of them keeps.
void returnToPlace(QWidget* window, QPoint place);

// Shows a side window the way every one of them opens: centred on the screen worked on, without
// owner, not modal, and the active window.
void showCentredAndActive(QWidget* window);

// Activates the window with the token a Wayland compositor gave a launcher for this program
// (xdg-activation): only so does it let a window come forward, out of minimised too. Without a
// token, or on X11, the window's own activation.
void activateWithToken(QWidget* window, const QString& token);
// The same for a frameless window that is read beside another one (the explanation beside its
// result page): at its side where the screen has room, the nearer edges 12 px apart and its top
// at the other's as far as the screen allows, so that both stay in view; centred over it only
// where neither side has room.
void showBesideAndActive(QWidget* window, const QWidget* beside);

// The closing rule of the program's side windows: closes the window on Escape, and when
// another window of the program becomes the focus window, unless the window that opened it has
// just closed (the focus the window manager then hands on is not the user's); stays open when
// the focus goes to another program.
void closeWhenLeft(QWidget* window);

} // namespace preop
