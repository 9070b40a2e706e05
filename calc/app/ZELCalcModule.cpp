/*
 * Registers the calculator's automation classes with its COM server module. Each entry gives a
 * class id, a versioned and a version-independent ProgID, a description and a factory. initguid.h
 * comes first, so the GUIDs declared in the headers below are defined in this translation unit.
 */
#include <initguid.h>

#include "ZELCalcModule.h"

#include "Calculator.h"
#include "InputDialog.h"
#include "TapeObject.h"
#include "scripting/ProgramRuntime.h"

namespace {
// {DF2C2E9F-D041-4424-BEDF-C91C8BC1EB72}
const GUID kAppId = {0xDF2C2E9F, 0xD041, 0x4424, {0xBE, 0xDF, 0xC9, 0x1C, 0x8B, 0xC1, 0xEB, 0x72}};
}  // namespace

// The module is built with the type library id, the application id above and the server's names.
CZELCalcModule::CZELCalcModule() : CAtlMfcModule(LIBID_ZELCalcLib, kAppId, "ZELCalc", "ZELCalc.EXE") {
    // The object map, in its order; the other automation classes join it when they exist.
    AddClass({&CLSID_ProgramRuntime, "ZELCalc.ProgramRuntime.1", "ZELCalc.ProgramRuntime", "ProgramRuntime Class",
              &CComClassFactory<CProgramRuntime>::Make});
    // Calculator has a singleton factory, so every client gets the same object; the other classes
    // get a new object for each creation.
    AddClass({&CLSID_Calculator, "ZELCalc.Calculator.1", "ZELCalc.Calculator", "Calculator Class",
              &CComClassFactorySingleton<CCalculator>::Make});
    AddClass({&CLSID_Tape, "ZELCalc.Tape.1", "ZELCalc.Tape", "Tape Class", &CComClassFactory<CTape>::Make});
    AddClass({&CLSID_InputDialog, "ZELCalc.InputDialog.1", "ZELCalc.InputDialog", "InputDialog Class",
              &CComClassFactory<CInputDialog>::Make});
}
