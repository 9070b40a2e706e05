// The calculator windows' evaluation road without a window: the input box's
// text is parsed and calculated, the result shown, logged on the tape and
// the box handled by the input box mode; edits of the register view are
// committed and the memory commands applied to the current register. The
// windows forward their commands and show what the road reports through
// RoadView.
#pragma once

#include "APCore.h"
#include "Memory.h"
#include "afxstr.h"
#include "Errors.h"

#include <optional>

class Persistent;

// What a calculator window shows of the road and the texts it hands in.
class RoadView {
public:
    // The input box; SetInputText and the changed flag as the box has them.
    virtual CStringA InputText() = 0;
    virtual void SetInputText(const CStringA& text) = 0;
    virtual void SelectInput(int start, int end) = 0;   // end -1: to the end
    virtual bool IsInputChanged() = 0;
    virtual void SetInputChanged(bool changed) = 0;
    // After an evaluation of the full window: caret at the end, focus in the box.
    virtual void InputDone() {}

    // A computation starts and ends (the "Stop" captions). ComputationEnded
    // is true when the window ended meanwhile (an exit asked for during it);
    // the road then does nothing more.
    virtual void ComputationStarted() {}
    virtual bool ComputationEnded() { return false; }

    // The result view: it shows a value in the Result code of the settings,
    // and holds the value shown last (which a script may have set).
    virtual void DisplayResult(const APCore::Value&) {}
    virtual APCore::Value ShownResult() { return APCore::Value(); }
    virtual void ResultCodeChanged() {}

    // The register view: its text, and the register shown in its own code
    // (the view's own writing is never an edit).
    virtual CStringA RegisterText() { return CStringA(); }
    virtual void SetRegisterText(const CStringA&) {}
    virtual void SelectRegisterText(int, int) {}
    virtual void ShowRegister(int) {}

    virtual void AddTapeLine(const CStringA&) {}
    virtual void Report(const Error& error) = 0;
    // A register edit failed again: true to discard it, false to keep editing.
    virtual bool AskDiscardRegisterEdit(int /*index*/, const Error& /*failure*/) { return false; }

protected:
    ~RoadView() = default;
};

class EvaluationRoad {
public:
    enum class Outcome { kNothing, kEvaluated, kFailed };
    enum class MemoryOp { kAdd, kSubtract, kMultiply, kDivide };
    static const int kMinimalDigits = 12;

    EvaluationRoad(Persistent& settings, RoadView& view) : m_settings(settings), m_view(view) {}

    // The full window's road; kNothing when the box is unchanged or empty.
    Outcome Evaluate();
    // "=", Enter, Ctrl+R: a stop request while evaluating, else the register
    // view's edit committed and the box evaluated.
    void OnEvaluateCommand();
    // The minimal window: the result in 12 decimal digits replaces the text.
    void EvaluateInPlace();

    // The result view shows value; a value the Result code cannot show (a
    // non-integer in hexadecimal, octal or binary, a complex number in
    // degrees) switches the code to decimal first.
    void ShowResult(const APCore::Value& value);

    // The register view's text changed: an edit, unless the road writes it.
    void RegisterTextChanged() {
        if (!m_showingRegister) m_registerChanged = true;
    }
    bool IsRegisterEdited() const { return m_registerChanged; }
    // The pending edit failed to commit already (the next failure asks).
    bool HasFailedRegisterEdit() const { return m_registerChanged && m_registerFailed; }
    // Takes the user's edit of the register view; false when it failed. The
    // edit stays pending until it commits or is discarded: its first failure
    // is reported, a later one asks whether to discard it (true then).
    bool CommitRegisterView();
    // Commits, evaluates, then makes index current; false when the window
    // ended or a failed register edit keeps the current register.
    bool SelectRegister(int index);
    int CurrentRegister() const { return m_register; }
    // A register changed elsewhere (an assignment, a script): shown, unless
    // the user is editing the view.
    void RegisterChanged(int index);

    // "MS", "M+", "M -", "M *", "M /", "MC" on the current register.
    void StoreResult();
    void ApplyToRegister(MemoryOp op);
    void ClearRegister();

    bool IsStopRequested() const { return m_stopRequested; }
    // A computation runs (nested commands are refused or turned into a stop request).
    bool IsBusy() const { return m_evaluating || m_committing; }
    bool HasEnded() const { return m_ended; }

private:
    // The text with its brackets closed (written back through write); a ")"
    // without "(" is selected through select and Error 166 raised.
    template <class Write, class Select>
    static CStringA Balanced(const CStringA& text, Write write, Select select);
    // Runs work with the one catch ladder of the road: a stop ends silently,
    // an Error is reported unless the window ended, anything else is dropped.
    // leave runs after the work whatever happened, before the report. With
    // unreported, an Error is handed back there instead of reported.
    template <class Work, class Leave>
    bool Guarded(Work work, Leave leave, std::optional<Error>* unreported = nullptr);
    static APCore::Value Calculate(const CStringA& text);
    CStringA Shown(int code, const APCore::Value& value) const;
    void RegisterLine(int index);
    void ShowRegister(int index);

    Persistent& m_settings;
    RoadView& m_view;
    bool m_evaluating = false;
    bool m_stopRequested = false;
    bool m_committing = false;
    bool m_registerChanged = false;
    bool m_registerFailed = false;   // the pending edit failed to commit before
    bool m_ended = false;
    bool m_showingRegister = false;
    int m_register = 0;
    bool m_registersRead[Memory::kCellCount] = {};
};
