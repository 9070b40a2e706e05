// The running agent: a hidden window that owns the tray icon and its menu.
#pragma once

#include "AgentOptions.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

class Agent {
public:
    Agent(HINSTANCE instance, std::wstring agentPath);
    ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // Registers the window class once and creates the hidden window; 0 or the system error code.
    DWORD CreateAgentWindow();
    bool NumLockLaunch() const { return options_.NumLockLaunch(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void AddTrayIcon();
    void ShowTrayMenu();
    void StartCalculator();
    void ToggleRunAtLogon(bool runsAtLogon);
    void ToggleNumLockLaunch();

    HINSTANCE instance_;
    std::wstring agentPath_;
    AgentOptions options_;
    HWND window_ = nullptr;
    NOTIFYICONDATAW iconData_ = {};
    UINT taskbarCreated_ = 0;  // sent to every top-level window when the shell's taskbar is made anew
};
