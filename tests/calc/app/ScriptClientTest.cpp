// Outside clients of the registered server, run by the system's cscript as
// a user's script would be: the math runtime, its errors, and the runtime's
// registration read back.
#include "AppDriver.h"
#include "ZELCalc_h.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The runtime's class key; the registration test reads it and the subkeys appended to it, such as
// LocalServer32 and ProgID.
const wchar_t kRuntimeKey[] = L"CLSID\\{B1520964-FBFE-4D33-B80E-11F3C6AEFC85}";

// Each test starts with the server registered and ends with its servers waited for or ended and
// the registration removed.
class ScriptClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // A fatal failure here skips the test body, but TearDown still runs and unregisters.
        ASSERT_EQ(RunToEnd(m_folder.Exe(), "/RegServer"), 0u);
    }
    // Each server gets up to 15 seconds in turn; a late one is reported, killed with exit code 99
    // and given 5 more seconds before the unregistration below.
    void TearDown() override {
        // Every server a client started ends with its last client; one that does not is ended here.
        for (DWORD id : ProcessesOf(m_folder.Exe())) {
            ProcessHandle server(id);
            if (!server.WaitForExit(15000)) {
                ADD_FAILURE() << "a server outlived its clients";
                HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
                if (process != nullptr) {
                    TerminateProcess(process, 99);
                    WaitForSingleObject(process, 5000);
                    CloseHandle(process);
                }
            }
        }
        // Its exit code is not checked; RunToEnd still reports a failed start or a run over 60
        // seconds.
        RunToEnd(m_folder.Exe(), "/UnregServer");
        CoUninitialize();
    }

    // Uses expectations, not assertions, so it can hand the exit code to SetUp's ASSERT_EQ.
    static DWORD RunToEnd(const std::filesystem::path& exe, const char* arguments) {
        Process run(exe, arguments);
        EXPECT_TRUE(run.Started());
        EXPECT_TRUE(run.WaitForExit(60000)) << arguments;
        return run.ExitCode();
    }

    // Runs a client script with cscript; its output lines.
    std::string RunClient(const char* fileName, const std::string& script) {
        const std::filesystem::path path = m_folder.Path(fileName);
        std::ofstream(path, std::ios::binary) << script;
        const std::filesystem::path output = m_folder.Path("client.out");
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        // The handle is inheritable and the child is started with inheritance on, so cscript
        // writes its stdout and stderr into this file; CREATE_ALWAYS empties what the previous
        // client wrote.
        HANDLE file = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = file;
        startup.hStdError = file;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        // //nologo leaves out cscript's banner, so the file holds only the script's echoes; the
        // path is quoted, and the string goes in as &command[0] because CreateProcessW may write
        // into its command line.
        std::wstring command = L"cscript.exe //nologo \"" + path.wstring() + L"\"";
        PROCESS_INFORMATION info = {};
        Step(fileName);
        const BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                            m_folder.Path("").c_str(), &startup, &info);
        // The parent's copy is closed at once; the child writes through its own inherited handle,
        // and the file is read only after the child has ended.
        CloseHandle(file);
        EXPECT_TRUE(started);
        if (!started) return std::string();
        const bool ended = WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0;
        EXPECT_TRUE(ended) << fileName;
        // A client that hangs past 60 seconds is killed with 99, and what it wrote so far is still
        // returned for the failure message.
        if (!ended) TerminateProcess(info.hProcess, 99);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        std::ifstream in(output, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string lines;
        // WScript.Echo ends lines with CRLF; dropping '\r' turns "Long 120\r\n" into "Long 120\n",
        // as the expectations are written.
        for (char c : text)
            if (c != '\r') lines += c;
        return lines;
    }

    AppFolder m_folder;
};

}  // namespace

