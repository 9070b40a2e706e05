// Runs copies of ZELCalc.exe in private folders, as a user or an outside
// program would, and reads back windows, files and the registry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class AppFolder {
public:
    // A fresh folder holding ZELCalc.exe and the DLLs beside this test program.
    AppFolder();
    ~AppFolder();
    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;

    std::filesystem::path Path(const char* name) const { return m_folder / name; }
    std::filesystem::path Exe() const { return Path("ZELCalc.exe"); }
    void WriteSettings(const std::string& xml) const;   // UTF-16LE, as the program writes
    std::string ReadSettings() const;                    // narrowed to ASCII
    bool Exists(const char* name) const { return std::filesystem::exists(Path(name)); }
    bool HasTemporaryFiles() const;                      // any *.tmp left behind

private:
    std::filesystem::path m_folder;
};

class Process {
public:
    Process(const std::filesystem::path& exe, const char* arguments);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_info.hProcess != nullptr; }
    // True when it ended within the time; the exit code is kept.
    bool WaitForExit(DWORD milliseconds);
    DWORD ExitCode() const { return m_exitCode; }
    DWORD Id() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
    DWORD m_exitCode = STILL_ACTIVE;
};

// Runs a script client (.vbs or .js, by its extension) with the system's
// cscript and gives back what it wrote on its standard output; a client that
// runs longer than the time is ended and "<timeout>" appended.
std::string RunScriptClient(const std::filesystem::path& script, DWORD milliseconds = 60000);

// A value of a key under HKEY_CLASSES_ROOT ("<missing>" when there is none),
// and whether the key is there.
std::wstring RegistryText(const std::wstring& key, const wchar_t* name);
bool KeyExists(const std::wstring& key);

// Names the step a test is at; a test that hangs is reported with it.
void Step(const char* what);

// Ids of the running processes of that program file (other tests may run
// programs of the same name from elsewhere).
std::vector<DWORD> ProcessesOf(const std::filesystem::path& exe);

// A process found by id, to wait for its end.
class ProcessHandle {
public:
    explicit ProcessHandle(DWORD id) : m_handle(OpenProcess(SYNCHRONIZE, FALSE, id)) {}
    ~ProcessHandle() {
        if (m_handle != nullptr) CloseHandle(m_handle);
    }
    bool WaitForExit(DWORD milliseconds) {
        return m_handle == nullptr || WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0;
    }

private:
    HANDLE m_handle;
};

// The top-level window of that class and title owned by the process, waited for.
HWND WaitForWindow(DWORD processId, const char* className, const char* title, DWORD milliseconds);
// Every visible top-level "ZEL Calculator" main window of that program file.
int CountMainWindows(const std::filesystem::path& exe);
// Waits until the window is gone.
bool WaitWindowGone(HWND hWnd, DWORD milliseconds);

// Polls until the condition holds (false when it still does not after the time).
bool Eventually(const std::function<bool()>& condition, DWORD milliseconds = 10000);

// A window's text, read across processes (a hung window gives "").
std::string Text(HWND hWnd);
void SetText(HWND hWnd, const char* text);
// The clipboard's CF_TEXT ("" when there is none).
std::string ClipboardText();
// The clipboard held open by a window of this process, as another program
// may hold it: nobody else can copy meanwhile (Wine lets a second opener
// without a window share an opening without one).
class ClipboardHeld {
public:
    ClipboardHeld()
        : m_owner(CreateWindowExA(0, "STATIC", "clipboard holder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                  nullptr)),
          m_held(m_owner != nullptr && OpenClipboard(m_owner) != FALSE) {}
    ~ClipboardHeld() {
        if (m_held) CloseClipboard();
        if (m_owner != nullptr) DestroyWindow(m_owner);
    }
    ClipboardHeld(const ClipboardHeld&) = delete;
    ClipboardHeld& operator=(const ClipboardHeld&) = delete;
    bool Held() const { return m_held; }

private:
    HWND m_owner;
    bool m_held;
};
// The texts of a message box's static controls, joined.
std::string BoxText(HWND box);
// Waits for the program's message box with that caption and answers it with
// the button; the box's text ("<no box>" when none came).
std::string AnswerBox(DWORD processId, const char* caption, int button);

// A rectangle of the screen as it shows now, 0xRRGGBB, top row first (empty
// when it cannot be read).
std::vector<std::uint32_t> CaptureScreen(const RECT& screen);
// A window's client area as the screen shows it.
std::vector<std::uint32_t> CaptureClient(HWND hWnd);
// The menu windows on the screen, in the order of the windows.
std::vector<HWND> OpenMenuWindows();
// Presses a key in an open menu (press() does it) and waits until the
// menu has taken it: a menu opens, closes or is drawn anew.
void AfterMenuKey(const std::function<void()>& press);
// A window of this process: its client area as it painted it, read from its
// own DC (Wine keeps each top window's pixels apart), so that a window of
// another test program on this display cannot cover it.
std::vector<std::uint32_t> CaptureOwnClient(HWND hWnd);
// When ZEL_SHOT_DIR names a folder: the screen under the windows (all of
// them, with their frames) written there as <name>.bmp, to be looked at.
void Screenshot(const char* name, std::initializer_list<HWND> windows);
