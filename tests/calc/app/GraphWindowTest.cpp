// The function graph and the visual solver driven as a user drives them:
// opened from the calculator's menu, formulas and ranges typed, Draw, zoom,
// pan and history by the plot's own messages, images saved with each
// extension and read back, roots found and copied.
#include "AppDriver.h"
#include "CommandIds.h"
#include "GraphResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ImageReadBack.h"

#include <dlgs.h>
#include <objbase.h>

namespace {

const char kDialogClass[] = "#32770";
const char kMenuClass[] = "#32768";
enum Command : UINT { kExit = ID_APP_EXIT_CMD, kSolver = ID_SOLVER, kGraph = ID_GRAPH };
enum Control : int {
    kXMin = IDC_XMIN, kXMax = IDC_XMAX, kF1 = IDC_GRAPH_F1, kF2 = IDC_GRAPH_F2, kF3 = IDC_GRAPH_F3,
    kSave = IDC_GRAPH_SAVE, kSettings = IDC_GRAPH_SETTINGS, kPickF1 = IDC_PICK_F1, kZoomIn = IDC_ZOOM_IN,
    kZoomOut = IDC_ZOOM_OUT, kCursorX = IDC_CURSOR_X, kGraphPlot = IDC_GRAPH_PLOT, kEquation = IDC_SOLVER_EQUATION,
    kRoots = IDC_SOLVER_ROOTS, kCopy = IDC_SOLVER_COPY, kSolverPlot = IDC_SOLVER_PLOT, kSolverRepr = IDC_SOLVER_REPR,
    kSolverHelper = IDC_SOLVER_HELPER, kGraphHelper1 = IDC_GRAPH_HELPER1, kSettingsApply = IDC_SETTINGS_APPLY,
    kStepXCustom = IDC_STEPX_CUSTOM, kStepXEdit = IDC_STEPX_EDIT, kStepXAuto = IDC_STEPX_AUTO,
    kYMin = IDC_YMIN, kYMax = IDC_YMAX, kYMode = IDC_GRAPH_YMODE, kStepXValue = IDC_STEPX_VALUE,
};
enum YModeItem { kProportional = 0, kAuto = 1, kCustom = 2 };

class GraphWindows : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_folder.WriteSettings(
            "<ZELCalcSettings><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/></ZELCalcSettings>");
        m_app = std::make_unique<Process>(m_folder.Exe(), nullptr);
        m_main = WaitForWindow(m_app->Id(), kDialogClass, "ZEL Calculator", 30000);
        ASSERT_NE(m_main, nullptr);
    }
    void TearDown() override {
        if (m_app && !m_app->WaitForExit(0)) {
            if (m_dialog) PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
            WaitWindowGone(m_dialog, 5000);
            PostMessageA(m_main, WM_COMMAND, kExit, 0);
            m_app->WaitForExit(15000);
        }
        CoUninitialize();
    }
    // Leaves the program and starts it again on that settings file.
    void Restart(const std::string& settings) {
        PostMessageA(m_main, WM_COMMAND, kExit, 0);
        ASSERT_TRUE(m_app->WaitForExit(15000));
        m_folder.WriteSettings(settings);
        m_app = std::make_unique<Process>(m_folder.Exe(), nullptr);
        m_main = WaitForWindow(m_app->Id(), kDialogClass, "ZEL Calculator", 30000);
        ASSERT_NE(m_main, nullptr);
    }
    HWND OpenSettings() {
        ClickLater(kSettings);
        return WaitForWindow(m_app->Id(), kDialogClass, "Graph settings", 15000);
    }
    // No error box comes up within a while.
    bool NoErrorBox() { return WaitForWindow(m_app->Id(), kDialogClass, "Error", 2000) == nullptr; }
    HWND Open(UINT command, const char* title) {
        PostMessageA(m_main, WM_COMMAND, command, 0);
        m_dialog = WaitForWindow(m_app->Id(), kDialogClass, title, 15000);
        return m_dialog;
    }
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    void Click(int id) { SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    void ClickLater(int id) { PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    // The x of the plot's left edge, as the cursor read-out shows it.
    std::string LeftEdgeX(int plotId) {
        SendMessageA(Item(plotId), WM_MOUSEMOVE, 0, MAKELPARAM(0, 10));
        return Text(Item(kCursorX));
    }
    // The real pointer onto the middle of a window (the program asks where it is).
    static void PointerOnto(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (r.left + r.right) / 2 * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = (r.top + r.bottom) / 2 * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
        const POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        Eventually([&] {
            POINT p;
            return GetCursorPos(&p) && std::abs(p.x - middle.x) <= 1 && std::abs(p.y - middle.y) <= 1;
        }, 2000);
        Sleep(100);   // the move reaches the window's queue, as the driver's own mouse steps wait
        SendMessageA(window, WM_NULL, 0, 0);
    }
    // Answers a message box of the program with OK; its text.
    std::string AnswerBox(const char* title) { return ::AnswerBox(m_app->Id(), title, IDOK); }
    // Closes the dialog and the program; the settings file it wrote ("" when it hung).
    std::string CloseAndExit() {
        PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
        if (!WaitWindowGone(m_dialog, 5000)) return "";
        m_dialog = nullptr;
        PostMessageA(m_main, WM_COMMAND, kExit, 0);
        if (!m_app->WaitForExit(15000)) return "";
        return m_folder.ReadSettings();
    }
    void SaveAs(const std::string& path) {
        ClickLater(kSave);
        HWND save = WaitForWindow(m_app->Id(), kDialogClass, "Save As", 15000);
        ASSERT_NE(save, nullptr);
        HWND name = GetDlgItem(save, cmb13);   // the file name box (a combo box holding an edit)
        if (HWND edit = FindWindowExA(name, nullptr, "Edit", nullptr)) name = edit;
        if (!name) name = GetDlgItem(save, edt1);
        SetText(name, path.c_str());
        PostMessageA(save, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitWindowGone(save, 10000));
    }

    // Opens the popup of a menu button of the dialog and sends keys to it
    // (characters, or virtual keys as negative values), then Escape to close
    // whatever stays open.
    void MenuKeys(int button, std::initializer_list<int> keys) {
        PostMessageA(Item(button), BM_CLICK, 0, 0);
        HWND menu = WaitForWindow(m_app->Id(), kMenuClass, "", 10000);
        ASSERT_NE(menu, nullptr) << "no menu";
        Screenshot(button == kSolverRepr ? "solver-representation-menu" : "helper-menu", {m_dialog, menu});
        for (int k : keys)
            AfterMenuKey([&] {
                if (k < 0)
                    PostMessageA(m_dialog, WM_KEYDOWN, static_cast<WPARAM>(-k), 1);
                else
                    PostMessageA(m_dialog, WM_CHAR, static_cast<WPARAM>(k), 1);
            });
    }
    void CloseMenus() {
        for (int i = 0; i < 3 && WaitForWindow(m_app->Id(), kMenuClass, "", 300) != nullptr; ++i)
            PostMessageA(m_dialog, WM_KEYDOWN, VK_ESCAPE, 1);
        ASSERT_TRUE(Eventually([&] { return WaitForWindow(m_app->Id(), kMenuClass, "", 0) == nullptr; }));
        SendMessageA(m_dialog, WM_NULL, 0, 0);   // the choice applied
    }
    // The listed roots as Copy puts them on the clipboard.
    std::string CopiedRoots() {
        Click(kCopy);
        return ClipboardText();
    }
    // "Customize ..." of the helper menu's constants (its last popup, whose last item it is).
    void CustomizeConstantsFrom(int helper) {
        MenuKeys(helper, {-VK_UP, -VK_RIGHT, -VK_UP, -VK_RETURN});
        HWND constants = WaitForWindow(m_app->Id(), kDialogClass, "Constants", 10000);
        ASSERT_NE(constants, nullptr) << "no constants dialog";
        Screenshot("customize-constants", {m_dialog, constants});
        PostMessageA(constants, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitWindowGone(constants, 5000));
    }

    AppFolder m_folder;
    std::unique_ptr<Process> m_app;
    HWND m_main = nullptr;
    HWND m_dialog = nullptr;
};

TEST_F(GraphWindows, DrawZoomPanHistoryAndSave) {
    Step("graph: open");
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kXMin), "5");
    SetText(Item(kXMax), "-5");
    ClickLater(IDOK);
    EXPECT_EQ(AnswerBox("Error"), "Min X value must be smaller than Max X value");

    Step("graph: draw");
    SetText(Item(kXMin), "-5");
    SetText(Item(kXMax), "(5");
    SetText(Item(kF1), "x^2/5");
    SetText(Item(kF2), "2*sin(x)");
    SetText(Item(kF3), "1/x");
    Click(IDOK);
    EXPECT_EQ(Text(Item(kXMax)), "(5)");   // the missing ")" written back
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-5");
    SendMessageA(Item(kGraphPlot), WM_MOUSEMOVE, 0, MAKELPARAM(7, 3));   // long read-outs
    Screenshot("graph", {m_dialog});

    Step("graph: zoom, pan, history");
    Click(kZoomIn);
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-3.57143");
    HWND plot = Item(kGraphPlot);
    RECT r;
    GetClientRect(plot, &r);
    // A press in the right edge zone; its own place decides, not the shared
    // pointer (other test programs move it on this display).
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 3, 50));
    SendMessageA(plot, WM_LBUTTONUP, 0, MAKELPARAM(r.right - 3, 50));
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-3.21429");   // one twentieth of the width
    SendMessageA(plot, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-3.57143");   // before the pan
    SendMessageA(plot, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-5");         // before the zoom

    Step("graph: the plot on the screen");
    // White ground, axes, grid, the three curves; the image keeps these and
    // writes any other colour (smoothed text) as the ground.
    const std::uint32_t roles[] = {0xFFFFFF, 0x666666, 0xE6E6FA, 0xFF0000, 0x00FF00, 0x0000FF};
    RedrawWindow(plot, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::uint32_t> screen;
    ASSERT_TRUE(Eventually([&] {
        screen = CaptureClient(plot);
        return std::all_of(std::begin(roles), std::end(roles), [&](std::uint32_t role) {
            return std::count(screen.begin(), screen.end(), role) != 0;
        });
    })) << "the plot is not on the screen";
    for (std::uint32_t& pixel : screen)
        if (std::find(std::begin(roles), std::end(roles), pixel) == std::end(roles) && pixel != 0) pixel = 0xFFFFFF;

    Step("graph: save");
    for (const char* ext : {"gif", "png", "bmp"}) {
        const std::string path = (m_folder.Path("Graph.") += ext).string();
        SaveAs(path);
        ReadBack back;   // once the program has finished writing it
        ASSERT_TRUE(Eventually([&] { return ReadImage(path.c_str(), back); })) << ext;
        RECT client;
        GetClientRect(plot, &client);
        EXPECT_EQ(back.width, client.right) << ext;
        EXPECT_EQ(back.height, client.bottom) << ext;
        EXPECT_TRUE(back.indexed) << ext;
        ASSERT_EQ(back.rgb.size(), screen.size()) << ext;
        const auto differs = std::mismatch(back.rgb.begin(), back.rgb.end(), screen.begin());
        EXPECT_TRUE(differs.first == back.rgb.end())
            << ext << ": pixel " << (differs.first - back.rgb.begin()) << " is " << std::hex << *differs.first
            << " in the file and " << *differs.second << " on the screen";
    }

    Step("graph: close and keep the ranges");
    const std::string settings = CloseAndExit();
    EXPECT_NE(settings.find("MinX=\"-5\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("MaxX=\"(5)\""), std::string::npos) << settings;
}

TEST_F(GraphWindows, SettingsTakeAColourFromTheDropDownGrid) {
    Step("settings: open");
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "x");
    Click(IDOK);
    ClickLater(kSettings);
    HWND settings = WaitForWindow(m_app->Id(), kDialogClass, "Graph settings", 15000);
    ASSERT_NE(settings, nullptr);

    Screenshot("graph-settings", {settings});

    Step("settings: a cell of the drop-down grid");
    PostMessageA(GetDlgItem(settings, kPickF1), BM_CLICK, 0, 0);
    HWND grid = WaitForWindow(m_app->Id(), "ZELColorGridPopup", "", 10000);
    ASSERT_NE(grid, nullptr);
    Screenshot("graph-settings-grid", {settings, grid});
    PostMessageA(grid, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(grid, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(WaitWindowGone(grid, 5000));
    PostMessageA(settings, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitWindowGone(settings, 5000));

    Step("settings: kept");
    const std::string saved = CloseAndExit();
    const size_t func1 = saved.find("Func1=\"");
    ASSERT_NE(func1, std::string::npos) << saved;
    EXPECT_NE(saved.compare(func1, 11, "Func1=\"255\""), 0) << "the first function keeps red: " << saved;
}

TEST_F(GraphWindows, SolverListsAndCopiesRoots) {
    Step("solver: open");
    ASSERT_NE(Open(kSolver, "Visual equation solver"), nullptr);
    SetText(Item(kEquation), "x^2-2");
    Click(IDOK);
    ASSERT_EQ(SendMessageA(Item(kRoots), LB_GETCOUNT, 0, 0), 2);
    Click(kCopy);
    EXPECT_EQ(ClipboardText(), "-1.4142135624, 1.4142135624");
    {
        ClipboardHeld held;   // as another program may hold it
        ClickLater(kCopy);
        EXPECT_EQ(AnswerBox("Error"), "Cannot copy to the Clipboard: another program is using it. Nothing was copied.");
    }

    Step("solver: a root at 0 after a zoom");
    SetText(Item(kEquation), "x^3");
    Click(IDOK);
    Click(kZoomIn);
    Click(kCopy);
    EXPECT_EQ(ClipboardText(), "0");

    Step("solver: nothing to list");
    SetText(Item(kEquation), "1/x");
    Click(IDOK);
    EXPECT_EQ(SendMessageA(Item(kRoots), LB_GETCOUNT, 0, 0), 0);
    SetText(Item(kXMin), "10");
    SetText(Item(kXMax), "-10");
    ClickLater(IDOK);
    EXPECT_EQ(AnswerBox("Error"), "Min X value must be smaller than Max X value");

    if (std::getenv("ZEL_SHOT_DIR")) {
        SetText(Item(kXMin), "-10");
        SetText(Item(kXMax), "10");
        SetText(Item(kEquation), "x^3-4*x+1");
        Click(IDOK);
        Screenshot("solver", {m_dialog});
    }
}

// Spans beyond 2^53 once hung the grid step search; one too wide for a
// double is refused.
TEST_F(GraphWindows, HugeRangesDrawOrAreRefused) {
    Step("graph: a span of 2e300");
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kXMin), "-1e300");
    SetText(Item(kXMax), "1e300");
    SetText(Item(kF1), "x^2");
    Click(IDOK);
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-1e+300");
    Screenshot("graph-huge-range", {m_dialog});
    Click(kZoomIn);
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-7.14286e+299");

    Step("graph: a span beyond the doubles");
    SetText(Item(kXMin), "-1.7e308");
    SetText(Item(kXMax), "1.7e308");
    ClickLater(IDOK);
    EXPECT_EQ(AnswerBox("Error"), "The X range is too wide to plot");
    const std::string settings = CloseAndExit();
    EXPECT_NE(settings.find("MinX=\"-1e300\""), std::string::npos) << settings;
}

TEST_F(GraphWindows, SolverRefusesWhatHasNoRootsToList) {
    ASSERT_NE(Open(kSolver, "Visual equation solver"), nullptr);
    Step("solver: a span of 1e17");
    SetText(Item(kXMin), "-5e16");
    SetText(Item(kXMax), "5e16");
    SetText(Item(kEquation), "x-1e15");
    Click(IDOK);
    Click(kCopy);
    EXPECT_EQ(ClipboardText(), "1e+15");

    Step("solver: no equation");
    SetText(Item(kXMin), "-10");
    SetText(Item(kXMax), "10");
    SetText(Item(kEquation), " ");
    ClickLater(IDOK);
    EXPECT_EQ(AnswerBox("Error"), "Type the equation to solve");

    Step("solver: zero everywhere");
    SetText(Item(kEquation), "0*x");
    ClickLater(IDOK);
    EXPECT_EQ(AnswerBox("Error"), "Every point is a root");
    EXPECT_EQ(SendMessageA(Item(kRoots), LB_GETCOUNT, 0, 0), 0);
    Click(kZoomIn);   // a later view lists nothing either
    EXPECT_EQ(SendMessageA(Item(kRoots), LB_GETCOUNT, 0, 0), 0);

    Step("solver: zero on half the range, listed once");
    SetText(Item(kEquation), "(x+abs(x))/2");
    Click(IDOK);
    const LRESULT count = SendMessageA(Item(kRoots), LB_GETCOUNT, 0, 0);
    EXPECT_GT(count, 100);
    Click(kZoomOut);
    EXPECT_GE(SendMessageA(Item(kRoots), LB_GETCOUNT, 0, 0), count);
}

// A save that fails names the file and the system's reason.
TEST_F(GraphWindows, AFailedSaveNamesTheFileAndTheReason) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "x");
    Click(IDOK);
    const std::string path = m_folder.Path("Locked.gif").string();
    { std::ofstream(path) << "old"; }
    // held open by another program, sharing nothing
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    ClickLater(kSave);
    HWND save = WaitForWindow(m_app->Id(), kDialogClass, "Save As", 15000);
    ASSERT_NE(save, nullptr);
    HWND name = GetDlgItem(save, cmb13);
    if (HWND edit = FindWindowExA(name, nullptr, "Edit", nullptr)) name = edit;
    if (!name) name = GetDlgItem(save, edt1);
    SetText(name, path.c_str());
    PostMessageA(save, WM_COMMAND, IDOK, 0);
    // The file exists: the dialog asks before it is replaced (a box of the same caption).
    std::string error;
    ASSERT_TRUE(Eventually([&] {
        HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Error", 200);
        if (!box) return false;
        const std::string text = BoxText(box);
        if (text.find("replace") != std::string::npos) {
            PostMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
            WaitWindowGone(box, 5000);
            return false;
        }
        error = text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    }, 15000));
    CloseHandle(held);
    EXPECT_EQ(error.rfind("Cannot save the graph\r\n" + path + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("Cannot save the graph\r\n: ").size() + path.size()) << "a reason";
    std::ifstream back(path);
    std::string kept;
    back >> kept;
    EXPECT_EQ(kept, "old");
}

