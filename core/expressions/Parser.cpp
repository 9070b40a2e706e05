// Parse: a flat token loop that appends one item per token and opens a nested
// list at "(" and "{"; precedence is left to the evaluator. Names resolve to
// e, pi, i, the parameters of the function being parsed, the built-in names,
// the user constants (parsed as one bracketed operand) and the user functions
// (whose bodies are parsed on the spot).
#include "expressions/Parser.h"

#include <cstring>
#include <string>

#include "Constants.h"
#include "Errors.h"
#include "Folder.h"
#include "expressions/BuiltinNames.h"
#include "expressions/FlexWrapper.h"
#include "expressions/InputQuote.h"
#include "expressions/Literals.h"
#include "expressions/ScannerTokens.h"

namespace ZEL_CORE_NS {

using namespace ZelScanner;

namespace {

// Lists may nest this deep (brackets, vectors, user constants and calls):
// the parser, the evaluator and the tree copies recurse once per level.
constexpr int kMaxNesting = 100;
// User constants and functions one parse may substitute, so that objects
// that use each other many times cannot expand without bound.
constexpr int kMaxSubstitutions = 10000;

[[noreturn]] void ThrowInvalid(const char* details) { throw Error(msgInvalidExpression, details); }

// The error quoting a piece of the input, which may be long.
[[noreturn]] void ThrowInvalidQuoting(const char* text, std::size_t length) {
    ThrowInvalid(ZelQuote::QuotedInput(text, length).c_str());
}

struct ParseState {
    int depth = 0;
    int substitutions = 0;
};

// One nesting level for the lifetime of the object.
class NestingLevel {
public:
    NestingLevel(ParseState& state, int levels) : m_state(state), m_levels(levels) {
        m_state.depth += levels;
        if (m_state.depth > kMaxNesting) {
            m_state.depth -= levels;
            ThrowInvalid("The expression is nested too deeply");
        }
    }
    ~NestingLevel() { m_state.depth -= m_levels; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    ParseState& m_state;
    int m_levels;
};

// A character outside the language, named in the error: a typo or a pasted
// symbol must never change the value silently. A control character is named
// by its code, anything else as written (a UTF-8 sequence whole).
[[noreturn]] void ThrowUnknownCharacter(const char* text, int length) {
    const unsigned char first = static_cast<unsigned char>(text[0]);
    std::string details = "Unknown character ";
    if (first < 0x20 || first == 0x7F) {
        details += "(code " + std::to_string(first) + ")";
    } else {
        details += '\'';
        details.append(text, static_cast<std::size_t>(length));
        details += '\'';
    }
    ThrowInvalid(details.c_str());
}

void CountSubstitution(ParseState& state) {
    if (++state.substitutions > kMaxSubstitutions)
        ThrowInvalid("Too many user-defined constants and functions in the expression");
}

class Parser {
public:
    explicit Parser(ParseState& state) : m_state(state) {}

    void ParseText(const ParameterNames& params, ExpressionItem& list, const char* text, std::size_t length);

private:
    void ParseTokens(const ParameterNames& params, ExpressionItem& list, FlexWrapper& scanner, bool nested);
    void ResolveName(const ParameterNames& params, const char* name, std::size_t length, ExpressionItem& list);

