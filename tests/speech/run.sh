#!/usr/bin/env bash
# The screen-reader checks: play keyboard games on the page with Orca reading Chromium, as a blind
# player hears them. game.mjs compares what Orca said in scripted games with
# tests/speech/expected.txt; whole.mjs plays a whole game to a win and checks every sentence.
#   tests/speech/run.sh [PAGE] [CHECK]   PAGE defaults to dist/game.html, CHECK to game.mjs
# Everything runs in a private world that is torn down at the end, even on failure: an Xvfb display
# with a window manager, a session D-Bus with the accessibility bus, Speech Dispatcher with its
# dummy module (nothing is heard), Orca with fresh settings and its debug log, and Chromium with
# accessibility on, showing the page in an app window. Keys are real X key events (xdotool) to the
# focused Chromium window. The transcript goes to tests/out/speech/transcript.txt, beside Orca's
# debug log (SPEECH_OUT=<folder> puts them elsewhere). A check that hangs ends after
# SPEECH_TIMEOUT seconds (600 unless told).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
page=$(realpath "${1:-$root/dist/game.html}")
out=$(mkdir -p "${SPEECH_OUT:-$root/tests/out/speech}" && cd "${SPEECH_OUT:-$root/tests/out/speech}" && pwd)
check=$here/${2:-game.mjs}
[ -f "$page" ] || { echo "no page at $page" >&2; exit 2; }
[ -f "$check" ] || { echo "no check at $check" >&2; exit 2; }

tmp=$(mktemp -d)
pids=() # every process started here, oldest first

# Ends the processes started here, newest first, each with whatever it started in turn (the bus
# starts the accessibility bus launcher on demand), then removes the private folders.
cleanup() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # Orca's debug log and its own output are kept for a look after a failure.
  cp "$tmp/orca.log" "$out/orca-debug.log" 2>/dev/null || true
  cp "$tmp/orca.out" "$out/orca-output.log" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to 10 s for a condition given as a command.
await() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "timed out waiting for: $*" >&2
  return 1
}

# A home and settings folders of its own, so no earlier session's settings leak in.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$tmp/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
echo "default_driver=null" >"$HOME/.libao"
cp "$here/speechd.conf" "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
cp "$here/orca-settings.conf" "$tmp/orca/user-settings.conf"

# The first free display from :87 on, a number other X servers are unlikely to hold, so that
# checks can run side by side; a window manager makes Chromium's window the active one, as on a
# desktop, which Orca needs to follow the focus into dialogs.
n=87
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
await xdpyinfo
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
pids+=($!)

export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >"$tmp/dbus.log" 2>&1 &
pids+=($!)
await test -S "$XDG_RUNTIME_DIR/bus"

# GTK and Chromium talk to the accessibility bus only when accessibility is on.
export NO_AT_BRIDGE=0 GNOME_ACCESSIBILITY=1 ACCESSIBILITY_ENABLED=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/atspi.log" 2>&1 &
pids+=($!)
await dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress

speech-dispatcher --run-single --timeout 0 >"$tmp/speechd.log" 2>&1 &
pids+=($!)
await test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

log=$tmp/orca.log
/usr/bin/python3 "$here/start-orca.py" --user-prefs "$tmp/orca" --debug-file "$log" >"$tmp/orca.out" 2>&1 &
pids+=($!)
await grep -q "SPEECH OUTPUT" "$log" # Orca's first words: it runs

# The games; a hang (a window that never shows, say) ends after the timeout.
timeout "${SPEECH_TIMEOUT:-600}" node "$check" "$page" "$log" "$out" &
pids+=($!)
wait "$!"
