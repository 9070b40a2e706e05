// The calculator windows' evaluation road without a window: a recording view
// stands in for the input box, the result and register views and the tape;
// its register view announces every change of its text, as the edit control
// does, whoever wrote it.
#include "EvaluationRoad.h"
#include "Representation.h"
#include "SettingsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Road = EvaluationRoad;
const int kDec = Representation::kDecimal, kHex = Representation::kHex, kBin = Representation::kBinary,
          kDms = Representation::kDegrees;

class RecordingView : public RoadView {
public:
    explicit RecordingView(Persistent& settings) : m_settings(settings) {}

    CStringA InputText() override { return input.c_str(); }
    void SetInputText(const CStringA& text) override {
        input = text.GetString();
        changed = true;   // the box's change notice
    }
    void SelectInput(int start, int end) override { inputSelection = {start, end}; }
    bool IsInputChanged() override { return changed; }
    void SetInputChanged(bool value) override { changed = value; }
    void ComputationStarted() override { ++computations; }
    bool ComputationEnded() override { return endAsked; }
    void DisplayResult(const APCore::Value& value) override {
        result = value;
        resultText = Representation::FormatForView(m_settings.m_reprCodes[kReprResult], value, true).GetString();
    }
    APCore::Value ShownResult() override { return result; }
    void ResultCodeChanged() override { ++codeChanges; }
    CStringA RegisterText() override { return registerText.c_str(); }
    void SetRegisterText(const CStringA& text) override { WriteRegister(text.GetString()); }
    void SelectRegisterText(int start, int end) override { registerSelection = {start, end}; }
    void ShowRegister(int index) override {
        const MemoryCell& cell = m_settings.m_memory[index];
        WriteRegister(Representation::FormatForView(cell.m_code, cell, true).GetString());
    }
    void AddTapeLine(const CStringA& line) override { tape.push_back(line.GetString()); }
    void Report(const Error& error) override { reports.push_back(static_cast<const char*>(error)); }
    bool AskDiscardRegisterEdit(int index, const Error& failure) override {
        asked.push_back(std::to_string(index) + ": " + static_cast<const char*>(failure));
        return discard;
    }

    // The user types into the box or the register view.
    void Type(const char* text) { SetInputText(text); }
    void TypeRegister(const char* text) { WriteRegister(text); }

    Road* road = nullptr;
    std::string input, registerText, resultText;
    bool changed = false;
    bool endAsked = false;
    bool discard = false;   // the answer to a failed register edit's question
    std::pair<int, int> inputSelection{-9, -9}, registerSelection{-9, -9};
    APCore::Value result;
    int codeChanges = 0, computations = 0;
    std::vector<std::string> tape, reports, asked;

private:
    void WriteRegister(const std::string& text) {
        registerText = text;
        road->RegisterTextChanged();
    }
    Persistent& m_settings;
};

// The core's cancel poll: runs what the window's pump would dispatch.
class Poll : public APCore::AppEnvironment {
public:
    bool IsCancelled(int) override {
        if (pump) pump();
        return road != nullptr && road->IsStopRequested();
    }
    std::function<void()> pump;
    Road* road = nullptr;
};

class RoadTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        m_settings.InitCore(&m_poll);
        m_view.road = &m_road;
        m_poll.road = &m_road;
    }
    // Types the text and presses "=".
    void Evaluate(const char* text) {
        m_view.Type(text);
        m_road.OnEvaluateCommand();
    }
    std::string Register(int index) {
        const MemoryCell& cell = m_settings.m_memory[index];
        return Representation::FormatValue(kDec, cell, false).GetString();
    }

    Poll m_poll;
    RecordingView m_view{m_settings};
    Road m_road{m_settings, m_view};
};

