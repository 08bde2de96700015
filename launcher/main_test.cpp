// Tests of the launch procedure over a fake platform. The fake records every call with its
// arguments as one line of text and answers as the test case's World says; the exit throws, so a
// run ends with the recorded calls and the exit code.

#include "launch.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What the platform holds and answers for one run.
struct World {
    // The result and the path are set apart from each other, so a case can pair a good path with a
    // failing answer. The procedure takes 0 alone as success: a result of 1 (S_FALSE) must be
    // refused even though the buffer then holds a usable path.
    struct Folder {
        int32_t result;
        std::u16string path;  // written into the buffer whatever the result, to catch a read on failure
    };
    std::map<int, Folder> folders;           // by CSIDL; a missing one answers E_FAIL
    bool create_fails = false;
    // Independent of write_shortfall, since the procedure checks both: a non-zero result with a
    // count one byte short must fail just as a result of 0 does.
    int write_result = 1;
    u32 write_shortfall = 0;                 // bytes fewer than asked that the write reports written
    std::set<std::u16string> files;          // paths that have attributes
    std::set<std::u16string> directories;    // paths that have attributes, those of a folder
    std::map<std::u16string, intptr_t> launches;  // ShellExecuteW's result by file; others get 2
};

// Thrown by the fake os_exit and caught in run(). The procedure relies on os_exit not returning:
// after a successful launch it would otherwise go on to the next candidate. Unwinding the stack
// keeps that promise without ending the test process.
struct Exit {
    int code;
};

// Set by run() before the procedure starts and read by the fakes below. It points at the caller's
// World, which must outlive the run.
const World *world;
std::vector<std::string> calls;
// An arbitrary value that differs from no_file, so that handle_name() can tell whether the handle
// from the create is the one written to and closed.
Handle const the_file = (Handle)0x40;

// Turns recorded text into bytes that compare with the narrow literals of the expected calls. The
// argument is a string object, so a null pointer must be handled before the call, as os_launch
// does for its parameter.
std::string utf8(const std::u16string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        u32 c = text[i];
        // A high surrogate counts as half of a pair only if a low one follows within the text; the
        // ++i then consumes both units. For D834 DD1E the sum is 0x10000 + 0xD000 + 0x11E =
        // 0x1D11E, written below as F0 9D 84 9E.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += {(char)(0xC0 | c >> 6), (char)(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            // Shifts bind tighter than & and |, so no inner brackets are needed. An unpaired
            // surrogate also lands here: D800 becomes ED A0 80, the bytes the lone surrogate case
            // expects.
            out += {(char)(0xE0 | c >> 12), (char)(0x80 | (c >> 6 & 0x3F)), (char)(0x80 | (c & 0x3F))};
        } else {
            out += {(char)(0xF0 | c >> 18), (char)(0x80 | (c >> 12 & 0x3F)), (char)(0x80 | (c >> 6 & 0x3F)),
                    (char)(0x80 | (c & 0x3F))};
        }
    }
    return out;
}

std::string handle_name(Handle file)
{
    return file == the_file ? "file" : "another handle";
}

// A new process starts with its static storage zero-filled; the tests run many in one.
void fresh_process()
{
    // append() looks for the terminator already in the buffer, so leftovers would be kept and
    // added to. This matters most for browser_params, which the procedure appends to without first
    // setting it: a second run would hand over two parameters in one string.
    std::fill(std::begin(install_path), std::end(install_path), 0);
    std::fill(std::begin(browser_params), std::end(browser_params), 0);
    std::fill(std::begin(browser_path), std::end(browser_path), 0);
}

}  // namespace

static int32_t os_folder(int csidl, c16 *path)
{
    calls.push_back("folder " + std::to_string(csidl));
    auto found = world->folders.find(csidl);
    // A missing folder leaves the buffer untouched, so browser_path may still hold the previous
    // candidate's path. The procedure must go by the result alone.
    if (found == world->folders.end()) return (int32_t)0x80004005;
    const std::u16string &folder = found->second.path;
    // This checks the test data: the buffer sizes in launch.cpp are computed from folder_max, so a
    // longer folder in a World would not fit them.
    EXPECT_LE(folder.size(), (size_t)folder_max) << "the lookup never writes a longer path";
    std::copy(folder.begin(), folder.end(), path);
    path[folder.size()] = 0;
    return found->second.result;
}

