// The launch procedure: installs the game page as game.html in a folder of its own under the user's
// local application-data folder, opens it in Edge as an app window, or else through the file
// association, and ends the process. Every failure ends in the one error box and exit code 1.
//
// Written once against the nine platform operations declared below. Each platform file
// (main_win32.cpp, main_posix.cpp, main_test.cpp) includes this file, defines the nine operations
// and calls launch() from its entry point. No run-time library is used: the product links none.

#include <stdint.h>

typedef char16_t c16;  // text is UTF-16 code units on every platform, as Windows takes it
typedef uint8_t  u8;
typedef uint32_t u32;
typedef void    *Handle;

// The platform: each operation wraps one Windows call; the decisions on its result are below.
static int32_t  os_folder(int csidl, c16 *path);                  // SHGetFolderPathW: 0 once path holds <= 259 chars
static void     os_make_folder(const c16 *path);                  // CreateDirectoryW: fails quietly if it exists
static Handle   os_create(const c16 *path);                       // CreateFileW, replacing, shared to read: or no_file
static int      os_write(Handle, const u8 *, u32, u32 *written);  // WriteFile: non-zero on success, sets *written
static void     os_close(Handle file);                            // CloseHandle
static u32      os_attributes(const c16 *path);                   // GetFileAttributesW: no_attributes if absent
static intptr_t os_launch(const c16 *verb, const c16 *file, const c16 *params);  // ShellExecuteW: > 32 once started
static void     os_error_box(const c16 *text, const c16 *caption);  // MessageBoxW, error icon: returns when dismissed
[[noreturn]] static void os_exit(int code);                       // ExitProcess

// The finished game page, embedded at build time by embed.cmake: its exact bytes and length.
extern const u8  page_bytes[];
extern const u32 page_size;

static Handle const no_file        = (Handle)-1;  // INVALID_HANDLE_VALUE
static u32 const    no_attributes  = 0xFFFFFFFF;  // INVALID_FILE_ATTRIBUTES
static u32 const    directory_flag = 0x10;        // FILE_ATTRIBUTE_DIRECTORY

enum : int { csidl_local_appdata = 28, csidl_program_filesx86 = 42, csidl_program_files = 38 };

// The fixed text the paths and the parameter are built from; aligned as text, since the compiler
// would otherwise pad each array of 32 bytes or more out to a 32-byte boundary.
alignas(c16) static const c16 folder_suffix[]  = u"\\OrvaneSolitaire";
alignas(c16) static const c16 page_suffix[]    = u"\\game.html";
alignas(c16) static const c16 params_prefix[]  = u"--app=\"file:///";
alignas(c16) static const c16 params_suffix[]  = u"\"";
alignas(c16) static const c16 browser_suffix[] = u"\\Microsoft\\Edge\\Application\\msedge.exe";

// The characters of a string constant, without its terminator.
template <int size> constexpr int chars(const c16 (&)[size]) { return size - 1; }

// Buffer sizes, in characters with the terminator, computed from the longest possible contents so
// that no append needs a bound test. A folder lookup yields at most 259 characters (MAX_PATH with
// its terminator), so the page file's path has at most 259 + 16 + 10 = 285 characters, and the
// capacities come to 286, 2582 and 298.
enum : int {
    folder_max  = 259,
    path_max    = folder_max + chars(folder_suffix) + chars(page_suffix),
    escape_max  = 9,  // "%E2%82%AC": a code unit above U+07FF takes three UTF-8 bytes; a
                      // surrogate pair takes four bytes for two units
    install_cap = path_max + 1,
    params_cap  = chars(params_prefix) + path_max * escape_max + chars(params_suffix) + 1,
    browser_cap = folder_max + chars(browser_suffix) + 1,
};

// Static storage, zero-filled when the process starts: the parameter buffer starts out empty.
static c16 install_path[install_cap];   // the local app-data folder, then the install folder, then the page file
static c16 browser_params[params_cap];  // the parameter string handed to Edge
static c16 browser_path[browser_cap];   // a candidate Program Files folder, then Edge's full path

// Appends the terminated string src to the terminated string in dst. The caller guarantees room.
static void append(c16 *dst, const c16 *src)
{
    while (*dst) dst++;
    while ((*dst++ = *src++)) {}
}

static c16 *escape_byte(c16 *dst, u32 byte)
{
    static const char hex[] = "0123456789ABCDEF";
    *dst++ = u'%';
    *dst++ = (c16)hex[byte >> 4];
    *dst++ = (c16)hex[byte & 15];
    return dst;
}

// Appends a path as the path of a file URL: each backslash becomes the URL's slash. A bare '#' would
// start a fragment and a bare '%' an escape, so the browser would open another file; and Chromium
// reads a switch value holding anything outside ASCII as empty, so no app window would open. These
// become the percent-escaped bytes of their UTF-8 form; a surrogate pair is one character. A lone
// surrogate, which no UTF encodes, is written as its own three bytes, the most one code unit can
// take. Everything else stays as it is.
static void append_url_path(c16 *dst, const c16 *src)
{
    static const u8 lead[] = {0x00, 0xC0, 0xE0, 0xF0};  // first UTF-8 byte by count of followers
    while (*dst) dst++;
    for (; *src; src++) {
        u32 c = *src;
        if (c < 0x80 && c != u'%' && c != u'#') {
            *dst++ = c == u'\\' ? u'/' : (c16)c;
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && src[1] >= 0xDC00 && src[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (*++src - 0xDC00);
        }
        int followers = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        dst = escape_byte(dst, lead[followers] | (c >> 6 * followers));
        while (followers--) dst = escape_byte(dst, 0x80 | ((c >> 6 * followers) & 0x3F));
    }
    *dst = 0;
}

// The single error exit: every failure shows the same box and ends with exit code 1.
[[noreturn]] static void fail()
{
    os_error_box(u"Could not save or open the local game. Check your browser and Local AppData folder.",
                 u"Orvane Solitaire");
    os_exit(1);
}

[[noreturn]] static void launch()
{
    if (os_folder(csidl_local_appdata, install_path) != 0) fail();
    append(install_path, folder_suffix);
    os_make_folder(install_path);  // exists after the first run; one that cannot be made fails the create
    append(install_path, page_suffix);

    Handle file = os_create(install_path);
    if (file == no_file) fail();
    u32 written = 0;
    int wrote = os_write(file, page_bytes, page_size, &written);
    os_close(file);
    if (!wrote || written != page_size) fail();

    // One parameter: --app="file:///C:/.../game.html". Only the URL takes forward slashes; the
    // install path keeps its backslashes for the fallback.
    append(browser_params, params_prefix);
    append_url_path(browser_params, install_path);
    append(browser_params, params_suffix);

    // Edge under Program Files (x86), then under Program Files; each tried once. A folder named
    // msedge.exe is no Edge: the shell would "open" it with success and no browser would start.
    static const int candidates[] = {csidl_program_filesx86, csidl_program_files};
    for (int csidl : candidates) {
        if (os_folder(csidl, browser_path) != 0) continue;
        append(browser_path, browser_suffix);
        u32 attributes = os_attributes(browser_path);
        if (attributes == no_attributes || attributes & directory_flag) continue;
        if (os_launch(u"open", browser_path, browser_params) > 32) os_exit(0);
    }
    // Whatever the system opens the page file with, as a rule the default browser.
    if (os_launch(u"open", install_path, nullptr) > 32) os_exit(0);
    fail();
}
