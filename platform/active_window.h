// Which window the desktop has made active, as its window manager tells every X client.
#pragma once

#include <QtGlobal>
#include <optional>

namespace preop {

// The window the window manager says is active (_NET_ACTIVE_WINDOW on the root window), 0 for
// none: a client window's id, as QWidget::winId() gives this program's own. Nothing where the
// window manager says nothing of it, and off X11.
std::optional<quintptr> desktopActiveWindow();

} // namespace preop
