// The calculation tape of the full window: a static control painted by its
// own handler from a TapeModel, with the scroll bar beside it.
#pragma once

#include "TapeModel.h"
#include "afxwin.h"

#include <filesystem>
#include <string>

class CZELCalcDlgBase;

class Tape : public CWnd {
public:
    // scrollBar: the vertical scroll bar control beside the tape.
    Tape(HWND scrollBar, CZELCalcDlgBase* owner);

    void SetScrollBar(HWND scrollBar) { m_scrollBar = scrollBar; }
    void SetFont(bool rewrap);
    void RestoreFromHistory();
    void AddLine(const char* text, bool redraw);

    void OnClear();
    void OnInsertSeparator();
    void OnOpenInNotepad();
    void OnCopyToClipboard();   // throws Error when the clipboard does not take the tape
    void OnLButtonDown(POINT client);
    void OnLButtonUp(POINT client);
    void ShowContextMenu(POINT client);
    void TakeSelectedEntry();
    void SelectPreviousEntry();
    void SelectNextEntry();
    void OnScrollRequest(int code, int thumb);

    const TapeModel& Model() const { return m_model; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddLineToWindow(const std::string& text);
    void TakeExpression(const std::string& text);
    void Paint();
    void Changed() { Invalidate(TRUE); }

    HWND m_scrollBar;
    CZELCalcDlgBase* m_pOwner;
    TapeModel m_model;
    std::filesystem::path m_filePath;
    CFont m_font;
};
