// Two copies of the program saving one settings file: neither loses what the
// other saved. The merge rules on their own, then two settings objects (two
// copies) writing the same file in turn.
#include "ReplaceFile.h"
#include "SettingsFixture.h"
#include "SettingsMerge.h"

#include <gtest/gtest.h>

#include <functional>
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

// What the user set here is this copy's change even where it equals what
// this copy knew of the file: the other copy's different value gives way.
TEST(SettingsMerge, ARegisterSetHereToItsOldValueOrFormatIsOurs) {
    const std::vector<bool> onlyB = {false, true}, none = {false, false};
    const struct {
        std::vector<bool> values, formats;
        const char* merged;
    } cases[] = {
        {onlyB, none, "a0=1,b0=8,"},    // b assigned 0 here; the other copy's format stays
        {none, onlyB, "a0=1,b4=1,"},    // b's format chosen here (the same one)
        {onlyB, onlyB, "a0=1,b0=1,"},
        {none, none, "a0=1,b4=8,"},     // nothing set here: all the file's
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeRegisterTexts("a0=1,b0=1,", "a0=1,b0=1,", "a0=1,b4=8,", RegisterChoices{c.values, c.formats}),
                  c.merged);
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

// Copy A d=4; copy B, still at 0, d=0; A saves, then B: B's assignment is
// the last the user made, so d is 0 (also for a store and a format chosen
// from the register's own button, which the windows pass the same way).
TEST_F(SettingsTest, AnAssignmentOfTheOldValueInTheOtherCopyStays) {
    const int kD = 3;
    Copy a(File("Settings.xml")), b(File("Settings.xml"));
    auto evaluate = [&](Copy& copy, const char* text) {
        copy.settings.InitCore(&m_app);   // the core's registers are this copy's
        APCore::ExpressionItem item(APCore::etList);
        APCore::Parse(item, text);
        item.Calculate();
    };
    evaluate(a, "d=4");
    a.settings.m_memory[kD].m_code = kReprDecimal + 1;
    a.settings.Save(a.file);
    evaluate(b, "d=0");
    b.settings.FormatChosen(&b.settings.m_memory[kD].m_code);   // Dec chosen again for d
    b.settings.Save(b.file);
    a.settings.Save(a.file);   // a leaves later, d unchanged there since its save

    Copy after(File("Settings.xml"));
    EXPECT_EQ(RegisterText(after.settings, kD), "0");
    EXPECT_EQ(after.settings.m_memory[kD].m_code, kReprDecimal);

    // Once saved, the mark is spent: a later save of b takes a's new value.
    evaluate(a, "d=6");
    a.settings.Save(a.file);
    b.settings.Save(b.file);
    Copy later(File("Settings.xml"));
    EXPECT_EQ(RegisterText(later.settings, kD), "6");
    m_settings.InitCore(&m_app);
}

// Every change of the user schedules the background save: an assignment,
// a format, and options changed since the file got them (not at all else).
TEST_F(SettingsTest, ChangesOfTheUserScheduleTheBackgroundSave) {
    static int scheduled;
    scheduled = 0;
    m_settings.m_pScheduleSave = [] { ++scheduled; };
    m_settings.Save(File("Settings.xml"));
    m_settings.NoteOptionChanges();
    EXPECT_EQ(scheduled, 0) << "nothing changed";
    const auto changes = {std::function<void(Persistent&)>([](Persistent& s) { s.m_reprCodes[kReprResult] = 32781; }),
                          std::function<void(Persistent&)>([](Persistent& s) { s.m_memory[5].m_code = 32781; }),
                          std::function<void(Persistent&)>([](Persistent& s) { s.m_windowMode = kWindowMinimal; }),
                          std::function<void(Persistent&)>([](Persistent& s) { s.m_topmost = true; }),
                          std::function<void(Persistent&)>([](Persistent& s) { s.m_maxX = "20"; }),
                          std::function<void(Persistent&)>([](Persistent& s) { s.m_fonts[kFontTape].lfHeight = -30; }),
                          std::function<void(Persistent&)>([](Persistent& s) { s.m_keepTape = false; })};
    for (const auto& change : changes) {
        change(m_settings);
        m_settings.NoteOptionChanges();
        EXPECT_EQ(scheduled, 1);
        m_settings.Save(File("Settings.xml"));
        m_settings.NoteOptionChanges();
        EXPECT_EQ(scheduled, 1) << "saved: nothing due";
        scheduled = 0;
    }
    m_settings.RegisterAssigned(2);
    m_settings.FormatChosen(&m_settings.m_reprCodes[kReprResult]);
    EXPECT_EQ(scheduled, 2);
    m_settings.m_pScheduleSave = nullptr;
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

TEST_F(SettingsTest, DamagedFileIsKeptAsideNotMergedAndTheBackupStaysGood) {
    WriteBytes(BackupPath(File("Settings.xml")), Utf16Bytes("<ZELCalcSettings/>"));
    WriteBytes(File("Settings.xml"), Utf16Bytes("not xml"));
    Persistent settings;
    TapeHistory tape;
    settings.m_pTape = &tape;
    EXPECT_THROW(settings.Load(File("Settings.xml")), Error);
    tape.Add("1+1 = 2", 5000);
    settings.Save(File("Settings.xml"));
    EXPECT_EQ(ReadBytes(DamagedCopyPath(File("Settings.xml"))), Utf16Bytes("not xml"));
    EXPECT_EQ(ReadBytes(BackupPath(File("Settings.xml"))), Utf16Bytes("<ZELCalcSettings/>"));
    EXPECT_NE(ReadBytes(File("Settings.xml")).find(Utf16Bytes("<Line>1+1 = 2</Line>")), std::string::npos);
}

// Two copies start on one damaged file; the first saves a good one. The
// second's save merges that file and keeps the damaged one as it was (not
// the good file that has replaced it).
TEST_F(SettingsTest, TwoCopiesOnOneDamagedFileKeepItOnceAndMergeWhatFollows) {
    const std::string damaged = Utf16Bytes("<ZELCalcSettings><Math");
    WriteBytes(File("Settings.xml"), damaged);
    Persistent first, second;
    TapeHistory firstTape, secondTape;
    first.m_pTape = &firstTape;
    second.m_pTape = &secondTape;
    EXPECT_THROW(first.Load(File("Settings.xml")), Error);
    EXPECT_THROW(second.Load(File("Settings.xml")), Error);
    firstTape.Add("a=8 = 8", 5000);
    first.Save(File("Settings.xml"));
    secondTape.Add("b=3 = 3", 5000);
    second.Save(File("Settings.xml"));

    EXPECT_EQ(ReadBytes(DamagedCopyPath(File("Settings.xml"))), damaged);
    EXPECT_FALSE(std::filesystem::exists(File("Settings.xml.2.damaged"))) << "one damaged file, one copy";
    Copy after(File("Settings.xml"));
    std::vector<std::string> lines;
    for (const CStringA& line : after.tape.m_entries) lines.emplace_back(line.GetString());
    EXPECT_EQ(lines, (Lines{"b=3 = 3", "a=8 = 8"})) << "the first copy's line stays";
}

}  // namespace
