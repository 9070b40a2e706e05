#include "Evaluate.h"

#include "APCore.h"
#include "VisibleFormat.h"
#include "MemoryExhaustion.h"

#include <new>

namespace {
const int kOutputDigits = 20;
}

bool Evaluate(const std::string& text, std::string& output) {
    try {
        APCore::ExpressionItem item(APCore::etList);
        APCore::Parse(item, text.data(), text.size());   // a NUL byte is refused, not an end
        item.Calculate();
        CStringA result = valuetext::FormatVisible<APCore::Value>(item, kOutputDigits, false, false);
        output.assign(result.GetString(), static_cast<size_t>(result.GetLength()));
        return true;
    } catch (const Error& failure) {
        output = static_cast<const char*>(failure);
        return false;
    } catch (const std::bad_alloc&) {   // reading or writing it (the evaluation's own is an Error)
        output = CoreMemory::kOutOfMemoryText;
        return false;
    }
}
