/*
 * Keeps the NumLock option in the settings key and the logon entry in the Run key, both under
 * HKEY_CURRENT_USER.
 */
#include "AgentOptions.h"

#include "ProgramStart.h"

AgentOptions::AgentOptions(AgentRegistryPaths paths) : paths_(std::move(paths))
{
    // If Open fails the key stays closed, every value call returns false, and numLockLaunch_ keeps
    // its default of true.
    settings_.Open(HKEY_CURRENT_USER, paths_.settingsKey);
    RegistryValue& value = settings_[kNumLockValue];
    DWORD stored = 0;
    if (!value.Exists())
        value.SetDword(1);
    else if (value.GetDword(stored))
        numLockLaunch_ = stored != 0;
}

bool AgentOptions::SetNumLockLaunch(bool on)
{
    // The member changes before the write, so it holds the new state even when the registry
    // refuses.
    numLockLaunch_ = on;
    return settings_[kNumLockValue].SetDword(on ? 1 : 0);
}

bool AgentOptions::RunsAtLogon() const
{
    RegistryKey run;
    return run.Open(HKEY_CURRENT_USER, paths_.runKey) && run[kRunValue].Exists();
}

bool AgentOptions::SetRunAtLogon(bool on, const std::wstring& agentPath)
{
    RegistryKey run;
    if (!run.Open(HKEY_CURRENT_USER, paths_.runKey))
        return false;
    RegistryValue& entry = run[kRunValue];
    if (on)
        return entry.SetString(QuotedCommandLine(agentPath));
    // A value that is already absent counts as removed.
    return !entry.Exists() || entry.Delete();
}

bool RemoveAgentRegistryEntries(const AgentRegistryPaths& paths)
{
    bool removed = true;
    HKEY run = nullptr;
    // If the Run key cannot be opened, removed stays true.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, paths.runKey.c_str(), 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        const LONG result = RegDeleteValueW(run, kRunValue);
        removed = result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
        RegCloseKey(run);
    }
    const LONG result = RegDeleteKeyW(HKEY_CURRENT_USER, paths.settingsKey.c_str());
    return removed && (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND);
}
