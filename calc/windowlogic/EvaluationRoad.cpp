/*
 * Drives evaluation of the input box and register edits against a RoadView, and each parse and
 * calculation runs inside Guarded, so stops, errors and an ended window are handled in one place.
 * Evaluate closes the box text's brackets with Balanced, calculates it, then shows and tapes the
 * result and applies the input box mode. EvaluateInPlace does the same for the minimal window and
 * writes a 12-digit decimal back into the box. CommitRegisterView turns a pending register-view
 * edit into a memory cell value, and the memory commands commit that edit and evaluate before they
 * touch the register. m_evaluating and m_committing keep computations from nesting, and m_ended
 * stops all further work once the view reports the window ended.
 */
#include "EvaluationRoad.h"

#include "FormulaEditing.h"
#include "Persistent.h"
#include "Representation.h"

#include "Errors.h"

#include <optional>

namespace {

const unsigned kMsgUnexpectedBracket = 166;   // "Unexpected ')'", the program's string table

// True only for an integer-typed zero, so a real 0.0 still counts as a different value and is
// reset to integer 0 and logged.
bool IsIntegerZero(const APCore::Value& value) {
    return value.GetType() == APCore::Value::kInteger && value.GetInt() == 0;
}

}  // namespace

// ---- shared steps -------------------------------------------------------------------------

template <class Write, class Select>
CStringA EvaluationRoad::Balanced(const CStringA& text, Write write, Select select) {
    // A ")" with no "(" is selected as exactly that one character before the throw; e.g. "1)+(2"
    // gives unmatched 1, so positions 1 to 2 are selected.
    const BracketBalance balance = BalanceBrackets(text.GetString());
    if (balance.unmatched >= 0) {
        select(balance.unmatched, balance.unmatched + 1);
        throw Error(kMsgUnexpectedBracket, static_cast<const char*>(nullptr));
    }
    // The view is written only when closing brackets were appended; e.g. "(1+2" becomes "(1+2)"
    // both in the view and in the returned text.
    if (!balance.completed) return text;
    const CStringA completed(balance.text.c_str());
    write(completed);
    return completed;
}

template <class Work, class Leave>
bool EvaluationRoad::Guarded(Work work, Leave leave, std::optional<Error>* unreported) {
    std::optional<Error> failure;
    bool done = false;
    // done is set only when work returns normally, so a stop (EvaluatingCancelled) gives false
    // with no failure and nothing reported.
    try {
        work();
        done = true;
    } catch (const EvaluatingCancelled&) {
    } catch (const Error& error) {
        failure = error;
    } catch (...) {
        // Any exception other than a stop or an Error goes to Error::ReportLastError rather than
        // to the view's Report.
        Error::ReportLastError();
    }
    // leave runs before the end check, so busy flags are cleared even when the window ended during
    // the work.
    leave();
    // Once the view says the window ended, m_ended latches and a caught Error is neither reported
    // nor handed back; the result is then false whatever work did.
    if (m_view.ComputationEnded()) m_ended = true;
    else if (failure && unreported != nullptr) *unreported = failure;
    else if (failure) m_view.Report(*failure);
    return done && !m_ended;
}

// Parses text as an etList expression item and returns the value the item holds after Calculate;
// parse and calculation errors propagate to the caller's Guarded.
APCore::Value EvaluationRoad::Calculate(const CStringA& text) {
    APCore::ExpressionItem item(APCore::etList);
    APCore::Parse(item, text);
    item.Calculate();
    return APCore::Value(static_cast<const APCore::Value&>(item));
}

CStringA EvaluationRoad::Shown(int code, const APCore::Value& value) const {
    return Representation::FormatForView(code, value, m_settings.m_digitGrouping);
}

// ---- the road -----------------------------------------------------------------------------

