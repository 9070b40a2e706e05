// A plain main window for each mode until the calculator's windows exist:
// it switches modes (32776, 32777) and leaves (32771, close, WM_CALC_EXIT)
// like them, and runs the same kind of own message loop.
#pragma once

#include "MainWindow.h"
#include "afxwin.h"

class PlaceholderWindow : public CDialog, public MainWindow {
public:
    explicit PlaceholderWindow(int windowMode) : m_minimal(windowMode == 1) {}
    ~PlaceholderWindow() override;

    bool IsMinimal() const override { return m_minimal; }
    bool Create() override;
    void RunLoop() override;
    HWND GetHandle() const override { return m_hWnd; }
    void PumpPending() override;
    bool IsStopRequested() override { return false; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override { Leave(); }
    void OnOK() override {}   // Enter or IDOK never ends a main window

private:
    void FilterAndDispatch(MSG& msg);
    void EndMain();
    void Leave();

    bool m_minimal;
    bool m_running = false;
};

MainWindow* CreatePlaceholderWindow(int windowMode);
