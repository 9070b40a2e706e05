/*
 * Provides an edit control that supports OLE drag and drop of its text. CDEDropTarget is the
 * IDropTarget registered for the window: it takes CF_TEXT, shows the caret under the mouse,
 * scrolls near the edges, and on a drop either inserts the text or, for a move within this
 * control, records where it landed. CDragEdit::WindowProc starts a drag on a left click over the
 * selection. StartDrag then runs the drag and, after a move, deletes the dragged text or moves it
 * inside itself. Drop sees m_draggingOut only while StartDrag's RunTextDrag call is under way, and
 * reports back through m_droppedOnSelf and m_dropPoint.
 */
#include "DragEdit.h"

#include "SmallControls.h"
#include "TextDrag.h"

#include <string>

// ---- the drop target ------------------------------------------------------------------

HRESULT CDEDropTarget::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *out = this;
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CDEDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Accepts only when drops are enabled and the data offers CF_TEXT in global memory. The result
    // is kept for DragOver and Drop.
    m_accepting = (m_pOwner->m_options & CDragEdit::kAcceptDrops) && data->QueryGetData(&text) == S_OK;
    if (!m_accepting) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    ::SetFocus(m_pOwner->m_hWnd);
    return DragOver(keys, point, effect);
}

// Scrolls one line when the point lies inside the client area but within the inset band at its
// edge. The vertical edges are tested first, so a corner scrolls vertically.
DWORD CDEDropTarget::Scroll(POINT client, DWORD keys) {
    RECT inner;
    m_pOwner->GetClientRect(&inner);
    const RECT outer = inner;
    ::InflateRect(&inner, -DD_DEFSCROLLINSET, -DD_DEFSCROLLINSET);
    if (!::PtInRect(&outer, client) || ::PtInRect(&inner, client)) return DROPEFFECT_NONE;
    if (client.y < inner.top) m_pOwner->SendMessage(WM_VSCROLL, SB_LINEUP);
    else if (client.y >= inner.bottom) m_pOwner->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    else if (client.x < inner.left) m_pOwner->SendMessage(WM_HSCROLL, SB_LINEUP);
    else m_pOwner->SendMessage(WM_HSCROLL, SB_LINEDOWN);
    return DROPEFFECT_SCROLL | Effect(keys);
}

HRESULT CDEDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
    if (!m_accepting) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    POINT client = {point.x, point.y};
    ::ScreenToClient(m_pOwner->m_hWnd, &client);
    const DWORD scroll = Scroll(client, keys);
    m_pOwner->ShowCaretAt(m_pOwner->CharFromClient(client));
    *effect = scroll != DROPEFFECT_NONE ? scroll : Effect(keys);
    return S_OK;
}

HRESULT CDEDropTarget::DragLeave() {
    // Cleared so a DragOver or Drop without a new DragEnter refuses.
    m_accepting = false;
    return S_OK;
}

HRESULT CDEDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    // The wanted effect is read before anything can return, so it can be reported once the drop
    // succeeds.
    const DWORD wanted = Effect(keys);
    *effect = DROPEFFECT_NONE;
    if (!m_accepting) return S_OK;
    m_accepting = false;
    POINT client = {point.x, point.y};
    ::ScreenToClient(m_pOwner->m_hWnd, &client);
    // Dropping this control's own drag onto its selection does nothing. Effect none also keeps
    // StartDrag from deleting the text.
    if (m_pOwner->m_draggingOut && m_pOwner->IsOverSelection(client)) return S_OK;
    FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (data->GetData(&format, &medium) != S_OK) return S_OK;
    // strnlen is bounded by the block's size, so data without a terminating zero is not read past
    // its end.
    const SIZE_T size = ::GlobalSize(medium.hGlobal);
    const char* bytes = static_cast<const char*>(::GlobalLock(medium.hGlobal));
    if (bytes == nullptr) {
        ::ReleaseStgMedium(&medium);
        return S_OK;
    }
    // The text is copied before the unlock, after which bytes must not be used.
    const std::string text = m_pOwner->Fitted(std::string(bytes, strnlen(bytes, size)));
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    const int index = m_pOwner->CharFromClient(client);
    // The text is not inserted here. StartDrag deletes and reinserts it after the drag, using the
    // line and column kept in m_dropPoint.
    if ((wanted & DROPEFFECT_MOVE) && m_pOwner->m_draggingOut) {
        // A move within the control: the dragging code moves the text.
        m_pOwner->m_droppedOnSelf = true;
        m_pOwner->m_dropPoint = m_pOwner->PositionOf(index);
    } else {
        // The inserted text ends up selected.
        m_pOwner->SetSel(index, index);
        m_pOwner->ReplaceSel(text.c_str(), TRUE);
        m_pOwner->SetSel(index, index + static_cast<int>(text.size()));
    }
    *effect = wanted;
    return S_OK;
}

