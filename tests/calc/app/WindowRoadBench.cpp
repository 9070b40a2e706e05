// Times evaluations with the calculator's window open against the same work
// without it (bench/README.md): the window's "=" road and the automation
// server's Calculator.Input (arbitrary-precision core) against the console
// calculator (its run less the run of "1"); ProgramRuntime.lagu (double
// core) with the window open and with the windowless server that COM
// starts. Run under Wine with a display:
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
    return values[values.size() / 2];
}

// The client's lines: each timed call echoes "<seconds> <value>".
std::string ClientScript() {
    std::string script = "Set c = CreateObject(\"ZELCalc.Calculator\")\r\n"
                         "Set r = CreateObject(\"ZELCalc.ProgramRuntime\")\r\n";
    for (const char* sum : kSums)
        script += std::string("c.InputText = \"") + sum + "\" : t = Timer : v = c.Input : WScript.Echo Timer - t & \" \" & v\r\n";
    script += std::string("t = Timer : v = r.") + kLaguerre + " : WScript.Echo Timer - t & \" \" & v\r\n";
    return script;
}

// Runs the client once; its timings in order (empty when it failed).
std::vector<double> RunClient(const AppFolder& folder) {
    const std::filesystem::path script = folder.Path("bench.vbs");
    std::ofstream(script, std::ios::binary) << ClientScript();
    const std::string output = RunScriptClient(script, 600000);
    std::vector<double> times;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        times.push_back(std::atof(output.substr(at, end - at).c_str()));
        at = end == std::string::npos ? output.size() : end + 1;
    }
    if (std::getenv("ZEL_BENCH_VALUES")) std::printf("%s", output.c_str());
    if (times.size() != std::size(kSums) + 1) {
        std::printf("client failed: %s\n", output.c_str());
        times.clear();
    }
    return times;
}

// The console calculator's run of the expression, less its run of "1".
double ConsoleSeconds(const char* expression) {
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path console = std::filesystem::path(self).parent_path() / "ZELCalcC.exe";
    const auto run = [&](const std::string& argument) {
        std::wstring commandLine = L"\"" + console.wstring() + L"\" \"" + std::wstring(argument.begin(), argument.end()) + L"\"";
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
    if (!times.empty()) std::printf("%-34s %-22s %8.3f s\n", road, work, Median(times));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    AppFolder folder;
    folder.WriteSettings(
        "<ZELCalcSettings><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/><Tape Save=\"0\"/></ZELCalcSettings>");
    Process registration(folder.Exe(), "/RegServer");
    if (!registration.WaitForExit(30000)) return 1;

    std::vector<std::vector<double>> road(std::size(kSums)), console(std::size(kSums)), open(std::size(kSums) + 1),
        closed(std::size(kSums) + 1);
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < std::size(kSums); ++i) console[i].push_back(ConsoleSeconds(kSums[i]));
    {
        Process app(folder.Exe(), nullptr);
        HWND window = WaitForWindow(app.Id(), "#32770", "ZEL Calculator", 30000);
        if (window == nullptr) return 1;
        for (int run = 0; run < runs; ++run) {
            for (std::size_t i = 0; i < std::size(kSums); ++i) {
                SetText(GetDlgItem(window, IDC_INPUT), kSums[i]);
                const double start = Seconds();
                SendMessageA(GetDlgItem(window, IDC_EVALUATE), BM_CLICK, 0, 0);   // returns once evaluated
                road[i].push_back(Seconds() - start);
                if (run == 0) std::printf("= %s -> %s\n", kSums[i], Text(GetDlgItem(window, IDC_RESULT)).c_str());
            }
            const std::vector<double> times = RunClient(folder);
            for (std::size_t i = 0; i < times.size(); ++i) open[i].push_back(times[i]);
        }
        PostMessageA(window, WM_COMMAND, ID_APP_EXIT_CMD, 0);
        app.WaitForExit(30000);
    }
    for (int run = 0; run < runs; ++run) {   // COM starts the windowless server for each client
        const std::vector<double> times = RunClient(folder);
        for (std::size_t i = 0; i < times.size(); ++i) closed[i].push_back(times[i]);
    }
    Process unregistration(folder.Exe(), "/UnregServer");
    unregistration.WaitForExit(30000);

    std::printf("medians of %d runs\n", runs);
    for (std::size_t i = 0; i < std::size(kSums); ++i) {
        Report("window open, \"=\"", kSums[i], road[i]);
        Report("window open, Calculator.Input", kSums[i], open[i]);
        Report("console (no window)", kSums[i], console[i]);
    }
    Report("window open, ProgramRuntime", kLaguerre, open.back());
    Report("no window, ProgramRuntime", kLaguerre, closed.back());
    return 0;
}