// The roots' representation menu offers the decimal forms only, as the
// converters' do; a new form re-formats the listed roots.
TEST_F(GraphWindows, SolverRepresentationMenuIsDecimalOnly) {
    ASSERT_NE(Open(kSolver, "Visual equation solver"), nullptr);
    SetText(Item(kEquation), "x^2-2");
    Click(IDOK);
    const std::string caption = Text(Item(kSolverRepr));
    const std::string roots = CopiedRoots();
    ASSERT_EQ(roots, "-1.4142135624, 1.4142135624");

    Step("solver: hexadecimal is grayed");
    MenuKeys(kSolverRepr, {'h'});
    CloseMenus();
    EXPECT_EQ(Text(Item(kSolverRepr)), caption);
    EXPECT_EQ(CopiedRoots(), roots);

    Step("solver: fixed point, 2 digits");
    MenuKeys(kSolverRepr, {'f', '2'});
    CloseMenus();
    EXPECT_EQ(Text(Item(kSolverRepr)), "Fix2");
    EXPECT_EQ(CopiedRoots(), "-1.41, 1.41");
    const std::string settings = CloseAndExit();
    EXPECT_NE(settings.find("WSERoots=\"32794\""), std::string::npos) << settings;
}

// "Customize ..." of the formula helpers opens the user-object dialog over
// the graph and over the solver.
TEST_F(GraphWindows, HelperMenusCustomizeConstants) {
    Step("graph: customize");
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    CustomizeConstantsFrom(kGraphHelper1);
    SetText(Item(kF1), "x");
    Click(IDOK);   // the graph still works afterwards
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-10");
    PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitWindowGone(m_dialog, 5000));

    Step("solver: customize");
    ASSERT_NE(Open(kSolver, "Visual equation solver"), nullptr);
    CustomizeConstantsFrom(kSolverHelper);
}