EvaluationRoad::Outcome EvaluationRoad::Evaluate() {
    // Nothing happens after the window ended, or when the box has not changed since its last
    // evaluation, so repeating "=" on the same text adds no second tape line.
    if (m_ended || !m_view.IsInputChanged()) return Outcome::kNothing;
    // Clearing the touched flags first means that afterwards m_touched reflects only this
    // evaluation.
    m_settings.ClearTouched();
    m_view.ComputationStarted();
    m_evaluating = true;
    m_stopRequested = false;
    CStringA text;
    APCore::Value value;
    bool empty = false;
    const bool done = Guarded(
        [&] {
            text = Balanced(
                m_view.InputText(), [this](const CStringA& t) { m_view.SetInputText(t); },
                [this](int start, int end) { m_view.SelectInput(start, end); });
            empty = text.IsEmpty();
            if (!empty) value = Calculate(text);
        },
        [this] {
            // Both flags are reset in leave, so a stop requested during this run cannot cancel the
            // next one.
            m_evaluating = false;
            m_stopRequested = false;
        });
    // A stop, an Error or an ended window all give kFailed, and the box keeps its text.
    if (!done) return Outcome::kFailed;
    if (empty) return Outcome::kNothing;

    // CommitRegisterView uses these flags to mark a kept expression due again when a register it
    // touched is edited.
    for (int i = 0; i < Memory::kCellCount; ++i) m_registersRead[i] = m_settings.m_touched[i];
    ShowResult(value);
    // The code is read after ShowResult, which may have switched it to decimal, so the tape and
    // the box use the code the result view shows.
    const int code = m_settings.m_reprCodes[kReprResult];
    const CStringA shown = Shown(code, value);
    m_view.AddTapeLine(text + " = " + shown);   // the text as completed
    // Text typed while the computation ran stays as the user left it, still due.
    if (m_view.InputText() != text) return Outcome::kEvaluated;
    // kInputLeave keeps the text; only the changed flag is cleared below, so the same text is not
    // evaluated again until it is edited or a register it read changes.
    if (m_settings.m_inputBoxMode == kInputClear) m_view.SetInputText("");
    else if (m_settings.m_inputBoxMode == kInputPutResult)
        m_view.SetInputText(Representation::ResultAsInput(code, value, shown));
    m_view.SetInputChanged(false);
    m_view.InputDone();
    return Outcome::kEvaluated;
}

void EvaluationRoad::OnEvaluateCommand() {
    if (m_evaluating) {
        // A second command during an evaluation only raises the flag that IsStopRequested reports.
        m_stopRequested = true;
        return;
    }
    if (m_committing || m_ended) return;   // one computation at a time
    // The register edit is committed first so an expression reading that register sees the edited
    // value; the return value is ignored, so a failed commit still lets the box evaluate.
    CommitRegisterView();
    Evaluate();
}

void EvaluationRoad::EvaluateInPlace() {
    // A request while one runs is ignored: evaluations never nest.
    if (m_ended || m_evaluating || !m_view.IsInputChanged()) return;
    m_evaluating = true;
    CStringA text, shown;
    const bool done = Guarded(
        [&] {
            APCore::Value value;   // the integer 0 for an empty box
            text = Balanced(
                m_view.InputText(), [this](const CStringA& t) { m_view.SetInputText(t); },
                [this](int start, int end) { m_view.SelectInput(start, end); });
            if (!text.IsEmpty()) value = Calculate(text);
            // The Result code plays no part here: the value is always formatted as decimal with
            // kMinimalDigits (12) digits.
            shown = Representation::FormatDecimal(value, kMinimalDigits, false, false);
        },
        [this] { m_evaluating = false; });
    if (!done || m_view.InputText() != text) return;   // text typed meanwhile stays
    m_view.SetInputText(shown);
    // The whole result is selected (0 to -1), so typing replaces it.
    m_view.SelectInput(0, -1);
    m_view.SetInputChanged(false);
}

void EvaluationRoad::ShowResult(const APCore::Value& value) {
    // code refers into the settings, so the switch to decimal persists for later results too.
    int& code = m_settings.m_reprCodes[kReprResult];
    if (!Representation::Shows(code, value)) {
        code = Representation::kDecimal;
        m_view.ResultCodeChanged();
    }
    m_view.DisplayResult(value);
}

// ---- registers ----------------------------------------------------------------------------

void EvaluationRoad::ShowRegister(int index) {
    // The flag is raised around the view's own write, so RegisterTextChanged, if called from that
    // write, does not count it as an edit.
    m_showingRegister = true;
    m_view.ShowRegister(index);
    m_showingRegister = false;
}

void EvaluationRoad::RegisterLine(int index) {
    ShowRegister(index);
    const MemoryCell& cell = m_settings.m_memory[index];
    const CStringA shown = Shown(cell.m_code, cell);
    // Builds name = shown = shown; e.g. a register named X holding 5 gives "X = 5 = 5", in the
    // cell's own code rather than the Result code.
    CStringA line = APCore::RegistersNames[index];
    line += " = ";
    line += shown;
    line += " = ";
    line += shown;
    m_view.AddTapeLine(line);
}

