/*
 * Builds each Error's message text once, at construction, from a text or a message id. It then
 * appends either CR LF and the details, or ": " and a reason's text. The subclasses only add
 * out-of-line destructors.
 */
#include "Errors.h"

namespace {
const char kLineBreak[] = "\r\n";
const char kReasonSeparator[] = ": ";
}

Error::Error() noexcept = default;

Error::Error(const void* module, const char* text, const char* details) : m_message(module, text) {
    if (details != nullptr) {
        m_message += kLineBreak;
        m_message += details;
    }
}

Error::Error(const void* module, unsigned int id, const char* details) : m_message(module, id) {
    if (details != nullptr) {
        m_message += kLineBreak;
        m_message += details;
    }
}

// Unlike the details forms, the separator is added even when reasonId finds no text, leaving a
// message that ends in ": ".
Error::Error(const void* module, unsigned int id, unsigned int reasonId) : m_message(module, id) {
    m_message += kReasonSeparator;
    m_message += CAdvString(module, reasonId);
}

Error::Error(const Error& other) = default;
Error& Error::operator=(const Error& other) = default;
Error::~Error() = default;

SyntaxError::~SyntaxError() = default;
DomainError::~DomainError() = default;
CastError::~CastError() = default;
DivByZeroError::~DivByZeroError() = default;
CannotBeEvaluatedError::~CannotBeEvaluatedError() = default;

// Copies nothing, since the class holds no data.
EvaluatingCancelled& EvaluatingCancelled::operator=(const EvaluatingCancelled&) { return *this; }
