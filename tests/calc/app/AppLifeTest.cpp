// ZELCalc.exe driven from outside: its three lives, the mode loop, the
// settings file at exit and one instance.
#include "AppDriver.h"
#include "ZELCalc_h.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The class and title are the same for the full and minimal windows, so a search by them cannot
// tell the two apart.
const char kDialogClass[] = "#32770";
const char kTitle[] = "ZEL Calculator";
const UINT kExit = ID_APP_EXIT_CMD, kFull = ID_VIEW_FULL, kMinimal = ID_VIEW_MINIMAL;
const int kMinimalButton = IDC_TO_MINIMAL;   // only the full window has the button that switches to the minimal one

// Settings that start quickly and quietly.
std::string QuietSettings(const char* extra = "") {
    // SingleInstance on and NumLock left alone, with any extra elements placed inside the root
    // element.
    return std::string("<ZELCalcSettings><Startup SingleInstance=\"1\" TurnOnNumLockAfterStartup=\"0\"/>") + extra +
           "</ZELCalcSettings>";
}

// A path relative to HKEY_CLASSES_ROOT, which RegistryText and KeyExists both use as their root.
const wchar_t kCalculatorKey[] = L"CLSID\\{1D95AE2F-84EC-443C-86E2-59E7E64C1873}";

// Each test gets a fresh AppFolder with its own copy of the program. COM is started in an
// apartment on the test thread, since the tests call CoCreateInstance, ProgIDFromCLSID and
// LoadRegTypeLib.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    // Runs the program with a switch and waits for its end.
    DWORD RunToEnd(const char* arguments) {
        // The Process ends with this scope: a copy still running after 30 s is killed by its
        // destructor, and the code returned is then STILL_ACTIVE.
        Process run(m_folder.Exe(), arguments);
        EXPECT_TRUE(run.Started());
        EXPECT_TRUE(run.WaitForExit(30000)) << arguments;
        return run.ExitCode();
    }

    AppFolder m_folder;
};

}  // namespace

TEST_F(AppTest, RegistersAndUnregistersItsServer) {
    // Registration must end with code 0, and the server path is stored quoted as the copy in the
    // test's temporary folder.
    ASSERT_EQ(RunToEnd("/Regserver"), 0u);
    EXPECT_EQ(RegistryText(std::wstring(kCalculatorKey) + L"\\LocalServer32", nullptr),
              L"\"" + m_folder.Exe().wstring() + L"\"");
    EXPECT_EQ(RegistryText(kCalculatorKey, nullptr), L"Calculator Class");
    EXPECT_EQ(RegistryText(kCalculatorKey, L"AppID"), L"{DF2C2E9F-D041-4424-BEDF-C91C8BC1EB72}");
    EXPECT_EQ(RegistryText(std::wstring(kCalculatorKey) + L"\\TypeLib", nullptr),
              L"{01C3971C-62BB-484E-99FB-CEEF3BF1F752}");
    EXPECT_TRUE(KeyExists(std::wstring(kCalculatorKey) + L"\\Programmable"));
    EXPECT_EQ(RegistryText(L"AppID\\ZELCalc.EXE", L"AppID"), L"{DF2C2E9F-D041-4424-BEDF-C91C8BC1EB72}");

    LPOLESTR progId = nullptr;
    // The versioned ProgID must come back, the version-independent name must resolve to the same
    // CLSID, and the type library must load through the registry as version 1.0 for LCID 1033.
    // Registering must not open a window.
    ASSERT_EQ(ProgIDFromCLSID(CLSID_Calculator, &progId), S_OK);
    EXPECT_STREQ(progId, L"ZELCalc.Calculator.1");
    CoTaskMemFree(progId);
    CLSID clsid = {};
    EXPECT_EQ(CLSIDFromProgID(L"ZELCalc.Calculator", &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_Calculator));
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(LIBID_ZELCalcLib, 1, 0, 1033, &library), S_OK);
    library->Release();
    EXPECT_EQ(CountMainWindows(m_folder.Exe()), 0);

    // The test expects the lower-case switch with "-" to work too. The class's, ProgID's and
    // AppID's own keys must go while the shared CLSID and AppID parents stay, and neither run may
    // write settings.
    ASSERT_EQ(RunToEnd("-unregserver"), 0u);
    EXPECT_FALSE(KeyExists(kCalculatorKey));
    EXPECT_FALSE(KeyExists(L"ZELCalc.Calculator"));
    EXPECT_FALSE(KeyExists(L"AppID\\ZELCalc.EXE"));
    EXPECT_TRUE(KeyExists(L"CLSID"));
    EXPECT_TRUE(KeyExists(L"AppID"));
    EXPECT_FALSE(m_folder.Exists("Settings.xml"));
}

