/*
 * Starts copies of the calculator from throwaway folders and watches them from outside. AppFolder
 * builds a temporary folder holding the program and its DLLs and reads or writes its settings
 * file, and Process launches and reaps one copy. The free functions find that copy's top-level
 * windows by process, class and title, poll with Eventually until something holds, and read window
 * texts, the clipboard, screen pixels and registry values; they also run script clients through
 * cscript. Every wait takes a time limit instead of a fixed sleep. A gtest listener installed at
 * load time times each test on a second thread, reports the step last named through Step, and ends
 * this process and the "zelcalc-" copies when a test overruns.
 */
#include "AppDriver.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

namespace {

// Folder of the running test program, where ZELCalc.exe and its DLLs are looked for; a path longer
// than MAX_PATH is cut off.
std::filesystem::path ThisFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Input and output of one EnumWindows pass through FindOne: processId 0 matches windows of any
// process, found keeps the last match seen and count the number of matches.
struct WindowSearch {
    DWORD processId;
    const char* className;
    const char* title;
    HWND found;
    int count;
};

// Called for each top-level window. It always returns TRUE, so the pass visits every window, which
// is what lets count total all matches. A window must match the owner (unless processId is 0), the
// exact class and title, and be visible. A title longer than the 127 characters read can never
// match.
BOOL CALLBACK FindOne(HWND hWnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hWnd, &owner);
    if (search->processId != 0 && owner != search->processId) return TRUE;
    char className[64] = "", title[128] = "";
    GetClassNameA(hWnd, className, sizeof className);
    GetWindowTextA(hWnd, title, sizeof title);
    if (strcmp(className, search->className) != 0 || strcmp(title, search->title) != 0) return TRUE;
    if (!IsWindowVisible(hWnd)) return TRUE;
    search->found = hWnd;
    ++search->count;
    return TRUE;
}

}  // namespace

AppFolder::AppFolder() {
    std::random_device seed;
    m_folder = std::filesystem::temp_directory_path() / ("zelcalc-" + std::to_string(seed()));
    std::filesystem::create_directories(m_folder);
    for (const auto& entry : std::filesystem::directory_iterator(ThisFolder())) {
        const std::wstring name = entry.path().filename().wstring();
        const std::wstring extension = entry.path().extension().wstring();
        if (name == L"ZELCalc.exe" || extension == L".dll")
            std::filesystem::copy_file(entry.path(), m_folder / entry.path().filename());
    }
}

// Errors go to the error_code, so the destructor never throws; files still held by a running copy
// may stay behind.
AppFolder::~AppFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// Widens by putting a zero byte after each char, which gives UTF-16LE for ASCII text only, and
// writes no byte-order mark. Example: "<a/>" becomes the 8 bytes '<',0,'a',0,'/',0,'>',0.
void AppFolder::WriteSettings(const std::string& xml) const {
    std::string bytes;
    for (char c : xml) {
        bytes += c;
        bytes += '\0';
    }
    std::ofstream out(Path("Settings.xml"), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Takes the bytes in pairs: a pair whose second byte is zero gives its first byte, and any other
// pair gives '?'. An odd last byte is dropped, and a missing file gives "". A leading FF FE mark
// has a nonzero second byte, so it comes out as one '?'.
std::string AppFolder::ReadSettings() const {
    std::ifstream in(Path("Settings.xml"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] == 0 ? bytes[i] : '?';
    return text;
}

// Looks only in the folder itself, not in subfolders.
bool AppFolder::HasTemporaryFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

// The arguments are widened one char at a time, so only ASCII arguments arrive intact. The copy's
// working directory is its own folder. On failure m_info is zeroed, so Started() is false and Id()
// is 0.
Process::Process(const std::filesystem::path& exe, const char* arguments) {
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    if (arguments != nullptr && *arguments) {
        commandLine += L" ";
        for (const char* p = arguments; *p; ++p) commandLine += static_cast<wchar_t>(*p);
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        exe.parent_path().c_str(), &startup, &m_info))
        m_info = {};
}

// A copy still running is ended with exit code 99 and given up to 5 s to go before both handles
// are closed. A Process that never started has nothing to release.
Process::~Process() {
    if (m_info.hProcess == nullptr) return;
    if (!WaitForExit(0)) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hProcess);
    CloseHandle(m_info.hThread);
}

// Returns true at once for a process that never started, leaving ExitCode() at STILL_ACTIVE. The
// code is read only after a successful wait, so a timeout leaves it unchanged. With 0 ms the call
// only checks.
bool Process::WaitForExit(DWORD milliseconds) {
    if (m_info.hProcess == nullptr) return true;
    if (WaitForSingleObject(m_info.hProcess, milliseconds) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(m_info.hProcess, &m_exitCode);
    return true;
}

// Searches at least once, even with 0 ms, then every 100 ms until the time is spent. Each pass
// starts a fresh WindowSearch, so a window that vanished is not kept. Among several matches, the
// one EnumWindows visited last wins.
HWND WaitForWindow(DWORD processId, const char* className, const char* title, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        WindowSearch search = {processId, className, title, nullptr, 0};
        EnumWindows(&FindOne, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        Sleep(100);
    } while (GetTickCount() - start < milliseconds);
    return nullptr;
}

int CountMainWindows(const std::filesystem::path& exe) {
    // Only the calculator's own windows: other programs of the test run (message boxes of the
    // message library's tests) may carry the same title.
    int count = 0;
    // Sums FindOne's count over each process whose image path equals exe; "#32770" is the system
    // dialog class.
    for (DWORD id : ProcessesOf(exe)) {
        WindowSearch search = {id, "#32770", "ZEL Calculator", nullptr, 0};
        EnumWindows(&FindOne, reinterpret_cast<LPARAM>(&search));
        count += search.count;
    }
    return count;
}

// Polls IsWindow through Eventually every 30 ms and is true once the handle no longer names a
// window.
bool WaitWindowGone(HWND hWnd, DWORD milliseconds) {
    return Eventually([&] { return !IsWindow(hWnd); }, milliseconds);
}

// The condition is tried before any time check, so it runs at least once even with 0 ms, and one
// that already holds returns true without sleeping. Unsigned subtraction of GetTickCount values
// stays right across the counter's wraparound. It gives up only once more than the limit has
// passed.
bool Eventually(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(30);
    }
    return true;
}

// SMTO_BLOCK with a 5 s limit keeps a hung window from stalling the test. The buffer starts as "",
// so a timeout gives an empty string. Texts longer than 4095 chars are cut.
std::string Text(HWND hWnd) {
    char text[4096] = "";
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000, &copied);
    return text;
}

