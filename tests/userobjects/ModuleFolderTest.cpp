// The folder beside the executable, whatever form the module path has.
#include "ModuleFolder.h"

#include "AnsiText.h"
#include "Errors.h"

#include <gtest/gtest.h>

namespace {

// A module path paired with the path FileBesideModule should give for it.
struct PathCase {
    const char* module;
    const char* beside;   // null: Error 132
};

class FileBesideModuleCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(FileBesideModuleCases, TakesTheModulesFolder) {
    const PathCase& c = GetParam();
    if (c.beside != nullptr) {
        // The module's file name is replaced by the given one inside the same folder. On Windows,
        // the joined part uses a backslash even when the folder was written with slashes.
        EXPECT_EQ(std::filesystem::path(c.beside), FileBesideModule(c.module, "Constants.xml"));
        return;
    }
    try {
        FileBesideModule(c.module, "Constants.xml");
        FAIL() << "no error";
    } catch (const Error& failure) {
        // A bare file name has no folder to use. The error text is the fixed message, a CRLF, then
        // the module path as given.
        EXPECT_EQ(std::string("Cannot create settings file path.\r\n") + c.module, static_cast<const char*>(failure));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FileBesideModuleCases, ::testing::Values(
#if defined(_WIN32)
    PathCase{"C:\\Program Files\\ZEL\\ZELCalcC.exe", "C:\\Program Files\\ZEL\\Constants.xml"},
    PathCase{"\\\\server\\share\\ZELCalc.exe", "\\\\server\\share\\Constants.xml"},
    PathCase{"\\\\?\\C:\\long\\ZELCalc.exe", "\\\\?\\C:\\long\\Constants.xml"},
    PathCase{"Z:/tmp/x/ZELCalcC.exe", "Z:/tmp/x\\Constants.xml"},
#endif
    PathCase{"/usr/local/bin/ZELCalcC", "/usr/local/bin/Constants.xml"},
    PathCase{"ZELCalcC", nullptr}));

TEST(ModulePath, IsThisProgramsFile) {
    std::filesystem::path module = GetModulePath();
    EXPECT_TRUE(std::filesystem::exists(module));
    // GetModuleFolderPath joins the name to the folder of the running program's own file.
    EXPECT_EQ(module.parent_path() / "Functions.xml", GetModuleFolderPath("Functions.xml"));
}

}  // namespace
