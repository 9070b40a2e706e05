/*
 * Rethrows the exception being handled to sort it: an Error returns itself, anything else becomes
 * msgUnexpected.
 */
#include "CaughtError.h"

#include <exception>

Error CaughtError() {
    try {
        throw;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& exception) {
        return Error(nullptr, msgUnexpected, exception.what());
    } catch (...) {
        return Error(nullptr, msgUnexpected, static_cast<const char*>(nullptr));
    }
}
