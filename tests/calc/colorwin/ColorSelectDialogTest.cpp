// The colour selection dialog run in this process and driven from a second
// thread as a user drives it: a colour typed as a name or a code, then OK.
#include "AppDriver.h"
#include "ColorResource.h"
#include "ColorSelectDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

enum Control : int { kColorText = IDC_COLOR_TEXT, kAsName = IDC_COLOR_AS_NAME, kAsCode = IDC_COLOR_AS_CODE };

struct Typed {
    const char* start;       // the colour text the dialog opens with
    int mode;                // the form chosen before typing
    const char* converted;   // the start colour in that form
    const char* typed;
    COLORREF chosen;
};

TEST(ColorSelectDialog, TakesTheTypedNameOrCode) {
    for (const Typed& c : {Typed{"red", kAsCode, "#FF0000", "#0080ff", RGB(0x00, 0x80, 0xFF)},
                           Typed{"#ff0000", kAsName, "RED", "lime", RGB(0, 255, 0)},
                           Typed{"red", kAsName, "red", "SteelBlue", RGB(70, 130, 180)}}) {
        CColorSelectDlg dialog(nullptr);
        dialog.m_text = c.start;
        bool found = false;
        std::string converted;
        std::thread user([&] {
            HWND window = WaitForWindow(GetCurrentProcessId(), "#32770", "Color picker", 10000);
            found = window != nullptr;
            if (!found) return;
            SendMessageA(GetDlgItem(window, c.mode), BM_CLICK, 0, 0);
            converted = Text(GetDlgItem(window, kColorText));
            SetText(GetDlgItem(window, kColorText), c.typed);
            Screenshot(c.typed[0] == '#' ? "color-select-code" : "color-select-name", {window});
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        });
        const INT_PTR result = dialog.DoModal();
        user.join();
        ASSERT_TRUE(found) << c.typed;
        EXPECT_EQ(converted, c.converted) << c.start;
        EXPECT_EQ(result, IDOK) << c.typed;
        EXPECT_EQ(dialog.m_color, c.chosen) << c.typed << std::hex << " " << dialog.m_color;
    }
}

}  // namespace
