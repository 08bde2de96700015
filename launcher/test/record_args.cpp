// Stands in for a program the launcher starts (msedge.exe, or the program associated with .html
// files) in the Wine tests: appends its command line, as one line of UTF-8, to the file named like
// itself with ".log" added, and exits.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    wchar_t log[MAX_PATH + 8];
    DWORD length = GetModuleFileNameW(nullptr, log, MAX_PATH);
    lstrcpyW(log + length, L".log");

    char line[32768];
    int size = WideCharToMultiByte(CP_UTF8, 0, GetCommandLineW(), -1, line, sizeof line, nullptr, nullptr);
    line[size - 1] = '\n';  // in place of the terminating zero

    HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written;
    WriteFile(file, line, size, &written, nullptr);
    CloseHandle(file);
    return 0;
}
