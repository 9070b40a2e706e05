// ZELCalcAgent: a tray icon that starts the calculator; one agent at a time.
#include "Agent.h"
#include "AgentCommand.h"
#include "AgentOptions.h"
#include "ProgramStart.h"
#include "ZELCalcHk.h"

namespace {

constexpr UINT kQuitPollMs = 5000;
HANDLE instanceEvent = nullptr;

// A signalled instance event asks this agent to quit.
void CALLBACK QuitWhenSignalled(HWND, UINT, UINT_PTR, DWORD)
{
    if (WaitForSingleObject(instanceEvent, 0) == WAIT_OBJECT_0)
        PostQuitMessage(0);
}

// Removes what the agent wrote, and tells a running agent to quit.
void Uninstall()
{
    if (const HANDLE running = OpenEventW(EVENT_MODIFY_STATE, FALSE, kAgentInstanceEvent)) {
        SetEvent(running);
        CloseHandle(running);
    }
    RemoveAgentRegistryEntries();
}

int RunAgent(HINSTANCE instance, const std::wstring& agentPath)
{
    Agent agent(instance, agentPath);
    agent.CreateAgentWindow();  // without a window the agent still quits when told to
    if (agent.NumLockLaunch())
        Hook(instance);
    const UINT_PTR timer = SetTimer(nullptr, 0, kQuitPollMs, QuitWhenSignalled);
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, timer);
    if (agent.NumLockLaunch())
        Unhook();
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    const AgentCommand command = ClassifyCommandLine(arguments);
    if (command == AgentCommand::Uninstall) {
        Uninstall();
        return 0;
    }
    // Creating and testing in one step: two agents started together cannot both run.
    instanceEvent = CreateEventW(nullptr, TRUE, FALSE, kAgentInstanceEvent);
    if (!instanceEvent)
        return 0;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(instanceEvent);
        return 0;
    }
    const std::wstring agentPath = ModulePath(nullptr);
    int exitCode = 0;
    if (command == AgentCommand::RunItself) {
        CloseHandle(instanceEvent);  // first, so the new copy becomes the agent
        instanceEvent = nullptr;
        StartProgramOrReport(agentPath, instance);
        return 0;
    }
    try {
        exitCode = RunAgent(instance, agentPath);
    } catch (...) {
        exitCode = 0;
    }
    CloseHandle(instanceEvent);
    return exitCode;
}
