# shellcheck shell=bash disable=SC2034 # its variables are read by the scripts that source it
# A private desktop for driving the real program through the accessibility bus: a display
# server, a window manager or compositor, a session bus of its own and the accessibility bus on
# it. Sourced by the end-to-end test and by scripts/screenshots.sh. Every desktop started here is
# private to its caller (its own displays, Wayland socket, buses and runtime folder, mode 700), so
# any number of tests run side by side. The desktops (KIND):
#   openbox         (default) a virtual X server (Xvfb) with the openbox window manager; the
#                   program on X11.
#   openbox-two-monitors
#                   the same with two monitors side by side: the primary one at the left at
#                   PREOP_DESKTOP_SCREEN's size (1280x1024), and one of 1600x900 at its right,
#                   top edges level.
#   mutter-wayland  GNOME's compositor, mutter, nested in a window of an Xvfb: the program
#                   natively on Wayland (WAYLAND_DISPLAY), real keys and clicks sent with
#                   xdotool into that Xvfb, which mutter passes on as its seat's.
#   mutter-x11      the same mutter, with the program on X11 through mutter's Xwayland (DISPLAY
#                   and XAUTHORITY of the Xwayland; mutter is its window manager); real input
#                   still goes into the Xvfb.
#   mutter-xorg     GNOME on Xorg: mutter as the X11 window manager of an Xvfb (mutter --x11
#                   --replace), like openbox; the program on X11.
#   weston          weston's headless back end: Wayland with a seat that has no keyboard and no
#                   pointer, so no window is ever activated.
#   kwin-wayland    KDE's compositor, kwin_wayland, nested in a window of an Xvfb like mutter,
#                   with the program natively on Wayland. The installed binary carries a file
#                   capability that refuses to run as root; a plain copy of it runs.
#   kwin-x11        KDE's window manager on X11, kwin_x11, on an Xvfb like openbox; the program on
#                   X11.
#   sway-x11        sway nested in a window of an Xvfb like mutter, every window floating at its
#                   own size, with the program on X11 through sway's Xwayland. sway refuses to run
#                   as root: as root it runs as the unprivileged user nobody, with a runtime folder
#                   of its own, and lets root's clients on its Xwayland.
#   sway-wayland    the same sway, with the program natively on Wayland.
# For the driver it exports PREOP_DESKTOP (the kind), and PREOP_INPUT_DISPLAY: the X display that
# takes real input (xdotool), empty where there is none.
#
#   preop_desktop_start DIR [KIND]
#                             starts the desktop KIND (default: PREOP_DESKTOP, else openbox),
#                             i.e. the function preop_desktop_start_KIND, with every
#                             daemon's output in DIR/*.log; exports DISPLAY,
#                             DBUS_SESSION_BUS_ADDRESS, PREOP_DOUBLE_CLICK_MS and the locale and
#                             Qt settings the program runs under. Returns non-zero, with the
#                             reason in PREOP_DESKTOP_ERROR, when something did not come up.
#   preop_desktop_stop        stops every process started here and everything they started.
#   preop_desktop_for_script DIR [KIND]
#                             for a script that needs the desktop for the rest of its run (the
#                             benchmarks): starts it, stops it when the script exits, and ends
#                             the script with the reason when it does not come up.
#
# Another desktop is one more preop_desktop_start_KIND built from the steps below: a window
# manager on an Xvfb (_preop_desktop_x11_wm), a compositor (_preop_desktop_start_compositor), or
# their steps (_preop_desktop_prepare, _preop_desktop_xvfb, _preop_desktop_buses,
# _preop_desktop_qt).
#
# PREOP_DESKTOP_SCREEN sets the screen's size in device pixels (default 1280x1024x24); a run at a
# display scale gives the screen as many more pixels, so that its logical desktop stays the same.
# PREOP_DESKTOP_ACCESSIBILITY=0 leaves the accessibility bus, its registry and Qt's bridge out, as
# on a desktop without assistive technology (the benchmarks measure the program so).
#
# Nothing is started through the system's services or a shared bus: each daemon is started in the
# foreground of its own background job, so its process id, and those of the processes it spawns
# (the accessibility bus's own dbus-daemon, the registry), are known and ended here.

