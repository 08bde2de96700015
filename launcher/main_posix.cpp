// The launch procedure on Linux and other POSIX systems. The local application-data folder is
// $XDG_DATA_HOME, else ~/.local/share; there is no Program Files folder, so the page always opens
// through xdg-open, the desktop's file association. The error box is a line on standard error.

#include "launch.cpp"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern char **environ;

// Paths cross the seam one byte to a code unit, which gives every byte string back unchanged;
// the procedure's backslashes are this platform's slashes.
static std::string native(const c16 *path)
{
    std::string out;
    for (; *path; path++) out += *path == u'\\' ? '/' : (char)*path;
    return out;
}

static int32_t os_folder(int csidl, c16 *path)
{
    const char *xdg = getenv("XDG_DATA_HOME");
    const char *home = getenv("HOME");
    std::string folder = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.local/share" : "";
    if (csidl != csidl_local_appdata || folder.empty() || folder.size() > folder_max) return -1;
    for (char byte : folder) *path++ = (u8)byte;
    *path = 0;
    return 0;
}

static void os_make_folder(const c16 *path)
{
    mkdir(native(path).c_str(), 0755);
}

static Handle os_create(const c16 *path)
{
    return (Handle)(intptr_t)open(native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

static int os_write(Handle file, const u8 *bytes, u32 size, u32 *written)
{
    ssize_t n = write((int)(intptr_t)file, bytes, size);
    *written = n < 0 ? 0 : (u32)n;
    return n >= 0;
}

static void os_close(Handle file)
{
    close((int)(intptr_t)file);
}

static u32 os_attributes(const c16 *path)
{
    struct stat status;
    if (stat(native(path).c_str(), &status) != 0) return no_attributes;
    return S_ISDIR(status.st_mode) ? directory_flag : 0;
}

// Opens the file with xdg-open and does not wait for it. Only the fallback launch comes here, as
// there is no Program Files folder to find Edge in.
static intptr_t os_launch(const c16 *, const c16 *file, const c16 *)
{
    std::string path = native(file);
    char program[] = "xdg-open";
    char *argv[] = {program, path.data(), nullptr};
    pid_t pid;
    return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0 ? 33 : 2;
}

static void os_error_box(const c16 *text, const c16 *caption)
{
    fprintf(stderr, "%s: %s\n", native(caption).c_str(), native(text).c_str());
}

static void os_exit(int code)
{
    exit(code);
}

int main()
{
    launch();
}
