// Compiled, never run: sets the Windows functions and constants that main_win32.cpp and launch.cpp
// write out by hand (to keep windows.h and its wchar_t out of the product) against the toolchain's
// windows.h and shlobj.h. A wrong value or a call that would pass its arguments differently stops
// the build.

#include <windows.h>
#include <shlobj.h>

#include <type_traits>

// The product's own declarations, renamed so that they stand beside the headers' instead of
// clashing with them.
#define SHGetFolderPathW   own_SHGetFolderPathW
#define CreateDirectoryW   own_CreateDirectoryW
#define CreateFileW        own_CreateFileW
#define WriteFile          own_WriteFile
#define CloseHandle        own_CloseHandle
#define GetFileAttributesW own_GetFileAttributesW
#define ShellExecuteW      own_ShellExecuteW
#define MessageBoxW        own_MessageBoxW
#define ExitProcess        own_ExitProcess
#include "../main_win32.cpp"
#undef SHGetFolderPathW
#undef CreateDirectoryW
#undef CreateFileW
#undef WriteFile
#undef CloseHandle
#undef GetFileAttributesW
#undef ShellExecuteW
#undef MessageBoxW
#undef ExitProcess

namespace {

// Two types pass a value alike when both are integers of one size and signedness (u32 and DWORD,
// int32_t and HRESULT), both are void, or both are pointers to the same constness whose targets
// have one size, or one of which points to void (c16 * and LPWSTR, void * and HWND).
template <class Own, class Theirs> constexpr bool alike()
{
    if constexpr (std::is_pointer_v<Own> != std::is_pointer_v<Theirs>) {
        return false;
    } else if constexpr (std::is_pointer_v<Own>) {
        using O = std::remove_pointer_t<Own>;
        using T = std::remove_pointer_t<Theirs>;
        if constexpr (std::is_const_v<O> != std::is_const_v<T>) return false;
        else if constexpr (std::is_void_v<O> || std::is_void_v<T>) return true;
        else return sizeof(O) == sizeof(T);
    } else if constexpr (std::is_void_v<Own> || std::is_void_v<Theirs>) {
        return std::is_void_v<Own> && std::is_void_v<Theirs>;
    } else {
        return std::is_integral_v<Own> && std::is_integral_v<Theirs> && sizeof(Own) == sizeof(Theirs) &&
               std::is_signed_v<Own> == std::is_signed_v<Theirs>;
    }
}

// Two function types are called alike when their results and each of their parameters pass alike.
template <class Own, class Theirs> struct Calls;
template <class OwnResult, class... Own, class TheirResult, class... Theirs>
struct Calls<OwnResult(Own...), TheirResult(Theirs...)> {
    static constexpr bool alike()
    {
        if constexpr (sizeof...(Own) != sizeof...(Theirs)) return false;
        else return ::alike<OwnResult, TheirResult>() && (::alike<Own, Theirs>() && ...);
    }
};

#define SAME_CALL(name) \
    static_assert(Calls<decltype(own_##name), decltype(name)>::alike(), #name " is declared unlike windows.h")

SAME_CALL(SHGetFolderPathW);
SAME_CALL(CreateDirectoryW);
SAME_CALL(CreateFileW);
SAME_CALL(WriteFile);
SAME_CALL(CloseHandle);
SAME_CALL(GetFileAttributesW);
SAME_CALL(ShellExecuteW);
SAME_CALL(MessageBoxW);
SAME_CALL(ExitProcess);

// The constants of main_win32.cpp.
static_assert(shgfp_type_current == (u32)SHGFP_TYPE_CURRENT);
static_assert(generic_write == GENERIC_WRITE);
static_assert(file_share_read == FILE_SHARE_READ);
static_assert(create_always == CREATE_ALWAYS);
static_assert(file_attribute_normal == FILE_ATTRIBUTE_NORMAL);
static_assert(sw_shownormal == SW_SHOWNORMAL);
static_assert(mb_iconerror == MB_ICONERROR);

// The constants of launch.cpp.
static_assert(no_attributes == INVALID_FILE_ATTRIBUTES);
static_assert(directory_flag == FILE_ATTRIBUTE_DIRECTORY);
static_assert(csidl_local_appdata == CSIDL_LOCAL_APPDATA);
static_assert(csidl_program_filesx86 == CSIDL_PROGRAM_FILESX86);
static_assert(csidl_program_files == CSIDL_PROGRAM_FILES);
static_assert(folder_max + 1 == MAX_PATH, "the folder lookup writes at most MAX_PATH characters");
static_assert(std::is_same_v<Handle, HANDLE>);

}  // namespace

// A pointer made from an integer is no constant expression, so no static_assert can compare
// no_file. The optimiser folds the comparison instead, and the call to a function marked as an
// error is left, and reported, only when the two differ.
[[gnu::error("no_file is not INVALID_HANDLE_VALUE")]] void no_file_differs();

void check_no_file()
{
    if (no_file != INVALID_HANDLE_VALUE) no_file_differs();
}
