#include "NumLockPress.h"

bool NumLockPress::IsPress(WPARAM message, DWORD virtualKey)
{
    if (virtualKey != VK_NUMLOCK)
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
