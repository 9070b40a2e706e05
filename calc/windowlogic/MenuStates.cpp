#include "MenuStates.h"

#include "Persistent.h"
#include "Representation.h"

namespace {

const unsigned kScientific[] = {32784, 32802, 32786, 32803, 32788, 32789, 32790, 32791, 32804, 32805, 33182, 33183};
const unsigned kFixed[] = {32795, 32793, 32794, 32796, 32797, 32798, 32799, 32800, 32801, 32806, 32807, 33184, 33185};
const unsigned kNoProgramsItem = 50101;
// Result, register, tape and buttons fonts: the full window's.
const unsigned kFullWindowFonts[] = {33098, 33099, 33100, 33102};

}  // namespace

// Every command is offered now; the list keeps its place for commands to come.
const unsigned kUnavailableCommands[] = {0};
const int kUnavailableCommandCount = 0;

std::vector<MenuStateRow> MainMenuStateRows(const Persistent& s, bool minimal) {
    std::vector<MenuStateRow> rows;
    auto add = [&rows](unsigned id, bool checked, bool enabled) { rows.push_back({id, checked, enabled}); };
    add(32778, s.m_transparencyMode == kTransparent25, true);
    add(32853, s.m_transparencyMode == kTransparent50, true);
    add(32854, s.m_transparencyMode == kTransparent75, true);
    add(32773, s.m_transparencyMode == kAutoTransparent, true);
    add(32775, s.m_transparencyMode == kOpaque, true);
    add(32774, s.m_topmost, true);
    add(32822, s.m_angleUnit == 1, true);
    add(32821, s.m_angleUnit == 0, true);
    add(32823, s.m_angleUnit == 2, true);
    add(32772, s.m_singleInstance, true);
    add(32776, s.m_windowMode == kWindowFull, s.m_windowMode != kWindowFull);
    add(32777, s.m_windowMode == kWindowMinimal, s.m_windowMode != kWindowMinimal);
    add(32928, s.m_digitGrouping, true);
    add(33043, s.m_numLockAtStartup, true);

    const int full = s.m_pCurrentCode != nullptr ? *s.m_pCurrentCode : s.m_reprCodes[kReprResult];
    const unsigned code = static_cast<unsigned>(full) & 0xFFFF;
    const bool blocked = s.m_nonDecimalBlocked;
    for (unsigned id : kScientific) add(id, code == id, true);
    for (unsigned id : kFixed) add(id, code == id, true);
    for (unsigned id : {Representation::kHex, Representation::kOctal, Representation::kBinary})
        add(static_cast<unsigned>(id), code == static_cast<unsigned>(id), !blocked);
    add(Representation::kDecimal, code == Representation::kDecimal, true);
    add(Representation::kDegrees, !blocked && code == Representation::kDegrees, true);
    add(Representation::kPolarCommand, !blocked && Representation::IsPolar(full), true);
    add(Representation::kRectangularCommand, !blocked && !Representation::IsPolar(full), true);
    add(33104, s.m_inputBoxMode == kInputClear, true);
    add(33105, s.m_inputBoxMode == kInputLeave, true);
    add(33106, s.m_inputBoxMode == kInputPutResult, true);
    add(33179, s.m_keepTape, true);
    add(kNoProgramsItem, false, false);

    for (int i = 0; i < kUnavailableCommandCount; ++i) add(kUnavailableCommands[i], false, false);
    if (minimal)
        for (unsigned id : kFullWindowFonts) add(id, false, false);
    return rows;
}

bool FindMenuState(const std::vector<MenuStateRow>& rows, unsigned id, MenuStateRow& state) {
    for (const MenuStateRow& row : rows)
        if (row.id == id) {
            state = row;
            return true;
        }
    return false;
}
