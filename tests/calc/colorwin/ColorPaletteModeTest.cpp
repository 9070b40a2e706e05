// Palette mode of the colour picker and the grids: cells and swatch filled by
// palette index still show their own colours, the control's palette selected.
#include "AppDriver.h"
#include "ColorGrid.h"
#include "ColorPicker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class PaletteWindow : public CWnd {
public:
    PaletteWindow() {
        WNDCLASSA wc = {};
        if (!::GetClassInfoA(AfxGetInstanceHandle(), "ZelPaletteTest", &wc)) {
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.hInstance = AfxGetInstanceHandle();
            wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
            wc.lpszClassName = "ZelPaletteTest";
            ::RegisterClassA(&wc);
        }
        CreateEx(WS_EX_TOPMOST, "ZelPaletteTest", "Palette", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{30, 30, 430, 380},
                 nullptr, 0);
    }
    ~PaletteWindow() override { DestroyWindow(); }
};

// The colour on the screen at a client point of a window, as 0xRRGGBB.
std::uint32_t ScreenColor(HWND window, POINT p) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    for (int i = 0; i < 10; ++i) {   // the owner-drawn button paints through its parent
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(20);
    }
    RECT client;
    ::GetClientRect(window, &client);
    const std::vector<std::uint32_t> pixels = CaptureOwnClient(window);
    if (pixels.empty()) return 0xFFFFFFFFu;
    return pixels[static_cast<std::size_t>(p.y) * client.right + p.x];
}

std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(ColorPaletteMode, GridCellsShowTheirColours) {
    PaletteWindow window;
    CWebPal grid;
    ASSERT_TRUE(grid.Create(WS_VISIBLE, RECT{0, 0, 380, 330}, &window, 431, false));
    grid.SetPaletteMode(true);
    ASSERT_TRUE(grid.PaletteMode());
    // cells of palette indexes past the default palette's twenty, and one within it
    for (const POINT cell : {POINT{2, 0}, POINT{11, 17}, POINT{7, 9}}) {
        const POINT at = Centre(grid.Layout().CellRect(cell.x, cell.y));
        EXPECT_EQ(ScreenColor(grid.m_hWnd, at), Rgb(grid.GetCellColor(cell.x, cell.y)))
            << std::hex << "cell " << cell.x << "," << cell.y;
    }
    Screenshot("color-grid-palette-mode", {window.m_hWnd});
}

TEST(ColorPaletteMode, PickerSwatchShowsItsColour) {
    const int kPickerId = 1103;   // the test window's own child id
    PaletteWindow window;
    HWND button = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 80, 24,
                                    window.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerId)), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(button, nullptr);
    CColorPicker picker;
    ASSERT_TRUE(picker.SubclassDlgItem(kPickerId, &window));
    EXPECT_EQ(picker.GetColor(), RGB(0, 0, 0)) << "black from the start";
    picker.SetColor(RGB(0x12, 0x9A, 0xF0));
    EXPECT_EQ(picker.GetColor(), RGB(0x12, 0x9A, 0xF0));
    picker.SetPaletteMode(true);
    EXPECT_EQ(ScreenColor(button, POINT{20, 12}), 0x129AF0u) << std::hex;
    picker.SetPaletteMode(false);
    EXPECT_EQ(ScreenColor(button, POINT{20, 12}), 0x129AF0u) << std::hex;
    Screenshot("color-picker-palette-mode", {window.m_hWnd});
}

}  // namespace
