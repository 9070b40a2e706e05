// A user's text (a folder, object or program name) as a menu item shows it.
#pragma once

#include <string>

// The text with each "&" doubled: a menu reads a single "&" as the mark of
// the next character's access key and does not show it.
std::string MenuLabel(const std::string& text);
