// Which handlers catch which errors, also when thrown inside another library.
#include "Errors.h"
#include "Folder.h"

#include <gtest/gtest.h>

namespace {

template <class Handler, class Thrown>
bool Catches(const Thrown& thrown) {
    try {
        throw thrown;
    } catch (const Handler&) {
        return true;
    } catch (...) {
        return false;
    }
}

TEST(ErrorClasses, HandlersMatchTheClassTree) {
    EXPECT_TRUE(Catches<DomainError>(DivByZeroError()));
    EXPECT_TRUE(Catches<Error>(DivByZeroError()));
    EXPECT_TRUE(Catches<Error>(CannotBeEvaluatedError()));
    EXPECT_TRUE(Catches<Error>(CastError(188)));
    EXPECT_TRUE(Catches<Error>(SyntaxError(139)));
    EXPECT_FALSE(Catches<DomainError>(CastError(188)));
    EXPECT_FALSE(Catches<Error>(EvaluatingCancelled()));
    EXPECT_TRUE(Catches<EvaluatingCancelled>(EvaluatingCancelled()));
}

TEST(ErrorClasses, ThrownInOneLibraryCaughtInAnother) {
    // The object store throws a text-less Error when an element is not in a list.
    CoreStashery::Folder root;
    CoreStashery::UserObject* stranger = new CoreStashery::UserObject("a", "1");
    try {
        root.Move(stranger, CoreStashery::pEnd);
        FAIL() << "no error thrown";
    } catch (const Error& e) {
        EXPECT_STREQ("", e);
    }
    delete stranger;

    try {
        CoreStashery::UserObject tooLong("a_name_of_thirty_characters_xx", "1");
        FAIL() << "no error thrown";
    } catch (const Error& e) {
        EXPECT_STRNE("", e);
    }
}

}  // namespace
