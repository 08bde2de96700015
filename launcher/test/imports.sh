#!/usr/bin/env bash
# Fails unless the executable imports exactly the nine functions the launcher uses, from KERNEL32,
# SHELL32 and USER32, and nothing else: no run-time library, no other DLL, no other function.
set -euo pipefail
export LC_ALL=C  # the expected list is in byte order
exe=$1

expected="KERNEL32.dll CloseHandle
KERNEL32.dll CreateDirectoryW
KERNEL32.dll CreateFileW
KERNEL32.dll ExitProcess
KERNEL32.dll GetFileAttributesW
KERNEL32.dll WriteFile
SHELL32.dll SHGetFolderPathW
SHELL32.dll ShellExecuteW
USER32.dll MessageBoxW"

# objdump lists each DLL as "DLL Name: X", a header line, then one "<vma> <hint> <name>" line per
# function up to a blank line. Any other entry, an import by ordinal say, prints as a mismatch.
actual=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '
  /^\tDLL Name: / { dll = $3; next }
  /^\tvma:/ { next }
  /^$/ { dll = ""; next }
  dll != "" { print dll, $3 }
' | sort)

if [ "$actual" != "$expected" ]; then
  echo "import table differs from the nine functions:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "imports: exactly the nine functions"
