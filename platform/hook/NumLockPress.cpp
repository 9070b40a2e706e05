#include "NumLockPress.h"

bool NumLockPress::IsPress(WPARAM message, DWORD virtualKey, DWORD flags)
{
    if (virtualKey != VK_NUMLOCK || (flags & LLKHF_INJECTED) != 0)
        return false;
    if (message == WM_KEYUP || message == WM_SYSKEYUP) {
        held_ = false;
        return false;
    }
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return false;
    const bool press = !held_;
    held_ = true;
    return press;
}
