// The calculator's controls in a small test window.
#include "LayoutManager.h"
#include "OwnerDrawButton.h"
#include "SmallControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Child control ids start here; a test that puts several controls in one window adds an offset
// (kFirstItem + 1, + 10, …) so that every id in that window stays distinct.
const UINT kFirstItem = 4001;

// A plain top-level window that holds the controls under test.
class TestWindow : public CWnd {
public:
    // Registers the window class once per process and then creates a visible top-level window at
    // (40, 40). The rectangle covers the whole window, frame included, so with the default size it
    // spans 40..460 by 40..300.
    TestWindow(int width = 420, int height = 260) {
        // A second RegisterClassA of the same class name would fail, so the flag makes every later
        // window skip registration.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.hInstance = AfxGetInstanceHandle();
            wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
            wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = "ZelControlsTest";
            ::RegisterClassA(&wc);
            registered = true;
        }
        // A null parent and id 0 make this a top-level window that can own the test's child
        // controls.
        CreateEx(0, "ZelControlsTest", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 40 + width, 40 + height},
                 nullptr, 0);
    }
    // Destroying the window also destroys its child windows. Controls declared after the window in
    // a test are destructed before it, because locals are destroyed in reverse order.
    ~TestWindow() override { DestroyWindow(); }
};

// Dispatches everything that is already queued for this thread and returns as soon as the queue is
// empty. Callers that wait for paints or timers loop it with a Sleep.
void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Creates an ordinary push button with the given id. The tests then attach the class under test to
// it through SubclassDlgItem, in the same way a dialog's buttons are taken over.
HWND PlainButton(CWnd& parent, const char* text, UINT id, int x, int y, int w = 90, int h = 26) {
    return ::CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, y, w, h, parent.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
}

// Reads one pixel from the DC it is given. Because the tests pass a window DC here, the result is
// what has actually been painted on screen.
COLORREF Pixel(HDC dc, int x, int y) { return ::GetPixel(dc, x, y); }

}  // namespace

// After subclassing, the button must stay BS_OWNERDRAW even when BM_SETSTYLE asks for a push
// style, as dialogs do when they move the default button. A second subclass of the same control
// and a bitmap id of 999 are both expected to fail.
TEST(OwnerDrawButton, StaysOwnerDrawnWhateverStyleIsSet) {
    TestWindow window;
    PlainButton(window, "One", kFirstItem, 10, 10);
    CBmpButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kFirstItem, kBitmapLeft, 23000u, &window));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    for (UINT style : {BS_PUSHBUTTON, BS_DEFPUSHBUTTON}) {
        button.SendMessage(BM_SETSTYLE, style, TRUE);
        EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << style;
    }
    // Only DLGC_BUTTON is expected, with no default-push bits, so the dialog manager does not try
    // to restyle the button as the default.
    EXPECT_EQ(button.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON));

    CBmpButton second;
    // The control is already subclassed by `button`, so this attempt must fail and the permanent
    // map must still point at the first object.
    EXPECT_FALSE(second.SubclassDlgItem(kFirstItem, kBitmapLeft, 23000u, &window));
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button) << "the first object stays in charge";

    CBmpButton missingBitmap;
    PlainButton(window, "Two", kFirstItem + 1, 10, 40);
    EXPECT_FALSE(missingBitmap.SubclassDlgItem(kFirstItem + 1, kBitmapLeft, 999u, &window));
    // A failed subclass must leave the object unattached, so its destructor has no window to
    // touch.
    EXPECT_EQ(missingBitmap.m_hWnd, nullptr);
}

