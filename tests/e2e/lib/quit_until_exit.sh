# Shared by the end-to-end checks that wait for states only. Source it after lib/common.sh.

# Clicks "Quit" until the program ends and sets EXIT_CODE: the button is enabled only once the entry
# checks have run, so a click may come too early and is repeated. Fails at once when a message box
# (titled "Quillora") appears in its place, and when the program has not ended after the guard.
# Arguments: the pid to wait for (a child of this shell), the window, the guard in seconds (120).
quit_until_exit() {
  local pid=$1 window=$2 seconds=${3:-120} start=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if [ $((SECONDS - start)) -ge "$seconds" ]; then
      kill "$pid" 2>/dev/null || true
      fail "the program did not end within ${seconds}s of the first click on Quit"
    fi
    if xdotool search --onlyvisible --name "^Quillora$" >/dev/null 2>&1; then
      kill "$pid" 2>/dev/null || true
      fail "a message box appeared instead of the end of the program"
    fi
    click_content "$window" 340 520 2>/dev/null || true
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
  done
  EXIT_CODE=0
  wait "$pid" || EXIT_CODE=$?
}

# Waits until a visible window of that name is there and prints its id; fails when a message box
# (titled "Quillora") comes instead, when the process ends first, or after the guard in seconds (120).
window_named() {
  local pid=$1 name=$2 seconds=${3:-120} start=$SECONDS id
  while [ $((SECONDS - start)) -lt "$seconds" ]; do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    xdotool search --onlyvisible --name "^Quillora$" >/dev/null 2>&1 && return 1
    sleep 0.05
  done
  return 1
}
