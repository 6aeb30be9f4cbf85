#!/usr/bin/env bash
# "Preferences.txt" that is no file to read (a named pipe, a link to /dev/zero or /dev/urandom, a
# link loop) or a product folder that cannot be opened (mode 000): the program must not hang or
# read without end. Its error message comes on screen (a blocked open or an endless read would never
# get there), it uses no processor time while the message waits (nothing reads on behind it), and no
# Preferences window appears; once dismissed, it ends with exit code 1.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
chmod 755 "$data"

# Processor time of the process and its threads so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

check_case() {
  local name=$1
  shift
  local pid box before used
  XDG_DATA_HOME="$data" HOME="$data" "$@" >"$out/not_a_file-$name.log" 2>&1 &
  pid=$!
  box=$(wait_for_window "$pid" ".") || fail "$name: no message box appeared"
  screenshot "$out/not_a_file-$name.png"
  xdotool search --all --onlyvisible --pid "$pid" --name "^Preferences$" >/dev/null 2>&1 &&
    fail "$name: the Preferences window appeared"
  # A reader spinning behind the message would take at least a tenth of its time even on a crowded
  # machine; a program at rest takes next to nothing.
  before=$(cpu_ticks "$pid")
  sleep 3
  used=$(($(cpu_ticks "$pid") - before))
  [ "$used" -le 30 ] || fail "$name: the program used $used ticks of processor time in 3 s while its message waited"
  xdotool windowactivate --sync "$box" key --clearmodifiers Return 2>/dev/null ||
    xdotool key --window "$box" Return
  wait_for_exit "$pid"
  [ "$EXIT_CODE" = 1 ] || fail "$name: exit code $EXIT_CODE, expected 1"
  echo "$name: message shown, $used ticks of processor time while it waited, exit code 1"
}

product="$data/Quillora"
mkdir -p "$product"

mkfifo "$product/Preferences.txt"
check_case named_pipe "$program"
rm -f "$product/Preferences.txt"

for device in /dev/zero /dev/urandom; do
  ln -s "$device" "$product/Preferences.txt"
  check_case "link_to_${device#/dev/}" "$program"
  rm -f "$product/Preferences.txt"
done

ln -s "$product/Other.txt" "$product/Preferences.txt"
ln -s "$product/Preferences.txt" "$product/Other.txt"
check_case link_loop "$program"
rm -f "$product/Preferences.txt" "$product/Other.txt"

# Root reads any folder whatever its mode: the program then runs as the unprivileged user "nobody".
printf '100\r200\r' >"$product/Preferences.txt"
chmod 000 "$product"
if [ "$(id -u)" = 0 ]; then
  check_case folder_mode_000 setpriv --reuid=65534 --regid=65534 --clear-groups -- "$program"
else
  check_case folder_mode_000 "$program"
fi
chmod 755 "$product"