TEST_F(AppTest, EmbeddingServesWithoutWindowAndEndsWhenReleased) {
    ASSERT_EQ(RunToEnd("/Regserver"), 0u);
    // COM starts the server itself, as for any outside client.
    Step("first CoCreateInstance");
    ICalculator* calculator = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_LOCAL_SERVER, IID_ICalculator,
                               reinterpret_cast<void**>(&calculator)),
              S_OK);
    // COM must have launched exactly one copy from this folder; ProcessesOf compares full paths,
    // so servers run from other folders don't count.
    std::vector<DWORD> servers = ProcessesOf(m_folder.Exe());
    ASSERT_EQ(servers.size(), 1u);
    ProcessHandle server(servers[0]);
    Step("Activate");
    // Activate must succeed without a window; the 1 s search only confirms that none appeared.
    EXPECT_EQ(calculator->Activate(), S_OK);   // no window: nothing to show
    EXPECT_EQ(WaitForWindow(servers[0], kDialogClass, kTitle, 1000), nullptr);
    Step("second CoCreateInstance");
    ICalculator* same = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_LOCAL_SERVER, IID_ICalculator,
                               reinterpret_cast<void**>(&same)),
              S_OK);
    // The second object must come from the server already running, not from a new process.
    EXPECT_EQ(ProcessesOf(m_folder.Exe()).size(), 1u) << "one server for every client";
    Step("first Release");
    same->Release();
    // After one of the two releases the server must still run 500 ms later; only the last release
    // ends it, within 15 s and without writing settings.
    EXPECT_FALSE(server.WaitForExit(500));
    Step("last Release");
    calculator->Release();
    Step("server's end");
    EXPECT_TRUE(server.WaitForExit(15000)) << "the server ends with the last release";
    EXPECT_FALSE(m_folder.Exists("Settings.xml"));
    Step("unregistering");
    // Removes the registration that points into the folder about to be deleted; its exit code is
    // not checked.
    RunToEnd("/Unregserver");
}

TEST_F(AppTest, ModeLoopSwitchesWindowsAndSavesOnceAtExit) {
    m_folder.WriteSettings(QuietSettings());
    Process app(m_folder.Exe(), nullptr);
    HWND full = WaitForWindow(app.Id(), kDialogClass, kTitle, 20000);
    ASSERT_NE(full, nullptr);
    EXPECT_NE(GetDlgItem(full, kMinimalButton), nullptr);

    // A switch destroys the window and creates a new one with the same class and title. The test
    // therefore waits for the old handle to vanish before searching, or WaitForWindow could return
    // the old window.
    PostMessageA(full, WM_COMMAND, kMinimal, 0);
    ASSERT_TRUE(WaitWindowGone(full, 10000));
    HWND minimal = WaitForWindow(app.Id(), kDialogClass, kTitle, 10000);
    ASSERT_NE(minimal, nullptr);
    // The minimal window is told apart only by the missing button.
    EXPECT_EQ(GetDlgItem(minimal, kMinimalButton), nullptr);

    PostMessageA(minimal, WM_COMMAND, kFull, 0);
    ASSERT_TRUE(WaitWindowGone(minimal, 10000));
    HWND again = WaitForWindow(app.Id(), kDialogClass, kTitle, 10000);
    ASSERT_NE(again, nullptr);
    PostMessageA(again, WM_COMMAND, kMinimal, 0);
    ASSERT_TRUE(WaitWindowGone(again, 10000));
    HWND last = WaitForWindow(app.Id(), kDialogClass, kTitle, 10000);
    ASSERT_NE(last, nullptr);
    // The run ends in the minimal window after three switches. It must exit with 0, save once with
    // the Appearance value expected for that and the NumLock value it started with, and leave no
    // .tmp file.
    PostMessageA(last, WM_COMMAND, kExit, 0);
    ASSERT_TRUE(app.WaitForExit(15000));
    EXPECT_EQ(app.ExitCode(), 0u);
    const std::string saved = m_folder.ReadSettings();
    EXPECT_NE(saved.find("Appearance=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("TurnOnNumLockAfterStartup=\"0\""), std::string::npos);
    EXPECT_FALSE(m_folder.HasTemporaryFiles());
}

