// A program's own texts: ids that the message library also uses.
#include "ModuleStrings.h"

#if !defined(_WIN32)
namespace {
const ZelStringEntry kOwnStrings[] = {
    {166, "Unexpected ')'"},
    {174, "Min X value must be smaller than Max X value"},
};
}
ZEL_MODULE_STRING_TABLE(kOwnStrings);
#endif