static void os_make_folder(const c16 *path)
{
    calls.push_back("make folder " + utf8(path));
}

static Handle os_create(const c16 *path)
{
    calls.push_back("create " + utf8(path));
    return world->create_fails ? no_file : the_file;
}

static int os_write(Handle file, const u8 *bytes, u32 size, u32 *written)
{
    // The count is recorded before it is overwritten, which shows that the caller set it to 0. The
    // page is recognised by its address and not its content; the Page test at the end compares the
    // bytes.
    calls.push_back("write " + handle_name(file) + ", " + (bytes == page_bytes ? "page bytes" : "other bytes") +
                    ", " + std::to_string(size) + ", count " + std::to_string(*written));
    *written = size - world->write_shortfall;
    return world->write_result;
}

static void os_close(Handle file)
{
    calls.push_back("close " + handle_name(file));
}

static u32 os_attributes(const c16 *path)
{
    calls.push_back("attributes " + utf8(path));
    // Directories are looked up first, so a path in both sets counts as a folder. For a plain
    // file, 0x80 is neither no_attributes nor does it contain the 0x10 bit, so the procedure
    // accepts it.
    if (world->directories.count(path)) return 0x10;  // FILE_ATTRIBUTE_DIRECTORY
    return world->files.count(path) ? 0x80 : no_attributes;
}

static intptr_t os_launch(const c16 *verb, const c16 *file, const c16 *params)
{
    // The association launch passes a null parameter, recorded as (none) so that it stays distinct
    // from an empty string.
    calls.push_back("launch " + utf8(verb) + " | " + utf8(file) + " | " + (params ? utf8(params) : "(none)"));
    auto found = world->launches.find(file);
    // The default of 2 is not above 32, so a file without an entry fails to start.
    return found == world->launches.end() ? 2 : found->second;
}

static void os_error_box(const c16 *text, const c16 *caption)
{
    calls.push_back("error box " + utf8(text) + " | " + utf8(caption));
}

static void os_exit(int code)
{
    throw Exit{code};
}