bool EvaluationRoad::CommitRegisterView() {
    if (m_ended) return false;
    // With no pending edit there is nothing to commit, which counts as success.
    if (!m_registerChanged) return true;
    const int index = m_register;
    // m_committing makes IsBusy true while the edit's text is being calculated.
    m_committing = true;
    std::optional<Error> failure;
    const bool done = Guarded(
        [&] {
            const CStringA text = Balanced(
                m_view.RegisterText(), [this](const CStringA& t) { m_view.SetRegisterText(t); },
                [this](int start, int end) { m_view.SelectRegisterText(start, end); });
            MemoryCell& cell = m_settings.m_memory[index];
            // What the user typed is this copy's value, also the one it had.
            if (text.IsEmpty()) {   // as "MC"
                // An empty text acts like clearing to integer 0; a register already at integer 0
                // is only redisplayed, with no tape line.
                m_settings.RegisterAssigned(index);
                if (IsIntegerZero(cell)) {
                    ShowRegister(index);
                    return;
                }
                cell = APCore::Value(0);
            } else {
                // The value is calculated before RegisterAssigned, so a text that fails leaves the
                // register's assigned state untouched.
                const APCore::Value value = Calculate(text);
                m_settings.RegisterAssigned(index);
                // An equal value ends here with no tape line and no redisplay; done is still true,
                // so the pending edit is cleared.
                if (cell == value) return;
                cell = value;
                // A kept expression that read the register is due again.
                if (m_settings.m_inputBoxMode == kInputLeave && m_registersRead[index]) m_view.SetInputChanged(true);
            }
            RegisterLine(index);
        },
        [this] { m_committing = false; }, &failure);
    if (done) {
        m_registerChanged = m_registerFailed = false;
        return true;
    }
    // A failed edit stays in the view, pending, until it commits or is discarded.
    if (m_ended || !failure) return false;
    // The first failure is only reported; a later one asks the view, and the edit stays pending
    // unless the view answers true.
    if (!m_registerFailed) {
        m_registerFailed = true;
        m_view.Report(*failure);
        return false;
    }
    if (!m_view.AskDiscardRegisterEdit(index, *failure)) return false;
    m_registerChanged = m_registerFailed = false;
    // Discarding redisplays the register, which replaces the user's text with the stored value.
    ShowRegister(index);
    return true;
}

bool EvaluationRoad::SelectRegister(int index) {
    OnEvaluateCommand();
    // If the commit failed, m_registerChanged is still true and the current register stays as it
    // was.
    if (m_ended || m_registerChanged) return false;
    m_register = index;
    ShowRegister(index);
    return true;
}

void EvaluationRoad::RegisterChanged(int index) {
    // An edit under way stays; discarded, it shows the new value.
    if (index == m_register && !m_registerChanged) ShowRegister(index);
}

void EvaluationRoad::StoreResult() {
    // IsBusy refuses the command while an evaluation or commit is under way.
    if (m_ended || IsBusy() || !CommitRegisterView()) return;   // a kept edit is not replaced
    if (Evaluate() == Outcome::kFailed || m_ended) return;   // never a stale result
    // The value comes from the result view, not from Evaluate; with kNothing (box unchanged or
    // empty) the result shown last is stored.
    const APCore::Value value = m_view.ShownResult();
    MemoryCell& cell = m_settings.m_memory[m_register];
    m_settings.RegisterAssigned(m_register);
    // An equal value is marked assigned but adds no tape line.
    if (cell == value) return;
    cell = value;
    RegisterLine(m_register);
}

void EvaluationRoad::ApplyToRegister(MemoryOp op) {
    if (m_ended || IsBusy() || !CommitRegisterView()) return;
    if (Evaluate() == Outcome::kFailed || m_ended) return;   // never a stale result
    const APCore::Value value = m_view.ShownResult();
    // The arithmetic runs in Guarded, so an Error it raises is reported like any calculation's;
    // the returned outcome is ignored.
    Guarded(
        [&] {
            APCore::Value result = m_settings.m_memory[m_register];
            switch (op) {
            case MemoryOp::kAdd: result += value; break;
            case MemoryOp::kSubtract: result -= value; break;
            case MemoryOp::kMultiply: result *= value; break;
            case MemoryOp::kDivide: result /= value; break;
            }
            m_settings.m_memory[m_register] = result;   // only a whole result reaches the register
            RegisterLine(m_register);
        },
        [] {});
}

void EvaluationRoad::ClearRegister() {
    if (m_ended || IsBusy() || !CommitRegisterView()) return;   // the evaluator may hold the register
    MemoryCell& cell = m_settings.m_memory[m_register];
    m_settings.RegisterAssigned(m_register);
    // An integer 0 already there is only redisplayed, with no tape line; any other value, 0.0
    // included, is replaced and logged.
    if (IsIntegerZero(cell)) {
        ShowRegister(m_register);
        return;
    }
    cell = APCore::Value(0);
    RegisterLine(m_register);
}
