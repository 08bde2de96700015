#!/usr/bin/env bash
# Runs the POSIX build of the launcher in a scratch home, with an xdg-open of our own on the PATH
# that records what it was asked to open.
set -euo pipefail
program=$1
page=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/home/.local/share" "$scratch/data"
cat > "$scratch/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$*" > "$OPENED.part" && mv "$OPENED.part" "$OPENED"
SCRIPT
chmod +x "$scratch/bin/xdg-open"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# xdg-open runs on after the launcher has ended: wait for its record, up to ten seconds.
opened() {
  for _ in $(seq 100); do
    [ -f "$OPENED" ] && { cat "$OPENED"; return; }
    sleep 0.1
  done
  echo "(nothing opened)"
}

# check <name> <expected exit code> <expected page file, or nothing> -- <environment for the run>
check() {
  local name=$1 code=$2 file=$3; shift 4
  export OPENED="$scratch/opened-$RANDOM"
  local actual=0
  env -i OPENED="$OPENED" "$@" "$program" 2>"$scratch/stderr" || actual=$?
  [ "$actual" = "$code" ] || fail "$name: exit code $actual, expected $code"
  if [ -n "$file" ]; then
    cmp -s "$page" "$file" || fail "$name: $file differs from the page"
    [ "$(opened)" = "$file" ] || fail "$name: xdg-open was not asked to open $file"
  else
    grep -qx 'Orvane Solitaire: Could not save or open the local game. Check your browser and Local AppData folder.' \
      "$scratch/stderr" || fail "$name: no error message"
  fi
}

path="$scratch/bin:/usr/bin:/bin"
mkdir "$scratch/data/OrvaneSolitaire"
head -c 100000 /dev/zero >"$scratch/data/OrvaneSolitaire/game.html"
check "home data folder" 0 "$scratch/home/.local/share/OrvaneSolitaire/game.html" -- \
  HOME="$scratch/home" PATH="$path"
check "xdg data folder, over a longer file" 0 "$scratch/data/OrvaneSolitaire/game.html" -- \
  HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" PATH="$path"
check "no home" 1 "" -- PATH="$path"
check "no xdg-open" 1 "" -- HOME="$scratch/home" PATH=/nonexistent
check "data folder missing" 1 "" -- XDG_DATA_HOME="$scratch/missing" PATH="$path"

[ "$failures" = 0 ] && echo "posix: all runs as expected"
[ "$failures" = 0 ]
