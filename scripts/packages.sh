# Debian packages that building, running and testing the program need, and the one place that
# installs them. Sourced by run.sh (build and run), test.sh and screenshots.sh (all three).
# A ward machine needs none of these: it installs the program's .deb, whose Depends bring what
# the program needs to run.

# Building the program, its print helper, the benchmarks and the package's documentation, with
# Debian's hardening flags (dpkg-buildflags).
PREOP_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-tools-dev qt6-l10n-tools
  libcups2-dev
  libbenchmark-dev
  # Qt's private headers, for a test that changes the offscreen platform's screens at run time
  qt6-base-private-dev
  # a launcher for the tests that asks a Wayland compositor for an activation token
  libwayland-dev wayland-protocols libwayland-bin
)

# Running it from the build tree: the platform plug-ins, the fonts metric-compatible with the ones
# the windows are laid out for, Qt's own translations of the standard buttons.
PREOP_RUN_PACKAGES=(
  qt6-qpa-plugins fonts-liberation qt6-translations-l10n
)

# Testing it.
PREOP_TEST_PACKAGES=(
  # printing through a real spooler, checking printed PDFs
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  # a real display, a window manager, screenshots, the accessibility bus, and another X client
  # that destroys the program's windows
  xvfb xauth openbox imagemagick x11-utils at-spi2-core python3-pyatspi python3-gi dbus dbus-x11
  xdotool
  # bursts timed by the X server (XTEST) and the server's own times of the presses (XInput2)
  libxtst6 libxi6
  # a screen resized under a running program, and one split into two monitors (xrandr)
  x11-xserver-utils
  # the desktops clinicians use: GNOME's compositor (nested, and its Xwayland), weston headless,
  # KDE's compositor (and KDE's window manager on X11) with its window decoration, sway, and
  # Qt's Wayland platform
  mutter weston xwayland qt6-wayland kwin-wayland kwin-x11 kwin-style-breeze sway
  # a real screen reader, whose speech the end-to-end test reads; the clipboard and the selection
  # read from outside the program
  orca xclip
  # fuzzing, installed-file validation, the Debian package as the archive judges it, and built
  # the way Debian builds (debhelper); the user unit verified, and enabled as docs/deploying.md
  # says (systemd-analyze, systemctl)
  clang libclang-rt-14-dev desktop-file-utils appstream file locales lintian debhelper systemd
  # the layout of every .h and .cpp (the test "format")
  clang-format
  # the FHIR R4 schema validation of the copies for the patient record (an npm package that
  # test.sh installs into the build folders with npm ci: scripts/fhir-validator.sh)
  nodejs npm
)

# preop_install_packages [build] [run] [test]: installs whatever of those lists is missing (all
# three when none is named); does nothing (and asks nothing) when all are there.
preop_install_packages() {
  local lists=("$@") wanted=() missing=() pkg list
  [ ${#lists[@]} -eq 0 ] && lists=(build run test)
  for list in "${lists[@]}"; do
    case $list in
    build) wanted+=("${PREOP_BUILD_PACKAGES[@]}") ;;
    run) wanted+=("${PREOP_RUN_PACKAGES[@]}") ;;
    test) wanted+=("${PREOP_TEST_PACKAGES[@]}") ;;
    *)
      echo "preop_install_packages: no package list '$list'" >&2
      return 2
      ;;
    esac
  done
  # What an installed package provides counts as there: a build of nodejs that brings its own npm
  # provides npm, and conflicts with Debian's.
  local provided
  provided=$(dpkg-query -W -f='${db:Status-Status}\t${Provides}\n' 2>/dev/null |
    sed -n 's/^installed\t//p' | tr ',' '\n' | sed 's/(.*//; s/^ *//; s/ *$//')
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null | grep -qx installed ||
      grep -qxF -- "$pkg" <<<"$provided" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -q >/dev/null || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null || return 1
}
