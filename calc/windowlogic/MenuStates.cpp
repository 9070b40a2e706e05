/*
 * Builds the checked and enabled state of the main menu's commands from the persistent settings,
 * as rows of id, checked and enabled. MainMenuStateRows covers transparency, angle unit, window
 * mode, number representation, input box mode and a few toggles. In the minimal window it also
 * appends the full window's font items, disabled, taken from FullWindowFontRows. FindMenuState
 * looks up one id in such a list.
 */
#include "MenuStates.h"

#include "CommandIds.h"
#include "Persistent.h"
#include "Representation.h"

namespace {

const unsigned kScientific[] = {ID_REPR_SCI_1,  ID_REPR_SCI_2,  ID_REPR_SCI_3,  ID_REPR_SCI_4,
                                ID_REPR_SCI_5,  ID_REPR_SCI_6,  ID_REPR_SCI_7,  ID_REPR_SCI_8,
                                ID_REPR_SCI_12, ID_REPR_SCI_16, ID_REPR_SCI_20, ID_REPR_SCI_30};
const unsigned kFixed[] = {ID_REPR_FIX_0, ID_REPR_FIX_1,  ID_REPR_FIX_2,  ID_REPR_FIX_3,  ID_REPR_FIX_4,
                           ID_REPR_FIX_5, ID_REPR_FIX_6,  ID_REPR_FIX_7,  ID_REPR_FIX_8,  ID_REPR_FIX_12,
                           ID_REPR_FIX_16, ID_REPR_FIX_20, ID_REPR_FIX_30};
// Result, register, tape and buttons fonts: the full window's.
const unsigned kFullWindowFonts[] = {ID_FONT_RESULT, ID_FONT_REGISTER, ID_FONT_TAPE, ID_FONT_BUTTONS};

}  // namespace

std::vector<MenuStateRow> MainMenuStateRows(const Persistent& s, bool minimal) {
    std::vector<MenuStateRow> rows;
    auto add = [&rows](unsigned id, bool checked, bool enabled) { rows.push_back({id, checked, enabled}); };
    add(ID_TRANSPARENCY_25, s.m_transparencyMode == kTransparent25, true);
    add(ID_TRANSPARENCY_50, s.m_transparencyMode == kTransparent50, true);
    add(ID_TRANSPARENCY_75, s.m_transparencyMode == kTransparent75, true);
    add(ID_TRANSPARENCY_AUTO, s.m_transparencyMode == kAutoTransparent, true);
    add(ID_TRANSPARENCY_OPAQUE, s.m_transparencyMode == kOpaque, true);
    add(ID_TOPMOST, s.m_topmost, true);
    add(ID_DEGREES, s.m_angleUnit == kAngleDegrees, true);
    add(ID_RADIANS, s.m_angleUnit == kAngleRadians, true);
    add(ID_GRADS, s.m_angleUnit == kAngleGrads, true);
    add(ID_SINGLE_INSTANCE, s.m_singleInstance, true);
    // The current window mode is checked and disabled, so only the other mode can be chosen.
    add(ID_VIEW_FULL, s.m_windowMode == kWindowFull, s.m_windowMode != kWindowFull);
    add(ID_VIEW_MINIMAL, s.m_windowMode == kWindowMinimal, s.m_windowMode != kWindowMinimal);
    add(ID_DIGIT_GROUPING, s.m_digitGrouping, true);
    add(ID_NUMLOCK, s.m_numLockAtStartup, true);

    // m_pCurrentCode, when set, takes the place of the Result code as the code these items
    // reflect.
    const int full = s.m_pCurrentCode != nullptr ? *s.m_pCurrentCode : s.m_reprCodes[kReprResult];
    // Representation ids are compared with the low 16 bits of the code, while IsPolar receives the
    // full code.
    const unsigned code = static_cast<unsigned>(full) & 0xFFFF;
    const bool blocked = s.m_nonDecimalBlocked;
    for (unsigned id : kScientific) add(id, code == id, true);
    for (unsigned id : kFixed) add(id, code == id, true);
    // With non-decimal representations blocked, hexadecimal, octal and binary are disabled, while
    // degrees, polar and rectangular stay enabled but are shown unchecked.
    for (unsigned id : {Representation::kHex, Representation::kOctal, Representation::kBinary})
        add(static_cast<unsigned>(id), code == static_cast<unsigned>(id), !blocked);
    add(Representation::kDecimal, code == Representation::kDecimal, true);
    add(Representation::kDegrees, !blocked && code == Representation::kDegrees, true);
    add(Representation::kPolarCommand, !blocked && Representation::IsPolar(full), true);
    add(Representation::kRectangularCommand, !blocked && !Representation::IsPolar(full), true);
    add(ID_INPUT_CLEAR, s.m_inputBoxMode == kInputClear, true);
    add(ID_INPUT_LEAVE, s.m_inputBoxMode == kInputLeave, true);
    add(ID_INPUT_RESULT, s.m_inputBoxMode == kInputPutResult, true);
    add(ID_KEEP_TAPE, s.m_keepTape, true);
    // This item is always unchecked and disabled.
    add(ID_NO_PROGRAMS, false, false);

    if (minimal)
        for (const MenuStateRow& row : FullWindowFontRows(true)) rows.push_back(row);
    return rows;
}

std::vector<MenuStateRow> FullWindowFontRows(bool minimal) {
    std::vector<MenuStateRow> rows;
    // Font rows are never checked and are enabled only when minimal is false.
    for (unsigned id : kFullWindowFonts) rows.push_back({id, false, !minimal});
    return rows;
}

bool FindMenuState(const std::vector<MenuStateRow>& rows, unsigned id, MenuStateRow& state) {
    // The first row with a matching id wins; state is left untouched when none matches.
    for (const MenuStateRow& row : rows)
        if (row.id == id) {
            state = row;
            return true;
        }
    return false;
}
