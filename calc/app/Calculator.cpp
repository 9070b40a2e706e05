#include "Calculator.h"

#include "MainWindow.h"

void* CCalculator::GetInterface(REFIID iid) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_ICalculator))
        return static_cast<ICalculator*>(this);
    return nullptr;
}

STDMETHODIMP CCalculator::Activate() {
    try {
        if (g_pMainWindow != nullptr) g_pMainWindow->Activate();
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