TEST_F(AppTest, UnknownWindowModeOpensTheFullWindow) {
    // Appearance 7 and Transparency Mode 9 must not be taken: the full window must open and Mode
    // must be saved back as 0. WM_CLOSE must end the program too.
    m_folder.WriteSettings(QuietSettings("<MainWnd Appearance=\"7\"/><Transparency Mode=\"9\"/>"));
    Process app(m_folder.Exe(), nullptr);
    HWND window = WaitForWindow(app.Id(), kDialogClass, kTitle, 20000);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(GetDlgItem(window, kMinimalButton), nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(app.WaitForExit(15000));
    EXPECT_NE(m_folder.ReadSettings().find("<Transparency Mode=\"0\"/>"), std::string::npos);
}

TEST_F(AppTest, DamagedSettingsAreReportedOnceAndKeptAside) {
    // The text stops inside an element, so it cannot be parsed.
    m_folder.WriteSettings("<ZELCalcSettings><Math AnglesMode=\"1\"");
    Process app(m_folder.Exe(), nullptr);
    HWND error = WaitForWindow(app.Id(), kDialogClass, "Error", 20000);
    ASSERT_NE(error, nullptr);
    Screenshot("damaged-settings", {error});
    // The error box comes before the main window. It is answered with OK, and its text must name
    // the kept copy.
    const std::string report = AnswerBox(app.Id(), "Error", IDOK);
    EXPECT_NE(report.find("The file is kept as \"Settings.xml.damaged\"."), std::string::npos) << report;
    HWND window = WaitForWindow(app.Id(), kDialogClass, kTitle, 20000);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_COMMAND, kExit, 0);
    ASSERT_TRUE(app.WaitForExit(15000));
    EXPECT_TRUE(m_folder.Exists("Settings.xml.damaged"));
    // A backup, where a later save made one, is of a file this run wrote whole.
    std::ifstream backup(m_folder.Path("Settings.xml.bak"), std::ios::binary);
    const std::string backupBytes((std::istreambuf_iterator<char>(backup)), std::istreambuf_iterator<char>());
    EXPECT_EQ(backupBytes.find(std::string("A\0n\0g\0l\0e\0s\0M\0o\0d\0e\0=\0\"\0\x31\0", 28)), std::string::npos)
        << "never a backup of the damaged file";
    // The damaged value must not be taken: the saved settings hold AnglesMode="0".
    EXPECT_NE(m_folder.ReadSettings().find("AnglesMode=\"0\""), std::string::npos);
}

TEST_F(AppTest, SecondCopyBringsTheFirstToTheFrontAndEnds) {
    m_folder.WriteSettings(QuietSettings());
    Process first(m_folder.Exe(), nullptr);
    HWND window = WaitForWindow(first.Id(), kDialogClass, kTitle, 20000);
    ASSERT_NE(window, nullptr);
    // Minimized so the test can see the second copy restore it.
    ShowWindow(window, SW_MINIMIZE);
    Process second(m_folder.Exe(), nullptr);
    // The second copy must end on its own with no window of its own left. The first must leave its
    // minimized state within 5 s, polled every 100 ms.
    ASSERT_TRUE(second.WaitForExit(20000));
    EXPECT_EQ(CountMainWindows(m_folder.Exe()), 1);
    const DWORD start = GetTickCount();
    while (IsIconic(window) && GetTickCount() - start < 5000) Sleep(100);
    EXPECT_FALSE(IsIconic(window));
    PostMessageA(window, WM_COMMAND, kExit, 0);
    EXPECT_TRUE(first.WaitForExit(15000));
}

