// The check marks and grayed states of the calculator's menu items, made
// from the settings each time a popup opens.
#pragma once

#include <vector>

class Persistent;

struct MenuStateRow {
    unsigned id;
    bool checked;
    bool enabled;
};

// The rows for the current settings; minimal adds the font commands that
// only the full window serves, grayed.
std::vector<MenuStateRow> MainMenuStateRows(const Persistent& settings, bool minimal);

// The font commands that only the full window serves: enabled there, grayed
// in the minimal window. Both windows share the popups, so each sets them.
std::vector<MenuStateRow> FullWindowFontRows(bool minimal);

// The state of one command id: the first row with that id; false when none.
bool FindMenuState(const std::vector<MenuStateRow>& rows, unsigned id, MenuStateRow& state);