// A custom step that does not evaluate is reported by Apply; the other
// changes (a new colour of F1) are drawn all the same.
TEST_F(GraphWindows, ApplyDrawsTheOtherChangesDespiteABadStep) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "x");
    Click(IDOK);
    HWND plot = Item(kGraphPlot);
    const std::uint32_t red = 0xFF0000;
    const auto hasRed = [&] {
        RedrawWindow(plot, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<std::uint32_t> screen = CaptureClient(plot);
        return std::count(screen.begin(), screen.end(), red) > 0;
    };
    ASSERT_TRUE(Eventually(hasRed)) << "F1 starts red";

    ClickLater(kSettings);
    HWND settings = WaitForWindow(m_app->Id(), kDialogClass, "Graph settings", 15000);
    ASSERT_NE(settings, nullptr);
    SendMessageA(settings, WM_COMMAND, MAKEWPARAM(kStepXCustom, BN_CLICKED), 0);
    CheckRadioButton(settings, kStepXCustom - 1, kStepXCustom, kStepXCustom);
    SetText(GetDlgItem(settings, kStepXEdit), "1+");
    PostMessageA(GetDlgItem(settings, kPickF1), BM_CLICK, 0, 0);
    HWND grid = WaitForWindow(m_app->Id(), "ZELColorGridPopup", "", 10000);
    ASSERT_NE(grid, nullptr);
    PostMessageA(grid, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(grid, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(WaitWindowGone(grid, 5000));
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(kSettingsApply, BN_CLICKED), 0);
    EXPECT_NE(AnswerBox("Error"), "");
    EXPECT_TRUE(Eventually([&] { return !hasRed(); })) << "the new colour is not drawn";
    Screenshot("graph-apply-bad-step", {m_dialog, settings});
    PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitWindowGone(settings, 5000));
}

