// The program editor's thread and the calls through which the calculator's
// main thread opens and closes it; the services the application lends it.
#pragma once

#include "afxwin.h"

#include <string>

namespace ProgEditor {

class CMainFrame;
class Repository;

class ProgEditorThread : public CWinThread {
public:
    ProgEditorThread();
    ~ProgEditorThread() override;
    int Run() override;
    BOOL OnThreadMessage(MSG* msg) override;
    void OnIdle() override;

private:
    friend bool QueryCloseEditor();
    friend void AnswerCloseRequest(bool closed);
    friend void OpenEditor();
    friend void OnFrameDestroyed();

    HANDLE m_hClosed;
    HANDLE m_hCloseRefused;
    HWND m_hFrame = nullptr;
    CMainFrame* m_pFrame = nullptr;
    bool m_bClosing = false;   // the frame is gone; the thread is winding down
};

// Main thread: starts the editor, or brings it to the front.
void OpenEditor();
// Main thread: true when no editor is open or it closed on request; false
// when the user kept it open, or it does not answer (a program running in it).
bool QueryCloseEditor();
// Editor thread: the answer to a close request.
void AnswerCloseRequest(bool closed);
// Editor thread: the frame is being destroyed; opening the editor from now
// on starts a new one (this thread only winds down).
void OnFrameDestroyed();
// True while an editor thread exists.
bool IsEditorOpen();

// What the application lends the editor: its program store and the program runner.
struct EditorServices {
    Repository* repository = nullptr;
    // True when no program runs (a new one may start).
    bool (*canRun)() = nullptr;
    // Starts a program on a thread of its own: script engine identifier,
    // text, and the window posted endedMessage when it has ended; false when
    // it did not start.
    bool (*run)(const std::string& engine, const std::string& text, HWND starter, UINT endedMessage) = nullptr;
    // Asks the running program to stop.
    void (*stop)() = nullptr;
    // Waits up to the milliseconds for a stopped program to end; true when it has.
    bool (*waitForEnd)(DWORD milliseconds) = nullptr;
};
void SetEditorServices(const EditorServices& services);
Repository* ProgramRepository();
bool CanRunProgram();
bool StartProgram(const std::string& engine, const std::string& text, HWND starter, UINT endedMessage);
// Stops the running program and waits a while for it to end.
void StopProgram(DWORD waitMilliseconds);

}  // namespace ProgEditor