// DrawFrame reports the content rectangle that lies inside the frame. For a 90 x 26 item the
// released rectangle ends at 88, 24, which is two pixels in from the right and bottom edges.
// Pressing the button shifts the left and top edges by one pixel.
TEST(OwnerDrawButton, PushedContentMovesOnePixelRightAndDown) {
    TestWindow window;
    PlainButton(window, "Push", kFirstItem, 10, 10);
    CBmpButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kFirstItem, kBitmapLeft, 23000u, &window));
    CClientDC screen(&window);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&screen, 90, 26);
    // Drawing goes into the off-screen bitmap. The old object is selected back before `surface`
    // and `dc` are destroyed, because GDI cannot delete a bitmap while it is still selected into a
    // DC.
    HGDIOBJ old = dc.SelectObject(surface.m_hObject);
    DRAWITEMSTRUCT item = {};
    item.rcItem = RECT{0, 0, 90, 26};
    RECT released, pushed;
    button.DrawFrame(&released, &dc, &item);
    // ODS_SELECTED is the only field that differs between the two calls, so any difference in the
    // rectangles comes from the pressed state alone.
    item.itemState = ODS_SELECTED;
    button.DrawFrame(&pushed, &dc, &item);
    EXPECT_EQ(pushed.left, released.left + 1);
    EXPECT_EQ(pushed.top, released.top + 1);
    EXPECT_EQ(released.right, 90 - 2);
    EXPECT_EQ(released.bottom, 26 - 2);
    dc.SelectObject(old);
}

namespace {

// The button's pixels after DrawItem with that action and state.
std::vector<COLORREF> DrawnPixels(COwnerDrawButton& button, UINT action, UINT state) {
    // Renders DrawItem into a fresh off-screen bitmap the size of the client area, so the result
    // does not depend on what is on screen. It reads the pixels row by row, which makes two
    // results equal only when every pixel matches.
    RECT client;
    button.GetClientRect(&client);
    CClientDC screen(&button);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&screen, client.right, client.bottom);
    HGDIOBJ old = dc.SelectObject(surface.m_hObject);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = button.m_hWnd;
    // The button draws into the memory DC given here rather than into its own window.
    item.hDC = dc.m_hDC;
    item.rcItem = client;
    button.DrawItem(&item);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(::GetPixel(dc.m_hDC, x, y));
    dc.SelectObject(old);
    return pixels;
}

}  // namespace

// The keyboard focus shows as a mark unless keyboard cues are hidden; losing
// the focus takes the mark away again.
TEST(OwnerDrawButton, FocusMarkFollowsTheFocusAndTheKeyboardCues) {
    TestWindow window;
    UINT id = kFirstItem;
    // Each placement gets its own id and its own button, placed 40 pixels lower each time (y = 10,
    // then 50), because the earlier button stays in the window.
    for (int placement : {kBitmapCentre, kBitmapLeft}) {
        PlainButton(window, "Focus", id, 10, 10 + 40 * (id - kFirstItem), 90, 30);
        CBmpButton button;
        ASSERT_TRUE(button.SubclassDlgItem(id, placement, 23000u, &window));
        const auto plain = DrawnPixels(button, ODA_DRAWENTIRE, 0);
        const auto marked = DrawnPixels(button, ODA_FOCUS, ODS_FOCUS);
        EXPECT_NE(marked, plain) << placement << ": the focus shows";
        // A focus-only action on a blank surface must give the same image as a full redraw with
        // focus, so the button has to paint its whole face even for ODA_FOCUS.
        EXPECT_EQ(DrawnPixels(button, ODA_DRAWENTIRE, ODS_FOCUS), marked) << placement;
        // ODS_NOFOCUSRECT is the state the system sets while keyboard cues are hidden, and in that
        // state no mark may appear.
        EXPECT_EQ(DrawnPixels(button, ODA_FOCUS, ODS_FOCUS | ODS_NOFOCUSRECT), plain) << placement << ": cues hidden";
        EXPECT_EQ(DrawnPixels(button, ODA_FOCUS, 0), plain) << placement << ": the focus went";
        EXPECT_NE(DrawnPixels(button, ODA_SELECT, ODS_FOCUS | ODS_SELECTED), marked) << placement << ": pushed";
        // The button is unsubclassed before the object goes out of scope at the end of the loop
        // body, so the window no longer sends its messages to a destroyed object.
        button.UnsubclassWindow();
        ++id;
    }
}