// Labels carry the digits their step needs, and those that would run into
// their neighbour are left out (looked at in the pictures).
TEST_F(GraphWindows, LabelsFarFromZeroAndOfHugeValues) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "x");
    struct Case { const char* min; const char* max; const char* leftEdge; const char* picture; };
    const Case cases[] = {{"123456789", "123456799", "X=1.23457e+08", "graph-labels-far-from-zero"},
                          {"-5e300", "5e300", "X=-5e+300", "graph-labels-huge"}};
    for (const Case& c : cases) {
        SetText(Item(kXMin), c.min);
        SetText(Item(kXMax), c.max);
        Click(IDOK);
        EXPECT_TRUE(Eventually([&] { return LeftEdgeX(kGraphPlot) == c.leftEdge; })) << LeftEdgeX(kGraphPlot);
        Screenshot(c.picture, {m_dialog});
    }
}

// A custom step is evaluated at OK: one that gives no step keeps the dialog
// open with the field selected, and is not stored.
TEST_F(GraphWindows, OkRefusesAStepThatIsNoNumber) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    struct Case { const char* text; const char* report; };
    const Case cases[] = {{"abc", "abc"}, {"-2", "The grid step must be a number above 0"}, {"0", "above 0"}};
    HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    HWND edit = GetDlgItem(settings, kStepXEdit);
    for (const Case& c : cases) {
        Step(c.text);
        CheckRadioButton(settings, kStepXAuto, kStepXCustom, kStepXCustom);
        SendMessageA(settings, WM_COMMAND, MAKEWPARAM(kStepXCustom, BN_CLICKED), 0);
        SetText(edit, c.text);
        PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
        const std::string report = AnswerBox("Error");
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        EXPECT_TRUE(IsWindowVisible(settings)) << "OK closed the dialog";
        DWORD from = 1, to = 0;
        EXPECT_TRUE(Eventually([&] {
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            return from == 0 && to == std::string(c.text).size();
        })) << "the field is not selected: " << from << ".." << to;
    }
    Screenshot("graph-settings-refused-step", {m_dialog, settings});
    // A step that evaluates is taken.
    SetText(edit, "2*2.5");
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
    ASSERT_TRUE(WaitWindowGone(settings, 5000));
    const std::string written = CloseAndExit();
    EXPECT_NE(written.find("GridStepModeX=\"1\""), std::string::npos) << written;
    EXPECT_NE(written.find("CustomGridStepX=\"2*2.5\""), std::string::npos) << written;
}

