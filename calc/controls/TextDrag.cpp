/*
 * Lets a window drag plain text to other programs with OLE. A caller first runs WaitForDragStart
 * on a button press; only when it returns true does it call RunTextDrag, which offers the text as
 * CF_TEXT through a reference-counted data object and uses a drop source that follows the left
 * button and Esc.
 */
#include "TextDrag.h"

#include <shlobj.h>

#include <cstring>

namespace {

// The dragged text offered as CF_TEXT.
class TextDataObject final : public IDataObject {
public:
    // The text is held for the object's whole life, so every GetData can serve it again.
    explicit TextDataObject(const std::string& text) : m_text(text) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        // Each GetData call hands out a fresh block with pUnkForRelease null, so the receiver owns
        // it and frees it; the object keeps no pointer to it.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, m_text.size() + 1);
        if (block == nullptr) return E_OUTOFMEMORY;
        char* bytes = static_cast<char*>(::GlobalLock(block));
        if (bytes == nullptr) {
            ::GlobalFree(block);
            return E_OUTOFMEMORY;
        }
        std::memcpy(bytes, m_text.c_str(), m_text.size() + 1);
        ::GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        // Only CF_TEXT in global memory is served; any other format or medium is refused with
        // DV_E_FORMATETC.
        return format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return ::SHCreateStdEnumFmtEtc(1, &text, out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ~TextDataObject() = default;
    // Starts at 1 for the creator's own reference, which RunTextDrag drops after DoDragDrop
    // returns; a drop target still holding the object keeps it alive.
    ULONG m_refs = 1;
    std::string m_text;
};

// Ends the drag at the button's release, cancels it on Esc.
class DropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // No counting: the drop source lives on RunTextDrag's stack for the length of DoDragDrop, so
    // Release must never delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape) return DRAGDROP_S_CANCEL;
        // Releasing the left button drops; Esc cancels before that check, even with the button
        // still down.
        if (!(keys & MK_LBUTTON)) return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

// Until the mouse leaves the square of +-5 pixels around the press, the press is a click.
bool WaitForDragStart(HWND hWnd, POINT press) {
    ::SetCapture(hWnd);
    bool started = false;
    for (;;) {
        MSG msg;
        // On WM_QUIT the quit is posted again so the program's outer message loop also ends, and
        // the press counts as a click.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWnd) {
            // The coordinates are cast to short because, under capture, they go negative when the
            // mouse is left or above the window.
            const int x = static_cast<short>(LOWORD(msg.lParam)), y = static_cast<short>(HIWORD(msg.lParam));
            if (x < press.x - 5 || x > press.x + 5 || y < press.y - 5 || y > press.y + 5) {
                started = true;
                break;
            }
            // Small moves over the window are swallowed, not dispatched, so the window does not
            // act on them as ordinary moves.
            continue;
        }
        // Button release, a key press or the right button ends the wait as a click; these messages
        // are not dispatched.
        if (msg.message == WM_LBUTTONUP || msg.message == WM_KEYDOWN || msg.message == WM_RBUTTONDOWN) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    ::ReleaseCapture();
    return started;
}

HRESULT RunTextDrag(const std::string& text, DWORD* effect) {
    auto* data = new TextDataObject(text);
    DropSource source;
    *effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    data->Release();
    return result;
}
