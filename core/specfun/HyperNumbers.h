// The former name of HypergeometricSupport.h, for the files that still
// include it.
#pragma once

#include "specfun/HypergeometricSupport.h"
