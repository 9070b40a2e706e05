// A settings object handed to the core, and a private folder for its files.
#pragma once

#include "CoreHosts.h"
#include "Persistent.h"
#include "TapeHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The file's path in the test folder.
    std::filesystem::path File(const char* name) const { return m_folder / name; }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
    static std::string ReadBytes(const std::filesystem::path& path);
    // UTF-16LE bytes of an ASCII or UTF-8 text.
    static std::string Utf16Bytes(const std::string& text);
    // Settings loaded from a document text given in UTF-8.
    void LoadText(Persistent& settings, const std::string& xml);
    // The Base64 text of raw image bytes.
    std::string Base64(const std::string& bytes);

    Persistent m_settings;
    TapeHistory m_tape;
    AppEnvironmentAP m_app;

private:
    std::filesystem::path m_folder;
};
