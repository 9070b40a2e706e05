// Two copies of the program saving one settings file: neither loses what the
// other saved. The merge rules on their own, then two settings objects (two
// copies) writing the same file in turn.
#include "SettingsFixture.h"
#include "SettingsMerge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(SettingsMerge, RegistersThisCopyChangedAreOursTheOthersTheFiles) {
    const struct {
        const char* ours;
        const char* synced;
        const char* theirs;
        const char* merged;
    } cases[] = {
        {"a0,b0,c9,", "a0,b0,c0,", "a0,b7,c0,", "a0,b7,c9,"},   // each copy changed its own
        {"a1,b0,", "a0,b0,", "a2,b0,", "a1,b0,"},              // both changed a: this copy's stays
        {"a0,b0,", "a0,b0,", "a0,b5", "a0,b5,"},               // a file without the last ","
        {"a0,b0,c0,", "a0,b0,c0,", "a3,", "a3,b0,c0,"},        // a file with fewer registers
        {"a0,b0,", "", "a4,b4,", "a0,b0,"},                    // never read: all this copy's
        {"a0,b0,", "a0,b0,", "a0,,", "a0,b0,"},                // an empty piece is no register
        {"a0,b0,", "a0,b0,", "", "a0,b0,"},                    // a file without registers
        // Value and format apart: a format chosen here keeps the value saved there.
        {"b0=16,", "b0=1,", "b7=1,", "b7=16,"},
        {"b5=1,", "b0=1,", "b0=16,", "b5=16,"},               // value here, format there
        {"b5=16,", "b0=1,", "b7=8,", "b5=16,"},               // both changed both: this copy's
        {"b0=1,", "b0=1,", "b7=8,", "b7=8,"},                 // unchanged here: all the file's
        {"b0=16,", "b0=1,", "b7,", "b7=16,"},                 // a file's piece without a format
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeRegisterTexts(c.ours, c.synced, c.theirs), c.merged) << c.ours << " | " << c.theirs;
}

