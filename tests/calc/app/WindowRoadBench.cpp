// Times evaluations with the calculator's window open against the same work
// without it (bench/README.md), in wall seconds (Wine reports no CPU times
// of another process): the window's "=" road and the automation server's
// Calculator.Input (arbitrary-precision core; timed inside the client)
// against the console calculator (its run less the run of "1");
// ProgramRuntime.lagu (double core) with the window open and with the
// windowless server that COM starts. Run under Wine with a display:
//   scripts/with-display.sh --wineprefix $PWD/build-win/wineprefix \
//       scripts/wine-run.sh build-win/bin/zel_window_road_bench.exe [runs]
#include "AppDriver.h"
#include "CommandIds.h"
#include "resource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kSums[] = {"sum(1/n^2,1,100000)", "sum(1/n^3,1,150000)"};
const char kLaguerre[] = "lagu(800000, 0)";

double Seconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs a client of these lines; its output.
std::string RunClient(const AppFolder& folder, const std::string& lines) {
    const std::filesystem::path script = folder.Path("bench.vbs");
    std::ofstream(script, std::ios::binary) << lines;
    const std::string output = RunScriptClient(script, 600000);
    if (std::getenv("ZEL_BENCH_VALUES")) std::printf("%s", output.c_str());
    return output;
}

// The client that times an expression through Calculator.Input; it echoes "<seconds> <value>".
std::string InputClient(const char* expression) {
    return std::string("Set c = CreateObject(\"ZELCalc.Calculator\")\r\nc.InputText = \"") + expression +
           "\"\r\nt = Timer : v = c.Input : WScript.Echo Timer - t & \" \" & v\r\n";
}

// The client that times lagu through ProgramRuntime; it echoes "<seconds> <value>".
std::string LaguerreClient() {
    return std::string("Set r = CreateObject(\"ZELCalc.ProgramRuntime\")\r\nt = Timer : v = r.") + kLaguerre +
           " : WScript.Echo Timer - t & \" \" & v\r\n";
}

// The console calculator's run of the expression, less its run of "1".
double ConsoleSeconds(const char* expression) {
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path console = std::filesystem::path(self).parent_path() / "ZELCalcC.exe";
    const auto run = [&](const std::string& argument) {
        std::wstring commandLine =
            L"\"" + console.wstring() + L"\" \"" + std::wstring(argument.begin(), argument.end()) + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        const double start = Seconds();
        if (!CreateProcessW(console.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                            nullptr, &startup, &info))
            return 0.0;
        WaitForSingleObject(info.hProcess, INFINITE);
        const double spent = Seconds() - start;
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        return spent;
    };
    return run(expression) - run("1");
}

void Report(const char* road, const char* work, const std::vector<double>& times) {
    std::printf("%-36s %-22s %8.3f s\n", road, work, Median(times));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    AppFolder folder;
    folder.WriteSettings(
        "<ZELCalcSettings><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/><Tape Save=\"0\"/></ZELCalcSettings>");
    Process registration(folder.Exe(), "/RegServer");
    if (!registration.WaitForExit(30000)) return 1;

    const std::size_t sums = std::size(kSums);
    std::vector<std::vector<double>> road(sums), input(sums), console(sums);
    std::vector<double> laguerreOpen, laguerreClosed;
    {
        Process app(folder.Exe(), nullptr);
        HWND window = WaitForWindow(app.Id(), "#32770", "ZEL Calculator", 30000);
        if (window == nullptr) return 1;
        for (int run = 0; run < runs; ++run) {
            for (std::size_t i = 0; i < sums; ++i) {
                SetText(GetDlgItem(window, IDC_INPUT), kSums[i]);
                const double start = Seconds();
                SendMessageA(GetDlgItem(window, IDC_EVALUATE), BM_CLICK, 0, 0);   // returns once evaluated
                road[i].push_back(Seconds() - start);
                if (run == 0) std::printf("= %s -> %s\n", kSums[i], Text(GetDlgItem(window, IDC_RESULT)).c_str());
                input[i].push_back(std::atof(RunClient(folder, InputClient(kSums[i])).c_str()));
                console[i].push_back(ConsoleSeconds(kSums[i]));
            }
            laguerreOpen.push_back(std::atof(RunClient(folder, LaguerreClient()).c_str()));
        }
        PostMessageA(window, WM_COMMAND, ID_APP_EXIT_CMD, 0);
        app.WaitForExit(30000);
    }
    for (int run = 0; run < runs; ++run)   // COM starts the windowless server for each client
        laguerreClosed.push_back(std::atof(RunClient(folder, LaguerreClient()).c_str()));
    Process unregistration(folder.Exe(), "/UnregServer");
    unregistration.WaitForExit(30000);

    std::printf("medians of %d runs\n", runs);
    for (std::size_t i = 0; i < sums; ++i) {
        Report("window open, \"=\"", kSums[i], road[i]);
        Report("window open, Calculator.Input", kSums[i], input[i]);
        Report("console (no window)", kSums[i], console[i]);
    }
    Report("window open, ProgramRuntime", kLaguerre, laguerreOpen);
    Report("no window, ProgramRuntime", kLaguerre, laguerreClosed);
    return 0;
}
