// The registers' text, damaged register images, the host interfaces and the
// copies between the two cores.
#include "SettingsFixture.h"

#include <string>
#include <vector>

namespace {

// Counts the register changes the settings report.
class Sink : public RegisterChangeSink {
public:
    // Appends every reported index, duplicates included, so a test can compare the whole sequence
    // of calls.
    void RegisterChanged(int index) override { m_indexes.push_back(index); }
    std::vector<int> m_indexes;
};

std::string Repeat(const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

// Compares values by their saved image, so equal here means the same stored bytes, not the same
// number after rounding.
std::string Image(const APCore::Value& v) {
    std::vector<unsigned char> bytes = v.SaveToImage();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Each of the 11 cells is written as image, '=', display code and a comma; 32779 is the code an
// untouched cell carries. Setting cell 1 to 5 changes only its image, and setting cell 2's code
// changes only its number.
TEST_F(SettingsTest, RegisterTextHoldsImageEqualsCodeComma) {
    EXPECT_EQ(m_settings.m_memory.Save(), Repeat("AAAAAAAAAAAA=32779,", 11));
    m_settings.m_memory[1] = APCore::Value(5);
    m_settings.m_memory[2].m_code = 32780;
    EXPECT_EQ(m_settings.m_memory.Save(),
              "AAAAAAAAAAAA=32779,AAUAAAAAAAAA=32779,AAAAAAAAAAAA=32780," + Repeat("AAAAAAAAAAAA=32779,", 8));
}

// The one-third value and the vector of integer, complex and one-third check that Load restores
// each kind's image exactly, along with the code beside it. Load returns 0 when no piece is
// damaged.
TEST_F(SettingsTest, RegisterImagesRoundTripEveryKind) {
    APCore::Value third = APCore::Value(1.0) / APCore::Value(3.0);
    APCore::Value vector;
    vector.SetType(APCore::Value::kVector);
    vector.GetVector().assign({APCore::Value(-7), APCore::Value(2.5, -1.0, false), third});
    const APCore::Value values[] = {APCore::Value(-1234567890123LL), third, APCore::Value(0.0, 2.0, false), vector};
    for (int i = 0; i < 4; ++i) {
        m_settings.m_memory[i] = values[i];
        m_settings.m_memory[i].m_code = 32780 + i;
    }
    Persistent loaded;
    EXPECT_EQ(loaded.m_memory.Load(m_settings.m_memory.Save()), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Image(loaded.m_memory[i]), Image(values[i])) << i;   // the stored image byte for byte
        EXPECT_EQ(loaded.m_memory[i].m_code, 32780 + i);
    }
}

// Pieces fill cells in order from cell 0, and cells past the last piece keep their 9 and code.
// Pieces beyond the 11th are dropped, and empty text changes nothing.
TEST_F(SettingsTest, RegisterTextPiecesFillCellsFromTheFirst) {
    struct Case {
        const char* what;
        std::string text;
        int changedCells;   // cells 0 .. changedCells-1 hold 5 with code 1
    } cases[] = {
        {"three pieces", Repeat("AAUAAAAAAAAA=1,", 3), 3},
        {"thirteen pieces: the surplus is ignored", Repeat("AAUAAAAAAAAA=1,", 13), 11},
        {"a missing last comma is accepted", "AAUAAAAAAAAA=1,AAUAAAAAAAAA=1", 2},
        {"empty text", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Memory memory;
        // Filling with 9 tells a cell the text did not reach apart from one that was read as 0.
        for (int i = 0; i < Memory::kCellCount; ++i) memory[i] = APCore::Value(9);
        memory.Load(c.text);
        for (int i = 0; i < Memory::kCellCount; ++i) {
            EXPECT_EQ(memory[i].GetInt(), i < c.changedCells ? 5 : 9) << i;
            EXPECT_EQ(memory[i].m_code, i < c.changedCells ? 1 : kReprDecimal) << i;
        }
    }
}

// Each image is damaged in one way, and the text has one bad piece. Load is expected to return 1,
// reset cell 0 to an integer 0 with kReprDecimal (dropping its 32790 code too), and still read
// cell 1.
TEST_F(SettingsTest, DamagedRegisterPiecesLeaveTheirCellAtZero) {
    // A 9-byte value image that the cases below cut short, change the first byte of, prefix or
    // extend.
    const std::string intFive = std::string("\x00\x05\x00\x00\x00\x00\x00\x00\x00", 9);
    const std::string cases[] = {
        Base64(std::string("\x07", 1) + intFive.substr(1)),                  // kind byte beyond 3
        Base64(std::string("\x03\xFF\xFF\xFF\x7F", 5)),                      // vector count beyond the image
        Base64(std::string("\x03\x02\x00\x00\x00", 5) + intFive),            // one item of two
        Base64(intFive.substr(0, 5)),                                        // integer cut short
        Base64(std::string("\x01\xE5\x9A\xCC\x6B\x01\x00\x00\x00\xFF\xFF\xFF\x7F", 13)),   // record larger than the image
        Base64(intFive + std::string(1, '\0')),                                            // bytes after the value
        std::string("!!!!"),                                                 // no Base64 at all
    };
    for (const std::string& image : cases) {
        Memory memory;
        // Cell 0 starts at 9 with code 32780, so the reset to zero and kReprDecimal can be seen.
        memory[0] = APCore::Value(9);
        memory[0].m_code = 32780;
        memory[1] = APCore::Value(9);
        EXPECT_EQ(memory.Load(image + "=32790,AAUAAAAAAAAA=32779,"), 1) << image;
        EXPECT_EQ(memory[0].GetType(), 0u);
        EXPECT_EQ(memory[0].GetInt(), 0) << image;
        EXPECT_EQ(memory[0].m_code, kReprDecimal);
        EXPECT_EQ(memory[1].GetInt(), 5) << "the next piece is still read";
    }
}

// A piece without '=' is skipped and cell 0 keeps its 9, yet that piece still uses up cell 0. A
// code that is not a number still lets the image load, with cell 1 keeping kReprDecimal.
TEST_F(SettingsTest, PieceWithoutEqualsSignLeavesItsCellAlone) {
    Memory memory;
    memory[0] = APCore::Value(9);
    memory.Load("AAUAAAAAAAAA,AAUAAAAAAAAA=notanumber,");
    EXPECT_EQ(memory[0].GetInt(), 9);
    EXPECT_EQ(memory[1].GetInt(), 5);
    EXPECT_EQ(memory[1].m_code, kReprDecimal);
}

// Building an ExpressionItem evaluates it. a+1 marks cell 0 only as read. After ClearTouched, b=5
// writes 5 into cell 1 without marking it and reports index 1 to the sink once.
TEST_F(SettingsTest, EvaluationMarksReadRegistersAndReportsAssignments) {
    Sink sink;
    m_settings.m_pRegisterSink = &sink;
    APCore::ExpressionItem sum("a+1");
    EXPECT_TRUE(m_settings.m_touched[0]);
    EXPECT_FALSE(m_settings.m_touched[1]);
    m_settings.ClearTouched();
    APCore::ExpressionItem assignment("b=5");
    EXPECT_EQ(m_settings.m_memory[1].GetInt(), 5);
    EXPECT_FALSE(m_settings.m_touched[1]);
    EXPECT_EQ(sink.m_indexes, std::vector<int>{1});
}

TEST_F(SettingsTest, RegistersCopiedBackOnlyWhereTheDoubleCoreChangedThem) {
    Sink sink;
    m_settings.m_pRegisterSink = &sink;
    DblCoreEnvironment dbl(m_settings);
    AppEnvironmentDbl dblApp;
    dbl.InitCore(&dblApp);

    const APCore::Value third = APCore::Value(1.0) / APCore::Value(3.0);
    m_settings.m_memory[0] = third;
    m_settings.m_memory[1].m_code = 32780;
    m_settings.m_memory[2] = APCore::Value(3.0, 4.0, false);
    // In the double core the one-third becomes a double (within 1e-16) and the complex value keeps
    // kind 2.
    CopyMemoryToDblCore(m_settings, dbl);
    EXPECT_NEAR(dbl.GetRegister(0)->GetDouble(), 1.0 / 3.0, 1e-16);
    EXPECT_EQ(dbl.GetRegister(2)->GetType(), 2u);

    // b starts at 0, so the program leaves 5 in register 1 of the double core.
    DblCore::ExpressionItem program("b=b+5");
    // Cell 0 keeps its full-precision image rather than the double, cell 1 takes 5 but keeps its
    // code 32780, and cell 2 stays complex.
    CopyMemoryFromDblCore(m_settings, dbl);
    EXPECT_EQ(Image(m_settings.m_memory[0]), Image(third)) << "untouched: every digit kept";
    EXPECT_EQ(m_settings.m_memory[1].GetInt(), 5);
    EXPECT_EQ(m_settings.m_memory[1].m_code, 32780) << "codes are kept";
    EXPECT_EQ(m_settings.m_memory[2].GetType(), 2u);

    // PostChangedCells is expected to report all 11 cell indexes in order, not only cell 1.
    PostChangedCells(m_settings, dbl);
    EXPECT_EQ(sink.m_indexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A program's store of the value a register had is the user's change all
// the same (the save's merge takes it over another copy's): its assignment
// and its Calculator object's store are told; a program that stored
// nothing tells nothing.
TEST_F(SettingsTest, AProgramsStoreOfTheValueARegisterHadIsTheUsersChange) {
    // The variable is static so the lambda can use it without a capture. It is set to 0 here
    // because a static keeps its value if the test runs again in the same process.
    static int scheduled;
    scheduled = 0;
    m_settings.m_pScheduleSave = [] { ++scheduled; };
    DblCoreEnvironment dbl(m_settings);
    AppEnvironmentDbl dblApp;
    dbl.InitCore(&dblApp);
    CopyMemoryToDblCore(m_settings, dbl);
    // c=0 stores the value c already had, and Assign(3, zero) stores zero in d. Each counts as a
    // change, so two saves are scheduled.
    DblCore::ExpressionItem program("c=0");
    DblCore::Value zero;
    zero.Set(0);
    dbl.Assign(3, zero);
    CopyMemoryFromDblCore(m_settings, dbl);
    EXPECT_EQ(scheduled, 2) << "c and d";
    CopyMemoryToDblCore(m_settings, dbl);
    // This program only reads, so the count stays at 2.
    DblCore::ExpressionItem reads("c+d");
    CopyMemoryFromDblCore(m_settings, dbl);
    EXPECT_EQ(scheduled, 2);
    // Cleared so the settings no longer hold this test's lambda.
    m_settings.m_pScheduleSave = nullptr;
}

// The three items cross with their kinds (integer, double, complex), and copying back gives the
// same image as the original vector.
TEST_F(SettingsTest, CoreCopiesConvertEveryKind) {
    APCore::Value vector;
    vector.SetType(APCore::Value::kVector);
    vector.GetVector().assign({APCore::Value(1), APCore::Value(0.5), APCore::Value(1.0, -2.0, false)});
    DblCore::Value dbl;
    CopyValueToDblCore(vector, dbl);
    ASSERT_EQ(dbl.GetType(), 3u);
    ASSERT_EQ(dbl.GetVectorSize(), 3);
    EXPECT_EQ(dbl.GetVectorItem(0).GetInt(), 1);
    EXPECT_EQ(dbl.GetVectorItem(1).GetDouble(), 0.5);
    EXPECT_EQ(dbl.GetVectorItem(2).GetComplex(), std::complex<double>(1.0, -2.0));

    APCore::Value back;
    CopyValueToAPCore(dbl, back);
    EXPECT_EQ(Image(back), Image(vector));
}

// Settings 0, 1 and 2 pass through; 5 and -1 lie outside that range and read as 0.
TEST_F(SettingsTest, DoubleCoreAngleUnitFollowsTheSetting) {
    DblCoreEnvironment dbl(m_settings);
    const int settings[] = {0, 1, 2, 5, -1};
    const int expected[] = {0, 1, 2, 0, 0};
    for (int i = 0; i < 5; ++i) {
        m_settings.m_angleUnit = settings[i];
        EXPECT_EQ(dbl.GetAngleUnit(), expected[i]);
    }
}
