/*
 * Makes the editor window an OLE drop target for CF_TEXT and runs drags of its text. The target
 * counts its own references, starting at 1 for the pointer the window keeps; OLE's registration
 * holds another until RevokeDragDrop. While a drag passes over, the target moves the window's
 * caret under the mouse, marks a drag in progress and repaints. On a drop it hands the text to the
 * window's DropText.
 */
#include "DragDrop.h"

#include "EditWindow.h"
#include "TextDrag.h"

#include <ole2.h>

namespace ProgEditor {

namespace {

bool OffersText(IDataObject* data) {
    FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return data != nullptr && data->QueryGetData(&format) == S_OK;
}

// Ctrl held copies; otherwise the text moves.
DWORD CopyOrMove(DWORD keys) { return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }

class DropTarget : public IDropTarget, public CEditDropTarget {
public:
    explicit DropTarget(CEditWindow* window) : m_window(window) {}

    void Revoke() override {
        if (m_registered) ::RevokeDragDrop(m_window->m_hWnd);
        m_registered = false;
        // Drops the reference taken at construction; the object deletes itself once OLE has let go
        // as well.
        Release();
    }
    bool DoRegister() {
        m_registered = SUCCEEDED(::RegisterDragDrop(m_window->m_hWnd, this));
        return m_registered;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG refs = --m_refs;
        if (refs == 0) delete this;
        return refs;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
        // Only a source offering CF_TEXT in global memory is accepted. Accepting also focuses the
        // window, so the caret and selection show.
        m_accepting = OffersText(data);
        if (m_accepting) m_window->SetFocus();
        *effect = m_accepting ? CopyOrMove(keys) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL screen, DWORD* effect) override {
        if (!m_accepting) {
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        POINT point = {screen.x, screen.y};
        m_window->ScreenToClient(&point);
        *effect = CopyOrMove(keys) | Scroll(point);
        // The caret follows the mouse to show where the text would go.
        m_window->CaretToPoint(point);
        m_window->SetDragInProgress(true);
        m_window->Repaint();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        m_accepting = false;
        // A drag from elsewhere that passes by leaves nothing behind.
        if (!m_window->DragStartedHere()) m_window->SetDragInProgress(false);
        m_window->Repaint();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override {
        POINT point = {screen.x, screen.y};
        m_window->ScreenToClient(&point);
        const DWORD wanted = CopyOrMove(keys);
        *effect = DROPEFFECT_NONE;
        // A drag from this window dropped onto its own selection does nothing and reports no
        // effect.
        if (!m_accepting || (m_window->DragStartedHere() && m_window->IsOverSelection(point))) return S_OK;
        FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        if (data->GetData(&format, &medium) != S_OK) return S_OK;
        std::string text;
        if (const char* chars = static_cast<const char*>(::GlobalLock(medium.hGlobal))) {
            // Reads up to the first null character, but never past the memory block's size.
            text.assign(chars, ::strnlen(chars, ::GlobalSize(medium.hGlobal)));
            ::GlobalUnlock(medium.hGlobal);
        }
        ::ReleaseStgMedium(&medium);
        m_window->CaretToPoint(point);
        // The effect is reported only when the window took the text, so only then does a source
        // remove moved text.
        if (m_window->DropText(text, wanted == DROPEFFECT_MOVE)) *effect = wanted;
        return S_OK;
    }

private:
    // Near an edge the window scrolls: 10 pixels sideways, a line up or down.
    DWORD Scroll(POINT point) {
        RECT client;
        ::GetClientRect(m_window->m_hWnd, &client);
        // Returns DROPEFFECT_SCROLL, to be combined with copy or move, only inside the client area
        // and within the default inset of an edge.
        if (!::PtInRect(&client, point)) return 0;
        const int inset = DD_DEFSCROLLINSET;
        RECT inner = {client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
        if (::PtInRect(&inner, point)) return 0;
        int pixels = 0, lines = 0;
        if (point.x < inner.left) pixels = -10;
        if (point.x >= inner.right) pixels = 10;
        if (point.y < inner.top) lines = -1;
        if (point.y >= inner.bottom) lines = 1;
        m_window->ScrollBy(pixels, lines);
        return DROPEFFECT_SCROLL;
    }

    CEditWindow* m_window;
    ULONG m_refs = 1;
    bool m_accepting = false;
    bool m_registered = false;
};

}  // namespace

CEditDropTarget* CEditDropTarget::Register(CEditWindow* window) {
    auto* target = new DropTarget(window);
    if (target->DoRegister()) return target;
    // Releasing the unregistered object takes its count from 1 to 0 and deletes it.
    target->Release();
    return nullptr;
}

DWORD RunDragSource(const std::string& text) {
    DWORD effect = DROPEFFECT_NONE;
    // An effect counts only when the drag ended in a drop; a cancelled drag returns none.
    return RunTextDrag(text, &effect) == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace ProgEditor