TEST(BmpButton, PlacesBitmapAndCaptionByPlacement) {
    TestWindow window;
    struct Case {
        int placement;
        // Worked example for kBitmapLeft: the arrow sits 5 pixels in from the left and is centred
        // vertically at (34 - 4) / 2 = 15. The caption starts one pixel after the arrow's right
        // edge, at 13. For kBitmapTop the arrow is centred horizontally at (80 - 7) / 2 = 36,
        // rounded down.
        RECT bitmap;    // client 83 x 37 less 3 = 80 x 34; the arrow is 7 x 4
        RECT caption;
    } cases[] = {
        {kBitmapLeft, {5, 15, 12, 19}, {13, 0, 80, 34}},
        {kBitmapRight, {68, 15, 75, 19}, {0, 0, 67, 34}},
        {kBitmapTop, {36, 5, 43, 9}, {0, 10, 80, 34}},
        {kBitmapBottom, {36, 25, 43, 29}, {0, 0, 80, 24}},
        {kBitmapCentre, {36, 15, 43, 19}, {0, 0, 0, 0}},
    };
    // Each case creates its own button under a new id, because the earlier buttons are only
    // unsubclassed and remain in the window.
    UINT id = kFirstItem;
    for (const Case& c : cases) {
        ::CreateWindowExA(0, "BUTTON", "B", WS_CHILD | WS_VISIBLE, 0, 0, 83, 37, window.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
        CBmpButton button;
        ASSERT_TRUE(button.SubclassDlgItem(id, c.placement, 23000u, &window));
        // These are references into the button, so they are read while it is still subclassed.
        const RECT& b = button.BitmapRect();
        const RECT& t = button.CaptionRect();
        EXPECT_EQ(b.left, c.bitmap.left) << c.placement;
        EXPECT_EQ(b.top, c.bitmap.top) << c.placement;
        EXPECT_EQ(b.right, c.bitmap.right) << c.placement;
        EXPECT_EQ(b.bottom, c.bitmap.bottom) << c.placement;
        EXPECT_EQ(t.left, c.caption.left) << c.placement;
        EXPECT_EQ(t.top, c.caption.top) << c.placement;
        EXPECT_EQ(t.right, c.caption.right) << c.placement;
        EXPECT_EQ(t.bottom, c.caption.bottom) << c.placement;
        button.UnsubclassWindow();
        ++id;
    }
}

// OnClicked is expected to return the chosen command id, 0 when the menu is dismissed without a
// choice, and -1 when there is no menu. The last argument of SubclassDlgItem picks the arrow: 0
// gives a 7-pixel-wide arrow and 1 gives a 4-pixel-wide one.
TEST(MenuButton, ReturnsTheChosenCommandOrNothing) {
    TestWindow window;
    PlainButton(window, "Menu", kFirstItem, 10, 10);
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 701, "First");
    popup.AppendMenu(MF_STRING, 702, "Second");
    CMenuButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kFirstItem, &window, &popup, true, 0));
    EXPECT_EQ(button.BitmapRect().right - button.BitmapRect().left, 7) << "the down arrow";

    // The menu loop reads the thread's queue: keys posted before the click drive it.
    ::PostMessageA(button.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(button.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(button.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    const int chosen = button.OnClicked();
    // Whether the first Down key selects the first item or the second depends on whether the menu
    // opens with an item already highlighted, so either command is accepted.
    EXPECT_TRUE(chosen == 702 || chosen == 701) << chosen;
    ::PostMessageA(button.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape with no earlier arrow key closes the menu without a choice, so 0 is expected.
    EXPECT_EQ(button.OnClicked(), 0);

    PlainButton(window, "None", kFirstItem + 1, 10, 50);
    CMenuButton empty;
    ASSERT_TRUE(empty.SubclassDlgItem(kFirstItem + 1, &window, nullptr, true, 1));
    EXPECT_EQ(empty.BitmapRect().right - empty.BitmapRect().left, 4) << "the right arrow";
    // A button with no menu returns -1 at once, and it must still repaint without failing.
    EXPECT_EQ(empty.OnClicked(), -1);
    empty.Invalidate();
    empty.UpdateWindow();   // still paints
}

// A menu button with a tooltip. A tip shown over the button would cover the
// first item of its menu.
class MenuButtonTip : public ::testing::Test {
protected:
    // Builds a one-item menu button and a tooltip with the given initial delay in milliseconds. It
    // then moves the cursor to the button's centre and delivers a mouse move to the button, as if
    // the pointer had just arrived. It runs before each test body, and each fixture instance gets
    // fresh members.
    void Open(UINT tipDelay) {
        PlainButton(m_window, "Menu", kFirstItem, 10, 10);
        m_popup.CreatePopupMenu();
        m_popup.AppendMenu(MF_STRING, 701, "-no programs-");
        ASSERT_TRUE(m_button.SubclassDlgItem(kFirstItem, &m_window, &m_popup, true, 0));
        // TTS_ALWAYSTIP lets the tip show even if the test window is not active.
        // SetForegroundWindow is called as well.
        ASSERT_TRUE(m_tip.Create(&m_window, TTS_ALWAYSTIP));
        ::SetForegroundWindow(m_window.m_hWnd);
        m_tip.AddTool(&m_button, "Run a program");
        m_tip.Activate(TRUE);
        m_tip.SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, tipDelay);
        // The pointer comes onto the button.
        RECT r;
        m_button.GetWindowRect(&r);
        ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageA(m_button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    }
    // Clicks the button and looks at the tip four times, 150 ms apart, while
    // the menu is open; then the menu ends. Gives how often the tip showed.
    int ClickWatchingTheTip() {
        // The timer callback is a plain function with no object pointer, so the state it shares
        // with this method lives in statics. SetTimer with no window posts WM_TIMER to the
        // thread's queue, and the menu's modal loop dispatches it, so Tick runs while OnClicked is
        // still blocked.
        s_tip = m_tip.m_hWnd;
        s_checks = s_tipShown = 0;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 150, Tick);
        EXPECT_EQ(m_button.OnClicked(), 0);
        ::KillTimer(nullptr, timer);
        // Exactly four checks confirm that the menu stayed open until the fourth tick closed it,
        // which is about 600 ms at 150 ms per tick.
        EXPECT_EQ(s_checks, 4);
        return s_tipShown;
    }

    TestWindow m_window;
    CMenu m_popup;
    CMenuButton m_button;
    CToolTipCtrl m_tip;

private:
    // Counts each tick at which the tip is visible. The fourth tick calls EndMenu, which ends the
    // menu loop and lets OnClicked return 0.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (::IsWindowVisible(s_tip)) ++s_tipShown;
        if (++s_checks == 4) ::EndMenu();
    }
    // `static inline` members (C++17) need no definition outside the class.
    static inline HWND s_tip = nullptr;
    static inline int s_checks = 0, s_tipShown = 0;
};

TEST_F(MenuButtonTip, ItsTooltipIsHiddenWhileTheMenuIsOpen) {
    // A 10 ms delay makes the tip appear almost at once. The loop then pumps messages for up to 5
    // seconds until it is visible. The DWORD subtraction stays correct even if the tick count
    // wraps.
    Open(10);
    // The pointer rests on the button: the tip shows after its delay.
    const DWORD start = ::GetTickCount();
    while (!::IsWindowVisible(m_tip.m_hWnd) && ::GetTickCount() - start < 5000) {
        Pump();
        ::Sleep(20);
    }
    ASSERT_TRUE(::IsWindowVisible(m_tip.m_hWnd)) << "the tip never showed";
    EXPECT_EQ(ClickWatchingTheTip(), 0);
}

// The pointer comes onto the button and clicks at once: the tip's delay is
// still running when the menu opens (four ticks are well past it), and it must
// not show while the menu is open; afterwards the tip has its text again.
TEST_F(MenuButtonTip, APendingTipDoesNotShowOverTheOpenMenu) {
    // With a 200 ms delay the tip is still pending when the click arrives. Four ticks, about 600
    // ms, run well past that delay, so a tip that was merely postponed would have been seen.
    Open(200);
    ASSERT_FALSE(::IsWindowVisible(m_tip.m_hWnd));
    EXPECT_EQ(ClickWatchingTheTip(), 0);

    // The tool is looked up by the button's handle (TTF_IDISHWND) under its parent window. Its
    // text must still read "Run a program", so whatever hid the tip while the menu was open must
    // not leave the tool's text emptied.
    char text[80] = "";
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = m_window.m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(m_button.m_hWnd);
    info.lpszText = text;
    ASSERT_TRUE(m_tip.SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(text, "Run a program");
}

// EqualNoCase must fold case for a pair of bytes above 127 as well as for ASCII letters, and
// strings of different lengths never compare equal. ToInt returns 0 for an empty string.
TEST(SmallControls, StringHelpers) {
    EXPECT_TRUE(EqualNoCase(CString("abc"), "ABC"));
    EXPECT_TRUE(EqualNoCase(CString("\xC4"), "\xE4"));
    EXPECT_FALSE(EqualNoCase(CString("abc"), "abcd"));
    EXPECT_FALSE(EqualNoCase(CString("a["), "A{"));   // '[' and '{' are 32 apart but no letters
    EXPECT_EQ(ToInt(CString("")), 0);
    EXPECT_EQ(ToInt(CString("-42")), -42);
    EXPECT_EQ(ToFloat(CString("2.5")), 2.5f);
}

// Message boxes break lines only at blanks: long runs get breaks of their own.
TEST(SmallControls, LongRunsAreBroken) {
    struct Case { const char* text; std::size_t width; const char* broken; };
    const Case cases[] = {
        {"short words stay as they are", 6, "short words stay as they are"},
        {"abcdefghij", 4, "abcd\r\nefgh\r\nij"},
        {"abcd\\efgh", 6, "abcd\\\r\nefgh"},               // after the separator in the run's second half
        {"ab\\cdefgh", 6, "ab\\cde\r\nfgh"},               // one in the first half is too early
        {"Cannot save\r\nC:/x/yyyyyyy", 8, "Cannot save\r\nC:/x/\r\nyyyyyyy"},
        {"abcdef", 0, "abcdef"},
    };
    // Worked example: in "C:/x/yyyyyyy" with width 8, the first 8 characters are "C:/x/yyy". The
    // last '/' is at index 4, which is in the second half (4 >= 8 / 2), so the break goes after
    // it. A width of 0 leaves the text unbroken.
    for (const Case& c : cases) EXPECT_EQ(BreakLongRuns(c.text, c.width), c.broken) << c.text;
}

TEST(SmallControls, ClipboardHoldsTheText) {
    // This test uses the real clipboard and reads the text back as CF_TEXT.
    ASSERT_TRUE(CopyToClipboard(CString("1+2 = 3")));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(::GlobalLock(data)), "1+2 = 3");
    ::GlobalUnlock(data);
    ::CloseClipboard();
}

// Each step of the hand-over can fail; only a text the clipboard took is success.
struct FakeClipboard {
    // The static flags decide what each fake clipboard call returns. The functions are WINAPI so
    // that their signatures match the clipboard API entries that ClipboardCalls holds.
    static inline bool openOk, emptyOk, setOk, closeOk;
    static inline int closes;
    static BOOL WINAPI Open(HWND) { return openOk; }
    static BOOL WINAPI Empty() { return emptyOk; }
    static HANDLE WINAPI Set(UINT, HANDLE block) { return setOk ? block : nullptr; }
    // Counting calls to Close shows that it runs exactly once after a successful Open, whatever
    // fails later.
    static BOOL WINAPI Close() { ++closes; return closeOk; }
};

TEST(SmallControls, ClipboardFailuresAreReported) {
    // Only the case where every step succeeds reports success; a failed Close alone also makes the
    // copy fail.
    struct Case { bool open, empty, set, close, result; int closes; };
    const Case cases[] = {
        {true, true, true, true, true, 1},
        {false, true, true, true, false, 0},   // never opened: nothing to close
        {true, false, true, true, false, 1},
        {true, true, false, true, false, 1},
        {true, true, true, false, false, 1},
    };
    // ClipboardCalls takes the fake functions in this order: open, empty, set, close.
    const ClipboardCalls fake = {FakeClipboard::Open, FakeClipboard::Empty, FakeClipboard::Set, FakeClipboard::Close};
    for (const Case& c : cases) {
        FakeClipboard::openOk = c.open;
        FakeClipboard::emptyOk = c.empty;
        FakeClipboard::setOk = c.set;
        FakeClipboard::closeOk = c.close;
        FakeClipboard::closes = 0;
        EXPECT_EQ(CopyToClipboard(CString("x"), fake) != FALSE, c.result) << c.open << c.empty << c.set << c.close;
        EXPECT_EQ(FakeClipboard::closes, c.closes);
    }
}

// The test program itself must carry a version resource with these values. After a failed Load the
// version string is expected to be empty, so nothing from the earlier successful Load is left
// behind.
TEST(SmallControls, FileVersionOfThisProgram) {
    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CFileVersion version;
    ASSERT_TRUE(version.Load(path));
    EXPECT_EQ(version.GetFileVersion(), "1.2.3.4");
    EXPECT_EQ(version.GetTranslation(), 0x040904B0u);
    EXPECT_FALSE(version.Load("C:\\no\\such\\file.exe"));
    EXPECT_EQ(version.GetFileVersion(), "");
}

TEST(SmallControls, HyperLinkChangesColourWhileHovered) {
    TestWindow window;
    CHyperLink link("https://example.invalid/");
    ASSERT_TRUE(link.CreateEx(0, "STATIC", "link", WS_CHILD | WS_VISIBLE | SS_NOTIFY, RECT{10, 10, 110, 30}, &window,
                              kFirstItem));
    EXPECT_EQ(link.GetTextColor(), CHyperLink::kLinkColor);
    // (5, 5) lies inside the 100 x 20 link, so hovering starts. (500, 500) lies outside it, so the
    // hover state ends and the colour goes back to kLinkColor.
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(link.IsHovering());
    EXPECT_EQ(link.GetTextColor(), CHyperLink::kHoverColor);
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 500));   // outside
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(link.GetTextColor(), CHyperLink::kLinkColor);
}

