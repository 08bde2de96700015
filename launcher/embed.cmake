# Turns a file into a C++ source that defines page_bytes and page_size: the file's exact bytes, as
# they are (no terminator, no change of line endings), and their exact count.
# Run as: cmake -DIN=<file> -DOUT=<source.cpp> -P embed.cmake

if(NOT IN OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DIN=<file> -DOUT=<source.cpp> -P embed.cmake")
endif()

file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")

string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 row)  # 16 bytes to a line
string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")

file(WRITE "${OUT}"
  "// Generated from ${IN} by embed.cmake; rebuilt whenever either changes.\n"
  "extern const unsigned char page_bytes[] = {\n${bytes}\n};\n"
  "extern const unsigned page_size = ${size};\n")
