// Helpers of the user-object file tests: a private temp folder, files as
// UTF-16LE bytes, and a one-line text of a tree to compare against.
#pragma once

#include "AnsiText.h"
#include "Folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A tree as text: a folder is "{descr: children}", an object
// "name=value#descr"; a leading "!" marks a hidden node.
std::string TreeText(const CoreStashery::Folder* root);

std::string ToUtf16Bytes(const std::u16string& text);
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path File(const char* name) const { return m_folder / name; }
    std::string PathText(const char* name) const { return PathToAnsi(File(name)); }

    std::filesystem::path m_folder;
};
