#!/usr/bin/env bash
# End-to-end test of the real launcher under Wine, in a fresh 64-bit prefix. A recording program
# stands in for msedge.exe in either Program Files folder and for the program associated with
# .html files; each appends its command line to a log beside itself.
#
# No display is given to Wine, so MessageBoxW cannot show a window and returns at once: the error
# exit then runs through to exit code 1 without anyone to dismiss the box. A relay trace of
# MessageBoxW alone shows the box's text, caption and style.
#
# Usage: wine.sh <OrvaneSolitaire.exe> <record-args.exe> <game.html>
set -euo pipefail
exe=$(realpath "$1")
recorder=$(realpath "$2")
page=$(realpath "$3")

export LC_ALL=C.UTF-8  # Wine turns Unix file names and arguments into UTF-16 by the locale
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no Mono or Gecko prompts, no host menus
unset DISPLAY WAYLAND_DISPLAY

scratch=$(mktemp -d "$PWD/wine-test.XXXXXX")
export WINEPREFIX="$scratch/prefix"
trap 'wineserver -k 2>/dev/null || true' EXIT

echo "creating a Wine prefix in $WINEPREFIX"
wineboot -i >"$scratch/wineboot.log" 2>&1 || { cat "$scratch/wineboot.log"; exit 1; }
wineserver -w

c="$WINEPREFIX/drive_c"
edge_x86="$c/Program Files (x86)/Microsoft/Edge/Application/msedge.exe"
edge="$c/Program Files/Microsoft/Edge/Application/msedge.exe"
opener="$c/opener/opener.exe"

reg() { wine reg "$@" >/dev/null 2>&1; }
reg add 'HKCR\.html' /ve /d htmlfile /f
reg add 'HKCR\htmlfile\shell\open\command' /ve /d '"C:\opener\opener.exe" "%1"' /f
reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d user32.MessageBoxW /f
mkdir -p "$(dirname "$opener")"
cp "$recorder" "$opener"

# Points the local application-data folder at a Windows path, and makes the folder.
local_appdata() {
  reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v "Local AppData" /t REG_EXPAND_SZ /d "$1" /f
  installed="$c/$(printf '%s' "${1#C:\\}" | tr '\\' /)/OrvaneSolitaire/game.html"
  mkdir -p "$(dirname "$(dirname "$installed")")"
}

# Puts the recorder, or a file that is no program, at the path of msedge.exe.
place() {
  mkdir -p "$(dirname "$2")"
  case $1 in
    edge) cp "$recorder" "$2" ;;
    broken) echo "not a program" >"$2" ;;
  esac
}

failures=0
fail() { echo "FAIL: $scenario: $*"; failures=$((failures + 1)); }

scenario() {
  scenario=$1
  rm -f "$edge_x86.log" "$edge.log" "$opener.log"
}

# Runs the launcher, waits until every program it started has ended, and checks the exit code.
# A program that stays (Explorer showing a folder, say) is ended after a minute, and fails the run.
run_launcher() {
  local code=0
  WINEDEBUG=+relay wine "$exe" 2>"$scratch/relay.log" || code=$?
  timeout 60 wineserver -w || { fail "a program it started was still running after a minute"; wineserver -k; }
  [ "$code" = "$1" ] || fail "exit code $code, expected $1"
}

# The command lines the stand-ins recorded, one line each, labelled by stand-in.
records() {
  local label file
  for label in "edge x86" edge opener; do
    case $label in
      "edge x86") file=$edge_x86.log ;;
      edge) file=$edge.log ;;
      opener) file=$opener.log ;;
    esac
    [ ! -f "$file" ] || sed "s/^/$label: /" "$file"
  done
}

expect_records() {
  local actual
  actual=$(records)
  [ "$actual" = "$1" ] || fail "programs started:"$'\n'"$actual"$'\n'"expected:"$'\n'"$1"
}

