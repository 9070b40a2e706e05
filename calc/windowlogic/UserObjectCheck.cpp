/*
 * Checks a user object's name and value against the store's field sizes and the core's reading
 * rules, returning the first problem found with the box to fix and a message.
 */
#include "UserObjectCheck.h"

#include "APCore.h"
#include "Errors.h"
#include "ReservedNames.h"
#include "UserObject.h"

namespace {

const std::size_t kMaxName = CoreStashery::UserObject::kNameSize - 1;   // the field keeps a terminator
const std::size_t kMaxValue = CoreStashery::UserObject::kValueSize - 1;

std::string TooLong(const char* what, std::size_t bound, std::size_t length) {
    return std::string("The ") + what + " is too long: at most " + std::to_string(bound) + " characters (it has " +
           std::to_string(length) + ").";
}

}  // namespace

std::optional<ObjectProblem> CheckUserObject(UserObjectKind kind, const std::string& name, const std::string& value) {
    const bool function = kind == kUserFunctions;
    // The checks run in order (name length, function prototype, readable names, then value
    // length), and the first failure wins.
    if (name.size() > kMaxName) return ObjectProblem{ObjectProblem::kName, TooLong("name", kMaxName, name.size())};
    if (function) {
        try {
            APCore::CheckFunctionPrototype(name.c_str());
        } catch (const Error& error) {
            // The core's Error text becomes the message unchanged.
            return ObjectProblem{ObjectProblem::kName, static_cast<const char*>(error)};
        }
    }
    // A name no expression can read would be kept and listed, never used.
    std::string unreadable;
    if (HasUnreadableName(name.c_str(), function, &unreadable)) {
        // An unreadable part that is not a prefix of the name is reported as one of the function's
        // parameters.
        const bool parameter = function && name.compare(0, unreadable.size(), unreadable) != 0;
        return ObjectProblem{ObjectProblem::kName, std::string(parameter ? "The parameter " : "The name ") + unreadable +
                                                       " cannot be read in an expression: a name is a letter followed "
                                                       "by letters and digits."};
    }
    // For functions the message calls the value a formula.
    if (value.size() > kMaxValue)
        return ObjectProblem{ObjectProblem::kValue, TooLong(function ? "formula" : "value", kMaxValue, value.size())};
    return std::nullopt;
}
