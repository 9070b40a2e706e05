// The exception of a failed COM call, carrying its HRESULT (the role of the
// compiler's _com_error, which mingw-w64 cannot link).
#pragma once

#if defined(_WIN32)
#include <windows.h>

class ComError {
public:
    explicit ComError(HRESULT hr) noexcept : m_hr(hr) {}
    virtual ~ComError() = default;
    HRESULT Error() const noexcept { return m_hr; }

private:
    HRESULT m_hr;
};
#endif
