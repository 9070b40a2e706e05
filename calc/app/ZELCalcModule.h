// The calculator's COM server module: its classes, application id and type library.
#pragma once

#include "atlbase.h"

class CZELCalcModule : public CAtlMfcModule {
public:
    CZELCalcModule();
};
