// What a start of the agent is asked to do, and the name that marks a running agent.
#pragma once

// A manual-reset event: its existence marks a running agent, its signal asks it to quit.
inline constexpr wchar_t kAgentInstanceEvent[] = L"ZEL Calculator Agent";

enum class AgentCommand {
    Start,      // run as the agent, unless one runs already
    Uninstall,  // remove the agent's registry entries and tell a running agent to quit
    RunItself,  // start a fresh copy of the agent and leave
};

// The argument text after the program name: "uninstall" exactly, "RunItself" in any case.
AgentCommand ClassifyCommandLine(const wchar_t* arguments);
