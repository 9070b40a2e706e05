/*
 * Turns the calling thread's pending error information into a late-bound caller's exception
 * record, or returns the failure unchanged when there is none.
 */
#include "atlbase.h"

HRESULT AtlExceptionFromErrorInfo(HRESULT failure, EXCEPINFO* exception) {
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || info == nullptr) return failure;
    *exception = EXCEPINFO{};
    info->GetSource(&exception->bstrSource);
    info->GetDescription(&exception->bstrDescription);
    info->GetHelpFile(&exception->bstrHelpFile);
    info->GetHelpContext(&exception->dwHelpContext);
    exception->scode = failure;
    info->Release();
    return DISP_E_EXCEPTION;
}
