/*
 * Maps the agent's argument text to an AgentCommand, and anything unrecognised becomes Start.
 */
#include "AgentCommand.h"

#include <cwchar>
#include <cwctype>

namespace {

bool EqualsIgnoringCase(const wchar_t* text, const wchar_t* word)
{
    // The loop stops at the first end, so equality needs both to end together. "RunItselfX" fails.
    for (; *text && *word; ++text, ++word)
        if (std::towlower(*text) != std::towlower(*word))
            return false;
    return *text == *word;
}

}  // namespace

AgentCommand ClassifyCommandLine(const wchar_t* arguments)
{
    if (!arguments)
        return AgentCommand::Start;
    // This is case-sensitive, so "Uninstall" falls through to Start.
    if (std::wcscmp(arguments, L"uninstall") == 0)
        return AgentCommand::Uninstall;
    if (EqualsIgnoringCase(arguments, L"RunItself"))
        return AgentCommand::RunItself;
    return AgentCommand::Start;
}
