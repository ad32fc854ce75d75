# Debian packages that building, running and testing the program need, and the one place that
# installs them. Sourced by run.sh and test.sh.

PREOP_PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
  qt6-tools-dev qt6-l10n-tools
  libcups2-dev
  libbenchmark-dev
  # run: fonts metric-compatible with the ones the windows are laid out for, Qt's own translations
  fonts-liberation qt6-translations-l10n
  # tests: printing through a real spooler, checking printed PDFs
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  # tests: a real display, a window manager, screenshots, the accessibility bus, and another X
  # client that destroys the program's windows
  xvfb xauth openbox imagemagick x11-utils at-spi2-core python3-pyatspi python3-gi dbus dbus-x11
  xdotool
  # tests: a real screen reader, whose speech the end-to-end test reads; the clipboard and the
  # selection read from outside the program
  orca xclip
  # tests: fuzzing, installed-file validation, the Debian package
  clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file locales
)

# Installs whatever of PREOP_PACKAGES is missing; does nothing (and asks nothing) when all are there.
preop_install_packages() {
  local missing=() pkg
  for pkg in "${PREOP_PACKAGES[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null | grep -qx installed || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -q >/dev/null || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null || return 1
}
