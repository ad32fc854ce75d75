# Starting and stopping the services the tests need. Sourced by test.sh, which stops them on exit.
# Each service writes its output to a log file under the directory given, never to the terminal.
#
# The print spooler: a private CUPS daemon of its own (configuration, spool, logs and socket under
# DIR/cups), never the system's, with one cups-pdf queue as its default printer. It exports
#   CUPS_SERVER          its socket, so that Qt and the CUPS tools talk to it and to nothing else
#   PREOP_TEST_CUPS=1    the private spooler runs
#   PREOP_CUPS_PDF_DIR   where the queue writes one PDF per printed job
#   PREOP_CUPS_PRINTER   the queue's name;  PREOP_CUPS_LOG_DIR  the daemon's and cups-pdf's logs
# When it cannot run (not root, CUPS or cups-pdf missing) CUPS_SERVER still points at a socket
# nobody listens on, so no test ever prints on a real printer, and the spooler tests skip.
# Besides the system's backends the daemon has the test printers' of tests/common/backends (a
# printer that fails every job, one that takes 5 s, one that takes 5 s and then fails), for queues
# that the tests add themselves.

PREOP_SERVICE_PIDS=()
PREOP_SERVICE_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd) # the source tree
PREOP_SERVICE_CLEANUP=() # files and folders to remove when the services stop

preop_start_test_services() {
  local dir=$1
  mkdir -p "$dir"
  preop_start_test_spooler "$dir/cups" || true
}

preop_stop_test_services() {
  local pid path
  for pid in "${PREOP_SERVICE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${PREOP_SERVICE_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  PREOP_SERVICE_PIDS=()
  for path in "${PREOP_SERVICE_CLEANUP[@]}"; do
    rm -rf -- "$path"
  done
  PREOP_SERVICE_CLEANUP=()
}

_preop_spooler_skip() {
  echo "Test print spooler not started ($1): the tests that print through a real spooler will be skipped."
}

# True when user lp (the CUPS filters' user) can reach the folder.
_preop_lp_can_reach() {
  command -v runuser >/dev/null && runuser -u lp -- test -x "$1" 2>/dev/null
}

