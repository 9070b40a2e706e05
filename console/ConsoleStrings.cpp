// The console's own texts: the user-object loader's messages.
#include "ModuleStrings.h"

#if !defined(_WIN32)
namespace {
const ZelStringEntry kConsoleStrings[] = {
    {132, "Cannot create settings file path."},
    {133, "Cannot read the file."},
    {134, "Cannot open the file."},
};
}
ZEL_MODULE_STRING_TABLE(kConsoleStrings);
#endif
