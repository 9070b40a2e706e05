// The agent's logic that needs no window: registry values and options,
// command line, paths, program start, the hook's key filter.
#include "AgentCommand.h"
#include "AgentOptions.h"
#include "NumLockPress.h"
#include "ProgramStart.h"
#include "RegistryKey.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every registry test works under this root in HKEY_CURRENT_USER, and the fixture deletes the
// whole tree before and after each test, so no test sees values left by another.
const wchar_t kScratchRoot[] = L"SOFTWARE\\ZELCalcTests\\Agent";

// Both keys sit under the scratch root, so AgentOptions and RemoveAgentRegistryEntries, which take
// these paths, never touch the keys a default-built AgentRegistryPaths names.
AgentRegistryPaths ScratchPaths()
{
    AgentRegistryPaths paths;
    paths.settingsKey = std::wstring(kScratchRoot) + L"\\Settings";
    paths.runKey = std::wstring(kScratchRoot) + L"\\Run";
    return paths;
}

// Plants a value of any type and bytes, bypassing RegistryKey, so malformed data can be tested;
// RegSetKeyValueW creates the key when it is missing, and ASSERT_EQ here returns only from this
// helper.
void WriteRaw(const std::wstring& key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, type, data.data(),
                              static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
}

// Two queries: the first, with no buffer, learns the size, and the second fills a buffer resized
// to it; a missing key or value gives false, and the handle is closed either way.
bool ReadRaw(const std::wstring& key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    bool read = RegQueryValueExW(handle, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.resize(size);
    read = read && RegQueryValueExW(handle, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(handle);
    return read;
}

// REG_SZ data as stored, terminating zero included: L"1" gives two wchar_t, so four bytes.
std::vector<BYTE> StringBytes(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

class AgentRegistryTest : public ::testing::Test {
protected:
    // The result is ignored because on a first run the tree does not exist yet.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchRoot); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchRoot); }
    const AgentRegistryPaths paths = ScratchPaths();
};

TEST_F(AgentRegistryTest, GetDwordReadsOnlyFourByteNumbers)
{
    struct Case {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
        bool readable;
        DWORD value;
    };
    // Both byte orders must decode to the same number from reversed bytes; a string, an eight-byte
    // number, nine binary bytes and a REG_DWORD holding only two bytes must all be refused.
    const Case cases[] = {
        {L"little", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
        {L"big", REG_DWORD_BIG_ENDIAN, {0x12, 0x34, 0x56, 0x78}, true, 0x12345678},
        {L"text", REG_SZ, StringBytes(L"1"), false, 0},
        {L"wide", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, false, 0},
        {L"binary", REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0},
        {L"short", REG_DWORD, {1, 0}, false, 0},
    };
    for (const Case& c : cases)
        WriteRaw(paths.settingsKey, c.name, c.type, c.data);

    RegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, paths.settingsKey));
    for (const Case& c : cases) {
        DWORD value = 0;
        // A refused value must make GetDword return false; value is then not checked.
        EXPECT_EQ(key[c.name].GetDword(value), c.readable) << c.name;
        if (c.readable) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
    DWORD value = 0;
    // A value that was never written is both unreadable and reported absent.
    EXPECT_FALSE(key[L"missing"].GetDword(value));
    EXPECT_FALSE(key[L"missing"].Exists());
}

TEST_F(AgentRegistryTest, ValuesAreWrittenReadBackAndDeleted)
{
    RegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, paths.settingsKey));  // created: it did not exist
    // Indexing twice with one name must yield the same object, not a fresh one each time.
    EXPECT_EQ(&key[L"n"], &key[L"n"]);

    ASSERT_TRUE(key[L"n"].SetDword(7));
    DWORD number = 0;
    EXPECT_TRUE(key[L"n"].GetDword(number));
    EXPECT_EQ(number, 7u);

    ASSERT_TRUE(key[L"s"].SetString(L"a b"));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadRaw(paths.settingsKey, L"s", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data, StringBytes(L"a b"));  // with its terminating zero

    // Delete is true only when it removed something, so the second delete of "s" reports false.
    EXPECT_TRUE(key[L"s"].Delete());
    EXPECT_FALSE(key[L"s"].Exists());
    EXPECT_FALSE(key[L"s"].Delete());

    // Once closed, every value operation fails instead of reaching the registry, even for "n",
    // which is still stored.
    key.Close();
    EXPECT_FALSE(key[L"n"].Exists());
    EXPECT_FALSE(key[L"n"].SetDword(1));
    EXPECT_FALSE(key[L"n"].SetString(L"x"));
}

TEST_F(AgentRegistryTest, NumLockOptionIsReadOrWrittenAsOnWhenMissing)
{
    {
        // Constructing options when the value is missing must both report on and write it, as
        // REG_DWORD 1 in little-endian bytes.
        AgentOptions options(paths);
        EXPECT_TRUE(options.NumLockLaunch());
    }
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadRaw(paths.settingsKey, kNumLockValue, type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, (std::vector<BYTE>{1, 0, 0, 0}));

    struct Case {
        DWORD type;
        std::vector<BYTE> data;
        bool on;
    };
    // Any nonzero DWORD counts as on (7 gives true); zero is off in either byte order; an
    // unreadable string counts as on.
    const Case cases[] = {
        {REG_DWORD, {0, 0, 0, 0}, false},
        {REG_DWORD, {7, 0, 0, 0}, true},
        {REG_DWORD_BIG_ENDIAN, {0, 0, 0, 0}, false},
        {REG_SZ, StringBytes(L"0"), true},  // unreadable: on, and left as it is
    };
    for (const Case& c : cases) {
        WriteRaw(paths.settingsKey, kNumLockValue, c.type, c.data);
        AgentOptions options(paths);
        EXPECT_EQ(options.NumLockLaunch(), c.on) << "type " << c.type;
        ASSERT_TRUE(ReadRaw(paths.settingsKey, kNumLockValue, type, data));
        // The type read back after each construction shows the options never rewrite a value that
        // already exists.
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(AgentRegistryTest, NumLockToggleIsStored)
{
    AgentOptions options(paths);
    // Each check builds fresh options from the registry, so the toggle must be stored, not merely
    // held in the object that set it.
    ASSERT_TRUE(options.SetNumLockLaunch(false));
    EXPECT_FALSE(AgentOptions(paths).NumLockLaunch());
    ASSERT_TRUE(options.SetNumLockLaunch(true));
    EXPECT_TRUE(AgentOptions(paths).NumLockLaunch());
}

TEST_F(AgentRegistryTest, LogonEntryIsTheQuotedAgentPath)
{
    // The path contains blanks, so the entry must wrap it in double quotes for the whole path to
    // be taken as the program.
    const std::wstring agent = L"C:\\Program Files\\ZEL Calculator\\ZELCalcAgent.exe";
    AgentOptions options(paths);
    EXPECT_FALSE(options.RunsAtLogon());
    ASSERT_TRUE(options.SetRunAtLogon(true, agent));
    EXPECT_TRUE(options.RunsAtLogon());

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadRaw(paths.runKey, kRunValue, type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data, StringBytes(L"\"" + agent + L"\""));

    ASSERT_TRUE(options.SetRunAtLogon(false, agent));
    EXPECT_FALSE(options.RunsAtLogon());
    EXPECT_TRUE(options.SetRunAtLogon(false, agent));  // nothing to remove is no failure
}

TEST_F(AgentRegistryTest, RegistryRefusalIsReported)
{
    AgentRegistryPaths refused = paths;
    // Registry key names are limited to 255 characters, so the run key cannot be created or opened
    // here.
    refused.runKey = paths.runKey + L"\\" + std::wstring(300, L'x');  // beyond the length of a key name
    AgentOptions options(refused);
    EXPECT_FALSE(options.SetRunAtLogon(true, L"C:\\a.exe"));
    EXPECT_FALSE(options.RunsAtLogon());

    // With the settings key refused too, reading still falls back to on while writing reports
    // failure.
    refused.settingsKey = refused.runKey;
    AgentOptions noSettings(refused);
    EXPECT_TRUE(noSettings.NumLockLaunch());
    EXPECT_FALSE(noSettings.SetNumLockLaunch(false));
}

TEST_F(AgentRegistryTest, RemovingEntriesTakesBothAndToleratesTheirAbsence)
{
    {
        AgentOptions options(paths);
        ASSERT_TRUE(options.SetRunAtLogon(true, L"C:\\a.exe"));
    }
    // A foreign value in the run key must survive: only the agent's entry is removed there, while
    // the settings key goes as a whole.
    WriteRaw(paths.runKey, L"Other", REG_SZ, StringBytes(L"kept"));
    EXPECT_TRUE(RemoveAgentRegistryEntries(paths));

    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, paths.settingsKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(ReadRaw(paths.runKey, kRunValue, type, data));
    EXPECT_TRUE(ReadRaw(paths.runKey, L"Other", type, data));

    // A second removal finds nothing and must still report success.
    EXPECT_TRUE(RemoveAgentRegistryEntries(paths));
}

TEST(AgentCommandTest, CommandLinesAreClassified)
{
    struct Case {
        const wchar_t* arguments;
        AgentCommand command;
    };
    // "uninstall" matches only in lower case and alone; RunItself matches in any case but not with
    // letters added or missing; empty and null arguments fall back to Start.
    const Case cases[] = {
        {L"uninstall", AgentCommand::Uninstall},  {L"Uninstall", AgentCommand::Start},
        {L"uninstall now", AgentCommand::Start},  {L"RunItself", AgentCommand::RunItself},
        {L"runitself", AgentCommand::RunItself},  {L"RUNITSELF", AgentCommand::RunItself},
        {L"RunItselfX", AgentCommand::Start},     {L"RunItsel", AgentCommand::Start},
        {L"", AgentCommand::Start},               {nullptr, AgentCommand::Start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyCommandLine(c.arguments), c.command) << (c.arguments ? c.arguments : L"(null)");
}

TEST(ProgramStartTest, CalculatorIsLookedForInTheAgentsFolder)
{
    struct Case {
        const wchar_t* agent;
        const wchar_t* calculator;
    };
    // The calculator's name replaces whatever follows the last backslash, so a UNC folder and
    // another agent name both work, and a bare name gives a bare name.
    const Case cases[] = {
        {L"C:\\Program Files\\ZEL Calculator\\ZELCalcAgent.exe", L"C:\\Program Files\\ZEL Calculator\\ZELCalc.exe"},
        {L"D:\\ZELCalcAgent.exe", L"D:\\ZELCalc.exe"},
        {L"\\\\server\\share\\tools\\agent.exe", L"\\\\server\\share\\tools\\ZELCalc.exe"},
        {L"ZELCalcAgent.exe", L"ZELCalc.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatorPathBeside(c.agent), c.calculator);
}

TEST(ProgramStartTest, OwnPathIsFoundAndAMissingProgramFails)
{
    // ModulePath(nullptr) must give this test program's own file.
    const std::wstring self = ModulePath(nullptr);
    EXPECT_NE(self.find(L"zel_agent_logic_tests.exe"), std::wstring::npos) << self.c_str();
    // A path that cannot exist must make StartProgram report false.
    EXPECT_FALSE(StartProgram(CalculatorPathBeside(self) + L".missing"));
}

TEST(NumLockPressTest, OnlyTheFirstKeyDownOfAPressFromTheKeyboardWaits)
{
    // Keyboard events carry no injected flag; LLKHF_INJECTED marks a press a program synthesized.
    constexpr DWORD kKeyboard = 0, kInjected = LLKHF_INJECTED;
    using V = NumLockPress::Verdict;
    struct Event {
        WPARAM message;
        DWORD key;
        DWORD flags;
        V verdict;
    };
    // Only the first key-down of a keyboard press waits; auto-repeat, releases, a second press
    // while waiting and injected presses (extended or not) all give nothing.
    const Event events[] = {
        {WM_KEYDOWN, VK_NUMLOCK, kKeyboard, V::kWait},     {WM_KEYDOWN, VK_NUMLOCK, kKeyboard, V::kNothing},  // auto-repeat
        {WM_KEYUP, VK_NUMLOCK, kKeyboard, V::kNothing},
        {WM_SYSKEYDOWN, VK_NUMLOCK, kKeyboard, V::kNothing},  // a second press within the wait
        {WM_SYSKEYUP, VK_NUMLOCK, kKeyboard, V::kNothing},
        // A program's press (a calculator switching NumLock on) starts nothing.
        {WM_KEYDOWN, VK_NUMLOCK, kInjected, V::kNothing},  {WM_KEYUP, VK_NUMLOCK, kInjected, V::kNothing},
        {WM_KEYDOWN, VK_NUMLOCK, kInjected | LLKHF_EXTENDED, V::kNothing},
    };
    NumLockPress filter;
    // Each event comes 40 ms after the one before, starting from 1000.
    DWORD time = 1000;
    for (size_t i = 0; i < std::size(events); ++i)
        EXPECT_EQ(filter.OnKey(events[i].message, events[i].key, events[i].flags, time += 40), events[i].verdict)
            << "event " << i;
    // The end of the wait reports the pending press once; a second call finds nothing pending.
    EXPECT_TRUE(filter.OnWaitOver()) << "the press stands";
    EXPECT_FALSE(filter.OnWaitOver());
    // After the wait has ended, a keyboard press with the extended flag waits again.
    EXPECT_EQ(filter.OnKey(WM_KEYDOWN, VK_NUMLOCK, LLKHF_EXTENDED, time += 40), V::kWait) << "a new press";
    // Reset drops any pending press, so the wait's end reports nothing and the next press waits
    // anew.
    filter.Reset();
    EXPECT_FALSE(filter.OnWaitOver());
    EXPECT_EQ(filter.OnKey(WM_KEYDOWN, VK_NUMLOCK, kKeyboard, time += 40), V::kWait);
}

// Wine brings its NumLock state in line with the display's by a press and
// release, not flagged as injected, in the same event time as the key that
// revealed the difference: that is not the user's press. A later key lets a
// real press stand at once.
TEST(NumLockPressTest, ThePressThatGoesWithAnotherKeyIsTheSystems)
{
    const DWORD kTime = 5000;
    // The companion key may arrive as a key-down or a key-up; either must cancel the pending
    // press.
    for (WPARAM companion : {WM_KEYDOWN, WM_KEYUP}) {
        NumLockPress filter;
        EXPECT_EQ(filter.OnKey(WM_KEYDOWN, VK_NUMLOCK, LLKHF_EXTENDED, kTime), NumLockPress::Verdict::kWait);
        EXPECT_EQ(filter.OnKey(WM_KEYUP, VK_NUMLOCK, LLKHF_EXTENDED | LLKHF_UP, kTime), NumLockPress::Verdict::kNothing);
        // Another key at the very event time of the NumLock press marks the press as the system's:
        // it gives nothing and drops the pending press.
        EXPECT_EQ(filter.OnKey(companion, '5', 0, kTime), NumLockPress::Verdict::kNothing);
        EXPECT_FALSE(filter.OnWaitOver()) << "no calculator for the lock state's correction";
    }
    NumLockPress filter;
    // A real press: the release comes 90 ms later and another key 120 ms after the press, at a
    // different time, so that key starts the calculator at once.
    EXPECT_EQ(filter.OnKey(WM_KEYDOWN, VK_NUMLOCK, 0, kTime), NumLockPress::Verdict::kWait);
    EXPECT_EQ(filter.OnKey(WM_KEYUP, VK_NUMLOCK, 0, kTime + 90), NumLockPress::Verdict::kNothing);
    EXPECT_EQ(filter.OnKey(WM_KEYDOWN, '5', 0, kTime + 120), NumLockPress::Verdict::kStart);
    // The press was already used by kStart, so the wait's end must not start a second calculator.
    EXPECT_FALSE(filter.OnWaitOver()) << "started once";
}

}  // namespace
