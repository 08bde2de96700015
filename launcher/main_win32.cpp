// The product: the launch procedure over the Windows API, with no C run-time library. The nine
// functions are declared here rather than through windows.h, with the core's own text type.

#include "launch.cpp"

#define W32(type) extern "C" __declspec(dllimport) type __stdcall
W32(int32_t) SHGetFolderPathW(void *owner, int csidl, void *token, u32 flags, c16 *path);
W32(int)     CreateDirectoryW(const c16 *path, void *security);
W32(Handle)  CreateFileW(const c16 *path, u32 access, u32 share, void *security, u32 disposition,
                         u32 attributes, void *templ);
W32(int)     WriteFile(Handle file, const void *bytes, u32 size, u32 *written, void *overlapped);
W32(int)     CloseHandle(Handle file);
W32(u32)     GetFileAttributesW(const c16 *path);
W32(void *)  ShellExecuteW(void *owner, const c16 *verb, const c16 *file, const c16 *params,
                           const c16 *folder, int show);
W32(int)     MessageBoxW(void *owner, const c16 *text, const c16 *caption, u32 type);
W32(void)    ExitProcess(u32 code) __attribute__((noreturn));

enum : u32 {
    shgfp_type_current = 0,
    generic_write = 0x40000000,
    file_share_read = 1,
    create_always = 2,
    file_attribute_normal = 0x80,
    sw_shownormal = 1,
    mb_iconerror = 0x10,
};

static int32_t os_folder(int csidl, c16 *path)
{
    return SHGetFolderPathW(nullptr, csidl, nullptr, shgfp_type_current, path);
}

static void os_make_folder(const c16 *path)
{
    CreateDirectoryW(path, nullptr);
}

static Handle os_create(const c16 *path)
{
    return CreateFileW(path, generic_write, file_share_read, nullptr, create_always,
                       file_attribute_normal, nullptr);
}

static int os_write(Handle file, const u8 *bytes, u32 size, u32 *written)
{
    return WriteFile(file, bytes, size, written, nullptr);
}

static void os_close(Handle file)
{
    CloseHandle(file);
}

static u32 os_attributes(const c16 *path)
{
    return GetFileAttributesW(path);
}

static intptr_t os_launch(const c16 *verb, const c16 *file, const c16 *params)
{
    return (intptr_t)ShellExecuteW(nullptr, verb, file, params, nullptr, sw_shownormal);
}

static void os_error_box(const c16 *text, const c16 *caption)
{
    MessageBoxW(nullptr, text, caption, mb_iconerror);
}

static void os_exit(int code)
{
    ExitProcess((u32)code);
}

// The process entry that the GUI subsystem's linker expects; there is no run-time library to call
// it from, and a GUI process must not return from it, so it ends in ExitProcess.
extern "C" [[noreturn]] void WinMainCRTStartup()
{
    launch();
}