TEST(SmallControls, FontComboListsEachFaceOnce) {
    CFontFaceCombo combo;
    ASSERT_FALSE(combo.Fonts().empty());
    std::vector<std::string> faces;
    // On double-byte systems, faces whose names begin with '@' must not be listed.
    const bool doubleByte = ::GetSystemMetrics(SM_DBCSENABLED) != 0;
    for (const auto& font : combo.Fonts()) {
        if (doubleByte) {
            EXPECT_NE(font.face.GetString()[0], '@');
        }
        faces.push_back(font.face.GetString());
    }
    // Comparing only neighbours catches duplicates only when equal names sit next to each other,
    // as they do in a sorted list.
    for (size_t i = 1; i < faces.size(); ++i) EXPECT_NE(faces[i], faces[i - 1]);
}

class MemWindow : public CMemDCWnd {};

TEST(SmallControls, MemoryBufferGrowsOnlyWhenTooSmall) {
    TestWindow window;
    MemWindow memory;
    ASSERT_TRUE(memory.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &window, kFirstItem));
    // The buffer grows by 50 pixels of slack and never shrinks. At 200 x 100 it becomes 250 x 150.
    // At 240 x 90 that still fits, so it stays. At 300 x 90 only the width grows, to 350, while
    // the height stays 150. At 0 x 0 it keeps 350 x 150.
    struct Step {
        int width, height, bufferWidth, bufferHeight;
    } steps[] = {{200, 100, 250, 150}, {240, 90, 250, 150}, {300, 90, 350, 150}, {0, 0, 350, 150}};
    for (const Step& s : steps) {
        memory.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.width, s.height));
        EXPECT_EQ(memory.BufferWidth(), s.bufferWidth) << s.width;
        EXPECT_EQ(memory.BufferHeight(), s.bufferHeight) << s.width;
    }
}