PREOP_DESKTOP_PIDS=()
PREOP_DESKTOP_ERROR=
PREOP_DESKTOP_RUNTIME=
PREOP_DESKTOP_SWAY_RUNTIME=

# The Dutch program runs under the Belgian Dutch locale: decimal comma, Dutch button texts. A
# test of the program in another language sets it before starting (fr_BE.UTF-8 for French) or
# gives the program a LANG of its own among PREOP_DESKTOP_LOCALES.
PREOP_DESKTOP_LANG=${PREOP_DESKTOP_LANG:-nl_BE.UTF-8}
# The locales compiled for the desktop: Belgium's two languages and two others.
PREOP_DESKTOP_LOCALES=(nl_BE.UTF-8 fr_BE.UTF-8 de_DE.UTF-8 en_US.UTF-8)
PREOP_DESKTOP_ACCESSIBILITY=${PREOP_DESKTOP_ACCESSIBILITY:-1}

_preop_desktop_fail() {
  PREOP_DESKTOP_ERROR=$1
  return 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
_preop_wait_for() {
  local tries=$1
  shift
  local i
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Alive and not a zombie waiting to be reaped.
_preop_alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

_preop_bus_has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

_preop_a11y_has_owner() {
  dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q 'boolean true'
}

_preop_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

_preop_wayland_socket() {
  [ -S "$XDG_RUNTIME_DIR/$1" ]
}

# Mutter names the X display of its Xwayland in its log.
_preop_mutter_x_display() {
  sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$1" | head -n 1
}

_preop_has_mutter_x_display() {
  [ -n "$(_preop_mutter_x_display "$1")" ]
}

preop_desktop_start() {
  local kind=${2:-${PREOP_DESKTOP:-openbox}}
  PREOP_DESKTOP_ERROR=
  declare -F "preop_desktop_start_${kind//-/_}" >/dev/null ||
    _preop_desktop_fail "no desktop named $kind" || return 1
  PREOP_DESKTOP=$kind
  PREOP_INPUT_DISPLAY=
  export PREOP_DESKTOP PREOP_INPUT_DISPLAY
  "preop_desktop_start_${kind//-/_}" "$1"
}

# Xvfb with openbox: the desktop every end-to-end test runs on unless it asks for another. Real
# activation, stacking, maximising and window closing need a window manager; openbox with its
# system-wide settings only, whatever the user running the tests has set.
preop_desktop_start_openbox() {
  mkdir -p "$1/config"
  _preop_desktop_x11_wm "$1" openbox env XDG_CONFIG_HOME="$1/config" openbox --sm-disable
}

# The same openbox on an Xvfb of two monitors (_preop_desktop_two_monitors), for where windows
# open when the user moves them from one monitor to the other.
preop_desktop_start_openbox_two_monitors() {
  mkdir -p "$1/config"
  _preop_desktop_x11_wm "$1" openbox env XDG_CONFIG_HOME="$1/config" openbox --sm-disable
}

# A monitor's geometry for xrandr: WIDTH x HEIGHT pixels at X, 0, its millimetres those of 96
# dots per inch, like the screen's.
_preop_monitor_geometry() {
  echo "$1/$((($1 * 254 + 480) / 960))x$2/$((($2 * 254 + 480) / 960))+$3+0"
}

# The two monitors, in a screen as wide as both: RandR 1.5 monitors, the primary one ("*") on
# Xvfb's only output and the other on none, as xrandr --setmonitor splits a screen. Qt's xcb
# platform makes a screen of each monitor, and the server answers the window manager's Xinerama
# requests with them, so openbox places and maximises windows per monitor. Set before the first
# client connects; the commands' output goes to DIR/xrandr.log.
_preop_desktop_two_monitors() {
  local dir=$1 left=${PREOP_DESKTOP_SCREEN:-1280x1024x24}
  left=${left%x*}
  local width=${left%x*} height=${left#*x}
  {
    xrandr --setmonitor "*left" "$(_preop_monitor_geometry "$width" "$height" 0)" screen &&
      xrandr --setmonitor right "$(_preop_monitor_geometry 1600 900 "$width")" none &&
      xrandr --listmonitors
  } >"$dir/xrandr.log" 2>&1 ||
    _preop_desktop_fail "the monitors could not be set (see $dir/xrandr.log)" || return 1
  grep -q '^Monitors: 2$' "$dir/xrandr.log" ||
    _preop_desktop_fail "the X server does not take two monitors (see $dir/xrandr.log)"
}

# KDE on X11: kwin_x11 as the window manager of an Xvfb, without compositing.
preop_desktop_start_kwin_x11() {
  _preop_desktop_x11_wm "$1" kwin_x11 env KWIN_COMPOSE=N kwin_x11 --replace
}

# GNOME on Xorg: mutter as the window manager of an Xvfb, with the settings of the nested one.
preop_desktop_start_mutter_xorg() {
  _preop_mutter_settings "$1" || return 1
  _preop_desktop_x11_wm "$1" mutter env GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$1/config" \
    mutter --x11 --replace --sm-disable
}

# _preop_desktop_x11_wm DIR NAME COMMAND...: an Xvfb, which takes the real input, the buses, and
# the window manager NAME on it, started by COMMAND with its output in DIR/NAME.log; the program
# on X11. Qt's xcb platform has a fixed double-click interval of 400 ms: Qt 6.4 reads no
# XSETTINGS daemon's Net/DoubleClickTime (only its GTK platform theme would, through GTK).
_preop_desktop_x11_wm() {
  local dir=$1 name=$2
  shift 2
  if [ "$PREOP_DESKTOP" = openbox-two-monitors ]; then
    _preop_desktop_prepare "$dir" Xvfb xrandr "$name" || return 1
    _preop_desktop_xvfb "$dir" two-monitors || return 1
    _preop_desktop_two_monitors "$dir" || return 1
  else
    _preop_desktop_prepare "$dir" Xvfb "$name" || return 1
    _preop_desktop_xvfb "$dir" || return 1
  fi
  PREOP_INPUT_DISPLAY=$DISPLAY
  _preop_desktop_buses "$dir" || return 1
  "$@" </dev/null >"$dir/$name.log" 2>&1 &
  PREOP_DESKTOP_PIDS+=($!)
  _preop_wait_for 150 _preop_wm_running ||
    _preop_desktop_fail "$name did not start (see $dir/$name.log)" || return 1
  _preop_desktop_qt xcb 400
}

# GNOME's and KDE's compositors nested on an Xvfb, which takes the real input, and weston
# headless, which has none. Qt's platforms give every Qt program a double-click interval of
# 400 ms here too.
preop_desktop_start_mutter_wayland() { _preop_desktop_start_compositor "$1" Xvfb mutter; }
preop_desktop_start_mutter_x11() { _preop_desktop_start_compositor "$1" Xvfb mutter Xwayland; }
preop_desktop_start_kwin_wayland() { _preop_desktop_start_compositor "$1" Xvfb kwin_wayland; }
preop_desktop_start_weston() { _preop_desktop_start_compositor "$1" weston; }
preop_desktop_start_sway_x11() { _preop_desktop_start_compositor "$1" Xvfb sway xhost setpriv; }
preop_desktop_start_sway_wayland() { _preop_desktop_start_compositor "$1" Xvfb sway setpriv; }

# _preop_desktop_start_compositor DIR TOOL...: the desktop PREOP_DESKTOP, a compositor.
_preop_desktop_start_compositor() {
  local dir=$1
  shift
  _preop_desktop_prepare "$dir" "$@" || return 1
  if [ "$PREOP_DESKTOP" != weston ]; then
    _preop_desktop_xvfb "$dir" || return 1
    PREOP_INPUT_DISPLAY=$DISPLAY
  fi
  # The compositor needs the session bus.
  _preop_desktop_buses "$dir" || return 1
  _preop_desktop_compositor "$dir" || return 1
  # The platform Qt picks by itself on each desktop (wayland wherever WAYLAND_DISPLAY names a
  # socket), set so that a run can never end up on another.
  if [ "$PREOP_DESKTOP" = mutter-x11 ] || [ "$PREOP_DESKTOP" = sway-x11 ]; then
    _preop_desktop_qt xcb 400
  else
    _preop_desktop_qt wayland 400
  fi
}

# GNOME's settings for mutter alone, from a file of the desktop's (GLib's keyfile back end in
# DIR/config), never the user's: no animations, so that a window is where it is reported once it
# is maximised or shown, not still on its way there.
_preop_mutter_settings() {
  mkdir -p "$1/config/glib-2.0/settings" &&
    printf '[org/gnome/desktop/interface]\nenable-animations=false\n' \
      >"$1/config/glib-2.0/settings/keyfile"
}

# The compositor of a Wayland desktop, started once the session bus runs. Its socket has a fixed
# name inside the desktop's own runtime folder, so that desktops running side by side never meet;
# mutter's Xwayland picks a free X display itself.
_preop_desktop_compositor() {
  local dir=$1 size=${PREOP_DESKTOP_SCREEN:-1280x1024x24}
  size=${size%x*}
  local socket=preop-wayland
  case $PREOP_DESKTOP in
  mutter-wayland | mutter-x11)
    _preop_mutter_settings "$dir" || return 1
    GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$dir/config MUTTER_DEBUG_DUMMY_MODE_SPECS=$size \
      mutter --nested --wayland --wayland-display="$socket" --sm-disable \
      </dev/null >"$dir/mutter.log" 2>&1 &
    PREOP_DESKTOP_PIDS+=($!)
    _preop_wait_for 150 _preop_wayland_socket "$socket" ||
      _preop_desktop_fail "mutter did not start (see $dir/mutter.log)" || return 1
    ;;
  kwin-wayland)
    cp "$(command -v kwin_wayland)" "$XDG_RUNTIME_DIR/kwin_wayland" ||
      _preop_desktop_fail "kwin_wayland cannot be copied" || return 1
    KWIN_COMPOSE=Q "$XDG_RUNTIME_DIR/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" \
      </dev/null >"$dir/kwin.log" 2>&1 &
    PREOP_DESKTOP_PIDS+=($!)
    _preop_wait_for 150 _preop_wayland_socket "$socket" ||
      _preop_desktop_fail "kwin_wayland did not start (see $dir/kwin.log)" || return 1
    ;;
  weston)
    weston --backend=headless-backend.so --socket="$socket" --width="${size%x*}" \
      --height="${size#*x}" --idle-time=0 --no-config </dev/null >"$dir/weston.log" 2>&1 &
    PREOP_DESKTOP_PIDS+=($!)
    _preop_wait_for 150 _preop_wayland_socket "$socket" ||
      _preop_desktop_fail "weston did not start (see $dir/weston.log)" || return 1
    ;;
  sway-x11 | sway-wayland)
    _preop_desktop_sway "$dir" || return 1
    socket=$PREOP_SWAY_WAYLAND
    ;;
  esac
  export WAYLAND_DISPLAY=$socket
  if [ "$PREOP_DESKTOP" = sway-x11 ]; then
    DISPLAY=$PREOP_SWAY_X11
    export DISPLAY
    _preop_wait_for 150 _preop_wm_running ||
      _preop_desktop_fail "sway does not manage its Xwayland (see $dir/sway.log)" || return 1
  fi
  if [ "$PREOP_DESKTOP" = mutter-x11 ]; then
    _preop_wait_for 150 _preop_has_mutter_x_display "$dir/mutter.log" ||
      _preop_desktop_fail "mutter's Xwayland did not start (see $dir/mutter.log)" || return 1
    local auth
    auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
    [ -n "$auth" ] || _preop_desktop_fail "mutter's Xwayland has no authority file" || return 1
    export XAUTHORITY=$auth
    DISPLAY=$(_preop_mutter_x_display "$dir/mutter.log")
    export DISPLAY
    # Xwayland starts for its first client; mutter manages it once the check window is there.
    _preop_wait_for 150 _preop_wm_running ||
      _preop_desktop_fail "mutter does not manage its Xwayland (see $dir/mutter.log)" || return 1
  fi
}

