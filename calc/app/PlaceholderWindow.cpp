/*
 * Stands in as the main window for either mode, using the full or the minimal dialog template and
 * running its own message loop. Leaving sets g_exitRequested and ends the loop. A mode switch
 * changes g_settings.m_windowMode and ends only the loop, so the mode loop builds the other
 * window.
 */
#include "PlaceholderWindow.h"

#include "Persistent.h"
#include "resource.h"

extern Persistent g_settings;

PlaceholderWindow::~PlaceholderWindow() {
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

MainWindow* CreatePlaceholderWindow(int windowMode) { return new PlaceholderWindow(windowMode); }

bool PlaceholderWindow::Create() {
    m_running = true;
    if (!CDialog::Create(m_minimal ? IDD_ZELCALC_MINIMAL : IDD_ZELCALC_FULL)) {
        m_running = false;
        return false;
    }
    SetIcon(::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDI_ZELCALC)), TRUE);
    ShowWindow(SW_SHOW);
    return true;
}

void PlaceholderWindow::FilterAndDispatch(MSG& msg) {
    // A WM_CHAR with code 13 is dropped before the dialog manager sees it.
    if (msg.message == WM_CHAR && msg.wParam == 13) return;
    if (::IsDialogMessageA(m_hWnd, &msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

void PlaceholderWindow::RunLoop() {
    MSG msg;
    while (m_running) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {   // WM_QUIT: leave it for the application's drain
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // This is leaving, not a mode switch, so the mode loop stops.
            g_exitRequested = true;
            EndMain();
            break;
        }
        FilterAndDispatch(msg);
        // This loop runs instead of MFC's, so the temporary CWnd wrappers are freed here after
        // each message.
        CWnd::DeleteTempMap();
    }
}

// Handles only what is queued, without waiting; a WM_QUIT is posted back and stops the pumping, so
// RunLoop meets it later.
void PlaceholderWindow::PumpPending() {
    MSG msg;
    while (m_running && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        FilterAndDispatch(msg);
    }
}

void PlaceholderWindow::EndMain() {
    m_running = false;
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

void PlaceholderWindow::Leave() {
    EndMain();
    g_exitRequested = true;
}

BOOL PlaceholderWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_APP_EXIT_CMD: Leave(); return TRUE;
    case ID_VIEW_FULL:
        if (g_settings.m_windowMode != kWindowFull) {
            g_settings.m_windowMode = kWindowFull;
            // Ends the loop without an exit request.
            EndMain();
        }
        return TRUE;
    case ID_VIEW_MINIMAL:
        if (g_settings.m_windowMode != kWindowMinimal) {
            g_settings.m_windowMode = kWindowMinimal;
            EndMain();
        }
        return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT PlaceholderWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CALC_EXIT || message == WM_CLOSE) {
        Leave();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
