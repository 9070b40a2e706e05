// OLE drag and drop of text for the editor window: the window as a drop
// target, and a drag of its selection.
#pragma once

#include <windows.h>

#include <string>

namespace ProgEditor {

class CEditWindow;

class CEditDropTarget {
public:
    // Registers the window as a drop target; null when OLE refuses.
    static CEditDropTarget* Register(CEditWindow* window);
    // Unregisters and releases the target.
    virtual void Revoke() = 0;

protected:
    virtual ~CEditDropTarget() = default;
};

// Runs a drag of the text (copy or move allowed); returns the effect.
DWORD RunDragSource(const std::string& text);

}  // namespace ProgEditor
