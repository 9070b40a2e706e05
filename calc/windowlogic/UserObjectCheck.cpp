#include "UserObjectCheck.h"

#include "APCore.h"
#include "Errors.h"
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
    if (name.size() > kMaxName) return ObjectProblem{ObjectProblem::kName, TooLong("name", kMaxName, name.size())};
    if (function) {
        try {
            APCore::CheckFunctionPrototype(name.c_str());
        } catch (const Error& error) {
            return ObjectProblem{ObjectProblem::kName, static_cast<const char*>(error)};
        }
    }
    if (value.size() > kMaxValue)
        return ObjectProblem{ObjectProblem::kValue, TooLong(function ? "formula" : "value", kMaxValue, value.size())};
    return std::nullopt;
}