# sway, which refuses to run as root, runs as the user running the tests or, for root, as
# nobody; its runtime folder, where it puts its sockets, is that user's, beside the desktop's
# (which is root's alone), and removed with it. Its configuration is
# the desktop's own (none of a user's): no bar, Xwayland started at once (sway-x11), and every window
# floating, at the size and with the title bar it asks for. Once it runs, a command of the
# configuration lets the user running the tests on its Xwayland, which admits only its own
# user, and names the Wayland socket (as an absolute path) and the X display in PREOP_SWAY_*.
_preop_desktop_sway() {
  local dir=$1 size=${PREOP_DESKTOP_SCREEN:-1280x1024x24}
  size=${size%x*}
  local runtime as=()
  runtime=$(mktemp -d /tmp/preop-sway.XXXXXX) || _preop_desktop_fail "no temporary folder" ||
    return 1
  PREOP_DESKTOP_SWAY_RUNTIME=$runtime
  chmod 700 "$runtime"
  # Its Xwayland only where the program runs on it: sway's Xwayland picks its display among :0
  # to :32 and fails once those are taken, which a test on Wayland need not depend on.
  local xwayland=disable
  [ "$PREOP_DESKTOP" = sway-x11 ] && xwayland=force
  {
    [ "$xwayland" = force ] && echo "xhost +si:localuser:$(id -un) || exit 1"
    echo "printf '%s\\n%s\\n' \"$runtime/\$WAYLAND_DISPLAY\" \"\$DISPLAY\" >$runtime/displays.tmp"
    echo "mv $runtime/displays.tmp $runtime/displays"
  } >"$runtime/started.sh"
  {
    echo "xwayland $xwayland"
    echo "output * resolution $size position 0 0"
    echo "default_border normal"
    echo "for_window [app_id=\".*\"] floating enable"
    echo "for_window [class=\".*\"] floating enable"
    echo "exec sh $runtime/started.sh"
  } >"$runtime/config"
  chmod 644 "$runtime/config" "$runtime/started.sh"
  if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$runtime" || _preop_desktop_fail "no folder for nobody" || return 1
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  env -u DBUS_SESSION_BUS_ADDRESS HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=x11 \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway --config "$runtime/config" \
    </dev/null >"$dir/sway.log" 2>&1 &
  PREOP_DESKTOP_PIDS+=($!)
  _preop_wait_for 150 test -s "$runtime/displays" ||
    _preop_desktop_fail "sway did not start (see $dir/sway.log)" || return 1
  PREOP_SWAY_WAYLAND=$(sed -n 1p "$runtime/displays")
  PREOP_SWAY_X11=$(sed -n 2p "$runtime/displays")
}

