#include "NumLockPress.h"

namespace {

bool IsDown(WPARAM message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
bool IsUp(WPARAM message) { return message == WM_KEYUP || message == WM_SYSKEYUP; }

}  // namespace

NumLockPress::Verdict NumLockPress::OnKey(WPARAM message, DWORD virtualKey, DWORD flags, DWORD time)
{
    if ((flags & LLKHF_INJECTED) != 0 || (!IsDown(message) && !IsUp(message)))
        return Verdict::kNothing;
    if (virtualKey != VK_NUMLOCK) {
        if (!waiting_)
            return Verdict::kNothing;
        waiting_ = false;
        // The lock state brought in line for this key: not the user's press.
        return time == pressTime_ ? Verdict::kNothing : Verdict::kStart;
    }
    if (IsUp(message)) {
        held_ = false;
        return Verdict::kNothing;
    }
    if (held_)
        return Verdict::kNothing;
    held_ = true;
    if (waiting_)  // a second press within the wait: the same request
        return Verdict::kNothing;
    waiting_ = true;
    pressTime_ = time;
    return Verdict::kWait;
}

bool NumLockPress::OnWaitOver()
{
    const bool stands = waiting_;
    waiting_ = false;
    return stands;
}
