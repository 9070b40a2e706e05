/*
 * Reads a file's version resource into an owned buffer and formats its fixed file version as a
 * dotted string; Load must succeed before GetFileVersion returns anything.
 */
#include "SmallControls.h"

#include <cstdio>

BOOL CFileVersion::Load(const char* file) {
    Reset();
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(file, &handle);
    // A size of zero means the file has no version resource or could not be read.
    if (size == 0) return FALSE;
    m_pData = new BYTE[size];
    void* translation = nullptr;
    UINT length = 0;
    if (::GetFileVersionInfoA(file, 0, size, m_pData) &&
        ::VerQueryValueA(m_pData, "\\VarFileInfo\\Translation", &translation, &length) && length >= 4) {
        const WORD* words = static_cast<const WORD*>(translation);
        // The first language and code page pair is packed with the language high, e.g. 0x0409 and
        // 0x04B0 give 0x040904B0.
        m_translation = (static_cast<DWORD>(words[0]) << 16) | words[1];
        return TRUE;
    }
    Reset();
    return FALSE;
}

CString CFileVersion::GetFileVersion() const {
    if (m_pData == nullptr) return CString();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(m_pData, "\\", reinterpret_cast<void**>(&info), &length) || info == nullptr) return CString();
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                  HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
    return CString(text);
}

void CFileVersion::Reset() {
    delete[] m_pData;
    m_pData = nullptr;
    m_translation = 0;
}