expect_installed() {
  cmp -s "$page" "$installed" || fail "installed page differs from $page"
}

# The relay trace of the box: no owner, the text, the caption, MB_ICONERROR.
text='L"Could not save or open the local game\. Check your browser and Local AppData folder\."'
box="Call user32\.MessageBoxW\(00000000,[0-9a-f]+ $text,[0-9a-f]+ L\"Orvane Solitaire\",00000010\)"
expect_boxes() {
  local shown
  shown=$(grep -cE "$box" "$scratch/relay.log" || true)
  [ "$shown" = "$1" ] || fail "error box shown $shown times, expected $1"
}

plain='C:\users\player\AppData\Local'
app='--app="file:///C:/users/player/AppData/Local/OrvaneSolitaire/game.html"'
local_appdata "$plain"

scenario "first run, Edge under Program Files (x86)"
place edge "$edge_x86"
run_launcher 0
expect_installed
expect_records "edge x86: \"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" $app"
expect_boxes 0

scenario "rerun over a changed installed page"
{ cat "$page"; echo "changed by the player"; } >"$installed"
run_launcher 0
expect_installed
expect_records "edge x86: \"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" $app"

scenario "Edge only under Program Files"
rm "$edge_x86"
place edge "$edge"
run_launcher 0
expect_installed
expect_records "edge: \"C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe\" $app"

scenario "Edge under both: only the x86 one starts"
place edge "$edge_x86"
run_launcher 0
expect_records "edge x86: \"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" $app"

scenario "Edge under Program Files (x86) cannot start: the other one does"
place broken "$edge_x86"
run_launcher 0
expect_records "edge: \"C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe\" $app"

scenario "Edge absent: the file association opens the page"
rm "$edge_x86" "$edge"
run_launcher 0
expect_installed
expect_records "opener: \"C:\\opener\\opener.exe\" \"$plain\\OrvaneSolitaire\\game.html\""
expect_boxes 0

# The shell "opens" a folder with success and no browser starts, so a folder is no Edge.
scenario "a folder named msedge.exe under Program Files (x86): the Edge under Program Files starts"
mkdir -p "$edge_x86"
place edge "$edge"
run_launcher 0
expect_records "edge: \"C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe\" $app"

scenario "a folder named msedge.exe under Program Files (x86) and no other Edge: the association opens the page"
rm "$edge"
run_launcher 0
expect_records "opener: \"C:\\opener\\opener.exe\" \"$plain\\OrvaneSolitaire\\game.html\""
expect_boxes 0
rmdir "$edge_x86"

special='C:\users\Zoë #1 100% 𝄞\AppData\Local'
local_appdata "$special"

scenario "a folder with #, %, a space and letters outside ASCII: the association gets the path as it is"
run_launcher 0
expect_installed
expect_records "opener: \"C:\\opener\\opener.exe\" \"$special\\OrvaneSolitaire\\game.html\""

scenario "a folder with #, %, a space and letters outside ASCII: Edge gets it escaped"
place edge "$edge_x86"
run_launcher 0
expect_installed
expect_records "edge x86: \"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" \
--app=\"file:///C:/users/Zo%C3%AB %231 100%25 %F0%9D%84%9E/AppData/Local/OrvaneSolitaire/game.html\""

local_appdata "$plain"
rm "$edge_x86"
reg delete 'HKCR\.html' /f

scenario "no Edge and no program for the page: the error box, the page stays"
run_launcher 1
expect_installed
expect_records ""
expect_boxes 1

scenario "the install folder cannot be made: the error box, nothing written"
place edge "$edge_x86"
rm -r "$(dirname "$installed")"
touch "$(dirname "$installed")"  # a file where the folder should be
run_launcher 1
expect_records ""
expect_boxes 1

if [ "$failures" != 0 ]; then
  echo "$failures failures; the prefix and logs are kept in $scratch"
  exit 1
fi
rm -rf "$scratch"
echo "wine: all scenarios as expected"
