// What the object editor refuses at OK, before the store takes an object:
// a name or a value longer than the store's fields hold (it would refuse or
// cut them), a function prototype that no call could use, and a name (or a
// parameter) that no expression can read.
#pragma once

#include "CommandIds.h"

#include <optional>
#include <string>

struct ObjectProblem {
    enum Field { kName, kValue } field;   // the box to correct
    std::string message;
};

// name without blanks and value as the editor will store them; nothing when
// the store can take both.
std::optional<ObjectProblem> CheckUserObject(UserObjectKind kind, const std::string& name, const std::string& value);
