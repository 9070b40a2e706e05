#include "ScriptHost.h"

HRESULT ActiveScriptHost::GetScriptVariable(const wchar_t*, VARIANT*) { return E_NOTIMPL; }

HRESULT ActiveScriptHost::SetScriptVariable(const wchar_t*, const VARIANT&) { return E_NOTIMPL; }

ActiveScriptHost* GetCurrentScriptHost() { return nullptr; }