class TreeTestAccess {
public:
    // Sets the tree's drag source and drop target directly, so GetInsertPosition and MoveItem can
    // be exercised without a mouse drag.
    static void Set(CAdvTreeCtrl& tree, HTREEITEM dragged, HTREEITEM target) {
        tree.m_dragged = dragged;
        tree.m_target = target;
    }
};

TEST(AdvTreeCtrl, MovesItemsWithTheirChildrenInOrder) {
    TestWindow window;
    CAdvTreeCtrl tree;
    ASSERT_TRUE(tree.CreateEx(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES, RECT{0, 0, 200, 200}, &window,
                              kFirstItem));
    HTREEITEM a = tree.InsertItem("a", 0, 0);
    HTREEITEM a1 = tree.InsertItem("a1", 0, 0, a);
    tree.InsertItem("a2", 0, 0, a);
    tree.InsertItem("a3", 0, 0, a);
    HTREEITEM b = tree.InsertItem("b", 0, 0);
    HTREEITEM c = tree.InsertItem("c", 0, 0);

    // An item may not be dropped onto itself or onto one of its own descendants.
    EXPECT_FALSE(tree.IsValidDropTarget(a, a));
    EXPECT_FALSE(tree.IsValidDropTarget(a, a1));
    EXPECT_TRUE(tree.IsValidDropTarget(a1, b));

    struct Case {
        int mode;
        HTREEITEM expectedParent;
        HTREEITEM expectedAfter;
    } cases[] = {{CAdvTreeCtrl::kInsertBefore, TVI_ROOT, a}, {CAdvTreeCtrl::kInsertAfter, TVI_ROOT, b},
                 {CAdvTreeCtrl::kInsertFirstChild, b, TVI_FIRST}};
    for (const Case& k : cases) {
        TreeTestAccess::Set(tree, c, b);
        HTREEITEM parent = nullptr, after = nullptr;
        tree.GetInsertPosition(k.mode, &parent, &after);
        EXPECT_EQ(parent, k.expectedParent) << k.mode;
        EXPECT_EQ(after, k.expectedAfter) << k.mode;
    }

    TreeTestAccess::Set(tree, a, c);
    // MoveItem returns the new copy of `a` under `c` with its children in their original order.
    // The original `a` is deleted here, which leaves `b` as the root's first item.
    HTREEITEM moved = tree.MoveItem(CAdvTreeCtrl::kInsertFirstChild);
    tree.DeleteItem(a);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(tree.GetParentItem(moved), c);
    std::vector<std::string> children;
    for (HTREEITEM child = tree.GetChildItem(moved); child; child = tree.GetNextSiblingItem(child))
        children.push_back(tree.GetItemText(child).GetString());
    EXPECT_EQ(children, (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "b");
}

TEST(LayoutWindows, ControlsFollowTheirGroups) {
    TestWindow window;
    HWND left = PlainButton(window, "L", kFirstItem, 0, 0, 30, 20);
    HWND right = PlainButton(window, "R", kFirstItem + 1, 0, 0, 30, 20);
    // From the expected values, Margins(4, 3) gives a 4-pixel gap between the two controls and a
    // 3-pixel outer margin. In a width of 203 that leaves 203 - 6 - 4 = 193 pixels: the left
    // control gets 97 and the right one 96, so the right one spans 104..200. Vertically each
    // control spans 3..47.
    auto* root = new LayoutManager::HGroup(LayoutManager::Margins(4, 3));
    root->Add(left)->Add(right);
    root->SetRect(RECT{0, 0, 203, 50});
    RECT r;
    LayoutManager::Window(right).GetRect(&r);
    EXPECT_EQ(r.left, 3 + 97 + 4);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.bottom, 47);
    // Deleting the layout tree frees only the layout objects; the controls it arranged must still
    // exist.
    delete root;
    EXPECT_TRUE(::IsWindow(left)) << "the tree does not own the controls";
}