// The range fields follow the view the plot moves to (zoom, history), with
// few digits; Auto's Y range turns Custom with its fields filled; Draw then
// keeps that view.
TEST_F(GraphWindows, RangeFieldsShowTheRangeDrawn) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "sin(x)");
    Click(IDOK);
    const auto xRange = [&] { return Text(Item(kXMin)) + " .. " + Text(Item(kXMax)); };
    // Both fields within a hundredth of a pixel of +-bound, in a few digits.
    const auto showsSymmetric = [&](int minId, int maxId, double bound) {
        const std::string lo = Text(Item(minId)), hi = Text(Item(maxId));
        return lo.size() <= 8 && hi.size() <= 8 && std::fabs(std::atof(lo.c_str()) + bound) < bound * 1e-4 &&
               std::fabs(std::atof(hi.c_str()) - bound) < bound * 1e-4;
    };
    Step("graph: zoom in and out");
    Click(kZoomIn);
    EXPECT_TRUE(showsSymmetric(kXMin, kXMax, 50.0 / 7)) << xRange();
    EXPECT_EQ(LeftEdgeX(kGraphPlot), "X=-7.14286");
    Click(kZoomOut);
    Click(kZoomOut);
    EXPECT_EQ(xRange(), "-14 .. 14");
    Screenshot("graph-ranges-after-zoom", {m_dialog});
    for (int zoom = 0; zoom < 3; ++zoom) SendMessageA(Item(kGraphPlot), WM_RBUTTONUP, 0, 0);   // back before the zooms
    EXPECT_EQ(xRange(), "-10 .. 10");
    Click(kZoomIn);
    Click(IDOK);
    EXPECT_EQ(LeftEdgeX(kGraphPlot).compare(0, 7, "X=-7.14"), 0) << "Draw keeps the view the fields show";

    Step("graph: Auto's Y range becomes Custom");
    SendMessageA(Item(kYMode), CB_SETCURSEL, kAuto, 0);
    SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(kYMode, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(kYMode)));
    Click(IDOK);
    EXPECT_FALSE(IsWindowEnabled(Item(kYMin)));
    Click(kZoomIn);
    EXPECT_EQ(SendMessageA(Item(kYMode), CB_GETCURSEL, 0, 0), kCustom);
    EXPECT_TRUE(IsWindowEnabled(Item(kYMin)));
    const double ymax = std::atof(Text(Item(kYMax)).c_str());
    EXPECT_GT(ymax, 0.5) << Text(Item(kYMax));
    EXPECT_TRUE(showsSymmetric(kYMin, kYMax, ymax)) << Text(Item(kYMin)) << " .. " << Text(Item(kYMax));
    Screenshot("graph-ranges-custom-y", {m_dialog});

    Step("solver: zoom");
    PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitWindowGone(m_dialog, 5000));
    ASSERT_NE(Open(kSolver, "Visual equation solver"), nullptr);
    SetText(Item(kEquation), "x^2-2");
    Click(IDOK);
    Click(kZoomIn);
    EXPECT_TRUE(showsSymmetric(kXMin, kXMax, 50.0 / 7)) << xRange();
    EXPECT_EQ(LeftEdgeX(kSolverPlot), "X=-7.14286");
    Screenshot("solver-ranges-after-zoom", {m_dialog});
}

