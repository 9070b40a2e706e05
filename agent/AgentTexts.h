// The agent's texts, from its string resources.
#pragma once

#include <windows.h>

#include <string>

std::wstring LoadAgentText(HINSTANCE agentInstance, UINT id);

// A message box with that text under the caption "Error", owned by the focus window.
void ShowAgentError(HINSTANCE agentInstance, UINT textId);