namespace {

// Holds its own copy of the calls, because the shared list is cleared by the next run.
struct Outcome {
    std::vector<std::string> calls;
    int exit_code;
};

// The buffers, the world and the call list must all be reset before launch(), as every fake uses
// them. There is no return after the try block because launch() can be left only by an exception.
Outcome run(const World &w)
{
    fresh_process();
    world = &w;
    calls.clear();
    try {
        launch();
    } catch (const Exit &exit) {
        return {calls, exit.code};
    }
}

using Calls = std::vector<std::string>;

// Takes the head by value, so the named call lists below can be joined without being changed.
Calls operator+(Calls head, const Calls &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The usual world: local app data at C:\Data\Local, both Program Files folders, no Edge anywhere,
// and no program associated with anything.
const std::u16string local = u"C:\\Data\\Local";
const std::u16string x86 = u"C:\\Program Files (x86)";
const std::u16string programs = u"C:\\Program Files";
// These constants are built from one another, and within one source file they are initialised in
// the order they are defined. A constant moved above one it uses would be built from a string that
// does not exist yet.
const std::u16string edge_x86 = x86 + u"\\Microsoft\\Edge\\Application\\msedge.exe";
const std::u16string edge = programs + u"\\Microsoft\\Edge\\Application\\msedge.exe";
const std::u16string page_file = local + u"\\OrvaneSolitaire\\game.html";

// Returns a new World each time, so what one case changes does not reach the next.
World usual()
{
    World w;
    w.folders = {{28, {0, local}}, {42, {0, x86}}, {38, {0, programs}}};
    return w;
}

const std::string error_box =
    "error box Could not save or open the local game. Check your browser and Local AppData folder. | "
    "Orvane Solitaire";
const std::string app = R"(--app="file:///C:/Data/Local/OrvaneSolitaire/game.html")";

// The calls from the folder lookup to the close. They are the same when the write fails, because
// the procedure closes the file before it looks at the result.
Calls installed()
{
    return {"folder 28", R"(make folder C:\Data\Local\OrvaneSolitaire)",
            R"(create C:\Data\Local\OrvaneSolitaire\game.html)",
            "write file, page bytes, " + std::to_string(page_size) + ", count 0", "close file"};
}

Calls edge_launch(const std::u16string &path)
{
    return {"launch open | " + utf8(path) + " | " + app};
}

// Also the expected calls when msedge.exe is a folder: the procedure asks for the attributes in
// both cases and then moves on without a launch.
const Calls x86_absent = {"folder 42", "attributes " + utf8(edge_x86)};
const Calls x86_present = x86_absent + edge_launch(edge_x86);
const Calls programs_absent = {"folder 38", "attributes " + utf8(edge)};
const Calls programs_present = programs_absent + edge_launch(edge);
const Calls fallback = {R"(launch open | C:\Data\Local\OrvaneSolitaire\game.html | (none))"};
const Calls error_exit = {error_box};

struct Case {
    const char *name;
    void (*change)(World &);  // what differs from the usual world
    Calls calls;              // after the page is installed, unless the case says otherwise
    int exit_code;
    // False for cases that stop before the file is closed; calls is then the whole list from the
    // first lookup.
    bool installs = true;
};

// Files left out of launches answer 2, so a case in which Edge cannot start need only list it in
// files. Some cases give a success answer to a launch that must not happen: for a folder named
// msedge.exe, 42 would end the run early with exit code 0 if the procedure tried it. The values 32
// and 33 stand on either side of the limit.
const Case cases[] = {
    // The candidates in order, and the fallback.
    {"edge under program files x86 is started", [](World &w) { w.files = {edge_x86}; w.launches = {{edge_x86, 42}}; },
     x86_present, 0},
    {"edge in both folders: only the x86 one is started",
     [](World &w) { w.files = {edge_x86, edge}; w.launches = {{edge_x86, 42}, {edge, 42}}; }, x86_present, 0},
    {"edge only under program files", [](World &w) { w.files = {edge}; w.launches = {{edge, 33}}; },
     x86_absent + programs_present, 0},
    {"x86 lookup fails: program files still tried",
     [](World &w) { w.folders.erase(42); w.files = {edge_x86, edge}; w.launches = {{edge, 33}}; },
     Calls{"folder 42"} + programs_present, 0},
    {"x86 lookup answers S_FALSE: program files still tried",
     [](World &w) { w.folders[42].result = 1; w.files = {edge_x86, edge}; w.launches = {{edge, 33}}; },
     Calls{"folder 42"} + programs_present, 0},
    {"x86 edge cannot start (32): program files tried with a fresh path",
     [](World &w) { w.files = {edge_x86, edge}; w.launches = {{edge_x86, 32}, {edge, 33}}; },
     x86_present + programs_present, 0},
    {"edge in neither folder: the association opens the page",
     [](World &w) { w.launches = {{page_file, 42}}; }, x86_absent + programs_absent + fallback, 0},
    {"both lookups fail: the association opens the page",
     [](World &w) { w.folders.erase(42); w.folders.erase(38); w.launches = {{page_file, 33}}; },
     Calls{"folder 42", "folder 38"} + fallback, 0},
    {"both edges fail to start: the association opens the page",
     [](World &w) { w.files = {edge_x86, edge}; w.launches = {{page_file, 33}}; },
     x86_present + programs_present + fallback, 0},
    {"a folder named msedge.exe under program files x86 is no edge: program files tried",
     [](World &w) { w.directories = {edge_x86}; w.files = {edge}; w.launches = {{edge_x86, 42}, {edge, 33}}; },
     x86_absent + programs_present, 0},
    {"folders named msedge.exe in both: the association opens the page",
     [](World &w) { w.directories = {edge_x86, edge}; w.launches = {{edge_x86, 42}, {edge, 42}, {page_file, 33}}; },
     x86_absent + programs_absent + fallback, 0},

    // Every row of the failure table.
    {"local app data lookup fails: nothing written", [](World &w) { w.folders.erase(28); },
     Calls{"folder 28"} + error_exit, 1, false},
    {"local app data lookup answers S_FALSE: nothing written", [](World &w) { w.folders[28].result = 1; },
     Calls{"folder 28"} + error_exit, 1, false},
    {"page file cannot be created (nor, perhaps, its folder)", [](World &w) { w.create_fails = true; },
     Calls{"folder 28", R"(make folder C:\Data\Local\OrvaneSolitaire)",
           R"(create C:\Data\Local\OrvaneSolitaire\game.html)"} + error_exit, 1, false},
    {"write fails: closed, then the error box", [](World &w) { w.write_result = 0; }, error_exit, 1},
    {"write falls one byte short: closed, then the error box", [](World &w) { w.write_shortfall = 1; },
     error_exit, 1},
    {"no program for the page file (32): the error box",
     [](World &w) { w.launches = {{page_file, 32}}; }, x86_absent + programs_absent + fallback + error_exit, 1},
    {"everything fails after the install: the error box",
     [](World &w) { w.files = {edge_x86, edge}; w.launches = {{page_file, 31}}; },
     x86_present + programs_present + fallback + error_exit, 1},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as Case.
// Without it a failure message would show the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class Procedure : public testing::TestWithParam<Case> {};

TEST_P(Procedure, MakesExactlyTheseCalls)
{
    const Case &c = GetParam();
    World w = usual();
    c.change(w);
    Outcome r = run(w);
    // The whole list is compared, so a call that is extra, missing, out of order or given another
    // argument fails the case.
    EXPECT_EQ(r.calls, c.installs ? installed() + c.calls : c.calls);
    EXPECT_EQ(r.exit_code, c.exit_code);
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique:
// "write fails: closed" becomes "write_fails__closed". Two cases whose names differ only in
// punctuation would collide. The cast is needed because isalnum is undefined for negative values.
std::string case_name(const testing::TestParamInfo<Case> &info)
{
    std::string name = info.param.name;
    std::replace_if(name.begin(), name.end(), [](char ch) { return !isalnum((unsigned char)ch); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Launch, Procedure, testing::ValuesIn(cases), case_name);

// The file, parameter and verb handed to each launch, for a table of local app-data folders. Edge
// is present under Program Files (x86) but cannot start, so both launches show.
struct PathCase {
    const char *name;
    std::u16string folder;
    std::string page_file;  // as created and as opened by the association
    std::string url_path;   // as it stands in the parameter after file:///
};

// 3 + 256 = 259 characters, the most a lookup yields. With the 26 characters of the two suffixes
// and the terminator it fills install_path to its last element, 286.
const std::u16string longest_plain = u"C:\\" + std::u16string(256, u'a');
// Each unit becomes nine characters, so the folder alone takes 259 * 9 = 2331 in the parameter.
// With the 26 plain characters of the suffixes, the 15 of the prefix and the closing quote that
// makes 2373, within params_cap.
const std::u16string longest_escaped(259, u'€');  // every unit expands to its longest escape

std::string repeat(const std::string &text, int times)
{
    std::string out;
    while (times--) out += text;
    return out;
}

// Spaces stay as they are because the parameter is quoted. In the lone surrogate case the y
// between the two units keeps them from forming a pair.
const PathCase path_cases[] = {
    {"plain", u"C:\\Data\\Local", R"(C:\Data\Local\OrvaneSolitaire\game.html)",
     "C:/Data/Local/OrvaneSolitaire/game.html"},
    {"spaces", u"C:\\Users\\Ann Lee\\AppData\\Local", R"(C:\Users\Ann Lee\AppData\Local\OrvaneSolitaire\game.html)",
     "C:/Users/Ann Lee/AppData/Local/OrvaneSolitaire/game.html"},
    {"number and percent signs", u"C:\\Users\\No#1 100%\\AppData\\Local",
     R"(C:\Users\No#1 100%\AppData\Local\OrvaneSolitaire\game.html)",
     "C:/Users/No%231 100%25/AppData/Local/OrvaneSolitaire/game.html"},
    {"letters outside ascii", u"C:\\Users\\Zoë Ørsted\\李雷", R"(C:\Users\Zoë Ørsted\李雷\OrvaneSolitaire\game.html)",
     "C:/Users/Zo%C3%AB %C3%98rsted/%E6%9D%8E%E9%9B%B7/OrvaneSolitaire/game.html"},
    {"outside the basic multilingual plane", u"C:\\Users\\𝄞€\\Local", R"(C:\Users\𝄞€\Local\OrvaneSolitaire\game.html)",
     "C:/Users/%F0%9D%84%9E%E2%82%AC/Local/OrvaneSolitaire/game.html"},
    {"lone surrogate", u"C:\\x\xD800y\xDC00", "C:\\x\xED\xA0\x80y\xED\xB0\x80\\OrvaneSolitaire\\game.html",
     "C:/x%ED%A0%80y%ED%B0%80/OrvaneSolitaire/game.html"},
    {"longest", longest_plain, "C:\\" + std::string(256, 'a') + R"(\OrvaneSolitaire\game.html)",
     "C:/" + std::string(256, 'a') + "/OrvaneSolitaire/game.html"},
    {"longest escaped", longest_escaped, repeat("€", 259) + R"(\OrvaneSolitaire\game.html)",
     repeat("%E2%82%AC", 259) + "/OrvaneSolitaire/game.html"},
};

void PrintTo(const PathCase &c, std::ostream *out)
{
    *out << c.name;
}

class Paths : public testing::TestWithParam<PathCase> {};

TEST_P(Paths, ReachEachLaunchExactly)
{
    const PathCase &c = GetParam();
    World w = usual();
    w.folders[28].path = c.folder;
    // Without Program Files the second lookup leaves a single line in the record, which fixes the
    // positions used below.
    w.folders.erase(38);
    w.files = {edge_x86};
    // The key is the exact path the association must be given. With any other path the launch
    // answers 2 and the run ends with exit code 1.
    w.launches = {{c.folder + u"\\OrvaneSolitaire\\game.html", 33}};
    Outcome r = run(w);
    ASSERT_EQ(r.exit_code, 0);
    // Stops the test before the list is indexed. Calls 0 to 4 install the page, 5 and 6 look for
    // Edge, 7 tries to start it, 8 is the failed Program Files lookup and 9 is the association.
    ASSERT_EQ(r.calls.size(), 10u);
    EXPECT_EQ(r.calls[2], "create " + c.page_file);
    EXPECT_EQ(r.calls[7], "launch open | " + utf8(edge_x86) + " | --app=\"file:///" + c.url_path + "\"");
    EXPECT_EQ(r.calls[9], "launch open | " + c.page_file + " | (none)");
}

// Replaces spaces only, so the names in path_cases must otherwise consist of letters, digits and
// underscores.
std::string path_case_name(const testing::TestParamInfo<PathCase> &info)
{
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Launch, Paths, testing::ValuesIn(path_cases), path_case_name);

// The embedded page is the file's bytes, every one of them and nothing more: the fixture holds a
// byte-order mark, all 256 byte values, both line endings and a final zero byte.
TEST(Page, EmbeddedWholeWithItsExactLength)
{
    // Binary mode matters on Windows, where text mode would turn CR LF into LF and could stop at a
    // 0x1A byte.
    std::ifstream file(FIXTURE_PAGE, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 264u);
    // Must hold before the comparison below, which reads as many bytes from page_bytes as the file
    // has.
    ASSERT_EQ(page_size, bytes.size());
    // The cast makes both sides plain char. Where char is signed, a byte such as 0xFF would
    // otherwise be compared as -1 with 255 and differ.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), (const char *)page_bytes));
}

}  // namespace
