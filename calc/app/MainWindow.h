// What the mode loop needs of a main window (the full and the minimal
// calculator window derive from it), and the process-wide state around it.
#pragma once

#include "CoreHosts.h"

#include <windows.h>

class MainWindow : public EvaluationWindow {
public:
    MainWindow();
    virtual ~MainWindow();

    virtual bool IsMinimal() const = 0;
    // Creates the window modeless; false when it cannot be made.
    virtual bool Create() = 0;
    // The window's own message loop; returns when the window has ended (a
    // mode switch or leaving the program).
    virtual void RunLoop() = 0;
    virtual HWND GetHandle() const = 0;
    // What background saves are not keeping ("" while they succeed).
    virtual void ShowRunSaveState(const char* notSaved) = 0;
    // Brought to the front by a second copy of the program or an automation client.
    void Activate();
};

// The current main window (set while a main window object exists).
extern MainWindow* g_pMainWindow;
// Set when the user leaves the program; the mode loop then stops.
extern bool g_exitRequested;

// Builds the window of a window mode (0 full, 1 minimal).
using MainWindowFactory = MainWindow* (*)(int windowMode);
extern MainWindowFactory g_pMainWindowFactory;