TEST_F(RoadTest, ResultIsShownLoggedAndTheBoxHandledByItsMode) {
    const struct {
        int mode, code;
        const char* typed;
        const char* shown;
        const char* box;   // after the evaluation
        int codeAfter;
    } cases[] = {
        {kInputClear, kDec, "1/3", "0.3333333333", "", kDec},
        {kInputClear, kDec, "2*(3+4", "14", "", kDec},   // completed, as the tape shows
        {kInputLeave, kDec, "6*7", "42", "6*7", kDec},
        {kInputPutResult, kDec, "1000*1000", "1 000 000", "1000000", kDec},
        {kInputPutResult, kHex, "4101", "10 05", "4101", kHex},   // back in decimal
        {kInputClear, kDec, "1/149597870700", "6.6845871223e-12", "", kDec},
        {kInputClear, kDec, "-2/10^13", "-2e-13", "", kDec},
        {kInputClear, kDec, "1+i/10^12", "1 + 1e-12i", "", kDec},   // each part in its own form, none hidden
        {kInputClear, kDec, "{1, 1/10^11}", "{1, 1e-11}", "", kDec},
        {kInputClear, kDec, "5/10^11", "5e-11", "", kDec},
        {kInputClear, kDec, "0.00000000123456", "1.23456e-9", "", kDec},   // below 1e-4 no digit is lost
        // A value the code cannot show switches the result view to decimal.
        {kInputClear, kHex, "0.5", "0.5", "", kDec},
        {kInputClear, kBin, "{1,2}", "{1, 2}", "", kDec},
        {kInputClear, kDms, "3+4i", "3 + 4i", "", kDec},
        {kInputClear, kDms, "{1,2}", "{1, 2}", "", kDec},
        {kInputClear, kDms, "2^60", "1 152 921 504 606 846 976", "", kDec},
        {kInputClear, kDms, "1.5", "1\xB0" "30'00\"", "", kDms},
    };
    for (const auto& c : cases) {
        m_settings.m_inputBoxMode = c.mode;
        m_settings.m_reprCodes[kReprResult] = c.code;
        m_view.codeChanges = 0;
        m_view.tape.clear();
        Evaluate(c.typed);
        EXPECT_EQ(m_view.resultText, c.shown) << c.typed;
        ASSERT_EQ(m_view.tape.size(), 1u) << c.typed;
        const std::string completed = std::string(c.typed) == "2*(3+4" ? "2*(3+4)" : c.typed;
        EXPECT_EQ(m_view.tape[0], completed + " = " + c.shown);
        EXPECT_EQ(m_view.input, c.box) << c.typed;
        EXPECT_FALSE(m_view.changed);
        EXPECT_EQ(m_settings.m_reprCodes[kReprResult], c.codeAfter) << c.typed;
        EXPECT_EQ(m_view.codeChanges, c.code == c.codeAfter ? 0 : 1) << c.typed;
    }
    EXPECT_TRUE(m_view.reports.empty()) << m_view.reports.front();
}

TEST_F(RoadTest, NothingChangedOrNothingTypedEvaluatesNothing) {
    Evaluate("1+2");
    EXPECT_EQ(m_road.Evaluate(), Road::Outcome::kNothing) << "\"=\" twice evaluates once";
    Evaluate("");
    EXPECT_EQ(m_view.tape, std::vector<std::string>{"1+2 = 3"});
    EXPECT_EQ(m_view.resultText, "3");
}

TEST_F(RoadTest, FailuresAreReportedOnceAndChangeNothingElse) {
    Evaluate("7");
    const struct {
        const char* typed;
        const char* report;   // its start
        const char* box;
    } cases[] = {
        {"2*3)+(4", "Unexpected ')'", "2*3)+(4"},
        {"sin(", "", "sin()"},   // completed, then the core's syntax error
        {"1/0", "Divide by zero", "1/0"},
    };
    for (const auto& c : cases) {
        m_view.reports.clear();
        Evaluate(c.typed);
        ASSERT_EQ(m_view.reports.size(), 1u) << c.typed;
        EXPECT_EQ(m_view.reports[0].rfind(c.report, 0), 0u) << m_view.reports[0];
        EXPECT_EQ(m_view.input, c.box);
        EXPECT_TRUE(m_view.changed) << "the text waits for correction";
    }
    EXPECT_EQ(m_view.inputSelection, std::make_pair(3, 4)) << "the stray \")\" is selected";
    EXPECT_EQ(m_view.resultText, "7");
    EXPECT_EQ(m_view.tape.size(), 1u);
}

