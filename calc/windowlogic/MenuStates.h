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

// Commands of windows that this program does not offer yet; they stay grayed.
extern const unsigned kUnavailableCommands[];
extern const int kUnavailableCommandCount;

// The rows for the current settings; minimal adds the font commands that
// only the full window serves, grayed.
std::vector<MenuStateRow> MainMenuStateRows(const Persistent& settings, bool minimal);

// The state of one command id: the first row with that id; false when none.
bool FindMenuState(const std::vector<MenuStateRow>& rows, unsigned id, MenuStateRow& state);