// ---- the edit ---------------------------------------------------------------------------

CDragEdit::~CDragEdit() {
    if (m_registered && m_hWnd != nullptr) ::RevokeDragDrop(m_hWnd);
}

BOOL CDragEdit::EnableDragDrop(int options) {
    // Fails when already registered or when the window does not exist yet.
    if (m_registered || m_hWnd == nullptr) return FALSE;
    // A read-only box gives text but never takes it.
    if (GetStyle() & ES_READONLY) options &= ~kAcceptDrops;
    m_options = options;
    if (!(options & kAcceptDrops)) return TRUE;   // no drop target: drops are refused
    if (FAILED(::RegisterDragDrop(m_hWnd, &m_dropTarget))) return FALSE;
    m_registered = true;
    return TRUE;
}

POINT CDragEdit::PositionOf(int index) const {
    const int line = static_cast<int>(SendMessage(EM_LINEFROMCHAR, index));
    const int start = static_cast<int>(SendMessage(EM_LINEINDEX, line));
    return POINT{line, index - start};
}

int CDragEdit::IndexOf(POINT lineColumn) const {
    return static_cast<int>(SendMessage(EM_LINEINDEX, lineColumn.x)) + lineColumn.y;
}

int CDragEdit::CharFromClient(POINT client) const {
    const LRESULT hit = SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(client.x, client.y));
    const int index = LOWORD(hit);
    // Only the low word holds the character index, and an index with bit 15 set is taken as 0.
    return (index & 0x8000) ? 0 : index;
}

bool CDragEdit::IsOverSelection(POINT client) const {
    int start = 0, end = 0;
    GetSel(start, end);
    // No selection, or a point left of the client area, is never over the selection.
    if (start == end || client.x < 0) return false;
    const int index = CharFromClient(client);
    const POINT at = PositionOf(index);
    // Right of the end of its line's text: not over the text.
    const int lineLength = static_cast<int>(SendMessage(EM_LINELENGTH, SendMessage(EM_LINEINDEX, at.x)));
    if (at.y >= lineLength) {
        // Past the end of a line's text, the point still counts up to 8 pixels right of the last
        // character's left edge. With that edge at 100, x=105 goes on to the range test and x=109
        // does not. An empty line never counts.
        const LRESULT end = SendMessage(EM_POSFROMCHAR, IndexOf(POINT{at.x, lineLength > 0 ? lineLength - 1 : 0}));
        if (lineLength == 0 || client.x > static_cast<short>(LOWORD(end)) + 8) return false;
    }
    // The point must lie between the selection's start and end in line-then-column order, with
    // both ends included.
    const POINT s = PositionOf(start), e = PositionOf(end);
    if (at.x < s.x || at.x > e.x) return false;
    if (at.x == s.x && at.y < s.y) return false;
    if (at.x == e.x && at.y > e.y) return false;
    return true;
}

// EM_GETLINE reads the buffer size from the buffer's first word, and the two extra bytes keep room
// for that word on an empty line. It writes no terminator, so only the copied count is kept.
// Example: length 5 gives a 7-byte buffer and word 6, and 5 characters are returned.
CString CDragEdit::LineText(int line) const {
    const int index = static_cast<int>(SendMessage(EM_LINEINDEX, line));
    const int length = static_cast<int>(SendMessage(EM_LINELENGTH, index));
    // The whole line, however long (EM_GETLINE wants its size in the first word).
    std::string buffer(static_cast<std::size_t>(length) + 2, '\0');
    *reinterpret_cast<WORD*>(&buffer[0]) = static_cast<WORD>(length < 0xFFFF ? length + 1 : 0xFFFF);
    const int copied = static_cast<int>(SendMessage(EM_GETLINE, line, reinterpret_cast<LPARAM>(&buffer[0])));
    return CString(buffer.substr(0, static_cast<std::size_t>(copied < 0 ? 0 : copied)).c_str());
}

