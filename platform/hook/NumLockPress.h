// Tells a NumLock press from the rest of the keyboard's traffic.
#pragma once

#include <windows.h>

class NumLockPress {
public:
    // One low-level keyboard event; true only for the first key-down of a
    // NumLock press (the auto-repeat that follows while it is held is not one).
    bool IsPress(WPARAM message, DWORD virtualKey);
    void Reset() { held_ = false; }

private:
    bool held_ = false;
};
