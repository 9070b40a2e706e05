// The pointer over the calculator as a user moves it: the menu buttons' tips
// stay away from their open menus, and with automatic transparency the faded
// window comes back wherever the pointer enters it.
#include "CalcWindowDriver.h"

#include <commctrl.h>

#include <fstream>

using namespace calcwindow;

namespace {

class HoverAndMenus : public CalcWindow {
protected:
    // Whether one of the program's tooltips is on the screen.
    bool TipShowing() const { return ShownTipWindow() != nullptr; }
    static POINT Centre(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A point of the screen below and right of the calculator's window.
    POINT Outside() const {
        RECT r;
        GetWindowRect(m_window, &r);
        return POINT{r.right + 40, r.bottom + 40};
    }
    // The pointer comes from outside onto the button and clicks at once;
    // the menu opens and stays open past the tips' delay.
    void ClickMenuButtonAndWatch(int button) {
        SendMouse(Outside(), 0);
        WaitPastDoubleClick(Centre(Item(button)));
        ClickMouse(Centre(Item(button)));
        ASSERT_NE(WaitForWindow(m_app->Id(), "#32768", "", 5000), nullptr) << "the menu of " << button << " opens";
        EXPECT_FALSE(Eventually([&] { return TipShowing(); }, 2000)) << "a tip shows over the menu of " << button;
        Screenshot("menu-without-tip", {m_window});
        CloseMenus();
        ASSERT_TRUE(Eventually([&] { return WaitForWindow(m_app->Id(), "#32768", "", 0) == nullptr; }));
    }
    static BYTE Opacity(HWND window) {
        BYTE alpha = 255;
        DWORD flags = 0;
        if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return 255;
        return alpha;
    }
};

}  // namespace

TEST_F(HoverAndMenus, NoTipCoversAnOpenMenu) {
    // A folder of constants, for a look at its submenu.
    std::string bytes;
    for (char c : std::string("<Folder Hidden=\"0\" Descr=\"Root\"><Folder Hidden=\"0\" Descr=\"Physics &lt;&amp;&gt; "
                              "&quot;q&quot;\"><UserObject Hidden=\"0\" Descr=\"speed of light\" Name=\"lightc\" "
                              "Value=\"299792458\"/><UserObject Hidden=\"0\" Descr=\"g\" Name=\"gn\" Value=\"9.81\"/>"
                              "</Folder><UserObject Hidden=\"0\" Descr=\"R&amp;D\" Name=\"rd\" Value=\"5\"/></Folder>"))
        bytes += {c, '\0'};
    std::ofstream(m_folder.Path("Constants.xml"), std::ios::binary) << bytes;
    Start(Quiet());
    SetForegroundWindow(m_window);
    ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == m_window; }, 3000));
    for (int button : {IDC_RUN, IDC_FUNCTIONS, IDC_MAIN_MENU}) {
        SCOPED_TRACE(button);
        ClickMenuButtonAndWatch(button);
    }
    WalkMenu([&] { Click(IDC_CONSTANTS); }, "v>");
    const std::vector<HWND> menus = OpenMenuWindows();
    Screenshot("constants-folder-menu",
               {m_window, menus.size() > 0 ? menus[0] : nullptr, menus.size() > 1 ? menus[1] : nullptr});
    CloseMenus();
    ASSERT_TRUE(Eventually([&] { return WaitForWindow(m_app->Id(), "#32768", "", 0) == nullptr; }));
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    SetForegroundWindow(m_window);
    ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == m_window; }, 3000));
    ClickMenuButtonAndWatch(IDC_MAIN_MENU);
}

// Automatic transparency: inactive and left alone, the window fades; the
// pointer over a keypad button brings it back as over the input box.
TEST_F(HoverAndMenus, HoveringOverTheKeypadBringsTheFadedWindowBack) {
    Start(Quiet("<Transparency Mode=\"1\"/>"));
    const POINT outside = Outside();
    SendMouse(outside, 0);
    for (int id : {IDC_DIGIT5, IDC_INPUT}) {
        SCOPED_TRACE(id);
        // What the window hears when another program takes the front (Wine
        // without a window manager tells it only when the X focus moves).
        PostMessageA(m_window, WM_ACTIVATE, WA_INACTIVE, 0);
        ASSERT_TRUE(Eventually([&] { return Opacity(m_window) < 255; }, 15000)) << "the window never faded";
        Screenshot("calculator-faded", {m_window});
        const POINT over = Centre(Item(id));
        SendMouse(over, 0);
        SendMouse(POINT{over.x + 2, over.y + 1}, 0);
        EXPECT_TRUE(Eventually([&] { return Opacity(m_window) == 255; }, 5000)) << "still faded";
        SendMouse(outside, 0);
    }
}
