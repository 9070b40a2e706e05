// Memory running out inside an evaluation (a number's digits or a
// container's) becomes the evaluation's Error, so that the host carries on
// with its state: the console with the next expression, the window with its
// registers and tape. The same for both cores (no core namespace).
#pragma once

#include <new>

#include "Errors.h"

namespace CoreMemory {

constexpr const char* kOutOfMemoryText = "Out of memory: the expression needs more memory than is free";

template <class Body>
void WithMemoryAsError(Body&& body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        // What the failed step held is freed by now: the Error's text fits.
        throw Error(kOutOfMemoryText, static_cast<const char*>(nullptr));
    }
}

}  // namespace CoreMemory