// A window of every button look, kept on screen for a screenshot when
// ZEL_CONTROLS_SHOW_SECONDS is set.
TEST(ControlsLook, AllButtonStates) {
    // Six bitmap buttons are laid out in two rows of three, 110 pixels apart across and 50 down.
    // The first five use their index as the placement. The sixth uses 0 and is disabled so its
    // embossed caption can be checked.
    TestWindow window(460, 220);
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 701, "Dec");
    popup.AppendMenu(MF_STRING, 702, "Hex");
    std::vector<std::unique_ptr<CBmpButton>> buttons;
    const char* captions[] = {"Left", "Right", "Top", "Bottom", "", "Disabled"};
    for (int i = 0; i < 6; ++i) {
        PlainButton(window, captions[i], kFirstItem + i, 10 + (i % 3) * 110, 10 + (i / 3) * 50, 100, 40);
        auto button = std::make_unique<CBmpButton>();
        ASSERT_TRUE(button->SubclassDlgItem(kFirstItem + i, i == 5 ? 0 : i, 23000u, &window));
        buttons.push_back(std::move(button));
    }
    buttons[5]->EnableWindow(FALSE);
    PlainButton(window, "Result", kFirstItem + 10, 10, 120, 100, 26);
    CMenuButton menuButton;
    ASSERT_TRUE(menuButton.SubclassDlgItem(kFirstItem + 10, &window, &popup, true, 0));
    PlainButton(window, "Programs", kFirstItem + 11, 120, 120, 100, 26);
    CMenuButton rightMenu;
    ASSERT_TRUE(rightMenu.SubclassDlgItem(kFirstItem + 11, &window, &popup, true, 1));
    CAdvStatic caption;
    ASSERT_TRUE(caption.CreateEx(0, "STATIC", "ZEL Calculator", WS_CHILD | WS_VISIBLE, RECT{240, 124, 440, 144}, &window,
                                 kFirstItem + 12));
    caption.SetBold(true);
    window.Invalidate();
    window.UpdateWindow();
    Pump();

    // The disabled caption is embossed: highlight and shadow pixels appear in it.
    HDC dc = ::GetDC(buttons[5]->m_hWnd);
    RECT client;
    buttons[5]->GetClientRect(&client);
    bool shadow = false;
    const COLORREF shadowColor = ::GetSysColor(COLOR_BTNSHADOW);
    for (int x = 20; x < client.right - 10 && !shadow; ++x)
        for (int y = 5; y < client.bottom - 5 && !shadow; ++y) shadow = Pixel(dc, x, y) == shadowColor;
    ::ReleaseDC(buttons[5]->m_hWnd, dc);
    EXPECT_TRUE(shadow);

    // Only when the variable is set does the window stay up for that many seconds.
    // ZEL_CONTROLS_SHOW_MENU also posts a click to the result button.
    if (const char* seconds = std::getenv("ZEL_CONTROLS_SHOW_SECONDS")) {
        const DWORD until = ::GetTickCount() + 1000 * std::atoi(seconds);
        if (std::getenv("ZEL_CONTROLS_SHOW_MENU")) ::PostMessageA(menuButton.m_hWnd, BM_CLICK, 0, 0);
        while (::GetTickCount() < until) {
            Pump();
            ::Sleep(20);
        }
    }
}
