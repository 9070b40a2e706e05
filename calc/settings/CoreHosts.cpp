/*
 * Hosts the two calculation cores. It holds the cancel poll that both core environments inherit,
 * the double core's register cells, and the conversions between the cores' values. Each
 * double-core cell keeps three records: a touched mark set by any access through GetRegister, an
 * assigned mark set by a store, and a copy of the value as last copied in. CopyMemoryToDblCore
 * sets all three up before a run. CopyMemoryFromDblCore compares against them afterwards, and
 * PostChangedCells reports and clears the touched marks.
 */
#include "CoreHosts.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

#include "Persistent.h"

EvaluationWindow* g_pEvaluationWindow = nullptr;

bool AppEnvironmentBase::PollCancel() {
    // The global is read once, so the pump and the stop question below go to the same window.
    EvaluationWindow* window = g_pEvaluationWindow;
    if (window == nullptr) return false;
    // Messages are pumped at most once per PumpSchedule interval. Between pumps a poll only asks
    // the window's stop flag, which keeps frequent polls cheap.
    if (m_pumps.Due(PollTickMs())) window->PumpPending();
    return window->IsStopRequested();
}

std::uint64_t PollTickMs() {
#ifdef _WIN32
    return ::GetTickCount64();
#else
    using namespace std::chrono;
    // The steady clock is monotonic, so the tick does not jump back when the wall clock is
    // changed.
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
#endif
}

DblCoreEnvironment::DblCoreEnvironment(const Persistent& settings) : m_settings(settings) {}

void DblCoreEnvironment::InitCore(DblCore::AppEnvironment* app) { DblCore::InitCore(app, this, this); }

DblCore::Value* DblCoreEnvironment::GetRegister(int index) {
    // Every access marks the cell, including reads. Only RegisterChanged or ClearTouched removes
    // the mark.
    m_touched[index] = true;
    return &m_cells[index];
}

int DblCoreEnvironment::GetAngleUnit() {
    const int unit = m_settings.m_angleUnit;
    // Only units 1 and 2 pass through. Any other stored value, for example 7 or -1, is reported as
    // 0.
    return unit == 1 || unit == 2 ? unit : 0;
}

void DblCoreEnvironment::ClearTouched() {
    for (bool& mark : m_touched) mark = false;
}

void CopyValueToDblCore(const APCore::Value& from, DblCore::Value& to) {
    switch (from.GetType()) {
    case APCore::Value::kInteger: to.Set(from.GetInt()); break;
    case APCore::Value::kReal: to = from.GetDouble(); break;
    case APCore::Value::kComplex: {
        const std::complex<double> z = from.GetComplex();
        // Clearing first drops any earlier vector or value, so only the two complex parts written
        // below remain.
        to.Clear();
        to.SetType(DblCore::Value::kComplex);
        to.CA() = z.real();
        to.CB() = z.imag();
        break;
    }
    case APCore::Value::kVector: {
        const std::vector<APCore::Value>& items = from.GetVector();
        to.Clear();
        to.SetType(DblCore::Value::kVector);
        std::vector<DblCore::Value>& copies = to.GetVector();
        // The target vector is sized first so each item can be converted in place. Nested vectors
        // recurse, and an empty vector skips the loop.
        copies.assign(items.size(), DblCore::Value());
        for (std::size_t i = items.size(); i-- > 0;) CopyValueToDblCore(items[i], copies[i]);
        break;
    }
    // Any other type leaves the target exactly as it was.
    default: break;
    }
}

void CopyValueToAPCore(const DblCore::Value& from, APCore::Value& to) {
    switch (from.GetType()) {
    case DblCore::Value::kInteger: to.Set(from.GetInt()); break;
    case DblCore::Value::kReal: to = APCore::Value(from.GetDouble()); break;
    case DblCore::Value::kComplex: {
        const std::complex<double> z = from.GetComplex();
        to = APCore::Value(z.real(), z.imag(), false);
        break;
    }
    case DblCore::Value::kVector: {
        const std::vector<DblCore::Value>& items = from.GetVector();
        to.Clear();
        to.SetType(APCore::Value::kVector);
        std::vector<APCore::Value>& copies = to.GetVector();
        copies.assign(items.size(), APCore::Value());
        // Same in-place, item-by-item conversion as above, in the other direction.
        for (std::size_t i = items.size(); i-- > 0;) CopyValueToAPCore(items[i], copies[i]);
        break;
    }
    default: break;
    }
}

void CopyMemoryToDblCore(Persistent& settings, DblCoreEnvironment& dbl) {
    for (int i = 0; i < DblCoreEnvironment::kCellCount; ++i) {
        // GetRegister marks every cell touched here. ClearTouched below removes those marks again.
        CopyValueToDblCore(settings.m_memory[i], *dbl.GetRegister(i));
        // This snapshot is what CopyMemoryFromDblCore compares against to find the cells a run
        // changed.
        dbl.m_copiedIn[i] = dbl.m_cells[i];
        dbl.m_assigned[i] = false;
    }
    dbl.ClearTouched();
}

void CopyMemoryFromDblCore(Persistent& settings, DblCoreEnvironment& dbl) {
    for (int i = 0; i < DblCoreEnvironment::kCellCount; ++i) {
        const DblCore::Value& cell = *dbl.GetRegister(i);
        // The types must match as well as compare equal, so a cell whose type changed is written
        // back.
        const bool same = cell.GetType() == dbl.m_copiedIn[i].GetType() && cell == dbl.m_copiedIn[i];
        // A store is reported even when the stored value equals the old one.
        if (dbl.m_assigned[i]) settings.RegisterAssigned(i);
        dbl.m_assigned[i] = false;
        if (same) continue;   // unchanged: the register keeps its full precision
        MemoryCell& target = settings.m_memory[i];
        // The cell's display code is saved before the conversion and put back after it, so the
        // register keeps its format.
        const int code = target.m_code;
        CopyValueToAPCore(cell, target);
        target.m_code = code;
        // The snapshot is refreshed, so a second copy back without a new copy in finds nothing
        // changed.
        dbl.m_copiedIn[i] = cell;
    }
}

void PostChangedCells(Persistent& settings, DblCoreEnvironment& dbl) {
    for (int i = 0; i < DblCoreEnvironment::kCellCount; ++i)
        if (dbl.IsTouched(i) && settings.m_pRegisterSink != nullptr) settings.m_pRegisterSink->RegisterChanged(i);
    dbl.ClearTouched();
}
