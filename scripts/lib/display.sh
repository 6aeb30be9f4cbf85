# Sourced by the scripts that start the program. The window needs an X display (a desktop session,
# or ssh -X); without one Qt aborts with a message of its own, so say what is wrong first.
require_display() {
  # A platform chosen by hand (QT_QPA_PLATFORM=offscreen, say) is the person's own business.
  [ -z "${QT_QPA_PLATFORM:-}" ] || return 0
  local problem=""
  if [ -z "${DISPLAY:-}" ]; then
    problem="No display was found: DISPLAY is not set, so the Preferences window has nowhere to appear."
  elif command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then
    problem="No display could be opened at DISPLAY=$DISPLAY, so the Preferences window has nowhere to appear."
  fi
  [ -n "$problem" ] || return 0
  cat >&2 <<TEXT
$problem
Run this from a terminal of your desktop session, or over ssh with X forwarding (ssh -X).
The tests need no display: ./scripts/test.sh starts a virtual X server of its own.
TEXT
  exit 1
}