# The tools the desktop needs, a private runtime folder, and the locales.
_preop_desktop_prepare() {
  local dir=$1
  shift
  mkdir -p "$dir"
  local tool tools=("$@" dbus-daemon dbus-send xprop)
  if [ "$PREOP_DESKTOP_ACCESSIBILITY" = 1 ]; then
    tools+=(/usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd)
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
      _preop_desktop_fail "python3-pyatspi is not installed" || return 1
  fi
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || _preop_desktop_fail "$tool is not installed" || return 1
  done

  # Sockets (the accessibility bus's among them) go to a short private folder of their own.
  PREOP_DESKTOP_RUNTIME=$(mktemp -d /tmp/preop-desktop.XXXXXX) ||
    _preop_desktop_fail "no temporary folder" || return 1
  chmod 700 "$PREOP_DESKTOP_RUNTIME"
  export XDG_RUNTIME_DIR=$PREOP_DESKTOP_RUNTIME
  unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY XAUTHORITY DISPLAY

  # Locales of our own, compiled into the work folder, so that the C library agrees with the
  # locale the program reads (no warning about a non-UTF-8 locale) without touching the system's
  # locales. Without them the program still runs in its language; only the C library stays in C.
  unset LOCPATH
  if command -v localedef >/dev/null; then
    local name compiled=true
    : >"$dir/localedef.log"
    for name in "${PREOP_DESKTOP_LOCALES[@]}"; do
      localedef -i "${name%%.*}" -f UTF-8 "$dir/locale/$name" >>"$dir/localedef.log" 2>&1 ||
        compiled=false
    done
    "$compiled" && export LOCPATH=$dir/locale
  fi
  unset LC_ALL LANGUAGE LC_MESSAGES LC_NUMERIC LC_CTYPE
  export LANG=$PREOP_DESKTOP_LANG
}

