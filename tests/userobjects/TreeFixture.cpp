/*
 * Shared helpers for the user-object tree tests. TreeText renders a tree as one comparable string,
 * and ToUtf16Bytes, ReadBytes and WriteBytes handle raw file bytes. TempFolderTest gives each test
 * its own new temporary folder and removes it afterwards. On Windows, a global test environment
 * initializes COM once around the whole test run.
 */
#include "TreeFixture.h"

#include "UserObjectNodes.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

#if defined(_WIN32)
#include <objbase.h>
#endif

namespace {

// Writes "{", a "!" when hidden, the description and ":", then each subfolder and then each
// object, each after a space. An object is written as an optional "!", then name=value, then
// "#description" when the description is not empty. A hidden Geometry folder holding k=5 gives
// "{!Geometry: k=5}".
void AppendTree(std::string& out, const CoreStashery::Folder* folder) {
    const UserObjectFolder* node = UserObjectFolder::From(folder);
    out += "{";
    if (node->IsHidden()) out += "!";
    out += node->GetDescription() + ":";
    for (int i = 0; i < folder->GetSubfoldersCount(); ++i) {
        out += " ";
        AppendTree(out, folder->GetSubfolder(i));
    }
    for (int i = 0; i < folder->GetStasheryCount(); ++i) {
        const UserObject* object = UserObject::From(folder->GetUserObject(i));
        out += " ";
        if (object->IsHidden()) out += "!";
        out += std::string(object->GetName()) + "=" + object->GetValue();
        if (!object->GetDescription().empty()) out += "#" + object->GetDescription();
    }
    out += "}";
}

#if defined(_WIN32)
// MSXML is a COM object: every test thread needs COM.
class ComEnvironment : public ::testing::Environment {
public:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};
const auto* const g_com = ::testing::AddGlobalTestEnvironment(new ComEnvironment);
#endif

}  // namespace

std::string TreeText(const CoreStashery::Folder* root) {
    std::string out;
    AppendTree(out, root);
    return out;
}

// Writes the low byte first, with no byte order mark, so u"<" becomes "<\0".
std::string ToUtf16Bytes(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempFolderTest::SetUp() {
    static std::atomic<int> counter{0};
    // The clock stamp, a random number and a per-process counter together keep folder names apart
    // across parallel processes and tests.
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::random_device random;   // test processes run side by side
    m_folder = std::filesystem::temp_directory_path() /
               ("zel-userobjects-" + std::to_string(stamp) + "-" + std::to_string(random()) + "-" +
                std::to_string(counter++));
    std::filesystem::create_directories(m_folder);
}

void TempFolderTest::TearDown() {
    // Errors are ignored, so a file that cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}
