// Tells a NumLock press from the rest of the keyboard's traffic.
#pragma once

#include <windows.h>

class NumLockPress {
public:
    // One low-level keyboard event (its message, key and KBDLLHOOKSTRUCT
    // flags); true only for the first key-down of a NumLock press from the
    // keyboard: not the auto-repeat that follows while it is held, nor a key
    // a program synthesized (a calculator switching NumLock on at start-up
    // would otherwise start the next one).
    bool IsPress(WPARAM message, DWORD virtualKey, DWORD flags);
    void Reset() { held_ = false; }

private:
    bool held_ = false;
};
