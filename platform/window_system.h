// Which window system the program's windows go to, asked in one place: Qt names its Wayland
// platforms "wayland" and "wayland-egl" (and others after a "wayland" prefix), its X11 one "xcb".
#pragma once

#include <QGuiApplication>
#include <QLatin1String>

namespace preop {

// The windows go to a Wayland compositor: it places every window itself and tells no client
// where, and the display is WAYLAND_DISPLAY (DISPLAY may name its Xwayland as well).
inline bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace preop
