#!/usr/bin/env bash
# Runs dist/OrvaneSolitaire.exe: as it is on Windows; elsewhere under Wine (installed when missing).
# Wine has no Edge, so the launcher opens the page through the file association, which Wine's
# winebrowser hands to the host's browser through xdg-open.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=dist/OrvaneSolitaire.exe

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*) exec "./$exe" ;;
esac

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || ! command -v xdg-open >/dev/null; then
  echo "make play: cannot open a browser here (it needs a desktop session and xdg-open)." >&2
  echo "The page is dist/game.html; open it in a browser, or run $exe on Windows." >&2
  exit 1
fi
command -v wine >/dev/null || bash tools/install-deps

# A prefix of our own, so that the player's own Wine setup stays untouched. Without Mono and Gecko
# (which would ask to be downloaded) the prefix lacks the .html association, so it is added here.
export WINEPREFIX="$PWD/build/wine-play"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
[ -d "$WINEPREFIX" ] || echo "creating a Wine prefix in $WINEPREFIX"
wine reg add 'HKCR\.html' /ve /d htmlfile /f >/dev/null
wine "$exe"
