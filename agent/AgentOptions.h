// The agent's two options in the current user's registry: the NumLock launch
// and the start at logon.
#pragma once

#include "RegistryKey.h"

#include <string>

inline constexpr wchar_t kNumLockValue[] = L"NumlockLaunch";
inline constexpr wchar_t kRunValue[] = L"ZELCalc";

// Keys under HKEY_CURRENT_USER (tests give their own).
struct AgentRegistryPaths {
    std::wstring settingsKey = L"SOFTWARE\\Tervane Software\\ZEL Calculator";
    std::wstring runKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
};

class AgentOptions {
public:
    // Reads the NumLock option; a missing value is written as on, an
    // unreadable one counts as on.
    explicit AgentOptions(AgentRegistryPaths paths = {});

    bool NumLockLaunch() const { return numLockLaunch_; }
    // Takes the new state and stores it; false when the registry refused.
    bool SetNumLockLaunch(bool on);

    bool RunsAtLogon() const;
    // Writes the quoted agent path as the logon entry, or removes it; false when the registry refused.
    bool SetRunAtLogon(bool on, const std::wstring& agentPath);

private:
    AgentRegistryPaths paths_;
    RegistryKey settings_;
    bool numLockLaunch_ = true;
};

// Removes the logon entry and the settings key; true when both are gone.
bool RemoveAgentRegistryEntries(const AgentRegistryPaths& paths = {});
