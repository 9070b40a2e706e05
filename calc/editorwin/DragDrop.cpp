#include "DragDrop.h"

#include "EditWindow.h"

#include <ole2.h>
#include <shlobj.h>

namespace ProgEditor {

namespace {

bool OffersText(IDataObject* data) {
    FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return data != nullptr && data->QueryGetData(&format) == S_OK;
}

DWORD CopyOrMove(DWORD keys) { return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }

class DropTarget : public IDropTarget, public CEditDropTarget {
public:
    explicit DropTarget(CEditWindow* window) : m_window(window) {}

    void Revoke() override {
        if (m_registered) ::RevokeDragDrop(m_window->m_hWnd);
        m_registered = false;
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
        if (!m_accepting || (m_window->DragStartedHere() && m_window->IsOverSelection(point))) return S_OK;
        FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        if (data->GetData(&format, &medium) != S_OK) return S_OK;
        std::string text;
        if (const char* chars = static_cast<const char*>(::GlobalLock(medium.hGlobal))) {
            text.assign(chars, ::strnlen(chars, ::GlobalSize(medium.hGlobal)));
            ::GlobalUnlock(medium.hGlobal);
        }
        ::ReleaseStgMedium(&medium);
        m_window->CaretToPoint(point);
        if (m_window->DropText(text, wanted == DROPEFFECT_MOVE)) *effect = wanted;
        return S_OK;
    }

private:
    // Near an edge the window scrolls: 10 pixels sideways, a line up or down.
    DWORD Scroll(POINT point) {
        RECT client;
        ::GetClientRect(m_window->m_hWnd, &client);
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

// The dragged text as CF_TEXT.
class TextData : public IDataObject {
public:
    explicit TextData(const std::string& text) : m_text(text) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = static_cast<IDataObject*>(this);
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
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, m_text.size() + 1);
        if (block == nullptr) return E_OUTOFMEMORY;
        char* chars = static_cast<char*>(::GlobalLock(block));
        std::memcpy(chars, m_text.c_str(), m_text.size() + 1);
        ::GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return ::SHCreateStdEnumFmtEtc(1, &format, out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::string m_text;
    ULONG m_refs = 1;
};

class DropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *out = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }    // lives on the stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

CEditDropTarget* CEditDropTarget::Register(CEditWindow* window) {
    auto* target = new DropTarget(window);
    if (target->DoRegister()) return target;
    target->Release();
    return nullptr;
}

DWORD RunDragSource(const std::string& text) {
    auto* data = new TextData(text);
    DropSource source;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    data->Release();
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace ProgEditor