    ParseState& m_state;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without blanks, the degree sign written as "@".
std::string CleanText(const char* text, std::size_t length) {
    std::string clean;
    clean.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (IsBlank(c)) continue;
        clean.push_back(static_cast<unsigned char>(c) == 176 ? '@' : c);
    }
    return clean;
}

void Parser::ParseText(const ParameterNames& params, ExpressionItem& list, const char* text, std::size_t length) {
    const std::string clean = CleanText(text, length);
    FlexWrapper scanner(clean.data(), static_cast<int>(clean.size()));
    ParseTokens(params, list, scanner, false);
}

void Parser::ParseTokens(const ParameterNames& params, ExpressionItem& list, FlexWrapper& scanner, bool nested) {
    for (;;) {
        const int token = scanner.Next();
        const char* text = scanner.Text();
        switch (token) {
        case tkEnd: return;
        case tkInteger: AppendDecimalInteger(list, text); break;
        case tkHex0x:
        case tkHexAmp: list.AddValue(static_cast<long long>(ParseDigits(text + 2, 16))); break;
        case tkHexDollar: list.AddValue(static_cast<long long>(ParseDigits(text + 1, 16))); break;
        case tkOctal0: list.AddValue(static_cast<long long>(ParseDigits(text + 1, 8))); break;
        case tkOctalAmp: list.AddValue(static_cast<long long>(ParseDigits(text + 2, 8))); break;
        case tkOctalSuffix: list.AddValue(static_cast<long long>(ParseDigits(text, 8))); break;
        case tkBinary0b:
        case tkBinaryAmp: list.AddValue(static_cast<long long>(ParseBinaryDigits(text + 2))); break;
        case tkBinarySuffix: list.AddValue(static_cast<long long>(ParseBinaryDigits(text))); break;
        case tkReal: list.AddValue(ParseReal(text)); break;
        case tkImaginaryReal:
        case tkImaginaryInteger:
            list.AddImValue(ParseReal(std::string(text, static_cast<std::size_t>(scanner.Length() - 1)).c_str()));
            break;
        case tkDegrees: ParseDMSLiteral(text, list); break;
        case tkPower: list.AddOperation(etPower); break;
        case tkRoot: list.AddOperation(etRoot); break;
        case tkPlus: list.AddOperation(list.GetSubexpressionsCount() > 0 ? etPlus : etUnaryPlus); break;
        case tkMinus: list.AddOperation(list.GetSubexpressionsCount() > 0 ? etMinus : etUnaryMinus); break;
        case tkUnaryMinus: list.AddOperation(etUnaryMinus); break;
        case tkMultiply: list.AddOperation(etMultiply); break;
        case tkDivide: list.AddOperation(etDivide); break;
        case tkRemainder: list.AddOperation(etRemainder); break;
        case tkBitAnd: list.AddOperation(etBitAnd); break;
        case tkBitOr: list.AddOperation(etBitOr); break;
        case tkBitXor: list.AddOperation(etBitXor); break;
        case tkBitNot: list.AddOperation(etBitNot); break;
        case tkShiftLeft: list.AddOperation(etShiftLeft); break;
        case tkShiftRight: list.AddOperation(etShiftRight); break;
        case tkOpen:
        case tkOpenVector: {
            NestingLevel level(m_state, 1);
            ExpressionItem* inner = token == tkOpen ? list.AddSubexpression() : list.AddVector();
            ParseTokens(params, *inner, scanner, true);
            break;
        }
        case tkClose:
        case tkCloseVector:
            // Either bracket closes either kind of list; a stray one at the
            // top would silently drop the rest of the text.
            if (!nested) ThrowInvalid(token == tkClose ? "Unexpected ')'" : "Unexpected '}'");
            return;
        case tkName: ResolveName(params, text, static_cast<std::size_t>(scanner.Length()), list); break;
        case tkAssign: list.AddOperation(etAssign); break;
        case tkAddAssign: list.AddOperation(etAddAssign); break;
        case tkSubAssign: list.AddOperation(etSubAssign); break;
        case tkMulAssign: list.AddOperation(etMulAssign); break;
        case tkDivAssign: list.AddOperation(etDivAssign); break;
        case tkFactorial: list.AddOperation(etFactorial); break;
        case tkFactorial2: list.AddOperation(etFactorial2); break;
        case tkPolar: list.AddOperation(etPolar); break;
        case tkComma: list.AddOperation(etComma); break;
        case tkUnknown: ThrowUnknownCharacter(text, scanner.Length());
        default: ThrowInvalidQuoting(text, static_cast<std::size_t>(scanner.Length()));
        }
    }
}

bool IsSingleLetter(const char* name, std::size_t length, char lower) {
    return length == 1 && (name[0] == lower || name[0] == lower - 'a' + 'A');
}

void Parser::ResolveName(const ParameterNames& params, const char* name, std::size_t length,
                         ExpressionItem& list) {
    if (IsSingleLetter(name, length, 'e')) {
        list.AddValue(g_E);
        return;
    }
    if (EqualsIgnoreCase(name, length, "pi")) {
        list.AddValue(g_Pi);
        return;
    }
    if (IsSingleLetter(name, length, 'i')) {
        list.AddImValue(Float(1));
        return;
    }
    const int parameter = FindParameter(params, name);
    if (parameter >= 0) {
        // Codes past the parameter range are unknown to the evaluator, which
        // then rejects the expression.
        const int code = etParameterFirst + parameter;
        list.AddOperation(static_cast<ExpressionType>(code < etOneArgFirst ? code : etOneArgFirst - 1));
        return;
    }
    const int builtin = FindBuiltinName(name, length);
    if (builtin >= 0) {
        list.AddOperation(static_cast<ExpressionType>(builtin));
        return;
    }
    if (CoreStashery::Folder* constants = CoreStashery::Folder::m_pConstRoot.Get()) {
        if (const char* value = constants->GetConstant(name)) {
            // The constant's text is one bracketed operand: with c = 1+2, 3*c is 9.
            CountSubstitution(m_state);
            NestingLevel level(m_state, 1);
            const std::string text(value);   // the stored text may change while we parse
            ParseText(params, *list.AddSubexpression(), text.data(), text.size());
            return;
        }
    }
    if (CoreStashery::Folder* functions = CoreStashery::Folder::m_pFunctRoot.Get()) {
        if (const CoreStashery::UserObject* function = functions->GetFunction(name)) {
            CountSubstitution(m_state);
            NestingLevel level(m_state, 2);   // the call item and its body
            const std::string prototype(function->GetName());
            const std::string body(function->GetValue());
            const ParameterNames names = ParseParameterList(prototype.c_str());
            ExpressionItem* call = list.AddFunctionCall();
            ParseText(names, *call->AddSubexpression(), body.data(), body.size());
            return;
        }
    }
    ThrowInvalidQuoting(name, length);
}

}  // namespace

void ParseText(const ParameterNames& params, ExpressionItem& list, const char* text, std::size_t length) {
    ParseState state;
    Parser(state).ParseText(params, list, text, length);
}

ParameterNames ParseParameterList(const char* prototype) {
    const char* p = std::strchr(prototype, '(');
    if (p == nullptr) throw Error(msgInvalidPrototype, prototype);
    ++p;
    ParameterNames names;
    for (;;) {
        const char* end = p;
        while (*end != '\0' && *end != ',' && *end != ')') ++end;
        if (*end == '\0') throw Error(msgInvalidPrototype, prototype);
        if (*end == ')' && end == p) return names;   // f() and f(a,)
        // Blanks around the name are dropped; an empty (or blank) parameter is refused.
        const char* first = p;
        const char* last = end;
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        if (first == last) throw Error(msgInvalidPrototype, prototype);
        std::string name(first, last);
        bool valid = IsAsciiLetter(name[0]);
        for (char c : name) valid = valid && (IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_');
        if (!valid) throw Error(msgInvalidParameterName, name.c_str());
        names.push_back(std::move(name));
        if (*end == ')') return names;
        p = end + 1;
    }
}

void CheckFunctionPrototype(const char* prototype) {
    const char* bracket = std::strchr(prototype, '(');
    if (bracket != nullptr) {
        const int length = static_cast<int>(bracket - prototype);
        FlexWrapper scanner(prototype, length);
        if (length == 0 || scanner.Next() != tkName || scanner.Length() != length)
            throw Error(msgInvalidPrototype, prototype);
    }
    (void)ParseParameterList(prototype);   // no "(": refused there
    if (std::strchr(prototype, ')')[1] != '\0') throw Error(msgInvalidPrototype, prototype);
}

int FindParameter(const ParameterNames& params, const char* name) {
    const std::size_t length = std::strlen(name);
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].size() == length && EqualsIgnoreCase(name, length, params[i].c_str())) return static_cast<int>(i);
    return -1;
}

void Parse(ExpressionItem& item, const char* text) {
    ParseText(ParameterNames(), item, text, std::strlen(text));
}

void Parse(ExpressionItem& item, const char* text, std::size_t length) {
    ParseText(ParameterNames(), item, text, length);
}

void Parse(ExpressionItem& item, const CStringA& text) {
    ParseText(ParameterNames(), item, text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

bool IsNameUsed(const char* name, CStringA* message, const CoreStashery::UserObject* except) {
    const char* bracket = std::strchr(name, '(');
    const std::size_t length = bracket != nullptr ? static_cast<std::size_t>(bracket - name) : std::strlen(name);
    for (int i = kBuiltinNameCount - 1; i >= 0; --i) {
        if (EqualsIgnoreCase(name, length, BuiltinNameTable[i].name)) {
            if (message) *message = CAdvString(msgNameReserved);
            return true;
        }
    }
    if (CoreStashery::Folder* constants = CoreStashery::Folder::m_pConstRoot.Get()) {
        if (constants->NameIsUsed(name, except)) {
            if (message) *message = CAdvString(msgNameUsedByConstant);
            return true;
        }
    }
    if (CoreStashery::Folder* functions = CoreStashery::Folder::m_pFunctRoot.Get()) {
        if (functions->NameIsUsed(name, except)) {
            if (message) *message = CAdvString(msgNameUsedByFunction);
            return true;
        }
    }
    return false;
}

}  // namespace ZEL_CORE_NS
