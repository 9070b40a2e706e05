// The calculator's other hosts of the two cores: the cancel poll shared by
// both (it pumps the evaluation window's messages on a clock), and the double core's
// eleven registers, which graphs, the equation solver and programs use.
#pragma once

#include <atomic>
#include <cstdint>

#include "APCore.h"
#include "DblCore.h"

class Persistent;

// The window an evaluation runs in: the cancel poll lets it dispatch the
// waiting messages and asks it whether the user wants to stop.
class EvaluationWindow {
public:
    virtual void PumpPending() = 0;
    virtual bool IsStopRequested() = 0;
protected:
    ~EvaluationWindow() = default;
};

// Set by the mode loop around each main window's run; main thread only.
extern EvaluationWindow* g_pEvaluationWindow;

// When the cancel poll pumps: a pump costs far more than a poll (tens of
// microseconds under Wine, polled up to millions of times an evaluation), so
// the messages are dispatched once a tick has moved kIntervalMs on, which
// keeps Stop answering well within a tenth of a second.
class PumpSchedule {
public:
    static constexpr std::uint64_t kIntervalMs = 25;
    // True, and the clock restarts, when nowMs is kIntervalMs past the last pump.
    bool Due(std::uint64_t nowMs) {
        const std::uint64_t last = m_lastPumpMs.load(std::memory_order_relaxed);
        if (nowMs - last < kIntervalMs && nowMs >= last) return false;
        m_lastPumpMs.store(nowMs, std::memory_order_relaxed);
        return true;
    }
private:
    std::atomic<std::uint64_t> m_lastPumpMs{0};   // any thread's poll may read it
};

// A cheap millisecond tick (no system call under Wine).
std::uint64_t PollTickMs();

class AppEnvironmentBase {
protected:
    // False without an evaluation window; otherwise pump when due, then ask it.
    bool PollCancel();
private:
    PumpSchedule m_pumps;
};

class AppEnvironmentAP : public APCore::AppEnvironment, private AppEnvironmentBase {
public:
    bool IsCancelled(int) override { return PollCancel(); }
};

class AppEnvironmentDbl : public DblCore::AppEnvironment, private AppEnvironmentBase {
public:
    bool IsCancelled(int) override { return PollCancel(); }
};

class DblCoreEnvironment : public DblCore::ExpressionItem::Environment, public DblCore::Value::Environment {
public:
    static constexpr int kCellCount = DblCore::kRegisterCount;

    // settings gives the angle unit.
    explicit DblCoreEnvironment(const Persistent& settings);
    DblCoreEnvironment(const DblCoreEnvironment&) = delete;
    DblCoreEnvironment& operator=(const DblCoreEnvironment&) = delete;
    virtual ~DblCoreEnvironment() = default;

    void InitCore(DblCore::AppEnvironment* app);

    DblCore::Value* GetRegister(int index) override;
    void RegisterChanged(int index) override {
        m_touched[index] = false;
        m_assigned[index] = true;
    }
    // A program's own store into a register (its Calculator object).
    void Assign(int index, const DblCore::Value& value) {
        *GetRegister(index) = value;
        m_assigned[index] = true;
    }
    int GetAngleUnit() override;
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }

    bool IsTouched(int index) const { return m_touched[index]; }
    void ClearTouched();

private:
    friend void CopyMemoryToDblCore(Persistent& settings, DblCoreEnvironment& dbl);
    friend void CopyMemoryFromDblCore(Persistent& settings, DblCoreEnvironment& dbl);

    const Persistent& m_settings;
    DblCore::Value m_cells[kCellCount];
    DblCore::Value m_copiedIn[kCellCount];   // the cells as the last copy to the double core left them
    bool m_touched[kCellCount] = {};
    bool m_assigned[kCellCount] = {};   // stored into since the last copy in, whatever the value
};

// The conversions between the two cores' values (vectors item by item).
void CopyValueToDblCore(const APCore::Value& from, DblCore::Value& to);
void CopyValueToAPCore(const DblCore::Value& from, APCore::Value& to);

// Registers into the double core before a graph, the solver or a program.
void CopyMemoryToDblCore(Persistent& settings, DblCoreEnvironment& dbl);
// Registers back after a program. Only the cells the program changed are
// copied, so an untouched register keeps all its digits; codes are kept. A
// cell the program stored its old value into is the user's change all the
// same (Persistent::RegisterAssigned).
void CopyMemoryFromDblCore(Persistent& settings, DblCoreEnvironment& dbl);
// Tells settings' register sink of every touched double-core cell, in index
// order, then clears the marks.
void PostChangedCells(Persistent& settings, DblCoreEnvironment& dbl);