preop_start_test_spooler() {
  local dir=$1
  local queue=preop-test-pdf
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  local backend=/usr/lib/cups/backend/cups-pdf
  local system_conf=/etc/cups/cups-pdf.conf

  unset PREOP_TEST_CUPS PREOP_CUPS_PDF_DIR PREOP_CUPS_PRINTER PREOP_CUPS_LOG_DIR
  mkdir -p "$dir"
  # Until the private daemon answers, printing goes nowhere.
  export CUPS_SERVER="$dir/no-spooler.sock"

  local reason=
  if [ "$(id -u)" -ne 0 ]; then
    reason="not running as root"
  elif ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null || ! command -v lpstat >/dev/null; then
    reason="CUPS is not installed"
  elif [ ! -x "$backend" ] || [ ! -f "$ppd" ]; then
    reason="cups-pdf is not installed"
  elif ! getent passwd lp >/dev/null; then
    reason="there is no user lp"
  fi
  if [ -n "$reason" ]; then
    _preop_spooler_skip "$reason"
    return 0
  fi

  # A daemon left over from an earlier run that was killed before it could clean up: its id and
  # configuration file are in cupsd.pid.
  local old_pid= old_conf=
  [ -f "$dir/cupsd.pid" ] && read -r old_pid old_conf <"$dir/cupsd.pid"
  if [ -n "$old_pid" ] && [ -n "$old_conf" ] &&
    tr '\0' ' ' 2>/dev/null <"/proc/$old_pid/cmdline" | grep -qF -- "$old_conf"; then
    kill "$old_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$old_pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$dir/cupsd.pid"

  # The daemon's own tree. The filters run as lp and read the spooled files and the PPD from it,
  # and a socket path must stay short: where DIR does not allow either, the tree goes to /tmp.
  local logs="$dir/log" root="$dir/daemon"
  rm -rf -- "$logs" "$root"
  mkdir -p "$logs"
  if ! _preop_lp_can_reach "$dir" || [ ${#root} -gt 80 ]; then
    root=$(mktemp -d /tmp/preop-cups.XXXXXX) || {
      _preop_spooler_skip "no temporary folder"
      return 0
    }
    PREOP_SERVICE_CLEANUP+=("$root")
    ln -sfn "$root" "$dir/daemon"
  fi
  mkdir -p "$root"/{etc/ppd,spool/tmp,cache,state,pdf,pdf-spool,bin/backend}
  chmod 0755 "$root" "$root"/{etc,cache,state,pdf,bin,bin/backend}
  # The daemon's programs are the system's, its backends those and the test printers'. The
  # daemon runs a program only from a folder of root's that nobody else may write to, so the
  # test backends are copies, not links into the source tree.
  local part backend
  for part in /usr/lib/cups/*; do
    [ "$part" = /usr/lib/cups/backend ] || ln -s "$part" "$root/bin/"
  done
  for backend in /usr/lib/cups/backend/*; do
    ln -s "$backend" "$root/bin/backend/"
  done
  install -m 0755 "$PREOP_SERVICE_SOURCE"/tests/common/backends/* "$root/bin/backend/"
  chmod 0700 "$root/pdf-spool"
  local socket="$root/cups.sock" out="$root/pdf"

  cat >"$root/etc/cups-files.conf" <<EOF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ServerBin $root/bin
DataDir /usr/share/cups
ErrorLog $logs/error_log
AccessLog $logs/access_log
PageLog $logs/page_log
Printcap $root/printcap
SystemGroup root
User lp
Group lp
FileDevice No
EOF
  cat >"$root/etc/cupsd.conf" <<EOF
LogLevel info
Listen $socket
Browsing No
WebInterface No
IdleExitTimeout 0
ErrorPolicy abort-job
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  # cups-pdf reads its settings from a fixed path under /etc/cups only. The daemon runs in a mount
  # namespace of its own in which our file covers that path, so the system's setting stays as it
  # is; where that is impossible, a settings file for a device name of our own is added beside it
  # and removed again when the services stop.
  cat >"$root/cups-pdf.conf" <<EOF
Out $out
AnonDirName $out
Spool $root/pdf-spool
Log $logs
Grp lp
DecodeHexStrings 1
EOF
  local uri launcher=()
  if [ -f "$system_conf" ] && unshare --mount --propagation private true 2>/dev/null; then
    uri=cups-pdf:/
    launcher=(unshare --mount --propagation private -- sh -c
      'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$root/cups-pdf.conf" "$system_conf")
  else
    local device=preop-test-$$
    uri=cups-pdf:/$device
    cp "$root/cups-pdf.conf" "/etc/cups/cups-pdf-$device.conf"
    PREOP_SERVICE_CLEANUP+=("/etc/cups/cups-pdf-$device.conf")
  fi

  "${launcher[@]}" cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" \
    >"$logs/cupsd.out" 2>&1 </dev/null &
  local pid=$!
  PREOP_SERVICE_PIDS+=("$pid")
  echo "$pid $root/etc/cupsd.conf" >"$dir/cupsd.pid"
  PREOP_SERVICE_CLEANUP+=("$dir/cupsd.pid")

  local ready=
  for _ in $(seq 100); do
    if [ -S "$socket" ] && CUPS_SERVER=$socket lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
      ready=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  # pdftocairo turns the printed PDF into PostScript for cups-pdf with real fonts, so the text of
  # the PDF that comes out can be read back.
  if [ -n "$ready" ] &&
    CUPS_SERVER=$socket lpadmin -p "$queue" -E -v "$uri" -P "$ppd" -o pdftops-renderer-default=pdftocairo \
      >>"$logs/lpadmin.out" 2>&1 &&
    CUPS_SERVER=$socket lpadmin -d "$queue" >>"$logs/lpadmin.out" 2>&1 &&
    CUPS_SERVER=$socket lpstat -d 2>/dev/null | grep -qF -- "$queue"; then
    export CUPS_SERVER=$socket
    export PREOP_TEST_CUPS=1 PREOP_CUPS_PDF_DIR=$out PREOP_CUPS_PRINTER=$queue PREOP_CUPS_LOG_DIR=$logs
    echo "Test print spooler running: queue $queue, PDFs in $out, logs in $logs"
    return 0
  fi

  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local kept=() p
  for p in "${PREOP_SERVICE_PIDS[@]}"; do
    [ "$p" = "$pid" ] || kept+=("$p")
  done
  PREOP_SERVICE_PIDS=("${kept[@]}")
  _preop_spooler_skip "the private CUPS daemon did not come up, see $logs"
  return 0
}