// The register view is committed only after the user's edits: what the road
// writes itself (a value shown in another representation) is never read back.
TEST_F(RoadTest, RegisterViewCommitsOnlyTheUsersEdits) {
    m_view.Type("5");
    m_road.StoreResult();
    EXPECT_EQ(m_view.tape.back(), "a = 5 = 5");
    const struct {
        int code;
        const char* shown;
    } codes[] = {{kBin, "101"}, {kHex, "5"}, {ID_REPR_FIX_0, "5"}, {kDms, "5\xB0" "00'00\""}};
    for (const auto& c : codes) {
        m_settings.m_memory[0].m_code = c.code;
        m_road.RegisterChanged(0);   // the view shows it again
        EXPECT_EQ(m_view.registerText, c.shown);
        ASSERT_TRUE(m_road.SelectRegister(1));
        ASSERT_TRUE(m_road.SelectRegister(0));
        EXPECT_EQ(m_view.registerText, c.shown);
        EXPECT_EQ(Register(0), "5") << c.shown;
    }
    EXPECT_EQ(m_view.tape.size(), 2u) << "only the MS line and the evaluation";

    // Typed text is evaluated as decimal whatever the view's code.
    m_settings.m_memory[0].m_code = kBin;
    m_view.TypeRegister("7");
    m_road.OnEvaluateCommand();
    EXPECT_EQ(Register(0), "7");
    EXPECT_EQ(m_view.tape.back(), "a = 111 = 111");
    EXPECT_EQ(m_view.registerText, "111");
    m_settings.m_memory[0].m_code = kDec;

    // The same value again writes nothing; an empty text clears, once.
    const struct {
        const char* typed;
        const char* value;
        std::size_t lines;
    } edits[] = {{"3+4", "7", 3}, {"", "0", 4}, {"", "0", 4}, {"2*(4", "8", 5}};
    for (const auto& e : edits) {
        m_view.TypeRegister(e.typed);
        m_road.OnEvaluateCommand();
        EXPECT_EQ(Register(0), e.value) << e.typed;
        EXPECT_EQ(m_view.tape.size(), e.lines) << e.typed;
        EXPECT_FALSE(m_road.IsRegisterEdited());
    }
    m_view.TypeRegister("3)");
    m_road.OnEvaluateCommand();
    EXPECT_EQ(m_view.reports, std::vector<std::string>{"Unexpected ')'"});
    EXPECT_EQ(m_view.registerSelection, std::make_pair(1, 2));
    EXPECT_EQ(Register(0), "8");

    // What a window's end asks before it goes: false only for a failed edit.
    m_view.TypeRegister("9");
    EXPECT_TRUE(m_road.CommitRegisterView()) << "the corrected edit";
    EXPECT_EQ(Register(0), "9");
    EXPECT_TRUE(m_road.CommitRegisterView()) << "nothing pending";
    m_view.TypeRegister("1/0");
    EXPECT_FALSE(m_road.CommitRegisterView());
    EXPECT_EQ(m_view.reports.size(), 2u);
    EXPECT_EQ(Register(0), "9");
}

// What the user stores in a register is this copy's change, also the value
// it had (another copy's different value then gives way at the save): each
// store schedules the save, whatever the value; M+ of nothing does not.
TEST_F(RoadTest, StoresOfTheValueARegisterHadCountAsTheUsersChange) {
    static int scheduled;
    scheduled = 0;
    m_settings.m_pScheduleSave = [] { ++scheduled; };
    const struct {
        const char* what;
        std::function<void()> store;
        int saves;
    } stores[] = {
        {"a typed 0", [this] { m_view.TypeRegister("0"); m_road.OnEvaluateCommand(); }, 1},
        {"an emptied view", [this] { m_view.TypeRegister(""); m_road.OnEvaluateCommand(); }, 1},
        {"MS of 0", [this] { m_view.Type("0"); m_road.StoreResult(); }, 1},
        {"MC", [this] { m_road.ClearRegister(); }, 1},
        {"M+ of 0", [this] { m_view.Type("0*1"); m_road.ApplyToRegister(Road::MemoryOp::kAdd); }, 0},
        {"an assignment d=0", [this] { Evaluate("d=0"); }, 1},
    };
    for (const auto& s : stores) {
        scheduled = 0;
        s.store();
        EXPECT_EQ(scheduled, s.saves) << s.what;
        EXPECT_EQ(Register(0), "0") << s.what;
    }
    m_settings.m_pScheduleSave = nullptr;
}

