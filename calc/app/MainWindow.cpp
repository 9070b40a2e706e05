/*
 * Registers each main window object as g_pMainWindow while it lives, and brings its window to the
 * front.
 */
#include "MainWindow.h"

MainWindow* g_pMainWindow = nullptr;
bool g_exitRequested = false;

MainWindow::MainWindow() { g_pMainWindow = this; }

MainWindow::~MainWindow() {
    if (g_pMainWindow == this) g_pMainWindow = nullptr;
}

void MainWindow::Activate() {
    HWND hWnd = GetHandle();
    if (hWnd == nullptr) return;
    ShowWindow(hWnd, SW_SHOWNORMAL);
    SetForegroundWindow(hWnd);
}
