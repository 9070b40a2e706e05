// Every public header of the core, for the namespace in ZEL_CORE_NS; read
// once per namespace by APCore.h and DblCore.h (no include guard).
#include "Values.h"
#include "Host.h"
#include "FloatHelpers.h"
#include "Blob.h"
#include "Constants.h"
#include "expressions/PublicHeaders.h"
#include "functions/PublicHeaders.h"