TEST_F(AppTest, TwoCopiesStartedTogetherLeaveOneRunning) {
    m_folder.WriteSettings(QuietSettings());
    Process a(m_folder.Exe(), nullptr);
    Process b(m_folder.Exe(), nullptr);
    bool aEnded = false, bEnded = false;
    // Up to 200 rounds of two 50 ms waits, about 20 s, stopping as soon as either copy ends.
    for (int i = 0; i < 200 && !aEnded && !bEnded; ++i) {
        aEnded = a.WaitForExit(50);
        bEnded = b.WaitForExit(50);
    }
    // After half a second both are checked again, so a copy ending just after the other is caught;
    // exactly one may have ended.
    Sleep(500);
    aEnded = a.WaitForExit(0);
    bEnded = b.WaitForExit(0);
    EXPECT_NE(aEnded, bEnded) << "exactly one copy ends";
    // The survivor must show one main window and end on the exit command.
    Process& running = aEnded ? b : a;
    HWND window = WaitForWindow(running.Id(), kDialogClass, kTitle, 20000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CountMainWindows(m_folder.Exe()), 1);
    PostMessageA(window, WM_COMMAND, kExit, 0);
    EXPECT_TRUE(running.WaitForExit(15000));
}

TEST_F(AppTest, WithoutSingleInstanceTwoCopiesRun) {
    // With SingleInstance 0 both copies must show their windows at once.
    m_folder.WriteSettings(
        "<ZELCalcSettings><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/></ZELCalcSettings>");
    Process a(m_folder.Exe(), nullptr);
    HWND first = WaitForWindow(a.Id(), kDialogClass, kTitle, 20000);
    Process b(m_folder.Exe(), nullptr);
    HWND second = WaitForWindow(b.Id(), kDialogClass, kTitle, 20000);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountMainWindows(m_folder.Exe()), 2);
    PostMessageA(first, WM_COMMAND, kExit, 0);
    PostMessageA(second, WM_COMMAND, kExit, 0);
    EXPECT_TRUE(a.WaitForExit(15000));
    EXPECT_TRUE(b.WaitForExit(15000));
    // Both saved into the one file at once: neither reported an error nor left a temporary file.
    EXPECT_EQ(a.ExitCode(), 0u);
    EXPECT_EQ(b.ExitCode(), 0u);
    // Read after both copies ended; the file must still hold settings.
    EXPECT_NE(m_folder.ReadSettings().find("<ZELCalcSettings"), std::string::npos);
    EXPECT_FALSE(m_folder.HasTemporaryFiles());
}

// The cursors that the tree's drag and the hyperlink load from the program's
// resources: present, 32 x 32, with the hot spot at the pointer's tip.
TEST(AppResources, ControlCursorsAreThere) {
    AppFolder folder;
    // Loaded as a data file, so none of the program's code runs and only its resources are read.
    HMODULE exe = LoadLibraryExW(folder.Exe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    struct Case {
        int id;
        POINT hotSpot;
    };
    // Each case pairs a cursor-group resource id with the hot spot it must have.
    for (const Case& c : {Case{10820, {0, 0}}, Case{10821, {0, 0}}, Case{10822, {0, 0}}, Case{20813, {5, 0}}}) {
        HRSRC group = FindResourceW(exe, MAKEINTRESOURCEW(c.id), RT_GROUP_CURSOR);
        ASSERT_NE(group, nullptr) << c.id;
        auto* directory = static_cast<BYTE*>(LockResource(LoadResource(exe, group)));
        // Picks from the group the image id that best fits a 32 x 32 monochrome cursor (FALSE asks
        // for a cursor), then builds the cursor from that image's resource.
        const int imageId = LookupIconIdFromDirectoryEx(directory, FALSE, 32, 32, LR_MONOCHROME);
        HRSRC image = FindResourceW(exe, MAKEINTRESOURCEW(imageId), RT_CURSOR);
        ASSERT_NE(image, nullptr) << c.id;
        HICON cursor = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(exe, image))),
                                                SizeofResource(exe, image), FALSE, 0x00030000, 32, 32, LR_MONOCHROME);
        ASSERT_NE(cursor, nullptr) << c.id;
        ICONINFO info = {};
        // GetIconInfo creates bitmaps that the caller must delete, which the loop does. Only the
        // mask's width is checked, because a monochrome cursor's mask holds both masks stacked at
        // twice the height.
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_EQ(info.xHotspot, static_cast<DWORD>(c.hotSpot.x)) << c.id;
        EXPECT_EQ(info.yHotspot, static_cast<DWORD>(c.hotSpot.y)) << c.id;
        BITMAP mask = {};
        GetObject(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, 32) << c.id;
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(cursor);
    }
    FreeLibrary(exe);
}