// SendMessageA waits for the window to handle the text, with no time limit.
void SetText(HWND hWnd, const char* text) { SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

// Opens with no owner window. A clipboard held open elsewhere, as ClipboardHeld does, or one
// without CF_TEXT gives "". The data is copied into text before the unlock.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Walks the box's direct children in z-order and appends the text of each "Static" control,
// matched in any case, with no separator; buttons are left out.
std::string BoxText(HWND box) {
    std::string all;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = "";
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0) all += Text(child);
    }
    return all;
}

namespace {
// The pixels of rectangle r of window hWnd's DC (the screen's for nullptr).
std::vector<std::uint32_t> CaptureDC(HWND hWnd, const RECT& r) {
    // Example: a 200 x 100 rectangle gives 20000 values. An empty or inverted rectangle returns an
    // empty vector before any DC is taken.
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<std::uint32_t> pixels;
    if (w <= 0 || h <= 0) return pixels;
    BITMAPINFO info = {};
    // The negative height makes a top-down DIB, so the first row in memory is the rectangle's top
    // row, as callers expect.
    info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC source = GetDC(hWnd);
    HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC copy = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(copy, section);
    // The blit reads the source at r.left, r.top in that DC's coordinates, which for the screen DC
    // are screen coordinates. GdiFlush makes sure GDI has finished writing the section before its
    // bits are read.
    if (section != nullptr && BitBlt(copy, 0, 0, w, h, source, r.left, r.top, SRCCOPY)) {
        GdiFlush();
        const auto* px = static_cast<const std::uint32_t*>(bits);
        pixels.reserve(static_cast<size_t>(w) * h);
        // A 32-bit BI_RGB pixel reads as 0xXXRRGGBB on little-endian Windows. Masking drops the
        // unused top byte, so equal colors compare equal.
        for (int i = 0; i < w * h; ++i) pixels.push_back(px[i] & 0xFFFFFF);
    }
    // The old bitmap is selected back before the DC and section are deleted, and the DC is
    // released with the same window it was taken for.
    SelectObject(copy, old);
    DeleteDC(copy);
    if (section != nullptr) DeleteObject(section);
    ReleaseDC(hWnd, source);
    return pixels;
}
}  // namespace

std::vector<std::uint32_t> CaptureScreen(const RECT& r) { return CaptureDC(nullptr, r); }

// Maps the client rectangle's two corners to screen coordinates and reads the screen, so whatever
// covers the window is captured too.
std::vector<std::uint32_t> CaptureClient(HWND hWnd) {
    RECT r;
    GetClientRect(hWnd, &r);
    MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return CaptureScreen(r);
}

// The client rectangle starts at 0,0, which is the origin of the window's own DC.
std::vector<std::uint32_t> CaptureOwnClient(HWND hWnd) {
    RECT r;
    GetClientRect(hWnd, &r);
    return CaptureDC(hWnd, r);
}

