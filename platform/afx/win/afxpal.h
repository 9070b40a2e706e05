// MFC's logical palette (CPalette): only what the colour controls use.
#pragma once

#include "afxwin.h"

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    UINT GetEntryCount() const {
        WORD count = 0;
        // For a palette handle, GetObject writes only its entry count as a WORD. With no handle,
        // or when GetObject fails and returns 0, the count is 0.
        return m_hObject && GetObject(sizeof count, &count) ? count : 0;
    }
    // The calls below work on m_hObject as it stands and do not test it, so the palette must be
    // created first.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
        return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
    }
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
        return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
    }
    BOOL ResizePalette(UINT count) { return ::ResizePalette(static_cast<HPALETTE>(m_hObject), count); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
