# The bookkeeping the install checks share, sourced by them: failures counted and reported, and
# the verdict at the end.
#
#   . checks.sh; ...; fail "what"; ...; checks_verdict "package valid"

failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Ends the script: 1 with the count when anything failed, else 0 with the message.
checks_verdict() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1"
  exit 0
}
