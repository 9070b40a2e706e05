/*
 * Sets up each test with a settings object bound to the core and a tape, plus a fresh temporary
 * folder, and removes that folder afterwards. The helpers write and read raw file bytes and turn
 * text into UTF-16LE bytes. LoadText uses them to write a document as Settings.xml in the test
 * folder before calling Load. On Windows, SetUp initializes COM for the test's thread and TearDown
 * releases it.
 */
#include "SettingsFixture.h"

#include "AnsiText.h"
#include "atlcomcli.h"

#include <fstream>
#include <iterator>
#include <random>

#if defined(_WIN32)
#include <objbase.h>
#endif

void SettingsTest::SetUp() {
#if defined(_WIN32)
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    m_settings.InitCore(&m_app);
    m_settings.m_pTape = &m_tape;
    std::random_device seed;
    // A random suffix keeps this test's folder apart from any other folder in the temporary
    // directory.
    m_folder = std::filesystem::temp_directory_path() / ("zel-settings-" + std::to_string(seed()));
    std::filesystem::create_directories(m_folder);
}

void SettingsTest::TearDown() {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
#if defined(_WIN32)
    CoUninitialize();
#endif
}

void SettingsTest::WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string SettingsTest::ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SettingsTest::Utf16Bytes(const std::string& text) {
    std::u16string wide = AnsiToWide(text);
    std::string bytes;
    for (char16_t c : wide) {
        // Low byte first gives little-endian order: 'A' (0x41) becomes the bytes 0x41, 0x00. No
        // byte-order mark is written.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

void SettingsTest::LoadText(Persistent& settings, const std::string& xml) {
    WriteBytes(File("Settings.xml"), Utf16Bytes(xml));
    settings.Load(File("Settings.xml"));
}

std::string SettingsTest::Base64(const std::string& bytes) {
    CComBSTR text;
    m_settings.EncodeBlob(text, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return NarrowAscii(text);
}
