// The graphical calculator's application object: start-up in one of three
// lives (COM server only, registration, the interactive calculator), the
// mode loop that runs the main windows one after the other, and shutdown.
#pragma once

#include "HelpFile.h"
#include "afxwin.h"

#include <windows.h>

#include <string>

class CZELCalcApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The help file beside the program, handed to the windows that open help.
    static const HelpFile& Help();

private:
    bool ApplySingleInstance();
    void LoadFiles();
    void InitProgramEditor();
    void RunModeLoop();
    void SaveSettings();

    HANDLE m_instanceMutex = nullptr;
    bool m_comInitialized = false;
    std::string m_keptObjectsNotice;   // about user objects the files keep unused
};

// Saves the settings, registers and tape before the program is left. When
// that fails the user is told that this run's state was not saved and
// chooses: true to leave (saved, or leaving without it), false to stay open.
bool SaveRunBeforeLeaving(HWND owner);
// The registers or the tape changed: they are saved once the messages
// waiting now are handled (one save for a burst of changes).
void ScheduleRunSave();
// While those saves fail: what is not being kept, as the full window's
// status line shows it; empty once a save succeeds.
const char* RunSaveStatus();

// Switches NumLock to wanted after 600 ms when it differs; sendKey sends one
// key event (the virtual key, its scan code, the event flags).
using KeySender = void (*)(BYTE virtualKey, BYTE scanCode, DWORD flags);
void TurnOnNumLock(bool wanted, KeySender sendKey = nullptr);