// A failed register edit is never dropped silently: it stays in the view until
// it commits or the user, asked at its next failure, discards it.
TEST_F(RoadTest, FailedRegisterEditStaysPendingUntilCommittedOrDiscarded) {
    const int kC = 2;
    ASSERT_TRUE(m_road.SelectRegister(kC));
    m_view.TypeRegister("5+");
    EXPECT_FALSE(m_road.CommitRegisterView());
    EXPECT_EQ(m_view.reports, std::vector<std::string>{"Invalid expression"});
    EXPECT_TRUE(m_road.IsRegisterEdited());

    // Asked, not reported, from the second failure on; "keep editing" keeps it.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(m_road.CommitRegisterView());
        EXPECT_EQ(m_view.asked.size(), static_cast<std::size_t>(attempt));
        EXPECT_EQ(m_view.reports.size(), 1u);
        EXPECT_TRUE(m_road.IsRegisterEdited());
        EXPECT_EQ(m_view.registerText, "5+");
    }
    EXPECT_EQ(m_view.asked[0], "2: Invalid expression");

    // Another register is not selected over it (asked again, kept).
    EXPECT_FALSE(m_road.SelectRegister(0));
    EXPECT_EQ(m_road.CurrentRegister(), kC);
    EXPECT_EQ(m_view.registerText, "5+");
    m_view.TypeRegister("5+1");
    ASSERT_TRUE(m_road.SelectRegister(0)) << "the corrected edit commits";
    EXPECT_EQ(Register(kC), "6");
    EXPECT_EQ(m_view.tape.back(), "c = 6 = 6");

    // Discarding shows the register again and lets the caller go on; the
    // next edit's first failure is reported again.
    m_view.TypeRegister("1/0");
    EXPECT_FALSE(m_road.CommitRegisterView());
    m_view.discard = true;
    const std::size_t lines = m_view.tape.size();
    EXPECT_TRUE(m_road.CommitRegisterView());
    EXPECT_FALSE(m_road.IsRegisterEdited());
    EXPECT_EQ(m_view.registerText, "0");
    EXPECT_EQ(Register(0), "0");
    EXPECT_EQ(m_view.tape.size(), lines);
    m_view.TypeRegister("2)");
    EXPECT_FALSE(m_road.CommitRegisterView());
    EXPECT_EQ(m_view.reports.size(), 3u);
    EXPECT_EQ(m_view.asked.size(), 4u) << "two kept, one at the select, one discarded";
}