CString CDragEdit::SelectedText() const {
    int start = 0, end = 0;
    GetSel(start, end);
    // The whole text is read, so a line of any length is carried whole.
    const CString all = GetWindowText();
    // An empty or out-of-range selection gives an empty string.
    if (start < 0 || end > all.GetLength() || start >= end) return CString();
    const std::string text(all.GetString() + start, static_cast<std::size_t>(end - start));
    return CString(text.c_str());
}

void CDragEdit::ShowCaretAt(int index) {
    // EM_POSFROMCHAR gives -1 for the index just past the last character. The caret is then placed
    // from the previous character.
    LRESULT at = SendMessage(EM_POSFROMCHAR, index);
    int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
    if (index > 0 && (at == -1 || (x < 0 && y < 0))) {
        at = SendMessage(EM_POSFROMCHAR, index - 1);
        x = static_cast<short>(LOWORD(at));
        y = static_cast<short>(HIWORD(at));
        CClientDC dc(this);
        // The control's font is selected so the widths measured match the drawn text, and the old
        // font is put back afterwards.
        HGDIOBJ old = ::SelectObject(dc.m_hDC, GetFontHandle());
        const CString text = GetWindowText();
        const POINT pos = PositionOf(index);
        // Column 0 means the index starts a line after a break, so the caret goes to the left edge
        // one text height below the previous character.
        if (pos.y == 0) {
            SIZE size;
            ::GetTextExtentPoint32A(dc.m_hDC, "A", 1, &size);
            x = 0;
            y += size.cy;
        } else if (index - 1 < text.GetLength()) {
            SIZE size;
            ::GetTextExtentPoint32A(dc.m_hDC, text.GetString() + index - 1, 1, &size);
            x += size.cx;
        }
        ::SelectObject(dc.m_hDC, old);
    } else if (index == 0) {
        x = y = 0;
    }
    ::SetCaretPos(x, y);
}

void CDragEdit::StartDrag(POINT client) {
    // Selection and text are taken before the drag, because a drop into this control can change
    // them.
    int start = 0, end = 0;
    GetSel(start, end);
    const CString text = SelectedText();
    // WaitForDragStart returning false is treated as a plain click.
    if (!WaitForDragStart(m_hWnd, client)) {
        // A plain click: the caret goes under the mouse.
        const int index = CharFromClient(client);
        SetSel(index, index);
        return;
    }
    m_droppedOnSelf = false;
    m_draggingOut = true;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = RunTextDrag(std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())), &effect);
    m_draggingOut = false;
    // A move out of a read-only box leaves its text: it was a copy.
    if (result == DRAGDROP_S_DROP && (effect & DROPEFFECT_MOVE) && !(GetStyle() & ES_READONLY)) {
        if (!m_droppedOnSelf) {
            SetSel(start, end);
            ReplaceSel("", TRUE);
        } else {
            // Example: selection 5..8 holding "abc", dropped at 12: the text is deleted, the drop
            // moves to 9, the text is inserted there, and 9..12 is selected. A drop inside 5..8
            // changes nothing.
            int drop = IndexOf(m_dropPoint);
            if (drop < start || drop > end) {
                const int length = end - start;
                SetSel(start, end);
                ReplaceSel("", TRUE);
                if (drop > end) drop -= length;
                SetSel(drop, drop);
                ReplaceSel(text.GetString(), TRUE);
                SetSel(drop, drop + text.GetLength());
            }
        }
    }
    // Reset so a later drop from elsewhere is not taken for one on itself.
    m_droppedOnSelf = false;
}

LRESULT CDragEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A click over the selection is consumed here, so the edit neither moves the caret nor starts
    // a new selection. StartDrag handles the plain-click case.
    if (message == WM_LBUTTONDOWN && (m_options & kDragOut)) {
        const POINT client = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (IsOverSelection(client)) {
            ::SetFocus(m_hWnd);
            StartDrag(client);
            return 0;
        }
    }
    // Shows the arrow over the selection. Returning TRUE stops the default handler from setting
    // the I-beam.
    if (message == WM_SETCURSOR && (m_options & kDragOut) && LOWORD(lParam) == HTCLIENT) {
        POINT client;
        ::GetCursorPos(&client);
        ScreenToClient(&client);
        if (IsOverSelection(client)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
    }
    return LineJoiningEdit::WindowProc(message, wParam, lParam);
}
