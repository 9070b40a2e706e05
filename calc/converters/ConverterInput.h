// Reading a converter's edit box: a plain decimal number, as typed or as the
// converter itself showed it (blanks of digit grouping, a decimal comma,
// degrees-minutes-seconds).
#pragma once

#include <string>

#include "MAPM.h"

namespace Converters {

// The number in `text`; throws Error "Invalid number" (with the text as
// details) for text that is not one, the empty text included.
APCore::MAPM ReadConverterInput(const std::string& text);

}  // namespace Converters