// Collects the visible top-level windows of class "#32768", the system's popup-menu class, in
// EnumWindows order; the vector travels through the LPARAM.
std::vector<HWND> OpenMenuWindows() {
    std::vector<HWND> menus;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            char name[16] = "";
            GetClassNameA(window, name, sizeof name);
            if (std::string(name) == "#32768" && IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&menus));
    return menus;
}

namespace {
// The open menus' windows and what they show.
std::vector<std::uint32_t> MenusLook() {
    std::vector<std::uint32_t> look;
    for (HWND menu : OpenMenuWindows()) {
        // Each menu's handle, cut to 32 bits, goes before its pixels, so a menu opening or closing
        // changes the look even where the pixels stay the same.
        look.push_back(static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(menu)));
        const std::vector<std::uint32_t> pixels = CaptureClient(menu);
        look.insert(look.end(), pixels.begin(), pixels.end());
    }
    return look;
}

// Waits until one look of the screen's pixels, got by look(), is as the next.
template <typename Look>
void WaitUntilStill(Look look, DWORD milliseconds) {
    // Compares each look with the one before, about every 30 ms, and stops at the first two equal
    // looks or when the time ends. Eventually's result is ignored, so a screen that never settles
    // just costs the full time.
    auto now = look();
    Eventually(
        [&] {
            auto next = look();
            const bool same = next == now;
            now = std::move(next);
            return same;
        },
        milliseconds);
}
}  // namespace

// First waits up to 2 s for the menus to differ from how they looked before the key, then up to 1
// s for two equal looks in a row. Neither wait fails, so a key that changes nothing returns after
// about 3 s.
void AfterMenuKey(const std::function<void()>& press) {
    const std::vector<std::uint32_t> before = MenusLook();
    press();
    Eventually([&] { return MenusLook() != before; }, 2000);
    WaitUntilStill(&MenusLook, 1000);   // drawn whole
}

