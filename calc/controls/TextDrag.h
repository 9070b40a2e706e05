// Dragging plain text out of a window (OLE drag and drop, CF_TEXT).
#pragma once

#include "afxwin.h"

#include <ole2.h>

#include <string>

// Until the mouse leaves the square of +-5 pixels around the press (client
// coordinates of hWnd) the press is a click: false then.
bool WaitForDragStart(HWND hWnd, POINT press);

// Runs a drag of text with copy and move allowed; DoDragDrop's result, and the effect.
HRESULT RunTextDrag(const std::string& text, DWORD* effect);
