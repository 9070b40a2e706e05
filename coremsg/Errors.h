// The error family thrown across the suite's libraries, and EvaluatingCancelled,
// which stands outside it so that a handler for Error does not catch it.
#pragma once

#include "AdvString.h"
#include "MessageIds.h"

#include <exception>

class ZELCOREMSG_API Error {
public:
    Error() noexcept;
    // The text-or-id, then CR LF and details when details is not null.
    Error(const char* text, const char* details) : Error(ZelThisModule(), text, details) {}
    // The text of id, then CR LF and details when details is not null.
    Error(unsigned int id, const char* details) : Error(ZelThisModule(), id, details) {}
    // The text of id, ": ", the text of reasonId.
    Error(unsigned int id, unsigned int reasonId) : Error(ZelThisModule(), id, reasonId) {}

    // The same, naming the module whose string table is searched first.
    Error(const void* module, const char* text, const char* details);
    Error(const void* module, unsigned int id, const char* details);
    Error(const void* module, unsigned int id, unsigned int reasonId);

    Error(const Error& other);
    Error& operator=(const Error& other);
    virtual ~Error();

    operator const char*() const noexcept { return m_message.GetString(); }

    // Shows a message box: caption "Error" for MB_ICONERROR, else "ZEL Calculator";
    // every "@" is shown as the degree sign.
    static void Report(const char* textOrId, unsigned long type) { Report(ZelThisModule(), textOrId, type); }
    static void Report(unsigned int id) { Report(ZelThisModule(), id); }
    int Report();
    static int ReportLastError();

    static void Report(const void* module, const char* textOrId, unsigned long type);
    static void Report(const void* module, unsigned int id);

protected:
    CAdvString m_message;
};

// The subclasses name a function or a reason of the message library, so
// their texts come from its table whichever module raises them.
class ZELCOREMSG_API SyntaxError : public Error {
public:
    explicit SyntaxError(unsigned int id) : Error(nullptr, id, msgCannotBeEvaluated) {}
    ~SyntaxError() override;
};

class ZELCOREMSG_API DomainError : public Error {
public:
    explicit DomainError(unsigned int id) : Error(nullptr, id, msgCannotBeEvaluated) {}
    ~DomainError() override;
};

class ZELCOREMSG_API CastError : public Error {
public:
    explicit CastError(unsigned int id) : Error(nullptr, id, msgCannotBeEvaluated) {}
    ~CastError() override;
};

class ZELCOREMSG_API DivByZeroError : public DomainError {
public:
    DivByZeroError() : DomainError(msgDivideByZero) {}
    ~DivByZeroError() override;
};

class ZELCOREMSG_API CannotBeEvaluatedError : public Error {
public:
    CannotBeEvaluatedError() noexcept {}
    ~CannotBeEvaluatedError() override;
};

class ZELCOREMSG_API EvaluatingCancelled {
public:
    EvaluatingCancelled() = default;
    EvaluatingCancelled(const EvaluatingCancelled&) = default;
    EvaluatingCancelled& operator=(const EvaluatingCancelled&);
};

// Style flags of Error::Report (the platform's message-box styles).
#define ZEL_MB_ICONERROR 0x10ul
#define ZEL_MB_ICONWARNING 0x30ul

namespace ZelMsg {
// What Error::Report shows: the text with "@" turned into the degree sign
// (byte 0xB0) and the caption for the style.
ZELCOREMSG_API CStringA ReportText(const void* module, const char* textOrId);
ZELCOREMSG_API const char* ReportCaption(unsigned long type) noexcept;

// The programs' reporter of an exception that reached the edge of a window
// procedure (installed at start-up): an Error shows its text, a stop the
// user asked for shows nothing, anything else "Unexpected error".
ZELCOREMSG_API void ReportException(std::exception_ptr exception) noexcept;
}
