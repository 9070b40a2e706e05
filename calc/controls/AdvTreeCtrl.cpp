/*
 * Drag-and-drop moving of items within one tree control. A reflected begin-drag notification
 * starts the drag, capturing the mouse and showing a drag image. Mouse moves take the item under
 * the cursor as the drop target, and key presses update the cursor. On button release the drop is
 * checked and, if allowed, the dragged branch is copied to its new place and the original deleted.
 * Ctrl places the item after the target, Shift before it, and neither makes it the target's first
 * child; DoDrop and UpdateCursor make the same choice.
 */
#include "SmallControls.h"

bool CAdvTreeCtrl::IsValidDropTarget(HTREEITEM dragged, HTREEITEM target) const {
    // A branch cannot be dropped on itself or on any of its descendants, found by walking the
    // target's ancestors up to the root.
    if (target == nullptr || target == dragged) return false;
    for (HTREEITEM p = GetParentItem(target); p != nullptr; p = GetParentItem(p))
        if (p == dragged) return false;
    return true;
}

void CAdvTreeCtrl::GetInsertPosition(int mode, HTREEITEM* parent, HTREEITEM* after) {
    switch (mode) {
    case kInsertBefore: {
        *parent = GetParentItem(m_target);
        HTREEITEM previous = GetPrevSiblingItem(m_target);
        *after = previous != nullptr ? previous : TVI_FIRST;
        break;
    }
    case kInsertAfter:
        *parent = GetParentItem(m_target);
        *after = m_target;
        break;
    case kInsertFirstChild:
        *parent = m_target;
        *after = TVI_FIRST;
        break;
    default: break;
    }
    // A top-level target has no parent, so the item is inserted at the tree's root.
    if (*parent == nullptr) *parent = TVI_ROOT;
}

HTREEITEM CAdvTreeCtrl::CopyBranch(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
    // GetItem cuts text longer than 300 characters to fit this buffer.
    char text[301] = "";
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    tv.stateMask = TVIS_STATEIMAGEMASK;
    GetItem(&tv);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = text;
    insert.item.iImage = tv.iImage;
    insert.item.iSelectedImage = tv.iSelectedImage;
    insert.item.lParam = tv.lParam;
    insert.item.cChildren = tv.cChildren;
    HTREEITEM copy = InsertItem(&insert);
    if (copy == nullptr) return nullptr;
    // The insert mask leaves out TVIF_STATE, so the state-image bits are applied by a separate
    // SetItem on the new item.
    TVITEMA state = {};
    state.mask = TVIF_STATE;
    state.hItem = copy;
    state.stateMask = TVIS_STATEIMAGEMASK;
    state.state = tv.state & TVIS_STATEIMAGEMASK;
    SetItem(&state);
    // Each child is deleted once copied, so the next GetChildItem returns the following child and
    // the loop ends when none are left; the source item ends up with no children.
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetChildItem(item)) {
        CopyBranch(child, copy, TVI_LAST);
        DeleteItem(child);
    }
    return copy;
}

HTREEITEM CAdvTreeCtrl::MoveItem(int mode) {
    HTREEITEM parent = nullptr, after = nullptr;
    GetInsertPosition(mode, &parent, &after);
    return CopyBranch(m_dragged, parent, after);
}

void CAdvTreeCtrl::DoDrop() {
    const int mode = IsCtrlPressed() ? kInsertAfter : IsShiftPressed() ? kInsertBefore : kInsertFirstChild;
    HTREEITEM moved = MoveItem(mode);
    if (moved != nullptr) SelectItem(moved);
    // CopyBranch has already emptied the original of its children, so this removes that one item.
    DeleteItem(m_dragged);
}

void CAdvTreeCtrl::UpdateCursor() {
    POINT p;
    ::GetCursorPos(&p);
    if (::WindowFromPoint(p) == m_hWnd) {
        m_overSelf = true;
        const UINT id = IsCtrlPressed() ? kCursorAfter : IsShiftPressed() ? kCursorBefore : kCursorDrop;
        HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
        ::SetCursor(cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
    } else {
        m_overSelf = false;
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
    }
}

void CAdvTreeCtrl::BeginDrag(HTREEITEM item) {
    m_dragged = item;
    if (!CanDrag()) return;
    m_dragging = true;
    m_overSelf = true;
    m_target = nullptr;
    // Any drag image left from an earlier drag is freed before a new one is made.
    delete m_pDragImage;
    m_pDragImage = CreateDragImage(item);
    POINT hotSpot = {0, 0};
    POINT p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    if (m_pDragImage != nullptr) {
        CImageList::DragShowNolock(TRUE);
        m_pDragImage->SetDragCursorImage(0, hotSpot);
        m_pDragImage->BeginDrag(0, hotSpot);
        CImageList::DragMove(p);
        CImageList::DragEnter(this, p);
    }
    // Capture keeps mouse moves and the button release coming here even when the cursor leaves the
    // tree.
    SetCapture();
}

BOOL CAdvTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TVN_BEGINDRAGA || header->code == TVN_BEGINDRAGW) {
            BeginDrag(reinterpret_cast<NMTREEVIEWA*>(lParam)->itemNew.hItem);
            *result = 0;
            return TRUE;
        }
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CAdvTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_dragging) {
            UpdateCursor();
            // Casting to short sign-extends, so positions left of or above the client area under
            // capture come out negative.
            POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            CImageList::DragMove(p);
            HTREEITEM over = HitTest(p);
            if (over != nullptr) {
                // The drag image is hidden while the drop highlight is redrawn, then shown again
                // at the new point.
                CImageList::DragLeave(this);
                SelectDropTarget(over);
                m_target = over;
                CImageList::DragEnter(this, p);
            }
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragging) {
            CImageList::DragLeave(this);
            CImageList::EndDrag();
            delete m_pDragImage;
            m_pDragImage = nullptr;
            // The target is the last item the cursor passed over; it stays null, and the drop
            // fails, when no item was hovered since the drag began.
            if (IsValidDropTarget(m_dragged, m_target) && CanDrop()) DoDrop();
            else ::MessageBeep(MB_OK);
            ::ReleaseCapture();
            m_dragging = false;
            SelectDropTarget(nullptr);
        }
        break;
    case WM_KEYDOWN: case WM_KEYUP:
        // Pressing or releasing Ctrl or Shift mid-drag changes the drop mode, so the cursor is
        // reloaded to show it.
        if (m_dragging) UpdateCursor();
        break;
    default: break;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}
