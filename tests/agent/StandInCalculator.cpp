// Stands in for ZELCalc.exe in the agent's tests: a window whose title tells
// which file ran and with which command line ("<module path>|<command line>").
// With ZEL_STANDIN_PRESSES_NUMLOCK set it then presses NumLock by program, as
// the calculator does at start-up to switch NumLock on, and adds "|pressed"
// to its title once the press is sent.
#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    wchar_t module[1024] = {};
    GetModuleFileNameW(nullptr, module, 1024);
    const std::wstring title = std::wstring(module) + L"|" + GetCommandLineW();

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"ZELCalcTestStandIn";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        300, 200, 320, 120, nullptr, nullptr, instance, nullptr);
    if (GetEnvironmentVariableW(L"ZEL_STANDIN_PRESSES_NUMLOCK", nullptr, 0) != 0) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_NUMLOCK;
        keys[0].ki.wScan = keys[1].ki.wScan = 69;
        keys[0].ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
        keys[1].ki.dwFlags = KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP;
        if (SendInput(2, keys, sizeof(INPUT)) == 2)
            SetWindowTextW(window, (title + L"|pressed").c_str());
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
