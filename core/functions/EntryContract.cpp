#include "functions/EntryContract.h"

#include "AdvString.h"

namespace ZEL_CORE_NS {
namespace {

constexpr unsigned int kCannotBeEvaluated = msgCannotBeEvaluated;

// A DomainError under a name that has no message id. Its text is composed
// like the library's own: the name, ": " and message 166.
class NamedDomainError : public DomainError {
public:
    explicit NamedDomainError(const char* name) : DomainError(kCannotBeEvaluated) {
        CStringA text(name);
        text += ": ";
        text += CAdvString(nullptr, kCannotBeEvaluated);
        m_message = text;
    }
};

}  // namespace

void ThrowDomainError(const FunctionName& name) {
    if (name.id != 0) throw DomainError(name.id);
    throw NamedDomainError(name.text);
}

}  // namespace ZEL_CORE_NS