# _preop_desktop_xvfb DIR [two-monitors]: the Xvfb, with a screen of PREOP_DESKTOP_SCREEN's size
# or, for two monitors, one that holds them side by side.
_preop_desktop_xvfb() {
  local dir=$1
  local screen=${PREOP_DESKTOP_SCREEN:-1280x1024x24}
  if [ "${2:-}" = two-monitors ]; then
    local left=${screen%x*} depth=${screen##*x}
    local height=${left#*x}
    if ((height < 900)); then
      height=900
    fi
    screen=$((${left%x*} + 1600))x${height}x$depth
  fi
  # The display numbers below PREOP_XVFB_FIRST_DISPLAY are left to the compositors' Xwaylands,
  # which pick their own among the first few dozen (sway's among :0 to :32, mutter's among 50)
  # and fail once those are taken, as they are on a machine running many tests or desktops. The
  # Xvfb takes the first free number from there on; another server taking the same number at the
  # same moment makes it exit, and the next is tried. It writes the number once it accepts
  # clients. At 96 dots per inch a twip-sized window comes out at the pixel sizes it is designed
  # in.
  local first=${PREOP_XVFB_FIRST_DISPLAY:-100}
  local number=$first last=$((first + 400)) xvfb
  while ((number < last)); do
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
      number=$((number + 1))
      continue
    fi
    rm -f "$dir/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp -noreset \
      3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
    xvfb=$!
    if ! _preop_wait_for 100 _preop_xvfb_started "$xvfb" "$dir/display"; then
      # Neither a display nor an exit: stopped here, since it is in no list of the desktop's.
      kill "$xvfb" 2>/dev/null
      wait "$xvfb" 2>/dev/null
      _preop_desktop_fail "Xvfb did not start (see $dir/xvfb.log)"
      return 1
    fi
    if grep -q '[0-9]' "$dir/display"; then
      PREOP_DESKTOP_PIDS+=("$xvfb")
      DISPLAY=:$(tr -dc '0-9' <"$dir/display")
      export DISPLAY
      return 0
    fi
    wait "$xvfb" 2>/dev/null
    number=$((number + 1))
  done
  _preop_desktop_fail "no free X display from :$first to :$last"
}

# Whether the Xvfb started has written its display, or has exited (its display taken).
_preop_xvfb_started() {
  grep -q '[0-9]' "$2" || ! _preop_alive "$1"
}

_preop_desktop_buses() {
  local dir=$1
  # The session bus: the accessibility bus is found through it, by the program and the driver.
  rm -f "$dir/bus-address"
  dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$dir/bus-address" </dev/null >"$dir/dbus.log" 2>&1 &
  PREOP_DESKTOP_PIDS+=($!)
  _preop_wait_for 100 grep -q 'unix:' "$dir/bus-address" ||
    _preop_desktop_fail "the session bus did not start (see $dir/dbus.log)" || return 1
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  [ "$PREOP_DESKTOP_ACCESSIBILITY" = 1 ] || return 0

  # The accessibility bus, started by hand rather than by bus activation so that its process is
  # ours to stop. It also puts the bus address on the X root window.
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 \
    </dev/null >"$dir/at-spi-bus-launcher.log" 2>&1 &
  PREOP_DESKTOP_PIDS+=($!)
  _preop_wait_for 100 _preop_bus_has_owner org.a11y.Bus ||
    _preop_desktop_fail "the accessibility bus did not start (see $dir/at-spi-bus-launcher.log)" ||
    return 1
  local a11y_address
  a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>>"$dir/at-spi-bus-launcher.log" | tr -d ' ')
  [ -n "$a11y_address" ] ||
    _preop_desktop_fail "the accessibility bus has no address (see $dir/at-spi-bus-launcher.log)" ||
    return 1
  # The registry, started by hand too: activated by the bus it would detach itself from us. The
  # bus address goes to it alone: Qt 6.4 connects to a bus given in AT_SPI_BUS_ADDRESS but never
  # registers there, so the program must find the bus through the session bus.
  AT_SPI_BUS_ADDRESS=$a11y_address /usr/libexec/at-spi2-registryd \
    </dev/null >"$dir/at-spi2-registryd.log" 2>&1 &
  PREOP_DESKTOP_PIDS+=($!)
  _preop_wait_for 100 _preop_a11y_has_owner "$a11y_address" org.a11y.atspi.Registry ||
    _preop_desktop_fail "the accessibility registry did not start (see $dir/at-spi2-*.log)" ||
    return 1
  # What a desktop's accessibility switch sets. With Qt 6.4.2 and at-spi2-core 2.46 either this
  # or QT_LINUX_ACCESSIBILITY_ALWAYS_ON (_preop_desktop_qt) alone turns the program's bridge on; both are set,
  # so that the test relies on neither.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >>"$dir/at-spi-bus-launcher.log" 2>&1 ||
    _preop_desktop_fail "the accessibility bus refused to be switched on" || return 1
}

# The Qt settings the program runs under: platform $1, and the double-click interval $2 (ms)
# that this platform gives every Qt program here, which the tests time their bursts against.
_preop_desktop_qt() {
  if [ "$PREOP_DESKTOP_ACCESSIBILITY" = 1 ]; then
    # QT_ACCESSIBILITY makes no difference on this platform; it is set for toolkits that ask.
    export QT_ACCESSIBILITY=1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  else
    unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
  fi
  export QT_QPA_PLATFORM=$1
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE
  # GTK's accessibility module is not wanted in the driver, and the driver must not need a
  # desktop portal.
  export NO_AT_BRIDGE=1 GTK_USE_PORTAL=0
  export PREOP_DOUBLE_CLICK_MS=$2
  return 0
}

# Every process descending from the given ones, deepest first.
_preop_descendants() {
  local pid child
  for pid in "$@"; do
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do
      _preop_descendants "$child"
      echo "$child"
    done
  done
}

# Gone for good: no process entry left, not even a zombie.
_preop_reaped() {
  [ ! -e "/proc/$1" ]
}

preop_desktop_stop() {
  # Runs from EXIT traps of scripts under set -e: a stopped daemon's non-zero status must not
  # end the cleanup half-way.
  local -
  set +e
  local i pid member tries
  # Last started first (the window manager before the buses and the X server), and within each,
  # the deepest process first, each one gone before its parent is asked to stop: the parent then
  # reaps it, so no zombie is left behind for an init that may never reap.
  for ((i = ${#PREOP_DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${PREOP_DESKTOP_PIDS[i]}
    for member in $(_preop_descendants "$pid") "$pid"; do
      kill -TERM "$member" 2>/dev/null || continue
      tries=30
      while _preop_alive "$member" && ((tries-- > 0)); do
        sleep 0.1
      done
      if _preop_alive "$member"; then
        kill -KILL "$member" 2>/dev/null
      fi
      if [ "$member" = "$pid" ]; then
        wait "$pid" 2>/dev/null
      fi
      tries=10
      while ! _preop_reaped "$member" && ((tries-- > 0)); do
        sleep 0.1
      done
    done
  done
  PREOP_DESKTOP_PIDS=()
  if [ -n "$PREOP_DESKTOP_RUNTIME" ]; then
    rm -rf -- "$PREOP_DESKTOP_RUNTIME"
    PREOP_DESKTOP_RUNTIME=
  fi
  if [ -n "$PREOP_DESKTOP_SWAY_RUNTIME" ]; then
    rm -rf -- "$PREOP_DESKTOP_SWAY_RUNTIME"
    PREOP_DESKTOP_SWAY_RUNTIME=
  fi
  return 0
}

preop_desktop_for_script() {
  trap preop_desktop_stop EXIT
  preop_desktop_start "$@" || {
    echo "no desktop: $PREOP_DESKTOP_ERROR" >&2
    exit 1
  }
}
