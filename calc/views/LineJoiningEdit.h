// An edit control whose one line takes pasted text of several lines whole,
// its line breaks read as blanks, where the control itself would keep the
// first line only. A multi-line control pastes as usual.
#pragma once

#include "afxwin.h"

#include <string>

class LineJoiningEdit : public CEdit {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The text as this control can take it whole.
    std::string Fitted(const std::string& text) const;
};
