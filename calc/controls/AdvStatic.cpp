/*
 * A static control that paints itself with its own text colour, a background brush and a font
 * built from the default GUI font plus an optional face, height, bold and underline. Setters store
 * the value and repaint once the window exists. The font setters rebuild only when asked, so
 * several can be changed and the font built once. The reflected colour messages reach CtlColor,
 * which builds the font and brush on first use.
 */
#include "SmallControls.h"

#include <cstring>

CAdvStatic::CAdvStatic() : m_textColor(::GetSysColor(COLOR_WINDOWTEXT)), m_backColor(::GetSysColor(COLOR_BTNFACE)) {}

CAdvStatic::~CAdvStatic() {
    if (m_backBrush != nullptr) ::DeleteObject(m_backBrush);
}

void CAdvStatic::Changed() {
    if (m_hWnd != nullptr) Invalidate(FALSE);
}

void CAdvStatic::SetTextColor(COLORREF color) {
    m_textColor = color;
    Changed();
}

void CAdvStatic::SetBkColor(COLORREF color) {
    // Returning on an unchanged colour keeps the existing brush instead of deleting and recreating
    // it.
    if (color == m_backColor) return;
    m_backColor = color;
    if (m_backBrush != nullptr) ::DeleteObject(m_backBrush);
    m_backBrush = ::CreateSolidBrush(color);
    Changed();
}

void CAdvStatic::SetBold(bool bold, bool rebuild) {
    m_bold = bold;
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::SetUnderline(bool underline, bool rebuild) {
    m_underline = underline;
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::SetHeight(int height, bool rebuild) {
    m_height = height;
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::SetFaceName(const char* face, bool rebuild) {
    std::strncpy(m_faceName, face, LF_FACESIZE - 1);
    // strncpy leaves no terminator when the face has 31 or more characters, so the last byte is
    // set by hand.
    m_faceName[LF_FACESIZE - 1] = '\0';
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::BuildFont() {
    LOGFONTA font = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    if (m_faceName[0] != '\0') std::strcpy(font.lfFaceName, m_faceName);
    // A height of zero keeps the default font's height, and an empty face name keeps its face.
    if (m_height != 0) font.lfHeight = m_height;
    font.lfItalic = m_italic;
    font.lfUnderline = m_underline;
    if (m_bold) font.lfWeight = FW_BOLD;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    // The static control draws with the font it was given, whatever the colour message selects.
    if (m_hWnd != nullptr) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
}

HBRUSH CAdvStatic::CtlColor(CDC* dc, UINT colorType) {
    if (colorType == CTLCOLOR_STATIC) {
        if (m_font.m_hObject == nullptr) BuildFont();
        dc->SelectObject(m_font.m_hObject);
        dc->SetTextColor(m_textColor);
        // Transparent mode stops the text cells from painting the DC's background colour over the
        // returned brush.
        dc->SetBkMode(TRANSPARENT);
    }
    if (m_backBrush == nullptr) m_backBrush = ::CreateSolidBrush(m_backColor);
    return m_backBrush;
}

BOOL CAdvStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    UINT type;
    switch (message) {
    case WM_CTLCOLORSTATIC: type = CTLCOLOR_STATIC; break;
    case WM_CTLCOLOREDIT: type = CTLCOLOR_EDIT; break;
    case WM_CTLCOLORBTN: type = CTLCOLOR_BTN; break;
    default: return CStatic::OnChildNotify(message, wParam, lParam, result);
    }
    *result = reinterpret_cast<LRESULT>(CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), type));
    return TRUE;
}