TEST(SettingsMerge, TapeKeepsTheOtherCopysLinesAfterThisCopysNewOnes) {
    const struct {
        Lines ourNew, theirs, synced;
        bool cleared;
        std::size_t max;
        Lines merged;
    } cases[] = {
        // One copy alone: its new lines on top of what it wrote before.
        {{"n2", "n1"}, {"o2", "o1"}, {"o2", "o1"}, false, 20, {"n2", "n1", "o2", "o1"}},
        // The other copy's lines since stay below this copy's new ones.
        {{"b=9"}, {"a=7", "old"}, {"old"}, false, 20, {"b=9", "a=7", "old"}},
        // Cut to the newest max lines.
        {{"n2", "n1"}, {"o2", "o1"}, {}, false, 3, {"n2", "n1", "o2"}},
        {{"n3", "n2", "n1"}, {"o1"}, {}, false, 2, {"n3", "n2"}},
        // Cleared here: only the other copy's lines since then stay, repeated texts counted.
        {{"n1"}, {"x", "o2", "x", "o1"}, {"x", "o2", "o1"}, true, 20, {"n1", "x"}},
        {{}, {"o2", "o1"}, {"o2", "o1"}, true, 20, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeTapeLines(c.ourNew, c.theirs, c.synced, c.cleared, c.max), c.merged);
}

// A second copy of the program: its own settings and tape over the same file.
struct Copy {
    explicit Copy(const std::filesystem::path& path) : file(path) {
        settings.m_pTape = &tape;
        settings.Load(file);
    }
    // An evaluation that set a register and logged it.
    void Assign(int index, int value, const char* line) {
        settings.m_memory[index] = APCore::Value(value);
        tape.Add(line, 5000);
    }
    TapeHistory tape;
    Persistent settings;
    std::filesystem::path file;
};

std::string RegisterText(const Persistent& settings, int index) {
    const MemoryCell& cell = settings.m_memory[index];
    return cell.GetType() == APCore::Value::kInteger ? std::to_string(cell.GetInt()) : "?";
}

TEST_F(SettingsTest, TwoCopiesKeepEachOthersRegistersAndTapeLines) {
    const int kB = 1, kC = 2, kD = 3;
    Copy start(File("Settings.xml"));
    start.Assign(kD, 4, "d=4 = 4");
    start.settings.Save(start.file);

    Copy a(File("Settings.xml")), b(File("Settings.xml"));
    a.Assign(kB, 7, "b=7 = 7");
    b.Assign(kC, 9, "c=9 = 9");
    b.settings.m_angleUnit = 2;
    a.settings.Save(a.file);
    b.settings.Save(b.file);
    // Saved again (as after each evaluation): nothing doubles, nothing goes.
    a.Assign(kD, 5, "d=5 = 5");
    a.settings.Save(a.file);
    b.settings.Save(b.file);

    Copy after(File("Settings.xml"));
    EXPECT_EQ(RegisterText(after.settings, kB), "7");
    EXPECT_EQ(RegisterText(after.settings, kC), "9");
    EXPECT_EQ(RegisterText(after.settings, kD), "5") << "a's change since b last saved";
    EXPECT_EQ(after.settings.m_angleUnit, 2) << "options: the last copy saving";
    std::vector<std::string> lines;
    for (const CStringA& line : after.tape.m_entries) lines.emplace_back(line.GetString());
    EXPECT_EQ(lines, (Lines{"d=5 = 5", "c=9 = 9", "b=7 = 7", "d=4 = 4"}));
}

TEST_F(SettingsTest, AFormatChosenInOneCopyKeepsTheValueTheOtherSaved) {
    const int kB = 1, kC = 2, kOtherFormat = kReprDecimal + 1;
    Copy a(File("Settings.xml")), b(File("Settings.xml"));
    a.Assign(kB, 7, "b=7 = 7");
    a.settings.Save(a.file);
    b.Assign(kC, 9, "c=9 = 9");
    b.settings.m_memory[kB].m_code = kOtherFormat;   // b's own value (0) untouched
    b.settings.Save(b.file);
    b.settings.Save(b.file);   // and again, as after each change

    Copy after(File("Settings.xml"));
    EXPECT_EQ(RegisterText(after.settings, kB), "7");
    EXPECT_EQ(after.settings.m_memory[kB].m_code, kOtherFormat);
    EXPECT_EQ(RegisterText(after.settings, kC), "9");
}

TEST_F(SettingsTest, OneCopysClearedTapeAndChangedRegisterWin) {
    Copy a(File("Settings.xml"));
    a.Assign(0, 1, "a=1 = 1");
    a.Assign(0, 2, "a=2 = 2");
    a.settings.Save(a.file);
    Copy b(File("Settings.xml"));
    b.Assign(0, 3, "a=3 = 3");
    b.settings.Save(b.file);

    // a changes the same register later and clears its tape: its own lines
    // go, the line b saved meanwhile stays.
    a.tape.Clear();
    a.Assign(0, 8, "a=8 = 8");
    a.settings.Save(a.file);
    Copy after(File("Settings.xml"));
    EXPECT_EQ(RegisterText(after.settings, 0), "8");
    std::vector<std::string> lines;
    for (const CStringA& line : after.tape.m_entries) lines.emplace_back(line.GetString());
    EXPECT_EQ(lines, (Lines{"a=8 = 8", "a=3 = 3"}));
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideNotMerged) {
    WriteBytes(File("Settings.xml"), Utf16Bytes("not xml"));
    Persistent settings;
    TapeHistory tape;
    settings.m_pTape = &tape;
    EXPECT_THROW(settings.Load(File("Settings.xml")), Error);
    tape.Add("1+1 = 2", 5000);
    settings.Save(File("Settings.xml"));
    EXPECT_EQ(ReadBytes(Persistent::BackupPath(File("Settings.xml"))), Utf16Bytes("not xml"));
    EXPECT_NE(ReadBytes(File("Settings.xml")).find(Utf16Bytes("<Line>1+1 = 2</Line>")), std::string::npos);
}

}  // namespace