// Proportional's greyed Y fields show the bounds plotted; each zoom (in,
// out, rubber band) is a step back of its own, with its Y mode; the cursor
// read-out follows a redraw under a pointer that has not moved.
TEST_F(GraphWindows, YFieldsHistoryAndReadOutShowWhatIsPlotted) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "sin(x)");
    Click(IDOK);
    const auto xRange = [&] { return Text(Item(kXMin)) + " .. " + Text(Item(kXMax)); };
    const auto yMode = [&] { return SendMessageA(Item(kYMode), CB_GETCURSEL, 0, 0); };
    const auto number = [&](int id) { return std::atof(Text(Item(id)).c_str() + (id == IDC_CURSOR_Y ? 2 : 0)); };

    Step("graph: Proportional's Y bounds");
    ASSERT_EQ(yMode(), kProportional);
    EXPECT_FALSE(IsWindowEnabled(Item(kYMax)));
    RECT area;
    GetClientRect(Item(kGraphPlot), &area);
    SendMessageA(Item(kGraphPlot), WM_MOUSEMOVE, 0, MAKELPARAM(20, 0));   // the top row
    const double top = number(IDC_CURSOR_Y);
    SendMessageA(Item(kGraphPlot), WM_MOUSEMOVE, 0, MAKELPARAM(20, area.bottom - 1));   // the bottom row
    const double bottom = number(IDC_CURSOR_Y), pixel = (top - bottom) / (area.bottom - 1);
    EXPECT_NE(Text(Item(kYMax)), "10");
    EXPECT_NEAR(number(kYMax), top, pixel) << Text(Item(kYMax)) << " shown, " << top << " plotted";
    EXPECT_NEAR(number(kYMin), bottom, pixel) << Text(Item(kYMin)) << " shown, " << bottom << " plotted";
    EXPECT_EQ(Text(Item(kYMin)), "-" + Text(Item(kYMax))) << "about the centre";
    Screenshot("graph-proportional-y", {m_dialog});

    Step("graph: the read-out after a redraw");
    PointerOnto(Item(kGraphPlot));
    SendMessageA(Item(kGraphPlot), WM_MOUSEMOVE, 0, MAKELPARAM(0, 10));
    EXPECT_EQ(Text(Item(kCursorX)), "X=-10");
    Click(kZoomIn);
    EXPECT_EQ(Text(Item(kCursorX)), "X=-7.14286") << "the pointer has not moved";
    const std::string zoomedIn = xRange();


    Step("graph: zoom out and a rubber band, then back step by step");
    Click(kZoomOut);
    const std::string zoomedOut = xRange();
    HWND plot = Item(kGraphPlot);
    RECT r;
    GetClientRect(plot, &r);
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 4, r.bottom / 4));
    SendMessageA(plot, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    SendMessageA(plot, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    EXPECT_EQ(yMode(), kCustom);
    EXPECT_NE(xRange(), zoomedOut);
    const struct {
        std::string range;
        int mode;
    } back[] = {{zoomedOut, kProportional}, {zoomedIn, kProportional}, {"-10 .. 10", kProportional}};
    for (const auto& step : back) {
        SendMessageA(plot, WM_RBUTTONUP, 0, 0);
        EXPECT_EQ(xRange(), step.range);
        EXPECT_EQ(yMode(), step.mode) << step.range;
    }
    EXPECT_FALSE(IsWindowEnabled(Item(kYMax)));
    Screenshot("graph-history-back", {m_dialog});

    Step("graph: Draw clicked, the pointer on the button: no point");
    PointerOnto(Item(kGraphPlot));
    SendMessageA(Item(kGraphPlot), WM_MOUSEMOVE, 0, MAKELPARAM(0, 10));
    EXPECT_EQ(Text(Item(kCursorX)), "X=-10");
    PointerOnto(Item(IDOK));
    Click(IDOK);
    EXPECT_EQ(Text(Item(kCursorX)), "") << "a point under a pointer that is not over the plot";
    EXPECT_EQ(Text(Item(IDC_CURSOR_Y)), "");
    Screenshot("graph-draw-no-read-out", {m_dialog});
    PointerOnto(Item(kGraphPlot));
    SendMessageA(Item(kGraphPlot), WM_MOUSEMOVE, 0, MAKELPARAM(0, 10));
    EXPECT_EQ(Text(Item(kCursorX)), "X=-10") << "over the plot again";
}

// A custom step whose lines would run together over the range shown is
// refused with the reason; a step that fits is taken, and where a later zoom
// makes it too dense the automatic step is drawn and the settings say so.
TEST_F(GraphWindows, AStepTooSmallForTheRangeIsRefused) {
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "x");
    SetText(Item(kXMin), "-5e300");
    SetText(Item(kXMax), "5e300");
    Click(IDOK);
    HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    HWND edit = GetDlgItem(settings, kStepXEdit);
    CheckRadioButton(settings, kStepXAuto, kStepXCustom, kStepXCustom);
    SendMessageA(settings, WM_COMMAND, MAKEWPARAM(kStepXCustom, BN_CLICKED), 0);
    for (const char* tooSmall : {"1e-300", "1e297"}) {
        Step(tooSmall);
        SetText(edit, tooSmall);
        PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
        const std::string report = AnswerBox("Error");
        EXPECT_NE(report.find("The grid step is too small for the range shown"), std::string::npos) << report;
        EXPECT_TRUE(IsWindowVisible(settings)) << "OK closed the dialog";
    }
    Screenshot("graph-settings-step-too-small", {m_dialog, settings});
    SetText(edit, "1e300");
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
    ASSERT_TRUE(WaitWindowGone(settings, 5000));
    EXPECT_TRUE(NoErrorBox());

    Step("a fitting step, then zoomed out past it");
    SetText(Item(kXMin), "-10");
    SetText(Item(kXMax), "10");
    Click(IDOK);
    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    SetText(GetDlgItem(settings, kStepXEdit), "0.5");
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
    ASSERT_TRUE(WaitWindowGone(settings, 5000));
    for (int i = 0; i < 12; ++i) Click(kZoomOut);   // about 1 100 wide: 0.5 would draw 2 200 lines
    Screenshot("graph-step-fallback", {m_dialog});
    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(settings, kStepXCustom), BST_CHECKED);
    EXPECT_GT(std::atof(Text(GetDlgItem(settings, kStepXValue)).c_str()), 50)
        << Text(GetDlgItem(settings, kStepXValue)) << ": the step drawn is the automatic one";
    PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitWindowGone(settings, 5000));
}

// A stored step that does not evaluate (a damaged file, a constant deleted
// since) is read as automatic: no error at Draw nor at opening the settings.
TEST_F(GraphWindows, ADamagedStoredStepIsReadAsAutomatic) {
    Restart("<ZELCalcSettings><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/>"
            "<Graph GridStepModeX=\"1\" CustomGridStepX=\"abc\" GridStepModeY=\"1\" CustomGridStepY=\"-1\"/>"
            "</ZELCalcSettings>");
    ASSERT_NE(Open(kGraph, "Function graph"), nullptr);
    SetText(Item(kF1), "x");
    ClickLater(IDOK);
    EXPECT_TRUE(NoErrorBox()) << "Draw reported the stored step";
    HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(NoErrorBox()) << "opening the settings reported the stored step";
    EXPECT_EQ(IsDlgButtonChecked(settings, kStepXAuto), BST_CHECKED);
    EXPECT_EQ(Text(GetDlgItem(settings, IDC_STEPX_VALUE)), "2");   // the automatic step of [-10, 10]
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
    ASSERT_TRUE(WaitWindowGone(settings, 5000));
    const std::string written = CloseAndExit();
    EXPECT_NE(written.find("GridStepModeX=\"0\""), std::string::npos) << written;
}

}  // namespace
