// An open registry key with a cache of its named values.
#pragma once

#include <windows.h>

#include <map>
#include <string>

class RegistryKey;

// One named value of a key; every operation reports success.
class RegistryValue {
public:
    RegistryValue(RegistryKey& key, std::wstring name) : key_(key), name_(std::move(name)) {}

    bool Exists() const;
    // REG_DWORD, or REG_DWORD_BIG_ENDIAN turned round; any other type or size fails.
    bool GetDword(DWORD& value) const;
    bool SetDword(DWORD value);
    bool SetString(const std::wstring& text);
    bool Delete();

private:
    RegistryKey& key_;
    std::wstring name_;
};

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens the key, creating it when missing; a failure leaves the key closed.
    bool Open(HKEY root, const std::wstring& subkey);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    HKEY Handle() const { return handle_; }

    // The value of that name, made on first use.
    RegistryValue& operator[](const std::wstring& name);

private:
    HKEY handle_ = nullptr;
    std::map<std::wstring, RegistryValue> values_;
};
