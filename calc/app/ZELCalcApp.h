// The graphical calculator's application object: start-up in one of three
// lives (COM server only, registration, the interactive calculator), the
// mode loop that runs the main windows one after the other, and shutdown.
#pragma once

#include "afxwin.h"

#include <windows.h>

class CZELCalcApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Opens the help file beside the program, at topic when one is given.
    static void ShowHelp(const char* topic, CWnd* owner);

private:
    bool ApplySingleInstance();
    void LoadFiles();
    void InitProgramEditor();
    void RunModeLoop();
    void SaveSettings();

    HANDLE m_instanceMutex = nullptr;
    bool m_comInitialized = false;
};

// The help file's path of a program path: its extension becomes "chm";
// with a topic, "::/" and the topic follow.
CString HelpFilePath(const char* modulePath, const char* topic);

// Switches NumLock to wanted after 600 ms when it differs; sendKey sends one
// key event (the virtual key, its scan code, the event flags).
using KeySender = void (*)(BYTE virtualKey, BYTE scanCode, DWORD flags);
void TurnOnNumLock(bool wanted, KeySender sendKey = nullptr);
