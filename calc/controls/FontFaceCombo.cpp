/*
 * An owner-drawn combo box that lists the installed font faces, each drawn in its own face. The
 * constructor enumerates font families across all character sets into m_fonts, grouping the
 * character sets found for each face. FillList then adds one string per face once the window
 * exists, with the item data pointing at that face's entry. DrawItem and MeasureItem both build
 * the face's font from m_itemFont, which FillList derives from the parent's font, so FillList must
 * run before items are drawn or measured.
 */
#include "SmallControls.h"

#include <cstring>
#include <mbstring.h>

CFontFaceCombo::CFontFaceCombo() {
    HDC dc = ::GetDC(::GetDesktopWindow());
    LOGFONTA all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc, &all, reinterpret_cast<FONTENUMPROCA>(&EnumFont), reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(::GetDesktopWindow(), dc);
}

int CALLBACK CFontFaceCombo::EnumFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM self) {
    auto* combo = reinterpret_cast<CFontFaceCombo*>(self);
    // Raster fonts, Mac character set entries and, on double-byte systems, the vertical '@' faces
    // are skipped; returning 1 continues the enumeration.
    if (type & RASTER_FONTTYPE) return 1;
    if (font->lfCharSet == MAC_CHARSET) return 1;
    if (::GetSystemMetrics(SM_DBCSENABLED) && font->lfFaceName[0] == '@') return 1;
    const auto* extended = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    CFontInfo::CCharset charset = {font->lfCharSet, CString(reinterpret_cast<const char*>(extended->elfScript))};
    // With DEFAULT_CHARSET a face is reported once per character set; an entry whose face equals
    // the last one added only adds its character set.
    if (!combo->m_fonts.empty() &&
        _mbscmp(reinterpret_cast<const unsigned char*>(combo->m_fonts.back().face.GetString()),
                reinterpret_cast<const unsigned char*>(font->lfFaceName)) == 0) {
        combo->m_fonts.back().charsets.push_back(charset);
    } else {
        CFontInfo info;
        info.face = font->lfFaceName;
        info.charsets.push_back(charset);
        combo->m_fonts.push_back(info);
    }
    return 1;
}

void CFontFaceCombo::FillList() {
    HFONT parentFont = reinterpret_cast<HFONT>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
    if (parentFont == nullptr) parentFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectA(parentFont, sizeof m_itemFont, &m_itemFont);
    // lfHeight is normally negative, a character height, so this makes the item font larger, e.g.
    // -11 becomes -15.
    m_itemFont.lfHeight -= 4;
    m_itemFont.lfCharSet = DEFAULT_CHARSET;
    for (CFontInfo& info : m_fonts) {
        const int index = AddString(info.face.GetString());
        if (index >= 0) SetItemData(index, reinterpret_cast<DWORD_PTR>(&info));
    }
}

void CFontFaceCombo::DrawItem(DRAWITEMSTRUCT* item) {
    // An item id of -1 means there is no item to draw, as with an empty list.
    if (static_cast<int>(item->itemID) < 0) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF oldText = selected ? dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT)) : dc->GetTextColor();
    const COLORREF oldBack = selected ? dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT)) : dc->GetBkColor();
    dc->FillSolidRect(&item->rcItem, dc->GetBkColor());
    const CString text = GetLBText(static_cast<int>(item->itemID));
    LOGFONTA face = m_itemFont;
    std::strncpy(face.lfFaceName, text.GetString(), LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&face);
    HGDIOBJ old = dc->SelectObject(font.m_hObject);
    dc->TextOut(item->rcItem.left, item->rcItem.top, text);
    dc->SelectObject(old);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CFontFaceCombo::MeasureItem(MEASUREITEMSTRUCT* item) {
    if (static_cast<int>(item->itemID) < 0) return;
    const CString text = GetLBText(static_cast<int>(item->itemID));
    LOGFONTA face = m_itemFont;
    std::strncpy(face.lfFaceName, text.GetString(), LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&face);
    CClientDC dc(this);
    HGDIOBJ old = dc.SelectObject(font.m_hObject);
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    item->itemWidth = static_cast<UINT>(size.cx);
    item->itemHeight = static_cast<UINT>(size.cy);
}