TEST_F(ScriptClientTest, RuntimeIsRegisteredAsALocalServer) {
    EXPECT_EQ(RegistryText(std::wstring(kRuntimeKey) + L"\\LocalServer32", nullptr),
              L"\"" + m_folder.Exe().wstring() + L"\"");
    EXPECT_EQ(RegistryText(kRuntimeKey, nullptr), L"ProgramRuntime Class");
    EXPECT_EQ(RegistryText(kRuntimeKey, L"AppID"), L"{DF2C2E9F-D041-4424-BEDF-C91C8BC1EB72}");
    EXPECT_EQ(RegistryText(std::wstring(kRuntimeKey) + L"\\ProgID", nullptr), L"ZELCalc.ProgramRuntime.1");
    EXPECT_EQ(RegistryText(std::wstring(kRuntimeKey) + L"\\VersionIndependentProgID", nullptr),
              L"ZELCalc.ProgramRuntime");
    EXPECT_EQ(RegistryText(std::wstring(kRuntimeKey) + L"\\TypeLib", nullptr),
              L"{01C3971C-62BB-484E-99FB-CEEF3BF1F752}");
    EXPECT_TRUE(KeyExists(std::wstring(kRuntimeKey) + L"\\Programmable"));
    EXPECT_EQ(RegistryText(L"ZELCalc.ProgramRuntime\\CurVer", nullptr), L"ZELCalc.ProgramRuntime.1");
    EXPECT_EQ(RegistryText(L"ZELCalc.ProgramRuntime.1\\CLSID", nullptr), L"{B1520964-FBFE-4D33-B80E-11F3C6AEFC85}");
    CLSID clsid = {};
    EXPECT_EQ(CLSIDFromProgID(L"ZELCalc.ProgramRuntime", &clsid), S_OK);
    // CLSIDFromProgID must resolve the version-independent name to the class that the generated
    // header declares.
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_ProgramRuntime));
}

// fact(13) = 6227020800 is above a Long's 2147483647, so it comes back as Double while fact(5)
// stays Long. With On Error Resume Next the failing gamma("5") leaves x at 7, and Err.Source is
// the versioned ProgID. lngamma(-0.5) fails because gamma(-0.5) is about -3.545, whose logarithm
// is complex.
TEST_F(ScriptClientTest, VBScriptClientCallsTheRuntime) {
    const std::string output = RunClient("client.vbs",
        "Set r = CreateObject(\"ZELCalc.ProgramRuntime\")\r\n"
        "WScript.Echo TypeName(r.fact(5)) & \" \" & r.fact(5)\r\n"
        "WScript.Echo TypeName(r.fact(13)) & \" \" & r.fact(13)\r\n"
        "WScript.Echo r.Format(1/3, 14)\r\n"
        "WScript.Echo r.Format(Array(1, 2), 28)\r\n"
        "On Error Resume Next\r\n"
        "x = 7\r\n"
        "x = r.gamma(\"5\")\r\n"
        "WScript.Echo Hex(Err.Number) & \"|\" & Err.Description & \"|\" & Err.Source & \"|\" & x\r\n"
        "Err.Clear\r\n"
        "x = r.lngamma(-0.5)\r\n"
        "WScript.Echo Err.Description\r\n"
        "Set r = Nothing\r\n");
    EXPECT_EQ(output,
              "Long 120\n"
              "Double 6227020800\n"
              "0.33\n"
              "{1, 2}\n"
              "80004005|Invalid value type|ZELCalc.ProgramRuntime.1|7\n"
              "Complex numbers and vectors cannot be passed to a script\n");
}

TEST_F(ScriptClientTest, JScriptClientCallsTheRuntime) {
    const std::string output = RunClient("client.js",
        "var r = new ActiveXObject('ZELCalc.ProgramRuntime');\r\n"
        "WScript.Echo(r.zeta(2));\r\n"
        "WScript.Echo(r.besj0(1));\r\n"
        "try { r.gamma([5]); } catch (e) { WScript.Echo(e.description); }\r\n");
    // The two numbers are read with >>; the first getline takes the empty rest of the second line,
    // and the second getline takes the third line, the error description.
    std::istringstream lines(output);
    double zeta2 = 0, besj01 = 0;
    std::string failure;
    lines >> zeta2 >> besj01;
    std::getline(lines, failure);
    std::getline(lines, failure);
    EXPECT_NEAR(zeta2, 1.6449340668482264, 1e-14) << output;    // pi^2/6
    EXPECT_NEAR(besj01, 0.7651976865579666, 1e-14) << output;   // A&S table 9.1
    EXPECT_EQ(failure, "Invalid value type") << output;
}
