# Joins the page skeleton and the script files into the one self-contained game page, with the game's
# mark, mark.svg, as the page's icon in a data URL, so the window shows it without a request.
# Run as: cmake -DOUT=dist/game.html -P page/build.cmake
# The script files are listed in the order the page's start-up needs: the game's core, what the
# player sees and hears, the actions that join the two, the clock tick, the handlers of the player's
# input, and the start-up restore last.

set(script_files
  game/cards.js
  game/state.js
  game/rules.js
  game/aids.js
  game/save.js
  view/dom.js
  view/speech.js
  view/focus.js
  view/board.js
  view/flightplan.js
  view/motion.js
  view/deal.js
  view/status.js
  view/selection.js
  view/panel.js
  view/celebration.js
  actions/play.js
  actions/dialogs.js
  actions/clock.js
  input/taps.js
  input/drag.js
  input/scroll.js
  input/keys.js
  input/controls.js
  actions/restore.js
)
set(placeholder "/* script */\n")
set(mark_link "href=\"mark.svg\"")  # the page's icon, which the build gives as a data URL

if(NOT OUT)
  message(FATAL_ERROR "usage: cmake -DOUT=<file> -P page/build.cmake")
endif()
get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)

# Every piece must be plain UTF-8 text that ends in a line feed, so that the joined page does too.
function(read_piece path var)
  file(READ "${path}" text)
  if(text MATCHES "\r")
    message(FATAL_ERROR "${path}: carriage return found; the page uses line feeds only")
  endif()
  file(READ "${path}" head LIMIT 3 HEX)
  if(head STREQUAL "efbbbf")
    message(FATAL_ERROR "${path}: byte-order mark found")
  endif()
  if(NOT text MATCHES "\n$")
    message(FATAL_ERROR "${path}: the last line has no line feed")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

read_piece("${here}/game.html" page)
string(FIND "${page}" "${placeholder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "game.html: no line '/* script */' to receive the script")
endif()

# Each file's lines that name what it takes from the others are for the lint and the reader of the
# sources; the page does not carry them.
set(script "")
foreach(name IN LISTS script_files)
  read_piece("${here}/${name}" piece)
  string(REGEX REPLACE "/\\* global [^\n]* \\*/\n" "" piece "${piece}")
  string(APPEND script "${piece}")
endforeach()

# The mark's lines are whole elements, so they join without their line feeds; the characters a URL
# or the attribute would take otherwise are escaped, "%" first.
read_piece("${here}/mark.svg" mark)
string(REPLACE "\n" "" mark "${mark}")
foreach(pair IN ITEMS "%;%25" "#;%23" "<;%3C" ">;%3E" "\";%22")
  list(GET pair 0 character)
  list(GET pair 1 escape)
  string(REPLACE "${character}" "${escape}" mark "${mark}")
endforeach()
string(FIND "${page}" "${mark_link}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "game.html: no icon link with ${mark_link} to receive the mark")
endif()
string(REPLACE "${mark_link}" "href=\"data:image/svg+xml,${mark}\"" page "${page}")

string(REPLACE "${placeholder}" "${script}" page "${page}")
file(WRITE "${OUT}" "${page}")