// The memory commands would replace the register view's text: a failed edit
// the user keeps stays in the view and the register is left as it was.
TEST_F(RoadTest, MemoryCommandsHonourAKeptRegisterEdit) {
    const struct {
        const char* name;
        std::function<void(Road&)> command;
    } commands[] = {
        {"MS", [](Road& road) { road.StoreResult(); }},
        {"M+", [](Road& road) { road.ApplyToRegister(Road::MemoryOp::kAdd); }},
        {"M-", [](Road& road) { road.ApplyToRegister(Road::MemoryOp::kSubtract); }},
        {"MC", [](Road& road) { road.ClearRegister(); }},
    };
    const int kC = 2;
    m_settings.m_memory[kC] = APCore::Value(4);
    ASSERT_TRUE(m_road.SelectRegister(kC));
    m_view.TypeRegister("5+");
    EXPECT_FALSE(m_road.CommitRegisterView());
    for (const auto& c : commands) {
        m_view.Type("3");
        const std::size_t lines = m_view.tape.size();
        c.command(m_road);
        EXPECT_EQ(m_view.registerText, "5+") << c.name;
        EXPECT_EQ(Register(kC), "4") << c.name;
        EXPECT_EQ(m_view.tape.size(), lines) << c.name;
    }
    EXPECT_EQ(m_view.asked.size(), 4u);
    // A change elsewhere (an assignment, a script) changes the register, not the edit in its view.
    m_settings.m_memory[kC] = APCore::Value(8);
    m_road.RegisterChanged(kC);
    EXPECT_EQ(m_view.registerText, "5+");
    EXPECT_EQ(Register(kC), "8");
    // Corrected, the edit is taken and the command goes on.
    m_view.TypeRegister("5+1");
    m_view.Type("3");
    m_road.ApplyToRegister(Road::MemoryOp::kAdd);
    EXPECT_EQ(Register(kC), "9");
    EXPECT_EQ(m_view.registerText, "9");
    // Discarded, the view shows the register's value.
    m_view.TypeRegister("1/0");
    EXPECT_FALSE(m_road.CommitRegisterView());
    m_settings.m_memory[kC] = APCore::Value(2);
    m_road.RegisterChanged(kC);
    EXPECT_EQ(m_view.registerText, "1/0");
    m_view.discard = true;
    EXPECT_TRUE(m_road.CommitRegisterView());
    EXPECT_EQ(m_view.registerText, "2");
}

TEST_F(RoadTest, KeptExpressionIsEvaluatedAgainWhenARegisterItReadChanges) {
    m_settings.m_inputBoxMode = kInputLeave;
    Evaluate("a+1");
    EXPECT_EQ(m_view.resultText, "1");
    m_view.TypeRegister("10");
    m_road.OnEvaluateCommand();
    EXPECT_EQ(m_view.resultText, "11");
    EXPECT_EQ(m_view.tape.back(), "a+1 = 11");

    ASSERT_TRUE(m_road.SelectRegister(1));   // b: not read by a+1
    m_view.TypeRegister("4");
    m_road.OnEvaluateCommand();
    EXPECT_EQ(m_view.tape.back(), "b = 4 = 4");
}

TEST_F(RoadTest, MemoryCommandsEvaluateTheBoxThenChangeTheRegister) {
    const struct {
        Road::MemoryOp op;
        const char* typed;
        const char* value;
        const char* report;
    } cases[] = {
        {Road::MemoryOp::kAdd, "2", "7", nullptr},
        {Road::MemoryOp::kSubtract, "2", "3", nullptr},
        {Road::MemoryOp::kMultiply, "2", "10", nullptr},
        {Road::MemoryOp::kDivide, "2", "2.5", nullptr},
        {Road::MemoryOp::kDivide, "0", "5", "Divide by zero"},
        {Road::MemoryOp::kDivide, "2*3)", "5", "Unexpected ')'"},   // no stale result
    };
    for (const auto& c : cases) {
        m_settings.m_memory[0] = APCore::Value(5);
        m_view.reports.clear();
        const std::size_t lines = m_view.tape.size();
        m_view.Type(c.typed);
        m_road.ApplyToRegister(c.op);
        EXPECT_EQ(Register(0), c.value) << c.typed;
        if (c.report != nullptr) {
            ASSERT_EQ(m_view.reports.size(), 1u);
            EXPECT_EQ(m_view.reports[0].rfind(c.report, 0), 0u) << m_view.reports[0];
            EXPECT_EQ(m_view.tape.size(), lines + (std::string(c.typed) == "0" ? 1 : 0)) << "no register line";
        } else {
            EXPECT_TRUE(m_view.reports.empty());
            EXPECT_EQ(m_view.tape.back(), std::string("a = ") + c.value + " = " + c.value);
        }
    }
    m_road.ClearRegister();
    EXPECT_EQ(m_view.tape.back(), "a = 0 = 0");
    const std::size_t lines = m_view.tape.size();
    m_road.ClearRegister();
    EXPECT_EQ(m_view.tape.size(), lines) << "MC of 0 writes nothing";
}