void Screenshot(const char* name, std::initializer_list<HWND> windows) {
    // Does nothing unless ZEL_SHOT_DIR is set. The rectangle is the union of the windows' frames;
    // null handles and unreadable rectangles are skipped, and from the empty start UnionRect
    // simply takes the first frame.
    const char* folder = std::getenv("ZEL_SHOT_DIR");
    if (folder == nullptr) return;
    RECT all = {0, 0, 0, 0};
    for (HWND hWnd : windows) {
        RECT r;
        if (hWnd != nullptr && GetWindowRect(hWnd, &r)) UnionRect(&all, &all, &r);
    }
    WaitUntilStill([&] { return CaptureScreen(all); }, 2000);   // painting has ended
    const std::vector<std::uint32_t> pixels = CaptureScreen(all);
    if (pixels.empty()) return;
    const int w = all.right - all.left, h = all.bottom - all.top;
    // Follows CaptureScreen's layout: 32 bits, top-down through the negative height. Example: a
    // 300 x 200 area gives bfOffBits 14 + 40 = 54 and bfSize 54 + 60000 * 4 = 240054 bytes.
    BITMAPINFOHEADER header = {sizeof header, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    BITMAPFILEHEADER file = {};
    // The BMP file signature.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size() * 4);
    std::ofstream out(std::filesystem::path(folder) / (std::string(name) + ".bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4));
}

// The text is read before the button is posted, because the box's controls are gone once it
// closes. The button id goes as WM_COMMAND's wParam, as a click would send it. A box that stays
// open past 5 s is not reported.
std::string AnswerBox(DWORD processId, const char* caption, int button) {
    HWND box = WaitForWindow(processId, "#32770", caption, 10000);
    if (box == nullptr) return "<no box>";
    const std::string text = BoxText(box);
    PostMessageA(box, WM_COMMAND, button, 0);
    WaitWindowGone(box, 5000);
    return text;
}

// The snapshot gives only file names, so each process with that name is opened to compare its full
// image path with exe, case-insensitively. Processes that cannot be opened are skipped.
std::vector<DWORD> ProcessesOf(const std::filesystem::path& exe) {
    const std::wstring exeName = exe.filename().wstring();
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, exeName.c_str()) == 0) {
            HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
            if (process == nullptr) continue;
            wchar_t path[MAX_PATH] = L"";
            DWORD size = MAX_PATH;
            if (QueryFullProcessImageNameW(process, 0, path, &size) && _wcsicmp(path, exe.wstring().c_str()) == 0)
                ids.push_back(entry.th32ProcessID);
            CloseHandle(process);
        }
    CloseHandle(snapshot);
    return ids;
}

// A nullptr name reads the key's default value. size is in bytes, and only REG_SZ is accepted. A
// missing key or value, another type, or a value longer than the 512 wide chars all give
// "<missing>".
std::wstring RegistryText(const std::wstring& key, const wchar_t* name) {
    wchar_t value[512] = L"";
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

// Opens for reading only, to test presence; a key that exists but refuses KEY_READ counts as
// missing.
bool KeyExists(const std::wstring& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

std::string RunScriptClient(const std::filesystem::path& script, DWORD milliseconds) {
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    // The output file is the script's name with ".out" added, e.g. client.vbs writes
    // client.vbs.out beside it, and CREATE_ALWAYS empties any old one.
    const std::filesystem::path output = script.parent_path() / (script.filename().wstring() + L".out");
    // The handle is made inheritable and CreateProcessW passes TRUE for inheritance, so cscript
    // writes its standard output and errors straight into the file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<no output file>";
    const std::wstring cscript = std::wstring(system) + L"\\cscript.exe";
    std::wstring commandLine = L"\"" + cscript + L"\" //nologo \"" + script.wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = file;
    startup.hStdError = file;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION info = {};
    const BOOL started = CreateProcessW(cscript.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        script.parent_path().c_str(), &startup, &info);
    // The parent's copy of the handle is closed at once, so while cscript runs only it holds the
    // file, which is read only after cscript has ended or been ended.
    CloseHandle(file);
    if (!started) return "<cscript did not start>";
    bool timedOut = false;
    // A script still running after the time is ended with exit code 99 and given up to 5 s. What
    // it wrote so far is kept, with "<timeout>" after it.
    if (WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 99);
        WaitForSingleObject(info.hProcess, 5000);
        timedOut = true;
    }
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    std::ifstream in(output, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (timedOut) text += "<timeout>";
    return text;
}

// volatile because the test thread writes it through Step and the watchdog thread reads it when a
// test hangs. It keeps only the pointer, so the string must outlive the test, as a literal does.
const char* volatile g_step = "start";

void Step(const char* what) { g_step = what; }

namespace {

// A test that hangs (a blocked COM call, a window that never closes) would
// otherwise be cut off by the test runner with no word of where it stood:
// say which test hung, end the program copies it started and fail.
class HangWatchdog : public ::testing::EmptyTestEventListener {
public:
    // Manual-reset and unsignaled at first; it is set when a test ends and reset when the next
    // starts.
    HangWatchdog() : m_armed(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

private:
    static constexpr DWORD kLimitMs = 100000;

    // The step and the event are reset before the watch thread exists, so a new thread never sees
    // the previous test's signal. If CreateThread fails, the test runs unwatched.
    void OnTestStart(const ::testing::TestInfo& test) override {
        m_name = std::string(test.test_suite_name()) + "." + test.name();
        g_step = "start";
        ResetEvent(m_armed);
        m_thread = CreateThread(nullptr, 0, &HangWatchdog::Watch, this, 0, nullptr);
    }
    // Signals the thread and joins it before the next test starts, so at most one watch thread
    // exists and m_name is never rewritten under it.
    void OnTestEnd(const ::testing::TestInfo&) override {
        SetEvent(m_armed);
        if (m_thread != nullptr) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
        }
        m_thread = nullptr;
    }
    // Returns quietly when the event comes within the 100 s. Otherwise it prints the test name and
    // last step, flushes stderr so the line survives ExitProcess, ends the calculator copies, and
    // ends this process with code 1.
    static DWORD WINAPI Watch(void* self) {
        auto* watchdog = static_cast<HangWatchdog*>(self);
        if (WaitForSingleObject(watchdog->m_armed, kLimitMs) == WAIT_OBJECT_0) return 0;
        fprintf(stderr, "%s still runs after %lu s (last step: %s): ending it and the copies it started\n",
                watchdog->m_name.c_str(), static_cast<unsigned long>(kLimitMs / 1000), g_step);
        fflush(stderr);
        EndTestCopies();
        ExitProcess(1);
    }
    // Ends with exit code 99 each ZELCalc.exe whose folder name starts with "zelcalc-", the prefix
    // AppFolder gives; copies run from elsewhere are left alone.
    static void EndTestCopies() {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return;
        PROCESSENTRY32W entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
            if (_wcsicmp(entry.szExeFile, L"ZELCalc.exe") != 0) continue;
            HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                                         entry.th32ProcessID);
            if (process == nullptr) continue;
            wchar_t path[MAX_PATH] = L"";
            DWORD size = MAX_PATH;
            // Only the copies in this program's test folders.
            if (QueryFullProcessImageNameW(process, 0, path, &size) &&
                std::filesystem::path(path).parent_path().filename().wstring().rfind(L"zelcalc-", 0) == 0)
                TerminateProcess(process, 99);
            CloseHandle(process);
        }
        CloseHandle(snapshot);
    }

    HANDLE m_armed;
    HANDLE m_thread = nullptr;
    std::string m_name;
};

// Runs during static initialization, so the listener is in place before gtest runs any test;
// gtest's listener list takes ownership of the new object.
const bool g_watchdogInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatchdog);
    return true;
}();

}  // namespace
