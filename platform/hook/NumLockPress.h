// Tells a NumLock press from the rest of the keyboard's traffic.
#pragma once

#include <windows.h>

class NumLockPress {
public:
    // What to do after one event.
    enum class Verdict { kNothing, kWait, kStart };
    // How long a press waits before it stands: the system's own presses come
    // with the key they belong to well within it.
    static constexpr UINT kWaitMs = 150;

    // One low-level keyboard event (its message, key, KBDLLHOOKSTRUCT flags
    // and time). A first key-down of NumLock from the keyboard is kWait: it
    // stands unless another key's event follows with the very same time,
    // which is how the display driver (Wine's) brings the lock state back in
    // line with the display's before that key. Not counted: the auto-repeat
    // while the key is held and keys a program synthesized (a calculator
    // switching NumLock on at start-up would otherwise start the next one).
    // kStart: a waiting press stands, as another key came later.
    Verdict OnKey(WPARAM message, DWORD virtualKey, DWORD flags, DWORD time);
    // The wait is over: true when a press still waits, and it stands.
    bool OnWaitOver();
    void Reset() { held_ = waiting_ = false; }

private:
    bool held_ = false;
    bool waiting_ = false;
    DWORD pressTime_ = 0;
};
