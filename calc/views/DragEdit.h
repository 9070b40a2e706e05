// The edit control of the calculator's input box and value views: the
// selected text can be dragged out as plain text (copied or moved) and text
// from elsewhere dropped in (OLE drag and drop); a one-line control takes
// pasted and dropped lines whole.
#pragma once

#include "LineJoiningEdit.h"
#include "afxwin.h"

#include <ole2.h>

class CDragEdit;

// Receives drops for its edit control.
class CDEDropTarget : public IDropTarget {
public:
    explicit CDEDropTarget(CDragEdit* owner) : m_pOwner(owner) {}
    // IUnknown (the target lives as long as its control; no reference count)
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    DWORD Effect(DWORD keys) const { return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
    DWORD Scroll(POINT client, DWORD keys);

    bool m_accepting = false;
    CDragEdit* m_pOwner;
};

class CDragEdit : public LineJoiningEdit {
public:
    enum Options { kDragOut = 1, kAcceptDrops = 2 };

    CDragEdit() : m_dropTarget(this) {}
    ~CDragEdit() override;

    // Once, after the window exists; FALSE when repeated or too early.
    BOOL EnableDragDrop(int options);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // (line, column) of a character index, and back.
    POINT PositionOf(int index) const;
    int IndexOf(POINT lineColumn) const;
    int CharFromClient(POINT client) const;
    bool IsOverSelection(POINT client) const;
    // The selected text, lines joined with CR LF.
    CString SelectedText() const;
    // Puts the caret at the character index (for the drop feedback).
    void ShowCaretAt(int index);

protected:
    void StartDrag(POINT client);
    CString LineText(int line) const;

    bool m_registered = false;
    int m_options = 0;
    bool m_draggingOut = false;
    bool m_droppedOnSelf = false;
    POINT m_dropPoint = {0, 0};   // (line, column) of a move within this control
    CDEDropTarget m_dropTarget;

    friend class CDEDropTarget;
};