TEST_F(RoadTest, StopRequestEndsTheComputationSilentlyAndCommandsWait) {
    int polls = 0;
    m_settings.m_memory[0] = APCore::Value(5);
    m_poll.pump = [&] {
        if (++polls != 2) return;
        m_view.Type("9");
        m_road.StoreResult();        // ignored while evaluating
        m_road.ClearRegister();      // likewise
        m_road.OnEvaluateCommand();  // "=" again: stop
    };
    Evaluate("sumn(1/n,1,100000000)");
    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(m_road.IsStopRequested());
    EXPECT_FALSE(m_road.IsBusy());
    EXPECT_TRUE(m_view.tape.empty());
    EXPECT_TRUE(m_view.reports.empty());
    EXPECT_EQ(Register(0), "5");
    m_poll.pump = nullptr;
    m_road.OnEvaluateCommand();
    EXPECT_EQ(m_view.tape, std::vector<std::string>{"9 = 9"}) << "the box is still due";
}

TEST_F(RoadTest, WindowEndedDuringAComputationEndsTheRoad) {
    m_poll.pump = [&] { m_view.endAsked = true; };
    m_view.Type("2*3)");
    m_road.OnEvaluateCommand();   // fails at once, no poll: reported
    EXPECT_EQ(m_view.reports.size(), 1u);
    Evaluate("sumn(1/n,1,1000)+1/0");
    EXPECT_TRUE(m_road.HasEnded());
    EXPECT_EQ(m_view.reports.size(), 1u) << "nothing shown over an ending window";
    m_view.Type("1");
    m_road.StoreResult();
    EXPECT_TRUE(m_view.tape.empty());
}

TEST_F(RoadTest, MinimalWindowPutsTheResultInPlace) {
    const struct {
        const char* typed;
        const char* box;
    } cases[] = {
        {"1/3", "0.333333333333"},
        {"", "0"},
        {"2*(3", "6"},
        {"1000*1000", "1000000"},
        {"1/149597870700", "6.684587122268e-12"},
        {"-1/10^13", "-1e-13"},
    };
    for (const auto& c : cases) {
        m_view.Type(c.typed);
        m_road.EvaluateInPlace();
        EXPECT_EQ(m_view.input, c.box) << c.typed;
        EXPECT_EQ(m_view.inputSelection, std::make_pair(0, -1));
        EXPECT_FALSE(m_view.changed);
    }
    m_view.Type("sin(");
    m_road.EvaluateInPlace();
    EXPECT_EQ(m_view.reports.size(), 1u);
    EXPECT_EQ(m_view.input, "sin()");
    EXPECT_TRUE(m_view.changed);
    EXPECT_EQ(m_view.computations, 0) << "no Stop captions in the minimal window";
    EXPECT_TRUE(m_view.tape.empty());
}

// The box changed while the computation ran: the user's text stays, still due;
// the tape records what ran.
TEST_F(RoadTest, TextTypedDuringAComputationStaysAsTheUserLeftIt) {
    for (int mode : {kInputClear, kInputLeave, kInputPutResult}) {
        m_settings.m_inputBoxMode = mode;
        m_view.tape.clear();
        int polls = 0;
        m_poll.pump = [&] {
            if (++polls == 2) m_view.Type("7*6");
        };
        Evaluate("sumn(n,1,300)");
        m_poll.pump = nullptr;
        ASSERT_GE(polls, 2) << "the computation polls";
        EXPECT_EQ(m_view.tape, std::vector<std::string>{"sumn(n,1,300) = 45 150"}) << mode;
        EXPECT_EQ(m_view.resultText, "45 150");
        EXPECT_EQ(m_view.input, "7*6") << mode;
        EXPECT_TRUE(m_view.changed) << "the typed text is still due";
        m_road.OnEvaluateCommand();
        EXPECT_EQ(m_view.tape.back(), "7*6 = 42") << mode;
    }

    int polls = 0;
    m_poll.pump = [&] {
        if (++polls == 2) m_view.Type("1+1");
    };
    m_view.Type("sumn(n,1,300)");
    m_road.EvaluateInPlace();
    EXPECT_EQ(m_view.input, "1+1") << "the minimal window's box too";
    EXPECT_TRUE(m_view.changed);
}

}  // namespace
