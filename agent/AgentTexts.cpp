#include "AgentTexts.h"

#include "AgentResources.h"

std::wstring LoadAgentText(HINSTANCE agentInstance, UINT id)
{
    const wchar_t* text = nullptr;
    // A length of 0 asks for a pointer into the resource itself (not terminated).
    const int length = LoadStringW(agentInstance, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

void ShowAgentError(HINSTANCE agentInstance, UINT textId)
{
    MessageBoxW(GetFocus(), LoadAgentText(agentInstance, textId).c_str(),
                LoadAgentText(agentInstance, IDS_ERROR_CAPTION).c_str(), MB_ICONERROR);
}
