// The Error that stands for the exception being handled, for the handlers
// that report whatever reached them.
#pragma once

#include "Errors.h"

// Call inside a catch block: the Error itself, else "Unexpected error" with
// what a standard exception says of itself.
Error CaughtError();
