/*
 * RegistryKey holds one handle and a map of RegistryValue objects. Each value refers back to the
 * key and uses its current handle.
 */
#include "RegistryKey.h"

bool RegistryKey::Open(HKEY root, const std::wstring& subkey)
{
    // Closing first clears the cached values, so references that operator[] returned earlier are
    // no longer valid after a reopen.
    Close();
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    handle_ = key;
    return true;
}

void RegistryKey::Close()
{
    values_.clear();
    if (handle_) {
        RegCloseKey(handle_);
        handle_ = nullptr;
    }
}

RegistryValue& RegistryKey::operator[](const std::wstring& name)
{
    // Map nodes do not move on insertion, so a returned reference survives later lookups of other
    // names.
    auto found = values_.find(name);
    if (found == values_.end())
        found = values_.emplace(std::piecewise_construct, std::forward_as_tuple(name),
                                std::forward_as_tuple(*this, name)).first;
    return found->second;
}

bool RegistryValue::Exists() const
{
    return key_.IsOpen() &&
           RegQueryValueExW(key_.Handle(), name_.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryValue::GetDword(DWORD& value) const
{
    if (!key_.IsOpen())
        return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    // The size must be exactly 4 bytes. A 4-byte value of another type still fails at the type
    // checks below.
    if (RegQueryValueExW(key_.Handle(), name_.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        size != sizeof data)
        return false;
    if (type == REG_DWORD) {
        value = data;
        return true;
    }
    if (type == REG_DWORD_BIG_ENDIAN) {
        // This reverses the byte order, so 0x12345678 becomes 0x78563412.
        value = (data >> 24) | ((data >> 8) & 0xFF00u) | ((data << 8) & 0xFF0000u) | (data << 24);
        return true;
    }
    return false;
}

bool RegistryValue::SetDword(DWORD value)
{
    return key_.IsOpen() &&
           RegSetValueExW(key_.Handle(), name_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool RegistryValue::SetString(const std::wstring& text)
{
    // The size includes the terminator. "ab" gives (2 + 1) * 2 = 6 bytes.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return key_.IsOpen() &&
           RegSetValueExW(key_.Handle(), name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes) == ERROR_SUCCESS;
}

bool RegistryValue::Delete()
{
    // A missing value makes RegDeleteValueW fail, which is why SetRunAtLogon checks Exists first.
    return key_.IsOpen() && RegDeleteValueW(key_.Handle(), name_.c_str()) == ERROR_SUCCESS;
}
