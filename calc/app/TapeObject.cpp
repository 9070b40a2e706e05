/*
 * Each command of the automation Tape object goes through OnTape, which runs the work on the main
 * thread against the full window's tape; Call turns an Error thrown there into the method's
 * HRESULT.
 */
#include "TapeObject.h"

#include "MainThread.h"
#include "ZELCalcDlg.h"
#include "resource.h"

HRESULT CTape::OnTape(const std::function<void(Tape&)>& work) {
    return Call([&work] {
        const bool ran = RunOnMainThread([&work] {
            auto* window = dynamic_cast<CZELCalcDlg*>(g_pMainWindow);
            // With no CZELCalcDlg as main window, or one without a window handle, the caller gets
            // the tape-unavailable error; a false return from RunOnMainThread below gives the same
            // error.
            if (window == nullptr || window->m_hWnd == nullptr)
                throw Error(IDS_TAPE_UNAVAILABLE, static_cast<const char*>(nullptr));
            work(window->GetTape());
        });
        if (!ran) throw Error(IDS_TAPE_UNAVAILABLE, static_cast<const char*>(nullptr));
    });
}

STDMETHODIMP CTape::Separator() {
    return OnTape([](Tape& tape) { tape.OnInsertSeparator(); });
}

STDMETHODIMP CTape::Write(BSTR text) {
    const std::string line = BstrToAnsi(text);
    return OnTape([&line](Tape& tape) { tape.AddLine(line.c_str(), true); });
}

STDMETHODIMP CTape::CopyToClipboard() {
    return OnTape([](Tape& tape) { tape.OnCopyToClipboard(); });
}

STDMETHODIMP CTape::Clear() {
    return OnTape([](Tape& tape) { tape.OnClear(); });
}

STDMETHODIMP CTape::OpenInNotepad() {
    return OnTape([](Tape& tape) { tape.OnOpenInNotepad(); });
}
