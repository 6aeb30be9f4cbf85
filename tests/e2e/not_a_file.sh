#!/usr/bin/env bash
# "Preferences.txt" that is no file to read (a named pipe, a link to /dev/zero or /dev/urandom, a
# link loop) or a product folder that cannot be opened (mode 000): the program must not hang or
# read without end. Within a second its error message is on screen and no Preferences window
# appears; once dismissed, it ends with exit code 1.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
chmod 755 "$data"

millis() { date +%s%3N; }

check_case() {
  local name=$1
  shift
  local started pid box elapsed
  started=$(millis)
  XDG_DATA_HOME="$data" HOME="$data" "$@" >"$out/not_a_file-$name.log" 2>&1 &
  pid=$!
  box=$(wait_for_window "$pid" "." 10) || fail "$name: no message box appeared"
  elapsed=$(($(millis) - started))
  screenshot "$out/not_a_file-$name.png"
  xdotool search --all --onlyvisible --pid "$pid" --name "^Preferences$" >/dev/null 2>&1 &&
    fail "$name: the Preferences window appeared"
  [ "$elapsed" -le "${E2E_MESSAGE_MS:-1000}" ] || fail "$name: the message took ${elapsed} ms"
  xdotool windowactivate --sync "$box" key --clearmodifiers Return 2>/dev/null ||
    xdotool key --window "$box" Return
  wait_for_exit "$pid" 10
  [ "$EXIT_CODE" = 1 ] || fail "$name: exit code $EXIT_CODE, expected 1"
  echo "$name: message after ${elapsed} ms, exit code 1"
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
