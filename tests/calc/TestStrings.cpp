// The settings file's texts, which a program gives in its own string table.
#include "ModuleStrings.h"

#if !defined(_WIN32)
namespace {
const ZelStringEntry kLoaderStrings[] = {
    {132, "Cannot create settings file path."},
    {133, "Cannot read the file."},
    {134, "Cannot open the file."},
    {166, "Unexpected ')'"},
};
}
ZEL_MODULE_STRING_TABLE(kLoaderStrings);
#endif
